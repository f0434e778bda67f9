// The data source links a data set to its data-aware controls; a data link
// is one control's connection to a data source.
#pragma once

#include <QObject>

#include <vector>

namespace classlib {

class DataSet;
class Field;

class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject* parent = nullptr);
    ~DataSource() override;

    void setDataSet(DataSet* dataSet);
    DataSet* dataSet() const { return dataSet_; }

    // Links register themselves (DataLink::setDataSource).
    void addLink(class DataLink* link);
    void removeLink(class DataLink* link);
    const std::vector<class DataLink*>& links() const { return links_; }

private:
    friend class DataSet;
    DataSet* dataSet_ = nullptr;
    std::vector<class DataLink*> links_;
};

// A control's connection to a data source. The data set calls these hooks
// synchronously; exceptions thrown inside go on to the caller of the data
// set operation.
class DataLink {
public:
    DataLink() = default;
    DataLink(const DataLink&) = delete;
    DataLink& operator=(const DataLink&) = delete;
    virtual ~DataLink();

    void setDataSource(DataSource* source);
    DataSource* dataSource() const { return source_; }
    DataSet* dataSet() const;

    // The data set opened or closed, or the data source's data set changed.
    virtual void activeChanged() {}
    // The current record changed: moved, reloaded, posted (field nullptr),
    // or one field's value was set (field given).
    virtual void recordChanged(Field* /*field*/) {}
    // The data set's state changed (browse, edit, insert, key, inactive).
    virtual void stateChanged() {}
    // Rows were added or deleted (lists built from the data set go stale).
    virtual void dataSetChanged() {}
    // Write the control's changed text into its field (post and moves ask).
    virtual void updateData() {}
    // Focus the control when it shows `field`; true when it did.
    virtual bool focusField(Field* /*field*/) { return false; }

private:
    friend class DataSource;
    DataSource* source_ = nullptr;
};

} // namespace classlib
