// VARNEL.EXE from build/dist with the real engine beside it, on a temporary
// catalogue: the alias it registers is the one the engine then resolves and
// opens the tables by; an existing alias, a refused name or a damaged
// configuration leave the configuration as it was.
#include "tests/alias_tool/catalogue_runner.h"

#include "tests/qt_printers.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <optional>

namespace {

using namespace varnel_text;
using folix::test::readFile;
using folix::test::TempCatalogue;

// The native directory of `alias` as the engine resolves it, or nullopt.
std::optional<std::string> aliasDirectory(const std::string& alias) {
    // The engine runs inside the test process here, while VARNEL.EXE ran in its own, so an alias
    // found this way must have been stored outside the tool's memory.
    const EngineEnvironment env = TempCatalogue::environment();
    if (DBIINITFN(FDB_INTERFACE_VERSION, &env) != FDB_OK)
        return std::nullopt;
    char buf[512] = {};
    // The result is kept until after DBIEXIT, so a started engine is stopped for a known and an
    // unknown alias alike.
    const bool known = fdb_alias_directory(alias.c_str(), buf, sizeof buf) == FDB_OK;
    DBIEXIT();
    if (!known)
        return std::nullopt;
    return std::string(buf);
}

// Whether the book table opens through `alias`.
bool booksOpen(const std::string& alias) {
    const EngineEnvironment env = TempCatalogue::environment();
    if (DBIINITFN(FDB_INTERFACE_VERSION, &env) != FDB_OK)
        return false;
    fdb_table* table = nullptr;
    // The outcome is noted first, so that closing the table and stopping the engine happen after a
    // failed open too.
    const bool ok = fdb_table_open(alias.c_str(), "RAVIV.DB", 1, &table) == FDB_OK;
    fdb_table_close(table);
    DBIEXIT();
    return ok;
}

// An empty or missing path gives an empty string, which cannot equal the directory of an existing
// catalogue.
std::string canonical(const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).canonicalFilePath().toStdString();
}

// The tables' directory is known only once the temporary catalogue exists, so the table of cases
// carries "@TABLES@" and the test body fills it in, both in the arguments and in the expected box.
struct EngineCase {
    const char* name;
    bool aliasThere;         // the catalogue's alias is registered before the run
    std::string aliasBefore; // its name
    QStringList arguments;   // "@TABLES@" stands for the tables' native directory
    QString box;             // the outcome box after the start message
    bool registered;         // the run registers the alias for the tables
};

void PrintTo(const EngineCase& c, std::ostream* os) {
    *os << c.name;
}

// With 54 characters the text for an existing alias reaches 256 characters and loses its last one
// in the box.
const QString Alias54 = QString(54, 'n');
const QString Alias200 = QString(200, 'm');

const EngineCase engineCases[] = {
    {"TwoArguments",
     false,
     "folix",
     {"C:\\DUDOZE", "folix"},
     box(success("folix", "C:\\DUDOZE")),
     true},
    {"ThreeArgumentsJoin",
     false,
     "folix",
     {"C:\\DUD", "folix", "OZE"},
     box(success("folix", "C:\\DUDOZE")),
     true},
    {"NativeDirectory",
     false,
     "folix",
     {"@TABLES@", "folix"},
     box(success("folix", "@TABLES@")),
     true},
    {"ExistingAliasKeepsItsPath",
     true,
     "folix",
     {"C:\\ANDERSWO", "folix"},
     box(exists("folix")),
     false},
    {"ExistingLongAliasTextCut",
     true,
     Alias54.toStdString(),
     {"C:\\ANDERSWO", Alias54},
     Caption + exists(Alias54).left(255),
     false},
    {"NameRefusedByTheEngine",
     false,
     "folix",
     {"C:\\DUDOZE", Alias200},
     box(failed(Alias200)),
     false},
};

class VarnelWithEngine : public testing::TestWithParam<EngineCase> {};

