#include "ephemeris/daysheetvalues.h"

#include <cmath>
#include <string_view>

#include "app/preferences.h"
#include "astro/calendar.h"
#include "ephemeris/holidays.h"
#include "ephemeris/namedays.h"
#include "ephemeris/phasenames.h"
#include "ephemeris/position.h"
#include "ephemeris/sunevents.h"
#include "lunar/moonphase.h"
#include "platform/clock.h"

namespace almanix {
namespace {

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QDate DateOf(TDateTime t) {
    return FromTDateTime(std::floor(t)).date();
}

template <std::size_t N>
std::array<DaySheetValues::Holiday, N> ToValues(const std::array<Holiday, N>& holidays) {
    std::array<DaySheetValues::Holiday, N> values;
    for (std::size_t i = 0; i < N; ++i)
        values[i] = {FromUtf8(holidays[i].label), DateOf(holidays[i].date)};
    return values;
}

} // namespace

DaySheetValues DaySheetValuesFor(const Preferences& prefs, TDateTime now) {
    const TDateTime today = std::floor(now);
    DaySheetValues values;
    values.day = DateOf(today);
    const auto year = static_cast<std::uint16_t>(values.day.year());
    values.movableFeasts = ToValues(MovableFeasts(EasterSunday(year)));
    values.fixedHolidays = ToValues(FixedHolidays(year));
    values.daysElapsed = DaysElapsed(today);
    values.daysRemaining = DaysRemaining(today);
    values.weekNumber = WeekOfYear(today);
    values.nameDays = QString::fromStdString(NameDays(values.day.day(), values.day.month()));
    values.city = prefs.ville;

    // Each sun event on its own: one without a time that day leaves only its value empty.
    const Extended latitude = DegreesMinutesToDecimal(prefs.latitudeDeg, prefs.latitudeMin);
    const Extended longitude = DegreesMinutesToDecimal(prefs.longitudeDeg, prefs.longitudeMin);
    values.sunrise = LocalSunEvent(seRise, values.day, latitude, longitude);
    values.solarNoon = LocalSunEvent(seTransit, values.day, latitude, longitude);
    values.sunset = LocalSunEvent(seSet, values.day, latitude, longitude);

    values.moonMoment = now;
    values.moonPhaseName = FromUtf8(MoonPhaseName(PhaseOctant(today)));
    return values;
}

} // namespace almanix
