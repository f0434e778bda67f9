// Writes through a cursor: update, append, delete and batches; afterwards
// the written row (or the one after a deleted row) is current.
#include "engine/src/cursor.h"

#include "engine/src/fieldvalue.h"

namespace fdb {

// Parameter numbers follow the order of def_.fields, so a statement must name its columns in that
// order. With three fields the values take parameters 1 to 3, and the rowid of an UPDATE follows
// as 4.
Status Cursor::bindRow(sqlite3_stmt* stmt, const fdb_value* values) const {
    for (std::size_t i = 0; i < def_.fields.size(); ++i)
        FDB_RETURN_IF_ERROR(
            bindFieldValue(stmt, static_cast<int>(i) + 1, def_.fields[i], values[i]));
    return Status::ok();
}

// Makes the row `rowid` the current one after a write.
Status Cursor::reposition(int64_t rowid) {
    // Takes over the generation after the write, so that the next sync does not mistake this
    // cursor's own change for one made elsewhere.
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
    // Must run while the statement still stands on the row. A changed key may have moved the row
    // in the index, so the old window is given up and the next move reads on from the new key.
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
    // The row is found again by its rowid, not by its key, so the update may change the key fields
    // themselves.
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
        // An UPDATE that matches no row also ends with SQLITE_DONE; only the change count shows
        // that the row was gone.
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
    // Two fields A and B give the names A, B in quotes and the marks "?, ?". The rowid is not
    // listed and is asked for after the insert.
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
        // Read inside the write, straight after the step, before a later insert on the same
        // connection can replace it.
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
    // A row that is already gone still ends in SQLITE_DONE, so it is no error here and the cursor
    // moves on as usual.
    sqlite3_bind_int64(stmt, 1, window_->rowid(pos_));
    FDB_RETURN_IF_ERROR(conn_->write([&]() -> Status {
        const int rc = sqlite3_step(stmt);
        return rc == SQLITE_DONE ? Status::ok() : conn_->error(rc);
    }));
    seenGeneration_ = conn_->generation();
    countValid_ = false;
    batch_ = kRestartWindow;

    // window_ still holds the deleted row, and both reads below start from its key and rowid. The
    // window must therefore not be replaced before one of them has found rows.
    spare_.clear();
    FDB_RETURN_IF_ERROR(fetch(Direction::Forward, true, kRestartWindow, spare_));
    if (!spare_.empty()) {
        // Fewer rows than asked for means that the read ran to the end of the table: 5 of 16 sets
        // endReached_, a full 16 leaves it open.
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
        // The backward read delivers the nearest row first. Reversing restores index order, which
        // puts the deleted row's predecessor last, where pos_ is set.
        takeWindow(true);
        pos_ = window_->size() - 1;
        startReached_ = start;
        // The forward read above found nothing, so no row follows this window.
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
    // Set only once the batch has begun, because close() rolls back an open batch only for the
    // cursor that owns it.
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
