#include "classlib/exittracker.h"

#include "classlib/application.h"
#include "classlib/fieldeditor.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>

namespace classlib {

ExitTracker::ExitTracker(QWidget* form) : QObject(form), form_(form) {
    connect(qApp, &QApplication::focusChanged, this, &ExitTracker::focusChanged);
}

ExitTracker::~ExitTracker() {
    // The form hides its window later and would report focus changes to a
    // tracker that no longer exists.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    for (auto& entry : handlers_)
        disconnect(entry.first, &QObject::destroyed, this, nullptr);
}

void ExitTracker::bindExit(QWidget* control, std::function<void()> handler) {
    if (handlers_.find(control) == handlers_.end())
        connect(control, &QObject::destroyed, this, [this, control] { handlers_.erase(control); });
    handlers_[control] = std::move(handler);
}

QWidget* ExitTracker::controlOf(QWidget* widget) const {
    if (!widget || widget->window() != form_)
        return nullptr;
    // The menu bar takes the focus while it is worked with the keyboard; it
    // is no control of the form, so leaving a control for it runs no exit.
    if (qobject_cast<QMenuBar*>(widget))
        return nullptr;
    for (QWidget* w = widget->parentWidget(); w && w != form_; w = w->parentWidget())
        if (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w))
            return w;
    return widget;
}

void ExitTracker::focusChanged(QWidget* /*old*/, QWidget* now) {
    if (inExit_ || !started_)
        return;
    QWidget* control = controlOf(now);
    if (!control || control == active_)
        return;
    QPointer<QWidget> leaving = active_;
    active_ = control;
    if (leaving && form_->isAncestorOf(leaving))
        leave(leaving);
}

void ExitTracker::leave(QWidget* control) {
    inExit_ = true;
    QPointer<QWidget> guardCtl(control);
    const bool written = guard([&] {
        if (FieldEditor* editor = FieldEditor::of(control))
            editor->writeField();
    });
    if (!written) {
        if (guardCtl) {
            guardCtl->setFocus(Qt::OtherFocusReason);
            if (auto* edit = qobject_cast<QLineEdit*>(control))
                edit->selectAll();
            active_ = guardCtl;
        }
        inExit_ = false;
        return;
    }
    auto it = handlers_.find(control);
    if (it != handlers_.end()) {
        auto handler = it->second;
        guard(handler);
    }
    inExit_ = false;
    if (QWidget* now = controlOf(form_->focusWidget()))
        active_ = now;
}

} // namespace classlib
