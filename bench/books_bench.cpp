// books_bench: the main form's close (the store and the four purges of the
// lookup tables), the insertion's search for the highest book index and a
// lookup combo's exit check, on a catalogue of 32,767 books with four lookup
// tables of 2,000 values each, half of them used by no book. Each figure
// stands beside the same work done by a bare SQL statement on the same
// files in the same run; the close also beside its floor, one scan of the
// books into four hash sets and the deletions with their commits, and with
// the heap in use before and after it. Runs under the offscreen platform;
// message boxes are recorded, not shown.
//
//   books_bench [runs]     (default 5)
#include "bench/bench_support.h"
#include "tests/support/temp_catalogue.h"

#include "catalogue/bookindex.h"
#include "catalogue/raviv.h"

#include "classlib/application.h"
#include "classlib/datasource.h"
#include "classlib/field.h"
#include "classlib/table.h"

#include "engine/include/folixdb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <sqlite3.h>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kBooks = 32767;
constexpr int kUsedValues = 1000;   // per lookup table, each used by some book
constexpr int kUnusedValues = 1000; // per lookup table, used by no book

// The four lookup tables in the order of the close, with their book field.
struct Lookup {
    const char* file;
    const char* table; // the table inside the file
    const char* column;
    int position; // of the book field
    const char* stem;
};
const Lookup kLookups[] = {
    {"AUTOR.DB", "AUTOR", "Autor", 2, "Autor"},
    {"REGAL.DB", "REGAL", "Standort", 12, "Ort"},
    {"VERLAG.DB", "VERLAG", "Verlag", 13, "Verlag"},
    {"GEBIET.DB", "GEBIET", "Sachgebiet", 11, "Gebiet"},
};

// Value n of a lookup table: the used ones end in "a", the unused ones in
// "b", so that both kinds alternate in key order.
std::string lookupValue(const Lookup& l, int n, bool used) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%s %04d %s", l.stem, n, used ? "a" : "b");
    return buf;
}

void check(int rc, const char* what) {
    if (rc != FDB_OK)
        throw std::runtime_error(std::string(what) + ": " + fdb_errmsg());
}

// Fills the empty tables through the engine. Book b gets the index b
// (0 .. 32766: the insertion still finds a free index) and the used values
// in turn.
void fillCatalogue() {
    for (const Lookup& l : kLookups) {
        fdb_table* t = nullptr;
        check(fdb_table_open("folix", l.file, 0, &t), l.file);
        check(fdb_batch_begin(t), "batch");
        for (int n = 0; n < kUsedValues + kUnusedValues; ++n) {
            const std::string v = lookupValue(l, n / 2, n % 2 == 0);
            fdb_value value{};
            value.kind = FDB_TEXT;
            value.text = v.c_str();
            check(fdb_append(t, &value), l.file);
        }
        check(fdb_batch_commit(t), "commit");
        fdb_table_close(t);
    }
    fdb_table* t = nullptr;
    check(fdb_table_open("folix", "RAVIV.DB", 0, &t), "RAVIV.DB");
    check(fdb_batch_begin(t), "batch");
    for (int b = 0; b < kBooks; ++b) {
        fdb_value v[14] = {};
        v[0].kind = FDB_INT32;
        v[0].i = b;
        std::string texts[5];
        for (int i = 0; i < 4; ++i) {
            texts[i] = lookupValue(kLookups[i], (b * 7 + i) % kUsedValues, true);
            v[kLookups[i].position].kind = FDB_TEXT;
            v[kLookups[i].position].text = texts[i].c_str();
        }
        texts[4] = "Band " + std::to_string(b);
        v[3].kind = FDB_TEXT;
        v[3].text = texts[4].c_str();
        check(fdb_append(t, v), "RAVIV.DB");
    }
    check(fdb_batch_commit(t), "commit");
    fdb_table_close(t);
}

int rowCount(const char* file) {
    fdb_table* t = nullptr;
    check(fdb_table_open("folix", file, 1, &t), file);
    int32_t n = 0;
    check(fdb_record_count(t, &n), file);
    fdb_table_close(t);
    return n;
}

