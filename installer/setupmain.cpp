#include "setupmain.h"

#include "bdeh.h"
#include "t.h"

#include "classlib/application.h"

int SetupMain(classlib::Application& application) {
    application.setTitle(QStringLiteral("Setup"));
    SourceDir = ReadSourceDir();
    application.createForm(InstMain);
    application.createForm(BDEHinweis);
    return application.run();
}
