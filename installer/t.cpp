/*
 * Runs the installer as a four-page wizard: start, target directory, overwrite rule, program
 * group. The button handlers check the input, keep the results in file-level globals and show the
 * next page; the copy reads those globals, and the last page ends by starting the alias tool and
 * closing the form. The current directory is shared state too: the second page moves it to the
 * target, and the alias tool is later looked for there. The setup functions do the file work,
 * while this code owns the dialogs and turns copy errors into classlib errors.
 */
#include "installer/t.h"

#include "installer/bdeh.h"
#include "installer/formlook.h"
#include "installer/installfiles.h"
#include "installer/setupmacro.h"
#include "installer/targetdir.h"

#include "classlib/application.h"
#include "classlib/dialogs.h"
#include "classlib/errors.h"
#include "dos/dospath.h"
#include "dos/winini.h"
#include "win/dosname.h"
#include "win/filestamp.h"
#include "win/programstart.h"

TInstMain* InstMain = nullptr;

// SetupMain fills this once, before the forms exist; the copy takes its sources from it even after
// the current directory has moved.
QString SourceDir;
QString TargetDir;
QString TargetDrive;
QStringList FileNames;
bool OverwriteAlways = true, OverwriteIfOlder = false, OverwriteAsk = false;
// CopyAllFiles sets both for each file and CopyOneFile reads them, so they must be set before each
// call.
QString SourcePath, DestPath;

using classlib::MsgDlgButtons;
using classlib::MsgDlgType;

namespace {

std::string utf8(const QString& s) {
    return s.toStdString();
}

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

// The screen cursor is the hourglass for the life of this object.
class HourGlass {
public:
    HourGlass() { classlib::setScreenCursor(classlib::ScreenCursor::HourGlass); }
    // Runs on exceptions too, so a failed copy does not leave the hourglass behind.
    ~HourGlass() { classlib::setScreenCursor(classlib::ScreenCursor::Default); }
};

} // namespace

QString ReadSourceDir() {
    return text(win::dosPathOf(win::currentNativeDirectory(), win::winIni()));
}

TInstMain::TInstMain(QWidget* parent) : classlib::Form(parent) {
    // The ":/setup/" icons below come from this resource, so it is registered before they are
    // loaded.
    Q_INIT_RESOURCE(setup);
    ui.setupUi(this);
    finishLoading();
    setup::sizeLabels(this);
    ui.InstButton->setIcon(QIcon(QStringLiteral(":/setup/diskette.xpm")));
    ui.InstButton->setIconSize(QSize(32, 32));
    ui.EndeButton->setIcon(QIcon(QStringLiteral(":/setup/door.xpm")));
    ui.EndeButton->setIconSize(QSize(32, 32));

    const std::pair<QPushButton*, void (TInstMain::*)()> clicks[] = {
        {ui.InstButton, &TInstMain::InstButtonClick},
        {ui.EndeButton, &TInstMain::EndeButtonClick},
        {ui.OKButton, &TInstMain::OKButtonClick},
        {ui.AbbruchButton, &TInstMain::AbbruchButtonClick},
        {ui.OKButton2, &TInstMain::OKButton2Click},
        {ui.AbbruchButton2, &TInstMain::AbbruchButton2Click},
        {ui.OKButton3, &TInstMain::OKButton3Click},
        {ui.AbbruchButton3, &TInstMain::AbbruchButton3Click},
    };
    // The init-capture copies the member pointer, since the table goes when the constructor
    // returns. guard surrounds each call, so an error thrown in a handler meets it before Qt's
    // signal code.
    for (const auto& [button, handler] : clicks)
        connect(button, &QPushButton::clicked, this,
                [this, handler = handler] { classlib::guard([&] { (this->*handler)(); }); });

    // The conversation with Program Manager opens as the form is made.
    DDEClient = new classlib::DdeClientConv(this);
    DDEClient->setObjectName(QStringLiteral("DDEClient"));
    DDEClient->setService(QStringLiteral("ProgMan"));
    DDEClient->setTopic(QString());
    DDEClient->openLink();

    classlib::guard([this] { FormCreate(); });
}

void TInstMain::showPage(QWidget* page) {
    // The others go first, so two pages never show together. The page must be one of these four:
    // another would not be hidden by later calls.
    for (QWidget* p : {ui.Seite1, ui.Seite2, ui.Seite3, ui.Seite4})
        if (p != page)
            p->hide();
    page->show();
}

