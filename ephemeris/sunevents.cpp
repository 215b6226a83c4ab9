#include "ephemeris/sunevents.h"

#include <QDateTime>

#include "platform/qtdates.h"

namespace almanix {

std::optional<QTime> LocalSunEvent(TSolarEvent kind, QDate day, Extended latitude,
                                   Extended longitude) {
    try {
        const auto midnight = static_cast<TDateTime>(WallTimeOf(day, QTime(0, 0)).DayNumber());
        const TDateTime ut = RiseTransitSet(kind, midnight, latitude, longitude);
        return UtcFromTDateTime(ut).toLocalTime().time();
    } catch (const E_NoRiseSet&) {
        return std::nullopt;
    }
}

} // namespace almanix
