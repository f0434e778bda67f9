// The snapshot of a whole small table that the cursors of a connection
// share while the table is unchanged.
#include "cursor.h"

namespace fdb {

// The snapshot of the whole table, when it is still the table's content
// or can be made now.
Status Cursor::useSnapshot(bool* used) {
    *used = false;
    int64_t version = 0;
    FDB_RETURN_IF_ERROR(conn_->dataVersion(&version));
    std::shared_ptr<const RowBuffer> snap = conn_->snapshot(version);
    if (!snap) {
        spare_.clear();
        if (conn_->lastSnapshot())
            spare_.reserveLike(*conn_->lastSnapshot());
        FDB_RETURN_IF_ERROR(fetch(Direction::Forward, false, kSnapshotRows + 1, spare_));
        if (spare_.size() > kSnapshotRows || windowVersion_ != version)
            return Status::ok();
        auto full = std::make_shared<RowBuffer>(spare_.kinds());
        std::swap(*full, spare_);
        snap = full;
        conn_->setSnapshot(snap, version);
    }
    shared_ = std::move(snap);
    window_ = shared_.get();
    windowVersion_ = version;
    hasRow_ = !window_->empty();
    startReached_ = endReached_ = true;
    *used = true;
    return Status::ok();
}

} // namespace fdb
