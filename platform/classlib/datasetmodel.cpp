/*
 * Copies the data set's rows into memory as texts, so that views read rows_ without touching the
 * data set's cursor. A new source, a new field list and the source's signals all meet in
 * dataSetChanged(), which marks the copy stale and, when reading at once, calls refresh().
 * refresh() builds titles and rows aside, in one of two ways, and swaps them in within a model
 * reset. The reset drops the current row mark, so the view that shows it has to set it again.
 */
#include "classlib/datasetmodel.h"

#include "classlib/application.h"
#include "classlib/dataset.h"
#include "classlib/table.h"

namespace classlib {

namespace {

// The grid shows at most as many rows as the book index can count.
constexpr size_t kMaxRows = 32768;

} // namespace

DataSetModel::DataSetModel(Reading reading, QObject* parent)
    : QAbstractTableModel(parent), reading_(reading) {}

void DataSetModel::setDataSource(DataSource* source) {
    if (source == source_)
        return;
    // Without this, later changes of the old source would still trigger readings here.
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    if (source_) {
        connect(source_, &DataSource::activeChanged, this, &DataSetModel::dataSetChanged);
        connect(source_, &DataSource::rowsChanged, this, &DataSetModel::dataSetChanged);
    }
    dataSetChanged();
}

DataSet* DataSetModel::dataSet() const {
    return source_ ? source_->dataSet() : nullptr;
}

void DataSetModel::setFields(const QStringList& names) {
    fieldNames_ = names;
    dataSetChanged();
}

void DataSetModel::dataSetChanged() {
    stale_ = true;
    if (readAtOnce_)
        refresh();
}

// Names the data set does not know are skipped, so a column number is not an index into
// fieldNames_: with A, X, B and no field X, column 1 is B.
std::vector<Field*> DataSetModel::shownFields(DataSet* ds) const {
    std::vector<Field*> fields;
    if (fieldNames_.isEmpty()) {
        for (int i = 0; i < ds->fieldCount(); ++i)
            fields.push_back(ds->field(i));
    } else {
        for (const QString& name : fieldNames_)
            if (Field* f = ds->findField(name))
                fields.push_back(f);
    }
    return fields;
}

bool DataSetModel::refresh() {
    DataSet* ds = dataSet();
    QStringList titles;
    std::vector<QStringList> rows;
    bool read = true;
    if (ds && ds->active()) {
        const std::vector<Field*> fields = shownFields(ds);
        for (Field* f : fields)
            titles << f->name();
        // The moves below can make the data set notify its followers; the grid checks this flag
        // and ignores them until the reset.
        reading_now_ = true;
        read = guard([&] {
            if (reading_ == Reading::SecondCursor) {
                auto* table = qobject_cast<Table*>(ds);
                if (!table)
                    return;
                std::vector<QStringList> columns;
                for (Field* f : fields)
                    columns.push_back(table->columnTexts(f));
                // The table delivers whole columns, which are turned into rows here: columns (a1,
                // a2) and (b1, b2) become rows (a1, b1) and (a2, b2). The first column sets the
                // row count, and value() fills a shorter column with empty texts.
                const qsizetype n = columns.empty() ? 0 : columns.front().size();
                for (qsizetype r = 0; r < n; ++r) {
                    QStringList row;
                    for (const QStringList& column : columns)
                        row << column.value(r);
                    rows.push_back(row);
                }
                return;
            }
            // Walking the rows would leave the record being edited, so nothing is read and the
            // model comes out empty.
            if (ds->state() == DataSetState::Edit || ds->state() == DataSetState::Insert)
                return;
            for (ds->first(); !ds->eof(); ds->next()) {
                QStringList row;
                for (Field* f : fields)
                    row << f->displayText();
                rows.push_back(row);
                if (rows.size() >= kMaxRows)
                    break;
            }
            ds->first();
        });
        reading_now_ = false;
    }
    beginResetModel();
    titles_ = std::move(titles);
    rows_ = std::move(rows);
    // Cleared before endResetModel(), because the grid's modelReset handler sets the mark anew and
    // a later clearing would wipe it.
    current_ = -1;
    stale_ = false;
    endResetModel();
    return read;
}

void DataSetModel::setCurrentRow(int row) {
    const int old = current_;
    // Changed before the signals go out, since headerData() compares against it when the old and
    // new rows are redrawn.
    current_ = row;
    if (old >= 0 && old < rowCount())
        emit headerDataChanged(Qt::Vertical, old, old);
    if (row >= 0 && row < rowCount())
        emit headerDataChanged(Qt::Vertical, row, row);
}

QString DataSetModel::text(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    return rows_[size_t(row)].value(column);
}

int DataSetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int DataSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(titles_.size());
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const {
    if ((role != Qt::DisplayRole && role != Qt::EditRole) || !index.isValid())
        return {};
    return text(index.row(), index.column());
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section < titles_.size() ? titles_[section] : QVariant();
    return section == current_ ? QStringLiteral("\u25B6") : QString();
}

} // namespace classlib
