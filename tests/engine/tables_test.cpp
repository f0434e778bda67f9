// The shipped tables and the generated catalogue.
#include "tests/engine/engine_fixture.h"

#include "data/tables/folix_tables.h"
#include "engine/src/engine.h"

#include <filesystem>
#include <fstream>
#include <set>

namespace folix::test {
namespace {

// Checks the names compiled into the library against the directory on disk. A name that is listed
// but missing there, or that stands for a directory, fails and is printed.
TEST(ShippedTables, TwelveFilesInTheDistDirectory) {
    const auto names = folix::tables::fileNames();
    EXPECT_EQ(names.size(), 12u);
    for (const auto& n : names)
        EXPECT_TRUE(std::filesystem::is_regular_file(std::string(FOLIX_DIST_DIR) + "/" + n)) << n;
}

// The comparison is between ordered vectors, so the same names in another order fail as well. A
// blank line in the list would count as an empty name; a newline at the very end adds none.
TEST(ShippedTables, TheListNamesEveryFileInOrder) {
    std::ifstream list(FOLIX_SHIPPED_TABLES);
    ASSERT_TRUE(list) << FOLIX_SHIPPED_TABLES;
    std::vector<std::string> names;
    for (std::string line; std::getline(list, line);)
        names.push_back(line);
    EXPECT_EQ(names, folix::tables::fileNames());
}

// Day 1 is 1 January of year 1, so a date's number is one more than the days that passed before
// it.
TEST(ShippedTables, DayNumbers) {
    EXPECT_EQ(folix::tables::dayNumber(1, 1, 1), 1);
    EXPECT_EQ(folix::tables::dayNumber(1, 12, 31), 365);
    // Three ordinary years give 1095 days, January and the leap February 60, and 1 March adds one:
    // 1156.
    EXPECT_EQ(folix::tables::dayNumber(4, 3, 1), 31 + 29 + 1 + 3 * 365);
    // 1900 is divisible by 100 but not by 400 and has no 29 February; 2000 has one, which makes
    // the difference 2.
    EXPECT_EQ(folix::tables::dayNumber(1900, 3, 1) - folix::tables::dayNumber(1900, 2, 28), 1);
    EXPECT_EQ(folix::tables::dayNumber(2000, 3, 1) - folix::tables::dayNumber(2000, 2, 28), 2);
}

struct Generated : EngineTest {
    Generated() : EngineTest(options()) {}
    // Static because the constructor calls it to build the argument for the base class, before the
    // object itself exists.
    static TempCatalogue::Options options() {
        TempCatalogue::Options o;
        o.books = 400;
        o.seed = 7;
        o.unusedPerLookup = 5;
        return o;
    }
    // Gives the distinct values of column 0. The set drops repeats, so its size is not a row
    // count.
    std::set<std::string> values(const char* file) {
        fdb_table* t = open(file, 1);
        const auto v = column(t, 0);
        return {v.begin(), v.end()};
    }
};

TEST_F(Generated, BooksHaveIndexesOneToNAndUseTheLookupValues) {
    fdb_table* books = open("RAVIV.DB", 1);
    EXPECT_EQ(count(books), 400);
    // 400 rows, 400 distinct indexes, a lowest of 1 and a highest of 400 together prove that each
    // number from 1 to 400 occurs once.
    std::set<int32_t> indexes;
    std::set<std::string> authors, publishers;
    int withoutTitleorg = 0, withoutPrice = 0, umlauts = 0;
    ASSERT_EQ(fdb_first(books), FDB_OK);
    while (!fdb_eof(books)) {
        fdb_value v{};
        ASSERT_EQ(fdb_get(books, 0, &v), FDB_OK);
        indexes.insert(v.i);
        authors.insert(textAt(books, 2));
        publishers.insert(textAt(books, 13));
        withoutTitleorg += textAt(books, 4).empty();
        ASSERT_EQ(fdb_get(books, 10, &v), FDB_OK);
        withoutPrice += v.kind == FDB_NULL;
        // In UTF-8 the German umlauts and ß all begin with the byte C3, so finding that byte is
        // enough.
        umlauts += textAt(books, 2).find_first_of("\xc3") != std::string::npos;
        for (int required : {2, 11, 12, 13})
            EXPECT_FALSE(textAt(books, required).empty());
        ASSERT_EQ(fdb_next(books), FDB_OK);
    }
    EXPECT_EQ(indexes.size(), 400u);
    EXPECT_EQ(*indexes.begin(), 1);
    EXPECT_EQ(*indexes.rbegin(), 400);
    EXPECT_EQ(authors.size(), 37u); // 3000 * 400 / 32767, rounded up
    EXPECT_GT(withoutTitleorg, 0);
    EXPECT_GT(withoutPrice, 0);
    EXPECT_GT(umlauts, 0);
    const auto authorTable = values("AUTOR.DB");
    // The table holds the used authors and the five unused ones set by unusedPerLookup: 37 + 5 =
    // 42.
    EXPECT_EQ(authorTable.size(), authors.size() + 5);
    for (const auto& a : authors)
        EXPECT_TRUE(authorTable.count(a)) << a;
    EXPECT_EQ(values("VERLAG.DB").size(), publishers.size() + 5);
}

TEST(GeneratedCatalogue, SameSeedSameBooks) {
    // Builds a catalogue and returns the raw bytes of its book table. The return value is made
    // before c is destroyed, so the read comes while the catalogue still exists.
    auto bookFile = [](uint32_t seed) {
        TempCatalogue::Options o;
        o.books = 50;
        o.seed = seed;
        o.registerAlias = false;
        TempCatalogue c(o);
        return readFile(c.table("RAVIV.DB"));
    };
    const std::string a = bookFile(3), b = bookFile(3), c = bookFile(4);
    ASSERT_FALSE(a.empty());
    // Whole files are compared, so a byte that changed from run to run would fail this even with
    // equal rows.
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST(GeneratedCatalogue, UsedValuesCanBeChosen) {
    TempCatalogue::Options o;
    o.books = 300;
    o.usedPerLookup = 20;
    o.unusedPerLookup = 20;
    o.registerAlias = false;
    TempCatalogue c(o);
    std::unique_ptr<fdb::Cursor> t;
    for (const char* file : {"AUTOR.DB", "VERLAG.DB", "GEBIET.DB", "REGAL.DB"}) {
        ASSERT_TRUE(fdb::openTableInDirectory(c.tablesDir(), file, true, &t).isOk());
        int32_t n = 0;
        ASSERT_TRUE(t->recordCount(&n).isOk());
        // 20 used and 20 unused values make 40 rows in each of the four lookup tables.
        EXPECT_EQ(n, 40) << file;
    }
}

} // namespace
} // namespace folix::test
