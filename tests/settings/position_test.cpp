// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/position.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace almanix {
namespace {

TEST(Position, DecimalDegreesRoundToTheNearestMinuteWithTheSignOnTheDegrees) {
    const struct {
        double latitudeNorth;
        double longitudeWest;
        Position expected;
    } cases[] = {
        {48.85341, -2.34880, {48, 51, -2, 21}},     // Paris
        {47.24878, -6.01815, {47, 15, -6, 1}},      // Besançon: 14.93' is 15'
        {-20.88231, -55.45040, {-20, 53, -55, 27}}, // Saint-Denis, La Réunion
        {47.39484, -0.70398, {47, 24, 0, -42}},     // Tours, less than a degree east
        {-0.22985, 78.52495, {0, -14, 78, 31}},     // Quito, less than a degree south
        {44.84, 0.58, {44, 50, 0, 35}},             // Bordeaux, less than a degree west
        {47.99999, -0.00001, {48, 0, 0, 0}},        // 59.9994' carries into the degrees
        {-0.004, 0.004, {0, 0, 0, 0}},              // nearer 0' than 1'
        {90.0, -180.0, {90, 0, -180, 0}},
        {-89.999, 179.999, {-90, 0, 180, 0}},
    };
    for (const auto& c : cases) {
        const std::optional<Position> rounded =
            PositionToNearestMinute(c.latitudeNorth, c.longitudeWest);
        ASSERT_TRUE(rounded.has_value()) << c.latitudeNorth << " " << c.longitudeWest;
        EXPECT_EQ(*rounded, c.expected) << c.latitudeNorth << " " << c.longitudeWest;
        EXPECT_TRUE(PositionInRange(*rounded)) << c.latitudeNorth << " " << c.longitudeWest;
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const auto& [latitude, longitude] :
         {std::pair{90.01, 0.0}, {0.0, -180.5}, {nan, 0.0}, {0.0, nan}})
        EXPECT_FALSE(PositionToNearestMinute(latitude, longitude).has_value())
            << latitude << " " << longitude;
}

TEST(Position, MinutesHaveASignOfTheirOwnOnlyWithZeroDegrees) {
    for (const Position& inside : {Position{0, -42, 0, -59}, Position{0, -60, 0, 60},
                                   Position{-89, 60, 180, 60}, Position{90, 0, -180, 0}})
        EXPECT_TRUE(PositionInRange(inside))
            << inside.latitudeDeg << " " << inside.latitudeMin << " " << inside.longitudeDeg << " "
            << inside.longitudeMin;
    for (const Position& outside :
         {Position{1, -42, 0, 0}, Position{0, 0, -2, -20}, Position{0, -61, 0, 0},
          Position{-90, 1, 0, 0}, Position{0, 0, 181, 0}, Position{0, 0, 0, 61}})
        EXPECT_FALSE(PositionInRange(outside))
            << outside.latitudeDeg << " " << outside.latitudeMin << " " << outside.longitudeDeg
            << " " << outside.longitudeMin;
}

TEST(Position, MinutesTakeTheSignOfTheDegrees) {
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

TEST(Position, ThePlaceCountsLongitudeEast) {
    const Place paris = PlaceOf(kDefaultPosition); // 48 deg 50' N, 2 deg 20' E
    EXPECT_EQ(paris.latitude, DegreesMinutesToDecimal(48, 50));
    EXPECT_EQ(paris.longitude, -DegreesMinutesToDecimal(-2, 20));
    EXPECT_GT(paris.longitude, 0);
    EXPECT_EQ(PlaceOf({0, -1, 0, 30}).hemisphere(), Hemisphere::Southern);
    EXPECT_LT(PlaceOf({0, -1, 0, 30}).longitude, 0); // half a degree west
}

} // namespace
} // namespace almanix
