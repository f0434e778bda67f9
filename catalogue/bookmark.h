// A book of the book table, remembered by the values it will be stored
// with, and found again after the table has moved: among the books of its
// author, the one whose fields all match (two books may share author and
// title).
#pragma once

#include <QVariant>

#include <vector>

namespace classlib {
class Table;
}

namespace folix {

class RememberedBook {
public:
    // Takes the current book with the text its controls hold.
    explicit RememberedBook(classlib::Table& books);
    // Makes the book current again (browse state). A book that is no longer
    // there leaves the table on its first book.
    void restore();

private:
    bool isCurrent() const;

    classlib::Table& books_;
    std::vector<QVariant> values_;
};

} // namespace folix
