// SPDX-License-Identifier: GPL-3.0-or-later
// The day drawn: its sun against Astronomy Engine's highest and lowest altitudes, its moon
// against the lunar theory at each instant, the light of the sky against the sheet's own
// crossings, and the days the clocks change.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "almanac/daychart.h"
#include "almanac/daysky.h"
#include "lunar/eclipses.h"
#include "support/cet2024.h"
#include "support/places.h"
#include "support/sky_reference.h"

using namespace almanix;
using almanix::testing::SkyReference;

namespace {

// Columns of a "sunevents" row (see sunofday_test.cpp).
constexpr std::size_t kLatitude = 3, kLongitude = 4, kDay = 5, kNoon = 7, kHighest = 9,
                      kLowest = 10;
using almanix::testing::kParis;

double Minutes(const std::optional<DayChart>& chart, SkyLight light, bool last = false) {
    std::vector<DayStretch<SkyLight>> found;
    for (const auto& s : chart->light)
        if (s.kind == light)
            found.push_back(s);
    if (found.empty())
        return -1;
    return static_cast<double>(last ? found.back().from : found.front().from);
}

} // namespace

TEST(DayChart, SunAtItsTransitsAsAstronomyEngineFindsIt) {
    // Every tenth day of 2026 at each place: the altitudes of the chart's samples at the sun's
    // upper and lower transits.
    const auto rows = SkyReference("sunevents");
    ASSERT_FALSE(rows.empty());
    int days = 0;
    for (std::size_t i = 0; i < rows.size(); i += 10) {
        const auto& row = rows[i];
        SCOPED_TRACE(row.Where());
        const Place place{row.Number(kLatitude), -row.Number(kLongitude)};
        const double day = row.Number(kDay);
        const auto curveAt = [&](double t) {
            return static_cast<double>(AltitudesAt(UtInstant::FromTDateTime(t), place).sun);
        };
        const double noon = row.Number(kNoon);
        EXPECT_NEAR(curveAt(noon), row.Number(kHighest), 0.02);
        // The lower transit half a day from the upper one, where the altitude barely moves.
        EXPECT_NEAR(curveAt(noon < day + 0.5 ? noon + 0.5 : noon - 0.5), row.Number(kLowest), 0.02);
        ++days;
    }
    EXPECT_GT(days, 280);
}

TEST(DayChart, SamplesEveryFiveMinutesOfTheWallClockWithTheModelsAltitudes) {
    const almanix::testing::Cet2024 zone;
    const std::optional<DayChart> chart = ComputeDayChart({2024, 6, 21}, kParis, zone);
    ASSERT_TRUE(chart);
    ASSERT_EQ(chart->samples.size(), 289u);
    const WallTime midnight = WallTime::FromCalendar({2024, 6, 21});
    for (std::size_t i = 0; i < chart->samples.size(); i += 7) {
        const DayChartSample& s = chart->samples[i];
        EXPECT_TRUE(s.shown);
        EXPECT_EQ(ToLocal(s.ut, zone), midnight.AddSeconds(static_cast<std::int64_t>(i) * 300));
        const SkyAltitudes exact = AltitudesAt(s.ut, kParis);
        EXPECT_NEAR(static_cast<double>(s.altitudes.sun), static_cast<double>(exact.sun), 1e-6);
        EXPECT_NEAR(static_cast<double>(s.altitudes.moon),
                    static_cast<double>(MoonTopocentricAltitude(s.ut, kParis)), 1e-4);
    }
    // Seen from Paris the moon stands lower than from the Earth's centre, by up to its parallax
    // (about 0.95 degrees).
    const DayChartSample& evening = chart->samples[22 * 12];
    const Extended apparent = MoonApparentAltitude(evening.ut, kParis);
    EXPECT_LT(evening.altitudes.moon, apparent);
}

TEST(DayChart, TheLightOfTheSkyChangesAtTheSheetsCrossings) {
    const almanix::testing::Cet2024 zone;
    const CalendarDate date{2024, 3, 20};
    const std::optional<DayChart> chart = ComputeDayChart(date, kParis, zone);
    ASSERT_TRUE(chart);
    // From 00:00 to 24:00 without a gap.
    ASSERT_FALSE(chart->light.empty());
    EXPECT_EQ(chart->light.front().from, 0);
    EXPECT_EQ(chart->light.back().to, 1440);
    for (std::size_t i = 1; i < chart->light.size(); ++i)
        EXPECT_EQ(chart->light[i].from, chart->light[i - 1].to);
    // Night, the three twilights, day, and back.
    ASSERT_EQ(chart->light.size(), 9u);

    SkyCarry carry;
    const WallTime midnight = WallTime::FromCalendar(date);
    const DaySky sky =
        ComputeDaySky(ToUt(midnight.AddSeconds(12 * 3600), zone), kParis, zone, carry);
    const auto minute = [&](const SkyEvent& e) {
        return static_cast<double>(MinuteOfDay(UtInstant::FromTDateTime(e.ut), midnight, zone));
    };
    const auto& astronomical = sky.twilights[IndexOf(TwilightKind::Astronomical)];
    const auto& civil = sky.twilights[IndexOf(TwilightKind::Civil)];
    EXPECT_NEAR(Minutes(chart, SkyLight::Astronomical), minute(astronomical.dawn), 1e-3);
    EXPECT_NEAR(Minutes(chart, SkyLight::Night, true), minute(astronomical.dusk), 1e-3);
    EXPECT_NEAR(Minutes(chart, SkyLight::Civil), minute(civil.dawn), 1e-3);
    ASSERT_EQ(chart->marks.size(), 3u);
    EXPECT_EQ(chart->marks[0].kind, SunMark::Sunrise);
    EXPECT_NEAR(Minutes(chart, SkyLight::Day), static_cast<double>(chart->marks[0].minute), 1e-3);
    EXPECT_EQ(chart->marks[2].kind, SunMark::Sunset);
    // The blue hour from civil dawn to the golden hour, the golden hour up to +6 degrees.
    ASSERT_EQ(chart->hours.size(), 4u);
    EXPECT_EQ(chart->hours[0].kind, LightHour::Blue);
    EXPECT_NEAR(static_cast<double>(chart->hours[0].from), minute(civil.dawn), 1e-3);
    EXPECT_NEAR(static_cast<double>(chart->hours[0].to), minute(sky.blueHour.morning.end), 1e-3);
    EXPECT_NEAR(static_cast<double>(chart->hours[1].to), minute(sky.goldenHour.morning.end), 1e-3);
}

