/*
 * Keeps one engine cursor and a buffer with the current row, one value per engine column, and lets
 * fields read and write that buffer through their column number. Opening takes the cursor from the
 * subclass and ties fields to columns; each successful move then refills the buffer before signals
 * go out. Changes stay in the buffer until a post sends the whole row to the engine, and a cancel
 * rereads the row instead. A subclass may put a search off, so operations that depend on the
 * cursor or buffer run it first through settle().
 */
#include "classlib/dataset.h"

#include "classlib/datasource.h"
#include "classlib/engine_access.h"
#include "classlib/errors.h"

#include <algorithm>

namespace classlib {

using detail::api;
using detail::check;

namespace {

QString kindName(FieldKind kind) {
    switch (kind) {
    case FieldKind::String:
        return QStringLiteral("Text");
    case FieldKind::SmallInt:
        return QStringLiteral("16-Bit-Ganzzahl");
    case FieldKind::Integer:
        return QStringLiteral("32-Bit-Ganzzahl");
    case FieldKind::Date:
        return QStringLiteral("Datum");
    case FieldKind::Currency:
        return QStringLiteral("Währung");
    }
    // Reached only for a value outside the listed kinds, which gives an empty name.
    return {};
}

} // namespace

DataSet::DataSet(QObject* parent) : QObject(parent) {}

// Does not go through close(): the derived part is already destroyed here, so cursorClosed() could
// no longer reach its override. A subclass with something to release there must close before its
// own destructor ends. A search put off is dropped without running.
DataSet::~DataSet() {
    if (cursor_) {
        if (const auto& a = win::engine(); a.fdb_table_close)
            a.fdb_table_close(cursor_);
        cursor_ = nullptr;
    }
}

// The field gets its list position here but its engine column only in bindFields(). Setting
// persistent_ stops open() from making fields and close() from removing them. The returned pointer
// survives later additions, because the list holds pointers and not the fields themselves.
Field* DataSet::addField(const FieldDef& def) {
    if (active())
        throw DatabaseError(
            QStringLiteral("Felder können einer geöffneten Datenmenge nicht hinzugefügt werden"));
    persistent_ = true;
    fields_.push_back(std::make_unique<Field>(this, def));
    fields_.back()->index_ = int(fields_.size()) - 1;
    return fields_.back().get();
}

void DataSet::open() {
    if (active())
        return;
    // If this throws, no member has changed yet and the data set is still closed.
    fdb_table* cursor = openCursor();
    cursor_ = cursor;
    // A failed bind releases in the order close() uses, engine cursor first and cursorClosed()
    // after it. Persistent fields stay, so open() can be tried again; state_ was never changed and
    // no signal has gone out.
    try {
        bindFields();
    } catch (...) {
        api().fdb_table_close(cursor_);
        cursor_ = nullptr;
        cursorClosed();
        if (!persistent_)
            fields_.clear();
        throw;
    }
    state_ = DataSetState::Browse;
    modified_ = false;
    recordNumber_ = api().fdb_eof(cursor_) ? -1 : 0;
    loadRecord();
    emit activeChanged();
}

// Reads the column descriptions first, then either makes one field per column or looks up a column
// for each persistent field. Columns without a persistent field still get a place in the buffer,
// so writeRecord() can send them back.
void DataSet::bindFields() {
    const auto& a = api();
    int count = 0;
    check(a.fdb_field_count(cursor_, &count));
    columnCount_ = count;
    columnKinds_.assign(size_t(count), FieldKind::String);
    columnNames_.assign(size_t(count), QString());
    std::vector<fdb_field_info> infos(static_cast<size_t>(count));
    for (int c = 0; c < count; ++c) {
        check(a.fdb_field_info_get(cursor_, c, &infos[size_t(c)]));
        columnKinds_[size_t(c)] = detail::kindOfColumn(infos[size_t(c)].kind);
        columnNames_[size_t(c)] = QString::fromUtf8(infos[size_t(c)].name);
    }
    if (!persistent_) {
        fields_.clear();
        for (int c = 0; c < count; ++c) {
            const fdb_field_info& info = infos[size_t(c)];
            FieldDef def{columnNames_[size_t(c)], columnKinds_[size_t(c)],
                         info.kind == FDB_TEXT ? info.size : 0, info.required != 0, false};
            fields_.push_back(std::make_unique<Field>(this, def));
            fields_.back()->index_ = c;
            fields_.back()->column_ = c;
        }
        return;
    }
    for (auto& field : fields_) {
        int column = -1;
        // Runs through without stopping at a match, so if several column names differ only in
        // case, the last one is taken.
        for (int c = 0; c < count; ++c)
            if (columnNames_[size_t(c)].compare(field->name(), Qt::CaseInsensitive) == 0)
                column = c;
        if (column < 0)
            throw EngineError(FDB_ERR_BAD_TABLE,
                              QStringLiteral("Feld '%1' nicht gefunden").arg(field->name()));
        const fdb_field_info& info = infos[size_t(column)];
        const FieldKind kind = columnKinds_[size_t(column)];
        const int size = info.kind == FDB_TEXT ? info.size : 0;
        // Size counts for text only: a text field of size 30 over a column of size 40 fails with
        // "erwartet Text (30), vorhanden Text (40)", while other kinds compare by kind alone.
        if (kind != field->kind() || (kind == FieldKind::String && size != field->size()))
            throw EngineError(
                FDB_ERR_BAD_TABLE,
                QStringLiteral("Feld '%1' hat den falschen Typ: erwartet %2, vorhanden %3")
                    .arg(field->name(),
                         kindName(field->kind()) + (field->kind() == FieldKind::String
                                                        ? QStringLiteral(" (%1)").arg(field->size())
                                                        : QString()),
                         kindName(kind) + (kind == FieldKind::String
                                               ? QStringLiteral(" (%1)").arg(size)
                                               : QString())));
        field->column_ = column;
    }
}

// Unposted changes go with the buffer; control text is not fetched and nothing is written.
void DataSet::close() {
    settle();
    if (!active())
        return;
    if (cursor_)
        api().fdb_table_close(cursor_);
    cursor_ = nullptr;
    cursorClosed();
    state_ = DataSetState::Inactive;
    modified_ = false;
    record_.clear();
    loaded_.clear();
    keyBuffer_.clear();
    keySet_.clear();
    emit activeChanged();
    // Generated fields are removed only after the signal, so receivers can still use their Field
    // pointers while it runs. Those pointers are invalid once close() returns.
    if (!persistent_)
        fields_.clear();
}

Field* DataSet::findField(const QString& name) const {
    for (const auto& field : fields_)
        if (field->name().compare(name, Qt::CaseInsensitive) == 0)
            return field.get();
    return nullptr;
}

Field* DataSet::fieldByName(const QString& name) const {
    if (Field* f = findField(name))
        return f;
    throw DatabaseError(QStringLiteral("Feld '%1' nicht gefunden").arg(name));
}

void DataSet::checkActive() const {
    if (!active())
        throw DatabaseError(
            QStringLiteral("Die Operation ist bei einer geschlossenen Datenmenge nicht möglich"));
}

void DataSet::checkEditing() const {
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
        throw DatabaseError(QStringLiteral("Datenmenge weder im Editier- noch im Einfügemodus"));
}

void DataSet::checkModify() const {
    if (!canModify())
        throw DatabaseError(
            QStringLiteral("Eine schreibgeschützte Datenmenge kann nicht verändert werden"));
}

bool DataSet::canModify() const {
    return active() && !cursorReadOnly();
}

void DataSet::loadRecord() {
    const auto& a = api();
    record_.assign(size_t(columnCount_), QVariant());
    // With fixed rows the buffer starts with nulls marked as not loaded, and fieldValue() fetches
    // each column on demand. Otherwise all columns are read now and marked as loaded.
    const bool whenAsked = cursorRowsFixed();
    loaded_.assign(size_t(columnCount_), !whenAsked);
    if (whenAsked)
        return;
    for (int c = 0; c < columnCount_; ++c) {
        fdb_value v{};
        int rc = a.fdb_get(cursor_, c, &v);
        // No current row, as in an empty set, is not an error: the record becomes all nulls.
        if (rc == FDB_ERR_NO_RECORD) {
            record_.assign(size_t(columnCount_), QVariant());
            return;
        }
        check(rc);
        record_[size_t(c)] = detail::fromEngine(v);
    }
}

// Marks the column as loaded even when there is no row, so the null is kept and the engine is not
// asked again. After any other failure the mark stays off and the next read tries again.
void DataSet::loadColumn(size_t column) const {
    fdb_value v{};
    const int rc = api().fdb_get(cursor_, int(column), &v);
    if (rc != FDB_ERR_NO_RECORD) {
        check(rc);
        record_[column] = detail::fromEngine(v);
    }
    loaded_[column] = true;
}

QVariant DataSet::fieldValue(const Field* field) const {
    settle();
    if (field->column_ < 0)
        return {};
    const auto column = size_t(field->column_);
    // In key state fields show the search values being entered, not the current row.
    if (state_ == DataSetState::SetKey)
        return column < keyBuffer_.size() ? keyBuffer_[column] : QVariant();
    // The buffer is empty while closed, so a persistent field that kept its column from an earlier
    // opening reads as null.
    if (column >= record_.size())
        return QVariant();
    if (!loaded_[column])
        loadColumn(column);
    return record_[column];
}

void DataSet::checkFieldWritable(const Field* field) const {
    settle();
    checkActive();
    // Comes before the edit and read-only checks, so a read-only field can still take a search
    // value, even in a data set that cannot be modified.
    if (state_ == DataSetState::SetKey)
        return;
    checkEditing();
    if (field->readOnly())
        throw DatabaseError(
            QStringLiteral("Feld '%1' kann nicht verändert werden").arg(field->name()));
}

void DataSet::setFieldValue(Field* field, const QVariant& value) {
    checkFieldWritable(field);
    const auto column = size_t(field->column_);
    if (state_ == DataSetState::SetKey) {
        keyBuffer_[column] = value;
        // Recorded apart from the value, so that a null entered on purpose counts as a key.
        keySet_[column] = true;
        return;
    }
    record_[column] = value;
    // Set without comparing, so writing the same value again also counts as a change and makes
    // checkBrowseMode() post.
    modified_ = true;
    notifyRecordChanged(field);
}

void DataSet::first() {
    settle();
    checkActive();
    // May post, and so may throw; it has to run before the cursor leaves the edited row.
    checkBrowseMode();
    check(api().fdb_first(cursor_));
    recordNumber_ = eof() ? -1 : 0;
    loadRecord();
    notifyRecordChanged(nullptr);
}

void DataSet::prior() {
    settle();
    checkActive();
    checkBrowseMode();
    check(api().fdb_prior(cursor_));
    // An unknown number (-1) stays unknown. From row 1 the number becomes 0; a further call sets
    // bof and leaves it at 0.
    if (!bof() && recordNumber_ > 0)
        --recordNumber_;
    loadRecord();
    notifyRecordChanged(nullptr);
}

void DataSet::next() {
    settle();
    checkActive();
    checkBrowseMode();
    check(api().fdb_next(cursor_));
    // With three rows the number goes 0, 1, 2; the next call reaches eof and leaves it at 2.
    if (!eof() && recordNumber_ >= 0)
        ++recordNumber_;
    loadRecord();
    notifyRecordChanged(nullptr);
}

void DataSet::last() {
    settle();
    checkActive();
    checkBrowseMode();
    check(api().fdb_last(cursor_));
    // Five rows give 4; an empty set gives -1.
    recordNumber_ = recordCount() - 1;
    loadRecord();
    notifyRecordChanged(nullptr);
}

bool DataSet::bof() const {
    settle();
    return active() && api().fdb_bof(cursor_) != 0;
}

bool DataSet::eof() const {
    settle();
    return active() && api().fdb_eof(cursor_) != 0;
}

bool DataSet::isEmpty() const {
    return recordCount() == 0;
}

int DataSet::recordCount() const {
    settle();
    checkActive();
    int32_t count = 0;
    check(api().fdb_record_count(cursor_, &count));
    return int(count);
}

void DataSet::edit() {
    settle();
    checkActive();
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert)
        return;
    // Leaves key state without searching; the values entered are not used.
    if (state_ == DataSetState::SetKey)
        setState(DataSetState::Browse);
    checkModify();
    if (isEmpty()) {
        record_.assign(size_t(columnCount_), QVariant());
        modified_ = false;
        setState(DataSetState::Insert);
        notifyRecordChanged(nullptr);
        return;
    }
    modified_ = false;
    setState(DataSetState::Edit);
}

