// Inserting and deleting books on the main form and the exit checks of the
// year of publication and the date of purchase, over real tables.
#include "tests/catalogue/catalogue_fixture.h"

#include "catalogue/bookrecord.h"
#include "catalogue/raviv.h"

#include "classlib/dataset.h"
#include "classlib/dbnavigator.h"
#include "classlib/field.h"
#include "classlib/services.h"
#include "classlib/table.h"

#include "engine/include/folixdb.h"

#include "testing/fixed_clock.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>

#include <optional>

using classlib::DataSetState;
using folix::BookField;
using folix::test::book;
using folix::test::Book;
using folix::test::CatalogueFixture;
using folix::test::clickNavigator;
using folix::test::countText;
using folix::test::field;
using folix::test::typeInto;

namespace {

const QString kQuestion = QStringLiteral("Wollen Sie diesen Datensatz wirklich löschen ?");
// The blanks at both ends belong to the text, since the boxes are compared as whole strings.
const QString kYearMessage =
    QStringLiteral(" Das Erscheinungsjahr kann nicht größer als dieses Jahr sein. ");
const QString kDateMessage =
    QStringLiteral(" Das Kaufdatum kann nicht größer sein als das heutige Datum.");
const QString kCatalogueFull =
    QStringLiteral(" Es kann kein Buch mehr eingefügt werden, weil der höchste Buchindex den "
                   "größten möglichen Wert 32767 erreicht hat.");

// The list follows the author and title order of storedBooks(), not the numbers, so last() is the
// index of the book whose author sorts last.
QStringList storedIndexes(const CatalogueFixture& fx) {
    QStringList indexes;
    for (const auto& book : fx.storedBooks())
        indexes << field(book, BookField::Buchindex);
    return indexes;
}

// Stores a book whose index has no value, as another program may have.
void addBookWithoutIndex(const QString& author, const QString& title) {
    fdb_table* t = nullptr;
    // A failing check marks the running test as failed but returns from this helper only.
    QVERIFY(fdb_table_open("folix", "RAVIV.DB", 0, &t) == FDB_OK);
    // The zeroed entries stand for fields without a value. Buchindex is not among the five fields
    // filled below, so it is stored as null.
    fdb_value v[folix::kBookFieldCount] = {};
    // The values keep bare pointers into these byte arrays, so the arrays have to live until
    // fdb_append has returned. Entry i of `texts` belongs to entry i of `fields`.
    const QByteArray texts[] = {author.toUtf8(), title.toUtf8(), QByteArray("Roman"),
                                QByteArray("Flur"), QByteArray("Verlag")};
    const BookField fields[] = {BookField::Autor, BookField::Titel, BookField::Sachgebiet,
                                BookField::Standort, BookField::Verlag};
    for (int i = 0; i < 5; ++i) {
        v[folix::position(fields[i])].kind = FDB_TEXT;
        v[folix::position(fields[i])].text = texts[i].constData();
    }
    QCOMPARE(fdb_append(t, v), FDB_OK);
    fdb_table_close(t);
}

void insertBook(TDudoze& form) {
    form.ui.Datensatzeinfgen1->trigger();
}

// The answer is queued before the action is triggered, because the question is asked while the
// trigger is still running.
void deleteBook(CatalogueFixture& fx, TDudoze& form, std::optional<win::MsgResult> answer) {
    if (answer)
        fx.messages().answer(*answer);
    form.ui.Datensatzlschen1->trigger();
}

} // namespace

// Qt Test finds the slots by name: a slot ending in _data supplies the rows, and its partner runs
// once for each row. Every test builds a CatalogueFixture of its own, so the tests share no books,
// forms or recorded boxes and do not depend on their order.
class BooksTest : public QObject {
    Q_OBJECT
private slots:
    void insertionTakesHighestIndexPlusOne_data();
    void insertionTakesHighestIndexPlusOne();
    void insertionRefusedAtLastIndex_data();
    void insertionRefusedAtLastIndex();
    void insertionStopsAtBookWithoutIndex();
    void insertionStoresFilledFirstBook();
    void insertionStopsAtUnfilledFirstBook();
    void deletingHighestGivesItsIndexAgain();
    void deletingOnlyBookStartsBookOne();
    void answeringNoDeletesNothing();
    void deletingNewBookDropsIt();
    void yearCheck_data();
    void yearCheck();
    void futureYearIsStoredByNextMove();
    void dateCheck_data();
    void dateCheck();
};

