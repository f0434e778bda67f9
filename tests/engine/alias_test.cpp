// Aliases: add, exists, persistence, the configuration file, DOS paths.
#include "tests/engine/engine_fixture.h"

#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace folix::test {
namespace {

// An engine over a catalogue without the alias, so each test adds its own.
class AliasTest : public EngineTest {
protected:
    // The options go to the base class before this object is complete, which is why noAlias() is
    // static.
    AliasTest() : EngineTest(noAlias()) {}
    static TempCatalogue::Options noAlias() {
        TempCatalogue::Options o;
        o.registerAlias = false;
        return o;
    }
    // Gives the directory, or the error code in angle brackets. One string comparison then covers
    // success and failure, and a failing test prints the code.
    std::string directory(const char* alias) {
        char buf[512] = {};
        const int rc = fdb_alias_directory(alias, buf, sizeof buf);
        return rc == FDB_OK ? buf : "<" + std::to_string(rc) + ">";
    }
    // Ends the engine and starts it again with a fresh environment, which drops what lived only in
    // memory and makes it use a changed WIN.INI. The assertions leave only this function, so a
    // test goes on after a failed restart.
    void restart() {
        ASSERT_EQ(DBIEXIT(), FDB_OK);
        const EngineEnvironment env = TempCatalogue::environment();
        ASSERT_EQ(DBIINITFN(FDB_INTERFACE_VERSION, &env), FDB_OK);
    }
    // The parameter string for the catalogue's tables; the PATH: prefix is required, as the
    // refused arguments further down show.
    std::string params() const { return "PATH:" + catalogue_.tablesDir(); }
};

TEST_F(AliasTest, AddedAliasNamesItsDirectory) {
    ASSERT_EQ(fdb_add_alias(0, "folix", nullptr, params().c_str(), 1), FDB_OK) << fdb_errmsg();
    EXPECT_EQ(directory("folix"), catalogue_.tablesDir());
    // The alias was added in small letters; names are found without regard to case.
    EXPECT_EQ(directory("FOLIX"), catalogue_.tablesDir());
    EXPECT_EQ(directory("other"), "<" + std::to_string(FDB_ERR_NO_ALIAS) + ">");
    EXPECT_NE(open("RAVIV.DB"), nullptr);
}

TEST_F(AliasTest, ExistingAliasIsLeftUnchanged) {
    ASSERT_EQ(fdb_add_alias(0, "folix", nullptr, params().c_str(), 1), FDB_OK);
    const std::string before = readFile(catalogue_.configPath());
    // Even a different path does not replace the alias: the call reports that it exists, and both
    // file and directory stay as they were.
    EXPECT_EQ(fdb_add_alias(0, "Folix", nullptr, "PATH:/somewhere/else", 1), FDB_ALIAS_EXISTS);
    EXPECT_EQ(fdb_errcode(), FDB_ALIAS_EXISTS);
    EXPECT_EQ(readFile(catalogue_.configPath()), before);
    EXPECT_EQ(directory("folix"), catalogue_.tablesDir());
    // An alias for the session only cannot hide a stored one either.
    EXPECT_EQ(fdb_add_alias(0, "FOLIX", nullptr, "PATH:/x", 0), FDB_ALIAS_EXISTS);
}

// The last argument decides: 1 writes the alias to the configuration file, 0 keeps it in memory
// until the engine ends.
TEST_F(AliasTest, PersistentAliasOutlivesTheEngineSessionOneDoesNot) {
    ASSERT_EQ(fdb_add_alias(0, "folix", nullptr, params().c_str(), 1), FDB_OK);
    ASSERT_EQ(fdb_add_alias(0, "fluechtig", nullptr, "PATH:/tmp", 0), FDB_OK);
    EXPECT_EQ(directory("fluechtig"), "/tmp");
    restart();
    EXPECT_EQ(directory("folix"), catalogue_.tablesDir());
    EXPECT_EQ(directory("fluechtig"), "<" + std::to_string(FDB_ERR_NO_ALIAS) + ">");
}

TEST_F(AliasTest, WriteLeavesNoTemporaryFileAndKeepsOtherLines) {
    writeFile(catalogue_.configPath(), "; meine Aliase\n[Aliases]\nalt=PATH:/alt\n");
    // Adding an alias must keep the comment and the foreign entry, in their order, and put the new
    // line at the end of the section.
    ASSERT_EQ(fdb_add_alias(0, "folix", nullptr, params().c_str(), 1), FDB_OK);
    EXPECT_EQ(readFile(catalogue_.configPath()),
              "; meine Aliase\n[Aliases]\nalt=PATH:/alt\nfolix=" + params() + "\n");
    // Looks through the whole catalogue root, so a leftover beside the configuration file would be
    // found.
    for (const auto& e : fs::directory_iterator(catalogue_.root()))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
    EXPECT_EQ(directory("alt"), "/alt");
}

TEST_F(AliasTest, NewConfigurationFileAndItsDirectoryAreMade) {
    const std::string cfg = catalogue_.root() + "/neu/unter/IDAPI.CFG";
    catalogue_.writeWinIni("[IDAPI]\nCONFIGFILE01=" + cfg + "\n");
    // Needed after the change to WIN.INI, so that the engine starts with the new configuration
    // file name.
    restart();
    // Neither neu nor unter exists yet; adding the alias has to make both directories.
    ASSERT_EQ(fdb_add_alias(0, "folix", nullptr, params().c_str(), 1), FDB_OK) << fdb_errmsg();
    EXPECT_NE(readFile(cfg).find("folix=" + params()), std::string::npos);
}

struct BrokenConfig {
    const char* name;
    std::string content;
};

class BrokenConfigTest : public AliasTest, public ::testing::WithParamInterface<BrokenConfig> {};

// A file that is not an alias configuration is reported and never rewritten.
TEST_P(BrokenConfigTest, IsReportedAndLeftAlone) {
    writeFile(catalogue_.configPath(), GetParam().content);
    EXPECT_EQ(fdb_add_alias(0, "folix", nullptr, params().c_str(), 1), FDB_ERR_CONFIG);
    EXPECT_NE(std::string(fdb_errmsg()).find("Konfigurationsdatei"), std::string::npos);
    fdb_table* t = nullptr;
    // Opening a table looks up the alias in the same file, so it must report the same fault and
    // not claim that the alias is unknown.
    EXPECT_EQ(fdb_table_open("folix", "RAVIV.DB", 0, &t), FDB_ERR_CONFIG);
    // Compared byte for byte: a file that was not understood could hold something else, and
    // rewriting it would destroy that.
    EXPECT_EQ(readFile(catalogue_.configPath()), GetParam().content);
}

// The binary case passes its length of 8 because the content ends in zero bytes, which would
// otherwise cut it short. In twice the names differ only in case, which makes them the same alias.
// In latin1 the byte 0xfc followed by a letter is not valid UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Contents, BrokenConfigTest,
    ::testing::Values(BrokenConfig{"binary", std::string("\x7f"
                                                         "ELF\x02\x01\x00\x00",
                                                         8)},
                      BrokenConfig{"no_section", "folix=PATH:/x\n"},
                      BrokenConfig{"other_section", "[Drivers]\nPARADOX=1\n"},
                      BrokenConfig{"no_path", "[Aliases]\nfolix=/x\n"},
                      BrokenConfig{"no_equals", "[Aliases]\nfolix\n"},
                      BrokenConfig{"twice", "[Aliases]\nfolix=PATH:/a\nFOLIX=PATH:/b\n"},
                      BrokenConfig{"latin1", "[Aliases]\nb\xfc"
                                             "cher=PATH:/x\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AliasTest, UnreadableConfigurationIsReported) {
    fs::create_directory(catalogue_.configPath()); // reading a directory fails
    EXPECT_EQ(fdb_add_alias(0, "folix", nullptr, params().c_str(), 1), FDB_ERR_CONFIG);
    // The directory must still be there: it may not be replaced by a new file.
    EXPECT_TRUE(fs::is_directory(catalogue_.configPath()));
}

struct BadAlias {
    const char* name;
    std::string alias;
    const char* params;
    int code;
};

class BadAliasTest : public AliasTest, public ::testing::WithParamInterface<BadAlias> {};

TEST_P(BadAliasTest, IsRefused) {
    const auto& c = GetParam();
    EXPECT_EQ(fdb_add_alias(0, c.alias.c_str(), nullptr, c.params, 1), c.code);
    // The arguments are checked before anything is written, so a refused call does not even create
    // the configuration file.
    EXPECT_FALSE(fs::exists(catalogue_.configPath()));
}

// Line breaks, equals signs and brackets are refused because the name and path become one line of
// the file: the path in newline_in_path would otherwise add a section header of its own. Paths
// must be absolute once drives are resolved, so DUDOZE and the unmapped Q: fail.
INSTANTIATE_TEST_SUITE_P(
    Arguments, BadAliasTest,
    ::testing::Values(BadAlias{"empty_name", "", "PATH:/x", FDB_ERR_ARGUMENT},
                      BadAlias{"tab_in_name", "fo\tlix", "PATH:/x", FDB_ERR_ARGUMENT},
                      BadAlias{"newline_in_name", "fo\nlix", "PATH:/x", FDB_ERR_ARGUMENT},
                      BadAlias{"equals_in_name", "a=b", "PATH:/x", FDB_ERR_ARGUMENT},
                      BadAlias{"bracket_name", "[Aliases]", "PATH:/x", FDB_ERR_ARGUMENT},
                      BadAlias{"long_name", std::string(129, 'a'), "PATH:/x", FDB_ERR_ARGUMENT},
                      BadAlias{"no_path_prefix", "folix", "/x", FDB_ERR_ARGUMENT},
                      BadAlias{"other_param", "folix", "DIR:/x", FDB_ERR_ARGUMENT},
                      BadAlias{"empty_path", "folix", "PATH:", FDB_ERR_ARGUMENT},
                      BadAlias{"newline_in_path", "folix", "PATH:/x\n[Aliases]", FDB_ERR_ARGUMENT},
                      BadAlias{"relative_path", "folix", "PATH:DUDOZE", FDB_ERR_ARGUMENT},
                      BadAlias{"unmapped_drive", "folix", "PATH:Q:\\DUDOZE", FDB_ERR_ARGUMENT}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AliasTest, NullParamsAndUnknownDriverAreRefused) {
    EXPECT_EQ(fdb_add_alias(0, "folix", nullptr, nullptr, 1), FDB_ERR_ARGUMENT);
    EXPECT_EQ(fdb_add_alias(0, nullptr, nullptr, "PATH:/x", 1), FDB_ERR_ARGUMENT);
    // A null driver is accepted, as in the other tests; an unknown one has its own error code,
    // apart from the one for bad arguments.
    EXPECT_EQ(fdb_add_alias(0, "folix", "ORACLE", "PATH:/x", 1), FDB_ERR_DRIVER);
    EXPECT_EQ(fdb_add_alias(0, "long", nullptr, "PATH:/x", 1), FDB_OK);
    EXPECT_EQ(fdb_add_alias(0, std::string(54, 'n').c_str(), nullptr, "PATH:/x", 1), FDB_OK);
}

// C:\DUDOZE names ROOT/DUDOZE: the fixture's WIN.INI maps C: to ROOT. The
// mapping is read when the alias is used.
TEST_F(AliasTest, DosPathAliasFollowsTheDriveMapping) {
    // The directory on disk is DUDOZE and the path says dudoze, so this also covers matching
    // without case.
    ASSERT_EQ(fdb_add_alias(0, "folix", nullptr, "PATH:c:\\dudoze", 1), FDB_OK) << fdb_errmsg();
    EXPECT_EQ(directory("folix"), catalogue_.tablesDir());
    EXPECT_NE(open("RAVIV.DB"), nullptr);
    // The file keeps the DOS path as it was given, not the native one. That is what lets a later
    // change of drive take effect.
    EXPECT_NE(readFile(catalogue_.configPath()).find("folix=PATH:c:\\dudoze"), std::string::npos);
    const std::string other = catalogue_.root() + "/D";
    fs::create_directories(other + "/DUDOZE");
    // Only the drive changes; the configuration file stays the same, so the alias is still found.
    // There is no restart here, which shows that the mapping is read on use.
    catalogue_.writeWinIni("[IDAPI]\nCONFIGFILE01=" + catalogue_.configPath() +
                           "\n[Drives]\nC=" + other + "\n");
    EXPECT_EQ(directory("folix"), other + "/DUDOZE");
}

TEST_F(AliasTest, EnvironmentNamesTheConfigurationFile) {
    ASSERT_EQ(DBIEXIT(), FDB_OK);
    EngineEnvironment env = TempCatalogue::environment();
    const std::string own = catalogue_.root() + "/EIGENE.CFG";
    // IniFile is an array inside the struct, so the path is copied in, and this has to happen
    // before DBIINITFN is given the struct.
    std::strcpy(env.IniFile, own.c_str());
    ASSERT_EQ(DBIINITFN(FDB_INTERFACE_VERSION, &env), FDB_OK);
    ASSERT_EQ(fdb_add_alias(0, "folix", nullptr, params().c_str(), 1), FDB_OK);
    EXPECT_NE(readFile(own).find("folix="), std::string::npos);
    // The file named in the environment is used instead of the usual one, not in addition to it.
    EXPECT_FALSE(fs::exists(catalogue_.configPath()));
}

TEST_F(AliasTest, DefaultConfigurationLivesInTheUserConfigDirectory) {
    // Without a CONFIGFILE01 entry the engine falls back to IDAPI.CFG in the user's configuration
    // directory.
    catalogue_.writeWinIni("");
    restart();
    ASSERT_EQ(fdb_add_alias(0, "folix", nullptr, params().c_str(), 1), FDB_OK);
    EXPECT_TRUE(fs::exists(catalogue_.root() + "/config/folix/IDAPI.CFG"));
}

TEST_F(AliasTest, ConfigurationFileAsDosPath) {
    // With C: mapped to the catalogue root, C:\IDAPI.CFG is the fixture's usual configuration
    // file.
    catalogue_.writeWinIni("[IDAPI]\nCONFIGFILE01=C:\\IDAPI.CFG\n[Drives]\nC=" + catalogue_.root() +
                           "\n");
    restart();
    ASSERT_EQ(fdb_add_alias(0, "folix", nullptr, params().c_str(), 1), FDB_OK);
    EXPECT_TRUE(fs::exists(catalogue_.configPath()));
}

// A directory is handed out whole or not at all: a cut path would name
// another directory.
TEST_F(AliasTest, DirectoryThatDoesNotFitIsRefused) {
    ASSERT_EQ(fdb_add_alias(0, "folix", nullptr, "PATH:/abcdef", 0), FDB_OK);
    char buf[8];
    // Filled beforehand, so that the check below shows that a refused call empties the buffer
    // instead of leaving an old path in it.
    std::strcpy(buf, "old");
    // The path has 7 characters and needs 8 bytes with its zero, so a size of 7 is one too small.
    EXPECT_EQ(fdb_alias_directory("folix", buf, 7), FDB_ERR_TOO_LONG);
    EXPECT_STREQ(buf, "");
    EXPECT_NE(std::string(fdb_errmsg()).find("Puffer"), std::string::npos);
    ASSERT_EQ(fdb_alias_directory("folix", buf, sizeof buf), FDB_OK); // 7 bytes and the zero
    EXPECT_STREQ(buf, "/abcdef");
    // A successful call clears the code and message of the failure before it.
    EXPECT_EQ(fdb_errcode(), FDB_OK);
    EXPECT_STREQ(fdb_errmsg(), "");
    // A size of zero leaves no room even for the empty string, so it counts as a bad argument and
    // not as a path that is too long.
    EXPECT_EQ(fdb_alias_directory("folix", buf, 0), FDB_ERR_ARGUMENT);
}

} // namespace
} // namespace folix::test
