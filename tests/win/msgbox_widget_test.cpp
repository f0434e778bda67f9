// The real message boxes: caption, text, icon, German buttons, default and
// escape button, and the system-modal kind, driven under the offscreen
// platform.
#include "win/msgbox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

using win::MsgButtons;
using win::MsgIcon;
using win::MsgRequest;
using win::MsgResult;

// Each test fills a MsgRequest, hands it to showAndAct and looks at the live QMessageBox from
// inside the box's own event loop. The callback runs while win::messageBox is still blocked, so it
// must end by closing the box, by a click or a key, or the call does not come back. The two
// table-driven tests take their rows from the slot with the same name plus _data, and QFETCH needs
// the column's exact name and type. The enums are declared as metatypes because the rows carry
// them through QVariant-like storage.
Q_DECLARE_METATYPE(win::MsgResult)
Q_DECLARE_METATYPE(win::MsgButtons)
Q_DECLARE_METATYPE(win::MsgIcon)

class MsgBoxWidgetTest : public QObject {
    Q_OBJECT

private:
    // Shows `request` through the default service; `act` runs on the open box.
    MsgResult showAndAct(const MsgRequest& request, std::function<void(QMessageBox*)> act) {
        bool acted = false;
        // The zero timer is queued before messageBox blocks and fires once the box runs its event
        // loop. Capturing by reference works because these locals outlive that nested loop.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // QVERIFY2 returns from this lambda only, so acted stays false and the check after the
            // call fails too.
            QVERIFY2(box, "no message box open");
            acted = true;
            act(box);
        });
        const MsgResult result = win::messageBox(request);
        // QVERIFY expands to a bare return on failure, which would not compile in a function
        // returning MsgResult. The void lambda takes that return, and the result is still handed
        // back.
        [&] { QVERIFY(acted); }();
        return result;
    }

    static QStringList buttonTexts(QMessageBox* box) {
        QStringList texts;
        for (QAbstractButton* b : box->buttons())
            texts << b->text();
        // Sorting makes the comparison independent of the button order the platform's layout
        // picks, so the expected lists must be sorted as well.
        texts.sort();
        return texts;
    }

    // The match is on the full text with its mnemonic mark: "&Ja" is found, "Ja" is not. The
    // result is null when no button fits.
    static QAbstractButton* button(QMessageBox* box, const QString& text) {
        for (QAbstractButton* b : box->buttons())
            if (b->text() == text)
                return b;
        return nullptr;
    }

