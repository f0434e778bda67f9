// Access to the loaded engine for the data layer, and conversions between
// field values and the engine's value records. Internal to the class library.
#pragma once

#include "classlib/field.h"

#include "engine/client/engine_loader.h"

#include <QByteArray>
#include <QVariant>

#include <vector>

namespace classlib::detail {

// The engine's functions. Throws EngineError when no engine is loaded.
const win::EngineApi& api();

// Throws EngineError::last(rc) unless rc is FDB_OK: the code and message of
// the engine's last error on this thread, which the failed call has just set.
void check(int rc);

// The field kind of an engine column kind.
FieldKind kindOfColumn(int fdbKind);
int columnKindOf(FieldKind kind);

// An engine value as a field value (texts copied).
QVariant fromEngine(const fdb_value& value);

// Field values as engine records; keeps the UTF-8 texts alive.
class EngineValues {
public:
    void add(const QVariant& value, FieldKind kind);
    const fdb_value* data();
    int size() const { return int(values_.size()); }

private:
    std::vector<fdb_value> values_;
    std::vector<QByteArray> texts_;
    std::vector<int> textSlots_;
};

} // namespace classlib::detail
