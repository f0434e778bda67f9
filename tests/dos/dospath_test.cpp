// DOS drives and paths on native directories.
#include "dos/dospath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace win {
namespace {

// A directory tree with names in mixed case, and a WIN.INI mapping C: and D:.
class DosPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the XXXXXX in place, so it needs a writable string, and pattern holds
        // the real directory name only after the call.
        std::string pattern = (fs::temp_directory_path() / "folix-dos-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        fs::create_directories(root_ + "/c/Dudoze/Daten");
        fs::create_directories(root_ + "/c/Bücher");
        fs::create_directories(root_ + "/d");
        // The temporary stream is destroyed at the end of the statement, so the file is written
        // and closed before a test looks for it.
        std::ofstream(root_ + "/c/Dudoze/Raviv.db") << "x";
        // C: is given with a trailing slash and D: without, to show that both come out without
        // one. E: is there to be refused.
        ini_ = IniFile::parse("[Drives]\nC=" + root_ + "/c/\nD=" + root_ + "/d\nE=relative\n");
    }
    void TearDown() override { fs::remove_all(root_); }
    std::string root_;
    IniFile ini_;
};

TEST_F(DosPathTest, DrivesComeFromWinIniAndCDefaultsToHome) {
    EXPECT_EQ(driveDirectory('c', ini_), root_ + "/c");
    EXPECT_EQ(driveDirectory('D', ini_), root_ + "/d");
    EXPECT_EQ(driveDirectory('E', ini_), std::nullopt); // not an absolute directory
    EXPECT_EQ(driveDirectory('F', ini_), std::nullopt);
    EXPECT_EQ(driveDirectory('1', ini_), std::nullopt);
    // Copied into a string before setenv, which may invalidate the pointer that getenv returned.
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "/";
    ::setenv("HOME", (root_ + "/c").c_str(), 1);
    // An empty WIN.INI maps nothing; C: alone then falls back to HOME.
    EXPECT_EQ(driveDirectory('C', IniFile{}), root_ + "/c");
    EXPECT_EQ(resolveDosPath("C:\\DUDOZE", IniFile{}), root_ + "/c/Dudoze");
    ::setenv("HOME", home.c_str(), 1);
}

// One path and the native path it should give. Both base and expected are written relative to
// root_, because the temporary directory is not known when the table is built.
struct PathCase {
    const char* name;
    const char* path;
    const char* base;     // relative to root_, "" for none
    const char* expected; // relative to root_; nullptr: refused
};

class ResolveTest : public DosPathTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(ResolveTest, ResolvesToTheNativePath) {
    const auto& c = GetParam();
    // An empty base has to stay empty. Putting root_ in front would turn "no base" into a real
    // directory, and the relative_without_base case would no longer be refused.
    const std::string base = *c.base ? root_ + c.base : "";
    const auto got = resolveDosPath(c.path, ini_, base);
    if (!c.expected)
        EXPECT_EQ(got, std::nullopt);
    else
        EXPECT_EQ(got, root_ + c.expected);
}

// Parts that exist take the spelling found on disk, and from the first missing part on the
// caller's spelling stays: in missing_kept DUDOZE becomes Dudoze, while NEU\Ordner is kept. A
// drive without a backslash counts from the drive's root, a path with a leading backslash belongs
// to C:, and climbing above the drive with .. is refused.
INSTANTIATE_TEST_SUITE_P(
    Paths, ResolveTest,
    ::testing::Values(PathCase{"exact", "C:\\Dudoze", "", "/c/Dudoze"},
                      PathCase{"any_case", "C:\\DUDOZE\\RAVIV.DB", "", "/c/Dudoze/Raviv.db"},
                      PathCase{"slashes", "c:/dudoze/daten", "", "/c/Dudoze/Daten"},
                      PathCase{"umlaut_case", "C:\\BÜCHER", "", "/c/Bücher"},
                      PathCase{"missing_kept", "C:\\DUDOZE\\NEU\\Ordner", "",
                               "/c/Dudoze/NEU/Ordner"},
                      PathCase{"drive_relative", "C:DUDOZE", "", "/c/Dudoze"},
                      PathCase{"drive_root", "D:\\", "", "/d"},
                      PathCase{"root_of_c", "\\Dudoze", "", "/c/Dudoze"},
                      PathCase{"doubled_separators", "C:\\\\DUDOZE\\\\", "", "/c/Dudoze"},
                      PathCase{"dot", "C:\\.\\DUDOZE", "", "/c/Dudoze"},
                      PathCase{"relative_with_base", "DATEN", "/c/Dudoze", "/c/Dudoze/Daten"},
                      PathCase{"dotdot", "C:\\DUDOZE\\..\\..", "", nullptr},
                      PathCase{"unmapped", "Q:\\DUDOZE", "", nullptr},
                      PathCase{"relative_without_base", "DUDOZE", "", nullptr},
                      PathCase{"empty", "", "", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DosPathTest, NativeAbsolutePathsMatchExistingNamesToo) {
    // A path that starts with a slash needs no drive, but its parts are still matched without
    // case: /C/DUDOZE finds /c/Dudoze.
    EXPECT_EQ(resolveDosPath(root_ + "/C/DUDOZE", ini_), root_ + "/c/Dudoze");
    // The explicit length keeps the embedded zero in the string; built from the bare literal it
    // would end after C:\A.
    EXPECT_EQ(resolveDosPath(std::string("C:\\A\0B", 7), ini_), std::nullopt);
}

TEST_F(DosPathTest, FindInDirectoryIgnoresCase) {
    // The result carries the name as it is on disk, not as it was asked for.
    EXPECT_EQ(findInDirectory(root_ + "/c/Dudoze", "RAVIV.DB"), root_ + "/c/Dudoze/Raviv.db");
    EXPECT_EQ(findInDirectory(root_ + "/c/Dudoze", "Raviv.db"), root_ + "/c/Dudoze/Raviv.db");
    EXPECT_EQ(findInDirectory(root_ + "/c/Dudoze", "AUTOR.DB"), std::nullopt);
    EXPECT_EQ(findInDirectory(root_ + "/nowhere", "X"), std::nullopt);
    // The file exists below this directory, but a name with a separator in it is not a single
    // entry and finds nothing.
    EXPECT_EQ(findInDirectory(root_ + "/c", "dudoze/raviv.db"), std::nullopt);
}

} // namespace
} // namespace win
