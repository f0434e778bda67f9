// The main form's menus worked from the keyboard: Alt and a title's letter,
// then an item's letter. The clipboard commands act on the selection the
// control had before the menu bar took the keyboard, and after a refused
// store the focus is in the control that the failed check named.
#include "tests/catalogue/catalogue_fixture.h"

#include "catalogue/raviv.h"

#include "classlib/dataset.h"
#include "classlib/table.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

using folix::test::Book;
using folix::test::CatalogueFixture;

namespace {

// Alt+B from `control` (or F10, Right to "&Bearbeiten" and Enter), then
// `item` (the letter of a "&Bearbeiten" item) typed into the open drop-down.
void chooseBearbeitenItem(TDudoze& form, QWidget* control, Qt::Key item, bool byF10) {
    if (byF10) {
        QTest::keyClick(control, Qt::Key_F10);
        QVERIFY(!form.ui.Programm1->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    } else {
        QTest::keyClick(control, Qt::Key_B, Qt::AltModifier);
    }
    QTRY_VERIFY(form.ui.Bearbeiten1->isVisible());
    QTest::keyClick(form.ui.Bearbeiten1, item);
    QTRY_VERIFY(!form.ui.Bearbeiten1->isVisible());
}

} // namespace

class KeyboardMenuTest : public QObject {
    Q_OBJECT
private slots:
    void clipboardItemsActOnTheSelection_data();
    void clipboardItemsActOnTheSelection();
    void refusedStoreLeavesTheFocusInTheNamedControl();
};

void KeyboardMenuTest::clipboardItemsActOnTheSelection_data() {
    QTest::addColumn<bool>("inCombo");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<bool>("byF10");
    const QString cut = QStringLiteral("Erster ");
    const QString whole = QStringLiteral("Erster Band");
    const QString band = QStringLiteral("Band");
    QTest::newRow("cut") << false << int(Qt::Key_A) << cut << band << false;
    QTest::newRow("copy") << false << int(Qt::Key_K) << whole << band << false;
    QTest::newRow("clear") << false << int(Qt::Key_L) << cut << QStringLiteral("vorher") << false;
    QTest::newRow("cut in a combo") << true << int(Qt::Key_A) << cut << band << false;
    QTest::newRow("copy in a combo") << true << int(Qt::Key_K) << whole << band << false;
    QTest::newRow("copy after F10") << false << int(Qt::Key_K) << whole << band << true;
    QTest::newRow("cut in a combo after F10") << true << int(Qt::Key_A) << cut << band << true;
}

void KeyboardMenuTest::clipboardItemsActOnTheSelection() {
    QFETCH(bool, inCombo);
    QFETCH(int, item);
    QFETCH(QString, text);
    QFETCH(QString, clipboard);
    QFETCH(bool, byF10);
    CatalogueFixture fx;
    Book b;
    b.title = QStringLiteral("Erster Band");
    b.author = QStringLiteral("Erster Band");
    folix::test::storeBooks({b});
    TDudoze& form = fx.start();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
    QWidget* control = inCombo ? static_cast<QWidget*>(form.ui.AutorCombo) : form.ui.Titel;
    QLineEdit* edit = inCombo ? form.ui.AutorCombo->lineEdit() : form.ui.Titel;
    control->setFocus();
    edit->setSelection(7, 4); // "Band"
    chooseBearbeitenItem(form, control, Qt::Key(item), byF10);
    QCOMPARE(edit->text(), text);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    QVERIFY(fx.messages().shown().empty());
}

void KeyboardMenuTest::refusedStoreLeavesTheFocusInTheNamedControl() {
    // An empty catalogue: opening "&Bearbeiten" stores the new book, which
    // has no author.
    CatalogueFixture fx;
    TDudoze& form = fx.start();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.ui.isbn->setFocus();
    QTest::keyClick(form.ui.isbn, Qt::Key_B, Qt::AltModifier);
    QTRY_VERIFY(form.ui.Bearbeiten1->isVisible());
    QCOMPARE(folix::test::shownBoxes(fx.messages()),
             QStringList{QStringLiteral("Folix|Feld 'Autor' muß einen Wert haben.")});
    QTest::keyClick(form.ui.Bearbeiten1, Qt::Key_Escape);
    QTRY_VERIFY(!form.ui.Bearbeiten1->isVisible());
    QTest::qWait(50);
    // The offscreen platform may hand the activation to the closed drop-down
    // late; the form, active again, has its focus where it was put.
    if (QApplication::activeWindow() != &form) {
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
    }
    QTRY_COMPARE(QApplication::focusWidget(), form.ui.AutorCombo);
    // Typed keys reach the author box.
    QTest::keyClicks(QApplication::focusWidget(), "Kafka");
    QCOMPARE(form.ui.AutorCombo->text(), QStringLiteral("Kafka"));
}

QTEST_MAIN(KeyboardMenuTest)
#include "keyboard_menu_test.moc"
