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

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <limits>
#include <memory>
#include <vector>

class QMenu;
class QWidget;
class TDudoze;

namespace folix::test {

// A book to store before the forms open, with every field. A text left
// empty (""), a year of 0, a null date and a NaN price store no value.
struct Book {
    int index = 1;
    QString number; // Buchnummer
    QString author = QStringLiteral("Autor");
    QString title = QStringLiteral("Titel");
    QString titleOrg;
    QString remark; // Stichwort
    QString isbn;
    QString edition; // Auflage
    QString subject = QStringLiteral("Roman");
    QString location = QStringLiteral("Flur");
    QString publisher = QStringLiteral("Verlag");
    int published = 0; // Jahr
    QDate bought;      // Kaufdatum
    double price = std::numeric_limits<double>::quiet_NaN();
};

// A book with the given index, author and title, the other fields as in
// Book.
Book book(int index, const QString& author, const QString& title = QStringLiteral("Band"));

// Stores the books in RAVIV.DB of the alias "folix" through the engine, in
// one batch, before the forms open. Throws when a book cannot be stored.
void storeBooks(const std::vector<Book>& books);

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

// Runs `act` once `find` gives a visible widget, polled from the event loop
// (so that it works while a modal form or a message loop runs) for at most
// five seconds, and not after `*live` turned false.
using Live = std::shared_ptr<bool>;
void whenShown(std::function<QWidget*()> find, std::function<void()> act,
               Live live = std::make_shared<bool>(true), int polls = 500);

// Runs `action` from the event loop once `form` is shown modally; gives up
// when the form is deleted first.
void whenShownModally(classlib::Form* form, std::function<void()> action);

// Presses the OK button of `form` once it is shown modally (from the event
// loop), after `before` ran on it.
void closeWhenShown(classlib::Form* form, std::function<void()> before = {});

// After `ms` milliseconds closes the modal widget that is open then, if any,
// and sets `opened`.
void closeModalAfter(int ms, bool& opened);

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
