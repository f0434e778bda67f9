#include "catalogue/raviv.h"

#include "catalogue/aboutflx.h"
#include "catalogue/bookindex.h"
#include "catalogue/bookmark.h"
#include "catalogue/bookrecord.h"
#include "catalogue/catalogtable.h"
#include "catalogue/listprint.h"
#include "catalogue/lookupcheck.h"
#include "catalogue/lookuppurge.h"
#include "catalogue/searchquery.h"
#include "catalogue/stat.h"
#include "catalogue/suchen.h"
#include "catalogue/suchsql.h"
#include "catalogue/vonbis.h"

#include "classlib/application.h"
#include "classlib/conversions.h"
#include "classlib/dataset.h"
#include "classlib/datasource.h"
#include "classlib/dbcontrols.h"
#include "classlib/dbnavigator.h"
#include "classlib/dialogs.h"
#include "classlib/editops.h"
#include "classlib/errors.h"
#include "classlib/field.h"
#include "classlib/menus.h"
#include "classlib/printing.h"
#include "classlib/services.h"
#include "classlib/session.h"
#include "classlib/table.h"

using classlib::DataSource;
using classlib::Table;
using folix::BookField;

TDudoze* Dudoze = nullptr;
QString StatusText;

namespace {

// A new book that holds nothing but the index the program gave it.
bool holdsOnlyItsIndex(const Table& buch, const classlib::Field* index) {
    if (buch.state() != classlib::DataSetState::Insert)
        return false;
    for (int pos = 0; pos < buch.fieldCount(); ++pos)
        if (buch.field(pos) != index && !buch.field(pos)->isNull())
            return false;
    return true;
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
    Buch = folix::makeCatalogueTable(this, folix::kBookTable, BuchSource);
    BAutor = folix::makeCatalogueTable(this, folix::kAuthorTable, AutorSource);
    BVerlag = folix::makeCatalogueTable(this, folix::kPublisherTable, VerlagSource);
    BOrt = folix::makeCatalogueTable(this, folix::kShelfTable, RegalSource);
    BGebiet = folix::makeCatalogueTable(this, folix::kSubjectTable, GebietSource);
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
    menu.onClick(ui.Suchen1, [this] { Suchen1Click(); });
    menu.onOpen(ui.Datensatz2, [this] { Datensatz2Click(); });
    menu.onClick(ui.Datensatzeinfgen1, [this] { Datensatzeinfgen1Click(); });
    menu.onClick(ui.Datensatzlschen1, [this] { Datensatzlschen1Click(); });
    menu.onClick(ui.Inhalt1, [this] { Inhalt1Click(); });
    menu.onClick(ui.Info1, [this] { Info1Click(); });
    menu.onClick(ui.Listen1, [this] { Listen1Click(); });
    menu.onClick(ui.Drucken1, [this] { Drucken1Click(); });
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

    bindExit(ui.jahr, [this] { jahrExit(); });
    bindExit(ui.datum, [this] { datumExit(); });
    bindExit(ui.AutorCombo, [this] { AutorComboExit(); });
    bindExit(ui.VerlagCombo, [this] { VerlagComboExit(); });
    bindExit(ui.SachgebietCombo, [this] { SachgebietComboExit(); });
    bindExit(ui.StandortCombo, [this] { StandortComboExit(); });
}

void TDudoze::FormActivate() {
    setPosition(0, 0);
    Buch->edit();
    if (Buch->recordCount() == 0) {
        // The first book of an empty catalogue gets the index 1.
        SetBookIndex(1);
    }
    ShowRecordCount();
}

void TDudoze::SetBookIndex(int32_t index) {
    BuchBuchindex->setReadOnly(false);
    BuchBuchindex->setText(QString::number(index));
    BuchBuchindex->setReadOnly(true);
}

void TDudoze::FormCloseQuery(bool& /*canClose*/) {
    // A new book the user has not touched is no pending change: dropped,
    // neither stored nor checked (the purge's moves would store it).
    if (Buch->state() == classlib::DataSetState::Insert) {
        Buch->updateRecord();
        if (holdsOnlyItsIndex(*Buch, BuchBuchindex))
            Buch->cancel();
    }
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
        // The purges' scans leave the whole book table in the engine's
        // cache; the program ends next and needs none of it.
        classlib::releaseEngineMemory();
    } catch (...) {
        // The program stays open; the remaining purges do not run.
        action = classlib::CloseAction::None;
        classlib::setScreenCursor(classlib::ScreenCursor::Default);
        // An emptied catalogue (the close query dropped its untouched new
        // book) goes on with a new first book, as at start. Should that fail
        // too, the purge's failure is the one shown.
        try {
            if (Buch->recordCount() == 0 && Buch->state() == classlib::DataSetState::Browse) {
                Buch->edit();
                SetBookIndex(1);
            }
        } catch (...) {
        }
        throw;
    }
    classlib::setScreenCursor(classlib::ScreenCursor::Default);
}

void TDudoze::PurgeLookupTable(classlib::Table* table, int16_t position) {
    folix::purgeLookupTable(*table, *Buch, position);
}

