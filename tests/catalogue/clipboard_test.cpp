// The clipboard commands of the main form: the enabled state of the menu and
// popup items, cut, copy, paste and clear on the focused control, and the
// shortcut keys dispatched through the "&Bearbeiten" menu.
#include "tests/catalogue/catalogue_fixture.h"

#include "catalogue/bookrecord.h"
#include "catalogue/raviv.h"

#include "classlib/dataset.h"
#include "classlib/menus.h"
#include "classlib/table.h"

#include <QApplication>
#include <QClipboard>
#include <QMenuBar>
#include <QTest>

using classlib::DataSetState;
using folix::BookField;
using folix::test::Book;
using folix::test::CatalogueFixture;

namespace {

// The title "Erster Band" fixes the selections used below: setSelection(0, 6) takes "Erster", and
// setSelection(0, 7) takes "Erster " with the blank.
Book storedBook(int index = 1) {
    Book b;
    b.index = index;
    b.title = QStringLiteral("Erster Band");
    return b;
}

QString clipboardText() {
    return QGuiApplication::clipboard()->text();
}
// The clipboard belongs to the application, not to the form. A test that expects it to stay
// untouched therefore puts a known text there first.
void setClipboardText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

// Looks at the first stored record only, which is enough because the tests that call it store a
// single book. It shows what reached the table, as opposed to what the edit still holds.
QString storedField(const CatalogueFixture& fx, BookField f) {
    return folix::test::field(fx.storedBooks().at(0), f);
}

// Opens the popup menu with the right mouse button over `control`.
void openPopup(TDudoze& form, QWidget* control) {
    // A failing QTRY_VERIFY returns from this helper, not from the calling test.
    QTest::mouseClick(control, Qt::RightButton);
    QTRY_VERIFY(form.ui.PopupMenu1->isVisible());
}

// Chooses `item` of the open popup menu with the mouse.
void choose(TDudoze& form, QAction* item) {
    QMenu* popup = form.ui.PopupMenu1;
    // The click goes to the middle of the item's rectangle, in the popup's own coordinates, so the
    // command runs through the menu's mouse handling with the popup still open.
    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(item).center());
    QTRY_VERIFY(!popup->isVisible());
}

// The enabled state of cut, copy, paste and clear, for the menu and the
// popup items.
QList<bool> menuStates(const TDudoze& f) {
    // The order is cut, copy, paste, clear. popupStates and the expected list in the test must
    // keep the same order, since the lists are compared by position.
    return {f.ui.Ausschneiden1->isEnabled(), f.ui.Kopieren1->isEnabled(),
            f.ui.Einfgen1->isEnabled(), f.ui.Lschen2->isEnabled()};
}
QList<bool> popupStates(const TDudoze& f) {
    // Mind the numbering: the popup has the items ending in 2 for cut, copy and paste, but Lschen1
    // for clear. The drop-down menu has it the other way round.
    return {f.ui.Ausschneiden2->isEnabled(), f.ui.Kopieren2->isEnabled(),
            f.ui.Einfgen2->isEnabled(), f.ui.Lschen1->isEnabled()};
}

} // namespace

class ClipboardTest : public QObject {
    Q_OBJECT
private slots:
    void itemsFollowSelectionAndClipboard_data();
    void itemsFollowSelectionAndClipboard();
    void popupClearPutsBookIntoEditAndKeepsClipboard();
    void cutFromTitelPasteIntoTitelorg();
    void copyFromReadOnlyBuchindex();
    void readOnlyBuchindexRefusesChanges_data();
    void readOnlyBuchindexRefusesChanges();
    void ctrlCStoresFirstThenCopies();
    void ctrlXRightAfterStartWithoutSelectionGoesToControl();
    void shortcutOfDisabledItemGoesToControl();
};

// Two ways of opening times four mixes of clipboard and selection give eight rows, named for
// example "popup: both".
void ClipboardTest::itemsFollowSelectionAndClipboard_data() {
    QTest::addColumn<bool>("viaPopup");
    QTest::addColumn<bool>("clipboard");
    QTest::addColumn<bool>("selection");
    for (const bool viaPopup : {false, true}) {
        const char* how = viaPopup ? "popup" : "menu";
        QTest::addRow("%s: nothing", how) << viaPopup << false << false;
        QTest::addRow("%s: clipboard only", how) << viaPopup << true << false;
        QTest::addRow("%s: selection only", how) << viaPopup << false << true;
        QTest::addRow("%s: both", how) << viaPopup << true << true;
    }
}

