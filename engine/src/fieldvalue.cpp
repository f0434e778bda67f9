/*
 * Turns a caller's value into a statement parameter, with the field's kind rather than the value's
 * choosing the branch. Missing values are settled first as NULL; after that each branch checks
 * before it binds, so a refused value leaves the parameter untouched.
 */
#include "engine/src/fieldvalue.h"

#include "engine/src/text.h"

#include <cmath>
#include <string>
#include <string_view>

namespace fdb {

Status bindFieldValue(sqlite3_stmt* stmt, int param, const FieldDef& f, const fdb_value& v) {
    const std::string wrongKind = "Der Wert passt nicht zur Art des Feldes '" + f.name + "'.";
    // A null text pointer ends here, so the string_view below is not built from null.
    if (v.kind == FDB_NULL || (v.kind == FDB_TEXT && !v.text)) {
        sqlite3_bind_null(stmt, param);
        return Status::ok();
    }
    switch (f.kind) {
    case FDB_TEXT: {
        if (v.kind != FDB_TEXT)
            return argumentError(wrongKind);
        const std::string_view text(v.text);
        if (!isValidUtf8(text))
            return argumentError("Der Text für das Feld '" + f.name + "' ist kein gültiger Text.");
        // The cut is a view into the caller's memory; SQLITE_TRANSIENT makes SQLite copy it, so
        // the caller may free the text after the call.
        const std::string_view cut = cutToWidth(text, f.size);
        // An empty text is a field without a value.
        if (cut.empty())
            sqlite3_bind_null(stmt, param);
        else
            sqlite3_bind_text(stmt, param, cut.data(), static_cast<int>(cut.size()),
                              SQLITE_TRANSIENT);
        return Status::ok();
    }
    case FDB_INT16:
    case FDB_INT32: {
        if (v.kind != FDB_INT16 && v.kind != FDB_INT32)
            return argumentError(wrongKind);
        // Both integer kinds are accepted for both integer fields, so the number decides: 40000 is
        // refused for a 16-bit field and bound for a 32-bit one.
        if (f.kind == FDB_INT16 && (v.i < -32768 || v.i > 32767))
            return argumentError("Der Wert " + std::to_string(v.i) + " passt nicht in das Feld '" +
                                 f.name + "'.");
        sqlite3_bind_int64(stmt, param, v.i);
        return Status::ok();
    }
    default:
        // Here the kinds must match exactly, though the values share v.d.
        if (v.kind != f.kind || !std::isfinite(v.d))
            return argumentError(wrongKind);
        sqlite3_bind_double(stmt, param, v.d);
        return Status::ok();
    }
}

} // namespace fdb
