// Local SQL over the book table: SQLite runs the text as it is, with the
// name libri standing for the table of RAVIV.DB. Only reading statements
// are taken. Parameters are numbered from 0 in order of appearance. A
// closed query leaves its prepared statement with the connection, so that
// the same text prepared again costs no parsing (SQLite prepares it anew
// by itself when the table's schema changes).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/src/connection.h"
#include "engine/src/cursor.h"
#include "engine/src/schema.h"
#include "engine/src/status.h"

namespace fdb {

class Query {
public:
    // Prepares `sql` on `c`, the connection of the book table `books`.
    static Status prepare(std::shared_ptr<Connection> c, const TableDef& books,
                          const std::string& sql, std::unique_ptr<Query>* out);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    int paramCount() const { return static_cast<int>(bound_.size()); }
    // The name without its leading ':' ("" for an unnamed '?').
    Status paramName(int pos, std::string* out) const;
    Status bind(int pos, const fdb_value& v);
    // Runs the query; the rows are read at once into a read-only cursor.
    Status run(std::unique_ptr<Cursor>* out);

private:
    Query() = default;
    Status compile(const std::string& sql);

    std::shared_ptr<Connection> conn_;
    sqlite3_stmt* stmt_ = nullptr;
    std::vector<FieldDef> columns_;
    std::vector<bool> bound_;
    std::string sql_; // set once the statement is whole: it is kept at the close
};

} // namespace fdb
