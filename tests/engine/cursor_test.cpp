// The cursor: index order, bof/eof, key search.
#include "tests/engine/engine_fixture.h"

#include "engine/src/collation.h"

#include <sqlite3.h>

#include <algorithm>

namespace folix::test {
namespace {

// Drives the table cursor through the C interface, on AUTOR.DB with its one-field index and on
// RAVIV.DB, which is indexed by author and then title. The tests append rows out of order and
// expect the walks to follow the index. Long tables make a walk leave the rows read in one go,
// while rows change through a second handle or a foreign connection, or the engine's caches are
// given back. Through all this the cursor must keep its row and go on from that row's key.
class CursorTest : public EngineTest {};

// Appends the `n` values "W00000", "W00001", ... in one batch.
void appendNumbered(fdb_table* t, int n) {
    // A failed ASSERT returns from this helper only, so callers wrap it in ASSERT_NO_FATAL_FAILURE
    // to stop the test as well.
    ASSERT_EQ(fdb_batch_begin(t), FDB_OK);
    for (int i = 0; i < n; ++i) {
        char v[16];
        // Five digits with leading zeros make the text order equal the number order: W00999 comes
        // before W01000.
        std::snprintf(v, sizeof v, "W%05d", i);
        ASSERT_EQ(appendValue(t, v), FDB_OK);
    }
    ASSERT_EQ(fdb_batch_commit(t), FDB_OK);
}

// German dictionary order with an exact tie-break: umlauts beside their
// vowel, case not first, different texts never equal.
TEST_F(CursorTest, LookupTableReadsInGermanOrder) {
    fdb_table* t = open("AUTOR.DB");
    // "Mueller" comes before "Muller" because e precedes l; ue is not read as ü, which would put
    // it beside "Müller".
    const char* values[] = {"Zweig",   "Ärger",  "apfel",  "Apfel",   "Bach",
                            "Äpfel",   "Öl",     "Ofen",   "Apfel ",  "Müller",
                            "Mueller", "Muller", "Straße", "Strasse", "ähnlich"};
    for (const char* v : values)
        ASSERT_EQ(appendValue(t, v), FDB_OK) << v << ": " << fdb_errmsg();
    // A trailing blank counts as a character: "Apfel " follows "Äpfel".
    const std::vector<std::string> expected = {"ähnlich", "apfel", "Apfel",   "Äpfel",  "Apfel ",
                                               "Ärger",   "Bach",  "Mueller", "Muller", "Müller",
                                               "Ofen",    "Öl",    "Strasse", "Straße", "Zweig"};
    EXPECT_EQ(column(t, 0), expected);
}

TEST_F(CursorTest, BooksReadByAuthorThenTitle) {
    fdb_table* t = open("RAVIV.DB");
    ASSERT_EQ(appendBook(t, {1, "Öhler", "B"}), FDB_OK);
    ASSERT_EQ(appendBook(t, {2, "Ohler", "A"}), FDB_OK);
    ASSERT_EQ(appendBook(t, {3, "Öhler", "A"}), FDB_OK);
    ASSERT_EQ(appendBook(t, {4, "Adam", "Z"}), FDB_OK);
    // Book 3 comes before book 1: the author is the same, and title A precedes B whatever the
    // order of appending.
    EXPECT_EQ(column(t, 2), (std::vector<std::string>{"Adam", "Ohler", "Öhler", "Öhler"}));
    EXPECT_EQ(column(t, 3), (std::vector<std::string>{"Z", "A", "A", "B"}));
}

TEST_F(CursorTest, EmptyTableHasBofAndEof) {
    fdb_table* t = open("RAVIV.DB");
    struct Move {
        const char* name;
        int (*op)(fdb_table*);
    } moves[] = {
        {"first", fdb_first}, {"next", fdb_next}, {"prior", fdb_prior}, {"last", fdb_last}};
    for (const auto& m : moves) {
        ASSERT_EQ(m.op(t), FDB_OK) << m.name;
        EXPECT_EQ(fdb_bof(t), 1) << m.name;
        EXPECT_EQ(fdb_eof(t), 1) << m.name;
    }
    fdb_value v;
    // The moves succeed on an empty table; reading a field is what reports the missing row.
    EXPECT_EQ(fdb_get(t, 0, &v), FDB_ERR_NO_RECORD);
    EXPECT_EQ(count(t), 0);
}

TEST_F(CursorTest, BofEofAtTheEnds) {
    fdb_table* t = open("AUTOR.DB");
    for (const char* v : {"A", "B", "C"})
        ASSERT_EQ(appendValue(t, v), FDB_OK);
    ASSERT_EQ(fdb_first(t), FDB_OK);
    // fdb_first sets bof at once, while the cursor stands on a readable row.
    EXPECT_EQ(fdb_bof(t), 1);
    EXPECT_EQ(fdb_eof(t), 0);
    ASSERT_EQ(fdb_prior(t), FDB_OK); // before the first: stays, bof
    EXPECT_EQ(textAt(t, 0), "A");
    EXPECT_EQ(fdb_bof(t), 1);
    ASSERT_EQ(fdb_next(t), FDB_OK);
    EXPECT_EQ(textAt(t, 0), "B");
    EXPECT_EQ(fdb_bof(t), 0);
    EXPECT_EQ(fdb_eof(t), 0);
    ASSERT_EQ(fdb_next(t), FDB_OK);
    ASSERT_EQ(fdb_next(t), FDB_OK); // past the last: stays, eof
    EXPECT_EQ(textAt(t, 0), "C");
    EXPECT_EQ(fdb_eof(t), 1);
    // There is no extra position behind the last row: after the move past the end the cursor still
    // stands on C, so one step back gives B.
    ASSERT_EQ(fdb_prior(t), FDB_OK);
    EXPECT_EQ(textAt(t, 0), "B");
    EXPECT_EQ(fdb_eof(t), 0);
    ASSERT_EQ(fdb_last(t), FDB_OK);
    EXPECT_EQ(textAt(t, 0), "C");
    // fdb_last reports eof at once. Arriving on the last row by fdb_next must not, or the loop in
    // column would drop that row.
    EXPECT_EQ(fdb_eof(t), 1);
    EXPECT_EQ(fdb_bof(t), 0);
}

// A walk across many windows in both directions meets every row once.
TEST_F(CursorTest, LongWalksBothWays) {
    fdb_table* t = open("AUTOR.DB");
    ASSERT_NO_FATAL_FAILURE(appendNumbered(t, 3000));
    EXPECT_EQ(count(t), 3000);
    const auto forward = column(t, 0);
    ASSERT_EQ(forward.size(), 3000u);
    EXPECT_EQ(forward.front(), "W00000");
    EXPECT_EQ(forward.back(), "W02999");
    std::vector<std::string> backward;
    ASSERT_EQ(fdb_last(t), FDB_OK);
    // bof comes up when fdb_prior tries to go before the first row, not on reaching it, so W00000
    // is still collected before the loop ends.
    while (!fdb_bof(t)) {
        backward.push_back(textAt(t, 0));
        ASSERT_EQ(fdb_prior(t), FDB_OK);
    }
    std::reverse(backward.begin(), backward.end());
    EXPECT_EQ(backward, forward);
    // Turning round in the middle of a window.
    ASSERT_EQ(fdb_first(t), FDB_OK);
    // From W00000, 1500 steps lead to W01500, so the step back must give W01499.
    for (int i = 0; i < 1500; ++i)
        ASSERT_EQ(fdb_next(t), FDB_OK);
    ASSERT_EQ(fdb_prior(t), FDB_OK);
    EXPECT_EQ(textAt(t, 0), "W01499");
}

// Writes during a walk: the cursor goes on from its row and meets the rows
// written after it.
TEST_F(CursorTest, WalkMeetsRowsWrittenOnTheWay) {
    fdb_table* t = open("AUTOR.DB");
    // Writes go through a second handle, so the walking cursor is moved by fdb_first and fdb_next
    // alone.
    fdb_table* writer = open("AUTOR.DB");
    ASSERT_NO_FATAL_FAILURE(appendNumbered(t, 3000));
    int rows = 0, added = 0;
    std::string previous;
    ASSERT_EQ(fdb_first(t), FDB_OK);
    while (!fdb_eof(t)) {
        const std::string v = textAt(t, 0);
        // Strictly rising values show that no row is met twice.
        EXPECT_LT(previous, v);
        previous = v;
        // Every 250th row adds an X row, which sorts behind all W rows and is met at the end, and
        // an A row behind the cursor. That happens 12 times in 3000 rows; the 12 X rows bring no
        // further multiple of 250. The walk meets 3012 rows and the table holds 3024.
        if (++rows % 250 == 0) {
            char x[16];
            std::snprintf(x, sizeof x, "X%05d", added++);
            ASSERT_EQ(appendValue(writer, x), FDB_OK);
            char before[16]; // behind the cursor: not met
            std::snprintf(before, sizeof before, "A%05d", added);
            ASSERT_EQ(appendValue(writer, before), FDB_OK);
        }
        ASSERT_EQ(fdb_next(t), FDB_OK) << fdb_errmsg();
    }
    EXPECT_EQ(rows, 3000 + added);
    EXPECT_EQ(count(t), 3000 + 2 * added);
}

// The first move after another program's change reads the table afresh.
TEST_F(CursorTest, FirstSeesChangesOfOtherPrograms) {
    fdb_table* t = open("AUTOR.DB");
    for (const char* v : {"B", "C"})
        ASSERT_EQ(appendValue(t, v), FDB_OK);
    // This walk comes before the foreign change, so the next one has to notice that the rows read
    // here are out of date.
    EXPECT_EQ(column(t, 0), (std::vector<std::string>{"B", "C"}));
    ASSERT_NO_FATAL_FAILURE(byOtherProgram(
        "AUTOR.DB", "INSERT INTO AUTOR VALUES('A'); DELETE FROM AUTOR WHERE Autor='C'"));
    EXPECT_EQ(column(t, 0), (std::vector<std::string>{"A", "B"}));
    ASSERT_EQ(fdb_last(t), FDB_OK);
    EXPECT_EQ(textAt(t, 0), "B");
}

// A walk from the first row leaves its first window after another program
// changed the table: it reads on from its row's key and meets the change.
TEST_F(CursorTest, WalkLeavingTheFirstWindowSeesChangesOfOtherPrograms) {
    fdb_table* t = open("AUTOR.DB");
    ASSERT_NO_FATAL_FAILURE(appendNumbered(t, 300));
    ASSERT_EQ(fdb_first(t), FDB_OK);
    // The first row is read before the change, so the walk is under way when the table is altered.
    std::vector<std::string> seen{textAt(t, 0)};
    ASSERT_NO_FATAL_FAILURE(byOtherProgram("AUTOR.DB", "INSERT INTO AUTOR VALUES('W00150x'); "
                                                       "DELETE FROM AUTOR WHERE Autor='W00200'"));
    ASSERT_EQ(fdb_next(t), FDB_OK);
    while (!fdb_eof(t)) {
        seen.push_back(textAt(t, 0));
        ASSERT_EQ(fdb_next(t), FDB_OK);
    }
    // 300 rows, one inserted and one deleted, leave 300.
    ASSERT_EQ(seen.size(), 300u);
    // W00000 to W00150 take places 0 to 150, and W00150x sorts directly behind them.
    EXPECT_EQ(seen[151], "W00150x");
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "W00200"), 0);
    EXPECT_EQ(column(t, 0), seen); // the walk again, now from the snapshot
}

