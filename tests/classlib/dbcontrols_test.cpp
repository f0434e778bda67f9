// Data-aware controls and the navigator on a form over the real engine:
// edit state on typing, refused characters, Esc, exit writes, conversion
// failures, lookup combos, the required-field focus and navigator buttons.
#include "classlib/application.h"
#include "classlib/datasetmodel.h"
#include "classlib/datasource.h"
#include "classlib/dbcontrols.h"
#include "classlib/dbgrid.h"
#include "classlib/dbnavigator.h"
#include "classlib/editops.h"
#include "classlib/errors.h"
#include "classlib/form.h"
#include "classlib/query.h"
#include "classlib/session.h"
#include "classlib/table.h"

#include "testing/recording_message_service.h"
#include "tests/classlib/book_fields.h"
#include "tests/support/temp_catalogue.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

using namespace classlib;
using classlib::fixtures::addBook;
using classlib::fixtures::kBookFields;

namespace {

// A form with a few data-aware controls over RAVIV.DB and AUTOR.DB.
class BookForm : public Form {
public:
    BookForm() {
        resize(400, 300);
        buch = new Table(this);
        buch->setDatabaseName("folix");
        buch->setTableName("RAVIV.DB");
        for (const FieldDef& def : kBookFields)
            buch->addField(def);
        bAutor = new Table(this);
        bAutor->setDatabaseName("folix");
        bAutor->setTableName("AUTOR.DB");
        buchSource = new DataSource(this);
        buchSource->setDataSet(buch);
        autorSource = new DataSource(this);
        autorSource->setDataSet(bAutor);

        navigator = new DBNavigator(this);
        navigator->setGeometry(0, 0, 400, 25);
        buchindex = makeEdit("Buchindex", 30);
        buchindex->setControlReadOnly(true);
        titel = makeEdit("Titel", 60);
        jahr = makeEdit("Jahr", 90);
        datum = makeEdit("Kaufdatum", 120);
        preis = makeEdit("Preis", 150);
        autorCombo = new DBLookupCombo(this);
        autorCombo->setGeometry(10, 180, 150, 25);
        autorCombo->setDataField("Autor");
        autorCombo->setLookupSource(autorSource);
        autorCombo->setLookupField("Autor");
        other = new QLineEdit(this);
        other->setGeometry(10, 210, 150, 24);
        finishLoading();
        bindDataControls(this, buchSource);
        bAutor->open();
        buch->open();
    }

    DBEdit* makeEdit(const QString& field, int y) {
        auto* e = new DBEdit(this);
        e->setObjectName(field);
        e->setGeometry(10, y, 150, 24);
        e->setDataField(field);
        return e;
    }

    Table* buch;
    Table* bAutor;
    DataSource* buchSource;
    DataSource* autorSource;
    DBNavigator* navigator;
    DBEdit *buchindex, *titel, *jahr, *datum, *preis;
    DBLookupCombo* autorCombo;
    QLineEdit* other;
};

void addAuthor(Table& t, const QString& name) {
    t.append();
    t.field(0)->setText(name);
    t.post();
}

} // namespace

class DBControlsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void keystrokePutsABrowseRecordIntoEdit();
    void refusedCharacterBeeps_data();
    void refusedCharacterBeeps();
    void escapeRestoresTheStoredText();
    void exitWritesTheFieldBeforeTheHandler();
    void badDateShowsTheMessageAndKeepsTheFocus();
    void readOnlyControlChangesNothing();
    void cutAndPasteStartEditButClearDoesNot();
    void moveTakesTheTextOfTheFocusedControl();
    void requiredFieldFailureFocusesItsControl();
    void currencyShownInTheCurrencyFormatUntilFocused();
    void lookupComboListsAndPositions();
    void lookupListOpensOnTheBooksValue();
    void leavingALookupComboUnchangedInBrowseStateWritesNothing();
    void lookupTableIsWhereTheBookPutsItWhenUsed();
    void wheelOverALookupComboEditsAsAPickDoes();
    void lookupComboWritesItsTextCutToTheWidth();
    void lookupListStaysShutWhenTheFocusChangeIsRefused_data();
    void lookupListStaysShutWhenTheFocusChangeIsRefused();
    void lookupComboWriteDoesNotSearchTheLookupTable();
    void navigatorEnabling();
    void navigatorClickAfterTheMove();
    void navigatorFailedMoveRaisesNoClick();
    void gridListsAQueryAndFollowsItsMoves();
    void rowModelReadsTheSameRowsEitherWay();

