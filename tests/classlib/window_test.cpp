// What the window system sees of the forms and boxes: titles, the toolkit's
// own texts, the keys of the default and cancel buttons, placement, the
// buttons of the window frame, the keyboard way into the menu bar.
#include "classlib/application.h"
#include "classlib/buttons.h"
#include "classlib/form.h"

#include "testing/recording_message_service.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace classlib;

class WindowTest : public QObject {
    Q_OBJECT
private slots:
    void titleIsTheCaptionAlone();
    void toolkitDialogsSpeakGerman_data();
    void toolkitDialogsSpeakGerman();
    void enterAndEscapePressTheDefaultAndCancelButtons_data();
    void enterAndEscapePressTheDefaultAndCancelButtons();
    void theVisiblePageKeepsTheOneDefault();
    void positionPlacesTheFrame();
    void screenCentrePlacesTheFrameInTheMiddle();
    void dialogBorderHasACloseBoxOnlyAndAFixedSize();
};

void WindowTest::titleIsTheCaptionAlone() {
    // The window system appends the application display name to every
    // title once it is set; the application title must not become it.
    Application app;
    app.setTitle("Folix");
    QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    Form form;
    form.setCaption("Folixana v1.0");
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.windowHandle()->title(), QString("Folixana v1.0"));
}

void WindowTest::toolkitDialogsSpeakGerman_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("text");
    QTest::newRow("cancel") << int(QDialogButtonBox::Cancel) << "Abbrechen";
    QTest::newRow("close") << int(QDialogButtonBox::Close) << "Schließen";
    QTest::newRow("apply") << int(QDialogButtonBox::Apply) << "Anwenden";
}

void WindowTest::toolkitDialogsSpeakGerman() {
    QFETCH(int, button);
    QFETCH(QString, text);
    Application app;
    const auto which = QDialogButtonBox::StandardButton(button);
    QDialogButtonBox box{which};
    QCOMPARE(box.button(which)->text(), text);
}

namespace {

// A dialog with an edit, a plain button and the standard OK and cancel
// buttons; `pressed` counts the plain button's clicks.
class ButtonForm : public Form {
public:
    ButtonForm() {
        resize(300, 150);
        edit = new QLineEdit(this);
        edit->setGeometry(10, 10, 100, 24);
        plain = new BitBtn(this);
        plain->setGeometry(10, 40, 80, 30);
        connect(plain, &QPushButton::clicked, this, [this] { ++pressed; });
        ok = new OkBitBtn(this);
        ok->setGeometry(10, 80, 80, 30);
        cancel = new CancelBitBtn(this);
        cancel->setGeometry(100, 80, 80, 30);
        finishLoading();
    }
    QLineEdit* edit;
    BitBtn* plain;
    OkBitBtn* ok;
    CancelBitBtn* cancel;
    int pressed = 0;
};

} // namespace

void WindowTest::enterAndEscapePressTheDefaultAndCancelButtons_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("pressed");
    QTest::newRow("enter in the edit") << "edit" << int(Qt::Key_Return) << int(mrOk) << 0;
    QTest::newRow("keypad enter in the edit") << "edit" << int(Qt::Key_Enter) << int(mrOk) << 0;
    QTest::newRow("enter on the ok button") << "ok" << int(Qt::Key_Return) << int(mrOk) << 0;
    QTest::newRow("enter on the cancel button")
        << "cancel" << int(Qt::Key_Return) << int(mrCancel) << 0;
    QTest::newRow("enter on a plain button") << "plain" << int(Qt::Key_Return) << int(mrNone) << 1;
    QTest::newRow("escape on the ok button") << "ok" << int(Qt::Key_Escape) << int(mrCancel) << 0;
}

void WindowTest::enterAndEscapePressTheDefaultAndCancelButtons() {
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, result);
    QFETCH(int, pressed);
    Application app;
    ButtonForm form;
    QWidget* target = focus == "edit"     ? static_cast<QWidget*>(form.edit)
                      : focus == "ok"     ? form.ok
                      : focus == "cancel" ? form.cancel
                                          : form.plain;
    form.setActiveControl(target);
    bool stillOpen = false;
    QTimer::singleShot(0, &form, [&] {
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QCOMPARE(QApplication::focusWidget(), target);
        QTest::keyClick(target, Qt::Key(key),
                        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QTest::qWait(20);
        stillOpen = form.isVisible();
        if (stillOpen)
            form.setModalResult(mrNone == result ? mrCancel : result);
    });
    const int got = form.showModal();
    QCOMPARE(stillOpen, result == mrNone);
    if (result != mrNone)
        QCOMPARE(got, result);
    QCOMPARE(form.pressed, pressed);
}

void WindowTest::theVisiblePageKeepsTheOneDefault() {
    // Two pages, each with its own OK button: the visible one is the default.
    Application app;
    Form form;
    form.resize(300, 150);
    auto* page1 = new QWidget(&form);
    auto* page2 = new QWidget(&form);
    auto* ok1 = new OkBitBtn(page1);
    auto* ok2 = new OkBitBtn(page2);
    int clicks1 = 0, clicks2 = 0;
    ok1->setModalResult(mrNone);
    ok2->setModalResult(mrNone);
    connect(ok1, &QPushButton::clicked, [&] { ++clicks1; });
    connect(ok2, &QPushButton::clicked, [&] { ++clicks2; });
    auto* edit = new QLineEdit(&form);
    edit->setGeometry(10, 100, 100, 24);
    form.finishLoading();
    page2->hide();
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(clicks1, 1);
    QVERIFY(ok1->isDefault());
    page1->hide();
    page2->show();
    QVERIFY(ok2->isDefault());
    QVERIFY(!ok1->isDefault());
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(clicks1, 1);
    QCOMPARE(clicks2, 1);
}

void WindowTest::positionPlacesTheFrame() {
    Application app;
    Form form;
    form.setClientSize(200, 100);
    form.setPosition(224, 104);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.setPosition(0, 0);
    QTRY_COMPARE(form.frameGeometry().topLeft(), QPoint(0, 0));
    QVERIFY(form.geometry().top() > 0); // the title bar above the client area
    QCOMPARE(form.size(), QSize(200, 100));
}

void WindowTest::screenCentrePlacesTheFrameInTheMiddle() {
    Application app;
    // Another window is on the screen already, as the main form is when the
    // About box opens; the form is centred as a whole, frame included, at
    // each showing, also after the user moved it.
    Form main;
    main.setClientSize(300, 200);
    main.setPosition(0, 0);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    Form form;
    form.setDialogBorder(true);
    form.setScreenCentre(true);
    form.setClientSize(370, 275);
    const QPoint middle = form.screen()->geometry().center();
    for (int showing = 0; showing < 2; ++showing) {
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_VERIFY((form.frameGeometry().center() - middle).manhattanLength() <= 1);
        QCOMPARE(form.size(), QSize(370, 275));
        form.move(10, 10);
        form.hide();
    }
}

void WindowTest::dialogBorderHasACloseBoxOnlyAndAFixedSize() {
    Application app;
    Form form;
    form.setDialogBorder(true);
    form.setClientSize(250, 120);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const Qt::WindowFlags f = form.windowFlags();
    QVERIFY(f & Qt::CustomizeWindowHint);
    QVERIFY(f & Qt::WindowCloseButtonHint);
    QVERIFY(!(f & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(f & Qt::WindowMaximizeButtonHint));
    QCOMPARE(form.minimumSize(), QSize(250, 120));
    QCOMPARE(form.maximumSize(), QSize(250, 120));
}

QTEST_MAIN(WindowTest)
#include "window_test.moc"
