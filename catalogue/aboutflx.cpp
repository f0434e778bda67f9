#include "catalogue/aboutflx.h"

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(QWidget* parent) : classlib::Form(parent) {
    // The picture is a resource of this library.
    Q_INIT_RESOURCE(folix);
    ui.setupUi(this);
    finishLoading();
    setActiveControl(ui.OKButton);
}
