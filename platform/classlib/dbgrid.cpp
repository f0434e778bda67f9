/*
 * Keeps the view's current row and the data set's current record in step, in both directions.
 * Record changes and model resets go through followDataSet() to the view; a row chosen in the view
 * goes through currentChanged() and moveDataSetTo() to the data set. syncing_ is set during either
 * direction, so that one does not set off the other.
 */
#include "classlib/dbgrid.h"

#include "classlib/application.h"
#include "classlib/dataset.h"
#include "classlib/datasetmodel.h"

#include <QHeaderView>

namespace classlib {

DBGrid::DBGrid(QWidget* parent)
    : QTableView(parent), model_(new DataSetModel(DataSetModel::Reading::MovingTheDataSet, this)) {
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setShowGrid(true);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    connect(model_, &QAbstractItemModel::modelReset, this, &DBGrid::followDataSet);
}

DBGrid::~DBGrid() = default;

void DBGrid::setDataSource(DataSource* source) {
    if (source == source_)
        return;
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    // Set before the model gets the source: the model's reset runs followDataSet(), which looks up
    // the data set through source_.
    source_ = source;
    if (source_)
        connect(source_, &DataSource::recordChanged, this, [this](Field* field) {
            // A given field means that only one value was set, which does not move the record.
            if (!field)
                followDataSet();
        });
    model_->setDataSource(source);
}

DataSet* DBGrid::dataSet() const {
    return source_ ? source_->dataSet() : nullptr;
}

void DBGrid::setColumns(const QStringList& fieldNames) {
    model_->setFields(fieldNames);
}

QStringList DBGrid::columns() const {
    return model_->fields();
}

int DBGrid::rowCount() const {
    return model_->rowCount();
}

QString DBGrid::cellText(int row, int column) const {
    return model_->text(row, column);
}

void DBGrid::followDataSet() {
    if (syncing_ || model_->isReading())
        return;
    DataSet* ds = dataSet();
    int row = -1;
    if (ds && ds->active() && rowCount() > 0)
        row = ds->recordNumber();
    current_ = row;
    model_->setCurrentRow(row);
    syncing_ = true;
    if (row >= 0) {
        setCurrentIndex(model_->index(row, qMax(0, currentIndex().column())));
        scrollTo(model_->index(row, 0));
    } else {
        clearSelection();
    }
    syncing_ = false;
}

void DBGrid::moveDataSetTo(int row) {
    DataSet* ds = dataSet();
    if (!ds || !ds->active() || row < 0)
        return;
    syncing_ = true;
    guard([&] {
        int at = ds->recordNumber();
        // Takes the shorter way by single steps. From row 100 to row 30, 30 < 50 holds, so it
        // restarts at the first row and steps 30 times instead of 70; to row 60 it steps back 40
        // times. An unknown position (-1) also restarts.
        if (at < 0 || row < at / 2) {
            ds->first();
            at = 0;
        }
        while (at < row && !ds->eof()) {
            ds->next();
            ++at;
        }
        while (at > row && !ds->bof()) {
            ds->prior();
            --at;
        }
    });
    syncing_ = false;
    // The move may have failed or ended early, so the selection is set to the record actually
    // reached.
    followDataSet();
}

void DBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (syncing_ || !current.isValid())
        return;
    // Moving between columns of the same row leaves the data set alone.
    if (current.row() != current_)
        moveDataSetTo(current.row());
}

} // namespace classlib
