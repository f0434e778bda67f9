#include "engine.h"

#include "dospath.h"
#include "files.h"
#include "tablefiles.h"
#include "text.h"
#include "winini.h"

#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace fdb {

namespace {

std::unique_ptr<Engine>& theEngine() {
    static std::unique_ptr<Engine> engine;
    return engine;
}

// A text field of the environment record: zero-ended inside its width.
bool recordText(const char* field, std::size_t width, std::string* out) {
    const std::size_t n = strnlen(field, width);
    if (n == width)
        return false;
    out->assign(field, n);
    return true;
}

// Identifies the present content of a file: device, inode, size, time of
// change; "-" when it does not exist.
std::string fileStamp(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return "-";
    return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + ":" +
           std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
           std::to_string(st.st_mtim.tv_nsec) + ":" + std::to_string(st.st_ctim.tv_nsec);
}

} // namespace

Status configPathFor(const EngineEnvironment& env, std::string* out) {
    std::string iniFile, workDir, language, client;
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
        if (!workDir.empty())
            base = win::resolveDosPath(workDir, ini).value_or("");
        auto p = win::resolveDosPath(iniFile, ini, base);
        if (!p)
            return Status::error(FDB_ERR_ENVIRONMENT, "Die Konfigurationsdatei '" + iniFile +
                                                          "' ist kein gültiger Pfad.");
        *out = *p;
        return Status::ok();
    }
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
    const std::string stamp = path + "|" + fileStamp(path);
    if (stamp != winIniStamp_) {
        winIni_ = win::IniFile::load(path);
        winIniStamp_ = stamp;
    }
    return winIni_;
}

Status Engine::storedAliases(const std::vector<Alias>** out) {
    const std::string stamp = fileStamp(configPath_);
    if (stamp != aliasStamp_ || stamp == "-") {
        aliasStamp_.clear();
        FDB_RETURN_IF_ERROR(loadAliases(configPath_, &storedAliases_));
        aliasStamp_ = stamp;
    }
    *out = &storedAliases_;
    return Status::ok();
}

Status Engine::addAlias(uint32_t config, const char* name, const char* driver, const char* params,
                        bool persistent) {
    if (config != 0)
        return argumentError("Unbekannte Konfiguration.");
    if (driver && *driver && !sameName(driver, "STANDARD") && !sameName(driver, "PARADOX"))
        return Status::error(FDB_ERR_DRIVER,
                             "Der Treiber '" + std::string(driver) + "' ist unbekannt.");
    Alias alias;
    alias.name = name ? name : "";
    FDB_RETURN_IF_ERROR(checkAliasName(alias.name));
    FDB_RETURN_IF_ERROR(directoryFromParams(params, &alias.directory));
    if (!win::resolveDosPath(alias.directory, winIni()))
        return argumentError("'" + alias.directory +
                             "' ist kein gültiges Verzeichnis für einen Alias.");
    Alias existing;
    Status found = findAlias(alias.name, &existing);
    if (found.isOk())
        return Status::error(FDB_ALIAS_EXISTS,
                             "Der Alias '" + alias.name + "' ist schon vorhanden.");
    if (found.code() != FDB_ERR_NO_ALIAS)
        return found;
    if (!persistent) {
        sessionAliases_.push_back(alias);
        return Status::ok();
    }
    return appendAlias(configPath_, alias);
}

Status Engine::aliasDirectory(const std::string& name, std::string* dir) {
    Alias alias;
    FDB_RETURN_IF_ERROR(findAlias(name, &alias));
    auto resolved = win::resolveDosPath(alias.directory, winIni());
    if (!resolved)
        return Status::error(FDB_ERR_NO_ALIAS, "Das Verzeichnis '" + alias.directory +
                                                   "' des Alias '" + name +
                                                   "' ist nicht erreichbar.");
    *dir = *resolved;
    return Status::ok();
}

void Engine::releaseMemory() {
    for (auto& [key, weak] : connections_)
        if (std::shared_ptr<Connection> c = weak.lock())
            c->releaseMemory();
}

Status Engine::openFile(const std::string& dir, const std::string& file, bool readOnly,
                        std::shared_ptr<Connection>* conn, TableDef* def) {
    return openTableFile(
        dir, file,
        [&](const std::string& dbPath, std::shared_ptr<Connection>* out) -> Status {
            // One connection per file, known by device and inode: a file
            // replaced since (a restored copy) gets a connection of its own.
            struct stat st;
            const std::string key =
                ::stat(dbPath.c_str(), &st) == 0
                    ? std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino)
                    : dbPath;
            std::shared_ptr<Connection> c;
            if (auto it = connections_.find(key); it != connections_.end())
                c = it->second.lock();
            if (!c || (c->readOnly() && !readOnly)) {
                FDB_RETURN_IF_ERROR(Connection::open(dbPath, readOnly, &c));
                connections_[key] = c;
            }
            *out = std::move(c);
            return Status::ok();
        },
        conn, def);
}

Status Engine::openTable(const std::string& alias, const std::string& file, bool readOnly,
                         std::unique_ptr<Cursor>* out) {
    std::string dir;
    FDB_RETURN_IF_ERROR(aliasDirectory(alias, &dir));
    std::shared_ptr<Connection> c;
    TableDef def;
    FDB_RETURN_IF_ERROR(openFile(dir, file, readOnly, &c, &def));
    return Cursor::openTable(std::move(c), std::move(def), readOnly, out);
}

Status Engine::prepareQuery(const std::string& alias, const std::string& sql,
                            std::unique_ptr<Query>* out) {
    std::string dir;
    FDB_RETURN_IF_ERROR(aliasDirectory(alias, &dir));
    std::shared_ptr<Connection> c;
    TableDef def;
    FDB_RETURN_IF_ERROR(openFile(dir, "RAVIV.DB", true, &c, &def));
    return Query::prepare(std::move(c), def, sql, out);
}

} // namespace fdb

namespace fdb {

Status openTableInDirectory(const std::string& dir, const std::string& file, bool readOnly,
                            std::unique_ptr<Cursor>* out) {
    std::shared_ptr<Connection> c;
    TableDef def;
    FDB_RETURN_IF_ERROR(openTableFile(
        dir, file,
        [&](const std::string& dbPath, std::shared_ptr<Connection>* conn) {
            return Connection::open(dbPath, readOnly, conn);
        },
        &c, &def));
    return Cursor::openTable(std::move(c), std::move(def), readOnly, out);
}

} // namespace fdb
