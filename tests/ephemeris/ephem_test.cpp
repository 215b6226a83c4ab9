#include "ephemeris/ephem.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTimeZone>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

#include "ephemeris/daysheetformat.h"
#include "ephemeris/namedays.h"
#include "ephemeris/position.h"
#include "ephemeris/sunevents.h"
#include "lunar/mooncomp.h"
#include "platform/clock.h"
#include "platform/errorbox.h"
#include "settings/position.h"

namespace almanix {
namespace {

// Sets the process's time zone for the life of the object.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ"))
            old_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (old_.empty())
            unsetenv("TZ");
        else
            setenv("TZ", old_.c_str(), 1);
        tzset();
    }

private:
    std::string old_;
};

// Where the sheet is computed, and the city named in its sun box.
struct Place {
    Position position{48, 50, -2, 20};
    QString city = QStringLiteral("Paris");
};

class DaySheet : public ::testing::Test {
protected:
    void SetUp() override {
        setAppClock(&clock_);
        platform::SetErrorBox([this](QWidget*, const QString& m) { errors.append(m); });
    }
    void TearDown() override {
        if (Tfephem* sheet = Tfephem::instance()) {
            sheet->close();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        platform::SetErrorBox({});
        setAppClock(nullptr);
    }

    // Opens (or refreshes) the sheet at a local date and time.
    Tfephem* OpenAt(QDate date, QTime time, const Place& place = Place()) {
        clock_.set(QDateTime(date, time));
        return Tfephem::showDaySheet(place.position, place.city);
    }

    static QString Text(Tfephem* sheet, int edit) {
        return sheet->findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(edit))->text();
    }
    static QStringList Texts(Tfephem* sheet, int first, int last) {
        QStringList texts;
        for (int n = first; n <= last; ++n)
            texts << Text(sheet, n);
        return texts;
    }
    static QString Names(Tfephem* sheet) {
        return sheet->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->toPlainText();
    }
    static QString Box(Tfephem* sheet, const char* name) {
        return sheet->findChild<QGroupBox*>(QString::fromLatin1(name))->title();
    }
    // Seconds between a field's time and an expected local time.
    static int SecondsOff(Tfephem* sheet, int edit, QTime expected) {
        const QTime shown = QTime::fromString(Text(sheet, edit), QStringLiteral("HH:mm:ss"));
        EXPECT_TRUE(shown.isValid()) << Text(sheet, edit).toStdString();
        return std::abs(shown.secsTo(expected));
    }

    FixedClock clock_{QDateTime(QDate(2024, 6, 21), QTime(10, 0))};
    QStringList errors;
};

Place At(int latDeg, int latMin, int lonDeg, int lonMin, const char* city) {
    return Place{{latDeg, latMin, lonDeg, lonMin}, QString::fromUtf8(city)};
}

