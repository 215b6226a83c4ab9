// SPDX-License-Identifier: GPL-3.0-or-later
// Eclipses against Astronomy Engine (tests/reference/eclipse_reference.tsv), and the ones people
// look up.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "astro/calendar.h"
#include "lunar/eclipses.h"
#include "support/places.h"
#include "support/sky_reference.h"

using namespace almanix;
using almanix::testing::SkyReference;
using almanix::testing::SkyRow;

namespace {

constexpr double kSecondsPerDay = 86400;
// A phase of an eclipse of the moon shorter than this, seconds, grazes its limit.
constexpr double kGrazingPhase = 3600;

UtInstant Utc(int year, int month, int day, double hour = 0) {
    return UtInstant::FromCalendar({static_cast<std::uint16_t>(year),
                                    static_cast<std::uint16_t>(month),
                                    static_cast<std::uint16_t>(day)})
        .AddMilliseconds(std::llround(hour * 3'600'000));
}

UtInstant At(double ut) {
    return UtInstant::FromTDateTime(ut);
}

// Minutes from b to a.
double Minutes(UtInstant a, UtInstant b) {
    return static_cast<double>(a.Milliseconds() - b.Milliseconds()) / 60'000;
}

const char* Name(SolarEclipseKind k) {
    static const char* const names[] = {"partial", "annular", "total", "hybrid"};
    return names[static_cast<int>(k)];
}

const char* Name(LunarEclipseKind k) {
    static const char* const names[] = {"penumbral", "partial", "total"};
    return names[static_cast<int>(k)];
}

// Seconds between our instant and the reference's.
double Off(UtInstant ours, double reference) {
    return std::fabs(ours.ToTDateTime() - reference) * kSecondsPerDay;
}

std::string IsoDay(UtInstant ut) {
    std::uint16_t y, m, d;
    JDToGregorianCalendar(ut.ToJD(), y, m, d);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m, d);
    return text;
}

// The non-central total and annular eclipses of NASA's catalogue (Espenak and Meeus) from 1900 to
// 2100: the shadow's axis misses the Earth, the edge of the umbra or the antumbra does not.
// Astronomy Engine names them partial.
struct NonCentral {
    const char* day;
    SolarEclipseKind kind;
};
constexpr NonCentral kNonCentral[] = {
    {"1928-05-19", SolarEclipseKind::Total},   {"1950-03-18", SolarEclipseKind::Annular},
    {"1957-04-30", SolarEclipseKind::Annular}, {"1957-10-23", SolarEclipseKind::Total},
    {"1967-11-02", SolarEclipseKind::Total},   {"2014-04-29", SolarEclipseKind::Annular},
    {"2043-04-09", SolarEclipseKind::Total},   {"2043-10-03", SolarEclipseKind::Annular},
};

bool IsNonCentral(const std::string& day) {
    return std::any_of(std::begin(kNonCentral), std::end(kNonCentral),
                       [&](const NonCentral& n) { return day == n.day; });
}

} // namespace

