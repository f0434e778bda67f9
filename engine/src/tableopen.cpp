// Finding a table file, and opening it with its checks, which run again
// only when the files they depend on have changed.
#include "engine/src/tablefiles.h"

#include "dos/dospath.h"
#include "engine/src/files.h"
#include "engine/src/sqlread.h"
#include "engine/src/text.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fdb {

namespace {

// What the definition of a table rests on inside its file: the file's
// application id, its schema and its field descriptions, as one text.
// Empty when they cannot be read (then the file is checked whole). Runs
// in a read transaction of its own unless `inTransaction`.
std::string definitionText(Connection& c, bool inTransaction) {
    std::string text;
    auto add = [&](sqlite3_stmt* s) {
        for (int i = 0; i < sqlite3_column_count(s); ++i)
            text += columnText(s, i) + '\x1f';
        text += '\x1e';
        return Status::ok();
    };
    const bool own = !inTransaction && !c.inBatch();
    if (own && !c.exec("BEGIN").isOk())
        return {};
    const bool read =
        queryRows(c, "PRAGMA application_id", nullptr, add).isOk() &&
        queryRows(c, "SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY name", nullptr,
                  add)
            .isOk() &&
        queryRows(c, "SELECT pos, name, kind, size, required FROM fdb_fields ORDER BY pos", nullptr,
                  add)
            .isOk();
    if (own)
        c.exec("COMMIT");
    return read ? text : std::string();
}

// Whether the directory and the companions are as the check found them.
bool companionsUnchanged(const Connection::TableCheck& check, const std::string& dir) {
    if (!unchangedSince(check.directory, stampOf(dir)))
        return false;
    for (std::size_t i = 0; i < check.companions.size(); ++i)
        if (!unchangedSince(check.companionStamps[i], stampOf(check.companions[i])))
            return false;
    return true;
}

// Whether the last check still holds: the companions and the directory
// unchanged, and the table file unchanged or changed in its rows only (its
// schema and field descriptions as they were). The stamp of the file then
// follows it.
Status checkStillHolds(Connection& c, const std::string& dir, const FileStamp& file, bool* holds) {
    Connection::TableCheck& check = c.tableCheck();
    *holds = false;
    if (!check.done || !companionsUnchanged(check, dir))
        return Status::ok();
    if (unchangedSince(check.file, file)) {
        *holds = true;
        return Status::ok();
    }
    const std::string definition = definitionText(c, false);
    if (!definition.empty() && definition == check.definition) {
        check.file = file;
        *holds = true;
    }
    return Status::ok();
}

// Reads and checks the definition in one read transaction, so that the
// checks see one state of the file. The stamps are taken before: a change
// while the check runs shows at the next open.
Status checkTable(Connection& c, const std::string& dir, const std::string& table,
                  const FileStamp& file) {
    Connection::TableCheck check;
    check.file = file;
    check.directory = stampOf(dir);
    const bool own = !c.inBatch();
    if (own)
        FDB_RETURN_IF_ERROR(c.exec("BEGIN"));
    Status s = readTableDefinition(c, dir, table, &check.def, &check.companions);
    if (s.isOk())
        check.definition = definitionText(c, true);
    if (own)
        c.exec("COMMIT");
    FDB_RETURN_IF_ERROR(s);
    // A companion changed between its reading and this stamp is read again
    // at the next open: its stamp is not older than the change.
    for (const auto& path : check.companions)
        check.companionStamps.push_back(stampOf(path));
    check.done = true;
    c.tableCheck() = std::move(check);
    // Statements prepared against the files as they were go.
    c.dropQueryStatements();
    return Status::ok();
}

} // namespace

Status tableNameOf(const std::string& fileName, std::string* tableName) {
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
    return Status::ok();
}

Status locateTable(const std::string& dir, const std::string& fileName, std::string* dbPath,
                   std::string* tableName) {
    FDB_RETURN_IF_ERROR(tableNameOf(fileName, tableName));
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

Status openTableFile(const std::string& dir, const std::string& file, const Connector& connect,
                     std::shared_ptr<Connection>* conn, TableDef* def) {
    std::string dbPath, table;
    FDB_RETURN_IF_ERROR(tableNameOf(file, &table));
    // The file as named first (one look serves for the stamp), else the
    // one whose name differs only by case.
    dbPath = dir + "/" + table + ".DB";
    FileStamp stamp = stampOf(dbPath);
    if (!stamp.exists) {
        FDB_RETURN_IF_ERROR(locateTable(dir, file, &dbPath, &table));
        stamp = stampOf(dbPath);
    }
    std::shared_ptr<Connection> c;
    FDB_RETURN_IF_ERROR(connect(dbPath, stamp, &c));
    const std::string tableDir = directoryOf(dbPath);
    bool holds = false;
    FDB_RETURN_IF_ERROR(checkStillHolds(*c, tableDir, stamp, &holds));
    if (!holds)
        FDB_RETURN_IF_ERROR(checkTable(*c, tableDir, table, stamp));
    *def = c->tableCheck().def;
    *conn = std::move(c);
    return Status::ok();
}

} // namespace fdb
