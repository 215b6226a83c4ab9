// The day model (almanac/daysheet.h) against the day-sheet window: for a table of moments,
// places and time zones, the model gives every value the window computes and shows.

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

#include "almanac/daysheet.h"
#include "almanac/holidays.h"
#include "almanac/namedays.h"
#include "almanac/phasenames.h"
#include "almanac/position.h"
#include "app/preferences.h"
#include "ephemeris/daysheetformat.h"
#include "ephemeris/daysheetwindow.h"
#include "ephemeris/sunevents.h"
#include "lunar/mooncomp.h"
#include "platform/clock.h"
#include "platform/systemzone.h"
#include "support/fixedclock.h"
#include "support/scopedtimezone.h"
#include "ui/errorbox.h"

namespace almanix {
namespace {

struct Moment {
    const char* zone;
    QDate date;
    QTime time;
    int latDeg, latMin, lonDeg, lonMin; // as the preferences keep them (longitude west-positive)
};

const Moment kMoments[] = {
    {"Europe/Paris", {2024, 6, 21}, {10, 0}, 48, 50, -2, 20},
    {"Europe/Paris", {2024, 12, 21}, {10, 0}, 48, 50, -1, 40},
    {"Europe/Paris", {2024, 3, 31}, {1, 30}, 48, 50, -2, 20},  // the night summer time begins
    {"Europe/Paris", {2024, 10, 27}, {2, 30}, 48, 50, -2, 20}, // shown twice: the first time
    {"Europe/Paris", {2024, 12, 31}, {23, 59, 59}, 45, 45, -4, 50},
    {"Europe/Paris", {2025, 1, 1}, {0, 0, 30}, 45, 45, -4, 50},
    {"Europe/Paris", {2000, 2, 29}, {12, 0}, 48, 50, -2, 20},
    {"Europe/Oslo", {2024, 6, 21}, {10, 0}, 70, 0, -20, 0},    // midnight sun
    {"Europe/Oslo", {2024, 12, 21}, {10, 0}, 69, 39, -18, 57}, // polar night
    {"Europe/Paris", {2024, 12, 21}, {10, 0}, 67, 0, -1, 40},  // no noon at the true horizon
    {"Asia/Tokyo", {2024, 6, 21}, {12, 0}, 35, 41, -139, 41},
    {"Asia/Tokyo", {2024, 3, 20}, {23, 59}, 35, 41, -139, 41},
    {"Australia/Sydney", {2024, 10, 6}, {8, 0}, -33, 52, -151, 13},
    {"America/New_York", {2024, 1, 15}, {18, 30, 15}, 40, 42, 74, 0},
    {"America/New_York", {2024, 11, 3}, {1, 30}, 40, 42, 74, 0},
    {"Asia/Kathmandu", {2024, 9, 1}, {6, 0}, 27, 42, -85, 18},
    {"Pacific/Chatham", {2025, 4, 6}, {12, 0}, -43, 57, 176, 33},
    {"UTC", {2025, 3, 20}, {0, 0}, 0, 0, 0, 0},
    {"Antarctica/McMurdo", {2024, 6, 21}, {12, 0}, -77, 51, -166, 40},
};

std::string Trace(const Moment& m) {
    return std::string(m.zone) + " " + m.date.toString(Qt::ISODate).toStdString() + " " +
           m.time.toString().toStdString();
}

Preferences PlaceOf(const Moment& m) {
    Preferences prefs;
    prefs.latitudeDeg = m.latDeg;
    prefs.latitudeMin = m.latMin;
    prefs.longitudeDeg = m.lonDeg;
    prefs.longitudeMin = m.lonMin;
    return prefs;
}

DaySheet ModelOf(const Preferences& prefs) {
    const Place place{DegreesMinutesToDecimal(prefs.latitudeDeg, prefs.latitudeMin),
                      DegreesMinutesToDecimal(prefs.longitudeDeg, prefs.longitudeMin)};
    const std::optional<DaySheet> sheet =
        ComputeDaySheet(UtOf(appClock().now()), place, platform::SystemZone());
    EXPECT_TRUE(sheet.has_value());
    return sheet.value_or(DaySheet{});
}

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

class WindowAndModel : public ::testing::Test {
protected:
    void SetUp() override {
        setAppClock(&clock_);
        ui::SetErrorBox([](QWidget*, const QString&) {});
    }
    void TearDown() override {
        if (DaySheetWindow* sheet = DaySheetWindow::instance()) {
            sheet->close();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        ui::SetErrorBox({});
        setAppClock(nullptr);
    }

    FixedClock clock_{QDateTime()};
};

// The values as the window's code computes them: the clock's local TDateTime and its midnight,
// the sun events of LocalSunEvent, and the holiday, name-day, week and moon functions.
TEST_F(WindowAndModel, TheModelGivesWhatTheWindowComputes) {
    for (const Moment& m : kMoments) {
        SCOPED_TRACE(Trace(m));
        testing::ScopedTimeZone tz(m.zone);
        clock_.set(QDateTime(m.date, m.time));
        const Preferences prefs = PlaceOf(m);
        const DaySheet model = ModelOf(prefs);

        const TDateTime now = Now();
        const TDateTime today = Date();
        const QDate day = FromTDateTime(today).date();
        EXPECT_EQ(model.instant.ToTDateTime(), now);
        EXPECT_EQ(ToQDate(model.date), day);

        const Extended latitude = DegreesMinutesToDecimal(prefs.latitudeDeg, prefs.latitudeMin);
        const Extended longitude = DegreesMinutesToDecimal(prefs.longitudeDeg, prefs.longitudeMin);
        const TSolarEvent kinds[3] = {seRise, seTransit, seSet};
        for (int i = 0; i < 3; ++i) {
            const std::optional<QTime> shown = LocalSunEvent(kinds[i], day, latitude, longitude);
            const SunEvent& event = model.sunEvents[i];
            EXPECT_EQ(event.kind, kinds[i]);
            ASSERT_EQ(event.status == SunEventStatus::Found, shown.has_value()) << i;
            if (shown) {
                EXPECT_EQ(ToQTime(event.local), *shown) << i;
            }
        }

        const auto year = static_cast<std::uint16_t>(day.year());
        const auto movable = MovableFeasts(EasterSunday(year));
        const auto fixed = FixedHolidays(year);
        for (int i = 0; i < 13; ++i) {
            const Holiday& h = i < 5 ? movable[i] : fixed[i - 5];
            EXPECT_EQ(model.holidays[i].label, h.label);
            EXPECT_EQ(ToQDate(model.holidays[i].date), FromTDateTime(h.date).date()) << h.label;
        }
        EXPECT_EQ(model.daysElapsed, DaysElapsed(today));
        EXPECT_EQ(model.daysRemaining, DaysRemaining(today));
        EXPECT_EQ(model.week, WeekOfYear(today));
        EXPECT_EQ(model.nameDays, NameDays(day.day(), day.month()));
        EXPECT_EQ(model.phaseName, MoonPhaseName(PhaseOctant(today)));
        EXPECT_EQ(model.phaseAngle, MoonPhaseAngle(now));
    }
}

// The same values in the window itself, laid out as it lays them out.
TEST_F(WindowAndModel, TheWindowShowsTheModel) {
    for (const Moment& m : kMoments) {
        SCOPED_TRACE(Trace(m));
        testing::ScopedTimeZone tz(m.zone);
        clock_.set(QDateTime(m.date, m.time));
        const Preferences prefs = PlaceOf(m);
        const DaySheet model = ModelOf(prefs);
        DaySheetWindow* window = DaySheetWindow::showFor(prefs);
        auto field = [window](int n) {
            return window->findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(n))->text();
        };

        EXPECT_EQ(window->windowTitle(),
                  QStringLiteral("Ephéméride : ") + LongDateText(ToQDate(model.date)));
        for (int i = 0; i < 13; ++i)
            EXPECT_EQ(field(1 + i), ShortDateText(ToQDate(model.holidays[i].date))) << i;
        EXPECT_EQ(field(14), QString::number(model.daysElapsed));
        EXPECT_EQ(field(15), QString::number(model.daysRemaining));
        for (int i = 0; i < 3; ++i) {
            const SunEvent& e = model.sunEvents[i];
            EXPECT_EQ(field(16 + i), e.status == SunEventStatus::Found
                                         ? LongTimeText(ToQTime(e.local))
                                         : DaySheetWindow::noEventText())
                << i;
        }
        EXPECT_EQ(field(19), QString::number(model.week));
        EXPECT_EQ(window->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->toPlainText(),
                  FromUtf8(model.nameDays));
        const TMoon* moon = window->findChild<TMoon*>(QStringLiteral("Moon1"));
        EXPECT_EQ(moon->Date(), model.instant.ToTDateTime());
        EXPECT_EQ(moon->toolTip(), FromUtf8(model.phaseName));
    }
}

} // namespace
} // namespace almanix
