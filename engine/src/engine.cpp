/*
 * Keeps the one engine of the process and turns alias names into open tables and queries. Starting
 * it settles the path of the configuration file; a later open looks up the alias, resolves its
 * directory by the rules of WIN.INI and opens the file there. WIN.INI and the stored aliases are
 * kept in memory and read again when their file stamps change, while a resolved directory is tied
 * to the WIN.INI generation it came from. Connections are shared per file through weak references,
 * so the cursors and queries using them keep them open, not the engine. The last function opens a
 * table without any of this state.
 */
#include "engine/src/engine.h"

#include "dos/dospath.h"
#include "dos/winini.h"
#include "engine/src/files.h"
#include "engine/src/tablefiles.h"
#include "engine/src/text.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sys/stat.h>

namespace fdb {

namespace {

// The null pointer is the "not started" state that start, stop and instance go by.
std::unique_ptr<Engine>& theEngine() {
    static std::unique_ptr<Engine> engine;
    return engine;
}

// A text field of the environment record: zero-ended inside its width.
bool recordText(const char* field, std::size_t width, std::string* out) {
    // strnlen returns the width itself when it meets no zero. In a field of 4 bytes "abc" with its
    // zero passes, while four letters without one are refused.
    const std::size_t n = strnlen(field, width);
    if (n == width)
        return false;
    out->assign(field, n);
    return true;
}

} // namespace

Status configPathFor(const EngineEnvironment& env, std::string* out) {
    std::string iniFile, workDir, language, client;
    // All four texts must be ended, although only the first two help to find the path.
    if (!recordText(env.IniFile, sizeof env.IniFile, &iniFile) ||
        !recordText(env.WorkDir, sizeof env.WorkDir, &workDir) ||
        !recordText(env.Language, sizeof env.Language, &language) ||
        !recordText(env.ClientName, sizeof env.ClientName, &client))
        return Status::error(FDB_ERR_ENVIRONMENT,
                             "Die Startdaten der Datenbank-Engine sind unbrauchbar (ein Text ist "
                             "nicht abgeschlossen).");
    const win::IniFile ini = win::winIni();
    if (!iniFile.empty()) {
        std::string base;
        // A working directory that does not resolve leaves the base empty, just as if none had
        // been given.
        if (!workDir.empty())
            base = win::resolveDosPath(workDir, ini).value_or("");
        auto p = win::resolveDosPath(iniFile, ini, base);
        if (!p)
            return Status::error(FDB_ERR_ENVIRONMENT, "Die Konfigurationsdatei '" + iniFile +
                                                          "' ist kein gültiger Pfad.");
        *out = *p;
        return Status::ok();
    }
    // An empty entry counts as a missing one and leads to the default path.
    if (auto v = ini.value("IDAPI", "CONFIGFILE01"); v && !v->empty()) {
        auto p = win::resolveDosPath(*v, ini);
        if (!p)
            return Status::error(FDB_ERR_CONFIG, "Die Konfigurationsdatei '" + *v +
                                                     "' aus WIN.INI ist kein gültiger Pfad.");
        *out = *p;
        return Status::ok();
    }
    *out = win::userConfigDir() + "/IDAPI.CFG";
    return Status::ok();
}

// Null before start and after stop. The engine stays owned here, so a pointer kept by a caller
// dangles once stop has run.
Engine* Engine::instance() {
    return theEngine().get();
}

Status Engine::start(uint16_t version, const EngineEnvironment* env) {
    if (theEngine())
        return Status::error(FDB_ERR_STARTED, "Die Datenbank-Engine ist schon gestartet.");
    if (version != FDB_INTERFACE_VERSION)
        return Status::error(FDB_ERR_VERSION, "Die Schnittstellenversion " +
                                                  std::to_string(version) +
                                                  " wird von der Datenbank-Engine nicht "
                                                  "unterstützt.");
    if (!env)
        return Status::error(FDB_ERR_ENVIRONMENT, "Die Startdaten der Datenbank-Engine fehlen.");
    // The engine is published only after its path is known, so a failed start leaves none behind
    // and can be repeated.
    std::unique_ptr<Engine> e(new Engine());
    FDB_RETURN_IF_ERROR(configPathFor(*env, &e->configPath_));
    theEngine() = std::move(e);
    return Status::ok();
}

Status Engine::stop() {
    if (!theEngine())
        return Status::error(FDB_ERR_NOT_STARTED, "Die Datenbank-Engine ist nicht gestartet.");
    theEngine().reset();
    return Status::ok();
}

// Session aliases come first, and a hit among them does not touch the configuration file. `out` is
// written only when the alias is found.
Status Engine::findAlias(const std::string& name, Alias* out) {
    for (const auto& a : sessionAliases_) {
        if (sameName(a.name, name)) {
            *out = a;
            return Status::ok();
        }
    }
    const std::vector<Alias>* stored = nullptr;
    FDB_RETURN_IF_ERROR(storedAliases(&stored));
    for (const auto& a : *stored) {
        if (sameName(a.name, name)) {
            *out = a;
            return Status::ok();
        }
    }
    return Status::error(FDB_ERR_NO_ALIAS, "Der Alias '" + name + "' ist unbekannt.");
}

const win::IniFile& Engine::winIni() {
    const std::string path = win::winIniPath();
    // The stamp is taken before the file is loaded: a change during the load then differs from the
    // stored stamp at the next call and causes another read.
    const FileStamp stamp = stampOf(path);
    if (path != winIniPath_ || !unchangedSince(winIniStamp_, stamp)) {
        winIni_ = win::IniFile::load(path);
        winIniPath_ = path;
        winIniStamp_ = stamp;
        // Outdates the directories in resolved_, since their paths were worked out with the former
        // content.
        ++winIniGeneration_;
    }
    return winIni_;
}

Status Engine::storedAliases(const std::vector<Alias>** out) {
    const FileStamp stamp = stampOf(configPath_);
    if (!aliasesRead_ || !unchangedSince(aliasStamp_, stamp)) {
        // Stays false when loading fails, so the next call reads the file again even if its stamp
        // is the same. The list handed out is the member itself and changes with a later reload.
        aliasesRead_ = false;
        FDB_RETURN_IF_ERROR(loadAliases(configPath_, &storedAliases_));
        aliasStamp_ = stamp;
        aliasesRead_ = true;
    }
    *out = &storedAliases_;
    return Status::ok();
}

// `found` tells that the path came from the cache, not that the directory exists. With
// `trustFound` a cached path is returned without asking the file system. A valid path to a missing
// directory is returned too; only text that does not resolve gives nullopt.
std::optional<std::string> Engine::resolveDirectory(const std::string& text, bool trustFound,
                                                    bool* found) {
    *found = false;
    const win::IniFile& ini = winIni();
    if (auto it = resolved_.find(text); it != resolved_.end()) {
        if (it->second.winIniGeneration == winIniGeneration_) {
            struct stat st;
            if (trustFound || (::stat(it->second.path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))) {
                *found = true;
                return it->second.path;
            }
        }
        // Reached when WIN.INI has changed since or the directory has vanished; the text is then
        // resolved afresh.
        resolved_.erase(it);
    }
    auto path = win::resolveDosPath(text, ini);
    if (!path)
        return std::nullopt;
    // Only existing directories are remembered, so one that is created later is found by a new
    // resolution.
    struct stat st;
    if (::stat(path->c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        resolved_[text] = {winIniGeneration_, *path};
    return path;
}

Status Engine::addAlias(uint32_t config, const char* name, const char* driver, const char* params,
                        bool persistent) {
    if (config != 0)
        return argumentError("Unbekannte Konfiguration.");
    // A null or empty driver passes as well as the two known names.
    if (driver && *driver && !sameName(driver, "STANDARD") && !sameName(driver, "PARADOX"))
        return Status::error(FDB_ERR_DRIVER,
                             "Der Treiber '" + std::string(driver) + "' ist unbekannt.");
    Alias alias;
    alias.name = name ? name : "";
    FDB_RETURN_IF_ERROR(checkAliasName(alias.name));
    FDB_RETURN_IF_ERROR(directoryFromParams(params, &alias.directory));
    // Only checks that the text resolves. The alias keeps it as given, and each lookup resolves it
    // under the WIN.INI of that moment.
    if (!win::resolveDosPath(alias.directory, winIni()))
        return argumentError("'" + alias.directory +
                             "' ist kein gültiges Verzeichnis für einen Alias.");
    Alias existing;
    Status found = findAlias(alias.name, &existing);
    if (found.isOk())
        return Status::error(FDB_ALIAS_EXISTS,
                             "Der Alias '" + alias.name + "' ist schon vorhanden.");
    // Only "no such alias" proves the name free. Any other failure, such as stored aliases that
    // could not be loaded, ends the call before something is added.
    if (found.code() != FDB_ERR_NO_ALIAS)
        return found;
    if (!persistent) {
        // Lives in memory only and is gone when the engine stops.
        sessionAliases_.push_back(alias);
        return Status::ok();
    }
    return appendAlias(configPath_, alias);
}

Status Engine::aliasDirectory(const std::string& name, std::string* dir) {
    bool cached = false;
    return directoryOf(name, false, dir, &cached);
}

Status Engine::directoryOf(const std::string& name, bool trustFound, std::string* dir,
                           bool* cached) {
    Alias alias;
    FDB_RETURN_IF_ERROR(findAlias(name, &alias));
    auto resolved = resolveDirectory(alias.directory, trustFound, cached);
    // No file of a longer path can be opened; callers' buffers of
    // FDB_PATH_SIZE bytes take every directory handed out.
    if (!resolved || resolved->size() >= FDB_PATH_SIZE)
        return Status::error(FDB_ERR_NO_ALIAS, "Das Verzeichnis '" + alias.directory +
                                                   "' des Alias '" + name +
                                                   "' ist nicht erreichbar.");
    *dir = *resolved;
    return Status::ok();
}

void Engine::releaseMemory() {
    // Entries whose connection has already closed give a null pointer and are skipped.
    for (auto& [key, weak] : connections_)
        if (std::shared_ptr<Connection> c = weak.lock())
            c->releaseMemory();
}

Status Engine::openFile(const std::string& dir, const std::string& file, bool readOnly,
                        std::shared_ptr<Connection>* conn, TableDef* def) {
    return openTableFile(
        dir, file,
        [&](const std::string& dbPath, const FileStamp& stamp,
            std::shared_ptr<Connection>* out) -> Status {
            // One connection per file, known by device and inode: a file
            // replaced since (a restored copy) gets a connection of its own.
            const std::string key =
                stamp.exists ? std::to_string(stamp.device) + ":" + std::to_string(stamp.inode)
                             : dbPath;
            // Stays null when the file was never opened or its last user has gone, which leads to
            // a new connection below.
            std::shared_ptr<Connection> c;
            if (auto it = connections_.find(key); it != connections_.end())
                c = it->second.lock();
            // A writable connection also serves read-only requests, but not the other way round.
            // The new writable one then takes over the map entry, while users of the read-only one
            // keep theirs.
            if (!c || (c->readOnly() && !readOnly)) {
                FDB_RETURN_IF_ERROR(Connection::open(dbPath, readOnly, &c));
                connections_[key] = c;
            }
            *out = std::move(c);
            return Status::ok();
        },
        conn, def);
}

Status Engine::openInAlias(const std::string& alias, const std::string& file, bool readOnly,
                           std::shared_ptr<Connection>* conn, TableDef* def) {
    std::string dir;
    bool cached = false;
    // Trusts a remembered directory to spare a file system check on each open; the retry below
    // makes up for a directory that has moved.
    FDB_RETURN_IF_ERROR(directoryOf(alias, true, &dir, &cached));
    Status s = openFile(dir, file, readOnly, conn, def);
    // Without `cached` the directory was resolved just now, so a second search would bring nothing
    // new.
    if (s.code() == FDB_ERR_NO_TABLE && cached) {
        // The directory found before may be gone: find it anew.
        FDB_RETURN_IF_ERROR(directoryOf(alias, false, &dir, &cached));
        s = openFile(dir, file, readOnly, conn, def);
    }
    return s;
}

Status Engine::openTable(const std::string& alias, const std::string& file, bool readOnly,
                         std::unique_ptr<Cursor>* out) {
    std::shared_ptr<Connection> c;
    TableDef def;
    FDB_RETURN_IF_ERROR(openInAlias(alias, file, readOnly, &c, &def));
    return Cursor::openTable(std::move(c), std::move(def), readOnly, out);
}

Status Engine::prepareQuery(const std::string& alias, const std::string& sql,
                            std::unique_ptr<Query>* out) {
    std::shared_ptr<Connection> c;
    TableDef def;
    // A query has no table argument, so this fixed table decides which connection it runs on and
    // supplies the definition passed to prepare. Without it in the alias directory no query can be
    // prepared.
    FDB_RETURN_IF_ERROR(openInAlias(alias, "RAVIV.DB", true, &c, &def));
    return Query::prepare(std::move(c), def, sql, out);
}

} // namespace fdb

namespace fdb {

// Needs no started engine and no alias. Each call opens a connection of its own, which is not
// entered in the engine's map and so is not shared with cursors opened there.
Status openTableInDirectory(const std::string& dir, const std::string& file, bool readOnly,
                            std::unique_ptr<Cursor>* out) {
    std::shared_ptr<Connection> c;
    TableDef def;
    FDB_RETURN_IF_ERROR(openTableFile(
        dir, file,
        [&](const std::string& dbPath, const FileStamp&, std::shared_ptr<Connection>* conn) {
            return Connection::open(dbPath, readOnly, conn);
        },
        &c, &def));
    return Cursor::openTable(std::move(c), std::move(def), readOnly, out);
}

} // namespace fdb
