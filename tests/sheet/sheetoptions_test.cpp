// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "sheetoptions.h"

using namespace almanix::sheet;

TEST(SheetAngles, AcceptTheWaysPeopleWriteThem) {
    const struct {
        const char* text;
        double degrees;
    } latitudes[] = {
        {"48.8333", 48.8333},       {"-33.5", -33.5},  {"48.8333N", 48.8333},     {"33.5S", -33.5},
        {"48:50N", 48 + 50 / 60.0}, {"-48:30", -48.5}, {"48:50", 48 + 50 / 60.0}, {" 12n", 12}};
    for (const auto& c : latitudes) {
        const auto v =
            ParseAngle(QString::fromLatin1(c.text), QStringLiteral("N"), QStringLiteral("S"));
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_NEAR(*v, c.degrees, 1e-12) << c.text;
    }
    EXPECT_NEAR(*ParseAngle(QStringLiteral("1.5W"), QStringLiteral("E"), QStringLiteral("WO")),
                -1.5, 1e-12);
    EXPECT_NEAR(*ParseAngle(QStringLiteral("2:20E"), QStringLiteral("E"), QStringLiteral("WO")),
                2 + 20 / 60.0, 1e-12);
    for (const char* bad : {"", "N", "abc", "-12N", "12:60N", "12:-5", "1:2:3", "1,5", "12E"})
        EXPECT_FALSE(ParseAngle(QString::fromLatin1(bad), QStringLiteral("N"), QStringLiteral("S")))
            << bad;
}

TEST(SheetArguments, ReadEveryOption) {
    const auto parsed =
        ParseArguments({"--date", "2024-06-21T18:30", "--lat=48:50N", "--lon", "1.5W", "--city",
                        "Brest", "--days", "7", "--json", "--utc"});
    ASSERT_TRUE(std::holds_alternative<SheetOptions>(parsed));
    const SheetOptions& o = std::get<SheetOptions>(parsed);
    EXPECT_EQ(*o.instant, QDateTime(QDate(2024, 6, 21), QTime(18, 30)));
    EXPECT_NEAR(*o.latitude, 48 + 50 / 60.0, 1e-12);
    EXPECT_NEAR(*o.longitudeEast, -1.5, 1e-12);
    EXPECT_EQ(*o.city, QStringLiteral("Brest"));
    EXPECT_EQ(o.days, 7);
    EXPECT_TRUE(o.json && o.utc);
}

TEST(SheetArguments, RegionsAndTheCalendarFile) {
    const auto parsed =
        ParseArguments({"--region", QStringLiteral("La Réunion"), "--ics", "--names"});
    ASSERT_TRUE(std::holds_alternative<SheetOptions>(parsed));
    const SheetOptions& o = std::get<SheetOptions>(parsed);
    EXPECT_EQ(o.region, almanix::Region::LaReunion);
    EXPECT_TRUE(o.ics && o.names && !o.daysGiven);
    EXPECT_EQ(std::get<SheetOptions>(ParseArguments({"--region=alsace-moselle"})).region,
              almanix::Region::AlsaceMoselle);
    EXPECT_FALSE(std::get<SheetOptions>(ParseArguments({})).region.has_value());

    // Without --days the calendar file covers one year, never past the last day.
    EXPECT_EQ(DefaultIcsDays(QDate(2026, 1, 1)), 365);
    EXPECT_EQ(DefaultIcsDays(QDate(2024, 1, 1)), 366);
    EXPECT_EQ(DefaultIcsDays(QDate(9999, 12, 1)), 31);
}

