/*
 * Clears all criteria at each activation, checks single fields as they are left and both ranges
 * when the form is about to close. The exit checks and the range getters read through textOf, so
 * they judge the same shortened text. An exit check reports and moves the focus back but leaves
 * the text, so a range getter called later can still throw on it. The close check rests on the
 * four getters, where 0 stands for an empty field.
 */
#include "catalogue/suchen.h"

#include "catalogue/bookrecord.h"
#include "catalogue/catalogtable.h"
#include "catalogue/searchquery.h"

#include "classlib/conversions.h"
#include "classlib/datasource.h"
#include "classlib/dialogs.h"
#include "classlib/table.h"

#include <QLabel>

#include <exception>
#include <functional>

using classlib::DataSource;

// The constructor does not set this pointer. TSuchErg::FormShow reads the ranges through it, so it
// must point to a dialog before the result form is shown.
TSuchenDlg* SuchenDlg = nullptr;

namespace {

// A field's text as the program reads it: at most 255 characters.
QString textOf(const QLineEdit* edit) {
    return edit->text().left(folix::kCriterionTextLength);
}

// Only the empty text gives 0 without a conversion; a text of blanks still goes to strToDate. An
// exception from the conversion passes on to the caller.
double dateOf(const QLineEdit* edit) {
    const QString text = textOf(edit);
    return text.isEmpty() ? 0 : classlib::strToDate(text);
}

// Converts with strToFloat, while the exit checks of the price fields use strToInt. A text refused
// there stays in its field and still reaches this conversion.
double priceOf(const QLineEdit* edit) {
    const QString text = textOf(edit);
    return text.isEmpty() ? 0 : classlib::strToFloat(text);
}

// Runs the conversion for its exception alone; the number is dropped. This gives it the signature
// that checkOnExit expects.
void wholeNumber(const QString& text) {
    classlib::strToInt(text);
}

void date(const QString& text) {
    classlib::strToDate(text);
}

// The focus moves last, after the message, so the user ends up in the refused field.
void refuse(QWidget* field, const QString& message) {
    classlib::beep();
    classlib::messageDlg(message, classlib::MsgDlgType::Information, classlib::MsgDlgButtons::Ok);
    field->setFocus(Qt::OtherFocusReason);
}

// The exit check: an empty text passes; one that does not convert is
// refused with the field's message and keeps its text.
void checkOnExit(QLineEdit* field, const std::function<void(const QString&)>& convert,
                 const QString& message) {
    const QString text = textOf(field);
    if (text.isEmpty())
        return;
    // Any standard exception counts as a failed conversion and ends here, so leaving a field does
    // not pass it on.
    try {
        convert(text);
    } catch (const std::exception&) {
        refuse(field, message);
    }
}

const QString kNumberMessage =
    QStringLiteral(" Bitte geben Sie einen numerischen Wert (z.B. 123) in dieses Feld ein.");
const QString kYearMessage = QStringLiteral(" Bitte geben Sie einen numerischen Wert für das "
                                            "Erscheinungsjahr (z.B. 1995) in dieses Feld ein.");
const QString kDateMessage = QStringLiteral(
    " Bitte geben Sie ein gültiges Datum (z.B. 1.1.95 oder 18.04.1971) in dieses Feld ein.");
const QString kPriceMessage = QStringLiteral(
    " Bitte geben Sie einen ganzzahligen Wert (z.B. 10 oder 199) in dieses Feld ein.");

// Here %1 is the field that has a value and %2 the empty one. With only the start date given, the
// call is (dateFrom, dateTo) and the focus goes to the end date.
QString oneSidedMessage(const QString& given, const QString& missing) {
    return QStringLiteral(" Wenn Sie einen Wert in das Feld \"%1\" eingegeben haben, dann muß "
                          "auch das Feld \"%2\" einen Wert haben!")
        .arg(given, missing);
}

// The field named first is the one whose value is too small, so the callers pass the "bis" caption
// before the "von" caption.
QString reversedMessage(const QString& upper, const QString& lower) {
    return QStringLiteral(
               " Der Wert des Feldes \"%1\" kann nicht kleiner sein als der Wert des Feldes "
               "\"%2\" !")
        .arg(upper, lower);
}

} // namespace

TSuchenDlg::TSuchenDlg(QWidget* parent) : classlib::Form(parent) {
    // The sources come first because each table is made with its source as an argument.
    SuchAutorSource = new DataSource(this);
    SuchSachgebietSource = new DataSource(this);
    SuchStandortSource = new DataSource(this);
    SuchVerlagSource = new DataSource(this);
    // The lookup tables of the criteria are only read.
    using folix::makeCatalogueTable;
    constexpr auto readOnly = folix::TableAccess::ReadOnly;
    SuchAutor = makeCatalogueTable(this, folix::kAuthorTable, SuchAutorSource, readOnly);
    SuchSachgebiet = makeCatalogueTable(this, folix::kSubjectTable, SuchSachgebietSource, readOnly);
    SuchStandort = makeCatalogueTable(this, folix::kShelfTable, SuchStandortSource, readOnly);
    SuchVerlag = makeCatalogueTable(this, folix::kPublisherTable, SuchVerlagSource, readOnly);

    ui.setupUi(this);
    finishLoading();
    setPosition(36, 124);
    // Pins the size that the form has after loading, so this must follow finishLoading.
    setFixedSize(size());
    // Each label is as wide as its caption.
    for (QLabel* label : findChildren<QLabel*>())
        label->resize(label->sizeHint().width(), label->height());

    ui.AutorLookup->setLookupSource(SuchAutorSource);
    ui.SachgebietLookup->setLookupSource(SuchSachgebietSource);
    ui.VerlagLookup->setLookupSource(SuchVerlagSource);
    ui.StandortLookup->setLookupSource(SuchStandortSource);
    bindHandlers();
    setActiveControl(ui.AutorLookup);

    SuchAutor->open();
    SuchSachgebiet->open();
    SuchVerlag->open();
    SuchStandort->open();
}

