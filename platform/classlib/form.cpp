#include "classlib/form.h"

#include "classlib/application.h"
#include "classlib/buttons.h"
#include "classlib/exittracker.h"
#include "classlib/menus.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace classlib {

Form::Form(QWidget* parent) : QDialog(parent), exits_(new ExitTracker(this)) {}

Form::~Form() {
    // The base class hides the window later: no exit runs from here on.
    delete exits_;
    exits_ = nullptr;
}

void Form::setFontName(const QString& name) {
    fontName_ = name;
    applyFont();
}

void Form::setFontPixelSize(int pixels) {
    fontPixelSize_ = pixels;
    applyFont();
}

void Form::setFontBold(bool bold) {
    fontBold_ = bold;
    applyFont();
}

Qt::WindowFlags Form::dialogBorderFlags() {
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
}

void Form::setDialogBorder(bool dialog) {
    dialogBorder_ = dialog;
    setWindowFlags(dialog ? dialogBorderFlags() : Qt::WindowFlags(Qt::Dialog));
}

void Form::setVisible(bool visible) {
    // The size hints go to the window manager with the window: fixed before
    // it is shown.
    if (visible && dialogBorder_)
        setFixedSize(size());
    const bool centre = visible && screenCentre_ && !isVisible();
    if (centre)
        centreOnScreen();
    QDialog::setVisible(visible);
    // A window learns its own frame only once it is on the screen (the
    // first window of the program has no other to take it from): centred
    // again as soon as it is known.
    if (centre) {
        centrePending_ = true;
        QTimer::singleShot(0, this, &Form::centreWithOwnFrame);
    }
}

void Form::centreWithOwnFrame() {
    const QWindow* own = windowHandle();
    if (!centrePending_ || !isVisible() || !own || own->frameMargins().isNull())
        return;
    centrePending_ = false;
    centreOnScreen();
}

// The frame's margins: this window's once it has been shown, else those of
// another window on the screen (the window manager frames them alike), else
// none.
static QMargins frameMarginsOf(const QWidget* form) {
    if (const QWindow* own = form->windowHandle(); own && !own->frameMargins().isNull())
        return own->frameMargins();
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != form && w->isVisible() && w->windowHandle() &&
            !w->windowHandle()->frameMargins().isNull())
            return w->windowHandle()->frameMargins();
    return {};
}

void Form::centreOnScreen() {
    // Qt centres a dialog on a guessed frame; the form is centred with the
    // frame it gets, as a whole.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect desk = screen->geometry();
    const QMargins m = frameMarginsOf(this);
    const int w = width() + m.left() + m.right();
    const int h = height() + m.top() + m.bottom();
    setPosition(desk.x() + (desk.width() - w) / 2, desk.y() + (desk.height() - h) / 2);
}

void Form::applyFont() {
    // Only what the form sets is fixed; the rest comes from the application.
    QFont f;
    if (!fontName_.isEmpty())
        f.setFamilies({fontName_, QStringLiteral("Nimbus Sans")});
    if (fontPixelSize_ > 0)
        f.setPixelSize(fontPixelSize_);
    if (fontBold_)
        f.setBold(true);
    setFont(f);
    giveFontToWindows();
}

// Windows do not inherit their parent's font; those of the form get the
// form's settings over their own.
void Form::giveFontTo(QWidget* window) {
    if (testAttribute(Qt::WA_SetFont))
        window->setFont(font().resolve(window->font()));
}

void Form::giveFontToWindows() {
    for (QWidget* w : findChildren<QWidget*>())
        if (w->isWindow())
            giveFontTo(w);
}

bool Form::event(QEvent* event) {
    // The window manager moves the window as it frames it.
    if (event->type() == QEvent::Move && centrePending_)
        QTimer::singleShot(0, this, &Form::centreWithOwnFrame);
    if (event->type() == QEvent::ChildPolished) {
        auto* w = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child());
        if (w && w->isWindow())
            giveFontTo(w);
    }
    return QDialog::event(event);
}

void Form::finishLoading() {
    if (loaded_)
        return;
    loaded_ = true;
    exits_->start();
    giveFontToWindows();
    menuBar_ = findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
    if (menuBar_) {
        const int h = menuBar_->sizeHint().height();
        for (QObject* child : children()) {
            auto* w = qobject_cast<QWidget*>(child);
            if (w && w != menuBar_ && !w->isWindow())
                w->move(w->x(), w->y() + h);
        }
        resize(width(), height() + h);
        menuBar_->setGeometry(0, 0, width(), h);
        // The chosen title is drawn chosen also while the menu bar has the
        // keyboard with no drop-down open (after Escape closed one), as the
        // keys go to the menu bar then.
        menuBar_->setStyleSheet(
            QStringLiteral("QMenuBar::item:selected { background: palette(highlight); "
                           "color: palette(highlighted-text); }"));
    }
    for (QPushButton* button : findChildren<QPushButton*>())
        if (!button->isDefault())
            button->setAutoDefault(false);
    if (menuBar_)
        for (QMenu* menu : menuBar_->findChildren<QMenu*>())
            connect(menu, &QMenu::aboutToHide, this, [this] {
                // The menu bar gives the focus back after the drop-down is
                // gone; the control asked for takes it after that.
                QTimer::singleShot(0, this, &Form::menuClosed);
            });
}

void Form::setClientSize(int width, int height) {
    resize(width, height + (menuBar_ ? menuBar_->height() : 0));
}

void Form::setPosition(int left, int top) {
    // The position is that of the window frame: its title bar and close box
    // stay on screen at the top left.
    // Qt takes a move as the frame's position only once it knows the
    // frame; right after showing it does not yet, so the window is told too.
    move(left, top);
    if (QWindow* window = windowHandle())
        window->setFramePosition(QPoint(left, top));
}

