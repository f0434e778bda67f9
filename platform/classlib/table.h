// A table of the database engine, opened by database name (alias) and file
// name, read in the order of its index (the secondary index when the table
// has one, else its primary key).
#pragma once

#include "classlib/dataset.h"

#include <QStringList>

namespace classlib {

class Table : public DataSet {
    Q_OBJECT
public:
    explicit Table(QObject* parent = nullptr);
    ~Table() override;

    // The table's file name ("RAVIV.DB"). REQUIRES: not active.
    void setTableName(const QString& name) { tableName_ = name; }
    QString tableName() const { return tableName_; }
    // Opens the table read-only: every change fails. REQUIRES: not active.
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool readOnly() const { return readOnly_; }

    // The fields of the active index, in key order. REQUIRES: active.
    int indexFieldCount() const;
    Field* indexField(int i) const;

    // Key search with one text per leading index field, each converted as the
    // field's text (a String cut to the field's width; an empty text finds
    // the rows without a value in that field). First ends a pending
    // edit (checkBrowseMode). Found: the first matching row in index order
    // becomes current, true. Not found: the position is kept, false.
    bool findKey(const QStringList& keys);
    // findKey as a table's next use needs it: on a table in browse state
    // whose records no control follows, the search runs only when the table
    // is next read, moved, changed or closed, so that a table repositioned
    // again and again costs one search. Otherwise findKey at once.
    void findKeyWhenUsed(const QStringList& keys);

    // The key state: setKey() ends a pending edit and starts an empty key;
    // while in key state setText on an index field sets its key value (a
    // String cut to the width); gotoKey() ends the key state and searches
    // the leading index fields that were set, as findKey does.
    void setKey();
    bool gotoKey();

    // A batch: the writes between begin and commit are one transaction of the
    // engine; rollback drops them (and reloads the current record).
    void beginBatch();
    void commitBatch();
    void rollbackBatch();

    // The texts of one field in every stored row, in index order, read
    // without moving this table's cursor (a second, read-only cursor).
    QStringList columnTexts(const Field* field) const;

protected:
    fdb_table* openCursor() override;
    bool cursorReadOnly() const override { return readOnly_; }

private:
    QString tableName_;
    bool readOnly_ = false;
};

} // namespace classlib
