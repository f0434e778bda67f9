// The start-up failure form: points the user to the alias FOLIX and to
// README.WRI; its OK button closes it.
#pragma once

#include "classlib/form.h"

#include "ui_runerr.h"

class TRunError : public classlib::Form {
    Q_OBJECT
public:
    explicit TRunError(QWidget* parent = nullptr);

    Ui::RunError ui;
};

// Set only when the start-up failed.
extern TRunError* RunError;
