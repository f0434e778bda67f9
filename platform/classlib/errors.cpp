#include "classlib/errors.h"

#include "engine/client/engine_loader.h"

namespace classlib {

Error::Error(QString message) : message_(std::move(message)), utf8_(message_.toStdString()) {}

EngineError::EngineError(int code, const QString& engineMessage)
    : DatabaseError(engineMessage.isEmpty()
                        ? QStringLiteral("BDE-Fehler $%1").arg(code, 4, 16, QLatin1Char('0'))
                        : engineMessage),
      code_(code) {}

EngineError EngineError::last(int code) {
    const win::EngineApi& api = win::engine();
    int engineCode = api.fdb_errcode ? api.fdb_errcode() : 0;
    const char* message = api.fdb_errmsg ? api.fdb_errmsg() : nullptr;
    if (engineCode == 0) {
        engineCode = code;
        message = nullptr;
    }
    return EngineError(engineCode, message ? QString::fromUtf8(message) : QString());
}

InOutError::InOutError(int code, const QString& message) : Error(message), code_(code) {}

} // namespace classlib
