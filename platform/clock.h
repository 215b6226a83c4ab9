#pragma once

// The one source of "now" for the whole program; tests put a clock of their own in its place.

#include <QDateTime>

#include "astro/types.h"

namespace almanix {

class Clock {
public:
    virtual ~Clock() = default;
    // The present instant (the local time zone applies when it is shown).
    virtual QDateTime now() const = 0;
};

// The clock the program reads: the system clock unless a test installed another.
const Clock& appClock();
// Installs clock (nullptr restores the system clock); the caller keeps ownership.
void setAppClock(const Clock* clock);

// A clock that always answers the same instant, for tests.
class FixedClock : public Clock {
public:
    explicit FixedClock(QDateTime at) : at_(std::move(at)) {}
    QDateTime now() const override { return at_; }
    void set(QDateTime at) { at_ = std::move(at); }

private:
    QDateTime at_;
};

// The local TDateTime of an instant: days since 1899-12-30 00:00 in local time.
TDateTime ToTDateTime(const QDateTime& instant);
// The local QDateTime of a TDateTime (to the millisecond).
QDateTime FromTDateTime(TDateTime t);

// The UTC QDateTime of a TDateTime counted in UT (to the millisecond).
QDateTime UtcFromTDateTime(TDateTime ut);

// Today's local date at 00:00 and the present local date and time, from appClock().
TDateTime Date();
TDateTime Now();

} // namespace almanix
