// SPDX-License-Identifier: GPL-3.0-or-later
// Reference values for the sky of the day (twilights, day length, moonrise/transit/set,
// principal phases, seasons), computed with Astronomy Engine as an outside truth for the tests.
//
// Regenerate (Node 18 or later; nothing is installed in the repository):
//   mkdir -p /tmp/aeref && cd /tmp/aeref && npm install astronomy-engine@2.1.19
//   NODE_PATH=/tmp/aeref/node_modules node tests/reference/make_sky_reference.mjs \
//       > tests/reference/sky_reference.tsv
// (run from the repository root; NODE_PATH lets the import find the package).
//
// Instants are TDateTime values, UT days since 1899-12-30 00:00; longitudes in the file are
// west-positive like the program's own; "none" marks an event that does not happen that day.
// Definitions matched to ours:
//   twilights  SearchAltitude, sun's centre at -6/-12/-18 degrees, no refraction;
//   golden and blue hours  SearchAltitude, sun's centre at -4 and +6 degrees, no refraction
//              (rows "lighthours": rising and setting through -4, then through +6);
//   sun        SearchRiseSet (upper limb, 34' refraction) for the day length and its change;
//   moon       SearchRiseSet (upper limb, 34' refraction, topocentric) and SearchHourAngle 0;
//   phases     SearchMoonQuarter / NextMoonQuarter, and the same phases refound on apparent
//              longitudes (see below); seasons: Seasons(year).
// Every search starts at 0 h UT of the day and looks one day ahead.

import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
const require = createRequire(import.meta.url);
const Astronomy = require('astronomy-engine');
const { Body, Observer, MakeTime } = Astronomy;

const J2000 = 36526.5; // TDateTime of 2000-01-01 12:00, Astronomy Engine's ut origin

const tdt = (time) => (time.ut + J2000).toFixed(9);
const dayTime = (day) => MakeTime(day - J2000);
const inDay = (time, day) => time && time.ut + J2000 < day + 1 ? time : null;
const fmt = (time) => (time ? tdt(time) : 'none');

function dayOf(y, m, d) {
    return Date.UTC(y, m - 1, d) / 86400000 + 25569; // 1970-01-01 is TDateTime 25569
}

function iso(day) {
    return new Date((day - 25569) * 86400000).toISOString().slice(0, 10);
}

// name, latitude, east longitude
const places = [
    ['Paris', 48.8566, 2.3522],
    ['Sydney', -33.8688, 151.2093],
    ['Santiago', -33.4489, -70.6693],
    ['Quito', -0.1807, -78.4678],
    ['New York', 40.7128, -74.006],
    ['Tokyo', 35.6762, 139.6503],
    ['Lat 60 N', 60.0, 24.94],
    ['Lat 60 S', -60.0, -45.0],
    ['Cape Town', -33.9249, 18.4241],
];

// Twelve dates per place, 1900 to 2100, the months turning so that each season is seen.
function datesFor(index) {
    const dates = [];
    for (let k = 0; k < 12; k++) {
        const year = 1900 + Math.round((200 * k) / 11);
        const month = ((k * 5 + index * 3) % 12) + 1;
        const day = 1 + ((k * 7 + index * 11) % 28);
        dates.push(dayOf(year, month, day));
    }
    return dates;
}

const out = [];
const packageFile = join(dirname(require.resolve('astronomy-engine')), 'package.json');
out.push('# Astronomy Engine ' + JSON.parse(readFileSync(packageFile, 'utf8')).version +
         '; see make_sky_reference.mjs for the columns and how to regenerate');

function twilightRow(name, lat, lonEast, day) {
    const obs = new Observer(lat, lonEast, 0);
    const row = ['twilight', name, iso(day), lat, -lonEast, day];
    for (const alt of [-6, -12, -18]) {
        row.push(fmt(inDay(Astronomy.SearchAltitude(Body.Sun, obs, +1, dayTime(day), 1, alt), day)));
        row.push(fmt(inDay(Astronomy.SearchAltitude(Body.Sun, obs, -1, dayTime(day), 1, alt), day)));
    }
    out.push(row.join('\t'));
}

// Daylight ending with the day's sunset, from the last sunrise before it (within a day).
function daylight(obs, day) {
    const set = inDay(Astronomy.SearchRiseSet(Body.Sun, obs, -1, dayTime(day), 1), day);
    if (!set)
        return null;
    const rise = Astronomy.SearchRiseSet(Body.Sun, obs, +1, set, -1);
    if (!rise)
        return null;
    return (set.ut - rise.ut) * 86400;
}

