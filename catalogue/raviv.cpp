#include "raviv.h"

#include "aboutflx.h"
#include "bookrecord.h"

#include "classlib/application.h"
#include "classlib/datasource.h"
#include "classlib/dbcontrols.h"
#include "classlib/dbnavigator.h"
#include "classlib/editops.h"
#include "classlib/field.h"
#include "classlib/menus.h"
#include "classlib/printing.h"
#include "classlib/services.h"
#include "classlib/table.h"

using classlib::DataSource;
using classlib::Table;
using folix::BookField;

TDudoze* Dudoze = nullptr;
QString StatusText;

namespace {

Table* makeTable(QObject* owner, const QString& file, DataSource* source) {
    auto* table = new Table(owner);
    table->setDatabaseName(folix::kDatabaseName);
    table->setTableName(file);
    source->setDataSet(table);
    return table;
}

} // namespace

TDudoze::TDudoze(QWidget* parent) : classlib::Form(parent) {
    // The data sources are made before the tables so that they let go of
    // them first when the form is destroyed.
    BuchSource = new DataSource(this);
    AutorSource = new DataSource(this);
    VerlagSource = new DataSource(this);
    RegalSource = new DataSource(this);
    GebietSource = new DataSource(this);
    Buch = makeTable(this, folix::kBookTable, BuchSource);
    BAutor = makeTable(this, folix::kAuthorTable, AutorSource);
    BVerlag = makeTable(this, folix::kPublisherTable, VerlagSource);
    BOrt = makeTable(this, folix::kShelfTable, RegalSource);
    BGebiet = makeTable(this, folix::kSubjectTable, GebietSource);
    for (int pos = 0; pos < folix::kBookFieldCount; ++pos)
        Buch->addField(folix::bookFieldDef(pos));
    BuchBuchindex = Buch->field(folix::position(BookField::Buchindex));

    ui.setupUi(this);
    finishLoading();
    setPosition(224, 104);
    setFixedSize(size());

    classlib::bindDataControls(this, BuchSource);
    const struct {
        classlib::DBLookupCombo* combo;
        DataSource* lookup;
    } combos[] = {
        {ui.AutorCombo, AutorSource},
        {ui.VerlagCombo, VerlagSource},
        {ui.SachgebietCombo, GebietSource},
        {ui.StandortCombo, RegalSource},
    };
    for (const auto& c : combos)
        c.combo->setLookupSource(c.lookup);
    bindHandlers();
    setActiveControl(ui.isbn);

    Buch->open();
    BAutor->open();
    BVerlag->open();
    BOrt->open();
    BGebiet->open();
}

TDudoze::~TDudoze() = default;

void TDudoze::bindHandlers() {
    onActivate = [this] { FormActivate(); };
    onCloseQuery = [this](bool& canClose) { FormCloseQuery(canClose); };
    onClose = [this](classlib::CloseAction& action) { FormClose(action); };

    mainMenu_ = new classlib::MainMenu(mainMenuBar(), this);
    classlib::MainMenu& menu = *mainMenu_;
    menu.onOpen(ui.Programm1, [this] { Programm1Click(); });
    menu.onClick(ui.Deinrichten1, [this] { Deinrichten1Click(); });
    menu.onClick(ui.Beenden1, [this] { Beenden1Click(); });
    menu.onOpen(ui.Bearbeiten1, [this] { Bearbeiten1Click(); });
    menu.onClick(ui.Ausschneiden1, [this] { Ausschneiden1Click(); });
    menu.onClick(ui.Kopieren1, [this] { Kopieren1Click(); });
    menu.onClick(ui.Einfgen1, [this] { Einfgen1Click(); });
    menu.onClick(ui.Lschen2, [this] { Lschen2Click(); });
    menu.onOpen(ui.Datensatz2, [this] { Datensatz2Click(); });
    menu.onClick(ui.Inhalt1, [this] { Inhalt1Click(); });
    menu.onClick(ui.Info1, [this] { Info1Click(); });
    menu.setShortcut(ui.Ausschneiden1, QKeySequence(Qt::CTRL | Qt::Key_X));
    menu.setShortcut(ui.Kopieren1, QKeySequence(Qt::CTRL | Qt::Key_C));
    menu.setShortcut(ui.Einfgen1, QKeySequence(Qt::CTRL | Qt::Key_V));

    setPopupMenu(ui.PopupMenu1);
    ui.PopupMenu1->onPopup = [this] { PopupMenu1Popup(); };
    ui.PopupMenu1->onClick(ui.Ausschneiden2, [this] { Ausschneiden1Click(); });
    ui.PopupMenu1->onClick(ui.Kopieren2, [this] { Kopieren1Click(); });
    ui.PopupMenu1->onClick(ui.Einfgen2, [this] { Einfgen1Click(); });
    ui.PopupMenu1->onClick(ui.Lschen1, [this] { Lschen2Click(); });

    ui.DBNavigator1->onClick = [this](classlib::NavigateButton b) { DBNavigator1Click(b); };
}

