#pragma once

// A clock that always answers the same instant, to put in place of the program's clock.

#include <QDateTime>
#include <utility>

#include "platform/clock.h"

namespace almanix {

class FixedClock : public Clock {
public:
    explicit FixedClock(QDateTime at) : at_(std::move(at)) {}
    QDateTime now() const override { return at_; }
    void set(QDateTime at) { at_ = std::move(at); }

private:
    QDateTime at_;
};

} // namespace almanix
