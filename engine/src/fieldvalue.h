// A caller's value for a field, checked against the field and bound as a
// statement parameter.
#pragma once

#include <sqlite3.h>

#include "engine/include/folixdb.h"
#include "engine/src/schema.h"
#include "engine/src/status.h"

namespace fdb {

// Binds `v` as parameter `param` of `stmt` for field `f`: no value (or an
// empty text) binds NULL; a text is cut to the field's width; a number of
// the wrong kind, a 16-bit value out of range, an invalid text or a date
// or amount that is not finite gives FDB_ERR_ARGUMENT.
Status bindFieldValue(sqlite3_stmt* stmt, int param, const FieldDef& f, const fdb_value& v);

} // namespace fdb
