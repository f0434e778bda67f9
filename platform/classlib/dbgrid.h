// The data-aware grid: a read-only table of the rows of a data source's data
// set, one column per shown field (titled with the field's name), a row
// indicator at the current row, grid lines and columns the user can widen.
// The current row follows the data set's moves; choosing a row moves the
// data set there. Usable in .ui files as a promoted QTableView (header
// "classlib/dbgrid.h").
#pragma once

#include "classlib/datasource.h"

#include <QPointer>
#include <QStringList>
#include <QTableView>

namespace classlib {

class DataSetModel;

class DBGrid : public QTableView {
    Q_OBJECT
public:
    explicit DBGrid(QWidget* parent = nullptr);
    ~DBGrid() override;

    void setDataSource(DataSource* source);
    DataSource* dataSource() const { return source_; }

    // The fields shown, by name, in this order (empty: every field).
    void setColumns(const QStringList& fieldNames);
    QStringList columns() const;

    // The row that is current (-1 when the grid is empty or the data set is
    // closed).
    int currentRow() const { return current_; }
    int rowCount() const;
    // The text shown in a cell.
    QString cellText(int row, int column) const;

    // The rows as an item model (read by moving the data set).
    DataSetModel* rowsModel() const { return model_; }

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    DataSet* dataSet() const;
    void followDataSet();
    void moveDataSetTo(int row);

    QPointer<DataSource> source_;
    DataSetModel* model_;
    int current_ = -1;
    bool syncing_ = false;
};

} // namespace classlib
