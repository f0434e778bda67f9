// The start-up routine in the test process: the normal run until the main
// form closes, the start-up failure form when the tables cannot be opened,
// the About box and the help command, and the one activation of the main
// form.
#include "tests/catalogue/catalogue_fixture.h"

#include "catalogue/aboutflx.h"
#include "catalogue/raviv.h"
#include "catalogue/runerr.h"
#include "catalogue/startup.h"

#include "classlib/dataset.h"
#include "classlib/table.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

#include <filesystem>

using classlib::DataSetState;
using folix::test::CatalogueFixture;
using folix::test::TempCatalogue;

// What a modal form showed while it was open; read there, compared after it
// closed (a failed comparison inside would leave it open).
struct Seen {
    // Stays false when the callback never ran, so checking it first keeps a test from passing on
    // the other fields' default values.
    bool shown = false;
    QString caption;
    QSize size;
    QStringList texts;
    bool boldFirstLine = false;
    QColor background;
    QSize picture;
    // Kept for a pointer comparison after the form has closed.
    QWidget* focus = nullptr;
    bool centred = false; // the window, frame included, in the screen's centre
};

bool centredOnScreen(const QWidget* window) {
    const QPoint middle = window->screen()->geometry().center();
    // QRect::center() rounds down to whole pixels, so odd and even sizes can land one pixel apart.
    // An offset of (1, 0) has length 1 and passes; (1, 1) has length 2 and fails.
    return (window->frameGeometry().center() - middle).manhattanLength() <= 1;
}

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void normalRunEndsWhenMainFormCloses();
    void tablesThatDoNotOpenShowRunError_data();
    void tablesThatDoNotOpenShowRunError();
    void aboutBoxOpensAndClosesWithoutNewActivation();
    void inhaltShowsHelpFileContents();
    void enterClosesTheDialogBorderForms_data();
    void enterClosesTheDialogBorderForms();
};

namespace {

// A dialog border: a fixed size, a close box and no minimise or maximise
// button asked of the window manager.
bool hasDialogBorder(const QWidget* w) {
    // windowFlags() holds the flags the form requested, so the answer does not depend on what the
    // window manager draws. Equal minimum, maximum and current sizes are what a fixed size looks
    // like in Qt.
    const Qt::WindowFlags f = w->windowFlags();
    return (f & Qt::CustomizeWindowHint) && (f & Qt::WindowCloseButtonHint) &&
           !(f & Qt::WindowMinimizeButtonHint) && !(f & Qt::WindowMaximizeButtonHint) &&
           w->minimumSize() == w->size() && w->maximumSize() == w->size();
}

} // namespace

// runCatalogue blocks until the main form closes, so the callback is registered first. It copies
// what the form shows and then triggers Beenden1; without that trigger the run would not return.
// The form is passed as a function because its global pointer has to be read later, once the form
// exists.
void StartupTest::normalRunEndsWhenMainFormCloses() {
    CatalogueFixture fx;
    Seen seen;
    bool aboutHidden = false;
    DataSetState state = DataSetState::Inactive;
    folix::test::whenShown([] { return Dudoze; },
                           [&] {
                               seen.shown = true;
                               seen.caption = Dudoze->windowTitle();
                               // Needs both a created About box and a hidden one: a null AboutBox
                               // leaves this false and fails the test.
                               aboutHidden = AboutBox && !AboutBox->isVisible();
                               state = Dudoze->Buch->state();
                               Dudoze->ui.Beenden1->trigger();
                           });
    QCOMPARE(folix::runCatalogue(fx.application()), 0);
    QVERIFY(seen.shown);
    QCOMPARE(seen.caption, QStringLiteral("Folixana v1.0"));
    QCOMPARE(fx.application().title(), QStringLiteral("Folix"));
    QCOMPARE(fx.application().helpFile(), QStringLiteral("FOLIX.HLP"));
    QCOMPARE(fx.application().mainForm(), Dudoze);
    QVERIFY(aboutHidden);
    // The default catalogue holds no book, so the form opens on a new record in insert state
    // rather than on a stored one.
    QCOMPARE(state, DataSetState::Insert);
    QVERIFY(!Dudoze->isVisible());
    QVERIFY(!RunError);
    QVERIFY(fx.messages().shown().empty());
}

