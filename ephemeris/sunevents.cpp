#include "ephemeris/sunevents.h"

#include <QDateTime>
#include <cmath>

namespace almanix {
namespace {

const QDate kEpoch(1899, 12, 30);

// TDateTime of midnight at the start of a calendar date.
TDateTime DayNumber(QDate day) {
    return static_cast<TDateTime>(kEpoch.daysTo(day));
}

// The local date and time of the event of UT day `utDay`; empty without an event that day.
std::optional<QDateTime> LocalEventOfUtDay(TSolarEvent kind, TDateTime utDay, Extended latitude,
                                           Extended longitude) {
    try {
        return UtcFromTDateTime(RiseTransitSet(kind, utDay, latitude, longitude)).toLocalTime();
    } catch (const E_NoRiseSet&) {
        return std::nullopt;
    }
}

} // namespace

QDateTime UtcFromTDateTime(TDateTime ut) {
    const QDateTime epoch(kEpoch, QTime(0, 0), Qt::UTC);
    return epoch.addMSecs(std::llround(ut * 86400000.0));
}

std::optional<QTime> LocalSunEvent(TSolarEvent kind, QDate day, Extended latitude,
                                   Extended longitude) {
    const TDateTime utDay = DayNumber(day);
    const std::optional<QDateTime> first = LocalEventOfUtDay(kind, utDay, latitude, longitude);
    if (!first)
        return std::nullopt;
    if (first->date() != day) {
        const TDateTime neighbour = first->date() > day ? utDay - 1 : utDay + 1;
        const std::optional<QDateTime> other =
            LocalEventOfUtDay(kind, neighbour, latitude, longitude);
        if (other && other->date() == day)
            return other->time();
    }
    return first->time();
}

} // namespace almanix
