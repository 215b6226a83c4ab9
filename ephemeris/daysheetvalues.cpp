// SPDX-License-Identifier: GPL-3.0-or-later
#include "ephemeris/daysheetvalues.h"

#include <string_view>
#include <tuple>

#include "almanac/daysheet.h"
#include "platform/qtdates.h"
#include "platform/stdstring.h"
#include "platform/systemzone.h"

namespace almanix {
namespace {

DaySheetValues::Holiday HolidayOf(const SheetHoliday& holiday) {
    return {platform::ToQString(holiday.label), ToQDate(holiday.date), holiday.movable};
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

DaySheetValues::LightHours LightHoursOf(const LightHours& hours) {
    return {{LocalTimeOf(hours.morning.start), LocalTimeOf(hours.morning.end)},
            {LocalTimeOf(hours.evening.start), LocalTimeOf(hours.evening.end)}};
}

DaySheetValues::Instant InstantOf(std::string_view name, DateTime local) {
    return {platform::ToQString(name), ToQDate(local), ToQTime(local)};
}

} // namespace

DaySheetValues DaySheetValuesOf(const DaySheet& day, const QString& city) {
    DaySheetValues values;
    values.day = ToQDate(day.date);
    values.hemisphere = day.place.hemisphere();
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
    values.sunrise = LocalTimeOf(day.daylight.rise());
    values.solarNoon = ToQTime(day.daylight.noon().local);
    values.sunset = LocalTimeOf(day.daylight.set());
    values.noonAltitude = static_cast<double>(day.daylight.noonAltitude);
    values.polar = day.daylight.polar;
    values.polarName = platform::ToQString(PolarDayName(day.daylight.polar));
    values.sunEventMissing = day.daylight.missesAnEvent();
    values.moonMoment = day.instant.ToTDateTime();
    values.moonPhaseAngle = day.phaseAngle;
    values.moonPhaseName = platform::ToQString(day.phaseName);
    values.illuminatedFraction = static_cast<double>(day.illuminatedFraction);

    const DaySky& sky = day.sky;
    for (std::size_t kind = 0; kind < sky.twilights.size(); ++kind) {
        values.dawns[kind] = LocalTimeOf(sky.twilights[kind].dawn);
        values.dusks[kind] = LocalTimeOf(sky.twilights[kind].dusk);
    }
    values.blueHour = LightHoursOf(sky.blueHour);
    values.goldenHour = LightHoursOf(sky.goldenHour);
    values.dayLengthSeconds = static_cast<double>(day.daylight.lengthSeconds);
    values.dayLengthChangeSeconds = static_cast<double>(day.dayLengthChangeSeconds);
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

std::optional<DaySheetValues> DaySheetValuesFor(const Place& place, const QString& city,
                                                Region region, const QDateTime& now) {
    const std::optional<DaySheet> day =
        ComputeDaySheet(UtOf(now), place, platform::SystemZone(), region);
    if (!day)
        return std::nullopt;
    return DaySheetValuesOf(*day, city);
}

} // namespace almanix
