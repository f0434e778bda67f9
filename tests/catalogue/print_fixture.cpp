#include "tests/catalogue/print_fixture.h"

#include "classlib/form.h"

#include <QPointer>
#include <QTest>
#include <QTimer>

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

void whenShownModally(classlib::Form* form, std::function<void()> action) {
    QTimer::singleShot(10, [form = QPointer<classlib::Form>(form), action = std::move(action)] {
        if (!form)
            return; // gone with its test
        if (form->isShownModally() && form->isVisible())
            action();
        else
            whenShownModally(form, action);
    });
}

void closeWhenShown(classlib::Form* form, std::function<void()> before) {
    whenShownModally(form, [form = QPointer<classlib::Form>(form), before = std::move(before)] {
        if (before)
            before();
        if (form)
            form->setModalResult(classlib::mrOk);
    });
}

} // namespace folix::test