void TInstMain::FormCreate() {
    showPage(ui.Seite1);
    FileNames.clear();
    for (const char* name : setup::InstallFileNames)
        FileNames << QString::fromUtf8(name);
    OverwriteAlways = true;
    OverwriteIfOlder = false;
    OverwriteAsk = false;
    setActiveControl(ui.InstButton);
}

void TInstMain::InstButtonClick() {
    classlib::beep();
    // The notice form must exist by now; SetupMain creates it before the loop starts.
    BDEHinweis->showModal();
    showPage(ui.Seite2);
    ui.InstVerzeichnis->setFocus();
}

void TInstMain::EndeButtonClick() {
    closeForm();
}

void TInstMain::OKButtonClick() {
    TargetDir = ui.InstVerzeichnis->text();
    // "C:\FOLIX" gives "C:\" here.
    TargetDrive = TargetDir.left(3);

    if (const auto refusal = setup::targetDirRefusal(utf8(TargetDir))) {
        classlib::beep();
        classlib::messageDlg(text(*refusal), MsgDlgType::Warning, MsgDlgButtons::Ok);
        ui.InstVerzeichnis->setFocus();
        return;
    }
    // Comes before the space check, which takes no path and so depends on where the program now
    // is.
    if (!setup::changeToTargetDrive(utf8(TargetDrive))) {
        classlib::beep();
        classlib::messageDlg(QStringLiteral("Setup konnte das angegebene Laufwerk nicht finden ! "
                                            "Bitte überprüfen Sie, ob Sie ein gültiges Laufwerk "
                                            "eingegeben haben. "),
                             MsgDlgType::Warning, MsgDlgButtons::Ok);
        ui.InstVerzeichnis->setFocus();
        return;
    }
    const auto free = setup::currentFreeSpace();
    // An unknown amount (no value) does not stop the installation, and an amount equal to the
    // requirement is enough.
    if (free && *free < setup::RequiredFreeSpace) {
        classlib::beep();
        classlib::messageDlg(
            QStringLiteral("Auf dem Ziellaufwerk ist nicht genügend Speicher vorhanden. Bitte "
                           "bestimmen Sie ein anderes Ziellaufwerk, oder beenden Sie Setup und "
                           "schaffen genügend freien Speicher."),
            MsgDlgType::Warning, MsgDlgButtons::Ok);
        showPage(ui.Seite1);
        ui.InstButton->setFocus();
        return;
    }
    // Serves as the existence test and the move in one, so a directory that exists is current from
    // here on.
    if (!setup::changeToDirectory(utf8(TargetDir))) {
        classlib::beep();
        const auto answer = classlib::messageDlg(
            QStringLiteral("Das angegebene Verzeichnis ist nicht vorhanden. Soll Setup es für "
                           "Sie anlegen ?"),
            MsgDlgType::Confirmation, MsgDlgButtons::YesNo);
        if (answer != classlib::MsgDlgResult::Yes) {
            ui.InstVerzeichnis->setFocus();
            return;
        }
        // A directory that cannot be made shows at the copy's first file.
        setup::makeDirectory(utf8(TargetDir));
        // Needed after creation as well: RunAliasToolAndClose searches the current directory.
        setup::changeToDirectory(utf8(TargetDir));
    }
    showPage(ui.Seite3);
    for (QRadioButton* rb : {ui.RB1, ui.RB2, ui.RB3})
        if (rb->isChecked())
            rb->setFocus();
}

void TInstMain::AbbruchButtonClick() {
    showPage(ui.Seite1);
    ui.InstButton->setFocus();
}

void TInstMain::OKButton2Click() {
    OverwriteAlways = ui.RB1->isChecked();
    // RB1 wins over RB2, and asking is what remains, so exactly one flag is true even with no
    // button checked.
    OverwriteIfOlder = !OverwriteAlways && ui.RB2->isChecked();
    OverwriteAsk = !OverwriteAlways && !OverwriteIfOlder;
    CopyAllFiles();
}

void TInstMain::AbbruchButton2Click() {
    showPage(ui.Seite1);
    ui.InstButton->setFocus();
}

