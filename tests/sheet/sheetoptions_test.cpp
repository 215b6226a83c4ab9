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
