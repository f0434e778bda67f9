// The date-range dialog: the period of the purchase statistics, each date
// checked when its field is left and the period as a whole before closing.
#pragma once

#include "classlib/form.h"

#include "ui_vonbis.h"

class TVonBisZeit : public classlib::Form {
    Q_OBJECT
public:
    explicit TVonBisZeit(QWidget* parent = nullptr);

    Ui::VonBisZeit ui;

    // The period, read anew from the two fields at every call: an empty
    // field gives the day number 0; any other text is converted as a short
    // date (throws ConvertError "'%s' ist kein gültiges Datum").
    double GetVonWann() const;
    double GetBisWann() const;

    void FormActivate();
    void VonEditExit();
    void BisEditExit();
    void FormCloseQuery(bool& canClose);

private:
    // The exit check of one date field.
    void CheckDateField(QLineEdit* edit);
    // A failed close check: refuse, beep, message, focus into `edit`.
    void Refuse(bool& canClose, const QString& message, QLineEdit* edit);
};

extern TVonBisZeit* VonBisZeit;
