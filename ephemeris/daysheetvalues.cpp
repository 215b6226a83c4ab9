#include "ephemeris/daysheetvalues.h"

#include <string_view>
#include <tuple>

#include "almanac/daysheet.h"
#include "almanac/position.h"
#include "platform/qtdates.h"
#include "platform/systemzone.h"

namespace almanix {
namespace {

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

DaySheetValues::Holiday HolidayOf(const SheetHoliday& holiday) {
    return {FromUtf8(holiday.label), ToQDate(holiday.date)};
}

std::optional<QTime> LocalTimeOf(const SunEvent& event) {
    if (event.status != SunEventStatus::Found)
        return std::nullopt;
    return ToQTime(event.local);
}

} // namespace

DaySheetValues DaySheetValuesOf(const DaySheet& day, const QString& city) {
    DaySheetValues values;
    values.day = ToQDate(day.date);
    // The window's two boxes hold the holidays of all France; a year before one of them existed
    // leaves its place empty.
    std::size_t movable = 0;
    std::size_t fixed = 0;
    for (const SheetHoliday& holiday : day.holidays) {
        if (holiday.regional)
            continue;
        if (holiday.movable && movable < values.movableFeasts.size())
            values.movableFeasts[movable++] = HolidayOf(holiday);
        else if (!holiday.movable && fixed < values.fixedHolidays.size())
            values.fixedHolidays[fixed++] = HolidayOf(holiday);
    }
    values.daysElapsed = day.daysElapsed;
    values.daysRemaining = day.daysRemaining;
    values.weekNumber = day.week;
    values.nameDays = FromUtf8(day.nameDays);
    values.city = city;
    values.sunrise = LocalTimeOf(day.sunEvents[0]);
    values.solarNoon = LocalTimeOf(day.sunEvents[1]);
    values.sunset = LocalTimeOf(day.sunEvents[2]);
    values.moonMoment = day.instant.ToTDateTime();
    values.moonPhaseName = FromUtf8(day.phaseName);
    return values;
}

std::optional<DaySheetValues> DaySheetValuesFor(const Position& position, const QString& city,
                                                const QDateTime& now) {
    const Place place{DegreesMinutesToDecimal(position.latitudeDeg, position.latitudeMin),
                      DegreesMinutesToDecimal(position.longitudeDeg, position.longitudeMin)};
    const std::optional<DaySheet> day = ComputeDaySheet(UtOf(now), place, platform::SystemZone());
    if (!day)
        return std::nullopt;
    return DaySheetValuesOf(*day, city);
}

} // namespace almanix
