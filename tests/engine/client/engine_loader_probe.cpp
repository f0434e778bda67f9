// Loads the engine the way every program does and reports what happened:
// "loaded PATH" or "failed MESSAGE", then whether a second call agreed.
#include "engine/client/engine_loader.h"

#include <cstdio>

int main() {
    win::EngineApi first;
    const win::EngineLoadResult result = win::loadEngine(first);
    if (result.ok)
        std::printf("loaded %s\n", result.path.c_str());
    else
        std::printf("failed %s\n", result.message.c_str());

    win::EngineApi second;
    const win::EngineLoadResult again = win::loadEngine(second);
    const bool same = again.ok == result.ok && again.path == result.path &&
                      second.DBIINITFN == first.DBIINITFN &&
                      win::engine().fdb_query_run == first.fdb_query_run;
    std::printf("second call %s\n", same ? "same" : "different");
    if (result.ok)
        std::printf("engine says %s\n", first.fdb_errmsg());
    return 0;
}
