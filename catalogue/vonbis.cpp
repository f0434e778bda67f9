/*
 * Empties both dates at each activation, checks each date alone when its field is left and the
 * period at closing. The getters convert the texts anew, so FormCloseQuery judges what stands in
 * the fields at that moment. That includes a text an exit check has refused, on which the
 * conversion throws.
 */
#include "catalogue/vonbis.h"

#include "classlib/conversions.h"
#include "classlib/dialogs.h"
#include "classlib/services.h"

TVonBisZeit* VonBisZeit = nullptr;

namespace {

double dateOf(const QLineEdit* edit) {
    const QString text = edit->text();
    return text.isEmpty() ? 0 : classlib::strToDate(text);
}

void inform(const QString& text) {
    classlib::messageDlg(text, classlib::MsgDlgType::Information, classlib::MsgDlgButtons::Ok);
}

} // namespace

TVonBisZeit::TVonBisZeit(QWidget* parent) : classlib::Form(parent) {
    ui.setupUi(this);
    finishLoading();
    setPosition(168, 129);
    // Only the initial choice; FormActivate moves the focus to VonEdit.
    setActiveControl(ui.BitBtn1);
    onActivate = [this] { FormActivate(); };
    onCloseQuery = [this](bool& canClose) { FormCloseQuery(canClose); };
    bindExit(ui.VonEdit, [this] { VonEditExit(); });
    bindExit(ui.BisEdit, [this] { BisEditExit(); });
}

double TVonBisZeit::GetVonWann() const {
    return dateOf(ui.VonEdit);
}

double TVonBisZeit::GetBisWann() const {
    return dateOf(ui.BisEdit);
}

void TVonBisZeit::FormActivate() {
    ui.VonEdit->setFocus(Qt::OtherFocusReason);
    ui.VonEdit->setText(QString());
    ui.BisEdit->setText(QString());
}

void TVonBisZeit::CheckDateField(QLineEdit* edit) {
    if (edit->text().isEmpty())
        return;
    // The converted date is dropped; only success or failure matters. The refused text stays in
    // the field for correction.
    try {
        classlib::strToDate(edit->text());
    } catch (...) {
        classlib::beep();
        inform(QStringLiteral(
            " Bitte geben Sie ein gültiges Datum (z.B. 1.1.95 oder 18.04.1971) ein"));
        edit->setFocus(Qt::OtherFocusReason);
    }
}

void TVonBisZeit::VonEditExit() {
    CheckDateField(ui.VonEdit);
}

void TVonBisZeit::BisEditExit() {
    CheckDateField(ui.BisEdit);
}

void TVonBisZeit::Refuse(bool& canClose, const QString& message, QLineEdit* edit) {
    canClose = false;
    classlib::beep();
    inform(message);
    edit->setFocus(Qt::OtherFocusReason);
}

void TVonBisZeit::FormCloseQuery(bool& canClose) {
    // Read once, so both dates are measured against the same day. Today itself passes.
    const double today = classlib::todayNumber();
    if (GetVonWann() > today)
        Refuse(canClose,
               QStringLiteral(" Das Datum im Feld \"Von Wann :\" kann nicht größer als das "
                              "heutige Datum sein. "),
               ui.VonEdit);
    if (GetBisWann() > today)
        Refuse(canClose,
               QStringLiteral(" Das Datum im Feld \"Bis Wann :\" kann nicht größer als das "
                              "heutige Datum sein. "),
               ui.BisEdit);
    // An empty field counts as 0. With only the end date given, 0 is the start and the period
    // passes; with only a start date of, say, day 35000, 0 < 35000 refuses it. Two empty fields
    // pass.
    if (GetBisWann() < GetVonWann()) {
        Refuse(canClose,
               QStringLiteral(" Der Wert des Feldes \"Bis Wann :\" kann nicht kleiner sein als "
                              "der Wert des Feldes \"Von Wann :\" !"),
               ui.BisEdit);
        setModalResult(classlib::mrNone);
    }
}
