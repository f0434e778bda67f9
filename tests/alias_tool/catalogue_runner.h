// A temporary catalogue and a runner whose programs run on its WIN.INI.
#pragma once

#include "tests/alias_tool/varnel_run.h"
#include "tests/support/temp_catalogue.h"

struct CatalogueRunner {
    // Options for a catalogue whose alias is not registered yet.
    static folix::test::TempCatalogue::Options unregistered() {
        folix::test::TempCatalogue::Options options;
        options.registerAlias = false;
        return options;
    }

    explicit CatalogueRunner(const folix::test::TempCatalogue::Options& options = unregistered())
        : catalogue(options) {
        runner.setWinIni(QString::fromStdString(catalogue.winIniPath()));
    }

    folix::test::TempCatalogue catalogue;
    VarnelRunner runner;
};
