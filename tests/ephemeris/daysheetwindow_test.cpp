// SPDX-License-Identifier: GPL-3.0-or-later
#include "ephemeris/daysheetwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTimeZone>
#include <QToolButton>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "almanac/namedays.h"
#include "astro/riseset.h"
#include "ephemeris/daychartview.h"
#include "ephemeris/daysheetformat.h"
#include "ephemeris/yearchartview.h"
#include "platform/clock.h"
#include "platform/qtdates.h"
#include "platform/stdstring.h"
#include "platform/systemzone.h"
#include "settings/position.h"
#include "settings/preferences.h"
#include "support/darkpalette.h"
#include "support/errorbox_recorder.h"
#include "support/fixedclock.h"
#include "support/scopedtimezone.h"
#include "support/widgetchecks.h"
#include "ui/chartcolours.h"
#include "ui/errorbox.h"
#include "ui/mooncomp.h"

namespace almanix {
namespace {

class DaySheet : public ::testing::Test {
protected:
    // The dates and times below are written in the French formats.
    static void SetUpTestSuite() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }
    static void TearDownTestSuite() { QLocale::setDefault(QLocale::system()); }
    void SetUp() override { setAppClock(&m_clock); }
    void TearDown() override {
        if (DaySheetWindow* sheet = DaySheetWindow::instance()) {
            sheet->close();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        setAppClock(nullptr);
    }

    // Opens (or refreshes) the sheet at a local date and time.
    DaySheetWindow* OpenAt(QDate date, QTime time, const Preferences& prefs = Preferences(),
                           DaySheetWindow::SkyPanelKeeper keeper = {}) {
        m_clock.set(QDateTime(date, time));
        return DaySheetWindow::showFor(PlaceOf(prefs.position), platform::ToQString(prefs.ville),
                                       prefs.region, prefs.skyPanelShown, std::move(keeper));
    }

    static QString Text(DaySheetWindow* sheet, const char* field) {
        return sheet->findChild<QLineEdit*>(QString::fromLatin1(field))->text();
    }
    static QStringList Texts(DaySheetWindow* sheet, std::initializer_list<const char*> fields) {
        QStringList texts;
        for (const char* field : fields)
            texts << Text(sheet, field);
        return texts;
    }
    // The fields of a list, `name`1Field to `name`<count>Field.
    static QStringList ListTexts(DaySheetWindow* sheet, const char* name, int count) {
        QStringList texts;
        for (int n = 1; n <= count; ++n)
            texts << sheet->findChild<QLineEdit*>(QStringLiteral("%1%2Field").arg(name).arg(n))
                         ->text();
        return texts;
    }
    static QString Names(DaySheetWindow* sheet) {
        return sheet->findChild<QPlainTextEdit*>(QStringLiteral("nameDaysText"))->toPlainText();
    }
    static QString Box(DaySheetWindow* sheet, const char* name) {
        return sheet->findChild<QGroupBox*>(QString::fromLatin1(name))->title();
    }
    // Seconds between a field's time and an expected local time.
    static int SecondsOff(DaySheetWindow* sheet, const char* field, QTime expected) {
        const QTime shown = QTime::fromString(Text(sheet, field), QStringLiteral("HH:mm:ss"));
        EXPECT_TRUE(shown.isValid()) << Text(sheet, field).toStdString();
        return std::abs(shown.secsTo(expected));
    }

    FixedClock m_clock{QDateTime(QDate(2024, 6, 21), QTime(10, 0))};
    testing::ErrorBoxRecorder m_recorder;
    QStringList& m_errors = m_recorder.messages();
};

Preferences At(int latDeg, int latMin, int lonDeg, int lonMin, const char* city,
               Region region = DefaultRegion) {
    Preferences prefs;
    prefs.position = {latDeg, latMin, lonDeg, lonMin};
    prefs.ville = city;
    prefs.region = region;
    prefs.skyPanelShown = true;
    return prefs;
}

TEST_F(DaySheet, WhatTheWindowHolds) {
    testing::ScopedTimeZone zone("Europe/Paris");
    DaySheetWindow* sheet = OpenAt(QDate(2024, 6, 21), QTime(10, 0));
    EXPECT_EQ(sheet->objectName(), "daySheetWindow");
    // Its opening size, or more where the texts need it; the user may make it larger, not
    // smaller.
    EXPECT_GE(sheet->width(), 408);
    EXPECT_GE(sheet->height(), 429);
    EXPECT_EQ(sheet->minimumSize(), sheet->size());
    EXPECT_GT(sheet->maximumWidth(), sheet->width());
    EXPECT_GT(sheet->maximumHeight(), sheet->height());
    sheet->resize(sheet->size() + QSize(200, 100));
    QApplication::processEvents();
    EXPECT_EQ(testing::TextsThatDoNotFit(sheet), QStringList());
    EXPECT_EQ(testing::OverlappingWidgets(sheet), QStringList());
    EXPECT_FALSE(sheet->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(sheet->windowFlags() & Qt::WindowMaximizeButtonHint);

    const struct {
        const char* name;
        const char* title;
        const char* parent;
    } boxes[] = {{"nameDaysBox", "Fête à souhaiter", "daySheetWindow"},
                 {"holidaysBox", "Jours fériés", "daySheetWindow"},
                 {"movableFeastsBox", "Fêtes Mobiles", "holidaysBox"},
                 {"fixedHolidaysBox", "Jours fériés fixes", "holidaysBox"},
                 {"moonBox", "Lune", "daySheetWindow"},
                 {"sunBox", "Soleil : Paris", "daySheetWindow"},
                 {"countsBox", "Calculs", "daySheetWindow"}};
    for (const auto& b : boxes) {
        auto* box = sheet->findChild<QGroupBox*>(QString::fromLatin1(b.name));
        ASSERT_NE(box, nullptr) << b.name;
        EXPECT_EQ(box->title(), QString::fromUtf8(b.title));
        EXPECT_EQ(box->parentWidget()->objectName(), b.parent) << b.name;
    }
    // The two holiday boxes are tinted apart from the sheet and from each other.
    const QColor movable =
        sheet->findChild<QGroupBox*>("movableFeastsBox")->palette().color(QPalette::Window);
    const QColor fixed =
        sheet->findChild<QGroupBox*>("fixedHolidaysBox")->palette().color(QPalette::Window);
    EXPECT_NE(movable, sheet->palette().color(QPalette::Base));
    EXPECT_NE(fixed, sheet->palette().color(QPalette::Base));
    EXPECT_NE(movable, fixed);
    EXPECT_TRUE(sheet->findChild<QPlainTextEdit*>("nameDaysText")->isReadOnly());

    const struct {
        const char* name;
        const char* box;
        const char* label;
    } fields[] = {{"movableFeast1Field", "movableFeastsBox", "Pâques : "},
                  {"movableFeast2Field", "movableFeastsBox", "Lundi Pâques : "},
                  {"movableFeast3Field", "movableFeastsBox", "Ascension : "},
                  {"movableFeast4Field", "movableFeastsBox", "Pentecôte : "},
                  {"movableFeast5Field", "movableFeastsBox", "Lundi de Pentecôte : "},
                  {"fixedHoliday1Field", "fixedHolidaysBox", "Jour de l'an : "},
                  {"fixedHoliday2Field", "fixedHolidaysBox", "Fête du travail : "},
                  {"fixedHoliday3Field", "fixedHolidaysBox", "Victoire 1945 : "},
                  {"fixedHoliday4Field", "fixedHolidaysBox", "Fête nationale : "},
                  {"fixedHoliday5Field", "fixedHolidaysBox", "Assomption : "},
                  {"fixedHoliday6Field", "fixedHolidaysBox", "Toussaint : "},
                  {"fixedHoliday7Field", "fixedHolidaysBox", "Armistice 1918 : "},
                  {"fixedHoliday8Field", "fixedHolidaysBox", "Noël : "},
                  {"daysElapsedField", "countsBox", "Jours écoulés : "},
                  {"daysRemainingField", "countsBox", "Jours restants : "},
                  {"sunriseField", "sunBox", "Lever : "},
                  {"solarNoonField", "sunBox", "Maxi : "},
                  {"sunsetField", "sunBox", "Coucher : "},
                  {"weekNumberField", "countsBox", "Semaine N° : "}};
    for (const auto& f : fields) {
        SCOPED_TRACE(f.name);
        auto* edit = sheet->findChild<QLineEdit*>(QString::fromLatin1(f.name));
        ASSERT_NE(edit, nullptr);
        EXPECT_TRUE(edit->isReadOnly());
        EXPECT_EQ(edit->parentWidget()->objectName(), f.box);
        // Its label, found as the label that names it, ends where the field begins.
        QLabel* label = nullptr;
        for (QLabel* candidate : sheet->findChildren<QLabel*>())
            if (candidate->buddy() == edit)
                label = candidate;
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QString::fromUtf8(f.label));
        EXPECT_EQ(label->geometry().right() + 1, edit->geometry().left());
        EXPECT_EQ(label->geometry().center().y(), edit->geometry().center().y());
    }
    auto* moon = sheet->findChild<TMoon*>("moonPicture");
    ASSERT_NE(moon, nullptr);
    EXPECT_EQ(moon->parentWidget()->objectName(), "moonBox");
    EXPECT_EQ(moon->size(), QSize(64, 64));
    EXPECT_TRUE(moon->parentWidget()->contentsRect().contains(moon->geometry()));
    EXPECT_EQ(moon->MoonSize(), ms64);
    EXPECT_EQ(moon->Rotation(), rot_none);
    EXPECT_TRUE(moon->ShowApollo11());
    EXPECT_EQ(moon->MoonStyle(), msColor);
    EXPECT_EQ(moon->cursor().shape(), Qt::PointingHandCursor);
}

// At the platform's default font, on the days with the longest texts: every label, date and
// name fits its place, and nothing covers anything else.
TEST_F(DaySheet, EveryTextFitsAndNothingOverlaps) {
    testing::ScopedTimeZone zone("Europe/Paris");
    const struct {
        QDate date;
        Preferences prefs;
    } days[] = {
        {QDate(2024, 6, 21), At(48, 50, -2, 20, "Paris")},
        {QDate(2024, 10, 5), At(48, 50, -2, 20, "Paris")}, // the longest list of names
        {QDate(2024, 12, 31), At(43, 47, -4, 50, "Saint-Rémy-de-Provence")},
        {QDate(2024, 6, 21), At(70, 0, -20, 0, "Tromsø")}, // the sun fields marked
        {QDate(2024, 12, 21), At(48, 35, -7, 45, "Strasbourg", Region::AlsaceMoselle)},
        {QDate(2024, 12, 21), At(-20, -53, -55, -27, "Saint-Denis", Region::LaReunion)},
    };
    for (const auto& day : days) {
        SCOPED_TRACE(day.date.toString(Qt::ISODate).toStdString() + " " + day.prefs.ville);
        DaySheetWindow* sheet = OpenAt(day.date, QTime(10, 0), day.prefs);
        EXPECT_EQ(testing::TextsThatDoNotFit(sheet), QStringList());
        EXPECT_EQ(testing::OverlappingWidgets(sheet), QStringList());
        EXPECT_GE(sheet->width(), 408);
        EXPECT_GE(sheet->height(), 429);
        EXPECT_TRUE(sheet->findChild<QWidget*>("skyPanel")->isVisible());
    }
}

// The window shows the values it is given, as they are: the computation is elsewhere.
TEST_F(DaySheet, ShowsThePlainValuesItIsGiven) {
    DaySheetWindow* sheet = OpenAt(QDate(2024, 6, 21), QTime(10, 0));
    DaySheetValues values;
    values.day = QDate(2030, 2, 3);
    for (int i = 0; i < 5; ++i)
        values.movableFeasts[i] = {QStringLiteral("Fête %1 : ").arg(i), QDate(2030, 4, 1 + i)};
    for (int i = 0; i < 8; ++i)
        values.fixedHolidays[i] = {QStringLiteral("Jour %1 : ").arg(i), QDate(2030, 5, 1 + i)};
    values.daysElapsed = 34;
    values.daysRemaining = 331;
    values.weekNumber = 5;
    values.nameDays = QStringLiteral("Blaise Oscar");
    values.city = QStringLiteral("Brest");
    values.sunrise = QTime(8, 45, 1);
    values.solarNoon = QTime(13, 23, 12);
    values.noonAltitude = 71.25;
    values.sunset = QTime(18, 2, 3);
    values.moonMoment = 47517.25;
    values.moonPhaseName = QStringLiteral("Gibbeuse Déclinante");
    values.illuminatedFraction = 0.8695;
    values.nextFullMoon = QDate(2030, 3, 19);
    values.hemisphere = Hemisphere::Southern;
    values.dawns = {QTime(7, 1, 2), QTime(6, 30), std::nullopt};
    values.dusks = {QTime(18, 40, 59, 999), std::nullopt, std::nullopt};
    values.dayLengthSeconds = 8 * 3600 + 18 * 60 + 59.9;
    values.dayLengthChangeSeconds = -91.6;
    values.moonrise = QTime(23, 59, 59);
    values.moonset = QTime(0, 0);
    values.nextPhases[0] = {QStringLiteral("Dernier quartier"), QDate(2030, 2, 4), QTime(1, 2, 59)};
    values.nextPhases[3] = {QStringLiteral("Nouvelle lune"), QDate(2031, 1, 2), QTime(23, 5)};
    values.seasonsYear = 2030;
    values.seasons[3] = {QStringLiteral("Été"), QDate(2030, 12, 21), QTime(20, 9)};
    sheet->showValues(values);

    EXPECT_EQ(sheet->windowTitle(), "Ephéméride : dimanche 3 février 2030");
    EXPECT_EQ(Text(sheet, "movableFeast1Field"), "01/04/2030");
    EXPECT_EQ(Text(sheet, "fixedHoliday8Field"), "08/05/2030");
    EXPECT_EQ(sheet->findChild<QLineEdit*>("movableFeast5Field")
                  ->parentWidget()
                  ->findChild<QLabel*>("movableFeast5Label")
                  ->text(),
              "Fête 4 : ");
    EXPECT_EQ(Texts(sheet, {"daysElapsedField", "daysRemainingField"}), QStringList({"34", "331"}));
    EXPECT_EQ(Texts(sheet, {"sunriseField", "solarNoonField", "sunsetField", "weekNumberField"}),
              QStringList({"08:45:01", "13:23:12", "18:02:03", "5"}));
    EXPECT_EQ(Names(sheet), "Blaise Oscar");
    EXPECT_EQ(Box(sheet, "sunBox"), "Soleil : Brest");
    EXPECT_EQ(sheet->findChild<TMoon*>("moonPicture")->toolTip(),
              "Gibbeuse Déclinante\nÉclairée à 87 %\nProchaine pleine lune : 19/03/2030");
    EXPECT_DOUBLE_EQ(sheet->findChild<TMoon*>("moonPicture")->Date(), 47517.25);
    EXPECT_EQ(sheet->findChild<TMoon*>("moonPicture")->Rotation(), rot_180);

    const auto sky = [sheet](const char* name) {
        return sheet->findChild<QLineEdit*>(QString::fromLatin1(name))->text();
    };
    const auto label = [sheet](const char* name) {
        return sheet->findChild<QLabel*>(QString::fromLatin1(name))->text();
    };
    const QString none = DaySheetWindow::noEventText();
    EXPECT_EQ(sky("dayLengthField"), "8 h 18 min (−1 min 32 s)");
    EXPECT_EQ(QStringList(
                  {sky("civilDawnField"), sky("nauticalDawnField"), sky("astronomicalDawnField")}),
              QStringList({"07:01:02", "06:30:00", none}));
    EXPECT_EQ(QStringList(
                  {sky("civilDuskField"), sky("nauticalDuskField"), sky("astronomicalDuskField")}),
              QStringList({"18:40:59", none, none}));
    EXPECT_EQ(QStringList({sky("moonriseField"), sky("moonTransitField"), sky("moonsetField")}),
              QStringList({"23:59:59", none, "00:00:00"}));
    EXPECT_EQ(label("nextPhase1Label"), "Dernier quartier : ");
    // The year is written only where it is not the day's, or the seasons'.
    EXPECT_EQ(sky("nextPhase1Field"), "04/02 01:02");
    EXPECT_EQ(sky("nextPhase4Field"), "02/01/2031 23:05");
    EXPECT_EQ(label("season4Label"), "Été : ");
    EXPECT_EQ(sky("season4Field"), "21/12 20:09");
    EXPECT_EQ(Box(sheet, "seasonsBox"), "Saisons 2030 (hémisphère sud)");

    // A polar day is said in place of the sunrise and sunset; the noon stays.
    values.sunrise.reset();
    values.sunset.reset();
    values.polar = PolarDay::Day;
    values.polarName = QStringLiteral("Jour polaire");
    values.dayLengthSeconds = 86400;
    values.dayLengthChangeSeconds = 0;
    sheet->showValues(values);
    EXPECT_EQ(Texts(sheet, {"sunriseField", "solarNoonField", "sunsetField"}),
              QStringList({"Jour polaire", "13:23:12", "Jour polaire"}));
    EXPECT_EQ(sky("dayLengthField"), "24 h 0 min (0 s)");
}

// The moments to come, to the minute, with the year only where it isn't the one shown: the
// short date format loses its year and the separator that goes with it.
TEST(DaySheetFormats, MomentsWithTheYearOnlyWhereItChanges) {
    const QLocale french(QLocale::French, QLocale::France);
    EXPECT_EQ(DayMonthTimeText(QDate(2024, 6, 22), QTime(3, 7, 59), 2024, french), "22/06 03:07");
    EXPECT_EQ(DayMonthTimeText(QDate(2025, 1, 5), QTime(23, 0), 2024, french), "05/01/2025 23:00");
    EXPECT_EQ(DayMonthTimeText(QDate(2023, 12, 31), QTime(0, 0), 2024, french), "31/12/2023 00:00");
    const struct {
        QLocale locale;
        const char* format;
    } formats[] = {
        {french, "dd/MM"},                                          // dd/MM/yyyy
        {QLocale(QLocale::English, QLocale::UnitedStates), "M/d"},  // M/d/yy
        {QLocale(QLocale::Swedish, QLocale::Sweden), "MM-dd"},      // yyyy-MM-dd
        {QLocale(QLocale::Hungarian, QLocale::Hungary), "MM. dd."}, // yyyy. MM. dd.
    };
    for (const auto& f : formats) {
        SCOPED_TRACE(f.locale.name().toStdString());
        EXPECT_EQ(ShortDateFormatWithoutYear(f.locale), f.format);
        EXPECT_EQ(DayMonthTimeText(QDate(2024, 6, 22), QTime(3, 7), 2024, f.locale),
                  f.locale.toString(QDate(2024, 6, 22), QString::fromLatin1(f.format)) + " " +
                      f.locale.toString(QTime(3, 7), QLocale::ShortFormat));
    }
}

TEST_F(DaySheet, CaptionHolidaysNameDaysAndCounts) {
    testing::ScopedTimeZone zone("Europe/Paris");
    DaySheetWindow* sheet = OpenAt(QDate(2024, 6, 21), QTime(10, 0), At(45, 45, -4, 50, "Lyon"));
    EXPECT_EQ(sheet->windowTitle(), "Ephéméride : vendredi 21 juin 2024");
    EXPECT_EQ(ListTexts(sheet, "movableFeast", 5),
              QStringList({"31/03/2024", "01/04/2024", "09/05/2024", "19/05/2024", "20/05/2024"}));
    EXPECT_EQ(ListTexts(sheet, "fixedHoliday", 8),
              QStringList({"01/01/2024", "01/05/2024", "08/05/2024", "14/07/2024", "15/08/2024",
                           "01/11/2024", "11/11/2024", "25/12/2024"}));
    EXPECT_EQ(Text(sheet, "daysElapsedField"), "173");
    EXPECT_EQ(Text(sheet, "daysRemainingField"), "193");
    EXPECT_EQ(Text(sheet, "weekNumberField"), "25");
    EXPECT_EQ(Names(sheet), QString::fromStdString(NameDays(21, 6)));
    EXPECT_FALSE(Names(sheet).isEmpty());
    EXPECT_EQ(Box(sheet, "sunBox"), "Soleil : Lyon");
    // Full moon on 22 June 2024 at 01:08 UT.
    EXPECT_EQ(sheet->findChild<TMoon*>("moonPicture")->toolTip(),
              "Pleine lune\nÉclairée à 99 %\nProchaine pleine lune : 22/06/2024");
    EXPECT_DOUBLE_EQ(sheet->findChild<TMoon*>("moonPicture")->Date(),
                     ToTDateTime(QDateTime(QDate(2024, 6, 21), QTime(10, 0))));
    EXPECT_TRUE(m_errors.isEmpty());
}

TEST_F(DaySheet, FirstAndLastDayOfTheYearAndEaster2000) {
    testing::ScopedTimeZone zone("Europe/Paris");
    DaySheetWindow* sheet = OpenAt(QDate(2023, 1, 1), QTime(9, 0));
    EXPECT_EQ(Text(sheet, "daysElapsedField"), "1");
    EXPECT_EQ(Text(sheet, "daysRemainingField"), "364");
    EXPECT_EQ(Names(sheet), "Jour de l'An Fulgence");
    sheet = OpenAt(QDate(2024, 12, 31), QTime(23, 59, 59));
    EXPECT_EQ(Text(sheet, "daysElapsedField"), "366");
    EXPECT_EQ(Text(sheet, "daysRemainingField"), "0");
    EXPECT_EQ(Names(sheet), "Colomba Colombe Silvestre Sylvestre");
    sheet = OpenAt(QDate(2000, 2, 29), QTime(12, 0));
    EXPECT_EQ(ListTexts(sheet, "movableFeast", 5),
              QStringList({"23/04/2000", "24/04/2000", "01/06/2000", "11/06/2000", "12/06/2000"}));
    EXPECT_EQ(Names(sheet), "Augusta Auguste");
}

// The Paris reference times below are those of the position 48 deg 50' N, 1 deg 40' E in UT
// (published in Meeus' method's worked values): 2024-06-21 03:49:52, 11:55:15, 20:00:36;
// 2024-12-21 07:44:07, 11:51:37, 15:59:07.
TEST_F(DaySheet, SunTimesInParisSummerAndWinter) {
    testing::ScopedTimeZone zone("Europe/Paris");
    const Preferences east = At(48, 50, -1, 40, "Paris");
    DaySheetWindow* sheet = OpenAt(QDate(2024, 6, 21), QTime(10, 0), east);
    EXPECT_EQ(Texts(sheet, {"sunriseField", "solarNoonField", "sunsetField"}),
              QStringList({"05:49:52", "13:55:15", "22:00:36"}));
    sheet = OpenAt(QDate(2024, 12, 21), QTime(10, 0), east);
    EXPECT_EQ(Texts(sheet, {"sunriseField", "solarNoonField", "sunsetField"}),
              QStringList({"08:44:07", "12:51:37", "16:59:07"}));
    EXPECT_TRUE(m_errors.isEmpty());

    // Opened in the night summer time begins, the times take the offset they will have then.
    sheet = OpenAt(QDate(2024, 3, 31), QTime(1, 30), east);
    const QDateTime rise = UtcFromTDateTime(SunriseTime(45382, 48 + 50 / 60.0L, -(1 + 40 / 60.0L)));
    EXPECT_EQ(Text(sheet, "sunriseField"), rise.addSecs(2 * 3600).time().toString("HH:mm:ss"));

    // The default position, -2 and 20, is 2 deg 20' east: everything 2 min 40 s earlier.
    sheet = OpenAt(QDate(2024, 6, 21), QTime(10, 0), Preferences());
    EXPECT_LE(SecondsOff(sheet, "sunriseField", QTime(5, 47, 13)), 2);
    EXPECT_LE(SecondsOff(sheet, "solarNoonField", QTime(13, 52, 35)), 2);
    EXPECT_LE(SecondsOff(sheet, "sunsetField", QTime(21, 57, 56)), 2);
}

TEST_F(DaySheet, SunTimesInTokyoAreInTokyoTime) {
    testing::ScopedTimeZone zone("Asia/Tokyo"); // UTC+9 all year, no daylight saving
    const Preferences tokyo = At(35, 41, -139, 41, "Tokyo");
    DaySheetWindow* sheet = OpenAt(QDate(2024, 6, 21), QTime(12, 0), tokyo);
    EXPECT_LE(SecondsOff(sheet, "sunriseField", QTime(4, 25, 40)), 60);
    EXPECT_LE(SecondsOff(sheet, "solarNoonField", QTime(11, 43, 4)), 60);
    EXPECT_LE(SecondsOff(sheet, "sunsetField", QTime(19, 0, 26)), 60);

    // The sunrise of the local day is in the UT day before, as the command line sheet takes it.
    sheet = OpenAt(QDate(2024, 3, 20), QTime(12, 0), tokyo);
    const Extended lat = DegreesMinutesToDecimal(35, 41), lon = DegreesMinutesToDecimal(-139, 41);
    const QDateTime sunrise = UtcFromTDateTime(SunriseTime(45370, lat, lon)).toLocalTime();
    EXPECT_EQ(sunrise.date(), QDate(2024, 3, 20));
    EXPECT_EQ(Text(sheet, "sunriseField"), sunrise.time().toString("HH:mm:ss"));
}

// A polar day is said in place of the sunrise and sunset, beside the solar noon, and is no error.
TEST_F(DaySheet, PolarDayIsSaidInPlaceOfTheSunriseAndSunset) {
    testing::ScopedTimeZone zone("Europe/Oslo");
    DaySheetWindow* sheet = OpenAt(QDate(2024, 6, 21), QTime(10, 0), At(70, 0, -20, 0, "Tromsø"));
    EXPECT_EQ(Texts(sheet, {"sunriseField", "solarNoonField", "sunsetField"}),
              QStringList({"Jour polaire", "12:41:54", "Jour polaire"}));
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(" ").toStdString();
    EXPECT_EQ(sheet->findChild<QLineEdit*>("dayLengthField")->text(), "24 h 0 min (0 s)");
    EXPECT_EQ(Text(sheet, "weekNumberField"), "25");
    EXPECT_EQ(Text(sheet, "daysElapsedField"), "173");
    EXPECT_EQ(Text(sheet, "movableFeast1Field"), "31/03/2024");
    EXPECT_FALSE(Names(sheet).isEmpty());
    EXPECT_TRUE(sheet->findChild<TMoon*>("moonPicture")->toolTip().startsWith("Pleine lune\n"));
    EXPECT_EQ(Box(sheet, "sunBox"), "Soleil : Tromsø");
    // The midnight sun: no twilight at all, and no error for it.
    for (const char* name : {"civilDawnField", "nauticalDuskField", "astronomicalDawnField"})
        EXPECT_EQ(sheet->findChild<QLineEdit*>(name)->text(), DaySheetWindow::noEventText());

    // 67 N in midwinter: rise, noon below the true horizon and set, and no error.
    sheet = OpenAt(QDate(2024, 12, 21), QTime(10, 0), At(67, 0, -1, 40, "Nord"));
    EXPECT_EQ(Texts(sheet, {"sunriseField", "solarNoonField", "sunsetField"}),
              QStringList({"12:06:35", "12:51:37", "13:36:38"}));
    EXPECT_TRUE(m_errors.isEmpty());
    // Polar night at Longyearbyen: said likewise, with the noon's height below the horizon.
    sheet = OpenAt(QDate(2024, 12, 21), QTime(10, 0), At(78, 13, -15, 39, "Longyearbyen"));
    EXPECT_EQ(Text(sheet, "sunriseField"), "Nuit polaire");
    EXPECT_EQ(Text(sheet, "sunsetField"), "Nuit polaire");
    EXPECT_TRUE(sheet->findChild<QLineEdit*>("solarNoonField")->toolTip().contains("-11."));
    EXPECT_EQ(sheet->findChild<QLineEdit*>("dayLengthField")->text(), "0 h 0 min (0 s)");
    EXPECT_TRUE(m_errors.isEmpty());
}

// A place without a name: the sun's box is "Soleil" alone.
TEST_F(DaySheet, APlaceWithoutANameTitlesTheSunBoxAlone) {
    for (const char* city : {"", "   "}) {
        DaySheetWindow* sheet = OpenAt(QDate(2024, 6, 21), QTime(10, 0), At(48, 50, -2, 20, city));
        EXPECT_EQ(Box(sheet, "sunBox"), "Soleil") << '"' << city << '"';
    }
}

// At the pole itself the sun's day is named, polar day or night, and no error box opens.
TEST_F(DaySheet, AtTheNorthPoleThePolarDayAndNightAreNoError) {
    testing::ScopedTimeZone zone("UTC");
    const struct {
        QDate date;
        const char* name;
    } cases[] = {{QDate(2026, 6, 21), "Jour polaire"}, {QDate(2026, 12, 13), "Nuit polaire"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_errors.clear();
        DaySheetWindow* sheet = OpenAt(c.date, QTime(10, 0), At(90, 0, 0, 0, "Pôle Nord"));
        EXPECT_EQ(Texts(sheet, {"sunriseField", "sunsetField"}), QStringList({c.name, c.name}));
        EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(" ").toStdString();
    }
}

// A minute of arc from the pole the sun rises on 18 March 2024 and stays up: the day has its
// sunrise and no sunset, and no error is reported.
TEST_F(DaySheet, NearThePoleASunriseWithoutSunset) {
    testing::ScopedTimeZone zone("UTC");
    DaySheetWindow* sheet = OpenAt(QDate(2024, 3, 18), QTime(10, 0), At(89, 59, -2, 20, "Pôle"));
    EXPECT_EQ(Text(sheet, "sunriseField"), "01:28:13");
    EXPECT_EQ(Text(sheet, "sunsetField"), DaySheetWindow::noEventText());
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(" ").toStdString();
    EXPECT_EQ(Text(sheet, "weekNumberField"), "12");
}

// A clock set outside the days the model covers (the Gregorian calendar up to 9999): an error
// box says so; no window is made, and an open one keeps what it shows.
TEST_F(DaySheet, ADayOutsideTheCalendarIsReportedInsteadOfShown) {
    testing::ScopedTimeZone zone("Europe/Paris");
    for (const QDate day : {QDate(1582, 10, 14), QDate(10000, 1, 1)}) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        m_errors.clear();
        EXPECT_EQ(OpenAt(day, QTime(10, 0)), nullptr);
        EXPECT_EQ(DaySheetWindow::instance(), nullptr);
        EXPECT_EQ(m_errors, QStringList{DaySheetWindow::dayOutsideCalendarMessage(day)});
    }
    EXPECT_EQ(DaySheetWindow::dayOutsideCalendarMessage(QDate(10000, 1, 1)),
              "Pas d'éphéméride pour le samedi 1 janvier 10000 : ce jour est hors du calendrier "
              "pris en charge.");

    m_errors.clear();
    DaySheetWindow* open = OpenAt(QDate(9999, 12, 31), QTime(23, 0));
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->windowTitle(), "Ephéméride : vendredi 31 décembre 9999");
    EXPECT_EQ(Text(open, "daysRemainingField"), "0");
    EXPECT_EQ(OpenAt(QDate(10000, 1, 1), QTime(0, 30)), open);
    EXPECT_EQ(open->windowTitle(), "Ephéméride : vendredi 31 décembre 9999");
    EXPECT_EQ(m_errors.size(), 1);
}

TEST_F(DaySheet, TheErrorBoxDoesNotBlock) {
    testing::ScopedTimeZone zone("UTC");
    ui::SetErrorBox({}); // the real box
    // The sheet of the last day the model covers, then the clock a day later: the day is
    // reported in a box over the open sheet.
    DaySheetWindow* sheet = OpenAt(QDate(9999, 12, 31), QTime(23, 0));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(OpenAt(QDate(10000, 1, 1), QTime(0, 30)), sheet);
    const auto boxes = sheet->findChildren<QMessageBox*>();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0]->text(), DaySheetWindow::dayOutsideCalendarMessage(QDate(10000, 1, 1)));
    EXPECT_TRUE(boxes[0]->isVisible());
    EXPECT_EQ(boxes[0]->windowModality(), Qt::NonModal);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(DaySheet, OneWindowRefreshedForTodayAtEachChoice) {
    testing::ScopedTimeZone zone("Europe/Paris");
    DaySheetWindow* first = OpenAt(QDate(2024, 12, 31), QTime(23, 59, 30));
    const QStringList sunBefore = Texts(first, {"sunriseField", "solarNoonField", "sunsetField"});
    // Left open over midnight, then chosen again from the menu.
    DaySheetWindow* second = OpenAt(QDate(2025, 1, 1), QTime(0, 0, 30), At(45, 45, -4, 50, "Lyon"));
    EXPECT_EQ(first, second);
    int sheets = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        sheets += qobject_cast<DaySheetWindow*>(w) != nullptr;
    EXPECT_EQ(sheets, 1);
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->windowTitle(), "Ephéméride : mercredi 1 janvier 2025");
    EXPECT_EQ(Text(second, "movableFeast1Field"), "20/04/2025");
    EXPECT_EQ(Text(second, "fixedHoliday1Field"), "01/01/2025");
    EXPECT_EQ(Text(second, "daysElapsedField"), "1");
    EXPECT_EQ(Text(second, "daysRemainingField"), "364");
    EXPECT_EQ(Text(second, "weekNumberField"), "1");
    EXPECT_EQ(Names(second), "Jour de l'An Fulgence");
    EXPECT_EQ(Box(second, "sunBox"), "Soleil : Lyon");
    EXPECT_NE(Texts(second, {"sunriseField", "solarNoonField", "sunsetField"}), sunBefore);
    EXPECT_DOUBLE_EQ(second->findChild<TMoon*>("moonPicture")->Date(),
                     ToTDateTime(QDateTime(QDate(2025, 1, 1), QTime(0, 0, 30))));

    // Closing frees the window; the next choice builds a new one.
    QPointer<DaySheetWindow> closed = second;
    second->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
    EXPECT_EQ(DaySheetWindow::instance(), nullptr);
    EXPECT_NE(OpenAt(QDate(2025, 1, 1), QTime(8, 0)), nullptr);
}

