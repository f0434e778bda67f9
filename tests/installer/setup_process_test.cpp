// SETUP.EXE as a process from build/dist: it comes up without loading the
// database engine that lies beside it, and ends on SIGTERM with exit code 0
// having written nothing.
#include "tests/installer/setup_scratch.h"

#include <QFile>
#include <QProcess>
#include <QTest>

class SetupProcessTest : public QObject {
    Q_OBJECT
private slots:
    void startsWithoutTheEngine();
};

void SetupProcessTest::startsWithoutTheEngine() {
    setup_test::ScratchWorld world;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("WIN_MSGBOX_LOG", QString::fromStdString(world.root() + "/boxes.log"));
    QProcess setup;
    setup.setProcessEnvironment(env);
    setup.setWorkingDirectory(FOLIX_DIST);
    setup.start(FOLIX_DIST "/SETUP.EXE", {});
    QVERIFY(setup.waitForStarted(30000));
    // Up once the wizard's resources are in; the engine is never among them.
    QTest::qWait(1500);
    QCOMPARE(setup.state(), QProcess::Running);
    QFile maps(QStringLiteral("/proc/%1/maps").arg(setup.processId()));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    const QByteArray mapped = maps.readAll();
    QVERIFY(mapped.contains("libQt6Widgets"));
    QVERIFY(!mapped.contains("libfolixdb"));
    setup.terminate();
    QVERIFY(setup.waitForFinished(10000));
    QCOMPARE(setup.exitStatus(), QProcess::NormalExit);
    QCOMPARE(setup.exitCode(), 0);
    QCOMPARE(setup_test::filesBelow(world.root()), std::vector<std::string>{"WIN.INI"});
}

QTEST_GUILESS_MAIN(SetupProcessTest)
#include "setup_process_test.moc"
