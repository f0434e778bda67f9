// The printer text file on Qt's print support: real pages printed into a
// PDF file and read back with pdftotext, the font, the job name, the
// refused printers and the failures that must not pass for success.
#include "classlib/errors.h"
#include "classlib/printing.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFontMetricsF>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>

using namespace classlib;

namespace {

// Runs a poppler tool; its standard output.
QString poppler(const QString& tool, const QStringList& args) {
    QProcess process;
    process.start(tool, args);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed>").arg(tool);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Prints `lines` into the PDF file `path` through the printer text file;
// an InOutError goes on to the caller.
void printPdf(const QString& path, const QStringList& lines) {
    programPrinter().setOutputFormat(QPrinter::PdfFormat);
    programPrinter().setOutputFileName(path);
    PrinterTextFile file;
    file.open();
    for (const QString& line : lines)
        file.writeLine(line);
    file.close();
}

// Expects an InOutError with `message` from `action`.
bool raisesInOutError(const std::function<void()>& action, const QString& message) {
    try {
        action();
    } catch (const InOutError& e) {
        return e.message() == message;
    }
    return false;
}

// A device whose output never arrives, as a print system that refuses the
// job.
class RefusingDevice : public QtPrinterDevice {
protected:
    bool outputDelivered() override { return false; }
};

} // namespace

class PrintingTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pagesOfLinesInAPdf();
    void printerWithoutNameIsRefused_data();
    void printerWithoutNameIsRefused();
    void pdfThatIsNotWrittenFails();
    void refusedJobIsReportedNotTakenForSuccess();
    void setupDialogChoosesThePrinter();

private:
    QTemporaryDir dir_;
};

void PrintingTest::init() {
    setPrinterDevice(nullptr); // the real device
    setPrintDialogAnswer(-1);
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
             "pdftotext (poppler-utils) is needed");
}

void PrintingTest::cleanup() {
    programPrinter().setOutputFileName(QString());
    programPrinter().setOutputFormat(QPrinter::PdfFormat);
}

void PrintingTest::pagesOfLinesInAPdf() {
    const QString pdf = dir_.filePath(QStringLiteral("liste.pdf"));
    programPrinter().setOutputFormat(QPrinter::PdfFormat);
    // The page as the printer text file lays it out: whole characters of
    // the fixed pitch per line, whole lines per page.
    const QFontMetricsF metrics(printFont(), &programPrinter());
    const QRect page = programPrinter().pageLayout().paintRectPixels(programPrinter().resolution());
    const int perLine = int(page.width() / metrics.horizontalAdvance(QLatin1Char('M')));
    const int perPage = int(page.height() / metrics.lineSpacing());
    QVERIFY(perLine >= 80);

    QStringList lines, printed;
    for (int i = 0; i < 150; ++i) {
        QString line = i % 2 ? QStringLiteral(" Autor : Böll %1          Titel : Ansichten").arg(i)
                             : QStringLiteral(" Standort : Flur %1").arg(i);
        if (i == 3)
            line += QStringLiteral(" Überlang").repeated(30); // wider than the page
        if (i == 5)
            line += QString(200, QLatin1Char('x')); // no blank to break at
        if (i == 7)
            line = QString(perLine, QLatin1Char('y')); // just fits
        if (i == 9)
            line = QString(perLine + 1, QLatin1Char('z')); // one character too wide
        if (i == 11) // beyond Latin-1: measured by the font's own layout
            line += QStringLiteral(" 12,50 \u20ac").repeated(20);
        lines << line;
        // Wider lines break after their last blank that fits.
        for (QString rest = line; !rest.isEmpty();) {
            qsizetype n = rest.size();
            if (n > perLine) {
                const qsizetype blank = rest.lastIndexOf(QLatin1Char(' '), perLine - 1);
                n = blank > 0 ? blank + 1 : perLine;
            }
            printed << rest.left(n);
            rest = rest.mid(n);
        }
    }
    printPdf(pdf, lines);

    const QString info = poppler(QStringLiteral("pdfinfo"), {pdf});
    const int pages = int(std::ceil(double(printed.size()) / perPage));
    QVERIFY(pages >= 3);
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages))),
             qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Folix\\n"))),
             qPrintable(info));
    QVERIFY(poppler(QStringLiteral("pdffonts"), {pdf}).contains(QStringLiteral("NimbusMonoPS")));

    // Page by page, line by line, read at the font's pitch of 6 points: the
    // text after the leading blanks as printed, the blanks between the
    // labels included.
    const QStringList text =
        poppler(QStringLiteral("pdftotext"),
                {QStringLiteral("-fixed"), QStringLiteral("6"), pdf, QStringLiteral("-")})
            .split(QLatin1Char('\f'));
    for (int p = 0; p < pages; ++p) {
        QStringList got = text.value(p).split(QLatin1Char('\n'));
        while (!got.isEmpty() && got.last().trimmed().isEmpty())
            got.removeLast();
        const QStringList want = printed.mid(p * perPage, perPage);
        QCOMPARE(got.size(), want.size());
        for (int i = 0; i < want.size(); ++i) {
            static const QRegularExpression lead(QStringLiteral("^\\s+|\\s+$"));
            QCOMPARE(QString(got[i]).remove(lead), QString(want[i]).remove(lead));
        }
    }
}