// Giving back the engine's caches changes no cursor's row and no reading.
TEST_F(CursorTest, ReleasedMemoryKeepsEveryCursorOnItsRow) {
    fdb_table* t = open("AUTOR.DB");
    ASSERT_NO_FATAL_FAILURE(appendNumbered(t, 3000));
    const auto all = column(t, 0); // makes the snapshot
    ASSERT_EQ(fdb_first(t), FDB_OK);
    // 1200 steps from W00000 stand on W01200, the same row as all.begin() + 1200 below.
    for (int i = 0; i < 1200; ++i)
        ASSERT_EQ(fdb_next(t), FDB_OK);
    ASSERT_EQ(fdb_release_memory(), FDB_OK);
    EXPECT_EQ(textAt(t, 0), "W01200");
    std::vector<std::string> rest;
    while (!fdb_eof(t)) {
        rest.push_back(textAt(t, 0));
        ASSERT_EQ(fdb_next(t), FDB_OK);
    }
    EXPECT_EQ(rest, std::vector<std::string>(all.begin() + 1200, all.end()));
    ASSERT_EQ(fdb_release_memory(), FDB_OK);
    EXPECT_EQ(column(t, 0), all);
}

// The keys are values for the leading fields of the index: one is the author, two are author and
// title.
struct SeekCase {
    const char* name;
    std::vector<std::string> keys;
    bool found;
    const char* titleAfter; // title of the current row afterwards
};