TSuchenDlg::~TSuchenDlg() = default;

// BuchnummerLookup, ISBNLookup and TitelLookup get no exit check here; their text is taken as
// typed.
void TSuchenDlg::bindHandlers() {
    onActivate = [this] { FormActivate(); };
    onCloseQuery = [this](bool& canClose) { FormCloseQuery(canClose); };
    bindExit(ui.BuchindexLookup, [this] { BuchindexLookupExit(); });
    bindExit(ui.JahrLookup, [this] { JahrLookupExit(); });
    bindExit(ui.VonDEdit, [this] { VonDEditExit(); });
    bindExit(ui.BisDEdit, [this] { BisDEditExit(); });
    bindExit(ui.VonPEdit, [this] { VonPEditExit(); });
    bindExit(ui.BisPEdit, [this] { BisPEditExit(); });
}

// Runs at every activation, not just the first, so the criteria of a finished search must be read
// before the dialog is activated again. Until something is typed, all four range getters return 0.
void TSuchenDlg::FormActivate() {
    ui.AutorLookup->setText(QString());
    ui.SachgebietLookup->setText(QString());
    ui.VerlagLookup->setText(QString());
    ui.StandortLookup->setText(QString());
    for (QLineEdit* edit : {ui.BuchindexLookup, ui.BuchnummerLookup, ui.ISBNLookup, ui.JahrLookup,
                            ui.VonDEdit, ui.BisDEdit, ui.VonPEdit, ui.BisPEdit, ui.TitelLookup})
        edit->clear();
    SuchAutor->first();
    SuchSachgebiet->first();
    SuchStandort->first();
    SuchVerlag->first();
    // The main form may have added lookup values since the last search.
    for (classlib::DBLookupCombo* combo :
         {ui.AutorLookup, ui.SachgebietLookup, ui.VerlagLookup, ui.StandortLookup})
        combo->refreshList();
}

void TSuchenDlg::BuchindexLookupExit() {
    checkOnExit(ui.BuchindexLookup, wholeNumber, kNumberMessage);
}

void TSuchenDlg::JahrLookupExit() {
    checkOnExit(ui.JahrLookup, wholeNumber, kYearMessage);
}

void TSuchenDlg::VonDEditExit() {
    checkOnExit(ui.VonDEdit, date, kDateMessage);
}

void TSuchenDlg::BisDEditExit() {
    checkOnExit(ui.BisDEdit, date, kDateMessage);
}

void TSuchenDlg::VonPEditExit() {
    checkOnExit(ui.VonPEdit, wholeNumber, kPriceMessage);
}

void TSuchenDlg::BisPEditExit() {
    checkOnExit(ui.BisPEdit, wholeNumber, kPriceMessage);
}

// Sets canClose to false on a failure and otherwise leaves it as it came. The checks do not stop
// at the first failure, so the last one that fails decides the focus. With all four fields empty
// each getter gives 0 and nothing fails. A text that does not convert makes a getter throw out of
// this method.
void TSuchenDlg::FormCloseQuery(bool& canClose) {
    const QString dateFrom = QStringLiteral("Kaufdatum von :");
    const QString dateTo = QStringLiteral("Kaufdatum bis :");
    const QString priceFrom = QStringLiteral("Kaufpreis von :");
    const QString priceTo = QStringLiteral("Kaufpreis bis :");
    const auto fail = [&canClose](QWidget* field, const QString& message) {
        canClose = false;
        refuse(field, message);
    };
    if (GetVonDatum() != 0 && GetBisDatum() == 0)
        fail(ui.BisDEdit, oneSidedMessage(dateFrom, dateTo));
    if (GetVonDatum() == 0 && GetBisDatum() != 0)
        fail(ui.VonDEdit, oneSidedMessage(dateTo, dateFrom));
    if (GetVonPreis() != 0 && GetBisPreis() == 0)
        fail(ui.BisPEdit, oneSidedMessage(priceFrom, priceTo));
    if (GetVonPreis() == 0 && GetBisPreis() != 0)
        fail(ui.VonPEdit, oneSidedMessage(priceTo, priceFrom));
    // Reached with both bounds given or both empty, this is a plain comparison: equal dates pass,
    // so a range of a single day is allowed.
    if (GetBisDatum() < GetVonDatum())
        fail(ui.BisDEdit, reversedMessage(dateTo, dateFrom));
    // Prices from 100 to 50 pass the one-sided checks, as neither is 0, and are refused here
    // because 50 < 100.
    if (GetBisPreis() < GetVonPreis())
        fail(ui.BisPEdit, reversedMessage(priceTo, priceFrom));
}

double TSuchenDlg::GetVonDatum() const {
    return dateOf(ui.VonDEdit);
}

double TSuchenDlg::GetBisDatum() const {
    return dateOf(ui.BisDEdit);
}

double TSuchenDlg::GetVonPreis() const {
    return priceOf(ui.VonPEdit);
}

double TSuchenDlg::GetBisPreis() const {
    return priceOf(ui.BisPEdit);
}
