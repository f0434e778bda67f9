// The installer's wizard, driven as a user would under the offscreen
// platform: the four pages and their transitions, the tests of page 2, the
// copy under the three overwrite rules, the program group and the start of
// the alias tool. Message boxes are answered by the recording service, the
// alias tool's start is recorded, the free space is given by a probe.
#include "installer/bdeh.h"
#include "installer/installfiles.h"
#include "installer/t.h"
#include "tests/installer/setup_scratch.h"

#include "classlib/application.h"
#include "testing/recording_message_service.h"
#include "win/ddeservice.h"
#include "win/desktopmenu.h"
#include "win/diskspace.h"
#include "win/programstart.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sys/stat.h>

namespace fs = std::filesystem;
using setup_test::readFile;
using setup_test::ScratchWorld;
using setup_test::writeFile;
using win::MsgResult;

namespace {

// The expected texts are compared exactly. The blank at the end of this one and those before the
// exclamation marks belong to the message.
const QString DriveMissing =
    "Setup konnte das angegebene Laufwerk nicht finden ! Bitte überprüfen Sie, ob Sie ein "
    "gültiges Laufwerk eingegeben haben. ";
const QString NoSpace = "Auf dem Ziellaufwerk ist nicht genügend Speicher vorhanden. Bitte "
                        "bestimmen Sie ein anderes Ziellaufwerk, oder beenden Sie Setup und "
                        "schaffen genügend freien Speicher.";
const QString DirMissing =
    "Das angegebene Verzeichnis ist nicht vorhanden. Soll Setup es für Sie anlegen ?";
const QString NoGroup = "Bitte geben Sie einen Gruppennamen ein !";
const QString MacroRefused = "Das Macro konnte nicht ausgeführt werden !";

// Takes the place of the real starter: it notes each request and returns a fixed result without
// starting a process. The list belongs to the test and must outlive the starter, which keeps only
// a pointer to it.
struct RecordingStarter : win::ProgramStarter {
    std::vector<win::ProgramStart>* starts;
    bool result;
    RecordingStarter(std::vector<win::ProgramStart>* s, bool r) : starts(s), result(r) {}
    bool start(const win::ProgramStart& request) override {
        starts->push_back(request);
        return result;
    }
};

// Accepts any topic, so a conversation can be opened, but fails every macro. The wizard thus meets
// the error when it creates the group and not when it connects.
struct RefusingServer : win::DdeServer {
    bool acceptsTopic(const std::string&) override { return true; }
    bool execute(const std::string&, const std::string&) override { return false; }
};

} // namespace

// Qt Test runs the private slots in the order of their declaration, with init before and cleanup
// after each test. A slot ending in _data supplies the rows for the test of the same name, which
// then runs once per row. State shared by the tests is rebuilt in init, so none depends on
// another.
class InstMainTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void formsCarryTheirTexts();
    void pagesFollowTheButtonsWithEnterAndEscape();
    void enterPressesTheFocusedButton();
    void driveTestKeepsPageTwo();
    void radioGroupHasOneTabStop();
    void freeSpaceTest_data();
    void freeSpaceTest();
    void missingDirectoryIsCreatedOnYes();
    void unusableTargetIsRefusedBeforeAnything_data();
    void unusableTargetIsRefusedBeforeAnything();
    void createFailureKeepsPageThree();
    void copyUnderEachMode();
    void missingSourceStopsTheCopy();
    void programGroupAndAliasTool();
    void groupNameMustBeGivenAndFit();
    void cancelOnPageFourSkipsTheGroup();
    void refusedMacroAndFailedStartAreReported();
    void closingTheWindowStartsNothing();

private:
    // Presses InstButton; the notice is closed with Enter once it shows.
    void startInstallation();
    // Page 2 with `dir` typed, then Enter.
    void confirmTarget(const QString& dir);
    void makeSource(const std::string& dir);
    // The page that is showing, or null if none of the four is, as when the wizard is hidden.
    QWidget* visiblePage() const;

    std::unique_ptr<ScratchWorld> world_;
    std::unique_ptr<classlib::Application> app_;
    std::unique_ptr<win::ScopedMessageRecorder> boxes_;
    // Filled by RecordingStarter through a pointer, so it has to stay at this address while a
    // starter is installed.
    std::vector<win::ProgramStart> starts_;
    // Written by the timer callback in startInstallation and checked once the key press has
    // returned.
    bool noticeShown_ = false;
};

