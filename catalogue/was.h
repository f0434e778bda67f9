// The print-extent dialog: short lines (author, title, location) or every
// field of each book. The choice stays from one print to the next.
#pragma once

#include "classlib/form.h"

#include "ui_was.h"

class TWasDrucken : public classlib::Form {
    Q_OBJECT
public:
    explicit TWasDrucken(QWidget* parent = nullptr);

    Ui::WasDrucken ui;

    void DruckTeilClick();
    void DruckAllesClick();
};

extern TWasDrucken* WasDrucken;
