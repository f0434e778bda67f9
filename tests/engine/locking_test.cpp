// A second program on the same tables, and crashes: locked tables give
// FDB_ERR_LOCKED after a short wait, a killed program loses nothing posted,
// and the files stay sound.
#include "tests/engine/engine_fixture.h"

#include "engine/src/collation.h"

#include <chrono>
#include <csignal>
#include <functional>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace folix::test {
namespace {

// A plain SQLite connection of "another program".
class OtherProgram {
public:
    // SQLite keeps collations per connection, so this one has to register the German order itself
    // before it can use columns or indexes declared with it. No busy timeout is set: a statement
    // that meets a lock fails at once, and a result of SQLITE_OK therefore shows that nothing
    // stood in its way.
    explicit OtherProgram(const std::string& path) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
        fdb::registerGermanCollation(db_);
    }
    ~OtherProgram() { sqlite3_close(db_); }
    int exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }
    std::string integrity() {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &s, nullptr);
        // The text belongs to the statement and is gone once it is finalized, so it is copied into
        // the string first. A sound database answers with the single row "ok".
        std::string r = sqlite3_step(s) == SQLITE_ROW
                            ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0))
                            : "no answer";
        sqlite3_finalize(s);
        return r;
    }

private:
    sqlite3* db_ = nullptr;
};

class LockingTest : public EngineTest {};

struct LockCase {
    const char* name;
    const char* lock; // what the other program holds
    // With a rollback journal, BEGIN IMMEDIATE takes the write lock but still lets others read,
    // while BEGIN EXCLUSIVE shuts readers out as well.
    bool readsBlocked;
};

class LockTest : public EngineTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LockTest, WritesWaitThenReportLocked) {
    fdb_table* t = open("AUTOR.DB");
    ASSERT_EQ(appendValue(t, "Vorher"), FDB_OK);
    OtherProgram other(catalogue_.table("AUTOR.DB"));
    ASSERT_EQ(other.exec(GetParam().lock), SQLITE_OK);
    // The row stays uncommitted until the COMMIT further down, so the lock is held during the
    // whole attempt to append.
    ASSERT_EQ(other.exec("INSERT INTO AUTOR VALUES('Fremd')"), SQLITE_OK);

    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(appendValue(t, "Neu"), FDB_ERR_LOCKED);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(1000)); // it waited before giving up
    EXPECT_NE(std::string(fdb_errmsg()).find("anderen Programm"), std::string::npos)
        << fdb_errmsg();
    if (GetParam().readsBlocked) {
        int32_t n = 0;
        EXPECT_EQ(fdb_record_count(t, &n), FDB_ERR_LOCKED);
    }

    ASSERT_EQ(other.exec("COMMIT"), SQLITE_OK);
    // The same table handle must work again once the lock is gone, without being reopened.
    ASSERT_EQ(appendValue(t, "Neu"), FDB_OK) << fdb_errmsg();
    // "Neu" appears once although it was appended twice, so the refused attempt left no row
    // behind.
    EXPECT_EQ(column(t, 0), (std::vector<std::string>{"Fremd", "Neu", "Vorher"}));
    EXPECT_EQ(other.integrity(), "ok");
}