// The tables' files, kept aside and put back before each run that changes
// them. No table is open while they are copied.
class Pristine {
public:
    Pristine(std::string tables, std::string copy) : tables_(std::move(tables)), copy_(copy) {
        fs::create_directories(copy_);
        fs::copy(tables_, copy_, fs::copy_options::overwrite_existing);
    }
    void restore() const { fs::copy(copy_, tables_, fs::copy_options::overwrite_existing); }

private:
    std::string tables_, copy_;
};

// A bare SQLite connection to one table file with the engine's text order.
class Bare {
public:
    explicit Bare(const std::string& path) : db_(bench::openBare(path, SQLITE_OPEN_READWRITE)) {
        exec("PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;");
    }
    ~Bare() { sqlite3_close(db_); }
    Bare(const Bare&) = delete;
    Bare& operator=(const Bare&) = delete;

    void exec(const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string message = error ? error : "?";
            sqlite3_free(error);
            throw std::runtime_error(sql + ": " + message);
        }
    }
    sqlite3_stmt* prepare(const std::string& sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
            throw std::runtime_error(sql + ": " + sqlite3_errmsg(db_));
        return s;
    }
    sqlite3* db() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

// Counts the book moves that the main form follows (every record change of
// the book table reaches its controls through the same data source).
class MoveCounter : public QObject {
public:
    void setDataSource(classlib::DataSource* source) {
        disconnect(connection_);
        if (source)
            connection_ = connect(source, &classlib::DataSource::recordChanged, this,
                                  [this](classlib::Field* f) {
                                      if (!f)
                                          ++moves;
                                  });
    }
    int moves = 0;

private:
    QMetaObject::Connection connection_;
};

using bench::elapsedMs;
using bench::Figures;

