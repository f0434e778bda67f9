// The main form's menus worked from the keyboard: Alt and a title's letter,
// then an item's letter. The clipboard commands act on the selection the
// control had before the menu bar took the keyboard, and after a refused
// store the focus is in the control that the failed check named.
#include "catalogue_fixture.h"

#include "raviv.h"

#include "classlib/dataset.h"
#include "classlib/table.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

using folix::test::CatalogueFixture;
using folix::test::TestBook;

class KeyboardMenuTest : public QObject {
    Q_OBJECT
private slots:
    void refusedStoreLeavesTheFocusInTheNamedControl();
};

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
