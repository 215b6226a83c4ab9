// SPDX-License-Identifier: GPL-3.0-or-later
// The day-sheet window lays out the day model (almanac/daysheet.h), the one computation that
// almanix-sheet prints too. For a table of moments, places and time zones, the window opened on
// the clock shows the model of that instant, place and zone, value for value; and what it shows
// is the local day as Qt reads the clock, with the sun's UT times turned into local time by
// Qt's own zone rules.

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string_view>

#include "almanac/daysheet.h"
#include "almanac/holidays.h"
#include "almanac/namedays.h"
#include "almanac/phasenames.h"
#include "almanac/skywords.h"
#include "astro/calendar.h"
#include "astro/riseset.h"
#include "astro/sunday.h"
#include "ephemeris/daysheetformat.h"
#include "ephemeris/daysheetwindow.h"
#include "lunar/moonphase.h"
#include "platform/clock.h"
#include "platform/qtdates.h"
#include "platform/systemzone.h"
#include "settings/position.h"
#include "sheet/sheetformat.h"
#include "support/errorbox_recorder.h"
#include "support/fixedclock.h"
#include "support/scopedtimezone.h"
#include "ui/mooncomp.h"

namespace almanix {
namespace {

struct Moment {
    const char* zone;
    QDate date;
    QTime time;
    int latDeg, latMin, lonDeg, lonMin; // as the preferences keep them (longitude west-positive)
    Region region = DefaultRegion;
};

const Moment kMoments[] = {
    {"Europe/Paris", {2024, 6, 21}, {10, 0}, 48, 50, -2, 20},
    {"Europe/Paris", {2024, 12, 21}, {10, 0}, 48, 50, -1, 40},
    {"Europe/Paris", {2024, 12, 21}, {10, 0}, 48, 35, -7, 45, Region::AlsaceMoselle},
    {"Europe/Paris", {2024, 3, 31}, {1, 30}, 48, 50, -2, 20},  // the night summer time begins
    {"Europe/Paris", {2024, 10, 27}, {2, 30}, 48, 50, -2, 20}, // shown twice
    {"Europe/Paris", {2024, 12, 31}, {23, 59, 59}, 45, 45, -4, 50},
    {"Europe/Paris", {2025, 1, 1}, {0, 0, 30}, 45, 45, -4, 50},
    {"Europe/Paris", {2000, 2, 29}, {12, 0}, 48, 50, -2, 20},
    {"Europe/Oslo", {2024, 6, 21}, {10, 0}, 70, 0, -20, 0},    // midnight sun
    {"Europe/Oslo", {2024, 12, 21}, {10, 0}, 69, 39, -18, 57}, // polar night
    {"Europe/Paris", {2024, 12, 21}, {10, 0}, 67, 0, -1, 40},  // no noon at the true horizon
    {"UTC", {2024, 3, 18}, {10, 0}, 89, 59, -2, 20},           // rise and set days away
    {"UTC", {2026, 12, 13}, {10, 0}, 90, 0, 0, 0},             // the pole's polar night
    {"Asia/Tokyo", {2024, 6, 21}, {12, 0}, 35, 41, -139, 41},
    {"Asia/Tokyo", {2024, 3, 20}, {23, 59}, 35, 41, -139, 41},
    {"Australia/Sydney", {2024, 10, 6}, {8, 0}, -33, 52, -151, 13},
    {"Indian/Reunion", {2025, 12, 20}, {7, 0}, -20, -53, -55, -27, Region::LaReunion},
    {"America/New_York", {2024, 1, 15}, {18, 30, 15}, 40, 42, 74, 0},
    {"America/New_York", {2024, 11, 3}, {1, 30}, 40, 42, 74, 0},
    {"Asia/Kathmandu", {2024, 9, 1}, {6, 0}, 27, 42, -85, 18},
    {"Pacific/Chatham", {2025, 4, 6}, {12, 0}, -43, 57, 176, 33},
    {"UTC", {2025, 3, 20}, {0, 0}, 0, 0, 0, 0},
    {"Antarctica/McMurdo", {2024, 6, 21}, {12, 0}, -77, 51, -166, 40},
};

void PrintTo(const Moment& m, std::ostream* out) {
    *out << m.zone << " " << m.date.toString(Qt::ISODate).toStdString() << " "
         << m.time.toString().toStdString();
}

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Days from 1899-12-30, the TDateTime of a day's 00:00.
const QDate kDayZero(1899, 12, 30);

QDate QDateOf(TDateTime t) {
    return kDayZero.addDays(static_cast<qint64>(std::floor(t)));
}

// The sun event of the local calendar day `day`, computed on that day taken as the UT day, in
// the local time Qt gives the UT instant; the no-event mark when the sun does not cross.
// The classic event of the UT days around that falls in Qt's local day, in Qt's local time.
QString QtLocalSunTime(TSolarEvent kind, QDate day, const Place& place) {
    const auto utDay = static_cast<TDateTime>(kDayZero.daysTo(day));
    for (const TDateTime d : {utDay - 1, utDay, utDay + 1})
        if (const std::optional<TDateTime> ut =
                TryRiseTransitSet(kind, d, place.latitude, place.longitudeWest());
            ut && UtcFromTDateTime(*ut).toLocalTime().date() == day)
            return LongTimeText(UtcFromTDateTime(*ut).toLocalTime().time());
    return DaySheetWindow::noEventText();
}

// The window opened from the menu at one moment of the table, in its zone, at its place.
class WindowAndModel : public ::testing::TestWithParam<Moment> {
protected:
    void SetUp() override {
        const Moment& m = GetParam();
        m_zone.emplace(m.zone);
        setAppClock(&m_clock);
        m_clock.set(QDateTime(m.date, m.time));
        m_position = {m.latDeg, m.latMin, m.lonDeg, m.lonMin};
        m_window =
            DaySheetWindow::showFor(PlaceOf(m_position), QStringLiteral("Ville d'essai"), m.region);
        ASSERT_NE(m_window, nullptr);
    }
    void TearDown() override {
        if (DaySheetWindow* sheet = DaySheetWindow::instance()) {
            sheet->close();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        setAppClock(nullptr);
        m_zone.reset();
    }

    // The texts of field `name`Field and of its label `name`Label.
    QString Field(const QString& name) const {
        return m_window->findChild<QLineEdit*>(name + QStringLiteral("Field"))->text();
    }
    QString Label(const QString& name) const {
        return m_window->findChild<QLabel*>(name + QStringLiteral("Label"))->text();
    }
    // The i-th of the thirteen holidays of all France: the five movable feasts, then the fixed.
    static QString HolidayRow(int i) {
        return i < 5 ? QStringLiteral("movableFeast%1").arg(i + 1)
                     : QStringLiteral("fixedHoliday%1").arg(i - 4);
    }
    static constexpr const char* kSunFields[3] = {"sunrise", "solarNoon", "sunset"};
    QString Names() const {
        return m_window->findChild<QPlainTextEdit*>(QStringLiteral("nameDaysText"))->toPlainText();
    }
    const TMoon* Moon() const { return m_window->findChild<TMoon*>(QStringLiteral("moonPicture")); }

    std::optional<testing::ScopedTimeZone> m_zone;
    FixedClock m_clock{QDateTime()};
    testing::ErrorBoxRecorder m_recorder;
    const QStringList& m_errors = m_recorder.messages();
    Position m_position;
    DaySheetWindow* m_window = nullptr;
};

// One model, one call: the window shows ComputeDaySheet() of the clock's instant, the
// preferences' place and the session's zone, as almanix-sheet computes it for that instant.
TEST_P(WindowAndModel, TheWindowShowsTheModelOfTheClocksInstant) {
    const std::optional<DaySheet> model = ComputeDaySheet(
        UtOf(m_clock.now()), PlaceOf(m_position), platform::SystemZone(), GetParam().region);
    ASSERT_TRUE(model.has_value());

    EXPECT_EQ(m_window->windowTitle(),
              QStringLiteral("Ephéméride : ") + LongDateText(ToQDate(model->date)));
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(Label(HolidayRow(i)), FromUtf8(model->holidays[i].label)) << i;
        EXPECT_EQ(Field(HolidayRow(i)), ShortDateText(ToQDate(model->holidays[i].date))) << i;
    }
    EXPECT_EQ(Field(QStringLiteral("daysElapsed")), QString::number(model->daysElapsed));
    EXPECT_EQ(Field(QStringLiteral("daysRemaining")), QString::number(model->daysRemaining));
    const QString polar = FromUtf8(PolarDayName(model->daylight.polar));
    for (int i = 0; i < 3; ++i) {
        const SkyEvent& e = model->daylight.events[i];
        const bool found = e.status == EventStatus::Occurs;
        EXPECT_EQ(Field(QString::fromLatin1(kSunFields[i])),
                  found             ? LongTimeText(ToQTime(model->LocalTime(e.ut)))
                  : polar.isEmpty() ? DaySheetWindow::noEventText()
                                    : polar)
            << i;
    }
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(" ").toStdString();
    EXPECT_EQ(Field(QStringLiteral("weekNumber")), QString::number(model->week));
    EXPECT_EQ(Names(), FromUtf8(model->nameDays));
    EXPECT_EQ(m_window->findChild<QGroupBox*>(QStringLiteral("sunBox"))->title(),
              QStringLiteral("Soleil : Ville d'essai"));
    EXPECT_EQ(Moon()->Date(), model->instant.ToTDateTime());
    QString nextFullMoon;
    for (const PhaseTime& phase : model->sky.nextPhases)
        if (phase.phase == PrincipalPhase::FullMoon && nextFullMoon.isEmpty())
            nextFullMoon = ShortDateText(ToQDate(model->LocalTime(phase.ut)));
    EXPECT_EQ(Moon()->toolTip(),
              FromUtf8(model->phaseName) +
                  QStringLiteral("\nÉclairée à %1 %\nProchaine pleine lune : %2")
                      .arg(std::lround(static_cast<double>(model->illuminatedFraction) * 100))
                      .arg(nextFullMoon));
    EXPECT_EQ(Moon()->Rotation(),
              model->place.hemisphere() == Hemisphere::Southern ? rot_180 : rot_none);