// Writes a small file for every name to be installed, with a content that tells which file it came
// from. The names begin with a backslash, which name + 1 skips. Programs get mode 0755 and the
// others 0644, so that a test can see whether the copy keeps the execute bits.
void InstMainTest::makeSource(const std::string& dir) {
    for (const char* name : setup::InstallFileNames) {
        const std::string path = dir + "/" + (name + 1);
        writeFile(path, std::string("content of ") + (name + 1));
        ::chmod(path.c_str(), std::string(name).find(".EXE") != std::string::npos ? 0755 : 0644);
    }
}

// Builds a fresh world for each test. The message recorder, starter, disk probe and servers are in
// place before the forms are created, so nothing a form does can reach the real ones.
void InstMainTest::init() {
    world_ = std::make_unique<ScratchWorld>();
    makeSource(world_->home() + "/SRC");
    boxes_ = std::make_unique<win::ScopedMessageRecorder>();
    starts_.clear();
    win::setProgramStarter(std::make_unique<RecordingStarter>(&starts_, true));
    win::setDiskSpaceProbe({});
    win::restoreDdeServers();
    app_ = std::make_unique<classlib::Application>();
    app_->setTitle("Setup");
    // Drive C: is the scratch home directory here, so this names the SRC directory filled above.
    SourceDir = "C:\\SRC";
    app_->createForm(InstMain);
    app_->createForm(BDEHinweis);
    InstMain->show();
    // The tests send keys and check the focus, and Qt gives a widget the focus only in an active
    // window.
    QVERIFY(QTest::qWaitForWindowActive(InstMain));
}

// Takes things down from the top: the forms while the application still exists, then the
// application, then the recorder. The starter that points to starts_ is removed as well, and the
// scratch directories go last, when no form uses them any more.
void InstMainTest::cleanup() {
    app_->destroyForms();
    app_.reset();
    boxes_.reset();
    win::setProgramStarter(nullptr);
    win::setDiskSpaceProbe({});
    win::restoreDdeServers();
    world_.reset();
}

// The pages are separate widgets of one form, and a page also counts as hidden when its form is. A
// null result therefore need not mean that the pages are in a wrong state.
QWidget* InstMainTest::visiblePage() const {
    for (QWidget* p :
         {InstMain->ui.Seite1, InstMain->ui.Seite2, InstMain->ui.Seite3, InstMain->ui.Seite4})
        if (p->isVisible())
            return p;
    return nullptr;
}

// The key press on InstButton does not return while the modal notice is open. The timer is
// therefore set beforehand: it fires inside the notice's own event loop, notes that the notice is
// showing modally, and closes it with Enter. Only then does the outer key press return and the
// wizard show page 2.
void InstMainTest::startInstallation() {
    noticeShown_ = false;
    QTimer::singleShot(0, [this] {
        noticeShown_ = BDEHinweis->isVisible() && BDEHinweis->isShownModally();
        QTest::keyClick(BDEHinweis, Qt::Key_Return);
    });
    InstMain->ui.InstButton->setFocus();
    QTest::keyClick(InstMain->ui.InstButton, Qt::Key_Return);
    // Still false if the notice had not appeared when the timer fired. A QVERIFY here leaves only
    // this helper; the calling test goes on, though it is marked as failed.
    QVERIFY(noticeShown_);
    QVERIFY(!BDEHinweis->isVisible());
    // Without a window manager nobody gives the wizard the focus back.
    InstMain->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(InstMain));
}

// Enter is pressed in the edit field and not on a button, so it is the page's default button that
// acts. An answer to an expected question must be queued before the call, because the message box
// comes up inside the key press.
void InstMainTest::confirmTarget(const QString& dir) {
    QCOMPARE(visiblePage(), InstMain->ui.Seite2);
    InstMain->ui.InstVerzeichnis->setText(dir);
    QTest::keyClick(InstMain->ui.InstVerzeichnis, Qt::Key_Return);
}

