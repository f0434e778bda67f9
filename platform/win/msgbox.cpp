// Message boxes and the beep: real Qt boxes, or a log file for end-to-end
// runs, behind one replaceable service.
#include "win/msgbox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

#include <cstdio>
#include <deque>

namespace win {

namespace {

// The ampersand in a caption marks the shortcut key of the button; LogMessageService drops it when
// comparing answers.
QString okCaption(const MsgRequest& r) {
    return r.okText.isEmpty() ? QStringLiteral("&OK") : r.okText;
}
QString yesCaption(const MsgRequest& r) {
    return r.yesText.isEmpty() ? QStringLiteral("&Ja") : r.yesText;
}
QString noCaption(const MsgRequest& r) {
    return r.noText.isEmpty() ? QStringLiteral("&Nein") : r.noText;
}

// Error and Stop share one Qt icon. The return after the switch covers a value outside the
// enumeration.
QMessageBox::Icon qtIcon(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::None:
        return QMessageBox::NoIcon;
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::Warning:
        return QMessageBox::Warning;
    case MsgIcon::Error:
    case MsgIcon::Stop:
        return QMessageBox::Critical;
    case MsgIcon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// The button a box answers with when nobody chooses one.
MsgResult defaultAnswer(const MsgRequest& r) {
    // A request's defaultButton starts as Ok, so for a Yes/No box anything but an explicit No
    // means Yes.
    if (r.buttons == MsgButtons::Ok)
        return MsgResult::Ok;
    return r.defaultButton == MsgResult::No ? MsgResult::No : MsgResult::Yes;
}

// Real boxes on the screen.
class WidgetMessageService : public MessageService {
public:
    MsgResult show(const MsgRequest& r) override {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
            // No widgets possible (no QApplication): say it on stderr rather
            // than abort the program.
            std::fprintf(stderr, "%s: %s\n", qUtf8Printable(r.caption), qUtf8Printable(r.text));
            return defaultAnswer(r);
        }
        QMessageBox box(qtIcon(r.icon), r.caption, r.text, QMessageBox::NoButton, r.owner);
        // Keeps Qt from guessing that a text holding tags is rich text; it is shown letter for
        // letter.
        box.setTextFormat(Qt::PlainText);
        // A fixed size and a close box only: no minimise or maximise button.
        box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint);
        if (r.systemModal) {
            box.setWindowModality(Qt::ApplicationModal);
            // Must follow setWindowFlags above, which replaces the whole set of flags and would
            // drop this one.
            box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
        }
        // Buttons that the box does not have stay null, which the comparisons after exec() have to
        // allow for.
        QPushButton* ok = nullptr;
        QPushButton* yes = nullptr;
        QPushButton* no = nullptr;
        if (r.buttons == MsgButtons::Ok) {
            ok = box.addButton(okCaption(r), QMessageBox::AcceptRole);
            box.setDefaultButton(ok);
            box.setEscapeButton(ok);
        } else {
            yes = box.addButton(yesCaption(r), QMessageBox::YesRole);
            no = box.addButton(noCaption(r), QMessageBox::NoRole);
            // Sets what Enter chooses, which is independent of the answer for Escape.
            box.setDefaultButton(defaultAnswer(r) == MsgResult::No ? no : yes);
            // Escape and the close box answer No, as the Windows dialogs did.
            box.setEscapeButton(no);
        }
        box.exec();
        // The null checks below matter: in an OK box `yes` is null, so without them a box closed
        // with no button clicked would match it and answer Yes.
        const QAbstractButton* clicked = box.clickedButton();
        if (clicked && clicked == yes)
            return MsgResult::Yes;
        if (clicked && clicked == no)
            return MsgResult::No;
        if (clicked && clicked == ok)
            return MsgResult::Ok;
        // Reached when no button was recorded as clicked; a question then counts as refused.
        return r.buttons == MsgButtons::Ok ? MsgResult::Ok : MsgResult::No;
    }

    void beep() override { QApplication::beep(); }
};

// End-to-end runs: every box becomes one line "CAPTION|TEXT" in a file and is
// answered at once; beeps are silent.
class LogMessageService : public MessageService {
public:
    // Splits the answer list once, at construction. Blanks around a name are trimmed and empty
    // parts skipped, so "Ja, ,Nein" leaves an empty entry in the middle, while "Ja,,Nein" gives
    // just two answers.
    LogMessageService(QString path, const QString& answers) : path_(std::move(path)) {
        for (const QString& a : answers.split(u',', Qt::SkipEmptyParts))
            answers_.push_back(a.trimmed());
    }

