/*
 * Records the start directory and creates both forms before the loop, since clicks later change
 * directory and use the notice.
 */
#include "installer/setupmain.h"

#include "installer/bdeh.h"
#include "installer/t.h"

#include "classlib/application.h"

int SetupMain(classlib::Application& application) {
    application.setTitle(QStringLiteral("Setup"));
    SourceDir = ReadSourceDir();
    application.createForm(InstMain);
    application.createForm(BDEHinweis);
    return application.run();
}