// Compares texts, borders, size and position with fixed values, so any change to the layout or
// wording of the forms has to be repeated here.
void InstMainTest::formsCarryTheirTexts() {
    QCOMPARE(InstMain->windowTitle(), "Folixana v1.0 Setup");
    // A dialog border: a fixed client size, a close box and no minimise or
    // maximise button asked of the window manager.
    const Qt::WindowFlags flags = InstMain->windowFlags();
    QVERIFY(flags & Qt::CustomizeWindowHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(InstMain->size(), QSize(492, 303));
    // Equal minimum and maximum sizes are what keeps the user from resizing the window.
    QCOMPARE(InstMain->minimumSize(), InstMain->maximumSize());
    // Both forms stand in the middle of the screen, frame included.
    const QPoint middle = InstMain->screen()->geometry().center();
    // One pixel of difference is allowed, since the centre of a rectangle with an even width or
    // height is rounded.
    QVERIFY((InstMain->frameGeometry().center() - middle).manhattanLength() <= 1);
    QVERIFY(BDEHinweis->screenCentre());
    QCOMPARE(BDEHinweis->windowTitle(), "Hinweis");
    // The notice offers neither a close box nor a system menu.
    QVERIFY(!(BDEHinweis->windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(BDEHinweis->windowFlags() & Qt::WindowSystemMenuHint));
    QCOMPARE(BDEHinweis->palette().color(QPalette::Window), QColor(255, 255, 0));
    // Labels are found by object name within their form. The form has to be given because names
    // repeat: both forms have a Label8.
    const struct {
        QWidget* form;
        const char* name;
        QString text;
    } labels[] = {
        {InstMain, "Label8", "kopieren. Sie können das Programm jedoch auch in einem "},
        {InstMain, "Label13", "Setup  beginnt jetzt mit dem Kopieren der Dateien."},
        {InstMain, "Label15", "Namen findet, soll es diese Dateien "},
        {InstMain, "Label17", "nur überschreiben,  wenn die vorhandene"},
        {InstMain, "Label24", "für Sie anzulegen, uns die Installation zu Beenden. "},
        {InstMain, "Label2", "Programmgruppe :"},
        {BDEHinweis, "Label1", "Willkommen zum Setup-Programm von Folixana v1.0 ."},
        {BDEHinweis, "Label3", "! ! ! ! ! Borlands Database Engine ! ! ! ! !"},
        {BDEHinweis, "Label8", "nachgeholt werden, da sonst Folixana v1.0 nicht ausgeführt wird."},
    };
    for (const auto& l : labels) {
        auto* label = l.form->findChild<QLabel*>(l.name);
        QVERIFY2(label, l.name);
        QCOMPARE(label->text(), l.text);
    }
    QCOMPARE(InstMain->ui.InstVerzeichnis->text(), "C:\\DUDOZE");
    QCOMPARE(InstMain->ui.Gruppenname->text(), "Folixana v1.0");
    QCOMPARE(InstMain->ui.AbbruchButton2->text(), "Abbruch");
    QVERIFY(InstMain->ui.RB1->isChecked());
    QCOMPARE(InstMain->ui.Label14->font().pixelSize(), 12);
    // The list of files to copy; its order is the order of copying, which
    // missingSourceStopsTheCopy relies on.
    QCOMPARE(FileNames.size(), 17);
    QCOMPARE(FileNames.first(), "\\AUTOR.DB");
    QCOMPARE(FileNames.last(), "\\VARNEL.EXE");
}

// Goes through the wizard three times: Escape on page 2, Escape on page 3, then on to page 4. Each
// Escape leads back to page 1, not to the page before, and the notice has to be confirmed again on
// every start.
void InstMainTest::pagesFollowTheButtonsWithEnterAndEscape() {
    QCOMPARE(visiblePage(), InstMain->ui.Seite1);
    // The focus may arrive only after further events, so QTRY_COMPARE keeps processing events
    // until it matches or a time limit is reached.
    QTRY_COMPARE(QApplication::focusWidget(), InstMain->ui.InstButton);
    startInstallation();
    QCOMPARE((*boxes_)->beeps(), 1);
    QCOMPARE(visiblePage(), InstMain->ui.Seite2);
    QTRY_COMPARE(QApplication::focusWidget(), InstMain->ui.InstVerzeichnis);
    // The visible page's OK button is the one default, drawn as such.
    QCOMPARE(InstMain->defaultButton(), InstMain->ui.OKButton);
    // Each page has its own OK button in the same window. Two of them marked as default at once
    // would leave it unclear which one Enter presses.
    QVERIFY(InstMain->ui.OKButton->isDefault());
    QVERIFY(!InstMain->ui.OKButton2->isDefault() && !InstMain->ui.OKButton3->isDefault());

    QTest::keyClick(InstMain->ui.InstVerzeichnis, Qt::Key_Escape);
    QCOMPARE(visiblePage(), InstMain->ui.Seite1);
    startInstallation(); // the notice comes each time
    QCOMPARE((*boxes_)->beeps(), 2);

    (*boxes_)->answer(MsgResult::Yes);
    confirmTarget("C:\\DUDOZE");
    QCOMPARE((*boxes_)->texts(), QStringList{DirMissing});
    QCOMPARE(visiblePage(), InstMain->ui.Seite3);
    QVERIFY(fs::is_directory(world_->home() + "/DUDOZE"));
    QCOMPARE(InstMain->defaultButton(), InstMain->ui.OKButton2);
    QVERIFY(InstMain->ui.OKButton2->isDefault());
    QVERIFY(!InstMain->ui.OKButton->isDefault() && !InstMain->ui.OKButton3->isDefault());
    QTRY_COMPARE(QApplication::focusWidget(), InstMain->ui.RB1);

    QTest::keyClick(InstMain->ui.RB1, Qt::Key_Escape);
    QCOMPARE(visiblePage(), InstMain->ui.Seite1);
    startInstallation();
    confirmTarget("C:\\DUDOZE"); // there now: no question
    // Still the one question from the first pass: the directory was created then, so the second
    // pass goes straight to page 3.
    QCOMPARE((*boxes_)->texts().size(), 1);
    QCOMPARE(visiblePage(), InstMain->ui.Seite3);
    QTest::keyClick(InstMain->ui.RB1, Qt::Key_Return);
    QCOMPARE(visiblePage(), InstMain->ui.Seite4);
    QTRY_COMPARE(QApplication::focusWidget(), InstMain->ui.Gruppenname);
    QCOMPARE(InstMain->defaultButton(), InstMain->ui.OKButton3);
    QVERIFY(InstMain->ui.OKButton3->isDefault());
    QVERIFY(!InstMain->ui.OKButton->isDefault() && !InstMain->ui.OKButton2->isDefault());
    // Page 4 appears only after the copy, so the files must already be in the target.
    QCOMPARE(readFile(world_->home() + "/DUDOZE/FOLIX.EXE"), "content of FOLIX.EXE");
}

// Enter on a button that has the focus presses that button, not the
// page's default: Abbruch on page 2, then EndeButton on page 1.
void InstMainTest::enterPressesTheFocusedButton() {
    startInstallation();
    QTRY_COMPARE(QApplication::focusWidget(), InstMain->ui.InstVerzeichnis);
    QTest::keyClick(InstMain->ui.InstVerzeichnis, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), InstMain->ui.OKButton);
    QTest::keyClick(InstMain->ui.OKButton, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), InstMain->ui.AbbruchButton);
    QTest::keyClick(InstMain->ui.AbbruchButton, Qt::Key_Return);
    QCOMPARE(visiblePage(), InstMain->ui.Seite1);
    // The target directory does not exist, so pressing OK by mistake would have asked whether to
    // create it. An empty list proves that Abbruch was pressed.
    QVERIFY((*boxes_)->texts().isEmpty());

    InstMain->ui.InstButton->setFocus();
    QTest::keyClick(InstMain->ui.InstButton, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), InstMain->ui.EndeButton);
    // EndeButton closes the wizard, and ending on page 1 must not start the alias tool.
    QTest::keyClick(InstMain->ui.EndeButton, Qt::Key_Return);
    QVERIFY(!InstMain->isVisible());
    QVERIFY(starts_.empty());
}

