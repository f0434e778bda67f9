// Helpers of the engine tests: a started engine over a temporary catalogue,
// and short ways to read and write rows through the C interface.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/include/folixdb.h"
#include "engine/src/collation.h"
#include "tests/support/temp_catalogue.h"

#include <sqlite3.h>

namespace folix::test {

// Starts the engine over a TempCatalogue; stops it at the end.
class EngineTest : public ::testing::Test {
protected:
    explicit EngineTest(TempCatalogue::Options options = {}) : catalogue_(options) {
        const EngineEnvironment env = TempCatalogue::environment();
        started_ = DBIINITFN(FDB_INTERFACE_VERSION, &env) == FDB_OK;
    }
    ~EngineTest() override {
        for (fdb_table* t : open_)
            fdb_table_close(t);
        if (started_)
            DBIEXIT();
    }
    void SetUp() override { ASSERT_TRUE(started_) << fdb_errmsg(); }

    // Opens a table of the alias "folix"; closed at the end of the test.
    fdb_table* open(const char* file, int readOnly = 0) {
        fdb_table* t = nullptr;
        const int rc = fdb_table_open("folix", file, readOnly, &t);
        EXPECT_EQ(rc, FDB_OK) << fdb_errmsg();
        if (t)
            open_.push_back(t);
        return t;
    }
    // Runs `statements` on the table file `file` as another program would:
    // a connection of its own, outside the engine.
    void byOtherProgram(const std::string& file, const char* statements) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(catalogue_.table(file).c_str(), &db), SQLITE_OK);
        fdb::registerGermanCollation(db);
        EXPECT_EQ(sqlite3_exec(db, statements, nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    // Keeps a handle to close at the end.
    fdb_table* keep(fdb_table* t) {
        if (t)
            open_.push_back(t);
        return t;
    }

    TempCatalogue catalogue_;
    bool started_ = false;
    std::vector<fdb_table*> open_;
};

inline fdb_value text(const char* s) {
    fdb_value v{};
    v.kind = FDB_TEXT;
    v.text = s;
    return v;
}
inline fdb_value integer(int kind, int32_t i) {
    fdb_value v{};
    v.kind = kind;
    v.i = i;
    return v;
}
inline fdb_value real(int kind, double d) {
    fdb_value v{};
    v.kind = kind;
    v.d = d;
    return v;
}

// The text of field `pos` of the current row ("" for no value, "<err>" on failure).
inline std::string textAt(fdb_table* t, int pos) {
    fdb_value v{};
    if (fdb_get(t, pos, &v) != FDB_OK)
        return "<err>";
    return v.kind == FDB_TEXT ? v.text : "";
}

inline int32_t count(fdb_table* t) {
    int32_t n = -1;
    EXPECT_EQ(fdb_record_count(t, &n), FDB_OK) << fdb_errmsg();
    return n;
}

// A book with the required fields filled; author and title as given.
struct Book {
    int32_t index = 1;
    std::string author = "Autor";
    std::string title = "Titel";
    std::string subject = "Roman";
    std::string location = "Flur";
    std::string publisher = "Verlag";
};

inline int appendBook(fdb_table* t, const Book& b) {
    fdb_value v[14] = {};
    v[0] = integer(FDB_INT32, b.index);
    v[2] = text(b.author.c_str());
    v[3] = text(b.title.c_str());
    v[11] = text(b.subject.c_str());
    v[12] = text(b.location.c_str());
    v[13] = text(b.publisher.c_str());
    return fdb_append(t, v);
}

inline int appendValue(fdb_table* t, const char* value) {
    const fdb_value v = text(value);
    return fdb_append(t, &v);
}

// Field `pos` of every row from first to last.
inline std::vector<std::string> column(fdb_table* t, int pos) {
    std::vector<std::string> out;
    EXPECT_EQ(fdb_first(t), FDB_OK);
    while (!fdb_eof(t)) {
        out.push_back(textAt(t, pos));
        EXPECT_EQ(fdb_next(t), FDB_OK);
    }
    return out;
}

} // namespace folix::test
