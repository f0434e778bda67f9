// The whole installation, end to end: the wizard installs from build/dist
// into a scratch home (drive C:), the Program Manager stand-in writes the
// menu entries under scratch XDG directories, the alias tool copied into
// the target registers the alias, and FOLIX, started as its menu entry's
// Exec line says from the target, opens the tables through that alias.
#include "installer/bdeh.h"
#include "installer/t.h"
#include "tests/installer/setup_scratch.h"
#include "tests/win/desktop_entry_reader.h"

#include "classlib/application.h"
#include "testing/recording_message_service.h"
#include "win/ddeservice.h"
#include "win/desktopmenu.h"
#include "win/diskspace.h"
#include "win/programstart.h"

#include <QFile>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

const char* const Tables[] = {"RAVIV.DB", "AUTOR.DB", "REGAL.DB", "VERLAG.DB", "GEBIET.DB"};

// The number of the target's tables that process `pid` holds open.
int tablesOpen(qint64 pid, const std::string& dir) {
    std::error_code ec;
    int open = 0;
    for (const char* file : Tables) {
        const fs::path table = fs::canonical(dir + "/" + file, ec);
        for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec))
            if (fs::read_symlink(fd.path(), ec) == table) {
                ++open;
                break;
            }
    }
    return open;
}

QStringList logLines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

class SetupInstallTest : public QObject {
    Q_OBJECT
private slots:
    void installThenStartFromTheMenu();
};

void SetupInstallTest::installThenStartFromTheMenu() {
    const std::string dist = FOLIX_DIST;
    setup_test::ScratchWorld world;
    world.writeWinIni("[IDAPI]\nDLLPATH=" + dist + "\nCONFIGFILE01=" + world.root() +
                      "/IDAPI.CFG\n");
    const QString varnelLog = QString::fromStdString(world.root() + "/varnel.log");
    const QString folixLog = QString::fromStdString(world.root() + "/folix.log");
    // The alias tool inherits this: its boxes go to a log and are answered.
    qputenv("WIN_MSGBOX_LOG", varnelLog.toUtf8());
    qunsetenv("LD_LIBRARY_PATH");

    // SETUP's start as SetupMain does it, from build/dist.
    QVERIFY(QDir::setCurrent(QString::fromStdString(dist)));
    win::ScopedMessageRecorder boxes;
    win::setProgramStarter(nullptr);
    win::restoreDdeServers();
    {
        classlib::Application app;
        app.setTitle("Setup");
        SourceDir = ReadSourceDir();
        QCOMPARE(SourceDir, QString::fromStdString(fs::canonical(dist).string()));
        app.createForm(InstMain);
        app.createForm(BDEHinweis);
        InstMain->show();
        QVERIFY(QTest::qWaitForWindowExposed(InstMain));

        QTimer::singleShot(0, [] { QTest::keyClick(BDEHinweis, Qt::Key_Return); });
        InstMain->ui.InstButton->click();
        QCOMPARE(InstMain->ui.InstVerzeichnis->text(), "C:\\DUDOZE");
        boxes->answer(win::MsgResult::Yes);
        QTest::keyClick(InstMain->ui.InstVerzeichnis, Qt::Key_Return);
        QVERIFY(InstMain->ui.Seite3->isVisible());
        QTest::keyClick(InstMain->ui.RB1, Qt::Key_Return);
        QVERIFY2(InstMain->ui.Seite4->isVisible(), qPrintable(boxes->texts().join('|')));
        QTest::keyClick(InstMain->ui.Gruppenname, Qt::Key_Return);
        QVERIFY(!InstMain->isVisible());
        QCOMPARE(boxes->texts(), QStringList{"Das angegebene Verzeichnis ist nicht vorhanden. "
                                             "Soll Setup es für Sie anlegen ?"});
        app.destroyForms();
    }

    // Every file of the set, the programs executable.
    const std::string target = world.home() + "/DUDOZE";
    for (const char* name : {"FOLIX.EXE", "SETUP.EXE", "VARNEL.EXE", "README.WRI", "RAVIV.YG0"})
        QVERIFY2(fs::exists(target + "/" + name), name);
    QVERIFY((fs::status(target + "/FOLIX.EXE").permissions() & fs::perms::owner_exec) !=
            fs::perms::none);

    // The alias tool runs on by itself.
    QTRY_VERIFY_WITH_TIMEOUT(logLines(varnelLog).size() >= 2, 30000);
    QCOMPARE(logLines(varnelLog).at(1),
             "Datenbankalias setzen|Alias: \"folix\" erfolgreich gesetzt : C:\\DUDOZE.");

    // The menu entry, as a desktop starts it.
    const auto files =
        win::menuGroupFiles("Folixana v1.0", win::MenuDirectories::fromEnvironment());
    QCOMPARE(QString::fromStdString(fs::path(files.directoryFile).parent_path().string()),
             QString::fromStdString(world.data() + "/desktop-directories"));
    for (const std::string& file :
         {files.directoryFile, files.itemFile("Folixana"), files.itemFile("Readme")}) {
        std::string out;
        QVERIFY2(desktop_test::runTool("desktop-file-validate '" + file + "'", &out) == 0,
                 out.c_str());
    }
    std::string out;
    QVERIFY2(desktop_test::runTool("xmllint --noout --nonet '" + files.menuFile + "'", &out) == 0,
             out.c_str());
    const auto entry = desktop_test::readEntry(files.itemFile("Folixana"));
    const auto exec = desktop_test::splitExec(entry.at("Exec"));
    QVERIFY(exec && exec->size() == 1);
    QCOMPARE(entry.at("Path"), fs::canonical(target).string());

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("WIN_MSGBOX_LOG", folixLog);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess folix;
    folix.setProcessEnvironment(env);
    folix.setWorkingDirectory(QString::fromStdString(entry.at("Path")));
    folix.start(QString::fromStdString(exec->front()), {});
    QVERIFY(folix.waitForStarted(30000));
    QTRY_VERIFY_WITH_TIMEOUT(
        tablesOpen(folix.processId(), target) == 5 || folix.state() != QProcess::Running, 30000);
    QCOMPARE(folix.state(), QProcess::Running);
    QCOMPARE(logLines(folixLog), QStringList());
    folix.terminate();
    QVERIFY(folix.waitForFinished(10000));
    QCOMPARE(folix.exitCode(), 0);
    qunsetenv("WIN_MSGBOX_LOG");
}

QTEST_MAIN(SetupInstallTest)
#include "setup_install_test.moc"