void BooksTest::insertionTakesHighestIndexPlusOne_data() {
    QTest::addColumn<QList<int>>("indexes");
    QTest::addColumn<QString>("next");
    // Authors in index order differ from the order of the indexes.
    QTest::newRow("1, 2, 5") << QList<int>{5, 1, 2} << QStringLiteral("6");
    // The highest index is 0, and 0 + 1 gives 1.
    QTest::newRow("all 0 or below") << QList<int>{0, -4, -1} << QStringLiteral("1");
    // The highest index is -1, and adding one would give 0. The expected 1 shows that the search
    // for the highest starts no lower than 0.
    QTest::newRow("all below 0") << QList<int>{-4, -1} << QStringLiteral("1");
    // The last index that can still be given: 32766 + 1 = 32767. The next insertion after it would
    // be refused.
    QTest::newRow("highest first") << QList<int>{32766, 3} << QStringLiteral("32767");
}

void BooksTest::insertionTakesHighestIndexPlusOne() {
    QFETCH(QList<int>, indexes);
    QFETCH(QString, next);
    CatalogueFixture fx;
    // The authors are numbered by position in the row, so for {5, 1, 2} "Autor 0" holds index 5
    // and comes first in the author order. The highest index is then not on the last book, and
    // reading just that one would give 3 instead of 6.
    std::vector<Book> books;
    for (int i = 0; i < indexes.size(); ++i)
        books.push_back(book(indexes[i], QStringLiteral("Autor %1").arg(i)));
    folix::test::storeBooks(books);
    TDudoze& form = fx.start();
    // The focus is put on a field that can be recognised afterwards, to show that an insertion
    // leaves it where it was.
    form.ui.Titel->setFocus();

    insertBook(form);
    QCOMPARE(form.Buch->state(), DataSetState::Insert);
    QCOMPARE(form.ui.buchindex->text(), next);
    QCOMPARE(form.ui.AutorCombo->text(), QString());
    QVERIFY(form.BuchBuchindex->readOnly());
    QCOMPARE(QApplication::focusWidget(), form.ui.Titel);
    // The new book exists in the form only, so the status line and the table still have the old
    // number of books.
    QCOMPARE(form.ui.Status1->caption(), countText(int(indexes.size())));
    QCOMPARE(fx.storedBooks().size(), size_t(indexes.size()));
    QVERIFY(fx.messages().shown().empty());

    // The new book is stored by the next store, with its index.
    folix::test::typeRequiredFields(form, QStringLiteral("Zuletzt"), QStringLiteral("Verlag"));
    // Emitting the signal stands for opening this menu, which stores the pending book. "Zuletzt"
    // sorts after every "Autor n", so the new book is the last of the stored indexes.
    emit form.ui.Bearbeiten1->aboutToShow();
    QCOMPARE(storedIndexes(fx).last(), next);
}

void BooksTest::insertionRefusedAtLastIndex_data() {
    QTest::addColumn<int>("highest");
    QTest::newRow("32767") << 32767;
    // The fixture writes indexes as 32-bit values, so one above the limit can be stored. The check
    // has to refuse everything from 32767 up, not just 32767 itself.
    QTest::newRow("beyond, made elsewhere") << 40000;
}

void BooksTest::insertionRefusedAtLastIndex() {
    QFETCH(int, highest);
    CatalogueFixture fx;
    folix::test::storeBooks(
        {book(highest, QStringLiteral("Adler")), book(7, QStringLiteral("Berg"))});
    TDudoze& form = fx.start();

    insertBook(form);
    QCOMPARE(folix::test::shownBoxes(fx.messages()),
             QStringList{QStringLiteral("Information|") + kCatalogueFull});
    // The recorder counts the beeps that came before each box; this message is announced by one.
    QCOMPARE(fx.messages().shown()[0].beepsBefore, 1);
    // The refusal comes before the dataset starts a new record, so no half-begun book is left to
    // be stored or dropped.
    QVERIFY(form.Buch->state() != DataSetState::Insert);
    QCOMPARE(fx.storedBooks().size(), size_t(2));
}

