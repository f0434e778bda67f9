/*
 * Creates, finds, checks and opens tables that are kept as an SQLite file plus small text
 * companions repeating its index definitions. openTableFile resolves the name with locateTable,
 * gets a connection from its caller, and either takes the definition remembered there or has
 * readTableDefinition rebuild it from fdb_fields, the companions and SQLite's own account of
 * columns and indexes. createTable writes the same layout from a TableDef. The text and SQL
 * builders must keep producing exactly what the parser and the checks accept, so a change of
 * format needs both sides changed together. Failures travel as a Status with a German message.
 */
#include "engine/src/tablefiles.h"

#include "dos/dospath.h"
#include "engine/include/folixdb.h"
#include "engine/src/collation.h"
#include "engine/src/files.h"
#include "engine/src/text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <map>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fdb {

namespace {

// Written by the three text builders and compared exactly by parseCompanion, so changing it makes
// existing companions unreadable.
constexpr const char* kCompanionMagic = "FOLIXDB 1";

// ASCII letters only and independent of the locale; bytes of multi-byte UTF-8 characters pass
// through unchanged.
std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// Splits at each separator and keeps empty parts in the middle: "A,,B" gives "A", "" and "B".
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    // An empty string gives no parts rather than one empty part. companionFields relies on this:
    // an empty "fields=" entry means an index without fields, not a field with an empty name.
    if (s.empty())
        return out;
    std::string part;
    for (char c : s) {
        if (c == sep) {
            out.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    // The last part has no separator after it, so it is added here, even when empty: "A," gives
    // "A" and "".
    out.push_back(part);
    return out;
}

// --- companions -----------------------------------------------------------

std::string fieldList(const TableDef& def, const IndexDef& index) {
    // Turns the stored field positions back into names, because the companions refer to fields by
    // name. companionFields does the reverse when the table is read.
    std::string out;
    for (std::size_t i = 0; i < index.fields.size(); ++i)
        out += (i ? "," : "") + def.fields[static_cast<std::size_t>(index.fields[i])].name;
    return out;
}

// One entry per index field, such as the name, a space, the collation and " ASC", joined by commas
// without blanks. checkCompanionOrder builds the same text again to compare, so spacing and order
// of the three parts must match there.
std::string orderList(const TableDef& def, const IndexDef& index) {
    std::string out;
    for (std::size_t i = 0; i < index.fields.size(); ++i) {
        const FieldDef& f = def.fields[static_cast<std::size_t>(index.fields[i])];
        out += (i ? "," : "") + f.name + " " + collationFor(f) + " ASC";
    }
    return out;
}

// The PX companion carries both the fields and the key order, unlike a secondary index, which
// spreads them over two files. Lines beginning with ';' are for human readers and are skipped by
// parseCompanion.
std::string primaryKeyText(const TableDef& def) {
    std::string t = "; Primärschlüssel der Tabelle " + def.name + ".DB";
    // A table without key fields still gets its PX file, with empty "fields" and "order" entries.
    // readTableDefinition requires the file in either case.
    if (def.primaryKey.fields.empty())
        t += " (keine Felder: die Satznummer ist der Schlüssel)";
    t += "\n";
    t += std::string(kCompanionMagic) + "\nfile=PX\ntable=" + def.name +
         "\nfields=" + fieldList(def, def.primaryKey) +
         "\norder=" + orderList(def, def.primaryKey) + "\n";
    return t;
}

// `n` must be a valid position in def.secondary. There is no "order" entry: the XG reader accepts
// just file, table and fields and refuses other keys.
std::string secondaryFieldsText(const TableDef& def, std::size_t n) {
    return "; Felder des Sekundärindex " + std::to_string(n) + " der Tabelle " + def.name +
           ".DB\n" + kCompanionMagic + "\nfile=XG" + std::to_string(n) + "\ntable=" + def.name +
           "\nfields=" + fieldList(def, def.secondary[n]) + "\n";
}

// Counterpart of secondaryFieldsText for the same `n`, with "order" in place of "fields".
std::string secondaryOrderText(const TableDef& def, std::size_t n) {
    return "; Schlüsselfolge des Sekundärindex " + std::to_string(n) + " der Tabelle " + def.name +
           ".DB (Feld, Sortierung, Richtung)\n" + kCompanionMagic + "\nfile=YG" +
           std::to_string(n) + "\ntable=" + def.name +
           "\norder=" + orderList(def, def.secondary[n]) + "\n";
}

// A companion read from disk: its key=value lines.
struct Companion {
    std::string fileName;
    std::map<std::string, std::string> values;
};

// Strict reader: the key=value lines must match `keys` exactly, with no unknown, repeated or
// absent entry. `out` should come in with empty values, since an entry already there would count
// as a duplicate. On an error it may be partly filled.
Status parseCompanion(const std::string& path, const std::set<std::string>& keys, Companion* out) {
    out->fileName = baseName(path);
    const std::string bad = "Die Indexdatei " + out->fileName + " ist beschädigt";
    std::string text;
    bool missing = false;
    FDB_RETURN_IF_ERROR(readSmallFile(path, 65536, &text, &missing));
    if (missing)
        return badTable("Die Indexdatei " + out->fileName + " fehlt.");
    if (!isValidUtf8(text))
        return badTable(bad + ".");
    bool magicSeen = false;
    for (std::string line : split(text, '\n')) {
        // Lines are split at '\n', so a file saved with CR LF endings leaves a '\r' that would
        // otherwise become part of the magic line or a value.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == ';')
            continue;
        // The first line that is neither blank nor a comment has to be the magic line; entries
        // count from there on.
        if (!magicSeen) {
            if (line != kCompanionMagic)
                return badTable(bad + " oder gehört zu keiner Tabelle dieses Programms.");
            magicSeen = true;
            continue;
        }
        // Splits at the first '=', so a value may itself contain one; an empty value is allowed
        // and is how a table without key fields is written.
        const auto eq = line.find('=');
        if (eq == std::string::npos)
            return badTable(bad + " (Zeile '" + line + "').");
        const std::string key = line.substr(0, eq);
        if (!keys.count(key))
            return badTable(bad + " (unbekannter Eintrag '" + key + "').");
        if (!out->values.emplace(key, line.substr(eq + 1)).second)
            return badTable(bad + " (Eintrag '" + key + "' doppelt).");
    }
    if (!magicSeen)
        return badTable(bad + " oder gehört zu keiner Tabelle dieses Programms.");
    // After this loop each expected key is present, which lets the functions below use values.at()
    // without a check of their own.
    for (const auto& k : keys)
        if (!out->values.count(k))
            return badTable(bad + " (Eintrag '" + k + "' fehlt).");
    return Status::ok();
}

// Catches a companion that was renamed or copied from elsewhere: a file named RAVIV.XG0 whose
// entry says file=XG1 is refused. The kind is compared exactly, the table name through sameName.
Status checkCompanionHead(const Companion& c, const std::string& file, const std::string& table) {
    if (c.values.at("file") != file || !sameName(c.values.at("table"), table))
        return badTable("Die Indexdatei " + c.fileName + " gehört nicht zur Tabelle " + table +
                        ".DB.");
    return Status::ok();
}

// Field positions named by a companion's "fields" entry.
Status companionFields(const Companion& c, const TableDef& def, std::vector<int>* out) {
    // Keeps the order of the names, since that is the order of the index columns. With fields
    // NAME, CITY, ZIP, the entry "ZIP,NAME" gives {2, 0}. An empty entry gives an empty list and
    // success; callers decide whether that is allowed.
    out->clear();
    for (const auto& name : split(c.values.at("fields"), ',')) {
        auto pos = def.fieldPosition(name);
        if (!pos)
            return badTable("Die Indexdatei " + c.fileName + " nennt das Feld '" + name +
                            "', das die Tabelle " + def.name + ".DB nicht hat.");
        out->push_back(*pos);
    }
    return Status::ok();
}

// Checks a companion's "order" entry against the index fields.
Status checkCompanionOrder(const Companion& c, const TableDef& def,
                           const std::vector<int>& fields) {
    // `fields` must hold valid positions in `def`, as companionFields delivers them. The counts
    // are compared first so that entries[i] stays in range below.
    const auto entries = split(c.values.at("order"), ',');
    if (entries.size() != fields.size())
        return badTable("Die Indexdatei " + c.fileName + " passt nicht zum Index der Tabelle " +
                        def.name + ".DB.");
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const FieldDef& f = def.fields[static_cast<std::size_t>(fields[i])];
        const std::string expected = f.name + " " + collationFor(f) + " ASC";
        // sameName compares the whole entry, then the part from the first blank on, collation and
        // direction, has to match byte for byte. So the spelling rule is looser for the field name
        // alone. The sequence matters: substr throws when find returns npos, and the second test
        // runs only for an entry that sameName has accepted.
        if (!sameName(entries[i], expected) ||
            entries[i].substr(entries[i].find(' ')) != expected.substr(expected.find(' ')))
            return badTable("Die Indexdatei " + c.fileName + " beschreibt eine andere " +
                            "Schlüsselfolge als der Index der Tabelle " + def.name + ".DB.");
    }
    return Status::ok();
}

// --- the database file -------------------------------------------------------

struct DbIndex {
    // An index as SQLite itself reports it, filled by readDbIndex and judged by checkDbIndex. The
    // three vectors run in parallel, one element per key column in index order.
    bool unique = false;
    bool partial = false;
    std::vector<int> columns; // positions in the table
    std::vector<std::string> collations;
    std::vector<bool> descending;
    // Set when a key column is not one of the table's described fields; `columns` then holds a
    // number that must not be used as a field position.
    bool expressions = false;
};

// Runs `sql` with `arg` (when given) bound to its one parameter.
Status queryRows(Connection& c, const std::string& sql, const std::string* arg,
                 const std::function<Status(sqlite3_stmt*)>& row) {
    sqlite3_stmt* stmt = nullptr;
    FDB_RETURN_IF_ERROR(c.prepare(sql, &stmt));
    // Ends the use of the statement on each way out, including an early return when the callback
    // fails.
    StatementUse use(stmt);
    // `arg` may be null, for SQL without a parameter. SQLITE_TRANSIENT makes SQLite take its own
    // copy of the text.
    if (arg)
        sqlite3_bind_text(stmt, 1, arg->c_str(), static_cast<int>(arg->size()), SQLITE_TRANSIENT);
    for (;;) {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE)
            return Status::ok();
        if (rc != SQLITE_ROW)
            return c.error(rc);
        // An error from the callback stops the query at that row and becomes the result, which is
        // how the checks below report the first bad row.
        FDB_RETURN_IF_ERROR(row(stmt));
    }
}