// The "Ciel du jour" button shows and hides the panel beside the day: the window grows and
// shrinks by its width, and each choice of the user goes to the keeper; a failure to keep it is
// shown in the error box.
TEST_F(DaySheet, TheSkyPanelIsShownOrHiddenAndTheChoiceKept) {
    testing::ScopedTimeZone zone("Europe/Paris");
    QList<bool> kept;
    std::optional<QString> failure;
    const auto keeper = [&kept, &failure](bool shown) {
        kept << shown;
        return failure;
    };
    Preferences hidden;
    hidden.skyPanelShown = false;
    DaySheetWindow* sheet = OpenAt(QDate(2024, 6, 21), QTime(10, 0), hidden, keeper);
    auto* button = sheet->findChild<QToolButton*>("skyPanelButton");
    auto* panel = sheet->findChild<QWidget*>("skyPanel");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(button->text(), "Ciel du jour");
    EXPECT_FALSE(button->isChecked());
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(sheet->skyPanelShown());
    auto* dayLength = sheet->findChild<QLineEdit*>("dayLengthField");
    ASSERT_NE(dayLength, nullptr);
    EXPECT_FALSE(dayLength->isVisible());
    const QSize small = sheet->size();
    const QPoint buttonAt = button->pos();
    EXPECT_EQ(testing::TextsThatDoNotFit(sheet), QStringList());

    button->click();
    EXPECT_TRUE(panel->isVisible());
    // The day's length beside the button, which stays where it was.
    EXPECT_TRUE(dayLength->isVisible());
    EXPECT_EQ(button->pos(), buttonAt);
    // Beside the day, right of the holidays.
    EXPECT_GT(panel->geometry().left(),
              sheet->findChild<QGroupBox*>("holidaysBox")->geometry().right());
    EXPECT_GE(sheet->width(), small.width() + panel->width());
    EXPECT_GE(sheet->height(), small.height());
    EXPECT_EQ(sheet->minimumSize(), sheet->size());
    EXPECT_EQ(testing::TextsThatDoNotFit(sheet), QStringList());
    EXPECT_EQ(testing::OverlappingWidgets(sheet), QStringList());

    failure = QStringLiteral("Impossible d'écrire dans /nulle/part/almanix.ini");
    button->click();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(sheet->size(), small);
    EXPECT_EQ(kept, QList<bool>({true, false}));
    EXPECT_EQ(m_errors, QStringList{*failure});

    // The menu's next choice shows the panel as the preferences say, and keeps nothing.
    Preferences shown;
    shown.skyPanelShown = true;
    OpenAt(QDate(2024, 6, 21), QTime(11, 0), shown, keeper);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(button->isChecked());
    EXPECT_EQ(kept.size(), 2);
}

