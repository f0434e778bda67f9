#include "classlib/engine_access.h"

#include "classlib/errors.h"

namespace classlib::detail {

const win::EngineApi& api() {
    const win::EngineApi& a = win::engine();
    if (!a.fdb_table_open)
        throw EngineError(FDB_ERR_NOT_STARTED,
                          QStringLiteral("Die Datenbank-Engine ist nicht geladen"));
    return a;
}

void check(int rc) {
    if (rc != FDB_OK)
        throw EngineError::last(rc);
}

FieldKind kindOfColumn(int fdbKind) {
    switch (fdbKind) {
    case FDB_INT16:
        return FieldKind::SmallInt;
    case FDB_INT32:
        return FieldKind::Integer;
    case FDB_DATE:
        return FieldKind::Date;
    case FDB_CURRENCY:
        return FieldKind::Currency;
    default:
        return FieldKind::String;
    }
}

int columnKindOf(FieldKind kind) {
    switch (kind) {
    case FieldKind::String:
        return FDB_TEXT;
    case FieldKind::SmallInt:
        return FDB_INT16;
    case FieldKind::Integer:
        return FDB_INT32;
    case FieldKind::Date:
        return FDB_DATE;
    case FieldKind::Currency:
        return FDB_CURRENCY;
    }
    return FDB_TEXT;
}

QVariant fromEngine(const fdb_value& value) {
    switch (value.kind) {
    case FDB_TEXT:
        if (!value.text || !*value.text)
            return {};
        return QString::fromUtf8(value.text);
    case FDB_INT16:
    case FDB_INT32:
        return int(value.i);
    case FDB_DATE:
    case FDB_CURRENCY:
        return value.d;
    default:
        return {};
    }
}

void EngineValues::add(const QVariant& value, FieldKind kind) {
    fdb_value v{};
    if (value.isNull()) {
        v.kind = FDB_NULL;
    } else {
        v.kind = columnKindOf(kind);
        switch (kind) {
        case FieldKind::String:
            texts_.push_back(value.toString().toUtf8());
            textSlots_.push_back(int(values_.size()));
            break;
        case FieldKind::SmallInt:
        case FieldKind::Integer:
            v.i = value.toInt();
            break;
        case FieldKind::Date:
        case FieldKind::Currency:
            v.d = value.toDouble();
            break;
        }
    }
    values_.push_back(v);
}

const fdb_value* EngineValues::data() {
    for (size_t k = 0; k < textSlots_.size(); ++k)
        values_[size_t(textSlots_[k])].text = texts_[k].constData();
    return values_.data();
}

} // namespace classlib::detail
