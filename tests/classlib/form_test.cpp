// Forms: modal showing and results, close queries, activation once per
// showing, exit handlers, the main form's loop and the error box, the form's
// font and its buttons' colours.
#include "classlib/application.h"
#include "classlib/buttons.h"
#include "classlib/dbcontrols.h"
#include "classlib/dialogs.h"
#include "classlib/errors.h"
#include "classlib/form.h"

#include "testing/recording_message_service.h"
#include "tests/classlib/application_test_base.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

using namespace classlib;
using MessagesScope = win::ScopedMessageRecorder;

namespace {

// A small dialog: three edits, an OK and a cancel button.
class TestForm : public Form {
public:
    // The form owns each control through its parent, so tests never delete them, with one
    // exception that removes the cancel button on purpose. finishLoading() comes last, once all
    // children exist and have their places.
    TestForm() {
        resize(300, 200);
        a = new QLineEdit(this);
        a->setObjectName("a");
        a->setGeometry(10, 10, 100, 24);
        b = new QLineEdit(this);
        b->setObjectName("b");
        b->setGeometry(10, 40, 100, 24);
        c = new QLineEdit(this);
        c->setObjectName("c");
        c->setGeometry(10, 70, 100, 24);
        ok = new OkBitBtn(this);
        ok->setGeometry(10, 110, 80, 30);
        cancel = new CancelBitBtn(this);
        cancel->setGeometry(100, 110, 80, 30);
        finishLoading();
    }
    QLineEdit *a, *b, *c;
    OkBitBtn* ok;
    CancelBitBtn* cancel;
};

// Runs `f` once the modal loop of `form` is up.
void whenShown(Form& form, std::function<void()> f) {
    // Must be called before showModal(), which blocks: the zero timer only fires once the modal
    // loop handles events. The form is the timer's context, so the call is dropped if the form
    // dies first. `f` is copied because the caller's temporary is gone by then, while the form is
    // held by reference.
    QTimer::singleShot(0, &form, [&form, f] {
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        f();
    });
}

} // namespace

// Qt Test runs each private slot as a test of its own. A slot whose name ends in _data is no test:
// it fills the table of rows for the slot it is named after, which then runs once per row.
class FormTest : public ApplicationTestBase {
    Q_OBJECT
private slots:
    void okButtonClosesWithOk();
    void cancelButtonAndEscape();
    void escapeWithoutCancelButtonDoesNothing();
    void windowCloseGivesCancel();
    void enterAndEscapeFromALookupCombo();
    void refusedCloseQueryKeepsTheFormOpen();
    void exceptionInCloseQueryIsShownAndKeepsTheForm();
    void activationOncePerModalShowing();
    void exitRunsWhenFocusMovesWithinTheForm();
    void exitPuttingFocusBackSkipsTheNextControl();
    void exitDoesNotRunWhenAnotherWindowTakesFocus();
    void exitWithARealMessageBox();
    void exitDoesNotRunWhenTheMenuBarTakesFocus();
    void guardShowsTheErrorBox_data();
    void guardShowsTheErrorBox();
    void mainFormCloseEndsTheLoop();
    void mainFormCloseRefused();
    void failedCreationLeavesTheReferenceEmpty();
    void formFontReachesControlsAndWindows_data();
    void formFontReachesControlsAndWindows();
    void formWithoutFontLeavesItsWindowsAlone();
    void buttonsKeepTheSystemColoursOnAColouredForm();
};

void FormTest::okButtonClosesWithOk() {
    TestForm form;
    whenShown(form, [&] { QTest::mouseClick(form.ok, Qt::LeftButton); });
    QCOMPARE(form.showModal(), int(mrOk));
    QVERIFY(!form.isVisible());
    // TestForm sets neither a caption nor an icon, so both come from OkBitBtn itself.
    QCOMPARE(form.ok->text(), QString("OK"));
    QVERIFY(!form.ok->icon().isNull());
}

void FormTest::cancelButtonAndEscape() {
    TestForm form;
    whenShown(form, [&] { QTest::mouseClick(form.cancel, Qt::LeftButton); });
    QCOMPARE(form.showModal(), int(mrCancel));
    // The same form is shown a second time, so a result left over from the first showing must not
    // end this one.
    whenShown(form, [&] {
        form.a->setFocus();
        // The key goes to the edit, not to the button: Escape has to find its way from the focused
        // control to the form's cancel button.
        QTest::keyClick(form.a, Qt::Key_Escape);
    });
    QCOMPARE(form.showModal(), int(mrCancel));
}

