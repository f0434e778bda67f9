// The main form over real tables: the start on an empty catalogue, the
// store-and-edit step of "&Bearbeiten" and the navigator, the status line,
// and the close query.
#include "tests/catalogue/catalogue_fixture.h"

#include "catalogue/bookrecord.h"
#include "catalogue/raviv.h"

#include "classlib/application.h"
#include "classlib/dataset.h"
#include "classlib/dbnavigator.h"
#include "classlib/printing.h"
#include "classlib/table.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

using classlib::DataSetState;
using classlib::NavigateButton;
using folix::BookField;
using folix::test::book;
using folix::test::Book;
using folix::test::CatalogueFixture;
using folix::test::clickNavigator;
using folix::test::countText;
using folix::test::field;
using folix::test::typeInto;

namespace {

// Both books are shared by the tests and const, so a test that needs a variant copies one first.
// Index 1 and 2 match their places in the table: storedBooks()[0] is adler and [1] is berg.
const Book adler = book(1, QStringLiteral("Adler"), QStringLiteral("Erster Band"));
const Book berg = book(2, QStringLiteral("Berg"), QStringLiteral("Zweiter Band"));

} // namespace

// Qt Test runs the private slots in the order of declaration and pairs a slot with its _data
// function by name. Each test builds its own CatalogueFixture, so a test may change books freely.
class RavivTest : public QObject {
    Q_OBJECT
private slots:
    void emptyCatalogueStartsOnNewBookOne();
    void tabKeyFollowsTheFormsOrder();
    void bearbeitenAsksForRequiredFieldsThenStoresFirstBook();
    void statusLineCountsStoredBooks_data();
    void statusLineCountsStoredBooks();
    void navigatorStoresChangedBookBeforeMoving();
    void navigatorLeavesUnchangedBookUnstored();
    void bookWithoutVerlagReachedByNavigator();
    void programmAndDatensatzStoreNothing();
    void closeQueryStoresCurrentBook_data();
    void closeQueryStoresCurrentBook();
    void printerSetupRunsItsDialog();
    void closeStoppedByEmptyRequiredField();
};

// With nothing stored the form opens a new record itself. The index field already proposes 1 while
// the count stays 0, because a book counts once it is stored.
void RavivTest::emptyCatalogueStartsOnNewBookOne() {
    CatalogueFixture fx;
    TDudoze& form = fx.start();
    QCOMPARE(form.Buch->state(), DataSetState::Insert);
    QCOMPARE(form.ui.buchindex->text(), QStringLiteral("1"));
    QCOMPARE(form.ui.Status1->caption(), countText(0));
    // StatusText is a global next to the caption of Status1; both must carry the same text.
    QCOMPARE(StatusText, countText(0));
    QCOMPARE(form.pos(), QPoint(0, 0));
    QCOMPARE(QApplication::focusWidget(), form.ui.isbn);
    QVERIFY(fx.messages().shown().empty());
}

