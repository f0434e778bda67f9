// engine_bench: the engine beside a bare SQLite statement loop on the same
// file, over a generated catalogue of 32767 books. Prints the times and the
// ratio engine / bare for each pair. Not run by ctest. The bare connection
// has the engine's page cache size, so that the ratio is the engine's own
// cost.
//
//   walk    first to last through the cursor, reading every field; the
//           cursor's snapshot of the table is read at the first walk and
//           then reused while the table is unchanged
//   fresh   the same, each time after another program changed the table
//           (the snapshot is read again each time)
//   seek    key search on author and title, reading the row found
//   search  the search query with author and purchase-date range: prepare,
//           bind, run and read, the same text each time (a search repeated)
//   newtext the same with a text not prepared before (a new combination of
//           criteria): leading blanks differ from one run to the next
//   query   a purchase-date range over all books, ordered by author, title
#include "engine/include/folixdb.h"
#include "engine/src/collation.h"
#include "tests/support/temp_catalogue.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <sqlite3.h>
#include <thread>

#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr const char* kColumns = "Buchindex, Buchnummer, Autor, Titel, Titelorg, Stichwort, Isbn, "
                                 "Jahr, Auflage, Kaufdatum, Preis, Sachgebiet, Standort, Verlag";
constexpr const char* kSearch =
    "select * from libri where autor = :autor and (kaufdatum >= :VonDatum and kaufdatum <= "
    ":BisDatum ) order by autor,titel asc";
constexpr const char* kAll = "select * from libri where (kaufdatum >= :VonDatum and kaufdatum <= "
                             ":BisDatum ) order by autor,titel asc";
constexpr double kFrom = 717000, kTo = 729000; // 1964 .. 1997: every dated book

struct Setup {
    std::unique_ptr<folix::test::TempCatalogue> catalogue;
    fdb_table* books = nullptr; // open all along, as in the catalogue program
    sqlite3* other = nullptr;   // another program that writes
    sqlite3* db = nullptr;
    std::vector<std::pair<std::string, std::string>> keys; // author, title of every 33rd book
};

