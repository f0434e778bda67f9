// Loads the engine's shared library with dlopen and resolves its entry
// points. The program's own directory comes first and the current directory
// is never searched, so that a library planted where the user happens to
// stand is never loaded.
#include "engine/client/engine_loader.h"

#include "dos/dospath.h"
#include "dos/winini.h"

#include <dlfcn.h>

#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>
#include <vector>

namespace win {

namespace {

struct LoadedEngine {
    EngineLoadResult result;
    EngineApi api;
};

// Splits a DLLPATH value at ';' into trimmed, non-empty entries.
std::vector<std::string> splitDllPath(const std::string& value) {
    std::vector<std::string> entries;
    size_t start = 0;
    while (start <= value.size()) {
        size_t end = value.find(';', start);
        if (end == std::string::npos)
            end = value.size();
        std::string entry = value.substr(start, end - start);
        const size_t first = entry.find_first_not_of(" \t");
        const size_t last = entry.find_last_not_of(" \t");
        if (first != std::string::npos)
            entries.push_back(entry.substr(first, last - first + 1));
        start = end + 1;
    }
    return entries;
}

// The files to try, in order; the last one is the bare name for the system's
// own search.
std::vector<std::string> candidateFiles() {
    std::vector<std::string> files;
    const std::string programDir = programDirectory();
    if (!programDir.empty())
        files.push_back(programDir + "/" + FDB_LIBRARY_NAME);

    const IniFile ini = winIni();
    for (const std::string& entry : splitDllPath(ini.get("IDAPI", "DLLPATH"))) {
        // Relative entries are refused (no base): they would name a
        // directory below the current one.
        const std::optional<std::string> dir = resolveDosPath(entry, ini);
        if (!dir)
            continue;
        if (std::optional<std::string> file = findInDirectory(*dir, FDB_LIBRARY_NAME))
            files.push_back(*file);
    }
    files.push_back(FDB_LIBRARY_NAME);
    return files;
}

// Resolves every entry point; on failure names the first one missing.
bool resolveEntries(void* handle, EngineApi& api, std::string& missing) {
#define FDB_API_ENTRY(name)                                                                        \
    api.name = reinterpret_cast<decltype(api.name)>(dlsym(handle, #name));                         \
    if (!api.name) {                                                                               \
        missing = #name;                                                                           \
        return false;                                                                              \
    }
#include "engine/client/engine_api_entries.inc"
#undef FDB_API_ENTRY
    return true;
}

// The file a handle was loaded from (for the bare name: what the system
// found).
std::string loadedFile(const EngineApi& api, const std::string& fallback) {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(api.DBIINITFN), &info) && info.dli_fname)
        return info.dli_fname;
    return fallback;
}

LoadedEngine load() {
    LoadedEngine loaded;
    std::string reason;
    for (const std::string& file : candidateFiles()) {
        const bool bareName = file == FDB_LIBRARY_NAME;
        std::error_code ec;
        if (!bareName && !std::filesystem::is_regular_file(file, ec))
            continue;
        void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            // A bare name that the system does not find just ends the search.
            if (!bareName) {
                const char* error = dlerror();
                reason = "Die Datei " + file + " konnte nicht geladen werden (" +
                         (error ? error : "unbekannter Fehler") + ").";
            }
            continue;
        }
        EngineApi api;
        std::string missing;
        if (!resolveEntries(handle, api, missing)) {
            reason =
                "Der Datei " + loadedFile(api, file) + " fehlt der Einsprungpunkt " + missing + ".";
            dlclose(handle);
            continue;
        }
        loaded.api = api;
        loaded.result.ok = true;
        loaded.result.path = loadedFile(api, file);
        return loaded;
    }
    loaded.result.message =
        "Die Database Engine (" + std::string(FDB_LIBRARY_NAME) + ") konnte nicht geladen werden.";
    if (!reason.empty())
        loaded.result.message += " " + reason;
    return loaded;
}

LoadedEngine& processEngine() {
    static LoadedEngine engine;
    return engine;
}

std::once_flag loadOnce;

} // namespace

EngineLoadResult loadEngine(EngineApi& api) {
    std::call_once(loadOnce, [] { processEngine() = load(); });
    api = processEngine().api;
    return processEngine().result;
}

const EngineApi& engine() {
    return processEngine().api;
}

} // namespace win