// Bytes of the heap in use now.
double heapInUseMiB() {
    return double(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

// The floor of the close: the store of the changed book, one scan of the
// books that gathers the four fields' values in hash sets, and per lookup
// table the deletion of the values no book holds, committed.
void closeFloor(Bare& books, std::vector<std::unique_ptr<Bare>>& lookups) {
    books.exec("UPDATE RAVIV SET Titel = 'Geändert' WHERE rowid = 1");
    std::unordered_set<std::string> used[std::size(kLookups)];
    std::string columns;
    for (const Lookup& l : kLookups)
        columns += std::string(columns.empty() ? "" : ", ") + l.column;
    sqlite3_stmt* scan = books.prepare("SELECT " + columns + " FROM RAVIV");
    while (sqlite3_step(scan) == SQLITE_ROW)
        for (int i = 0; i < int(std::size(kLookups)); ++i)
            if (const auto* v = sqlite3_column_text(scan, i))
                used[i].emplace(reinterpret_cast<const char*>(v),
                                size_t(sqlite3_column_bytes(scan, i)));
    sqlite3_finalize(scan);
    for (size_t i = 0; i < std::size(kLookups); ++i) {
        const Lookup& l = kLookups[i];
        Bare& lookup = *lookups[i];
        lookup.exec("BEGIN IMMEDIATE");
        sqlite3_stmt* rows =
            lookup.prepare(std::string("SELECT rowid, ") + l.column + " FROM " + l.table);
        std::vector<sqlite3_int64> unused;
        while (sqlite3_step(rows) == SQLITE_ROW) {
            const auto* v = reinterpret_cast<const char*>(sqlite3_column_text(rows, 1));
            if (!v || !used[i].count(std::string(v, size_t(sqlite3_column_bytes(rows, 1)))))
                unused.push_back(sqlite3_column_int64(rows, 0));
        }
        sqlite3_finalize(rows);
        sqlite3_stmt* del =
            lookup.prepare(std::string("DELETE FROM ") + l.table + " WHERE rowid = ?");
        for (sqlite3_int64 rowid : unused) {
            sqlite3_bind_int64(del, 1, rowid);
            sqlite3_step(del);
            sqlite3_reset(del);
        }
        sqlite3_finalize(del);
        lookup.exec("COMMIT");
    }
}

void report(const char* what, const Figures& ours, const Figures& bare, const char* target) {
    std::printf("%-34s ours %9.3f ms (min %9.3f)   bare SQL %9.3f ms (min %9.3f)   ratio %6.1f   "
                "target %s\n",
                what, ours.median(), ours.min(), bare.median(), bare.min(),
                bare.median() > 0 ? ours.median() / bare.median() : 0.0, target);
}

// Makes the main form and runs its activation.
TDudoze& openMainForm(classlib::Application& app) {
    app.createForm(Dudoze);
    return bench::showMainForm();
}

void closeMainForm(classlib::Application& app) {
    app.destroyForms();
    Dudoze = nullptr;
}

} // namespace

int main(int argc, char** argv) {
    bench::useOffscreenPlatform();
    QApplication qapp(argc, argv);
    const int runs = bench::runsFrom(argc, argv, 5);
    try {
        folix::test::TempCatalogue catalogue;
        bench::Session session;
        classlib::Application& app = session.application();
        fillCatalogue();
        const Pristine pristine(catalogue.tablesDir(), catalogue.root() + "/pristine");
        const std::string dir = catalogue.tablesDir() + "/";
        std::printf("%d books, %d lookup tables of %d values (%d used by no book), %d runs\n\n",
                    kBooks, int(std::size(kLookups)), kUsedValues + kUnusedValues, kUnusedValues,
                    runs);

        // The close: a changed book is pending; the close query stores it,
        // the close purges the four lookup tables.
        Figures closeOurs, closeBare, closeFloorBare, heapBefore, heapAfter;
        int movesSeen = 0;
        for (int r = 0; r < runs; ++r) {
            pristine.restore();
            TDudoze& form = openMainForm(app);
            form.Buch->fieldByName(QStringLiteral("Titel"))->setText(QStringLiteral("Geändert"));
            MoveCounter counter;
            counter.setDataSource(form.BuchSource);
            heapBefore.add(heapInUseMiB());
            QElapsedTimer t;
            t.start();
            const bool closed = form.closeForm();
            closeOurs.add(elapsedMs(t));
            heapAfter.add(heapInUseMiB());
            movesSeen = counter.moves;
            counter.setDataSource(nullptr);
            if (!closed)
                throw std::runtime_error("the main form did not close");
            closeMainForm(app);
            for (const Lookup& l : kLookups)
                if (rowCount(l.file) != kUsedValues)
                    throw std::runtime_error(std::string("wrong purge of ") + l.file);
        }
        for (int r = 0; r < runs; ++r) {
            pristine.restore();
            Bare books(dir + "RAVIV.DB");
            std::vector<std::unique_ptr<Bare>> lookups;
            for (const Lookup& l : kLookups) {
                lookups.push_back(std::make_unique<Bare>(dir + l.file));
                lookups.back()->exec("ATTACH DATABASE '" + dir + "RAVIV.DB' AS books");
            }
            QElapsedTimer t;
            t.start();
            books.exec("UPDATE RAVIV SET Titel = 'Geändert' WHERE rowid = 1");
            for (size_t i = 0; i < std::size(kLookups); ++i) {
                const Lookup& l = kLookups[i];
                lookups[i]->exec(std::string("DELETE FROM ") + l.table + " WHERE " + l.column +
                                 " NOT IN (SELECT " + l.column + " FROM books.RAVIV)");
            }
            closeBare.add(elapsedMs(t));
        }
        for (int r = 0; r < runs; ++r) {
            pristine.restore();
            Bare books(dir + "RAVIV.DB");
            std::vector<std::unique_ptr<Bare>> lookups;
            for (const Lookup& l : kLookups)
                lookups.push_back(std::make_unique<Bare>(dir + l.file));
            QElapsedTimer t;
            t.start();
            closeFloor(books, lookups);
            closeFloorBare.add(elapsedMs(t));
            lookups.clear();
            for (const Lookup& l : kLookups)
                if (rowCount(l.file) != kUsedValues)
                    throw std::runtime_error(std::string("wrong floor purge of ") + l.file);
        }

        // The insertion and the exit check, on one main form.
        pristine.restore();
        TDudoze& form = openMainForm(app);
        Figures insertOurs, insertBare, scanOurs;
        for (int r = 0; r < runs * 4; ++r) {
            QElapsedTimer t;
            t.start();
            form.Datensatzeinfgen1Click();
            insertOurs.add(elapsedMs(t));
            if (form.BuchBuchindex->text() != QStringLiteral("32767"))
                throw std::runtime_error("wrong new book index");
            form.Buch->cancel();
            t.restart();
            folix::highestBookIndex(*form.Buch, *form.BuchBuchindex);
            scanOurs.add(elapsedMs(t));
        }
        {
            Bare books(dir + "RAVIV.DB");
            sqlite3_stmt* s = books.prepare("SELECT max(Buchindex) FROM RAVIV");
            for (int r = 0; r < runs * 4; ++r) {
                QElapsedTimer t;
                t.start();
                sqlite3_step(s);
                const int highest = sqlite3_column_int(s, 0);
                sqlite3_reset(s);
                insertBare.add(elapsedMs(t));
                if (highest != kBooks - 1)
                    throw std::runtime_error("wrong bare maximum");
            }
            sqlite3_finalize(s);
        }

        // The exit check of the author combo: the combo writes its text into
        // the book, then looks it up (a known value) or adds it (a new one).
        Figures knownOurs, newOurs, knownBare, newBare;
        const int checks = runs * 20;
        auto leaveAuthor = [&](const QString& text, Figures& figures) {
            form.ui.AutorCombo->setFocus();
            form.ui.AutorCombo->setEditText(QString());
            QTest::keyClicks(form.ui.AutorCombo, text);
            QElapsedTimer t;
            t.start();
            form.ui.Titel->setFocus();
            figures.add(elapsedMs(t));
        };
        form.Buch->edit();
        for (int r = 0; r < checks; ++r) {
            leaveAuthor(QString::fromStdString(lookupValue(kLookups[0], r % kUsedValues, true)),
                        knownOurs);
            leaveAuthor(QStringLiteral("Neu %1").arg(r, 4, 10, QLatin1Char('0')), newOurs);
        }
        if (!session.messages().shown().empty())
            throw std::runtime_error("a message box came up during the exit checks");
        closeMainForm(app);
        {
            Bare authors(dir + "AUTOR.DB");
            sqlite3_stmt* find = authors.prepare("SELECT 1 FROM AUTOR WHERE Autor = ?");
            sqlite3_stmt* add = authors.prepare("INSERT INTO AUTOR(Autor) VALUES(?)");
            for (int r = 0; r < checks; ++r) {
                const std::string known = lookupValue(kLookups[0], r % kUsedValues, true);
                QElapsedTimer t;
                t.start();
                sqlite3_bind_text(find, 1, known.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_step(find);
                sqlite3_reset(find);
                knownBare.add(elapsedMs(t));
                const std::string fresh = "Bare " + std::to_string(r);
                t.restart();
                sqlite3_bind_text(add, 1, fresh.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_step(add);
                sqlite3_reset(add);
                newBare.add(elapsedMs(t));
            }
            sqlite3_finalize(find);
            sqlite3_finalize(add);
        }

        report("close (store + four purges)", closeOurs, closeBare, "< 1000 ms");
        report("  beside one scan, four hash sets", closeOurs, closeFloorBare, "ratio <= 2");
        std::printf("%-34s before %7.1f MiB   after %7.1f MiB   (target: after <= before)\n",
                    "  heap in use around the close", heapBefore.median(), heapAfter.median());
        std::printf("%-34s %d\n", "  book moves the form followed", movesSeen);
        report("insertion (highest index + new)", insertOurs, insertBare, "< 100 ms");
        report("  highest index alone", scanOurs, insertBare, "< 100 ms");
        report("combo exit, known value", knownOurs, knownBare, "< 5 ms");
        report("combo exit, new value", newOurs, newBare, "< 5 ms");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "books_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
