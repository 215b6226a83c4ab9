// SPDX-License-Identifier: GPL-3.0-or-later
// The sun's places kept from one day to the next give the very instants computed afresh.

#include <gtest/gtest.h>

#include <optional>

#include "astro/riseset.h"
#include "astro/sunday.h"
#include "astro/sunsamples.h"
#include "astro/twilight.h"
#include "support/places.h"

using namespace almanix;

namespace {

struct Where {
    const char* name;
    Extended latitude;
    Extended longitude; // west positive
};

const Where kPlaces[] = {
    {"Paris", 48.833333L, -2.333333L},
    {"Sydney", -33.8688L, -151.2093L},
    {"65 N", 65, -25.5L},
    {"70 N", 70, -25},
    {"near the pole", 89.95L, -2.333333L},
    {"Quito", -0.18L, 78.47L},
};

void ExpectSameEvent(const SkyEvent& kept, const SkyEvent& fresh, const std::string& what) {
    EXPECT_EQ(kept.status, fresh.status) << what;
    EXPECT_EQ(kept.ut, fresh.ut) << what; // to the bit
}

void ExpectSameSky(const SunSky& kept, const SunSky& fresh, const std::string& what) {
    for (TwilightKind kind :
         {TwilightKind::Civil, TwilightKind::Nautical, TwilightKind::Astronomical}) {
        ExpectSameEvent(kept.twilights[IndexOf(kind)].dawn, fresh.twilights[IndexOf(kind)].dawn,
                        what + " dawn");
        ExpectSameEvent(kept.twilights[IndexOf(kind)].dusk, fresh.twilights[IndexOf(kind)].dusk,
                        what + " dusk");
    }
}

} // namespace

TEST(SunSamples, CarriedDayToDayTheEventsAreThoseComputedAfresh) {
    // Around the March equinox, where the polar places gain and lose their events.
    const TDateTime first = 45360; // 2024-03-07
    for (const Where& w : kPlaces) {
        std::optional<SunSamples> ut, tt;
        for (TDateTime day = first; day < first + 30; day += 1) {
            ut = ut ? SunSamplesOfDay(day, SampleTime::Universal, *ut)
                    : SunSamplesOfDay(day, SampleTime::Universal);
            tt = tt ? SunSamplesOfDay(day, SampleTime::Dynamical, *tt)
                    : SunSamplesOfDay(day, SampleTime::Dynamical);
            const std::string what = std::string(w.name) + " day " + std::to_string(day);
            for (TSolarEvent kind : {seRise, seTransit, seSet}) {
                EXPECT_EQ(TryRiseTransitSet(kind, *ut, w.latitude, w.longitude),
                          TryRiseTransitSet(kind, day, w.latitude, w.longitude))
                    << what << " event " << kind;
            }
            const Place place{w.latitude, -w.longitude};
            ExpectSameSky(SunSkyOfDay(*tt, place),
                          SunSkyOfDay(UtInstant::FromTDateTime(day), place), what);
        }
    }
}

TEST(SunSamples, SamplesOfAnotherDayOrTimeAreNotReused) {
    const TDateTime day = 45464; // 2024-06-21
    const SunSamples ut = SunSamplesOfDay(day, SampleTime::Universal);
    const SunSamples tt = SunSamplesOfDay(day, SampleTime::Dynamical);
    // Delta T (about 69 s) moves the sun by about 3" of longitude.
    EXPECT_NE(ut.sun[1].EclipticLongitude, tt.sun[1].EclipticLongitude);
    EXPECT_EQ(ut.theta0, tt.theta0);

    // The day before's samples only help the next day; others are set aside.
    const SunSamples twoDaysOn = SunSamplesOfDay(day + 2, SampleTime::Universal, ut);
    const SunSamples fresh = SunSamplesOfDay(day + 2, SampleTime::Universal);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(twoDaysOn.sun[i].RightAscension, fresh.sun[i].RightAscension) << i;
    EXPECT_EQ(SunSamplesOfDay(day + 1, SampleTime::Universal, tt).sun[0].EclipticLongitude,
              SunSamplesOfDay(day + 1, SampleTime::Universal).sun[0].EclipticLongitude);

    // Given the other time's samples, each search takes its own again.
    EXPECT_EQ(TryRiseTransitSet(seRise, tt, 48.833333L, -2.333333L),
              TryRiseTransitSet(seRise, day, 48.833333L, -2.333333L));
    const Place paris = almanix::testing::kDefaultPosition;
    ExpectSameSky(SunSkyOfDay(ut, paris), SunSkyOfDay(UtInstant::FromTDateTime(day), paris),
                  "other time");
}