// The twilights read as a table: each time in the row of its moment ("Matin", "Soir") and
// under the heading of its kind. Every sky field that its box and label name only in part
// carries its full name for screen readers.
TEST_F(DaySheet, TheTwilightsAreATableAndTheSkyFieldsAreFullyNamed) {
    testing::ScopedTimeZone zone("Europe/Paris");
    DaySheetWindow* sheet = OpenAt(QDate(2024, 6, 21), QTime(10, 0), At(48, 50, -2, 20, "Paris"));
    const auto widget = [sheet](const char* name) {
        auto* found = sheet->findChild<QWidget*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    };
    EXPECT_EQ(Box(sheet, "twilightsBox"), "Crépuscules");
    const struct {
        const char* field;
        const char* row;     // the label of its moment
        const char* heading; // the label of its kind
        const char* rowText;
        const char* headingText;
        const char* fullName;
    } twilights[] = {
        {"civilDawnField", "morningLabel", "civilTwilightLabel", "Matin", "civil", "Aube civile"},
        {"nauticalDawnField", "morningLabel", "nauticalTwilightLabel", "Matin", "nautique",
         "Aube nautique"},
        {"astronomicalDawnField", "morningLabel", "astronomicalTwilightLabel", "Matin",
         "astronomique", "Aube astronomique"},
        {"civilDuskField", "eveningLabel", "civilTwilightLabel", "Soir", "civil",
         "Crépuscule civil"},
        {"nauticalDuskField", "eveningLabel", "nauticalTwilightLabel", "Soir", "nautique",
         "Crépuscule nautique"},
        {"astronomicalDuskField", "eveningLabel", "astronomicalTwilightLabel", "Soir",
         "astronomique", "Crépuscule astronomique"},
    };
    for (const auto& t : twilights) {
        SCOPED_TRACE(t.field);
        QWidget* field = widget(t.field);
        auto* row = qobject_cast<QLabel*>(widget(t.row));
        auto* heading = qobject_cast<QLabel*>(widget(t.heading));
        ASSERT_TRUE(field && row && heading);
        EXPECT_EQ(field->parentWidget()->objectName(), "twilightsBox");
        EXPECT_EQ(row->text(), QString::fromUtf8(t.rowText));
        EXPECT_EQ(heading->text(), QString::fromUtf8(t.headingText));
        EXPECT_EQ(row->geometry().center().y(), field->geometry().center().y());
        EXPECT_LT(row->geometry().right(), field->geometry().left());
        EXPECT_LT(heading->geometry().bottom(), field->geometry().top());
        const int middle = heading->geometry().center().x();
        EXPECT_TRUE(field->geometry().left() <= middle && middle <= field->geometry().right());
        EXPECT_EQ(field->accessibleName(), QString::fromUtf8(t.fullName));
    }
    const struct {
        const char* field;
        const char* labelName;
        const char* label;
        const char* fullName;
    } moon[] = {
        {"moonriseField", "moonriseLabel", "Lever : ", "Lever de la lune"},
        {"moonTransitField", "moonTransitLabel", "Maxi : ", "Passage de la lune au méridien"},
        {"moonsetField", "moonsetLabel", "Coucher : ", "Coucher de la lune"},
    };
    for (const auto& m : moon) {
        SCOPED_TRACE(m.field);
        QWidget* field = widget(m.field);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->parentWidget()->objectName(), "moonTimesBox");
        auto* label = sheet->findChild<QLabel*>(QString::fromLatin1(m.labelName));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QString::fromUtf8(m.label));
        EXPECT_EQ(label->buddy(), field);
        EXPECT_EQ(field->accessibleName(), QString::fromUtf8(m.fullName));
    }
    const struct {
        const char* field;
        const char* fullName;
    } light[] = {
        {"blueHourMorningField", "Heure bleue du matin"},
        {"blueHourEveningField", "Heure bleue du soir"},
        {"goldenHourMorningField", "Heure dorée du matin"},
        {"goldenHourEveningField", "Heure dorée du soir"},
    };
    for (const auto& l : light) {
        QWidget* field = widget(l.field);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->parentWidget()->objectName(), "lightHoursBox");
        EXPECT_EQ(field->accessibleName(), QString::fromUtf8(l.fullName));
    }
    EXPECT_EQ(Box(sheet, "lightHoursBox"), "Heures bleue et dorée");
    EXPECT_EQ(Box(sheet, "moonTimesBox"), "Lune");
    EXPECT_EQ(Box(sheet, "nextPhasesBox"), "Prochaines phases");
    EXPECT_EQ(sheet->findChild<QLabel*>("dayLengthLabel")->text(), "Durée du jour : ");
}