// Copies the text, because SQLite's pointer lasts only until the next step or conversion. NULL
// becomes an empty string, so callers cannot tell the two apart.
std::string columnText(sqlite3_stmt* s, int i) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
    return t ? t : "";
}

// Appends to def->fields in the order of pos, which makes the index in the vector the field
// position used everywhere else. No rows is not an error here; readTableDefinition tests for it.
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
                         // Positions must run 0, 1, 2 without a gap: rows 0 and 2 fail at the
                         // second row. A text field needs a size from 1 to 255 and other kinds
                         // need 0, so text with 0 and a number with 4 are both refused. The
                         // separate test for negative sizes is needed because a non-text field
                         // with -1 passes the comparison. "rowid" is refused since SQLite uses
                         // that name for the row number.
                         if (sqlite3_column_int(s, 0) != expectedPos++ || f.kind == 0 ||
                             !plainName(f.name) || asciiLower(f.name) == "rowid" ||
                             (f.kind == FDB_TEXT) != (f.size > 0) || f.size < 0 || f.size > 255)
                             return badTable(bad + " (Feldbeschreibung).");
                         def->fields.push_back(f);
                         return Status::ok();
                     });
}

// Walks SQLite's columns and the described fields side by side; `n` counts the columns matched so
// far and is compared with the field count at the end to find missing ones.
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
            // A column that is part of a declared primary key is refused: the key exists as the
            // separate index NAME_PX, and createTableSql declares none in the table.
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

