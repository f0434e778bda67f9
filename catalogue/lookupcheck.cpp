#include "catalogue/lookupcheck.h"

#include "classlib/field.h"
#include "classlib/table.h"

#include <QString>

namespace folix {

bool findOrAddLookupValue(classlib::Table& lookup, const QString& text, const QString& field) {
    lookup.setKey();
    lookup.field(0)->setText(text);
    if (lookup.gotoKey())
        return true;
    if (text.isEmpty())
        return false;
    lookup.append();
    lookup.fieldByName(field)->setText(text);
    lookup.post();
    return true;
}

} // namespace folix
