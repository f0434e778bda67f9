#include "classlib/dialogs.h"

#include <QApplication>

namespace classlib {

QString msgDlgCaption(MsgDlgType type) {
    switch (type) {
    case MsgDlgType::Warning:
        return QStringLiteral("Warnung");
    case MsgDlgType::Error:
        return QStringLiteral("Fehler");
    case MsgDlgType::Information:
        return QStringLiteral("Information");
    case MsgDlgType::Confirmation:
        return QStringLiteral("Bestätigen");
    }
    return {};
}

MsgDlgResult messageDlg(const QString& text, MsgDlgType type, MsgDlgButtons buttons) {
    win::MsgRequest request;
    request.owner = QApplication::activeWindow();
    request.caption = msgDlgCaption(type);
    request.text = text;
    switch (type) {
    case MsgDlgType::Warning:
        request.icon = win::MsgIcon::Warning;
        break;
    case MsgDlgType::Error:
        request.icon = win::MsgIcon::Error;
        break;
    case MsgDlgType::Information:
        request.icon = win::MsgIcon::Information;
        break;
    case MsgDlgType::Confirmation:
        request.icon = win::MsgIcon::Question;
        break;
    }
    request.buttons = buttons == MsgDlgButtons::Ok ? win::MsgButtons::Ok : win::MsgButtons::YesNo;
    request.defaultButton = buttons == MsgDlgButtons::Ok ? win::MsgResult::Ok : win::MsgResult::Yes;
    request.okText = QStringLiteral("&OK");
    request.yesText = QStringLiteral("&Ja");
    request.noText = QStringLiteral("&Nein");
    return win::messageBox(request);
}

void beep() {
    win::beep();
}

} // namespace classlib