TEST(SheetArguments, RejectBadInputNamingTheValue) {
    const struct {
        QStringList args;
        const char* named;
    } cases[] = {
        {{"--colour"}, "--colour"},
        {{"--date", "2023-02-29"}, "2023-02-29"},
        {{"--date", "1582-12-31"}, "1582-12-31"},
        {{"--date", "2024-06-21T25:00"}, "2024-06-21T25:00"},
        {{"--date", "21/06/2024"}, "21/06/2024"},
        {{"--lat", "90.5"}, "90.5"},
        {{"--lat", "95S"}, "95S"},
        {{"--lon", "-180.01"}, "-180.01"},
        {{"--days", "0"}, "0"},
        {{"--days", "3661"}, "3661"},
        {{"--days", "ten"}, "ten"},
        {{"--lat"}, "--lat"},
        {{"--json=yes"}, "--json=yes"},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseArguments(c.args);
        ASSERT_TRUE(std::holds_alternative<UsageError>(parsed)) << c.named;
        const QString message = std::get<UsageError>(parsed).message;
        EXPECT_TRUE(message.contains(QString::fromLatin1(c.named))) << message.toStdString();
        EXPECT_FALSE(message.contains(QLatin1Char('\n')));
    }
}

// Values typed with line breaks, tabs or terminal sequences come back escaped and quoted: the
// message stays one line and sends nothing to the terminal.
TEST(SheetArguments, HostileValuesAreQuotedEscaped) {
    const struct {
        QStringList args;
        const char* shown; // how the value appears in the message
    } cases[] = {
        {{"--date", "2024-06-21\n"}, "« 2024-06-21\\n »"},
        {{"--date", "\x1b[2J2024"}, "« \\x1b[2J2024 »"},
        {{"--lat", "48\t50"}, "« 48\\t50 »"},
        {{"--lat", "48\x1b]0;titre\x07"}, "« 48\\x1b]0;titre\\x07 »"},
        {{"--lon", QStringLiteral("\u202e2E")}, "« \\u{202e}2E »"},
        {{"--city", "Paris\nLyon"}, "« Paris\\nLyon »"},
        {{"--city", "Paris\r"}, "« Paris\\r »"},
        {{"--days", "1\u0085"}, "« 1\\u{0085} »"},
        {{"--colour\n"}, "« --colour\\n »"},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseArguments(c.args);
        ASSERT_TRUE(std::holds_alternative<UsageError>(parsed)) << c.shown;
        const QString message = std::get<UsageError>(parsed).message;
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.shown))) << message.toStdString();
        for (const QChar ch : message)
            EXPECT_FALSE(ch.category() == QChar::Other_Control ||
                         ch.category() == QChar::Other_Format)
                << message.toStdString();
    }
    // A city of letters, accents and spaces is taken as it is.
    const auto fine = ParseArguments({"--city", QStringLiteral("Saint-Étienne du Rouvray")});
    ASSERT_TRUE(std::holds_alternative<SheetOptions>(fine));
    EXPECT_EQ(*std::get<SheetOptions>(fine).city, QStringLiteral("Saint-Étienne du Rouvray"));
}

TEST(SheetPeriod, EveryDayMustBeACalendarDayOfTheSheet) {
    const struct {
        QDate first;
        int days;
        bool fits;
    } cases[] = {
        {QDate(9999, 12, 31), 1, true},     {QDate(9999, 12, 31), 2, false},
        {QDate(9999, 12, 30), 2, true},     {QDate(9990, 1, 1), 3660, false},
        {QDate(9989, 12, 1), 3660, true},   {QDate(1583, 1, 1), 3660, true},
        {QDate(1582, 12, 31), 1, false},    {QDate(10000, 1, 1), 1, false},
        {QDate(9999, 12, 31), 3660, false},
    };
    for (const auto& c : cases) {
        const auto error = CheckPeriod(c.first, c.days);
        EXPECT_EQ(!error, c.fits) << c.first.toString().toStdString() << " " << c.days;
        if (error) {
            EXPECT_TRUE(error->message.startsWith("almanix-sheet : "));
            EXPECT_FALSE(error->message.contains(QLatin1Char('\n')));
        }
    }
}

// The help offers every region --region accepts.
TEST(SheetHelp, NamesEveryRegion) {
    const QString help = HelpText();
    for (const almanix::Region region : almanix::AllRegions()) {
        const QString id = QString::fromUtf8(almanix::RegionId(region));
        EXPECT_TRUE(help.contains(id + QLatin1Char(',')) || help.contains(id + QLatin1String(" ")))
            << id.toStdString();
    }
}
