#include "tests/catalogue/print_fixture.h"

#include "catalogue/stat.h"
#include "catalogue/ueber.h"
#include "catalogue/vonbis.h"
#include "catalogue/was.h"

#include "data/tables/folix_tables.h"
#include "engine/include/folixdb.h"

#include <QPointer>
#include <QTest>
#include <QTimer>

#include <stdexcept>

namespace folix::test {

void addFullBooks(const std::vector<FullBook>& books) {
    fdb_table* t = nullptr;
    if (fdb_table_open("folix", "RAVIV.DB", 0, &t) != FDB_OK)
        throw std::runtime_error(std::string("cannot open RAVIV.DB: ") + fdb_errmsg());
    fdb_batch_begin(t);
    for (const FullBook& b : books) {
        fdb_value v[kBookFieldCount] = {};
        std::vector<QByteArray> keep;
        const auto text = [&](BookField f, const QString& s) {
            if (s.isEmpty())
                return;
            keep.push_back(s.toUtf8());
            v[position(f)].kind = FDB_TEXT;
            v[position(f)].text = keep.back().constData();
        };
        keep.reserve(16);
        v[position(BookField::Buchindex)] = {FDB_INT32, b.index, 0, nullptr};
        text(BookField::Buchnummer, b.number);
        text(BookField::Autor, b.author);
        text(BookField::Titel, b.title);
        text(BookField::Titelorg, b.titleOrg);
        text(BookField::Stichwort, b.remark);
        text(BookField::Isbn, b.isbn);
        text(BookField::Auflage, b.edition);
        text(BookField::Sachgebiet, b.subject);
        text(BookField::Standort, b.location);
        text(BookField::Verlag, b.publisher);
        if (b.published != 0)
            v[position(BookField::Jahr)] = {FDB_INT16, b.published, 0, nullptr};
        if (b.year != 0)
            v[position(BookField::Kaufdatum)] = {
                FDB_DATE, 0, double(folix::tables::dayNumber(b.year, b.month, b.day)), nullptr};
        if (!std::isnan(b.price))
            v[position(BookField::Preis)] = {FDB_CURRENCY, 0, b.price, nullptr};
        if (fdb_append(t, v) != FDB_OK) {
            const std::string message = fdb_errmsg();
            fdb_batch_rollback(t);
            fdb_table_close(t);
            throw std::runtime_error("cannot store a book: " + message);
        }
    }
    fdb_batch_commit(t);
    fdb_table_close(t);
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
