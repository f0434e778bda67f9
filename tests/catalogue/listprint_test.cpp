// The printed book lists: the whole list from the main form's menu and the
// list print over a query result, the lines compared exactly through the
// recording printer.
#include "tests/catalogue/print_fixture.h"

#include "catalogue/booklines.h"
#include "catalogue/listprint.h"
#include "catalogue/raviv.h"
#include "catalogue/stat.h"
#include "catalogue/ueber.h"
#include "catalogue/vonbis.h"
#include "catalogue/was.h"

#include "classlib/dbnavigator.h"
#include "classlib/errors.h"
#include "classlib/query.h"
#include "classlib/table.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

using classlib::DataSetState;
using folix::test::Book;
using folix::test::book;
using folix::test::CatalogueFixture;
using folix::test::RecordingPrint;
using folix::test::shownBoxes;

namespace {

// Written as shownBoxes reports a box: the caption, a bar, then the text. The later bar in
// "Bearbeiten|Suchen" is part of the text itself.
const QString kQuestion = QStringLiteral(
    "Bestätigen|Über diesen Menüpunkt können Sie eine Liste aller Ihrer Bücher ausdrucken. "
    "Sollten Sie Teillisten benötigen, verwenden Sie bitte die Option \"Drucken\" im Menüpunkt "
    "\"Bearbeiten|Suchen\" .");

// Three books; in index order Böll, Grass, Mann.
std::vector<Book> threeBooks() {
    // Böll has a value in each printed field, so the full form can be checked for number and date
    // formats: 12.5 prints as "12,50" and the date as "18.04.1971".
    Book boell = book(3, "Böll", "Billard um halb zehn");
    boell.number = QStringLiteral("B-3");
    boell.titleOrg = QStringLiteral("Billard");
    boell.remark = QStringLiteral("signiert");
    boell.isbn = QStringLiteral("3-462");
    boell.edition = QStringLiteral("2.");
    boell.published = 1959;
    boell.bought = QDate(1971, 4, 18);
    boell.price = 12.5;
    boell.publisher = QStringLiteral("Kiwi");
    Book grass = book(1, "Grass", ""); // no title, no price
    Book mann = book(2, "Mann", "Zauberberg");
    mann.location = QStringLiteral("Keller");
    // Handed over in the order of their numbers, 1, 2, 3. The printed order Böll, Grass, Mann
    // therefore has to come from sorting by author, not from the order of storing.
    return {grass, mann, boell};
}

// Three lines a book, the last one blank, which is where the factor 3 in the line counts of the
// tests comes from. An empty title still prints its label and the blank after it.
QStringList shortLines() {
    return {" Autor : Böll          Titel : Billard um halb zehn",
            " Standort : Flur",
            "",
            " Autor : Grass          Titel : ",
            " Standort : Flur",
            "",
            " Autor : Mann          Titel : Zauberberg",
            " Standort : Keller",
            ""};
}

// Eight lines a book, ending in two blank ones, so mid(0, 16) cuts out exactly Böll and Grass.
// Empty fields keep their labels, and "Verlag", "Roman" and "Flur" show up where threeBooks sets
// nothing else.
QStringList fullLines() {
    return {
        " Autor : Böll          Titel : Billard um halb zehn",
        "",
        " Buchindex : 3          Buchnummer : B-3          Orginaltitel : Billard",
        " Verlag : Kiwi          Sachgebiet : Roman          Standort : Flur",
        " Auflage : 2.          Bemerkung : signiert",
        " ISBN-Nr. : 3-462          Erscheinungsjahr : 1959          Kaufdatum : 18.04.1971      "
        "    Preis : 12,50",
        "",
        "",
        " Autor : Grass          Titel : ",
        "",
        " Buchindex : 1          Buchnummer :           Orginaltitel : ",
        " Verlag : Verlag          Sachgebiet : Roman          Standort : Flur",
        " Auflage :           Bemerkung : ",
        " ISBN-Nr. :           Erscheinungsjahr :           Kaufdatum :           Preis : ",
        "",
        "",
        " Autor : Mann          Titel : Zauberberg",
        "",
        " Buchindex : 2          Buchnummer :           Orginaltitel : ",
        " Verlag : Verlag          Sachgebiet : Roman          Standort : Keller",
        " Auflage :           Bemerkung : ",
        " ISBN-Nr. :           Erscheinungsjahr :           Kaufdatum :           Preis : ",
        "",
        "",
    };
}

// The heading block takes six lines with the heading itself on the third, so the first book line
// of a job has index 6.
QStringList withHeading(const QString& heading, const QStringList& lines) {
    return folix::headingBlock(heading) + lines;
}

// What the two dialogs of the list print are to do when they are shown.
struct DialogScript {
    bool full = false;      // click DruckAlles (else leave the choice)
    bool shortForm = false; // click DruckTeil
    QString heading;        // typed into USchrift after emptying it
    // Needed beside `heading` because an empty heading is a valid input of its own:
    // typing(QString()) empties the field, while this flag leaves the text of the previous print
    // in it.
    bool keepHeading = false;
};

// Clicks DruckAlles when `fullForm` (else leaves the choice) and types the heading.
DialogScript typing(const QString& heading, bool fullForm = false) {
    // With `fullForm` false neither radio button is clicked, so the print uses whatever form is
    // chosen at that moment: the short one at start, or the one left by an earlier print.
    DialogScript s;
    s.full = fullForm;
    s.heading = heading;
    return s;
}

// Leaves both dialogs as they are (or clicks DruckTeil).
DialogScript keeping(bool shortForm = false) {
    DialogScript s;
    s.shortForm = shortForm;
    s.keepHeading = true;
    return s;
}

// Filled in by the callbacks of scriptDialogs while a print is running and read by the test
// afterwards. It is captured by reference, so it has to outlive the dialogs.
struct DialogLog {
    bool extentShown = false;
    bool headingShown = false;
    bool jobOpenAtHeading = false;
    QWidget* headingFocus = nullptr;
};

// Clicks the circle of a radio button without caption.
void clickRadio(QRadioButton* button) {
    // On the 31 by 21 buttons of WasDrucken this is the point (7, 10), near the left edge where
    // the circle is drawn. The default click position is the middle of the widget, which may miss
    // it.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(7, button->height() / 2));
}

// Must be called before the print is started, because the callbacks act while the print has its
// dialogs open. `script` is copied into them since the caller passes a temporary; `log` and
// `print` are references and must stay alive.
void scriptDialogs(const DialogScript& script, DialogLog& log, RecordingPrint& print) {
    folix::test::closeWhenShown(WasDrucken, [script, &log] {
        log.extentShown = true;
        if (script.full)
            clickRadio(WasDrucken->ui.DruckAlles);
        if (script.shortForm)
            clickRadio(WasDrucken->ui.DruckTeil);
    });
    folix::test::closeWhenShown(UeSchrift, [script, &log, &print] {
        log.headingShown = true;
        // State and focus are noted before anything is typed, so they show the dialog as the user
        // meets it.
        log.jobOpenAtHeading = print.printer().open;
        log.headingFocus = QApplication::focusWidget();
        if (!script.keepHeading) {
            // The field still holds the heading of the last print; without clearing, the new text
            // would be added to it.
            UeSchrift->ui.USchrift->clear();
            folix::test::typeText(UeSchrift->ui.USchrift, script.heading);
        }
    });
}

// Answers the question of the whole list.
void printWholeList(CatalogueFixture& fx, TDudoze& form, win::MsgResult answer) {
    // The answer has to be in place before the trigger, since the question is put while trigger()
    // runs. The short wait afterwards lets events that are still queued be handled before the test
    // checks the result.
    fx.messages().answer(answer);
    form.ui.Drucken1->trigger();
    QTest::qWait(20);
}

} // namespace

