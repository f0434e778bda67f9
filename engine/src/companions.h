// The companions of a table file, small key=value texts that carry its
// index definitions: NAME.PX the primary key, NAME.XGn the fields of
// secondary index n, NAME.YGn the key order of that index.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/src/schema.h"
#include "engine/src/status.h"

namespace fdb {

// The first line after the comments of every companion.
inline constexpr const char* kCompanionMagic = "FOLIXDB 1";

// The key-order entry of one index field, e.g. "Autor GERMAN ASC".
std::string orderEntry(const FieldDef& f);

// Writes NAME.PX and a NAME.XGn / NAME.YGn pair for each secondary index of
// `def` into `dir`, each file atomically.
Status writeCompanions(const std::string& dir, const TableDef& def);

// A companion read from disk: its key=value lines.
struct Companion {
    std::string fileName;
    std::map<std::string, std::string> values;
};

// Reads the companion at `path`, which must hold exactly the entries `keys`.
// FDB_ERR_BAD_TABLE when it is missing, damaged or not one of ours.
Status parseCompanion(const std::string& path, const std::set<std::string>& keys, Companion* out);

// Secondary-index companions present in `dir` for `table`: n -> file name,
// one map for XGn and one for YGn.
void findSecondaryCompanions(const std::string& dir, const std::string& table,
                             std::map<int, std::string>* xg, std::map<int, std::string>* yg);

// The companion names kind `file` ("PX", "XG0", ...) of table `table`.
Status checkCompanionHead(const Companion& c, const std::string& file, const std::string& table);

// Field positions named by a companion's "fields" entry.
Status companionFields(const Companion& c, const TableDef& def, std::vector<int>* out);

// Checks a companion's "order" entry against the index fields.
Status checkCompanionOrder(const Companion& c, const TableDef& def, const std::vector<int>& fields);

} // namespace fdb