TEST(Eclipses, LunarAgreeWithTheReference) {
    const auto rows = SkyReference("lunar");
    ASSERT_GE(rows.size(), 400u);
    double worstPeak = 0, worstContact = 0, worstMiddle = 0;
    std::string grazings;
    const Place paris = almanix::testing::kParis;
    for (const SkyRow& row : rows) {
        const auto ours = NextLunarEclipse(At(row.Number(3)));
        ASSERT_TRUE(ours) << row.Where();
        const double peak = Off(ours->peak, row.Number(5));
        EXPECT_LT(peak, 60) << row.Where();
        worstPeak = std::max(worstPeak, peak);
        // Astronomy Engine gives each phase as a semi-duration about the peak: its duration
        // is the reference, not its ends. A phase that grazes its limit lasts as long as the
        // square root of a small depth: a few arc seconds of the theories make minutes of it.
        const std::optional<EclipsePhase> phases[] = {ours->penumbral, ours->partial, ours->total};
        bool grazing = false;
        for (std::size_t i = 0; i < 3; ++i) {
            const auto start = row.Maybe(6 + 2 * i);
            const double reference = start ? (row.Number(7 + 2 * i) - *start) * kSecondsPerDay : 0;
            const double duration = phases[i] ? Minutes(phases[i]->end, phases[i]->start) * 60 : 0;
            const double error = std::fabs(duration - reference);
            if (std::max(reference, duration) < kGrazingPhase) {
                grazing = grazing || (reference > 0) != (duration > 0);
                EXPECT_LT(error, kGrazingPhase / 6) << row.Where() << " phase " << i;
                continue;
            }
            EXPECT_LT(error, 60) << row.Where() << " phase " << i;
            worstContact = std::max(worstContact, error);
            if (phases[i]) {
                const double mid = std::fabs(Minutes(phases[i]->start, ours->peak) +
                                             Minutes(phases[i]->end, ours->peak)) *
                                   30;
                worstMiddle = std::max(worstMiddle, mid);
            }
        }
        if (grazing)
            grazings += row.Where() + " ";
        else
            EXPECT_EQ(Name(ours->kind), row.fields.at(4)) << row.Where();
        // The moon's centre on the horizon is left out: refraction models differ there.
        const double altitude = row.Number(12);
        if (std::fabs(altitude) > 0.2) {
            EXPECT_EQ(MoonApparentAltitude(ours->peak, paris) > 0, altitude > 0) << row.Where();
        }
    }
    std::printf("lunar: %zu eclipses; worst peak %.1f s, phase duration %.1f s; phases centred "
                "up to %.1f s off the peak; grazing phases: %s\n",
                rows.size(), worstPeak, worstContact, worstMiddle, grazings.c_str());
}

// How much of an eclipse of the moon four places see: the minutes the moon is up during the
// partial (or penumbral) phase. Where the phase ends within two minutes of a moonrise or moonset,
// or grazes its limit, the two theories' phases may leave the moon on either side.
TEST(Eclipses, LunarSeenFromAPlaceAgreesWithTheReference) {
    const auto rows = SkyReference("lunarhere");
    ASSERT_GE(rows.size(), 1600u);
    double worst = 0;
    int counted[3] = {};
    for (const SkyRow& row : rows) {
        const Place place{row.Number(4), row.Number(5)};
        const auto ours = NextLunarEclipse(At(row.Number(3)));
        ASSERT_TRUE(ours) << row.Where();
        if (Name(ours->kind) != row.fields.at(6))
            continue; // a grazing phase, counted on another phase
        const LunarEclipseSeen seen = LunarEclipseSeenFrom(*ours, place);
        const double minutes = row.Number(9);
        const double length = (row.Number(8) - row.Number(7)) * 1440;
        const auto crossing = row.Maybe(10);
        const bool nearEnds = crossing && (std::fabs(*crossing - row.Number(7)) * 1440 < 2 ||
                                           std::fabs(*crossing - row.Number(8)) * 1440 < 2);
        const LunarEclipseVisibility expected = minutes == 0 ? LunarEclipseVisibility::Invisible
                                                : minutes > length - 0.01
                                                    ? LunarEclipseVisibility::Visible
                                                    : LunarEclipseVisibility::Partly;
        if (!nearEnds) {
            EXPECT_EQ(seen.visibility, expected) << row.Where();
            ++counted[static_cast<int>(expected)];
        }
        const double error = std::fabs(seen.minutesVisible - minutes);
        // The phases' ends differ by up to a minute, and ours are counted in whole minutes.
        EXPECT_LT(error, 2.5) << row.Where();
        worst = std::max(worst, error);
    }
    std::printf("lunar seen here: %d invisible, %d partly, %d visible; worst %.1f min\n",
                counted[0], counted[1], counted[2], worst);
}