// The tests together pin down the order of a print: question, choice of form, print dialog, start
// of the job, heading, storing the book, book lines. Each test builds its RecordingPrint after
// fx.start(), so it is also destroyed before the fixture.
class ListPrintTest : public QObject {
    Q_OBJECT
private slots:
    void answeringNoPrintsNothing();
    void cancelledPrintDialogPrintsNothing();
    void wholeList_data();
    void wholeList();
    void backToTheSameRowAmongEqualAuthorAndTitle();
    void changedBookIsStoredAndShownAgain();
    void settingsStayForTheNextPrint();
    void failedStoreEndsTheJob();
    void outputErrorEndsTheJob();
    void resultListOverAQuery();
    void closedQueryEndsTheJob();
    void headingOfSixtyCharacters();
    void fullCatalogueCountsAllBooks();
    void extentDialogKeepsOneChoice();
    void printerSetupChoosesThePrinter();
    void formsAsLaidOut();
};

void ListPrintTest::answeringNoPrintsNothing() {
    CatalogueFixture fx;
    folix::test::storeBooks(threeBooks());
    TDudoze& form = fx.start();
    RecordingPrint print;
    bool opened = false;
    // Watches for a dialog that should not come. It looks after 100 ms, so the test has to wait
    // longer than that before reading `opened`; otherwise the flag would be false without proving
    // anything.
    folix::test::closeModalAfter(100, opened);
    printWholeList(fx, form, win::MsgResult::No);
    QTest::qWait(150);
    QVERIFY(!opened);
    QCOMPARE(shownBoxes(fx.messages()), QStringList{kQuestion});
    QCOMPARE(fx.messages().shown()[0].beepsBefore, 1);
    QVERIFY(print.printer().jobs.isEmpty());
}

