#pragma once

// Sunrise, solar noon and sunset of a local calendar day, in local time.

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <optional>

#include "astro/riseset.h"

namespace almanix {

// The UT instant of a TDateTime taken as UT (days since 1899-12-30 00:00 UT).
QDateTime UtcFromTDateTime(TDateTime ut);

// The event `kind` of the local calendar day `day` at the position (latitude positive north,
// longitude positive west, decimal degrees), as a local time of day: each instant is shifted by
// the offset of the local time zone in force at that instant (summer or standard time, zones
// without daylight saving too). The sun computation takes a UT day; when its event falls on
// the local day before or after (far from Greenwich), the neighbouring UT day is asked instead.
// Empty when the sun does not cross its reference altitude that day (polar day or night).
std::optional<QTime> LocalSunEvent(TSolarEvent kind, QDate day, Extended latitude,
                                   Extended longitude);

} // namespace almanix
