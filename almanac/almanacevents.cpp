// SPDX-License-Identifier: GPL-3.0-or-later
#include "almanac/almanacevents.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "almanac/namedays.h"
#include "almanac/skywords.h"
#include "astro/calendar.h"
#include "astro/datetime.h"
#include "astro/seasons.h"

namespace almanix {
namespace {

constexpr std::string_view kHolidayCategory = "Jour férié";
constexpr std::string_view kNameDayCategory = "Fête à souhaiter";
constexpr std::string_view kMoonPhaseCategory = "Phase de la Lune";
constexpr std::string_view kSeasonCategory = "Saison";

// Within a day: holidays, name day, moon phase, season, eclipses.
enum class DayRank { Holiday, NameDay, MoonPhase, Season, Eclipse };

struct DayEvent {
    std::int64_t day; // local day number (TDateTime of its midnight)
    DayRank rank;
    AlmanacEvent event;
};

} // namespace

AlmanacEvent HolidayEvent(const DatedHoliday& holiday) {
    AlmanacEvent event{AlmanacEventKind::Holiday,        std::string(holiday.name),
                       {std::string(kHolidayCategory)},  "Source : " + std::string(holiday.source),
                       DecodeCalendarDate(holiday.date), std::nullopt};
    if (!holiday.region.empty()) {
        event.kind = AlmanacEventKind::RegionalHoliday;
        if (const auto region = ParseRegion(holiday.region))
            event.categories.emplace_back(RegionName(*region));
    }
    return event;
}

AlmanacEvent NameDayEvent(const CalendarDate& day, std::string_view names) {
    return {AlmanacEventKind::NameDay,
            std::string(kNameDayCategory) + " : " + std::string(names),
            {std::string(kNameDayCategory)},
            {},
            day,
            std::nullopt};
}

AlmanacEvent MoonPhaseEvent(const PhaseInstant& phase) {
    AlmanacEvent event{
        AlmanacEventKind::MoonPhase,       std::string(CalendarPhaseName(phase.phase)),
        {std::string(kMoonPhaseCategory)}, {},
        UtcFromDateTime(phase.instant),    std::nullopt};
    event.phase = phase.phase;
    event.instant = phase.instant;
    return event;
}

namespace {

AlmanacEvent EclipseEvent(std::string summary, UtInstant peak) {
    AlmanacEvent event{AlmanacEventKind::Eclipse,           std::move(summary), {"Éclipse"}, {},
                       UtcFromDateTime(peak.ToTDateTime()), std::nullopt};
    event.instant = peak.ToTDateTime();
    return event;
}

} // namespace

AlmanacEvent SolarEclipseEvent(const SolarEclipse& eclipse) {
    return SolarEclipseEvent(eclipse, eclipse.kind);
}

AlmanacEvent SolarEclipseEvent(const SolarEclipse& eclipse, SolarEclipseKind kind) {
    return EclipseEvent(SolarEclipseTitle(kind), eclipse.peak);
}

AlmanacEvent LunarEclipseEvent(const LunarEclipse& eclipse) {
    return EclipseEvent(LunarEclipseTitle(eclipse.kind), eclipse.peak);
}

AlmanacEvent SeasonEvent(TDateTime ut, SeasonStart start, Hemisphere hemisphere) {
    AlmanacEvent event{AlmanacEventKind::Season,
                       std::string(SeasonStartName(static_cast<int>(start), hemisphere)),
                       {std::string(kSeasonCategory)},
                       {},
                       UtcFromDateTime(ut),
                       std::nullopt};
    event.season = start;
    event.instant = ut;
    return event;
}

std::vector<AlmanacEvent> YearEvents(int year, Region region, bool withNameDays) {
    std::vector<AlmanacEvent> events;
    for (const DatedHoliday& holiday : HolidaysOfYear(year, region))
        events.push_back(HolidayEvent(holiday));
    if (!withNameDays)
        return events;
    for (TDateTime t = EncodeCalendarDate(static_cast<std::uint16_t>(year), 1, 1);; t += 1) {
        const CalendarDate day = DecodeCalendarDate(t);
        if (day.year != year)
            break;
        events.push_back(NameDayEvent(day, NameDays(day.day, day.month)));
    }
    return events;
}

std::vector<AlmanacEvent> PeriodEvents(const AlmanacPeriod& period, const TimeZone& zone) {
    const std::int64_t firstDay = WallTime::FromCalendar(period.first).DayNumber();
    const std::int64_t lastDay = WallTime::FromCalendar(period.last).DayNumber();
    const UtInstant lastWritable = UtInstant::FromCalendar(LastSupportedDay, {23, 59, 59, 0});
    std::vector<DayEvent> found;
    // The local day of an instant in the period, if it has one.
    const auto dayOf = [&](TDateTime ut) -> std::optional<std::int64_t> {
        const UtInstant at = UtInstant::FromTDateTime(ut);
        const std::int64_t day = ToLocal(at, zone).DayNumber();
        if (day >= firstDay && day <= lastDay && at <= lastWritable)
            return day;
        return std::nullopt;
    };

    for (int year = period.first.year; year <= period.last.year; ++year) {
        for (const DatedHoliday& holiday : HolidaysOfYear(year, period.region)) {
            const auto day = static_cast<std::int64_t>(holiday.date);
            if (day >= firstDay && day <= lastDay)
                found.push_back({day, DayRank::Holiday, HolidayEvent(holiday)});
        }
        // The equinoxes and solstices fall in March, June, September and December on every
        // wall clock: a period of other months has none to compute.
        const int firstMonth = year == period.first.year ? period.first.month : 1;
        const int lastMonth = year == period.last.year ? period.last.month : 12;
        if (firstMonth % 3 != 0 && lastMonth - firstMonth < 3 - firstMonth % 3)
            continue;
        const std::array<TDateTime, 4> starts = SeasonsOfYear(year).inOrder();
        for (int i = 0; i < 4; ++i) {
            const TDateTime ut = starts[static_cast<std::size_t>(i)];
            if (const auto day = dayOf(ut))
                found.push_back({*day, DayRank::Season,
                                 SeasonEvent(ut, static_cast<SeasonStart>(i), period.hemisphere)});
        }
    }

    if (period.withNameDays)
        for (std::int64_t day = firstDay; day <= lastDay; ++day) {
            const CalendarDate date =
                WallTime::FromMilliseconds(day * WallTime::MillisecondsPerDay).Date();
            const std::string names = NameDays(date.day, date.month);
            if (!names.empty())
                found.push_back({day, DayRank::NameDay, NameDayEvent(date, names)});
        }

    // From the first day's local midnight to the end of the last day; a phase at that very
    // midnight counts.
    const UtInstant from =
        ToUt(WallTime::FromMilliseconds(firstDay * WallTime::MillisecondsPerDay), zone);
    const TDateTime until =
        ToUt(WallTime::FromMilliseconds((lastDay + 1) * WallTime::MillisecondsPerDay), zone)
            .ToTDateTime();
    for (PhaseInstant phase = NextPrincipalPhase(from.AddMilliseconds(-1)); phase.instant < until;
         phase = FollowingPrincipalPhase(phase))
        if (const auto day = dayOf(phase.instant))
            found.push_back({*day, DayRank::MoonPhase, MoonPhaseEvent(phase)});

    const UtInstant since = from.AddMilliseconds(-1);
    const UtInstant untilInstant = UtInstant::FromTDateTime(until);
    for (auto e = NextSolarEclipse(since); e && e->peak < untilInstant;
         e = NextSolarEclipse(e->peak))
        if (const auto day = dayOf(e->peak.ToTDateTime())) {
            const auto seen = period.place ? SolarEclipseSeenFrom(*e, *period.place) : std::nullopt;
            found.push_back(
                {*day, DayRank::Eclipse, SolarEclipseEvent(*e, seen ? seen->kind : e->kind)});
        }
    for (auto e = NextLunarEclipse(since); e && e->peak < untilInstant;
         e = NextLunarEclipse(e->peak))
        if (const auto day = dayOf(e->peak.ToTDateTime()))
            found.push_back({*day, DayRank::Eclipse, LunarEclipseEvent(*e)});

    std::stable_sort(found.begin(), found.end(), [](const DayEvent& a, const DayEvent& b) {
        return a.day != b.day ? a.day < b.day : a.rank < b.rank;
    });
    std::vector<AlmanacEvent> events;
    events.reserve(found.size());
    for (DayEvent& e : found)
        events.push_back(std::move(e.event));
    return events;
}

} // namespace almanix
