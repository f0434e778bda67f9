// SETUP: installs the catalogue from the directory it is started in.
#include "installer/setupmain.h"

#include "classlib/application.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication qtApplication(argc, argv);
    classlib::Application application;
    return SetupMain(application);
}
