// search_bench: the search on a catalogue of 32,767 books, from OK in the
// criteria dialog to the result form shown and idle, for a search by author
// and subject and for a purchase-date range that most books match. Beside it
// the floor: bare SQLite running the same SQL text with the same values on
// the same file, and a plain QTableView filled with the same rows; and the
// query alone (prepare, bind, run) against bare SQLite. Runs under the
// offscreen platform; message boxes are recorded, not shown.
//
//   search_bench [runs]     (default 15)
#include "bench/bench_support.h"
#include "tests/support/temp_catalogue.h"

#include "catalogue/raviv.h"
#include "catalogue/searchquery.h"
#include "catalogue/suchen.h"
#include "catalogue/suchsql.h"

#include "classlib/application.h"
#include "classlib/conversions.h"
#include "classlib/dbgrid.h"
#include "classlib/field.h"
#include "classlib/query.h"
#include "classlib/table.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kBooks = 32767;

using bench::elapsedMs;
using bench::Figures;

// One search case: what is typed into the dialog, and the same values for
// the bare run.
struct Case {
    const char* name;
    std::function<void(TSuchenDlg&)> fill;
};

// The rows of `sql` with `params` through a bare connection: prepare, bind by
// position, step every row reading all columns. Returns the author and title
// of each row.
std::vector<std::pair<std::string, std::string>>
bareRun(sqlite3* db, const std::string& sql, const std::vector<folix::SearchParam>& params) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
        throw std::runtime_error(sql + ": " + sqlite3_errmsg(db));
    for (int i = 0; i < int(params.size()); ++i) {
        const folix::SearchParam& p = params[size_t(i)];
        switch (p.kind) {
        case folix::ParamKind::Text:
            sqlite3_bind_text(s, i + 1, p.value.toString().toUtf8().constData(), -1,
                              SQLITE_TRANSIENT);
            break;
        case folix::ParamKind::Integer:
        case folix::ParamKind::SmallInt:
            sqlite3_bind_int64(s, i + 1, p.value.toInt());
            break;
        case folix::ParamKind::Date:
        case folix::ParamKind::Currency:
            sqlite3_bind_double(s, i + 1, p.value.toDouble());
            break;
        }
    }
    std::vector<std::pair<std::string, std::string>> rows;
    const int columns = sqlite3_column_count(s);
    while (sqlite3_step(s) == SQLITE_ROW) {
        // Each column read as what it holds, as the engine reads it.
        for (int c = 0; c < columns; ++c)
            switch (sqlite3_column_type(s, c)) {
            case SQLITE_INTEGER:
                (void)sqlite3_column_int64(s, c);
                break;
            case SQLITE_FLOAT:
                (void)sqlite3_column_double(s, c);
                break;
            case SQLITE_TEXT:
                (void)sqlite3_column_text(s, c);
                break;
            default:
                break;
            }
        const auto text = [s](int c) {
            const unsigned char* t = sqlite3_column_text(s, c);
            return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
        };
        rows.emplace_back(text(1), text(2));
    }
    sqlite3_finalize(s);
    return rows;
}

