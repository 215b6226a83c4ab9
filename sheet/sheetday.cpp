#include "sheetday.h"

#include <cmath>

#include "astro/angles.h"
#include "astro/calendar.h"
#include "astro/riseset.h"
#include "ephemeris/holidays.h"
#include "ephemeris/namedays.h"
#include "ephemeris/phasenames.h"
#include "lunar/lunarposition.h"
#include "platform/clock.h"

namespace almanix::sheet {
namespace {

QDate DateOf(TDateTime t) {
    return FromTDateTime(t).date();
}

QString WithoutColon(std::string_view label) {
    QString s = QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size()));
    if (s.endsWith(QLatin1String(" : ")))
        s.chop(3);
    return s;
}

} // namespace

SheetDay ComputeSheetDay(const QDateTime& instant, double latitude, double longitudeEast) {
    SheetDay d{};
    d.instant = instant.toLocalTime();
    d.date = d.instant.date();
    d.instantT = ToTDateTime(d.instant);
    d.latitude = latitude;
    d.longitudeEast = longitudeEast;
    d.utcOffsetMinutes = d.instant.offsetFromUtc() / 60;

    const TDateTime day = std::floor(d.instantT);
    const Extended lat = latitude;
    const Extended lonWest = -static_cast<Extended>(longitudeEast);
    const TSolarEvent kinds[3] = {seRise, seTransit, seSet};
    for (int i = 0; i < 3; ++i) {
        try {
            d.sunEvents[i] = RiseTransitSet(kinds[i], day, lat, lonWest);
        } catch (const E_NoRiseSet& e) {
            d.sunError = QString::fromUtf8(e.what());
        }
    }

    d.week = WeekOfYear(day);
    d.daysElapsed = DaysElapsed(day);
    d.daysRemaining = DaysRemaining(day);

    SolarPosition(d.sun, d.instantT);
    LunarPosition(d.moon, d.instantT);
    d.phaseAngle = MoonPhaseAngle(d.instantT);
    d.moonAge = MoonAge(d.instantT);
    d.illuminatedFraction = static_cast<double>((1 + CosDeg(d.phaseAngle)) / 2);
    d.phaseOctant = PhaseOctant(day);
    const std::string_view name = MoonPhaseName(d.phaseOctant);
    d.phaseName = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));

    const auto year = static_cast<std::uint16_t>(d.date.year());
    const TDateTime easter = EasterSunday(year);
    d.easter = DateOf(easter);
    for (const Holiday& h : MovableFeasts(easter))
        d.holidays.push_back({WithoutColon(h.label), DateOf(h.date)});
    for (const Holiday& h : FixedHolidays(year))
        d.holidays.push_back({WithoutColon(h.label), DateOf(h.date)});
    d.nameDays = QString::fromStdString(NameDays(d.date.day(), d.date.month()));
    return d;
}

} // namespace almanix::sheet
