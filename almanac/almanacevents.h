// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The events of the almanac in the form the iCalendar writer takes (almanac/icalendar.h):
// public holidays, regional holidays, name days, moon phases, equinoxes and solstices.

#include <optional>
#include <string_view>
#include <vector>

#include "almanac/holidayhistory.h"
#include "almanac/icalendar.h"
#include "almanac/phasenames.h"
#include "almanac/regions.h"
#include "almanac/seasonnames.h"
#include "astro/calendar.h"
#include "astro/place.h"
#include "astro/timezone.h"
#include "astro/types.h"
#include "lunar/eclipses.h"
#include "lunar/moonphases.h"

namespace almanix {

// An all-day event: SUMMARY the holiday's name, CATEGORIES "Jour férié" (and the region's
// name for a regional one), DESCRIPTION its legal source.
AlmanacEvent HolidayEvent(const DatedHoliday& holiday);

// An all-day event "Fête à souhaiter : <names>" on the given day.
AlmanacEvent NameDayEvent(const CalendarDate& day, std::string_view names);

// An instant (UT) named after the phase (CalendarPhaseName), e.g. "Pleine lune"; CATEGORIES
// "Phase de la Lune".
AlmanacEvent MoonPhaseEvent(const PhaseInstant& phase);

// An instant (UT) named after the season it opens in the hemisphere (SeasonStartName), such as
// "Équinoxe de printemps"; CATEGORIES "Saison".
AlmanacEvent SeasonEvent(TDateTime ut, SeasonStart start, Hemisphere hemisphere);

// An instant (UT), the peak of an eclipse, named after its kind: "Éclipse totale de soleil",
// "Éclipse partielle de lune"; CATEGORIES "Éclipse".
AlmanacEvent SolarEclipseEvent(const SolarEclipse& eclipse);
// Named by the kind `kind` (seen from a place).
AlmanacEvent SolarEclipseEvent(const SolarEclipse& eclipse, SolarEclipseKind kind);
AlmanacEvent LunarEclipseEvent(const LunarEclipse& eclipse);

// The holidays of `year` for `region` (HolidaysOfYear), then, with `withNameDays`, the name
// days of every day of that year in calendar order. Years outside 1583..9999 throw
// EConvertError.
std::vector<AlmanacEvent> YearEvents(int year, Region region, bool withNameDays);

// A run of days of the almanac, local days both included, within 1583-01-01..9999-12-31.
struct AlmanacPeriod {
    CalendarDate first;
    CalendarDate last;
    Region region = DefaultRegion;
    bool withNameDays = false;
    Hemisphere hemisphere = Hemisphere::Northern; // names the seasons as they are there
    // Where given, an eclipse of the sun seen there is named by its kind there (a total one
    // partial), one not seen there by its kind on the whole Earth.
    std::optional<Place> place = std::nullopt;
};

// The almanac of the period: the holidays of its region (HolidaysOfYear), the principal moon
// phases, the equinoxes and solstices and the eclipses (of the sun anywhere on the Earth, of the
// moon) whose instant (the peak's) falls on one of its days on the wall
// clock of `zone` (none past 9999-12-31 23:59:59 UT, which iCalendar cannot write), and, with
// withNameDays, the name days. In the order of their days; within a day the holidays, the name
// day, the moon phase, the season, the eclipses.
std::vector<AlmanacEvent> PeriodEvents(const AlmanacPeriod& period, const TimeZone& zone);

} // namespace almanix
