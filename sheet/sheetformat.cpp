// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheetformat.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <utility>
#include <vector>

#include "almanac/daylengthtext.h"
#include "almanac/skywords.h"
#include "astro/riseset.h"
#include "platform/qtdates.h"
#include "platform/quotedtext.h"
#include "platform/stdstring.h"

namespace almanix::sheet {
namespace {

const char* const kEventKeys[3] = {"sunrise", "solar_noon", "sunset"};
const std::string_view kEventLabels[3] = {RiseWord, HighestWord, SetWord};
// By TwilightKind.
const char* const kTwilightKeys[3] = {"civil", "nautical", "astronomical"};
// The text's columns: where the times start, and the width of the labels beside them.
const QString kIndent = QStringLiteral("          ");
constexpr int kDawnWidth = 17;
constexpr int kDuskWidth = 23;
constexpr int kMoonEventWidth = 20;
constexpr int kSpanWidth = 19;
constexpr int kInstantWidth = 17;

// A wall-clock time of the day, "HH:MM:SS" (seconds truncated).
QString ClockText(WallTime local) {
    return ToQTime(local).toString(QStringLiteral("HH:mm:ss"));
}

QString LocalClockText(const DaySheet& d, const SkyEvent& e) {
    return ClockText(d.LocalTime(e.ut));
}

// "HH:MM:SS" of an event of the day, "—" when the day has none.
QString EventText(const DaySheet& d, const SkyEvent& e) {
    return e.occurs() ? ClockText(d.LocalTime(e.ut)) : QStringLiteral("—");
}

QString RegionIdText(Region region) {
    return platform::ToQString(RegionId(region));
}

// A holiday's name without the sheet's trailing " : ".
QString HolidayName(const SheetHoliday& h) {
    QString s = platform::ToQString(h.label);
    if (s.endsWith(QLatin1String(" : ")))
        s.chop(3);
    return s;
}

// The shortest text that reads back as the same double; null for what JSON cannot hold.
QString Number(double value) {
    if (!std::isfinite(value))
        return QStringLiteral("null");
    char buffer[64];
    const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, r.ptr - buffer);
}

QString Fixed(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return QString::fromLatin1(buffer);
}

} // namespace

