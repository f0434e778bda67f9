// The Program Manager stand-in: the macro syntax with its quoting, and the
// menu entries it writes (checked by desktop-file-validate and xmllint).
#include "tests/win/desktop_entry_reader.h"
#include "win/desktopmenu.h"
#include "win/progman.h"
#include "win/progman_macro.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace win {
namespace {

// Macro text is checked first on its own, through parseMacro and quoteMacroArgument, and then as a
// whole through ProgramManager::execute, which turns it into desktop entries and a menu file. The
// fixture gives each test a scratch tree with a mapped C: drive, so DOS paths in a macro resolve
// to real files there. The tests then compare the files found on disk with the expected ones and
// read them back. The last test pins the escaping of single values by literal examples.
TEST(MacroSyntax, ParsesCommandsAndQuotedArguments) {
    const auto commands = parseMacro("[CreateGroup(\"A, (b)] \"\"c\"\"\")]\r\n"
                                     "[AddItem( C:\\X\\FOLIX.EXE , Folixana )]\r\n[ShowGroup]");
    ASSERT_TRUE(commands);
    ASSERT_EQ(commands->size(), 3u);
    EXPECT_EQ((*commands)[0].name, "CreateGroup");
    EXPECT_EQ((*commands)[0].arguments, std::vector<std::string>{"A, (b)] \"c\""});
    EXPECT_EQ((*commands)[1].arguments, (std::vector<std::string>{"C:\\X\\FOLIX.EXE", "Folixana"}));
    EXPECT_TRUE((*commands)[2].arguments.empty());
}

// One bad spot refuses the whole text, even after a complete command, as in "[CreateGroup(a)] x".
// The other texts leave a quote or bracket open, lack the opening bracket or the name, or have a
// quote inside an unquoted argument.
TEST(MacroSyntax, RefusesBrokenTexts) {
    for (const char* text :
         {"[CreateGroup(\"open)]", "[CreateGroup(a)", "CreateGroup(a)", "[CreateGroup(a b\"c)]",
          "[CreateGroup(a)] x", "[(a)]", "[CreateGroup(a,)]x"})
        EXPECT_FALSE(parseMacro(text)) << text;
}

// Round trip of quoting and parsing. The value holding ")]" and "[DeleteGroup(x)]" must stay data:
// one command comes back, not two.
TEST(MacroSyntax, AQuotedValueStaysOneArgument) {
    const std::string values[] = {
        "Bü)],x ../%y", "a\"b", "\"", ")]\r\n[DeleteGroup(x)]", ",", "", "[", "x\ty"};
    for (const std::string& value : values) {
        const auto commands = parseMacro("[AddItem(" + quoteMacroArgument(value) + ", T)]");
        ASSERT_TRUE(commands) << value;
        ASSERT_EQ(commands->size(), 1u) << value;
        std::string expected = value;
        // Control characters come back as blanks, so "x\ty" is expected as "x y". The cast matters
        // where char is signed: the bytes of "ü" would be negative, count as below 0x20 and be
        // blanked by mistake.
        for (char& c : expected)
            if (static_cast<unsigned char>(c) < 0x20)
                c = ' ';
        EXPECT_EQ((*commands)[0].arguments, (std::vector<std::string>{expected, "T"})) << value;
    }
}

class ProgramManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X characters in place, so the text must be a writable string;
        // afterwards it holds the real directory name.
        std::string pattern = (fs::temp_directory_path() / "folix-progman-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        // The programs' directory has a blank, a percent and a dollar in its
        // name, which the Exec line must carry.
        programs_ = root_ + "/c/Pro gramme %d $HOME";
        fs::create_directories(programs_);
        // The temporary stream closes at the end of the statement, so the file is complete before
        // its mode is changed.
        std::ofstream(programs_ + "/FOLIX.EXE") << "#!/bin/sh\n";
        ::chmod((programs_ + "/FOLIX.EXE").c_str(), 0755);
        // A document beside the program: its menu item is expected to open through xdg-open
        // instead of being run itself.
        std::ofstream(programs_ + "/README.WRI") << "text";
        ini_ = root_ + "/WIN.INI";
        // Maps C: to the scratch tree's c directory, so "C:\Pro gramme %d $HOME\FOLIX.EXE" means
        // FOLIX.EXE in programs_.
        std::ofstream(ini_) << "[Drives]\nC=" << root_ << "/c\n";
        // getenv gives null for an unset variable, and a std::string cannot be built from null.
        // The copy is taken before setenv replaces the value.
        oldWinIni_ = std::getenv("WININI") ? std::getenv("WININI") : "";
        ::setenv("WININI", ini_.c_str(), 1);
        dirs_ = {root_ + "/data", root_ + "/config"};
    }
    void TearDown() override {
        ::setenv("WININI", oldWinIni_.c_str(), 1);
        fs::remove_all(root_);
    }

