// aliasdir, which the run script asks whether VARNEL.EXE registered the
// alias: the directory of a registered alias (names compare without case),
// exit code 1 for an unknown one, 2 for a configuration the engine cannot
// read.
#include "tests/alias_tool/catalogue_runner.h"

#include "tests/qt_printers.h"

#include <gtest/gtest.h>

#include <QFileInfo>

namespace {

using folix::test::TempCatalogue;

// Resolves symbolic links and relative parts, so two spellings of one directory compare equal. A
// path that does not exist gives an empty string.
QString canonical(const QString& path) {
    return QFileInfo(path).canonicalFilePath();
}

struct AliasCase {
    const char* name;
    bool registered; // the catalogue's alias "folix" is registered
    const char* asked;
    int exitCode;
    bool printsTables; // else nothing is printed
};

// GoogleTest finds this by argument lookup and shows the case's name in messages instead of its
// raw bytes.
void PrintTo(const AliasCase& c, std::ostream* os) {
    *os << c.name;
}

const AliasCase aliasCases[] = {
    {"Registered", true, "folix", 0, true},
    {"NameInOtherCase", true, "FOLIX", 0, true},
    {"OtherName", true, "andere", 1, false},
    {"NoConfigurationFile", false, "folix", 1, false},
};

class Aliasdir : public testing::TestWithParam<AliasCase> {};

TEST_P(Aliasdir, PrintsTheDirectoryOfARegisteredAlias) {
    const AliasCase& c = GetParam();
    TempCatalogue::Options options;
    options.registerAlias = c.registered;
    const CatalogueRunner run(options);
    ASSERT_TRUE(run.runner.valid());

    const VarnelResult result = run.runner.run(ALIASDIR, {c.asked});
    EXPECT_EQ(result.exitCode, c.exitCode);
    // The output is trimmed because only the path counts, not a line end after it.
    if (c.printsTables)
        EXPECT_EQ(canonical(result.output.trimmed()),
                  canonical(QString::fromStdString(run.catalogue.tablesDir())));
    else
        EXPECT_EQ(result.output, QString());
}

INSTANTIATE_TEST_SUITE_P(Aliasdir, Aliasdir, testing::ValuesIn(aliasCases),
                         [](const testing::TestParamInfo<AliasCase>& info) {
                             return std::string(info.param.name);
                         });

// The default catalogue starts without the alias, and all three runs share it, so their order
// matters: the first proves the alias unknown (1), VARNEL.EXE then adds it, and the last finds it
// (0).
TEST(AliasdirAfterVarnel, SeesTheAliasThatVarnelRegistered) {
    const CatalogueRunner run;
    ASSERT_TRUE(run.runner.valid());
    const QString tables = QString::fromStdString(run.catalogue.tablesDir());

    EXPECT_EQ(run.runner.run(ALIASDIR, {"folix"}).exitCode, 1);
    EXPECT_EQ(run.runner.run(VARNEL_EXE, {tables, "folix"}).exitCode, 0);
    const VarnelResult after = run.runner.run(ALIASDIR, {"folix"});
    EXPECT_EQ(after.exitCode, 0);
    EXPECT_EQ(canonical(after.output.trimmed()), canonical(tables));
}

TEST(AliasdirWithDamagedConfiguration, FailsWithoutPrintingADirectory) {
    const CatalogueRunner run;
    ASSERT_TRUE(run.runner.valid());
    // The section bracket is never closed. The expected code is 2, which tells an unreadable
    // configuration from an alias that is merely unknown (1).
    folix::test::writeFile(run.catalogue.configPath(), "kein [Aliases Abschnitt\n==\n");

    const VarnelResult result = run.runner.run(ALIASDIR, {"folix"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.output, QString());
}

// No catalogue is needed here: the number of arguments alone must lead to exit code 2, both for no
// name and for two.
TEST(AliasdirArguments, OneNameOnly) {
    VarnelRunner runner;
    ASSERT_TRUE(runner.valid());
    EXPECT_EQ(runner.run(ALIASDIR, {}).exitCode, 2);
    EXPECT_EQ(runner.run(ALIASDIR, {"folix", "andere"}).exitCode, 2);
}

} // namespace
