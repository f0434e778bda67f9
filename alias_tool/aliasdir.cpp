// aliasdir NAME: prints the native directory that the engine's alias
// configuration gives the alias NAME, so that a script can tell whether
// VARNEL.EXE registered it. Not shipped; the run script uses it.
// Exit code 0: printed; 1: no such alias; 2: wrong arguments, or the engine
// could not start or read its configuration (its message on stderr).
#include "engine/include/folixdb.h"

#include <cstdio>
#include <cstring>

namespace {

void copyText(char* field, size_t size, const char* text) {
    std::memset(field, 0, size);
    std::strncpy(field, text, size - 1);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: aliasdir NAME\n");
        return 2;
    }
    EngineEnvironment environment;
    std::memset(&environment, 0, sizeof environment);
    environment.ForceLocalInit = 1;
    copyText(environment.ClientName, sizeof environment.ClientName, "aliasdir");
    if (DBIINITFN(FDB_INTERFACE_VERSION, &environment) != FDB_OK) {
        std::fprintf(stderr, "aliasdir: %s\n", fdb_errmsg());
        return 2;
    }
    // Alias directories are at most 255 bytes.
    char directory[1024] = {};
    const int result = fdb_alias_directory(argv[1], directory, sizeof directory);
    if (result != FDB_OK && result != FDB_ERR_NO_ALIAS)
        std::fprintf(stderr, "aliasdir: %s\n", fdb_errmsg());
    DBIEXIT();
    if (result == FDB_ERR_NO_ALIAS)
        return 1;
    if (result != FDB_OK)
        return 2;
    std::printf("%s\n", directory);
    return 0;
}
