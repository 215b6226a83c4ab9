#include "ephemeris/daysheetvalues.h"

#include <string_view>
#include <tuple>

#include "almanac/daysheet.h"
#include "almanac/position.h"
#include "platform/qtdates.h"
#include "platform/stdstring.h"
#include "platform/systemzone.h"

namespace almanix {
namespace {

DaySheetValues::Holiday HolidayOf(const SheetHoliday& holiday) {
    return {platform::ToQString(holiday.label), ToQDate(holiday.date)};
}

std::optional<QTime> LocalTimeOf(const SunEvent& event) {
    if (event.status != SunEventStatus::Found)
        return std::nullopt;
    return ToQTime(event.local);
}

std::optional<QTime> LocalTimeOf(const DayEvent& event) {
    if (!event.Occurs())
        return std::nullopt;
    return ToQTime(event.local);
}

DaySheetValues::Instant InstantOf(std::string_view name, DateTime local) {
    return {platform::ToQString(name), ToQDate(local), ToQTime(local)};
}

std::optional<double> ToDouble(const std::optional<Extended>& value) {
    if (!value)
        return std::nullopt;
    return static_cast<double>(*value);
}

} // namespace

DaySheetValues DaySheetValuesOf(const DaySheet& day, const QString& city) {
    DaySheetValues values;
    values.day = ToQDate(day.date);
    values.latitude = static_cast<double>(day.place.latitude);
    // The window's two boxes hold the holidays of all France; a year before one of them existed
    // leaves its place empty.
    std::size_t movable = 0;
    std::size_t fixed = 0;
    for (const SheetHoliday& holiday : day.holidays) {
        if (holiday.regional)
            values.regionalHolidays.push_back(HolidayOf(holiday));
        else if (holiday.movable && movable < values.movableFeasts.size())
            values.movableFeasts[movable++] = HolidayOf(holiday);
        else if (!holiday.movable && fixed < values.fixedHolidays.size())
            values.fixedHolidays[fixed++] = HolidayOf(holiday);
    }
    values.daysElapsed = day.daysElapsed;
    values.daysRemaining = day.daysRemaining;
    values.weekNumber = day.week;
    values.nameDays = platform::ToQString(day.nameDays);
    values.city = city;
    values.sunrise = LocalTimeOf(day.sunEvents[0]);
    values.solarNoon = LocalTimeOf(day.sunEvents[1]);
    values.sunset = LocalTimeOf(day.sunEvents[2]);
    values.moonMoment = day.instant.ToTDateTime();
    values.moonPhaseName = platform::ToQString(day.phaseName);
    values.illuminatedFraction = static_cast<double>(day.illuminatedFraction);

    const DaySky& sky = day.sky;
    for (std::size_t kind = 0; kind < sky.twilights.size(); ++kind) {
        values.dawns[kind] = LocalTimeOf(sky.twilights[kind].dawn);
        values.dusks[kind] = LocalTimeOf(sky.twilights[kind].dusk);
    }
    values.dayLengthSeconds = ToDouble(sky.dayLengthSeconds);
    values.dayLengthChangeSeconds = ToDouble(sky.dayLengthChangeSeconds);
    values.moonrise = LocalTimeOf(sky.moonrise);
    values.moonTransit = LocalTimeOf(sky.moonTransit);
    values.moonset = LocalTimeOf(sky.moonset);
    for (std::size_t i = 0; i < sky.nextPhases.size(); ++i) {
        const PhaseTime& phase = sky.nextPhases[i];
        values.nextPhases[i] = InstantOf(phase.name, phase.local);
        if (phase.phase == ppFullMoon && !values.nextFullMoon)
            values.nextFullMoon = ToQDate(phase.local);
    }
    values.seasonsYear = sky.seasonsYear;
    for (std::size_t i = 0; i < sky.seasons.size(); ++i)
        values.seasons[i] =
            InstantOf(SeasonNameAt(sky.seasons[i], day.place), sky.seasons[i].local);
    return values;
}

std::optional<DaySheetValues> DaySheetValuesFor(const Position& position, const QString& city,
                                                Region region, const QDateTime& now) {
    const Place place{DegreesMinutesToDecimal(position.latitudeDeg, position.latitudeMin),
                      DegreesMinutesToDecimal(position.longitudeDeg, position.longitudeMin)};
    const std::optional<DaySheet> day =
        ComputeDaySheet(UtOf(now), place, platform::SystemZone(), region);
    if (!day)
        return std::nullopt;
    return DaySheetValuesOf(*day, city);
}

} // namespace almanix