TEST_F(DaySheet, LayoutOfTheWindow) {
    ScopedTimeZone zone("Europe/Paris");
    Tfephem* sheet = OpenAt(QDate(2024, 6, 21), QTime(10, 0));
    EXPECT_EQ(sheet->size(), QSize(408, 429));
    EXPECT_EQ(sheet->minimumSize(), sheet->maximumSize());
    EXPECT_FALSE(sheet->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(sheet->windowFlags() & Qt::WindowMaximizeButtonHint);

    const struct {
        const char* name;
        const char* title;
        QRect geometry;
    } boxes[] = {{"GroupBox4", "Fête à souhaiter", {8, 0, 393, 73}},
                 {"GroupBox3", "Jours fériés", {8, 80, 393, 241}},
                 {"GroupBox1", "Fêtes Mobiles", {8, 16, 185, 217}},
                 {"GroupBox2", "Jours fériés fixes", {200, 16, 185, 217}},
                 {"GroupBox5", "Lune", {8, 328, 81, 97}},
                 {"GroupBox6", "Soleil : Paris", {96, 328, 145, 97}},
                 {"GroupBox7", "Calculs", {248, 328, 153, 97}}};
    for (const auto& b : boxes) {
        auto* box = sheet->findChild<QGroupBox*>(QString::fromLatin1(b.name));
        ASSERT_NE(box, nullptr) << b.name;
        EXPECT_EQ(box->title(), QString::fromUtf8(b.title));
        EXPECT_EQ(box->geometry(), b.geometry) << b.name;
    }
    EXPECT_EQ(sheet->findChild<QGroupBox*>("GroupBox1")->palette().color(QPalette::Window),
              QColor(210, 221, 232));
    EXPECT_EQ(sheet->findChild<QGroupBox*>("GroupBox2")->palette().color(QPalette::Window),
              QColor(202, 227, 179));
    EXPECT_EQ(sheet->findChild<QGroupBox*>("GroupBox1")->parentWidget()->objectName(), "GroupBox3");

    auto* memo = sheet->findChild<QPlainTextEdit*>("Memo1");
    EXPECT_EQ(memo->size(), QSize(377, 49));
    EXPECT_TRUE(memo->isReadOnly());

    const char* labels[] = {nullptr,
                            "Pâques : ",
                            "Lundi Pâques : ",
                            "Ascension : ",
                            "Pentecôte : ",
                            "Lundi de Pentecôte : ",
                            "Jour de l'an : ",
                            "Fête du travail : ",
                            "Victoire 1945 : ",
                            "Fête nationale : ",
                            "Assomption : ",
                            "Toussaint : ",
                            "Armistice 1918 : ",
                            "Noël : ",
                            "Jours écoulés : ",
                            "Jours restants : ",
                            "Lever : ",
                            "Maxi : ",
                            "Coucher : ",
                            "Semaine N° : "};
    for (int n = 1; n <= 19; ++n) {
        auto* edit = sheet->findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(n));
        auto* label = sheet->findChild<QLabel*>(QStringLiteral("Label%1").arg(n));
        ASSERT_TRUE(edit && label) << n;
        EXPECT_EQ(label->text(), QString::fromUtf8(labels[n]));
        EXPECT_TRUE(edit->isReadOnly()) << n;
        EXPECT_EQ(label->geometry().right() + 1, edit->geometry().left()) << n;
        EXPECT_EQ(label->parentWidget(), edit->parentWidget()) << n;
        const int width = n <= 13 ? 65 : (n >= 16 && n <= 18 ? 57 : 49);
        EXPECT_EQ(edit->size(), QSize(width, 21)) << n;
        // Whatever the font, the texts fit their places.
        const QFontMetrics metrics(edit->font());
        EXPECT_LE(metrics.horizontalAdvance(edit->text()), edit->width() - 4) << n;
        EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->width())
            << n;
    }
    auto* moon = sheet->findChild<TMoon*>("Moon1");
    ASSERT_NE(moon, nullptr);
    EXPECT_EQ(moon->parentWidget()->objectName(), "GroupBox5");
    EXPECT_EQ(moon->geometry(), QRect(8, 24, 64, 64));
    EXPECT_EQ(moon->MoonSize(), ms64);
    EXPECT_EQ(moon->Rotation(), rot_none);
    EXPECT_TRUE(moon->ShowApollo11());
    EXPECT_EQ(moon->MoonStyle(), msColor);
    EXPECT_EQ(moon->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(DaySheet, CaptionHolidaysNameDaysAndCounts) {
    ScopedTimeZone zone("Europe/Paris");
    Tfephem* sheet = OpenAt(QDate(2024, 6, 21), QTime(10, 0), At(45, 45, -4, 50, "Lyon"));
    EXPECT_EQ(sheet->windowTitle(), "Ephéméride : vendredi 21 juin 2024");
    EXPECT_EQ(Texts(sheet, 1, 5),
              QStringList({"31/03/2024", "01/04/2024", "09/05/2024", "19/05/2024", "20/05/2024"}));
    EXPECT_EQ(Texts(sheet, 6, 13),
              QStringList({"01/01/2024", "01/05/2024", "08/05/2024", "14/07/2024", "15/08/2024",
                           "01/11/2024", "11/11/2024", "25/12/2024"}));
    EXPECT_EQ(Text(sheet, 14), "173");
    EXPECT_EQ(Text(sheet, 15), "193");
    EXPECT_EQ(Text(sheet, 19), "25");
    EXPECT_EQ(Names(sheet), QString::fromStdString(NameDays(21, 6)));
    EXPECT_FALSE(Names(sheet).isEmpty());
    EXPECT_EQ(Box(sheet, "GroupBox6"), "Soleil : Lyon");
    // Full moon on 22 June 2024 at 01:08 UT.
    EXPECT_EQ(sheet->findChild<TMoon*>("Moon1")->toolTip(), "Pleine Lune");
    EXPECT_DOUBLE_EQ(sheet->findChild<TMoon*>("Moon1")->Date(),
                     ToTDateTime(QDateTime(QDate(2024, 6, 21), QTime(10, 0))));
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(DaySheet, FirstAndLastDayOfTheYearAndEaster2000) {
    ScopedTimeZone zone("Europe/Paris");
    Tfephem* sheet = OpenAt(QDate(2023, 1, 1), QTime(9, 0));
    EXPECT_EQ(Text(sheet, 14), "1");
    EXPECT_EQ(Text(sheet, 15), "364");
    EXPECT_EQ(Names(sheet), "Jour de l'An Fulgence");
    sheet = OpenAt(QDate(2024, 12, 31), QTime(23, 59, 59));
    EXPECT_EQ(Text(sheet, 14), "366");
    EXPECT_EQ(Text(sheet, 15), "0");
    EXPECT_EQ(Names(sheet), "Colomba Colombe Silvestre Sylvestre");
    sheet = OpenAt(QDate(2000, 2, 29), QTime(12, 0));
    EXPECT_EQ(Texts(sheet, 1, 5),
              QStringList({"23/04/2000", "24/04/2000", "01/06/2000", "11/06/2000", "12/06/2000"}));
    EXPECT_EQ(Names(sheet), "Augusta Auguste");
}

// The Paris reference times below are those of the position 48 deg 50' N, 1 deg 40' E in UT
// (published in Meeus' method's worked values): 2024-06-21 03:49:52, 11:55:15, 20:00:36;
// 2024-12-21 07:44:07, 11:51:37, 15:59:07.
TEST_F(DaySheet, SunTimesInParisSummerAndWinter) {
    ScopedTimeZone zone("Europe/Paris");
    const Place east = At(48, 50, -1, 40, "Paris");
    Tfephem* sheet = OpenAt(QDate(2024, 6, 21), QTime(10, 0), east);
    EXPECT_EQ(Texts(sheet, 16, 18), QStringList({"05:49:52", "13:55:15", "22:00:36"}));
    sheet = OpenAt(QDate(2024, 12, 21), QTime(10, 0), east);
    EXPECT_EQ(Texts(sheet, 16, 18), QStringList({"08:44:07", "12:51:37", "16:59:07"}));
    EXPECT_TRUE(errors.isEmpty());

    // Opened in the night summer time begins, the times take the offset they will have then.
    sheet = OpenAt(QDate(2024, 3, 31), QTime(1, 30), east);
    const QDateTime rise = UtcFromTDateTime(SunriseTime(45382, 48 + 50 / 60.0L, -(1 + 40 / 60.0L)));
    EXPECT_EQ(Text(sheet, 16), rise.addSecs(2 * 3600).time().toString("HH:mm:ss"));

    // The default position, -2 and 20, is 2 deg 20' east: everything 2 min 40 s earlier.
    sheet = OpenAt(QDate(2024, 6, 21), QTime(10, 0), Place());
    EXPECT_LE(SecondsOff(sheet, 16, QTime(5, 47, 13)), 2);
    EXPECT_LE(SecondsOff(sheet, 17, QTime(13, 52, 35)), 2);
    EXPECT_LE(SecondsOff(sheet, 18, QTime(21, 57, 56)), 2);
}

TEST_F(DaySheet, SunTimesInTokyoAreInTokyoTime) {
    ScopedTimeZone zone("Asia/Tokyo"); // UTC+9 all year, no daylight saving
    const Place tokyo = At(35, 41, -139, 41, "Tokyo");
    Tfephem* sheet = OpenAt(QDate(2024, 6, 21), QTime(12, 0), tokyo);
    EXPECT_LE(SecondsOff(sheet, 16, QTime(4, 25, 40)), 60);
    EXPECT_LE(SecondsOff(sheet, 17, QTime(11, 43, 4)), 60);
    EXPECT_LE(SecondsOff(sheet, 18, QTime(19, 0, 26)), 60);

    // The local date is the UT day of the sun computation, as the command line sheet takes it.
    sheet = OpenAt(QDate(2024, 3, 20), QTime(12, 0), tokyo);
    const Extended lat = DegreesMinutesToDecimal(35, 41), lon = DegreesMinutesToDecimal(-139, 41);
    const QDateTime sunrise = UtcFromTDateTime(SunriseTime(45371, lat, lon)).toLocalTime();
    EXPECT_EQ(Text(sheet, 16), sunrise.time().toString("HH:mm:ss"));
}

TEST_F(DaySheet, PolarDayLeavesOnlyTheSunFieldsEmpty) {
    ScopedTimeZone zone("Europe/Oslo");
    Tfephem* sheet = OpenAt(QDate(2024, 6, 21), QTime(10, 0), At(70, 0, -20, 0, "Tromsø"));
    EXPECT_EQ(Texts(sheet, 16, 18), QStringList(3, Tfephem::NoEventText()));
    EXPECT_EQ(errors, QStringList({"No rises or sets calculable"}));
    EXPECT_EQ(Text(sheet, 19), "25");
    EXPECT_EQ(Text(sheet, 14), "173");
    EXPECT_EQ(Text(sheet, 1), "31/03/2024");
    EXPECT_FALSE(Names(sheet).isEmpty());
    EXPECT_EQ(sheet->findChild<TMoon*>("Moon1")->toolTip(), "Pleine Lune");
    EXPECT_EQ(Box(sheet, "GroupBox6"), "Soleil : Tromsø");

    // 67 N in midwinter: rise and set exist, the noon at the true horizon does not.
    errors.clear();
    sheet = OpenAt(QDate(2024, 12, 21), QTime(10, 0), At(67, 0, -1, 40, "Nord"));
    EXPECT_NE(Text(sheet, 16), Tfephem::NoEventText());
    EXPECT_EQ(Text(sheet, 17), Tfephem::NoEventText());
    EXPECT_NE(Text(sheet, 18), Tfephem::NoEventText());
    EXPECT_EQ(errors.size(), 1);
}

TEST_F(DaySheet, TheErrorBoxDoesNotBlock) {
    ScopedTimeZone zone("Europe/Oslo");
    platform::SetErrorBox({}); // the real box
    Tfephem* sheet = OpenAt(QDate(2024, 6, 21), QTime(10, 0), At(70, 0, -20, 0, "Tromsø"));
    const auto boxes = sheet->findChildren<QMessageBox*>();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0]->text(), "No rises or sets calculable");
    EXPECT_TRUE(boxes[0]->isVisible());
    EXPECT_EQ(boxes[0]->windowModality(), Qt::NonModal);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(DaySheet, OneWindowRefreshedForTodayAtEachChoice) {
    ScopedTimeZone zone("Europe/Paris");
    Tfephem* first = OpenAt(QDate(2024, 12, 31), QTime(23, 59, 30));
    const QStringList sunBefore = Texts(first, 16, 18);
    // Left open over midnight, then chosen again from the menu.
    Tfephem* second = OpenAt(QDate(2025, 1, 1), QTime(0, 0, 30), At(45, 45, -4, 50, "Lyon"));
    EXPECT_EQ(first, second);
    int sheets = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        sheets += qobject_cast<Tfephem*>(w) != nullptr;
    EXPECT_EQ(sheets, 1);
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->windowTitle(), "Ephéméride : mercredi 1 janvier 2025");
    EXPECT_EQ(Text(second, 1), "20/04/2025");
    EXPECT_EQ(Text(second, 6), "01/01/2025");
    EXPECT_EQ(Text(second, 14), "1");
    EXPECT_EQ(Text(second, 15), "364");
    EXPECT_EQ(Text(second, 19), "1");
    EXPECT_EQ(Names(second), "Jour de l'An Fulgence");
    EXPECT_EQ(Box(second, "GroupBox6"), "Soleil : Lyon");
    EXPECT_NE(Texts(second, 16, 18), sunBefore);
    EXPECT_DOUBLE_EQ(second->findChild<TMoon*>("Moon1")->Date(),
                     ToTDateTime(QDateTime(QDate(2025, 1, 1), QTime(0, 0, 30))));

    // Closing frees the window; the next choice builds a new one.
    QPointer<Tfephem> closed = second;
    second->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
    EXPECT_EQ(Tfephem::instance(), nullptr);
    EXPECT_NE(OpenAt(QDate(2025, 1, 1), QTime(8, 0)), nullptr);
}

TEST_F(DaySheet, Screenshot) {
    ScopedTimeZone zone("Europe/Paris");
    Tfephem* sheet = OpenAt(QDate(2024, 6, 21), QTime(10, 0));
    QApplication::processEvents();
    const QString path = QStringLiteral(ALMANIX_SCREENSHOT_DIR "/daysheet.png");
    EXPECT_TRUE(sheet->grab().save(path)) << path.toStdString();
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

TEST(ObserverPosition, MinutesTakeTheSignOfTheDegrees) {
    const struct {
        int degrees, minutes;
        long double expected;
    } cases[] = {{48, 50, 48.0L + 50.0L / 60},
                 {-2, 20, -2.0L - 20.0L / 60},
                 {-1, 40, -1.0L - 40.0L / 60},
                 {0, -30, -0.5L},
                 {0, 30, 0.5L},
                 {-2, -20, -2.0L - 20.0L / 60},
                 {139, 41, 139.0L + 41.0L / 60}};
    for (const auto& c : cases)
        EXPECT_NEAR(static_cast<double>(DegreesMinutesToDecimal(c.degrees, c.minutes)),
                    static_cast<double>(c.expected), 1e-12)
            << c.degrees << " " << c.minutes;
}

} // namespace
} // namespace almanix
