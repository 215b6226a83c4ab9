// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The local day drawn: the sun's and the moon's altitudes every five minutes of the wall clock
// from 00:00 to 24:00, the light of the sky through the day (night, the three twilights, day,
// the blue and golden hours) and the sheet's sunrise, solar noon and sunset.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "almanac/sunofday.h"
#include "astro/calendar.h"
#include "astro/datetime.h"
#include "astro/place.h"
#include "astro/timezone.h"

namespace almanix {

inline constexpr int kMinutesPerDay = 24 * 60;
inline constexpr int kDayChartStepMinutes = 5;
// 00:00 to 24:00, both included.
inline constexpr int kDayChartSamples = kMinutesPerDay / kDayChartStepMinutes + 1;

// The light of the sky by the altitude of the sun's centre seen from the place.
enum class SkyLight : std::uint8_t { Night, Astronomical, Nautical, Civil, Day };
// The blue hour (civil twilight's altitude to kGoldenHourLow) and the golden hour
// (kGoldenHourLow to kGoldenHourHigh), over the light of the sky.
enum class LightHour : std::uint8_t { Blue, Golden };

enum class SunMark : std::uint8_t { Sunrise, SolarNoon, Sunset };

// Altitudes of the sun's and the moon's centres seen from a place, degrees, no refraction.
struct SkyAltitudes {
    Extended sun = 0;  // as the twilights take it (SunDay, the sun's parallax allowed for)
    Extended moon = 0; // topocentric, after the lunar theory
};

struct DayChartSample {
    // False for a wall-clock time the clocks skip when they go forward: the curves leave a gap.
    bool shown = true;
    UtInstant ut; // a time shown twice (clocks set back) is taken at its later showing
    SkyAltitudes altitudes;
};

// A stretch of the local day, in minutes of the wall clock from its 00:00 (0 to 1440).
template <class Kind> struct DayStretch {
    Kind kind;
    Extended from = 0;
    Extended to = 0;
};

struct DayChartMark {
    SunMark kind = SunMark::Sunrise;
    Extended minute = 0; // minutes of the wall clock from the day's 00:00
};

struct DayChart {
    CalendarDate date{};
    // Sample i is at i * kDayChartStepMinutes minutes of the wall clock.
    std::array<DayChartSample, kDayChartSamples> samples;
    // From 00:00 to 24:00 without a gap, in order; the edges are the sun's crossings of the
    // twilights' altitudes and the horizon (SunDay's), the light of each stretch the sun's there.
    std::vector<DayStretch<SkyLight>> light;
    // The blue and golden hours of the day, in order, bounded the same way.
    std::vector<DayStretch<LightHour>> hours;
    // The sheet's own sunrise, solar noon and sunset (SunOfDay) where they fall in the local day.
    std::vector<DayChartMark> marks;
    PolarDay polar = PolarDay::None;
};

// The light of the sky, and the light hour if any, when the sun's centre stands at altitude
// (degrees, seen from the place, no refraction).
SkyLight SkyLightAt(Extended altitude);
std::optional<LightHour> LightHourAt(Extended altitude);

// The altitudes at the UT instant ut at place.
SkyAltitudes AltitudesAt(UtInstant ut, const Place& place);

// Minutes of the wall clock of zone from the local day's 00:00 (midnight) to the UT instant ut.
Extended MinuteOfDay(UtInstant ut, WallTime midnight, const TimeZone& zone);

// The minute of the wall clock from the local day's 00:00 (midnight) of its sunrise, solar noon
// or sunset, from the sheet's sun of that local day; nothing when it has none.
std::optional<Extended> SunMarkMinute(SunMark kind, const SunOfDay& sun, WallTime midnight,
                                      const TimeZone& zone);

// The chart of the local day date at place on the wall clock of zone; empty outside the days the
// sheet covers (FirstGregorianDay to LastSupportedDay) or for a place not on the Earth.
std::optional<DayChart> ComputeDayChart(const CalendarDate& date, const Place& place,
                                        const TimeZone& zone);

} // namespace almanix
