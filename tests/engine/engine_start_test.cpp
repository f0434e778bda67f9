// Starting and stopping the engine, and calls outside a started engine.
#include "tests/engine/engine_fixture.h"

#include <cstring>

namespace folix::test {
namespace {

// Unlike EngineTest, this fixture does not start the engine: each test does that itself, so it can
// check the state before, between and after. One engine serves the whole process and a second
// start is refused, so a test that left it running would spoil the next one. The tests follow
// return codes, the last error and open handles across these starts and stops.
class EngineStartTest : public ::testing::Test {
protected:
    // Runs after every test, also when the engine is already stopped; the error is ignored then.
    // The body runs before catalogue_ is destroyed, so the engine lets go of the tables first.
    ~EngineStartTest() override { DBIEXIT(); }
    TempCatalogue catalogue_;
};

struct VersionCase {
    const char* name;
    uint16_t version;
    int expected;
};

class VersionTest : public EngineStartTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(VersionTest, OnlyVersion119Starts) {
    const EngineEnvironment env = TempCatalogue::environment();
    EXPECT_EQ(DBIINITFN(GetParam().version, &env), GetParam().expected);
    EXPECT_EQ(fdb_errcode(), GetParam().expected);
}

// Versions just below and just above are both refused: the number must match exactly and is not a
// minimum.
INSTANTIATE_TEST_SUITE_P(Versions, VersionTest,
                         ::testing::Values(VersionCase{"v119", 119, FDB_OK},
                                           VersionCase{"v118", 118, FDB_ERR_VERSION},
                                           VersionCase{"v120", 120, FDB_ERR_VERSION},
                                           VersionCase{"v0", 0, FDB_ERR_VERSION}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineStartTest, EnvironmentMustBeGiven) {
    EXPECT_EQ(DBIINITFN(FDB_INTERFACE_VERSION, nullptr), FDB_ERR_ENVIRONMENT);
    EXPECT_STRNE(fdb_errmsg(), "");
    EngineEnvironment env = TempCatalogue::environment();
    // Fills the whole field, so no zero is left to end the text and the engine must refuse it
    // rather than read on.
    std::memset(env.ClientName, 'x', sizeof env.ClientName); // not zero-ended
    EXPECT_EQ(DBIINITFN(FDB_INTERFACE_VERSION, &env), FDB_ERR_ENVIRONMENT);
    // Both refused starts leave the engine stopped. The null result pointer does not matter here,
    // as the missing start is reported first.
    EXPECT_EQ(fdb_table_open("folix", "RAVIV.DB", 0, nullptr), FDB_ERR_NOT_STARTED);
}

TEST_F(EngineStartTest, StartTwiceAndStopTwice) {
    const EngineEnvironment env = TempCatalogue::environment();
    ASSERT_EQ(DBIINITFN(FDB_INTERFACE_VERSION, &env), FDB_OK);
    // The refused second start leaves the running engine alone, so the stop that follows succeeds.
    EXPECT_EQ(DBIINITFN(FDB_INTERFACE_VERSION, &env), FDB_ERR_STARTED);
    EXPECT_EQ(DBIEXIT(), FDB_OK);
    EXPECT_EQ(DBIEXIT(), FDB_ERR_NOT_STARTED);
    EXPECT_EQ(fdb_errcode(), FDB_ERR_NOT_STARTED);
    EXPECT_EQ(DBIINITFN(FDB_INTERFACE_VERSION, &env), FDB_OK);
}

TEST_F(EngineStartTest, CallsBeforeTheStartFail) {
    // A value other than null, so that the check below shows the failed call clearing it.
    fdb_table* t = reinterpret_cast<fdb_table*>(1);
    EXPECT_EQ(fdb_table_open("folix", "RAVIV.DB", 0, &t), FDB_ERR_NOT_STARTED);
    EXPECT_EQ(t, nullptr);
    EXPECT_EQ(fdb_add_alias(0, "x", nullptr, "PATH:/tmp", 0), FDB_ERR_NOT_STARTED);
    char buf[16];
    EXPECT_EQ(fdb_alias_directory("folix", buf, sizeof buf), FDB_ERR_NOT_STARTED);
    fdb_query* q = nullptr;
    EXPECT_EQ(fdb_query_prepare("folix", "select * from libri", &q), FDB_ERR_NOT_STARTED);
}

// DBIEXIT closes the handles still open; they then fail without harm and
// are freed by their close functions.
TEST_F(EngineStartTest, StopClosesOpenHandles) {
    const EngineEnvironment env = TempCatalogue::environment();
    ASSERT_EQ(DBIINITFN(FDB_INTERFACE_VERSION, &env), FDB_OK);
    fdb_table* t = nullptr;
    ASSERT_EQ(fdb_table_open("folix", "AUTOR.DB", 0, &t), FDB_OK);
    ASSERT_EQ(fdb_batch_begin(t), FDB_OK);
    // The batch is left open on purpose; the row count at the end shows that this row was not
    // kept.
    ASSERT_EQ(appendValue(t, "Offen"), FDB_OK);
    fdb_query* q = nullptr;
    ASSERT_EQ(fdb_query_prepare("folix", "select * from libri", &q), FDB_OK);
    ASSERT_EQ(DBIEXIT(), FDB_OK);
    EXPECT_EQ(fdb_first(t), FDB_ERR_NOT_STARTED);
    // A dead handle reports eof, so a loop that runs until eof ends instead of turning for ever.
    EXPECT_EQ(fdb_eof(t), 1);
    ASSERT_EQ(DBIINITFN(FDB_INTERFACE_VERSION, &env), FDB_OK);
    EXPECT_EQ(fdb_first(t), FDB_ERR_MISUSE); // a handle of the engine before
    EXPECT_EQ(fdb_errcode(), FDB_ERR_MISUSE);
    int n = 0;
    // A query handle is outdated by the stop in the same way as a table handle.
    EXPECT_EQ(fdb_query_param_count(q, &n), FDB_ERR_MISUSE);
    fdb_table_close(t);
    fdb_table_close(t); // unknown by now: ignored
    fdb_query_close(q);
    fdb_table* again = nullptr;
    ASSERT_EQ(fdb_table_open("folix", "AUTOR.DB", 0, &again), FDB_OK);
    // Starts at -1 so that the 0 below must come from the call.
    int32_t rows = -1;
    EXPECT_EQ(fdb_record_count(again, &rows), FDB_OK);
    EXPECT_EQ(rows, 0); // the batch open at the stop was dropped
    fdb_table_close(again);
}

TEST_F(EngineStartTest, NullArgumentsAreRefused) {
    const EngineEnvironment env = TempCatalogue::environment();
    ASSERT_EQ(DBIINITFN(FDB_INTERFACE_VERSION, &env), FDB_OK);
    // A null handle is a misuse; with a valid handle, a null value or result pointer is a bad
    // argument, as the calls below show.
    EXPECT_EQ(fdb_first(nullptr), FDB_ERR_MISUSE);
    EXPECT_EQ(fdb_bof(nullptr), 1);
    // The handle is checked before the value, so the null handle decides the code although both
    // are null.
    EXPECT_EQ(fdb_query_bind(nullptr, 0, nullptr), FDB_ERR_MISUSE);
    fdb_table* t = nullptr;
    EXPECT_EQ(fdb_table_open(nullptr, "RAVIV.DB", 0, &t), FDB_ERR_ARGUMENT);
    ASSERT_EQ(fdb_table_open("folix", "RAVIV.DB", 0, &t), FDB_OK);
    EXPECT_EQ(fdb_get(t, 0, nullptr), FDB_ERR_ARGUMENT);
    EXPECT_EQ(fdb_update(t, nullptr), FDB_ERR_ARGUMENT);
    EXPECT_EQ(fdb_seek(t, 1, nullptr, nullptr), FDB_ERR_ARGUMENT);
    fdb_table_close(t);
}

} // namespace
} // namespace folix::test
