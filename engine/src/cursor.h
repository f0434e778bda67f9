// A cursor over a table in the order of its index, or over the rows of a
// query result. Rows are read in windows: a sequential move steps through
// the window in memory, and the next window is read from the key of the
// current row, so no read stays open between calls and a second program
// is never locked out by a cursor standing still. A walk from the first or
// last row of a table of at most kSnapshotRows rows that goes past its
// first window reads the whole table once into a snapshot that the cursors
// of the connection share until the table changes: the scans that run
// first to last again and again then read from memory, while a move to the
// first row that nobody walks on from reads one window only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/src/connection.h"
#include "engine/src/rows.h"
#include "engine/src/schema.h"
#include "engine/src/status.h"

namespace fdb {

class Cursor {
public:
    static constexpr std::size_t kSnapshotRows = 65536;

    // A cursor over table `def` of connection `c`, standing on the first
    // row. Order: secondary index 0 when the table has one, else the
    // primary key, and the row number after them.
    static Status openTable(std::shared_ptr<Connection> c, TableDef def, bool readOnly,
                            std::unique_ptr<Cursor>* out);
    // A read-only cursor over rows already read, standing on the first.
    static std::unique_ptr<Cursor> overRows(std::vector<FieldDef> fields, RowBuffer rows);

    ~Cursor();
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    const std::vector<FieldDef>& fields() const { return def_.fields; }
    // Positions of the fields of the cursor's index, in key order.
    const std::vector<int>& indexFields() const { return order_; }

    Status first();
    Status next();
    Status prior();
    Status last();
    bool bof() const { return bof_; }
    bool eof() const { return eof_; }

    Status recordCount(int32_t* out);
    // REQUIRES: 1 <= count <= indexFields().size(), keys has count values.
    Status seek(int count, const fdb_value* keys, bool* found);
    // The value of field `pos` of the current row; texts stay valid until
    // the next call on this cursor.
    Status get(int pos, fdb_value* out);

    // REQUIRES: values has fields().size() values.
    Status update(const fdb_value* values);
    Status append(const fdb_value* values);
    Status remove();

    Status batchBegin();
    Status batchCommit();
    Status batchRollback();

    // Drops the connection; a batch that this cursor opened is rolled back.
    void close();

private:
    enum class Direction { Forward, Backward };
    // Rows read by one window: at the ends, after a seek or a write, and
    // the most that a walk reads at once (it doubles up to that).
    static constexpr std::size_t kFirstWindow = 64;
    static constexpr std::size_t kRestartWindow = 16;
    static constexpr std::size_t kLargestWindow = 1024;

    Cursor() = default;
    static Status noRecord();

    Status readOnlyError() const;
    void sync();
    void setEmpty();
    Status fetch(Direction d, bool fromCurrent, std::size_t want, RowBuffer& out);
    Status reposition(int64_t rowid);
    void settleOn(sqlite3_stmt* stmt);
    Status bindRow(sqlite3_stmt* stmt, const fdb_value* values) const;
    void takeWindow(bool reversed);
    void growBatch();
    Status changedElsewhere(bool* changed);
    Status step(Direction d);
    Status toEnd(Direction d, bool mayShare = true);
    void useOwned() {
        window_ = &owned_;
        shared_.reset();
    }
    bool stepInWindow(bool forward);
    void enterSnapshot(std::shared_ptr<const RowBuffer> snap, int64_t version);
    Status shareCurrentSnapshot(bool* used);
    Status snapshotAt(int64_t version, std::shared_ptr<const RowBuffer>* out);
    Status walkOnInSnapshot(bool forward, bool* used);

    std::shared_ptr<Connection> conn_; // null for a query result
    TableDef def_;
    std::vector<int> order_;
    bool readOnly_ = true;
    bool batchOwner_ = false;

    // The rows the cursor moves through: its own window, or the snapshot of
    // the whole table that the connection shares among its cursors.
    const RowBuffer* window_ = &owned_;
    RowBuffer owned_;
    std::shared_ptr<const RowBuffer> shared_;
    RowBuffer spare_;
    std::size_t pos_ = 0;
    bool hasRow_ = false;
    bool startReached_ = false;
    bool endReached_ = false;
    bool bof_ = true;
    bool eof_ = true;
    uint64_t seenGeneration_ = 0;
    std::size_t batch_ = 0;
    int64_t windowVersion_ = 0; // data version of the file when the window was read

    bool countValid_ = false;
    int32_t count_ = 0;
    uint64_t countGeneration_ = 0;
    int64_t countVersion_ = 0;

    // SQL pieces of the table.
    std::string select_;    // SELECT rowid, fields FROM table
    std::string orderAsc_;  // ORDER BY index fields, rowid
    std::string orderDesc_; // the same, descending
    std::vector<std::string> keyColumns_;
};

} // namespace fdb
