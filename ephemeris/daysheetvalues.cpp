// SPDX-License-Identifier: GPL-3.0-or-later
#include "ephemeris/daysheetvalues.h"

#include <string_view>
#include <tuple>
#include <utility>

#include "almanac/daysheet.h"
#include "almanac/skywords.h"
#include "platform/qtdates.h"
#include "platform/stdstring.h"
#include "platform/systemzone.h"

namespace almanix {
namespace {

DaySheetValues::Holiday HolidayOf(const SheetHoliday& holiday) {
    return {platform::ToQString(holiday.label), ToQDate(holiday.date), holiday.movable};
}

std::optional<QTime> LocalTimeOf(const DaySheet& day, const SkyEvent& event) {
    if (!event.occurs())
        return std::nullopt;
    return ToQTime(day.LocalTime(event.ut));
}

DaySheetValues::LightHours LightHoursOf(const DaySheet& day, const LightHours& hours) {
    const auto span = [&day](const DaySpan& s) {
        return DaySheetValues::Span{LocalTimeOf(day, s.start), LocalTimeOf(day, s.end),
                                    s.startsDayBefore};
    };
    return {span(hours.morning), span(hours.evening)};
}

DaySheetValues::Instant InstantOf(std::string_view name, WallTime local) {
    return {platform::ToQString(name), ToQDate(local), ToQTime(local)};
}

DaySheetValues::EclipseContact ContactOf(const DaySheet& day, EclipseMoment moment,
                                         SolarEclipseKind kind, const EclipseContact& contact) {
    return {InstantOf(EclipseMomentWord(moment, kind), day.LocalTime(contact.ut)),
            static_cast<double>(contact.altitude), contact.AboveHorizon()};
}

DaySheetValues::SolarEclipseHere SolarEclipseOf(const DaySheet& day, const LocalSolarEclipse& e) {
    DaySheetValues::SolarEclipseHere shown;
    shown.kind = platform::ToQString(SolarEclipseKindWord(e.kind));
    shown.title = platform::ToQString(SolarEclipseTitle(e.kind));
    shown.peak = InstantOf({}, day.LocalTime(e.peak.ut));
    shown.obscuration = static_cast<double>(e.obscuration);
    shown.contacts.push_back(ContactOf(day, EclipseMoment::Begin, e.kind, e.partialBegin));
    if (e.centralBegin)
        shown.contacts.push_back(
            ContactOf(day, EclipseMoment::CentralBegin, e.kind, *e.centralBegin));
    shown.contacts.push_back(ContactOf(day, EclipseMoment::Peak, e.kind, e.peak));
    if (e.centralEnd)
        shown.contacts.push_back(ContactOf(day, EclipseMoment::CentralEnd, e.kind, *e.centralEnd));
    shown.contacts.push_back(ContactOf(day, EclipseMoment::End, e.kind, e.partialEnd));
    return shown;
}

DaySheetValues::LunarEclipse LunarEclipseOf(const DaySheet& day, const LunarEclipse& e,
                                            const LunarEclipseSeen& seen) {
    DaySheetValues::LunarEclipse shown;
    shown.kind = platform::ToQString(LunarEclipseKindWord(e.kind));
    shown.title = platform::ToQString(LunarEclipseTitle(e.kind));
    shown.peak = InstantOf({}, day.LocalTime(e.peak));
    const std::pair<LunarEclipseKind, std::optional<EclipsePhase>> phases[] = {
        {LunarEclipseKind::Penumbral, e.penumbral},
        {LunarEclipseKind::Partial, e.partial},
        {LunarEclipseKind::Total, e.total}};
    for (const auto& [kind, phase] : phases)
        if (phase)
            shown.phases.push_back({platform::ToQString(LunarEclipseKindWord(kind)),
                                    InstantOf({}, day.LocalTime(phase->start)),
                                    InstantOf({}, day.LocalTime(phase->end))});
    shown.seen = platform::ToQString(LunarEclipseSeenText(seen));
    return shown;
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
    values.city = city.trimmed();
    values.sunrise = LocalTimeOf(day, day.daylight.rise());
    values.solarNoon = ToQTime(day.LocalTime(day.daylight.noon().ut));
    values.sunset = LocalTimeOf(day, day.daylight.set());
    values.noonAltitude = static_cast<double>(day.daylight.noonAltitude);
    values.polar = day.daylight.polar;
    values.polarName = platform::ToQString(PolarDayName(day.daylight.polar));
    values.moonMoment = day.instant.ToTDateTime();
    values.moonPhaseAngle = day.phaseAngle;
    values.moonPhaseName = platform::ToQString(day.phaseName);
    values.illuminatedFraction = static_cast<double>(day.illuminatedFraction);

    const DaySky& sky = day.sky;
    for (std::size_t kind = 0; kind < sky.twilights.size(); ++kind) {
        values.dawns[kind] = LocalTimeOf(day, sky.twilights[kind].dawn);
        values.dusks[kind] = LocalTimeOf(day, sky.twilights[kind].dusk);
    }
    values.blueHour = LightHoursOf(day, sky.blueHour);
    values.goldenHour = LightHoursOf(day, sky.goldenHour);
    values.dayLengthSeconds = static_cast<double>(day.daylight.lengthSeconds);
    values.dayLengthChangeSeconds = static_cast<double>(day.dayLengthChangeSeconds);
    values.moonrise = LocalTimeOf(day, sky.moonrise);
    values.moonTransit = LocalTimeOf(day, sky.moonTransit);
    values.moonset = LocalTimeOf(day, sky.moonset);
    for (std::size_t i = 0; i < sky.nextPhases.size(); ++i) {
        const PhaseTime& phase = sky.nextPhases[i];
        values.nextPhases[i] = InstantOf(phase.name, day.LocalTime(phase.ut));
        if (phase.phase == PrincipalPhase::FullMoon && !values.nextFullMoon)
            values.nextFullMoon = ToQDate(day.LocalTime(phase.ut));
    }
    values.seasonsYear = sky.seasonsYear;
    for (std::size_t i = 0; i < sky.seasons.size(); ++i)
        values.seasons[i] =
            InstantOf(SeasonNameAt(sky.seasons[i], day.place), day.LocalTime(sky.seasons[i].ut));
    if (day.eclipses.solarHere)
        values.solarEclipseHere = SolarEclipseOf(day, *day.eclipses.solarHere);
    if (day.eclipses.lunar)
        values.lunarEclipse = LunarEclipseOf(day, *day.eclipses.lunar, day.eclipses.lunarSeen);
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
