#include "catalogue/startup.h"

#include "catalogue/aboutflx.h"
#include "catalogue/raviv.h"
#include "catalogue/runerr.h"
#include "catalogue/suchen.h"
#include "catalogue/suchsql.h"

#include "classlib/application.h"

#include <exception>

namespace folix {

int runCatalogue(classlib::Application& application) {
    try {
        application.setTitle(QStringLiteral("Folix"));
        application.setHelpFile(QStringLiteral("FOLIX.HLP"));
        application.createForm(Dudoze);
        application.createForm(SuchenDlg);
        application.createForm(SuchErg);
        application.createForm(AboutBox);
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
