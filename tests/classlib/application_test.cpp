// The application object's services: the help file beside the program, the
// help window, the "Anwendungsfehler" box, the screen cursor; and the
// printer text file over a recording printer and a PDF printer.
#include "classlib/application.h"
#include "classlib/errors.h"
#include "classlib/printing.h"
#include "classlib/services.h"

#include "dos/dospath.h"
#include "testing/recording_help_viewer.h"
#include "testing/recording_message_service.h"
#include "testing/recording_printer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include <new>
#include <stdexcept>

using namespace classlib;

namespace {

// The text browser of the visible help window, if one is open.
QTextBrowser* shownHelpBrowser() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            if (auto* browser = w->findChild<QTextBrowser*>())
                return browser;
    return nullptr;
}

} // namespace

class ApplicationTest : public QObject {
    Q_OBJECT
private slots:
    void helpFileIsFoundBesideTheProgram();
    void helpWindowShowsTheContents();
    void missingHelpFileGivesAMessageInTheWindow();
    void fatalErrorBox();
    void errorBoxTextIsGerman_data();
    void errorBoxTextIsGerman();
    void screenCursor();
    void printerTextFileCapturesLines();
    void secondJobWhileOneIsOpen();
    void outputFailuresRaiseInOutError_data();
    void outputFailuresRaiseInOutError();
    void printDialogAnswers();
    void realPrinterBreaksPages();
};

void ApplicationTest::helpFileIsFoundBesideTheProgram() {
    const QString dir = QString::fromStdString(win::programDirectory());
    QFile file(dir + "/Folix_Test.hlp");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<html><body><h1>Inhalt</h1></body></html>");
    file.close();
    auto viewer = std::make_unique<RecordingHelpViewer>();
    RecordingHelpViewer* recorder = viewer.get();
    auto previous = setHelpViewer(std::move(viewer));
    Application app;
    app.setHelpFile("FOLIX_TEST.HLP");
    app.helpContents();
    QCOMPARE(recorder->shown, QStringList({dir + "/Folix_Test.hlp"}));
    app.setHelpFile("FEHLT.HLP");
    app.helpContents();
    QCOMPARE(recorder->shown.last(), dir + "/FEHLT.HLP");
    setHelpViewer(std::move(previous));
    QFile::remove(dir + "/Folix_Test.hlp");
}

