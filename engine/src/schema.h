// Description of a table: its fields, primary key and secondary indexes, as
// the table files hold it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace fdb {

struct FieldDef {
    std::string name;
    int kind = 0; // FDB_TEXT ... FDB_CURRENCY
    int size = 0; // width in characters for FDB_TEXT, else 0
    bool required = false;
};

// An index: positions of its fields in key order; all ascending, texts in the
// German order, numbers by value.
struct IndexDef {
    std::vector<int> fields;
};

struct TableDef {
    std::string name; // upper case, e.g. "RAVIV"; the file is NAME.DB
    std::vector<FieldDef> fields;
    // Primary key: its fields are unique. Empty: the row number is the key.
    IndexDef primaryKey;
    // Secondary index n of the vector is NAME.XGn / NAME.YGn.
    std::vector<IndexDef> secondary;

    // Position of the field `name` (compared without case); nullopt if none.
    std::optional<int> fieldPosition(const std::string& name) const;
};

// The name of a field kind in the table files ("TEXT", "INT16", ...); empty
// for an unknown kind.
std::string kindName(int kind);
// The kind of a name written by kindName; 0 when unknown.
int kindFromName(const std::string& name);

// The SQL type under which a field is declared, e.g. "VARCHAR(20)".
std::string declaredType(const FieldDef& f);

// The collation an index uses for a field of that kind ("GERMAN" or "BINARY").
std::string collationFor(const FieldDef& f);

// `name` as an SQL identifier in double quotes, inner quotes doubled.
std::string quoted(const std::string& name);

// Whether `name` is a plain name of a table or field: letters, digits and
// '_', not beginning with a digit, at most 31 characters.
bool plainName(const std::string& name);

// Checks a definition before tables are made from it: names, kinds, sizes,
// index positions. Empty when sound, else a description of the fault.
std::string checkDefinition(const TableDef& def);

} // namespace fdb