void ClipboardTest::itemsFollowSelectionAndClipboard() {
    QFETCH(bool, viaPopup);
    QFETCH(bool, clipboard);
    QFETCH(bool, selection);
    CatalogueFixture fx;
    folix::test::storeBooks({storedBook()});
    TDudoze& form = fx.start();
    if (clipboard)
        setClipboardText(QStringLiteral("Zwischenablage"));
    // The click comes before the selection is set, because a left click in a line edit moves the
    // cursor and drops the selection.
    QTest::mouseClick(form.ui.Titel, Qt::LeftButton);
    if (selection)
        form.ui.Titel->setSelection(0, 6);
    else
        form.ui.Titel->deselect();

    QMenu* menu = viaPopup ? static_cast<QMenu*>(form.ui.PopupMenu1) : form.ui.Bearbeiten1;
    if (viaPopup)
        openPopup(form, form.ui.Titel);
    else
        folix::test::openMenu(form, form.ui.Bearbeiten1);
    // Cut, copy and clear depend on the selection, paste on the clipboard. The row "menu:
    // clipboard only" thus expects false, false, true, false.
    const QList<bool> expected{selection, selection, clipboard, selection};
    // Both sets are compared whichever menu was opened: opening one has to bring the items of the
    // other up to date as well.
    QCOMPARE(menuStates(form), expected);
    QCOMPARE(popupStates(form), expected);
    folix::test::leaveMenu(form, menu);
    QVERIFY(fx.messages().shown().empty());
}

void ClipboardTest::popupClearPutsBookIntoEditAndKeepsClipboard() {
    CatalogueFixture fx;
    folix::test::storeBooks({storedBook()});
    TDudoze& form = fx.start();
    // Posting first brings the table to Browse, so that the Edit state checked after the clear can
    // only come from the clear itself.
    form.Buch->post();
    QCOMPARE(form.Buch->state(), DataSetState::Browse);
    setClipboardText(QStringLiteral("Zwischenablage"));
    QTest::mouseClick(form.ui.Titel, Qt::LeftButton);
    form.ui.Titel->setSelection(0, 7);

    openPopup(form, form.ui.Titel);
    choose(form, form.ui.Lschen1);
    QCOMPARE(form.ui.Titel->text(), QStringLiteral("Band"));
    QCOMPARE(clipboardText(), QStringLiteral("Zwischenablage"));
    QCOMPARE(form.Buch->state(), DataSetState::Edit);
    // The change is still just in the edit here. Opening "&Bearbeiten" below stores the book, and
    // only then does the record read "Band".
    QVERIFY(form.ui.Titel->textModified());

    folix::test::openAndLeaveMenu(form, form.ui.Bearbeiten1);
    QCOMPARE(storedField(fx, BookField::Titel), QStringLiteral("Band"));
}

void ClipboardTest::cutFromTitelPasteIntoTitelorg() {
    CatalogueFixture fx;
    folix::test::storeBooks({storedBook()});
    TDudoze& form = fx.start();
    QTest::mouseClick(form.ui.Titel, Qt::LeftButton);
    // Six characters leave the blank behind, so the title becomes " Band". The stored field is
    // compared with that blank too, which shows that it is not trimmed.
    form.ui.Titel->setSelection(0, 6);
    openPopup(form, form.ui.Titel);
    choose(form, form.ui.Ausschneiden2);
    QCOMPARE(clipboardText(), QStringLiteral("Erster"));
    QCOMPARE(form.ui.Titel->text(), QStringLiteral(" Band"));

    QTest::mouseClick(form.ui.Titelorg, Qt::LeftButton);
    openPopup(form, form.ui.Titelorg);
    choose(form, form.ui.Einfgen2);
    QCOMPARE(form.ui.Titelorg->text(), QStringLiteral("Erster"));

    folix::test::openAndLeaveMenu(form, form.ui.Bearbeiten1);
    QCOMPARE(storedField(fx, BookField::Titel), QStringLiteral(" Band"));
    QCOMPARE(storedField(fx, BookField::Titelorg), QStringLiteral("Erster"));
}

void ClipboardTest::copyFromReadOnlyBuchindex() {
    CatalogueFixture fx;
    folix::test::storeBooks({storedBook(42)});
    TDudoze& form = fx.start();
    QTest::mouseClick(form.ui.buchindex, Qt::LeftButton);
    // The commands work on the focused control, so the test first makes sure that the read-only
    // field takes the focus on a click.
    QCOMPARE(QApplication::focusWidget(), form.ui.buchindex);
    form.ui.buchindex->selectAll();
    openPopup(form, form.ui.buchindex);
    choose(form, form.ui.Kopieren2);
    QCOMPARE(clipboardText(), QStringLiteral("42"));
}

// The rows carry object names instead of pointers because the form does not exist yet when the
// data function runs. The test looks the item up with findChild.
void ClipboardTest::readOnlyBuchindexRefusesChanges_data() {
    QTest::addColumn<QString>("item");
    QTest::newRow("cut") << QStringLiteral("Ausschneiden2");
    QTest::newRow("paste") << QStringLiteral("Einfgen2");
    QTest::newRow("clear") << QStringLiteral("Lschen1");
}

