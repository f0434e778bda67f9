// The engine of the process: started by DBIINITFN, stopped by DBIEXIT. It
// knows where the alias configuration lives, the aliases added for the
// session, and the open connections, one per table file.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dos/winini.h"
#include "engine/include/folixdb.h"
#include "engine/src/aliases.h"
#include "engine/src/connection.h"
#include "engine/src/cursor.h"
#include "engine/src/filestamp.h"
#include "engine/src/query.h"
#include "engine/src/status.h"

namespace fdb {

class Engine {
public:
    // The started engine, or null.
    static Engine* instance();
    // REQUIRES: not started. version 119, env not null.
    static Status start(uint16_t version, const EngineEnvironment* env);
    static Status stop();

    // Path of the alias configuration file in use.
    const std::string& configPath() const { return configPath_; }

    Status addAlias(uint32_t config, const char* name, const char* driver, const char* params,
                    bool persistent);
    // The native directory of an alias, resolved now (DOS drives from WIN.INI).
    Status aliasDirectory(const std::string& name, std::string* dir);
    Status openTable(const std::string& alias, const std::string& file, bool readOnly,
                     std::unique_ptr<Cursor>* out);
    Status prepareQuery(const std::string& alias, const std::string& sql,
                        std::unique_ptr<Query>* out);
    // Lets go of the caches of every open connection (Connection::releaseMemory).
    void releaseMemory();

private:
    Engine() = default;
    Status findAlias(const std::string& name, Alias* out);
    // WIN.INI and the stored aliases, read again only when their file changed.
    const win::IniFile& winIni();
    Status storedAliases(const std::vector<Alias>** out);
    // The native directory of an alias's directory text (a DOS path or a
    // native one), resolved again when WIN.INI changed or the directory
    // found before is no directory any more; with `trustFound`, a directory
    // found before is taken without a look (*found set), and the caller
    // asks again without it should the directory be gone.
    std::optional<std::string> resolveDirectory(const std::string& text, bool trustFound,
                                                bool* found);
    Status directoryOf(const std::string& alias, bool trustFound, std::string* dir, bool* cached);
    // The connection to `file` in the directory of `alias`, checked.
    Status openInAlias(const std::string& alias, const std::string& file, bool readOnly,
                       std::shared_ptr<Connection>* conn, TableDef* def);
    // The connection to the table `table` in `dir`, checked, with its definition.
    Status openFile(const std::string& dir, const std::string& file, bool readOnly,
                    std::shared_ptr<Connection>* conn, TableDef* def);

    std::string configPath_;
    std::vector<Alias> sessionAliases_;
    std::map<std::string, std::weak_ptr<Connection>> connections_;
    std::string winIniPath_;
    FileStamp winIniStamp_;
    win::IniFile winIni_;
    uint64_t winIniGeneration_ = 0;
    FileStamp aliasStamp_;
    bool aliasesRead_ = false;
    std::vector<Alias> storedAliases_;
    struct ResolvedDirectory {
        uint64_t winIniGeneration = 0;
        std::string path;
    };
    std::map<std::string, ResolvedDirectory> resolved_; // by directory text
};

// The configuration file that an environment record selects: its IniFile
// when not empty, else WIN.INI [IDAPI] CONFIGFILE01, else IDAPI.CFG in the
// user's configuration directory.
Status configPathFor(const EngineEnvironment& env, std::string* out);

} // namespace fdb

namespace fdb {

// Opens the table `file` in the native directory `dir` without an alias
// and without the engine being started (tools and tests).
Status openTableInDirectory(const std::string& dir, const std::string& file, bool readOnly,
                            std::unique_ptr<Cursor>* out);

} // namespace fdb