// The next eclipses, under the day with the sky: the sun's seen from the place with its
// obscuration, the moon's with whether it is seen; their moments in the tooltips, a contact
// below the horizon said so; "—" when none follows within the days the model covers.
TEST_F(DaySheet, TheNextEclipsesAreALineEachWithTheirMomentsInTheTooltips) {
    const struct {
        const char* zone;
        QDate day;
        Preferences place;
        const char* solar;
        const char* solarTip;
        const char* lunar;
        const char* lunarTip;
    } cases[] = {
        {"Europe/Paris",
         {2026, 8, 1},
         At(48, 50, -2, 20, "Paris"),
         "12/08 20:17, partielle, 92 %",
         "Éclipse partielle de soleil\n92 % du disque couvert\n"
         "Début : 12/08 19:22, hauteur 17°\nMaximum : 12/08 20:17, hauteur 8°\n"
         "Fin : 12/08 21:09, hauteur 0°",
         "28/08 06:12, partielle, partiellement visible ici (155 min)",
         "Éclipse partielle de lune\nPhase pénombrale : 28/08 03:23 – 28/08 09:02\n"
         "Phase partielle : 28/08 04:33 – 28/08 07:52"},
        {"Europe/Madrid",
         {2026, 8, 1},
         At(43, 15, 2, 56, "Bilbao"),
         "12/08 20:27, totale, 100 %",
         "Éclipse totale de soleil\n100 % du disque couvert\n"
         "Début : 12/08 19:31, hauteur 18°\nDébut de la totalité : 12/08 20:27, hauteur 8°\n"
         "Maximum : 12/08 20:27, hauteur 8°\nFin de la totalité : 12/08 20:27, hauteur 8°\n"
         "Fin : 12/08 21:19, hauteur -0° (sous l'horizon)",
         "28/08 06:12, partielle, partiellement visible ici (185 min)",
         nullptr},
        // The next seen from Paris after 12 August 2026 comes the next year.
        {"Europe/Paris",
         {2026, 8, 13},
         At(48, 50, -2, 20, "Paris"),
         "02/08/2027 11:00, partielle, 51 %",
         nullptr,
         "28/08 06:12, partielle, partiellement visible ici (155 min)",
         nullptr},
        {"UTC", {9999, 12, 25}, At(48, 50, -2, 20, "Paris"), "—", "", "—", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place.ville + " " + c.day.toString(Qt::ISODate).toStdString());
        testing::ScopedTimeZone zone(c.zone);
        DaySheetWindow* sheet = OpenAt(c.day, QTime(10, 0), c.place);
        auto* solar = sheet->findChild<QLineEdit*>(QStringLiteral("nextSolarEclipseField"));
        auto* lunar = sheet->findChild<QLineEdit*>(QStringLiteral("nextLunarEclipseField"));
        ASSERT_TRUE(solar && lunar);
        EXPECT_EQ(solar->text(), QString::fromUtf8(c.solar));
        EXPECT_EQ(lunar->text(), QString::fromUtf8(c.lunar));
        if (c.solarTip) {
            EXPECT_EQ(solar->toolTip(), QString::fromUtf8(c.solarTip));
        }
        if (c.lunarTip) {
            EXPECT_EQ(lunar->toolTip(), QString::fromUtf8(c.lunarTip));
        }
        EXPECT_EQ(solar->parentWidget()->objectName(), "eclipsesBox");
        EXPECT_EQ(Box(sheet, "eclipsesBox"), "Éclipses");
        EXPECT_EQ(sheet->findChild<QLabel*>("nextSolarEclipseLabel")->text(),
                  "Prochaine éclipse de soleil visible ici : ");
        EXPECT_EQ(sheet->findChild<QLabel*>("nextLunarEclipseLabel")->text(),
                  "Prochaine éclipse de lune : ");
    }
    // Shown and hidden with the sky.
    DaySheetWindow* sheet = DaySheetWindow::instance();
    sheet->setSkyPanelShown(false);
    EXPECT_TRUE(sheet->findChild<QGroupBox*>("eclipsesBox")->isHidden());
    sheet->setSkyPanelShown(true);
    EXPECT_FALSE(sheet->findChild<QGroupBox*>("eclipsesBox")->isHidden());
}