void ListPrintTest::cancelledPrintDialogPrintsNothing() {
    CatalogueFixture fx;
    folix::test::storeBooks(threeBooks());
    TDudoze& form = fx.start();
    RecordingPrint print;
    // Moves from Böll to Grass, so that staying on the shown book can be told from a jump to the
    // first one.
    folix::test::clickNavigator(form, classlib::NavigateButton::Next);
    const DataSetState state = form.Buch->state();
    DialogLog log;
    scriptDialogs(typing(QString(), true), log, print);
    // Zero stands for a cancelled print dialog. The choice of form has been made by then, but no
    // job is opened and the heading is not asked for.
    print.answerPrintDialog(0);
    printWholeList(fx, form, win::MsgResult::Yes);
    QVERIFY(log.extentShown);
    QVERIFY(!log.headingShown);
    QVERIFY(print.printer().jobs.isEmpty());
    QVERIFY(!print.printer().open);
    QCOMPARE(form.ui.AutorCombo->text(), QStringLiteral("Grass"));
    QCOMPARE(form.Buch->state(), state);
    // The choice of form stays.
    QVERIFY(WasDrucken->ui.DruckAlles->isChecked());
    UeSchrift->hide(); // never shown; its pending script ends with the fixture
}

void ListPrintTest::wholeList_data() {
    QTest::addColumn<bool>("fullForm");
    QTest::addColumn<QString>("heading");
    QTest::newRow("short form, empty heading") << false << QString();
    QTest::newRow("full form") << true << QStringLiteral("Meine Bücher");
}

void ListPrintTest::wholeList() {
    QFETCH(bool, fullForm);
    QFETCH(QString, heading);
    CatalogueFixture fx;
    folix::test::storeBooks(threeBooks());
    TDudoze& form = fx.start();
    RecordingPrint print;
    // Grass is the middle book, so the check at the end fails both if the form stays on the last
    // printed row and if it goes to the first.
    folix::test::clickNavigator(form, classlib::NavigateButton::Next); // Grass
    DialogLog log;
    scriptDialogs(typing(heading, fullForm), log, print);
    printWholeList(fx, form, win::MsgResult::Yes);
    QCOMPARE(shownBoxes(fx.messages()), QStringList{kQuestion});
    QVERIFY(log.jobOpenAtHeading); // the heading is typed while the job is open
    QCOMPARE(log.headingFocus, UeSchrift->ui.USchrift);
    QCOMPARE(print.printer().jobs.size(), qsizetype(1));
    // Compares the whole job line by line, heading block included, so a missing blank line or a
    // changed gap between two fields fails the test.
    QCOMPARE(print.printer().jobs[0], withHeading(heading, fullForm ? fullLines() : shortLines()));
    QVERIFY(!print.printer().open);
    // Back on the book shown before, in browse state.
    QCOMPARE(form.ui.AutorCombo->text(), QStringLiteral("Grass"));
    QCOMPARE(form.ui.buchindex->text(), QStringLiteral("1"));
    QCOMPARE(form.Buch->state(), DataSetState::Browse);
}

