#include "ephemeris/sunevents.h"

#include <QDateTime>

namespace almanix {
namespace {

const QDate kEpoch(1899, 12, 30);

// TDateTime of midnight at the start of a calendar date.
TDateTime DayNumber(QDate day) {
    return static_cast<TDateTime>(kEpoch.daysTo(day));
}

} // namespace

std::optional<QTime> LocalSunEvent(TSolarEvent kind, QDate day, Extended latitude,
                                   Extended longitude) {
    try {
        const TDateTime ut = RiseTransitSet(kind, DayNumber(day), latitude, longitude);
        return UtcFromTDateTime(ut).toLocalTime().time();
    } catch (const E_NoRiseSet&) {
        return std::nullopt;
    }
}

} // namespace almanix
