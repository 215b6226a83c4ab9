#include "tools/calendarmarks.h"

#include <cstdlib>
#include <iterator>
#include <string_view>

#include "almanac/almanacevents.h"
#include "almanac/holidayhistory.h"
#include "astro/calendar.h"
#include "astro/seasons.h"
#include "platform/qtdates.h"
#include "platform/stdstring.h"

namespace almanix {
namespace {

// Years kept at most: a year of months on show spans two of them.
constexpr std::size_t kKeptYears = 8;
constexpr int kLastYear = 9999;

} // namespace

void CalendarMarks::setPlace(Region region, Hemisphere hemisphere) {
    if (region == m_region && hemisphere == m_hemisphere)
        return;
    m_region = region;
    m_hemisphere = hemisphere;
    m_years.clear();
}

void CalendarMarks::forget() {
    m_years.clear();
}

// A new year starts with its holidays and its equinoxes and solstices; the moon phases come
// month by month.
CalendarMarks::Year& CalendarMarks::yearOf(int year) {
    if (const auto known = m_years.find(year); known != m_years.end())
        return known->second;
    // Browsing far away must not keep every year it went through: the farthest go first.
    while (m_years.size() >= kKeptYears) {
        const auto first = m_years.begin();
        const auto last = std::prev(m_years.end());
        m_years.erase(std::abs(first->first - year) >= std::abs(last->first - year) ? first : last);
    }
    Year& marks = m_years[year];
    for (const DatedHoliday& holiday : HolidaysOfYear(year, m_region))
        marks.days[ToQDate(DateTime::FromTDateTime(holiday.date))].holidays.append(
            platform::ToQString(holiday.name));
    const std::array<TDateTime, 4> starts = SeasonsOfYear(year).InOrder();
    for (int i = 0; i < 4; ++i) {
        const DateTime local =
            ToLocal(DateTime::FromTDateTime(starts[static_cast<std::size_t>(i)]), m_zone);
        const QDate day = ToQDate(local);
        if (day.year() != year)
            continue;
        DayMarks& dayMarks = marks.days[day];
        dayMarks.season = static_cast<SeasonStart>(i);
        dayMarks.instants.append(
            {platform::ToQString(SeasonStartName(i, m_hemisphere == Hemisphere::Southern)),
             ToQTime(local)});
    }
    return marks;
}

void CalendarMarks::prepareMonth(QDate day) {
    const int year = day.year();
    if (!day.isValid() || year < FirstGregorianYear || year > kLastYear)
        return;
    Year& marks = yearOf(year);
    bool& done = marks.monthsDone[static_cast<std::size_t>(day.month() - 1)];
    if (done)
        return;
    done = true;
    // The phases whose instant falls on one of the month's days on the wall clock: the search
    // starts a day early and each phase is kept or not by the very date it is shown on.
    const QDate first(year, day.month(), 1);
    const DateTime midnight = WallTimeOf(first, QTime(0, 0));
    const DateTime from = ToUt(midnight.AddDays(-1), m_zone);
    const DateTime until = ToUt(midnight.AddDays(first.daysInMonth()), m_zone);
    for (TPhaseInstant phase = NextPrincipalPhase(from.ToTDateTime());
         DateTime::FromTDateTime(phase.Instant) < until; phase = FollowingPrincipalPhase(phase)) {
        const DateTime local = ToLocal(DateTime::FromTDateTime(phase.Instant), m_zone);
        const QDate shown = ToQDate(local);
        if (shown.year() != year || shown.month() != first.month())
            continue;
        DayMarks& dayMarks = marks.days[shown];
        dayMarks.phase = phase.Phase;
        dayMarks.instants.prepend(
            {platform::ToQString(CalendarPhaseName(phase.Phase)), ToQTime(local)});
    }
}

const DayMarks* CalendarMarks::find(QDate day) const {
    if (!day.isValid())
        return nullptr;
    const auto year = m_years.find(day.year());
    if (year == m_years.end() ||
        !year->second.monthsDone[static_cast<std::size_t>(day.month() - 1)])
        return nullptr;
    const auto marks = year->second.days.constFind(day);
    return marks == year->second.days.cend() ? nullptr : &*marks;
}

DayMarks CalendarMarks::of(QDate day) {
    prepareMonth(day);
    const DayMarks* marks = find(day);
    return marks ? *marks : DayMarks{};
}

} // namespace almanix
