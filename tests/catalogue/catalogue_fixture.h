// The fixture of the catalogue's GUI tests: a temporary catalogue with the
// alias "folix", the engine started as the program starts it, the
// application object, recorded message boxes, a fixed clock, a recording
// help viewer and an empty clipboard. The forms are made by start().
#pragma once

#include "testing/recording_help_viewer.h"
#include "testing/recording_message_service.h"
#include "tests/support/temp_catalogue.h"

#include "catalogue/bookrecord.h"

#include "classlib/application.h"
#include "classlib/dbnavigator.h"
#include "classlib/services.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QMenu;
class TDudoze;

namespace folix::test {

// A book to store before the forms open. A field left empty ("") is stored
// without a value.
struct TestBook {
    int index = 1;
    QString author = QStringLiteral("Autor");
    QString title = QStringLiteral("Titel");
    QString subject = QStringLiteral("Roman");
    QString location = QStringLiteral("Flur");
    QString publisher = QStringLiteral("Verlag");
    QString titleOrg;
};

// A book with the given index, author and title, the other fields as in
// TestBook.
TestBook book(int index, const QString& author, const QString& title = QStringLiteral("Band"));

// A stored book: the text of each of its fourteen fields ("" for no value;
// numbers in decimal).
using StoredBook = QStringList;

// The text of field `f` of a stored book.
QString field(const StoredBook& book, BookField f);

// The main form's status line for `n` stored books.
QString countText(int n);

class CatalogueFixture {
public:
    explicit CatalogueFixture(TempCatalogue::Options options = {});
    ~CatalogueFixture();
    CatalogueFixture(const CatalogueFixture&) = delete;
    CatalogueFixture& operator=(const CatalogueFixture&) = delete;

    TempCatalogue& catalogue() { return catalogue_; }
    win::RecordingMessageService& messages() { return *messages_; }
    classlib::Application& application() { return application_; }
    classlib::RecordingHelpViewer& help() { return *help_; }

    // Stores books in RAVIV.DB through the engine, before start().
    void addBooks(const std::vector<TestBook>& books);
    // The stored books in the order of the author and title index, read
    // through a table handle of their own.
    std::vector<StoredBook> storedBooks() const;

    // Creates the forms with the start-up routine's own function, shows the
    // main form and runs its activation, as the application's run does
    // before it enters the message loop.
    TDudoze& start();

private:
    TempCatalogue catalogue_;
    win::ScopedMessageRecorder messages_;
    classlib::Application application_;
    classlib::RecordingHelpViewer* help_ = nullptr;
    std::unique_ptr<classlib::Clock> oldClock_;
    std::unique_ptr<classlib::HelpViewer> oldHelp_;
};

// Runs `act` once `find` gives a visible widget (polled from the event loop,
// so that it works while a modal form or a message loop runs).
void whenVisible(std::function<QWidget*()> find, std::function<void(QWidget*)> act);

// Clicks `button` of the main form's navigator.
void clickNavigator(TDudoze& form, classlib::NavigateButton button);

// Opens the drop-down of `title` in the main form's menu bar with the mouse.
void openMenu(TDudoze& form, QMenu* title);
// Leaves an open menu with Escape; from the main menu a second Escape leaves
// the menu bar, as on the desktop.
void leaveMenu(TDudoze& form, QMenu* menu);

// Opens the drop-down of `title` and leaves it again.
void openAndLeaveMenu(TDudoze& form, QMenu* title);

// Types `text` into `widget` key by key (any characters, umlauts too).
void typeText(QWidget* widget, const QString& text);
// Replaces the text of a data-aware control by typing, as the user does: a
// click into it, Ctrl+A, Delete, then `text` key by key.
void typeInto(QWidget* control, const QString& text);

// Fills the four required lookup combos by typing, in this order: `author`,
// the subject "Roman", the location "Flur", `publisher`.
void typeRequiredFields(TDudoze& form, const QString& author, const QString& publisher);

// The texts of the boxes shown so far, each with its caption: "Folix|...".
QStringList shownBoxes(const win::RecordingMessageService& messages);

} // namespace folix::test
