// Menus: German key names, title handlers on opening, the shortcut dispatch
// of the main menu, and the popup menu on the right mouse button.
#include "classlib/application.h"
#include "classlib/errors.h"
#include "classlib/form.h"
#include "classlib/menus.h"

#include "testing/recording_message_service.h"
#include "tests/classlib/application_test_base.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>

using namespace classlib;

namespace {

// A form with the menu layout of the main form: "&Programm", "&Bearbeiten"
// with a cut item and a nested submenu, and a command in the bar itself.
class MenuForm : public Form {
public:
    MenuForm() {
        resize(300, 200);
        bar = new QMenuBar(this);
        programm = bar->addMenu("&Programm");
        bearbeiten = bar->addMenu("&Bearbeiten");
        ausschneiden = bearbeiten->addAction("&Ausschneiden");
        kopieren = bearbeiten->addAction("&Kopieren");
        mehr = bearbeiten->addMenu("&Mehr");
        tief = mehr->addAction("&Tief");
        statistik = bar->addAction("&Statistik");
        edit = new QLineEdit(this);
        edit->setGeometry(10, 10, 200, 24);
        other = new QLineEdit(this);
        other->setGeometry(10, 40, 200, 24);
        finishLoading();
        menu = new MainMenu(mainMenuBar(), this);
    }
    QMenuBar* bar;
    QMenu *programm, *bearbeiten, *mehr;
    QAction *ausschneiden, *kopieren, *tief, *statistik;
    QLineEdit *edit, *other;
    MainMenu* menu;
};

} // namespace

class MenusTest : public ApplicationTestBase {
    Q_OBJECT
private slots:
    void germanKeyNames_data();
    void germanKeyNames();
    void menuBarSitsAboveTheClientArea();
    void titleHandlerRunsWhenTheMenuOpens();
    void barCommandRunsItsHandler();
    void barCommandRunsWithTheBarNoLongerHighlighted_data();
    void barCommandRunsWithTheBarNoLongerHighlighted();
    void f10OpensTheMenuBar();
    void menuBarWorkedWithTheKeyboardShowsItsTitle();
    void shortcutShowsTheGermanNameAndIsNotQtsOwn();
    void shortcutDispatch_data();
    void shortcutDispatch();
    void nestedTitlesRunOutermostFirst();
    void shortcutOnlyInItsForm();
    void popupOpensOnTheRightMouseButton();
};

void MenusTest::germanKeyNames_data() {
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<QString>("name");
    QTest::newRow("cut") << QKeySequence(Qt::CTRL | Qt::Key_X) << "Strg+X";
    QTest::newRow("copy") << QKeySequence(Qt::CTRL | Qt::Key_C) << "Strg+C";
    QTest::newRow("paste") << QKeySequence(Qt::CTRL | Qt::Key_V) << "Strg+V";
    QTest::newRow("shift del") << QKeySequence(Qt::SHIFT | Qt::Key_Delete) << "Umschalt+Entf";
    QTest::newRow("ctrl ins") << QKeySequence(Qt::CTRL | Qt::Key_Insert) << "Strg+Einfg";
    QTest::newRow("alt f4") << QKeySequence(Qt::ALT | Qt::Key_F4) << "Alt+F4";
    QTest::newRow("f1") << QKeySequence(Qt::Key_F1) << "F1";
    QTest::newRow("ctrl shift s") << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)
                                  << "Umschalt+Strg+S";
}

void MenusTest::germanKeyNames() {
    QFETCH(QKeySequence, key);
    QFETCH(QString, name);
    QCOMPARE(germanKeyName(key), name);
}

void MenusTest::menuBarSitsAboveTheClientArea() {
    MenuForm form;
    const int h = form.bar->height();
    QVERIFY(h > 0);
    QCOMPARE(form.mainMenuBar(), form.bar);
    QCOMPARE(form.edit->y(), 10 + h);
    QCOMPARE(form.height(), 200 + h);
    QCOMPARE(form.bar->width(), form.width());
}

void MenusTest::titleHandlerRunsWhenTheMenuOpens() {
    MenuForm form;
    int opened = 0;
    form.menu->onOpen(form.bearbeiten, [&] { ++opened; });
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.bearbeiten->popup(form.mapToGlobal(QPoint(0, 0)));
    QCOMPARE(opened, 1);
    form.bearbeiten->hide();
    // An exception inside is shown and the menu still opens.
    win::ScopedMessageRecorder messages;
    form.menu->onOpen(form.bearbeiten,
                      [&] { throw DatabaseError("Feld 'Autor' muß einen Wert haben"); });
    form.bearbeiten->popup(form.mapToGlobal(QPoint(0, 0)));
    QVERIFY(form.bearbeiten->isVisible());
    form.bearbeiten->hide();
    QCOMPARE(messages->texts(), QStringList({"Feld 'Autor' muß einen Wert haben."}));
}

