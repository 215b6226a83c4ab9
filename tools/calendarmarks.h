// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the month calendar shows on a day besides its number: the public holidays of the
// user's region, the principal moon phase, the equinox or solstice and the eclipses that fall on
// that day of the local wall clock, with their local times; the almanac's events of the month
// (almanac/almanacevents.h), taken month by month as the months come on show, kept by year.

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <array>
#include <map>
#include <optional>

#include "almanac/regions.h"
#include "almanac/seasonnames.h"
#include "astro/place.h"
#include "astro/timezone.h"
#include "lunar/moonphases.h"

namespace almanix {

// An instant of the sky on the local wall clock: "Pleine lune" at 21:42:05.
struct DayInstant {
    QString name;
    QTime time; // to the millisecond, as the day sheet's times before they are shown
    bool operator==(const DayInstant&) const = default;
};

struct DayMarks {
    QStringList holidays;                // "Vendredi saint", in the order of the day sheet
    std::optional<PrincipalPhase> phase; // the principal moon phase that day
    std::optional<SeasonStart> season;   // the equinox or solstice that day
    bool eclipse = false;                // the peak of an eclipse of the sun or the moon that day
    QList<DayInstant> instants;          // the phase, the season, then the eclipses
};

class CalendarMarks {
public:
    // Days begin and end at midnight on the wall clock of `zone`, which is asked each time a
    // month is computed.
    explicit CalendarMarks(const TimeZone& zone) : m_zone(zone) {}

    Region region() const { return m_region; }
    const std::optional<Place>& place() const { return m_place; }
    Hemisphere hemisphere() const;
    // The region whose holidays are added to all France's, and the place: its hemisphere names
    // the seasons, an eclipse of the sun seen there is named by its kind there; without a place,
    // the northern hemisphere and the eclipses' kinds on the whole Earth. What was computed for
    // another place is forgotten.
    void setPlace(Region region, const std::optional<Place>& place);
    // Forgets every computed month: the zone's midnights have moved (a new time zone).
    void forget();

    // Computes the marks of the month of `day` unless they are known (a year outside
    // 1583..9999 has none).
    void prepareMonth(QDate day);
    // The marks of a day of a prepared month; null for a day without any and for a month not
    // prepared yet.
    const DayMarks* find(QDate day) const;
    // The marks of a day, its month prepared first.
    DayMarks of(QDate day);

private:
    struct Year {
        std::array<bool, 12> monthsDone{};
        QHash<QDate, DayMarks> days;
    };
    Year& yearOf(int year);

    const TimeZone& m_zone;
    Region m_region = DefaultRegion;
    std::optional<Place> m_place;
    std::map<int, Year> m_years;
};

} // namespace almanix