void FormTest::escapeWithoutCancelButtonDoesNothing() {
    TestForm form;
    // Deleting a child takes it out of its parent, so the form does not delete it again.
    // form.cancel dangles from here on and must not be used.
    delete form.cancel;
    form.ok->setDefaultButton(false);
    // Collected here and checked after showModal(). A failing QVERIFY inside the callback would
    // return from it before setModalResult(), and nothing else in this test ends the modal loop.
    bool stillOpen = false;
    whenShown(form, [&] {
        form.a->setFocus();
        QTest::keyClick(form.a, Qt::Key_Escape);
        QTest::qWait(20);
        stillOpen = form.isVisible();
        QTest::keyClick(form.a, Qt::Key_Return); // no default button: nothing
        QTest::qWait(20);
        stillOpen = stillOpen && form.isVisible();
        form.setModalResult(mrOk);
    });
    QCOMPARE(form.showModal(), int(mrOk));
    QVERIFY(stillOpen);
}

void FormTest::windowCloseGivesCancel() {
    TestForm form;
    // No button and no result is involved: a plain close of the window has to turn into mrCancel
    // by itself.
    whenShown(form, [&] { form.close(); });
    QCOMPARE(form.showModal(), int(mrCancel));
}

void FormTest::enterAndEscapeFromALookupCombo() {
    TestForm form;
    auto* combo = new DBLookupCombo(&form);
    combo->setGeometry(150, 10, 120, 25);
    combo->addItems({"Böll", "Grass"});
    // Starts with an empty text, so that the keys typed below make up exactly "Kafka".
    combo->setText(QString());
    form.ok->setDefault(true);
    int exits = 0;
    form.bindExit(combo, [&] { ++exits; });
    whenShown(form, [&] {
        combo->setFocus();
        QTest::keyClicks(combo, "Kafka");
        // Return is pressed in the combo, yet it has to reach the default button: the showing ends
        // with mrOk and the typed text is kept.
        QTest::keyClick(combo, Qt::Key_Return);
    });
    QCOMPARE(form.showModal(), int(mrOk));
    QCOMPARE(combo->text(), QString("Kafka"));
    QCOMPARE(combo->count(), 2); // a typed text does not join the list
    whenShown(form, [&] {
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Escape);
    });
    QCOMPARE(form.showModal(), int(mrCancel));
    // The counter covers both showings, the one ended by Return and the one ended by Escape.
    QCOMPARE(exits, 0); // the focus never left the combo for another control
}

void FormTest::refusedCloseQueryKeepsTheFormOpen() {
    TestForm form;
    int queries = 0;
    bool allow = false;
    // `allow` is captured by reference, so the callback below can change the answer while the form
    // is open.
    form.onCloseQuery = [&](bool& canClose) {
        ++queries;
        QVERIFY(canClose); // arrives true
        canClose = allow;
    };
    int closes = 0;
    form.onClose = [&](CloseAction& action) {
        ++closes;
        QCOMPARE(action, CloseAction::Hide);
    };
    int resultAfterRefusal = -1;
    whenShown(form, [&] {
        form.setModalResult(mrOk);
        // The query is answered inside setModalResult(), so on return the refused mrOk has already
        // been reset to mrNone.
        resultAfterRefusal = form.modalResult();
        QVERIFY(form.isVisible());
        QTest::keyClick(&form, Qt::Key_Escape);
        QTest::qWait(20);
        QVERIFY(form.isVisible());
        form.close();
        QVERIFY(form.isVisible());
        // From here on the query agrees, so the click on OK is the attempt that closes the form.
        allow = true;
        QTest::mouseClick(form.ok, Qt::LeftButton);
    });
    QCOMPARE(form.showModal(), int(mrOk));
    QCOMPARE(resultAfterRefusal, int(mrNone));
    // One query for each attempt: setModalResult(), Escape, close() and the click on OK. The first
    // three are refused before onClose is reached, so that handler runs once.
    QCOMPARE(queries, 4);
    QCOMPARE(closes, 1);
}

