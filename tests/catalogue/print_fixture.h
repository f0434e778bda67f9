// Helpers of the statistics and list print tests: a recording printer and
// scripted print dialogs.
#pragma once

#include "tests/catalogue/catalogue_fixture.h"

#include "classlib/printing.h"
#include "testing/recording_printer.h"

#include <QDate>

#include <memory>

namespace folix::test {

// A book titled "Band <index>", bought on `date` for `price` (NaN: none).
Book boughtBook(int index, const char* author, const char* subject, const char* publisher,
                double price, QDate date);

// The statistics report of the worked example over 1995: books 1 and 2 by
// "Autor 1" ("Roman", 12,50 and 7,45 DM from "Verlag 1" and "Verlag 2"),
// book 3 by "Autor 2" ("Essay", 20,00 DM from "Verlag 1").
QStringList workedExampleReport();

// For the lifetime of the object: installs a recording printer and lets the
// print dialogs answer without showing.
class RecordingPrint {
public:
    RecordingPrint();
    ~RecordingPrint();
    RecordingPrint(const RecordingPrint&) = delete;
    RecordingPrint& operator=(const RecordingPrint&) = delete;

    classlib::RecordingPrinter& printer() { return *printer_; }
    // 1: the print dialogs confirm; 0: they are cancelled.
    void answerPrintDialog(int answer) { classlib::setPrintDialogAnswer(answer); }

private:
    classlib::RecordingPrinter* printer_ = nullptr;
    std::unique_ptr<classlib::PrinterDevice> previous_;
};

} // namespace folix::test
