// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/solar.h"

#include "astro/angles.h"
#include "astro/calendar.h"
#include "astro/vsop.h"

namespace almanix {

void EclipticToEquatorial(TCelestialPosition& position, TDateTime date) {
    Extended dpsi;
    Extended eps;
    NutationAndObliquity(date, dpsi, eps);
    const Extended lambda = Normalize360(position.EclipticLongitude + dpsi);
    position.EclipticLongitude = lambda;
    const Extended beta = position.EclipticLatitude;
    position.RightAscension =
        ArcTan2Deg(SinDeg(lambda) * CosDeg(eps) - TanDeg(beta) * SinDeg(eps), CosDeg(lambda));
    position.Declination =
        ArcSinDeg(SinDeg(beta) * CosDeg(eps) + CosDeg(beta) * SinDeg(eps) * SinDeg(lambda));
}

void SolarPosition(TCelestialPosition& position, TDateTime date) {
    Extended L;
    Extended B;
    Extended R;
    HeliocentricEarth(date, L, B, R);
    Extended theta = L + 180;
    Extended beta = -B;
    const Extended T = (DateTimeToJD(date) - 2451545) / 365250 * 10;
    const Extended lambdaPrime = theta + T * (-1.397L - 0.00031L * T);
    theta = theta - 0.09033L / 3600;
    beta = beta + 0.03916L / 3600 * (CosDeg(lambdaPrime) - SinDeg(lambdaPrime));
    theta = theta - 20.4898L / 3600 / R;
    position.EclipticLongitude = Normalize360(theta);
    position.EclipticLatitude = beta;
    position.Distance = R * 149597869;
    EclipticToEquatorial(position, date);
}

Extended HorizontalParallax(Extended distance) {
    return ArcSinDeg(EarthEquatorialRadius / distance);
}

} // namespace almanix
