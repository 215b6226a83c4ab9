#include "almanac/almanacevents.h"

#include <cstdint>
#include <string>

#include "astro/calendar.h"
#include "almanac/namedays.h"

namespace almanix {
namespace {

constexpr std::string_view kHolidayCategory = "Jour férié";
constexpr std::string_view kNameDayCategory = "Fête à souhaiter";
constexpr std::string_view kMoonPhaseCategory = "Phase de la Lune";
constexpr std::string_view kSeasonCategory = "Saison";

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

AlmanacEvent MoonPhaseEvent(TDateTime ut, std::string_view phaseName) {
    return {AlmanacEventKind::MoonPhase,
            std::string(phaseName),
            {std::string(kMoonPhaseCategory)},
            {},
            UtcFromDateTime(ut),
            std::nullopt};
}

AlmanacEvent SeasonEvent(TDateTime ut, std::string_view name) {
    return {AlmanacEventKind::Season, std::string(name), {std::string(kSeasonCategory)}, {},
            UtcFromDateTime(ut),      std::nullopt};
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

} // namespace almanix
