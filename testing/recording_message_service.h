// A message service for tests: records every box and beep and answers
// questions from a scripted queue. Install it with ScopedMessageRecorder.
#pragma once

#include "win/msgbox.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <utility>
#include <vector>

namespace win {

class RecordingMessageService : public MessageService {
public:
    struct Shown {
        MsgRequest request;
        int beepsBefore = 0; // beeps sounded before this box, counted from the start
    };

    // Queues the answer for the next question (YesNo box). Without one a
    // question takes its default button; an OK box always answers OK.
    void answer(MsgResult result) { answers_.push_back(result); }

    // Called while a box is "open", before it answers (e.g. to look at the
    // focus or the state of a form at that moment).
    std::function<void(const MsgRequest&)> onShow;

    MsgResult show(const MsgRequest& request) override {
        shown_.push_back({request, beeps_});
        if (onShow)
            onShow(request);
        if (request.buttons == MsgButtons::Ok)
            return MsgResult::Ok;
        if (!answers_.empty()) {
            const MsgResult result = answers_.front();
            answers_.pop_front();
            return result;
        }
        return request.defaultButton == MsgResult::No ? MsgResult::No : MsgResult::Yes;
    }

    void beep() override { ++beeps_; }

    const std::vector<Shown>& shown() const { return shown_; }
    int beeps() const { return beeps_; }
    // The texts of the boxes shown, in order.
    QStringList texts() const {
        QStringList list;
        for (const Shown& s : shown_)
            list << s.request.text;
        return list;
    }
    // Answers queued but not used yet.
    size_t pendingAnswers() const { return answers_.size(); }

    void clear() {
        shown_.clear();
        answers_.clear();
        beeps_ = 0;
    }

private:
    std::vector<Shown> shown_;
    std::deque<MsgResult> answers_;
    int beeps_ = 0;
};

// Installs a RecordingMessageService for its lifetime and puts the previous
// service back afterwards.
class ScopedMessageRecorder {
public:
    ScopedMessageRecorder() {
        auto service = std::make_unique<RecordingMessageService>();
        recorder_ = service.get();
        previous_ = setMessageService(std::move(service));
    }
    ~ScopedMessageRecorder() { setMessageService(std::move(previous_)); }
    ScopedMessageRecorder(const ScopedMessageRecorder&) = delete;
    ScopedMessageRecorder& operator=(const ScopedMessageRecorder&) = delete;

    RecordingMessageService& operator*() const { return *recorder_; }
    RecordingMessageService* operator->() const { return recorder_; }

private:
    RecordingMessageService* recorder_ = nullptr;
    std::unique_ptr<MessageService> previous_;
};

} // namespace win
