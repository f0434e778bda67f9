#include "catalogue/catalogtable.h"

#include "catalogue/bookrecord.h"

#include "classlib/datasource.h"
#include "classlib/table.h"

namespace folix {

classlib::Table* makeCatalogueTable(QObject* owner, const QString& file,
                                    classlib::DataSource* source, TableAccess access) {
    auto* table = new classlib::Table(owner);
    table->setDatabaseName(kDatabaseName);
    table->setTableName(file);
    if (access == TableAccess::ReadOnly)
        table->setReadOnly(true);
    source->setDataSet(table);
    return table;
}

} // namespace folix
