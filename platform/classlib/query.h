// A query: local SQL of the engine over the tables of an alias. Its named
// parameters (":name") are numbered from 0 in order of appearance each time
// the text is set; every parameter gets a typed value before open(). The
// result is read-only.
#pragma once

#include "classlib/dataset.h"

#include <QString>
#include <QVariant>

#include <vector>

struct fdb_query;

namespace classlib {

// A parameter of a query with its typed value.
class Param {
public:
    explicit Param(QString name) : name_(std::move(name)) {}
    const QString& name() const { return name_; }
    // The kind of the value set (String when set as text); meaningless while
    // unset.
    FieldKind kind() const { return kind_; }
    bool isSet() const { return set_; }
    QVariant value() const { return value_; }

    void setAsString(const QString& text);
    void setAsSmallInt(int value);
    void setAsInteger(int32_t value);
    // A date-time value: the day number (1 January of year 1 = day 1).
    void setAsDate(double dayNumber);
    void setAsCurrency(double amount);

private:
    QString name_;
    FieldKind kind_ = FieldKind::String;
    QVariant value_;
    bool set_ = false;
};

class Query : public DataSet {
    Q_OBJECT
public:
    explicit Query(QObject* parent = nullptr);
    ~Query() override;

    // Sets the query text and takes its parameters anew (all unset).
    // REQUIRES: not active.
    void setSql(const QString& text);
    QString sql() const { return sql_; }

    int paramCount() const { return int(params_.size()); }
    // REQUIRES: 0 <= index < paramCount().
    Param& param(int index) { return params_[size_t(index)]; }
    // The first parameter of that name (case ignored), or nullptr.
    Param* findParam(const QString& name);

    // The parameter names of `text` in order of appearance (texts in quotes
    // are skipped; "::" is no parameter).
    static QStringList parseParamNames(const QString& text);

protected:
    fdb_table* openCursor() override;
    bool cursorReadOnly() const override { return true; }
    bool cursorRowsFixed() const override { return true; }
    void cursorClosed() override;

private:
    QString sql_;
    ::fdb_query* statement_ = nullptr;
    std::vector<Param> params_;
};

} // namespace classlib
