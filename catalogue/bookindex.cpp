#include "catalogue/bookindex.h"

#include "classlib/conversions.h"
#include "classlib/field.h"
#include "classlib/query.h"
#include "classlib/table.h"

#include <QStringList>

#include <algorithm>

namespace folix {

using classlib::Field;
using classlib::Query;
using classlib::Table;

namespace {

// Runs `sql` over the book table of `books`' database; the result is open.
void runQuery(Query& query, const Table& books, const QString& sql) {
    query.setDatabaseName(books.databaseName());
    query.setSql(sql);
    query.open();
}

// Moves `books` onto the first book, in index order, whose index has no
// value; `found` holds the index fields' values of that book. Rows without
// a value sort first, so the search goes by the leading values that are
// given and steps on from there.
void moveToBookWithoutIndex(Table& books, const Field& index, const Query& found) {
    QStringList key;
    for (int i = 0; i < found.fieldCount(); ++i) {
        const QString value = found.field(i)->text();
        if (value.isEmpty())
            break;
        key << value;
    }
    if (key.isEmpty() || !books.findKey(key))
        books.first();
    while (!index.isNull() && !books.eof())
        books.next();
}

} // namespace

int32_t highestBookIndex(Table& books, const Field& index) {
    // The first move stores a pending changed book, as every move does.
    books.first();

    const QString column = index.name().toLower();
    Query counts;
    runQuery(counts, books,
             QStringLiteral("select max(%1) as %1, count(*) - count(%1) as ohne from libri")
                 .arg(column));
    const int32_t highest = counts.field(0)->isNull() ? 0 : counts.field(0)->asInteger();
    if (counts.field(1)->asInteger() > 0) {
        QStringList order;
        for (int i = 0; i < books.indexFieldCount(); ++i)
            order << books.indexField(i)->name().toLower();
        Query missing;
        runQuery(missing, books,
                 QStringLiteral("select %1 from libri where %2 is null order by %1")
                     .arg(order.join(QStringLiteral(", ")), column));
        if (!missing.eof()) {
            moveToBookWithoutIndex(books, index, missing);
            // The text of a missing index is empty: the conversion fails here.
            classlib::strToInt(index.text());
        }
    }

    // A scan over every book ends on the last one.
    books.last();
    return std::max<int32_t>(0, highest);
}

} // namespace folix
