// Writes: update, append, delete, text cut, record counts, batches, read-only.
#include "tests/engine/engine_fixture.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace folix::test {
namespace {

class WriteTest : public EngineTest {};

// An append leaves the handle on the new row, not at either end. Rows follow the author, not the
// order of insertion: Arndt is added second but sorts first, so the next row after it is Kafka.
TEST_F(WriteTest, AppendedRowIsCurrentAndCounted) {
    fdb_table* t = open("RAVIV.DB");
    ASSERT_EQ(appendBook(t, {7, "Kafka", "Der Proceß"}), FDB_OK);
    EXPECT_EQ(textAt(t, 3), "Der Proceß");
    EXPECT_EQ(fdb_bof(t), 0);
    EXPECT_EQ(fdb_eof(t), 0);
    ASSERT_EQ(appendBook(t, {8, "Arndt", "Lieder"}), FDB_OK);
    EXPECT_EQ(textAt(t, 2), "Arndt");
    EXPECT_EQ(count(t), 2);
    ASSERT_EQ(fdb_next(t), FDB_OK);
    EXPECT_EQ(textAt(t, 2), "Kafka");
}

TEST_F(WriteTest, ValuesOfEveryKindReadBack) {
    fdb_table* t = open("RAVIV.DB");
    // A zeroed fdb_value is a null. Fields not set below, such as 4, are therefore stored as null
    // and must read back as FDB_NULL.
    fdb_value v[14] = {};
    v[0] = integer(FDB_INT32, 2000000000);
    v[1] = text("B-17");
    v[2] = text("Goethe");
    v[3] = text("Faust");
    // The lowest value 16 bits can hold; it must keep its sign and its kind.
    v[7] = integer(FDB_INT16, -32768);
    v[9] = real(FDB_DATE, 719893.0);
    v[10] = real(FDB_CURRENCY, 12.5);
    v[11] = text("Drama");
    v[12] = text("Flur");
    v[13] = text("Cotta");
    ASSERT_EQ(fdb_append(t, v), FDB_OK) << fdb_errmsg();
    fdb_value r{};
    ASSERT_EQ(fdb_get(t, 0, &r), FDB_OK);
    EXPECT_EQ(r.kind, FDB_INT32);
    EXPECT_EQ(r.i, 2000000000);
    ASSERT_EQ(fdb_get(t, 7, &r), FDB_OK);
    EXPECT_EQ(r.kind, FDB_INT16);
    EXPECT_EQ(r.i, -32768);
    ASSERT_EQ(fdb_get(t, 9, &r), FDB_OK);
    EXPECT_EQ(r.kind, FDB_DATE);
    EXPECT_EQ(r.d, 719893.0);
    ASSERT_EQ(fdb_get(t, 10, &r), FDB_OK);
    EXPECT_EQ(r.kind, FDB_CURRENCY);
    EXPECT_EQ(r.d, 12.5);
    ASSERT_EQ(fdb_get(t, 4, &r), FDB_OK);
    EXPECT_EQ(r.kind, FDB_NULL);
    // The table has 14 fields, 0 to 13, so 14 is the first index out of range.
    EXPECT_EQ(fdb_get(t, 14, &r), FDB_ERR_ARGUMENT);
}

// One row of the cut test: the text written as author and the text expected back. The name becomes
// part of the test's name, where GoogleTest takes only letters, digits and underscores, hence
// blanks_kept.
struct CutCase {
    const char* name;
    const char* in;
    const char* stored;
};

class TextCutTest : public EngineTest, public ::testing::WithParamInterface<CutCase> {};

// Author is 20 characters wide; umlauts count as one character.
TEST_P(TextCutTest, TextsAreCutToTheFieldWidth) {
    fdb_table* t = open("RAVIV.DB");
    // The append must succeed even for a text that is too long: it is shortened without an error.
    ASSERT_EQ(appendBook(t, {1, GetParam().in, "T"}), FDB_OK) << fdb_errmsg();
    EXPECT_EQ(textAt(t, 2), GetParam().stored);
}

// The umlauts case has 21 characters in 42 bytes and loses only its last one; a cut after 20 bytes
// would leave ten characters. The ascii case keeps 20 of 26 letters, a to t. Blanks at both ends
// are data and stay.
INSTANTIATE_TEST_SUITE_P(
    Widths, TextCutTest,
    ::testing::Values(CutCase{"short", "Böll", "Böll"},
                      CutCase{"exact", "ÄÖÜäöüßÄÖÜäöüßÄÖÜäö", "ÄÖÜäöüßÄÖÜäöüßÄÖÜäö"},
                      CutCase{"umlauts", "ÄÖÜäöüßÄÖÜäöüßÄÖÜäöüß", "ÄÖÜäöüßÄÖÜäöüßÄÖÜäöü"},
                      CutCase{"ascii", "abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrst"},
                      CutCase{"blanks_kept", "  Mann  ", "  Mann  "}),
    [](const auto& info) { return std::string(info.param.name); });

// Each append carries one bad value and must fail as a whole, without leaving a row behind.
TEST_F(WriteTest, WritesRefuseBadValues) {
    fdb_table* t = open("RAVIV.DB");
    fdb_value v[14] = {};
    v[2] = text("A");
    v[7] = integer(FDB_INT32, 40000); // does not fit 16 bits
    EXPECT_EQ(fdb_append(t, v), FDB_ERR_ARGUMENT);
    v[7] = text("1990"); // a text for a number
    EXPECT_EQ(fdb_append(t, v), FDB_ERR_ARGUMENT);
    // Sets field 7 back to null, so that the next refusal can come only from the text in field 3.
    v[7] = fdb_value{};
    v[3] = text("\xff\xfe"); // not UTF-8
    EXPECT_EQ(fdb_append(t, v), FDB_ERR_ARGUMENT);
    EXPECT_EQ(count(t), 0);
    // The table is still empty, so there is no current row. Update reports that, although v still
    // holds the bad text.
    EXPECT_EQ(fdb_update(t, v), FDB_ERR_NO_RECORD);
    EXPECT_EQ(fdb_delete(t), FDB_ERR_NO_RECORD);
}

// The table is ordered by its value, so changing B to Z moves the row from first to last place.
// The handle goes with it: the row before it is then F, whereas at the old place there would be
// none.
TEST_F(WriteTest, UpdateRewritesTheCurrentRowWhichMovesWithItsKey) {
    fdb_table* t = open("AUTOR.DB");
    for (const char* v : {"B", "D", "F"})
        ASSERT_EQ(appendValue(t, v), FDB_OK);
    ASSERT_EQ(fdb_first(t), FDB_OK);
    const fdb_value z = text("Z");
    ASSERT_EQ(fdb_update(t, &z), FDB_OK);
    EXPECT_EQ(textAt(t, 0), "Z");
    ASSERT_EQ(fdb_prior(t), FDB_OK);
    EXPECT_EQ(textAt(t, 0), "F");
    EXPECT_EQ(column(t, 0), (std::vector<std::string>{"D", "F", "Z"}));
    EXPECT_EQ(count(t), 3);
}

// Müller and Mueller are different keys; only an exact repeat is refused. An update that would
// take the key of another row is refused in the same way, and the final column check shows that
// neither failure changed a row.
TEST_F(WriteTest, DuplicateLookupValueIsAKeyViolation) {
    fdb_table* t = open("AUTOR.DB");
    ASSERT_EQ(appendValue(t, "Müller"), FDB_OK);
    ASSERT_EQ(appendValue(t, "Mueller"), FDB_OK);
    EXPECT_EQ(appendValue(t, "Müller"), FDB_ERR_KEY_VIOL);
    EXPECT_NE(std::string(fdb_errmsg()).find("Schlüssel"), std::string::npos);
    ASSERT_EQ(fdb_first(t), FDB_OK); // Mueller
    const fdb_value m = text("Müller");
    EXPECT_EQ(fdb_update(t, &m), FDB_ERR_KEY_VIOL);
    EXPECT_EQ(column(t, 0), (std::vector<std::string>{"Mueller", "Müller"}));
}

// Books made elsewhere may share an index or have none: all are stored.
TEST_F(WriteTest, BooksAreNeverRefusedForTheirIndex) {
    fdb_table* t = open("RAVIV.DB");
    ASSERT_EQ(appendBook(t, {5, "A", "x"}), FDB_OK);
    ASSERT_EQ(appendBook(t, {5, "B", "x"}), FDB_OK);
    ASSERT_EQ(appendBook(t, {0, "C", "x"}), FDB_OK);
    ASSERT_EQ(appendBook(t, {-3, "D", "x"}), FDB_OK);
    // The fifth book leaves field 0 null, so it has no index at all.
    fdb_value v[14] = {};
    v[2] = text("E");
    ASSERT_EQ(fdb_append(t, v), FDB_OK);
    EXPECT_EQ(count(t), 5);
}

// One row of the delete test: which of A, B and C is deleted and which value must be current
// afterwards.
struct DeleteCase {
    const char* name;
    int position; // 0-based row to delete
    const char* currentAfter;
};

class DeleteTest : public EngineTest, public ::testing::WithParamInterface<DeleteCase> {};

// Deleting A makes B current and deleting B makes C current. After C there is no following row, so
// the handle falls back to B, and it is not at eof even then.
TEST_P(DeleteTest, FollowingRowBecomesCurrentElseThePrevious) {
    fdb_table* t = open("AUTOR.DB");
    for (const char* v : {"A", "B", "C"})
        ASSERT_EQ(appendValue(t, v), FDB_OK);
    ASSERT_EQ(fdb_first(t), FDB_OK);
    for (int i = 0; i < GetParam().position; ++i)
        ASSERT_EQ(fdb_next(t), FDB_OK);
    ASSERT_EQ(fdb_delete(t), FDB_OK);
    EXPECT_EQ(textAt(t, 0), GetParam().currentAfter);
    EXPECT_EQ(fdb_eof(t), 0);
    EXPECT_EQ(count(t), 2);
}

INSTANTIATE_TEST_SUITE_P(Positions, DeleteTest,
                         ::testing::Values(DeleteCase{"first", 0, "B"},
                                           DeleteCase{"middle", 1, "C"},
                                           DeleteCase{"last", 2, "B"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The loop has no fdb_next because each delete already brings up a remaining row. With A gone B is
// current; with B gone nothing is left, and both bof and eof hold.
TEST_F(WriteTest, DeletingEveryRowLeavesBofAndEof) {
    fdb_table* t = open("AUTOR.DB");
    for (const char* v : {"A", "B"})
        ASSERT_EQ(appendValue(t, v), FDB_OK);
    ASSERT_EQ(fdb_first(t), FDB_OK);
    while (!fdb_eof(t))
        ASSERT_EQ(fdb_delete(t), FDB_OK);
    EXPECT_EQ(fdb_bof(t), 1);
    EXPECT_EQ(count(t), 0);
}

// The purge of the lookup tables: scan, delete, go on, until eof.
TEST_F(WriteTest, DeleteWhileScanningVisitsEveryRow) {
    fdb_table* t = open("AUTOR.DB");
    for (const char* v : {"A", "B", "C", "D", "E", "F"})
        ASSERT_EQ(appendValue(t, v), FDB_OK);
    ASSERT_EQ(fdb_first(t), FDB_OK);
    std::vector<std::string> seen;
    // A delete already moves on to the following row, so only rows that are kept need fdb_next.
    // After B is deleted C is current, and a further step would skip it. F is the exception: E
    // becomes current again, and without the extra step it would be seen twice.
    while (!fdb_eof(t)) {
        const std::string v = textAt(t, 0);
        seen.push_back(v);
        if (v == "B" || v == "D" || v == "F") {
            ASSERT_EQ(fdb_delete(t), FDB_OK);
            if (v == "F") { // the last row went: the previous one is current again
                ASSERT_EQ(fdb_next(t), FDB_OK);
            }
        } else {
            ASSERT_EQ(fdb_next(t), FDB_OK);
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "B", "C", "D", "E", "F"}));
    EXPECT_EQ(column(t, 0), (std::vector<std::string>{"A", "C", "E"}));
}

// The handle b stands on A when a adds B. The count includes the new row at once, and the next
// move goes by key order, so it lands on B and not on C, which followed when b was placed.
TEST_F(WriteTest, SecondHandleSeesChangesAtItsNextMove) {
    fdb_table* a = open("AUTOR.DB");
    fdb_table* b = open("AUTOR.DB", 1);
    for (const char* v : {"A", "C"})
        ASSERT_EQ(appendValue(a, v), FDB_OK);
    ASSERT_EQ(fdb_first(b), FDB_OK);
    EXPECT_EQ(count(b), 2);
    ASSERT_EQ(appendValue(a, "B"), FDB_OK);
    EXPECT_EQ(count(b), 3);
    ASSERT_EQ(fdb_next(b), FDB_OK);
    EXPECT_EQ(textAt(b, 0), "B");
}

// Batches do not nest: a second begin is refused and the first stays open. Rollback takes back
// both A and B. In the second batch the repeated C fails alone, so C and D are still committed. A
// commit with no open batch is a misuse.
TEST_F(WriteTest, BatchIsOneTransaction) {
    fdb_table* t = open("AUTOR.DB");
    ASSERT_EQ(fdb_batch_begin(t), FDB_OK);
    EXPECT_EQ(fdb_batch_begin(t), FDB_ERR_ARGUMENT);
    ASSERT_EQ(appendValue(t, "A"), FDB_OK);
    ASSERT_EQ(appendValue(t, "B"), FDB_OK);
    ASSERT_EQ(fdb_batch_rollback(t), FDB_OK);
    EXPECT_EQ(count(t), 0);
    ASSERT_EQ(fdb_batch_begin(t), FDB_OK);
    ASSERT_EQ(appendValue(t, "C"), FDB_OK);
    EXPECT_EQ(appendValue(t, "C"), FDB_ERR_KEY_VIOL); // the batch goes on
    ASSERT_EQ(appendValue(t, "D"), FDB_OK);
    ASSERT_EQ(fdb_batch_commit(t), FDB_OK);
    EXPECT_EQ(fdb_batch_commit(t), FDB_ERR_ARGUMENT);
    EXPECT_EQ(column(t, 0), (std::vector<std::string>{"C", "D"}));
}

// The append inside the batch reports success, yet the row is gone after the close: only
// fdb_batch_commit makes it last. The test closes this handle itself, so it is opened with
// fdb_table_open.
TEST_F(WriteTest, ClosingWithAnOpenBatchDropsIt) {
    fdb_table* t = nullptr;
    ASSERT_EQ(fdb_table_open("folix", "AUTOR.DB", 0, &t), FDB_OK);
    ASSERT_EQ(fdb_batch_begin(t), FDB_OK);
    ASSERT_EQ(appendValue(t, "A"), FDB_OK);
    fdb_table_close(t);
    fdb_table* again = open("AUTOR.DB");
    EXPECT_EQ(count(again), 0);
}

// The row A is written first through a writable handle, so the refusals come from a table that has
// a record and cannot be mistaken for FDB_ERR_NO_RECORD. Even beginning a batch counts as a write.
TEST_F(WriteTest, ReadOnlyHandleRefusesEveryWrite) {
    fdb_table* w = open("AUTOR.DB");
    ASSERT_EQ(appendValue(w, "A"), FDB_OK);
    fdb_table* t = open("AUTOR.DB", 1);
    const fdb_value v = text("B");
    EXPECT_EQ(fdb_append(t, &v), FDB_ERR_READ_ONLY);
    EXPECT_EQ(fdb_update(t, &v), FDB_ERR_READ_ONLY);
    EXPECT_EQ(fdb_delete(t), FDB_ERR_READ_ONLY);
    EXPECT_EQ(fdb_batch_begin(t), FDB_ERR_READ_ONLY);
    EXPECT_EQ(column(t, 0), (std::vector<std::string>{"A"}));
}

// Read-only files (a CD, a write-protected directory) open for reading; a
// read-write open is refused. Run in a child without root's rights.
TEST_F(WriteTest, ReadOnlyFilesOpenForReading) {
    fdb_table* w = open("AUTOR.DB");
    ASSERT_EQ(appendValue(w, "A"), FDB_OK);
    const std::string before = readFile(catalogue_.table("AUTOR.DB"));
    // The child may run as another user, who needs to enter the root directory and read the
    // configuration. The table file and its directory then lose their write permission for
    // everyone.
    ASSERT_EQ(::chmod(catalogue_.root().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(catalogue_.configPath().c_str(), 0644), 0);
    ASSERT_EQ(::chmod(catalogue_.table("AUTOR.DB").c_str(), 0444), 0);
    ASSERT_EQ(::chmod(catalogue_.tablesDir().c_str(), 0555), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child must leave through _exit on every path, or it would go on running the tests and
    // their cleanup beside the parent. The codes 10 to 15 tell which step failed, as a GoogleTest
    // assertion in the child would not reach the parent.
    if (pid == 0) {
        // The fork copies the parent's started engine. It is stopped and started again below, once
        // the rights are dropped.
        DBIEXIT();
        // Root ignores permission bits, so the child gives up root first. The group has to change
        // before the user, because after setuid the process may no longer change its group.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(10);
        const EngineEnvironment env = TempCatalogue::environment();
        if (DBIINITFN(FDB_INTERFACE_VERSION, &env) != FDB_OK)
            ::_exit(11);
        fdb_table* t = nullptr;
        if (fdb_table_open("folix", "AUTOR.DB", 0, &t) != FDB_ERR_READ_ONLY)
            ::_exit(12);
        if (fdb_table_open("folix", "AUTOR.DB", 1, &t) != FDB_OK)
            ::_exit(13);
        int32_t n = 0;
        // No fdb_first is called, so a freshly opened handle must already stand on its first row.
        if (fdb_record_count(t, &n) != FDB_OK || n != 1 || textAt(t, 0) != "A")
            ::_exit(14);
        fdb_table_close(t);
        ::_exit(DBIEXIT() == FDB_OK ? 0 : 15);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ::chmod(catalogue_.tablesDir().c_str(), 0755);
    // The directory is writable again before this check, because a failing ASSERT leaves the test
    // at once. WEXITSTATUS has a meaning only if the child exited normally.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Opening and reading must not have altered a single byte of the table.
    EXPECT_EQ(readFile(catalogue_.table("AUTOR.DB")), before);
}

} // namespace
} // namespace folix::test
