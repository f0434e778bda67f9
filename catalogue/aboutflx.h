// The About box: the program's picture, name and version, and an OK button.
#pragma once

#include "classlib/form.h"

#include "ui_aboutflx.h"

class TAboutBox : public classlib::Form {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    Ui::AboutBox ui;
};

extern TAboutBox* AboutBox;
