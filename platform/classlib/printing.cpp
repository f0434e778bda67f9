#include "classlib/printing.h"

#include "classlib/errors.h"

#include <QFontMetrics>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace classlib {

namespace {

// Prints lines on the program's printer from the top left of the printable
// area, in the printer's default font.
class QtPrinterDevice : public PrinterDevice {
public:
    bool beginJob() override {
        y_ = 0;
        return painter_.begin(&programPrinter());
    }

    bool printLine(const QString& line) override {
        if (!painter_.isActive())
            return false;
        const QFontMetrics metrics(painter_.font(), painter_.device());
        const QRect page = painter_.viewport();
        const int lineHeight = metrics.lineSpacing();
        QString rest = line;
        do {
            // The longest piece that fits the page's width (at least one
            // character, so that a line always advances).
            int n = int(rest.size());
            while (n > 1 && metrics.horizontalAdvance(rest.left(n)) > page.width())
                --n;
            if (y_ + lineHeight > page.height() && y_ > 0) {
                if (!programPrinter().newPage())
                    return false;
                y_ = 0;
            }
            painter_.drawText(0, y_ + metrics.ascent(), rest.left(n));
            y_ += lineHeight;
            rest = rest.mid(n);
        } while (!rest.isEmpty());
        return true;
    }

    bool endJob() override { return painter_.end(); }

private:
    QPainter painter_;
    int y_ = 0;
};

std::unique_ptr<PrinterDevice>& deviceSlot() {
    static std::unique_ptr<PrinterDevice> slot;
    return slot;
}

int g_dialogAnswer = -1;
bool g_jobOpen = false;

} // namespace

std::unique_ptr<PrinterDevice> setPrinterDevice(std::unique_ptr<PrinterDevice> device) {
    auto old = std::move(deviceSlot());
    deviceSlot() = std::move(device);
    return old;
}

PrinterDevice& printerDevice() {
    if (!deviceSlot())
        deviceSlot() = std::make_unique<QtPrinterDevice>();
    return *deviceSlot();
}

QPrinter& programPrinter() {
    static QPrinter printer(QPrinter::ScreenResolution);
    return printer;
}

bool runPrinterSetupDialog(QWidget* parent) {
    if (g_dialogAnswer >= 0)
        return g_dialogAnswer == 1;
    QPageSetupDialog dialog(&programPrinter(), parent);
    return dialog.exec() == QDialog::Accepted;
}

bool runPrintDialog(QWidget* parent) {
    if (g_dialogAnswer >= 0)
        return g_dialogAnswer == 1;
    QPrintDialog dialog(&programPrinter(), parent);
    return dialog.exec() == QDialog::Accepted;
}

void setPrintDialogAnswer(int answer) {
    g_dialogAnswer = answer;
}

PrinterTextFile::~PrinterTextFile() {
    if (open_) {
        open_ = false;
        g_jobOpen = false;
        printerDevice().endJob();
    }
}

void PrinterTextFile::open() {
    if (g_jobOpen)
        throw InOutError(0, QStringLiteral("Das Drucken ist im Gang"));
    if (!printerDevice().beginJob())
        throw InOutError(103, QStringLiteral("E/A-Fehler 103"));
    open_ = true;
    g_jobOpen = true;
}

void PrinterTextFile::writeLine(const QString& line) {
    if (!open_)
        throw InOutError(103, QStringLiteral("E/A-Fehler 103"));
    if (!printerDevice().printLine(line))
        throw InOutError(101, QStringLiteral("E/A-Fehler 101"));
}

void PrinterTextFile::close() {
    if (!open_)
        throw InOutError(103, QStringLiteral("E/A-Fehler 103"));
    open_ = false;
    g_jobOpen = false;
    if (!printerDevice().endJob())
        throw InOutError(101, QStringLiteral("E/A-Fehler 101"));
}

} // namespace classlib
