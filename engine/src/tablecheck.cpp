// Reading a table's definition from its file and companions, and checking
// that they agree.
#include "engine/src/tablefiles.h"

#include "dos/dospath.h"
#include "engine/src/companions.h"
#include "engine/src/sqlread.h"
#include "engine/src/text.h"

#include <map>
#include <set>

namespace fdb {

namespace {

struct DbIndex {
    bool unique = false;
    bool partial = false;
    std::vector<int> columns; // positions in the table
    std::vector<std::string> collations;
    std::vector<bool> descending;
    bool expressions = false;
};

Status readFieldDescriptions(Connection& c, const std::string& table, TableDef* def) {
    const std::string bad = "Die Tabelle " + table + ".DB ist beschädigt";
    int expectedPos = 0;
    return queryRows(c, "SELECT pos, name, kind, size, required FROM fdb_fields ORDER BY pos",
                     nullptr, [&](sqlite3_stmt* s) -> Status {
                         FieldDef f;
                         f.name = columnText(s, 1);
                         f.kind = kindFromName(columnText(s, 2));
                         f.size = sqlite3_column_int(s, 3);
                         f.required = sqlite3_column_int(s, 4) != 0;
                         if (sqlite3_column_int(s, 0) != expectedPos++ || f.kind == 0 ||
                             !plainName(f.name) || asciiLower(f.name) == "rowid" ||
                             (f.kind == FDB_TEXT) != (f.size > 0) || f.size < 0 ||
                             f.size > FDB_MAX_TEXT_WIDTH)
                             return badTable(bad + " (Feldbeschreibung).");
                         def->fields.push_back(f);
                         return Status::ok();
                     });
}

Status checkColumns(Connection& c, const TableDef& def) {
    const std::string mismatch =
        "Die Spalten der Tabelle " + def.name + ".DB passen nicht zu ihrer Feldbeschreibung";
    std::size_t n = 0;
    FDB_RETURN_IF_ERROR(queryRows(
        c, "SELECT name, type, pk FROM pragma_table_info(?)", &def.name,
        [&](sqlite3_stmt* s) -> Status {
            if (n >= def.fields.size())
                return badTable(mismatch + " (zu viele Spalten).");
            const FieldDef& f = def.fields[n++];
            const std::string name = columnText(s, 0);
            if (name != f.name)
                return badTable(mismatch + " (Spalte '" + name + "' statt '" + f.name + "').");
            if (columnText(s, 1) != declaredType(f) || sqlite3_column_int(s, 2) != 0)
                return badTable(mismatch + " (Art der Spalte '" + name + "').");
            const char* collation = nullptr;
            if (sqlite3_table_column_metadata(c.db(), "main", def.name.c_str(), f.name.c_str(),
                                              nullptr, &collation, nullptr, nullptr,
                                              nullptr) != SQLITE_OK ||
                !collation || !sameName(collation, collationFor(f)))
                return badTable(mismatch + " (Sortierung der Spalte '" + name + "').");
            return Status::ok();
        }));
    if (n != def.fields.size())
        return badTable(mismatch + " (zu wenige Spalten).");
    return Status::ok();
}

Status readDbIndex(Connection& c, const TableDef& def, const std::string& name, DbIndex* out) {
    sqlite3_stmt* list = nullptr;
    FDB_RETURN_IF_ERROR(c.prepare("SELECT \"unique\", partial FROM pragma_index_list(?) "
                                  "WHERE name = ?",
                                  &list));
    {
        StatementUse use(list);
        sqlite3_bind_text(list, 1, def.name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(list, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        const int rc = sqlite3_step(list);
        if (rc != SQLITE_ROW)
            return rc == SQLITE_DONE ? badTable("Ein Index der Tabelle " + def.name + ".DB fehlt.")
                                     : c.error(rc);
        out->unique = sqlite3_column_int(list, 0) != 0;
        out->partial = sqlite3_column_int(list, 1) != 0;
    }
    FDB_RETURN_IF_ERROR(queryRows(c,
                                  "SELECT cid, \"desc\", coll, key FROM pragma_index_xinfo(?) "
                                  "ORDER BY seqno",
                                  &name, [&](sqlite3_stmt* s) -> Status {
                                      if (sqlite3_column_int(s, 3) == 0)
                                          return Status::ok(); // the row number
                                      const int cid = sqlite3_column_int(s, 0);
                                      if (cid < 0 || cid >= static_cast<int>(def.fields.size()))
                                          out->expressions = true;
                                      out->columns.push_back(cid);
                                      out->descending.push_back(sqlite3_column_int(s, 1) != 0);
                                      out->collations.push_back(columnText(s, 2));
                                      return Status::ok();
                                  }));
    return Status::ok();
}

Status checkDbIndex(const DbIndex& ix, const TableDef& def, const std::vector<int>& fields,
                    bool unique, const std::string& companion) {
    bool same = !ix.expressions && !ix.partial && ix.unique == unique && ix.columns == fields;
    for (std::size_t i = 0; same && i < fields.size(); ++i) {
        const FieldDef& f = def.fields[static_cast<std::size_t>(fields[i])];
        same = !ix.descending[i] && sameName(ix.collations[i], collationFor(f));
    }
    if (!same)
        return badTable("Die Indexdatei " + companion + " passt nicht zum Index in der Tabelle " +
                        def.name + ".DB.");
    return Status::ok();
}

} // namespace

Status readTableDefinition(Connection& c, const std::string& dir, const std::string& table,
                           TableDef* out, std::vector<std::string>* companions) {
    std::vector<std::string> read;
    TableDef def;
    def.name = table;
    const std::string foreign = "Die Datei " + table + ".DB ist keine Tabelle dieses Programms.";

    // The file: ours, holding the table and its field descriptions and no
    // other objects than its indexes.
    int32_t appId = 0;
    FDB_RETURN_IF_ERROR(queryRows(c, "PRAGMA application_id", nullptr, [&](sqlite3_stmt* s) {
        appId = sqlite3_column_int(s, 0);
        return Status::ok();
    }));
    if (appId != kApplicationId)
        return badTable(foreign);
    bool tableSeen = false;
    bool fieldsSeen = false;
    std::set<std::string> indexNames;
    FDB_RETURN_IF_ERROR(queryRows(c, "SELECT type, name, tbl_name FROM sqlite_master", nullptr,
                                  [&](sqlite3_stmt* s) -> Status {
                                      const std::string type = columnText(s, 0);
                                      const std::string name = columnText(s, 1);
                                      if (asciiLower(name).rfind("sqlite_", 0) == 0)
                                          return Status::ok();
                                      if (type == "table" && name == table)
                                          tableSeen = true;
                                      else if (type == "table" && name == "fdb_fields")
                                          fieldsSeen = true;
                                      else if (type == "index" && sameName(columnText(s, 2), table))
                                          indexNames.insert(name);
                                      else
                                          return badTable("Die Tabelle " + table +
                                                          ".DB enthält ein fremdes Objekt ('" +
                                                          name + "').");
                                      return Status::ok();
                                  }));
    if (!tableSeen || !fieldsSeen)
        return badTable(foreign);
    FDB_RETURN_IF_ERROR(readFieldDescriptions(c, table, &def));
    if (def.fields.empty())
        return badTable("Die Tabelle " + table + ".DB ist beschädigt (Feldbeschreibung).");
    FDB_RETURN_IF_ERROR(checkColumns(c, def));

    // The primary key.
    auto px = win::findInDirectory(dir, table + ".PX");
    if (!px)
        return badTable("Die Indexdatei " + table + ".PX der Tabelle " + table + ".DB fehlt.");
    Companion pk;
    FDB_RETURN_IF_ERROR(parseCompanion(*px, {"file", "table", "fields", "order"}, &pk));
    read.push_back(*px);
    FDB_RETURN_IF_ERROR(checkCompanionHead(pk, "PX", table));
    FDB_RETURN_IF_ERROR(companionFields(pk, def, &def.primaryKey.fields));
    FDB_RETURN_IF_ERROR(checkCompanionOrder(pk, def, def.primaryKey.fields));
    const std::string pkIndex = table + "_PX";
    if (def.primaryKey.fields.empty()) {
        if (indexNames.count(pkIndex))
            return badTable("Die Indexdatei " + pk.fileName + " passt nicht zum Index in der " +
                            "Tabelle " + table + ".DB.");
    } else {
        if (!indexNames.count(pkIndex))
            return badTable("Der Primärindex der Tabelle " + table + ".DB fehlt.");
        DbIndex ix;
        FDB_RETURN_IF_ERROR(readDbIndex(c, def, pkIndex, &ix));
        FDB_RETURN_IF_ERROR(checkDbIndex(ix, def, def.primaryKey.fields, true, pk.fileName));
    }
    indexNames.erase(pkIndex);

    // The secondary indexes: one pair of companions for each, numbered from 0.
    std::map<int, std::string> xg, yg;
    findSecondaryCompanions(dir, table, &xg, &yg);
    for (int n = 0;; ++n) {
        const std::string ixName = table + "_XG" + std::to_string(n);
        const bool inDb = indexNames.count(ixName) > 0;
        const bool hasX = xg.count(n) > 0;
        const bool hasY = yg.count(n) > 0;
        if (!inDb && !hasX && !hasY)
            break;
        const std::string suffix = std::to_string(n);
        if (!inDb)
            return badTable("Zur Indexdatei " + (hasX ? xg[n] : yg[n]) +
                            " gibt es keinen Index in der Tabelle " + table + ".DB.");
        if (!hasX)
            return badTable("Die Indexdatei " + table + ".XG" + suffix + " der Tabelle " + table +
                            ".DB fehlt.");
        if (!hasY)
            return badTable("Die Indexdatei " + table + ".YG" + suffix + " der Tabelle " + table +
                            ".DB fehlt.");
        Companion x, y;
        FDB_RETURN_IF_ERROR(parseCompanion(dir + "/" + xg[n], {"file", "table", "fields"}, &x));
        FDB_RETURN_IF_ERROR(checkCompanionHead(x, "XG" + suffix, table));
        FDB_RETURN_IF_ERROR(parseCompanion(dir + "/" + yg[n], {"file", "table", "order"}, &y));
        FDB_RETURN_IF_ERROR(checkCompanionHead(y, "YG" + suffix, table));
        read.push_back(dir + "/" + xg[n]);
        read.push_back(dir + "/" + yg[n]);
        IndexDef index;
        FDB_RETURN_IF_ERROR(companionFields(x, def, &index.fields));
        if (index.fields.empty())
            return badTable("Die Indexdatei " + x.fileName + " nennt keine Felder.");
        FDB_RETURN_IF_ERROR(checkCompanionOrder(y, def, index.fields));
        DbIndex ix;
        FDB_RETURN_IF_ERROR(readDbIndex(c, def, ixName, &ix));
        FDB_RETURN_IF_ERROR(checkDbIndex(ix, def, index.fields, false, x.fileName));
        def.secondary.push_back(index);
        indexNames.erase(ixName);
        xg.erase(n);
        yg.erase(n);
    }
    if (!xg.empty() || !yg.empty())
        return badTable("Zur Indexdatei " + (xg.empty() ? yg.begin()->second : xg.begin()->second) +
                        " gibt es keinen Index in der Tabelle " + table + ".DB.");
    if (!indexNames.empty())
        return badTable("Die Tabelle " + table + ".DB enthält einen Index ('" +
                        *indexNames.begin() + "'), den keine Indexdatei beschreibt.");
    *out = std::move(def);
    if (companions)
        *companions = std::move(read);
    return Status::ok();
}

} // namespace fdb