private:
    void showForm();
    std::unique_ptr<folix::test::TempCatalogue> catalogue_;
    std::unique_ptr<Application> app_;
    std::unique_ptr<win::ScopedMessageRecorder> messages_;
    std::unique_ptr<BookForm> form_;
};

void DBControlsTest::init() {
    catalogue_ = std::make_unique<folix::test::TempCatalogue>();
    startEngine("FOLIX");
    app_ = std::make_unique<Application>();
    app_->setTitle("Folix");
    messages_ = std::make_unique<win::ScopedMessageRecorder>();
    form_ = std::make_unique<BookForm>();
}

void DBControlsTest::cleanup() {
    form_.reset();
    messages_.reset();
    app_.reset();
    stopEngine();
    catalogue_.reset();
}

void DBControlsTest::showForm() {
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void DBControlsTest::keystrokePutsABrowseRecordIntoEdit() {
    addBook(*form_->buch, 1, "Böll", "Clown");
    showForm();
    QCOMPARE(form_->buch->state(), DataSetState::Browse);
    QVERIFY(form_->titel->isReadOnly());
    form_->titel->setFocus();
    form_->titel->end(false);
    QTest::keyClick(form_->titel, Qt::Key_S);
    QCOMPARE(form_->buch->state(), DataSetState::Edit);
    QCOMPARE(form_->titel->text(), QString("Clowns"));
    QVERIFY(form_->titel->textModified());
    QTest::keyClick(form_->titel, Qt::Key_Backspace);
    QCOMPARE(form_->titel->text(), QString("Clown"));
}

void DBControlsTest::refusedCharacterBeeps_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("taken");
    QTest::newRow("letter in year") << "Jahr"
                                    << "a" << false;
    QTest::newRow("digit in year") << "Jahr"
                                   << "1" << true;
    QTest::newRow("sign in year") << "Jahr"
                                  << "-" << true;
    QTest::newRow("letter in date") << "Kaufdatum"
                                    << "x" << false;
    QTest::newRow("separator in date") << "Kaufdatum"
                                       << "." << true;
    QTest::newRow("slash in date") << "Kaufdatum"
                                   << "/" << false;
    QTest::newRow("letter in price") << "Preis"
                                     << "a" << false;
    QTest::newRow("comma in price") << "Preis"
                                    << "," << true;
    QTest::newRow("any in title") << "Titel"
                                  << "ß" << true;
}

void DBControlsTest::refusedCharacterBeeps() {
    QFETCH(QString, control);
    QFETCH(QString, typed);
    QFETCH(bool, taken);
    addBook(*form_->buch, 1, "Böll", "Clown");
    showForm();
    auto* edit = form_->findChild<DBEdit*>(control);
    QVERIFY(edit);
    edit->setFocus();
    edit->selectAll();
    const QString before = edit->text();
    QTest::keyClicks(edit, typed);
    QCOMPARE((*messages_)->beeps(), taken ? 0 : 1);
    QCOMPARE(edit->text(), taken ? typed : before);
    QCOMPARE(form_->buch->state(), taken ? DataSetState::Edit : DataSetState::Browse);
}

void DBControlsTest::escapeRestoresTheStoredText() {
    addBook(*form_->buch, 1, "Böll", "Clown");
    showForm();
    form_->titel->setFocus();
    form_->titel->selectAll();
    QTest::keyClicks(form_->titel, "Neu");
    QCOMPARE(form_->titel->text(), QString("Neu"));
    QTest::keyClick(form_->titel, Qt::Key_Escape);
    QCOMPARE(form_->titel->text(), QString("Clown"));
    QVERIFY(!form_->titel->textModified());
    QTest::keyClick(form_->titel, Qt::Key_Tab);
    QCOMPARE(form_->buch->fieldByName("Titel")->text(), QString("Clown"));
}

