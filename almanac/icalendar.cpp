// SPDX-License-Identifier: GPL-3.0-or-later
#include "almanac/icalendar.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <set>
#include <stdexcept>

#include "almanac/textfold.h"
#include "almanac/utf8.h"
#include "astro/calendar.h"

namespace almanix {
namespace {

constexpr std::size_t kMaxLineOctets = 75;
constexpr std::string_view kCrlf = "\r\n";
constexpr int kSecondsPerDay = 86400;

void CheckDay(int year, int month, int day) {
    if (year < 1 || year > LastSupportedYear || month < 1 || month > 12 || day < 1 ||
        day > GregorianMonthLength(year, month))
        throw EConvertError("Date impossible dans le calendrier : " + std::to_string(year) + "-" +
                            std::to_string(month) + "-" + std::to_string(day));
}

void CheckMoment(const UtcDateTime& t) {
    CheckDay(t.year, t.month, t.day);
    if (t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 60)
        throw EConvertError("Heure impossible : " + std::to_string(t.hour) + ":" +
                            std::to_string(t.minute) + ":" + std::to_string(t.second));
}

std::string DateValue(int year, int month, int day) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", year, month, day);
    return text;
}

std::string DateTimeValue(const UtcDateTime& t) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d%02d%02d", t.hour, t.minute, t.second);
    return DateValue(t.year, t.month, t.day) + "T" + text + "Z";
}

std::string_view KindSlug(AlmanacEventKind kind) {
    switch (kind) {
    case AlmanacEventKind::Holiday:
        return "ferie";
    case AlmanacEventKind::RegionalHoliday:
        return "ferie-regional";
    case AlmanacEventKind::NameDay:
        return "fete";
    case AlmanacEventKind::MoonPhase:
        return "lune";
    case AlmanacEventKind::Season:
        return "saison";
    case AlmanacEventKind::Eclipse:
        return "eclipse";
    }
    return "evenement";
}

// A summary with no Latin letter or digit still needs a stable word: its FNV-1a hash.
std::string SummaryWord(std::string_view summary) {
    std::string slug = Slug(summary);
    if (!slug.empty())
        return slug;
    std::uint32_t hash = 2166136261u;
    for (const char c : summary) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    char text[16];
    std::snprintf(text, sizeof text, "x%08x", static_cast<unsigned>(hash));
    return text;
}

std::string Line(std::string_view name, std::string_view value) {
    std::string line(name);
    line += ':';
    line += value;
    return FoldContentLine(line);
}

void WriteEvent(std::string& out, const AlmanacEvent& event, const std::string& uid,
                const std::string& stamp) {
    out += Line("BEGIN", "VEVENT");
    out += Line("UID", uid);
    out += Line("DTSTAMP", stamp);
    if (const auto* day = std::get_if<CalendarDate>(&event.start)) {
        out += Line("DTSTART;VALUE=DATE", DateValue(day->year, day->month, day->day));
        // The last day of 9999 has no next day to write; a DATE start alone lasts one day.
        if (*day != LastSupportedDay) {
            int y = day->year, m = day->month, d = day->day + 1;
            if (d > GregorianMonthLength(y, m)) {
                d = 1;
                if (++m > 12) {
                    m = 1;
                    ++y;
                }
            }
            out += Line("DTEND;VALUE=DATE", DateValue(y, m, d));
        }
    } else {
        out += Line("DTSTART", DateTimeValue(std::get<UtcDateTime>(event.start)));
        if (event.end)
            out += Line("DTEND", DateTimeValue(*event.end));
    }
    out += Line("SUMMARY", EscapeText(event.summary));
    if (!event.description.empty())
        out += Line("DESCRIPTION", EscapeText(event.description));
    if (!event.categories.empty()) {
        std::string list;
        for (const std::string& category : event.categories) {
            if (!list.empty())
                list += ',';
            list += EscapeText(category);
        }
        out += Line("CATEGORIES", list);
    }
    out += Line("TRANSP", "TRANSPARENT");
    out += Line("END", "VEVENT");
}