void DataSet::append() {
    settle();
    checkActive();
    checkBrowseMode();
    checkModify();
    // Only the buffer is blanked. The engine cursor is not moved, so cancel() can bring the former
    // row back by reading it again.
    record_.assign(size_t(columnCount_), QVariant());
    modified_ = false;
    setState(DataSetState::Insert);
    notifyRecordChanged(nullptr);
}

void DataSet::post() {
    settle();
    checkActive();
    checkEditing();
    // Must precede the required check, so that text still in the controls counts. If this, the
    // check or the write throws, the state stays edit or insert and the buffer keeps the entries.
    updateRecord();
    for (const auto& field : fields_) {
        if (field->required() && !field->readOnly() && field->isNull()) {
            focusFieldControl(field.get());
            throw DatabaseError(
                QStringLiteral("Feld '%1' muß einen Wert haben").arg(field->name()));
        }
    }
    writeRecord();
    // The stored key values may give the row another place in index order, so its position is no
    // longer known.
    recordNumber_ = -1;
    // Taken before setState() below overwrites the state; only an insert adds a row and needs
    // rowsChanged.
    const bool inserted = state_ == DataSetState::Insert;
    modified_ = false;
    loadRecord();
    setState(DataSetState::Browse);
    if (inserted)
        notifyDataSetChanged();
    notifyRecordChanged(nullptr);
}