    // The region's own holidays, after the thirteen.
    for (std::size_t i = 13; i < model->holidays.size(); ++i) {
        const QString holiday = QStringLiteral("regionalHoliday%1").arg(i - 12);
        EXPECT_TRUE(model->holidays[i].regional);
        EXPECT_EQ(Label(holiday), FromUtf8(model->holidays[i].label));
        EXPECT_EQ(Field(holiday), ShortDateText(ToQDate(model->holidays[i].date)));
    }
    EXPECT_EQ(m_window->findChild<QLineEdit*>(
                  QStringLiteral("regionalHoliday%1Field").arg(model->holidays.size() - 12)),
              nullptr);

    // The sky of the day: no error box for what does not happen.
    const DaySky& sky = model->sky;
    const auto eventText = [&model](const SkyEvent& e) {
        return e.occurs() ? LongTimeText(ToQTime(model->LocalTime(e.ut)))
                          : DaySheetWindow::noEventText();
    };
    const char* const kinds[3] = {"civil", "nautical", "astronomical"};
    for (int kind = 0; kind < 3; ++kind) {
        const QString name = QString::fromLatin1(kinds[kind]);
        EXPECT_EQ(Field(name + QStringLiteral("Dawn")), eventText(sky.twilights[kind].dawn))
            << kind;
        EXPECT_EQ(Field(name + QStringLiteral("Dusk")), eventText(sky.twilights[kind].dusk))
            << kind;
    }
    // The blue and golden hours, "start – end", a lone "—" where neither edge happens.
    const auto spanText = [&eventText](const DaySpan& span) {
        if (!span.start.occurs() && !span.end.occurs())
            return DaySheetWindow::noEventText();
        return eventText(span.start) + QStringLiteral(" – ") + eventText(span.end);
    };
    EXPECT_EQ(Field(QStringLiteral("blueHourMorning")), spanText(sky.blueHour.morning));
    EXPECT_EQ(Field(QStringLiteral("blueHourEvening")), spanText(sky.blueHour.evening));
    EXPECT_EQ(Field(QStringLiteral("goldenHourMorning")), spanText(sky.goldenHour.morning));
    EXPECT_EQ(Field(QStringLiteral("goldenHourEvening")), spanText(sky.goldenHour.evening));
    EXPECT_EQ(Field(QStringLiteral("moonrise")), eventText(sky.moonrise));
    EXPECT_EQ(Field(QStringLiteral("moonTransit")), eventText(sky.moonTransit));
    EXPECT_EQ(Field(QStringLiteral("moonset")), eventText(sky.moonset));
    // To the minute, with the year only where it isn't the day's (phases) or the seasons' one.
    const auto momentText = [](const WallTime& local, int year) {
        const QDate date = ToQDate(local);
        return date.toString(date.year() == year ? QStringLiteral("dd/MM")
                                                 : QStringLiteral("dd/MM/yyyy")) +
               QLatin1Char(' ') + ToQTime(local).toString(QStringLiteral("HH:mm"));
    };
    const int year = ToQDate(model->date).year();
    for (int i = 0; i < 4; ++i) {
        const QString phase = QStringLiteral("nextPhase%1").arg(i + 1);
        EXPECT_EQ(Label(phase), FromUtf8(sky.nextPhases[i].name) + QStringLiteral(" : "));
        EXPECT_EQ(Field(phase), momentText(model->LocalTime(sky.nextPhases[i].ut), year));
        const QString season = QStringLiteral("season%1").arg(i + 1);
        EXPECT_EQ(Label(season),
                  FromUtf8(SeasonNameAt(sky.seasons[i], model->place)) + QStringLiteral(" : "));
        EXPECT_EQ(Field(season), momentText(model->LocalTime(sky.seasons[i].ut), sky.seasonsYear));
    }
    EXPECT_TRUE(m_window->findChild<QGroupBox*>(QStringLiteral("seasonsBox"))
                    ->title()
                    .startsWith(QStringLiteral("Saisons %1").arg(sky.seasonsYear)));

