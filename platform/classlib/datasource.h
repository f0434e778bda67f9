// The data source links a data set to the controls that show it. The data
// set's notifications reach the controls as the data source's signals; its
// two requests (write your changed text, focus the control of a field) are
// signals with an answer, so that a failure goes on to the caller of the
// data set operation.
#pragma once

#include "classlib/dataset.h"

#include <QObject>
#include <QPointer>

#include <exception>

namespace classlib {

class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject* parent = nullptr);
    ~DataSource() override;

    void setDataSet(DataSet* dataSet);
    DataSet* dataSet() const { return dataSet_; }

    // What the data set asks of the controls (DataSet::updateRecord and the
    // required-field check of its post). writeControls throws the first
    // failure of a control's write; focusControlOf returns true when a
    // control showing `field` took the focus.
    void writeControls();
    bool focusControlOf(Field* field);
    // Whether anything receives the record or state notifications.
    bool followed() const;

signals:
    // The data set opened or closed, or the data source's data set changed.
    void activeChanged();
    // The current record changed: moved, reloaded, posted (field nullptr),
    // or one field's value was set (field given).
    void recordChanged(classlib::Field* field);
    // The data set's state changed (browse, edit, insert, key, inactive).
    void stateChanged();
    // Rows were added or deleted (lists built from the data set go stale).
    void rowsChanged();
    // Write a changed text into the field. A control that fails sets
    // `failure` (when it is still empty) instead of throwing. Direct
    // connections only.
    void writeRequested(std::exception_ptr& failure);
    // Take the focus when showing `field`, and set `done`; nothing when
    // `done` is already set. Direct connections only.
    void focusRequested(classlib::Field* field, bool& done);

private:
    QPointer<DataSet> dataSet_;
};

} // namespace classlib