void FormTest::exceptionInCloseQueryIsShownAndKeepsTheForm() {
    // Takes the place of the real boxes while it lives, so the error is recorded and nothing waits
    // for a user.
    MessagesScope messages;
    TestForm form;
    bool fail = true;
    // The handler throws on the first click only. The exception must not come out of showModal():
    // it ends as a recorded box, and the result goes back to mrNone so that the second click can
    // close the form.
    form.onCloseQuery = [&](bool&) {
        if (fail)
            throw ConvertError("'x' ist kein gültiges Datum");
    };
    whenShown(form, [&] {
        QTest::mouseClick(form.ok, Qt::LeftButton);
        QTest::qWait(20);
        QVERIFY(form.isVisible());
        QCOMPARE(form.modalResult(), int(mrNone));
        fail = false;
        QTest::mouseClick(form.ok, Qt::LeftButton);
    });
    QCOMPARE(form.showModal(), int(mrOk));
    QCOMPARE(int(messages->shown().size()), 1);
    QCOMPARE(messages->shown()[0].request.caption, QString("Folix"));
    // The thrown text has no full stop; the box adds one.
    QCOMPARE(messages->shown()[0].request.text, QString("'x' ist kein gültiges Datum."));
    QCOMPARE(messages->shown()[0].request.icon, win::MsgIcon::Stop);
}

void FormTest::activationOncePerModalShowing() {
    MessagesScope messages;
    TestForm form;
    TestForm child;
    QStringList events;
    form.onShow = [&] { events << "show"; };
    form.onActivate = [&] {
        events << "activate";
        QVERIFY(form.isVisible());
    };
    whenShown(form, [&] {
        // Queued before child.showModal(), whose loop runs nested inside the loop of `form`. The
        // line after it is reached only when the child has closed.
        whenShown(child, [&] { child.setModalResult(mrOk); });
        child.showModal();
        // Three things could bring a second activation during one showing: the child dialog
        // closing, this explicit call and the message box. None of them may add an event.
        form.activateWindow();
        QTest::qWait(20);
        messageDlg(" Hinweis", MsgDlgType::Information, MsgDlgButtons::Ok);
        QTest::qWait(20);
        form.setModalResult(mrOk);
    });
    form.showModal();
    // A new showing starts afresh, so "show" and "activate" come once more, in that order.
    whenShown(form, [&] { form.setModalResult(mrOk); });
    form.showModal();
    QCOMPARE(events, QStringList({"show", "activate", "show", "activate"}));
}

void FormTest::exitRunsWhenFocusMovesWithinTheForm() {
    TestForm form;
    QStringList exits;
    form.bindExit(form.a, [&] { exits << "a"; });
    form.bindExit(form.b, [&] { exits << "b"; });
    form.show();
    // QApplication::focusWidget() only reports a control of the active window, so the window must
    // be active before any focus is checked.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.a->setFocus();
    QTest::keyClick(form.a, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form.b);
    QCOMPARE(exits, QStringList({"a"}));
    QTest::mouseClick(form.c, Qt::LeftButton);
    // Makes sure that c has the focus whether or not the simulated click moved it. If c already
    // has it, the call changes nothing and b's exit still counts once.
    form.c->setFocus(Qt::MouseFocusReason);
    QCOMPARE(exits, QStringList({"a", "b"}));
    // Clicking a button that takes no focus leaves the focus and runs no exit.
    form.ok->setFocusPolicy(Qt::NoFocus);
    // Without a result the click cannot close the form, so only its effect on the focus is tested.
    form.ok->setModalResult(mrNone);
    QTest::mouseClick(form.ok, Qt::LeftButton);
    QCOMPARE(exits, QStringList({"a", "b"}));
}

