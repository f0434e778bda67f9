// The five tables of the book catalogue, defined in one place, and the code
// that makes them: the empty tables shipped with the programs, and table
// sets filled with a generated catalogue for tests and benchmarks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/src/schema.h"
#include "engine/src/status.h"

namespace folix::tables {

// RAVIV (the books), AUTOR, VERLAG, GEBIET and REGAL, in that order.
const std::vector<fdb::TableDef>& definitions();
const fdb::TableDef& books();

// The file names that makeTables writes: RAVIV.DB RAVIV.PX RAVIV.XG0 ...
std::vector<std::string> fileNames();

// Writes the twelve files of the empty tables into the directory `dir`.
// Existing tables are replaced only when `replace` is set.
fdb::Status makeTables(const std::string& dir, bool replace);

struct CatalogueOptions {
    int books = 32767;       // number of books, 0 .. 32767
    uint32_t seed = 1;       // the same seed gives the same catalogue
    int unusedPerLookup = 0; // values added to each lookup table that no book uses
    int usedPerLookup = 0;   // > 0: the books use this many values of each lookup table
};

// Fills the empty tables in `dir` with a generated catalogue: books with
// the indexes 1..books, German names with umlauts, about 3000 authors, 400
// publishers, 60 subjects and 40 locations for 32767 books (fewer in
// proportion for fewer books; or usedPerLookup values each), some optional
// fields empty, purchase dates over 30 years (1966 to 1995); the lookup
// tables hold the values used and unusedPerLookup values more.
fdb::Status fillCatalogue(const std::string& dir, const CatalogueOptions& options);

// Day number (1 January of the year 1 is day 1) of a date.
int32_t dayNumber(int year, int month, int day);

} // namespace folix::tables