TEST(Eclipses, SolarAgreeWithTheReference) {
    const auto rows = SkyReference("global");
    ASSERT_GE(rows.size(), 400u);
    double worstPeak = 0, worstPlace = 0;
    std::string hybrids;
    for (const SkyRow& row : rows) {
        const auto ours = NextSolarEclipse(At(row.Number(3)));
        ASSERT_TRUE(ours) << row.Where();
        const double peak = Off(ours->peak, row.Number(5));
        EXPECT_LT(peak, 60) << row.Where();
        worstPeak = std::max(worstPeak, peak);
        // Astronomy Engine names a hybrid eclipse by its kind at greatest eclipse.
        if (ours->kind == SolarEclipseKind::Hybrid) {
            EXPECT_NE(row.fields.at(4), "partial") << row.Where();
            hybrids += IsoDay(ours->peak) + " ";
        } else if (IsNonCentral(IsoDay(ours->peak))) {
            EXPECT_NE(ours->kind, SolarEclipseKind::Partial) << row.Where();
        } else {
            EXPECT_EQ(Name(ours->kind), row.fields.at(4)) << row.Where();
        }
        if (const auto latitude = row.Maybe(6)) {
            const double error = std::max(
                std::fabs(double(ours->point.latitude) - *latitude),
                std::fabs(std::remainder(double(ours->point.longitude) - row.Number(7), 360.0)));
            EXPECT_LT(error, 1.0) << row.Where();
            worstPlace = std::max(worstPlace, error);
        }
    }
    // Hybrid in NASA's catalogue (Espenak).
    for (const char* day :
         {"2005-04-08", "2013-11-03", "2023-04-20", "2031-11-14", "2049-11-25", "2050-05-20"})
        EXPECT_NE(hybrids.find(day), std::string::npos) << day;
    std::printf("solar: %zu eclipses; worst peak %.1f s, worst place %.3f deg; hybrid: %s\n",
                rows.size(), worstPeak, worstPlace, hybrids.c_str());
}

TEST(Eclipses, LocalSolarAgreeWithTheReference) {
    const auto rows = SkyReference("local");
    ASSERT_GE(rows.size(), 200u);
    double worstContact = 0, worstObscuration = 0, worstAltitude = 0;
    std::string edges;
    for (const SkyRow& row : rows) {
        const Place place{row.Number(4), row.Number(5)};
        const auto ours = NextSolarEclipseSeenFrom(At(row.Number(3)), place);
        ASSERT_TRUE(ours) << row.Where();
        // At the edge of a total or annular eclipse's path, a central phase under a minute long
        // may be one for either.
        const auto centralStart = row.Maybe(9);
        const bool edge = centralStart && Off(At(row.Number(13)), *centralStart) < 60;
        if (edge && ours->kind == SolarEclipseKind::Partial) {
            EXPECT_GT(ours->obscuration, 0.99) << row.Where();
            edges += row.Where() + " ";
            continue;
        }
        EXPECT_EQ(Name(ours->kind), row.fields.at(6)) << row.Where();
        // A grazing eclipse's contacts are as uncertain as the overlap is small.
        const bool grazing = row.Number(17) < 0.001;
        const std::optional<EclipseContact> contacts[] = {
            ours->partialBegin, ours->centralBegin, ours->peak, ours->centralEnd, ours->partialEnd};
        for (std::size_t i = 0; i < 5; ++i) {
            const auto ut = row.Maybe(7 + 2 * i);
            EXPECT_EQ(ut.has_value(), contacts[i].has_value()) << row.Where() << " contact " << i;
            if (!ut || !contacts[i] || grazing)
                continue;
            const double error = Off(contacts[i]->ut, *ut);
            EXPECT_LT(error, 60) << row.Where() << " contact " << i;
            worstContact = std::max(worstContact, error);
            const double altitude =
                std::fabs(double(contacts[i]->altitude) - row.Number(8 + 2 * i));
            EXPECT_LT(altitude, 0.3) << row.Where() << " contact " << i;
            worstAltitude = std::max(worstAltitude, altitude);
        }
        const double obscuration = std::fabs(double(ours->obscuration) - row.Number(17));
        EXPECT_LT(obscuration, 0.01) << row.Where();
        worstObscuration = std::max(worstObscuration, obscuration);
    }
    std::printf("local: %zu eclipses; worst contact %.1f s, altitude %.3f deg, obscuration %.4f; "
                "partial here at the path's edge: %s\n",
                rows.size(), worstContact, worstAltitude, worstObscuration, edges.c_str());
}

