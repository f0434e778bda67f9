#include "catalogue/runerr.h"

TRunError* RunError = nullptr;

TRunError::TRunError(QWidget* parent) : classlib::Form(parent) {
    ui.setupUi(this);
    finishLoading();
}
