// The book record as the main form declares it, and a helper that stores a
// complete book, for the tests over the real engine.
#pragma once

#include "classlib/field.h"
#include "classlib/table.h"

namespace classlib::fixtures {

inline const FieldDef kBookFields[] = {
    {"Buchindex", FieldKind::Integer, 0, true, true},
    {"Buchnummer", FieldKind::String, 15, false, false},
    {"Autor", FieldKind::String, 20, true, false},
    {"Titel", FieldKind::String, 50, false, false},
    {"Titelorg", FieldKind::String, 50, false, false},
    {"Stichwort", FieldKind::String, 50, false, false},
    {"Isbn", FieldKind::String, 15, false, false},
    {"Jahr", FieldKind::SmallInt, 0, false, false},
    {"Auflage", FieldKind::String, 15, false, false},
    {"Kaufdatum", FieldKind::Date, 0, false, false},
    {"Preis", FieldKind::Currency, 0, false, false},
    {"Sachgebiet", FieldKind::String, 20, true, false},
    {"Standort", FieldKind::String, 20, true, false},
    {"Verlag", FieldKind::String, 20, true, false},
};

// Stores a complete book (subject "Roman", location "R1", publisher
// "Rowohlt", price 12,50) through `t`.
inline void addBook(Table& t, int index, const QString& autor, const QString& titel) {
    t.append();
    t.field(0)->setReadOnly(false);
    t.field(0)->setText(QString::number(index));
    t.field(0)->setReadOnly(true);
    t.fieldByName("Autor")->setText(autor);
    t.fieldByName("Titel")->setText(titel);
    t.fieldByName("Sachgebiet")->setText("Roman");
    t.fieldByName("Standort")->setText("R1");
    t.fieldByName("Verlag")->setText("Rowohlt");
    t.fieldByName("Preis")->setText("12,5");
    t.post();
}

} // namespace classlib::fixtures
