// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet's sun from the far north to the far south, every day of 2026, against Astronomy
// Engine (tests/reference/sky_reference.tsv, rows "sunevents").

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "almanac/sunofday.h"
#include "support/sky_reference.h"

using namespace almanix;
using almanix::testing::SkyReference;
using almanix::testing::SkyRow;

namespace {

// Columns of a "sunevents" row: latitude, west longitude, UT day, rise, noon, set, then the
// sun's highest and lowest altitudes of the day (degrees, centre, no refraction).
constexpr std::size_t kLatitude = 3, kLongitude = 4, kDay = 5, kRise = 6, kNoon = 7, kSet = 8,
                      kHighest = 9, kLowest = 10;

// Each place on its standard time.
struct FarPlace {
    const char* name;
    int utcOffsetHours;
};
const FarPlace kPlaces[] = {{"Tromsø", 1},   {"Bodø", 1},     {"Murmansk", 3}, {"Longyearbyen", 1},
                            {"McMurdo", 12}, {"Ushuaia", -3}, {"Quito", -5},   {"Paris", 1}};

// The second a sheet on `zone` shows an event at (its time truncated), from TDateTime zero.
std::int64_t ShownSecond(const SunEvent& e, const TimeZone& zone) {
    return ToLocal(e.ut, zone).Milliseconds() / 1000; // after 1899: never negative
}

} // namespace

TEST(SunOfDay, FarNorthAndSouthEveryDayOf2026) {
    const auto rows = SkyReference("sunevents");
    ASSERT_EQ(rows.size(), 8u * 365);
    std::map<std::pair<std::string, long>, const SkyRow*> byDay;
    for (const SkyRow& row : rows)
        byDay[{row.fields.at(1), std::lround(row.Number(kDay))}] = &row;

    for (const FarPlace& far : kPlaces) {
        const FixedOffsetZone zone(far.utcOffsetHours * 3600);
        double worstClear = 0, worstGrazing = 0;
        int polarDays = 0, polarNights = 0, grazingMismatches = 0;
        for (const SkyRow& row : rows) {
            if (row.fields.at(1) != far.name)
                continue;
            const std::string where = row.Where();
            const Place place{row.Number(kLatitude), -row.Number(kLongitude)};
            const TDateTime day = row.Number(kDay);
            const SunOfDay sun =
                ComputeSunOfDay(WallTime::FromTDateTime(day).Date(),
                                SunSamplesOfDay(day, SampleTime::Universal), place, zone);

            // Every day has its solar noon, at the reference's within a minute.
            ASSERT_EQ(sun.noon().status, SunEventStatus::Found) << where;
            EXPECT_NEAR(sun.noon().ut, row.Number(kNoon), 60.0 / 86400) << where;

            const bool rises = sun.rise().status == SunEventStatus::Found;
            const bool sets = sun.set().status == SunEventStatus::Found;
            if (rises && sets) {
                EXPECT_FALSE(sun.missesAnEvent()) << where;
            }
            if (rises && sets && sun.set().ut > sun.rise().ut) {
                EXPECT_EQ(sun.lengthSeconds, static_cast<Extended>(ShownSecond(sun.set(), zone) -
                                                                   ShownSecond(sun.rise(), zone)))
                    << where;
            }
            if (sun.polar == PolarDay::Day) {
                EXPECT_EQ(sun.lengthSeconds, 86400) << where;
                EXPECT_GT(row.Number(kLowest), SunriseAltitude - 1) << where;
                ++polarDays;
            }
            if (sun.polar == PolarDay::Night) {
                EXPECT_EQ(sun.lengthSeconds, 0) << where;
                EXPECT_LT(row.Number(kHighest), SunriseAltitude + 1) << where;
                ++polarNights;
            }

            // Rise and set within 10 s where the sun's extremes clear the horizon altitude by a
            // degree or more, within 60 s where they graze it.
            const auto horizon = static_cast<double>(SunriseAltitude);
            const double margin = std::min(std::fabs(row.Number(kHighest) - horizon),
                                           std::fabs(row.Number(kLowest) - horizon));
            const bool grazing = margin < 1;
            for (const auto& [event, column] :
                 {std::pair{&sun.rise(), kRise}, {&sun.set(), kSet}}) {
                const std::string what = where + (column == kRise ? " rise" : " set");
                std::optional<double> reference = row.Maybe(column);
                if (event->status == SunEventStatus::Found) {
                    // A corrected time may fall just outside its UT day: compare with the
                    // reference of the UT day it falls in.
                    const auto it = byDay.find({far.name, std::lround(std::floor(event->ut))});
                    if (it != byDay.end())
                        reference = it->second->Maybe(column);
                }
                if (grazing && (event->status == SunEventStatus::Found) != reference.has_value()) {
                    ++grazingMismatches;
                    continue;
                }
                ASSERT_EQ(event->status == SunEventStatus::Found, reference.has_value()) << what;
                if (!reference)
                    continue;
                const double error = std::fabs(event->ut - *reference) * 86400;
                EXPECT_LT(error, grazing ? 60.0 : 10.0) << what;
                (grazing ? worstGrazing : worstClear) =
                    std::max(grazing ? worstGrazing : worstClear, error);
            }
        }
        std::printf("%-13s worst %5.1f s clear, %5.1f s grazing; %3d polar days, %3d polar "
                    "nights; %d grazing events found by one side only\n",
                    far.name, worstClear, worstGrazing, polarDays, polarNights, grazingMismatches);
    }
}
