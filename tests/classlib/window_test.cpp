// What the window system sees of the forms and boxes: titles, the toolkit's
// own texts, the keys of the default and cancel buttons, placement, the
// buttons of the window frame, the keyboard way into the menu bar.
#include "classlib/application.h"
#include "classlib/buttons.h"
#include "classlib/form.h"

#include "msgbox_testing.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace classlib;

class WindowTest : public QObject {
    Q_OBJECT
private slots:
    void titleIsTheCaptionAlone();
    void toolkitDialogsSpeakGerman_data();
    void toolkitDialogsSpeakGerman();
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

QTEST_MAIN(WindowTest)
#include "window_test.moc"