void ClipboardTest::readOnlyBuchindexRefusesChanges() {
    QFETCH(QString, item);
    CatalogueFixture fx;
    folix::test::storeBooks({storedBook(42)});
    TDudoze& form = fx.start();
    // With "7" on the clipboard and "42" in the field each command would leave a trace: paste a 7
    // in the field, cut a 42 on the clipboard, clear an empty field.
    setClipboardText(QStringLiteral("7"));
    QTest::mouseClick(form.ui.buchindex, Qt::LeftButton);
    form.ui.buchindex->selectAll();
    openPopup(form, form.ui.buchindex);
    choose(form, form.findChild<QAction*>(item));

    QCOMPARE(form.ui.buchindex->text(), QStringLiteral("42"));
    QCOMPARE(clipboardText(), QStringLiteral("7"));
    // Opening the menu stores the book, so a change that had slipped past the edit would show up
    // in the record.
    folix::test::openAndLeaveMenu(form, form.ui.Bearbeiten1);
    QCOMPARE(storedField(fx, BookField::Buchindex), QStringLiteral("42"));
    QVERIFY(fx.messages().shown().empty());
}

void ClipboardTest::ctrlCStoresFirstThenCopies() {
    CatalogueFixture fx;
    folix::test::storeBooks({storedBook()});
    TDudoze& form = fx.start();
    QTest::mouseClick(form.ui.Titel, Qt::LeftButton);
    // The click may put the cursor anywhere in the text; End makes sure that the typed words are
    // appended.
    QTest::keyClick(form.ui.Titel, Qt::Key_End);
    folix::test::typeText(form.ui.Titel, QStringLiteral(" und Zweiter"));
    form.ui.Titel->setSelection(0, 6);
    QVERIFY(form.ui.Kopieren1->isEnabled());

    QTest::keyClick(form.ui.Titel, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(storedField(fx, BookField::Titel), QStringLiteral("Erster Band und Zweiter"));
    QCOMPARE(clipboardText(), QStringLiteral("Erster"));
    // Storing through the shortcut leaves the table in Edit, unlike the plain post() in the popup
    // clear test, which leaves it in Browse.
    QCOMPARE(form.Buch->state(), DataSetState::Edit);
}

// The item is still enabled because no menu has been opened yet, so Ctrl+X reaches the menu first.
// In shortcutOfDisabledItemGoesToControl an earlier opening has already disabled it.
void ClipboardTest::ctrlXRightAfterStartWithoutSelectionGoesToControl() {
    CatalogueFixture fx;
    folix::test::storeBooks({storedBook()});
    TDudoze& form = fx.start();
    setClipboardText(QStringLiteral("Zwischenablage"));
    QTest::mouseClick(form.ui.Titel, Qt::LeftButton);
    QTest::keyClick(form.ui.Titel, Qt::Key_End);
    // The extra character makes the edit differ from the record, so a store can be told from no
    // store.
    folix::test::typeText(form.ui.Titel, QStringLiteral("!"));
    QVERIFY(form.ui.Ausschneiden1->isEnabled()); // as designed, before any update

    QTest::keyClick(form.ui.Titel, Qt::Key_X, Qt::ControlModifier);
    // The "&Bearbeiten" handler ran: the book is stored, cut is disabled.
    QCOMPARE(storedField(fx, BookField::Titel), QStringLiteral("Erster Band!"));
    QVERIFY(!form.ui.Ausschneiden1->isEnabled());
    QVERIFY(form.ui.Einfgen1->isEnabled());
    // The key went on to the edit, which has nothing to cut.
    QCOMPARE(form.ui.Titel->text(), QStringLiteral("Erster Band!"));
    QCOMPARE(clipboardText(), QStringLiteral("Zwischenablage"));
}

void ClipboardTest::shortcutOfDisabledItemGoesToControl() {
    CatalogueFixture fx;
    folix::test::storeBooks({storedBook()});
    TDudoze& form = fx.start();
    QTest::mouseClick(form.ui.Titel, Qt::LeftButton);
    form.ui.Titel->deselect();
    // Opening the menu without a selection disables cut, and it stays so after the menu is left.
    folix::test::openAndLeaveMenu(form, form.ui.Bearbeiten1);
    QVERIFY(!form.ui.Ausschneiden1->isEnabled());

    // Cut is disabled: the menu does not take Ctrl+X and stores nothing;
    // the edit cuts the selection itself.
    QTest::keyClick(form.ui.Titel, Qt::Key_End);
    folix::test::typeText(form.ui.Titel, QStringLiteral("!"));
    // Selecting text does not enable the item again, as its state is not refreshed until the menu
    // handler runs; the last check of this test relies on that.
    form.ui.Titel->setSelection(0, 7);
    QTest::keyClick(form.ui.Titel, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(form.ui.Titel->text(), QStringLiteral("Band!"));
    QCOMPARE(clipboardText(), QStringLiteral("Erster "));
    // The edit already reads "Band!" while the record keeps the old title, which proves that the
    // menu handler did not run.
    QCOMPARE(storedField(fx, BookField::Titel), QStringLiteral("Erster Band"));
    QVERIFY(!form.ui.Ausschneiden1->isEnabled());
}

QTEST_MAIN(ClipboardTest)
#include "clipboard_test.moc"
