// The main form: one book at a time over the book table, the navigator, the
// menus, the popup menu and the status line.
#pragma once

#include "classlib/form.h"
#include "classlib/printing.h"

#include "ui_raviv.h"

#include <QString>

#include <cstdint>

namespace classlib {
class DataSource;
class DBLookupCombo;
class Field;
class MainMenu;
class Table;
enum class NavigateButton;
} // namespace classlib

class TDudoze : public classlib::Form {
    Q_OBJECT
public:
    // Loads the form and opens the book table and the four lookup tables
    // (throws when one of them cannot be opened).
    explicit TDudoze(QWidget* parent = nullptr);
    ~TDudoze() override;

    Ui::Dudoze ui;

    // The book table and the lookup tables with their data sources.
    classlib::DataSource* BuchSource = nullptr;
    classlib::DataSource* AutorSource = nullptr;
    classlib::DataSource* VerlagSource = nullptr;
    classlib::DataSource* RegalSource = nullptr;
    classlib::DataSource* GebietSource = nullptr;
    classlib::Table* Buch = nullptr;
    classlib::Table* BAutor = nullptr;
    classlib::Table* BVerlag = nullptr;
    classlib::Table* BOrt = nullptr;
    classlib::Table* BGebiet = nullptr;
    classlib::Field* BuchBuchindex = nullptr;
    classlib::PrintDialog PrintDialog1{this};

    // Form events.
    void FormActivate();
    void FormCloseQuery(bool& canClose);
    void FormClose(classlib::CloseAction& action);

    // Menu titles opening, menu items and the navigator.
    void Programm1Click();
    void Deinrichten1Click();
    void Beenden1Click();
    void Bearbeiten1Click();
    void Ausschneiden1Click();
    void Kopieren1Click();
    void Einfgen1Click();
    void Lschen2Click();
    void Datensatz2Click();
    void Inhalt1Click();
    void Info1Click();
    void PopupMenu1Popup();
    void DBNavigator1Click(classlib::NavigateButton button);
    // The statistics command; the whole book list on the printer.
    void Listen1Click();
    void Drucken1Click();

    // Inserting a book with the next book index, deleting the current book.
    void Datensatzeinfgen1Click();
    void Datensatzlschen1Click();
    // Exit checks: the year of publication and the date of purchase must not
    // lie in the future; the lookup combos' values.
    void jahrExit();
    void datumExit();
    void AutorComboExit();
    void VerlagComboExit();
    void SachgebietComboExit();
    void StandortComboExit();

    // The search: the criteria dialog, the query, the result form and the
    // move to the chosen book.
    void Suchen1Click();
    // Builds the query text from the search criteria and the dialog's ranges.
    void BuildSearchSql();

    // Writes the number of stored books into the status line.
    void ShowRecordCount();
    // Enables the clipboard items of the menu and the popup menu for the
    // focused control's selection and the clipboard.
    void UpdateEditItems();
    // Removes from `table` the values that no book holds in the book field
    // at `position`.
    void PurgeLookupTable(classlib::Table* table, int16_t position);
    // Looks the combo's text up in `table`: a new value joins the table, an
    // empty text is refused with a message naming `fieldName`.
    void CheckLookupValue(classlib::Table* table, classlib::DBLookupCombo* combo,
                          const QString& fieldName);

    // The menu bar's handlers and shortcut keys.
    classlib::MainMenu& mainMenu() const { return *mainMenu_; }

private:
    // Stores the current book and leaves it in edit state again.
    void StoreAndEdit();
    // Sets the read-only book index of the current book.
    void SetBookIndex(int32_t index);
    // A failed check: beep, the message, the focus back into `control`.
    void RejectInput(QWidget* control, const QString& message);
    void bindHandlers();

    classlib::MainMenu* mainMenu_ = nullptr; // owned by the form
};

// The main form, from its creation to the end of the program.
extern TDudoze* Dudoze;
// The last text written into the status line.
extern QString StatusText;
