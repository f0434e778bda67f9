// The exit tracking of a form: which control of the form is the active one,
// and what runs when the focus leaves it for another control of the same
// form. Leaving a data-aware control writes its changed text into the field
// first; when that fails, the focus goes back and the exit handler does not
// run. When an exit handler puts the focus back, the control that had been
// about to get it is not entered (its own exit does not run). A message box
// or another window taking the focus, or the menu bar borrowing the
// keyboard, is no leaving.
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <map>

class QWidget;

namespace classlib {

class ExitTracker : public QObject {
    Q_OBJECT
public:
    // Tracks the controls of `form` (its parent) once start() is called.
    explicit ExitTracker(QWidget* form);
    ~ExitTracker() override;

    // Starts following the focus (the form is loaded).
    void start() { started_ = true; }

    // Binds (replaces) the exit handler of `control`.
    void bindExit(QWidget* control, std::function<void()> handler);

    // The active control (nullptr before any control had the focus).
    QWidget* active() const { return active_; }
    // Makes `control` the active control without running an exit.
    void setActive(QWidget* control) { active_ = control; }

    // The control of the form that `widget` belongs to (a combo's or spin
    // box's edit part counts as the combo), or nullptr when `widget` is no
    // control of the form (another window, the menu bar).
    QWidget* controlOf(QWidget* widget) const;

private:
    void focusChanged(QWidget* old, QWidget* now);
    void leave(QWidget* control);

    QWidget* form_;
    QPointer<QWidget> active_;
    std::map<QWidget*, std::function<void()>> handlers_;
    bool inExit_ = false;
    bool started_ = false;
};

} // namespace classlib
