#include "catalogue/lookuppurge.h"

#include "classlib/field.h"
#include "classlib/query.h"
#include "classlib/table.h"

#include <QSet>
#include <QString>

namespace folix {

using classlib::Query;
using classlib::Table;

namespace {

// The texts that the books hold in the field named `column` ("" stands for
// books without a value). Distinct by exact comparison of the bytes: the
// engine's text equality, without the German order that the column sorts
// by, which would only cost time here.
QSet<QString> usedValues(const Table& books, const QString& column) {
    Query query;
    query.setDatabaseName(books.databaseName());
    query.setSql(QStringLiteral("select distinct %1 collate binary from libri").arg(column));
    query.open();
    QSet<QString> values;
    for (; !query.eof(); query.next())
        values.insert(query.field(0)->text());
    return values;
}

// Walks `lookup` in key order from its first row and deletes each row
// whose value is not in `used`; a deletion makes the following row current
// (the previous one after the last row, which is then looked at again and
// kept again).
void deleteUnused(Table& lookup, const QSet<QString>& used) {
    const classlib::Field* value = lookup.field(0);
    lookup.first();
    while (!lookup.eof()) {
        if (used.contains(value->text()))
            lookup.next();
        else
            lookup.deleteRecord();
    }
}

// After a failed batch the table reads its rows afresh from the first one;
// the failure that ended the batch is the one the caller sees.
void rereadRows(Table& lookup) noexcept {
    try {
        lookup.first();
    } catch (...) {
    }
}

} // namespace

void purgeLookupTable(Table& lookup, Table& books, int position) {
    lookup.first();
    if (lookup.eof())
        return;
    books.first();
    const QSet<QString> used = usedValues(books, books.field(position)->name().toLower());

    lookup.beginBatch();
    try {
        deleteUnused(lookup, used);
    } catch (...) {
        // The rows deleted before the failure stay deleted, as they would
        // have been one by one (a commit that fails drops them instead).
        try {
            lookup.commitBatch();
        } catch (...) {
        }
        rereadRows(lookup);
        throw;
    }
    try {
        lookup.commitBatch();
    } catch (...) {
        // The engine dropped the deletions: every row is there again.
        rereadRows(lookup);
        throw;
    }
}

} // namespace folix
