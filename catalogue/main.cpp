// FOLIX: the book catalogue. Takes no arguments.
#include "catalogue/startup.h"

#include "classlib/application.h"
#include "classlib/session.h"

#include <QApplication>

#include <exception>

int main(int argc, char* argv[]) {
    QApplication qtApplication(argc, argv);
    classlib::Application application;
    try {
        classlib::startEngine(QStringLiteral("FOLIX"));
    } catch (const std::exception& e) {
        classlib::showFatalException(e);
        return 1;
    }
    const int code = folix::runCatalogue(application);
    // The forms close their tables before the engine stops.
    application.destroyForms();
    classlib::stopEngine();
    return code;
}