// Sends every column in engine order, including those no field shows. state_ chooses between
// append and update, so this must run before the state returns to browse.
void DataSet::writeRecord() {
    detail::EngineValues values;
    for (int c = 0; c < columnCount_; ++c)
        values.add(record_[size_t(c)], columnKinds_[size_t(c)]);
    const auto& a = api();
    if (state_ == DataSetState::Insert)
        check(a.fdb_append(cursor_, values.data()));
    else
        check(a.fdb_update(cursor_, values.data()));
}

void DataSet::cancel() {
    settle();
    if (!active())
        return;
    if (state_ == DataSetState::Browse)
        return;
    const bool wasEditing = state_ == DataSetState::Edit || state_ == DataSetState::Insert;
    modified_ = false;
    // Only an edit or insert has altered the record buffer. Key values live in keyBuffer_, so
    // leaving key state needs no reload.
    if (wasEditing)
        loadRecord();
    setState(DataSetState::Browse);
    if (wasEditing)
        notifyRecordChanged(nullptr);
}

void DataSet::deleteRecord() {
    settle();
    checkActive();
    if (state_ == DataSetState::Insert) {
        cancel();
        return;
    }
    if (state_ == DataSetState::SetKey)
        setState(DataSetState::Browse);
    if (isEmpty())
        throw DatabaseError(
            QStringLiteral("Die Operation ist bei einer leeren Datenmenge nicht möglich"));
    checkModify();
    check(api().fdb_delete(cursor_));
    recordNumber_ = -1;
    modified_ = false;
    // Reads the row the engine made current after the delete, or nulls when none is left. Unposted
    // changes to the deleted row are overwritten here.
    loadRecord();
    setState(DataSetState::Browse);
    notifyDataSetChanged();
    notifyRecordChanged(nullptr);
}

