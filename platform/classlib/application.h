// The application object: title, help file, the forms in order of creation,
// the main form, the message loop and the display of exceptions.
//
// Exceptions never cross Qt's event loop: every event handler of a form or
// control is called through guard(), which shows a failure in the error box
// and lets the program go on.
//
// SIGTERM (what a shutdown or logout sends) ends the program through
// endSession(); the session manager's commit-data request runs the main
// form's close query only, since it also comes for a mere checkpoint. The
// signal handler only writes to a pipe; the message loop reads it and does
// the rest.
#pragma once

#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

class QSocketNotifier;

namespace classlib {

class Form;

class Application : public QObject {
    Q_OBJECT
public:
    // REQUIRES: a QApplication exists; at most one Application at a time.
    Application();
    ~Application() override;

    // The one application object. REQUIRES: one exists.
    static Application& instance();
    // The application object, or nullptr when none exists (plain tests).
    static Application* current();

    // The application title: the caption of the error box.
    void setTitle(const QString& title);
    QString title() const { return title_; }

    // The help file, a name without a directory, found beside the program.
    void setHelpFile(const QString& name);
    QString helpFile() const { return helpFile_; }
    // Shows the help file's contents through the help viewer service. The
    // file is looked up in the program's directory (case ignored).
    void helpContents();

    // Creates a form owned by the application and sets `reference` to it;
    // the first form created is the main form. When the constructor throws,
    // `reference` stays nullptr and the exception goes on.
    template <class F> F* createForm(F*& reference) {
        reference = nullptr;
        auto form = std::make_unique<F>();
        F* raw = form.get();
        adoptForm(std::move(form));
        reference = raw;
        return raw;
    }
    // Takes ownership of a form made elsewhere (the first one becomes the
    // main form).
    void adoptForm(std::unique_ptr<Form> form);

    Form* mainForm() const { return mainForm_; }
    // Deletes all forms (in reverse order of creation); the main form is gone.
    void destroyForms();

    // Shows the main form, runs its activation once and then the message
    // loop until the main form closes. Returns 0. REQUIRES: a main form.
    int run();

    // Ends the program as the end of the session does: runs the main form's
    // close query but not its close handler, then leaves the message loops
    // (exit code 0). When the close query fails, the program ends all the
    // same and shows nothing, unless `askUser` is given and returns true
    // (someone is there to answer): then the failure is shown in the error
    // box, the program stays open and endSession returns false.
    bool endSession(const std::function<bool()>& askUser = {});
    // The first half of endSession: the main form's close query, with the
    // same handling of a failure; true when the program may end.
    bool runMainCloseQuery(const std::function<bool()>& askUser = {});

    // Shows an exception in the error box: its message with a full stop
    // (unless it ends with one), captioned with the title, stop icon.
    void showException(const std::exception& e);
    // The text the error box shows for `e`.
    static QString exceptionText(const std::exception& e);

private:
    void watchTermSignal();

    QString title_;
    QString helpFile_;
    std::vector<std::unique_ptr<Form>> forms_;
    Form* mainForm_ = nullptr;
    QSocketNotifier* termNotifier_ = nullptr;
};

// Runs `handler`; any exception is shown in the application's error box (or,
// without an application object, in a box captioned with the program name).
// Returns true when the handler ran without an exception.
bool guard(const std::function<void()>& handler);

// Shows `e` as guard() does.
void showException(const std::exception& e);

// The "Anwendungsfehler" path: shows the system-modal box for `e` (class
// name, module = the program's file name in capitals) through
// win::showApplicationError. The caller ends the program with exit code 1.
void showFatalException(const std::exception& e);

// The screen cursor.
enum class ScreenCursor { Default, HourGlass };
void setScreenCursor(ScreenCursor cursor);
ScreenCursor screenCursor();

} // namespace classlib
