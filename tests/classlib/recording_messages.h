// A message service for tests: records every box and beep and answers
// questions from a script (default: the default button).
#pragma once

#include "msgbox.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace classlib::testing {

struct ShownBox {
    QString caption;
    QString text;
    win::MsgIcon icon;
    win::MsgButtons buttons;
    QString okText, yesText, noText;
    bool systemModal;
};

class RecordingMessages : public win::MessageService {
public:
    win::MsgResult show(const win::MsgRequest& r) override {
        boxes.append(
            {r.caption, r.text, r.icon, r.buttons, r.okText, r.yesText, r.noText, r.systemModal});
        events.append(QStringLiteral("box:") + r.text);
        if (onShow)
            onShow(r);
        if (r.buttons == win::MsgButtons::Ok)
            return win::MsgResult::Ok;
        if (!answers.isEmpty())
            return answers.takeFirst();
        return r.defaultButton;
    }
    void beep() override {
        ++beeps;
        events.append(QStringLiteral("beep"));
    }

    QList<ShownBox> boxes;
    QList<win::MsgResult> answers;
    QStringList events;
    int beeps = 0;
    std::function<void(const win::MsgRequest&)> onShow;
};

// Installs a RecordingMessages for the lifetime of the object.
class MessagesScope {
public:
    MessagesScope() {
        auto service = std::make_unique<RecordingMessages>();
        messages_ = service.get();
        previous_ = win::setMessageService(std::move(service));
    }
    ~MessagesScope() { win::setMessageService(std::move(previous_)); }
    RecordingMessages& operator*() { return *messages_; }
    RecordingMessages* operator->() { return messages_; }

private:
    RecordingMessages* messages_;
    std::unique_ptr<win::MessageService> previous_;
};

} // namespace classlib::testing