void ListPrintTest::backToTheSameRowAmongEqualAuthorAndTitle() {
    CatalogueFixture fx;
    std::vector<Book> books;
    // Four books numbered 11 to 14 share author and title and differ in Buchindex and Buchnummer.
    // Going back by author and title alone would end on some row of the group, not surely on the
    // one shown before.
    for (int i = 1; i <= 4; ++i) {
        Book b = book(10 + i, "Kafka", "Der Process");
        b.number = QStringLiteral("K%1").arg(i);
        books.push_back(b);
    }
    // A different book sorts behind the group, so the last printed row is not one of the four.
    books.push_back(book(1, "Zweig", "Schachnovelle"));
    folix::test::storeBooks(books);
    TDudoze& form = fx.start();
    RecordingPrint print;
    folix::test::clickNavigator(form, classlib::NavigateButton::Next);
    folix::test::clickNavigator(form, classlib::NavigateButton::Next);
    // Read from the form instead of being written down, because the order among equal authors and
    // titles is not taken for granted.
    const QString shownIndex = form.ui.buchindex->text();
    const QString shownNumber = form.ui.Buchnummer->text();
    DialogLog log;
    scriptDialogs(typing(QString()), log, print);
    printWholeList(fx, form, win::MsgResult::Yes);
    QCOMPARE(print.printer().jobs.size(), qsizetype(1));
    // Six heading lines and five books of three lines make 21.
    QCOMPARE(print.printer().jobs[0].size(), qsizetype(6 + 5 * 3));
    QCOMPARE(form.ui.buchindex->text(), shownIndex);
    QCOMPARE(form.ui.Buchnummer->text(), shownNumber);
}

void ListPrintTest::changedBookIsStoredAndShownAgain() {
    CatalogueFixture fx;
    folix::test::storeBooks(threeBooks());
    TDudoze& form = fx.start();
    RecordingPrint print;
    folix::test::clickNavigator(form, classlib::NavigateButton::Last); // Mann
    // The new title is only typed, not stored. It can appear in the printed list only if the print
    // stores the book before it reads the rows.
    folix::test::typeInto(form.ui.Titel, QStringLiteral("Der Zauberberg"));
    DialogLog log;
    scriptDialogs(typing(QString()), log, print);
    printWholeList(fx, form, win::MsgResult::Yes);
    QCOMPARE(print.printer().jobs.size(), qsizetype(1));
    QVERIFY(print.printer().jobs[0].contains(
        QStringLiteral(" Autor : Mann          Titel : Der Zauberberg")));
    QCOMPARE(form.ui.Titel->text(), QStringLiteral("Der Zauberberg"));
    QCOMPARE(form.Buch->state(), DataSetState::Browse);
    // Looks through the whole table, so the check does not depend on the order in which
    // storedBooks returns the books.
    bool stored = false;
    for (const auto& book : fx.storedBooks())
        stored |= folix::test::field(book, folix::BookField::Titel) == "Der Zauberberg";
    QVERIFY(stored);
}

void ListPrintTest::settingsStayForTheNextPrint() {
    CatalogueFixture fx;
    folix::test::storeBooks(threeBooks());
    TDudoze& form = fx.start();
    RecordingPrint print;
    DialogLog first, second, third;
    scriptDialogs(typing(QStringLiteral("Liste"), true), first, print);
    printWholeList(fx, form, win::MsgResult::Yes);
    // Neither dialog is touched this time, so the second job must repeat the full form and the
    // heading "Liste" from the first.
    scriptDialogs(keeping(), second, print);
    printWholeList(fx, form, win::MsgResult::Yes);
    QCOMPARE(print.printer().jobs.size(), qsizetype(2));
    QCOMPARE(print.printer().jobs[1], withHeading(QStringLiteral("Liste"), fullLines()));
    // The result list takes the same settings.
    classlib::Query result;
    result.setDatabaseName(QStringLiteral("folix"));
    result.setSql(QStringLiteral("select * from libri order by autor,titel asc"));
    result.open();
    // Only the short form is clicked; the heading "Liste" still comes from the first print, which
    // shows that both kinds of list share the dialogs and their settings.
    scriptDialogs(keeping(true), third, print);
    classlib::PrintDialog dialog(&form);
    folix::ListPrint(result, dialog);
    QCOMPARE(print.printer().jobs[2], withHeading(QStringLiteral("Liste"), shortLines()));
}

