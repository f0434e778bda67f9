// The report heading dialog: the heading of a printed list, at most 60
// characters, kept from one print to the next.
#pragma once

#include "classlib/form.h"

#include "ui_ueber.h"

class TUeSchrift : public classlib::Form {
    Q_OBJECT
public:
    explicit TUeSchrift(QWidget* parent = nullptr);

    Ui::UeSchrift ui;
};

extern TUeSchrift* UeSchrift;
