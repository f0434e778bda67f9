// The table definitions: the only place where the catalogue's tables are
// described. The build makes the shipped tables from them.
#include "data/tables/folix_tables.h"

#include "engine/include/folixdb.h"
#include "engine/src/tablefiles.h"

namespace folix::tables {

namespace {

fdb::FieldDef text(const char* name, int size, bool required = false) {
    return {name, FDB_TEXT, size, required};
}
fdb::FieldDef number(const char* name, int kind, bool required = false) {
    return {name, kind, 0, required};
}

fdb::TableDef lookup(const char* table, const char* field) {
    fdb::TableDef t;
    t.name = table;
    t.fields = {text(field, 20, true)};
    t.primaryKey.fields = {0};
    return t;
}

std::vector<fdb::TableDef> makeDefinitions() {
    fdb::TableDef raviv;
    raviv.name = "RAVIV";
    raviv.fields = {
        number("Buchindex", FDB_INT32, true),
        text("Buchnummer", 15),
        text("Autor", 20, true),
        text("Titel", 50),
        text("Titelorg", 50),
        text("Stichwort", 50),
        text("Isbn", 15),
        number("Jahr", FDB_INT16),
        text("Auflage", 15),
        number("Kaufdatum", FDB_DATE),
        number("Preis", FDB_CURRENCY),
        text("Sachgebiet", 20, true),
        text("Standort", 20, true),
        text("Verlag", 20, true),
    };
    // The row number is the primary key: books made elsewhere may share a
    // Buchindex or have none, and must still be stored.
    raviv.primaryKey.fields = {};
    raviv.secondary = {fdb::IndexDef{{2, 3}}}; // Autor, Titel
    return {raviv, lookup("AUTOR", "Autor"), lookup("VERLAG", "Verlag"),
            lookup("GEBIET", "Sachgebiet"), lookup("REGAL", "Standort")};
}

} // namespace

const std::vector<fdb::TableDef>& definitions() {
    static const std::vector<fdb::TableDef> defs = makeDefinitions();
    return defs;
}

const fdb::TableDef& books() {
    return definitions().front();
}

std::vector<std::string> fileNames() {
    std::vector<std::string> names;
    for (const auto& t : definitions()) {
        names.push_back(t.name + ".DB");
        names.push_back(t.name + ".PX");
        for (std::size_t n = 0; n < t.secondary.size(); ++n) {
            names.push_back(t.name + ".XG" + std::to_string(n));
            names.push_back(t.name + ".YG" + std::to_string(n));
        }
    }
    return names;
}

fdb::Status makeTables(const std::string& dir, bool replace) {
    for (const auto& t : definitions())
        FDB_RETURN_IF_ERROR(fdb::createTable(dir, t, replace));
    return fdb::Status::ok();
}

} // namespace folix::tables
