#include "engine/src/cursor.h"

#include "engine/src/fieldvalue.h"
#include "engine/src/keyrange.h"

#include <utility>

namespace fdb {

Status Cursor::noRecord() {
    return Status::error(FDB_ERR_NO_RECORD, "Kein aktueller Datensatz: die Tabelle ist leer.");
}

Status Cursor::openTable(std::shared_ptr<Connection> c, TableDef def, bool readOnly,
                         std::unique_ptr<Cursor>* out) {
    std::unique_ptr<Cursor> cur(new Cursor());
    cur->conn_ = std::move(c);
    cur->readOnly_ = readOnly || cur->conn_->readOnly();
    cur->order_ = !def.secondary.empty() ? def.secondary[0].fields : def.primaryKey.fields;
    std::vector<int> kinds;
    std::string columns = "rowid";
    for (const auto& f : def.fields) {
        kinds.push_back(f.kind);
        columns += ", " + quoted(f.name);
    }
    cur->owned_.setKinds(kinds);
    cur->spare_.setKinds(kinds);
    cur->select_ = "SELECT " + columns + " FROM " + quoted(def.name);
    for (int p : cur->order_)
        cur->keyColumns_.push_back(quoted(def.fields[static_cast<std::size_t>(p)].name));
    cur->keyColumns_.push_back("rowid");
    cur->orderAsc_ = keyOrder(cur->keyColumns_, true);
    cur->orderDesc_ = keyOrder(cur->keyColumns_, false);
    cur->def_ = std::move(def);
    cur->seenGeneration_ = cur->conn_->generation();
    // A window, not the snapshot: a program that opens its tables and
    // shows one row does not wait for the whole table.
    FDB_RETURN_IF_ERROR(cur->toEnd(Direction::Forward, false));
    *out = std::move(cur);
    return Status::ok();
}

std::unique_ptr<Cursor> Cursor::overRows(std::vector<FieldDef> fields, RowBuffer rows) {
    std::unique_ptr<Cursor> cur(new Cursor());
    cur->def_.fields = std::move(fields);
    cur->owned_ = std::move(rows);
    cur->startReached_ = cur->endReached_ = true;
    cur->hasRow_ = !cur->owned_.empty();
    cur->bof_ = true;
    cur->eof_ = cur->owned_.empty();
    return cur;
}

Cursor::~Cursor() {
    close();
}

void Cursor::close() {
    if (conn_ && batchOwner_ && conn_->inBatch())
        conn_->rollbackBatch();
    batchOwner_ = false;
    conn_.reset();
}

Status Cursor::readOnlyError() const {
    if (!conn_)
        return Status::error(FDB_ERR_READ_ONLY,
                             "Das Ergebnis einer Abfrage kann nicht verändert werden.");
    return Status::error(FDB_ERR_READ_ONLY,
                         "Die Tabelle " + conn_->fileName() + " ist nur zum Lesen geöffnet.");
}

// After a change through the connection the window may be stale: keep only
// the current row, the next move reads on from its key.
void Cursor::sync() {
    if (!conn_ || conn_->generation() == seenGeneration_)
        return;
    seenGeneration_ = conn_->generation();
    if (hasRow_) {
        spare_.clear();
        spare_.appendFrom(*window_, pos_);
        std::swap(owned_, spare_);
        useOwned();
        pos_ = 0;
        startReached_ = endReached_ = false;
        batch_ = kRestartWindow;
    }
}

void Cursor::setEmpty() {
    owned_.clear();
    useOwned();
    hasRow_ = false;
    pos_ = 0;
    bof_ = eof_ = true;
    startReached_ = endReached_ = true;
}

void Cursor::growBatch() {
    batch_ = std::min(batch_ * 2, kLargestWindow);
}

// Makes the spare buffer the window (after reversing a backward read).
void Cursor::takeWindow(bool reversed) {
    if (reversed)
        spare_.reverse();
    std::swap(owned_, spare_);
    useOwned();
    hasRow_ = true;
}

// Reads up to `want` rows into `out` in index order (Forward) or against
// it (Backward), from the start or end of the table, or from the current
// row exclusive. The rows after (before) a key split into segments that are
// each a plain range of the index; texts without a value sort first.
Status Cursor::fetch(Direction d, bool fromCurrent, std::size_t want, RowBuffer& out) {
    FDB_RETURN_IF_ERROR(conn_->dataVersion(&windowVersion_));
    const bool fwd = d == Direction::Forward;
    const std::string& order = fwd ? orderAsc_ : orderDesc_;
    auto run = [&](const std::string& where, const std::vector<int>& boundLevels) -> Status {
        sqlite3_stmt* stmt = nullptr;
        FDB_RETURN_IF_ERROR(conn_->prepare(select_ + where + order + " LIMIT ?", &stmt));
        StatementUse use(stmt);
        int param = 1;
        for (int level : boundLevels) {
            if (level == static_cast<int>(order_.size()))
                sqlite3_bind_int64(stmt, param++, window_->rowid(pos_));
            else
                window_->bind(stmt, param++, pos_, order_[static_cast<std::size_t>(level)]);
        }
        sqlite3_bind_int64(stmt, param, static_cast<sqlite3_int64>(want - out.size()));
        for (;;) {
            const int rc = sqlite3_step(stmt);
            if (rc == SQLITE_DONE)
                return Status::ok();
            if (rc != SQLITE_ROW)
                return conn_->error(rc);
            out.append(stmt, true);
        }
    };
    if (!fromCurrent)
        return run("", {});
    std::vector<bool> nullAt;
    for (int field : order_)
        nullAt.push_back(window_->cell(pos_, field).kind == FDB_NULL);
    for (const KeyRange& range : rangesFrom(keyColumns_, nullAt, fwd)) {
        if (out.size() >= want)
            break;
        FDB_RETURN_IF_ERROR(run(range.where, range.bound));
    }
    return Status::ok();
}

Status Cursor::first() {
    return toEnd(Direction::Forward);
}

Status Cursor::last() {
    return toEnd(Direction::Backward);
}

// To the first row (Forward: bof) or the last row (Backward: eof), in the
// table's snapshot when `mayShare` and the connection has a current one.
Status Cursor::toEnd(Direction d, bool mayShare) {
    const bool fwd = d == Direction::Forward;
    if (conn_) {
        sync();
        bool snapshot = false;
        if (mayShare)
            FDB_RETURN_IF_ERROR(shareCurrentSnapshot(&snapshot));
        if (!snapshot) {
            spare_.clear();
            FDB_RETURN_IF_ERROR(fetch(d, false, kFirstWindow, spare_));
            // The far end was read too when the window is not full.
            (fwd ? endReached_ : startReached_) = spare_.size() < kFirstWindow;
            (fwd ? startReached_ : endReached_) = true;
            takeWindow(!fwd);
            batch_ = kFirstWindow;
            growBatch();
        }
    }
    if (window_->empty()) {
        setEmpty();
        return Status::ok();
    }
    hasRow_ = true;
    pos_ = fwd ? 0 : window_->size() - 1;
    bof_ = fwd;
    eof_ = !fwd;
    return Status::ok();
}

// Whether another program has changed the file since the window was read.
Status Cursor::changedElsewhere(bool* changed) {
    *changed = false;
    if (!conn_)
        return Status::ok();
    int64_t version = 0;
    FDB_RETURN_IF_ERROR(conn_->dataVersion(&version));
    *changed = version != windowVersion_;
    return Status::ok();
}

// next clears bof; past the last row the cursor stays and sets eof.
Status Cursor::next() {
    return step(Direction::Forward);
}

// prior clears eof; before the first row the cursor stays and sets bof.
Status Cursor::prior() {
    return step(Direction::Backward);
}

// One row on within the window; false at its edge.
bool Cursor::stepInWindow(bool forward) {
    if (forward ? pos_ + 1 >= window_->size() : pos_ == 0)
        return false;
    pos_ = forward ? pos_ + 1 : pos_ - 1;
    return true;
}

// One row on in direction `d`: within the window, in the table's snapshot
// when a walk from one end of the table leaves its first window, or by
// reading the next window from the current row's key.
Status Cursor::step(Direction d) {
    sync();
    if (!hasRow_)
        return first();
    const bool fwd = d == Direction::Forward;
    bool& leaving = fwd ? bof_ : eof_; // the flag of the end we move away from
    bool& reaching = fwd ? eof_ : bof_;
    bool& edgeRead = fwd ? endReached_ : startReached_;
    leaving = false;
    if (stepInWindow(fwd)) {
        reaching = false;
        return Status::ok();
    }
    if (!edgeRead && !shared_ && (fwd ? startReached_ : endReached_)) {
        bool inSnapshot = false;
        FDB_RETURN_IF_ERROR(walkOnInSnapshot(fwd, &inSnapshot));
        if (inSnapshot && stepInWindow(fwd)) {
            reaching = false;
            return Status::ok();
        }
    }
    if (edgeRead) {
        bool changed = false;
        FDB_RETURN_IF_ERROR(changedElsewhere(&changed));
        if (!changed) {
            reaching = true;
            return Status::ok();
        }
    }
    spare_.clear();
    const std::size_t want = batch_;
    FDB_RETURN_IF_ERROR(fetch(d, true, want, spare_));
    if (spare_.empty()) {
        edgeRead = true;
        reaching = true;
        return Status::ok();
    }
    takeWindow(!fwd);
    (fwd ? startReached_ : endReached_) = false;
    edgeRead = window_->size() < want;
    pos_ = fwd ? 0 : window_->size() - 1;
    reaching = false;
    growBatch();
    return Status::ok();
}

Status Cursor::recordCount(int32_t* out) {
    if (!conn_) {
        *out = static_cast<int32_t>(window_->size());
        return Status::ok();
    }
    int64_t version = 0;
    FDB_RETURN_IF_ERROR(conn_->dataVersion(&version));
    if (countValid_ && countGeneration_ == conn_->generation() && countVersion_ == version) {
        *out = count_;
        return Status::ok();
    }
    sqlite3_stmt* stmt = nullptr;
    FDB_RETURN_IF_ERROR(conn_->prepare("SELECT count(*) FROM " + quoted(def_.name), &stmt));
    StatementUse use(stmt);
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_ROW)
        return conn_->error(rc);
    count_ = static_cast<int32_t>(sqlite3_column_int64(stmt, 0));
    countValid_ = true;
    countGeneration_ = conn_->generation();
    countVersion_ = version;
    *out = count_;
    return Status::ok();
}
Status Cursor::seek(int count, const fdb_value* keys, bool* found) {
    *found = false;
    if (!conn_)
        return Status::error(FDB_ERR_NO_INDEX,
                             "Im Ergebnis einer Abfrage kann nicht nach einem Schlüssel gesucht "
                             "werden.");
    if (!keys || count < 1 || count > static_cast<int>(order_.size()))
        return argumentError("Ungültige Anzahl von Schlüsselwerten für die Suche.");
    sync();
    // A value without text looks for rows without a value.
    std::vector<bool> nullAt;
    for (int i = 0; i < count; ++i) {
        const fdb_value& k = keys[i];
        nullAt.push_back(k.kind == FDB_NULL || (k.kind == FDB_TEXT && (!k.text || !*k.text)));
    }
    const KeyRange range = keyEquals(keyColumns_, nullAt, count);
    sqlite3_stmt* stmt = nullptr;
    FDB_RETURN_IF_ERROR(conn_->prepare(select_ + range.where + orderAsc_ + " LIMIT 1", &stmt));
    StatementUse use(stmt);
    for (std::size_t b = 0; b < range.bound.size(); ++b) {
        const int i = range.bound[b];
        const FieldDef& f =
            def_.fields[static_cast<std::size_t>(order_[static_cast<std::size_t>(i)])];
        FDB_RETURN_IF_ERROR(bindFieldValue(stmt, static_cast<int>(b) + 1, f, keys[i]));
    }
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE)
        return Status::ok();
    if (rc != SQLITE_ROW)
        return conn_->error(rc);
    settleOn(stmt);
    *found = true;
    return Status::ok();
}

Status Cursor::get(int pos, fdb_value* out) {
    if (pos < 0 || pos >= static_cast<int>(def_.fields.size()))
        return argumentError("Ungültige Feldposition " + std::to_string(pos) + ".");
    if (!hasRow_)
        return noRecord();
    *out = window_->value(pos_, pos);
    return Status::ok();
}

// Makes the row that `stmt` has just stepped onto the current one, in a
// window of its own; the next move reads on from its key.
void Cursor::settleOn(sqlite3_stmt* stmt) {
    spare_.clear();
    spare_.append(stmt, true);
    takeWindow(false);
    pos_ = 0;
    startReached_ = endReached_ = false;
    bof_ = eof_ = false;
    batch_ = kRestartWindow;
}

} // namespace fdb
