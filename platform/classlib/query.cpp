#include "classlib/query.h"

#include "classlib/engine_access.h"
#include "classlib/errors.h"

namespace classlib {

using detail::api;
using detail::check;

void Param::setAsString(const QString& text) {
    kind_ = FieldKind::String;
    value_ = text;
    set_ = true;
}

void Param::setAsSmallInt(int value) {
    kind_ = FieldKind::SmallInt;
    value_ = value;
    set_ = true;
}

void Param::setAsInteger(int32_t value) {
    kind_ = FieldKind::Integer;
    value_ = int(value);
    set_ = true;
}

void Param::setAsDate(double dayNumber) {
    kind_ = FieldKind::Date;
    value_ = dayNumber;
    set_ = true;
}

void Param::setAsCurrency(double amount) {
    kind_ = FieldKind::Currency;
    value_ = amount;
    set_ = true;
}

Query::Query(QObject* parent) : DataSet(parent) {}

Query::~Query() {
    if (statement_)
        if (const auto& a = win::engine(); a.fdb_query_close)
            a.fdb_query_close(statement_);
}

void Query::setSql(const QString& text) {
    if (active())
        throw DatabaseError(
            QStringLiteral("Der Text einer geöffneten Abfrage kann nicht geändert werden"));
    sql_ = text;
    params_.clear();
    for (const QString& name : parseParamNames(text))
        params_.emplace_back(name);
}

Param* Query::findParam(const QString& name) {
    for (Param& p : params_)
        if (p.name().compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

QStringList Query::parseParamNames(const QString& text) {
    QStringList names;
    const int n = int(text.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'\'' || c == u'"') {
            const QChar quote = c;
            ++i;
            while (i < n && text[i] != quote)
                ++i;
            continue;
        }
        if (c != u':')
            continue;
        if (i + 1 < n && text[i + 1] == u':') {
            ++i;
            continue;
        }
        int j = i + 1;
        while (j < n && (text[j].isLetterOrNumber() || text[j] == u'_'))
            ++j;
        if (j > i + 1) {
            names.append(text.mid(i + 1, j - i - 1));
            i = j - 1;
        }
    }
    return names;
}

fdb_table* Query::openCursor() {
    for (const Param& p : params_)
        if (!p.isSet())
            throw DatabaseError(QStringLiteral("Parameter '%1' hat keinen Wert").arg(p.name()));
    const auto& a = api();
    if (statement_) {
        a.fdb_query_close(statement_);
        statement_ = nullptr;
    }
    check(a.fdb_query_prepare(databaseName().toUtf8().constData(), sql_.toUtf8().constData(),
                              &statement_));
    try {
        for (int i = 0; i < int(params_.size()); ++i) {
            detail::EngineValues value;
            value.add(params_[size_t(i)].value(), params_[size_t(i)].kind());
            check(a.fdb_query_bind(statement_, i, value.data()));
        }
        fdb_table* result = nullptr;
        check(a.fdb_query_run(statement_, &result));
        return result;
    } catch (...) {
        a.fdb_query_close(statement_);
        statement_ = nullptr;
        throw;
    }
}

void Query::cursorClosed() {
    if (statement_) {
        api().fdb_query_close(statement_);
        statement_ = nullptr;
    }
}

} // namespace classlib
