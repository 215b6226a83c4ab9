#pragma once

// Sunrise, solar noon and sunset of a local calendar day, in local time.

#include <QDate>
#include <QTime>
#include <optional>

#include "astro/riseset.h"

namespace almanix {

// The event `kind` of the local calendar day `day` at the position (latitude positive north,
// longitude positive west, decimal degrees), as a local time of day: each instant is shifted by
// the offset of the local time zone in force at that instant (summer or standard time, zones
// without daylight saving too). The local date is taken as the UT day: far from Greenwich the
// event may be the one of the neighbouring local day (Tokyo's next morning). Empty when the sun
// does not cross its reference altitude that day (polar day or night), or when, a few hundredths
// of a degree from a pole, the time found lies days away.
std::optional<QTime> LocalSunEvent(TSolarEvent kind, QDate day, Extended latitude,
                                   Extended longitude);

} // namespace almanix
