#include "engine/src/rows.h"

#include <algorithm>

namespace fdb {

void RowBuffer::clear() {
    cells_.clear();
    rowids_.clear();
    arena_.clear();
}

void RowBuffer::append(sqlite3_stmt* stmt, bool withRowid) {
    int col = 0;
    rowids_.push_back(withRowid ? sqlite3_column_int64(stmt, col++) : 0);
    const std::size_t first = cells_.size();
    cells_.resize(first + kinds_.size());
    Cell* c = cells_.data() + first;
    for (int kind : kinds_) {
        if (sqlite3_column_type(stmt, col) != SQLITE_NULL) {
            switch (kind) {
            case FDB_TEXT: {
                const auto* t = sqlite3_column_text(stmt, col);
                const int n = sqlite3_column_bytes(stmt, col);
                c->kind = FDB_TEXT;
                c->offset = arena_.size();
                c->length = static_cast<uint32_t>(n);
                arena_.append(reinterpret_cast<const char*>(t), static_cast<std::size_t>(n));
                arena_.push_back('\0');
                break;
            }
            case FDB_INT16:
            case FDB_INT32:
                c->kind = kind;
                c->i = sqlite3_column_int64(stmt, col);
                break;
            default:
                c->kind = kind;
                c->d = sqlite3_column_double(stmt, col);
                break;
            }
        }
        ++c;
        ++col;
    }
}

void RowBuffer::appendFrom(const RowBuffer& other, std::size_t r) {
    rowids_.push_back(other.rowids_[r]);
    for (int c = 0; c < columns(); ++c) {
        Cell cell = other.cell(r, c);
        if (cell.kind == FDB_TEXT) {
            const uint64_t offset = arena_.size();
            arena_.append(other.text(cell), cell.length);
            arena_.push_back('\0');
            cell.offset = offset;
        }
        cells_.push_back(cell);
    }
}

void RowBuffer::reverse() {
    const std::size_t n = rowids_.size();
    const std::size_t w = kinds_.size();
    for (std::size_t a = 0, b = n ? n - 1 : 0; a < b; ++a, --b) {
        std::swap(rowids_[a], rowids_[b]);
        std::swap_ranges(cells_.begin() + static_cast<std::ptrdiff_t>(a * w),
                         cells_.begin() + static_cast<std::ptrdiff_t>((a + 1) * w),
                         cells_.begin() + static_cast<std::ptrdiff_t>(b * w));
    }
}

fdb_value RowBuffer::value(std::size_t r, int c) const {
    const Cell& cell = this->cell(r, c);
    fdb_value v{};
    switch (cell.kind) {
    case FDB_NULL:
        break;
    case FDB_TEXT:
        if (cell.length > 0) {
            v.kind = FDB_TEXT;
            v.text = text(cell);
        }
        break;
    case FDB_INT16:
    case FDB_INT32:
        v.kind = cell.kind;
        v.i = static_cast<int32_t>(cell.i);
        break;
    default:
        v.kind = cell.kind;
        v.d = cell.d;
        break;
    }
    return v;
}

void RowBuffer::bind(sqlite3_stmt* stmt, int param, std::size_t r, int c) const {
    const Cell& cell = this->cell(r, c);
    switch (cell.kind) {
    case FDB_NULL:
        sqlite3_bind_null(stmt, param);
        break;
    case FDB_TEXT:
        sqlite3_bind_text(stmt, param, text(cell), static_cast<int>(cell.length), SQLITE_STATIC);
        break;
    case FDB_INT16:
    case FDB_INT32:
        sqlite3_bind_int64(stmt, param, cell.i);
        break;
    default:
        sqlite3_bind_double(stmt, param, cell.d);
        break;
    }
}

} // namespace fdb