void RavivTest::tabKeyFollowsTheFormsOrder() {
    CatalogueFixture fx;
    folix::test::storeBooks({adler});
    TDudoze& form = fx.start();
    const Ui::Dudoze& ui = form.ui;
    // The list begins with the field after isbn, where the focus starts, and ends with isbn, so
    // thirteen Tabs go once round the form. A new field has to be entered here at its place in the
    // tab order.
    const QList<QWidget*> order{
        ui.auflage,         ui.VerlagCombo,   ui.jahr,  ui.datum,    ui.preis,
        ui.Buchnummer,      ui.AutorCombo,    ui.Titel, ui.Titelorg, ui.Stichwort,
        ui.SachgebietCombo, ui.StandortCombo, ui.isbn};
    QCOMPARE(QApplication::focusWidget(), ui.isbn);
    for (QWidget* next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    // Click focus leaves the index reachable with the mouse while Tab passes over it. The
    // navigator's button takes no focus at all, so a click on it does not move the focus out of
    // the field being edited.
    QCOMPARE(ui.buchindex->focusPolicy(), Qt::ClickFocus);
    QCOMPARE(ui.DBNavigator1->button(NavigateButton::Next)->focusPolicy(), Qt::NoFocus);
    QVERIFY(fx.messages().shown().empty());
}

// Opening "&Bearbeiten" tries to store the current book. The first attempt fails on the author,
// the second succeeds once the required fields are filled.
void RavivTest::bearbeitenAsksForRequiredFieldsThenStoresFirstBook() {
    CatalogueFixture fx;
    TDudoze& form = fx.start();
    typeInto(form.ui.Titel, QStringLiteral("Ansichten eines Clowns"));

    folix::test::openAndLeaveMenu(form, form.ui.Bearbeiten1);
    // shownBoxes gives each message as "caption|text", in the order shown.
    QCOMPARE(folix::test::shownBoxes(fx.messages()),
             QStringList{QStringLiteral("Folix|Feld 'Autor' muß einen Wert haben.")});
    QCOMPARE(QApplication::focusWidget(), form.ui.AutorCombo);
    // A refused store must lose nothing: the record is still the new one, the typed title is still
    // in its field, and neither the table nor the count has changed.
    QCOMPARE(form.Buch->state(), DataSetState::Insert);
    QCOMPARE(form.ui.Titel->text(), QStringLiteral("Ansichten eines Clowns"));
    QVERIFY(fx.storedBooks().empty());
    QCOMPARE(form.ui.Status1->caption(), countText(0));

    folix::test::typeRequiredFields(form, QStringLiteral("Böll"), QStringLiteral("Kiepenheuer"));
    folix::test::openAndLeaveMenu(form, form.ui.Bearbeiten1);
    // The list of messages keeps growing within a test, so a size of still 1 means that the second
    // opening was silent.
    QCOMPARE(fx.messages().shown().size(), size_t(1));
    const auto books = fx.storedBooks();
    QCOMPARE(books.size(), size_t(1));
    QCOMPARE(field(books[0], BookField::Buchindex), QStringLiteral("1"));
    QCOMPARE(field(books[0], BookField::Autor), QStringLiteral("Böll"));
    QCOMPARE(field(books[0], BookField::Titel), QStringLiteral("Ansichten eines Clowns"));
    QCOMPARE(field(books[0], BookField::Verlag), QStringLiteral("Kiepenheuer"));
    // After the store the form goes on with the same book in Edit, no longer in Insert; another
    // store would otherwise add a second record.
    QCOMPARE(form.Buch->state(), DataSetState::Edit);
    QCOMPARE(form.ui.Status1->caption(), countText(1));
}

void RavivTest::statusLineCountsStoredBooks_data() {
    QTest::addColumn<int>("books");
    QTest::newRow("one book") << 1;
    QTest::newRow("three books") << 3;
}

void RavivTest::statusLineCountsStoredBooks() {
    QFETCH(int, books);
    // The fixture fills the table with this many books before the form starts, so the count comes
    // from the table and not from books entered in the form.
    CatalogueFixture fx({.books = books});
    TDudoze& form = fx.start();
    QCOMPARE(form.ui.Status1->caption(), countText(books));
    QCOMPARE(form.Buch->state(), DataSetState::Edit);
}

// Moving on with a changed title stores it first. The title of the second book is checked as well,
// since a store after the move would write the text into the wrong record.
void RavivTest::navigatorStoresChangedBookBeforeMoving() {
    CatalogueFixture fx;
    folix::test::storeBooks({adler, berg});
    TDudoze& form = fx.start();
    typeInto(form.ui.Titel, QStringLiteral("Neuer Titel"));
    clickNavigator(form, NavigateButton::Next);

    const auto books = fx.storedBooks();
    QCOMPARE(field(books[0], BookField::Titel), QStringLiteral("Neuer Titel"));
    QCOMPARE(field(books[1], BookField::Titel), berg.title);
    QCOMPARE(form.ui.AutorCombo->text(), berg.author);
    QCOMPARE(form.Buch->state(), DataSetState::Edit);
    QCOMPARE(form.ui.Status1->caption(), countText(2));
    QVERIFY(fx.messages().shown().empty());
}

void RavivTest::navigatorLeavesUnchangedBookUnstored() {
    // The first book lacks its publisher: storing it would fail, so a quiet
    // move shows that the unchanged book was not stored.
    CatalogueFixture fx;
    // A copy, because adler is shared with the other tests.
    Book noPublisher = adler;
    noPublisher.publisher.clear();
    folix::test::storeBooks({noPublisher, berg});
    TDudoze& form = fx.start();
    clickNavigator(form, NavigateButton::Next);

    QVERIFY(fx.messages().shown().empty());
    QCOMPARE(form.ui.AutorCombo->text(), berg.author);
    QCOMPARE(form.Buch->state(), DataSetState::Edit);
    // Qt treats a null QString and an empty one as equal, so this holds for an empty field of
    // either kind.
    QCOMPARE(field(fx.storedBooks()[0], BookField::Verlag), QString());
}

// Here the book that is moved to lacks the publisher, so the message belongs to the arrival and
// not to the book left behind, which has one.
void RavivTest::bookWithoutVerlagReachedByNavigator() {
    CatalogueFixture fx;
    Book noPublisher = berg;
    noPublisher.publisher.clear();
    folix::test::storeBooks({adler, noPublisher});
    TDudoze& form = fx.start();
    clickNavigator(form, NavigateButton::Next);

    QCOMPARE(folix::test::shownBoxes(fx.messages()),
             QStringList{QStringLiteral("Folix|Feld 'Verlag' muß einen Wert haben.")});
    QCOMPARE(form.ui.AutorCombo->text(), berg.author);
    QCOMPARE(form.Buch->state(), DataSetState::Edit);
    // The complaint must not mark the book as modified. An unmodified book can be left without
    // storing, and the move back below relies on that.
    QVERIFY(!form.Buch->modified());
    QCOMPARE(QApplication::focusWidget(), form.ui.VerlagCombo);

    // The next move drops the unchanged book instead of storing it.
    clickNavigator(form, NavigateButton::Prior);
    // Still the one message from the first move.
    QCOMPARE(fx.messages().shown().size(), size_t(1));
    QCOMPARE(form.ui.AutorCombo->text(), adler.author);
    QCOMPARE(field(fx.storedBooks()[1], BookField::Verlag), QString());
}

// Unlike "&Bearbeiten", these two menus must not store. The signal is emitted directly, which runs
// the connected handlers without opening a menu.
void RavivTest::programmAndDatensatzStoreNothing() {
    CatalogueFixture fx;
    folix::test::storeBooks({adler});
    TDudoze& form = fx.start();
    typeInto(form.ui.Titel, QStringLiteral("Geändert"));
    for (QMenu* title : {form.ui.Programm1, form.ui.Datensatz2}) {
        emit title->aboutToShow();
        QCOMPARE(form.ui.Status1->caption(), countText(1));
    }
    // The table keeps the old title while the edit field keeps the new one: the change is pending,
    // neither stored nor dropped.
    QCOMPARE(field(fx.storedBooks()[0], BookField::Titel), adler.title);
    QCOMPARE(form.ui.Titel->text(), QStringLiteral("Geändert"));
    QCOMPARE(form.Buch->state(), DataSetState::Edit);
}

void RavivTest::closeQueryStoresCurrentBook_data() {
    QTest::addColumn<bool>("viaMenu");
    QTest::newRow("Beenden") << true;
    QTest::newRow("close box") << false;
}

// The menu item and the window's close box must both pass through the close query, which stores
// the pending title before the form disappears.
void RavivTest::closeQueryStoresCurrentBook() {
    QFETCH(bool, viaMenu);
    CatalogueFixture fx;
    folix::test::storeBooks({adler});
    TDudoze& form = fx.start();
    typeInto(form.ui.Titel, QStringLiteral("Letzte Änderung"));
    if (viaMenu)
        form.ui.Beenden1->trigger();
    else
        form.close();

    QVERIFY(!form.isVisible());
    QCOMPARE(field(fx.storedBooks()[0], BookField::Titel), QStringLiteral("Letzte Änderung"));
    // The cursor shape is global, so closing has to leave it at the default.
    QCOMPARE(classlib::screenCursor(), classlib::ScreenCursor::Default);
    QVERIFY(fx.messages().shown().empty());
}

void RavivTest::printerSetupRunsItsDialog() {
    CatalogueFixture fx;
    TDudoze& form = fx.start();
    // 0 cancels the setup dialog and 1 confirms it; the form must stay open and silent either way.
    for (const int answer : {0, 1}) {
        classlib::setPrintDialogAnswer(answer);
        form.ui.Deinrichten1->trigger();
    }
    // The answer is global and outlives this test. No check stands before this line, since a
    // failing one returns at once and would skip it.
    classlib::setPrintDialogAnswer(-1);
    QVERIFY(form.isVisible());
    QVERIFY(fx.messages().shown().empty());
}

void RavivTest::closeStoppedByEmptyRequiredField() {
    CatalogueFixture fx;
    folix::test::storeBooks({adler});
    TDudoze& form = fx.start();
    // Emptying the author and moving to the title triggers the exit check. closeForm then tries to
    // store, fails on the same field and returns false, which gives two messages in this order.
    typeInto(form.ui.AutorCombo, QString());
    form.ui.Titel->setFocus();
    QVERIFY(!form.closeForm());

    QVERIFY(form.isVisible());
    // Leaving the empty author box asks for a value first.
    QCOMPARE(
        folix::test::shownBoxes(fx.messages()),
        (QStringList{
            QStringLiteral("Information| Bitte geben Sie einen Wert für das Feld \"Autor\" ein !"),
            QStringLiteral("Folix|Feld 'Autor' muß einen Wert haben.")}));
    QCOMPARE(QApplication::focusWidget(), form.ui.AutorCombo);
    QCOMPARE(form.Buch->state(), DataSetState::Edit);
    // The table still holds the author, because the store was refused as a whole.
    QCOMPARE(field(fx.storedBooks()[0], BookField::Autor), adler.author);
}

QTEST_MAIN(RavivTest)
#include "raviv_test.moc"
