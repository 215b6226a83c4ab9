// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "astro/angles.h"
#include "astro/calendar.h"
#include "astro/fpu.h"
#include "lunar/moonphase.h"
#include "support/longdoublenear.h"

namespace almanix {
namespace {

TPhaseOctant OctantOfElongation(Extended e) {
    return PhaseOctantOfAge(MoonAgeOfElongation(e));
}

// Each octant covers 45 degrees around a multiple of 45; a boundary goes to the even one.
TEST(PhaseOctant, BucketsAndBoundaries) {
    const Extended below360 = std::nextafter(360.0L, 0.0L);
    const struct {
        Extended elongation;
        TPhaseOctant octant;
    } cases[] = {
        {0, poNewMoon},
        {22.5L, poNewMoon},
        {22.5000001L, poWaxingCrescent},
        {45, poWaxingCrescent},
        {67.4999999L, poWaxingCrescent},
        {67.5L, poFirstQuarter},
        {90, poFirstQuarter},
        {112.5L, poFirstQuarter},
        {112.5000001L, poWaxingGibbous},
        {135, poWaxingGibbous},
        {157.5L, poFullMoon},
        {180, poFullMoon},
        {202.5L, poFullMoon},
        {225, poWaningGibbous},
        {247.5L, poLastQuarter},
        {270, poLastQuarter},
        {292.5L, poLastQuarter},
        {292.5000001L, poWaningCrescent},
        {315, poWaningCrescent},
        {337.4999999L, poWaningCrescent},
        {337.5L, poNewMoon},
        {below360, poNewMoon},
        {360, poNewMoon},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OctantOfElongation(c.elongation), c.octant) << "elongation " << c.elongation;
}

TEST(MoonAge, FromElongation) {
    EXPECT_EQ(MoonAgeOfElongation(0), 0);
    EXPECT_NEAR_L(MoonAgeOfElongation(180), 14.7652945L, 1e-15);
    const Extended last = MoonAgeOfElongation(std::nextafter(360.0L, 0.0L));
    EXPECT_LT(last, SynodicMonth);
    EXPECT_NEAR_L(last, SynodicMonth, 1e-15);
    EXPECT_EQ(MoonAgeOfElongation(360), SynodicMonth);
}

// The sun and the moon at chosen places of one date.
struct Places {
    TCelestialPosition sun{};
    TCelestialPosition moon{};
    Places(Extended elongation, Extended latitude, Extended moonDistance = 384400,
           Extended sunLongitude = 123.25L) {
        sun.EclipticLongitude = sunLongitude;
        sun.Distance = 149600000;
        moon.EclipticLongitude = sunLongitude + elongation;
        moon.EclipticLatitude = latitude;
        moon.Distance = moonDistance;
    }
};

TEST(MoonPhaseAngle, FromChosenPlaces) {
    const struct {
        Extended elongation, latitude, angle, tolerance;
    } cases[] = {
        {90, 0, 89.8528L, 5e-5},    {270, 0, -89.8528L, 5e-5}, {10, 0, 169.9744L, 5e-5},
        {350, 0, -169.9744L, 5e-5}, {170, 0, 9.9745L, 5e-5},   {190, 0, -9.9745L, 5e-5},
        {0, 5, 174.99L, 5e-3},      {-5, 0, -174.9872L, 5e-3},
    };
    for (const auto& c : cases) {
        const Places p(c.elongation, c.latitude);
        EXPECT_NEAR_L(MoonPhaseAngleOf(p.sun, p.moon), c.angle, c.tolerance)
            << "elongation " << c.elongation << ", latitude " << c.latitude;
    }
    // An elongation of exactly 180 counts as waxing.
    const Places full(180, 1);
    EXPECT_GT(MoonPhaseAngleOf(full.sun, full.moon), 0);
}

// Where x = moon distance - R cos(psi) is exactly zero the arctangent has no value; the
// result is the limit, a quarter turn, signed by the half of the lunation.
TEST(MoonPhaseAngle, ZeroDenominatorGivesTheLimit) {
    for (const Extended elongation : {60.0L, 300.0L}) {
        Places p(elongation, 0, 0, 0);
        const Extended psi =
            ArcCosRad(CosDeg(0.0L) * CosDeg(p.moon.EclipticLongitude - p.sun.EclipticLongitude));
        p.moon.Distance = p.sun.Distance * fpu::Cos(psi);
        ASSERT_EQ(p.moon.Distance - p.sun.Distance * fpu::Cos(psi), 0);

        const Extended sign = elongation > 180 ? -1 : 1;
        EXPECT_EQ(MoonPhaseAngleOf(p.sun, p.moon), sign * 90);
        // Either side of the zero the values close in on the same limit.
        for (const Extended towards : {0.0L, 1e12L}) {
            Places q = p;
            q.moon.Distance = std::nextafter(p.moon.Distance, towards);
            EXPECT_NEAR_L(MoonPhaseAngleOf(q.sun, q.moon), sign * 90, 1e-9);
        }
    }
}

TDateTime UtDate(int year, int month, int day, int hour, int minute) {
    return EncodeCalendarDate(static_cast<std::uint16_t>(year), static_cast<std::uint16_t>(month),
                              static_cast<std::uint16_t>(day)) +
           (hour * 60 + minute) / 1440.0;
}

// Meeus' example 48.a gives the phase angle 69.0756 for 1992-04-12 00:00.
TEST(MoonPhaseAngle, April1992) {
    EXPECT_NEAR_L(MoonPhaseAngle(33706.0), 69.0756L, 2e-3);
}

// The phases of January 2024 (published instants, UT).
TEST(MoonPhase, ALunation) {
    const struct {
        TDateTime date;
        TPhaseOctant octant;
        Extended angle;
    } cases[] = {
        {UtDate(2024, 1, 11, 11, 57), poNewMoon, 180},
        {UtDate(2024, 1, 18, 3, 53), poFirstQuarter, 90},
        {UtDate(2024, 1, 25, 17, 54), poFullMoon, 0},
        {UtDate(2024, 2, 2, 23, 18), poLastQuarter, -90},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PhaseOctant(c.date), c.octant) << c.date;
        const Extended angle = MoonPhaseAngle(c.date);
        // Near new moon the sign tells only which side of the sun the moon has passed.
        EXPECT_NEAR_L(c.octant == poNewMoon ? std::abs(angle) : angle, c.angle, 6) << c.date;
        const Extended age = MoonAge(c.date);
        EXPECT_NEAR_L(std::fmod(age + 1, SynodicMonth) - 1, int(c.octant) * SynodicMonth / 8, 0.3)
            << c.date;
    }
}

} // namespace
} // namespace almanix