// Tab enters the radio group at its checked button only; the arrow keys
// move the choice within it.
void InstMainTest::radioGroupHasOneTabStop() {
    // With the target already there no question comes up, and page 3 is reached directly.
    fs::create_directories(world_->home() + "/DUDOZE");
    startInstallation();
    confirmTarget("C:\\DUDOZE");
    QTRY_COMPARE(QApplication::focusWidget(), InstMain->ui.RB1);
    // From the group Tab goes on to the buttons and passes over RB2 and RB3. After the last button
    // it comes back to the checked one.
    QTest::keyClick(InstMain->ui.RB1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), InstMain->ui.OKButton2);
    QTest::keyClick(InstMain->ui.OKButton2, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), InstMain->ui.AbbruchButton2);
    QTest::keyClick(InstMain->ui.AbbruchButton2, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), InstMain->ui.RB1);
    QTest::keyClick(InstMain->ui.RB1, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), InstMain->ui.RB2);
    QVERIFY(InstMain->ui.RB2->isChecked());
    QTest::keyClick(InstMain->ui.RB2, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), InstMain->ui.OKButton2);
    // Going backwards must also enter the group at the checked button, which is now RB2 and no
    // longer RB1.
    QTest::keyClick(InstMain->ui.OKButton2, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), InstMain->ui.RB2);
}