void DBControlsTest::exitWritesTheFieldBeforeTheHandler() {
    addBook(*form_->buch, 1, "Böll", "Clown");
    QStringList seen;
    form_->bindExit(form_->jahr, [&] { seen << form_->buch->fieldByName("Jahr")->text(); });
    showForm();
    form_->jahr->setFocus();
    QTest::keyClicks(form_->jahr, "+1963");
    QTest::keyClick(form_->jahr, Qt::Key_Tab);
    QCOMPARE(seen, QStringList({"1963"}));
    QCOMPARE(form_->jahr->text(), QString("1963"));
    QVERIFY(form_->buch->modified());
    // Leaving without a change writes nothing and still runs the handler.
    form_->jahr->setFocus();
    form_->other->setFocus();
    QCOMPARE(seen, QStringList({"1963", "1963"}));
}

void DBControlsTest::badDateShowsTheMessageAndKeepsTheFocus() {
    addBook(*form_->buch, 1, "Böll", "Clown");
    int exits = 0;
    form_->bindExit(form_->datum, [&] { ++exits; });
    showForm();
    form_->datum->setFocus();
    QTest::keyClicks(form_->datum, "31.2.1990");
    QTest::keyClick(form_->datum, Qt::Key_Tab);
    QCOMPARE(exits, 0);
    QCOMPARE(QApplication::focusWidget(), form_->datum);
    QCOMPARE(form_->datum->text(), QString("31.2.1990"));
    QCOMPARE((*messages_)->texts(), QStringList({"'31.2.1990' ist kein gültiges Datum."}));
    QCOMPARE((*messages_)->shown()[0].request.caption, QString("Folix"));
    QCOMPARE((*messages_)->shown()[0].request.icon, win::MsgIcon::Stop);
    QVERIFY(form_->buch->fieldByName("Kaufdatum")->isNull());
    // Corrected, the exit goes through.
    form_->datum->selectAll();
    QTest::keyClicks(form_->datum, "28.2.1990");
    QTest::keyClick(form_->datum, Qt::Key_Tab);
    QCOMPARE(exits, 1);
    QCOMPARE(form_->buch->fieldByName("Kaufdatum")->text(), QString("28.02.1990"));
}

void DBControlsTest::readOnlyControlChangesNothing() {
    addBook(*form_->buch, 7, "Böll", "Clown");
    showForm();
    form_->buchindex->setFocus();
    QTest::keyClicks(form_->buchindex, "12");
    QCOMPARE(form_->buchindex->text(), QString("7"));
    QCOMPARE(form_->buch->state(), DataSetState::Browse);
    form_->buchindex->selectAll();
    QApplication::clipboard()->setText("Ablage");
    copySelection(form_->buchindex);
    QCOMPARE(QApplication::clipboard()->text(), QString("7"));
    cutSelection(form_->buchindex);
    pasteClipboard(form_->buchindex);
    clearSelection(form_->buchindex);
    QCOMPARE(form_->buchindex->text(), QString("7"));
    QCOMPARE(form_->buch->state(), DataSetState::Browse);
}

void DBControlsTest::cutAndPasteStartEditButClearDoesNot() {
    addBook(*form_->buch, 1, "Böll", "Ansichten eines Clowns");
    showForm();
    form_->titel->setFocus();
    form_->titel->setSelection(0, 9);
    QCOMPARE(selectionLength(form_->titel), 9);
    clearSelection(form_->titel);
    QCOMPARE(form_->titel->text(), QString("Ansichten eines Clowns"));
    QCOMPARE(form_->buch->state(), DataSetState::Browse);
    cutSelection(form_->titel);
    QCOMPARE(form_->buch->state(), DataSetState::Edit);
    QCOMPARE(QApplication::clipboard()->text(), QString("Ansichten"));
    QCOMPARE(form_->titel->text(), QString(" eines Clowns"));
    form_->titel->end(false);
    pasteClipboard(form_->titel);
    QCOMPARE(form_->titel->text(), QString(" eines ClownsAnsichten"));
    form_->titel->setSelection(0, 1);
    clearSelection(form_->titel); // now in edit state: the clear works
    QCOMPARE(form_->titel->text(), QString("eines ClownsAnsichten"));
    form_->other->setFocus();
    QCOMPARE(form_->buch->fieldByName("Titel")->text(), QString("eines ClownsAnsichten"));
}