    // A group and two items. The group name and the paths go through quoteMacroArgument, since
    // they may hold brackets, commas or quotes; the plain item titles stand unquoted.
    std::string macro(const std::string& group) const {
        const std::string dir = "C:\\Pro gramme %d $HOME";
        return "[CreateGroup(" + quoteMacroArgument(group) + ")]\r\n[AddItem(" +
               quoteMacroArgument(dir + "\\FOLIX.EXE") + ", Folixana)]\r\n[AddItem(" +
               quoteMacroArgument(dir + "\\README.WRI") + ", Readme)]\r\n";
    }

    // The files under data/ and config/.
    std::vector<std::string> written() const {
        std::vector<std::string> files;
        for (const char* top : {"data", "config"}) {
            // With the error code, a directory that does not exist gives an empty iteration
            // instead of an exception, so the result is simply empty when nothing was written.
            std::error_code ec;
            for (const auto& e : fs::recursive_directory_iterator(root_ + "/" + top, ec))
                if (!e.is_directory())
                    files.push_back(fs::relative(e.path(), root_).string());
        }
        // Directory iteration has no fixed order, so both sides of the comparison are sorted.
        std::sort(files.begin(), files.end());
        return files;
    }

    std::string root_, programs_, ini_, oldWinIni_;
    MenuDirectories dirs_;
};

TEST_F(ProgramManagerTest, OneGroupWithTwoValidItemsWhateverTheName) {
    const std::string names[] = {"Folixana v1.0", "Bü)],x ../%y", "../../etc/passwd",
                                 " lead\\ing \"q\" $x `y` ; & | *", "Zeile\nzwei"};
    for (const std::string& group : names) {
        SCOPED_TRACE(group);
        // Clears the previous name's files, since the list below expects those of the current
        // group alone.
        fs::remove_all(root_ + "/data");
        fs::remove_all(root_ + "/config");
        ProgramManager progman(dirs_);
        ASSERT_TRUE(progman.execute("", macro(group)));
        // Twice: the same group again, not a second one.
        ASSERT_TRUE(progman.execute("", macro(group)));

        // A line break cannot be carried inside an argument: a blank stands in.
        std::string shown = group;
        for (char& c : shown)
            if (c == '\n')
                c = ' ';
        // These paths come from the library itself, so the parent directories are also compared
        // with literal ones further down.
        const MenuGroupFiles files = menuGroupFiles(shown, dirs_);
        const std::vector<std::string> expected = [&] {
            std::vector<std::string> v = {fs::relative(files.directoryFile, root_).string(),
                                          fs::relative(files.menuFile, root_).string(),
                                          fs::relative(files.itemFile("Folixana"), root_).string(),
                                          fs::relative(files.itemFile("Readme"), root_).string()};
            std::sort(v.begin(), v.end());
            return v;
        }();
        ASSERT_EQ(written(), expected);
        // Nothing anywhere else in the scratch tree either.
        size_t everything = 0;
        // Counts files in the whole tree: four written plus three from SetUp make seven. A name
        // like "../../etc/passwd" climbing out of data/desktop-directories would land in the
        // scratch tree's etc and raise the count.
        for (const auto& e : fs::recursive_directory_iterator(root_))
            everything += e.is_directory() ? 0 : 1;
        EXPECT_EQ(everything, expected.size() + 3); // WIN.INI and the two item files
        EXPECT_EQ(fs::path(files.directoryFile).parent_path(), root_ + "/data/desktop-directories");
        EXPECT_EQ(fs::path(files.menuFile).parent_path(),
                  root_ + "/config/menus/applications-merged");

        EXPECT_EQ(desktop_test::readEntry(files.directoryFile).at("Name"), shown);

        const auto program = desktop_test::readEntry(files.itemFile("Folixana"));
        EXPECT_EQ(program.at("Name"), "Folixana");
        EXPECT_EQ(program.at("Type"), "Application");
        EXPECT_EQ(program.at("Path"), programs_);
        // A single word must come back: the blank in the path may not split it, and "%d" and
        // "$HOME" must survive as plain characters.
        EXPECT_EQ(desktop_test::splitExec(program.at("Exec")),
                  std::vector<std::string>{programs_ + "/FOLIX.EXE"});
        const auto readme = desktop_test::readEntry(files.itemFile("Readme"));
        EXPECT_EQ(desktop_test::splitExec(readme.at("Exec")),
                  (std::vector<std::string>{"xdg-open", programs_ + "/README.WRI"}));

        std::string out;
        EXPECT_EQ(desktop_test::runTool("desktop-file-validate '" + files.directoryFile + "' '" +
                                            files.itemFile("Folixana") + "' '" +
                                            files.itemFile("Readme") + "'",
                                        &out),
                  0)
            << out;
        // The exit status alone is not enough here; the validator's output must not mention an
        // error either.
        EXPECT_EQ(out.find("error"), std::string::npos) << out;
        EXPECT_EQ(desktop_test::runTool("xmllint --noout --nonet '" + files.menuFile + "'", &out),
                  0)
            << out;
        std::ifstream in(files.menuFile);
        const std::string xml((std::istreambuf_iterator<char>(in)), {});
        // The menu refers to an item by its bare file name, without the directory.
        EXPECT_NE(xml.find("<Filename>" + fs::path(files.itemFile("Readme")).filename().string()),
                  std::string::npos);
    }
}

