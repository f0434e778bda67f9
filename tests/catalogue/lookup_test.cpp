// The lookup tables of the main form: the exit checks of the four lookup
// combos, which add a new value and refuse an empty one, and the purge of
// unused values when the main form closes.
#include "tests/catalogue/catalogue_fixture.h"

#include "catalogue/bookrecord.h"
#include "catalogue/raviv.h"

#include "classlib/dataset.h"
#include "classlib/dbcontrols.h"
#include "classlib/dbnavigator.h"
#include "classlib/field.h"
#include "classlib/table.h"

#include "engine/include/folixdb.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <QToolButton>

#include <sqlite3.h>

#include <map>

using classlib::DataSetState;
using folix::BookField;
using folix::test::Book;
using folix::test::CatalogueFixture;
using folix::test::typeInto;

namespace {

// The rows of a lookup table in key order, read through a handle of their own.
QStringList lookupRows(const char* file) {
    // Only column 0 is read. A failed open returns one row of error text instead of an empty list,
    // so a comparison with the expected values fails and names the file.
    QStringList rows;
    fdb_table* t = nullptr;
    if (fdb_table_open("folix", file, 1, &t) != FDB_OK)
        return {QStringLiteral("cannot open ") + QLatin1String(file)};
    for (fdb_first(t); !fdb_eof(t); fdb_next(t)) {
        // Anything that is not text is listed as an empty string, so such a row still counts in
        // the result instead of vanishing from it.
        fdb_value v{};
        fdb_get(t, 0, &v);
        rows << QString::fromUtf8(v.kind == FDB_TEXT ? v.text : "");
    }
    fdb_table_close(t);
    return rows;
}

// Adds one record per value, in the order given. QCOMPARE returns from the function it stands in,
// which is why this helper is void: after a failure the test is marked as failed, but its caller
// goes on.
void addLookupRows(const char* file, const QStringList& values) {
    fdb_table* t = nullptr;
    QCOMPARE(fdb_table_open("folix", file, 0, &t), FDB_OK);
    for (const QString& value : values) {
        // The value holds only a pointer to the characters, so the byte array needs a name and
        // must live until the append is done; a temporary would leave v.text dangling.
        const QByteArray text = value.toUtf8();
        fdb_value v{};
        v.kind = FDB_TEXT;
        v.text = text.constData();
        QCOMPARE(fdb_append(t, &v), FDB_OK);
    }
    fdb_table_close(t);
}

// The values of a combo's drop-down list, as the user sees them when it opens.
QStringList listed(classlib::DBLookupCombo* combo) {
    // The popup is closed again after reading, so that later typing and focus changes in the test
    // do not meet an open list.
    combo->showPopup();
    QStringList values;
    for (int i = 0; i < combo->count(); ++i)
        values << combo->itemText(i);
    combo->hidePopup();
    return values;
}

// Ties a combo to its lookup table and to the book field it edits. The combo is a pointer to
// member, so the table below can be built before any form exists; a test applies it to the form it
// has started.
struct ComboRow {
    classlib::DBLookupCombo* Ui::Dudoze::*combo;
    const char* file;
    const char* fieldName;
};

// The file name cannot be derived from the field name: Sachgebiet lives in GEBIET.DB and Standort
// in REGAL.DB. The key repeats fieldName and is what the data-driven tests pass around.
const std::map<QString, ComboRow> kCombos = {
    {QStringLiteral("Autor"), {&Ui::Dudoze::AutorCombo, "AUTOR.DB", "Autor"}},
    {QStringLiteral("Verlag"), {&Ui::Dudoze::VerlagCombo, "VERLAG.DB", "Verlag"}},
    {QStringLiteral("Sachgebiet"), {&Ui::Dudoze::SachgebietCombo, "GEBIET.DB", "Sachgebiet"}},
    {QStringLiteral("Standort"), {&Ui::Dudoze::StandortCombo, "REGAL.DB", "Standort"}},
};

// Starts the main form on one book, with `value` in the combo's table.
TDudoze& startWithValue(CatalogueFixture& fx, const ComboRow& row, const QString& value) {
    // Both tables are filled before the form starts, so it opens on a stored book and not on a
    // pending new one.
    addLookupRows(row.file, {value});
    folix::test::storeBooks({Book{}});
    return fx.start();
}

// Another program holding the write lock of one table file.
class WriteLock {
public:
    // Does not throw when the file cannot be opened or locked; locked() then stays false. A test
    // has to check it first, or a close that fails for another reason would look like the effect
    // of the lock.
    explicit WriteLock(const std::string& path) {
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
        // BEGIN IMMEDIATE takes the write lock at once. A plain BEGIN would wait for the first
        // write, and the form could still change the table.
        locked_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~WriteLock() {
        // The rollback gives the lock back with the table unchanged. If no transaction was begun
        // it merely returns an error, which is ignored; the handle is closed in either case.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    // A copy would roll back and close the same handle a second time.
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;
    bool locked() const { return locked_; }

private:
    sqlite3* db_ = nullptr;
    bool locked_ = false;
};

// A book with the given index, author and publisher.
Book book(int index, const QString& author, const QString& publisher) {
    // The third parameter here is the publisher, while folix::test::book takes the title in that
    // place. All books made here share the title "Titel".
    Book b = folix::test::book(index, author, QStringLiteral("Titel"));
    b.publisher = publisher;
    return b;
}

// The four lookup tables in the order in which the close purges them.
const char* const kPurgeOrder[] = {"AUTOR.DB", "REGAL.DB", "VERLAG.DB", "GEBIET.DB"};

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data fills
// the table for its namesake, which then runs once per row. Each test builds its own fixture and
// tables and relies on nothing an earlier test left behind.
class LookupTest : public QObject {
    Q_OBJECT
private slots:
    void combosListInKeyOrderAndFollowTheBook();
    void knownValueAddsNothing();
    void newValueJoinsOnce_data();
    void newValueJoinsOnce();
    void emptyComboRefused_data();
    void emptyComboRefused();
    void longValueCutToFieldWidth();
    void purgeKeepsUsedValuesExactly();
    void purgeOfEmptyLookupTablesMovesNoBook();
    void purgeWithEmptyBookTableEmptiesLookups();
    void purgeStoresPendingFirstBook();
    void purgeStoppedByUnstorablePendingBook();
    void closeStoppedByRequiredField();
    void closeDropsANewBookHoldingOnlyItsIndex_data();
    void closeDropsANewBookHoldingOnlyItsIndex();
    void refusedCloseKeepsTheNewFirstBook();
    void purgeOrder_data();
    void purgeOrder();
};

void LookupTest::combosListInKeyOrderAndFollowTheBook() {
    CatalogueFixture fx;
    // The rows go in unsorted. Ärmel has to come out between Adler and Berg; an order by code
    // point would put it after Zander.
    addLookupRows("AUTOR.DB", {QStringLiteral("Zander"), QStringLiteral("Ärmel"),
                               QStringLiteral("Adler"), QStringLiteral("Berg")});
    folix::test::storeBooks({book(1, QStringLiteral("Berg"), QStringLiteral("Verlag")),
                             book(2, QStringLiteral("Adler"), QStringLiteral("Verlag"))});
    TDudoze& form = fx.start();
    const classlib::Field* author = form.BAutor->field(0);
    QCOMPARE(listed(form.ui.AutorCombo),
             (QStringList{QStringLiteral("Adler"), QStringLiteral("Ärmel"), QStringLiteral("Berg"),
                          QStringLiteral("Zander")}));
    // The form opens on book 2, because Adler comes before Berg in author order although its index
    // is higher. The lookup table's own cursor has to stand on that author too.
    QCOMPARE(author->text(), QStringLiteral("Adler"));

    // The next book by author is book 1, Berg. The lookup cursor must skip Ärmel to reach it, so
    // following the book is more than a step of one row.
    folix::test::clickNavigator(form, classlib::NavigateButton::Next);
    QCOMPARE(form.ui.AutorCombo->text(), QStringLiteral("Berg"));
    QCOMPARE(author->text(), QStringLiteral("Berg"));
}

void LookupTest::knownValueAddsNothing() {
    CatalogueFixture fx;
    addLookupRows("AUTOR.DB", {QStringLiteral("Adler"), QStringLiteral("Berg")});
    folix::test::storeBooks({book(1, QStringLiteral("Adler"), QStringLiteral("Verlag"))});
    TDudoze& form = fx.start();

    typeInto(form.ui.AutorCombo, QStringLiteral("Berg"));
    // Taking the focus away from the combo is what runs its exit check; typing alone does not.
    form.ui.Titel->setFocus(Qt::MouseFocusReason);
    QVERIFY(fx.messages().shown().empty());
    QCOMPARE(lookupRows("AUTOR.DB"),
             (QStringList{QStringLiteral("Adler"), QStringLiteral("Berg")}));
    QCOMPARE(form.BAutor->fieldByName(QStringLiteral("Autor"))->text(), QStringLiteral("Berg"));
    // The focus stays where the user put it, whereas a refused value pulls it back to the combo.
    QCOMPARE(QApplication::focusWidget(), form.ui.Titel);
}

// The column carries the key into kCombos, and the test looks up its ComboRow with it.
// emptyComboRefused_data uses the same rows.
void LookupTest::newValueJoinsOnce_data() {
    QTest::addColumn<QString>("combo");
    for (const auto& [name, row] : kCombos)
        QTest::newRow(row.fieldName) << name;
}

void LookupTest::newValueJoinsOnce() {
    QFETCH(QString, combo);
    const ComboRow& row = kCombos.at(combo);
    CatalogueFixture fx;
    TDudoze& form = startWithValue(fx, row, QStringLiteral("Alt"));
    // The member access row.combo binds before the .* operator, so this reads the pointer from the
    // row and then applies it to form.ui.
    classlib::DBLookupCombo* control = form.ui.*row.combo;

    typeInto(control, QStringLiteral("Neuer Wert"));
    form.ui.Titel->setFocus(Qt::MouseFocusReason);
    QVERIFY(fx.messages().shown().empty());
    const QStringList expected{QStringLiteral("Alt"), QStringLiteral("Neuer Wert")};
    // The new value must arrive both in the stored table and in the open drop-down list. "Alt"
    // sorts before "Neuer Wert", so one list serves for both.
    QCOMPARE(lookupRows(row.file), expected);
    QCOMPARE(listed(control), expected);

    // Leaving it again with the same text adds nothing.
    control->setFocus(Qt::MouseFocusReason);
    // The first exit leaves the text untouched, the second follows a fresh typing of the same
    // value; neither may append a second row.
    form.ui.Titel->setFocus(Qt::MouseFocusReason);
    typeInto(control, QStringLiteral("Neuer Wert"));
    form.ui.Titel->setFocus(Qt::MouseFocusReason);
    QCOMPARE(lookupRows(row.file), expected);
    QVERIFY(fx.messages().shown().empty());
}

void LookupTest::emptyComboRefused_data() {
    newValueJoinsOnce_data();
}

void LookupTest::emptyComboRefused() {
    QFETCH(QString, combo);
    const ComboRow& row = kCombos.at(combo);
    CatalogueFixture fx;
    TDudoze& form = startWithValue(fx, row, QStringLiteral("Alt"));
    classlib::DBLookupCombo* control = form.ui.*row.combo;

    typeInto(control, QString());
    form.ui.Titel->setFocus(Qt::MouseFocusReason);
    // The blanks after the bar and before the exclamation mark are part of the comparison. The
    // placeholder takes the field name, so the Verlag row expects "Verlag" between the quotes.
    QCOMPARE(folix::test::shownBoxes(fx.messages()),
             QStringList{QStringLiteral("Information| Bitte geben Sie einen Wert für das Feld "
                                        "\"%1\" ein !")
                             .arg(row.fieldName)});
    // Index 0 is valid here: the comparison above has already ended the test unless exactly one
    // box was shown.
    QCOMPARE(fx.messages().shown()[0].beepsBefore, 1);
    QCOMPARE(fx.messages().shown()[0].request.buttons, win::MsgButtons::Ok);
    QCOMPARE(QApplication::focusWidget(), control);
    QCOMPARE(lookupRows(row.file), QStringList{QStringLiteral("Alt")});
    // The combo wrote its empty text into the book before the check.
    QVERIFY(form.Buch->fieldByName(QString::fromLatin1(row.fieldName))->isNull());
}

void LookupTest::longValueCutToFieldWidth() {
    CatalogueFixture fx;
    folix::test::storeBooks({Book{}});
    TDudoze& form = fx.start();
    const QString typed = QStringLiteral("Kästner-Schmidt, Hans-Jürgen");
    // Of the 28 characters typed, 20 remain: "Kästner-Schmidt, Han". The width counts characters;
    // 20 bytes of UTF-8 would end one letter earlier, since the ä takes two.
    const QString cut = typed.left(20);

    typeInto(form.ui.AutorCombo, typed);
    form.ui.Titel->setFocus(Qt::MouseFocusReason);
    QCOMPARE(lookupRows("AUTOR.DB"), QStringList{cut});
    QCOMPARE(form.Buch->fieldByName(QStringLiteral("Autor"))->text(), cut);

    // The long text finds the cut value again.
    typeInto(form.ui.AutorCombo, typed);
    // A search for all 28 characters would miss the 20 stored ones, so the check has to compare
    // the cut text.
    form.ui.Titel->setFocus(Qt::MouseFocusReason);
    QCOMPARE(lookupRows("AUTOR.DB"), QStringList{cut});
    QVERIFY(fx.messages().shown().empty());
}

void LookupTest::purgeKeepsUsedValuesExactly() {
    CatalogueFixture fx;
    // In author order the first book is Adler, the last one Zander.
    folix::test::storeBooks({book(1, QStringLiteral("Mitte"), QStringLiteral("Mittelverlag")),
                             book(2, QStringLiteral("Zander"), QStringLiteral("Letztverlag")),
                             book(3, QStringLiteral("Adler"), QStringLiteral("Erstverlag")),
                             book(4, QStringLiteral("Mitte"), QStringLiteral("Mittelverlag"))});
    // Near misses surround the used names: "erstverlag" differs in case only, "Letztverlag " by a
    // trailing blank. The last two rows are both unused and adjacent, so a purge that skipped the
    // row after a deleted one would leave "Zuletzt unbenutzt" behind.
    addLookupRows("VERLAG.DB", {QStringLiteral("Erstverlag"), QStringLiteral("erstverlag"),
                                QStringLiteral("Letztverlag"), QStringLiteral("Letztverlag "),
                                QStringLiteral("Mittelverlag"), QStringLiteral("Niemandsverlag"),
                                QStringLiteral("Zuletzt unbenutzt")});
    // Adler and Zander belong to the first and last book in author order. A search that missed
    // either end of the book table would delete one of them.
    addLookupRows("AUTOR.DB", {QStringLiteral("Adler"), QStringLiteral("Mitte"),
                               QStringLiteral("Mitte "), QStringLiteral("Zander")});
    // The books above set neither subject nor shelf. Roman and Flur survive because they are the
    // values a test book has by default.
    addLookupRows("GEBIET.DB", {QStringLiteral("Roman"), QStringLiteral("roman")});
    addLookupRows("REGAL.DB", {QStringLiteral("Flur"), QStringLiteral("Keller")});
    TDudoze& form = fx.start();

    QVERIFY(form.closeForm());
    QVERIFY(fx.messages().shown().empty());
    QCOMPARE(lookupRows("VERLAG.DB"),
             (QStringList{QStringLiteral("Erstverlag"), QStringLiteral("Letztverlag"),
                          QStringLiteral("Mittelverlag")}));
    QCOMPARE(lookupRows("AUTOR.DB"), (QStringList{QStringLiteral("Adler"), QStringLiteral("Mitte"),
                                                  QStringLiteral("Zander")}));
    QCOMPARE(lookupRows("GEBIET.DB"), QStringList{QStringLiteral("Roman")});
    QCOMPARE(lookupRows("REGAL.DB"), QStringList{QStringLiteral("Flur")});
    QCOMPARE(fx.storedBooks().size(), size_t(4));
}

void LookupTest::purgeOfEmptyLookupTablesMovesNoBook() {
    // The pending first book lacks its author: a move of the book table
    // would try to store it and stop the close.
    CatalogueFixture fx;
    TDudoze& form = fx.start();
    typeInto(form.ui.Titel, QStringLiteral("Nie gespeichert"));

    // The same pending book stops the close in purgeStoppedByUnstorablePendingBook, where the
    // lookup tables hold rows to check.
    QVERIFY(form.closeForm());
    QVERIFY(fx.messages().shown().empty());
    QVERIFY(fx.storedBooks().empty());
    for (const char* file : kPurgeOrder)
        QVERIFY(lookupRows(file).isEmpty());
}

void LookupTest::purgeWithEmptyBookTableEmptiesLookups() {
    CatalogueFixture fx;
    for (const char* file : kPurgeOrder)
        addLookupRows(file, {QStringLiteral("Eins"), QStringLiteral("Zwei")});
    TDudoze& form = fx.start();
    form.Buch->cancel(); // no new book pending

    // With no book stored, no value is in use, so both rows must go from each table.
    QVERIFY(form.closeForm());
    QVERIFY(fx.messages().shown().empty());
    for (const char* file : kPurgeOrder)
        QCOMPARE(lookupRows(file), QStringList());
}

void LookupTest::purgeStoresPendingFirstBook() {
    // On an empty book table the close query stores nothing; the first move
    // of the book table in the purge stores the new book.
    CatalogueFixture fx;
    TDudoze& form = fx.start();
    folix::test::typeRequiredFields(form, QStringLiteral("Böll"), QStringLiteral("Kiepenheuer"));
    typeInto(form.ui.AutorCombo, QStringLiteral("Grass"));
    form.ui.Titel->setFocus(Qt::MouseFocusReason);
    // The typed values joined their tables; Böll is in use no more.
    QCOMPARE(lookupRows("AUTOR.DB"),
             (QStringList{QStringLiteral("Böll"), QStringLiteral("Grass")}));

    QVERIFY(form.closeForm());
    QVERIFY(fx.messages().shown().empty());
    QCOMPARE(fx.storedBooks().size(), size_t(1));
    // Grass survives only if the book is stored before the authors are judged; against a still
    // empty book table it would have been purged along with Böll.
    QCOMPARE(lookupRows("AUTOR.DB"), QStringList{QStringLiteral("Grass")});
    QCOMPARE(lookupRows("VERLAG.DB"), QStringList{QStringLiteral("Kiepenheuer")});
}

void LookupTest::purgeStoppedByUnstorablePendingBook() {
    CatalogueFixture fx;
    addLookupRows("AUTOR.DB", {QStringLiteral("Unbenutzt")});
    addLookupRows("VERLAG.DB", {QStringLiteral("Unbenutzt")});
    TDudoze& form = fx.start();
    typeInto(form.ui.Titel, QStringLiteral("Ohne Autor"));

    QVERIFY(!form.closeForm());
    QVERIFY(form.isVisible());
    QCOMPARE(folix::test::shownBoxes(fx.messages()),
             QStringList{QStringLiteral("Folix|Feld 'Autor' muß einen Wert haben.")});
    QCOMPARE(QApplication::focusWidget(), form.ui.AutorCombo);
    QVERIFY(fx.storedBooks().empty());
    // AUTOR.DB is purged first and the close fails before anything is deleted there, so VERLAG.DB
    // is not reached either. The book stays pending with what was typed.
    QCOMPARE(lookupRows("AUTOR.DB"), QStringList{QStringLiteral("Unbenutzt")});
    QCOMPARE(lookupRows("VERLAG.DB"), QStringList{QStringLiteral("Unbenutzt")});
    QCOMPARE(form.Buch->state(), DataSetState::Insert);
}

void LookupTest::closeStoppedByRequiredField() {
    CatalogueFixture fx;
    folix::test::storeBooks({book(1, QStringLiteral("Adler"), QStringLiteral("Verlag"))});
    addLookupRows("VERLAG.DB", {QStringLiteral("Unbenutzt"), QStringLiteral("Verlag")});
    TDudoze& form = fx.start();
    typeInto(form.ui.VerlagCombo, QString());
    form.ui.Titel->setFocus(Qt::MouseFocusReason);
    // Leaving the empty combo has already shown the box of the exit check. It is cleared so that
    // the comparison below sees only what the close shows.
    fx.messages().clear();

    QVERIFY(!form.closeForm());
    QCOMPARE(folix::test::shownBoxes(fx.messages()),
             QStringList{QStringLiteral("Folix|Feld 'Verlag' muß einen Wert haben.")});
    QCOMPARE(QApplication::focusWidget(), form.ui.VerlagCombo);
    // The unused row is still there, so the close stopped before purging this table.
    QCOMPARE(lookupRows("VERLAG.DB"),
             (QStringList{QStringLiteral("Unbenutzt"), QStringLiteral("Verlag")}));
}

// The column "books" is the number of stored books expected after the close: the inserted book is
// dropped, but the one stored before it remains.
void LookupTest::closeDropsANewBookHoldingOnlyItsIndex_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("books");
    QTest::newRow("first start") << "start" << 0;
    QTest::newRow("after deleting the last book") << "delete" << 0;
    QTest::newRow("after inserting a book") << "insert" << 1;
}

void LookupTest::closeDropsANewBookHoldingOnlyItsIndex() {
    // The new book holds nothing the user typed: the close drops it instead
    // of storing it, purges and ends.
    QFETCH(QString, how);
    QFETCH(int, books);
    CatalogueFixture fx;
    if (how != "start")
        folix::test::storeBooks({book(1, QStringLiteral("Adler"), QStringLiteral("Verlag"))});
    for (const char* file : kPurgeOrder)
        addLookupRows(file, {QStringLiteral("Unbenutzt")});
    TDudoze& form = fx.start();
    if (how == "delete") {
        // The answer has to be set before the trigger, because the deletion asks its question
        // while the action runs.
        fx.messages().answer(win::MsgResult::Yes);
        form.ui.Datensatzlschen1->trigger();
    } else if (how == "insert") {
        form.ui.Datensatzeinfgen1->trigger();
    }
    // All three ways must end in a pending new book, even the deletion, after which the form
    // starts one by itself.
    QCOMPARE(form.Buch->state(), DataSetState::Insert);
    fx.messages().clear();

    QVERIFY(form.closeForm());
    QVERIFY(fx.messages().shown().empty());
    QCOMPARE(int(fx.storedBooks().size()), books);
    // This holds for the "insert" row as well: storeBooks puts Adler into the book table only, so
    // "Unbenutzt" is the sole author row and nothing uses it.
    QCOMPARE(lookupRows("AUTOR.DB"), QStringList());
}

void LookupTest::refusedCloseKeepsTheNewFirstBook() {
    // The close dropped the untouched first book, then a purge failed: the
    // form stays on a new first book with the index 1, as at start.
    CatalogueFixture fx;
    addLookupRows("AUTOR.DB", {QStringLiteral("Unbenutzt")});
    TDudoze& form = fx.start();
    {
        // The inner block limits the lock to the first close; the second one below needs the table
        // free to succeed.
        WriteLock lock(fx.catalogue().table("AUTOR.DB"));
        QVERIFY(lock.locked());
        QVERIFY(!form.closeForm());
    }
    QVERIFY(form.isVisible());
    QCOMPARE(fx.messages().shown().size(), size_t(1));
    QCOMPARE(form.Buch->state(), DataSetState::Insert);
    QCOMPARE(form.BuchBuchindex->text(), QStringLiteral("1"));
    QVERIFY(form.closeForm());
    QVERIFY(fx.storedBooks().empty());
}

// Each row passes a position in kPurgeOrder, not a file name, because the test compares positions
// to tell the purged tables from the untouched ones.
void LookupTest::purgeOrder_data() {
    QTest::addColumn<int>("locked");
    for (int i = 0; i < int(std::size(kPurgeOrder)); ++i)
        QTest::newRow(kPurgeOrder[i]) << i;
}

// Another program holds one lookup table: its purge fails, the purges
// before it have run, the ones after it do not, and the form stays open.
void LookupTest::purgeOrder() {
    QFETCH(int, locked);
    CatalogueFixture fx;
    folix::test::storeBooks({Book{}});
    for (const char* file : kPurgeOrder)
        addLookupRows(file, {QStringLiteral("Unbenutzt")});
    TDudoze& form = fx.start();
    {
        WriteLock lock(fx.catalogue().table(kPurgeOrder[locked]));
        QVERIFY(lock.locked());
        QVERIFY(!form.closeForm());
    }
    QVERIFY(form.isVisible());
    QCOMPARE(fx.messages().shown().size(), size_t(1));
    QVERIFY(fx.messages().texts()[0].contains(QLatin1String(kPurgeOrder[locked])));
    // With VERLAG.DB locked, at position 2, AUTOR.DB and REGAL.DB are empty, while VERLAG.DB and
    // GEBIET.DB still hold their one row.
    for (int i = 0; i < int(std::size(kPurgeOrder)); ++i)
        QCOMPARE(lookupRows(kPurgeOrder[i]).size(), i < locked ? 0 : 1);

    // Once the table is free again, the next close purges the rest.
    QVERIFY(form.closeForm());
    for (const char* file : kPurgeOrder)
        QCOMPARE(lookupRows(file), QStringList());
}

// The Q_OBJECT class is defined in a .cpp file, so the moc output is included after it, where the
// full class is known.
QTEST_MAIN(LookupTest)
#include "lookup_test.moc"
