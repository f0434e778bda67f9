// The rows of a data source's data set as a Qt item model: one column per
// shown field (titled with the field's name), one row per stored row in the
// data set's order, the texts read once and again after the data set opens,
// closes or its rows change. The grid shows it; a lookup combo lists its
// first column.
#pragma once

#include "classlib/datasource.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>

#include <vector>

namespace classlib {

class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // How the rows are read.
    enum class Reading {
        // By moving the data set itself, back to its first row afterwards (a
        // query has no second cursor); the display texts; nothing while a
        // record is being edited.
        MovingTheDataSet,
        // Through a second cursor of a Table, which does not move: the
        // fields' texts.
        SecondCursor,
    };

    explicit DataSetModel(Reading reading, QObject* parent = nullptr);

    void setDataSource(DataSource* source);
    DataSource* dataSource() const { return source_; }
    DataSet* dataSet() const;
    // The fields shown, by name, in this order (empty: every field).
    void setFields(const QStringList& names);
    QStringList fields() const { return fieldNames_; }
    // Read at once when the data set opens or its rows change (true), or
    // only mark the rows stale and read them at refresh() (false).
    void setReadAtOnce(bool atOnce) { readAtOnce_ = atOnce; }

    // True when the data set changed since the rows were read.
    bool isStale() const { return stale_; }
    // True while refresh() moves the data set to read its rows.
    bool isReading() const { return reading_now_; }
    // Reads the rows now. A failure of the reading is shown (error box),
    // leaves the rows read until then and gives false.
    bool refresh();

    // The row marked current (the grid's row indicator); -1: none.
    void setCurrentRow(int row);
    int currentRow() const { return current_; }
    QString text(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void dataSetChanged();
    std::vector<Field*> shownFields(DataSet* ds) const;

    Reading reading_;
    QPointer<DataSource> source_;
    QStringList fieldNames_;
    bool readAtOnce_ = true;
    bool stale_ = true;
    bool reading_now_ = false;
    QStringList titles_;
    std::vector<QStringList> rows_;
    int current_ = -1;
};

} // namespace classlib