// Several texts start with a valid CreateGroup and fail only later, so the macro must be checked
// to its end before the first file is written.
TEST_F(ProgramManagerTest, ARefusedTextWritesNothing) {
    const std::string texts[] = {
        "[AddItem(\"C:\\Pro gramme %d $HOME\\FOLIX.EXE\", Folixana)]", // no group yet
        "[CreateGroup(\"G\")][DeleteGroup(\"G\")]",                    // a command not carried out
        "[CreateGroup(\"G\")][AddItem(\"Q:\\X.EXE\", X)]",             // a drive not mapped
        "[CreateGroup(\"G\"]",                                         // broken syntax
        "[CreateGroup()]",
    };
    for (const std::string& text : texts) {
        // A fresh object for each text, so that no group carries over from the one before.
        ProgramManager progman(dirs_);
        EXPECT_FALSE(progman.execute("", text)) << text;
        EXPECT_TRUE(written().empty()) << text;
    }
    ProgramManager progman(dirs_);
    // The macro is valid here; the first argument alone causes the refusal, as the other tests
    // pass it empty.
    EXPECT_FALSE(progman.execute("Other", macro("G")));
}

TEST_F(ProgramManagerTest, WritesUnderTheEnvironmentsDirectoriesAtomically) {
    ::setenv("XDG_DATA_HOME", (root_ + "/data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (root_ + "/config").c_str(), 1);
    // Built without directories, after both variables are set, so the places must come from the
    // environment.
    ProgramManager progman;
    ASSERT_TRUE(progman.execute("", macro("Folixana v1.0")));
    // The directory entry, the menu file and two items make four.
    EXPECT_EQ(written().size(), 4u); // no temporary file stays
    for (const std::string& f : written())
        EXPECT_NE(fs::path(f).filename().string()[0], '.') << f;
}

TEST(DesktopEntryValues, EscapesAsTheDesktopEntryFormatSays) {
    EXPECT_EQ(desktopEntryValue("a\\b\nc\td\re"), "a\\\\b\\nc\\td\\re");
    // Only the leading blank needs the \s form; the one between x and y stays.
    EXPECT_EQ(desktopEntryValue(" x y"), "\\sx y");
    EXPECT_EQ(desktopExecArgument("/opt/folix/FOLIX.EXE"), "/opt/folix/FOLIX.EXE");
    // The blank forces quotes around the argument, and the percent sign is doubled so that "%u" is
    // not read as a field code.
    EXPECT_EQ(desktopExecArgument("/a b/%u"), "\"/a b/%%u\"");
    // Inside the quotes, dollar, double quote, backtick and backslash each get a backslash in
    // front.
    EXPECT_EQ(desktopExecArgument("/a$b\"c`d\\e"), "\"/a\\$b\\\"c\\`d\\\\e\"");
}

} // namespace
} // namespace win
