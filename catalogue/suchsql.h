// The search result form: runs the search query with its parameter values,
// lists the books found by author and title, says when nothing was found,
// and on closing hands the author and title of the current row back to the
// search.
#pragma once

#include "classlib/form.h"
#include "classlib/printing.h"

#include "ui_suchsql.h"

namespace classlib {
class DataSource;
class Query;
class Field;
} // namespace classlib

class TSuchErg : public classlib::Form {
    Q_OBJECT
public:
    explicit TSuchErg(QWidget* parent = nullptr);
    ~TSuchErg() override;

    Ui::SuchErg ui;

    classlib::DataSource* SuchAllesSource = nullptr;
    // The result query; its fourteen persistent fields start with Autor and
    // Titel, then the book record's other fields in their order.
    classlib::Query* suchAlles = nullptr;
    classlib::Field* suchAllesAutor = nullptr;
    classlib::Field* suchAllesTitel = nullptr;
    classlib::PrintDialog PrintDialog1{this};
    classlib::PrinterSetupDialog PrinterSetupDialog1{this};

    void FormShow();
    void FormActivate();
    void FormClose(classlib::CloseAction& action);
    void DruckButtonClick();
    void Button1Click();

private:
    void bindHandlers();
    void sizeColumns();
};

extern TSuchErg* SuchErg;