void FormTest::exitPuttingFocusBackSkipsTheNextControl() {
    MessagesScope messages;
    TestForm form;
    int bExits = 0;
    // The handler runs while the focus is on its way from a to b. Putting it back from inside has
    // to win over the move that caused the exit.
    form.bindExit(form.a, [&] {
        if (form.a->text() == "bad") {
            beep();
            messageDlg(" Falsch", MsgDlgType::Information, MsgDlgButtons::Ok);
            form.a->setFocus();
        }
    });
    form.bindExit(form.b, [&] { ++bExits; });
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.a->setFocus();
    form.a->setText("bad");
    // Tab would lead to b, but the text "bad" makes the handler beep, show its message and return
    // the focus to a. Qt's focus widget and the form's activeControl() must agree on that.
    QTest::keyClick(form.a, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form.a);
    QCOMPARE(form.activeControl(), form.a);
    QCOMPARE(messages->beeps(), 1);
    QCOMPARE(int(messages->shown().size()), 1);
    // The caption comes from the dialog type, not from the text " Falsch".
    QCOMPARE(messages->shown()[0].request.caption, QString("Information"));
    QCOMPARE(messages->shown()[0].request.okText, QString("&OK"));
    // b was never entered: moving on from a does not run b's exit.
    form.a->setText("good");
    QTest::keyClick(form.a, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form.b);
    QCOMPARE(bExits, 0);
    // The first time that b is left after really being entered, so its count goes from 0 to 1.
    QTest::keyClick(form.b, Qt::Key_Tab);
    QCOMPARE(bExits, 1);
}

void FormTest::exitDoesNotRunWhenAnotherWindowTakesFocus() {
    TestForm form;
    int exits = 0;
    form.bindExit(form.a, [&] { ++exits; });
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.a->setFocus();
    // A window without a parent, so the focus leaves the form as a whole instead of moving between
    // its controls.
    QWidget other;
    auto* edit = new QLineEdit(&other);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    edit->setFocus();
    QCOMPARE(exits, 0);
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // Qt gives the focus back to the control that had it when the window was left. Neither the way
    // out nor the way back counts as an exit; only the move to b below does.
    QCOMPARE(QApplication::focusWidget(), form.a);
    QCOMPARE(exits, 0);
    form.b->setFocus();
    QCOMPARE(exits, 1);
}

void FormTest::exitWithARealMessageBox() {
    // The box is a window of its own: the focus goes there and comes back.
    if (qEnvironmentVariableIsSet("WIN_MSGBOX_LOG"))
        QSKIP("boxes are logged, not shown");
    TestForm form;
    int bExits = 0;
    int boxes = 0;
    form.bindExit(form.a, [&] {
        if (form.a->text() != "bad")
            return;
        // messageDlg() blocks in a loop of its own, so the box has to be closed from a timer that
        // runs in that loop. The timer is local and stops when the handler returns.
        QTimer closer;
        connect(&closer, &QTimer::timeout, [&] {
            // There may be no modal widget yet at the first ticks, hence the null test; the timer
            // then tries again 10 ms later.
            if (QWidget* box = QApplication::activeModalWidget(); box && box != &form) {
                ++boxes;
                box->close();
            }
        });
        closer.start(10);
        messageDlg(" Falsch", MsgDlgType::Information, MsgDlgButtons::Ok);
        form.a->setFocus();
    });
    form.bindExit(form.b, [&] { ++bExits; });
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.a->setFocus();
    form.a->setText("bad");
    QTest::keyClick(form.a, Qt::Key_Tab);
    QCOMPARE(boxes, 1);
    // The window manager gives the form its activation back (offscreen: the
    // test does).
    form.activateWindow();
    QTRY_VERIFY(form.isActiveWindow());
    QTRY_COMPARE(QApplication::focusWidget(), form.a);
    // Leaves time for late focus events, so that an exit of b that comes with a delay would still
    // be noticed.
    QTest::qWait(50);
    QCOMPARE(bExits, 0);
    QCOMPARE(QApplication::focusWidget(), form.a);
    form.a->setText("good");
    QTest::keyClick(form.a, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form.b);
    QTest::keyClick(form.b, Qt::Key_Tab);
    QCOMPARE(bExits, 1);
}

// Escape from a drop-down leaves the keyboard focus on the menu bar, and a
// second Escape gives it back: no control was left.
void FormTest::exitDoesNotRunWhenTheMenuBarTakesFocus() {
    TestForm form;
    auto* bar = new QMenuBar(&form);
    bar->addMenu("&Datei");
    int exits = 0;
    form.bindExit(form.a, [&] { ++exits; });
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.a->setFocus();
    bar->setFocus(Qt::MenuBarFocusReason);
    QCOMPARE(QApplication::focusWidget(), bar);
    form.a->setFocus(Qt::MenuBarFocusReason);
    QCOMPARE(exits, 0);
    // An ordinary move to b does run the exit, which shows that the handler was bound all along
    // and the zero above means something.
    form.b->setFocus();
    QCOMPARE(exits, 1);
}