void PrintingTest::printerWithoutNameIsRefused_data() {
    QTest::addColumn<bool>("native");
    QTest::newRow("a system printer without a name") << true;
    QTest::newRow("a PDF without a file") << false;
}

void PrintingTest::printerWithoutNameIsRefused() {
    QFETCH(bool, native);
    programPrinter().setOutputFormat(native ? QPrinter::NativeFormat : QPrinter::PdfFormat);
    programPrinter().setPrinterName(QString());
    programPrinter().setOutputFileName(QString());
    // Qt keeps the system's printers only where a print system has some.
    if (native && (programPrinter().outputFormat() != QPrinter::NativeFormat ||
                   !programPrinter().printerName().isEmpty()))
        QSKIP("no system printer without a name to try here");
    PrinterTextFile file;
    QVERIFY(raisesInOutError([&] { file.open(); }, QStringLiteral("E/A-Fehler 103")));
    QVERIFY(!file.isOpen());
    // Nothing stays open: the next job on a PDF file prints.
    printPdf(dir_.filePath(QStringLiteral("danach.pdf")), {QStringLiteral("Zeile")});
    QVERIFY(poppler(QStringLiteral("pdftotext"),
                    {dir_.filePath(QStringLiteral("danach.pdf")), QStringLiteral("-")})
                .contains(QStringLiteral("Zeile")));
}

void PrintingTest::pdfThatIsNotWrittenFails() {
    // A directory that is not there: the job does not start.
    QVERIFY(raisesInOutError(
        [&] { printPdf(dir_.filePath(QStringLiteral("fehlt/liste.pdf")), {QStringLiteral("x")}); },
        QStringLiteral("E/A-Fehler 103")));
    // A full disk: the job starts, but the file is not written.
    QVERIFY(raisesInOutError([&] { printPdf(QStringLiteral("/dev/full"), {QStringLiteral("x")}); },
                             QStringLiteral("E/A-Fehler 101")));
    printPdf(dir_.filePath(QStringLiteral("gut.pdf")), {QStringLiteral("gut")});
}

void PrintingTest::refusedJobIsReportedNotTakenForSuccess() {
    setPrinterDevice(std::make_unique<RefusingDevice>());
    QVERIFY(raisesInOutError(
        [&] { printPdf(dir_.filePath(QStringLiteral("abgelehnt.pdf")), {QStringLiteral("x")}); },
        QStringLiteral("E/A-Fehler 101")));
    setPrinterDevice(nullptr);
    printPdf(dir_.filePath(QStringLiteral("gut.pdf")), {QStringLiteral("gut")});
}

void PrintingTest::setupDialogChoosesThePrinter() {
    QString title, okText;
    bool printDialog = false, ownPrinter = false;
    QTimer::singleShot(100, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        printDialog = true;
        title = dialog->windowTitle();
        ownPrinter = dialog->printer() == &programPrinter();
        if (auto* buttons = dialog->findChild<QDialogButtonBox*>())
            okText = buttons->button(QDialogButtonBox::Ok)->text();
        dialog->reject();
    });
    QVERIFY(!runPrinterSetupDialog(nullptr));
    QVERIFY(printDialog);
    QCOMPARE(title, QStringLiteral("Drucker einrichten"));
    QVERIFY(ownPrinter);
    QCOMPARE(okText, QStringLiteral("OK"));
}

QTEST_MAIN(PrintingTest)
#include "printing_test.moc"
