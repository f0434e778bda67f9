#include "engine/src/cursor.h"

#include "engine/src/text.h"

#include <cmath>
#include <utility>

namespace fdb {

namespace {

constexpr std::size_t kFirstWindow = 64;
constexpr std::size_t kRestartWindow = 16;
constexpr std::size_t kLargestWindow = 1024;

Status noRecord() {
    return Status::error(FDB_ERR_NO_RECORD, "Kein aktueller Datensatz: die Tabelle ist leer.");
}

} // namespace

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
    cur->orderAsc_ = " ORDER BY ";
    cur->orderDesc_ = " ORDER BY ";
    for (std::size_t i = 0; i < cur->keyColumns_.size(); ++i) {
        cur->orderAsc_ += (i ? ", " : "") + cur->keyColumns_[i];
        cur->orderDesc_ += (i ? ", " : "") + cur->keyColumns_[i] + " DESC";
    }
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

    const int m = static_cast<int>(order_.size());
    auto isNull = [&](int level) {
        return level < m &&
               window_->cell(pos_, order_[static_cast<std::size_t>(level)]).kind == FDB_NULL;
    };
    for (int j = m; j >= 0 && out.size() < want; --j) {
        std::string prefix = " WHERE ";
        std::vector<int> binds;
        for (int i = 0; i < j; ++i) {
            if (isNull(i)) {
                prefix += keyColumns_[static_cast<std::size_t>(i)] + " IS NULL AND ";
            } else {
                prefix += keyColumns_[static_cast<std::size_t>(i)] + " = ? AND ";
                binds.push_back(i);
            }
        }
        const std::string& key = keyColumns_[static_cast<std::size_t>(j)];
        if (fwd) {
            if (isNull(j)) {
                FDB_RETURN_IF_ERROR(run(prefix + key + " IS NOT NULL", binds));
            } else {
                binds.push_back(j);
                FDB_RETURN_IF_ERROR(run(prefix + key + " > ?", binds));
            }
        } else if (!isNull(j)) {
            std::vector<int> less = binds;
            less.push_back(j);
            FDB_RETURN_IF_ERROR(run(prefix + key + " < ?", less));
            if (j < m && out.size() < want)
                FDB_RETURN_IF_ERROR(run(prefix + key + " IS NULL", binds));
        }
    }
    return Status::ok();
}

Status Cursor::first() {
    return toEnd(Direction::Forward);
}

Status Cursor::last() {
    return toEnd(Direction::Backward);
}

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

