// The installer's domain code without a window: the copy of one file with
// its overwrite rules, the tests of the target directory and the macro text.
#include "installer/installfiles.h"
#include "installer/setupmacro.h"
#include "installer/targetdir.h"
#include "tests/installer/setup_scratch.h"

#include "dos/winini.h"
#include "win/diskspace.h"
#include "win/dosname.h"
#include "win/filestamp.h"
#include "win/progman_macro.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace setup {
namespace {

using setup_test::readFile;
using setup_test::ScratchWorld;
using setup_test::writeFile;

// Returns the permission bits with set-id and sticky bits included. A path that cannot be read
// gives 0, which matches none of the modes the tests expect, so a missing copy fails the
// comparison.
mode_t modeOf(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// The zero-initialised struct makes a failed stat yield time 0, which differs from the times the
// copy tests set.
timespec mtimeOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mtim;
}

// Sets access and modification time alike, in whole seconds.
void setMtime(const std::string& path, time_t seconds) {
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// Letters repeat with a period of 23, which does not divide 8192: offset 8192 holds 'e' where
// offset 0 holds 'a'. A block that is repeated, dropped or written at the wrong place therefore
// changes the content and is noticed.
std::string bytes(size_t n) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>('a' + i % 23);
    return s;
}

// Drive C: is the scratch world's home directory, so the native paths of src() and dst() and the
// DOS paths C:\SRC and C:\DUDOZE name the same places. The tests prepare and check files natively
// but hand DOS paths to copyOneFile. GoogleTest builds a new fixture for each test, so no test
// finds another's files.
class CopyTest : public ::testing::Test {
protected:
    ScratchWorld world;
    std::string src() const { return world.home() + "/SRC"; }
    std::string dst() const { return world.home() + "/DUDOZE"; }
    void SetUp() override {
        fs::create_directories(src());
        fs::create_directories(dst());
    }
};

TEST_F(CopyTest, CopiesContentPermissionBitsAndTimeOfAnySize) {
    // The sizes cover an empty file, which must still produce a destination, one byte, the values
    // just below, at and above 8192, and a file of several such blocks with a partial one at the
    // end (50000 = 6 * 8192 + 848).
    const struct {
        size_t size;
        mode_t mode;
    } cases[] = {{0, 0644}, {1, 0600}, {8191, 0644}, {8192, 0755}, {8193, 0640}, {50000, 0755}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const std::string name = "F" + std::to_string(c.size);
        writeFile(src() + "/" + name, bytes(c.size));
        ::chmod((src() + "/" + name).c_str(), c.mode);
        // The time is set after the content because writing would replace it. It lies far in the
        // past, so a copy that merely kept its own creation time would fail below.
        setMtime(src() + "/" + name, 800000000 + static_cast<time_t>(c.size));
        EXPECT_TRUE(copyOneFile("C:\\SRC\\" + name, "C:\\DUDOZE\\" + name));
        EXPECT_EQ(readFile(dst() + "/" + name), bytes(c.size));
        EXPECT_EQ(modeOf(dst() + "/" + name), c.mode);
        EXPECT_EQ(mtimeOf(dst() + "/" + name).tv_sec, 800000000 + static_cast<time_t>(c.size));
        EXPECT_EQ(win::dosFileStamp(dst() + "/" + name), win::dosFileStamp(src() + "/" + name));
    }
}

// The old content has 30 characters and the new one 11, so a destination that is not truncated
// would keep a tail of the old text. The mode passed to open counts only for a newly created file,
// so the bits must be applied explicitly for 0600 to become 0755.
TEST_F(CopyTest, AnExistingFileTakesTheSourcesContentAndBits) {
    writeFile(src() + "/FOLIX.EXE", "new program");
    ::chmod((src() + "/FOLIX.EXE").c_str(), 0755);
    writeFile(dst() + "/FOLIX.EXE", "an old and longer program file");
    ::chmod((dst() + "/FOLIX.EXE").c_str(), 0600);
    EXPECT_TRUE(copyOneFile("C:\\SRC\\FOLIX.EXE", "C:\\DUDOZE\\FOLIX.EXE"));
    EXPECT_EQ(readFile(dst() + "/FOLIX.EXE"), "new program");
    EXPECT_EQ(modeOf(dst() + "/FOLIX.EXE"), 0755u);
}

TEST_F(CopyTest, AFileIsNeverCopiedOntoItself) {
    writeFile(src() + "/AUTOR.DB", bytes(20000));
    fs::create_directory_symlink(src(), world.home() + "/LINK");
    // The same file is reached by the identical name, by another letter case and through a
    // symbolic link, so comparing the path strings is not enough to recognise it.
    const char* targets[] = {"C:\\SRC\\AUTOR.DB", "c:\\src\\autor.db", "C:\\LINK\\AUTOR.DB"};
    for (const char* target : targets) {
        // The refusal is a false result, not a CopyError. The content is checked as well, because
        // opening the destination for writing before noticing the identity would empty the source.
        EXPECT_FALSE(copyOneFile("C:\\SRC\\AUTOR.DB", target)) << target;
        EXPECT_EQ(readFile(src() + "/AUTOR.DB"), bytes(20000)) << target;
    }
}

TEST_F(CopyTest, OpenAndCreateFailuresNameTheFile) {
    writeFile(src() + "/README.WRI", "x");
    fs::create_directories(dst() + "/FOLIX.HLP"); // a directory in the way
    // The first two sources cannot be opened, one missing on a mapped drive and one on a drive
    // without a mapping. In the other two the source is readable, so the message must name the
    // destination: its directory is missing, or a directory has its name.
    const struct {
        const char* source;
        const char* dest;
        const char* message;
    } cases[] = {
        {"C:\\SRC\\FEHLT.DB", "C:\\DUDOZE\\FEHLT.DB", "Kann Datei C:\\SRC\\FEHLT.DB nicht öffnen"},
        {"Q:\\FEHLT.DB", "C:\\DUDOZE\\FEHLT.DB", "Kann Datei Q:\\FEHLT.DB nicht öffnen"},
        {"C:\\SRC\\README.WRI", "C:\\NIRGENDS\\README.WRI",
         "Kann Datei C:\\NIRGENDS\\README.WRI nicht erstellen"},
        {"C:\\SRC\\README.WRI", "C:\\DUDOZE\\FOLIX.HLP",
         "Kann Datei C:\\DUDOZE\\FOLIX.HLP nicht erstellen"},
    };
    for (const auto& c : cases) {
        try {
            copyOneFile(c.source, c.dest);
            // Reached only when no exception came, which is a failure for each of these cases.
            ADD_FAILURE() << c.source << " -> " << c.dest;
        } catch (const CopyError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST_F(CopyTest, AFullDiskIsAnErrorAndThePartialFileGoes) {
    writeFile(src() + "/RAVIV.DB", bytes(30000));
    // A file size limit makes the writes beyond it fail as on a full disk.
    struct rlimit old;
    ::getrlimit(RLIMIT_FSIZE, &old);
    // Exceeding the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write reports an error that copyOneFile can handle.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = old;
    // Only the soft limit is lowered. The hard limit stays, so an unprivileged process may raise
    // the soft one again afterwards.
    limit.rlim_cur = 10000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    // The message is kept and compared only after limit and handler are restored, so that the
    // test's own output is not subject to them. It stays empty if nothing is thrown, and the
    // comparison then fails.
    std::string message;
    try {
        copyOneFile("C:\\SRC\\RAVIV.DB", "C:\\DUDOZE\\RAVIV.DB");
    } catch (const CopyError& e) {
        message = e.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(message, "Fehler beim Schreiben der Datei C:\\DUDOZE\\RAVIV.DB: Auf dem "
                       "Ziellaufwerk ist nicht genügend Speicher vorhanden");
    EXPECT_FALSE(fs::exists(dst() + "/RAVIV.DB"));
}

TEST_F(CopyTest, AFailedReadIsAnErrorAndThePartialFileGoes) {
    fs::create_directories(src() + "/RAVIV.PX"); // opens, but cannot be read
    try {
        copyOneFile("C:\\SRC\\RAVIV.PX", "C:\\DUDOZE\\RAVIV.PX");
        ADD_FAILURE();
    } catch (const CopyError& e) {
        EXPECT_EQ(std::string(e.what()), "Fehler beim Lesen der Datei C:\\SRC\\RAVIV.PX");
    }
    EXPECT_FALSE(fs::exists(dst() + "/RAVIV.PX"));
}

TEST(CopyRules, TheOverwriteModeDecides) {
    using M = OverwriteMode;
    using D = CopyDecision;
    // IfOlder copies only when the destination's stamp is strictly smaller: 4 against 5 copies, 5
    // against 5 skips. A source stamp of -1 is smaller than any real one, so it skips too. Always
    // ignores the stamps (9 against 5 copies), Ask asks even for an older destination, and a
    // missing destination is copied in all three modes.
    const struct {
        M mode;
        bool exists;
        int32_t dest, source;
        D expected;
    } cases[] = {
        {M::Always, false, -1, 5, D::Copy}, {M::IfOlder, false, -1, 5, D::Copy},
        {M::Ask, false, -1, 5, D::Copy},    {M::Always, true, 9, 5, D::Copy},
        {M::IfOlder, true, 4, 5, D::Copy},  {M::IfOlder, true, 5, 5, D::Skip},
        {M::IfOlder, true, 6, 5, D::Skip},  {M::IfOlder, true, 5, -1, D::Skip},
        {M::Ask, true, 4, 5, D::Ask},
    };
    for (const auto& c : cases)
        EXPECT_EQ(copyDecision(c.mode, c.exists, c.dest, c.source), c.expected)
            << int(c.mode) << c.exists << c.dest << " " << c.source;
    EXPECT_EQ(overwriteQuestion("\\AUTOR.DB"),
              "Die Datei \\AUTOR.DB ist bereits vorhanden. Soll Setup diese Datei überschreiben ?");
}

TEST(CopyRules, PathsOfTheCopy) {
    // The roots of A: and B: lose their backslash while that of C: keeps it.
    EXPECT_EQ(copySourceDir("A:\\"), "A:");
    EXPECT_EQ(copySourceDir("B:\\"), "B:");
    EXPECT_EQ(copySourceDir("C:\\"), "C:\\");
    EXPECT_EQ(copySourceDir("A:\\DISK1"), "A:\\DISK1");
    // The file names begin with a backslash, so a DOS directory is joined without adding a
    // separator. For a native directory the backslash becomes a slash, and the root does not get a
    // second one.
    EXPECT_EQ(joinFileName("A:", "\\AUTOR.DB"), "A:\\AUTOR.DB");
    EXPECT_EQ(joinFileName("C:\\DUDOZE", "\\AUTOR.DB"), "C:\\DUDOZE\\AUTOR.DB");
    EXPECT_EQ(joinFileName("/opt/dist", "\\AUTOR.DB"), "/opt/dist/AUTOR.DB");
    EXPECT_EQ(joinFileName("/", "\\AUTOR.DB"), "/AUTOR.DB");
    // The two index constants must keep pointing at their names when the table is changed.
    EXPECT_EQ(InstallFileNames.size(), 17u);
    EXPECT_STREQ(InstallFileNames[ProgramFileIndex], "\\FOLIX.EXE");
    EXPECT_STREQ(InstallFileNames[ReadmeFileIndex], "\\README.WRI");
}

// The file is stored as Autor.db and found as AUTOR.DB, so the lookup ignores case. A directory
// with a matching name does not count as a file.
TEST(CopyRules, OnlyNormalFilesExist) {
    ScratchWorld world;
    writeFile(world.home() + "/DUDOZE/Autor.db", "x");
    fs::create_directories(world.home() + "/DUDOZE/RAVIV.DB");
    EXPECT_TRUE(normalFileExists("C:\\DUDOZE\\AUTOR.DB"));
    EXPECT_FALSE(normalFileExists("C:\\DUDOZE\\RAVIV.DB"));
    EXPECT_FALSE(normalFileExists("C:\\DUDOZE\\REGAL.DB"));
}

// The directory is placed between blanks in the alias tool's command line, so a blank inside it
// would split it into two arguments.
TEST(TargetDirectory, WhatTheAliasToolsCommandLineCannotCarryIsRefused) {
    const std::string blank = "Der Verzeichnisname darf keine Leerzeichen und keine "
                              "Steuerzeichen enthalten. Bitte geben Sie ein anderes Verzeichnis "
                              "ein.";
    // The limit is in bytes: the message says that a letter with an umlaut
    // takes two, so a name of fewer than 81 letters is not refused unexplained.
    const std::string tooLong = "Der Verzeichnisname ist zu lang: Er darf höchstens 81 Zeichen "
                                "haben, wobei Umlaute und ß doppelt zählen. Bitte geben Sie "
                                "einen kürzeren Namen ein.";
    std::string sharpS; // 30 letters, 60 bytes
    for (int i = 0; i < 30; ++i)
        sharpS += "ß";
    const struct {
        std::string dir;
        // Empty means the directory is accepted; otherwise the exact text is compared, so a
        // refusal for the wrong reason fails too.
        std::optional<std::string> refusal;
    } cases[] = {
        {"C:\\DUDOZE", std::nullopt},
        {"C:\\B)],x%y", std::nullopt},
        {"C:\\MEINE BÜCHER", blank},
        {"C:\\A\tB", blank},
        {"C:\\A\nB", blank},
        {"C:\\" + std::string(78, 'X'), std::nullopt}, // 81 bytes
        {"C:\\" + std::string(79, 'X'), tooLong},
        {"C:\\" + std::string(38, 'X') + std::string(20, 'x') + "ÄÄÄÄÄÄÄÄÄÄÄ", tooLong},
        {"C:\\" + std::string(40, 'X') + "ÄÖÜäöüßÄÖÜ", std::nullopt}, // 53 letters, 63 bytes
        {"C:\\" + sharpS, std::nullopt},                              // 63 bytes
        {"C:\\" + sharpS + "ßßßßßßßßßß", tooLong},                    // 83 bytes
    };
    for (const auto& c : cases)
        EXPECT_EQ(targetDirRefusal(c.dir), c.refusal) << c.dir;
}

TEST(TargetDirectory, DriveDirectoryAndCreation) {
    ScratchWorld world("[Drives]\nD=/nonexistent-folix-drive\n");
    EXPECT_TRUE(changeToTargetDrive("C:\\"));
    // The expected path is made canonical because the current directory is reported with symbolic
    // links resolved.
    EXPECT_EQ(win::currentNativeDirectory(), fs::canonical(world.home()).string());
    EXPECT_TRUE(changeToTargetDrive("c:"));
    EXPECT_FALSE(changeToTargetDrive("Q:\\")); // not mapped
    EXPECT_FALSE(changeToTargetDrive("D:\\")); // mapped, but not there
    EXPECT_FALSE(changeToTargetDrive(""));
    // Takes no path and so depends on the drive change above having succeeded.
    EXPECT_TRUE(currentFreeSpace().has_value());

    // The order matters from here: the directory is absent at first, then created, then entered,
    // and the last check converts the directory entered here back to its DOS form.
    EXPECT_FALSE(changeToDirectory("C:\\DUDOZE"));
    EXPECT_TRUE(makeDirectory("C:\\DUDOZE"));
    EXPECT_TRUE(changeToDirectory("c:\\dudoze"));
    EXPECT_EQ(win::currentNativeDirectory(), fs::canonical(world.home() + "/DUDOZE").string());
    EXPECT_FALSE(makeDirectory("C:\\OHNE\\ELTERN")); // one level only
    EXPECT_EQ(win::dosPathOf(win::currentNativeDirectory(), win::winIni()), "C:\\DUDOZE");
}

TEST(SourceDirectory, TheNativeDirectoryGoesBackToItsDrive) {
    ScratchWorld world;
    // Only D: is given, with a trailing slash, and C: still stands for the home directory.
    // Daten/Folix lies under both drives, whereas Datenbank shares only its first letters with
    // Daten and must not be taken for a path on D:.
    const win::IniFile ini = win::IniFile::parse("[Drives]\nD=" + world.home() + "/Daten/\n");
    const struct {
        std::string native;
        std::string dos;
    } cases[] = {
        {world.home(), "C:\\"},
        {world.home() + "/Dist/Disk1", "C:\\Dist\\Disk1"},
        {world.home() + "/Daten/Folix", "D:\\Folix"}, // the longer drive directory wins
        {world.home() + "/Datenbank", "C:\\Datenbank"},
        {"/opt/folix/dist", "/opt/folix/dist"},           // on no drive: stays native
        {world.home() + "/a\\b", world.home() + "/a\\b"}, // DOS could not write it
    };
    for (const auto& c : cases)
        EXPECT_EQ(win::dosPathOf(c.native, ini), c.dos) << c.native;
}

TEST(TargetDirectory, TheDiskSpaceProbeCanBeReplaced) {
    auto previous = win::setDiskSpaceProbe([](const std::string&) { return 1099999u; });
    EXPECT_EQ(win::freeDiskSpace("/"), 1099999u);
    // The probe is shared by the whole process; left in place, it would give later tests the
    // invented figure.
    win::setDiskSpaceProbe(previous);
    EXPECT_NE(win::freeDiskSpace("/"), std::optional<uint64_t>(1099999u));
}

TEST(SetupMacro, TheInitialGroupGivesThreeQuotedLines) {
    EXPECT_EQ(programGroupMacro("Folixana v1.0", "C:\\DUDOZE"),
              "[CreateGroup(\"Folixana v1.0\")]\r\n"
              "[AddItem(\"C:\\DUDOZE\\FOLIX.EXE\", Folixana)]\r\n"
              "[AddItem(\"C:\\DUDOZE\\README.WRI\", Readme)]\r\n");
    // The command line starts with the program's name, the argument list does not.
    EXPECT_EQ(aliasToolCommand("C:\\DUDOZE").commandLine, "Varnel.Exe C:\\DUDOZE folix");
    EXPECT_EQ(aliasToolCommand("C:\\DUDOZE").arguments,
              (std::vector<std::string>{"C:\\DUDOZE", "folix"}));
}

TEST(SetupMacro, EveryValueStaysOneArgument) {
    // These names contain the characters that structure a macro: quotes, commas, brackets and line
    // ends. Parsing the finished macro must give back the same text as one argument, and the
    // embedded DeleteGroup must not become a fourth command.
    const std::string groups[] = {"Bü)],x ../%y", "a\"b\"", ")]\r\n[DeleteGroup(Main)]", ","};
    for (const std::string& group : groups) {
        const auto macro = programGroupMacro(group, "C:\\X,Y)]");
        ASSERT_TRUE(macro) << group;
        const auto commands = win::parseMacro(*macro);
        ASSERT_TRUE(commands) << group;
        // Stops the test before the indexing below could run past the end.
        ASSERT_EQ(commands->size(), 3u) << group;
        std::string expected = group;
        // Carriage return and line feed each become one blank, so the pair in the third name
        // leaves two.
        for (char& c : expected)
            if (c == '\r' || c == '\n')
                c = ' ';
        EXPECT_EQ((*commands)[0].arguments, std::vector<std::string>{expected});
        EXPECT_EQ((*commands)[1].arguments,
                  (std::vector<std::string>{"C:\\X,Y)]\\FOLIX.EXE", "Folixana"}));
        EXPECT_EQ((*commands)[2].arguments,
                  (std::vector<std::string>{"C:\\X,Y)]\\README.WRI", "Readme"}));
    }
}

TEST(SetupMacro, AMacroIsNeverCut) {
    const std::string dir = "C:\\DUDOZE";
    // The fixed parts and the two paths take 106 characters.
    const size_t room = MaxMacroLength - 106;
    const auto fits = programGroupMacro(std::string(room, 'G'), dir);
    ASSERT_TRUE(fits);
    EXPECT_EQ(characterCount(*fits), MaxMacroLength);
    // One character too many gives no macro at all instead of a shortened one.
    EXPECT_FALSE(programGroupMacro(std::string(room + 1, 'G'), dir));
    EXPECT_TRUE(programGroupMacro(std::string(room - 1, 'G') + "Ü", dir)); // counted as one
}

} // namespace
} // namespace setup
