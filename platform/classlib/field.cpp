#include "classlib/field.h"

#include "classlib/conversions.h"
#include "classlib/dataset.h"
#include "classlib/errors.h"

namespace classlib {

Field::Field(DataSet* dataSet, const FieldDef& def) : dataSet_(dataSet), def_(def) {}

void Field::setReadOnly(bool readOnly) {
    def_.readOnly = readOnly;
}

QVariant Field::value() const {
    return dataSet_->fieldValue(this);
}

QString Field::text() const {
    return textOf(def_.kind, value());
}

QString Field::textOf(FieldKind kind, const QVariant& v) {
    if (v.isNull())
        return {};
    switch (kind) {
    case FieldKind::String:
        return v.toString();
    case FieldKind::SmallInt:
    case FieldKind::Integer:
        return QString::number(v.toInt());
    case FieldKind::Date:
        return dateToStr(v.toDouble());
    case FieldKind::Currency:
        return currencyToText(v.toDouble());
    }
    return {};
}

QString Field::displayText() const {
    if (def_.kind == FieldKind::Currency && !isNull())
        return currencyToDisplayText(value().toDouble(), formatSettings());
    return text();
}

void Field::setText(const QString& text) {
    dataSet_->checkFieldWritable(this);
    if (text.isEmpty()) {
        dataSet_->setFieldValue(this, QVariant());
        return;
    }
    QVariant v;
    switch (def_.kind) {
    case FieldKind::String:
        v = def_.size > 0 && text.size() > def_.size ? text.left(def_.size) : text;
        break;
    case FieldKind::SmallInt: {
        int32_t i = strToInt(text);
        if (i < -32768 || i > 32767)
            throw ConvertError(
                QStringLiteral("'%1' liegt nicht im Bereich von -32768 bis 32767").arg(text));
        v = int(i);
        break;
    }
    case FieldKind::Integer:
        v = int(strToInt(text));
        break;
    case FieldKind::Date:
        v = strToDate(text);
        break;
    case FieldKind::Currency:
        v = strToFloat(text);
        break;
    }
    dataSet_->setFieldValue(this, v);
}

void Field::setValue(const QVariant& value) {
    dataSet_->checkFieldWritable(this);
    QVariant v;
    if (!value.isNull()) {
        switch (def_.kind) {
        case FieldKind::String: {
            QString s = value.toString();
            if (def_.size > 0 && s.size() > def_.size)
                s = s.left(def_.size);
            if (!s.isEmpty())
                v = s;
            break;
        }
        case FieldKind::SmallInt:
        case FieldKind::Integer:
            v = value.toInt();
            break;
        case FieldKind::Date:
        case FieldKind::Currency:
            v = value.toDouble();
            break;
        }
    }
    dataSet_->setFieldValue(this, v);
}

int32_t Field::asInteger() const {
    const QVariant v = value();
    if (v.isNull())
        return 0;
    switch (def_.kind) {
    case FieldKind::String:
        return strToInt(v.toString());
    case FieldKind::SmallInt:
    case FieldKind::Integer:
        return v.toInt();
    case FieldKind::Date:
    case FieldKind::Currency:
        return int32_t(v.toDouble());
    }
    return 0;
}

double Field::asFloat() const {
    const QVariant v = value();
    if (v.isNull())
        return 0;
    if (def_.kind == FieldKind::String)
        return strToFloat(v.toString());
    return v.toDouble();
}

bool Field::isValidChar(QChar ch) const {
    const bool digit = ch >= u'0' && ch <= u'9';
    switch (def_.kind) {
    case FieldKind::String:
        return true;
    case FieldKind::SmallInt:
    case FieldKind::Integer:
        return digit || ch == u'+' || ch == u'-';
    case FieldKind::Date:
        return digit || ch == QLatin1Char(formatSettings().dateSeparator);
    case FieldKind::Currency:
        return digit || ch == u'+' || ch == u'-' || ch == u'e' || ch == u'E' ||
               ch == QLatin1Char(formatSettings().decimalSeparator);
    }
    return true;
}

void Field::focusControl() {
    dataSet_->focusFieldControl(this);
}

} // namespace classlib
