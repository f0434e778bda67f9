// Message boxes and the beep, with a replaceable service so that tests can
// answer them. Every box (Windows message box or the class library's message
// dialog) goes through win::messageBox.
//
// End-to-end automation: when the environment variable WIN_MSGBOX_LOG names
// a file, each box appends one line "CAPTION|TEXT" (line breaks in TEXT
// written as \n) to it and is answered at once: questions take the next
// answer from WIN_MSGBOX_ANSWERS (comma-separated button names such as
// "Ja,Nein", in order), else their default button; other boxes their OK.
#pragma once

#include <QString>

#include <memory>

class QWidget;

namespace win {

enum class MsgIcon { None, Information, Warning, Error, Stop, Question };
enum class MsgButtons { Ok, YesNo };
enum class MsgResult { Ok, Yes, No };

struct MsgRequest {
    QWidget* owner = nullptr; // nullptr: no owner window
    QString caption;
    QString text;
    MsgIcon icon = MsgIcon::Information;
    MsgButtons buttons = MsgButtons::Ok;
    MsgResult defaultButton = MsgResult::Ok; // for YesNo: Yes unless set
    bool systemModal = false;
    // Button captions; empty: "&OK", "&Ja", "&Nein".
    QString okText, yesText, noText;
};

// The service that shows boxes and beeps.
class MessageService {
public:
    virtual ~MessageService() = default;
    virtual MsgResult show(const MsgRequest& request) = 0;
    virtual void beep() = 0;
};

// Shows a box through the current service and returns the button pressed.
MsgResult messageBox(const MsgRequest& request);
// Sounds the beep through the current service.
void beep();

// Replaces the service (tests); returns the previous one. nullptr restores
// the default (real boxes, or the log of WIN_MSGBOX_LOG when it is set).
std::unique_ptr<MessageService> setMessageService(std::unique_ptr<MessageService> service);
MessageService& messageService();

// The "Anwendungsfehler" path for a failure that escapes every handler:
// shows the system-modal box with
// "Exception %s in\nModul %s bei %p.\n%s%s\n" (class name, module name,
// address, message, and "." unless the message ends with one).
// Returns after the box is closed; the caller then ends with exit code 1.
void showApplicationError(const QString& className, const QString& module, const void* address,
                          const QString& message);

// The text of that box, for tests and for callers without Qt widgets.
QString applicationErrorText(const QString& className, const QString& module, const void* address,
                             const QString& message);

} // namespace win
