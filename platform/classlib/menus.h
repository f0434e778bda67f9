// Menus: handlers for menu titles (run when the drop-down opens), items,
// shortcut keys shown with German key names and dispatched by the menu (not
// by Qt's QAction shortcuts), and the popup menu of a form.
//
// Shortcut dispatch, for a key pressed anywhere in the form:
//  1. the item is disabled: the key goes on to the focused control;
//  2. otherwise the handlers of the item's titles run, outermost first; a
//     failure is shown and the dispatch goes on;
//  3. if the item is still enabled, its handler runs and the key is
//     consumed; otherwise the key goes on to the focused control.
// F10 opens the menu bar at its first title, as Alt and a title's letter do.
#pragma once

#include <QKeySequence>
#include <QMenu>
#include <QObject>

#include <functional>
#include <map>

class QAction;
class QMenuBar;

namespace classlib {

// The German name of a key combination: "Strg+X", "Umschalt+Entf",
// "Alt+F4", "Strg+Einfg".
QString germanKeyName(const QKeySequence& key);

// The handlers of a form's main menu and its shortcut dispatcher.
class MainMenu : public QObject {
    Q_OBJECT
public:
    // `bar` is the form's menu bar (Form::mainMenuBar()); `form` the window
    // whose keys the shortcuts take.
    MainMenu(QMenuBar* bar, QWidget* form);
    ~MainMenu() override;

    // Connects `handler` (run guarded) to the opening of `title`'s
    // drop-down, in place of one connected before.
    void onOpen(QMenu* title, std::function<void()> handler);
    // Connects `handler` (run guarded) to the choice of `item` (an item of a
    // drop-down or a command in the menu bar itself), in place of one
    // connected before.
    void onClick(QAction* item, std::function<void()> handler);
    // Binds `key` to `item`: the item shows the German key name; the key runs
    // the item as the dispatch above says.
    void setShortcut(QAction* item, const QKeySequence& key);

    // The dispatch for `key`; true when it was consumed. (The event filter
    // calls this; tests may too.)
    bool dispatchShortcut(const QKeySequence& key);
    // What F10 does: the menu bar takes the keyboard with its first title
    // chosen, exactly as a press and release of Alt alone do; no drop-down
    // opens until Enter or an arrow key. False when the bar is hidden or has
    // no title that can be chosen.
    bool openMenuBar();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void runTitle(QMenu* title);
    QMenuBar* bar_;
    QWidget* form_;
    std::map<QMenu*, QMetaObject::Connection> openConnections_;
    std::map<QAction*, QMetaObject::Connection> clickConnections_;
    std::map<QKeySequence, QAction*> shortcuts_;
};

// A popup menu: onPopup runs (guarded) before it opens.
class PopupMenu : public QMenu {
    Q_OBJECT
public:
    explicit PopupMenu(QWidget* parent = nullptr);
    // Runs onPopup, then shows the menu at `globalPos` (not blocking).
    void popupAt(const QPoint& globalPos);
    // Runs `handler` (guarded) when `item` is chosen.
    void onClick(QAction* item, std::function<void()> handler);

    std::function<void()> onPopup;
};

} // namespace classlib