private slots:
    void initTestCase() {
        qunsetenv("WIN_MSGBOX_LOG");
        // With no service installed, requests reach the default one, which opens the real
        // QMessageBox that showAndAct looks for.
        win::setMessageService(nullptr);
    }

    void showsTheRequest_data() {
        QTest::addColumn<MsgIcon>("icon");
        QTest::addColumn<MsgButtons>("buttons");
        QTest::addColumn<MsgResult>("defaultButton");
        QTest::addColumn<QString>("yesText");
        QTest::addColumn<QStringList>("expectedButtons");
        QTest::addColumn<QString>("expectedDefault");
        QTest::addColumn<int>("expectedIcon");

        QTest::newRow("information")
            << MsgIcon::Information << MsgButtons::Ok << MsgResult::Ok << QString()
            << QStringList{"&OK"} << "&OK" << int(QMessageBox::Information);
        // Ok is not among the Yes/No buttons, so this default falls back to the first choice,
        // "&Ja".
        QTest::newRow("question, yes by default")
            << MsgIcon::Question << MsgButtons::YesNo << MsgResult::Ok << QString()
            << QStringList{"&Ja", "&Nein"} << "&Ja" << int(QMessageBox::Question);
        QTest::newRow("question, no by default")
            << MsgIcon::Question << MsgButtons::YesNo << MsgResult::No << QString()
            << QStringList{"&Ja", "&Nein"} << "&Nein" << int(QMessageBox::Question);
        // The own text replaces "&Ja" only; "&Nein" stays. The list is in sorted order, hence
        // "&Nein" before "&Weiter" although the latter is the yes button.
        QTest::newRow("own caption")
            << MsgIcon::Warning << MsgButtons::YesNo << MsgResult::Yes << "&Weiter"
            << QStringList{"&Nein", "&Weiter"} << "&Weiter" << int(QMessageBox::Warning);
        QTest::newRow("stop") << MsgIcon::Stop << MsgButtons::Ok << MsgResult::Ok << QString()
                              << QStringList{"&OK"} << "&OK" << int(QMessageBox::Critical);
    }

    void showsTheRequest() {
        QFETCH(MsgIcon, icon);
        QFETCH(MsgButtons, buttons);
        QFETCH(MsgResult, defaultButton);
        QFETCH(QString, yesText);
        QFETCH(QStringList, expectedButtons);
        QFETCH(QString, expectedDefault);
        QFETCH(int, expectedIcon);

        MsgRequest r;
        r.caption = "Bestätigen";
        // Tags, an ampersand and a line break must come through unchanged. The plain text format
        // checked below keeps Qt from taking the tags for rich text and showing a bold word.
        r.text = "<b>Kein</b> Rich Text & Zeile\nzwei";
        r.icon = icon;
        r.buttons = buttons;
        r.defaultButton = defaultButton;
        r.yesText = yesText;
        showAndAct(r, [&](QMessageBox* box) {
            QCOMPARE(box->windowTitle(), QString("Bestätigen"));
            QCOMPARE(box->text(), r.text);
            QCOMPARE(box->textFormat(), Qt::PlainText);
            QCOMPARE(int(box->icon()), expectedIcon);
            QCOMPARE(buttonTexts(box), expectedButtons);
            // Checked first because the next line dereferences the pointer.
            QVERIFY(box->defaultButton());
            QCOMPARE(box->defaultButton()->text(), expectedDefault);
            // The request leaves systemModal alone, so the box must not float above other windows;
            // systemModalStaysOnTop covers the opposite case.
            QVERIFY(!(box->windowFlags() & Qt::WindowStaysOnTopHint));
            box->defaultButton()->click();
        });
    }

    void answersByTheButtonPressed_data() {
        QTest::addColumn<MsgButtons>("buttons");
        QTest::addColumn<MsgResult>("defaultButton");
        QTest::addColumn<QString>("press"); // button text, "Return" or "Escape"
        QTest::addColumn<MsgResult>("expected");

        QTest::newRow("yes clicked")
            << MsgButtons::YesNo << MsgResult::Yes << "&Ja" << MsgResult::Yes;
        QTest::newRow("no clicked")
            << MsgButtons::YesNo << MsgResult::Yes << "&Nein" << MsgResult::No;
        QTest::newRow("return takes no by default")
            << MsgButtons::YesNo << MsgResult::No << "Return" << MsgResult::No;
        QTest::newRow("return takes yes by default")
            << MsgButtons::YesNo << MsgResult::Yes << "Return" << MsgResult::Yes;
        // Yes is the default here, yet the answer is No: Escape does not follow the default
        // button, while Return does.
        QTest::newRow("escape is no")
            << MsgButtons::YesNo << MsgResult::Yes << "Escape" << MsgResult::No;
        // With a single button there is nothing to decline, so Escape gives Ok.
        QTest::newRow("escape closes ok")
            << MsgButtons::Ok << MsgResult::Ok << "Escape" << MsgResult::Ok;
    }

    void answersByTheButtonPressed() {
        QFETCH(MsgButtons, buttons);
        QFETCH(MsgResult, defaultButton);
        QFETCH(QString, press);
        QFETCH(MsgResult, expected);

        MsgRequest r;
        r.caption = "Bestätigen";
        r.text = "Frage?";
        r.buttons = buttons;
        r.defaultButton = defaultButton;
        const MsgResult result = showAndAct(r, [&](QMessageBox* box) {
            // The keys go to the box and not to a button, so its own default and escape handling
            // picks the answer.
            if (press == "Return")
                QTest::keyClick(box, Qt::Key_Return);
            else if (press == "Escape")
                QTest::keyClick(box, Qt::Key_Escape);
            else {
                QAbstractButton* b = button(box, press);
                QVERIFY(b);
                b->click();
            }
        });
        QCOMPARE(result, expected);
    }

    void closeBoxOnlyAndAFixedSize() {
        MsgRequest r;
        r.caption = "Information";
        r.text = "Text";
        showAndAct(r, [](QMessageBox* box) {
            const Qt::WindowFlags f = box->windowFlags();
            // CustomizeWindowHint switches off the default title bar hints, leaving only those
            // named explicitly, here the close button.
            QVERIFY(f & Qt::CustomizeWindowHint);
            QVERIFY(f & Qt::WindowCloseButtonHint);
            QVERIFY(!(f & Qt::WindowMinimizeButtonHint));
            QVERIFY(!(f & Qt::WindowMaximizeButtonHint));
            // Minimum and maximum both equal to the current size leave no room for resizing.
            QCOMPARE(box->minimumSize(), box->size());
            QCOMPARE(box->maximumSize(), box->size());
            box->defaultButton()->click();
        });
    }

    void systemModalStaysOnTop() {
        MsgRequest r;
        r.caption = "Anwendungsfehler";
        r.text = "Exception";
        r.icon = MsgIcon::Stop;
        r.systemModal = true;
        showAndAct(r, [](QMessageBox* box) {
            // System-modal is carried out as application-modal plus stay-on-top, on a box without
            // a parent window.
            QCOMPARE(box->windowModality(), Qt::ApplicationModal);
            QVERIFY(box->windowFlags() & Qt::WindowStaysOnTopHint);
            QCOMPARE(box->parentWidget(), nullptr);
            box->defaultButton()->click();
        });
    }
};

// Creates the QApplication the boxes need and runs the private slots, initTestCase first. The moc
// file is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(MsgBoxWidgetTest)
#include "msgbox_widget_test.moc"
