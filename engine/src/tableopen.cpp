// Finding a table file, and opening it with its checks, which run again
// only when the files they depend on have changed.
#include "tablefiles.h"

#include "dospath.h"
#include "files.h"
#include "sqlread.h"
#include "text.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fdb {

namespace {

void appendStamp(std::string* out, const struct stat& st) {
    *out += std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + ":" +
            std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
            std::to_string(st.st_mtim.tv_nsec) + ";";
}

// What the checks of a table depend on: its schema, the directory's entries
// and the companions. Empty when something cannot be looked at.
Status filesStamp(Connection& c, const std::string& dir, const std::vector<std::string>& files,
                  std::string* out) {
    out->clear();
    std::string stamp;
    FDB_RETURN_IF_ERROR(queryRows(c, "PRAGMA schema_version", nullptr, [&](sqlite3_stmt* s) {
        stamp = std::to_string(sqlite3_column_int64(s, 0)) + ";";
        return Status::ok();
    }));
    struct stat st;
    if (::stat(dir.c_str(), &st) != 0)
        return Status::ok();
    appendStamp(&stamp, st);
    for (const auto& f : files) {
        if (::stat(f.c_str(), &st) != 0)
            return Status::ok();
        appendStamp(&stamp, st);
    }
    *out = std::move(stamp);
    return Status::ok();
}

} // namespace

Status locateTable(const std::string& dir, const std::string& fileName, std::string* dbPath,
                   std::string* tableName) {
    if (fileName.empty() || fileName.find_first_of("/\\:") != std::string::npos ||
        fileName.find('\0') != std::string::npos || fileName.size() > 64)
        return argumentError("'" + fileName + "' ist kein gültiger Tabellenname.");
    std::string base = fileName;
    const auto dot = base.find('.');
    if (dot != std::string::npos) {
        if (!sameName(base.substr(dot), ".db"))
            return argumentError("'" + fileName + "' ist kein gültiger Tabellenname.");
        base = base.substr(0, dot);
    }
    const bool plain = !base.empty() && base.size() <= FDB_MAX_TABLE_NAME &&
                       std::all_of(base.begin(), base.end(), [](char ch) {
                           return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') ||
                                  (ch >= '0' && ch <= '9') || ch == '_' || ch == '-' || ch == '$';
                       });
    if (!plain)
        return argumentError("'" + fileName + "' ist kein gültiger Tabellenname.");
    *tableName = asciiUpper(base);
    auto found = win::findInDirectory(dir, *tableName + ".DB");
    if (!found)
        return Status::error(FDB_ERR_NO_TABLE, "Die Tabelle " + *tableName +
                                                   ".DB wurde im Verzeichnis '" + dir +
                                                   "' nicht gefunden.");
    *dbPath = *found;
    return Status::ok();
}

Status checkSqliteHeader(const std::string& dbPath) {
    const std::string name = baseName(dbPath);
    struct stat st;
    if (::stat(dbPath.c_str(), &st) != 0)
        return Status::error(FDB_ERR_NO_TABLE, "Die Tabelle " + name + " wurde nicht gefunden.");
    if (!S_ISREG(st.st_mode))
        return badTable("Die Tabelle " + name + " ist keine Datei.");
    const int fd = ::open(dbPath.c_str(), O_RDONLY);
    if (fd < 0)
        return Status::error(FDB_ERR_IO, "Die Tabelle " + name +
                                             " kann nicht gelesen werden: " + std::strerror(errno));
    char head[16] = {};
    const ssize_t n = ::read(fd, head, sizeof head);
    ::close(fd);
    if (n != static_cast<ssize_t>(sizeof head) ||
        std::memcmp(head, "SQLite format 3", sizeof head) != 0)
        return badTable("Die Datei " + name + " ist keine Tabelle dieses Programms.");
    return Status::ok();
}

Status openTableFile(
    const std::string& dir, const std::string& file,
    const std::function<Status(const std::string& dbPath, std::shared_ptr<Connection>*)>& connect,
    std::shared_ptr<Connection>* conn, TableDef* def) {
    std::string dbPath, table;
    FDB_RETURN_IF_ERROR(locateTable(dir, file, &dbPath, &table));
    std::shared_ptr<Connection> c;
    FDB_RETURN_IF_ERROR(connect(dbPath, &c));
    const std::string tableDir = directoryOf(dbPath);
    std::string stamp;
    FDB_RETURN_IF_ERROR(filesStamp(*c, tableDir, c->checkedFiles(), &stamp));
    if (!stamp.empty() && stamp == c->checkedStamp()) {
        *def = c->checkedDefinition();
    } else {
        // One read transaction: the checks see one state of the file.
        const bool own = !c->inBatch();
        if (own)
            FDB_RETURN_IF_ERROR(c->exec("BEGIN"));
        std::vector<std::string> companions;
        Status s = readTableDefinition(*c, tableDir, table, def, &companions);
        if (own)
            c->exec("COMMIT");
        FDB_RETURN_IF_ERROR(s);
        FDB_RETURN_IF_ERROR(filesStamp(*c, tableDir, companions, &stamp));
        c->setChecked(*def, companions, stamp);
    }
    *conn = std::move(c);
    return Status::ok();
}

} // namespace fdb