// Drive Q: does not exist in the scratch world. The wizard warns and stays on page 2 with the
// focus in the field, so the user can correct the entry at once.
void InstMainTest::driveTestKeepsPageTwo() {
    startInstallation();
    confirmTarget("Q:\\DUDOZE");
    QCOMPARE((*boxes_)->texts(), QStringList{DriveMissing});
    QCOMPARE((*boxes_)->shown().front().request.caption, "Warnung");
    // One beep came with the notice and the second belongs to this warning, sounded before its box
    // opens.
    QCOMPARE((*boxes_)->shown().front().beepsBefore, 2);
    QCOMPARE(visiblePage(), InstMain->ui.Seite2);
    QTRY_COMPARE(QApplication::focusWidget(), InstMain->ui.InstVerzeichnis);
}

// The limit itself is enough: 1100000 free bytes pass and 1099999 do not.
void InstMainTest::freeSpaceTest_data() {
    QTest::addColumn<qulonglong>("free");
    QTest::addColumn<bool>("passes");
    QTest::newRow("exactly enough") << qulonglong(1100000) << true;
    QTest::newRow("one byte less") << qulonglong(1099999) << false;
}

void InstMainTest::freeSpaceTest() {
    QFETCH(qulonglong, free);
    QFETCH(bool, passes);
    std::string asked;
    // The probe refers to the local variables asked and free, so it must not be called after this
    // function has ended; cleanup replaces it.
    win::setDiskSpaceProbe([&](const std::string& dir) {
        asked = dir;
        return std::optional<uint64_t>(free);
    });
    fs::create_directories(world_->home() + "/DUDOZE");
    startInstallation();
    confirmTarget("C:\\DUDOZE");
    // The space is asked for the root of the drive and not for the DUDOZE directory typed by the
    // user.
    QCOMPARE(asked, fs::canonical(world_->home()).string()); // the target drive
    if (passes) {
        QVERIFY((*boxes_)->texts().isEmpty());
        QCOMPARE(visiblePage(), InstMain->ui.Seite3);
    } else {
        QCOMPARE((*boxes_)->texts(), QStringList{NoSpace});
        // Too little space leads back to page 1, whereas a missing drive leaves the user on page
        // 2.
        QCOMPARE(visiblePage(), InstMain->ui.Seite1);
    }
}

// Covers the answer No: the wizard stays on page 2, gives the focus back to the field and creates
// nothing. The answer Yes is covered by pagesFollowTheButtonsWithEnterAndEscape.
void InstMainTest::missingDirectoryIsCreatedOnYes() {
    startInstallation();
    (*boxes_)->answer(MsgResult::No);
    confirmTarget("C:\\DUDOZE");
    QCOMPARE((*boxes_)->texts(), QStringList{DirMissing});
    QCOMPARE((*boxes_)->shown().front().request.caption, "Bestätigen");
    QCOMPARE(visiblePage(), InstMain->ui.Seite2);
    QTRY_COMPARE(QApplication::focusWidget(), InstMain->ui.InstVerzeichnis);
    QVERIFY(!fs::exists(world_->home() + "/DUDOZE"));
}

// Three kinds of target that are refused: one with a blank, one with a tab and one that is too
// long, with 3 + 79 = 82 characters.
void InstMainTest::unusableTargetIsRefusedBeforeAnything_data() {
    QTest::addColumn<QString>("dir");
    QTest::newRow("blank") << "C:\\MEINE BÜCHER";
    QTest::newRow("tab") << "C:\\A\tB";
    QTest::newRow("too long") << "C:\\" + QString(79, 'X');
}

void InstMainTest::unusableTargetIsRefusedBeforeAnything() {
    QFETCH(QString, dir);
    startInstallation();
    confirmTarget(dir);
    // Exactly one message, the warning: the question whether to create the directory must not come
    // up for such a name.
    QCOMPARE((*boxes_)->texts().size(), 1);
    QCOMPARE((*boxes_)->shown().front().request.caption, "Warnung");
    QCOMPARE(visiblePage(), InstMain->ui.Seite2);
    QTRY_COMPARE(QApplication::focusWidget(), InstMain->ui.InstVerzeichnis);
    // The 17 source files are all there is, so the refusal came before anything was written.
    QCOMPARE(setup_test::filesBelow(world_->home()).size(), size_t(17)); // only the source
}

