// The notice that the database engine must be installed first: eight lines
// on yellow, an OK button, no border icons.
#pragma once

#include "classlib/form.h"

#include "ui_bdeh.h"

class TBDEHinweis : public classlib::Form {
    Q_OBJECT
public:
    explicit TBDEHinweis(QWidget* parent = nullptr);

    Ui::BDEHinweis ui;
};

extern TBDEHinweis* BDEHinweis;
