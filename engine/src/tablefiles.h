// The files of a table: NAME.DB, an SQLite database with the table, its
// field descriptions and its B-tree indexes, and the companions that carry
// the index definitions: NAME.PX (primary key), NAME.XGn (fields of
// secondary index n) and NAME.YGn (key order of index n).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/src/connection.h"
#include "engine/src/filestamp.h"
#include "engine/src/schema.h"
#include "engine/src/status.h"

namespace fdb {

// application_id of every table file of the engine.
inline constexpr int32_t kApplicationId = 0x464c5844; // "FLXD"

// Writes NAME.DB and its companions into the existing directory `dir`.
// REQUIRES: checkDefinition(def) is empty. An existing table of that name
// is replaced only when `replace` is set, else FDB_ERR_ARGUMENT.
Status createTable(const std::string& dir, const TableDef& def, bool replace);

// The upper-case table name of a table file name ("raviv.db" or "RAVIV":
// "RAVIV"); FDB_ERR_ARGUMENT for a name that is not a plain file name.
Status tableNameOf(const std::string& fileName, std::string* tableName);

// Finds the table file `fileName` ("RAVIV.DB", any case, or "RAVIV") in
// `dir`: its native path and upper-case table name. FDB_ERR_NO_TABLE when
// there is none; FDB_ERR_ARGUMENT for a name that is not a plain file name.
Status locateTable(const std::string& dir, const std::string& fileName, std::string* dbPath,
                   std::string* tableName);

// True when the file begins like an SQLite database. FDB_ERR_BAD_TABLE
// (or FDB_ERR_IO) otherwise.
Status checkSqliteHeader(const std::string& dbPath);

// Reads the definition of table `tableName` from the open file and its
// companions in `dir`, and checks that they agree: the columns with the
// field descriptions, the B-tree indexes with the companions.
// FDB_ERR_BAD_TABLE with the first disagreement found.
// `companions`, when given, receives the paths of the companions read.
Status readTableDefinition(Connection& c, const std::string& dir, const std::string& tableName,
                           TableDef* out, std::vector<std::string>* companions = nullptr);

// Gives the connection to the table file at dbPath, whose stamp is `stamp`.
using Connector = std::function<Status(const std::string& dbPath, const FileStamp& stamp,
                                       std::shared_ptr<Connection>*)>;

// Finds, checks and opens the table `file` in `dir`: locateTable, a
// connection from `connect` and readTableDefinition. A connection that has
// checked the files before checks them again only when the companions or
// the directory changed, or the table's schema: while their stamps show
// them unchanged, no statement runs; a changed table file costs one look
// at its schema version.
Status openTableFile(const std::string& dir, const std::string& file, const Connector& connect,
                     std::shared_ptr<Connection>* conn, TableDef* def);

} // namespace fdb
