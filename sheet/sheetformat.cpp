#include "sheetformat.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "astro/riseset.h"
#include "platform/qtdates.h"
#include "platform/quotedtext.h"

namespace almanix::sheet {
namespace {

const char* const kEventKeys[3] = {"sunrise", "solar_noon", "sunset"};
const char* const kEventLabels[3] = {"Lever", "Maxi", "Coucher"};

// What the sheet says when the sun misses one of its events that day.
QString NoSunEventText() {
    return QStringLiteral("le soleil ne franchit pas l'horizon ce jour-là");
}

bool AnySunEventMissing(const DaySheet& d) {
    for (const SunEvent& e : d.sunEvents)
        if (e.status == SunEventStatus::NoEvent)
            return true;
    return false;
}

// The wall-clock time of a sun event, "HH:MM:SS" (seconds truncated).
QString LocalClockText(const SunEvent& e) {
    return ToQTime(e.local).toString(QStringLiteral("HH:mm:ss"));
}

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString RegionIdText(Region region) {
    return FromUtf8(RegionId(region));
}

// A holiday's name without the sheet's trailing " : ".
QString HolidayName(const SheetHoliday& h) {
    QString s = FromUtf8(h.label);
    if (s.endsWith(QLatin1String(" : ")))
        s.chop(3);
    return s;
}

QString Number(double value, int significant) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*g", significant, value);
    return QString::fromLatin1(buffer);
}

QString Fixed(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return QString::fromLatin1(buffer);
}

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

QString IsoDate(const CalendarDate& d) {
    return ToQDate(d).toString(QStringLiteral("yyyy-MM-dd"));
}

// "YYYY-MM-DDTHH:MM:SS" of a wall-clock or UT time, as it is: no time zone applies.
QString IsoDateTime(DateTime t) {
    return ToQDate(t).toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('T') +
           ToQTime(t).toString(QStringLiteral("HH:mm:ss"));
}

QString ShortDate(const CalendarDate& d) {
    return ToQDate(d).toString(QStringLiteral("dd/MM/yyyy"));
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
        .arg(Number(static_cast<double>(p.EclipticLongitude), 12),
             Number(static_cast<double>(p.EclipticLatitude), 12),
             Number(static_cast<double>(p.Distance), 12),
             Number(static_cast<double>(p.RightAscension), 12),
             Number(static_cast<double>(p.Declination), 12));
}

double Latitude(const DaySheet& d) {
    return static_cast<double>(d.place.latitude);
}

// The sheet counts longitude east-positive, the astronomy west-positive.
double LongitudeEast(const DaySheet& d) {
    return static_cast<double>(-d.place.longitude);
}

int UtcOffsetMinutes(const DaySheet& d) {
    return d.utOffsetSeconds / 60;
}

QString JsonDay(const DaySheet& d) {
    QString o =
        QStringLiteral("{\"date\": \"%1\", \"instant\": \"%2\", \"instant_tdatetime\": %3,\n")
            .arg(IsoDate(d.date), IsoDateTime(d.instant), Number(d.instant.ToTDateTime(), 17));
    o += QStringLiteral(" \"latitude\": %1, \"longitude_east\": %2, \"utc_offset_minutes\": %3,\n")
             .arg(Fixed(Latitude(d), 6), Fixed(LongitudeEast(d), 6))
             .arg(UtcOffsetMinutes(d));
    for (int i = 0; i < 3; ++i) {
        o += QStringLiteral(" \"%1\": ").arg(QLatin1String(kEventKeys[i]));
        const SunEvent& e = d.sunEvents[i];
        if (e.status == SunEventStatus::Found) {
            o += QStringLiteral("{\"ut_tdatetime\": %1, \"ut\": \"%2\", \"local\": \"%3\"}")
                     .arg(Number(e.ut, 17), UtcStamp(e.ut), LocalClockText(e));
        } else {
            o += QLatin1String("null");
        }
        o += QLatin1String(",\n");
    }
    // The JSON keeps the astronomy library's own message: scripts compare it.
    o += QStringLiteral(" \"sun_error\": %1,\n")
             .arg(AnySunEventMissing(d) ? JsonString(QString::fromLatin1(E_NoRiseSet().what()))
                                        : QStringLiteral("null"));
    o += QStringLiteral(" \"week\": %1, \"days_elapsed\": %2, \"days_remaining\": %3,\n")
             .arg(d.week)
             .arg(d.daysElapsed)
             .arg(d.daysRemaining);
    o += QStringLiteral(" \"sun\": {%1},\n").arg(Position(d.sun));
    o +=
        QStringLiteral(" \"moon\": {%1, \"phase_angle\": %2, \"age_days\": %3, "
                       "\"illuminated_fraction\": %4, \"phase_octant\": %5, \"phase_name\": %6},\n")
            .arg(Position(d.moon), Number(static_cast<double>(d.phaseAngle), 12),
                 Number(static_cast<double>(d.moonAge), 12),
                 Number(static_cast<double>(d.illuminatedFraction), 12))
            .arg(static_cast<int>(d.phaseOctant))
            .arg(JsonString(FromUtf8(d.phaseName)));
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
    o += QStringLiteral("],\n \"name_days\": %1}").arg(JsonString(FromUtf8(d.nameDays)));
    return o;
}

} // namespace

