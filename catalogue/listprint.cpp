#include "catalogue/listprint.h"

#include "catalogue/booklines.h"
#include "catalogue/ueber.h"
#include "catalogue/was.h"

#include "classlib/dataset.h"
#include "classlib/printing.h"

namespace folix {

bool ListPrint(classlib::DataSet& books, classlib::PrintDialog& dialog) {
    WasDrucken->showModal();
    if (!dialog.execute())
        return false;
    classlib::PrinterTextFile printer;
    printer.open();
    UeSchrift->showModal();
    for (const QString& line : headingBlock(UeSchrift->ui.USchrift->text()))
        printer.writeLine(line);
    const ListForm form = WasDrucken->ui.DruckTeil->isChecked() ? ListForm::Short : ListForm::Full;
    books.first();
    const int32_t count = books.recordCount();
    const BookTextReader reader(books);
    for (int32_t i = 0; i < count; ++i) {
        for (const QString& line : bookLines(reader.read(), form))
            printer.writeLine(line);
        books.next();
    }
    printer.close();
    return true;
}

} // namespace folix