void DBControlsTest::moveTakesTheTextOfTheFocusedControl() {
    addBook(*form_->buch, 1, "Böll", "Clown");
    addBook(*form_->buch, 2, "Grass", "Trommel");
    form_->buch->first();
    showForm();
    form_->titel->setFocus();
    form_->titel->selectAll();
    QTest::keyClicks(form_->titel, "Billard");
    QTest::mouseClick(form_->navigator->button(NavigateButton::Next), Qt::LeftButton);
    QCOMPARE(form_->buch->fieldByName("Autor")->text(), QString("Grass"));
    QCOMPARE(form_->titel->text(), QString("Trommel"));
    form_->buch->first();
    QCOMPARE(form_->titel->text(), QString("Billard"));
}

void DBControlsTest::requiredFieldFailureFocusesItsControl() {
    showForm();
    form_->titel->setFocus();
    form_->buch->edit(); // a new book on the empty table
    QCOMPARE(form_->buch->state(), DataSetState::Insert);
    QVERIFY(!guard([&] { form_->buch->post(); }));
    QCOMPARE((*messages_)->texts(), QStringList({"Feld 'Autor' muß einen Wert haben."}));
    QCOMPARE(QApplication::focusWidget(), form_->autorCombo);
}

void DBControlsTest::currencyShownInTheCurrencyFormatUntilFocused() {
    addBook(*form_->buch, 1, "Böll", "Clown");
    showForm();
    form_->titel->setFocus();
    QCOMPARE(form_->preis->text(), QString("12,50 DM"));
    form_->preis->setFocus();
    QCOMPARE(form_->preis->text(), QString("12,50"));
    form_->titel->setFocus();
    QCOMPARE(form_->preis->text(), QString("12,50 DM"));
}

void DBControlsTest::lookupComboListsAndPositions() {
    for (const char* a : {"Mann", "Böll", "Grass", "Zweig"})
        addAuthor(*form_->bAutor, a);
    addBook(*form_->buch, 1, "Böll", "Clown");
    addBook(*form_->buch, 2, "Mann", "Zauberberg");
    form_->buch->first();
    showForm();
    QCOMPARE(form_->autorCombo->text(), QString("Böll"));
    QCOMPARE(form_->bAutor->field(0)->text(), QString("Böll"));
    form_->autorCombo->refreshList();
    QStringList items;
    for (int i = 0; i < form_->autorCombo->count(); ++i)
        items << form_->autorCombo->itemText(i);
    QCOMPARE(items, QStringList({"Böll", "Grass", "Mann", "Zweig"}));
    form_->buch->next();
    QCOMPARE(form_->autorCombo->text(), QString("Mann"));
    QCOMPARE(form_->bAutor->field(0)->text(), QString("Mann"));
    // A new row of the lookup table reaches the list when it opens next.
    addAuthor(*form_->bAutor, "Anders");
    form_->autorCombo->showPopup();
    QCOMPARE(form_->autorCombo->itemText(0), QString("Anders"));
    form_->autorCombo->hidePopup();
}