// Seen from south of the equator the moon is turned half a turn, from the first minute south of
// it: the hemisphere that names the seasons.
TEST_F(DaySheet, TheMoonIsTurnedOverSouthOfTheEquator) {
    testing::ScopedTimeZone zone("UTC");
    const QDate day(2024, 6, 14); // first quarter: lit on the right as seen from the north
    const QImage north = OpenAt(day, QTime(10, 0))->findChild<TMoon*>("moonPicture")->Picture();
    const struct {
        int latDeg, latMin;
        TRotate rotation;
    } places[] = {{48, 50, rot_none},  {0, 0, rot_none},    {0, -1, rot_180}, {-1, 0, rot_180},
                  {-33, -52, rot_180}, {-77, -51, rot_180}, {1, 0, rot_none}};
    for (const auto& p : places) {
        SCOPED_TRACE(std::to_string(p.latDeg) + " " + std::to_string(p.latMin));
        const TMoon* moon = OpenAt(day, QTime(10, 0), At(p.latDeg, p.latMin, -2, 20, "Lieu"))
                                ->findChild<TMoon*>("moonPicture");
        EXPECT_EQ(moon->Rotation(), p.rotation);
        QImage expected = north;
        TMoon::RotateBitmap(expected, p.rotation);
        EXPECT_EQ(moon->Picture(), expected);
    }
}

