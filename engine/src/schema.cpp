#include "engine/src/schema.h"

#include "engine/include/folixdb.h"
#include "engine/src/collation.h"
#include "engine/src/text.h"

#include <set>

namespace fdb {

std::optional<int> TableDef::fieldPosition(const std::string& n) const {
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (sameName(fields[i].name, n))
            return static_cast<int>(i);
    return std::nullopt;
}

std::string kindName(int kind) {
    switch (kind) {
    case FDB_TEXT:
        return "TEXT";
    case FDB_INT16:
        return "INT16";
    case FDB_INT32:
        return "INT32";
    case FDB_DATE:
        return "DATE";
    case FDB_CURRENCY:
        return "CURRENCY";
    default:
        return {};
    }
}

int kindFromName(const std::string& name) {
    for (int k = FDB_TEXT; k <= FDB_CURRENCY; ++k)
        if (kindName(k) == name)
            return k;
    return 0;
}

std::string declaredType(const FieldDef& f) {
    switch (f.kind) {
    case FDB_TEXT:
        return "VARCHAR(" + std::to_string(f.size) + ")";
    case FDB_INT16:
        return "SMALLINT";
    case FDB_INT32:
        return "INTEGER";
    case FDB_DATE:
        return "DATE";
    case FDB_CURRENCY:
        return "CURRENCY";
    default:
        return {};
    }
}

std::string collationFor(const FieldDef& f) {
    return f.kind == FDB_TEXT ? kCollationName : "BINARY";
}

std::string quoted(const std::string& name) {
    std::string out = "\"";
    for (char c : name) {
        out += c;
        if (c == '"')
            out += '"';
    }
    return out + "\"";
}

bool plainName(const std::string& n) {
    if (n.empty() || n.size() >= FDB_FIELD_NAME_SIZE)
        return false;
    for (char c : n) {
        const bool ok =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok)
            return false;
    }
    return !(n[0] >= '0' && n[0] <= '9');
}

namespace {

std::string checkIndex(const TableDef& def, const IndexDef& index, const std::string& what) {
    if (index.fields.size() > FDB_MAX_INDEX_FIELDS)
        return what + ": mehr als " + std::to_string(FDB_MAX_INDEX_FIELDS) + " Felder";
    std::set<int> seen;
    for (int p : index.fields) {
        if (p < 0 || p >= static_cast<int>(def.fields.size()))
            return what + ": ungültige Feldposition";
        if (!seen.insert(p).second)
            return what + ": ein Feld steht zweimal im Index";
    }
    return {};
}

} // namespace

std::string checkDefinition(const TableDef& def) {
    if (!plainName(def.name) || def.name.size() > FDB_MAX_TABLE_NAME ||
        asciiLower(def.name) == "fdb_fields")
        return "Ungültiger Tabellenname '" + def.name + "'";
    if (def.fields.empty())
        return "Die Tabelle " + def.name + " hat keine Felder";
    std::set<std::string> names;
    for (const auto& f : def.fields) {
        if (!plainName(f.name) || asciiLower(f.name) == "rowid")
            return "Ungültiger Feldname '" + f.name + "'";
        if (!names.insert(asciiLower(f.name)).second)
            return "Das Feld '" + f.name + "' steht zweimal in der Tabelle";
        if (kindName(f.kind).empty())
            return "Das Feld '" + f.name + "' hat keine gültige Art";
        if ((f.kind == FDB_TEXT) != (f.size > 0) || f.size > FDB_MAX_TEXT_WIDTH)
            return "Das Feld '" + f.name + "' hat keine gültige Größe";
    }
    if (auto e = checkIndex(def, def.primaryKey, "Primärschlüssel"); !e.empty())
        return e;
    for (std::size_t i = 0; i < def.secondary.size(); ++i) {
        if (def.secondary[i].fields.empty())
            return "Sekundärindex " + std::to_string(i) + " hat keine Felder";
        if (auto e = checkIndex(def, def.secondary[i], "Sekundärindex " + std::to_string(i));
            !e.empty())
            return e;
    }
    return {};
}

} // namespace fdb
