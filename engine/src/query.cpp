/*
 * Takes an SQL text through prepare, bind and run. prepare reuses a statement kept by the
 * connection or compiles a new one, then describes the result columns; bind fills parameters and
 * marks them in bound_; run refuses to start while a mark is missing, then copies all rows into a
 * cursor. On destruction a fully prepared statement returns to the connection under its text.
 */
#include "engine/src/query.h"

#include "engine/src/text.h"

#include <cmath>

namespace fdb {

namespace {

Status sqlError(const std::string& why) {
    return Status::error(FDB_ERR_SQL, "Die Abfrage ist fehlerhaft: " + why);
}

} // namespace

Status Query::prepare(std::shared_ptr<Connection> c, const TableDef& books, const std::string& sql,
                      std::unique_ptr<Query>* out) {
    if (!isValidUtf8(sql))
        return sqlError("der Text ist kein gültiger Text.");
    // The view is made once per connection: SQLite expands it anew into
    // every statement, so it follows the table as it is then.
    if (!c->hasBookView()) {
        // A temporary view belongs to this connection and is not written into the table's file.
        FDB_RETURN_IF_ERROR(c->exec(
            ("CREATE TEMP VIEW IF NOT EXISTS libri AS SELECT * FROM main." + quoted(books.name))
                .c_str()));
        // Noted after the exec succeeded, so a failure is tried again by the next query.
        c->noteBookView();
    }
    std::unique_ptr<Query> q(new Query());
    q->conn_ = std::move(c);
    // A kept statement skips compile and its checks: it was handed back with a text in sql_, which
    // is set after those checks passed.
    q->stmt_ = q->conn_->takeQueryStatement(sql);
    if (!q->stmt_)
        FDB_RETURN_IF_ERROR(q->compile(sql));
    // The column's name decides: one that matches a book field takes that field's definition, even
    // when it is an alias for something else. Other columns, such as unnamed expressions, are
    // delivered as text of the greatest width.
    for (int i = 0; i < sqlite3_column_count(q->stmt_); ++i) {
        const char* name = sqlite3_column_name(q->stmt_, i);
        const std::string n = name ? name : "";
        if (auto p = books.fieldPosition(n)) {
            q->columns_.push_back(books.fields[static_cast<std::size_t>(*p)]);
        } else {
            FieldDef f;
            f.name = std::string(cutToBytes(n, FDB_FIELD_NAME_SIZE - 1));
            f.kind = FDB_TEXT;
            f.size = FDB_MAX_TEXT_WIDTH;
            q->columns_.push_back(f);
        }
    }
    // The marks start at false for a reused statement too, so run asks for fresh values instead of
    // accepting those of an earlier query. A name used twice, as in ":a ... :a", is one parameter
    // to SQLite and has one mark.
    q->bound_.assign(static_cast<std::size_t>(sqlite3_bind_parameter_count(q->stmt_)), false);
    // Set last: after an early return it is still empty, and the destructor finalizes the
    // statement instead of keeping it.
    q->sql_ = sql;
    *out = std::move(q);
    return Status::ok();
}

// Prepares `sql` as a new statement: one statement that only reads.
Status Query::compile(const std::string& sql) {
    const char* tail = nullptr;
    conn_->setQueryOnly(true);
    int rc =
        sqlite3_prepare_v2(conn_->db(), sql.c_str(), static_cast<int>(sql.size()), &stmt_, &tail);
    // Switched back before rc is examined, so no return below can leave the shared connection in
    // this mode.
    conn_->setQueryOnly(false);
    if (rc == SQLITE_AUTH)
        return sqlError("eine Abfrage darf die Tabellen nur lesen.");
    // Busy and locked describe the database at this moment, not the text, so they go through the
    // connection's own error and not FDB_ERR_SQL.
    if (rc != SQLITE_OK)
        return rc == SQLITE_BUSY || rc == SQLITE_LOCKED ? conn_->error(rc)
                                                        : sqlError(sqlite3_errmsg(conn_->db()));
    // SQLite reports success but gives no statement for a text of blanks or comments.
    if (!stmt_)
        return sqlError("der Text ist leer.");
    // One statement only: what follows it must be blanks or comments.
    if (tail && *tail) {
        // SQLite itself judges the rest: "SELECT 1; -- x" yields no second statement and passes,
        // "SELECT 1; SELECT 2" yields one and is refused.
        sqlite3_stmt* more = nullptr;
        rc = sqlite3_prepare_v2(conn_->db(), tail, -1, &more, nullptr);
        sqlite3_finalize(more);
        if (rc != SQLITE_OK || more)
            return sqlError("der Text enthält mehr als eine Anweisung.");
    }
    // SQLite also counts statements like BEGIN as read-only; they return no columns, so the second
    // test keeps them out.
    if (!sqlite3_stmt_readonly(stmt_) || sqlite3_column_count(stmt_) == 0)
        return sqlError("eine Abfrage darf die Tabellen nur lesen.");
    return Status::ok();
}

// A statement that was prepared whole goes back to the connection for the
// next query of the same text.
Query::~Query() {
    // The connection takes over the statement here, so it must not be finalized as well. Otherwise
    // stmt_ may be null, which sqlite3_finalize accepts.
    if (stmt_ && !sql_.empty())
        conn_->keepQueryStatement(std::move(sql_), stmt_);
    else
        sqlite3_finalize(stmt_);
}

Status Query::paramName(int pos, std::string* out) const {
    if (pos < 0 || pos >= paramCount())
        return argumentError("Ungültige Parameterposition " + std::to_string(pos) + ".");
    // SQLite counts parameters from 1, so position 0 is its number 1. A numbered "?5" keeps its
    // question mark in the name.
    const char* name = sqlite3_bind_parameter_name(stmt_, pos + 1);
    if (!name)
        *out = {};
    else if (name[0] == ':' || name[0] == '@' || name[0] == '$')
        *out = name + 1;
    else
        *out = name;
    return Status::ok();
}

Status Query::bind(int pos, const fdb_value& v) {
    std::string name;
    // Besides fetching the name for messages, this rejects a position out of range, which the
    // index into bound_ below relies on.
    FDB_RETURN_IF_ERROR(paramName(pos, &name));
    const int param = pos + 1;
    int rc = SQLITE_OK;
    switch (v.kind) {
    case FDB_NULL:
        rc = sqlite3_bind_null(stmt_, param);
        break;
    case FDB_TEXT:
        if (!v.text || !isValidUtf8(v.text))
            return Status::error(FDB_ERR_PARAM,
                                 "Der Wert des Parameters '" + name + "' ist kein gültiger Text.");
        // SQLite copies the text, since the query may run after the caller's buffer is gone.
        rc = sqlite3_bind_text(stmt_, param, v.text, -1, SQLITE_TRANSIENT);
        break;
    case FDB_INT16:
    case FDB_INT32:
        rc = sqlite3_bind_int64(stmt_, param, v.i);
        break;
    case FDB_DATE:
    case FDB_CURRENCY:
        if (!std::isfinite(v.d))
            return Status::error(FDB_ERR_PARAM,
                                 "Der Wert des Parameters '" + name + "' ist keine Zahl.");
        rc = sqlite3_bind_double(stmt_, param, v.d);
        break;
    default:
        return Status::error(FDB_ERR_PARAM,
                             "Der Wert des Parameters '" + name + "' hat eine unbekannte Art.");
    }
    if (rc != SQLITE_OK)
        return conn_->error(rc);
    bound_[static_cast<std::size_t>(pos)] = true;
    return Status::ok();
}

Status Query::run(std::unique_ptr<Cursor>* out) {
    // SQLite would silently read an unbound parameter as NULL; here it is an error that names the
    // parameter.
    for (int i = 0; i < paramCount(); ++i) {
        if (!bound_[static_cast<std::size_t>(i)]) {
            std::string name;
            FDB_RETURN_IF_ERROR(paramName(i, &name));
            return Status::error(FDB_ERR_PARAM, "Der Parameter '" + name + "' hat keinen Wert.");
        }
    }
    std::vector<int> kinds;
    for (const auto& f : columns_)
        kinds.push_back(f.kind);
    RowBuffer rows(kinds);
    // A reset rewinds the statement to its first row but keeps the bound values.
    sqlite3_reset(stmt_);
    StatementUse use(stmt_);
    for (;;) {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_DONE)
            break;
        // An error partway drops the rows read so far and leaves *out untouched.
        if (rc != SQLITE_ROW)
            return conn_->error(rc);
        rows.append(stmt_, false);
    }
    *out = Cursor::overRows(columns_, std::move(rows));
    return Status::ok();
}

} // namespace fdb
