// A clock that always gives one date, for tests of today's date.
#pragma once

#include "classlib/services.h"

#include <QDate>

namespace classlib {

class FixedClock : public Clock {
public:
    explicit FixedClock(QDate date) : date_(date) {}
    QDate today() override { return date_; }
    void setDate(QDate date) { date_ = date; }

private:
    QDate date_;
};

} // namespace classlib