TEST_P(VarnelWithEngine, RegistersWhatTheEngineResolves) {
    const EngineCase& c = GetParam();
    TempCatalogue::Options options;
    options.registerAlias = c.aliasThere;
    options.alias = c.aliasBefore;
    const CatalogueRunner run(options);
    // Read before the tool runs, to be compared as a whole in the cases that must not change
    // anything.
    const std::string configBefore = readFile(run.catalogue.configPath());
    ASSERT_TRUE(run.runner.valid());
    const QString tables = QString::fromStdString(run.catalogue.tablesDir());
    QStringList arguments = c.arguments;
    arguments.replaceInStrings("@TABLES@", tables);
    QString expectedBox = c.box;
    expectedBox.replace("@TABLES@", tables);

    const VarnelResult result = run.runner.run(VARNEL_EXE, arguments);
    // The exit code is 0 even for an existing alias or a refused name; only the second box tells
    // the outcomes apart.
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.boxes, QStringList({Start, expectedBox}));

    // The alias is the second argument in the three-argument form as well: "C:\DUD", "folix",
    // "OZE" registers folix for C:\DUDOZE.
    const std::string alias = arguments.at(1).toStdString();
    if (c.registered) {
        const std::optional<std::string> dir = aliasDirectory(alias);
        ASSERT_TRUE(dir.has_value());
        // Compared in canonical form, because the tool may have been given the DOS path C:\DUDOZE
        // while the catalogue names its directory natively.
        EXPECT_EQ(canonical(*dir), canonical(run.catalogue.tablesDir()));
        // Goes one step beyond resolving the name: a table must really open through it.
        EXPECT_TRUE(booksOpen(alias));
    } else {
        // The configuration is exactly as before the run.
        EXPECT_EQ(readFile(run.catalogue.configPath()), configBefore);
        // The run asked for C:\ANDERSWO, yet the alias must still lead to the tables. An alias
        // that no longer resolves becomes an empty path and fails the comparison instead of
        // throwing.
        if (c.aliasThere) {
            EXPECT_EQ(canonical(aliasDirectory(c.aliasBefore).value_or("")),
                      canonical(run.catalogue.tablesDir()));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Varnel, VarnelWithEngine, testing::ValuesIn(engineCases),
                         [](const testing::TestParamInfo<EngineCase>& info) {
                             return std::string(info.param.name);
                         });

struct NoWriteCase {
    const char* name;
    QStringList arguments;
    QString box;
};

void PrintTo(const NoWriteCase& c, std::ostream* os) {
    *os << c.name;
}

// Wrong argument counts and an overlong directory, 3 + 79 = 82 characters against the limit of 81,
// must be turned down before anything is written.
const NoWriteCase noWriteCases[] = {
    {"NoArguments", {}, Usage},
    {"OneArgument", {"C:\\DUDOZE"}, Usage},
    {"FourArguments", {"C:\\DUDOZE", "folix", "A", "B"}, Usage},
    {"DirectoryTooLong", {"C:\\" + QString(79, 'L'), "folix"}, box(tooLong("folix"))},
};

class VarnelWithoutEngineWork : public testing::TestWithParam<NoWriteCase> {};

TEST_P(VarnelWithoutEngineWork, WritesNoConfiguration) {
    const CatalogueRunner run;
    ASSERT_TRUE(run.runner.valid());

    const VarnelResult result = run.runner.run(VARNEL_EXE, GetParam().arguments);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.boxes, QStringList({Start, GetParam().box}));
    // The default options register no alias, so the check is that the file does not exist at all,
    // not that its contents are unchanged.
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(run.catalogue.configPath())));
}

INSTANTIATE_TEST_SUITE_P(Varnel, VarnelWithoutEngineWork, testing::ValuesIn(noWriteCases),
                         [](const testing::TestParamInfo<NoWriteCase>& info) {
                             // The suffix has to be unique within the suite. The prefix "Varnel"
                             // is used twice in this program, which works because the fixture
                             // names differ.
                             return std::string(info.param.name);
                         });

TEST(VarnelWithDamagedConfiguration, ReportsTheFailureAndLeavesTheFileAlone) {
    const CatalogueRunner run;
    ASSERT_TRUE(run.runner.valid());
    const std::string damaged = "\x01\x02 kein [Aliases Abschnitt\n==\n";
    folix::test::writeFile(run.catalogue.configPath(), damaged);

    const VarnelResult result = run.runner.run(VARNEL_EXE, {"C:\\DUDOZE", "folix"});
    EXPECT_EQ(result.exitCode, 0);
    // This is the box of a failed add, with exit code 0. A failed engine start would instead show
    // the "Anwendungsfehler" box and end with 1.
    EXPECT_EQ(result.boxes, QStringList({Start, box(failed("folix"))}));
    EXPECT_EQ(readFile(run.catalogue.configPath()), damaged);
}

} // namespace