void ListPrintTest::failedStoreEndsTheJob() {
    CatalogueFixture fx; // empty: the new book 1 lacks its required values
    TDudoze& form = fx.start();
    RecordingPrint print;
    DialogLog log;
    scriptDialogs(typing(QStringLiteral("Nichts")), log, print);
    printWholeList(fx, form, win::MsgResult::Yes);
    // The error comes after the question and after the heading has been printed, because the book
    // is stored only once the job is open. The job is closed all the same and keeps just its
    // heading block.
    QCOMPARE(shownBoxes(fx.messages()),
             QStringList({kQuestion, QStringLiteral("Folix|Feld 'Autor' muß einen Wert haben.")}));
    QVERIFY(!print.printer().open);
    QCOMPARE(print.printer().jobs.size(), qsizetype(1));
    QCOMPARE(print.printer().jobs[0], folix::headingBlock(QStringLiteral("Nichts")));
    // Once the book is filled in, the next print works.
    folix::test::typeRequiredFields(form, QStringLiteral("Fontane"), QStringLiteral("Aufbau"));
    // The heading "Nichts" is kept from the failed print. Fontane is the one book in the table,
    // hence six lines and three, with an empty title.
    scriptDialogs(keeping(), log, print);
    printWholeList(fx, form, win::MsgResult::Yes);
    QCOMPARE(print.printer().jobs.size(), qsizetype(2));
    QCOMPARE(print.printer().jobs[1].size(), qsizetype(6 + 3));
    QCOMPARE(print.printer().jobs[1][6], QStringLiteral(" Autor : Fontane          Titel : "));
}

void ListPrintTest::outputErrorEndsTheJob() {
    CatalogueFixture fx;
    folix::test::storeBooks(threeBooks());
    TDudoze& form = fx.start();
    RecordingPrint print;
    DialogLog log;
    // The job opens and fails while lines are written, which gives error 101. Further down
    // `failBegin` makes the opening itself fail, which gives error 103.
    print.printer().failLine = true;
    scriptDialogs(typing(QString()), log, print);
    printWholeList(fx, form, win::MsgResult::Yes);
    QCOMPARE(shownBoxes(fx.messages()).last(), QStringLiteral("Folix|E/A-Fehler 101."));
    QVERIFY(!print.printer().open);
    print.printer().failLine = false;
    print.printer().failBegin = true;
    scriptDialogs(typing(QString()), log, print);
    printWholeList(fx, form, win::MsgResult::Yes);
    QCOMPARE(shownBoxes(fx.messages()).last(), QStringLiteral("Folix|E/A-Fehler 103."));
    // A job is opened before the heading is asked for, so after a failed start UeSchrift has not
    // come up and its callback has not run.
    UeSchrift->hide();
    print.printer().failBegin = false;
    QTest::qWait(30);
    // Drops the boxes of the two failed prints, so the comparison below sees the question of the
    // last print alone.
    fx.messages().clear();
    scriptDialogs(typing(QString()), log, print);
    printWholeList(fx, form, win::MsgResult::Yes);
    QCOMPARE(shownBoxes(fx.messages()), QStringList{kQuestion});
    QCOMPARE(print.printer().jobs.last(), withHeading(QString(), shortLines()));
}

void ListPrintTest::resultListOverAQuery() {
    CatalogueFixture fx;
    folix::test::storeBooks(threeBooks());
    fx.start();
    RecordingPrint print;
    classlib::Query result;
    result.setDatabaseName(QStringLiteral("folix"));
    result.setSql(
        QStringLiteral("select * from libri where standort = :ort order by autor,titel asc"));
    // Parameter 0 is :ort and gets its value before the query is opened. Mann stands in "Keller"
    // and drops out of the result.
    result.param(0).setAsString(QStringLiteral("Flur"));
    result.open();
    DialogLog log;
    scriptDialogs(typing(QStringLiteral("Flur"), true), log, print);
    classlib::PrintDialog dialog(Dudoze);
    // Called directly and not through the menu, so the question about the whole list is not put.
    folix::ListPrint(result, dialog);
    const QStringList expected = withHeading(QStringLiteral("Flur"), fullLines().mid(0, 16));
    QCOMPARE(print.printer().jobs.size(), qsizetype(1));
    QCOMPARE(print.printer().jobs[0], expected);
    // No question; the result ends on its last row.
    QVERIFY(fx.messages().shown().empty());
    // Unlike the list from the main form, this print does not return to the row that was current
    // before it.
    QCOMPARE(result.fieldByName(QStringLiteral("Autor"))->text(), QStringLiteral("Grass"));
}

