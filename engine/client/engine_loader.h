// Loads the database engine's shared library at run time and resolves its
// functions. Search order: the directory of the running program (never the
// current directory), each directory under DLLPATH in the WIN.INI section
// IDAPI (separated by ';'), then the system's search.
#pragma once

#include "engine/include/folixdb.h"

#include <string>

namespace win {

// The engine's entry points, resolved from the loaded library.
struct EngineApi {
#define FDB_API_ENTRY(name) decltype(&::name) name = nullptr;
#include "engine/client/engine_api_entries.inc"
#undef FDB_API_ENTRY
};

struct EngineLoadResult {
    bool ok = false;
    std::string path;    // file that was loaded
    std::string message; // why it failed (German)
};

// Loads the library once per process and fills `api`. Later calls return the
// same result without loading again.
EngineLoadResult loadEngine(EngineApi& api);

// The engine API of the process, after a successful loadEngine (else every
// pointer is null).
const EngineApi& engine();

} // namespace win
