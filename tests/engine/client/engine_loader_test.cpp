// Where the engine library is looked for: the program's own directory, then
// DLLPATH of WIN.INI [IDAPI], then the system's search; never the current
// directory. Each case runs a probe program copied into a directory of its
// own, with a library planted in the directory it is started from.
#include "tests/qt_printers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Each row of loaderCases says where fake libraries lie and which directory must win. The test
// builds that layout under a temporary root, writes WIN.INI, starts the probe as a child process
// and compares the lines it prints. A process of its own is needed because the search path, the
// current directory and a loaded library belong to a whole process. The places are single bits, so
// that one number can name several: DllPath | SystemPath is 2 + 8 = 10.
enum Place { ProgramDir = 1, DllPath = 2, DosDllPath = 4, SystemPath = 8, RelativeDllPath = 16 };

// Each row sets either expected or message: the test branches on expected and reads message when
// expected is null.
struct LoaderCase {
    const char* name;
    int places; // where a complete library lies (the current directory always has one)
    bool incompleteInProgram; // an incomplete library in the program's directory
    const char* expected;     // directory the library comes from, or nullptr: the load fails
    const char* message;      // part of the failure message
};

// The last two rows differ in DllPath alone. With a complete library further on, the incomplete
// one is passed over; without it, the failure names the missing entry point and not just the
// library.
const LoaderCase loaderCases[] = {
    {"ProgramDirectoryFirst", ProgramDir | DllPath | SystemPath, false, "prog", nullptr},
    {"DllPathBeforeSystem", DllPath | SystemPath, false, "dll", nullptr},
    {"DosDllPathEntriesInOrder", DosDllPath | SystemPath, false, "home/LIBS/SECOND", nullptr},
    {"SystemSearchLast", SystemPath, false, "sys", nullptr},
    {"NeverTheCurrentDirectory", 0, false, nullptr,
     "Die Database Engine (libfolixdb.so) konnte nicht geladen werden."},
    {"RelativeDllPathNotTaken", RelativeDllPath, false, nullptr,
     "Die Database Engine (libfolixdb.so) konnte nicht geladen werden."},
    {"MissingEntryFailsTheLoad", 0, true, nullptr, "fehlt der Einsprungpunkt fdb_query_run."},
    {"IncompleteLibraryPassedOver", DllPath, true, "dll", nullptr},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LoaderCase; without it a failing case would be printed as raw bytes.
void PrintTo(const LoaderCase& c, std::ostream* os) {
    *os << c.name;
}

class EngineLoaderTest : public testing::TestWithParam<LoaderCase> {
protected:
    QString path(const QString& relative) const { return root.filePath(relative); }

    // QFile::copy does not overwrite, so a directory can be planted once per test: a row cannot
    // combine ProgramDir with incompleteInProgram.
    void plant(const QString& dir, const char* library) {
        ASSERT_TRUE(QDir().mkpath(path(dir)));
        ASSERT_TRUE(QFile::copy(QString::fromUtf8(library), path(dir + "/libfolixdb.so")));
    }

    QTemporaryDir root;
};

TEST_P(EngineLoaderTest, FindsTheLibraryInOrder) {
    const LoaderCase& c = GetParam();
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir().mkpath(path("prog")));
    const QString probe = path("prog/engine_loader_probe");
    // The probe is copied, not started where it was built, so that "prog" is the program's own
    // directory. QFile::copy carries the permissions over, which keeps it executable.
    ASSERT_TRUE(QFile::copy(QStringLiteral(LOADER_PROBE), probe));

    // Decoys in the working directory: they would be loaded if "." or "libs" were resolved against
    // it.
    plant("cwd", FAKE_ENGINE);
    plant("cwd/libs", FAKE_ENGINE);
    if (c.places & ProgramDir)
        plant("prog", FAKE_ENGINE);
    if (c.incompleteInProgram)
        plant("prog", FAKE_ENGINE_INCOMPLETE);
    if (c.places & DllPath)
        plant("dll", FAKE_ENGINE);
    if (c.places & DosDllPath)
        plant("home/LIBS/SECOND", FAKE_ENGINE);
    if (c.places & SystemPath)
        plant("sys", FAKE_ENGINE);
    // Exists but stays empty, so the search has to go on from it to SECOND.
    ASSERT_TRUE(QDir().mkpath(path("home/LIBS/FIRST")));

    QStringList dllPath;
    if (c.places & DllPath)
        dllPath << path("dll");
    // Drive C: stands for the home directory set below: C:\LIBS\SECOND is home/LIBS/SECOND. The
    // entry before it is an empty directory and the first does not exist.
    if (c.places & DosDllPath)
        dllPath << "C:\\NOWHERE"
                << "C:\\LIBS\\FIRST"
                << "C:\\LIBS\\SECOND";
    if (c.places & RelativeDllPath)
        dllPath << "libs"
                << ".";
    QFile ini(path("WIN.INI"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The separator is written with blanks around it, so the loader has to trim the entries.
    ini.write("[IDAPI]\nDLLPATH=" + dllPath.join(" ; ").toUtf8() + "\n");
    ini.close();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("WININI", path("WIN.INI"));
    env.insert("HOME", path("home"));
    env.insert("XDG_CONFIG_HOME", path("config"));
    // An inherited value could supply a library from outside the test's layout.
    env.remove("LD_LIBRARY_PATH");
    if (c.places & SystemPath)
        env.insert("LD_LIBRARY_PATH", path("sys"));

    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(path("cwd"));
    process.start(probe, {});
    ASSERT_TRUE(process.waitForFinished(30000));
    ASSERT_EQ(process.exitCode(), 0);
    const QStringList lines =
        QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // A failed load prints two lines, a successful one a third with the engine's message.
    ASSERT_GE(lines.size(), 2) << lines.join('\n').toStdString();

    if (c.expected) {
        ASSERT_TRUE(lines[0].startsWith("loaded ")) << lines[0].toStdString();
        // mid(7) drops "loaded ", which is seven characters. Both sides are made canonical, so
        // symbolic links in the temporary path do not matter.
        EXPECT_EQ(QFileInfo(lines[0].mid(7)).canonicalFilePath().toStdString(),
                  QFileInfo(path(QString(c.expected) + "/libfolixdb.so"))
                      .canonicalFilePath()
                      .toStdString());
        ASSERT_EQ(lines.size(), 3);
        // The text comes from the fake library itself, which shows that the loaded functions can
        // be called.
        EXPECT_EQ(lines[2].toStdString(), "engine says fake engine");
    } else {
        EXPECT_TRUE(lines[0].startsWith("failed ")) << lines[0].toStdString();
        EXPECT_TRUE(lines[0].contains(QString::fromUtf8(c.message))) << lines[0].toStdString();
    }
    // Checked for failed loads too: a second call must give the same result as the first.
    EXPECT_EQ(lines[1].toStdString(), "second call same");
}

INSTANTIATE_TEST_SUITE_P(SearchOrder, EngineLoaderTest, testing::ValuesIn(loaderCases),
                         [](const testing::TestParamInfo<LoaderCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
