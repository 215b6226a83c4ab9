// SPDX-License-Identifier: GPL-3.0-or-later
// Reference eclipses, 1900 to 2100, computed with Astronomy Engine as an outside truth for the
// tests of the eclipse search.
//
// Regenerate (Node 18 or later; nothing is installed in the repository):
//   mkdir -p /tmp/aeref && cd /tmp/aeref && npm install astronomy-engine@2.1.19
//   NODE_PATH=/tmp/aeref/node_modules node tests/reference/make_eclipse_reference.mjs \
//       > tests/reference/eclipse_reference.tsv
// (run from the repository root; NODE_PATH lets the import find the package).
//
// Instants are TDateTime values, UT days since 1899-12-30 00:00; longitudes east-positive.
// Each row gives the instant `after` the search starts from: 1900-01-01, then ten days after
// the previous row's peak, as NextLunarEclipse and its siblings do. Columns after kind, place,
// ISO date of after, after:
//   lunar   kind, peak, then start and end of the penumbral, partial and total phases ("none"
//           where the eclipse has no such phase), the altitude (degrees, refraction included)
//           of the moon's centre from Paris at the peak;
//   global  kind, peak, latitude, longitude ("none" for a partial eclipse);
//   lunarhere  latitude, longitude, kind, then the start and end of the phase a place's view is
//           counted on (the partial one, or the penumbral one for a penumbral eclipse), the
//           minutes the moon's centre is above the horizon (refraction included) during it, and
//           the first instant it rises or sets within it ("none" when it does neither);
//   local   latitude, longitude, kind, then instant and altitude of the sun's centre
//           (refraction included) at the partial beginning, central beginning, peak, central
//           end, partial end ("none" twice where the eclipse has no central phase), obscuration.

import { createRequire } from 'node:module';
const require = createRequire(import.meta.url);
const Astronomy = require('astronomy-engine');
const { Body, Observer, MakeTime } = Astronomy;

const J2000 = 36526.5; // TDateTime of 2000-01-01 12:00, Astronomy Engine's ut origin

const tdt = (time) => (time.ut + J2000).toFixed(9);
const fmt = (time) => (time ? tdt(time) : 'none');
const dayTime = (day) => MakeTime(day - J2000);
const iso = (day) => new Date((day - 25569) * 86400000).toISOString().slice(0, 10);
const start = Date.UTC(1900, 0, 1) / 86400000 + 25569;
const end = Date.UTC(2101, 0, 1) / 86400000 + 25569;

// name, latitude, east longitude
const places = [
    ['Paris', 48.8566, 2.3522],
    ['Pointe-à-Pitre', 16.2411, -61.5331],
    ['Saint-Denis', -20.8821, 55.4504],
    ['Santiago', -33.4489, -70.6693],
];
const paris = new Observer(48.8566, 2.3522, 0);

function moonAltitude(time, observer) {
    const equ = Astronomy.Equator(Body.Moon, time, observer, true, true);
    return Astronomy.Horizon(time, observer, equ.ra, equ.dec, 'normal').altitude;
}

const rows = ['# Astronomy Engine 2.1.19; see make_eclipse_reference.mjs for the columns'];

function phase(peak, minutes) {
    if (!minutes) return ['none', 'none'];
    return [fmt(peak.AddDays(-minutes / 1440)), fmt(peak.AddDays(minutes / 1440))];
}

for (let after = start; ; ) {
    const e = Astronomy.SearchLunarEclipse(dayTime(after));
    const peak = e.peak.ut + J2000;
    if (peak >= end) break;
    rows.push(['lunar', '-', iso(after), after.toFixed(9), e.kind, fmt(e.peak),
        ...phase(e.peak, e.sd_penum), ...phase(e.peak, e.sd_partial), ...phase(e.peak, e.sd_total),
        moonAltitude(e.peak, paris).toFixed(3)].join('\t'));
    after = peak + 10;
}

for (let after = start; ; ) {
    const e = Astronomy.SearchGlobalSolarEclipse(dayTime(after));
    const peak = e.peak.ut + J2000;
    if (peak >= end) break;
    const central = e.latitude !== undefined;
    rows.push(['global', '-', iso(after), after.toFixed(9), e.kind, fmt(e.peak),
        central ? e.latitude.toFixed(4) : 'none', central ? e.longitude.toFixed(4) : 'none'].join('\t'));
    after = peak + 10;
}

// The moon's centre above the horizon (refraction included) during [t0, t1] (TDateTime days):
// minutes up, and the first rise or set, found by bisection to a tenth of a second.
function moonUp(t0, t1, observer) {
    const up = (day) => moonAltitude(dayTime(day), observer) > 0;
    const step = 2 / 1440;
    let minutes = 0;
    let first = null;
    let a = t0;
    let upA = up(a);
    while (a < t1) {
        const b = Math.min(a + step, t1);
        const upB = up(b);
        let edge = b;
        if (upA !== upB) {
            let lo = a, hi = b;
            while (hi - lo > 0.1 / 86400) {
                const mid = (lo + hi) / 2;
                if (up(mid) === upA) lo = mid; else hi = mid;
            }
            edge = (lo + hi) / 2;
            if (first === null) first = edge;
        }
        if (upA) minutes += (edge - a) * 1440;
        if (upB) minutes += (b - edge) * 1440;
        a = b;
        upA = upB;
    }
    return [minutes.toFixed(2), first === null ? 'none' : first.toFixed(9)];
}

for (const [name, lat, lon] of places) {
    const observer = new Observer(lat, lon, 0);
    for (let after = start; ; ) {
        const e = Astronomy.SearchLunarEclipse(dayTime(after));
        const peak = e.peak.ut + J2000;
        if (peak >= end) break;
        const sd = e.sd_partial || e.sd_penum;
        const t0 = peak - sd / 1440, t1 = peak + sd / 1440;
        rows.push(['lunarhere', name, iso(after), after.toFixed(9), lat, lon, e.kind,
            t0.toFixed(9), t1.toFixed(9), ...moonUp(t0, t1, observer)].join('\t'));
        after = peak + 10;
    }
}

const contact = (c) => (c ? [fmt(c.time), c.altitude.toFixed(3)] : ['none', 'none']);

for (const [name, lat, lon] of places) {
    const observer = new Observer(lat, lon, 0);
    for (let after = start; ; ) {
        const e = Astronomy.SearchLocalSolarEclipse(dayTime(after), observer);
        const peak = e.peak.time.ut + J2000;
        if (peak >= end) break;
        rows.push(['local', name, iso(after), after.toFixed(9), lat, lon, e.kind,
            ...contact(e.partial_begin), ...contact(e.total_begin), ...contact(e.peak),
            ...contact(e.total_end), ...contact(e.partial_end), e.obscuration.toFixed(4)].join('\t'));
        after = peak + 10;
    }
}

console.log(rows.join('\n'));
