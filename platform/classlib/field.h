// A field object of a data set: one column of the current record, read and
// written as its text for editing. No widgets.
#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>

namespace classlib {

class DataSet;

// Field kinds (the engine's column kinds).
enum class FieldKind {
    String,   // text of `size` characters at most
    SmallInt, // 16-bit signed integer
    Integer,  // 32-bit signed integer
    Date,     // day number (1 January of year 1 = day 1)
    Currency, // floating amount
};

// The definition of a persistent field, checked against the table's column of
// the same name (case ignored) when the data set opens.
struct FieldDef {
    QString name;
    FieldKind kind = FieldKind::String;
    int size = 0; // characters of a String field; 0 for the other kinds
    bool required = false;
    bool readOnly = false;
};

class Field {
public:
    Field(DataSet* dataSet, const FieldDef& def);

    DataSet* dataSet() const { return dataSet_; }
    const QString& name() const { return def_.name; }
    FieldKind kind() const { return def_.kind; }
    int size() const { return def_.size; }
    // Position in the data set's field list.
    int index() const { return index_; }

    bool required() const { return def_.required; }
    void setRequired(bool required) { def_.required = required; }
    bool readOnly() const { return def_.readOnly; }
    void setReadOnly(bool readOnly);

    // The value in the current record (in key state: the key value). A null
    // QVariant when the field has no value; else int (SmallInt, Integer),
    // double (Date, Currency) or QString (String).
    QVariant value() const;
    bool isNull() const { return value().isNull(); }

    // The text for editing: text as stored; whole numbers in decimal; dates
    // in the short date format; currency fixed-point with iCurrDigits
    // decimals and sDecimal, no grouping, no sign; null gives "".
    QString text() const;
    // The text for editing of a value of `kind`, as text() gives it.
    static QString textOf(FieldKind kind, const QVariant& value);
    // The text as shown when not being edited: currency in the Windows
    // currency format ("12,50 DM"); the other kinds as text().
    QString displayText() const;

    // Sets the value from a text: "" makes the field null; a String is cut
    // to its size; the other kinds convert (strToInt with the 16-bit range
    // for SmallInt, strToDate, strToFloat). REQUIRES: the data set is in
    // edit or insert state (else DatabaseError "Datenmenge weder im
    // Editier- noch im Einfügemodus") or in key state; the field is not
    // read-only (else DatabaseError "Feld '%s' kann nicht verändert
    // werden"). Throws ConvertError for a text that does not convert. Marks
    // the record as changed.
    void setText(const QString& text);
    // Sets the value directly (same rules as setText; a null QVariant clears).
    void setValue(const QVariant& value);
    void clear() { setValue(QVariant()); }

    // Typed reads: a null field gives 0. asInteger of a String field converts
    // its text (strToInt).
    int32_t asInteger() const;
    double asFloat() const;

    // Can the field's text take `ch` as a typed character? Integers: digits,
    // "+", "-"; dates: digits and the date separator; currency: digits,
    // "+", "-", the decimal separator, "E", "e"; text: any character.
    bool isValidChar(QChar ch) const;

    // Maximum length of the text a control may hold: size for String, 0 (no
    // limit) otherwise.
    int maxLength() const { return def_.kind == FieldKind::String ? def_.size : 0; }

    // Puts the focus into the first data-aware control that shows this field.
    void focusControl();

private:
    friend class DataSet;
    DataSet* dataSet_;
    FieldDef def_;
    int index_ = -1;
    int column_ = -1; // column of the engine's row
};

} // namespace classlib