    // The next eclipses, one line each from their peaks; the sun's moments one a line of its
    // tooltip, under its title and its obscuration, the moon's phases under its title.
    const DayEclipses& eclipses = model->eclipses;
    const auto toolTipLines = [this](const QString& name) {
        return m_window->findChild<QLineEdit*>(name + QStringLiteral("Field"))
            ->toolTip()
            .split(QLatin1Char('\n'));
    };
    if (const auto& here = eclipses.solarHere) {
        EXPECT_TRUE(Field(QStringLiteral("nextSolarEclipse"))
                        .startsWith(momentText(model->LocalTime(here->peak.ut), year) +
                                    QStringLiteral(", ") +
                                    FromUtf8(SolarEclipseKindWord(here->kind)) +
                                    QStringLiteral(", ")));
        const QStringList lines = toolTipLines(QStringLiteral("nextSolarEclipse"));
        EXPECT_EQ(lines.size(), 5 + (here->centralBegin ? 2 : 0));
        EXPECT_EQ(lines.value(0), FromUtf8(SolarEclipseTitle(here->kind)));
    } else {
        EXPECT_EQ(Field(QStringLiteral("nextSolarEclipse")), DaySheetWindow::noEventText());
    }
    if (const auto& lunar = eclipses.lunar) {
        const QString line = Field(QStringLiteral("nextLunarEclipse"));
        EXPECT_TRUE(
            line.startsWith(momentText(model->LocalTime(lunar->peak), year) + QStringLiteral(", ") +
                            FromUtf8(LunarEclipseKindWord(lunar->kind)) + QStringLiteral(", ")));
        EXPECT_TRUE(line.endsWith(FromUtf8(LunarEclipseSeenText(eclipses.lunarSeen))));
        const QStringList lines = toolTipLines(QStringLiteral("nextLunarEclipse"));
        EXPECT_EQ(lines.size(), 2 + (lunar->partial ? 1 : 0) + (lunar->total ? 1 : 0));
        EXPECT_EQ(lines.value(0), FromUtf8(LunarEclipseTitle(lunar->kind)));
    } else {
        EXPECT_EQ(Field(QStringLiteral("nextLunarEclipse")), DaySheetWindow::noEventText());
    }

