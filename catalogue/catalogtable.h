// The catalogue's tables as the forms open them: a table of the alias
// "folix" behind its data source.
#pragma once

#include <QString>

class QObject;

namespace classlib {
class DataSource;
class Table;
} // namespace classlib

namespace folix {

enum class TableAccess { ReadWrite, ReadOnly };

// A closed table of `file` in the catalogue, owned by `owner`, set as the
// data set of `source`.
classlib::Table* makeCatalogueTable(QObject* owner, const QString& file,
                                    classlib::DataSource* source,
                                    TableAccess access = TableAccess::ReadWrite);

} // namespace folix