// The user agrees to create the directory, but its parent is missing and it cannot be made. The
// wizard goes on to page 3 all the same, and the failure shows with the first file to be copied,
// AUTOR.DB. Page 3 stays, so the user can try again or cancel.
void InstMainTest::createFailureKeepsPageThree() {
    startInstallation();
    (*boxes_)->answer(MsgResult::Yes);
    confirmTarget("C:\\OHNE\\ELTERN"); // its parent is missing
    QCOMPARE(visiblePage(), InstMain->ui.Seite3);
    QTest::keyClick(InstMain->ui.RB1, Qt::Key_Return);
    QCOMPARE((*boxes_)->texts().last(), "Kann Datei C:\\OHNE\\ELTERN\\AUTOR.DB nicht erstellen.");
    // The caption is the application title set in init.
    QCOMPARE((*boxes_)->shown().back().request.caption, "Setup");
    QCOMPARE((*boxes_)->shown().back().request.icon, win::MsgIcon::Stop);
    QCOMPARE(visiblePage(), InstMain->ui.Seite3);
    // The copy must restore the normal cursor when it breaks off, too.
    QCOMPARE(classlib::screenCursor(), classlib::ScreenCursor::Default);
}

// Runs the copy with RB2, which replaces a file only if the existing one is older than its source.
// The three files already there cover the cases equal, older and newer.
void InstMainTest::copyUnderEachMode() {
    const std::string target = world_->home() + "/DUDOZE";
    fs::create_directories(target);
    // Three files there already: AUTOR.DB with the source's stamp, FOLIX.HLP
    // older than its source, README.WRI newer.
    const std::string src = world_->home() + "/SRC";
    // Sets the access and modification times to whole seconds, so that equal stamps are exactly
    // equal and no fraction of a second decides the comparison.
    auto stamp = [](const std::string& path, time_t t) {
        const timespec times[2] = {{t, 0}, {t, 0}};
        ::utimensat(AT_FDCWD, path.c_str(), times, 0);
    };
    for (const char* name : setup::InstallFileNames)
        stamp(src + "/" + (name + 1), 900000000);
    // The sources are all stamped 900000000. AUTOR.DB gets the same value, FOLIX.HLP 800000000 and
    // README.WRI 950000000, each with the content "old" to show whether it was replaced.
    auto prepare = [&] {
        writeFile(target + "/AUTOR.DB", "old");
        stamp(target + "/AUTOR.DB", 900000000);
        writeFile(target + "/FOLIX.HLP", "old");
        stamp(target + "/FOLIX.HLP", 800000000);
        writeFile(target + "/README.WRI", "old");
        stamp(target + "/README.WRI", 950000000);
    };

    prepare();
    startInstallation();
    confirmTarget("C:\\DUDOZE");
    // Set directly, without a click; the wizard has to read the choice when Enter is pressed.
    InstMain->ui.RB2->setChecked(true);
    QTest::keyClick(InstMain->ui.RB2, Qt::Key_Return);
    QCOMPARE(visiblePage(), InstMain->ui.Seite4);
    // The choice is kept in three global flags, of which exactly one may be set.
    QVERIFY(OverwriteIfOlder && !OverwriteAlways && !OverwriteAsk);
    // An equal stamp is not older, so AUTOR.DB stays. Only FOLIX.HLP is replaced, and RAVIV.DB is
    // copied because it was not there.
    QCOMPARE(readFile(target + "/AUTOR.DB"), "old");
    QCOMPARE(readFile(target + "/FOLIX.HLP"), "content of FOLIX.HLP");
    QCOMPARE(readFile(target + "/README.WRI"), "old");
    QCOMPARE(readFile(target + "/RAVIV.DB"), "content of RAVIV.DB");
    struct stat st;
    // The source has mode 0755, and all three execute bits must reach the copy, or the installed
    // program could not be started.
    QVERIFY(::stat((target + "/VARNEL.EXE").c_str(), &st) == 0 && (st.st_mode & 0111) == 0111);
    // This rule decides by the stamps alone and never asks.
    QVERIFY((*boxes_)->texts().isEmpty());
}