void TDudoze::FormActivate() {
    setPosition(0, 0);
    Buch->edit();
    if (Buch->recordCount() == 0) {
        // The first book of an empty catalogue gets the index 1.
        BuchBuchindex->setReadOnly(false);
        BuchBuchindex->setText(QStringLiteral("1"));
        BuchBuchindex->setReadOnly(true);
    }
    ShowRecordCount();
}

void TDudoze::FormCloseQuery(bool& /*canClose*/) {
    if (Buch->recordCount() > 0) {
        Buch->edit();
        Buch->post();
    }
}

void TDudoze::FormClose(classlib::CloseAction& action) {
    classlib::setScreenCursor(classlib::ScreenCursor::HourGlass);
    try {
        PurgeLookupTable(BAutor, folix::position(BookField::Autor));
        PurgeLookupTable(BOrt, folix::position(BookField::Standort));
        PurgeLookupTable(BVerlag, folix::position(BookField::Verlag));
        PurgeLookupTable(BGebiet, folix::position(BookField::Sachgebiet));
    } catch (...) {
        // The program stays open; the remaining purges do not run.
        action = classlib::CloseAction::None;
        classlib::setScreenCursor(classlib::ScreenCursor::Default);
        throw;
    }
    classlib::setScreenCursor(classlib::ScreenCursor::Default);
}

void TDudoze::PurgeLookupTable(classlib::Table* /*table*/, int16_t /*position*/) {
    // Nothing is removed yet: the lookup tables keep every value.
}

void TDudoze::Beenden1Click() {
    closeForm();
}

void TDudoze::Inhalt1Click() {
    classlib::Application::instance().helpContents();
}

void TDudoze::Info1Click() {
    AboutBox->showModal();
}

void TDudoze::ShowRecordCount() {
    StatusText =
        QStringLiteral(" In der Datei sind insgesamt ") + QString::number(Buch->recordCount());
    StatusText += QStringLiteral(" Bücher vorhanden.");
    ui.Status1->setCaption(StatusText);
}

void TDudoze::StoreAndEdit() {
    Buch->edit();
    Buch->post();
    Buch->edit();
}

void TDudoze::DBNavigator1Click(classlib::NavigateButton /*button*/) {
    StoreAndEdit();
    ShowRecordCount();
}

void TDudoze::Bearbeiten1Click() {
    StoreAndEdit();
    ShowRecordCount();
    UpdateEditItems();
}

void TDudoze::Programm1Click() {
    ShowRecordCount();
}

void TDudoze::Datensatz2Click() {
    ShowRecordCount();
}

void TDudoze::Deinrichten1Click() {
    classlib::runPrinterSetupDialog(this);
}

void TDudoze::UpdateEditItems() {
    const bool canPaste = classlib::clipboardHasText();
    ui.Einfgen1->setEnabled(canPaste);
    ui.Einfgen2->setEnabled(canPaste);
    const bool selected = classlib::selectionLength(activeControl()) != 0;
    for (QAction* item :
         {ui.Ausschneiden1, ui.Ausschneiden2, ui.Kopieren1, ui.Kopieren2, ui.Lschen2, ui.Lschen1})
        item->setEnabled(selected);
}

void TDudoze::PopupMenu1Popup() {
    UpdateEditItems();
}

void TDudoze::Ausschneiden1Click() {
    classlib::cutSelection(activeControl());
}

void TDudoze::Kopieren1Click() {
    classlib::copySelection(activeControl());
}

void TDudoze::Einfgen1Click() {
    classlib::pasteClipboard(activeControl());
}

void TDudoze::Lschen2Click() {
    Buch->edit();
    classlib::clearSelection(activeControl());
}