// To the first row (Forward: bof) or the last row (Backward: eof), in the
// table's snapshot when `mayShare`.
Status Cursor::toEnd(Direction d, bool mayShare) {
    const bool fwd = d == Direction::Forward;
    if (conn_) {
        sync();
        bool snapshot = false;
        if (mayShare)
            FDB_RETURN_IF_ERROR(useSnapshot(&snapshot));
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

// One row on in direction `d`, within the window or by reading the next
// window from the current row's key.
Status Cursor::step(Direction d) {
    sync();
    if (!hasRow_)
        return first();
    const bool fwd = d == Direction::Forward;
    bool& leaving = fwd ? bof_ : eof_; // the flag of the end we move away from
    bool& reaching = fwd ? eof_ : bof_;
    bool& edgeRead = fwd ? endReached_ : startReached_;
    leaving = false;
    if (fwd ? pos_ + 1 < window_->size() : pos_ > 0) {
        pos_ = fwd ? pos_ + 1 : pos_ - 1;
        reaching = false;
        return Status::ok();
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

Status Cursor::bindValue(sqlite3_stmt* stmt, int param, const FieldDef& f,
                         const fdb_value& v) const {
    const std::string wrongKind = "Der Wert passt nicht zur Art des Feldes '" + f.name + "'.";
    if (v.kind == FDB_NULL || (v.kind == FDB_TEXT && !v.text)) {
        sqlite3_bind_null(stmt, param);
        return Status::ok();
    }
    switch (f.kind) {
    case FDB_TEXT: {
        if (v.kind != FDB_TEXT)
            return argumentError(wrongKind);
        const std::string_view text(v.text);
        if (!isValidUtf8(text))
            return argumentError("Der Text für das Feld '" + f.name + "' ist kein gültiger Text.");
        const std::string_view cut = cutToWidth(text, f.size);
        // An empty text is a field without a value.
        if (cut.empty())
            sqlite3_bind_null(stmt, param);
        else
            sqlite3_bind_text(stmt, param, cut.data(), static_cast<int>(cut.size()),
                              SQLITE_TRANSIENT);
        return Status::ok();
    }
    case FDB_INT16:
    case FDB_INT32: {
        if (v.kind != FDB_INT16 && v.kind != FDB_INT32)
            return argumentError(wrongKind);
        if (f.kind == FDB_INT16 && (v.i < -32768 || v.i > 32767))
            return argumentError("Der Wert " + std::to_string(v.i) + " passt nicht in das Feld '" +
                                 f.name + "'.");
        sqlite3_bind_int64(stmt, param, v.i);
        return Status::ok();
    }
    default:
        if (v.kind != f.kind || !std::isfinite(v.d))
            return argumentError(wrongKind);
        sqlite3_bind_double(stmt, param, v.d);
        return Status::ok();
    }
}

Status Cursor::bindRow(sqlite3_stmt* stmt, const fdb_value* values) const {
    for (std::size_t i = 0; i < def_.fields.size(); ++i)
        FDB_RETURN_IF_ERROR(bindValue(stmt, static_cast<int>(i) + 1, def_.fields[i], values[i]));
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
    std::string where = " WHERE ";
    std::vector<int> bound;
    for (int i = 0; i < count; ++i) {
        const fdb_value& k = keys[i];
        const bool null = k.kind == FDB_NULL || (k.kind == FDB_TEXT && (!k.text || !*k.text));
        where += (i ? " AND " : "") + keyColumns_[static_cast<std::size_t>(i)] +
                 (null ? " IS NULL" : " = ?");
        if (!null)
            bound.push_back(i);
    }
    sqlite3_stmt* stmt = nullptr;
    FDB_RETURN_IF_ERROR(conn_->prepare(select_ + where + orderAsc_ + " LIMIT 1", &stmt));
    StatementUse use(stmt);
    for (std::size_t b = 0; b < bound.size(); ++b) {
        const int i = bound[b];
        const FieldDef& f =
            def_.fields[static_cast<std::size_t>(order_[static_cast<std::size_t>(i)])];
        FDB_RETURN_IF_ERROR(bindValue(stmt, static_cast<int>(b) + 1, f, keys[i]));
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

// Makes the row `rowid` the current one after a write.
Status Cursor::reposition(int64_t rowid) {
    seenGeneration_ = conn_->generation();
    countValid_ = false;
    sqlite3_stmt* stmt = nullptr;
    FDB_RETURN_IF_ERROR(conn_->prepare(select_ + " WHERE rowid = ?", &stmt));
    StatementUse use(stmt);
    sqlite3_bind_int64(stmt, 1, rowid);
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_ROW)
        return rc == SQLITE_DONE ? internalError("Der geschriebene Datensatz ist nicht auffindbar.")
                                 : conn_->error(rc);
    settleOn(stmt);
    return Status::ok();
}

Status Cursor::update(const fdb_value* values) {
    if (!conn_ || readOnly_)
        return readOnlyError();
    if (!values)
        return argumentError("Keine Werte für den Datensatz.");
    sync();
    if (!hasRow_)
        return noRecord();
    const int64_t rowid = window_->rowid(pos_);
    std::string sql = "UPDATE " + quoted(def_.name) + " SET ";
    for (std::size_t i = 0; i < def_.fields.size(); ++i)
        sql += (i ? ", " : "") + quoted(def_.fields[i].name) + " = ?";
    sql += " WHERE rowid = ?";
    sqlite3_stmt* stmt = nullptr;
    FDB_RETURN_IF_ERROR(conn_->prepare(sql, &stmt));
    StatementUse use(stmt);
    FDB_RETURN_IF_ERROR(bindRow(stmt, values));
    sqlite3_bind_int64(stmt, static_cast<int>(def_.fields.size()) + 1, rowid);
    FDB_RETURN_IF_ERROR(conn_->write([&]() -> Status {
        const int rc = sqlite3_step(stmt);
        if (rc != SQLITE_DONE)
            return conn_->error(rc);
        if (sqlite3_changes(conn_->db()) == 0)
            return Status::error(FDB_ERR_NO_RECORD,
                                 "Der Datensatz ist nicht mehr vorhanden; ein anderes Programm "
                                 "hat ihn gelöscht.");
        return Status::ok();
    }));
    return reposition(rowid);
}

Status Cursor::append(const fdb_value* values) {
    if (!conn_ || readOnly_)
        return readOnlyError();
    if (!values)
        return argumentError("Keine Werte für den Datensatz.");
    std::string names, marks;
    for (std::size_t i = 0; i < def_.fields.size(); ++i) {
        names += (i ? ", " : "") + quoted(def_.fields[i].name);
        marks += i ? ", ?" : "?";
    }
    sqlite3_stmt* stmt = nullptr;
    FDB_RETURN_IF_ERROR(conn_->prepare(
        "INSERT INTO " + quoted(def_.name) + "(" + names + ") VALUES(" + marks + ")", &stmt));
    StatementUse use(stmt);
    FDB_RETURN_IF_ERROR(bindRow(stmt, values));
    int64_t rowid = 0;
    FDB_RETURN_IF_ERROR(conn_->write([&]() -> Status {
        const int rc = sqlite3_step(stmt);
        if (rc != SQLITE_DONE)
            return conn_->error(rc);
        rowid = sqlite3_last_insert_rowid(conn_->db());
        return Status::ok();
    }));
    return reposition(rowid);
}

// The following row becomes current, else the previous one.
Status Cursor::remove() {
    if (!conn_ || readOnly_)
        return readOnlyError();
    sync();
    if (!hasRow_)
        return noRecord();
    sqlite3_stmt* stmt = nullptr;
    FDB_RETURN_IF_ERROR(
        conn_->prepare("DELETE FROM " + quoted(def_.name) + " WHERE rowid = ?", &stmt));
    StatementUse use(stmt);
    sqlite3_bind_int64(stmt, 1, window_->rowid(pos_));
    FDB_RETURN_IF_ERROR(conn_->write([&]() -> Status {
        const int rc = sqlite3_step(stmt);
        return rc == SQLITE_DONE ? Status::ok() : conn_->error(rc);
    }));
    seenGeneration_ = conn_->generation();
    countValid_ = false;
    batch_ = kRestartWindow;

    spare_.clear();
    FDB_RETURN_IF_ERROR(fetch(Direction::Forward, true, kRestartWindow, spare_));
    if (!spare_.empty()) {
        const bool end = spare_.size() < kRestartWindow;
        takeWindow(false);
        pos_ = 0;
        startReached_ = false;
        endReached_ = end;
        bof_ = eof_ = false;
        return Status::ok();
    }
    FDB_RETURN_IF_ERROR(fetch(Direction::Backward, true, kRestartWindow, spare_));
    if (!spare_.empty()) {
        const bool start = spare_.size() < kRestartWindow;
        takeWindow(true);
        pos_ = window_->size() - 1;
        startReached_ = start;
        endReached_ = true;
        bof_ = eof_ = false;
        return Status::ok();
    }
    setEmpty();
    return Status::ok();
}

Status Cursor::batchBegin() {
    if (!conn_ || readOnly_)
        return readOnlyError();
    FDB_RETURN_IF_ERROR(conn_->beginBatch());
    batchOwner_ = true;
    return Status::ok();
}

Status Cursor::batchCommit() {
    if (!conn_ || !batchOwner_)
        return argumentError("Es ist keine Transaktion offen.");
    batchOwner_ = false;
    return conn_->commitBatch();
}

Status Cursor::batchRollback() {
    if (!conn_ || !batchOwner_)
        return argumentError("Es ist keine Transaktion offen.");
    batchOwner_ = false;
    return conn_->rollbackBatch();
}

} // namespace fdb