// Each row breaks one thing. With the alias missing no file name is given, so the tables stay
// intact and the alias alone causes the failure.
void StartupTest::tablesThatDoNotOpenShowRunError_data() {
    QTest::addColumn<bool>("registerAlias");
    QTest::addColumn<QString>("removedFile");
    QTest::newRow("alias missing") << false << QString();
    QTest::newRow("book table missing") << true << QStringLiteral("RAVIV.DB");
    QTest::newRow("book index missing") << true << QStringLiteral("RAVIV.XG0");
    QTest::newRow("subject table missing") << true << QStringLiteral("GEBIET.DB");
}

void StartupTest::tablesThatDoNotOpenShowRunError() {
    QFETCH(bool, registerAlias);
    QFETCH(QString, removedFile);
    TempCatalogue::Options options;
    options.registerAlias = registerAlias;
    CatalogueFixture fx(options);
    // The fixture has already created the tables, and runCatalogue has not opened them yet, so
    // this is the point where removing a file makes the opening fail.
    if (!removedFile.isEmpty())
        std::filesystem::remove(fx.catalogue().table(removedFile.toStdString()));

    Seen seen;
    bool mainFormShown = false;
    folix::test::whenShown([] { return RunError; },
                           [&] {
                               const Ui::RunError& ui = RunError->ui;
                               seen.shown = true;
                               seen.caption = RunError->windowTitle();
                               seen.size = RunError->size();
                               seen.centred = centredOnScreen(RunError);
                               seen.background = RunError->palette().color(QPalette::Window);
                               seen.texts = {ui.Label1->text(), ui.Label2->text(),
                                             ui.Label3->text(), ui.Label4->text(),
                                             ui.BitBtn1->text()};
                               seen.boldFirstLine = ui.Label1->font().bold();
                               // Dudoze is null when the start fails, so the pointer is tested
                               // before the visibility.
                               mainFormShown = Dudoze && Dudoze->isVisible();
                               QTest::mouseClick(ui.BitBtn1, Qt::LeftButton);
                           });
    // A failed start also returns 0. The exit code does not tell the two outcomes apart, so the
    // test relies on the form it saw.
    QCOMPARE(folix::runCatalogue(fx.application()), 0);
    QVERIFY(seen.shown);
    QCOMPARE(seen.caption, QStringLiteral("Fehler beim Programmstart"));
    QCOMPARE(seen.size, QSize(427, 273));
    QVERIFY(seen.centred);
    QCOMPARE(seen.background, QColor(Qt::yellow));
    const QStringList texts{
        QStringLiteral("Beim Starten von Folixana v1.0 ist ein Fehler aufgetreten."),
        QStringLiteral("Bitte überprüfen Sie, ob das Setup-Programm den Datenbank-"),
        QStringLiteral("Alias \" FOLIX \" richtig angelegt hat."),
        QStringLiteral("Lesen Sie dazu bitte die Datei : \" README.WRI \""),
        QStringLiteral("OK"),
    };
    QCOMPARE(seen.texts, texts);
    QVERIFY(seen.boldFirstLine);
    QVERIFY(!mainFormShown);
    // The failure form is hidden but still allocated after its OK button, while the main form's
    // pointer is null.
    QVERIFY(!RunError->isVisible());
    QVERIFY(!Dudoze);
    // The failure's own message is not shown.
    QVERIFY(fx.messages().shown().empty());
}

