// SPDX-License-Identifier: GPL-3.0-or-later
// The day sheet's sky as JSON and as French text, from the day model.

#include "sheetformat.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include "astro/seasons.h"
#include "astro/twilight.h"
#include "lunar/moonphases.h"
#include "platform/qtdates.h"
#include "support/places.h"
#include "tests/support/cet2024.h"

using namespace almanix;
using namespace almanix::sheet;

namespace {

struct Day {
    const char* what;
    CalendarDate date;
    Place place;
    const TimeZone& zone;
};

const almanix::testing::Cet2024 kParisZone;
const FixedOffsetZone kSydneyZone(11 * 3600); // in summer time all year here
const FixedOffsetZone kHelsinkiSummer(3 * 3600);

const Day kParisSummer{
    "Paris, summer", {2024, 6, 21}, almanix::testing::kDefaultPosition, kParisZone};
const Day kSydney{"Sydney", {2024, 3, 20}, {-33.8688L, 151.2093L}, kSydneyZone};
const Day kNoMoonrise{
    "Paris, no moonrise", {2024, 6, 24}, almanix::testing::kDefaultPosition, kParisZone};
const Day kParisSpring{
    "Paris, spring", {2024, 3, 20}, almanix::testing::kDefaultPosition, kParisZone};
const Day kOulu{"65 N, midsummer", {2024, 6, 21}, {65, 25.5L}, kHelsinkiSummer};

DaySheet SheetOf(const Day& d) {
    const std::optional<DaySheet> sheet =
        ComputeDaySheet(ToUt(WallTime::FromCalendar(d.date), d.zone), d.place, d.zone);
    EXPECT_TRUE(sheet.has_value());
    return sheet.value_or(DaySheet{});
}

QJsonObject JsonOf(const DaySheet& s) {
    QJsonParseError error;
    const QString text = FormatJson(s, 0, 1);
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text.toStdString();
    return document.object();
}

QSet<QString> KeysOf(const QJsonObject& o) {
    const QStringList keys = o.keys();
    return {keys.begin(), keys.end()};
}

const QRegularExpression
    kUtStamp(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d\\dZ$"));
const QRegularExpression kClock(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"));
const QRegularExpression kMinute(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d$"));

// An event of the day: null where the model has none, else its UT instant in full, the same to
// the hundredth of a second, and its wall-clock time.
void ExpectEvent(const QJsonValue& v, const DaySheet& s, const SkyEvent& e,
                 const std::string& what) {
    ASSERT_EQ(v.isNull(), !e.occurs()) << what;
    if (v.isNull())
        return;
    const QJsonObject o = v.toObject();
    EXPECT_EQ(KeysOf(o), (QSet<QString>{"ut_tdatetime", "ut", "local"})) << what;
    EXPECT_EQ(o["ut_tdatetime"].toDouble(), e.ut) << what;
    EXPECT_EQ(o["ut"].toString(), UtcStamp(e.ut)) << what;
    EXPECT_TRUE(kUtStamp.match(o["ut"].toString()).hasMatch()) << what;
    EXPECT_TRUE(kClock.match(o["local"].toString()).hasMatch()) << what;
    EXPECT_EQ(o["local"].toString().toStdString(),
              ToQTime(s.LocalTime(e.ut)).toString("HH:mm:ss").toStdString())
        << what;
}

void ExpectInstant(const QJsonObject& o, TDateTime ut, WallTime local, const std::string& what) {
    EXPECT_EQ(o["ut_tdatetime"].toDouble(), ut) << what;
    EXPECT_EQ(o["ut"].toString(), UtcStamp(ut)) << what;
    EXPECT_TRUE(kMinute.match(o["local"].toString()).hasMatch()) << what;
    EXPECT_EQ(o["local"].toString(), ToQDate(local).toString(QStringLiteral("yyyy-MM-dd ")) +
                                         ToQTime(local).toString(QStringLiteral("HH:mm")))
        << what;
}

QStringList LinesOf(const QString& text) {
    return text.split(QLatin1Char('\n'));
}

} // namespace

TEST(SheetJson, SkyKeysShapesAndTheCoresValues) {
    for (const Day& d : {kParisSummer, kSydney, kNoMoonrise, kOulu}) {
        SCOPED_TRACE(d.what);
        const DaySheet s = SheetOf(d);
        const QJsonObject o = JsonOf(s);

        const QJsonObject twilight = o["twilight"].toObject();
        EXPECT_EQ(KeysOf(twilight), (QSet<QString>{"civil", "nautical", "astronomical"}));
        const char* kinds[3] = {"civil", "nautical", "astronomical"};
        for (int k = 0; k < 3; ++k) {
            const QJsonObject edges = twilight[QLatin1String(kinds[k])].toObject();
            EXPECT_EQ(KeysOf(edges), (QSet<QString>{"dawn", "dusk"}));
            ExpectEvent(edges["dawn"], s, s.sky.twilights[k].dawn, std::string(kinds[k]) + " dawn");
            ExpectEvent(edges["dusk"], s, s.sky.twilights[k].dusk, std::string(kinds[k]) + " dusk");
        }
        for (const auto& [key, hours] :
             {std::pair{"golden_hour", &s.sky.goldenHour}, {"blue_hour", &s.sky.blueHour}}) {
            const QJsonObject light = o[QLatin1String(key)].toObject();
            EXPECT_EQ(KeysOf(light), (QSet<QString>{"morning", "evening"})) << key;
            for (const auto& [half, span] :
                 {std::pair{"morning", &hours->morning}, {"evening", &hours->evening}}) {
                const QJsonObject edges = light[QLatin1String(half)].toObject();
                const std::string what = std::string(key) + " " + half;
                EXPECT_EQ(KeysOf(edges), (QSet<QString>{"start", "end"})) << what;
                ExpectEvent(edges["start"], s, span->start, what + " start");
                ExpectEvent(edges["end"], s, span->end, what + " end");
            }
        }
        ExpectEvent(o["moonrise"], s, s.sky.moonrise, "moonrise");
        ExpectEvent(o["moon_transit"], s, s.sky.moonTransit, "moon transit");
        ExpectEvent(o["moonset"], s, s.sky.moonset, "moonset");

        EXPECT_EQ(o["day_length_seconds"].toDouble(),
                  static_cast<double>(s.daylight.lengthSeconds));
        EXPECT_EQ(o["day_length_change_seconds"].toDouble(),
                  static_cast<double>(s.dayLengthChangeSeconds));
        EXPECT_EQ(o["solar_noon"]["altitude_deg"].toDouble(),
                  static_cast<double>(s.daylight.noonAltitude));
        EXPECT_TRUE(o["polar"].isNull());

        const PhaseSequence phases = NextPrincipalPhases(ToUt(s.instant, *s.zone));
        const QJsonArray next = o["next_phases"].toArray();
        ASSERT_EQ(next.size(), 4);
        const char* phaseNames[4] = {"Nouvelle lune", "Premier quartier", "Pleine lune",
                                     "Dernier quartier"};
        for (int i = 0; i < 4; ++i) {
            const QJsonObject p = next[i].toObject();
            EXPECT_EQ(KeysOf(p), (QSet<QString>{"name", "ut_tdatetime", "ut", "local"}));
            EXPECT_EQ(p["name"].toString(),
                      QString::fromUtf8(phaseNames[static_cast<std::size_t>(phases[i].phase)]));
            ExpectInstant(p, phases[i].instant, s.LocalTime(s.sky.nextPhases[i].ut), "phase");
        }

        const Seasons seasons = SeasonsOfYear(2024);
        const TDateTime instants[4] = {seasons.marchEquinox, seasons.juneSolstice,
                                       seasons.septemberEquinox, seasons.decemberSolstice};
        const char* northern[4] = {"Printemps", "Été", "Automne", "Hiver"};
        const char* southern[4] = {"Automne", "Hiver", "Printemps", "Été"};
        const QJsonArray year = o["seasons"].toArray();
        ASSERT_EQ(year.size(), 4);
        for (int i = 0; i < 4; ++i) {
            const QJsonObject season = year[i].toObject();
            EXPECT_EQ(KeysOf(season),
                      (QSet<QString>{"name", "southern_name", "ut_tdatetime", "ut", "local"}));
            EXPECT_EQ(season["name"].toString(), QString::fromUtf8(northern[i]));
            EXPECT_EQ(season["southern_name"].toString(), QString::fromUtf8(southern[i]));
            ExpectInstant(season, instants[i], s.LocalTime(s.sky.seasons[i].ut), northern[i]);
        }
    }

    // The Paris evening: the civil dusk is the core's of the UT day; no astronomical night.
    const QJsonObject paris = JsonOf(SheetOf(kParisSummer));
    const SunSky sun =
        SunSkyOfDay(UtInstant::FromTDateTime(45464), almanix::testing::kDefaultPosition);
    EXPECT_EQ(paris["twilight"]["civil"]["dusk"]["ut_tdatetime"].toDouble(),
              sun.twilights[IndexOf(TwilightKind::Civil)].dusk.ut);
    EXPECT_TRUE(paris["twilight"]["astronomical"]["dawn"].isNull());
    EXPECT_TRUE(paris["twilight"]["astronomical"]["dusk"].isNull());
    EXPECT_TRUE(JsonOf(SheetOf(kNoMoonrise))["moonrise"].isNull());
    const QJsonObject oulu = JsonOf(SheetOf(kOulu));
    for (const char* kind : {"civil", "nautical", "astronomical"})
        EXPECT_TRUE(oulu["twilight"][QLatin1String(kind)]["dusk"].isNull()) << kind;
    // At 65 N the midsummer sun stays above -4 degrees: no blue hour, and the golden hour of the
    // evening runs into the morning's, with only the +6 degree crossings.
    for (const char* half : {"morning", "evening"})
        for (const char* edge : {"start", "end"})
            EXPECT_TRUE(oulu["blue_hour"][QLatin1String(half)][QLatin1String(edge)].isNull());
    EXPECT_TRUE(oulu["golden_hour"]["morning"]["start"].isNull());
    EXPECT_FALSE(oulu["golden_hour"]["morning"]["end"].isNull());
    EXPECT_FALSE(oulu["golden_hour"]["evening"]["start"].isNull());
    EXPECT_TRUE(oulu["golden_hour"]["evening"]["end"].isNull());
}

// Each number is the model's double to the last bit: the shortest text that reads back to it.
TEST(SheetJson, EveryNumberReadsBackAsTheModelsDouble) {
    for (const Day& d : {kParisSummer, kSydney, kOulu}) {
        SCOPED_TRACE(d.what);
        const DaySheet s = SheetOf(d);
        const QJsonObject o = JsonOf(s);
        EXPECT_EQ(o["instant_tdatetime"].toDouble(), s.instant.ToTDateTime());
        EXPECT_EQ(o["latitude"].toDouble(), static_cast<double>(s.place.latitude));
        EXPECT_EQ(o["longitude_east"].toDouble(), static_cast<double>(s.place.longitude));
        const char* events[3] = {"sunrise", "solar_noon", "sunset"};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(o[QLatin1String(events[i])]["ut_tdatetime"].toDouble(),
                      s.daylight.events[i].ut)
                << events[i];
        for (const auto& [key, body] : {std::pair{"sun", &s.sun}, {"moon", &s.moon}}) {
            const QJsonObject p = o[QLatin1String(key)].toObject();
            EXPECT_EQ(p["ecliptic_longitude"].toDouble(),
                      static_cast<double>(body->EclipticLongitude));
            EXPECT_EQ(p["ecliptic_latitude"].toDouble(),
                      static_cast<double>(body->EclipticLatitude));
            EXPECT_EQ(p["distance_km"].toDouble(), static_cast<double>(body->Distance));
            EXPECT_EQ(p["right_ascension"].toDouble(), static_cast<double>(body->RightAscension));
            EXPECT_EQ(p["declination"].toDouble(), static_cast<double>(body->Declination));
        }
        const QJsonObject moon = o["moon"].toObject();
        EXPECT_EQ(moon["phase_angle"].toDouble(), static_cast<double>(s.phaseAngle));
        EXPECT_EQ(moon["age_days"].toDouble(), static_cast<double>(s.moonAge));
        EXPECT_EQ(moon["illuminated_fraction"].toDouble(),
                  static_cast<double>(s.illuminatedFraction));
    }
    // Paris from the preferences' degrees and minutes: no longer cut to six decimals, nor the
    // sun's distance to the metre.
    DaySheet s = SheetOf(kParisSummer);
    s.place.latitude = 48 + 50 / 60.0;
    const QString text = FormatJson(s, 0, 1);
    EXPECT_TRUE(text.contains(QStringLiteral("\"latitude\": 48.833333333333336,")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\"distance_km\": 152021800.59941497,")))
        << text.toStdString();
}

TEST(SheetText, SkyLinesInFrench) {
    const struct {
        const Day& day;
        std::vector<const char*> lines;
    } cases[] = {
        {kParisSummer,
         {"          Durée du jour 16 h 10 min (−1 s)",
          "          Aube civile       05:04:36     Crépuscule civil        22:40:32",
          "          Aube nautique     04:03:56     Crépuscule nautique     23:41:11",
          "          Aube astronomique —            Crépuscule astronomique —",
          "          Heure bleue       05:04:36 – 05:21:47     22:23:21 – 22:40:32",
          "          Heure dorée       05:21:47 – 06:37:13     21:07:55 – 22:23:21",
          "          Lever de la lune    22:14:22", "          Passage au méridien 00:51:11",
          "          Coucher de la lune  04:32:20", "Prochaines phases",
          "  Pleine lune       22/06/2024 03:07     Dernier quartier  28/06/2024 23:53",
          "  Nouvelle lune     06/07/2024 00:57     Premier quartier  14/07/2024 00:48",
          "Saisons 2024",
          "  Printemps         20/03/2024 04:06     Été               20/06/2024 22:50",
          "  Automne           22/09/2024 14:43     Hiver             21/12/2024 10:20"}},
        {kSydney,
         {"          Durée du jour 12 h 7 min (−2 min 7 s)",
          "          Aube astronomique 05:34:53     Crépuscule astronomique 20:29:35",
          "Saisons 2024 (hémisphère sud)",
          "  Automne           20/03/2024 14:06     Hiver             21/06/2024 07:50",
          "  Printemps         22/09/2024 23:43     Été               21/12/2024 20:20"}},
        {kNoMoonrise,
         {"          Durée du jour 16 h 10 min (−17 s)", "          Lever de la lune    —",
          "          Coucher de la lune  07:52:36"}},
        {kParisSpring, {"          Durée du jour 12 h 11 min (+3 min 37 s)"}},
        {kOulu,
         {"          Durée du jour 22 h 2 min (+14 s)",
          "          Aube civile       —            Crépuscule civil        —",
          "          Aube astronomique —            Crépuscule astronomique —",
          "          Heure bleue       —                       —",
          "          Heure dorée       — – 04:34:37            22:05:09 – —"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day.what);
        const QString text = FormatText(SheetOf(c.day), QStringLiteral("Ville"));
        const QStringList lines = LinesOf(text);
        for (const char* expected : c.lines)
            EXPECT_TRUE(lines.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                     << text.toStdString();
        for (const QString& line : lines)
            EXPECT_LE(line.size(), 80) << line.toStdString();
        // The sky comes in its order: sun, moon, then the phases and the seasons.
        const auto at = [&](const char* start) {
            for (qsizetype i = 0; i < lines.size(); ++i)
                if (lines[i].contains(QString::fromUtf8(start)))
                    return i;
            return qsizetype(-1);
        };
        EXPECT_LT(at("Soleil :"), at("Durée du jour"));
        EXPECT_LT(at("Aube astronomique"), at("Lune :"));
        EXPECT_LT(at("Lune :"), at("Lever de la lune"));
        EXPECT_LT(at("Coucher de la lune"), at("Calculs :"));
        EXPECT_LT(at("Calculs :"), at("Prochaines phases"));
        EXPECT_LT(at("Saisons"), at("Jours fériés"));
    }
}

// A place without a name is given by its coordinates alone.
TEST(SheetFormat, APlaceWithoutANameIsItsCoordinates) {
    const DaySheet s = SheetOf(kParisSpring);
    const QString named = LinesOf(FormatText(s, QStringLiteral("Paris")))[1];
    ASSERT_TRUE(named.startsWith(QStringLiteral("Paris : ")));
    for (const char* city : {"", "   ", "\u00A0"}) {
        SCOPED_TRACE(city);
        EXPECT_EQ(LinesOf(FormatText(s, QString::fromUtf8(city)))[1],
                  named.mid(QStringLiteral("Paris : ").size()));
    }
}

// The next eclipses from Bilbao on 1 August 2026: the sun's of 12 August total there, on the
// wall clock of summer time; the moon's of 28 August partial, the moon setting before its end.
TEST(SheetFormat, NextEclipsesAsJsonAndText) {
    const FixedOffsetZone summerTime(7200);
    const Day bilbao{"Bilbao", {2026, 8, 1}, {43.2630L, -2.9350L}, summerTime};
    const DaySheet s = SheetOf(bilbao);
    const QJsonObject o = JsonOf(s);
    const QSet<QString> event{"ut_tdatetime", "ut", "local"};

    const QJsonObject solar = o["next_solar_eclipse"].toObject();
    EXPECT_EQ(KeysOf(solar), (QSet<QString>{"kind", "name", "peak", "latitude", "longitude"}));
    EXPECT_EQ(solar["kind"].toString(), "total");
    EXPECT_EQ(solar["name"].toString(), "totale");
    EXPECT_EQ(KeysOf(solar["peak"].toObject()), event);

    const QJsonObject here = o["next_solar_eclipse_here"].toObject();
    EXPECT_EQ(KeysOf(here), (QSet<QString>{"kind", "name", "peak", "obscuration", "contacts"}));
    EXPECT_EQ(here["kind"].toString(), "total");
    EXPECT_EQ(here["obscuration"].toDouble(), 1.0);
    EXPECT_TRUE(here["peak"].toObject()["local"].toString().startsWith("2026-08-12 20:2"));
    const QJsonArray contacts = here["contacts"].toArray();
    const char* const names[] = {"Début", "Début de la totalité", "Maximum", "Fin de la totalité",
                                 "Fin"};
    ASSERT_EQ(contacts.size(), 5);
    for (qsizetype i = 0; i < contacts.size(); ++i) {
        const QJsonObject c = contacts[i].toObject();
        EXPECT_EQ(KeysOf(c), (QSet<QString>{"name", "event", "altitude_deg"}));
        EXPECT_EQ(c["name"].toString(), QString::fromUtf8(names[i]));
        EXPECT_EQ(KeysOf(c["event"].toObject()), event);
    }
    // The sun sets during the partial phase's end.
    EXPECT_LT(contacts[4].toObject()["altitude_deg"].toDouble(), 0);

    const QJsonObject lunar = o["next_lunar_eclipse"].toObject();
    EXPECT_EQ(KeysOf(lunar), (QSet<QString>{"kind", "name", "peak", "phases", "visible",
                                            "visibility_here", "minutes_visible_here"}));
    EXPECT_EQ(lunar["kind"].toString(), "partial");
    const QJsonObject phases = lunar["phases"].toObject();
    EXPECT_EQ(KeysOf(phases), (QSet<QString>{"penumbral", "partial", "total"}));
    EXPECT_EQ(KeysOf(phases["partial"].toObject()), (QSet<QString>{"start", "end"}));
    EXPECT_TRUE(phases["total"].isNull());
    EXPECT_TRUE(lunar["visible"].toBool());

    const QStringList lines = LinesOf(FormatText(s, QStringLiteral("Bilbao")));
    EXPECT_TRUE(lines.contains(QStringLiteral(
        "Prochaine éclipse de soleil visible ici : totale, 100 % du disque couvert")));
    const qsizetype lunarLine =
        lines.indexOf(QStringLiteral("Prochaine éclipse de lune : partielle, 28/08/2026 06:12"));
    ASSERT_GE(lunarLine, 0);
    EXPECT_EQ(lines.value(lunarLine + 1),
              QStringLiteral("          partiellement visible ici (185 min)"));
}

// How much of an eclipse of the moon the place sees, in the text and the JSON: from Paris the
// moon rises during 7 September 2025's total eclipse (97 of the partial phase's 210 minutes),
// it is down for all of 3 March 2026's and up for all of 20 December 2029's 214.
TEST(SheetFormat, HowMuchOfTheMoonsEclipseThePlaceSees) {
    const FixedOffsetZone summerTime(7200);
    const FixedOffsetZone winterTime(3600);
    struct Case {
        Day day;
        const char* line;
        const char* seen;
        bool upAtPeak;
        const char* visibility;
        int minutes;
    };
    const Case cases[] = {
        {{"Paris", {2025, 9, 1}, almanix::testing::kParis, summerTime},
         "Prochaine éclipse de lune : totale, 07/09/2025 20:11",
         "          partiellement visible ici (97 min)",
         false,
         "partly",
         97},
        {{"Paris", {2026, 2, 1}, almanix::testing::kParis, winterTime},
         "Prochaine éclipse de lune : totale, 03/03/2026 12:33",
         "          invisible ici",
         false,
         "invisible",
         0},
        {{"Paris", {2029, 12, 1}, almanix::testing::kParis, winterTime},
         "Prochaine éclipse de lune : totale, 20/12/2029 23:41",
         "          visible ici",
         true,
         "visible",
         214},
    };
    for (const Case& c : cases) {
        const DaySheet s = SheetOf(c.day);
        const QStringList lines = LinesOf(FormatText(s, QStringLiteral("Paris")));
        const qsizetype at = lines.indexOf(QString::fromUtf8(c.line));
        ASSERT_GE(at, 0) << c.line;
        EXPECT_EQ(lines.value(at + 1), QString::fromUtf8(c.seen)) << c.line;
        const QJsonObject lunar = JsonOf(s)["next_lunar_eclipse"].toObject();
        EXPECT_EQ(lunar["visible"].toBool(), c.upAtPeak) << c.line;
        EXPECT_EQ(lunar["visibility_here"].toString(), QLatin1String(c.visibility)) << c.line;
        EXPECT_EQ(lunar["minutes_visible_here"].toInt(), c.minutes) << c.line;
    }
}

// On the last supported day no eclipse follows: null, not an error.
TEST(SheetFormat, NoEclipseAfterTheLastDay) {
    const QJsonObject o =
        JsonOf(SheetOf({"last day", {9999, 12, 31}, almanix::testing::kParis, kParisZone}));
    for (const char* key :
         {"next_solar_eclipse", "next_solar_eclipse_here", "next_lunar_eclipse"}) {
        EXPECT_TRUE(o.contains(QLatin1String(key))) << key;
        EXPECT_TRUE(o[QLatin1String(key)].isNull()) << key;
    }
}