namespace {

using almanix::testing::kBilbao;
using almanix::testing::kParis;

} // namespace

// The non-central eclipses by their kinds; the partial ones before and after them stay
// partial (NASA's catalogue).
TEST(Eclipses, NonCentralTotalAndAnnularByTheirKinds) {
    for (const NonCentral& n : kNonCentral) {
        int y = 0, m = 0, d = 0;
        ASSERT_EQ(std::sscanf(n.day, "%d-%d-%d", &y, &m, &d), 3);
        const auto e = NextSolarEclipse(Utc(y, m, d).AddDays(-5));
        ASSERT_TRUE(e) << n.day;
        EXPECT_EQ(IsoDay(e->peak), n.day);
        EXPECT_EQ(Name(e->kind), Name(n.kind)) << n.day;
    }
    for (const char* day :
         {"1927-12-24", "1928-06-17", "1949-10-21", "1967-05-09", "1968-03-28", "2014-10-23"}) {
        int y = 0, m = 0, d = 0;
        ASSERT_EQ(std::sscanf(day, "%d-%d-%d", &y, &m, &d), 3);
        const auto e = NextSolarEclipse(Utc(y, m, d).AddDays(-5));
        ASSERT_TRUE(e) << day;
        EXPECT_EQ(IsoDay(e->peak), day);
        EXPECT_EQ(Name(e->kind), Name(SolarEclipseKind::Partial)) << day;
    }
}

// At a pole the eclipses are those of its neighbourhood: the place's latitude of 90 degrees
// has a tangent of no sign.
TEST(Eclipses, ThePolesSeeWhatTheirNeighbourhoodSees) {
    const UtInstant after = Utc(2026, 12, 1);
    for (const double pole : {90.0, -90.0}) {
        const auto at = NextSolarEclipseSeenFrom(after, Place{pole, 0});
        const auto near = NextSolarEclipseSeenFrom(after, Place{pole * 0.9999, 0});
        ASSERT_TRUE(at && near) << pole;
        EXPECT_EQ(IsoDay(at->peak.ut), IsoDay(near->peak.ut)) << pole;
        EXPECT_NEAR(double(at->obscuration), double(near->obscuration), 0.01) << pole;
        EXPECT_NEAR(Minutes(at->peak.ut, near->peak.ut), 0, 1) << pole;
    }
    // 12 June 2029 (about a fifth of the sun covered) in the north, 5 December 2029 in the south.
    EXPECT_EQ(IsoDay(NextSolarEclipseSeenFrom(after, Place{90, 0})->peak.ut), "2029-06-12");
    EXPECT_EQ(IsoDay(NextSolarEclipseSeenFrom(after, Place{-90, 0})->peak.ut), "2029-12-05");
}

// 12 August 2026: total in northern Spain, partial in Paris, the sun low in the west.
TEST(Eclipses, TwelveAugust2026) {
    const UtInstant after = Utc(2026, 8, 1);
    const auto global = NextSolarEclipse(after);
    ASSERT_TRUE(global);
    EXPECT_EQ(global->kind, SolarEclipseKind::Total);
    EXPECT_EQ(IsoDay(global->peak), "2026-08-12");
    // Greatest eclipse off the west of Iceland, 17:46 UT (NASA: 65.2 N, 25.2 W).
    EXPECT_NEAR(double(global->point.latitude), 65.2, 0.3);
    EXPECT_NEAR(double(global->point.longitude), -25.2, 0.3);
    EXPECT_NEAR(Minutes(global->peak, Utc(2026, 8, 12, 17 + 46.0 / 60)), 0, 1.5);

    const auto paris = NextSolarEclipseSeenFrom(after, kParis);
    ASSERT_TRUE(paris);
    EXPECT_EQ(paris->kind, SolarEclipseKind::Partial);
    EXPECT_EQ(IsoDay(paris->peak.ut), "2026-08-12");
    EXPECT_NEAR(double(paris->obscuration), 0.92, 0.03);
    EXPECT_FALSE(paris->centralBegin);
    EXPECT_TRUE(paris->peak.AboveHorizon());

    const auto bilbao = NextSolarEclipseSeenFrom(after, kBilbao);
    ASSERT_TRUE(bilbao);
    EXPECT_EQ(bilbao->kind, SolarEclipseKind::Total);
    EXPECT_EQ(bilbao->obscuration, 1);
    ASSERT_TRUE(bilbao->centralBegin && bilbao->centralEnd);
    const double seconds = Minutes(bilbao->centralEnd->ut, bilbao->centralBegin->ut) * 60;
    EXPECT_GT(seconds, 30);
    EXPECT_LT(seconds, 120);
    EXPECT_LT(bilbao->partialBegin.ut, bilbao->centralBegin->ut);
    EXPECT_LT(bilbao->centralEnd->ut, bilbao->partialEnd.ut);
    std::printf("2026-08-12: Paris %.4f; Bilbao totality %.0f s\n", double(paris->obscuration),
                seconds);
}