void ApplicationTest::helpWindowShowsTheContents() {
    QTemporaryDir dir;
    QFile file(dir.filePath("FOLIX.HLP"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<html><body><h1>Inhalt</h1><p>Willkommen bei Folixana.</p></body></html>");
    file.close();
    helpViewer().showContents(dir.filePath("FOLIX.HLP"));
    QTextBrowser* browser = shownHelpBrowser();
    QVERIFY(browser);
    QVERIFY(browser->toPlainText().contains("Willkommen bei Folixana."));
    browser->window()->close();
}

void ApplicationTest::missingHelpFileGivesAMessageInTheWindow() {
    helpViewer().showContents("/nirgends/FOLIX.HLP");
    QTextBrowser* browser = shownHelpBrowser();
    QVERIFY(browser);
    QVERIFY(browser->toPlainText().contains("konnte nicht geöffnet werden"));
    QVERIFY(browser->toPlainText().contains("/nirgends/FOLIX.HLP"));
    browser->window()->close();
}

void ApplicationTest::fatalErrorBox() {
    win::ScopedMessageRecorder messages;
    const EngineError error(0x2603, "Bei der Initialisierung der Borland Database Engine ist ein "
                                    "Fehler aufgetreten (Fehler $2603)");
    showFatalException(error);
    QCOMPARE(int(messages->shown().size()), 1);
    const win::MsgRequest& box = messages->shown()[0].request;
    QCOMPARE(box.caption, QString("Anwendungsfehler"));
    QVERIFY(box.systemModal);
    QVERIFY(box.text.startsWith("Exception EDBEngineError in\nModul APPLICATION_TEST bei "));
    QVERIFY(box.text.endsWith(".\nBei der Initialisierung der Borland Database Engine ist ein "
                              "Fehler aufgetreten (Fehler $2603).\n"));
}

void ApplicationTest::errorBoxTextIsGerman_data() {
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("text");
    QTest::newRow("class library") << 0 << QStringLiteral("Feld 'Autor' muß einen Wert haben.");
    QTest::newRow("ends with a stop") << 1 << QStringLiteral("Schon mit Punkt.");
    QTest::newRow("out of memory") << 2 << QStringLiteral("Nicht genügend Arbeitsspeicher.");
    QTest::newRow("other library failure") << 3 << QStringLiteral("Interner Fehler (kaputt).");
}

void ApplicationTest::errorBoxTextIsGerman() {
    QFETCH(int, failure);
    QFETCH(QString, text);
    QString shown;
    try {
        switch (failure) {
        case 0:
            throw classlib::DatabaseError(QStringLiteral("Feld 'Autor' muß einen Wert haben"));
        case 1:
            throw classlib::DatabaseError(QStringLiteral("Schon mit Punkt."));
        case 2:
            throw std::bad_alloc();
        default:
            throw std::runtime_error("kaputt");
        }
    } catch (const std::exception& e) {
        shown = classlib::Application::exceptionText(e);
    }
    QCOMPARE(shown, text);
}

void ApplicationTest::screenCursor() {
    setScreenCursor(ScreenCursor::HourGlass);
    QCOMPARE(classlib::screenCursor(), ScreenCursor::HourGlass);
    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    setScreenCursor(ScreenCursor::HourGlass);
    setScreenCursor(ScreenCursor::Default);
    QVERIFY(!QApplication::overrideCursor());
}

void ApplicationTest::printerTextFileCapturesLines() {
    auto device = std::make_unique<RecordingPrinter>();
    RecordingPrinter* printer = device.get();
    auto previous = setPrinterDevice(std::move(device));
    {
        PrinterTextFile file;
        file.open();
        QVERIFY(printer->open);
        file.writeLine(" Autor : Böll");
        file.writeLine("");
        file.close();
        QVERIFY(!file.isOpen());
    }
    {
        // A job left open is ended with the file.
        PrinterTextFile file;
        file.open();
        file.writeLine("halb");
    }
    QCOMPARE(printer->jobs.size(), 2);
    QCOMPARE(printer->jobs[0], QStringList({" Autor : Böll", ""}));
    QCOMPARE(printer->jobs[1], QStringList({"halb"}));
    setPrinterDevice(std::move(previous));
}

void ApplicationTest::secondJobWhileOneIsOpen() {
    auto previous = setPrinterDevice(std::make_unique<RecordingPrinter>());
    PrinterTextFile first;
    first.open();
    PrinterTextFile second;
    try {
        second.open();
        QFAIL("opened");
    } catch (const InOutError& e) {
        QCOMPARE(e.message(), QString("Das Drucken ist im Gang"));
    }
    first.close();
    second.open();
    second.close();
    setPrinterDevice(std::move(previous));
}

void ApplicationTest::outputFailuresRaiseInOutError_data() {
    QTest::addColumn<int>("failing"); // 0 begin, 1 line, 2 end
    QTest::newRow("start of the job") << 0;
    QTest::newRow("a line") << 1;
    QTest::newRow("end of the job") << 2;
}

void ApplicationTest::outputFailuresRaiseInOutError() {
    QFETCH(int, failing);
    auto device = std::make_unique<RecordingPrinter>();
    device->failBegin = failing == 0;
    device->failLine = failing == 1;
    device->failEnd = failing == 2;
    auto previous = setPrinterDevice(std::move(device));
    bool raised = false;
    {
        PrinterTextFile file;
        try {
            file.open();
            file.writeLine("Zeile");
            file.close();
        } catch (const InOutError& e) {
            raised = true;
            QVERIFY(e.message().startsWith("E/A-Fehler"));
        }
    }
    QVERIFY(raised);
    // No job of the program stays open after the failure.
    setPrinterDevice(std::make_unique<RecordingPrinter>());
    PrinterTextFile next;
    next.open();
    next.close();
    setPrinterDevice(std::move(previous));
}

void ApplicationTest::printDialogAnswers() {
    setPrintDialogAnswer(0);
    QVERIFY(!runPrintDialog(nullptr));
    QVERIFY(!runPrinterSetupDialog(nullptr));
    setPrintDialogAnswer(1);
    QVERIFY(runPrintDialog(nullptr));
    QVERIFY(runPrinterSetupDialog(nullptr));
    setPrintDialogAnswer(-1);
}

void ApplicationTest::realPrinterBreaksPages() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("liste.pdf");
    programPrinter().setOutputFormat(QPrinter::PdfFormat);
    programPrinter().setOutputFileName(pdf);
    {
        PrinterTextFile file;
        file.open();
        for (int i = 0; i < 150; ++i)
            file.writeLine(QString(" Zeile %1 ").arg(i) + QString(i == 3 ? 400 : 10, QChar('x')));
        file.close();
    }
    QFile out(pdf);
    QVERIFY(out.open(QIODevice::ReadOnly));
    const QByteArray bytes = out.readAll();
    QVERIFY(bytes.startsWith("%PDF"));
    QVERIFY(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") +
                bytes.count("/Type /Page ") + bytes.count("/Type /Page/") >=
            2);
    programPrinter().setOutputFileName(QString());
}

QTEST_MAIN(ApplicationTest)
#include "application_test.moc"
