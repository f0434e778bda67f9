#include "installer/setupmain.h"

#include "installer/bdeh.h"
#include "installer/t.h"

#include "classlib/application.h"

#include <QGuiApplication>

int SetupMain(classlib::Application& application) {
    application.setTitle(QStringLiteral("Setup"));
    // The title names the error boxes only; the window captions stay as
    // the forms give them, without the title appended.
    QGuiApplication::setApplicationDisplayName(QString());
    SourceDir = ReadSourceDir();
    application.createForm(InstMain);
    application.createForm(BDEHinweis);
    return application.run();
}
