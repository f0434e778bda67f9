#include "bookmark.h"

#include "bookrecord.h"

#include "classlib/field.h"
#include "classlib/table.h"

namespace folix {

RememberedBook::RememberedBook(classlib::Table& books) : books_(books) {
    // The text typed into the focused control is part of the book that the
    // next move stores; a text that does not convert fails that move.
    try {
        books_.updateRecord();
    } catch (...) {
    }
    for (int pos = 0; pos < books_.fieldCount(); ++pos)
        values_.push_back(books_.field(pos)->value());
}

bool RememberedBook::isCurrent() const {
    for (int pos = 0; pos < books_.fieldCount(); ++pos)
        if (books_.field(pos)->value() != values_[size_t(pos)])
            return false;
    return true;
}

void RememberedBook::restore() {
    const int author = position(BookField::Autor);
    const int title = position(BookField::Titel);
    const auto text = [](const QVariant& v) { return v.isNull() ? QString() : v.toString(); };
    if (!books_.findKey({text(values_[size_t(author)]), text(values_[size_t(title)])}))
        return;
    books_.checkBrowseMode();
    // Books that share author and title stand together in the index order.
    while (!isCurrent()) {
        books_.next();
        if (books_.eof() || books_.field(author)->value() != values_[size_t(author)] ||
            books_.field(title)->value() != values_[size_t(title)]) {
            books_.findKey({text(values_[size_t(author)]), text(values_[size_t(title)])});
            return;
        }
    }
}

} // namespace folix
