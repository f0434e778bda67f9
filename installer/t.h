// The installer's wizard: four pages on one form. Page 1 starts or ends the
// installation, page 2 takes and tests the target directory, page 3 takes
// the overwrite mode and copies the files, page 4 has the program group
// created and starts the alias tool.
#pragma once

#include "classlib/ddeclient.h"
#include "classlib/form.h"

#include "ui_t.h"

#include <QString>
#include <QStringList>

class TInstMain : public classlib::Form {
    Q_OBJECT
public:
    explicit TInstMain(QWidget* parent = nullptr);

    Ui::InstMain ui;
    classlib::DdeClientConv* DDEClient = nullptr;

    void FormCreate();
    void InstButtonClick();
    void EndeButtonClick();
    void OKButtonClick();
    void AbbruchButtonClick();
    void OKButton2Click();
    void AbbruchButton2Click();
    void OKButton3Click();
    void AbbruchButton3Click();

    // Copies the seventeen files under the overwrite mode, then page 4.
    void CopyAllFiles();
    // Copies SourcePath to DestPath with the hourglass showing.
    void CopyOneFile();
    // Starts the alias tool from the current directory and closes the form.
    void RunAliasToolAndClose();

private:
    // Hides the visible page and shows `page`. Enter and Escape press the
    // visible page's OK and cancel buttons (the form's default and cancel
    // buttons are the visible ones), and Enter presses a focused button.
    void showPage(QWidget* page);
};

extern TInstMain* InstMain;

// The installer's state for the whole run.
extern QString SourceDir;   // the directory current at start, as a DOS path
extern QString TargetDir;   // InstVerzeichnis as typed at the last OK on page 2
extern QString TargetDrive; // its first three characters
extern QStringList FileNames;
extern bool OverwriteAlways, OverwriteIfOlder, OverwriteAsk;
extern QString SourcePath, DestPath;

// The current directory as a DOS path (a drive where one maps it).
QString ReadSourceDir();
