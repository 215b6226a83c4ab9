// SPDX-License-Identifier: GPL-3.0-or-later
// The year drawn: its sunrise and sunset against Astronomy Engine's from the far north to the
// far south, its polar days and nights, the clocks' jumps and the solstices.

#include <gtest/gtest.h>

#include <cmath>

#include "almanac/yearchart.h"
#include "astro/riseset.h"
#include "support/cet2024.h"
#include "support/places.h"
#include "support/sky_reference.h"

using namespace almanix;
using almanix::testing::SkyReference;

namespace {

// Columns of a "sunevents" row (see sunofday_test.cpp).
constexpr std::size_t kLatitude = 3, kLongitude = 4, kRise = 6, kSet = 8, kHighest = 9,
                      kLowest = 10;

} // namespace

TEST(YearChart, SunriseAndSunsetAsAstronomyEngineFindsThem) {
    const auto rows = SkyReference("sunevents");
    const struct {
        const char* name;
        int offsetHours;
    } places[] = {{"Paris", 1}, {"Tromsø", 1}, {"Quito", -5}, {"McMurdo", 12}};
    for (const auto& p : places) {
        SCOPED_TRACE(p.name);
        const FixedOffsetZone zone(p.offsetHours * 3600);
        std::optional<YearChart> chart;
        const WallTime first = WallTime::FromCalendar({2026, 1, 1});
        int compared = 0, polarDays = 0, polarNights = 0;
        for (const auto& row : rows) {
            if (row.fields.at(1) != p.name)
                continue;
            if (!chart) {
                chart =
                    ComputeYearChart(2026, {row.Number(kLatitude), -row.Number(kLongitude)}, zone);
                ASSERT_TRUE(chart);
                ASSERT_EQ(chart->days.size(), 365u);
            }
            const auto horizon = static_cast<double>(SunriseAltitude);
            const double margin = std::min(std::fabs(row.Number(kHighest) - horizon),
                                           std::fabs(row.Number(kLowest) - horizon));
            if (margin < 1)
                continue; // grazing: the theories may disagree on whether it rises
            if (row.Number(kLowest) > horizon || row.Number(kHighest) < horizon) {
                // The local day holding the UT day's noon.
                const WallTime noon = ToLocal(UtInstant::FromTDateTime(row.Number(5) + 0.5), zone);
                const auto day = noon.DayNumber() - first.DayNumber();
                if (day < 0 || day >= 365)
                    continue;
                const YearChartDay& d = chart->days[static_cast<std::size_t>(day)];
                const bool polarDay = row.Number(kLowest) > horizon;
                EXPECT_EQ(d.polar, polarDay ? PolarDay::Day : PolarDay::Night) << row.Where();
                EXPECT_EQ(d.above[3].allDay, polarDay) << row.Where();
                EXPECT_FALSE(d.above[3].rises) << row.Where();
                EXPECT_FALSE(d.above[3].sets) << row.Where();
                ++(polarDay ? polarDays : polarNights);
                continue;
            }
            for (const auto& [column, edge] :
                 {std::pair{kRise, &SunAbove::rises}, std::pair{kSet, &SunAbove::sets}}) {
                const std::optional<double> ut = row.Maybe(column);
                if (!ut)
                    continue;
                const WallTime local = ToLocal(UtInstant::FromTDateTime(*ut), zone);
                const auto day = local.DayNumber() - first.DayNumber();
                if (day < 0 || day >= 365)
                    continue;
                const std::optional<Extended>& minute =
                    chart->days[static_cast<std::size_t>(day)].above[3].*edge;
                ASSERT_TRUE(minute) << row.Where();
                EXPECT_NEAR(static_cast<double>(*minute),
                            static_cast<double>(local.MillisecondOfDay()) / 60'000, 10.0 / 60)
                    << row.Where();
                ++compared;
            }
        }
        if (std::string(p.name) == "Tromsø") {
            EXPECT_GT(polarDays, 40);
            EXPECT_GT(polarNights, 20);
        } else if (std::string(p.name) != "McMurdo") {
            EXPECT_GT(compared, 700);
        }
    }
}

TEST(YearChart, TheClocksJumpAndTheSolsticesFallOnTheirDays) {
    const almanix::testing::Cet2024 zone;
    const std::optional<YearChart> chart = ComputeYearChart(2024, almanix::testing::kParis, zone);
    ASSERT_TRUE(chart);
    ASSERT_EQ(chart->days.size(), 366u);
    EXPECT_EQ(chart->juneSolstice, 171);     // 20 June
    EXPECT_EQ(chart->decemberSolstice, 355); // 21 December
    // 30 and 31 March: the wall clock goes an hour ahead, the sunrise with it.
    const YearChartDay& before = chart->days[89];
    const YearChartDay& after = chart->days[90];
    EXPECT_EQ(before.utOffsetMinutes, 60);
    EXPECT_EQ(after.utOffsetMinutes, 120);
    EXPECT_NEAR(static_cast<double>(*after.above[3].rises - *before.above[3].rises), 60 - 2, 1);
    // Every twilight begins before the sun rises and ends after it sets, that day or, in
    // summer, after midnight.
    for (const YearChartDay& d : chart->days)
        for (std::size_t level = 1; level < d.above.size(); ++level) {
            const SunAbove& outer = d.above[level - 1];
            const SunAbove& inner = d.above[level];
            ASSERT_TRUE(inner.rises && inner.sets);
            // A dusk just past midnight leaves the day before without one.
            if (outer.allDay || !outer.rises || !outer.sets)
                continue;
            EXPECT_LT(*outer.rises, *inner.rises);
            EXPECT_TRUE(*outer.sets > *inner.sets || *outer.sets < *outer.rises);
        }
}

TEST(YearChart, ParisHasNoNightAroundTheJuneSolstice) {
    // The sun stays above -18 degrees: astronomical twilight neither begins nor ends.
    const std::optional<YearChart> chart =
        ComputeYearChart(2024, almanix::testing::kParis, FixedOffsetZone(7200));
    ASSERT_TRUE(chart);
    const YearChartDay& solstice = chart->days[172];
    EXPECT_FALSE(solstice.above[0].rises);
    EXPECT_FALSE(solstice.above[0].sets);
    EXPECT_TRUE(solstice.above[0].allDay);
    EXPECT_TRUE(solstice.above[1].rises);
}

TEST(YearChart, OnlyTheSheetsWholeYears) {
    EXPECT_FALSE(ComputeYearChart(1582, {}, UtcZone()));
    EXPECT_FALSE(ComputeYearChart(10000, {}, UtcZone()));
    const std::optional<YearChart> last = ComputeYearChart(9999, {}, UtcZone());
    ASSERT_TRUE(last);
    EXPECT_EQ(last->days.size(), 365u);
}
