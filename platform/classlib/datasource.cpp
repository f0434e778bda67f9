#include "classlib/datasource.h"

#include "classlib/dataset.h"

#include <algorithm>

namespace classlib {

DataSource::DataSource(QObject* parent) : QObject(parent) {}

DataSource::~DataSource() {
    if (dataSet_)
        dataSet_->detachSource(this);
    for (DataLink* link : links_)
        link->source_ = nullptr;
}

void DataSource::setDataSet(DataSet* dataSet) {
    if (dataSet == dataSet_)
        return;
    if (dataSet_)
        dataSet_->detachSource(this);
    dataSet_ = dataSet;
    if (dataSet_)
        dataSet_->attachSource(this);
    const auto links = links_;
    for (DataLink* link : links)
        link->activeChanged();
}

void DataSource::addLink(DataLink* link) {
    if (std::find(links_.begin(), links_.end(), link) == links_.end())
        links_.push_back(link);
}

void DataSource::removeLink(DataLink* link) {
    links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end());
}

DataLink::~DataLink() {
    if (source_)
        source_->removeLink(this);
}

void DataLink::setDataSource(DataSource* source) {
    if (source == source_)
        return;
    if (source_)
        source_->removeLink(this);
    source_ = source;
    if (source_)
        source_->addLink(this);
    activeChanged();
}

DataSet* DataLink::dataSet() const {
    return source_ ? source_->dataSet() : nullptr;
}

} // namespace classlib
