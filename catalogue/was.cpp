/*
 * Keeps DruckTeil and DruckAlles exclusive: each click handler checks its own button and unchecks
 * the other.
 */
#include "catalogue/was.h"

TWasDrucken* WasDrucken = nullptr;

TWasDrucken::TWasDrucken(QWidget* parent) : classlib::Form(parent) {
    ui.setupUi(this);
    finishLoading();
    setPosition(24, 88);
    setActiveControl(ui.BitBtn1);
    connect(ui.DruckTeil, &QRadioButton::clicked, this, [this] { DruckTeilClick(); });
    connect(ui.DruckAlles, &QRadioButton::clicked, this, [this] { DruckAllesClick(); });
}

// setChecked does not emit clicked, so neither handler sets off the other.
void TWasDrucken::DruckTeilClick() {
    ui.DruckTeil->setChecked(true);
    ui.DruckAlles->setChecked(false);
}

void TWasDrucken::DruckAllesClick() {
    ui.DruckAlles->setChecked(true);
    ui.DruckTeil->setChecked(false);
}