// After August 2026 the next one Paris sees is 2 August 2027's, about half the sun covered
// (February 2027's annular eclipse stays south of the equator).
TEST(Eclipses, TwoAugust2027FromParis) {
    const auto paris = NextSolarEclipseSeenFrom(Utc(2026, 8, 13), kParis);
    ASSERT_TRUE(paris);
    EXPECT_EQ(IsoDay(paris->peak.ut), "2027-08-02");
    EXPECT_EQ(paris->kind, SolarEclipseKind::Partial);
    EXPECT_GT(paris->obscuration, 0.4);
    EXPECT_LT(paris->obscuration, 0.6);
    std::printf("2027-08-02 from Paris: %.4f\n", double(paris->obscuration));
}

// 3 March 2026: a total eclipse of the moon at 11:33 UT, the moon below Paris' horizon.
TEST(Eclipses, ThreeMarch2026LunarNotSeenFromParis) {
    const auto e = NextLunarEclipse(Utc(2026, 2, 1));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind, LunarEclipseKind::Total);
    EXPECT_NEAR(Minutes(e->peak, Utc(2026, 3, 3, 11 + 33.0 / 60)), 0, 1.5);
    ASSERT_TRUE(e->partial && e->total);
    EXPECT_LT(e->penumbral.start, e->partial->start);
    EXPECT_LT(e->partial->start, e->total->start);
    EXPECT_LT(e->total->end, e->partial->end);
    EXPECT_LT(e->partial->end, e->penumbral.end);
    EXPECT_LT(MoonApparentAltitude(e->peak, kParis), 0);
}

// 7 September 2025 from Paris: the moon rises in the total phase. Astronomy Engine: the umbral
// phase from 16:26:40 to 19:56:42 UT, the moon's centre rising at 18:19:14 UT (refraction
// included), 97.5 of the 210 minutes seen.
TEST(Eclipses, SevenSeptember2025PartlySeenFromParis) {
    const auto e = NextLunarEclipse(Utc(2025, 9, 1));
    ASSERT_TRUE(e && e->partial);
    EXPECT_EQ(e->kind, LunarEclipseKind::Total);
    EXPECT_NEAR(Minutes(e->partial->start, Utc(2025, 9, 7, 16 + 26 / 60.0 + 40 / 3600.0)), 0, 0.5);
    EXPECT_NEAR(Minutes(e->partial->end, Utc(2025, 9, 7, 19 + 56 / 60.0 + 42 / 3600.0)), 0, 0.5);
    const LunarEclipseSeen seen = LunarEclipseSeenFrom(*e, kParis);
    EXPECT_EQ(seen.visibility, LunarEclipseVisibility::Partly);
    EXPECT_NEAR(seen.minutesVisible, 97.5, 1);
    // The peak, 18:11 UT, before the moonrise; the end of totality, 18:53 UT, after it.
    EXPECT_FALSE(seen.upAtPeak);
    const UtInstant moonrise = Utc(2025, 9, 7, 18 + 19 / 60.0 + 14 / 3600.0);
    EXPECT_LT(MoonApparentAltitude(moonrise.AddSeconds(-30), kParis), 0);
    EXPECT_GT(MoonApparentAltitude(moonrise.AddSeconds(30), kParis), 0);
    EXPECT_NEAR(seen.minutesVisible, Minutes(e->partial->end, moonrise), 1);
    ASSERT_TRUE(e->total);
    EXPECT_LT(moonrise, e->total->end);
}

