/*
 * Relays a data set's signals to the controls and passes its requests on as signals whose answers
 * come back through reference arguments. setDataSet() keeps attachment and signal connections in
 * step, releasing the old data set before taking the new one.
 */
#include "classlib/datasource.h"

#include "classlib/dataset.h"

#include <QMetaMethod>

namespace classlib {

DataSource::DataSource(QObject* parent) : QObject(parent) {}

DataSource::~DataSource() {
    if (dataSet_)
        dataSet_->detachSource(this);
}

void DataSource::setDataSet(DataSet* dataSet) {
    if (dataSet == dataSet_)
        return;
    if (dataSet_) {
        dataSet_->detachSource(this);
        disconnect(dataSet_, nullptr, this, nullptr);
    }
    dataSet_ = dataSet;
    if (dataSet_) {
        dataSet_->attachSource(this);
        connect(dataSet_, &DataSet::activeChanged, this, &DataSource::activeChanged);
        connect(dataSet_, &DataSet::recordChanged, this, &DataSource::recordChanged);
        connect(dataSet_, &DataSet::stateChanged, this, &DataSource::stateChanged);
        connect(dataSet_, &DataSet::rowsChanged, this, &DataSource::rowsChanged);
    }
    // Emitted for a null data set too, so that followers drop what they showed of the old one.
    emit activeChanged();
}

void DataSource::writeControls() {
    std::exception_ptr failure;
    emit writeRequested(failure);
    // Rethrown only after the emit has returned, so this failure does not travel through Qt's
    // signal delivery.
    if (failure)
        std::rethrow_exception(failure);
}

bool DataSource::followed() const {
    return isSignalConnected(QMetaMethod::fromSignal(&DataSource::recordChanged)) ||
           isSignalConnected(QMetaMethod::fromSignal(&DataSource::stateChanged));
}

bool DataSource::focusControlOf(Field* field) {
    bool done = false;
    emit focusRequested(field, done);
    return done;
}

} // namespace classlib