// The region's own holidays come as rows after the model's others, with the labels of the
// model, in the movable box after the five, beside the eight fixed days (as almanix-sheet lists
// them); the next choice with another region changes the rows.
TEST_F(DaySheet, TheRegionsHolidaysAreRowsUnderTheMovableFeasts) {
    testing::ScopedTimeZone zone("Europe/Paris");
    const struct {
        Region region;
        QStringList movable;
        QStringList fixed;
        QStringList dates; // in the model's order
    } regions[] = {
        {Region::AlsaceMoselle,
         {"Vendredi saint : ", "Saint-Étienne : "},
         {},
         {"29/03/2024", "26/12/2024"}},
        {Region::LaReunion, {"Abolition de l'esclavage : "}, {}, {"20/12/2024"}},
        {Region::Metropole, {}, {}, {}},
        {Region::Guadeloupe, {"Abolition de l'esclavage : "}, {}, {"27/05/2024"}},
        {Region::PolynesieFrancaise,
         {"Arrivée de l'Évangile : ", "Vendredi saint : ", "Fête de l'autonomie : "},
         {},
         {"05/03/2024", "29/03/2024", "29/06/2024"}},
    };
    for (const auto& r : regions) {
        SCOPED_TRACE(std::string(RegionId(r.region)));
        DaySheetWindow* sheet =
            OpenAt(QDate(2024, 6, 21), QTime(10, 0), At(48, 50, -2, 20, "Paris", r.region));
        QStringList movable, fixed, dates;
        for (int n = 1;; ++n) {
            auto* field =
                sheet->findChild<QLineEdit*>(QStringLiteral("regionalHoliday%1Field").arg(n));
            auto* label =
                sheet->findChild<QLabel*>(QStringLiteral("regionalHoliday%1Label").arg(n));
            if (!field || !label)
                break;
            EXPECT_EQ(label->buddy(), field);
            EXPECT_EQ(label->parentWidget(), field->parentWidget());
            EXPECT_TRUE(field->isVisible());
            const QString box = field->parentWidget()->objectName();
            // Below the box's last row of all France.
            const char* last =
                box == "movableFeastsBox" ? "movableFeast5Field" : "fixedHoliday8Field";
            EXPECT_GT(field->y(), sheet->findChild<QLineEdit*>(last)->y());
            (box == "movableFeastsBox" ? movable : fixed) << label->text();
            dates << field->text();
        }
        EXPECT_EQ(movable, r.movable);
        EXPECT_EQ(fixed, r.fixed);
        EXPECT_EQ(dates, r.dates);
        EXPECT_EQ(ListTexts(sheet, "fixedHoliday", 8).size(), 8);
        EXPECT_EQ(testing::TextsThatDoNotFit(sheet), QStringList());
        EXPECT_EQ(testing::OverlappingWidgets(sheet), QStringList());
    }
}

