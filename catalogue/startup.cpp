#include "startup.h"

#include "aboutflx.h"
#include "raviv.h"
#include "runerr.h"
#include "stat.h"
#include "ueber.h"
#include "vonbis.h"
#include "was.h"

#include "classlib/application.h"

#include <exception>

namespace folix {

int runCatalogue(classlib::Application& application) {
    try {
        application.setTitle(QStringLiteral("Folix"));
        application.setHelpFile(QStringLiteral("FOLIX.HLP"));
        application.createForm(Dudoze);
        application.createForm(WasDrucken);
        application.createForm(UeSchrift);
        application.createForm(VonBisZeit);
        application.createForm(Statistik);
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
