// Helpers of the statistics and list print tests: books with every field,
// stored through the engine; a recording printer and scripted print dialogs.
#pragma once

#include "tests/catalogue/catalogue_fixture.h"

#include "classlib/printing.h"
#include "testing/recording_printer.h"

#include <QString>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace folix::test {

// A book with every field; "" and NaN store no value.
struct FullBook {
    int index = 1;
    QString author = QStringLiteral("Autor");
    QString title = QStringLiteral("Titel");
    QString subject = QStringLiteral("Roman");
    QString publisher = QStringLiteral("Verlag");
    QString location = QStringLiteral("Flur");
    int year = 0, month = 0, day = 0; // purchase date; 0: none
    double price = std::numeric_limits<double>::quiet_NaN();
    QString number, titleOrg, remark, isbn, edition;
    int published = 0; // Jahr; 0: none
};

// Stores the books in RAVIV.DB in one batch, before the forms open.
void addFullBooks(const std::vector<FullBook>& books);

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

// Runs `action` from the event loop once `form` is shown modally; gives up
// when the form is deleted first.
void whenShownModally(classlib::Form* form, std::function<void()> action);

// Presses the OK button of `form` once it is shown modally (from the event
// loop), after `before` ran on it.
void closeWhenShown(classlib::Form* form, std::function<void()> before = {});

} // namespace folix::test