void Form::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (menuBar_)
        menuBar_->setGeometry(0, 0, width(), menuBar_->height());
}

int Form::showModal() {
    modalResult_ = mrNone;
    modalLoop_ = true;
    guard(onShow);
    if (QWidget* active = exits_->active())
        active->setFocus();
    setWindowModality(Qt::ApplicationModal);
    show();
    // The activation runs once, now that the form is shown; a message box or
    // modal child closing later does not run it again.
    activate();
    if (isVisible())
        QDialog::exec();
    modalLoop_ = false;
    return modalResult_;
}

void Form::setModalResult(int result) {
    modalResult_ = result;
    if (result != mrNone && modalLoop_)
        tryClose(result);
}

bool Form::closeForm() {
    return tryClose(modalLoop_ ? (modalResult_ ? modalResult_ : mrCancel) : mrNone);
}

bool Form::tryClose(int result) {
    if (closing_)
        return false;
    closing_ = true;
    bool canClose = true;
    if (onCloseQuery && !guard([&] { onCloseQuery(canClose); }))
        canClose = false;
    CloseAction action = CloseAction::Hide;
    if (canClose && onClose && !guard([&] { onClose(action); }))
        action = CloseAction::None;
    closing_ = false;
    if (!canClose || action == CloseAction::None) {
        modalResult_ = mrNone;
        return false;
    }
    modalResult_ = result;
    if (modalLoop_) {
        QDialog::done(result);
    } else {
        hide();
        if (mainForm_)
            QCoreApplication::quit();
    }
    return true;
}

void Form::done(int result) {
    tryClose(result);
}

void Form::reject() {
    tryClose(mrCancel);
}

void Form::accept() {
    tryClose(mrOk);
}

void Form::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (!isVisible())
        return;
    tryClose(modalLoop_ ? mrCancel : mrNone);
}

QPushButton* Form::defaultButton() const {
    const auto buttons = findChildren<QPushButton*>();
    for (QPushButton* button : buttons)
        if (button->isDefault() && button->isVisible() && button->window() == this)
            return button;
    for (QPushButton* button : buttons)
        if (auto* bitBtn = qobject_cast<BitBtn*>(button))
            if (bitBtn->isDefaultButton() && bitBtn->isVisible() && bitBtn->window() == this)
                return bitBtn;
    return nullptr;
}

void Form::updateDefaultButton() {
    QPushButton* button = defaultButton();
    if (button && !button->isDefault())
        button->setDefault(true);
}

void Form::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        mods == Qt::NoModifier) {
        // Enter presses a focused push button, else the default button; the
        // focus stays where it is, so no exit check runs.
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        QPushButton* button = focused && focused->window() == this ? focused : defaultButton();
        if (button && button->isVisible() && button->isEnabled())
            button->click();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        for (BitBtn* button : findChildren<BitBtn*>())
            if (button->isCancel() && button->isVisible() && button->isEnabled()) {
                button->click();
                break;
            }
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

QWidget* Form::activeControl() const {
    if (QWidget* active = exits_ ? exits_->active() : nullptr)
        return active;
    return focusWidget();
}

void Form::setActiveControl(QWidget* control) {
    if (!control)
        return;
    if (isVisible() && isActiveWindow()) {
        control->setFocus(Qt::OtherFocusReason);
    } else {
        control->setFocus(Qt::OtherFocusReason);
        exits_->setActive(control);
    }
}

bool Form::menuHasKeyboard() const {
    if (qobject_cast<QMenu*>(QApplication::activePopupWidget()))
        return true;
    return menuBar_ && (menuBar_->hasFocus() || menuBar_->activeAction());
}

void Form::focusControl(QWidget* control) {
    if (!control)
        return;
    control->setFocus(Qt::OtherFocusReason);
    focusAfterMenu_ = menuHasKeyboard() ? control : nullptr;
}

void Form::menuClosed() {
    if (!focusAfterMenu_ || QApplication::activePopupWidget())
        return; // nothing asked for, or the next drop-down is open
    QPointer<QWidget> control = focusAfterMenu_;
    focusAfterMenu_ = nullptr;
    if (!isVisible())
        return;
    // A closed drop-down may leave itself the active window.
    if (qobject_cast<QMenu*>(QApplication::activeWindow()))
        activateWindow();
    control->setFocus(Qt::OtherFocusReason);
}

void focusControl(QWidget* control) {
    if (!control)
        return;
    if (auto* form = qobject_cast<Form*>(control->window()))
        form->focusControl(control);
    else
        control->setFocus(Qt::OtherFocusReason);
}

void Form::bindExit(QWidget* control, std::function<void()> handler) {
    exits_->bindExit(control, std::move(handler));
}

void Form::setPopupMenu(PopupMenu* menu) {
    popupMenu_ = menu;
    installPopupFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        installPopupFilter(w);
}

void Form::installPopupFilter(QWidget* widget) {
    if (qobject_cast<QMenu*>(widget) || qobject_cast<QMenuBar*>(widget))
        return;
    widget->removeEventFilter(this);
    widget->installEventFilter(this);
}

bool Form::eventFilter(QObject* watched, QEvent* event) {
    if (!popupMenu_)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            popupMenu_->popupAt(mouse->globalPosition().toPoint());
            return true;
        }
    } else if (event->type() == QEvent::ContextMenu) {
        auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        if (menuEvent->reason() == QContextMenuEvent::Keyboard)
            popupMenu_->popupAt(menuEvent->globalPos());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void Form::activate() {
    guard(onActivate);
}

} // namespace classlib