void TDudoze::Datensatzeinfgen1Click() {
    const int32_t highest = folix::highestBookIndex(*Buch, *BuchBuchindex);
    if (highest >= folix::kLastBookIndex) {
        classlib::beep();
        classlib::messageDlg(QStringLiteral(" Es kann kein Buch mehr eingefügt werden, weil der "
                                            "höchste Buchindex den größten möglichen Wert %1 "
                                            "erreicht hat.")
                                 .arg(folix::kLastBookIndex),
                             classlib::MsgDlgType::Information, classlib::MsgDlgButtons::Ok);
        return;
    }
    Buch->append();
    SetBookIndex(highest + 1);
}

void TDudoze::Datensatzlschen1Click() {
    if (classlib::messageDlg(QStringLiteral("Wollen Sie diesen Datensatz wirklich löschen ?"),
                             classlib::MsgDlgType::Confirmation,
                             classlib::MsgDlgButtons::YesNo) == classlib::MsgDlgResult::Yes)
        Buch->deleteRecord();
    if (Buch->recordCount() == 0) {
        // An emptied catalogue starts again with book 1, as at start.
        Buch->edit();
        SetBookIndex(1);
    }
    ShowRecordCount();
}

void TDudoze::RejectInput(QWidget* control, const QString& message) {
    classlib::beep();
    classlib::messageDlg(message, classlib::MsgDlgType::Information, classlib::MsgDlgButtons::Ok);
    control->setFocus(Qt::OtherFocusReason);
}

void TDudoze::jahrExit() {
    const QString text = ui.jahr->text();
    if (text.isEmpty())
        return;
    const int thisYear = classlib::today().year();
    bool later = true; // a text that does not convert fails the check as well
    try {
        later = classlib::strToInt(text) > thisYear;
    } catch (const classlib::ConvertError&) {
    }
    if (later)
        RejectInput(ui.jahr, QStringLiteral(
                                 " Das Erscheinungsjahr kann nicht größer als dieses Jahr sein. "));
}

void TDudoze::datumExit() {
    const QString text = ui.datum->text();
    if (text.isEmpty())
        return;
    bool later = true; // a text that does not convert fails the check as well
    try {
        later = classlib::strToDate(text) > classlib::todayNumber();
    } catch (const classlib::ConvertError&) {
    }
    if (later)
        RejectInput(ui.datum,
                    QStringLiteral(" Das Kaufdatum kann nicht größer sein als das heutige Datum."));
}

void TDudoze::CheckLookupValue(Table* table, classlib::DBLookupCombo* combo,
                               const QString& fieldName) {
    if (!folix::findOrAddLookupValue(*table, combo->text(), fieldName))
        RejectInput(
            combo,
            QStringLiteral(" Bitte geben Sie einen Wert für das Feld \"%1\" ein !").arg(fieldName));
}

void TDudoze::AutorComboExit() {
    CheckLookupValue(BAutor, ui.AutorCombo, QStringLiteral("Autor"));
}

void TDudoze::VerlagComboExit() {
    CheckLookupValue(BVerlag, ui.VerlagCombo, QStringLiteral("Verlag"));
}

void TDudoze::SachgebietComboExit() {
    CheckLookupValue(BGebiet, ui.SachgebietCombo, QStringLiteral("Sachgebiet"));
}

void TDudoze::StandortComboExit() {
    CheckLookupValue(BOrt, ui.StandortCombo, QStringLiteral("Standort"));
}

void TDudoze::Suchen1Click() {
    folix::clearCriteria(folix::Search);
    if (SuchenDlg->showModal() != classlib::mrOk)
        return;
    const auto& d = SuchenDlg->ui;
    folix::takeCriteria(folix::Search,
                        {d.AutorLookup->text(), d.SachgebietLookup->text(), d.VerlagLookup->text(),
                         d.StandortLookup->text(), d.BuchindexLookup->text(),
                         d.BuchnummerLookup->text(), d.ISBNLookup->text(), d.JahrLookup->text(),
                         d.TitelLookup->text()});
    BuildSearchSql();
    if (!folix::Search.CriterionAdded)
        return;
    SuchErg->showModal();
    // The first book in index order with that author and title; a book
    // without a title is found by its empty title. Browse state afterwards.
    Buch->findKey({folix::Search.ChosenAutor, folix::Search.ChosenTitel});
}

void TDudoze::BuildSearchSql() {
    folix::buildSearchSql(folix::Search, SuchenDlg->GetVonDatum(), SuchenDlg->GetVonPreis());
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

void TDudoze::Listen1Click() {
    ShowRecordCount();
    StoreAndEdit();
    VonBisZeit->showModal();
    Statistik->showModal();
}

void TDudoze::Drucken1Click() {
    classlib::beep();
    if (classlib::messageDlg(
            QStringLiteral("Über diesen Menüpunkt können Sie eine Liste aller Ihrer Bücher "
                           "ausdrucken. Sollten Sie Teillisten benötigen, verwenden Sie bitte "
                           "die Option \"Drucken\" im Menüpunkt \"Bearbeiten|Suchen\" ."),
            classlib::MsgDlgType::Confirmation,
            classlib::MsgDlgButtons::YesNo) != classlib::MsgDlgResult::Yes)
        return;
    folix::RememberedBook shown(*Buch);
    if (folix::ListPrint(*Buch, PrintDialog1))
        shown.restore();
}
