// print_bench: the purchase statistics and the whole book list on a
// catalogue of 32,767 books with 2,000 subjects (and as many authors,
// publishers and locations), each beside the least that the same work can
// cost:
//  - statistics: from OK in the date dialog (its close query) to the memo
//    shown with the report, beside the three statistics queries run by bare
//    SQLite over the same file plus the same text put into a QPlainTextEdit
//    and painted;
//  - the whole list in full form into a PDF file (the main form following
//    book by book), beside the same lines laid out by one QPainter loop into
//    a PDF with no data access.
// Runs under the offscreen platform; message boxes are recorded.
//
//   print_bench [runs]     (default 5)
#include "bench/bench_support.h"
#include "tests/support/temp_catalogue.h"

#include "catalogue/booklines.h"
#include "catalogue/listprint.h"
#include "catalogue/raviv.h"
#include "catalogue/stat.h"
#include "catalogue/ueber.h"
#include "catalogue/vonbis.h"
#include "catalogue/was.h"

#include "classlib/application.h"
#include "classlib/printing.h"
#include "classlib/query.h"
#include "classlib/table.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kBooks = 32767;
constexpr int kValues = 2000;

using bench::elapsedMs;
using bench::Figures;

void report(const char* what, const Figures& ours, const Figures& floor, const char* target) {
    std::printf("%-22s ours %9.1f ms (min %9.1f)   floor %9.1f ms (min %9.1f)   ratio %5.2f   "
                "target %s\n",
                what, ours.median(), ours.min(), floor.median(), floor.min(),
                floor.median() > 0 ? ours.median() / floor.median() : 0.0, target);
}

// The three statistics queries by bare SQLite: every row stepped, the four
// columns read. Returns the rows seen.
int bareQueries(sqlite3* db, double from, double to) {
    int rows = 0;
    for (const char* order : {"autor,titel", "verlag", "sachgebiet"}) {
        const std::string sql =
            std::string(
                "select * from RAVIV where (kaufdatum >= ?1 and kaufdatum <= ?2) order by ") +
            order + " asc";
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
        sqlite3_bind_double(s, 1, from);
        sqlite3_bind_double(s, 2, to);
        while (sqlite3_step(s) == SQLITE_ROW) {
            for (int c : {2, 10, 11, 13})
                (void)sqlite3_column_text(s, c);
            ++rows;
        }
        sqlite3_finalize(s);
    }
    return rows;
}

// The lines into a PDF by one painter loop, as the printer text file lays
// them out.
void paintLines(const QStringList& lines, const QString& path) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    QPainter painter(&printer);
    painter.setFont(classlib::printFont());
    const QFontMetricsF metrics(painter.font(), &printer);
    const QRect page = painter.viewport();
    const qreal lineHeight = metrics.lineSpacing();
    qreal y = 0;
    for (const QString& line : lines) {
        QString rest = line;
        do {
            qsizetype n = rest.size();
            if (n > 1 && metrics.horizontalAdvance(rest) > page.width())
                n = qsizetype(page.width() / metrics.horizontalAdvance(QLatin1Char('M')));
            if (y + lineHeight > page.height() && y > 0) {
                printer.newPage();
                y = 0;
            }
            painter.drawText(QPointF(0, y + metrics.ascent()), rest.left(n));
            y += lineHeight;
            rest = rest.mid(n);
        } while (!rest.isEmpty());
    }
}

} // namespace

int main(int argc, char** argv) {
    bench::useOffscreenPlatform();
    QApplication app(argc, argv);
    const int runs = bench::runsFrom(argc, argv, 5);
    try {
        folix::test::TempCatalogue catalogue({.books = kBooks, .usedPerLookup = kValues});
        bench::Session session;
        classlib::Application& application = session.application();
        application.createForm(Dudoze);
        application.createForm(WasDrucken);
        application.createForm(UeSchrift);
        application.createForm(VonBisZeit);
        application.createForm(Statistik);
        bench::showMainForm();
        std::printf("%d books, %d subjects, authors, publishers and locations, %d runs\n\n", kBooks,
                    kValues, runs);

        // Statistics over the whole period of the generated purchases.
        VonBisZeit->ui.VonEdit->setText(QStringLiteral("01.01.1900"));
        VonBisZeit->ui.BisEdit->setText(QStringLiteral("31.12.1995"));
        sqlite3* db = bench::openBare(catalogue.table("RAVIV.DB"), SQLITE_OPEN_READONLY);
        Figures stat, statFloor;
        QString memoText;
        int inPeriod = 0;
        for (int r = 0; r < runs; ++r) {
            QElapsedTimer t;
            t.start();
            bool canClose = true;
            VonBisZeit->FormCloseQuery(canClose);
            Statistik->show();
            Statistik->FormActivate();
            Statistik->ui.Memo1->viewport()->repaint();
            QCoreApplication::processEvents();
            stat.add(elapsedMs(t));
            memoText = Statistik->ui.Memo1->toPlainText();
            inPeriod = Statistik->StatFrage->recordCount();
            Statistik->hide();

            QPlainTextEdit edit;
            edit.resize(771, 431);
            edit.show();
            QCoreApplication::processEvents();
            t.start();
            bareQueries(db, VonBisZeit->GetVonWann(), VonBisZeit->GetBisWann());
            edit.setPlainText(memoText);
            edit.viewport()->repaint();
            QCoreApplication::processEvents();
            statFloor.add(elapsedMs(t));
        }
        sqlite3_close(db);
        std::printf("%-22s %d books in the period, %lld memo lines\n", "statistics", inPeriod,
                    static_cast<long long>(memoText.count(QLatin1Char('\n'))));
        report("statistics", stat, statFloor, "<= 1.5 x and < 300 ms");

        // The whole list in full form into a PDF file.
        QTemporaryDir dir;
        classlib::programPrinter().setOutputFormat(QPrinter::PdfFormat);
        WasDrucken->ui.DruckAlles->setChecked(true);
        UeSchrift->ui.USchrift->setText(QStringLiteral("Alle Bücher"));
        Figures list, listFloor;
        QStringList lines;
        for (int r = 0; r < runs; ++r) {
            classlib::programPrinter().setOutputFileName(dir.filePath(QStringLiteral("liste.pdf")));
            classlib::setPrintDialogAnswer(1);
            bench::closeWhenShown(WasDrucken);
            bench::closeWhenShown(UeSchrift);
            classlib::PrintDialog dialog(Dudoze);
            QElapsedTimer t;
            t.start();
            folix::ListPrint(*Dudoze->Buch, dialog);
            list.add(elapsedMs(t));

            if (lines.isEmpty()) {
                lines = folix::headingBlock(QStringLiteral("Alle Bücher"));
                Dudoze->Buch->first();
                const folix::BookTextReader reader(*Dudoze->Buch);
                for (int i = 0; i < kBooks; ++i, Dudoze->Buch->next())
                    lines += folix::bookLines(reader.read(), folix::ListForm::Full);
            }
            t.start();
            paintLines(lines, dir.filePath(QStringLiteral("schleife.pdf")));
            listFloor.add(elapsedMs(t));
        }
        std::printf("%-22s %lld lines\n", "whole list", static_cast<long long>(lines.size()));
        report("whole list, full form", list, listFloor, "<= 1.3 x");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "print_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
