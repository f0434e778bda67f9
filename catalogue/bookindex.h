// The book index that the insertion gives a new book: the highest index
// present plus one, 1 for the first book, within the 16-bit range.
#pragma once

#include <cstdint>

namespace classlib {
class Field;
class Table;
} // namespace classlib

namespace folix {

// The largest book index the catalogue gives out; the printed lists rely on
// at most this many books.
inline constexpr int32_t kLastBookIndex = 32767;

// The highest book index of the stored books, at least 0 (indexes of 0 or
// below count as 0). Moves `books` to its first book first, which stores a
// pending changed book (a failed store throws; nothing else happens). A
// stored book without an index does not convert: `books` then stands on the
// first such book in index order and ConvertError "'' ist kein gültiger
// Integerwert" is thrown. Otherwise `books` ends on its last book, as a scan
// from the first to the last book does. The work is two queries and a few
// moves, so the form shows no book but the first and the last.
// REQUIRES: `books` active, `index` its Buchindex field.
int32_t highestBookIndex(classlib::Table& books, const classlib::Field& index);

} // namespace folix