void BooksTest::insertionStopsAtBookWithoutIndex() {
    CatalogueFixture fx;
    folix::test::storeBooks({book(1, QStringLiteral("Adler")), book(2, QStringLiteral("Berg")),
                             book(3, QStringLiteral("Dorn"))});
    // This book has the same author and title as book 2. Christ, which follows Berg, has no index
    // either, so the author shown afterwards tells at which of the two the scan stopped.
    addBookWithoutIndex(QStringLiteral("Berg"), QStringLiteral("Band"));
    addBookWithoutIndex(QStringLiteral("Christ"), QStringLiteral("Band"));
    TDudoze& form = fx.start();

    // Looking for the highest index reads every book in turn. The empty index text cannot be
    // converted to a number, and the error ends the insertion with the form still on that book.
    insertBook(form);
    QCOMPARE(folix::test::shownBoxes(fx.messages()),
             QStringList{QStringLiteral("Folix|'' ist kein gültiger Integerwert.")});
    // The second of the two books of Berg, the first one without an index.
    QCOMPARE(form.ui.AutorCombo->text(), QStringLiteral("Berg"));
    QCOMPARE(form.ui.buchindex->text(), QString());
    QVERIFY(form.BuchBuchindex->isNull());
    // The dataset is still browsing: the error came before a new record was begun.
    QCOMPARE(form.Buch->state(), DataSetState::Browse);
    QCOMPARE(fx.storedBooks().size(), size_t(5));
}

void BooksTest::insertionStoresFilledFirstBook() {
    CatalogueFixture fx;
    TDudoze& form = fx.start();
    // With no books stored, the form opens with book 1 already begun as a new record, and the
    // typing goes into that one.
    folix::test::typeRequiredFields(form, QStringLiteral("Böll"), QStringLiteral("Kiepenheuer"));

    // The pending book is stored first and then counts in the search for the highest index, so the
    // next one gets 1 + 1 = 2.
    insertBook(form);
    QCOMPARE(storedIndexes(fx), QStringList{QStringLiteral("1")});
    QCOMPARE(field(fx.storedBooks()[0], BookField::Autor), QStringLiteral("Böll"));
    QCOMPARE(form.Buch->state(), DataSetState::Insert);
    QCOMPARE(form.ui.buchindex->text(), QStringLiteral("2"));
    QVERIFY(fx.messages().shown().empty());
}

void BooksTest::insertionStopsAtUnfilledFirstBook() {
    CatalogueFixture fx;
    TDudoze& form = fx.start();
    // Only the title is typed, so the pending book has changes to store but lacks a required
    // field.
    typeInto(form.ui.Titel, QStringLiteral("Ohne Autor"));

    insertBook(form);
    QCOMPARE(folix::test::shownBoxes(fx.messages()),
             QStringList{QStringLiteral("Folix|Feld 'Autor' muß einen Wert haben.")});
    // The focus goes to the field that the message names, so that the user can fill it at once.
    QCOMPARE(QApplication::focusWidget(), form.ui.AutorCombo);
    QVERIFY(fx.storedBooks().empty());
    // The failed store loses nothing: the same new record, with index 1 and the typed title, is
    // still being edited.
    QCOMPARE(form.Buch->state(), DataSetState::Insert);
    QCOMPARE(form.ui.buchindex->text(), QStringLiteral("1"));
    QCOMPARE(form.ui.Titel->text(), QStringLiteral("Ohne Autor"));
}

