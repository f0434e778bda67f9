#include "classlib/ddeclient.h"

#include "win/ddeservice.h"

namespace classlib {

DdeClientConv::DdeClientConv(QObject* parent) : QObject(parent) {}

DdeClientConv::~DdeClientConv() = default;

bool DdeClientConv::openLink() {
    if (server_ || service_.isEmpty())
        return false;
    auto server = win::findDdeServer(service_.toStdString());
    if (!server || !server->acceptsTopic(topic_.toStdString())) {
        service_.clear();
        topic_.clear();
        return false;
    }
    server_ = std::move(server);
    return true;
}

bool DdeClientConv::executeMacro(const std::string& macro, bool /*waitFlg*/) {
    if (!server_)
        return false;
    return server_->execute(topic_.toStdString(), macro);
}

void DdeClientConv::closeLink() {
    server_.reset();
    service_.clear();
    topic_.clear();
}

} // namespace classlib
