#include "tests/catalogue/print_fixture.h"

namespace folix::test {

Book boughtBook(int index, const char* author, const char* subject, const char* publisher,
                double price, QDate date) {
    Book b = book(index, QString::fromUtf8(author), QStringLiteral("Band %1").arg(index));
    b.subject = QString::fromUtf8(subject);
    b.publisher = QString::fromUtf8(publisher);
    b.price = price;
    b.bought = date;
    return b;
}

RecordingPrint::RecordingPrint() {
    auto printer = std::make_unique<classlib::RecordingPrinter>();
    printer_ = printer.get();
    previous_ = classlib::setPrinterDevice(std::move(printer));
    classlib::setPrintDialogAnswer(1);
}

RecordingPrint::~RecordingPrint() {
    classlib::setPrintDialogAnswer(-1);
    classlib::setPrinterDevice(std::move(previous_));
}

} // namespace folix::test