// The drop-down list opens with the book's value as its current row, book
// after book, also after the list was read again for a new row.
void DBControlsTest::lookupListOpensOnTheBooksValue() {
    for (const char* a : {"Böll", "Grass", "Mann", "Zweig"})
        addAuthor(*form_->bAutor, a);
    addBook(*form_->buch, 1, "Böll", "Clown");
    addBook(*form_->buch, 2, "Grass", "Trommel");
    addBook(*form_->buch, 3, "Mann", "Zauberberg");
    form_->buch->first();
    showForm();
    auto* combo = form_->autorCombo;
    const auto currentRow = [combo] {
        combo->showPopup();
        const QString text = combo->view()->currentIndex().data().toString();
        combo->hidePopup();
        return text;
    };
    QCOMPARE(currentRow(), QString("Böll"));
    form_->buch->next();
    QCOMPARE(currentRow(), QString("Grass"));
    form_->buch->next();
    addAuthor(*form_->bAutor, "Anders");
    QCOMPARE(currentRow(), QString("Mann"));
    QCOMPARE(combo->text(), QString("Mann"));
    form_->buch->first();
    QCOMPARE(currentRow(), QString("Böll"));
}

// A book in browse state (as after a search's jump) whose combo shows a
// value of its read list: leaving the combo writes nothing and shows no
// message, although the combo's own current item did not match its text.
void DBControlsTest::leavingALookupComboUnchangedInBrowseStateWritesNothing() {
    for (const char* a : {"Böll", "Grass"})
        addAuthor(*form_->bAutor, a);
    addBook(*form_->buch, 1, "Böll", "Clown");
    addBook(*form_->buch, 2, "Grass", "Trommel");
    form_->buch->first();
    showForm();
    form_->autorCombo->setFocus();
    form_->buch->next();
    form_->autorCombo->refreshList();
    QCOMPARE(form_->buch->state(), classlib::DataSetState::Browse);
    form_->titel->setFocus();
    QCOMPARE((*messages_)->texts(), QStringList());
    QCOMPARE(form_->buch->state(), classlib::DataSetState::Browse);
    QVERIFY(form_->titel->hasFocus());
    QCOMPARE(form_->autorCombo->text(), QString("Grass"));
}

