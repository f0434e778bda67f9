#include "engine/src/connection.h"

#include "engine/src/collation.h"
#include "engine/src/files.h"
#include "engine/src/tablefiles.h"

namespace fdb {

Status Connection::open(const std::string& path, bool readOnly, std::shared_ptr<Connection>* out) {
    FDB_RETURN_IF_ERROR(checkSqliteHeader(path));
    std::shared_ptr<Connection> c(new Connection());
    c->path_ = path;
    c->fileName_ = baseName(path);
    c->readOnly_ = readOnly;
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) |
                      SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_PRIVATECACHE;
    int rc = sqlite3_open_v2(path.c_str(), &c->db_, flags, nullptr);
    if (rc != SQLITE_OK)
        return c->error(rc);
    sqlite3_extended_result_codes(c->db_, 1);
    if (!readOnly && sqlite3_db_readonly(c->db_, "main") == 1)
        return Status::error(FDB_ERR_READ_ONLY,
                             "Die Tabelle " + c->fileName_ + " ist schreibgeschützt.");
    sqlite3_busy_timeout(c->db_, 2000);
    rc = registerGermanCollation(c->db_);
    if (rc != SQLITE_OK)
        return c->error(rc);
    sqlite3_set_authorizer(c->db_, &Connection::authorize, c.get());
    // Only the rollback journal keeps a table one file that works on
    // read-only media; a file in another journal mode is not ours.
    sqlite3_stmt* mode = nullptr;
    FDB_RETURN_IF_ERROR(c->prepare("PRAGMA journal_mode", &mode));
    {
        StatementUse use(mode);
        rc = sqlite3_step(mode);
        if (rc != SQLITE_ROW)
            return c->error(rc);
        const auto* m = reinterpret_cast<const char*>(sqlite3_column_text(mode, 0));
        const std::string journal = m ? m : "";
        if (journal == "wal")
            return badTable("Die Tabelle " + c->fileName_ +
                            " verwendet ein Protokoll (WAL), das dieses Programm nicht "
                            "unterstützt.");
    }
    if (!readOnly)
        FDB_RETURN_IF_ERROR(c->exec("PRAGMA journal_mode=DELETE"));
    FDB_RETURN_IF_ERROR(c->exec("PRAGMA synchronous=FULL"));
    // Room for a whole catalogue of books in the page cache (16 MiB at most).
    FDB_RETURN_IF_ERROR(c->exec("PRAGMA cache_size=-16384"));
    *out = std::move(c);
    return Status::ok();
}

Connection::~Connection() {
    dropQueryStatements();
    for (auto& [sql, stmt] : statements_)
        sqlite3_finalize(stmt);
    if (db_) {
        if (inBatch_)
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(db_);
    }
}

Status Connection::prepare(const std::string& sql, sqlite3_stmt** out) {
    *out = nullptr;
    if (auto it = statements_.find(sql); it != statements_.end()) {
        sqlite3_reset(it->second);
        sqlite3_clear_bindings(it->second);
        *out = it->second;
        return Status::ok();
    }
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()),
                                      SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK)
        return error(rc);
    statements_.emplace(sql, stmt);
    *out = stmt;
    return Status::ok();
}

sqlite3_stmt* Connection::takeQueryStatement(const std::string& sql) {
    for (auto it = idleQueries_.rbegin(); it != idleQueries_.rend(); ++it) {
        if (it->first == sql) {
            sqlite3_stmt* stmt = it->second;
            idleQueries_.erase(std::next(it).base());
            return stmt;
        }
    }
    return nullptr;
}

void Connection::keepQueryStatement(std::string sql, sqlite3_stmt* stmt) {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    idleQueries_.emplace_back(std::move(sql), stmt);
    if (idleQueries_.size() > kKeptQueries) {
        sqlite3_finalize(idleQueries_.front().second);
        idleQueries_.erase(idleQueries_.begin());
    }
}

void Connection::dropQueryStatements() {
    for (auto& [sql, stmt] : idleQueries_)
        sqlite3_finalize(stmt);
    idleQueries_.clear();
}

Status Connection::exec(const char* sql) {
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? Status::ok() : error(rc);
}