QString UtcStamp(TDateTime ut) {
    const double whole = std::floor(ut);
    const long long centis = std::llround((ut - whole) * 8640000.0);
    const DateTime at = DateTime::FromTDateTime(whole).AddMilliseconds(centis * 10);
    return IsoDateTime(at) + QLatin1Char('.') +
           QStringLiteral("%1Z").arg(centis % 100, 2, 10, QLatin1Char('0'));
}

QString FormatText(const DaySheet& d, const QString& city) {
    const QLocale fr(QLocale::French, QLocale::France);
    QString t;
    t += QStringLiteral("Ephéméride : %1\n")
             .arg(fr.toString(ToQDate(d.date), QStringLiteral("dddd d MMMM yyyy")));
    t += QStringLiteral("%1 : %2, %3 (%4)\n\n")
             .arg(platform::EscapeControls(city), Dms(Latitude(d), 'N', 'S'),
                  Dms(LongitudeEast(d), 'E', 'O'), Offset(UtcOffsetMinutes(d)));
    t += QStringLiteral("Fête à souhaiter : %1\n\n").arg(FromUtf8(d.nameDays));
    t += QLatin1String("Soleil :");
    for (int i = 0; i < 3; ++i) {
        const SunEvent& e = d.sunEvents[i];
        t += QStringLiteral("  %1 %2").arg(QLatin1String(kEventLabels[i]),
                                           e.status == SunEventStatus::Found ? LocalClockText(e)
                                                                             : QStringLiteral("—"));
    }
    t += QLatin1Char('\n');
    if (AnySunEventMissing(d))
        t += QStringLiteral("         (%1)\n").arg(NoSunEventText());
    t += QStringLiteral("Lune :    %1, âge %2 jours, éclairée à %3 %\n")
             .arg(FromUtf8(d.phaseName), Fixed(static_cast<double>(d.moonAge), 1),
                  Fixed(static_cast<double>(d.illuminatedFraction) * 100, 0));
    t += QStringLiteral("Calculs : semaine N° %1, jours écoulés %2, jours restants %3\n\n")
             .arg(d.week)
             .arg(d.daysElapsed)
             .arg(d.daysRemaining);
    t += QStringLiteral("Jours fériés %1").arg(d.date.year);
    if (d.region != DefaultRegion)
        t += QStringLiteral(" (%1)").arg(FromUtf8(RegionName(d.region)));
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
        QString line = QStringLiteral("  %1  %2").arg(left.value(row), -41).arg(right.value(row));
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        t += line + QLatin1Char('\n');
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