// The moon up for all of 18 September 2024's partial eclipse and 20 December 2029's umbral
// phase from Paris, down for all of 3 March 2026's.
TEST(Eclipses, LunarWhollyVisibleOrInvisibleFromParis) {
    struct Case {
        UtInstant after;
        const char* day;
        LunarEclipseVisibility visibility;
    };
    const Case cases[] = {
        {Utc(2024, 9, 1), "2024-09-18", LunarEclipseVisibility::Visible},
        {Utc(2029, 12, 1), "2029-12-20", LunarEclipseVisibility::Visible},
        {Utc(2026, 2, 1), "2026-03-03", LunarEclipseVisibility::Invisible},
    };
    for (const Case& c : cases) {
        const auto e = NextLunarEclipse(c.after);
        ASSERT_TRUE(e && e->partial) << c.day;
        EXPECT_EQ(IsoDay(e->peak), c.day);
        const LunarEclipseSeen seen = LunarEclipseSeenFrom(*e, kParis);
        EXPECT_EQ(seen.visibility, c.visibility) << c.day;
        EXPECT_EQ(seen.upAtPeak, c.visibility == LunarEclipseVisibility::Visible) << c.day;
        const double length = Minutes(e->partial->end, e->partial->start);
        EXPECT_NEAR(seen.minutesVisible,
                    c.visibility == LunarEclipseVisibility::Visible ? length : 0, 0.5)
            << c.day;
    }
}

// "Next" is strictly after: from an eclipse's own peak the search gives the following one.
TEST(Eclipses, NextIsStrictlyAfter) {
    const auto first = NextLunarEclipse(Utc(2026, 2, 1));
    ASSERT_TRUE(first);
    const auto second = NextLunarEclipse(first->peak);
    ASSERT_TRUE(second);
    EXPECT_EQ(IsoDay(second->peak), "2026-08-28");
    const auto solar = NextSolarEclipse(Utc(2026, 8, 1));
    ASSERT_TRUE(solar);
    const auto following = NextSolarEclipse(solar->peak);
    ASSERT_TRUE(following);
    EXPECT_EQ(IsoDay(following->peak), "2027-02-06");
}

// Every eclipse season has an eclipse of the sun: in the last years supported, where delta T
// is days, none is skipped either.
TEST(Eclipses, OneOfTheSunEverySeasonToTheEnd) {
    for (const int year : {1990, 9990}) {
        int count = 0;
        const UtInstant end = Utc(year + 9, 1, 1);
        auto previous = NextSolarEclipse(Utc(year, 1, 1));
        ASSERT_TRUE(previous) << year;
        for (auto e = NextSolarEclipse(previous->peak); e && e->peak < end;
             e = NextSolarEclipse(e->peak), ++count) {
            // Six lunations at most, a skipped one makes seven (over 200 days).
            EXPECT_LT(Minutes(e->peak, previous->peak) / 1440, 190) << IsoDay(e->peak);
            previous = e;
        }
        EXPECT_GE(count, 18) << year;
    }
}

// None follows within the last supported day: nothing, not an error.
TEST(Eclipses, NoneAfterTheLastSupportedDay) {
    const UtInstant after = Utc(9999, 12, 31, 12);
    EXPECT_FALSE(NextSolarEclipse(after));
    EXPECT_FALSE(NextSolarEclipseSeenFrom(after, kParis));
    EXPECT_FALSE(NextLunarEclipse(after));
    // Still found a little earlier in the same year.
    EXPECT_TRUE(NextLunarEclipse(Utc(9999, 1, 1)) || NextSolarEclipse(Utc(9999, 1, 1)));
}