QString JsonString(const QString& s) {
    QString out = QStringLiteral("\"");
    for (const QChar c : s) {
        switch (c.unicode()) {
        case '"':
            out += QLatin1String("\\\"");
            break;
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out + QLatin1Char('"');
}

namespace {

QString IsoDate(const CalendarDate& d) {
    return ToQDate(d).toString(QStringLiteral("yyyy-MM-dd"));
}

// "YYYY-MM-DDTHH:MM:SS" of a wall-clock or UT time, as it is: no time zone applies.
template <TimeScale Scale> QString IsoDateTime(BasicDateTime<Scale> t) {
    return ToQDate(t).toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('T') +
           ToQTime(t).toString(QStringLiteral("HH:mm:ss"));
}

QString ShortDate(const CalendarDate& d) {
    return ToQDate(d).toString(QStringLiteral("dd/MM/yyyy"));
}

// A wall-clock instant to the minute (truncated), "YYYY-MM-DD HH:MM" or "DD/MM/YYYY HH:MM".
QString IsoMinute(WallTime t) {
    return ToQDate(t).toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') +
           ToQTime(t).toString(QStringLiteral("HH:mm"));
}

QString ShortMinute(WallTime t) {
    return ToQDate(t).toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') +
           ToQTime(t).toString(QStringLiteral("HH:mm"));
}

QString SeasonNameText(const SeasonTime& s, const DaySheet& d) {
    return platform::ToQString(SeasonNameAt(s, d.place));
}

// Angle as 48° 50′ N.
QString Dms(double degrees, char positive, char negative) {
    const long totalMinutes = std::lround(std::fabs(degrees) * 60);
    return QStringLiteral("%1° %2′ %3")
        .arg(totalMinutes / 60)
        .arg(totalMinutes % 60, 2, 10, QLatin1Char('0'))
        .arg(QLatin1Char(degrees < 0 ? negative : positive));
}

QString Offset(int minutes) {
    const int a = std::abs(minutes);
    return QStringLiteral("UTC%1%2:%3")
        .arg(QLatin1Char(minutes < 0 ? '-' : '+'))
        .arg(a / 60, 2, 10, QLatin1Char('0'))
        .arg(a % 60, 2, 10, QLatin1Char('0'));
}

QString Position(const TCelestialPosition& p) {
    return QStringLiteral("\"ecliptic_longitude\": %1, \"ecliptic_latitude\": %2, "
                          "\"distance_km\": %3, \"right_ascension\": %4, \"declination\": %5")
        .arg(Number(static_cast<double>(p.EclipticLongitude)),
             Number(static_cast<double>(p.EclipticLatitude)),
             Number(static_cast<double>(p.Distance)), Number(static_cast<double>(p.RightAscension)),
             Number(static_cast<double>(p.Declination)));
}

double Latitude(const DaySheet& d) {
    return static_cast<double>(d.place.latitude);
}

double LongitudeEast(const DaySheet& d) {
    return static_cast<double>(d.place.longitude);
}

int UtcOffsetMinutes(const DaySheet& d) {
    return d.utOffsetSeconds / 60;
}

// {"ut_tdatetime": ..., "ut": "...Z", "local": "HH:MM:SS"}
QString JsonEvent(TDateTime ut, WallTime local) {
    return QStringLiteral("{\"ut_tdatetime\": ") + Number(ut) + QStringLiteral(", \"ut\": \"") +
           UtcStamp(ut) + QStringLiteral("\", \"local\": \"") + ClockText(local) +
           QStringLiteral("\"}");
}

QString JsonEvent(const DaySheet& d, const SkyEvent& e) {
    return e.occurs() ? JsonEvent(e.ut, d.LocalTime(e.ut)) : QStringLiteral("null");
}

// The solar noon, with the sun's altitude then.
QString JsonNoon(const DaySheet& d) {
    const SunOfDay& sun = d.daylight;
    QString event = JsonEvent(d, sun.noon());
    event.chop(1);
    return event + QStringLiteral(", \"altitude_deg\": ") +
           Number(static_cast<double>(sun.noonAltitude)) + QLatin1Char('}');
}

QString JsonPolar(PolarDay polar) {
    switch (polar) {
    case PolarDay::Day:
        return QStringLiteral("\"day\"");
    case PolarDay::Night:
        return QStringLiteral("\"night\"");
    case PolarDay::None:
        break;
    }
    return QStringLiteral("null");
}

// "ut_tdatetime", "ut" and "local" ("YYYY-MM-DD HH:MM") of an instant beyond the day.
QString JsonInstantKeys(TDateTime ut, WallTime local) {
    return QStringLiteral("\"ut_tdatetime\": ") + Number(ut) + QStringLiteral(", \"ut\": \"") +
           UtcStamp(ut) + QStringLiteral("\", \"local\": \"") + IsoMinute(local) + QLatin1Char('"');
}

// {"morning": {"start": EVENT, "end": EVENT}, "evening": {...}}
QString JsonLightHours(const DaySheet& d, const LightHours& hours) {
    const auto span = [&d](const DaySpan& s) {
        return QStringLiteral("{\"start\": ") + JsonEvent(d, s.start) +
               QStringLiteral(", \"end\": ") + JsonEvent(d, s.end) +
               (s.startsDayBefore ? QStringLiteral(", \"starts_day_before\": true}")
                                  : QStringLiteral("}"));
    };
    return QStringLiteral("{\"morning\": ") + span(hours.morning) +
           QStringLiteral(",\n  \"evening\": ") + span(hours.evening) + QLatin1Char('}');
}

// The twilights, the golden and blue hours and the day's length, after the sun's events.
QString JsonSunSky(const DaySheet& d) {
    const DaySky& sky = d.sky;
    QString o = QStringLiteral(" \"twilight\": {");
    for (int kind = 0; kind < 3; ++kind) {
        const TwilightEvents& t = sky.twilights[kind];
        o += QStringLiteral("\n  \"") + QLatin1String(kTwilightKeys[kind]) +
             QStringLiteral("\": {\"dawn\": ") + JsonEvent(d, t.dawn) +
             QStringLiteral(", \"dusk\": ") + JsonEvent(d, t.dusk) + QLatin1Char('}') +
             QLatin1String(kind < 2 ? "," : "},\n");
    }
    o += QStringLiteral(" \"golden_hour\": ") + JsonLightHours(d, sky.goldenHour) +
         QStringLiteral(",\n \"blue_hour\": ") + JsonLightHours(d, sky.blueHour) +
         QStringLiteral(",\n");
    o += QStringLiteral(" \"day_length_seconds\": ") +
         Number(static_cast<double>(d.daylight.lengthSeconds)) +
         QStringLiteral(", \"day_length_change_seconds\": ") +
         Number(static_cast<double>(d.dayLengthChangeSeconds)) + QStringLiteral(",\n");
    return o;
}

// The moon's events, the next phases and the year's seasons, after the moon.
QString JsonMoonSky(const DaySheet& d) {
    const DaySky& sky = d.sky;
    QString o = QStringLiteral(" \"moonrise\": ") + JsonEvent(d, sky.moonrise) +
                QStringLiteral(",\n \"moon_transit\": ") + JsonEvent(d, sky.moonTransit) +
                QStringLiteral(",\n \"moonset\": ") + JsonEvent(d, sky.moonset) +
                QStringLiteral(",\n \"next_phases\": [");
    for (std::size_t i = 0; i < sky.nextPhases.size(); ++i) {
        const PhaseTime& p = sky.nextPhases[i];
        o += QStringLiteral("\n  {\"name\": ") + JsonString(platform::ToQString(p.name)) +
             QStringLiteral(", ") + JsonInstantKeys(p.ut, d.LocalTime(p.ut)) +
             QLatin1String(i + 1 < sky.nextPhases.size() ? "}," : "}],\n");
    }
    o += QStringLiteral(" \"seasons\": [");
    for (std::size_t i = 0; i < sky.seasons.size(); ++i) {
        const SeasonTime& s = sky.seasons[i];
        o += QStringLiteral("\n  {\"name\": ") + JsonString(platform::ToQString(s.name)) +
             QStringLiteral(", \"southern_name\": ") +
             JsonString(platform::ToQString(s.southernName)) + QStringLiteral(", ") +
             JsonInstantKeys(s.ut, d.LocalTime(s.ut)) +
             QLatin1String(i + 1 < sky.seasons.size() ? "}," : "}],\n");
    }
    return o;
}

// The lowercase English kinds of the eclipses, for scripts; by SolarEclipseKind and
// LunarEclipseKind.
const char* const kSolarEclipseKeys[4] = {"partial", "annular", "total", "hybrid"};
const char* const kLunarEclipseKeys[3] = {"penumbral", "partial", "total"};
const char* const kLunarPhaseKeys[3] = {"penumbral", "partial", "total"};
// By LunarEclipseVisibility.
const char* const kLunarVisibilityKeys[3] = {"invisible", "partly", "visible"};

QString JsonInstant(const DaySheet& d, UtInstant ut) {
    return QLatin1Char('{') + JsonInstantKeys(ut.ToTDateTime(), d.LocalTime(ut)) + QLatin1Char('}');
}

// "kind" and "name" of an eclipse.
QString JsonKind(const char* key, std::string_view name) {
    return QStringLiteral("{\"kind\": \"") + QLatin1String(key) + QStringLiteral("\", \"name\": ") +
           JsonString(platform::ToQString(name));
}

// The moments of a local eclipse of the sun in the order they come, with their names.
std::vector<std::pair<std::string_view, EclipseContact>> Contacts(const LocalSolarEclipse& e) {
    std::vector<std::pair<std::string_view, EclipseContact>> c;
    c.emplace_back(EclipseMomentWord(EclipseMoment::Begin, e.kind), e.partialBegin);
    if (e.centralBegin)
        c.emplace_back(EclipseMomentWord(EclipseMoment::CentralBegin, e.kind), *e.centralBegin);
    c.emplace_back(EclipseMomentWord(EclipseMoment::Peak, e.kind), e.peak);
    if (e.centralEnd)
        c.emplace_back(EclipseMomentWord(EclipseMoment::CentralEnd, e.kind), *e.centralEnd);
    c.emplace_back(EclipseMomentWord(EclipseMoment::End, e.kind), e.partialEnd);
    return c;
}

// The next eclipses, the last keys of the sky.
QString JsonEclipses(const DaySheet& d) {
    const DayEclipses& e = d.eclipses;
    QString o = QStringLiteral(" \"next_solar_eclipse\": ");
    if (const auto& s = e.solar)
        o += JsonKind(kSolarEclipseKeys[static_cast<int>(s->kind)], SolarEclipseKindWord(s->kind)) +
             QStringLiteral(", \"peak\": ") + JsonInstant(d, s->peak) +
             QStringLiteral(", \"latitude\": ") + Number(static_cast<double>(s->point.latitude)) +
             QStringLiteral(", \"longitude\": ") + Number(static_cast<double>(s->point.longitude)) +
             QLatin1Char('}');
    else
        o += QStringLiteral("null");
    o += QStringLiteral(",\n \"next_solar_eclipse_here\": ");
    if (const auto& h = e.solarHere) {
        o += JsonKind(kSolarEclipseKeys[static_cast<int>(h->kind)], SolarEclipseKindWord(h->kind)) +
             QStringLiteral(", \"peak\": ") + JsonInstant(d, h->peak.ut) +
             QStringLiteral(", \"obscuration\": ") + Number(static_cast<double>(h->obscuration)) +
             QStringLiteral(", \"contacts\": [");
        const auto contacts = Contacts(*h);
        for (std::size_t i = 0; i < contacts.size(); ++i)
            o += QStringLiteral("\n  {\"name\": ") +
                 JsonString(platform::ToQString(contacts[i].first)) +
                 QStringLiteral(", \"event\": ") + JsonInstant(d, contacts[i].second.ut) +
                 QStringLiteral(", \"altitude_deg\": ") +
                 Number(static_cast<double>(contacts[i].second.altitude)) +
                 QLatin1String(i + 1 < contacts.size() ? "}," : "}]}");
    } else {
        o += QStringLiteral("null");
    }
    o += QStringLiteral(",\n \"next_lunar_eclipse\": ");
    if (const auto& l = e.lunar) {
        o += JsonKind(kLunarEclipseKeys[static_cast<int>(l->kind)], LunarEclipseKindWord(l->kind)) +
             QStringLiteral(", \"peak\": ") + JsonInstant(d, l->peak) +
             QStringLiteral(", \"phases\": {");
        const std::optional<EclipsePhase> phases[3] = {l->penumbral, l->partial, l->total};
        for (int i = 0; i < 3; ++i) {
            o += QStringLiteral("\"%1\": ").arg(QLatin1String(kLunarPhaseKeys[i]));
            o += phases[i] ? QStringLiteral("{\"start\": ") + JsonInstant(d, phases[i]->start) +
                                 QStringLiteral(", \"end\": ") + JsonInstant(d, phases[i]->end) +
                                 QLatin1Char('}')
                           : QStringLiteral("null");
            o += QLatin1String(i < 2 ? ", " : "}");
        }
        o += QStringLiteral(", \"visible\": ") +
             QLatin1String(e.lunarSeen.upAtPeak ? "true" : "false") +
             QStringLiteral(", \"visibility_here\": \"") +
             QLatin1String(kLunarVisibilityKeys[static_cast<int>(e.lunarSeen.visibility)]) +
             QStringLiteral("\", \"minutes_visible_here\": ") +
             QString::number(e.lunarSeen.minutesVisible) + QLatin1Char('}');
    } else {
        o += QStringLiteral("null");
    }
    return o + QStringLiteral(",\n");
}

// The next eclipse of the sun seen here, its moments one a line, and the next of the moon with
// how much of it the place sees.
QString EclipsesText(const DaySheet& d) {
    const DayEclipses& e = d.eclipses;
    QString t = platform::ToQString(NextSolarEclipseHereWord) + QStringLiteral(" : ");
    if (const auto& h = e.solarHere) {
        t += QStringLiteral("%1, %2 %3\n")
                 .arg(platform::ToQString(SolarEclipseKindWord(h->kind)),
                      Fixed(static_cast<double>(h->obscuration) * 100, 0) + QStringLiteral(" %"),
                      platform::ToQString(SunCoveredWord));
        for (const auto& [name, c] : Contacts(*h)) {
            QString line = kIndent + platform::ToQString(name).leftJustified(kMoonEventWidth) +
                           ShortMinute(d.LocalTime(c.ut)) +
                           QStringLiteral("  %1 %2°")
                               .arg(platform::ToQString(AltitudeWord),
                                    Fixed(static_cast<double>(c.altitude), 0));
            if (!c.AboveHorizon())
                line += QStringLiteral(" (%1)").arg(platform::ToQString(BelowHorizonWord));
            t += line + QLatin1Char('\n');
        }
    } else {
        t += QStringLiteral("—\n");
    }
    t += platform::ToQString(NextLunarEclipseWord) + QStringLiteral(" : ");
    // How much of it the place sees on a line of its own: the longest would pass 80 columns.
    if (const auto& l = e.lunar)
        t += QStringLiteral("%1, %2\n")
                 .arg(platform::ToQString(LunarEclipseKindWord(l->kind)),
                      ShortMinute(d.LocalTime(l->peak))) +
             kIndent + platform::ToQString(LunarEclipseSeenText(e.lunarSeen)) + QLatin1Char('\n');
    else
        t += QStringLiteral("—\n");
    return t + QLatin1Char('\n');
}

QString DayLengthLine(const DaySheet& d) {
    return kIndent + platform::ToQString(DayLengthWord) + QLatin1Char(' ') +
           platform::ToQString(DayLengthText(static_cast<double>(d.daylight.lengthSeconds),
                                             static_cast<double>(d.dayLengthChangeSeconds))) +
           QLatin1Char('\n');
}

// The sun's altitude at solar noon, "Hauteur au Maxi 17.9°".
QString NoonAltitudeLine(const SunOfDay& sun) {
    return kIndent + QStringLiteral("%1 %2°\n")
                         .arg(platform::ToQString(NoonAltitudeWord),
                              Fixed(static_cast<double>(sun.noonAltitude), 1));
}

QString WithoutTrailingSpaces(QString line) {
    while (line.endsWith(QLatin1Char(' ')))
        line.chop(1);
    return line;
}

// "07:31:02 – 07:44:10", each end "—" where the day has none; "—" alone for neither.
QString SpanText(const DaySheet& d, const DaySpan& span) {
    if (!span.start.occurs() && !span.end.occurs())
        return EventText(d, span.start);
    const QString start = EventText(d, span.start);
    return (span.startsDayBefore ? platform::ToQString(DayBeforeWord) + QLatin1Char(' ') + start
                                 : start) +
           QStringLiteral(" – ") + EventText(d, span.end);
}

// Under the sun's line: the day's length, the sun's height at noon, each twilight's dawn and
// dusk, then the blue and golden hours, the morning's on the left as the dawns.
QString SunSkyText(const DaySheet& d) {
    const DaySky& sky = d.sky;
    QString t = DayLengthLine(d) + NoonAltitudeLine(d.daylight);
    for (int kind = 0; kind < 3; ++kind) {
        const TwilightEvents& e = sky.twilights[kind];
        const auto twilight = static_cast<TwilightKind>(kind);
        t +=
            WithoutTrailingSpaces(
                kIndent + platform::ToQString(DawnWord(twilight)).leftJustified(kDawnWidth) +
                QLatin1Char(' ') + EventText(d, e.dawn).leftJustified(8) + QStringLiteral("     ") +
                platform::ToQString(DuskWord(twilight)).leftJustified(kDuskWidth) +
                QLatin1Char(' ') + EventText(d, e.dusk)) +
            QLatin1Char('\n');
    }
    const std::pair<std::string_view, const LightHours*> hours[2] = {
        {BlueHourWord, &sky.blueHour}, {GoldenHourWord, &sky.goldenHour}};
    for (const auto& [word, light] : hours)
        t += WithoutTrailingSpaces(kIndent + platform::ToQString(word).leftJustified(kDawnWidth) +
                                   QLatin1Char(' ') +
                                   SpanText(d, light->morning).leftJustified(kSpanWidth) +
                                   QStringLiteral("     ") + SpanText(d, light->evening)) +
             QLatin1Char('\n');
    return t;
}

// Under the moon's line: its rise, transit and set.
QString MoonEventsText(const DaySheet& d) {
    const DaySky& sky = d.sky;
    const std::pair<std::string_view, const SkyEvent*> rows[3] = {
        {MoonriseWord, &sky.moonrise},
        {MoonTransitWord, &sky.moonTransit},
        {MoonsetWord, &sky.moonset},
    };
    QString t;
    for (const auto& [label, event] : rows)
        t += kIndent + platform::ToQString(label).leftJustified(kMoonEventWidth) +
             EventText(d, *event) + QLatin1Char('\n');
    return t;
}

// A heading, then the instants two by two: "  Pleine lune       22/06/2024 03:07     ...".
QString InstantsText(const QString& heading, const QString (&names)[4],
                     const WallTime (&locals)[4]) {
    QString t = heading + QLatin1Char('\n');
    for (int row = 0; row < 2; ++row) {
        const int left = 2 * row;
        t += QStringLiteral("  ") + names[left].leftJustified(kInstantWidth) + QLatin1Char(' ') +
             ShortMinute(locals[left]) + QStringLiteral("     ") +
             names[left + 1].leftJustified(kInstantWidth) + QLatin1Char(' ') +
             ShortMinute(locals[left + 1]) + QLatin1Char('\n');
    }
    return t;
}

// The next phases and the year's seasons, named for the place's hemisphere.
QString PhasesAndSeasonsText(const DaySheet& d) {
    QString names[4];
    WallTime locals[4];
    for (int i = 0; i < 4; ++i) {
        names[i] = platform::ToQString(d.sky.nextPhases[i].name);
        locals[i] = d.LocalTime(d.sky.nextPhases[i].ut);
    }
    QString t = InstantsText(platform::ToQString(NextPhasesWord), names, locals);
    for (int i = 0; i < 4; ++i) {
        names[i] = SeasonNameText(d.sky.seasons[i], d);
        locals[i] = d.LocalTime(d.sky.seasons[i].ut);
    }
    const QString heading =
        platform::ToQString(SeasonsHeading(d.sky.seasonsYear, d.place.hemisphere()));
    return t + InstantsText(heading, names, locals) + QLatin1Char('\n');
}

QString JsonDay(const DaySheet& d) {
    QString o =
        QStringLiteral("{\"date\": \"%1\", \"instant\": \"%2\", \"instant_tdatetime\": %3,\n")
            .arg(IsoDate(d.date), IsoDateTime(d.instant), Number(d.instant.ToTDateTime()));
    o += QStringLiteral(" \"latitude\": %1, \"longitude_east\": %2, \"utc_offset_minutes\": %3,\n")
             .arg(Number(Latitude(d)), Number(LongitudeEast(d)))
             .arg(UtcOffsetMinutes(d));
    for (int i = 0; i < 3; ++i)
        o += QStringLiteral(" \"%1\": ").arg(QLatin1String(kEventKeys[i])) +
             (i == 1 ? JsonNoon(d) : JsonEvent(d, d.daylight.events[i])) + QLatin1String(",\n");
    o += QStringLiteral(" \"polar\": %1,\n").arg(JsonPolar(d.daylight.polar));
    // The JSON keeps the astronomy library's own message: scripts compare it.
    o += QStringLiteral(" \"sun_error\": %1,\n")
             .arg(d.daylight.crossesNeitherWay()
                      ? JsonString(QString::fromLatin1(E_NoRiseSet().what()))
                      : QStringLiteral("null"));
    o += JsonSunSky(d);
    o += QStringLiteral(" \"week\": %1, \"days_elapsed\": %2, \"days_remaining\": %3,\n")
             .arg(d.week)
             .arg(d.daysElapsed)
             .arg(d.daysRemaining);
    o += QStringLiteral(" \"sun\": {%1},\n").arg(Position(d.sun));
    o +=
        QStringLiteral(" \"moon\": {%1, \"phase_angle\": %2, \"age_days\": %3, "
                       "\"illuminated_fraction\": %4, \"phase_octant\": %5, \"phase_name\": %6},\n")
            .arg(Position(d.moon), Number(static_cast<double>(d.phaseAngle)),
                 Number(static_cast<double>(d.moonAge)),
                 Number(static_cast<double>(d.illuminatedFraction)))
            .arg(static_cast<int>(d.phaseOctant))
            .arg(JsonString(platform::ToQString(d.phaseName)));
    o += JsonMoonSky(d);
    o += JsonEclipses(d);
    o += QStringLiteral(" \"easter\": \"%1\", \"region\": \"%2\",\n \"holidays\": [")
             .arg(IsoDate(d.easter), RegionIdText(d.region));
    for (std::size_t i = 0; i < d.holidays.size(); ++i) {
        o += QStringLiteral("%1{\"name\": %2, \"date\": \"%3\"")
                 .arg(i ? QStringLiteral(", ") : QString(), JsonString(HolidayName(d.holidays[i])),
                      IsoDate(d.holidays[i].date));
        if (d.holidays[i].regional)
            o += QStringLiteral(", \"region\": \"%1\"").arg(RegionIdText(d.region));
        o += QLatin1Char('}');
    }
    o += QStringLiteral("],\n \"name_days\": %1}").arg(JsonString(platform::ToQString(d.nameDays)));
    return o;
}

} // namespace

QString UtcStamp(TDateTime ut) {
    const double whole = std::floor(ut);
    const long long centis = std::llround((ut - whole) * 8640000.0);
    const UtInstant at = UtInstant::FromTDateTime(whole).AddMilliseconds(centis * 10);
    return IsoDateTime(at) + QLatin1Char('.') +
           QStringLiteral("%1Z").arg(centis % 100, 2, 10, QLatin1Char('0'));
}

QString FormatText(const DaySheet& d, const QString& city) {
    const QLocale fr(QLocale::French, QLocale::France);
    QString t;
    t += QStringLiteral("Ephéméride : %1\n")
             .arg(fr.toString(ToQDate(d.date), QStringLiteral("dddd d MMMM yyyy")));
    const QString position = QStringLiteral("%1, %2 (%3)")
                                 .arg(Dms(Latitude(d), 'N', 'S'), Dms(LongitudeEast(d), 'E', 'O'),
                                      Offset(UtcOffsetMinutes(d)));
    const QString name = city.trimmed();
    t +=
        (name.isEmpty() ? position
                        : QStringLiteral("%1 : %2").arg(platform::EscapeControls(name), position)) +
        QStringLiteral("\n\n");
    t += QStringLiteral("Fête à souhaiter : %1\n\n").arg(platform::ToQString(d.nameDays));
    t += QLatin1String("Soleil :");
    const SunOfDay& sun = d.daylight;
    // A polar day or night is said in place of the sunrise and sunset.
    const QString polar = platform::ToQString(PolarDayName(sun.polar));
    if (!polar.isEmpty())
        t += QStringLiteral("  %1  %2 %3")
                 .arg(polar, platform::ToQString(kEventLabels[1]), LocalClockText(d, sun.noon()));
    else
        for (int i = 0; i < 3; ++i) {
            const SkyEvent& e = sun.events[i];
            t += QStringLiteral("  %1 %2").arg(platform::ToQString(kEventLabels[i]),
                                               e.occurs() ? LocalClockText(d, e)
                                                          : QStringLiteral("—"));
        }
    t += QLatin1Char('\n');
    if (sun.crossesNeitherWay())
        t += QStringLiteral("         (%1)\n").arg(platform::ToQString(SunMissesHorizonText));
    t += SunSkyText(d);
    t += QStringLiteral("Lune :    %1, âge %2 jours, éclairée à %3 %\n")
             .arg(platform::ToQString(d.phaseName), Fixed(static_cast<double>(d.moonAge), 1),
                  Fixed(static_cast<double>(d.illuminatedFraction) * 100, 0));
    t += MoonEventsText(d);
    t += QStringLiteral("Calculs : semaine N° %1, jours écoulés %2, jours restants %3\n\n")
             .arg(d.week)
             .arg(d.daysElapsed)
             .arg(d.daysRemaining);
    t += PhasesAndSeasonsText(d);
    t += EclipsesText(d);
    t += QStringLiteral("Jours fériés %1").arg(d.date.year);
    if (d.region != DefaultRegion)
        t += QStringLiteral(" (%1)").arg(platform::ToQString(RegionName(d.region)));
    t += QLatin1Char('\n');
    // The movable feasts on the left, the region's own under them after a blank line; the fixed
    // days on the right.
    QStringList left, right, regional;
    for (const SheetHoliday& h : d.holidays) {
        const QString cell =
            QStringLiteral("%1 %2").arg(HolidayName(h), -20).arg(ShortDate(h.date));
        (h.regional ? regional : h.movable ? left : right) << cell;
    }
    if (!regional.isEmpty())
        left << QString() << regional;
    if (d.holidays.empty())
        t += QStringLiteral("  aucun\n");
    for (qsizetype row = 0; row < std::max(left.size(), right.size()); ++row) {
        t += WithoutTrailingSpaces(
                 QStringLiteral("  %1  %2").arg(left.value(row), -41).arg(right.value(row))) +
             QLatin1Char('\n');
    }
    return t;
}

QString FormatJson(const DaySheet& day, int index, int count) {
    if (count == 1)
        return JsonDay(day) + QLatin1Char('\n');
    return (index == 0 ? QStringLiteral("[\n") : QStringLiteral(",\n")) + JsonDay(day) +
           (index + 1 == count ? QStringLiteral("\n]\n") : QString());
}

} // namespace almanix::sheet