void DataSet::checkBrowseMode() {
    settle();
    checkActive();
    if (state_ == DataSetState::SetKey) {
        setState(DataSetState::Browse);
        return;
    }
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
        return;
    // Text typed into a control sets modified_ only when it is written to its field, so this has
    // to come before the test.
    updateRecord();
    if (modified_)
        post();
    else
        cancel();
}

void DataSet::updateRecord() {
    settle();
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
        return;
    // Copied: a control's write may attach or detach others.
    const auto sources = sources_;
    for (DataSource* source : sources)
        source->writeControls();
}

void DataSet::attachSource(DataSource* source) {
    // A source is listed once, because recordFollowed() compares the length of this list with the
    // number of signal receivers.
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end())
        sources_.push_back(source);
}

void DataSet::detachSource(DataSource* source) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

void DataSet::enterKeyState() {
    settle();
    checkActive();
    // Also ends a key state already begun, so calling this twice starts again with no keys set.
    checkBrowseMode();
    // Both buffers must have their size before the state changes, since receivers of that signal
    // may read fields, which then come from keyBuffer_.
    keyBuffer_.assign(size_t(columnCount_), QVariant());
    keySet_.assign(size_t(columnCount_), false);
    setState(DataSetState::SetKey);
}

bool DataSet::leaveKeyStateAndSeek(int keyFieldCount) {
    if (state_ != DataSetState::SetKey)
        return false;
    const std::vector<int> columns = indexColumns();
    std::vector<QVariant> keys;
    // A search uses leading index fields without gaps. With index columns 4, 2, 7 and keys set for
    // 4 and 7, the loop stops at 2 and searches by column 4 alone.
    for (int i = 0; i < int(columns.size()) && i < keyFieldCount; ++i) {
        const auto c = size_t(columns[size_t(i)]);
        if (!keySet_[c])
            break;
        keys.push_back(keyBuffer_[c]);
    }
    // Comes before the search, so that receivers of its recordChanged read the found row and not
    // the key buffer.
    setState(DataSetState::Browse);
    if (keys.empty())
        return false;
    return seekValues(keys);
}

