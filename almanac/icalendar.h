// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The almanac as an iCalendar file (RFC 5545): all-day events (holidays, name days) and
// events at an instant in UTC (moon phases, equinoxes and solstices). Plain text out; the
// caller writes it where it wants.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "almanac/seasonnames.h"
#include "astro/calendar.h"
#include "astro/types.h"
#include "lunar/moonphases.h"

namespace almanix {

// A moment in UTC to the second, proleptic Gregorian calendar.
struct UtcDateTime {
    int year;   // 1..9999
    int month;  // 1..12
    int day;    // 1..31
    int hour;   // 0..23
    int minute; // 0..59
    int second; // 0..60 (60 only for a leap second)
    bool operator==(const UtcDateTime&) const = default;
};

// The UTC moment of a TDateTime read as UT, rounded to the nearest second (proleptic
// Gregorian dates). Throws EConvertError outside the years 1..9999.
UtcDateTime UtcFromDateTime(TDateTime ut);

enum class AlmanacEventKind { Holiday, RegionalHoliday, NameDay, MoonPhase, Season, Eclipse };

struct AlmanacEvent {
    AlmanacEventKind kind;
    std::string summary;                 // French, UTF-8
    std::vector<std::string> categories; // French, UTF-8
    std::string description;             // may be empty
    // A whole day (proleptic Gregorian), or an instant in UTC.
    std::variant<CalendarDate, UtcDateTime> start;
    // The end of a timed event; none for an instant (the event then lasts no time).
    std::optional<UtcDateTime> end;
    // For the readers that draw an instant of the sky rather than write it: the principal
    // phase or the equinox or solstice, and its instant (UT) before `start` rounds it to the
    // second. The iCalendar writer ignores them.
    std::optional<PrincipalPhase> phase = std::nullopt;
    std::optional<SeasonStart> season = std::nullopt;
    std::optional<TDateTime> instant = std::nullopt;
};

// The identifier that stays the same for the same event on every run: date, kind and summary,
// e.g. "20260714-ferie-fete-nationale@almanix" (the UTC date for an instant).
std::string EventUid(const AlmanacEvent& event);

// A TEXT value: backslash, semicolon, comma and line breaks escaped; other control characters
// dropped; bytes that are not UTF-8 replaced by U+FFFD.
std::string EscapeText(std::string_view text);

// One content line folded to lines of at most 75 octets, continuation lines starting with a
// space, never inside a UTF-8 sequence; every line ends with CRLF.
std::string FoldContentLine(std::string_view line);

// The whole VCALENDAR. `stamp` (the caller's present moment) becomes every event's DTSTAMP, so
// that two runs with the same stamp give the same bytes. An empty `calendarName` writes no
// X-WR-CALNAME. Throws EConvertError for an impossible date and std::invalid_argument when
// two events would share one UID.
std::string WriteICalendar(std::span<const AlmanacEvent> events, const UtcDateTime& stamp,
                           std::string_view calendarName = {});

} // namespace almanix