// The files are copied in list order, and the first one that cannot be opened ends the copy. Those
// before it stay in the target, those after it are not attempted. The second half of the test
// continues from that half-filled target under the rule that asks.
void InstMainTest::missingSourceStopsTheCopy() {
    fs::remove(world_->home() + "/SRC/RAVIV.DB");
    fs::create_directories(world_->home() + "/DUDOZE");
    startInstallation();
    confirmTarget("C:\\DUDOZE");
    QTest::keyClick(InstMain->ui.RB1, Qt::Key_Return);
    QCOMPARE((*boxes_)->texts(), QStringList{"Kann Datei C:\\SRC\\RAVIV.DB nicht öffnen."});
    QCOMPARE(visiblePage(), InstMain->ui.Seite3);
    // RAVIV.DB has index 5. The file just before it has arrived and the one just after it has not,
    // which marks the exact place where the copy stopped.
    QVERIFY(fs::exists(world_->home() + "/DUDOZE/GEBIET.PX")); // index 4
    QVERIFY(!fs::exists(world_->home() + "/DUDOZE/RAVIV.PX")); // index 6
    QCOMPARE(classlib::screenCursor(), classlib::ScreenCursor::Default);

    // Ask with everything there but RAVIV.DB: a question for each existing
    // file, Yes copies, No leaves the file as it was.
    writeFile(world_->home() + "/SRC/RAVIV.DB", "content of RAVIV.DB");
    // A content different from the source's shows afterwards whether the file was kept or
    // replaced.
    writeFile(world_->home() + "/DUDOZE/AUTOR.DB", "mine");
    writeFile(world_->home() + "/DUDOZE/AUTOR.PX", "mine");
    (*boxes_)->clear();
    (*boxes_)->answer(MsgResult::No);
    (*boxes_)->answer(MsgResult::Yes);
    // The answers are used in the order of the questions: No for AUTOR.DB, Yes for AUTOR.PX and No
    // for the three others that exist.
    for (int i = 0; i < 3; ++i)
        (*boxes_)->answer(MsgResult::No);
    InstMain->ui.RB3->setChecked(true);
    // The failed copy left page 3 open, so the copy can simply be started again from there.
    QTest::keyClick(InstMain->ui.RB3, Qt::Key_Return);
    const QStringList asked = (*boxes_)->texts();
    QCOMPARE(asked.size(), 5); // AUTOR.DB, AUTOR.PX, FOLIX.EXE, GEBIET.DB, GEBIET.PX
    QCOMPARE(asked.first(),
             "Die Datei \\AUTOR.DB ist bereits vorhanden. Soll Setup diese Datei überschreiben ?");
    // One beep per question; those from before the clear no longer count.
    QCOMPARE((*boxes_)->beeps(), 5);
    QCOMPARE(readFile(world_->home() + "/DUDOZE/AUTOR.DB"), "mine");
    QCOMPARE(readFile(world_->home() + "/DUDOZE/AUTOR.PX"), "content of AUTOR.PX");
    // RAVIV.DB was not in the target, so it is copied without a question.
    QCOMPARE(readFile(world_->home() + "/DUDOZE/RAVIV.DB"), "content of RAVIV.DB");
    QCOMPARE(visiblePage(), InstMain->ui.Seite4);
}

// The full way to the end: after the copy, Enter on page 4 creates the group with its two items,
// starts the alias tool and hides the wizard.
void InstMainTest::programGroupAndAliasTool() {
    startInstallation();
    (*boxes_)->answer(MsgResult::Yes);
    confirmTarget("C:\\DUDOZE");
    QTest::keyClick(InstMain->ui.RB1, Qt::Key_Return);
    QCOMPARE(visiblePage(), InstMain->ui.Seite4);
    QTest::keyClick(InstMain->ui.Gruppenname, Qt::Key_Return);

    QVERIFY(!InstMain->isVisible());
    // Only the question about the directory came up; success is not reported by a message.
    QCOMPARE((*boxes_)->texts(), QStringList{DirMissing});
    const auto files =
        win::menuGroupFiles("Folixana v1.0", win::MenuDirectories::fromEnvironment());
    QVERIFY(fs::exists(files.directoryFile));
    QVERIFY(fs::exists(files.menuFile));
    QVERIFY(fs::exists(files.itemFile("Folixana")));
    QVERIFY(fs::exists(files.itemFile("Readme")));
    QCOMPARE(starts_.size(), size_t(1));
    const std::string target = fs::canonical(world_->home() + "/DUDOZE").string();
    // The program and its working directory are real paths of the host, while the target is passed
    // on in the DOS form in which it was typed. The alias name follows as the second argument.
    QCOMPARE(starts_[0].program, target + "/VARNEL.EXE");
    QCOMPARE(starts_[0].arguments, (std::vector<std::string>{"C:\\DUDOZE", "folix"}));
    QCOMPARE(starts_[0].workingDir, target);
}

