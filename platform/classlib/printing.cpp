#include "classlib/printing.h"

#include "classlib/errors.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include <algorithm>
#include <dlfcn.h>
#include <optional>

namespace classlib {

namespace {

const QString kJobName = QStringLiteral("Folix");

// The status of the last CUPS request of this thread (the submission that
// Qt's CUPS engine makes when a job ends), looked up in the CUPS library
// that Qt's print support has loaded. True when the request succeeded or
// no CUPS library is loaded (then nothing was submitted through it).
bool lastCupsRequestSucceeded() {
    void* cups = dlopen("libcups.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!cups)
        return true;
    using LastError = int (*)();
    auto lastError = reinterpret_cast<LastError>(dlsym(cups, "cupsLastError"));
    const bool ok = !lastError || lastError() <= 0xff; // 0x0000-0x00ff: successful-ok
    dlclose(cups);
    return ok;
}

// Is the PDF file complete (not empty, ending with its end-of-file mark)?
bool pdfFileWritten(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.isSequential() || file.size() <= 0)
        return false;
    file.seek(qMax<qint64>(0, file.size() - 64));
    return file.read(64).contains("%%EOF");
}

} // namespace

struct QtPrinterDevice::Job {
    QPainter painter;
    std::optional<QFontMetricsF> metrics;
    // The advance of every printable Latin-1 character when the font gives
    // them all one and lays them out without kerning; 0 otherwise.
    qreal pitch = 0;
    qreal y = 0;
    qreal lineHeight = 0;
    qreal ascent = 0;
    qreal width = 0;
    qreal height = 0;

    // The printable Latin-1 characters, which take the font's pitch.
    static bool isPitched(QChar c) {
        const char16_t u = c.unicode();
        // The soft hyphen (U+00AD) shows no glyph within a line.
        return (u >= 0x20 && u < 0x7f) || (u >= 0xa0 && u <= 0xff && u != 0xad);
    }
    // One advance for all printable Latin-1 characters, and a text of them
    // as wide as their count: then a line of them needs no layout to be
    // measured.
    void findPitch() {
        QString all;
        for (char16_t u = 0x20; u <= 0xff; ++u)
            if (isPitched(QChar(u)))
                all += QChar(u);
        // The advance in a line, which may differ from that of a character
        // measured alone.
        const qreal p = metrics->horizontalAdvance(all) / qreal(all.size());
        const auto measuresAsPitch = [&](const QString& text) {
            return qAbs(metrics->horizontalAdvance(text) - p * qreal(text.size())) < p / 1024;
        };
        for (QChar c : all)
            if (!measuresAsPitch(QString(8, c)))
                return;
        QString reversed = all;
        std::reverse(reversed.begin(), reversed.end());
        if (p > 0 && measuresAsPitch(reversed + QStringLiteral("fiflffiffl") + all))
            pitch = p;
    }
    // The width of `text` as the painter lays it out.
    qreal advance(const QString& text) const {
        if (pitch > 0 && std::all_of(text.begin(), text.end(), isPitched))
            return pitch * qreal(text.size());
        return metrics->horizontalAdvance(text);
    }
};

QtPrinterDevice::QtPrinterDevice() = default;

QtPrinterDevice::~QtPrinterDevice() {
    if (job_ && job_->painter.isActive())
        job_->painter.end();
}

bool QtPrinterDevice::beginJob() {
    QPrinter& printer = programPrinter();
    // Without a printer name (or, for PDF, a file) there is nowhere to print.
    if (printer.outputFormat() == QPrinter::NativeFormat ? printer.printerName().isEmpty()
                                                         : printer.outputFileName().isEmpty())
        return false;
    printer.setDocName(kJobName);
    job_ = std::make_unique<Job>();
    if (!job_->painter.begin(&printer)) {
        job_.reset();
        return false;
    }
    job_->painter.setFont(printFont());
    job_->metrics.emplace(job_->painter.font(), &printer);
    job_->findPitch();
    const QRect page = job_->painter.viewport();
    job_->lineHeight = job_->metrics->lineSpacing();
    job_->ascent = job_->metrics->ascent();
    job_->width = page.width();
    job_->height = page.height();
    return true;
}

bool QtPrinterDevice::printLine(const QString& line) {
    if (!job_ || !job_->painter.isActive())
        return false;
    Job& job = *job_;
    QString rest = line;
    do {
        // The longest piece that fits the page's width (at least one
        // character, so that a line always advances).
        qsizetype n = rest.size();
        if (n > 1 && job.advance(rest) > job.width) {
            const qreal pitch = job.metrics->horizontalAdvance(QLatin1Char('M'));
            n = qBound<qsizetype>(1, qsizetype(job.width / pitch), rest.size());
            while (n > 1 && job.advance(rest.left(n)) > job.width)
                --n;
            // Break after the last blank of the piece, so that no word or
            // number is cut in two.
            const qsizetype blank = rest.lastIndexOf(QLatin1Char(' '), n - 1);
            if (blank > 0)
                n = blank + 1;
        }
        if (job.y + job.lineHeight > job.height && job.y > 0) {
            if (!programPrinter().newPage())
                return false;
            job.y = 0;
        }
        job.painter.drawText(QPointF(0, job.y + job.ascent), rest.left(n));
        job.y += job.lineHeight;
        rest = rest.mid(n);
    } while (!rest.isEmpty());
    return true;
}

bool QtPrinterDevice::endJob() {
    if (!job_)
        return false;
    const bool ended = !job_->painter.isActive() || job_->painter.end();
    job_.reset();
    return ended && outputDelivered();
}

bool QtPrinterDevice::outputDelivered() {
    const QPrinter& printer = programPrinter();
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return pdfFileWritten(printer.outputFileName());
    return lastCupsRequestSucceeded();
}

QFont printFont() {
    QFont font(QStringLiteral("Nimbus Mono PS"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPointSizeF(10);
    return font;
}

namespace {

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
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

bool runPrinterSetupDialog(QWidget* parent) {
    if (g_dialogAnswer >= 0)
        return g_dialogAnswer == 1;
    // A print dialog that only chooses: no page range, and its button
    // confirms instead of printing.
    QPrintDialog dialog(&programPrinter(), parent);
    dialog.setWindowTitle(QStringLiteral("Drucker einrichten"));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK"));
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
