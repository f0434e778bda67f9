// Opening tables: names, missing and damaged files, companions that
// disagree with the table. A failed open changes no file.
#include "tests/engine/engine_fixture.h"

#include "engine/src/collation.h"
#include "engine/src/text.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <sqlite3.h>
#include <thread>

namespace fs = std::filesystem;

namespace folix::test {
namespace {

// The helpers are public because the damage functions further down are not members and reach the
// files through them.
class TableOpenTest : public EngineTest {
public:
    std::string path(const std::string& file) const { return catalogue_.table(file); }

    // Every file of the tables' directory with its content.
    std::map<std::string, std::string> snapshot() const {
        // Sorted by file name, so two snapshots can be compared whatever order the directory is
        // listed in. A file added, removed or altered makes them unequal.
        std::map<std::string, std::string> files;
        for (const auto& e : fs::directory_iterator(catalogue_.tablesDir()))
            files[e.path().filename().string()] = readFile(e.path().string());
        return files;
    }
    void sql(const std::string& file, const char* statement) { byOtherProgram(file, statement); }
    // Replaces the first occurrence of the given text, which may be just a part of a line. The
    // replacement may have another length.
    void replaceLine(const std::string& file, const std::string& from, const std::string& to) {
        std::string text = readFile(catalogue_.table(file));
        const auto p = text.find(from);
        // Stops when the text is not found, since the file would otherwise stay intact and the
        // case would test no damage at all.
        ASSERT_NE(p, std::string::npos) << from;
        text.replace(p, from.size(), to);
        writeFile(catalogue_.table(file), text);
    }
};

TEST_F(TableOpenTest, ShippedTablesOpenWithTheirFields) {
    struct Expect {
        const char* file;
        int fields;
        const char* firstField;
        // The number of fields in the index the table opens with: author and title for the books,
        // the single column for each lookup table.
        int indexFields;
    } tables[] = {{"RAVIV.DB", 14, "Buchindex", 2},
                  {"AUTOR.DB", 1, "Autor", 1},
                  {"VERLAG.DB", 1, "Verlag", 1},
                  {"GEBIET.DB", 1, "Sachgebiet", 1},
                  {"REGAL.DB", 1, "Standort", 1}};
    for (const auto& e : tables) {
        fdb_table* t = open(e.file);
        ASSERT_NE(t, nullptr) << e.file;
        // Room for eight positions is ample, as no table listed here has more than two index
        // fields.
        int n = 0, positions[8], k = 0;
        ASSERT_EQ(fdb_field_count(t, &n), FDB_OK);
        EXPECT_EQ(n, e.fields) << e.file;
        fdb_field_info info{};
        ASSERT_EQ(fdb_field_info_get(t, 0, &info), FDB_OK);
        EXPECT_STREQ(info.name, e.firstField);
        EXPECT_EQ(info.required, 1);
        ASSERT_EQ(fdb_index_fields(t, &k, positions), FDB_OK);
        EXPECT_EQ(k, e.indexFields) << e.file;
    }
}

TEST_F(TableOpenTest, BookRecordHasItsKindsAndSizes) {
    fdb_table* t = open("RAVIV.DB");
    struct Field {
        const char* name;
        // Only text fields carry a length. Numbers, dates and currency report 0.
        int kind, size, required;
    } expected[] = {{"Buchindex", FDB_INT32, 0, 1}, {"Buchnummer", FDB_TEXT, 15, 0},
                    {"Autor", FDB_TEXT, 20, 1},     {"Titel", FDB_TEXT, 50, 0},
                    {"Titelorg", FDB_TEXT, 50, 0},  {"Stichwort", FDB_TEXT, 50, 0},
                    {"Isbn", FDB_TEXT, 15, 0},      {"Jahr", FDB_INT16, 0, 0},
                    {"Auflage", FDB_TEXT, 15, 0},   {"Kaufdatum", FDB_DATE, 0, 0},
                    {"Preis", FDB_CURRENCY, 0, 0},  {"Sachgebiet", FDB_TEXT, 20, 1},
                    {"Standort", FDB_TEXT, 20, 1},  {"Verlag", FDB_TEXT, 20, 1}};
    for (int i = 0; i < 14; ++i) {
        fdb_field_info info{};
        ASSERT_EQ(fdb_field_info_get(t, i, &info), FDB_OK);
        EXPECT_STREQ(info.name, expected[i].name);
        EXPECT_EQ(info.kind, expected[i].kind) << info.name;
        EXPECT_EQ(info.size, expected[i].size) << info.name;
        EXPECT_EQ(info.required, expected[i].required) << info.name;
    }
    fdb_field_info info{};
    // The fourteen fields have the numbers 0 to 13, so 14 is the first one that has to be refused.
    EXPECT_EQ(fdb_field_info_get(t, 14, &info), FDB_ERR_ARGUMENT);
}

TEST_F(TableOpenTest, NamesIgnoreCase) {
    // The companions become all lower case and the table itself gets mixed case, so no file keeps
    // its old spelling and no two kinds match each other.
    for (const auto& name : {"RAVIV.PX", "RAVIV.XG0", "RAVIV.YG0"})
        fs::rename(catalogue_.table(name), catalogue_.table(fdb::asciiLower(name)));
    fs::rename(catalogue_.table("RAVIV.DB"), catalogue_.table("Raviv.db"));
    // The name asked for is spelled differently from the file on disk, and the second call leaves
    // out the extension as well.
    EXPECT_NE(open("raviv.DB"), nullptr);
    EXPECT_NE(open("RAVIV"), nullptr);
}

struct BadName {
    const char* name;
    const char* file;
    int code;
};

class TableNameTest : public TableOpenTest, public ::testing::WithParamInterface<BadName> {};

TEST_P(TableNameTest, IsRefused) {
    // Starts as a pointer that is not null and is never followed, so the check for null below
    // proves that the failed open cleared it.
    fdb_table* t = reinterpret_cast<fdb_table*>(1);
    EXPECT_EQ(fdb_table_open("folix", GetParam().file, 0, &t), GetParam().code);
    EXPECT_EQ(t, nullptr);
    EXPECT_STRNE(fdb_errmsg(), "");
}

INSTANTIATE_TEST_SUITE_P(Names, TableNameTest,
                         ::testing::Values(BadName{"missing", "BUECHER.DB", FDB_ERR_NO_TABLE},
                                           BadName{"path", "../DUDOZE/RAVIV.DB", FDB_ERR_ARGUMENT},
                                           BadName{"dos_path", "C:\\DUDOZE\\RAVIV.DB",
                                                   FDB_ERR_ARGUMENT},
                                           BadName{"other_extension", "RAVIV.PX", FDB_ERR_ARGUMENT},
                                           BadName{"empty", "", FDB_ERR_ARGUMENT}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TableOpenTest, UnknownAliasIsRefused) {
    fdb_table* t = nullptr;
    EXPECT_EQ(fdb_table_open("folox", "RAVIV.DB", 0, &t), FDB_ERR_NO_ALIAS);
    // The message has to repeat the unknown alias, so that a mistyped name can be recognised from
    // it.
    EXPECT_NE(std::string(fdb_errmsg()).find("folox"), std::string::npos);
}

struct Damage {
    const char* name;
    // Receives the running test, and with it the test's own copy of the tables, so each damage is
    // done to fresh files.
    std::function<void(TableOpenTest&)> apply;
    const char* table;
    int code;
    // Text the message must contain: mostly the name of the file at fault, otherwise a word that
    // tells which check failed.
    const char* inMessage;
};

class DamagedTableTest : public TableOpenTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedTableTest, FailsAndChangesNothing) {
    GetParam().apply(*this);
    // Taken after the damage, so the later comparison covers only what the attempt to open did. A
    // repaired companion or a journal file left behind would both show up.
    const auto before = snapshot();
    fdb_table* t = reinterpret_cast<fdb_table*>(1);
    EXPECT_EQ(fdb_table_open("folix", GetParam().table, 0, &t), GetParam().code);
    EXPECT_EQ(t, nullptr);
    EXPECT_NE(std::string(fdb_errmsg()).find(GetParam().inMessage), std::string::npos)
        << fdb_errmsg();
    EXPECT_EQ(snapshot(), before);
}

// Changes by another program after the tables were opened and queried, once
// their files had stood unchanged long enough for their stamps to be
// trusted: the next open and query see each of them.
TEST_F(TableOpenTest, ChangesAfterEarlierOpensAreSeen) {
    // Before the settle time has passed, a stamp does not count as proof that a file is unchanged.
    // Without this pause the files could be examined again for that reason alone, and the test
    // would pass without showing that changes are noticed.
    std::this_thread::sleep_for(std::chrono::milliseconds(2200));
    // These opens and the query after them give the engine the chance to remember the intact
    // state, which the changes below then make out of date.
    for (const char* file : {"RAVIV.DB", "AUTOR.DB", "VERLAG.DB", "REGAL.DB"})
        ASSERT_NE(open(file), nullptr);
    fdb_query* q = nullptr;
    ASSERT_EQ(fdb_query_prepare("folix", "select * from libri", &q), FDB_OK) << fdb_errmsg();
    fdb_query_close(q);

    // A companion rewritten in place to the same size; a column added; a
    // companion more in the directory; a field description changed, which
    // leaves the schema as it was.
    replaceLine("RAVIV.YG0", "Autor GERMAN", "Autor BINARY");
    // Changes the schema of the table but not its description in fdb_fields, so the two no longer
    // agree.
    sql("AUTOR.DB", "ALTER TABLE AUTOR ADD COLUMN Farbe TEXT");
    fs::copy_file(path("VERLAG.PX"), path("VERLAG.XG0"));
    // The opposite case: the schema stays the same and only a row of the description changes, so
    // looking at the schema alone would miss it.
    sql("REGAL.DB", "UPDATE fdb_fields SET size = 30 WHERE pos = 0");

    const struct {
        const char* file;
        // Companions are reported by file name, disagreeing columns by the word for columns.
        const char* inMessage;
    } seen[] = {{"RAVIV.DB", "RAVIV.YG0"},
                {"AUTOR.DB", "Spalten"},
                {"VERLAG.DB", "VERLAG.XG0"},
                {"REGAL.DB", "Spalten"}};
    for (const auto& c : seen) {
        fdb_table* t = nullptr;
        EXPECT_EQ(fdb_table_open("folix", c.file, 0, &t), FDB_ERR_BAD_TABLE) << c.file;
        EXPECT_NE(std::string(fdb_errmsg()).find(c.inMessage), std::string::npos) << fdb_errmsg();
        fdb_table_close(t);
    }
    // The statement was accepted before the changes, so a remembered answer would wrongly succeed
    // here.
    EXPECT_EQ(fdb_query_prepare("folix", "select * from libri", &q), FDB_ERR_BAD_TABLE);
    EXPECT_EQ(q, nullptr);
}

// The tables' directory renamed by another program to another case of its
// name: the next open and query find it again (DOS names ignore case).
TEST_F(TableOpenTest, DirectoryRenamedInCaseIsFoundAgain) {
    // Opened once under the old directory name, so that the engine has already found the directory
    // before it is renamed.
    ASSERT_NE(open("RAVIV.DB"), nullptr);
    const std::string renamed = catalogue_.root() + "/Dudoze";
    fs::rename(catalogue_.tablesDir(), renamed);
    fdb_table* t = nullptr;
    EXPECT_EQ(fdb_table_open("folix", "AUTOR.DB", 0, &t), FDB_OK) << fdb_errmsg();
    fdb_table_close(t);
    fdb_query* q = nullptr;
    EXPECT_EQ(fdb_query_prepare("folix", "select * from libri", &q), FDB_OK) << fdb_errmsg();
    fdb_query_close(q);
    char dir[FDB_PATH_SIZE];
    ASSERT_EQ(fdb_alias_directory("folix", dir, sizeof dir), FDB_OK);
    // The alias reports the spelling now on disk and not the one found first.
    EXPECT_EQ(std::string(dir), renamed);
    // Renamed back so that the paths kept by the fixture are valid again when it cleans up.
    fs::rename(renamed, catalogue_.tablesDir());
}

void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

// In each entry the function damages one thing and leaves the rest of the table's files
// consistent, so the expected message can be tied to that one fault. The names become parts of the
// test names, so they must be unique and consist of letters, digits and underscores.
const Damage kDamages[] = {
    {"missing_primary_companion", [](TableOpenTest& t) { fs::remove(t.path("RAVIV.PX")); },
     "RAVIV.DB", FDB_ERR_BAD_TABLE, "RAVIV.PX"},
    {"missing_lookup_companion", [](TableOpenTest& t) { fs::remove(t.path("AUTOR.PX")); },
     "AUTOR.DB", FDB_ERR_BAD_TABLE, "AUTOR.PX"},
    {"missing_index_fields", [](TableOpenTest& t) { fs::remove(t.path("RAVIV.XG0")); }, "RAVIV.DB",
     FDB_ERR_BAD_TABLE, "RAVIV.XG0"},
    {"missing_index_order", [](TableOpenTest& t) { fs::remove(t.path("RAVIV.YG0")); }, "RAVIV.DB",
     FDB_ERR_BAD_TABLE, "RAVIV.YG0"},
    {"index_fields_swapped",
     [](TableOpenTest& t) {
         // The edit is made in RAVIV.XG0, but the message names RAVIV.YG0: the swapped fields no
         // longer agree with the order listed there.
         t.replaceLine("RAVIV.XG0", "fields=Autor,Titel", "fields=Titel,Autor");
     },
     "RAVIV.DB", FDB_ERR_BAD_TABLE, "RAVIV.YG0"},
    {"index_descending",
     [](TableOpenTest& t) { t.replaceLine("RAVIV.YG0", "Titel GERMAN ASC", "Titel GERMAN DESC"); },
     "RAVIV.DB", FDB_ERR_BAD_TABLE, "RAVIV.YG0"},
    {"index_binary_order",
     [](TableOpenTest& t) { t.replaceLine("RAVIV.YG0", "Autor GERMAN", "Autor BINARY"); },
     "RAVIV.DB", FDB_ERR_BAD_TABLE, "RAVIV.YG0"},
    {"companion_of_another_table",
     [](TableOpenTest& t) {
         // The copied companion is valid in itself and merely belongs to AUTOR, so it is its
         // content that has to give it away. Overwriting must be allowed explicitly, because
         // copy_file otherwise fails on an existing target.
         fs::copy_file(t.path("AUTOR.PX"), t.path("VERLAG.PX"),
                       fs::copy_options::overwrite_existing);
     },
     "VERLAG.DB", FDB_ERR_BAD_TABLE, "VERLAG.PX"},
    {"companion_garbage",
     [](TableOpenTest& t) { writeFile(t.path("REGAL.PX"), "\x01\x02garbage"); }, "REGAL.DB",
     FDB_ERR_BAD_TABLE, "REGAL.PX"},
    {"companion_unknown_entry",
     [](TableOpenTest& t) { t.replaceLine("REGAL.PX", "order=", "farbe=rot\norder="); }, "REGAL.DB",
     FDB_ERR_BAD_TABLE, "REGAL.PX"},
    {"key_made_row_number",
     [](TableOpenTest& t) { t.replaceLine("GEBIET.PX", "fields=Sachgebiet", "fields="); },
     "GEBIET.DB", FDB_ERR_BAD_TABLE, "GEBIET.PX"},
    {"extra_index_companion",
     [](TableOpenTest& t) { fs::copy_file(t.path("RAVIV.XG0"), t.path("RAVIV.XG1")); }, "RAVIV.DB",
     FDB_ERR_BAD_TABLE, "RAVIV.XG1"},
    {"text_file", [](TableOpenTest& t) { writeFile(t.path("RAVIV.DB"), "Bücher\n"); }, "RAVIV.DB",
     FDB_ERR_BAD_TABLE, "RAVIV.DB"},
    {"empty_file", [](TableOpenTest& t) { writeFile(t.path("AUTOR.DB"), ""); }, "AUTOR.DB",
     FDB_ERR_BAD_TABLE, "AUTOR.DB"},
    {"foreign_sqlite_file",
     [](TableOpenTest& t) {
         // Removed first so that the statement creates a new database. That one has a table with
         // the right name and column, but not the field description or the index of the shipped
         // file.
         fs::remove(t.path("AUTOR.DB"));
         t.sql("AUTOR.DB", "CREATE TABLE AUTOR(Autor TEXT)");
     },
     "AUTOR.DB", FDB_ERR_BAD_TABLE, "AUTOR.DB"},
    {"truncated_file",
     [](TableOpenTest& t) {
         // A SQLite file begins with a header of 100 bytes, so what remains still looks like a
         // database while all the content behind the header is missing.
         const std::string db = readFile(t.path("RAVIV.DB"));
         writeFile(t.path("RAVIV.DB"), db.substr(0, 100));
     },
     "RAVIV.DB", FDB_ERR_BAD_TABLE, "RAVIV.DB"},
    {"extra_column",
     [](TableOpenTest& t) { t.sql("RAVIV.DB", "ALTER TABLE RAVIV ADD COLUMN Farbe TEXT"); },
     "RAVIV.DB", FDB_ERR_BAD_TABLE, "Spalten"},
    {"renamed_column",
     [](TableOpenTest& t) { t.sql("RAVIV.DB", "ALTER TABLE RAVIV RENAME COLUMN Isbn TO ISBN"); },
     "RAVIV.DB", FDB_ERR_BAD_TABLE, "Spalten"},
    {"field_size_changed",
     [](TableOpenTest& t) { t.sql("RAVIV.DB", "UPDATE fdb_fields SET size = 30 WHERE pos = 2"); },
     "RAVIV.DB", FDB_ERR_BAD_TABLE, "Spalten"},
    {"quote_in_field_name",
     [](TableOpenTest& t) {
         // Column and description are renamed together, so they still agree and the name itself is
         // what gets refused. Inside a quoted SQL name a doubled quote stands for one, so both
         // statements mean Is"bn.
         t.sql("RAVIV.DB", "ALTER TABLE RAVIV RENAME COLUMN Isbn TO \"Is\"\"bn\";"
                           "UPDATE fdb_fields SET name = 'Is\"bn' WHERE pos = 6");
     },
     "RAVIV.DB", FDB_ERR_BAD_TABLE, "Feldbeschreibung"},
    {"index_dropped", [](TableOpenTest& t) { t.sql("RAVIV.DB", "DROP INDEX RAVIV_XG0"); },
     "RAVIV.DB", FDB_ERR_BAD_TABLE, "RAVIV.XG0"},
    {"index_without_companion",
     [](TableOpenTest& t) { t.sql("AUTOR.DB", "CREATE INDEX Extra ON AUTOR(Autor)"); }, "AUTOR.DB",
     FDB_ERR_BAD_TABLE, "Extra"},
    {"trigger_added",
     [](TableOpenTest& t) {
         // The columns, the description and the companions all stay right. The table is refused
         // for the additional object in its schema, which would delete every row after an insert.
         t.sql("AUTOR.DB", "CREATE TRIGGER t AFTER INSERT ON AUTOR BEGIN DELETE FROM AUTOR; END");
     },
     "AUTOR.DB", FDB_ERR_BAD_TABLE, "fremdes"},
    {"directory_in_place",
     [](TableOpenTest& t) {
         // The file has to go first, as a directory cannot be created under a name that is taken.
         // The name is then found, but there is no database file behind it.
         fs::remove(t.path("REGAL.DB"));
         fs::create_directory(t.path("REGAL.DB"));
     },
     "REGAL.DB", FDB_ERR_BAD_TABLE, "REGAL.DB"},
};

INSTANTIATE_TEST_SUITE_P(Damages, DamagedTableTest, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace folix::test
