// Writing the companions of a table: the texts of NAME.PX, NAME.XGn and
// NAME.YGn, each file written atomically.
#include "engine/src/companions.h"

#include "engine/src/files.h"

namespace fdb {

namespace {

std::string fieldList(const TableDef& def, const IndexDef& index) {
    std::string out;
    for (std::size_t i = 0; i < index.fields.size(); ++i)
        out += (i ? "," : "") + def.fields[static_cast<std::size_t>(index.fields[i])].name;
    return out;
}

std::string orderList(const TableDef& def, const IndexDef& index) {
    std::string out;
    for (std::size_t i = 0; i < index.fields.size(); ++i)
        out += (i ? "," : "") + orderEntry(def.fields[static_cast<std::size_t>(index.fields[i])]);
    return out;
}

std::string primaryKeyText(const TableDef& def) {
    std::string t = "; Primärschlüssel der Tabelle " + def.name + ".DB";
    if (def.primaryKey.fields.empty())
        t += " (keine Felder: die Satznummer ist der Schlüssel)";
    t += "\n";
    t += std::string(kCompanionMagic) + "\nfile=PX\ntable=" + def.name +
         "\nfields=" + fieldList(def, def.primaryKey) +
         "\norder=" + orderList(def, def.primaryKey) + "\n";
    return t;
}

std::string secondaryFieldsText(const TableDef& def, std::size_t n) {
    return "; Felder des Sekundärindex " + std::to_string(n) + " der Tabelle " + def.name +
           ".DB\n" + kCompanionMagic + "\nfile=XG" + std::to_string(n) + "\ntable=" + def.name +
           "\nfields=" + fieldList(def, def.secondary[n]) + "\n";
}

std::string secondaryOrderText(const TableDef& def, std::size_t n) {
    return "; Schlüsselfolge des Sekundärindex " + std::to_string(n) + " der Tabelle " + def.name +
           ".DB (Feld, Sortierung, Richtung)\n" + kCompanionMagic + "\nfile=YG" +
           std::to_string(n) + "\ntable=" + def.name +
           "\norder=" + orderList(def, def.secondary[n]) + "\n";
}

} // namespace

std::string orderEntry(const FieldDef& f) {
    return f.name + " " + collationFor(f) + " ASC";
}

Status writeCompanions(const std::string& dir, const TableDef& def) {
    const std::string base = dir + "/" + def.name;
    FDB_RETURN_IF_ERROR(writeFileAtomically(base + ".PX", primaryKeyText(def)));
    for (std::size_t n = 0; n < def.secondary.size(); ++n) {
        FDB_RETURN_IF_ERROR(
            writeFileAtomically(base + ".XG" + std::to_string(n), secondaryFieldsText(def, n)));
        FDB_RETURN_IF_ERROR(
            writeFileAtomically(base + ".YG" + std::to_string(n), secondaryOrderText(def, n)));
    }
    return Status::ok();
}

} // namespace fdb
