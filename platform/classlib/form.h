// The form: a window laid out by a Qt Designer .ui file, shown modally or as
// the main form. The derived class calls ui.setupUi(this) and then
// finishLoading(); it binds its handlers to the event members below.
//
// Events (all run through guard(): an exception is shown, the program goes
// on):
//  - onShow: before the form becomes visible, at each showing;
//  - onActivate: once per modal showing, right after onShow, when the form
//    is on screen; not again when a message box or a modal child closes.
//    The main form's activation runs once, at start (Application::run);
//  - onCloseQuery(canClose): at every attempt to close; canClose arrives
//    true; false (or an exception) refuses the close and sets the modal
//    result back to mrNone;
//  - onClose(action): after a granted close query; action arrives Hide;
//    None keeps the form open.
// Closing the main form (close box, Alt+F4, close()) ends the message loop.
#pragma once

#include <QDialog>
#include <QPointer>

#include <functional>

class QMenuBar;
class QPushButton;

namespace classlib {

class ExitTracker;
class PopupMenu;

// Modal results.
enum ModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2 };

// What happens to a form that closes.
enum class CloseAction { None, Hide };

class Form : public QDialog {
    Q_OBJECT
    // The form's font as its .ui sets it, before the controls are made.
    Q_PROPERTY(QString fontName READ fontName WRITE setFontName)
    Q_PROPERTY(int fontPixelSize READ fontPixelSize WRITE setFontPixelSize)
    Q_PROPERTY(bool fontBold READ fontBold WRITE setFontBold)
    // A dialog border: a fixed size and, in the frame, a close box only.
    Q_PROPERTY(bool dialogBorder READ dialogBorder WRITE setDialogBorder)
    // Placed in the centre of the screen at each showing.
    Q_PROPERTY(bool screenCentre READ screenCentre WRITE setScreenCentre)
public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    // Completes the form after ui.setupUi(this): a QMenuBar child becomes the
    // form's main menu above the client area (the other children move down
    // by its height, the window grows by it); push buttons lose Qt's
    // auto-default (only a button made default reacts to Enter); the focus
    // tracking for exit handlers starts. Call once.
    void finishLoading();

    // The form's font: a family (Nimbus Sans stands in where it is not
    // installed), a character height in pixels, bold. Set before the controls
    // are made, they take it on as they are made; the windows of the form
    // (its menus, its popup menu, message boxes and dialogs it owns) show it
    // too. A control's own font settings (bold) stay.
    QString fontName() const { return fontName_; }
    void setFontName(const QString& name);
    int fontPixelSize() const { return fontPixelSize_; }
    void setFontPixelSize(int pixels);
    bool fontBold() const { return fontBold_; }
    void setFontBold(bool bold);

    // A dialog border: the window keeps the size it has when shown, and the
    // window manager is asked for a title bar with a close box only (no
    // minimise or maximise button).
    bool dialogBorder() const { return dialogBorder_; }
    void setDialogBorder(bool dialog);
    // The window flags of a dialog border (message boxes take them too).
    static Qt::WindowFlags dialogBorderFlags();

    // The window, frame included, is centred on the screen each time the
    // form is shown.
    bool screenCentre() const { return screenCentre_; }
    void setScreenCentre(bool centre) { screenCentre_ = centre; }

    // Caption, client size (without the menu bar), top-left position of the
    // window on the screen.
    void setCaption(const QString& caption) { setWindowTitle(caption); }
    QString caption() const { return windowTitle(); }
    void setClientSize(int width, int height);
    void setPosition(int left, int top);

    // Shows the form modally and returns its modal result once it closed
    // (mrOk, mrCancel, or the result a button set). REQUIRES: not visible.
    int showModal();
    // True while shown by showModal().
    bool isShownModally() const { return modalLoop_; }

    // Setting a result other than mrNone while shown modally tries to close
    // the form with that result (close query first; refused: back to mrNone).
    int modalResult() const { return modalResult_; }
    void setModalResult(int result);

    // Tries to close: close query, close handler, then hide. A modal form
    // closes with mrCancel unless a result is set. Returns true when closed.
    bool closeForm();

    // The button that Enter presses when the focus is not on a push button:
    // Qt's default button when visible, else the first visible default
    // BitBtn; nullptr when there is none.
    QPushButton* defaultButton() const;
    // Makes the visible default BitBtn Qt's default button (drawn as such),
    // when the current one is hidden. BitBtn calls this as it is shown or
    // hidden.
    void updateDefaultButton();

    // The control that holds (or, when the form is shown, gets) the focus.
    QWidget* activeControl() const;
    void setActiveControl(QWidget* control);

    // Puts the focus into `control`. While a menu of the form has the
    // keyboard (a drop-down open, the menu bar worked with the keyboard),
    // the focus goes there once the menu has closed, since the menu bar
    // hands it back to where it was taken from.
    void focusControl(QWidget* control);

    // Binds an exit handler to a control of this form. It runs when the
    // focus leaves the control for another control of this form (not when a
    // message box or another window takes the focus); for a data-aware
    // control, after its text has been written into its field. When the
    // handler puts the focus back, the control that had been about to get
    // the focus is not entered (its own exit does not run).
    void bindExit(QWidget* control, std::function<void()> handler);

    // The popup menu: opens on the right mouse button (and the menu key)
    // over the form or any of its controls, after its onPopup handler.
    void setPopupMenu(PopupMenu* menu);
    PopupMenu* popupMenu() const { return popupMenu_; }

    // The main menu found by finishLoading (nullptr when the form has none).
    QMenuBar* mainMenuBar() const { return menuBar_; }

    // Runs onActivate (guarded). Used by Application::run for the main form.
    void activate();

    std::function<void()> onShow;
    std::function<void()> onActivate;
    std::function<void(bool& canClose)> onCloseQuery;
    std::function<void(CloseAction& action)> onClose;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void done(int result) override;
    void setVisible(bool visible) override;
    void reject() override;
    void accept() override;

private:
    bool tryClose(int result);
    void installPopupFilter(QWidget* widget);
    bool menuHasKeyboard() const;
    void menuClosed();
    void applyFont();
    void centreOnScreen();
    void centreWithOwnFrame();
    void giveFontTo(QWidget* window);
    void giveFontToWindows();

    QString fontName_;
    int fontPixelSize_ = 0;
    bool fontBold_ = false;
    bool dialogBorder_ = false;
    bool screenCentre_ = false;
    bool centrePending_ = false;
    QMenuBar* menuBar_ = nullptr;
    PopupMenu* popupMenu_ = nullptr;
    ExitTracker* exits_;
    QPointer<QWidget> focusAfterMenu_;
    int modalResult_ = mrNone;
    bool modalLoop_ = false;
    bool closing_ = false;
    bool loaded_ = false;
    bool mainForm_ = false;
    friend class Application;
};

// Form::focusControl of the control's form; a control outside a form just
// takes the focus.
void focusControl(QWidget* control);

} // namespace classlib