function dayLengthRow(name, lat, lonEast, day) {
    const obs = new Observer(lat, lonEast, 0);
    const today = daylight(obs, day);
    const before = daylight(obs, day - 1);
    const change = today !== null && before !== null ? (today - before).toFixed(3) : 'none';
    out.push(['daylength', name, iso(day), lat, -lonEast, day,
              today === null ? 'none' : today.toFixed(3), change].join('\t'));
}

function moonRow(name, lat, lonEast, day) {
    const obs = new Observer(lat, lonEast, 0);
    const rise = inDay(Astronomy.SearchRiseSet(Body.Moon, obs, +1, dayTime(day), 1), day);
    const transit = inDay(Astronomy.SearchHourAngle(Body.Moon, obs, 0, dayTime(day), +1).time, day);
    const set = inDay(Astronomy.SearchRiseSet(Body.Moon, obs, -1, dayTime(day), 1), day);
    out.push(['moon', name, iso(day), lat, -lonEast, day, fmt(rise), fmt(transit), fmt(set)].join('\t'));
}

places.forEach(([name, lat, lon], index) => {
    for (const day of datesFor(index)) {
        twilightRow(name, lat, lon, day);
        dayLengthRow(name, lat, lon, day);
        moonRow(name, lat, lon, day);
    }
});

// Every day of 2024 at 60 N: the twilights that stop and start again around midsummer, the
// dawns that step over 0 h UT (a day without one), the moon's days without rise or set.
for (let day = dayOf(2024, 1, 1); day <= dayOf(2024, 12, 31); day++) {
    twilightRow('Lat 60 N, 2024', 60.0, 24.94, day);
    dayLengthRow('Lat 60 N, 2024', 60.0, 24.94, day);
    moonRow('Lat 60 N, 2024', 60.0, 24.94, day);
}

// Dhaka, where the sunrise passes 0 h UT in spring and autumn: every day has a day length.
for (let day = dayOf(2024, 1, 1); day <= dayOf(2024, 12, 31); day += 2)
    dayLengthRow('Dhaka', 23.8103, 90.4125, day);

// 65 N at midsummer: the sun stays above -6 degrees all night, so no twilight ends; sunrise
// and sunset still happen.
for (const day of [dayOf(2024, 6, 21), dayOf(1950, 6, 10)]) {
    twilightRow('Lat 65 N', 65.0, 25.0, day);
    dayLengthRow('Lat 65 N', 65.0, 25.0, day);
}

// Days without a moonrise, a moon transit and a moonset at Paris, the first of each in 2024.
for (const [label, find] of [
    ['no moonrise', (obs, day) => Astronomy.SearchRiseSet(Body.Moon, obs, +1, dayTime(day), 1)],
    ['no moonset', (obs, day) => Astronomy.SearchRiseSet(Body.Moon, obs, -1, dayTime(day), 1)],
    ['no transit', (obs, day) => Astronomy.SearchHourAngle(Body.Moon, obs, 0, dayTime(day), +1).time],
]) {
    const obs = new Observer(48.8566, 2.3522, 0);
    for (let day = dayOf(2024, 1, 1); ; day++) {
        if (!inDay(find(obs, day), day)) {
            moonRow('Paris, ' + label, 48.8566, 2.3522, day);
            break;
        }
    }
}
// The southern hemisphere, a day without moonrise at Sydney in 1987.
{
    const obs = new Observer(-33.8688, 151.2093, 0);
    for (let day = dayOf(1987, 3, 1); ; day++) {
        if (!inDay(Astronomy.SearchRiseSet(Body.Moon, obs, +1, dayTime(day), 1), day)) {
            moonRow('Sydney, no moonrise', -33.8688, 151.2093, day);
            break;
        }
    }
}