void CheckEvent(const AlmanacEvent& event) {
    if (const auto* day = std::get_if<CalendarDate>(&event.start)) {
        CheckDay(day->year, day->month, day->day);
        if (event.end)
            throw std::invalid_argument("Un événement d'une journée n'a pas d'heure de fin");
        return;
    }
    const UtcDateTime& start = std::get<UtcDateTime>(event.start);
    CheckMoment(start);
    if (event.end) {
        CheckMoment(*event.end);
        if (DateTimeValue(*event.end) <= DateTimeValue(start))
            throw std::invalid_argument("La fin d'un événement doit suivre son début");
    }
}

} // namespace

UtcDateTime UtcFromDateTime(TDateTime ut) {
    const double day = std::floor(ut);
    long seconds = std::lround((ut - day) * kSecondsPerDay);
    double dayOfMoment = day;
    if (seconds >= kSecondsPerDay) {
        seconds -= kSecondsPerDay;
        dayOfMoment += 1;
    }
    const Extended jd = DateTimeToJD(dayOfMoment);
    if (jd < GregorianCalendarToJD(1, 1, 1) ||
        jd > GregorianCalendarToJD(LastSupportedDay.year, LastSupportedDay.month,
                                   LastSupportedDay.day))
        throw EConvertError("Instant hors des années 1 à 9999");
    std::uint16_t y, m, d;
    JDToGregorianCalendar(jd, y, m, d);
    return {y,
            m,
            d,
            static_cast<int>(seconds / 3600),
            static_cast<int>(seconds / 60 % 60),
            static_cast<int>(seconds % 60)};
}

std::string EventUid(const AlmanacEvent& event) {
    std::string date;
    if (const auto* day = std::get_if<CalendarDate>(&event.start))
        date = DateValue(day->year, day->month, day->day);
    else {
        const UtcDateTime& t = std::get<UtcDateTime>(event.start);
        date = DateValue(t.year, t.month, t.day);
    }
    return date + "-" + std::string(KindSlug(event.kind)) + "-" + SummaryWord(event.summary) +
           "@almanix";
}

std::string EscapeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Step step = DecodeUtf8(text, i);
        const char32_t cp = step.codePoint;
        i += step.length;
        if (cp == '\\' || cp == ';' || cp == ',') {
            out += '\\';
            out += static_cast<char>(cp);
        } else if (cp == '\n') {
            out += "\\n";
        } else if (cp == '\r') {
            if (i < text.size() && text[i] == '\n')
                ++i;
            out += "\\n";
        } else if ((cp < 0x20 && cp != '\t') || cp == 0x7F) {
            continue;
        } else {
            AppendUtf8(out, cp);
        }
    }
    return out;
}

std::string FoldContentLine(std::string_view line) {
    std::string out;
    std::size_t limit = kMaxLineOctets;
    while (line.size() > limit) {
        std::size_t cut = limit;
        while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
            --cut;
        if (cut == 0) // not UTF-8: cut at the octet limit
            cut = limit;
        out += line.substr(0, cut);
        out += kCrlf;
        out += ' ';
        line.remove_prefix(cut);
        limit = kMaxLineOctets - 1; // the leading space counts
    }
    out += line;
    out += kCrlf;
    return out;
}

std::string WriteICalendar(std::span<const AlmanacEvent> events, const UtcDateTime& stamp,
                           std::string_view calendarName) {
    CheckMoment(stamp);
    const std::string stampValue = DateTimeValue(stamp);
    std::string out;
    out += Line("BEGIN", "VCALENDAR");
    out += Line("VERSION", "2.0");
    out += Line("PRODID", "-//Almanix//Almanix//FR");
    out += Line("CALSCALE", "GREGORIAN");
    out += Line("METHOD", "PUBLISH");
    if (!calendarName.empty())
        out += Line("X-WR-CALNAME", EscapeText(calendarName));
    std::set<std::string> uids;
    for (const AlmanacEvent& event : events) {
        CheckEvent(event);
        const std::string uid = EventUid(event);
        if (!uids.insert(uid).second)
            throw std::invalid_argument("Deux événements ont le même identifiant : " + uid);
        WriteEvent(out, event, uid, stampValue);
    }
    out += Line("END", "VCALENDAR");
    return out;
}

} // namespace almanix