// Turning the mouse wheel over a lookup combo picks the next value as the
// list does: the book goes into edit state first and the value is written
// when the combo is left; over a read-only combo nothing changes.
void DBControlsTest::wheelOverALookupComboEditsAsAPickDoes() {
    for (const char* a : {"Böll", "Grass"})
        addAuthor(*form_->bAutor, a);
    addBook(*form_->buch, 1, "Böll", "Clown");
    form_->buch->first();
    showForm();
    form_->autorCombo->refreshList();
    form_->autorCombo->setFocus();
    QCOMPARE(form_->buch->state(), classlib::DataSetState::Browse);
    QWheelEvent down(QPointF(5, 5), form_->autorCombo->mapToGlobal(QPointF(5, 5)), QPoint(),
                     QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // The combo's own current item is none: the first notch goes to Böll,
    // the second to Grass.
    QApplication::sendEvent(form_->autorCombo, &down);
    QApplication::sendEvent(form_->autorCombo, &down);
    QCOMPARE(form_->autorCombo->text(), QString("Grass"));
    QCOMPARE(form_->buch->state(), classlib::DataSetState::Edit);
    form_->titel->setFocus();
    QCOMPARE(form_->buch->fieldByName("Autor")->text(), QString("Grass"));
    QCOMPARE((*messages_)->texts(), QStringList());

    form_->buch->cancel();
    form_->buch->fieldByName("Autor")->setReadOnly(true);
    form_->autorCombo->setFocus();
    QApplication::sendEvent(form_->autorCombo, &down);
    QApplication::sendEvent(form_->autorCombo, &down);
    QCOMPARE(form_->autorCombo->text(), QString("Böll"));
    QCOMPARE(form_->buch->state(), classlib::DataSetState::Browse);
}

// The lookup table follows the book even when its search waits for the
// table's next use: every read, move and key search sees it where the
// current book put it; a table whose records something follows moves at once.
void DBControlsTest::lookupTableIsWhereTheBookPutsItWhenUsed() {
    for (const char* a : {"Böll", "Grass", "Mann", "Zweig"})
        addAuthor(*form_->bAutor, a);
    addBook(*form_->buch, 1, "Böll", "Clown");
    addBook(*form_->buch, 2, "Grass", "Trommel");
    addBook(*form_->buch, 3, "Mann", "Zauberberg");
    form_->buch->first();
    showForm();
    Table& authors = *form_->bAutor;
    form_->buch->next();
    form_->buch->next();
    authors.next();
    QCOMPARE(authors.field(0)->text(), QString("Zweig"));
    form_->buch->prior();
    authors.prior();
    QCOMPARE(authors.field(0)->text(), QString("Böll"));
    form_->buch->next();
    QCOMPARE(authors.recordNumber(), -1); // placed by a key search
    form_->buch->first();
    QVERIFY(authors.bof() || authors.field(0)->text() == QString("Böll"));
    form_->buch->last();
    QVERIFY(!authors.eof());
    QCOMPARE(authors.field(0)->text(), QString("Mann"));
    // A search of its own goes from where the book put the table.
    form_->buch->prior();
    authors.setKey();
    authors.field(0)->setText("Zweig");
    QVERIFY(authors.gotoKey());
    QCOMPARE(authors.field(0)->text(), QString("Zweig"));
    form_->buch->first();
    authors.edit();
    QCOMPARE(authors.field(0)->text(), QString("Böll"));
    authors.cancel();

    // Followed: each move of the book moves the table before the move ends.
    QStringList seen;
    DataSource follower;
    follower.setDataSet(&authors);
    connect(&follower, &DataSource::recordChanged, this, [&] { seen << authors.field(0)->text(); });
    form_->buch->next();
    form_->buch->next();
    QCOMPARE(seen, QStringList({"Grass", "Mann"}));
}

void DBControlsTest::lookupListStaysShutWhenTheFocusChangeIsRefused_data() {
    QTest::addColumn<bool>("refused");
    QTest::newRow("exit check sends the focus back") << true;
    QTest::newRow("exit check passes") << false;
}

void DBControlsTest::lookupListStaysShutWhenTheFocusChangeIsRefused() {
    QFETCH(bool, refused);
    for (const char* a : {"Böll", "Grass"})
        addAuthor(*form_->bAutor, a);
    addBook(*form_->buch, 1, "Grass", "Blechtrommel");
    form_->buch->first();
    form_->bindExit(form_->other, [&] {
        if (refused)
            form_->other->setFocus();
    });
    showForm();
    DBLookupCombo* combo = form_->autorCombo;
    form_->other->setFocus();
    // A click on the drop-down arrow, then Up as if to pick from the list.
    QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(combo->width() - 6, combo->height() / 2));
    QTest::qWait(20);
    const bool open = combo->view()->isVisible();
    QTest::keyClick(open ? static_cast<QWidget*>(combo->view()) : form_->other, Qt::Key_Up);
    if (combo->view()->isVisible())
        QTest::keyClick(combo->view(), Qt::Key_Return);
    QCOMPARE(open, !refused);
    QCOMPARE(QApplication::focusWidget() == form_->other, refused);
    QCOMPARE(combo->text(), refused ? QString("Grass") : QString("Böll"));
    QCOMPARE(form_->buch->state(), refused ? DataSetState::Browse : DataSetState::Edit);
}

void DBControlsTest::lookupComboWritesItsTextCutToTheWidth() {
    addAuthor(*form_->bAutor, "Böll");
    addBook(*form_->buch, 1, "Böll", "Clown");
    QString seen;
    form_->bindExit(form_->autorCombo, [&] { seen = form_->buch->fieldByName("Autor")->text(); });
    showForm();
    form_->autorCombo->setFocus();
    form_->autorCombo->lineEdit()->selectAll();
    QTest::keyClicks(form_->autorCombo, "Hoffmann von Fallersleben");
    QCOMPARE(form_->buch->state(), DataSetState::Edit);
    QCOMPARE(form_->autorCombo->text(), QString("Hoffmann von Fallersleben"));
    form_->other->setFocus();
    QCOMPARE(seen, QString("Hoffmann von Fallers"));
    QCOMPARE(form_->autorCombo->text(), QString("Hoffmann von Fallers"));
}

