// Making a new table: NAME.DB with its field descriptions and indexes,
// and its companions.
#include "engine/src/tablefiles.h"

#include "engine/src/collation.h"
#include "engine/src/companions.h"

#include <cerrno>
#include <cstring>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace fdb {

namespace {

std::string createTableSql(const TableDef& def) {
    std::string sql = "CREATE TABLE " + quoted(def.name) + "(";
    for (std::size_t i = 0; i < def.fields.size(); ++i) {
        const FieldDef& f = def.fields[i];
        sql += (i ? ", " : "") + quoted(f.name) + " " + declaredType(f);
        if (f.kind == FDB_TEXT)
            sql += std::string(" COLLATE ") + kCollationName;
    }
    return sql + ")";
}

std::string createIndexSql(const TableDef& def, const std::string& name, const IndexDef& index,
                           bool unique) {
    std::string sql = std::string("CREATE ") + (unique ? "UNIQUE " : "") + "INDEX " + quoted(name) +
                      " ON " + quoted(def.name) + "(";
    for (std::size_t i = 0; i < index.fields.size(); ++i)
        sql += (i ? ", " : "") + quoted(def.fields[static_cast<std::size_t>(index.fields[i])].name);
    return sql + ")";
}

bool fileExists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

} // namespace

Status createTable(const std::string& dir, const TableDef& def, bool replace) {
    if (auto fault = checkDefinition(def); !fault.empty())
        return argumentError(fault);
    const std::string dbPath = dir + "/" + def.name + ".DB";
    if (!replace && fileExists(dbPath))
        return argumentError("Die Tabelle " + def.name + ".DB ist im Verzeichnis '" + dir +
                             "' schon vorhanden.");

    // Stale companions of an older table of that name go first.
    std::map<int, std::string> xg, yg;
    findSecondaryCompanions(dir, def.name, &xg, &yg);
    for (const auto* m : {&xg, &yg})
        for (const auto& [n, name] : *m)
            ::unlink((dir + "/" + name).c_str());

    std::string temp = dbPath + ".newXXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return Status::error(FDB_ERR_IO,
                             "Die Tabelle " + def.name +
                                 ".DB kann nicht angelegt werden: " + std::strerror(errno));
    ::fchmod(fd, 0644);
    ::close(fd);
    Status s = [&]() -> Status {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        auto fail = [&](int code) {
            Status e = Status::error(FDB_ERR_IO, "Die Tabelle " + def.name +
                                                     ".DB kann nicht angelegt werden (" +
                                                     sqlite3_errstr(code) + ").");
            sqlite3_close(db);
            return e;
        };
        if (rc != SQLITE_OK)
            return fail(rc);
        std::string sql = "PRAGMA application_id=" + std::to_string(kApplicationId) +
                          "; PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; BEGIN;"
                          "CREATE TABLE fdb_fields(pos INTEGER PRIMARY KEY, name TEXT NOT NULL, "
                          "kind TEXT NOT NULL, size INTEGER NOT NULL, required INTEGER NOT NULL);";
        for (std::size_t i = 0; i < def.fields.size(); ++i) {
            const FieldDef& f = def.fields[i];
            sql += "INSERT INTO fdb_fields VALUES(" + std::to_string(i) + ", '" + f.name + "', '" +
                   kindName(f.kind) + "', " + std::to_string(f.size) + ", " +
                   (f.required ? "1" : "0") + ");";
        }
        sql += createTableSql(def) + ";";
        if (!def.primaryKey.fields.empty())
            sql += createIndexSql(def, def.name + "_PX", def.primaryKey, true) + ";";
        for (std::size_t n = 0; n < def.secondary.size(); ++n)
            sql +=
                createIndexSql(def, def.name + "_XG" + std::to_string(n), def.secondary[n], false) +
                ";";
        sql += "COMMIT;";
        rc = registerGermanCollation(db);
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            return fail(rc);
        sqlite3_close(db);
        FDB_RETURN_IF_ERROR(writeCompanions(dir, def));
        if (::rename(temp.c_str(), dbPath.c_str()) != 0)
            return Status::error(FDB_ERR_IO,
                                 "Die Tabelle " + def.name +
                                     ".DB kann nicht angelegt werden: " + std::strerror(errno));
        return Status::ok();
    }();
    ::unlink((temp + "-journal").c_str());
    if (!s.isOk())
        ::unlink(temp.c_str());
    return s;
}

} // namespace fdb
