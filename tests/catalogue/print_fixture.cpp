/*
 * Supplies books with purchase data, the report expected for a worked example, and a printer that
 * records instead of printing. A RecordingPrint installs its recorder as the printer device and
 * fixes the answer of the print dialog. Its destructor undoes both, so it has to live until the
 * printing under test is over.
 */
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

// The shares refer to the total of 39,95: 20,00 is 50,06 percent of it and 19,95 is 49,94.
QStringList workedExampleReport() {
    return {
        "",
        "Bericht für den Zeitraum vom 01.01.1995 bis 31.12.1995",
        "",
        "In besagtem Zeitraum haben Sie 3 Bücher gekauft.",
        "Diese waren von 2 verschiedenen Autoren.",
        "Für diese Bücher haben Sie 39,95 DM ausgegeben.",
        "Der Betrag verteilt sich auf 2 unterschiedliche Verlage.",
        "Es wurden Bücher aus 2 verschiedenen Sachgebieten gekauft.",
        "",
        "Ihre Ausgaben verteilen sich im Einzelnen auf folgende Sachgebiete :",
        "",
        "Für Bücher aus dem Sachgebiet \" Essay \" wurden von Ihnen 20,00 DM ausgegeben.",
        "Das entspricht 50,06 Protzent.",
        "",
        "Für Bücher aus dem Sachgebiet \" Roman \" wurden von Ihnen 19,95 DM ausgegeben.",
        "Das entspricht 49,94 Protzent.",
        "",
    };
}

RecordingPrint::RecordingPrint() {
    auto printer = std::make_unique<classlib::RecordingPrinter>();
    // The plain pointer is taken before the move gives the recorder away; it is valid only while
    // that device stays installed.
    printer_ = printer.get();
    previous_ = classlib::setPrinterDevice(std::move(printer));
    classlib::setPrintDialogAnswer(1);
}

RecordingPrint::~RecordingPrint() {
    classlib::setPrintDialogAnswer(-1);
    classlib::setPrinterDevice(std::move(previous_));
}

} // namespace folix::test
