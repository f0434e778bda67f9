#include "classlib/session.h"

#include "classlib/errors.h"

#include "engine/client/engine_loader.h"

#include <cstring>

namespace classlib {

namespace {

bool g_started = false;

EngineError initError(int code) {
    return EngineError(code, QStringLiteral("Bei der Initialisierung der Borland Database Engine "
                                            "ist ein Fehler aufgetreten (Fehler $%1)")
                                 .arg(code, 4, 16, QLatin1Char('0')));
}

} // namespace

void startEngine(const QString& clientName) {
    if (g_started)
        return;
    win::EngineApi api;
    const win::EngineLoadResult loaded = win::loadEngine(api);
    if (!loaded.ok || !api.DBIINITFN)
        throw initError(FDB_ERR_NOT_STARTED);
    EngineEnvironment env;
    std::memset(&env, 0, sizeof env);
    const QByteArray client = clientName.toUtf8().left(int(sizeof env.ClientName) - 1);
    std::memcpy(env.ClientName, client.constData(), size_t(client.size()));
    const int rc = api.DBIINITFN(FDB_INTERFACE_VERSION, &env);
    if (rc != FDB_OK)
        throw initError(rc);
    g_started = true;
}

void stopEngine() {
    if (!g_started)
        return;
    g_started = false;
    if (const auto& api = win::engine(); api.DBIEXIT)
        api.DBIEXIT();
}

bool engineStarted() {
    return g_started;
}

void releaseEngineMemory() {
    if (!g_started)
        return;
    if (const auto& api = win::engine(); api.fdb_release_memory)
        api.fdb_release_memory();
}

} // namespace classlib
