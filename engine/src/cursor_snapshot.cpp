// The snapshot of a whole small table that the cursors of a connection
// share while the table is unchanged. A walk from one end of the table
// makes it when it leaves its first window; the moves to the first or last
// row then read from it for as long as the table does not change.
#include "engine/src/cursor.h"

namespace fdb {

// Stands the cursor in `snap`, the table's content at data version `version`.
void Cursor::enterSnapshot(std::shared_ptr<const RowBuffer> snap, int64_t version) {
    shared_ = std::move(snap);
    window_ = shared_.get();
    windowVersion_ = version;
    hasRow_ = !window_->empty();
    startReached_ = endReached_ = true;
}

Status Cursor::shareCurrentSnapshot(bool* used) {
    *used = false;
    int64_t version = 0;
    FDB_RETURN_IF_ERROR(conn_->dataVersion(&version));
    if (std::shared_ptr<const RowBuffer> snap = conn_->snapshot(version)) {
        enterSnapshot(std::move(snap), version);
        *used = true;
    }
    return Status::ok();
}

// The table's snapshot at `version`, read now unless the connection has
// it; null when the table has more than kSnapshotRows rows or changed
// while it was read. The current window stays as it is.
Status Cursor::snapshotAt(int64_t version, std::shared_ptr<const RowBuffer>* out) {
    *out = conn_->snapshot(version);
    if (*out || conn_->snapshotRefused(version))
        return Status::ok();
    const int64_t windowVersion = windowVersion_;
    auto full = std::make_shared<RowBuffer>(owned_.kinds());
    conn_->reserveForSnapshot(*full);
    const Status s = fetch(Direction::Forward, false, kSnapshotRows + 1, *full);
    const int64_t readAt = windowVersion_;
    windowVersion_ = windowVersion;
    FDB_RETURN_IF_ERROR(s);
    if (readAt != version)
        return Status::ok();
    if (full->size() > kSnapshotRows) {
        conn_->refuseSnapshot(version);
        return Status::ok();
    }
    conn_->setSnapshot(full, version);
    *out = std::move(full);
    return Status::ok();
}

// The cursor stands on the last row of a window read from one end of the
// table (forward from the start, backward from the end) and the walk goes
// on: it goes on in the snapshot, made now, on the same row.
Status Cursor::walkOnInSnapshot(bool forward, bool* used) {
    *used = false;
    int64_t version = 0;
    FDB_RETURN_IF_ERROR(conn_->dataVersion(&version));
    if (version != windowVersion_)
        return Status::ok(); // changed elsewhere: read on from the row's key
    std::shared_ptr<const RowBuffer> snap;
    FDB_RETURN_IF_ERROR(snapshotAt(version, &snap));
    if (!snap || snap->size() < window_->size())
        return Status::ok();
    // The window is the first (last) rows of the table, as in the snapshot.
    const std::size_t at = forward ? pos_ : snap->size() - window_->size() + pos_;
    if (snap->rowid(at) != window_->rowid(pos_))
        return Status::ok();
    enterSnapshot(std::move(snap), version);
    pos_ = at;
    *used = true;
    return Status::ok();
}

} // namespace fdb
