// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet's sun of the local day, from the far north to the far south and far from Greenwich,
// every day of 2026, against Astronomy Engine (tests/reference/sunday_reference.tsv: every
// sunrise and sunset, with each place's zone; tests/reference/sky_reference.tsv, rows
// "sunevents": the solar noons); and the sun of French places as the sheet gave it before it
// took the local day (tests/almanac/data/sun_2026_france.tsv).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "almanac/daysheet.h"
#include "almanac/sunofday.h"
#include "support/sky_reference.h"

using namespace almanix;
using almanix::testing::SkyReference;
using almanix::testing::SkyRow;

namespace {

std::vector<std::vector<std::string>> TsvRows(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> fields;
        std::istringstream split(line);
        std::string field;
        while (std::getline(split, field, '\t'))
            fields.push_back(field);
        rows.push_back(fields);
    }
    return rows;
}

// A zone's clock as a table of offsets, each from a UT instant on.
class TableZone final : public TimeZone {
public:
    void Add(TDateTime from, int seconds) { m_offsets.push_back({from, seconds}); }
    int OffsetAtUt(UtInstant ut) const override {
        const TDateTime t = ut.ToTDateTime();
        int offset = m_offsets.front().second;
        for (const auto& [from, seconds] : m_offsets)
            if (t >= from)
                offset = seconds;
        return offset;
    }

private:
    std::vector<std::pair<TDateTime, int>> m_offsets;
};

struct ReferencePlace {
    std::string name;
    Place place;
    std::string zoneName;
    TableZone zone;
    std::vector<AltitudeCrossing> crossings; // in order
};

std::vector<ReferencePlace> SunDayReference() {
    std::vector<ReferencePlace> places;
    for (const auto& row : TsvRows(ALMANIX_SUNDAY_REFERENCE)) {
        if (row.at(0) == "place") {
            places.push_back({row.at(1),
                              Place{std::stold(row.at(2)), std::stold(row.at(3))},
                              row.at(4),
                              {},
                              {}});
            continue;
        }
        ReferencePlace& p = places.back();
        EXPECT_EQ(row.at(1), p.name);
        if (row.at(0) == "offset")
            p.zone.Add(std::stod(row.at(2)), std::stoi(row.at(3)));
        else
            p.crossings.push_back({std::stod(row.at(2)), row.at(0) == "rise"
                                                             ? CrossingDirection::Rising
                                                             : CrossingDirection::Setting});
    }
    return places;
}

// Seconds the sun is up from start to end by the crossings, up at start where the last crossing
// before it is a rise (or, before the first, where that one is a set).
double SecondsUp(const std::vector<AltitudeCrossing>& crossings, TDateTime start, TDateTime end) {
    bool up = false;
    bool known = false;
    double from = start, seconds = 0;
    for (const AltitudeCrossing& c : crossings) {
        if (c.ut < start) {
            up = c.direction == CrossingDirection::Rising;
            known = true;
            continue;
        }
        if (!known) {
            up = c.direction == CrossingDirection::Setting;
            known = true;
        }
        if (c.ut >= end)
            break;
        if (up)
            seconds += (c.ut - from) * 86400;
        up = c.direction == CrossingDirection::Rising;
        from = c.ut;
    }
    if (up)
        seconds += (end - from) * 86400;
    return seconds;
}

} // namespace

