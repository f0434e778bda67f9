// The purge of a lookup table: the values that no book holds any more leave
// the table when the program ends.
#pragma once

namespace classlib {
class Table;
} // namespace classlib

namespace folix {

// Deletes every row of `lookup` whose value no book of `books` holds in the
// book field at `position`; values are compared exactly (case and trailing
// blanks count). An empty lookup table is left alone and `books` is not
// moved. Otherwise `books` moves to its first book, which stores a pending
// changed book; a failed store throws before anything is deleted. The
// values in use come from one query over the book table and the unused rows
// are deleted in key order within one transaction, so neither the book
// table nor the form moves per row. A failure on the way keeps the rows
// deleted before it, leaves the rest and goes on to the caller.
// REQUIRES: both tables active; `books` is the book table (RAVIV.DB);
// the lookup value is the first field of `lookup`.
void purgeLookupTable(classlib::Table& lookup, classlib::Table& books, int position);

} // namespace folix
