// WIN.INI: parsing, lookup without case, the settings read from it.
#include "dos/winini.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace win {
namespace {

// Checks how WIN.INI text becomes keys, then typed country settings, and where the file is looked
// for. Lookup and settings cases are tables that feed text straight to IniFile::parse, so they
// touch neither disk nor environment. The tests at the end change HOME, XDG_CONFIG_HOME and
// WININI, which belong to the whole process; their fixture saves the three values first and puts
// them back afterwards.
struct LookupCase {
    const char* name;
    const char* text;
    const char* section;
    const char* key;
    // nullopt means that the key is not found, which differs from a key with an empty value.
    std::optional<std::string> expected;
};

class IniLookupTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(IniLookupTest, FindsTheValue) {
    const auto& c = GetParam();
    // Compares optional with optional, so a missing key and an empty value cannot be mistaken for
    // each other.
    EXPECT_EQ(IniFile::parse(c.text).value(c.section, c.key), c.expected);
}

// Of two equal keys the first wins. A header without its closing bracket opens no section, so the
// key after it belongs to none and is dropped. A section named again, even in other case, adds to
// the first: in section_again m is found under a although it follows [A].
INSTANTIATE_TEST_SUITE_P(
    Cases, IniLookupTest,
    ::testing::Values(LookupCase{"plain", "[intl]\nsDecimal=,\n", "intl", "sDecimal", ","},
                      LookupCase{"section_case", "[INTL]\nsDecimal=,\n", "intl", "sDecimal", ","},
                      LookupCase{"key_case", "[intl]\nSDECIMAL=,\n", "Intl", "sdecimal", ","},
                      LookupCase{"trimmed", "[ IDAPI ]\n  DLLPATH =  C:\\IDAPI  \r\n", "IDAPI",
                                 "DLLPATH", "C:\\IDAPI"},
                      LookupCase{"empty_value", "[a]\nk=\n", "a", "k", ""},
                      LookupCase{"value_with_equals", "[a]\nk=x=y\n", "a", "k", "x=y"},
                      LookupCase{"first_of_two", "[a]\nk=1\nk=2\n", "a", "k", "1"},
                      LookupCase{"comment", "[a]\n;k=1\n", "a", "k", std::nullopt},
                      LookupCase{"other_section", "[a]\nk=1\n[b]\n", "b", "k", std::nullopt},
                      LookupCase{"before_any_section", "k=1\n[a]\n", "a", "k", std::nullopt},
                      LookupCase{"broken_header", "[a\nk=1\n", "a", "k", std::nullopt},
                      LookupCase{"section_again", "[a]\nk=1\n[b]\nx=2\n[A]\nm=3\n", "a", "m", "3"},
                      LookupCase{"no_final_newline", "[a]\nk=1", "a", "k", "1"},
                      LookupCase{"missing_section", "", "a", "k", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IniFileTest, GetFallsBackAndSectionListsKeys) {
    const IniFile ini = IniFile::parse("[Drives]\nD=/media/d\ne=/media/e\n");
    EXPECT_EQ(ini.get("Drives", "X", "none"), "none");
    // Lookup ignores the case of section and key, and the fallback may be left out.
    EXPECT_EQ(ini.get("drives", "E"), "/media/e");
    const auto s = ini.section("DRIVES");
    ASSERT_EQ(s.size(), 2u);
    // The keys are asked for in the file's own spelling here, capital D and small e.
    EXPECT_EQ(s.at("D"), "/media/d");
    EXPECT_EQ(s.at("e"), "/media/e");
    EXPECT_TRUE(ini.section("none").empty());
}

// A missing file is no error: it behaves like an empty one, so callers simply get their defaults.
TEST(IniFileTest, LoadOfMissingFileIsEmpty) {
    EXPECT_FALSE(IniFile::load("/nonexistent/WIN.INI").value("intl", "sDate"));
}

struct IntlCase {
    const char* name;
    const char* text;
    IntlSettings expected;
};

// The value-initialised struct holds the German defaults, so the expected values follow whatever
// IntlSettings declares.
IntlSettings german() {
    return {};
}
// Works on a copy and returns it, so a table entry can name just the fields that differ from the
// defaults. The lambdas capture nothing, which lets them convert to a plain function pointer.
IntlSettings with(IntlSettings s, void (*change)(IntlSettings&)) {
    change(s);
    return s;
}

class IntlTest : public ::testing::TestWithParam<IntlCase> {};

TEST_P(IntlTest, ReadsSettingsWithGermanDefaults) {
    const IntlSettings got = intlSettings(IniFile::parse(GetParam().text));
    const IntlSettings& want = GetParam().expected;
    // Fields are compared one by one, so a failure names the setting that is wrong. A new setting
    // needs a line of its own here.
    EXPECT_EQ(got.shortDate, want.shortDate);
    EXPECT_EQ(got.dateSeparator, want.dateSeparator);
    EXPECT_EQ(got.decimalSeparator, want.decimalSeparator);
    EXPECT_EQ(got.thousandSeparator, want.thousandSeparator);
    EXPECT_EQ(got.currencyDigits, want.currencyDigits);
    EXPECT_EQ(got.currency, want.currency);
}

// Zero currency digits is a real value and must not be taken for a missing one. Text that is no
// number, or an empty value, leaves the default in place.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntlTest,
    ::testing::Values(
        IntlCase{"defaults", "", german()},
        IntlCase{"us", "[intl]\nsShortDate=M/d/yy\nsDate=/\nsDecimal=.\nsThousand=,\n",
                 with(german(),
                      [](IntlSettings& s) {
                          s.shortDate = "M/d/yy";
                          s.dateSeparator = '/';
                          s.decimalSeparator = '.';
                          s.thousandSeparator = ',';
                      })},
        IntlCase{"digits", "[intl]\niCurrDigits=0\nsCurrency=EUR\n",
                 with(german(),
                      [](IntlSettings& s) {
                          s.currencyDigits = 0;
                          s.currency = "EUR";
                      })},
        IntlCase{"bad_digits_keep_default", "[intl]\niCurrDigits=zwei\n", german()},
        IntlCase{"empty_values_keep_defaults", "[intl]\nsDecimal=\nsShortDate=\n", german()}),
    [](const auto& info) { return std::string(info.param.name); });

class EnvironmentTest : public ::testing::Test {
protected:
    // The environment is shared by all tests of the process, so each value is saved before a test
    // body can change it.
    void SetUp() override {
        save("XDG_CONFIG_HOME", xdg_);
        save("WININI", winini_);
        save("HOME", home_);
    }
    void TearDown() override {
        restore("XDG_CONFIG_HOME", xdg_);
        restore("WININI", winini_);
        restore("HOME", home_);
    }
    // A variable that is not set leaves the slot empty, which restore needs to tell apart from one
    // set to an empty string.
    static void save(const char* name, std::optional<std::string>& slot) {
        if (const char* v = std::getenv(name))
            slot = v;
    }
    // An empty slot means that the variable did not exist, so it is removed again rather than set
    // to "".
    static void restore(const char* name, const std::optional<std::string>& slot) {
        if (slot)
            ::setenv(name, slot->c_str(), 1);
        else
            ::unsetenv(name);
    }
    std::optional<std::string> xdg_, winini_, home_;
};

// Each step adds a variable that outranks the earlier ones: HOME alone gives .config below it,
// XDG_CONFIG_HOME replaces that directory, and WININI names the file itself. The two others are
// unset first so that values from the user's session do not interfere.
TEST_F(EnvironmentTest, ConfigDirectoryAndWinIniPath) {
    ::setenv("HOME", "/home/leser", 1);
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("WININI");
    EXPECT_EQ(userConfigDir(), "/home/leser/.config/folix");
    EXPECT_EQ(winIniPath(), "/home/leser/.config/folix/WIN.INI");
    ::setenv("XDG_CONFIG_HOME", "/xdg", 1);
    EXPECT_EQ(userConfigDir(), "/xdg/folix");
    EXPECT_EQ(winIniPath(), "/xdg/folix/WIN.INI");
    ::setenv("WININI", "/etc/WIN.INI", 1);
    EXPECT_EQ(winIniPath(), "/etc/WIN.INI");
}

TEST_F(EnvironmentTest, WinIniIsReadAfreshEachTime) {
    const auto path = std::filesystem::temp_directory_path() / "folix-winini-test.ini";
    ::setenv("WININI", path.c_str(), 1);
    // The stream closes at the end of the statement, so the text is on disk before winIni() reads
    // it. Opening the file again below empties it first.
    std::ofstream(path) << "[intl]\nsDate=/\n";
    EXPECT_EQ(intlSettings(winIni()).dateSeparator, '/');
    std::ofstream(path) << "[intl]\nsDate=-\n";
    // A value cached from the first call would still be the slash.
    EXPECT_EQ(intlSettings(winIni()).dateSeparator, '-');
    std::filesystem::remove(path);
    // With the file gone the German default returns, not the value read last.
    EXPECT_EQ(intlSettings(winIni()).dateSeparator, '.');
}

} // namespace
} // namespace win