Setup& setup() {
    static Setup s = [] {
        Setup s;
        folix::test::TempCatalogue::Options o;
        o.books = 32767;
        s.catalogue = std::make_unique<folix::test::TempCatalogue>(o);
        const EngineEnvironment env = folix::test::TempCatalogue::environment();
        if (DBIINITFN(FDB_INTERFACE_VERSION, &env) != FDB_OK ||
            fdb_table_open("folix", "RAVIV.DB", 1, &s.books) != FDB_OK)
            throw std::runtime_error(fdb_errmsg());
        fdb_table* books = s.books;
        if (sqlite3_open_v2(s.catalogue->table("RAVIV.DB").c_str(), &s.db, SQLITE_OPEN_READONLY,
                            nullptr) != SQLITE_OK ||
            fdb::registerGermanCollation(s.db) != SQLITE_OK ||
            sqlite3_exec(s.db, "PRAGMA cache_size=-16384", nullptr, nullptr, nullptr) !=
                SQLITE_OK ||
            sqlite3_exec(s.db, "CREATE TEMP VIEW libri AS SELECT * FROM main.RAVIV", nullptr,
                         nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open the table with SQLite");
        fdb_first(books);
        for (int i = 0; !fdb_eof(books); ++i) {
            if (i % 33 == 0) {
                fdb_value a{}, t{};
                fdb_get(books, 2, &a);
                fdb_get(books, 3, &t);
                s.keys.emplace_back(a.text, t.kind == FDB_TEXT ? t.text : "");
            }
            fdb_next(books);
        }
        if (sqlite3_open(s.catalogue->table("RAVIV.DB").c_str(), &s.other) != SQLITE_OK ||
            fdb::registerGermanCollation(s.other) != SQLITE_OK)
            throw std::runtime_error("cannot open the table for writing");
        // The tables as a user's are: not changed in the last seconds.
        std::this_thread::sleep_for(std::chrono::seconds(3));
        return s;
    }();
    return s;
}

// Reads every field of the current row the way a caller would.
double readEngineRow(fdb_table* t) {
    double sum = 0;
    for (int i = 0; i < 14; ++i) {
        fdb_value v{};
        fdb_get(t, i, &v);
        sum += v.kind == FDB_TEXT ? static_cast<double>(v.text[0]) : v.d + v.i;
    }
    return sum;
}

double readSqliteRow(sqlite3_stmt* s, int first) {
    double sum = 0;
    for (int i = first; i < first + 14; ++i) {
        switch (sqlite3_column_type(s, i)) {
        case SQLITE_TEXT:
            sum += static_cast<double>(sqlite3_column_text(s, i)[0]);
            break;
        case SQLITE_NULL:
            break;
        default:
            sum += sqlite3_column_double(s, i);
        }
    }
    return sum;
}

sqlite3_stmt* prepareBare(const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(setup().db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(setup().db));
    return s;
}

fdb_table* openBooks() {
    fdb_table* t = nullptr;
    if (fdb_table_open("folix", "RAVIV.DB", 1, &t) != FDB_OK)
        throw std::runtime_error(fdb_errmsg());
    return t;
}

int walk(fdb_table* t) {
    double sum = 0;
    int rows = 0;
    for (fdb_first(t); !fdb_eof(t); fdb_next(t), ++rows)
        sum += readEngineRow(t);
    benchmark::DoNotOptimize(sum);
    return rows;
}

void BM_WalkEngine(benchmark::State& state) {
    fdb_table* t = openBooks();
    for (auto _ : state)
        state.counters["rows"] = walk(t);
    fdb_table_close(t);
}

void BM_FreshEngine(benchmark::State& state) {
    fdb_table* t = openBooks();
    for (auto _ : state) {
        state.PauseTiming();
        if (sqlite3_exec(setup().other,
                         "UPDATE RAVIV SET Auflage = CASE WHEN "
                         "Auflage IS NULL THEN 'x' END WHERE rowid = 1",
                         nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(setup().other));
        state.ResumeTiming();
        state.counters["rows"] = walk(t);
    }
    fdb_table_close(t);
}

void BM_WalkBare(benchmark::State& state) {
    sqlite3_stmt* s = prepareBare(std::string("SELECT rowid, ") + kColumns +
                                  " FROM RAVIV ORDER BY Autor, Titel, rowid");
    for (auto _ : state) {
        double sum = 0;
        int rows = 0;
        sqlite3_reset(s);
        while (sqlite3_step(s) == SQLITE_ROW) {
            sum += readSqliteRow(s, 1);
            ++rows;
        }
        benchmark::DoNotOptimize(sum);
        state.counters["rows"] = rows;
    }
    sqlite3_finalize(s);
}

void BM_SeekEngine(benchmark::State& state) {
    fdb_table* t = openBooks();
    const auto& keys = setup().keys;
    for (auto _ : state) {
        double sum = 0;
        for (const auto& [author, title] : keys) {
            fdb_value k[2] = {};
            k[0].kind = k[1].kind = FDB_TEXT;
            k[0].text = author.c_str();
            k[1].text = title.c_str();
            int found = 0;
            fdb_seek(t, 2, k, &found);
            sum += readEngineRow(t);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["keys"] = static_cast<double>(keys.size());
    fdb_table_close(t);
}

void BM_SeekBare(benchmark::State& state) {
    sqlite3_stmt* s = prepareBare(std::string("SELECT rowid, ") + kColumns +
                                  " FROM RAVIV WHERE Autor = ? AND Titel = ? ORDER BY Autor, "
                                  "Titel, rowid LIMIT 1");
    const auto& keys = setup().keys;
    for (auto _ : state) {
        double sum = 0;
        for (const auto& [author, title] : keys) {
            sqlite3_reset(s);
            sqlite3_bind_text(s, 1, author.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_text(s, 2, title.c_str(), -1, SQLITE_STATIC);
            if (sqlite3_step(s) == SQLITE_ROW)
                sum += readSqliteRow(s, 1);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["keys"] = static_cast<double>(keys.size());
    sqlite3_finalize(s);
}

// The text of run `n`: with `vary`, 0 to 31 leading blanks, so that no
// text comes again among the last few.
std::string textOfRun(const char* sql, bool vary, int n) {
    return vary ? std::string(static_cast<std::size_t>(n % 32), ' ') + sql : std::string(sql);
}

// The query through the engine: prepare, bind, run, read every row.
void runEngineQuery(benchmark::State& state, const char* sql, bool withAuthor, bool vary = false) {
    const std::string& author = setup().keys[7].first;
    int n = 0;
    for (auto _ : state) {
        const std::string text = textOfRun(sql, vary, n++);
        fdb_query* q = nullptr;
        if (fdb_query_prepare("folix", text.c_str(), &q) != FDB_OK)
            throw std::runtime_error(fdb_errmsg());
        int p = 0;
        fdb_value v{};
        if (withAuthor) {
            v.kind = FDB_TEXT;
            v.text = author.c_str();
            fdb_query_bind(q, p++, &v);
        }
        v = fdb_value{};
        v.kind = FDB_DATE;
        v.d = kFrom;
        fdb_query_bind(q, p++, &v);
        v.d = kTo;
        fdb_query_bind(q, p++, &v);
        fdb_table* r = nullptr;
        if (fdb_query_run(q, &r) != FDB_OK)
            throw std::runtime_error(fdb_errmsg());
        double sum = 0;
        int rows = 0;
        for (; !fdb_eof(r); fdb_next(r), ++rows)
            sum += readEngineRow(r);
        benchmark::DoNotOptimize(sum);
        fdb_table_close(r);
        fdb_query_close(q);
        state.counters["rows"] = rows;
    }
}

void runBareQuery(benchmark::State& state, const char* sql, bool withAuthor, bool vary = false) {
    const std::string& author = setup().keys[7].first;
    int n = 0;
    for (auto _ : state) {
        sqlite3_stmt* s = prepareBare(textOfRun(sql, vary, n++));
        int p = 1;
        if (withAuthor)
            sqlite3_bind_text(s, p++, author.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_double(s, p++, kFrom);
        sqlite3_bind_double(s, p++, kTo);
        double sum = 0;
        int rows = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            sum += readSqliteRow(s, 0);
            ++rows;
        }
        benchmark::DoNotOptimize(sum);
        sqlite3_finalize(s);
        state.counters["rows"] = rows;
    }
}

void BM_SearchEngine(benchmark::State& state) {
    runEngineQuery(state, kSearch, true);
}
void BM_SearchBare(benchmark::State& state) {
    runBareQuery(state, kSearch, true);
}
void BM_NewTextEngine(benchmark::State& state) {
    runEngineQuery(state, kSearch, true, true);
}
void BM_NewTextBare(benchmark::State& state) {
    runBareQuery(state, kSearch, true, true);
}
void BM_QueryEngine(benchmark::State& state) {
    runEngineQuery(state, kAll, false);
}
void BM_QueryBare(benchmark::State& state) {
    runBareQuery(state, kAll, false);
}

BENCHMARK(BM_WalkEngine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreshEngine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeekEngine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeekBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchEngine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchBare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NewTextEngine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NewTextBare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QueryEngine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueryBare)->Unit(benchmark::kMillisecond);

// Keeps each run's time per iteration so that the ratios can be printed.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs) {
            // One time per benchmark: the median when repeated, else the run.
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median")
                continue;
            times[r.run_name.function_name] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    setup();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nengine / bare sqlite3 (targets: walk and query within 2x; search and newtext,\n"
                "prepare, bind and run, within 1.3x)\n");
    const std::pair<const char*, const char*> pairs[] = {
        {"Walk", "Walk"},     {"Fresh", "Walk"},      {"Seek", "Seek"},
        {"Search", "Search"}, {"NewText", "NewText"}, {"Query", "Query"}};
    for (const auto& [engine, bare] : pairs) {
        const char* pair = engine;
        const auto e = reporter.times.find(std::string("BM_") + engine + "Engine");
        const auto b = reporter.times.find(std::string("BM_") + bare + "Bare");
        if (e != reporter.times.end() && b != reporter.times.end() && b->second > 0)
            std::printf("  %-7s %.2fx\n", pair, e->second / b->second);
    }
    fdb_table_close(setup().books);
    sqlite3_close(setup().other);
    DBIEXIT();
    setup().catalogue.reset();
    return 0;
}