void ListPrintTest::closedQueryEndsTheJob() {
    CatalogueFixture fx;
    folix::test::storeBooks(threeBooks());
    fx.start();
    RecordingPrint print;
    classlib::Query result;
    result.setDatabaseName(QStringLiteral("folix"));
    result.setSql(QStringLiteral("select * from libri"));
    DialogLog log;
    scriptDialogs(typing(QString()), log, print);
    classlib::PrintDialog dialog(Dudoze);
    // The query is not open yet, so the first access to its rows throws. The exception reaches the
    // caller, and the job must have been closed on the way out.
    QVERIFY_THROWS_EXCEPTION(classlib::DatabaseError, folix::ListPrint(result, dialog));
    QVERIFY(!print.printer().open);
    result.open();
    scriptDialogs(typing(QString()), log, print);
    folix::ListPrint(result, dialog);
    // The failed job counts as well, so the good one is the second. The query has no "order by",
    // which is why just the number of lines is checked: six and three books of three lines.
    QCOMPARE(print.printer().jobs.size(), qsizetype(2));
    QCOMPARE(print.printer().jobs[1].size(), qsizetype(6 + 9));
}

void ListPrintTest::headingOfSixtyCharacters() {
    CatalogueFixture fx;
    folix::test::storeBooks(threeBooks());
    TDudoze& form = fx.start();
    RecordingPrint print;
    // Typing 63 characters into a field limited to 60 must lose "XYZ". An "Ü" takes two bytes in
    // UTF-8, so the test also shows that the limit counts characters and not bytes.
    const QString sixty = QStringLiteral("Ü").repeated(60);
    DialogLog log;
    scriptDialogs(typing(sixty + QStringLiteral("XYZ")), log, print);
    printWholeList(fx, form, win::MsgResult::Yes);
    QCOMPARE(print.printer().jobs[0][2], sixty);
    QCOMPARE(UeSchrift->caption(), QStringLiteral("Überschrift des Reports"));
    QCOMPARE(WasDrucken->caption(), QStringLiteral("Was soll gedruckt werden ?"));
}

void ListPrintTest::fullCatalogueCountsAllBooks() {
    CatalogueFixture fx({.books = 32767});
    TDudoze& form = fx.start();
    RecordingPrint print;
    DialogLog log;
    scriptDialogs(typing(QString()), log, print);
    printWholeList(fx, form, win::MsgResult::Yes);
    QCOMPARE(print.printer().jobs.size(), qsizetype(1));
    // This comes to 98307 lines, more than an unsigned 16-bit counter can hold, and a book left
    // out or printed twice would change the number.
    QCOMPARE(print.printer().jobs[0].size(), qsizetype(6 + 3 * 32767));
    QCOMPARE(form.ui.buchindex->text().isEmpty(), false);
}

void ListPrintTest::extentDialogKeepsOneChoice() {
    CatalogueFixture fx;
    fx.start();
    RecordingPrint print;
    Ui::WasDrucken& ui = WasDrucken->ui;
    QVERIFY(ui.DruckTeil->isChecked()); // the short form at start
    // The click handlers are called directly, without the mouse. After each call both buttons are
    // checked, since setting one has to clear the other.
    WasDrucken->DruckAllesClick();
    QVERIFY(ui.DruckAlles->isChecked() && !ui.DruckTeil->isChecked());
    WasDrucken->DruckTeilClick();
    QVERIFY(ui.DruckTeil->isChecked() && !ui.DruckAlles->isChecked());
    // Tab order: the OK button, then the two radio buttons, then round.
    const auto nextTabStop = [](QWidget* w) {
        // Steps at least once and then skips labels and other widgets that Tab does not stop at,
        // and the window itself. The focus chain is a ring, so from the last radio button the
        // search comes round to the OK button.
        do
            w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus) || w->isWindow());
        return w;
    };
    QCOMPARE(nextTabStop(ui.BitBtn1), static_cast<QWidget*>(ui.DruckTeil));
    QCOMPARE(nextTabStop(ui.DruckTeil), static_cast<QWidget*>(ui.DruckAlles));
    QCOMPARE(nextTabStop(ui.DruckAlles), static_cast<QWidget*>(ui.BitBtn1));
    QCOMPARE(UeSchrift->ui.USchrift->maxLength(), 60);
}