void DBControlsTest::lookupComboWriteDoesNotSearchTheLookupTable() {
    addAuthor(*form_->bAutor, "Böll");
    addBook(*form_->buch, 1, "Böll", "Clown");
    addBook(*form_->buch, 2, "Grass", "Trommel");
    form_->buch->first();
    int exits = 0;
    form_->bindExit(form_->autorCombo, [&] { ++exits; });
    showForm();
    // A new row of the lookup table that cannot be stored stays pending.
    form_->bAutor->append();
    form_->bAutor->field(0)->clear();
    form_->autorCombo->setFocus();
    form_->autorCombo->lineEdit()->selectAll();
    QTest::keyClicks(form_->autorCombo, "Kafka");
    form_->other->setFocus();
    QCOMPARE(exits, 1);
    QCOMPARE(form_->buch->fieldByName("Autor")->text(), QString("Kafka"));
    QCOMPARE(form_->bAutor->state(), DataSetState::Insert);
    QVERIFY((*messages_)->texts().isEmpty());
    // The next book positions the lookup table, which first tries the store.
    QTest::mouseClick(form_->navigator->button(NavigateButton::Next), Qt::LeftButton);
    QCOMPARE((*messages_)->texts(), QStringList({"Feld 'Autor' muß einen Wert haben."}));
}

void DBControlsTest::navigatorEnabling() {
    auto enabled = [&] {
        QString s;
        for (auto b : {NavigateButton::First, NavigateButton::Prior, NavigateButton::Next,
                       NavigateButton::Last})
            s += form_->navigator->button(b)->isEnabled() ? '1' : '0';
        return s;
    };
    QCOMPARE(enabled(), QString("0000"));
    form_->buch->edit(); // insert on the empty table
    QCOMPARE(enabled(), QString("0000"));
    form_->buch->cancel();
    addBook(*form_->buch, 1, "Böll", "Clown");
    form_->buch->first();
    QCOMPARE(enabled(), QString("0011"));
    addBook(*form_->buch, 2, "Grass", "Trommel");
    form_->buch->first();
    QCOMPARE(enabled(), QString("0011"));
    form_->buch->next();
    QCOMPARE(enabled(), QString("1111"));
    form_->buch->last();
    QCOMPARE(enabled(), QString("1100"));
    QCOMPARE(form_->navigator->button(NavigateButton::Next)->toolTip(),
             QString("Nächster Datensatz"));
    QCOMPARE(form_->navigator->button(NavigateButton::First)->toolTip(),
             QString("Erster Datensatz"));
    QCOMPARE(form_->navigator->button(NavigateButton::Prior)->toolTip(),
             QString("Vorheriger Datensatz"));
    QCOMPARE(form_->navigator->button(NavigateButton::Last)->toolTip(),
             QString("Letzter Datensatz"));
    QCOMPARE(form_->navigator->button(NavigateButton::Last)->focusPolicy(), Qt::NoFocus);
}

void DBControlsTest::navigatorClickAfterTheMove() {
    addBook(*form_->buch, 1, "Böll", "Clown");
    addBook(*form_->buch, 2, "Grass", "Trommel");
    form_->buch->first();
    QStringList clicks;
    form_->navigator->onClick = [&](NavigateButton) {
        clicks << form_->buch->fieldByName("Autor")->text();
    };
    showForm();
    QTest::mouseClick(form_->navigator->button(NavigateButton::Last), Qt::LeftButton);
    QTest::mouseClick(form_->navigator->button(NavigateButton::First), Qt::LeftButton);
    QCOMPARE(clicks, QStringList({"Grass", "Böll"}));
}

void DBControlsTest::navigatorFailedMoveRaisesNoClick() {
    addBook(*form_->buch, 1, "Böll", "Clown");
    addBook(*form_->buch, 2, "Grass", "Trommel");
    form_->buch->first();
    int clicks = 0;
    form_->navigator->onClick = [&](NavigateButton) { ++clicks; };
    showForm();
    form_->buch->edit();
    form_->buch->fieldByName("Verlag")->clear();
    QTest::mouseClick(form_->navigator->button(NavigateButton::Next), Qt::LeftButton);
    QCOMPARE(clicks, 0);
    QCOMPARE((*messages_)->texts(), QStringList({"Feld 'Verlag' muß einen Wert haben."}));
    QCOMPARE(form_->buch->fieldByName("Autor")->text(), QString("Böll"));
    QCOMPARE(form_->buch->state(), DataSetState::Edit);
}

