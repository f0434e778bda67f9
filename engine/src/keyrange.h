// The SQL with which a cursor reads a table in the order of an index: the
// order clauses, the ranges of rows after or before a key, and the rows
// equal to a key. Pure text building; nothing here touches a database.
//
// `keyColumns` are the quoted index columns in key order followed by
// "rowid", which makes every key unique. Texts without a value sort first.
#pragma once

#include <string>
#include <vector>

namespace fdb {

// One range of rows: a WHERE clause ("" for all rows) whose parameters
// take, in order, the values of the key levels listed in `bound` (a level
// is a position in keyColumns).
struct KeyRange {
    std::string where;
    std::vector<int> bound;
    bool operator==(const KeyRange&) const = default;
};

// " ORDER BY a, b, rowid", or against the index " ORDER BY a DESC, b DESC,
// rowid DESC". REQUIRES: keyColumns not empty.
std::string keyOrder(const std::vector<std::string>& keyColumns, bool forward);

// The rows after (forward) or before (backward) a row in index order, as
// ranges that are each a plain range of the index, in reading order: read
// one after another until enough rows are in. `nullAt[i]` says that the
// row has no value at key level i; levels beyond nullAt (the rowid) have
// one. REQUIRES: keyColumns not empty.
std::vector<KeyRange> rangesFrom(const std::vector<std::string>& keyColumns,
                                 const std::vector<bool>& nullAt, bool forward);

// The rows whose first `count` key levels equal a key; a level marked in
// `nullAt` matches the rows without a value there and binds nothing.
// REQUIRES: 1 <= count <= keyColumns.size().
KeyRange keyEquals(const std::vector<std::string>& keyColumns, const std::vector<bool>& nullAt,
                   int count);

} // namespace fdb
