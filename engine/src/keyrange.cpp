/*
 * Builds clauses with question marks and returns beside them the key levels whose values fill
 * those marks, in the same order. A level without a value becomes an IS NULL test and binds
 * nothing, so text and list must grow together.
 */
#include "engine/src/keyrange.h"

namespace fdb {

namespace {

bool nullAtLevel(const std::vector<bool>& nullAt, std::size_t level) {
    return level < nullAt.size() && nullAt[level];
}

} // namespace

std::string keyOrder(const std::vector<std::string>& keyColumns, bool forward) {
    std::string order = " ORDER BY ";
    for (std::size_t i = 0; i < keyColumns.size(); ++i)
        order += (i ? ", " : "") + keyColumns[i] + (forward ? "" : " DESC");
    return order;
}

std::vector<KeyRange> rangesFrom(const std::vector<std::string>& keyColumns,
                                 const std::vector<bool>& nullAt, bool forward) {
    // Level j: the rows that share the key up to level j and come after
    // (before) it at level j; the deepest level first, the rowid.
    std::vector<KeyRange> ranges;
    const std::size_t last = keyColumns.size() - 1;
    // Forward over a, b, rowid with no nulls this gives "a = ? AND b = ? AND rowid > ?", then "a =
    // ? AND b > ?", then "a > ?", with bound {0,1,2}, {0,1} and {0}. The deepest range holds the
    // nearest rows, so it is read first.
    for (std::size_t j = keyColumns.size(); j-- > 0;) {
        std::string prefix = " WHERE ";
        std::vector<int> bound;
        for (std::size_t i = 0; i < j; ++i) {
            if (nullAtLevel(nullAt, i)) {
                // In SQL "= NULL" is not true for any row, so a missing value needs its own test.
                prefix += keyColumns[i] + " IS NULL AND ";
            } else {
                prefix += keyColumns[i] + " = ? AND ";
                bound.push_back(static_cast<int>(i));
            }
        }
        const std::string& key = keyColumns[j];
        const bool null = nullAtLevel(nullAt, j);
        if (forward) {
            if (null) {
                // Nulls sort first, so going forward all rows with a value at this level follow
                // one without.
                ranges.push_back({prefix + key + " IS NOT NULL", bound});
            } else {
                std::vector<int> withKey = bound;
                withKey.push_back(static_cast<int>(j));
                ranges.push_back({prefix + key + " > ?", withKey});
            }
        } else if (!null) {
            // Going backward from a null, nothing precedes it at this level, so that case adds no
            // range.
            std::vector<int> withKey = bound;
            withKey.push_back(static_cast<int>(j));
            ranges.push_back({prefix + key + " < ?", withKey});
            // "< ?" does not match nulls, yet they come before all values, so they get a range of
            // their own, read after the smaller values. The last level is the rowid, which is not
            // null.
            if (j < last)
                ranges.push_back({prefix + key + " IS NULL", bound});
        }
    }
    return ranges;
}

KeyRange keyEquals(const std::vector<std::string>& keyColumns, const std::vector<bool>& nullAt,
                   int count) {
    // With count 2 and nullAt {false, true} the result is " WHERE a = ? AND b IS NULL" with bound
    // {0}.
    KeyRange range{" WHERE ", {}};
    for (int i = 0; i < count; ++i) {
        const bool null = nullAtLevel(nullAt, static_cast<std::size_t>(i));
        range.where += (i ? " AND " : "") + keyColumns[static_cast<std::size_t>(i)] +
                       (null ? " IS NULL" : " = ?");
        if (!null)
            range.bound.push_back(i);
    }
    return range;
}

} // namespace fdb
