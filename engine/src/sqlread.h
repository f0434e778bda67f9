// Reading the rows of small statements on a connection.
#pragma once

#include <functional>
#include <sqlite3.h>
#include <string>

#include "engine/src/connection.h"
#include "engine/src/status.h"

namespace fdb {

// Runs `sql` with `arg` (when given) bound to its one parameter and hands
// each row to `row`; the first failure ends the run.
Status queryRows(Connection& c, const std::string& sql, const std::string* arg,
                 const std::function<Status(sqlite3_stmt*)>& row);

// Column `i` of the current row as text; "" for no value.
std::string columnText(sqlite3_stmt* s, int i);

} // namespace fdb