TEST(SunOfDay, EveryLocalDayOf2026AgainstAstronomyEngine) {
    // The solar noons of Astronomy Engine, by place and UT day, where the older reference has them.
    std::map<std::pair<std::string, long>, double> noons;
    for (const SkyRow& row : SkyReference("sunevents"))
        noons[{row.fields.at(1), std::lround(row.Number(5))}] = row.Number(7);

    const std::vector<ReferencePlace> places = SunDayReference();
    ASSERT_EQ(places.size(), 17u);
    for (const ReferencePlace& p : places) {
        double worst = 0, worstGrazing = 0, worstLength = 0;
        int polarDays = 0, polarNights = 0, grazingDays = 0, shortStretches = 0;
        for (WallTime midnight = WallTime::FromCalendar({2026, 1, 1}); midnight.Date().year == 2026;
             midnight = midnight.AddDays(1)) {
            const std::string where = p.name + " " + std::to_string(midnight.Date().month) + "/" +
                                      std::to_string(midnight.Date().day);
            const TDateTime start = ToUt(midnight, p.zone).ToTDateTime();
            const TDateTime end = ToUt(midnight.AddDays(1), p.zone).ToTDateTime();
            const SunOfDay sun = ComputeSunOfDay(midnight.Date(), p.place, p.zone);

            std::vector<AltitudeCrossing> expected;
            for (const AltitudeCrossing& c : p.crossings)
                if (c.ut >= start && c.ut < end)
                    expected.push_back(c);
            // Every crossing, the short days and nights too, in its local day, as many as the
            // reference has and in the same order.
            ASSERT_EQ(sun.crossings.size(), expected.size()) << where;
            // Where a crossing is near another, the sun barely clears the horizon: it moves
            // slowly through it and the two theories may differ by tens of seconds.
            bool grazing = false;
            for (std::size_t i = 0; i < expected.size(); ++i) {
                for (const AltitudeCrossing& other : p.crossings)
                    if (other.ut != expected[i].ut &&
                        std::fabs(other.ut - expected[i].ut) < 6.0 / 24)
                        grazing = true;
            }
            grazingDays += grazing;
            for (std::size_t i = 0; i < expected.size(); ++i) {
                const AltitudeCrossing& c = sun.crossings[i];
                EXPECT_EQ(c.direction, expected[i].direction) << where << " #" << i;
                EXPECT_GE(c.ut, start) << where;
                EXPECT_LT(c.ut, end) << where;
                const double error = std::fabs(c.ut - expected[i].ut) * 86400;
                EXPECT_LT(error, grazing ? 60.0 : 10.0) << where << " #" << i;
                (grazing ? worstGrazing : worst) = std::max(grazing ? worstGrazing : worst, error);
                if (i > 0 && c.ut - sun.crossings[i - 1].ut < 2.0 / 24)
                    ++shortStretches;
            }

            // The sheet's rise is the first; its set the first after that rise, if any.
            const auto first = [&sun](CrossingDirection direction, TDateTime after) {
                for (const AltitudeCrossing& c : sun.crossings)
                    if (c.direction == direction && c.ut > after)
                        return std::optional(c.ut);
                return std::optional<TDateTime>();
            };
            const std::optional<TDateTime> rise = first(CrossingDirection::Rising, start - 1);
            std::optional<TDateTime> set = first(CrossingDirection::Setting, rise.value_or(end));
            if (!set)
                set = first(CrossingDirection::Setting, start - 1);
            EXPECT_EQ(sun.rise().status == EventStatus::Occurs, rise.has_value()) << where;
            EXPECT_EQ(sun.set().status == EventStatus::Occurs, set.has_value()) << where;
            if (rise) {
                EXPECT_EQ(sun.rise().ut, *rise) << where;
            }
            if (set) {
                EXPECT_EQ(sun.set().ut, *set) << where;
            }

            // The solar noon falls in the local day, at Astronomy Engine's within a minute.
            ASSERT_EQ(sun.noon().status, EventStatus::Occurs) << where;
            EXPECT_GE(sun.noon().ut, start) << where;
            EXPECT_LT(sun.noon().ut, end) << where;
            if (const auto noon = noons.find({p.name, std::lround(std::floor(sun.noon().ut))});
                noon != noons.end()) {
                EXPECT_NEAR(sun.noon().ut, noon->second, 60.0 / 86400) << where;
            }

            // Polar day or night only without a crossing.
            EXPECT_EQ(sun.polar != PolarDay::None, expected.empty()) << where;
            EXPECT_EQ(sun.crossesNeitherWay(), expected.empty()) << where;
            polarDays += sun.polar == PolarDay::Day;
            polarNights += sun.polar == PolarDay::Night;

            // The day's length: whole seconds, the time up by the sheet's own crossings within
            // a second (each end shown truncated), by the reference's within the crossings'
            // tolerance.
            EXPECT_EQ(sun.lengthSeconds, std::floor(sun.lengthSeconds)) << where;
            EXPECT_NEAR(static_cast<double>(sun.lengthSeconds),
                        SecondsUp(sun.crossings, start, end) +
                            (sun.polar == PolarDay::Day ? (end - start) * 86400 : 0),
                        1.0 * static_cast<double>(sun.crossings.size() + 1))
                << where;
            const double length = SecondsUp(p.crossings, start, end);
            EXPECT_NEAR(static_cast<double>(sun.lengthSeconds), length,
                        (grazing ? 60.0 : 10.0) * static_cast<double>(expected.size()) + 1)
                << where;
            if (!grazing)
                worstLength = std::max(worstLength,
                                       std::fabs(static_cast<double>(sun.lengthSeconds) - length));
        }
        std::printf("%-13s worst %5.2f s, %5.1f s on %3d grazing days; length %4.1f s; %3d polar "
                    "days, %3d polar nights; %d short days or nights\n",
                    p.name.c_str(), worst, worstGrazing, grazingDays, worstLength, polarDays,
                    polarNights, shortStretches);
    }
}