void MenusTest::f10OpensTheMenuBar() {
    MenuForm form;
    int opened = 0;
    form.menu->onOpen(form.programm, [&] { ++opened; });
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.edit->setText("Böll");
    form.edit->selectAll();
    form.edit->setFocus();
    // F10 chooses the first title as Alt alone does; Enter opens it.
    QTest::keyClick(form.edit, Qt::Key_F10);
    QCOMPARE(form.bar->activeAction(), form.programm->menuAction());
    QVERIFY(!form.programm->isVisible());
    QCOMPARE(opened, 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(form.programm->isVisible());
    QCOMPARE(opened, 1);
    // (The data-aware controls keep their selection meanwhile: the keyboard
    // menu test.)
    // Escape closes the drop-down, a second one leaves the menu bar.
    QTest::keyClick(form.programm, Qt::Key_Escape);
    QTRY_VERIFY(!form.programm->isVisible());
    if (QApplication::focusWidget() == form.bar)
        QTest::keyClick(form.bar, Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), form.edit);
}

void MenusTest::barCommandRunsItsHandler() {
    MenuForm form;
    int runs = 0;
    form.menu->onClick(form.statistik, [&] { ++runs; });
    form.statistik->trigger();
    QCOMPARE(runs, 1);
}

void MenusTest::barCommandRunsWithTheBarNoLongerHighlighted_data() {
    QTest::addColumn<bool>("byMouse");
    QTest::newRow("Alt and its letter") << false;
    QTest::newRow("click") << true;
}

// A command in the bar runs its handler (which here, as "&Statistik", opens
// its dialogs) after the bar has let go of it: the title is no longer shown
// chosen behind those dialogs.
void MenusTest::barCommandRunsWithTheBarNoLongerHighlighted() {
    QFETCH(bool, byMouse);
    MenuForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.edit->setFocus();
    int runs = 0;
    QAction* activeInHandler = form.statistik;
    form.menu->onClick(form.statistik, [&] {
        ++runs;
        activeInHandler = form.bar->activeAction();
    });
    if (byMouse) {
        const QPoint at = form.bar->actionGeometry(form.statistik).center();
        QTest::mouseMove(form.bar, at);
        QTest::mouseClick(form.bar, Qt::LeftButton, {}, at);
    } else {
        QTest::keyClick(form.edit, Qt::Key_S, Qt::AltModifier);
    }
    QTRY_COMPARE(runs, 1);
    QCOMPARE(activeInHandler, static_cast<QAction*>(nullptr));
    QCOMPARE(QApplication::focusWidget(), form.edit);
}

// Escape closes a drop-down and leaves the menu bar with the keyboard, its
// title chosen: the title is drawn so, as the keys go to the menu bar now
// and not to the control.
void MenusTest::menuBarWorkedWithTheKeyboardShowsItsTitle() {
    MenuForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.edit->setFocus();
    const QRect title = form.bar->actionGeometry(form.programm->menuAction());
    const QColor highlight = form.bar->palette().color(QPalette::Highlight);
    auto highlighted = [&] {
        const QImage shot = form.bar->grab().toImage();
        int count = 0;
        for (int y = title.top(); y <= title.bottom(); ++y)
            for (int x = title.left(); x <= title.right(); ++x)
                count += shot.pixelColor(x, y) == highlight;
        return count > title.width() * title.height() / 3;
    };
    QVERIFY(!highlighted());
    QTest::keyClick(form.edit, Qt::Key_P, Qt::AltModifier);
    QTRY_VERIFY(form.programm->isVisible());
    QTest::keyClick(form.programm, Qt::Key_Escape);
    QTRY_VERIFY(!form.programm->isVisible());
    QCOMPARE(QApplication::focusWidget(), form.bar);
    QCOMPARE(form.bar->activeAction(), form.programm->menuAction());
    QVERIFY(highlighted());
    QTest::keyClick(form.bar, Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), form.edit);
    QVERIFY(!highlighted());
}