bool DataSet::seekValues(const std::vector<QVariant>& keys) {
    settle();
    const std::vector<int> columns = indexColumns();
    // Fewer keys than index columns are allowed and search by the leading ones.
    if (keys.empty() || keys.size() > columns.size())
        return false;
    detail::EngineValues values;
    // An empty key value finds the rows without a value in that field (a
    // book without a title).
    for (size_t i = 0; i < keys.size(); ++i)
        values.add(keys[i], columnKinds_[size_t(columns[i])]);
    int found = 0;
    check(api().fdb_seek(cursor_, values.size(), values.data(), &found));
    // On a miss the buffer and the record number stay as they were, and no signal is sent.
    if (!found)
        return false;
    recordNumber_ = -1;
    loadRecord();
    notifyRecordChanged(nullptr);
    return true;
}

std::vector<int> DataSet::indexColumns() const {
    checkActive();
    int count = 0;
    int positions[FDB_MAX_INDEX_FIELDS] = {};
    check(api().fdb_index_fields(cursor_, &count, positions));
    // The limits keep the copy inside the array whatever count comes back. The results are engine
    // column numbers in index order, as seekValues() uses them.
    return std::vector<int>(positions, positions + std::clamp(count, 0, FDB_MAX_INDEX_FIELDS));
}

Field* DataSet::fieldOfColumn(int column) const {
    for (const auto& field : fields_)
        if (field->column_ == column)
            return field.get();
    return nullptr;
}

// Signals real changes only. open() and close() set state_ directly and report through
// activeChanged instead.
void DataSet::setState(DataSetState state) {
    if (state_ == state)
        return;
    state_ = state;
    notifyStateChanged();
}

// A null field stands for the whole record, as after a move or a post; setFieldValue() passes the
// one field changed.
void DataSet::notifyRecordChanged(Field* field) {
    emit recordChanged(field);
}

void DataSet::notifyStateChanged() {
    emit stateChanged();
}

void DataSet::notifyDataSetChanged() {
    emit rowsChanged();
}

bool DataSet::recordFollowed() const {
    // Each data source receives the data set's signals once; a further
    // receiver follows the data set itself.
    const int viaSources = int(sources_.size());
    // With two sources attached, two receivers are the sources themselves and a third is someone
    // else. The signature text must match the signal's declaration, or the receivers are not
    // found.
    if (receivers(SIGNAL(recordChanged(classlib::Field*))) > viaSources ||
        receivers(SIGNAL(stateChanged())) > viaSources)
        return true;
    return std::any_of(sources_.begin(), sources_.end(),
                       [](const DataSource* source) { return source->followed(); });
}

void DataSet::settle() const {
    if (!deferred_)
        return;
    // Taken out and cleared before it runs, because the search calls methods that settle again and
    // would otherwise start it without end. If it throws, the exception reaches whichever call
    // came first, and the search is not repeated.
    const std::function<void()> search = std::move(deferred_);
    deferred_ = nullptr;
    search();
}

// Stops at the first source that reports success. If none does, the focus stays where it is and
// post() still throws its error.
void DataSet::focusFieldControl(Field* field) {
    const auto sources = sources_;
    for (DataSource* source : sources)
        if (source->focusControlOf(field))
            return;
}

} // namespace classlib