void DBControlsTest::rowModelReadsTheSameRowsEitherWay() {
    // The combo's list reads through a second cursor and leaves the lookup
    // table where it stands; the grid's reading moves the data set and comes
    // back to its first row. Both give the rows in key order.
    for (const char* a : {"Mann", "Böll", "Grass"})
        addAuthor(*form_->bAutor, a);
    form_->bAutor->last();
    auto* list = qobject_cast<DataSetModel*>(form_->autorCombo->model());
    QVERIFY(list);
    QVERIFY(list->isStale()); // read when the list opens next
    form_->autorCombo->refreshList();
    QCOMPARE(form_->bAutor->field(0)->text(), QString("Mann"));
    DataSetModel moving(DataSetModel::Reading::MovingTheDataSet);
    moving.setDataSource(form_->autorSource);
    QCOMPARE(form_->bAutor->field(0)->text(), QString("Böll"));
    QCOMPARE(moving.rowCount(), list->rowCount());
    QStringList byMoving, bySecondCursor;
    for (int r = 0; r < list->rowCount(); ++r) {
        byMoving << moving.text(r, 0);
        bySecondCursor << list->text(r, 0);
    }
    QCOMPARE(bySecondCursor, QStringList({"Böll", "Grass", "Mann"}));
    QCOMPARE(byMoving, bySecondCursor);
    // A new row marks both stale; the grid's reading follows at once.
    addAuthor(*form_->bAutor, "Anders");
    QVERIFY(list->isStale());
    QCOMPARE(moving.text(0, 0), QString("Anders"));
}

void DBControlsTest::gridListsAQueryAndFollowsItsMoves() {
    addBook(*form_->buch, 1, "Mann", "Zauberberg");
    addBook(*form_->buch, 2, "Böll", "Clown");
    addBook(*form_->buch, 3, "Grass", "Trommel");
    Query query;
    query.setDatabaseName("folix");
    for (const FieldDef& def : kBookFields)
        query.addField(def);
    query.setSql("select * from libri where verlag = :verlag order by autor,titel asc");
    query.param(0).setAsString("Rowohlt");
    DataSource source;
    source.setDataSet(&query);
    DBGrid grid;
    grid.resize(400, 200);
    grid.setColumns({"Autor", "Titel"});
    grid.setDataSource(&source);
    QCOMPARE(grid.rowCount(), 0);
    query.open();
    grid.show();
    QCOMPARE(grid.rowCount(), 3);
    QCOMPARE(grid.model()->headerData(0, Qt::Horizontal).toString(), QString("Autor"));
    QCOMPARE(grid.model()->headerData(1, Qt::Horizontal).toString(), QString("Titel"));
    QCOMPARE(grid.cellText(0, 0), QString("Böll"));
    QCOMPARE(grid.cellText(2, 1), QString("Zauberberg"));
    QCOMPARE(grid.currentRow(), 0);
    QCOMPARE(query.fieldByName("Autor")->text(), QString("Böll"));
    query.next();
    QCOMPARE(grid.currentRow(), 1);
    QVERIFY(!grid.model()->headerData(1, Qt::Vertical).toString().isEmpty());
    QVERIFY(grid.model()->headerData(0, Qt::Vertical).toString().isEmpty());
    grid.setCurrentIndex(grid.model()->index(2, 0));
    QCOMPARE(query.fieldByName("Autor")->text(), QString("Mann"));
    grid.setCurrentIndex(grid.model()->index(0, 1));
    QCOMPARE(query.fieldByName("Titel")->text(), QString("Clown"));
    query.close();
    QCOMPARE(grid.rowCount(), 0);
    QCOMPARE(grid.currentRow(), -1);
}

QTEST_MAIN(DBControlsTest)
#include "dbcontrols_test.moc"