void MenusTest::shortcutShowsTheGermanNameAndIsNotQtsOwn() {
    MenuForm form;
    form.menu->setShortcut(form.ausschneiden, QKeySequence(Qt::CTRL | Qt::Key_X));
    QCOMPARE(form.ausschneiden->text(), QString("&Ausschneiden\tStrg+X"));
    QVERIFY(form.ausschneiden->shortcut().isEmpty());
    form.menu->setShortcut(form.ausschneiden, QKeySequence(Qt::CTRL | Qt::Key_X));
    QCOMPARE(form.ausschneiden->text(), QString("&Ausschneiden\tStrg+X"));
}

void MenusTest::shortcutDispatch_data() {
    QTest::addColumn<bool>("enabledBefore");
    QTest::addColumn<QString>("titleDoes"); // "", "disable", "throw"
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<bool>("controlGotTheKey");
    QTest::addColumn<int>("boxes");
    QTest::newRow("disabled item") << false << "" << QStringList() << true << 0;
    QTest::newRow("enabled item") << true << "" << QStringList({"title", "item"}) << false << 0;
    QTest::newRow("title disables it") << true << "disable" << QStringList({"title"}) << true << 0;
    QTest::newRow("title fails") << true << "throw" << QStringList({"title", "item"}) << false << 1;
}

void MenusTest::shortcutDispatch() {
    QFETCH(bool, enabledBefore);
    QFETCH(QString, titleDoes);
    QFETCH(QStringList, events);
    QFETCH(bool, controlGotTheKey);
    QFETCH(int, boxes);
    win::ScopedMessageRecorder messages;
    MenuForm form;
    QStringList seen;
    form.menu->onOpen(form.bearbeiten, [&] {
        seen << "title";
        if (titleDoes == "disable")
            form.ausschneiden->setEnabled(false);
        if (titleDoes == "throw")
            throw DatabaseError("Feld 'Autor' muß einen Wert haben");
    });
    form.menu->onOpen(form.programm, [&] { seen << "other title"; });
    form.menu->onClick(form.ausschneiden, [&] { seen << "item"; });
    form.menu->setShortcut(form.ausschneiden, QKeySequence(Qt::CTRL | Qt::Key_X));
    form.ausschneiden->setEnabled(enabledBefore);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.edit->setText("Böll");
    form.edit->setFocus();
    form.edit->selectAll();
    QTest::keyClick(form.edit, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(seen, events);
    QCOMPARE(form.edit->text(), controlGotTheKey ? QString() : QString("Böll"));
    QCOMPARE(int(messages->shown().size()), boxes);
}

void MenusTest::nestedTitlesRunOutermostFirst() {
    MenuForm form;
    QStringList seen;
    form.menu->onOpen(form.bearbeiten, [&] { seen << "Bearbeiten"; });
    form.menu->onOpen(form.mehr, [&] { seen << "Mehr"; });
    form.menu->onClick(form.tief, [&] { seen << "Tief"; });
    form.menu->setShortcut(form.tief, QKeySequence(Qt::CTRL | Qt::Key_T));
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.edit->setFocus();
    QTest::keyClick(form.edit, Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(seen, QStringList({"Bearbeiten", "Mehr", "Tief"}));
}

void MenusTest::shortcutOnlyInItsForm() {
    MenuForm form;
    int runs = 0;
    form.menu->onClick(form.ausschneiden, [&] { ++runs; });
    form.menu->setShortcut(form.ausschneiden, QKeySequence(Qt::CTRL | Qt::Key_X));
    QWidget other;
    auto* edit = new QLineEdit(&other);
    edit->setText("abc");
    other.show();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(runs, 0);
    QCOMPARE(edit->text(), QString());
}

void MenusTest::popupOpensOnTheRightMouseButton() {
    MenuForm form;
    auto* popup = new PopupMenu(&form);
    QAction* kopieren = popup->addAction("Kopieren");
    QStringList seen;
    popup->onPopup = [&] {
        seen << "popup";
        QVERIFY(!popup->isVisible());
    };
    popup->onClick(kopieren, [&] { seen << "Kopieren"; });
    form.setPopupMenu(popup);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::mousePress(form.edit, Qt::RightButton, {}, QPoint(5, 5));
    QCOMPARE(seen, QStringList({"popup"}));
    QVERIFY(popup->isVisible());
    kopieren->trigger();
    popup->hide();
    QCOMPARE(seen, QStringList({"popup", "Kopieren"}));
    // Over the form itself as well, and the left button opens nothing.
    QTest::mousePress(&form, Qt::RightButton, {}, QPoint(250, 150));
    QCOMPARE(seen.count("popup"), 2);
    popup->hide();
    QTest::mousePress(form.other, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(seen.count("popup"), 2);
}

QTEST_MAIN(MenusTest)
#include "menus_test.moc"
