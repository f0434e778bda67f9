#include "installer/bdeh.h"

#include "installer/formlook.h"

TBDEHinweis* BDEHinweis = nullptr;

TBDEHinweis::TBDEHinweis(QWidget* parent) : classlib::Form(parent) {
    ui.setupUi(this);
    finishLoading();
    setup::sizeLabels(this);
    // A single border with a caption, but no system menu and no close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setActiveControl(ui.okbut);
}
