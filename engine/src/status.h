// The result of an engine operation: a code of folixdb.h and a German message.
#pragma once

#include <string>
#include <utility>

#include "engine/include/folixdb.h"

namespace fdb {

class Status {
public:
    Status() = default;
    static Status ok() { return {}; }
    static Status error(int code, std::string message) { return Status(code, std::move(message)); }

    bool isOk() const { return code_ == FDB_OK; }
    int code() const { return code_; }
    const std::string& message() const { return message_; }

private:
    Status(int code, std::string message) : code_(code), message_(std::move(message)) {}
    int code_ = FDB_OK;
    std::string message_;
};

// Shorthands for the codes the engine uses most.
inline Status argumentError(std::string m) {
    return Status::error(FDB_ERR_ARGUMENT, std::move(m));
}
inline Status badTable(std::string m) {
    return Status::error(FDB_ERR_BAD_TABLE, std::move(m));
}
inline Status internalError(std::string m) {
    return Status::error(FDB_ERR_INTERNAL, std::move(m));
}

#define FDB_RETURN_IF_ERROR(expr)                                                                  \
    do {                                                                                           \
        ::fdb::Status status_ = (expr);                                                            \
        if (!status_.isOk())                                                                       \
            return status_;                                                                        \
    } while (0)

} // namespace fdb
