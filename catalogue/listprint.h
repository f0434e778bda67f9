// The printed book lists: the print-extent dialog, the print dialog, the
// heading typed while the job is open, the heading block and the lines of
// every record of a data set in the chosen form.
#pragma once

namespace classlib {
class DataSet;
class PrintDialog;
} // namespace classlib

namespace folix {

// The list print over `books` (any data set whose fields carry the book
// record's names) with the print dialog `dialog`:
//  1. the print-extent dialog; 2. the print dialog (cancelled: nothing is
//  printed and `books` has not moved); 3. the job starts; 4. the report
//  heading dialog; 5. the heading block; 6.-7. from the first record, as
//  many records as the record count gives, each in the chosen form; 8. the
//  job ends. Failures (a store at the move to the first record, an output
//  error, a closed data set) throw; the job never stays open.
// REQUIRES: the forms WasDrucken and UeSchrift exist.
// Returns false when the print dialog was cancelled.
bool ListPrint(classlib::DataSet& books, classlib::PrintDialog& dialog);

} // namespace folix
