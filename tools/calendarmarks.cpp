// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/calendarmarks.h"

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <variant>

#include "almanac/almanacevents.h"
#include "astro/calendar.h"
#include "platform/qtdates.h"
#include "platform/stdstring.h"

namespace almanix {
namespace {

// Years kept at most: a year of months on show spans two of them.
constexpr std::size_t kKeptYears = 8;

} // namespace

Hemisphere CalendarMarks::hemisphere() const {
    return m_place ? m_place->hemisphere() : Hemisphere::Northern;
}

void CalendarMarks::setPlace(Region region, const std::optional<Place>& place) {
    if (region == m_region && place == m_place)
        return;
    m_region = region;
    m_place = place;
    m_years.clear();
}

void CalendarMarks::forget() {
    m_years.clear();
}

CalendarMarks::Year& CalendarMarks::yearOf(int year) {
    if (const auto known = m_years.find(year); known != m_years.end())
        return known->second;
    // Browsing far away must not keep every year it went through: the farthest go first.
    while (m_years.size() >= kKeptYears) {
        const auto first = m_years.begin();
        const auto last = std::prev(m_years.end());
        m_years.erase(std::abs(first->first - year) >= std::abs(last->first - year) ? first : last);
    }
    return m_years[year];
}

// The month's events of the almanac, as the iCalendar file has them: the holidays by their
// names, the phases and the seasons by their local days and times.
void CalendarMarks::prepareMonth(QDate day) {
    const int year = day.year();
    if (!day.isValid() || year < FirstGregorianYear || year > LastSupportedYear)
        return;
    Year& marks = yearOf(year);
    bool& done = marks.monthsDone[static_cast<std::size_t>(day.month() - 1)];
    if (done)
        return;
    done = true;
    const auto y = static_cast<std::uint16_t>(year);
    const auto m = static_cast<std::uint16_t>(day.month());
    AlmanacPeriod period{{y, m, 1}, {y, m, static_cast<std::uint16_t>(day.daysInMonth())}};
    period.region = m_region;
    period.hemisphere = hemisphere();
    period.place = m_place;
    for (const AlmanacEvent& event : PeriodEvents(period, m_zone)) {
        if (!event.instant) {
            marks.days[ToQDate(std::get<CalendarDate>(event.start))].holidays.append(
                platform::ToQString(event.summary));
            continue;
        }
        const WallTime local = ToLocal(*event.instant, m_zone);
        DayMarks& dayMarks = marks.days[ToQDate(local)];
        if (event.phase)
            dayMarks.phase = event.phase;
        if (event.season)
            dayMarks.season = event.season;
        if (event.kind == AlmanacEventKind::Eclipse)
            dayMarks.eclipse = true;
        dayMarks.instants.append({platform::ToQString(event.summary), ToQTime(local)});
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
