/*
 * Places the heading dialog and makes USchrift its active control.
 */
#include "catalogue/ueber.h"

TUeSchrift* UeSchrift = nullptr;

TUeSchrift::TUeSchrift(QWidget* parent) : classlib::Form(parent) {
    ui.setupUi(this);
    finishLoading();
    setPosition(29, 190);
    setActiveControl(ui.USchrift);
}