void StartupTest::aboutBoxOpensAndClosesWithoutNewActivation() {
    CatalogueFixture fx;
    // Stored before the start so that the form finds a book when it opens. The post below then
    // leaves the table in browse state, which a new activation would change.
    folix::test::storeBooks({folix::test::Book{}});
    TDudoze& form = fx.start();
    // What a new activation would undo: the book in browse state and the
    // form away from the top left corner.
    form.Buch->post();
    form.move(40, 30);
    // Read back instead of assuming (40, 30), because the window system may place the window
    // elsewhere.
    const QPoint where = form.pos();

    Seen seen;
    folix::test::whenShown(
        [] { return AboutBox; },
        [&] {
            const Ui::AboutBox& ui = AboutBox->ui;
            seen.shown = true;
            seen.caption = AboutBox->windowTitle();
            seen.size = AboutBox->size();
            seen.centred = centredOnScreen(AboutBox);
            seen.texts = {ui.ProductName->text(), ui.Version->text(), ui.OKButton->text()};
            seen.picture = ui.ProgramIcon->pixmap().size();
            // Has to be read while the box is open; after it closes, the focus belongs to another
            // window or to none.
            seen.focus = QApplication::focusWidget();
            // Space presses the OK button, which closes the box with mrOk and lets the trigger
            // below return.
            QTest::keyClick(ui.OKButton, Qt::Key_Space);
        });
    // Blocks until the callback has closed the box, so the checks after it see a finished dialog.
    form.ui.Info1->trigger();
    QVERIFY(seen.shown);
    QCOMPARE(seen.caption, QStringLiteral("Über Folixana"));
    QCOMPARE(seen.size, QSize(370, 275));
    QVERIFY(seen.centred);
    QCOMPARE(seen.texts, (QStringList{QStringLiteral("Folixana"), QStringLiteral("Version 1.0"),
                                      QStringLiteral("OK")}));
    QCOMPARE(seen.picture, QSize(64, 64));
    QCOMPARE(seen.focus, AboutBox->ui.OKButton);
    QVERIFY(!AboutBox->isVisible());
    QCOMPARE(AboutBox->modalResult(), int(classlib::mrOk));

    QCOMPARE(form.Buch->state(), DataSetState::Browse);
    QCOMPARE(form.pos(), where);
    QVERIFY(fx.messages().shown().empty());
}

void StartupTest::inhaltShowsHelpFileContents() {
    CatalogueFixture fx;
    TDudoze& form = fx.start();
    form.ui.Inhalt1->trigger();
    QCOMPARE(fx.help().shown.size(), 1);
    // The catalogue lives in a temporary directory, so only the end of the path is fixed.
    QVERIFY(fx.help().shown[0].endsWith(QStringLiteral("/FOLIX.HLP")));
    QVERIFY(form.isVisible());
}

void StartupTest::enterClosesTheDialogBorderForms_data() {
    QTest::addColumn<bool>("startupFailure");
    QTest::newRow("start-up failure form") << true;
    QTest::newRow("about box") << false;
}

void StartupTest::enterClosesTheDialogBorderForms() {
    QFETCH(bool, startupFailure);
    TempCatalogue::Options options;
    // Without the alias the start ends in the failure form; with it the main form starts and the
    // About box can be opened from there.
    options.registerAlias = !startupFailure;
    CatalogueFixture fx(options);
    bool dialogBorder = false;
    // -1 means that the callback did not run or that Enter left the form open. Either way the
    // final comparison with mrOk fails.
    int result = -1;
    auto pressEnter = [&](classlib::Form* form) {
        dialogBorder = hasDialogBorder(form);
        // The key goes to whatever holds the focus, not to a named button, so the form's own
        // initial focus is tested too.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Gives the event loop time to finish the close before the visibility is read.
        QTest::qWait(20);
        result = form->isVisible() ? -1 : form->modalResult();
        // Ends the modal loop when Enter did not, so the test fails instead of hanging.
        if (form->isVisible())
            form->setModalResult(classlib::mrCancel);
    };
    if (startupFailure) {
        folix::test::whenShown([] { return RunError; }, [&] { pressEnter(RunError); });
        QCOMPARE(folix::runCatalogue(fx.application()), 0);
    } else {
        TDudoze& form = fx.start();
        folix::test::whenShown([] { return AboutBox; }, [&] { pressEnter(AboutBox); });
        form.ui.Info1->trigger();
    }
    QCOMPARE(result, int(classlib::mrOk));
    QVERIFY(dialogBorder);
}

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
