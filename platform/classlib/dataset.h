// A data set over the database engine: a cursor over rows in index order,
// the current record in a buffer, states browse, edit, insert and key, and
// notifications that data sources and data-aware controls follow.
//
// Behaviour that forms rely on:
//  - edit(): browse -> edit; in edit or insert nothing changes; on a data
//    set without rows it starts a new record (insert).
//  - post(): REQUIRES edit or insert (else DatabaseError "Datenmenge weder
//    im Editier- noch im Einfügemodus"). Pulls the text of changed controls
//    into their fields, checks in field order every required field that is
//    not read-only ("Feld '%s' muß einen Wert haben", the focus goes into
//    the control showing the field), writes the record (a stored record is
//    written again even unchanged), back to browse.
//  - moves (first, prior, next, last, key search) and append() first end a
//    pending edit: store when changed, drop when not; a failed store stops
//    the operation (the exception goes on, nothing moved).
//  - deleteRecord(): insert state: drops the new record; an empty data set:
//    DatabaseError; else deletes the current row, the following row (the
//    previous one after the last) becomes current, browse state.
//  - recordCount() counts stored rows only.
// Engine failures throw EngineError with the engine's message.
#pragma once

#include "classlib/field.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

struct fdb_table;

namespace classlib {

class DataSource;

enum class DataSetState { Inactive, Browse, Edit, Insert, SetKey };

class DataSet : public QObject {
    Q_OBJECT
public:
    explicit DataSet(QObject* parent = nullptr);
    ~DataSet() override;

    // The database name: the alias ("folix").
    void setDatabaseName(const QString& name) { databaseName_ = name; }
    QString databaseName() const { return databaseName_; }

    // Adds a persistent field at the end of the field list; returns it (owned
    // by the data set). REQUIRES: not active. Without persistent fields the
    // data set makes one field per column when it opens.
    Field* addField(const FieldDef& def);

    // Opens the data set: the cursor on the first row, browse state.
    // Persistent fields must match columns of the same name in kind and size
    // (else EngineError, the data set stays closed). Opening an active data
    // set does nothing.
    void open();
    // Closes: a pending edit is dropped; inactive. Closing a closed data set
    // does nothing.
    void close();
    bool active() const { return state_ != DataSetState::Inactive; }
    void setActive(bool active) { active ? open() : close(); }
    DataSetState state() const { return state_; }

    int fieldCount() const { return int(fields_.size()); }
    // The field at `index` (0-based). REQUIRES: 0 <= index < fieldCount().
    Field* field(int index) const { return fields_[size_t(index)].get(); }
    // The field of that name (case ignored), or nullptr.
    Field* findField(const QString& name) const;
    // The field of that name; DatabaseError "Feld '%s' nicht gefunden" when
    // there is none.
    Field* fieldByName(const QString& name) const;

    // Moves in index order. REQUIRES: active.
    void first();
    void prior();
    void next();
    void last();
    // bof: set by first() and when prior() finds no row; eof: set when
    // next() passes the last row, by last(), and at once on an empty set.
    bool bof() const;
    bool eof() const;
    // True when no row is stored.
    bool isEmpty() const;
    // Number of stored rows (a pending new record is not counted).
    int recordCount() const;
    // Position of the current row counted from 0 in index order, as far as
    // the moves tell it (first, prior, next, last); -1 when unknown (after a
    // key search, a store or a delete, and on an empty data set).
    int recordNumber() const {
        settle();
        return recordNumber_;
    }

    void edit();
    void append();
    void post();
    // Drops a pending edit or new record; back to browse.
    void cancel();
    void deleteRecord();
    // Ends a pending edit: post when changed, cancel otherwise. Nothing in
    // browse state.
    void checkBrowseMode();
    // Has the current record been changed since edit/insert began?
    bool modified() const { return modified_; }
    // Asks every data-aware control with changed text to write it into its
    // field (throws what the field's setText throws).
    void updateRecord();
    // False for read-only tables and query results.
    bool canModify() const;

    // The data sources that show this data set (maintained by DataSource).
    void attachSource(DataSource* source);
    void detachSource(DataSource* source);

signals:
    // What the data sources pass on to their controls (see datasource.h).
    void activeChanged();
    void recordChanged(classlib::Field* field);
    void stateChanged();
    void rowsChanged();

protected:
    // Opens the engine cursor for this data set (Table: the table file;
    // Query: runs the query). Throws EngineError.
    virtual fdb_table* openCursor() = 0;
    virtual bool cursorReadOnly() const = 0;
    // True when the rows under the cursor never change while it is open (a
    // query's result): then a field's value is read from the row when it is
    // first asked for, not every field at every move.
    virtual bool cursorRowsFixed() const { return false; }
    // Called after the cursor was closed (Query releases its statement).
    virtual void cursorClosed() {}
    fdb_table* cursor() const { return cursor_; }

    // Key state used by Table.
    void enterKeyState();
    bool leaveKeyStateAndSeek(int keyFieldCount);
    bool seekValues(const std::vector<QVariant>& keys);
    std::vector<int> indexColumns() const;
    // The field that shows engine column `column`, or nullptr.
    Field* fieldOfColumn(int column) const;
    static int columnOf(const Field* field) { return field->column_; }

    void notifyRecordChanged(Field* field);
    void notifyStateChanged();
    void notifyDataSetChanged();

    // Whether anything follows the current record or state: a control, a
    // grid or a model through a data source, or a receiver of the signals.
    bool recordFollowed() const;
    // Puts `search` off until the data set is next used: every read, move,
    // change and the close run it first (settle). A later one replaces it.
    // REQUIRES: browse state and no follower (recordFollowed() false).
    void deferSearch(std::function<void()> search) { deferred_ = std::move(search); }
    // Runs the search put off, if any.
    void settle() const;

private:
    friend class Field;
    void setState(DataSetState state);
    void loadRecord();
    void loadColumn(size_t column) const;
    void checkActive() const;
    void checkEditing() const;
    void checkModify() const;
    void checkFieldWritable(const Field* field) const;
    void setFieldValue(Field* field, const QVariant& value);
    QVariant fieldValue(const Field* field) const;
    void bindFields();
    void focusFieldControl(Field* field);
    void writeRecord();

    QString databaseName_;
    fdb_table* cursor_ = nullptr;
    DataSetState state_ = DataSetState::Inactive;
    std::vector<std::unique_ptr<Field>> fields_;
    bool persistent_ = false;
    int columnCount_ = 0;
    std::vector<FieldKind> columnKinds_;
    std::vector<QString> columnNames_;
    mutable std::vector<QVariant> record_; // one value per engine column
    mutable std::vector<bool> loaded_;     // which of them were read (fixed rows)
    std::vector<QVariant> keyBuffer_;
    std::vector<bool> keySet_;
    bool modified_ = false;
    int recordNumber_ = -1;
    std::vector<DataSource*> sources_;
    mutable std::function<void()> deferred_;
};

} // namespace classlib
