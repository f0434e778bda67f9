// Rows read from a statement, kept in memory: a window of a table's rows or
// a whole query result.
#pragma once

#include <cstdint>
#include <sqlite3.h>
#include <string>
#include <vector>

#include "engine/include/folixdb.h"

namespace fdb {

// One field value. Texts live in the buffer's arena; an empty text is kept
// apart from no value, so that a key read back finds its row again.
struct Cell {
    int32_t kind = FDB_NULL; // FDB_NULL, FDB_TEXT, or the numeric kind of the field
    uint32_t length = 0;     // FDB_TEXT: bytes
    union {
        int64_t i = 0;   // FDB_INT16, FDB_INT32
        double d;        // FDB_DATE, FDB_CURRENCY
        uint64_t offset; // FDB_TEXT: start in the arena
    };
};

class RowBuffer {
public:
    explicit RowBuffer(std::vector<int> kinds = {}) : kinds_(std::move(kinds)) {}

    void setKinds(std::vector<int> kinds) { kinds_ = std::move(kinds); }
    const std::vector<int>& kinds() const { return kinds_; }
    int columns() const { return static_cast<int>(kinds_.size()); }
    std::size_t size() const { return rowids_.size(); }
    bool empty() const { return rowids_.empty(); }
    void clear();
    // How much a buffer holds, and room for as much.
    struct Sizes {
        std::size_t cells = 0, rows = 0, textBytes = 0;
    };
    Sizes sizes() const { return {cells_.size(), rowids_.size(), arena_.size()}; }
    void reserve(const Sizes& s) {
        cells_.reserve(s.cells);
        rowids_.reserve(s.rows);
        arena_.reserve(s.textBytes);
    }

    // Appends the current row of `stmt`: its column `first` is the row
    // number when `withRowid`, the fields follow.
    void append(sqlite3_stmt* stmt, bool withRowid);
    // Appends row `r` of another buffer with the same kinds.
    void appendFrom(const RowBuffer& other, std::size_t r);
    // Reverses the order of the rows.
    void reverse();

    int64_t rowid(std::size_t r) const { return rowids_[r]; }
    const Cell& cell(std::size_t r, int c) const {
        return cells_[r * kinds_.size() + static_cast<std::size_t>(c)];
    }
    const char* text(const Cell& c) const { return arena_.data() + c.offset; }

    // The value as the C interface hands it out; an empty text is no value.
    fdb_value value(std::size_t r, int c) const;
    // Binds the cell as parameter `param` of `stmt` (texts without copy:
    // the buffer must outlive the statement's use).
    void bind(sqlite3_stmt* stmt, int param, std::size_t r, int c) const;

private:
    std::vector<int> kinds_;
    std::vector<Cell> cells_;
    std::vector<int64_t> rowids_;
    std::string arena_;
};

} // namespace fdb