TEST_F(DaySheet, Screenshot) {
    testing::ScopedTimeZone zone("Europe/Paris");
    DaySheetWindow* sheet = OpenAt(QDate(2024, 6, 21), QTime(10, 0), At(48, 50, -2, 20, "Paris"));
    QApplication::processEvents();
    const QString path = QStringLiteral(ALMANIX_SCREENSHOT_DIR "/daysheet.png");
    EXPECT_TRUE(sheet->grab().save(path)) << path.toStdString();
    sheet->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The same in a dark palette, as a dark desktop theme gives it.
    const QPalette light = QApplication::palette();
    QApplication::setPalette(testing::DarkPalette());
    sheet = OpenAt(QDate(2024, 6, 21), QTime(10, 0), At(48, 50, -2, 20, "Paris"));
    QApplication::processEvents();
    const QString darkPath = QStringLiteral(ALMANIX_SCREENSHOT_DIR "/daysheet-dark.png");
    EXPECT_TRUE(sheet->grab().save(darkPath)) << darkPath.toStdString();
    QApplication::setPalette(light);
}

TEST(DaySheetFormats, LongTimeWithoutTheZone) {
    for (const QLocale& locale : {QLocale(QLocale::French, QLocale::France),
                                  QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::German, QLocale::Germany), QLocale::c()}) {
        const QString format = LongTimeFormatWithoutZone(locale);
        SCOPED_TRACE(locale.name().toStdString() + " " + format.toStdString());
        EXPECT_FALSE(format.contains(QLatin1Char('t')));
        EXPECT_TRUE(format.contains(QLatin1Char('s')));
        EXPECT_EQ(format, format.trimmed());
    }
    EXPECT_EQ(LongTimeText(QTime(6, 0), QLocale(QLocale::French, QLocale::France)), "06:00:00");
}

} // namespace
} // namespace almanix