void ListPrintTest::printerSetupChoosesThePrinter() {
    CatalogueFixture fx;
    TDudoze& form = fx.start();
    RecordingPrint print;
    print.answerPrintDialog(-1); // the real dialog
    QString title;
    // Set up before the trigger because the dialog is modal: trigger() returns only after it is
    // closed, and the timer fires inside the dialog's own event loop. If no dialog is up by then,
    // `title` stays empty and the comparison fails.
    QTimer::singleShot(100, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            // The class name is added to the caption to show that this is the real print dialog
            // and not merely a window with the same title.
            title = dialog->windowTitle() + QLatin1Char('|') + dialog->metaObject()->className();
            dialog->reject();
        }
    });
    form.ui.Deinrichten1->trigger();
    QCOMPARE(title, QStringLiteral("Drucker einrichten|QPrintDialog"));
    QVERIFY(print.printer().jobs.isEmpty());
}

void ListPrintTest::formsAsLaidOut() {
    CatalogueFixture fx;
    fx.start();
    RecordingPrint print;
    const struct {
        classlib::Form* form;
        const char* caption;
        // The size without the window frame, which is what QWidget::size() returns.
        QSize client;
    } windows[] = {
        {WasDrucken, "Was soll gedruckt werden ?", {478, 263}},
        {UeSchrift, "Überschrift des Reports", {610, 123}},
        {VonBisZeit, "Zeitliche Auswertung", {251, 224}},
        {Statistik, "Statistik", {835, 548}},
    };
    for (const auto& w : windows) {
        // The captions are stored as plain char strings in this table, so they are read as UTF-8;
        // "Überschrift" would not compare equal otherwise.
        QCOMPARE(w.form->caption(), QString::fromUtf8(w.caption));
        QCOMPARE(w.form->size(), w.client);
    }
    const struct {
        QWidget* control;
        // Position and size in pixels relative to the control's parent, compared exactly, so
        // moving a control in a form means changing its row here.
        QRect place;
    } controls[] = {
        {WasDrucken->ui.DruckTeil, {50, 30, 31, 21}},
        {WasDrucken->ui.DruckAlles, {50, 110, 31, 21}},
        {WasDrucken->ui.BitBtn1, {170, 190, 111, 41}},
        {UeSchrift->ui.Label1, {30, 6, 536, 20}},
        {UeSchrift->ui.USchrift, {28, 28, 533, 30}},
        {UeSchrift->ui.BitBtn1, {240, 70, 111, 41}},
        {VonBisZeit->ui.Label1, {50, 10, 88, 20}},
        {VonBisZeit->ui.VonEdit, {50, 40, 151, 30}},
        {VonBisZeit->ui.Label2, {50, 80, 85, 20}},
        {VonBisZeit->ui.BisEdit, {50, 110, 151, 30}},
        {VonBisZeit->ui.BitBtn1, {70, 162, 111, 41}},
        {Statistik->ui.BitBtn1, {690, 480, 111, 41}},
        {Statistik->ui.Druck, {30, 480, 111, 41}},
        {Statistik->ui.Druckein, {170, 480, 171, 41}},
        {Statistik->ui.Memo1, {30, 30, 771, 431}},
    };
    for (const auto& c : controls)
        QCOMPARE(c.control->geometry(), c.place);
    QCOMPARE(Statistik->ui.Druck->text(), QStringLiteral("Drucken"));
    QCOMPARE(Statistik->ui.Druckein->text(), QStringLiteral("Drucker einrichten"));
    QCOMPARE(WasDrucken->ui.Label1->text(),
             QStringLiteral("Es wird nur der Name des Autors, der Titel"));
    QCOMPARE(WasDrucken->ui.Label4->text(), QStringLiteral("Buch gedruckt."));
    QCOMPARE(UeSchrift->ui.Label1->text(),
             QStringLiteral("Bitte geben Sie eine Überschrift für den zu druckenden Report ein."));
}

QTEST_MAIN(ListPrintTest)
#include "listprint_test.moc"
