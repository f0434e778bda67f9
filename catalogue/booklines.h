// The printed book lists: the heading block and the lines of one book in
// the short form (author, title, location) or the full form (every field),
// read from a data set by field name. No widgets.
#pragma once

#include <QString>
#include <QStringList>

namespace classlib {
class DataSet;
class Field;
} // namespace classlib

namespace folix {

enum class ListForm { Short, Full };

// Two empty lines, the heading, three empty lines.
QStringList headingBlock(const QString& heading);

// The field texts of one book, as its fields give them for editing.
struct BookTexts {
    QString Buchindex, Buchnummer, Autor, Titel, Titelorg, Stichwort, Isbn, Jahr, Auflage,
        Kaufdatum, Preis, Sachgebiet, Standort, Verlag;
};

// The lines of one book: 3 in the short form, 8 in the full form.
QStringList bookLines(const BookTexts& book, ListForm form);

// Reads the texts of the current record of a data set whose fields carry
// the book record's names (case ignored). The fields are looked up once.
class BookTextReader {
public:
    // Throws DatabaseError "Feld '%s' nicht gefunden" when a field is missing.
    explicit BookTextReader(const classlib::DataSet& dataSet);
    BookTexts read() const;

private:
    const classlib::Field* fields_[14]; // at the book fields' positions
};

} // namespace folix