    // The day's length as almanix-sheet writes it: "Durée du jour 16 h 10 min (−1 s)".
    const QString text = sheet::FormatText(*model, QStringLiteral("Ville d'essai"));
    const qsizetype at = text.indexOf(QStringLiteral("Durée du jour ")) + 14;
    EXPECT_EQ(Field(QStringLiteral("dayLength")),
              text.mid(at, text.indexOf(QLatin1Char('\n'), at) - at));
}

// The same windows against what Qt makes of the clock: its local day, the holidays, counts,
// week, name days and phase name of that day, and the sun's times in its local time.
TEST_P(WindowAndModel, TheWindowShowsQtsLocalDayAndLocalSunTimes) {
    const QDateTime local = m_clock.now().toLocalTime();
    const QDate day = local.date();
    const auto midnight = static_cast<TDateTime>(kDayZero.daysTo(day));
    const auto year = static_cast<std::uint16_t>(day.year());

    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("Ephéméride : ") + LongDateText(day));
    const auto movable = MovableFeasts(EasterSunday(year));
    const auto fixed = FixedHolidays(year);
    for (int i = 0; i < 13; ++i) {
        const Holiday& h = i < 5 ? movable[i] : fixed[i - 5];
        EXPECT_EQ(Label(HolidayRow(i)), FromUtf8(h.label));
        EXPECT_EQ(Field(HolidayRow(i)), ShortDateText(QDateOf(h.date))) << h.label;
    }
    EXPECT_EQ(Field(QStringLiteral("daysElapsed")), QString::number(DaysElapsed(midnight)));
    EXPECT_EQ(Field(QStringLiteral("daysRemaining")), QString::number(DaysRemaining(midnight)));
    const TSolarEvent kinds[3] = {seRise, seTransit, seSet};
    for (int i = 0; i < 3; ++i) {
        const QString field = Field(QString::fromLatin1(kSunFields[i]));
        const QString expected = QtLocalSunTime(kinds[i], day, PlaceOf(m_position));
        // A polar day or night is said in place of the missing sunrise and sunset; near the poles
        // the sun may cross the horizon where the classic formula finds no event (the core's
        // tests hold those crossings against Astronomy Engine).
        if (expected == DaySheetWindow::noEventText() &&
            (field == QStringLiteral("Jour polaire") || field == QStringLiteral("Nuit polaire") ||
             QTime::fromString(field, QStringLiteral("HH:mm:ss")).isValid()))
            continue;
        EXPECT_EQ(field, expected) << i;
    }
    EXPECT_EQ(Field(QStringLiteral("weekNumber")), QString::number(WeekOfYear(midnight)));
    EXPECT_EQ(Names(), QString::fromStdString(NameDays(day.day(), day.month())));
    EXPECT_EQ(Moon()->toolTip().section(QLatin1Char('\n'), 0, 0),
              FromUtf8(MoonPhaseName(PhaseOctant(midnight))));
    const TDateTime wallClock = midnight + local.time().msecsSinceStartOfDay() / 86400000.0;
    EXPECT_NEAR(Moon()->Date(), wallClock, 1e-8);
}

INSTANTIATE_TEST_SUITE_P(Moments, WindowAndModel, ::testing::ValuesIn(kMoments));

} // namespace
} // namespace almanix