// Two rows: a message without a full stop gets one, and a message that ends in one does not get a
// second.
void FormTest::guardShowsTheErrorBox_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("adds a full stop") << "Feld 'Autor' muß einen Wert haben"
                                      << "Feld 'Autor' muß einen Wert haben.";
    QTest::newRow("keeps one") << "Tabelle ist gesperrt."
                               << "Tabelle ist gesperrt.";
}

void FormTest::guardShowsTheErrorBox() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    MessagesScope messages;
    // Set only if guard() returns normally, so it proves that the exception went no further.
    bool after = false;
    const bool ok = guard([&] { throw DatabaseError(message); });
    after = true;
    QVERIFY(!ok);
    QVERIFY(after);
    QCOMPARE(int(messages->shown().size()), 1);
    QCOMPARE(messages->shown()[0].request.caption, QString("Folix"));
    QCOMPARE(messages->shown()[0].request.text, shown);
    QCOMPARE(messages->shown()[0].request.icon, win::MsgIcon::Stop);
    QCOMPARE(messages->shown()[0].request.buttons, win::MsgButtons::Ok);
    // Without an exception guard() returns true and shows nothing, so the count stays at 1.
    QVERIFY(guard([] {}));
    QCOMPARE(int(messages->shown().size()), 1);
}

void FormTest::mainFormCloseEndsTheLoop() {
    // createForm() fills the reference it is given. The first form created becomes the main form,
    // and the second does not replace it.
    TestForm* main = nullptr;
    app().createForm(main);
    QCOMPARE(app().mainForm(), main);
    TestForm* second = nullptr;
    app().createForm(second);
    QCOMPARE(app().mainForm(), main);
    QStringList events;
    main->onActivate = [&] { events << "activate"; };
    main->onCloseQuery = [&](bool&) { events << "query"; };
    main->onClose = [&](CloseAction&) { events << "close"; };
    // Waits in the queue until run() starts the loop; by then the main form has to be visible.
    QTimer::singleShot(0, main, [&] {
        QVERIFY(main->isVisible());
        // Escape does not close a main form.
        QTest::keyClick(main, Qt::Key_Escape);
        QVERIFY(main->isVisible());
        main->close();
    });
    QCOMPARE(app().run(), 0);
    // Each event appears once. Had Escape tried to close the form, there would be a second
    // "query". The form is hidden but still alive after the loop, as the next check reads it.
    QCOMPARE(events, QStringList({"activate", "query", "close"}));
    QVERIFY(!main->isVisible());
}

void FormTest::mainFormCloseRefused() {
    MessagesScope messages;
    TestForm* main = nullptr;
    app().createForm(main);
    int attempts = 0;
    // Three attempts: the first is refused by the query, the second passes the query but onClose
    // throws, the third passes both and ends the loop. Only the second shows a box.
    main->onCloseQuery = [&](bool& canClose) {
        if (++attempts == 1)
            canClose = false;
    };
    main->onClose = [&](CloseAction&) {
        if (attempts == 2)
            throw DatabaseError("Feld 'Autor' muß einen Wert haben");
    };
    QTimer::singleShot(0, main, [&] {
        QVERIFY(!main->closeForm());
        QVERIFY(main->isVisible());
        QVERIFY(!main->closeForm()); // the close handler fails: stays open
        QVERIFY(main->isVisible());
        QVERIFY(main->closeForm());
    });
    app().run();
    QCOMPARE(attempts, 3);
    QCOMPARE(int(messages->shown().size()), 1);
    QCOMPARE(messages->shown()[0].request.text, QString("Feld 'Autor' muß einen Wert haben."));
}

namespace {
struct Broken : TestForm {
    // Throws after the TestForm part is complete, so C++ destroys that part again, along with its
    // controls.
    Broken() { throw EngineError(0x2608, "Tabelle RAVIV.DB nicht gefunden"); }
};
} // namespace

void FormTest::failedCreationLeavesTheReferenceEmpty() {
    TestForm* main = nullptr;
    app().createForm(main);
    // Only a non-null start value can show that createForm() empties the reference when the
    // constructor throws. The pointer is never dereferenced as a Broken.
    Broken* broken = reinterpret_cast<Broken*>(main);
    QVERIFY_THROWS_EXCEPTION(EngineError, app().createForm(broken));
    QCOMPARE(broken, nullptr);
    QCOMPARE(app().mainForm(), main);
}