// WithParamInterface supplies the parameter alone, because EngineTest already derives from
// testing::Test.
class SeekTest : public EngineTest, public ::testing::WithParamInterface<SeekCase> {};

TEST_P(SeekTest, FindsFirstExactMatchOrKeepsPosition) {
    const SeekCase& c = GetParam();
    fdb_table* t = open("RAVIV.DB");
    ASSERT_EQ(appendBook(t, {1, "Böll", "Billard"}), FDB_OK);
    ASSERT_EQ(appendBook(t, {2, "Grass", "Blechtrommel"}), FDB_OK);
    ASSERT_EQ(appendBook(t, {3, "Grass", "Blechtrommel"}), FDB_OK);
    ASSERT_EQ(appendBook(t, {4, "Grass", "Butt"}), FDB_OK);
    ASSERT_EQ(appendBook(t, {5, "Mann", "Zauberberg"}), FDB_OK);
    // Starting on the last row makes both outcomes visible: a found key has to move the cursor
    // back, and a failed search must leave it on "Zauberberg".
    ASSERT_EQ(fdb_last(t), FDB_OK); // Mann, Zauberberg
    std::vector<fdb_value> keys;
    // text() stores the pointer and copies nothing; the strings belong to the test parameter and
    // outlive the search.
    for (const auto& k : c.keys)
        keys.push_back(text(k.c_str()));
    // Starts at -1, so the 0 of a failed search must have been written by the call.
    int found = -1;
    ASSERT_EQ(fdb_seek(t, static_cast<int>(keys.size()), keys.data(), &found), FDB_OK)
        << fdb_errmsg();
    EXPECT_EQ(found, c.found ? 1 : 0);
    EXPECT_EQ(textAt(t, 3), c.titleAfter);
    if (c.found && c.keys.size() == 2 && c.keys[1] == "Blechtrommel") {
        fdb_value v{};
        ASSERT_EQ(fdb_get(t, 0, &v), FDB_OK);
        EXPECT_EQ(v.i, 2); // the first of two equal keys in index order
    }
}

