// The text order of the tables: German dictionary order (ICU) with an exact
// comparison of the bytes as the tie-break, so that two texts compare equal
// only when they are the same characters.
#pragma once

#include <sqlite3.h>
#include <string_view>

namespace fdb {

// Name under which the order is known to SQLite and written into the tables.
inline constexpr const char* kCollationName = "GERMAN";

// Registers the collation on `db`. REQUIRES: db open. Returns an SQLite code.
int registerGermanCollation(sqlite3* db);

// Compares two UTF-8 texts in that order: <0, 0 or >0.
int compareGerman(std::string_view a, std::string_view b);

} // namespace fdb