Status Connection::dataVersion(int64_t* out) {
    sqlite3_stmt* stmt = nullptr;
    FDB_RETURN_IF_ERROR(prepare("PRAGMA data_version", &stmt));
    StatementUse use(stmt);
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_ROW)
        return error(rc);
    *out = sqlite3_column_int64(stmt, 0);
    return Status::ok();
}

Status Connection::beginBatch() {
    if (readOnly_)
        return Status::error(FDB_ERR_READ_ONLY,
                             "Die Tabelle " + fileName_ + " ist nur zum Lesen geöffnet.");
    if (inBatch_)
        return argumentError("Für die Tabelle " + fileName_ + " ist schon eine Transaktion offen.");
    FDB_RETURN_IF_ERROR(exec("BEGIN IMMEDIATE"));
    inBatch_ = true;
    return Status::ok();
}

Status Connection::commitBatch() {
    if (!inBatch_)
        return argumentError("Für die Tabelle " + fileName_ + " ist keine Transaktion offen.");
    Status s = exec("COMMIT");
    if (!s.isOk()) {
        // A commit that cannot get its lock leaves the transaction open:
        // drop it, so that the table is as it was before the batch.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    inBatch_ = false;
    noteChange();
    return s;
}

Status Connection::rollbackBatch() {
    if (!inBatch_)
        return argumentError("Für die Tabelle " + fileName_ + " ist keine Transaktion offen.");
    inBatch_ = false;
    noteChange();
    return exec("ROLLBACK");
}

Status Connection::beginWrite() {
    if (readOnly_)
        return Status::error(FDB_ERR_READ_ONLY,
                             "Die Tabelle " + fileName_ + " ist nur zum Lesen geöffnet.");
    if (inBatch_)
        return Status::ok();
    return exec("BEGIN IMMEDIATE");
}

Status Connection::endWrite(const Status& workStatus) {
    noteChange();
    if (inBatch_)
        return workStatus;
    if (!workStatus.isOk()) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return workStatus;
    }
    Status s = exec("COMMIT");
    if (!s.isOk())
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return s;
}

Status Connection::error(int rc, const std::string& context) const {
    const std::string detail = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    const std::string prefix = context.empty() ? std::string() : context + ": ";
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Status::error(FDB_ERR_LOCKED,
                             prefix + "Die Tabelle " + fileName_ +
                                 " wird gerade von einem anderen Programm benutzt. Bitte "
                                 "versuchen Sie es später noch einmal.");
    case SQLITE_CONSTRAINT:
        if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY)
            return Status::error(FDB_ERR_KEY_VIOL,
                                 prefix + "In der Tabelle " + fileName_ +
                                     " gibt es schon einen Datensatz mit diesem Schlüssel.");
        return Status::error(FDB_ERR_ARGUMENT, prefix +
                                                   "Der Datensatz verletzt eine Regel der "
                                                   "Tabelle " +
                                                   fileName_ + ": " + detail);
    case SQLITE_READONLY:
        return Status::error(FDB_ERR_READ_ONLY,
                             prefix + "Die Tabelle " + fileName_ + " ist schreibgeschützt.");
    case SQLITE_NOMEM:
        return Status::error(FDB_ERR_NO_MEMORY, prefix + "Nicht genügend Arbeitsspeicher.");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return Status::error(FDB_ERR_BAD_TABLE,
                             prefix + "Die Tabelle " + fileName_ + " ist beschädigt.");
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_FULL:
    case SQLITE_PERM:
        return Status::error(FDB_ERR_IO, prefix + "Fehler beim Lesen oder Schreiben der Tabelle " +
                                             fileName_ + " (" + detail + ").");
    default:
        return Status::error(FDB_ERR_INTERNAL, prefix + "Fehler der Datenbank bei der Tabelle " +
                                                   fileName_ + " (" + detail + ").");
    }
}

int Connection::authorize(void* self, int action, const char*, const char*, const char*,
                          const char*) {
    const auto* c = static_cast<const Connection*>(self);
    if (!c->queryOnly_)
        return SQLITE_OK;
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    default:
        return SQLITE_DENY;
    }
}

} // namespace fdb