void TInstMain::CopyAllFiles() {
    const std::string source = setup::copySourceDir(utf8(SourceDir));
    const setup::OverwriteMode mode = OverwriteAlways    ? setup::OverwriteMode::Always
                                      : OverwriteIfOlder ? setup::OverwriteMode::IfOlder
                                                         : setup::OverwriteMode::Ask;
    // A copy error leaves this loop as an exception: files already copied stay, later ones are not
    // tried, and the current page stays up because showPage below is not reached.
    for (const QString& name : FileNames) {
        SourcePath = text(setup::joinFileName(source, utf8(name)));
        DestPath = text(setup::joinFileName(utf8(TargetDir), utf8(name)));
        const bool exists = setup::normalFileExists(utf8(DestPath));
        int32_t destStamp = -1, sourceStamp = -1;
        // Stamps matter under this rule alone. A path that does not resolve keeps -1: destination
        // 100 against source -1 is skipped, against 200 it is copied.
        if (exists && mode == setup::OverwriteMode::IfOlder) {
            if (const auto dest = setup::nativePathOf(utf8(DestPath)))
                destStamp = win::dosFileStamp(*dest);
            if (const auto src = setup::nativePathOf(utf8(SourcePath)))
                sourceStamp = win::dosFileStamp(*src);
        }
        switch (setup::copyDecision(mode, exists, destStamp, sourceStamp)) {
        case setup::CopyDecision::Copy:
            CopyOneFile();
            break;
        case setup::CopyDecision::Skip:
            break;
        case setup::CopyDecision::Ask:
            classlib::beep();
            if (classlib::messageDlg(text(setup::overwriteQuestion(utf8(name))),
                                     MsgDlgType::Confirmation,
                                     MsgDlgButtons::YesNo) == classlib::MsgDlgResult::Yes)
                CopyOneFile();
            break;
        }
    }
    showPage(ui.Seite4);
    ui.Gruppenname->setFocus();
}

void TInstMain::CopyOneFile() {
    HourGlass hourGlass;
    try {
        // The false that reports source and target as the same file is ignored: that file counts
        // as installed.
        setup::copyOneFile(utf8(SourcePath), utf8(DestPath));
    } catch (const setup::CopyError& e) {
        throw classlib::Error(QString::fromUtf8(e.what()));
    }
}

void TInstMain::OKButton3Click() {
    const QString group = ui.Gruppenname->text();
    if (group.isEmpty()) {
        classlib::beep();
        classlib::messageDlg(QStringLiteral("Bitte geben Sie einen Gruppennamen ein !"),
                             MsgDlgType::Error, MsgDlgButtons::Ok);
        ui.Gruppenname->setFocus();
        return;
    }
    const auto macro = setup::programGroupMacro(utf8(group), utf8(TargetDir));
    // The directory counts twice towards the length, so a name that fits with a short path can
    // fail with a long one.
    if (!macro) {
        classlib::beep();
        classlib::messageDlg(QStringLiteral("Der Gruppenname ist zu lang. Bitte geben Sie einen "
                                            "kürzeren Namen ein !"),
                             MsgDlgType::Error, MsgDlgButtons::Ok);
        ui.Gruppenname->setFocus();
        return;
    }
    DDEClient->openLink();
    // A macro that fails is reported but does not stop the installation: the alias tool still
    // runs.
    if (!DDEClient->executeMacro(*macro, false)) {
        classlib::beep();
        classlib::messageDlg(QStringLiteral("Das Macro konnte nicht ausgeführt werden !"),
                             MsgDlgType::Information, MsgDlgButtons::Ok);
    }
    DDEClient->closeLink();
    RunAliasToolAndClose();
}

void TInstMain::AbbruchButton3Click() {
    // Cancelling here skips the program group only; the alias tool is started all the same.
    RunAliasToolAndClose();
}

void TInstMain::RunAliasToolAndClose() {
    const setup::AliasToolCommand command = setup::aliasToolCommand(utf8(TargetDir));
    // The program search looks in the current directory, the target, where
    // the copy has just put the alias tool; nowhere else.
    const std::string here = win::currentNativeDirectory();
    // The file was copied as VARNEL.EXE, so this search has to match without regard to case.
    const auto program = win::findInDirectory(here, command.program);
    // The short circuit keeps *program from being read when nothing was found; a missing tool and
    // a failed start give the same message.
    const bool started = program && win::startProgramHidden({*program, command.arguments, here});
    if (!started) {
        classlib::beep();
        classlib::messageDlg(
            QStringLiteral("Setup konnte das Programm Varnel.Exe nicht starten, der "
                           "Datenbankalias wurde nicht gesetzt. Bitte lesen Sie dazu die Datei "
                           "\" Readme.Wri \"."),
            MsgDlgType::Error, MsgDlgButtons::Ok);
    }
    closeForm();
}