namespace almanix {
namespace {

// Until the year shown is computed, off the interface's thread.
void WaitFor(YearChartView* year) {
    QElapsedTimer waited;
    waited.start();
    while (year->computing() && waited.elapsed() < 30'000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(year->computing());
}

TEST_F(DaySheet, TheChartsFollowTheSheet) {
    testing::ScopedTimeZone zone("Europe/Paris");
    DaySheetWindow* sheet = OpenAt(QDate(2024, 6, 21), QTime(10, 0), At(48, 50, -2, 20, "Paris"));
    auto* tabs = sheet->findChild<QTabWidget*>(QStringLiteral("skyTabs"));
    auto* day = sheet->findChild<DayChartView*>(QStringLiteral("dayChart"));
    auto* year = sheet->findChild<YearChartView*>(QStringLiteral("yearChart"));
    ASSERT_TRUE(tabs && day && year);
    EXPECT_EQ(day->accessibleName(), "Graphique du jour");
    EXPECT_EQ(year->accessibleName(), "Graphique de l'année");
    ASSERT_TRUE(day->chart());
    EXPECT_EQ(day->chart()->date, (CalendarDate{2024, 6, 21}));
    // The year is computed once shown.
    EXPECT_FALSE(year->chart());
    tabs->setCurrentWidget(day);
    const QString path = QStringLiteral(ALMANIX_SCREENSHOT_DIR "/daysheet-daychart.png");
    EXPECT_TRUE(sheet->grab().save(path)) << path.toStdString();
    tabs->setCurrentWidget(year);
    WaitFor(year);
    ASSERT_TRUE(year->chart());
    EXPECT_EQ(year->chart()->year, 2024);
    const YearChartDay* computed = year->chart()->days.data();

    // The time and both altitudes under the pointer, the French way.
    const Place paris = PlaceOf(At(48, 50, -2, 20, "Paris").position);
    const SkyAltitudes at = AltitudesAt(
        ToUt(WallTime::FromCalendar({2024, 6, 21}, {14, 35, 0, 0}), platform::SystemZone()), paris);
    EXPECT_EQ(day->pointText(14 * 60 + 35.2),
              QStringLiteral("14:35 — Soleil %1 — Lune %2\nJour")
                  .arg(ui::DegreesText(static_cast<double>(at.sun)),
                       ui::DegreesText(static_cast<double>(at.moon))));
    EXPECT_TRUE(day->pointText(14 * 60 + 35)
                    .contains(QRegularExpression(
                        QStringLiteral("^14:35 — Soleil \\d+,\\d° — Lune \u2212?\\d+,\\d°\n"))))
        << day->pointText(14 * 60 + 35).toStdString();
    EXPECT_EQ(
        year->dayText(171),
        QStringLiteral("20 juin — lever %1 — coucher %2")
            .arg(ui::ClockText(static_cast<double>(*year->chart()->days[171].above[3].rises)),
                 ui::ClockText(static_cast<double>(*year->chart()->days[171].above[3].sets))));

    // Midnight passed: the day's chart moves on, the year's stays as it was computed.
    OpenAt(QDate(2024, 6, 22), QTime(0, 0, 30), At(48, 50, -2, 20, "Paris"));
    EXPECT_EQ(day->chart()->date, (CalendarDate{2024, 6, 22}));
    EXPECT_EQ(year->chart()->days.data(), computed);
    // A new year, or another place: computed again.
    EXPECT_FALSE(year->computing());
    OpenAt(QDate(2025, 1, 1), QTime(0, 0, 30), At(48, 50, -2, 20, "Paris"));
    WaitFor(year);
    EXPECT_EQ(year->chart()->year, 2025);
    OpenAt(QDate(2025, 1, 1), QTime(0, 1, 30), At(69, 39, -18, 57, "Tromsø"));
    WaitFor(year);
    EXPECT_EQ(year->chart()->days[0].polar, PolarDay::Night);
}

TEST(SkyChartWords, DegreesAndClockTheFrenchWay) {
    EXPECT_EQ(ui::DegreesText(12.34), "12,3°");
    EXPECT_EQ(ui::DegreesText(-4.06), "\u22124,1°");
    EXPECT_EQ(ui::DegreesText(-0.04), "0,0°");
    EXPECT_EQ(ui::ClockText(14 * 60 + 35.9), "14:35");
    EXPECT_EQ(ui::ClockText(1440), "24:00");
}

} // namespace
} // namespace almanix