// A plain view of the rows: filled, shown and idle.
double plainView(const std::vector<std::pair<std::string, std::string>>& rows) {
    QElapsedTimer t;
    t.start();
    QStandardItemModel model(int(rows.size()), 2);
    model.setHorizontalHeaderLabels({QStringLiteral("Autor"), QStringLiteral("Titel")});
    for (int r = 0; r < int(rows.size()); ++r) {
        model.setItem(r, 0, new QStandardItem(QString::fromStdString(rows[size_t(r)].first)));
        model.setItem(r, 1, new QStandardItem(QString::fromStdString(rows[size_t(r)].second)));
    }
    QTableView view;
    view.setModel(&model);
    view.setGeometry(26, 123, 677, 161);
    view.show();
    double ms = 0;
    QTimer::singleShot(0, [&] {
        QCoreApplication::sendPostedEvents();
        ms = elapsedMs(t);
        QCoreApplication::exit(0);
    });
    QCoreApplication::exec();
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    bench::useOffscreenPlatform();
    QApplication qapp(argc, argv);
    const int runs = bench::runsFrom(argc, argv, 15);
    try {
        folix::test::TempCatalogue catalogue({.books = kBooks});
        // The tables as a user's are: not changed in the last seconds (the
        // engine trusts the stamps of settled files only).
        std::this_thread::sleep_for(std::chrono::seconds(3));
        bench::Session session;
        classlib::Application& app = session.application();
        app.createForm(Dudoze);
        app.createForm(SuchenDlg);
        app.createForm(SuchErg);
        bench::showMainForm();

        const QString author = Dudoze->Buch->fieldByName(QStringLiteral("Autor"))->text();
        const QString subject = Dudoze->Buch->fieldByName(QStringLiteral("Sachgebiet"))->text();
        const Case cases[] = {
            {"author and subject",
             [&](TSuchenDlg& d) {
                 d.ui.AutorLookup->setText(author);
                 d.ui.SachgebietLookup->setText(subject);
                 d.ui.TitelLookup->setFocus();
             }},
            {"purchase dates 1966-1995",
             [](TSuchenDlg& d) {
                 d.ui.VonDEdit->setText(QStringLiteral("01.01.1966"));
                 d.ui.BisDEdit->setText(QStringLiteral("31.12.1995"));
                 d.ui.TitelLookup->setFocus();
             }},
        };

        // The engine's text order and page cache.
        sqlite3* bare = bench::openBare(catalogue.table("RAVIV.DB"), SQLITE_OPEN_READONLY);
        sqlite3_exec(bare, "PRAGMA cache_size=-16384", nullptr, nullptr, nullptr);
        sqlite3_exec(bare, "CREATE TEMP VIEW libri AS SELECT * FROM main.RAVIV", nullptr, nullptr,
                     nullptr);

        std::printf("%d books, %d runs; medians in ms\n\n", kBooks, runs);
        std::printf("%-26s %6s %9s %9s %9s %9s %7s %9s %9s %7s\n", "search", "rows", "OK-shown",
                    "bare SQL", "plain vw", "floor", "x floor", "query", "bare SQL", "x bare");
        for (const Case& c : cases) {
            Figures ours, query, bareSql, view;
            int rows = 0;
            for (int r = 0; r < runs; ++r) {
                QElapsedTimer t;
                double shown = -1;
                const auto previous = SuchErg->onActivate;
                SuchErg->onActivate = [&] {
                    previous();
                    QTimer::singleShot(0, [&] {
                        QCoreApplication::sendPostedEvents();
                        shown = elapsedMs(t);
                        rows = SuchErg->ui.SuchErgTab->rowCount();
                        SuchErg->closeForm();
                    });
                };
                QTimer::singleShot(0, [&] {
                    c.fill(*SuchenDlg);
                    // The dialog as the user sees it before OK: activated
                    // and painted with the criteria.
                    for (int i = 0; i < 2; ++i)
                        QCoreApplication::processEvents();
                    t.start();
                    QTest::keyClick(SuchenDlg->ui.TitelLookup, Qt::Key_Return);
                });
                Dudoze->Suchen1Click();
                SuchErg->onActivate = previous;
                if (shown < 0)
                    throw std::runtime_error("the result form was not shown");
                ours.add(shown);

                const std::vector<folix::SearchParam> params = folix::searchParams(
                    folix::Search, {SuchenDlg->GetVonDatum(), SuchenDlg->GetBisDatum(),
                                    SuchenDlg->GetVonPreis(), SuchenDlg->GetBisPreis()});
                {
                    classlib::Query q;
                    q.setDatabaseName(QStringLiteral("folix"));
                    QElapsedTimer tq;
                    tq.start();
                    q.setSql(folix::Search.ResultSql);
                    for (int i = 0; i < q.paramCount(); ++i) {
                        const folix::SearchParam& p = params[size_t(i)];
                        if (p.kind == folix::ParamKind::Text)
                            q.param(i).setAsString(p.value.toString());
                        else if (p.kind == folix::ParamKind::Date)
                            q.param(i).setAsDate(p.value.toDouble());
                        else if (p.kind == folix::ParamKind::Currency)
                            q.param(i).setAsCurrency(p.value.toDouble());
                        else
                            q.param(i).setAsInteger(p.value.toInt());
                    }
                    q.open();
                    query.add(elapsedMs(tq));
                }
                QElapsedTimer tb;
                tb.start();
                const auto found = bareRun(bare, folix::Search.ResultSql.toStdString(), params);
                bareSql.add(elapsedMs(tb));
                if (int(found.size()) != rows)
                    throw std::runtime_error("bare SQL found another number of rows");
                view.add(plainView(found));
            }
            const double floor = bareSql.median() + view.median();
            std::printf("%-26s %6d %9.2f %9.2f %9.2f %9.2f %7.2f %9.2f %9.2f %7.2f\n", c.name, rows,
                        ours.median(), bareSql.median(), view.median(), floor,
                        ours.median() / floor, query.median(), bareSql.median(),
                        query.median() / bareSql.median());
        }
        sqlite3_close(bare);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "search_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
