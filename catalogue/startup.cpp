#include "catalogue/startup.h"

#include "catalogue/aboutflx.h"
#include "catalogue/raviv.h"
#include "catalogue/runerr.h"
#include "catalogue/stat.h"
#include "catalogue/suchen.h"
#include "catalogue/suchsql.h"
#include "catalogue/ueber.h"
#include "catalogue/vonbis.h"
#include "catalogue/was.h"

#include "classlib/application.h"

#include <exception>

namespace folix {

void createForms(classlib::Application& application) {
    application.createForm(Dudoze);
    application.createForm(SuchenDlg);
    application.createForm(SuchErg);
    application.createForm(WasDrucken);
    application.createForm(UeSchrift);
    application.createForm(VonBisZeit);
    application.createForm(Statistik);
    application.createForm(AboutBox);
}

int runCatalogue(classlib::Application& application) {
    try {
        application.setTitle(QStringLiteral("Folix"));
        application.setHelpFile(QStringLiteral("FOLIX.HLP"));
        createForms(application);
        application.run();
    } catch (const std::exception&) {
        // The failure's own message is not shown: the form names the usual
        // cause, a missing or wrong alias.
        application.createForm(RunError);
        RunError->showModal();
    }
    return 0;
}

} // namespace folix