    MsgResult show(const MsgRequest& r) override {
        QString text = r.text;
        // The pair is replaced before the single characters; otherwise one Windows line break
        // would be logged as two. The result is a backslash and an n, which keeps a box on one
        // line as far as its text goes.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
        text.replace(u'\n', QStringLiteral("\\n"));
        text.replace(u'\r', QStringLiteral("\\n"));
        const QByteArray line = (r.caption + u'|' + text + u'\n').toUtf8();
        // Opened, written and closed per box, so that a reader sees every
        // line even when the program is killed right afterwards.
        if (std::FILE* f = std::fopen(path_.toLocal8Bit().constData(), "a")) {
            // Reached only if the file could be opened. A log that cannot be written does not stop
            // the run: the box is still answered below.
            std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), f);
            std::fflush(f);
            std::fclose(f);
        }
        // An OK box returns before the queue is touched, so the scripted answers need to count the
        // questions only.
        if (r.buttons == MsgButtons::Ok)
            return MsgResult::Ok;
        if (answers_.empty())
            return defaultAnswer(r);
        // The answer is used up even if it matches neither button, in which case the default
        // answer is given and the next question takes the next entry.
        const QString answer = answers_.front();
        answers_.pop_front();
        // Compared with the captions of this very request: if yesText is "&Save", the answer must
        // be "save", not "Ja".
        if (sameName(answer, yesCaption(r)))
            return MsgResult::Yes;
        if (sameName(answer, noCaption(r)))
            return MsgResult::No;
        return defaultAnswer(r);
    }

    void beep() override {}

private:
    // The caption is taken by value because its ampersands are removed before the comparison,
    // which ignores case.
    static bool sameName(const QString& answer, QString caption) {
        caption.remove(u'&');
        return answer.compare(caption, Qt::CaseInsensitive) == 0;
    }

    QString path_;
    // Answers still to be given, the next one in front; when it runs empty, questions get their
    // default answer.
    std::deque<QString> answers_;
};

// Reads the environment at the moment a default service is created, so a later change of the
// variables has no effect on a service already in place.
std::unique_ptr<MessageService> makeDefaultService() {
    const QString log = qEnvironmentVariable("WIN_MSGBOX_LOG");
    if (!log.isEmpty())
        return std::make_unique<LogMessageService>(log, qEnvironmentVariable("WIN_MSGBOX_ANSWERS"));
    return std::make_unique<WidgetMessageService>();
}

// The program's one service; boxes and beeps come from the GUI thread only.
std::unique_ptr<MessageService>& currentService() {
    // Starts out null; messageService() fills it at first use, and setMessageService() may empty
    // it again.
    static std::unique_ptr<MessageService> service;
    return service;
}

} // namespace

MessageService& messageService() {
    auto& service = currentService();
    // After setMessageService(nullptr) this builds a fresh default service, which reads the
    // variables again and starts the answer list from the beginning.
    if (!service)
        service = makeDefaultService();
    return *service;
}

// Ownership goes both ways: the new service belongs to this slot, the previous one to the caller.
// A reference got earlier from messageService() stays valid only as long as the caller keeps the
// returned pointer. The result is null if no service had been created yet.
std::unique_ptr<MessageService> setMessageService(std::unique_ptr<MessageService> service) {
    auto& current = currentService();
    std::unique_ptr<MessageService> previous = std::move(current);
    current = std::move(service);
    return previous;
}

MsgResult messageBox(const MsgRequest& request) {
    return messageService().show(request);
}

void beep() {
    messageService().beep();
}

// For class EError, module APP and message "Failed" the text is "Exception EError in", "Modul APP
// bei", the address and a full stop, then "Failed." on the third line. How %p writes the address
// is up to the C library.
QString applicationErrorText(const QString& className, const QString& module, const void* address,
                             const QString& message) {
    char addressText[32];
    std::snprintf(addressText, sizeof addressText, "%p", address);
    // An empty message does not end with a full stop either, so its line consists of the added one
    // alone.
    const QString dot = message.endsWith(u'.') ? QString() : QStringLiteral(".");
    return QStringLiteral("Exception ") + className + QStringLiteral(" in\nModul ") + module +
           QStringLiteral(" bei ") + QString::fromLatin1(addressText) + QStringLiteral(".\n") +
           message + dot + u'\n';
}

// Goes through messageBox() like other boxes, so a replaced service or the log receives it too.
// The result is ignored because OK is the only answer.
void showApplicationError(const QString& className, const QString& module, const void* address,
                          const QString& message) {
    MsgRequest request;
    request.caption = QStringLiteral("Anwendungsfehler");
    request.text = applicationErrorText(className, module, address, message);
    request.icon = MsgIcon::Stop;
    request.buttons = MsgButtons::Ok;
    request.systemModal = true;
    messageBox(request);
}

} // namespace win
