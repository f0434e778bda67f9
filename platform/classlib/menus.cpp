#include "classlib/menus.h"

#include "classlib/application.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>

#include <algorithm>
#include <vector>

namespace classlib {

namespace {

QString keyName(int key) {
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return QString(QChar(key));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return QStringLiteral("F%1").arg(key - Qt::Key_F1 + 1);
    switch (key) {
    case Qt::Key_Delete:
        return QStringLiteral("Entf");
    case Qt::Key_Insert:
        return QStringLiteral("Einfg");
    case Qt::Key_Backspace:
        return QStringLiteral("Rück");
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QStringLiteral("Eingabe");
    case Qt::Key_Escape:
        return QStringLiteral("Esc");
    case Qt::Key_Tab:
        return QStringLiteral("Tab");
    case Qt::Key_Space:
        return QStringLiteral("Leer");
    case Qt::Key_Home:
        return QStringLiteral("Pos1");
    case Qt::Key_End:
        return QStringLiteral("Ende");
    case Qt::Key_PageUp:
        return QStringLiteral("Bild auf");
    case Qt::Key_PageDown:
        return QStringLiteral("Bild ab");
    case Qt::Key_Left:
        return QStringLiteral("Links");
    case Qt::Key_Right:
        return QStringLiteral("Rechts");
    case Qt::Key_Up:
        return QStringLiteral("Nach oben");
    case Qt::Key_Down:
        return QStringLiteral("Nach unten");
    default:
        return QKeySequence(key).toString(QKeySequence::PortableText);
    }
}

// The menus that hold `action`, innermost first, up to the menu bar.
std::vector<QMenu*> titlesOf(QAction* action) {
    std::vector<QMenu*> chain;
    QAction* current = action;
    for (int depth = 0; current && depth < 16; ++depth) {
        QMenu* holder = nullptr;
        for (QObject* o : current->associatedObjects())
            if (auto* m = qobject_cast<QMenu*>(o)) {
                holder = m;
                break;
            }
        if (!holder)
            break;
        chain.push_back(holder);
        current = holder->menuAction();
    }
    return chain;
}

QString textWithoutShortcut(const QString& text) {
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    return tab < 0 ? text : text.left(tab);
}

} // namespace

QString germanKeyName(const QKeySequence& key) {
    if (key.isEmpty())
        return {};
    const QKeyCombination combo = key[0];
    QString name;
    const Qt::KeyboardModifiers mods = combo.keyboardModifiers();
    if (mods & Qt::ShiftModifier)
        name += QStringLiteral("Umschalt+");
    if (mods & Qt::ControlModifier)
        name += QStringLiteral("Strg+");
    if (mods & Qt::AltModifier)
        name += QStringLiteral("Alt+");
    return name + keyName(combo.key());
}

MainMenu::MainMenu(QMenuBar* bar, QWidget* form) : QObject(form), bar_(bar), form_(form) {
    qApp->installEventFilter(this);
}

MainMenu::~MainMenu() {
    if (qApp)
        qApp->removeEventFilter(this);
}

void MainMenu::onOpen(QMenu* title, std::function<void()> handler) {
    disconnect(openConnections_[title]);
    openConnections_[title] = connect(title, &QMenu::aboutToShow, this,
                                      [handler = std::move(handler)] { guard(handler); });
}

void MainMenu::onClick(QAction* item, std::function<void()> handler) {
    disconnect(clickConnections_[item]);
    clickConnections_[item] =
        connect(item, &QAction::triggered, this, [this, item, handler = std::move(handler)] {
            // A command in the bar itself: the bar lets go of it first, so
            // that it is not shown chosen behind the dialogs it opens.
            if (bar_ && !item->menu() && bar_->activeAction() == item)
                bar_->setActiveAction(nullptr);
            guard(handler);
        });
}

void MainMenu::setShortcut(QAction* item, const QKeySequence& key) {
    item->setShortcut(QKeySequence());
    item->setText(textWithoutShortcut(item->text()) + QLatin1Char('\t') + germanKeyName(key));
    for (auto it = shortcuts_.begin(); it != shortcuts_.end();)
        it = it->second == item ? shortcuts_.erase(it) : std::next(it);
    shortcuts_[key] = item;
}

void MainMenu::runTitle(QMenu* title) {
    // What the title's handler is connected to: its drop-down opening.
    emit title->aboutToShow();
}

bool MainMenu::dispatchShortcut(const QKeySequence& key) {
    auto it = shortcuts_.find(key);
    if (it == shortcuts_.end())
        return false;
    QAction* item = it->second;
    if (!item->isEnabled())
        return false;
    std::vector<QMenu*> titles = titlesOf(item);
    std::reverse(titles.begin(), titles.end());
    for (QMenu* title : titles)
        runTitle(title);
    if (!item->isEnabled())
        return false;
    item->trigger();
    return true;
}

bool MainMenu::openMenuBar() {
    if (!bar_ || !bar_->isVisible())
        return false;
    const auto titles = bar_->actions();
    const bool any = std::any_of(titles.begin(), titles.end(), [](QAction* title) {
        return title->isVisible() && title->isEnabled() && !title->isSeparator();
    });
    if (!any)
        return false;
    // Qt offers the menu bar's keyboard mode only to Alt pressed and released
    // alone: the same key events, sent to the control that has the focus.
    QWidget* target = QApplication::focusWidget();
    if (!target || target->window() != form_)
        target = form_;
    QKeyEvent overrideAlt(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(target, &overrideAlt);
    QKeyEvent pressAlt(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(target, &pressAlt);
    QKeyEvent releaseAlt(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &releaseAlt);
    return true;
}

bool MainMenu::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != form_ || !form_->isActiveWindow())
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const Qt::Key k = Qt::Key(key->key());
    if (k == Qt::Key_Control || k == Qt::Key_Shift || k == Qt::Key_Alt || k == Qt::Key_Meta)
        return false;
    const Qt::KeyboardModifiers mods =
        key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (k == Qt::Key_F10 && mods == Qt::NoModifier)
        return openMenuBar();
    const QKeySequence sequence(QKeyCombination(mods, k));
    if (shortcuts_.find(sequence) == shortcuts_.end())
        return false;
    return dispatchShortcut(sequence);
}

PopupMenu::PopupMenu(QWidget* parent) : QMenu(parent) {}

void PopupMenu::popupAt(const QPoint& globalPos) {
    guard(onPopup);
    popup(globalPos);
}

void PopupMenu::onClick(QAction* item, std::function<void()> handler) {
    connect(item, &QAction::triggered, this, [handler = std::move(handler)] { guard(handler); });
}

} // namespace classlib