namespace {

// A form made as uic makes one: the font properties first, then the controls,
// among them windows (a drop-down of the menu bar, a popup menu).
struct FontForm : Form {
    FontForm(const QString& name, int pixels, bool bold) {
        // Dynamic properties, set before any child exists, so the controls made below have to pick
        // up the font from the form.
        setProperty("fontName", name);
        setProperty("fontPixelSize", pixels);
        setProperty("fontBold", bold);
        edit = new QLineEdit(this);
        ownBold = new QLineEdit(this);
        // Only the bold attribute is set on this font. Qt therefore still takes family and size
        // from the parent, while bold stays the edit's own.
        QFont b;
        b.setBold(true);
        ownBold->setFont(b);
        auto* bar = new QMenuBar(this);
        // One menu hangs below the menu bar and the other directly below the form, so the font has
        // to reach windows at both depths.
        dropDown = new QMenu(bar);
        popup = new QMenu(this);
        finishLoading();
    }
    QLineEdit *edit, *ownBold;
    QMenu *dropDown, *popup;
};

} // namespace

void FormTest::formFontReachesControlsAndWindows_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::newRow("System 13") << "System" << 13 << false;
    QTest::newRow("MS Sans Serif 13 bold") << "MS Sans Serif" << 13 << true;
    QTest::newRow("Courier 16") << "Courier" << 16 << false;
}

void FormTest::formFontReachesControlsAndWindows() {
    QFETCH(QString, name);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    FontForm form(name, pixels, bold);
    // A dialog the form owns, made later (a message box, the printer setup).
    QDialog owned(&form);
    auto* ownedLabel = new QLabel("x", &owned);
    // The dialog is never shown, so the polishing that normally happens at showing is forced here.
    // By default Qt does not pass a parent's font on to a child that is a window.
    owned.ensurePolished();
    // The requested name comes first, followed by a fallback: the Courier row expects "Courier",
    // then "Nimbus Sans".
    const QStringList families{name, "Nimbus Sans"};
    for (QWidget* w : std::initializer_list<QWidget*>{form.edit, form.dropDown, form.popup, &owned,
                                                      ownedLabel}) {
        QCOMPARE(w->font().families(), families);
        QCOMPARE(w->font().pixelSize(), pixels);
        QCOMPARE(w->font().bold(), bold);
    }
    QCOMPARE(form.ownBold->font().families(), families);
    QCOMPARE(form.ownBold->font().pixelSize(), pixels);
    // Bold in every row, also where the form's own font is not.
    QVERIFY(form.ownBold->font().bold());
}

void FormTest::formWithoutFontLeavesItsWindowsAlone() {
    TestForm form;
    auto* popup = new QMenu(&form);
    QDialog owned(&form);
    owned.ensurePolished();
    // The font Qt has for this class of widget, which may differ from the general application
    // font. With no font properties on the form, its windows must keep it.
    QCOMPARE(popup->font(), QApplication::font(popup));
    QCOMPARE(owned.font(), QApplication::font(&owned));
}

void FormTest::buttonsKeepTheSystemColoursOnAColouredForm() {
    Form form;
    QPalette yellow = form.palette();
    yellow.setColor(QPalette::Window, Qt::yellow);
    yellow.setColor(QPalette::Button, Qt::yellow);
    form.setPalette(yellow);
    auto* label = new QLabel("Text", &form);
    auto* ok = new OkBitBtn(&form);
    const QPalette system = QApplication::palette(ok);
    // Shows that the yellow does reach an ordinary child, so the checks on the button below are
    // not passed merely because nothing was handed down.
    QCOMPARE(label->palette().color(QPalette::Window), QColor(Qt::yellow));
    // Three groups by two roles make six comparisons, so the button must keep the system colours
    // when inactive or disabled too.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (const auto role : {QPalette::Window, QPalette::Button})
            QCOMPARE(ok->palette().color(group, role), system.color(group, role));
}

// FormTest is declared with Q_OBJECT in a source file, so moc's output has to be included here,
// below the class.
QTEST_MAIN(FormTest)
#include "form_test.moc"