// Expects an empty DbIndex, since the column data is appended. Uniqueness and the partial flag
// come from the table's index list, the columns from the index itself, hence two queries.
Status readDbIndex(Connection& c, const TableDef& def, const std::string& name, DbIndex* out) {
    sqlite3_stmt* list = nullptr;
    FDB_RETURN_IF_ERROR(c.prepare("SELECT \"unique\", partial FROM pragma_index_list(?) "
                                  "WHERE name = ?",
                                  &list));
    {
        // The block ends the use of the list statement before the second query starts. This one
        // has two parameters, which queryRows cannot bind.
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
                                      // SQLite gives a negative cid for the row number or an
                                      // expression. The entry is still stored, so that the vectors
                                      // keep equal length.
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
    // Comparing `columns` with `fields` first also ensures equal lengths, so the loop can index
    // `collations` and `descending` by i. Order counts: an index on {0, 2} does not match {2, 0}.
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

// Secondary-index companions present in `dir` for `table`: n -> file name,
// one map for XGn and one for YGn.
void findSecondaryCompanions(const std::string& dir, const std::string& table,
                             std::map<int, std::string>* xg, std::map<int, std::string>* yg) {
    // A directory that cannot be opened leaves both maps as they are, just as if there were no
    // companions.
    DIR* d = ::opendir(dir.c_str());
    if (!d)
        return;
    std::vector<std::string> names;
    while (const dirent* e = ::readdir(d))
        names.emplace_back(e->d_name);
    ::closedir(d);
    // readdir has no defined order. Sorting makes the choice between names differing in case
    // repeatable: "RAVIV.XG0" comes before "raviv.xg0" and is the one kept.
    std::sort(names.begin(), names.end());
    const std::string prefix = asciiLower(table) + ".";
    for (const auto& name : names) {
        const std::string l = asciiLower(name);
        // At least three characters must follow the dot. That keeps ext[0] and ext[1] in range and
        // leaves a digit for stoi, which throws on an empty string.
        if (l.size() < prefix.size() + 3 || l.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string ext = l.substr(prefix.size());
        // Two letters and at most three digits, so numbers end at 999 and stoi cannot overflow.
        // For "RAVIV.XG12" the extension is "xg12" and the number 12.
        if ((ext[0] != 'x' && ext[0] != 'y') || ext[1] != 'g' || ext.size() > 5)
            continue;
        const std::string digits = ext.substr(2);
        if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        auto& target = ext[0] == 'x' ? *xg : *yg;
        target.emplace(std::stoi(digits), name); // the first of names equal but for case
    }
}

// Columns appear in field order, as checkColumns expects. The text collation is set on the column,
// so indexes created later take it over.
std::string createTableSql(const TableDef& def) {
    std::string sql = "CREATE TABLE " + quoted(def.name) + "(";
    for (std::size_t i = 0; i < def.fields.size(); ++i) {
        const FieldDef& f = def.fields[i];
        sql += (i ? ", " : "") + quoted(f.name) + " " + declaredType(f);
        if (f.kind == FDB_TEXT)
            sql += std::string(" COLLATE ") + kCollationName;
    }
    return sql + ")";
}

// Names neither collation nor direction: SQLite then uses the column's collation and ascending
// order, which is what checkDbIndex demands.
std::string createIndexSql(const TableDef& def, const std::string& name, const IndexDef& index,
                           bool unique) {
    std::string sql = std::string("CREATE ") + (unique ? "UNIQUE " : "") + "INDEX " + quoted(name) +
                      " ON " + quoted(def.name) + "(";
    for (std::size_t i = 0; i < index.fields.size(); ++i)
        sql += (i ? ", " : "") + quoted(def.fields[static_cast<std::size_t>(index.fields[i])].name);
    return sql + ")";
}

// lstat does not follow links, so a symbolic link whose target is gone still counts as an existing
// entry.
bool fileExists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// Device and inode are included so that a file replaced by a rename is noticed even if its size
// and time are the same.
void appendStamp(std::string* out, const struct stat& st) {
    *out += std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + ":" +
            std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
            std::to_string(st.st_mtim.tv_nsec) + ";";
}

// What the checks of a table depend on: its schema, the directory's entries
// and the companions. Empty when something cannot be looked at.
Status filesStamp(Connection& c, const std::string& dir, const std::vector<std::string>& files,
                  std::string* out) {
    // The text depends on the order of `files`, so the same list in another order gives another
    // stamp. A failing query is an error, whereas a failing stat just leaves `out` empty, which
    // makes openTableFile check everything again.
    out->clear();
    std::string stamp;
    FDB_RETURN_IF_ERROR(queryRows(c, "PRAGMA schema_version", nullptr, [&](sqlite3_stmt* s) {
        stamp = std::to_string(sqlite3_column_int64(s, 0)) + ";";
        return Status::ok();
    }));
    struct stat st;
    if (::stat(dir.c_str(), &st) != 0)
        return Status::ok();
    // A directory's modification time changes when entries are added, removed or renamed, so a new
    // XGn file is noticed although it is not in `files`.
    appendStamp(&stamp, st);
    for (const auto& f : files) {
        if (::stat(f.c_str(), &st) != 0)
            return Status::ok();
        appendStamp(&stamp, st);
    }
    *out = std::move(stamp);
    return Status::ok();
}

} // namespace

// Validates the name before touching the disk, then searches the directory. The outputs are set in
// turn: tableName is already filled when the file turns out not to exist.
Status locateTable(const std::string& dir, const std::string& fileName, std::string* dbPath,
                   std::string* tableName) {
    if (fileName.empty() || fileName.find_first_of("/\\:") != std::string::npos ||
        fileName.find('\0') != std::string::npos || fileName.size() > 64)
        return argumentError("'" + fileName + "' ist kein gültiger Tabellenname.");
    std::string base = fileName;
    // Looks for the first dot, so "raviv.db" gives "raviv", while "a.b.db" leaves ".b.db" as its
    // extension and is refused.
    const auto dot = base.find('.');
    if (dot != std::string::npos) {
        if (!sameName(base.substr(dot), ".db"))
            return argumentError("'" + fileName + "' ist kein gültiger Tabellenname.");
        base = base.substr(0, dot);
    }
    // One to eight characters from a fixed ASCII set. This also lets upper() handle the name
    // completely.
    const bool plain =
        !base.empty() && base.size() <= 8 && std::all_of(base.begin(), base.end(), [](char ch) {
            return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') ||
                   (ch >= '0' && ch <= '9') || ch == '_' || ch == '-' || ch == '$';
        });
    if (!plain)
        return argumentError("'" + fileName + "' ist kein gültiger Tabellenname.");
    *tableName = upper(base);
    auto found = win::findInDirectory(dir, *tableName + ".DB");
    if (!found)
        return Status::error(FDB_ERR_NO_TABLE, "Die Tabelle " + *tableName +
                                                   ".DB wurde im Verzeichnis '" + dir +
                                                   "' nicht gefunden.");
    *dbPath = *found;
    return Status::ok();
}

// Looks at the first 16 bytes without opening the file through SQLite. An empty or shorter file
// gives a short read and is reported as not being a table.
Status checkSqliteHeader(const std::string& dbPath) {
    const std::string name = baseName(dbPath);
    struct stat st;
    if (::stat(dbPath.c_str(), &st) != 0)
        return Status::error(FDB_ERR_NO_TABLE, "Die Tabelle " + name + " wurde nicht gefunden.");
    if (!S_ISREG(st.st_mode))
        return badTable("Die Tabelle " + name + " ist keine Datei.");
    const int fd = ::open(dbPath.c_str(), O_RDONLY);
    if (fd < 0)
        return Status::error(FDB_ERR_IO, "Die Tabelle " + name +
                                             " kann nicht gelesen werden: " + std::strerror(errno));
    char head[16] = {};
    const ssize_t n = ::read(fd, head, sizeof head);
    ::close(fd);
    // The literal has 15 characters; its terminating zero is the 16th byte compared and is part of
    // the SQLite header.
    if (n != static_cast<ssize_t>(sizeof head) ||
        std::memcmp(head, "SQLite format 3", sizeof head) != 0)
        return badTable("Die Datei " + name + " ist keine Tabelle dieses Programms.");
    return Status::ok();
}

// Each stage relies on the one before: file identity, objects, fields, columns, then indexes,
// whose checks need valid field positions. The result is built in local variables, so `out` and
// `companions` stay untouched on failure. Callers wanting one consistent view of the database hold
// a transaction around it, as openTableFile does.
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
                                      // SQLite reserves names with this prefix for its own
                                      // objects, such as statistics tables, so they are not
                                      // foreign ones.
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
    // From here on def.fields is the reference for everything else; SQLite's columns and the
    // companions are measured against it.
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
    // Without key fields there must be no NAME_PX index either; with them the index must exist, be
    // unique and match.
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
    // Names are removed once explained by a companion, so whatever remains in indexNames at the
    // end is an index nobody described.
    indexNames.erase(pkIndex);

    // The secondary indexes: one pair of companions for each, numbered from 0.
    std::map<int, std::string> xg, yg;
    findSecondaryCompanions(dir, table, &xg, &yg);
    // Stops at the first number that neither the database nor a companion knows. With XG0 and XG2
    // present the loop ends at 1, and XG2 is still in the map for the test after the loop. Because
    // numbers have no gaps, def.secondary[n] is index n.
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
        // An empty field list is valid for the primary key alone, where it means the row number.
        if (index.fields.empty())
            return badTable("Die Indexdatei " + x.fileName + " nennt keine Felder.");
        FDB_RETURN_IF_ERROR(checkCompanionOrder(y, def, index.fields));
        DbIndex ix;
        FDB_RETURN_IF_ERROR(readDbIndex(c, def, ixName, &ix));
        // Secondary indexes must not be unique: createTable makes them that way, and a unique one
        // would refuse rows with equal keys.
        FDB_RETURN_IF_ERROR(checkDbIndex(ix, def, index.fields, false, x.fileName));
        def.secondary.push_back(index);
        indexNames.erase(ixName);
        xg.erase(n);
        yg.erase(n);
    }
    // Companions left over here have a number beyond a gap. One of them is named, an XG file
    // before a YG file.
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

// `conn` is set as the last step, so the caller gets a connection only together with a checked
// definition.
Status openTableFile(
    const std::string& dir, const std::string& file,
    const std::function<Status(const std::string& dbPath, std::shared_ptr<Connection>*)>& connect,
    std::shared_ptr<Connection>* conn, TableDef* def) {
    std::string dbPath, table;
    FDB_RETURN_IF_ERROR(locateTable(dir, file, &dbPath, &table));
    std::shared_ptr<Connection> c;
    FDB_RETURN_IF_ERROR(connect(dbPath, &c));
    const std::string tableDir = directoryOf(dbPath);
    std::string stamp;
    // The stamp covers the files read at the last check on this connection, in the same order, so
    // it can be compared with the one stored then.
    FDB_RETURN_IF_ERROR(filesStamp(*c, tableDir, c->checkedFiles(), &stamp));
    // An empty stamp means that something could not be looked at; without the first test it could
    // equal an empty stored one and skip the checks.
    if (!stamp.empty() && stamp == c->checkedStamp()) {
        *def = c->checkedDefinition();
    } else {
        // One read transaction: the checks see one state of the file.
        const bool own = !c->inBatch();
        // SQLite does not nest BEGIN, so a connection already in a batch goes on using its own
        // transaction.
        if (own)
            FDB_RETURN_IF_ERROR(c->exec("BEGIN"));
        std::vector<std::string> companions;
        // The status is kept rather than returned at once, so that the transaction begun above is
        // ended before an error leaves the function.
        Status s = readTableDefinition(*c, tableDir, table, def, &companions);
        if (own)
            c->exec("COMMIT");
        FDB_RETURN_IF_ERROR(s);
        // Stamped again with the companions just read, as this list may differ from the one used
        // for the first stamp.
        FDB_RETURN_IF_ERROR(filesStamp(*c, tableDir, companions, &stamp));
        c->setChecked(*def, companions, stamp);
    }
    *conn = std::move(c);
    return Status::ok();
}

// Order of work: refuse bad input, remove old secondary companions, build the database under a
// temporary name, write the companions, then rename the database into place.
Status createTable(const std::string& dir, const TableDef& def, bool replace) {
    if (auto fault = checkDefinition(def); !fault.empty())
        return argumentError(fault);
    const std::string dbPath = dir + "/" + def.name + ".DB";
    if (!replace && fileExists(dbPath))
        return argumentError("Die Tabelle " + def.name + ".DB ist im Verzeichnis '" + dir +
                             "' schon vorhanden.");

    // Stale companions of an older table of that name go first.
    std::map<int, std::string> xg, yg;
    // An old XG or YG file with a number the new table does not use would make readTableDefinition
    // refuse the table. PX needs no removal, as it is written anew each time.
    findSecondaryCompanions(dir, def.name, &xg, &yg);
    for (const auto* m : {&xg, &yg})
        for (const auto& [n, name] : *m)
            ::unlink((dir + "/" + name).c_str());

    // mkstemp replaces the six X in place, hence the writable data(). The temporary file lies in
    // the same directory because rename cannot cross file systems.
    std::string temp = dbPath + ".newXXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return Status::error(FDB_ERR_IO,
                             "Die Tabelle " + def.name +
                                 ".DB kann nicht angelegt werden: " + std::strerror(errno));
    ::fchmod(fd, 0644);
    ::close(fd);
    // Run as a lambda so that each early return inside still reaches the removal of the temporary
    // files below.
    Status s = [&]() -> Status {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        // SQLite can hand out a handle even when opening fails, so it is closed here in all cases;
        // closing a null handle does nothing.
        auto fail = [&](int code) {
            Status e = Status::error(FDB_ERR_IO, "Die Tabelle " + def.name +
                                                     ".DB kann nicht angelegt werden (" +
                                                     sqlite3_errstr(code) + ").");
            sqlite3_close(db);
            return e;
        };
        if (rc != SQLITE_OK)
            return fail(rc);
        std::string sql = "PRAGMA application_id=" + std::to_string(kApplicationId) +
                          "; PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; BEGIN;"
                          "CREATE TABLE fdb_fields(pos INTEGER PRIMARY KEY, name TEXT NOT NULL, "
                          "kind TEXT NOT NULL, size INTEGER NOT NULL, required INTEGER NOT NULL);";
        for (std::size_t i = 0; i < def.fields.size(); ++i) {
            const FieldDef& f = def.fields[i];
            sql += "INSERT INTO fdb_fields VALUES(" + std::to_string(i) + ", '" + f.name + "', '" +
                   kindName(f.kind) + "', " + std::to_string(f.size) + ", " +
                   (f.required ? "1" : "0") + ");";
        }
        sql += createTableSql(def) + ";";
        if (!def.primaryKey.fields.empty())
            sql += createIndexSql(def, def.name + "_PX", def.primaryKey, true) + ";";
        for (std::size_t n = 0; n < def.secondary.size(); ++n)
            sql +=
                createIndexSql(def, def.name + "_XG" + std::to_string(n), def.secondary[n], false) +
                ";";
        sql += "COMMIT;";
        // Must come before the SQL runs: SQLite refuses a COLLATE clause naming a collation the
        // connection does not know.
        rc = registerGermanCollation(db);
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            return fail(rc);
        sqlite3_close(db);
        FDB_RETURN_IF_ERROR(writeFileAtomically(dir + "/" + def.name + ".PX", primaryKeyText(def)));
        for (std::size_t n = 0; n < def.secondary.size(); ++n) {
            const std::string base = dir + "/" + def.name;
            FDB_RETURN_IF_ERROR(
                writeFileAtomically(base + ".XG" + std::to_string(n), secondaryFieldsText(def, n)));
            FDB_RETURN_IF_ERROR(
                writeFileAtomically(base + ".YG" + std::to_string(n), secondaryOrderText(def, n)));
        }
        // Renamed after the companions are written, so a newly created table appears under its
        // final name only when its companions are there.
        if (::rename(temp.c_str(), dbPath.c_str()) != 0)
            return Status::error(FDB_ERR_IO,
                                 "Die Tabelle " + def.name +
                                     ".DB kann nicht angelegt werden: " + std::strerror(errno));
        return Status::ok();
    }();
    ::unlink((temp + "-journal").c_str());
    // After success the temporary name no longer exists, as the rename has moved it; on failure
    // the unfinished database is removed.
    if (!s.isOk())
        ::unlink(temp.c_str());
    return s;
}

} // namespace fdb