INSTANTIATE_TEST_SUITE_P(Locks, LockTest,
                         ::testing::Values(LockCase{"reserved", "BEGIN IMMEDIATE", false},
                                           LockCase{"exclusive", "BEGIN EXCLUSIVE", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A cursor standing on a row holds no lock: the other program can write.
TEST_F(LockingTest, OpenCursorDoesNotBlockOthers) {
    fdb_table* t = open("AUTOR.DB");
    for (const char* v : {"A", "B"})
        ASSERT_EQ(appendValue(t, v), FDB_OK);
    ASSERT_EQ(fdb_first(t), FDB_OK);
    OtherProgram other(catalogue_.table("AUTOR.DB"));
    // This connection does not wait for locks, so success means that the cursor on "A" holds none
    // that stops a writer.
    EXPECT_EQ(other.exec("INSERT INTO AUTOR VALUES('C')"), SQLITE_OK);
    // Two steps lead from "A" over "B" to "C": the cursor also reaches a row that was written
    // after it was placed.
    ASSERT_EQ(fdb_next(t), FDB_OK);
    ASSERT_EQ(fdb_next(t), FDB_OK);
    EXPECT_EQ(textAt(t, 0), "C");
}

// Runs `work` in a child process with an engine of its own; the child
// writes one byte into the pipe when it is done and is then killed.
void runAndKill(const std::function<void()>& work) {
    // The pipe tells the parent when the work is finished, so the kill never comes before that
    // point.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(fds[0]);
        // The fork copied the parent's open SQLite connections, and SQLite forbids using a
        // connection across a fork. The child therefore drops that state and starts an engine of
        // its own before it works.
        DBIEXIT(); // the parent's engine state
        const EngineEnvironment env = TempCatalogue::environment();
        if (DBIINITFN(FDB_INTERFACE_VERSION, &env) != FDB_OK)
            ::_exit(1);
        work();
        const char done = 'x';
        // _exit is used for every failure in the child, since a normal exit would run the test
        // program's own cleanup a second time. The child then sleeps until it is killed, so it
        // never gets to close its tables.
        if (::write(fds[1], &done, 1) != 1)
            ::_exit(2);
        for (;;)
            ::pause();
    }
    ::close(fds[1]);
    char c = 0;
    // If the child ends early, the read returns 0 rather than blocking, because the parent has
    // already closed its own copy of the writing end.
    const bool done = ::read(fds[0], &c, 1) == 1;
    ::kill(pid, SIGKILL);
    // Waiting for the child makes sure that it is gone, and its file locks with it, before the
    // test opens the tables again.
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(fds[0]);
    // Checked last, so that a failure leaves neither a child process nor an open pipe behind.
    ASSERT_TRUE(done) << "the child did not finish its work";
}

TEST_F(LockingTest, PostedBookSurvivesAKill) {
    runAndKill([] {
        fdb_table* t = nullptr;
        if (fdb_table_open("folix", "RAVIV.DB", 0, &t) != FDB_OK ||
            appendBook(t, {1, "Fontane", "Effi Briest"}) != FDB_OK)
            ::_exit(3);
        fdb_first(t);
        const fdb_value title = text("Der Stechlin");
        fdb_value v[14];
        for (int i = 0; i < 14; ++i)
            fdb_get(t, i, &v[i]);
        // The record is written back with one field changed. Its texts are first copied into
        // strings that live until the update, so the pointers passed to it do not depend on what
        // the engine does with its own buffers.
        std::string keep[14];
        for (int i = 0; i < 14; ++i)
            if (v[i].kind == FDB_TEXT) {
                keep[i] = v[i].text;
                v[i].text = keep[i].c_str();
            }
        // Has to follow the copying loop, which would otherwise replace this text like the others.
        // Field 3 is the title.
        v[3] = title;
        if (fdb_update(t, v) != FDB_OK || appendBook(t, {2, "Storm", "Der Schimmelreiter"}))
            ::_exit(4);
    });
    fdb_table* t = open("RAVIV.DB");
    EXPECT_EQ(column(t, 3), (std::vector<std::string>{"Der Stechlin", "Der Schimmelreiter"}));
    OtherProgram check(catalogue_.table("RAVIV.DB"));
    EXPECT_EQ(check.integrity(), "ok");
}

TEST_F(LockingTest, KillInsideABatchLeavesTheTableAsBefore) {
    fdb_table* t = open("AUTOR.DB");
    ASSERT_EQ(appendValue(t, "Bleibt"), FDB_OK);
    fdb_table_close(t);
    // The closed handle is dropped from the list too, so that it is not used again, and the child
    // starts with no table open in the parent.
    open_.clear();
    runAndKill([] {
        fdb_table* a = nullptr;
        if (fdb_table_open("folix", "AUTOR.DB", 0, &a) != FDB_OK || fdb_batch_begin(a) != FDB_OK)
            ::_exit(3);
        // The batch is begun but never ended, so the kill arrives while all 2000 rows are still
        // pending, and none of them may remain.
        for (int i = 0; i < 2000; ++i) {
            char v[32];
            std::snprintf(v, sizeof v, "Halb %04d", i);
            if (appendValue(a, v) != FDB_OK)
                ::_exit(4);
        }
    });
    fdb_table* again = open("AUTOR.DB");
    EXPECT_EQ(column(again, 0), (std::vector<std::string>{"Bleibt"}));
    OtherProgram check(catalogue_.table("AUTOR.DB"));
    EXPECT_EQ(check.integrity(), "ok");
}

} // namespace
} // namespace folix::test
