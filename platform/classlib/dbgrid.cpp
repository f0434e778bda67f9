#include "classlib/dbgrid.h"

#include "classlib/application.h"
#include "classlib/dataset.h"

#include <QAbstractTableModel>
#include <QHeaderView>

namespace classlib {

// The rows' texts, read once when the data set opens or its rows change.
class DBGrid::Model : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(titles.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        return rows[size_t(index.row())][index.column()];
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole)
            return {};
        if (orientation == Qt::Horizontal)
            return section < titles.size() ? titles[section] : QVariant();
        return section == current ? QStringLiteral("\u25B6") : QString();
    }
    void reset(QStringList newTitles, std::vector<QStringList> newRows) {
        beginResetModel();
        titles = std::move(newTitles);
        rows = std::move(newRows);
        current = -1;
        endResetModel();
    }
    void setCurrent(int row) {
        const int old = current;
        current = row;
        if (old >= 0)
            emit headerDataChanged(Qt::Vertical, old, old);
        if (row >= 0)
            emit headerDataChanged(Qt::Vertical, row, row);
    }

    QStringList titles;
    std::vector<QStringList> rows;
    int current = -1;
};

DBGrid::DBGrid(QWidget* parent) : QTableView(parent), model_(std::make_unique<Model>()) {
    setModel(model_.get());
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setShowGrid(true);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

DBGrid::~DBGrid() = default;

void DBGrid::setDataSource(DataSource* source) {
    if (source == source_)
        return;
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    if (source_) {
        connect(source_, &DataSource::activeChanged, this, &DBGrid::reload);
        connect(source_, &DataSource::recordChanged, this, [this](Field* field) {
            if (!field)
                followDataSet();
        });
        connect(source_, &DataSource::rowsChanged, this, &DBGrid::reload);
    }
    reload();
}

DataSet* DBGrid::dataSet() const {
    return source_ ? source_->dataSet() : nullptr;
}

void DBGrid::setColumns(const QStringList& fieldNames) {
    columns_ = fieldNames;
    reload();
}

int DBGrid::rowCount() const {
    return model_->rowCount();
}

QString DBGrid::cellText(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= model_->columnCount())
        return {};
    return model_->rows[size_t(row)][column];
}

void DBGrid::reload() {
    DataSet* ds = dataSet();
    QStringList titles;
    std::vector<QStringList> rows;
    syncing_ = true;
    if (ds && ds->active()) {
        std::vector<Field*> fields;
        if (columns_.isEmpty()) {
            for (int i = 0; i < ds->fieldCount(); ++i)
                fields.push_back(ds->field(i));
        } else {
            for (const QString& name : columns_)
                if (Field* f = ds->findField(name))
                    fields.push_back(f);
        }
        for (Field* f : fields)
            titles << f->name();
        // Read the rows by moving the data set itself, then go back to the
        // first row (a query has no second cursor).
        guard([&] {
            if (ds->state() == DataSetState::Edit || ds->state() == DataSetState::Insert)
                return;
            for (ds->first(); !ds->eof(); ds->next()) {
                QStringList row;
                for (Field* f : fields)
                    row << f->displayText();
                rows.push_back(row);
                if (rows.size() > 32767)
                    break;
            }
            ds->first();
        });
    }
    model_->reset(titles, std::move(rows));
    syncing_ = false;
    followDataSet();
}

void DBGrid::followDataSet() {
    if (syncing_)
        return;
    DataSet* ds = dataSet();
    int row = -1;
    if (ds && ds->active() && rowCount() > 0)
        row = ds->recordNumber();
    current_ = row;
    model_->setCurrent(row);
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
    followDataSet();
}

void DBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (syncing_ || !current.isValid())
        return;
    if (current.row() != current_)
        moveDataSetTo(current.row());
}

} // namespace classlib