TEST(DayChart, PolarDaysAndWhiteNights) {
    const struct {
        const char* name;
        Place place;
        CalendarDate date;
        std::vector<SkyLight> lights;
        PolarDay polar;
    } cases[] = {
        {"Tromsø, midnight sun",
         {69.6492L, 18.9553L},
         {2024, 6, 21},
         {SkyLight::Day},
         PolarDay::Day},
        {"Tromsø, polar night",
         {69.6492L, 18.9553L},
         {2024, 12, 21},
         {SkyLight::Night, SkyLight::Astronomical, SkyLight::Nautical, SkyLight::Civil,
          SkyLight::Nautical, SkyLight::Astronomical, SkyLight::Night},
         PolarDay::Night},
        // Never darker than astronomical twilight at the June solstice.
        {"Paris, June",
         kParis,
         {2024, 6, 21},
         {SkyLight::Astronomical, SkyLight::Nautical, SkyLight::Civil, SkyLight::Day,
          SkyLight::Civil, SkyLight::Nautical, SkyLight::Astronomical},
         PolarDay::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<DayChart> chart =
            ComputeDayChart(c.date, c.place, FixedOffsetZone(3600));
        ASSERT_TRUE(chart);
        std::vector<SkyLight> lights;
        for (const auto& s : chart->light)
            lights.push_back(s.kind);
        EXPECT_EQ(lights, c.lights);
        EXPECT_EQ(chart->polar, c.polar);
        const bool sunCrosses = c.polar == PolarDay::None;
        EXPECT_EQ(chart->marks.size(), sunCrosses ? 3u : 1u); // solar noon every day
    }
}

TEST(DayChart, TheDaysTheClocksChange) {
    const almanix::testing::Cet2024 zone;
    // Forward: 02:00 to 02:55 are never shown, the curves leave a gap.
    const std::optional<DayChart> spring = ComputeDayChart({2024, 3, 31}, kParis, zone);
    ASSERT_TRUE(spring);
    for (std::size_t i = 0; i < spring->samples.size(); ++i)
        EXPECT_EQ(spring->samples[i].shown, i < 24 || i >= 36) << i;
    // Back: 02:00 to 02:55 are shown twice, drawn at their second showing.
    const std::optional<DayChart> autumn = ComputeDayChart({2024, 10, 27}, kParis, zone);
    ASSERT_TRUE(autumn);
    for (const DayChartSample& s : autumn->samples)
        EXPECT_TRUE(s.shown);
    EXPECT_EQ(autumn->samples[24].ut.Milliseconds() - autumn->samples[23].ut.Milliseconds(),
              65 * 60'000);
    EXPECT_EQ(autumn->light.back().to, 1440);
}

TEST(DayChart, FarFromGreenwichTheLocalDaysSunrise) {
    // In Tokyo the sheet's sunrise is the next morning's: the chart marks the one of its day.
    const FixedOffsetZone tokyo(9 * 3600);
    const std::optional<DayChart> chart =
        ComputeDayChart({2024, 6, 21}, {35.6895L, 139.6917L}, tokyo);
    ASSERT_TRUE(chart);
    ASSERT_EQ(chart->marks.size(), 3u);
    EXPECT_EQ(chart->marks[0].kind, SunMark::Sunrise);
    EXPECT_NEAR(static_cast<double>(chart->marks[0].minute), 4 * 60 + 25, 3); // 04:25
}

TEST(DayChart, OnlyTheSheetsDays) {
    EXPECT_FALSE(ComputeDayChart({1582, 10, 4}, kParis, UtcZone()));
    EXPECT_FALSE(ComputeDayChart({1582, 10, 14}, kParis, UtcZone())); // never was
    EXPECT_FALSE(ComputeDayChart({2023, 2, 29}, kParis, UtcZone()));
    EXPECT_TRUE(ComputeDayChart({1582, 10, 15}, kParis, UtcZone()));
    EXPECT_TRUE(ComputeDayChart({9999, 12, 31}, kParis, UtcZone()));
}