// A search needs exact equality, although the order puts near texts side by side: case, umlaut and
// a trailing blank each prevent a match. A matching author is not enough when the title differs,
// and an empty key is an ordinary value that matches no row here.
INSTANTIATE_TEST_SUITE_P(
    Keys, SeekTest,
    ::testing::Values(SeekCase{"author", {"Grass"}, true, "Blechtrommel"},
                      SeekCase{"author_title", {"Grass", "Blechtrommel"}, true, "Blechtrommel"},
                      SeekCase{"second_title", {"Grass", "Butt"}, true, "Butt"},
                      SeekCase{"other_case", {"grass"}, false, "Zauberberg"},
                      SeekCase{"trailing_blank", {"Grass "}, false, "Zauberberg"},
                      SeekCase{"umlaut_differs", {"Boll"}, false, "Zauberberg"},
                      SeekCase{"no_title", {"Grass", "Hundejahre"}, false, "Zauberberg"},
                      SeekCase{"empty", {""}, false, "Zauberberg"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CursorTest, MovesGoOnFromTheSeekPosition) {
    fdb_table* t = open("AUTOR.DB");
    for (const char* v : {"A", "B", "C", "D"})
        ASSERT_EQ(appendValue(t, v), FDB_OK);
    fdb_value key = text("C");
    int found = 0;
    ASSERT_EQ(fdb_seek(t, 1, &key, &found), FDB_OK);
    ASSERT_EQ(found, 1);
    ASSERT_EQ(fdb_prior(t), FDB_OK);
    EXPECT_EQ(textAt(t, 0), "B");
    // The step back has moved the cursor to B, so the search is repeated before going the other
    // way.
    ASSERT_EQ(fdb_seek(t, 1, &key, &found), FDB_OK);
    ASSERT_EQ(fdb_next(t), FDB_OK);
    EXPECT_EQ(textAt(t, 0), "D");
    // The step before reached D, the last row; this one tries to pass it and so raises eof.
    ASSERT_EQ(fdb_next(t), FDB_OK);
    EXPECT_EQ(fdb_eof(t), 1);
}

TEST_F(CursorTest, SeekRefusesBadKeyCounts) {
    fdb_table* t = open("AUTOR.DB");
    fdb_value keys[2] = {text("A"), text("B")};
    int found = 0;
    // AUTOR.DB has one index field, so two keys are too many; zero keys are refused as well.
    EXPECT_EQ(fdb_seek(t, 2, keys, &found), FDB_ERR_ARGUMENT);
    EXPECT_EQ(fdb_seek(t, 0, keys, &found), FDB_ERR_ARGUMENT);
    int n = 0, positions[8] = {};
    ASSERT_EQ(fdb_index_fields(t, &n, positions), FDB_OK);
    EXPECT_EQ(n, 1);
    fdb_table* books = open("RAVIV.DB");
    ASSERT_EQ(fdb_index_fields(books, &n, positions), FDB_OK);
    ASSERT_EQ(n, 2);
    // Positions count fields from 0: 2 is the author and 3 the title, as in appendBook.
    EXPECT_EQ(positions[0], 2);
    EXPECT_EQ(positions[1], 3);
}

} // namespace
} // namespace folix::test