// Sunrise, solar noon and sunset on every day of 2026 from the far north to the far south,
// with the sun's highest and lowest altitudes of the day (centre, no refraction) that tell a
// grazing day from a clear one. Rise and set: the sun's centre at -0.8333 degrees
// (SearchAltitude), in the UT day; noon: SearchHourAngle 0.
const farPlaces = [
    ['Tromsø', 69.6492, 18.9553],
    ['Bodø', 67.2804, 14.4049],
    ['Murmansk', 68.9792, 33.0925],
    ['Longyearbyen', 78.2232, 15.6267],
    ['McMurdo', -77.846, 166.676],
    ['Ushuaia', -54.8019, -68.303],
    ['Quito', -0.1807, -78.4678],
    ['Paris', 48.8566, 2.3522],
];
const altitudeOf = (obs, time) => {
    const eq = Astronomy.Equator(Body.Sun, time, obs, true, true);
    return Astronomy.Horizon(time, obs, eq.ra, eq.dec).altitude;
};
for (const [name, lat, lon] of farPlaces) {
    const obs = new Observer(lat, lon, 0);
    for (let day = dayOf(2026, 1, 1); day <= dayOf(2026, 12, 31); day++) {
        const rise = inDay(Astronomy.SearchAltitude(Body.Sun, obs, +1, dayTime(day), 1, -0.8333), day);
        const set = inDay(Astronomy.SearchAltitude(Body.Sun, obs, -1, dayTime(day), 1, -0.8333), day);
        const noon = Astronomy.SearchHourAngle(Body.Sun, obs, 0, dayTime(day), +1).time;
        const midnight = Astronomy.SearchHourAngle(Body.Sun, obs, 12, dayTime(day), +1).time;
        out.push(['sunevents', name, iso(day), lat, -lon, day, fmt(rise), fmt(noon), fmt(set),
                  altitudeOf(obs, noon).toFixed(4), altitudeOf(obs, midnight).toFixed(4)].join('\t'));
    }
}

// The four principal phases after instants spread over 1900-2100. SearchMoonQuarter takes
// geometric longitudes (no aberration); ours are apparent, where the sun's aberration (20.5")
// puts each phase about 40 s earlier. Each row holds both: the apparent instant, found here
// from the Moon's and the Sun's apparent longitudes of date, then SearchMoonQuarter's.
function apparentPhase(quarter, near) {
    const offset = (time) => {
        const moon = Astronomy.EclipticGeoMoon(time).lon;
        const sun = Astronomy.SunPosition(time).elon;
        let d = moon - sun - 90 * quarter;
        d -= 360 * Math.round(d / 360);
        return d;
    };
    return Astronomy.Search(offset, near.AddDays(-0.1), near.AddDays(+0.1),
                            { dt_tolerance_seconds: 0.01 });
}

for (let k = 0; k < 25; k++) {
    const after = dayOf(1900 + 8 * k, 1 + ((k * 5) % 12), 1 + ((k * 13) % 28)) + ((k * 0.37) % 1);
    let q = Astronomy.SearchMoonQuarter(MakeTime(after - J2000));
    const row = ['phases', '-', iso(after), after.toFixed(9)];
    for (let i = 0; i < 4; i++) {
        row.push(q.quarter, tdt(apparentPhase(q.quarter, q.time)), tdt(q.time));
        q = Astronomy.NextMoonQuarter(q);
    }
    out.push(row.join('\t'));
}

for (const year of [1900, 1901, 1925, 1950, 1976, 2000, 2024, 2025, 2050, 2075, 2099, 2100]) {
    const s = Astronomy.Seasons(year);
    out.push(['seasons', '-', String(year), year, tdt(s.mar_equinox), tdt(s.jun_solstice),
              tdt(s.sep_equinox), tdt(s.dec_solstice)].join('\t'));
}

// The edges of the golden and blue hours (the blue hour's lower edge is civil twilight's):
// the twelve dates of each place, and every fifth day of 2024 at 60 N and 65 N, where the sun
// stops reaching +6 degrees in winter and stays above -4 degrees at midsummer.
function lightHoursRow(name, lat, lonEast, day) {
    const obs = new Observer(lat, lonEast, 0);
    const row = ['lighthours', name, iso(day), lat, -lonEast, day];
    for (const alt of [-4, 6]) {
        row.push(fmt(inDay(Astronomy.SearchAltitude(Body.Sun, obs, +1, dayTime(day), 1, alt), day)));
        row.push(fmt(inDay(Astronomy.SearchAltitude(Body.Sun, obs, -1, dayTime(day), 1, alt), day)));
    }
    out.push(row.join('\t'));
}
places.forEach(([name, lat, lon], index) => {
    for (const day of datesFor(index))
        lightHoursRow(name, lat, lon, day);
});
for (const [name, lat, lon] of [['Lat 60 N, 2024', 60.0, 24.94], ['Lat 65 N, 2024', 65.0, 25.0]])
    for (let day = dayOf(2024, 1, 1); day <= dayOf(2024, 12, 31); day += 5)
        lightHoursRow(name, lat, lon, day);

console.log(out.join('\n'));
