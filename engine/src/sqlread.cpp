// Reading rows of small statements: the checks of the table files.
#include "engine/src/sqlread.h"

namespace fdb {

// Runs `sql` with `arg` (when given) bound to its one parameter.
Status queryRows(Connection& c, const std::string& sql, const std::string* arg,
                 const std::function<Status(sqlite3_stmt*)>& row) {
    sqlite3_stmt* stmt = nullptr;
    FDB_RETURN_IF_ERROR(c.prepare(sql, &stmt));
    StatementUse use(stmt);
    if (arg)
        sqlite3_bind_text(stmt, 1, arg->c_str(), static_cast<int>(arg->size()), SQLITE_TRANSIENT);
    for (;;) {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE)
            return Status::ok();
        if (rc != SQLITE_ROW)
            return c.error(rc);
        FDB_RETURN_IF_ERROR(row(stmt));
    }
}

std::string columnText(sqlite3_stmt* s, int i) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
    return t ? t : "";
}

} // namespace fdb