void BooksTest::deletingHighestGivesItsIndexAgain() {
    CatalogueFixture fx;
    // Adler comes first in the author order and holds the highest index.
    folix::test::storeBooks({book(3, QStringLiteral("Adler")), book(1, QStringLiteral("Berg")),
                             book(2, QStringLiteral("Christ"))});
    TDudoze& form = fx.start();

    deleteBook(fx, form, win::MsgResult::Yes);
    QCOMPARE(storedIndexes(fx), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    QCOMPARE(form.Buch->state(), DataSetState::Browse);
    // After the deletion the form shows the book that followed the deleted one in the author
    // order.
    QCOMPARE(form.ui.AutorCombo->text(), QStringLiteral("Berg"));
    QCOMPARE(form.ui.Status1->caption(), countText(2));

    insertBook(form);
    // The next index is worked out from the books still stored: the highest is now 2, so 3 is
    // given a second time. Deleted numbers are not remembered.
    QCOMPARE(form.ui.buchindex->text(), QStringLiteral("3"));
}

void BooksTest::deletingOnlyBookStartsBookOne() {
    CatalogueFixture fx;
    folix::test::storeBooks({book(4, QStringLiteral("Adler"))});
    TDudoze& form = fx.start();

    deleteBook(fx, form, win::MsgResult::Yes);
    const auto& shown = fx.messages().shown();
    // The question is the only box; neither the deletion nor the start of the new book adds
    // another.
    QCOMPARE(shown.size(), size_t(1));
    QCOMPARE(shown[0].request.caption, QStringLiteral("Bestätigen"));
    QCOMPARE(shown[0].request.text, kQuestion);
    QCOMPARE(shown[0].request.buttons, win::MsgButtons::YesNo);
    QCOMPARE(shown[0].request.yesText, QStringLiteral("&Ja"));
    QCOMPARE(shown[0].request.noText, QStringLiteral("&Nein"));
    // The question comes without a beep, unlike the refusals and the exit checks.
    QCOMPARE(fx.messages().beeps(), 0);

    QVERIFY(fx.storedBooks().empty());
    // With the table empty the form begins a new book at once, as it does when it opens on an
    // empty catalogue. Its index is 1 and not 5, as no book is left to count from.
    QCOMPARE(form.Buch->state(), DataSetState::Insert);
    QCOMPARE(form.ui.buchindex->text(), QStringLiteral("1"));
    QCOMPARE(form.ui.AutorCombo->text(), QString());
    QCOMPARE(form.ui.Status1->caption(), countText(0));
}

void BooksTest::answeringNoDeletesNothing() {
    CatalogueFixture fx;
    folix::test::storeBooks({book(1, QStringLiteral("Adler")), book(2, QStringLiteral("Berg"))});
    TDudoze& form = fx.start();
    // The line is blanked so that the comparison at the end proves it was written anew, although
    // nothing was deleted.
    form.ui.Status1->setCaption(QString());

    deleteBook(fx, form, win::MsgResult::No);
    QCOMPARE(fx.messages().texts(), QStringList{kQuestion});
    QCOMPARE(storedIndexes(fx), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    QCOMPARE(form.ui.AutorCombo->text(), QStringLiteral("Adler"));
    QCOMPARE(form.ui.Status1->caption(), countText(2));
}

void BooksTest::deletingNewBookDropsIt() {
    CatalogueFixture fx;
    folix::test::storeBooks({book(1, QStringLiteral("Adler")), book(2, QStringLiteral("Berg"))});
    TDudoze& form = fx.start();

    insertBook(form);
    // The typed title makes the new record a changed one; dropping it must not store it on the
    // way.
    typeInto(form.ui.Titel, QStringLiteral("Gleich wieder weg"));
    deleteBook(fx, form, win::MsgResult::Yes);
    // Yes removes just the pending record. The book that was current before the insertion stays in
    // the table.
    QCOMPARE(storedIndexes(fx), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    QCOMPARE(form.Buch->state(), DataSetState::Browse);
    // The insertion's scan ended on the last book; the form shows it again.
    QCOMPARE(form.ui.AutorCombo->text(), QStringLiteral("Berg"));
    QCOMPARE(form.ui.Status1->caption(), countText(2));
}

// Today is 17.05.2024 unless a row sets another date.
void BooksTest::yearCheck_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("year");
    QTest::addColumn<bool>("refused");
    // The same day as the fixture's own clock.
    const QDate may(2024, 5, 17);
    QTest::newRow("this year") << may << QStringLiteral("2024") << false;
    QTest::newRow("an earlier year") << may << QStringLiteral("1871") << false;
    // An empty year is no value and is not compared with anything.
    QTest::newRow("empty") << may << QString() << false;
    QTest::newRow("next year") << may << QStringLiteral("2025") << true;
    // This row and the next are one day apart: 2025 is refused on 31.12.2024 and accepted on
    // 1.1.2025. The check therefore compares calendar years taken from the clock and allows no
    // days of grace.
    QTest::newRow("next year, on New Year's Eve")
        << QDate(2024, 12, 31) << QStringLiteral("2025") << true;
    QTest::newRow("the year that began today")
        << QDate(2025, 1, 1) << QStringLiteral("2025") << false;
}

void BooksTest::yearCheck() {
    QFETCH(QDate, today);
    QFETCH(QString, year);
    QFETCH(bool, refused);
    CatalogueFixture fx;
    folix::test::storeBooks({book(1, QStringLiteral("Adler"))});
    // Takes the place of the fixture's fixed clock. The fixture still holds the clock from before
    // the test and puts that one back, so nothing has to be restored here.
    classlib::setClock(std::make_unique<classlib::FixedClock>(today));
    TDudoze& form = fx.start();

    typeInto(form.ui.jahr, year);
    // Typing alone does not run the check; it is leaving the field that does. Tab leads from the
    // year to the date of purchase, which is where an accepted year lets the focus go.
    QTest::keyClick(form.ui.jahr, Qt::Key_Tab);
    if (!refused) {
        QVERIFY(fx.messages().shown().empty());
        QCOMPARE(QApplication::focusWidget(), form.ui.datum);
        return;
    }
    QCOMPARE(folix::test::shownBoxes(fx.messages()),
             QStringList{QStringLiteral("Information|") + kYearMessage});
    QCOMPARE(fx.messages().shown()[0].request.buttons, win::MsgButtons::Ok);
    QCOMPARE(fx.messages().shown()[0].beepsBefore, 1);
    // A refused year pulls the focus back into its field.
    QCOMPARE(QApplication::focusWidget(), form.ui.jahr);
    // The year stays in the book.
    QCOMPARE(form.ui.jahr->text(), year);
    // The dataset holds the year as well, not just the control: the check warns but does not undo
    // the input.
    QCOMPARE(form.Buch->fieldByName(QStringLiteral("Jahr"))->text(), year);
}

void BooksTest::futureYearIsStoredByNextMove() {
    CatalogueFixture fx;
    folix::test::storeBooks({book(1, QStringLiteral("Adler")), book(2, QStringLiteral("Berg"))});
    TDudoze& form = fx.start();
    typeInto(form.ui.jahr, QStringLiteral("2030"));
    QTest::keyClick(form.ui.jahr, Qt::Key_Tab);
    // One warning from leaving the field. The move below has to get through in spite of it.
    QCOMPARE(fx.messages().texts(), QStringList{kYearMessage});

    clickNavigator(form, classlib::NavigateButton::Next);
    // Moving on stores the changed book first. Adler is entry 0 in the author order, and the move
    // itself goes to Berg.
    QCOMPARE(field(fx.storedBooks()[0], BookField::Jahr), QStringLiteral("2030"));
    QCOMPARE(form.ui.AutorCombo->text(), QStringLiteral("Berg"));
}

void BooksTest::dateCheck_data() {
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("refused");
    // Today is 17.05.2024.
    QTest::newRow("today") << QStringLiteral("17.05.2024") << false;
    // Day and month without leading zeros and a year of two digits are taken as a date too.
    QTest::newRow("yesterday, short") << QStringLiteral("16.5.24") << false;
    QTest::newRow("empty") << QString() << false;
    // With the row for today this marks the limit: 17.05.2024 passes, and one day later is
    // refused.
    QTest::newRow("tomorrow") << QStringLiteral("18.05.2024") << true;
    QTest::newRow("next year") << QStringLiteral("1.1.2025") << true;
}

void BooksTest::dateCheck() {
    QFETCH(QString, date);
    QFETCH(bool, refused);
    CatalogueFixture fx;
    folix::test::storeBooks({book(1, QStringLiteral("Adler"))});
    TDudoze& form = fx.start();

    typeInto(form.ui.datum, date);
    // Leaves the field the way a click into the price does, so the check is shown not to depend on
    // the Tab key.
    form.ui.preis->setFocus(Qt::MouseFocusReason);
    if (!refused) {
        QVERIFY(fx.messages().shown().empty());
        QCOMPARE(QApplication::focusWidget(), form.ui.preis);
        return;
    }
    QCOMPARE(folix::test::shownBoxes(fx.messages()),
             QStringList{QStringLiteral("Information|") + kDateMessage});
    QCOMPARE(fx.messages().shown()[0].beepsBefore, 1);
    QCOMPARE(QApplication::focusWidget(), form.ui.datum);
    // As with the year, the refused date is not cleared from the book.
    QVERIFY(!form.Buch->fieldByName(QStringLiteral("Kaufdatum"))->isNull());
}

// Makes a main function with a QApplication, which the widgets need. The .moc file is included
// below because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(BooksTest)
#include "books_test.moc"
