#include "catalogue/bookmark.h"

#include "catalogue/bookrecord.h"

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
    const QVariant& authorValue = values_[size_t(author)];
    // The books of one author stand together in the index order.
    if (!authorValue.isNull() && books_.findKey({authorValue.toString()}))
        for (; !books_.eof() && books_.field(author)->value() == authorValue; books_.next())
            if (isCurrent())
                return;
    for (books_.first(); !books_.eof(); books_.next())
        if (isCurrent())
            return;
    books_.first();
}

} // namespace folix
