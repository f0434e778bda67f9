// The book record: the fields of RAVIV.DB in the order in which the program
// addresses them, and the tables of the catalogue. No widgets.
#pragma once

#include "classlib/field.h"

#include <QString>

#include <array>
#include <cstdint>

namespace folix {

// The database name of every table: the alias of the installation directory.
inline const QString kDatabaseName = QStringLiteral("folix");

// Table files.
inline const QString kBookTable = QStringLiteral("RAVIV.DB");
inline const QString kAuthorTable = QStringLiteral("AUTOR.DB");
inline const QString kPublisherTable = QStringLiteral("VERLAG.DB");
inline const QString kShelfTable = QStringLiteral("REGAL.DB");
inline const QString kSubjectTable = QStringLiteral("GEBIET.DB");

// Positions of the book fields.
enum class BookField : int16_t {
    Buchindex,
    Buchnummer,
    Autor,
    Titel,
    Titelorg,
    Stichwort,
    Isbn,
    Jahr,
    Auflage,
    Kaufdatum,
    Preis,
    Sachgebiet,
    Standort,
    Verlag,
};

inline constexpr int kBookFieldCount = 14;

struct BookFieldDef {
    const char* name;
    classlib::FieldKind kind;
    int size;
    bool required;
    bool readOnly;
};

// One row per field, at its position. Buchindex is set only by the program.
inline constexpr std::array<BookFieldDef, kBookFieldCount> kBookFields{{
    {"Buchindex", classlib::FieldKind::Integer, 0, true, true},
    {"Buchnummer", classlib::FieldKind::String, 15, false, false},
    {"Autor", classlib::FieldKind::String, 20, true, false},
    {"Titel", classlib::FieldKind::String, 50, false, false},
    {"Titelorg", classlib::FieldKind::String, 50, false, false},
    {"Stichwort", classlib::FieldKind::String, 50, false, false},
    {"Isbn", classlib::FieldKind::String, 15, false, false},
    {"Jahr", classlib::FieldKind::SmallInt, 0, false, false},
    {"Auflage", classlib::FieldKind::String, 15, false, false},
    {"Kaufdatum", classlib::FieldKind::Date, 0, false, false},
    {"Preis", classlib::FieldKind::Currency, 0, false, false},
    {"Sachgebiet", classlib::FieldKind::String, 20, true, false},
    {"Standort", classlib::FieldKind::String, 20, true, false},
    {"Verlag", classlib::FieldKind::String, 20, true, false},
}};

inline int position(BookField field) {
    return int(field);
}

// The definition of the persistent field at `position`.
inline classlib::FieldDef bookFieldDef(int position) {
    const BookFieldDef& d = kBookFields[size_t(position)];
    return {QString::fromLatin1(d.name), d.kind, d.size, d.required, d.readOnly};
}

} // namespace folix
