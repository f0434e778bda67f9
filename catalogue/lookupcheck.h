// The check of a typed lookup value: a value that its lookup table lacks
// joins it.
#pragma once

class QString;

namespace classlib {
class Table;
} // namespace classlib

namespace folix {

// Looks `text` up by key in `lookup` (the key cut to the field's width; a
// pending change of the table is ended first). Found: `lookup` stands on it,
// true. Not found and `text` not empty: appends a row whose field `field`
// holds `text` (cut to the width), stores it and returns true; a failed
// store throws and leaves the new row pending. Not found and empty: false,
// nothing stored. REQUIRES: `lookup` active, keyed by its first field.
bool findOrAddLookupValue(classlib::Table& lookup, const QString& text, const QString& field);

} // namespace folix