// An empty name and one of 200 characters are both refused, with one message and one beep each.
// The wizard stays on page 4, so both names can be tried in the same run.
void InstMainTest::groupNameMustBeGivenAndFit() {
    fs::create_directories(world_->home() + "/DUDOZE");
    startInstallation();
    confirmTarget("C:\\DUDOZE");
    QTest::keyClick(InstMain->ui.RB1, Qt::Key_Return);
    for (const QString& name : {QString(), QString(200, 'G')}) {
        (*boxes_)->clear();
        InstMain->ui.Gruppenname->setText(name);
        QTest::keyClick(InstMain->ui.Gruppenname, Qt::Key_Return);
        QCOMPARE((*boxes_)->texts().size(), 1);
        // The exact wording is checked only for the empty name.
        if (name.isEmpty())
            QCOMPARE((*boxes_)->texts().front(), NoGroup);
        QCOMPARE((*boxes_)->shown().front().request.caption, "Fehler");
        QCOMPARE((*boxes_)->beeps(), 1);
        QCOMPARE(visiblePage(), InstMain->ui.Seite4);
        QTRY_COMPARE(QApplication::focusWidget(), InstMain->ui.Gruppenname);
        QVERIFY(starts_.empty());
        // Neither the alias tool nor the group may come before the name is accepted; not even the
        // data directory that would hold the group's files exists yet.
        QVERIFY(!fs::exists(world_->data()));
    }
}

// Escape on page 4 gives up the program group only. The files are installed by then, so the alias
// tool is still started, once, and the wizard closes without a message.
void InstMainTest::cancelOnPageFourSkipsTheGroup() {
    fs::create_directories(world_->home() + "/DUDOZE");
    startInstallation();
    confirmTarget("C:\\DUDOZE");
    QTest::keyClick(InstMain->ui.RB1, Qt::Key_Return);
    QTest::keyClick(InstMain->ui.Gruppenname, Qt::Key_Escape);
    QVERIFY(!InstMain->isVisible());
    QVERIFY((*boxes_)->texts().isEmpty());
    QVERIFY(!fs::exists(world_->data()));
    QCOMPARE(starts_.size(), size_t(1));
}

// Neither failure stops the end of the setup. The refused macro is reported first, the start is
// then tried all the same, and its failure brings the second message. The wizard closes after
// both.
void InstMainTest::refusedMacroAndFailedStartAreReported() {
    win::setDdeServer("ProgMan", std::make_shared<RefusingServer>());
    win::setProgramStarter(std::make_unique<RecordingStarter>(&starts_, false));
    // A new wizard, whose conversation opens on the refusing server.
    app_->destroyForms();
    app_->createForm(InstMain);
    app_->createForm(BDEHinweis);
    InstMain->show();
    QVERIFY(QTest::qWaitForWindowActive(InstMain));
    fs::create_directories(world_->home() + "/DUDOZE");
    startInstallation();
    confirmTarget("C:\\DUDOZE");
    QTest::keyClick(InstMain->ui.RB1, Qt::Key_Return);
    (*boxes_)->clear();
    QTest::keyClick(InstMain->ui.Gruppenname, Qt::Key_Return);
    const QStringList texts = (*boxes_)->texts();
    QCOMPARE(texts.size(), 2);
    QCOMPARE(texts[0], MacroRefused);
    QCOMPARE((*boxes_)->shown()[0].request.caption, "Information");
    // The second text names the alias program and the readme file; only these parts are checked,
    // not the full wording.
    QVERIFY(texts[1].contains("Varnel.Exe") && texts[1].contains("Readme.Wri"));
    QCOMPARE((*boxes_)->beeps(), 2);
    // The starter notes the request before it returns false, so a failed attempt counts here too,
    // and one entry means it was not repeated.
    QCOMPARE(starts_.size(), size_t(1));
    QVERIFY(!InstMain->isVisible());
}

// Closing the window on page 4 differs from Escape there: it ends the setup without a group and
// without starting the alias tool, although the files have already been copied.
void InstMainTest::closingTheWindowStartsNothing() {
    fs::create_directories(world_->home() + "/DUDOZE");
    startInstallation();
    confirmTarget("C:\\DUDOZE");
    QTest::keyClick(InstMain->ui.RB1, Qt::Key_Return);
    QCOMPARE(visiblePage(), InstMain->ui.Seite4);
    InstMain->close();
    QVERIFY(!InstMain->isVisible());
    QVERIFY(starts_.empty());
    QVERIFY(!fs::exists(world_->data()));
}

// Supplies main with a QApplication and runs the slots of the class. The moc output is included
// below because a Q_OBJECT class defined in a .cpp file needs its generated code in the same file.
QTEST_MAIN(InstMainTest)
#include "instmain_test.moc"
