// Message dialogs of the class library: the caption follows the kind, the
// buttons carry German captions. Shown through win::messageBox, so the
// recording test double and WIN_MSGBOX_LOG see them.
#pragma once

#include "win/msgbox.h"

#include <QString>

namespace classlib {

// The kind of a message dialog; it sets the caption and the icon.
enum class MsgDlgType {
    Warning,      // "Warnung"
    Error,        // "Fehler"
    Information,  // "Information"
    Confirmation, // "Bestätigen"
};

// The buttons: "&OK", or "&Ja" and "&Nein".
enum class MsgDlgButtons { Ok, YesNo };

// The button the user pressed.
using MsgDlgResult = win::MsgResult;

// The caption of a kind ("Warnung", "Fehler", "Information", "Bestätigen").
QString msgDlgCaption(MsgDlgType type);

// Shows `text` modally over the active window and returns the button
// pressed. Yes is the default button of a question.
MsgDlgResult messageDlg(const QString& text, MsgDlgType type, MsgDlgButtons buttons);

// The system beep (win::beep).
void beep();

} // namespace classlib
