// FOLIX.EXE as a process: when the database engine cannot be loaded or
// started, the program ends before any form exists with the
// "Anwendungsfehler" box and exit code 1; SIGTERM ends it with exit code 0
// and the tables as they were. The boxes are answered through
// WIN_MSGBOX_LOG, which also records them.
#include "tests/support/temp_catalogue.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <map>
#include <string>

namespace {

const char* const kTables[] = {"RAVIV.DB", "AUTOR.DB", "REGAL.DB", "VERLAG.DB", "GEBIET.DB"};

// The number of rows of each table, read through the engine.
std::map<std::string, int> rowCounts() {
    std::map<std::string, int> counts;
    const EngineEnvironment env = folix::test::TempCatalogue::environment();
    const bool started = DBIINITFN(FDB_INTERFACE_VERSION, &env) == FDB_OK;
    for (const char* file : kTables)
        counts[file] = folix::test::recordCount(file);
    if (started)
        DBIEXIT();
    return counts;
}

// True once the process `pid` holds every table of `catalogue` open.
bool tablesOpen(qint64 pid, const folix::test::TempCatalogue& catalogue) {
    namespace fs = std::filesystem;
    std::error_code ec;
    int open = 0;
    for (const char* file : kTables) {
        const fs::path table = fs::canonical(catalogue.table(file), ec);
        for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec))
            if (fs::read_symlink(fd.path(), ec) == table) {
                ++open;
                break;
            }
    }
    return open == int(std::size(kTables));
}

} // namespace

class FolixProcessTest : public QObject {
    Q_OBJECT
private slots:
    void engineFailureEndsWithApplicationError_data();
    void engineFailureEndsWithApplicationError();
    void termSignalEndsWithTablesIntact();
};

void FolixProcessTest::engineFailureEndsWithApplicationError_data() {
    QTest::addColumn<bool>("programAlone");
    QTest::addColumn<QString>("winIni");
    QTest::addColumn<QString>("code");
    // Copied into a directory of its own, the program finds no engine
    // library: not beside it, not under DLLPATH, not by the system's search.
    QTest::newRow("engine library missing") << true << QString() << QStringLiteral("2603");
    // The engine's configuration file lies on a drive that is not mapped.
    QTest::newRow("engine start refused")
        << false << QStringLiteral("[IDAPI]\nCONFIGFILE01=Q:\\IDAPI.CFG\n")
        << QStringLiteral("2605");
}

void FolixProcessTest::engineFailureEndsWithApplicationError() {
    QFETCH(bool, programAlone);
    QFETCH(QString, winIni);
    QFETCH(QString, code);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString program = QStringLiteral(FOLIX_EXE);
    if (programAlone) {
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("alone"))));
        const QString copy = dir.filePath(QStringLiteral("alone/FOLIX.EXE"));
        QVERIFY(QFile::copy(program, copy));
        program = copy;
    }
    QFile ini(dir.filePath(QStringLiteral("WIN.INI")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write(winIni.toUtf8());
    ini.close();
    const QString log = dir.filePath(QStringLiteral("boxes.log"));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("WININI"), ini.fileName());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("WIN_MSGBOX_LOG"), log);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.remove(QStringLiteral("LD_LIBRARY_PATH"));
    QProcess folix;
    folix.setProcessEnvironment(env);
    folix.setWorkingDirectory(dir.path());
    folix.start(program, {});
    QVERIFY(folix.waitForFinished(30000));
    QCOMPARE(folix.exitStatus(), QProcess::NormalExit);
    QCOMPARE(folix.exitCode(), 1);

    QFile boxes(log);
    QVERIFY(boxes.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(boxes.readAll()).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1);
    const QRegularExpression expected(
        QStringLiteral("^Anwendungsfehler\\|Exception EDBEngineError in\\\\nModul FOLIX\\.EXE bei "
                       "0x[0-9a-f]+\\.\\\\nBei der Initialisierung der Borland Database Engine ist "
                       "ein Fehler aufgetreten \\(Fehler \\$%1\\)\\.\\\\n$")
            .arg(code));
    QVERIFY2(expected.match(lines[0]).hasMatch(), qPrintable(lines[0]));
}

// SIGTERM once the main form is up: the close query stores the current book,
// the close handler does not purge the unused lookup values, no box waits
// for an answer, and the program ends with exit code 0.
void FolixProcessTest::termSignalEndsWithTablesIntact() {
    folix::test::TempCatalogue::Options options;
    options.books = 5;
    options.unusedPerLookup = 2;
    folix::test::TempCatalogue catalogue(options);
    const std::map<std::string, int> before = rowCounts();
    QCOMPARE(before.at("RAVIV.DB"), 5);
    const QString log = QString::fromStdString(catalogue.root() + "/boxes.log");

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("WIN_MSGBOX_LOG"), log);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess folix;
    folix.setProcessEnvironment(env);
    folix.setWorkingDirectory(QString::fromStdString(catalogue.root()));
    folix.start(QStringLiteral(FOLIX_EXE), {});
    QVERIFY(folix.waitForStarted(30000));
    QTRY_VERIFY_WITH_TIMEOUT(tablesOpen(folix.processId(), catalogue), 30000);
    QTest::qWait(200); // into the message loop
    QCOMPARE(folix.state(), QProcess::Running);

    folix.terminate(); // SIGTERM
    QVERIFY(folix.waitForFinished(10000));
    QCOMPARE(folix.exitStatus(), QProcess::NormalExit);
    QCOMPARE(folix.exitCode(), 0);
    QCOMPARE(rowCounts(), before);
    QVERIFY(!QFile::exists(log) || QFile(log).size() == 0);
}

QTEST_GUILESS_MAIN(FolixProcessTest)
#include "folix_process_test.moc"