// Where the UT day and the local day hold the same events, the sheet keeps its digits: every day
// of 2026 at six French places, as almanix-sheet printed them before it took the local day.
TEST(SunOfDay, FrenchPlacesKeepTheirDigits) {
    std::map<std::string, TableZone> zones;
    for (ReferencePlace& p : SunDayReference())
        if (p.zoneName == "Europe/Paris")
            zones["Europe/Paris"] = p.zone;
    for (const auto& [zoneName, offset] :
         {std::pair<std::string, int>{"America/Martinique", -14400},
          {"Indian/Reunion", 14400},
          {"Indian/Mayotte", 10800}})
        zones[zoneName].Add(0, offset);

    std::string name;
    Place place{};
    const TimeZone* zone = nullptr;
    SkyCarry carry;
    int days = 0;
    for (const auto& row : TsvRows(ALMANIX_SUN_2026_FRANCE)) {
        if (row.at(0) == "place") {
            name = row.at(1);
            // As the places index holds them.
            place = {std::stod(row.at(2)), std::stod(row.at(3))};
            ASSERT_TRUE(zones.count(row.at(4))) << row.at(4);
            zone = &zones.at(row.at(4));
            carry = {};
            continue;
        }
        ++days;
        const std::string where = name + " " + row.at(0);
        const CalendarDate date{static_cast<std::uint16_t>(std::stoi(row.at(0).substr(0, 4))),
                                static_cast<std::uint8_t>(std::stoi(row.at(0).substr(5, 2))),
                                static_cast<std::uint8_t>(std::stoi(row.at(0).substr(8, 2)))};
        const std::optional<DaySheet> sheet = ComputeDaySheet(
            ToUt(WallTime::FromCalendar(date), *zone), place, *zone, DefaultRegion, &carry);
        ASSERT_TRUE(sheet) << where;
        const SunOfDay& sun = sheet->daylight;
        ASSERT_EQ(sun.rise().status, EventStatus::Occurs) << where;
        ASSERT_EQ(sun.set().status, EventStatus::Occurs) << where;
        EXPECT_EQ(sun.rise().ut, std::stod(row.at(1))) << where;
        EXPECT_EQ(sun.noon().ut, std::stod(row.at(2))) << where;
        EXPECT_EQ(sun.set().ut, std::stod(row.at(3))) << where;
        EXPECT_EQ(static_cast<double>(sun.noonAltitude), std::stod(row.at(4))) << where;
        EXPECT_EQ(static_cast<double>(sun.lengthSeconds), std::stod(row.at(5))) << where;
        EXPECT_EQ(static_cast<double>(sheet->dayLengthChangeSeconds), std::stod(row.at(6)))
            << where;
    }
    EXPECT_EQ(days, 6 * 365);
}
