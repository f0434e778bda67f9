// The search criteria dialog: author, subject, publisher and location from
// the lookup tables, free fields for book index, book number, ISBN, year and
// title, and the purchase date and price ranges. It checks its number and
// date fields when they are left and refuses to close with a range given on
// one side only or reversed. It keeps no criteria of its own: the search
// reads its fields and range getters after it closed.
#pragma once

#include "classlib/form.h"

#include "ui_suchen.h"

namespace classlib {
class DataSource;
class Table;
} // namespace classlib

class TSuchenDlg : public classlib::Form {
    Q_OBJECT
public:
    // Loads the form and opens its four lookup tables read-only (throws when
    // one of them cannot be opened).
    explicit TSuchenDlg(QWidget* parent = nullptr);
    ~TSuchenDlg() override;

    Ui::SuchenDlg ui;

    classlib::DataSource* SuchAutorSource = nullptr;
    classlib::DataSource* SuchSachgebietSource = nullptr;
    classlib::DataSource* SuchStandortSource = nullptr;
    classlib::DataSource* SuchVerlagSource = nullptr;
    classlib::Table* SuchAutor = nullptr;
    classlib::Table* SuchSachgebiet = nullptr;
    classlib::Table* SuchStandort = nullptr;
    classlib::Table* SuchVerlag = nullptr;

    void FormActivate();
    void BuchindexLookupExit();
    void JahrLookupExit();
    void VonDEditExit();
    void BisDEditExit();
    void VonPEditExit();
    void BisPEditExit();
    void FormCloseQuery(bool& canClose);

    // The range bounds, read from their fields at every call: a day number
    // or a price, 0 for an empty field. Throw classlib::ConvertError for a
    // text that does not convert.
    double GetVonDatum() const;
    double GetBisDatum() const;
    double GetVonPreis() const;
    double GetBisPreis() const;

private:
    void bindHandlers();
};

extern TSuchenDlg* SuchenDlg;
