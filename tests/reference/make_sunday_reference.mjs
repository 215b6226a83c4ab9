// SPDX-License-Identifier: GPL-3.0-or-later
// Every sunrise and sunset of 2026 (with a few days on either side) at places far from
// Greenwich or near the poles, and Paris, computed with Astronomy Engine as an outside truth for the sheet's
// sun of the local day.
//
// Regenerate (Node 18 or later; nothing is installed in the repository):
//   mkdir -p /tmp/aeref && cd /tmp/aeref && npm install astronomy-engine@2.1.19
//   NODE_PATH=/tmp/aeref/node_modules node tests/reference/make_sunday_reference.mjs \
//       > tests/reference/sunday_reference.tsv
//
// Rows: "place", name, latitude, east longitude, IANA time zone; "offset", name, TDateTime from
// which the zone's clock runs that many seconds ahead of UT (the first row: from the start);
// then "rise" or "set", name, TDateTime (UT days since 1899-12-30 00:00). A crossing is the sun's centre through the
// geocentric altitude -0.8333 degrees, no refraction: Astronomy Engine's SearchAltitude gives the
// topocentric altitude, so its target is lowered by the sun's horizontal parallax.

import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
const require = createRequire(import.meta.url);
const Astronomy = require('astronomy-engine');
const { Body, Observer, MakeTime } = Astronomy;

const J2000 = 36526.5; // TDateTime of 2000-01-01 12:00, Astronomy Engine's ut origin
const SUNRISE_ALTITUDE = -0.8333;
const PARALLAX_1AU = 8.794 / 3600; // degrees

const places = [
    ['Nouméa', -22.2758, 166.4580, 'Pacific/Noumea'],
    ['Papeete', -17.5350, -149.5696, 'Pacific/Tahiti'],
    ['Sydney', -33.8688, 151.2093, 'Australia/Sydney'],
    ['Auckland', -36.8485, 174.7633, 'Pacific/Auckland'],
    ['Honolulu', 21.3069, -157.8583, 'Pacific/Honolulu'],
    ['Inuvik', 68.3607, -133.7230, 'America/Inuvik'],
    ['Hammerfest', 70.6634, 23.6821, 'Europe/Oslo'],
    ['Alert', 82.5018, -62.3481, 'America/Toronto'],
    ['Vostok', -78.4645, 106.8339, 'Antarctica/Vostok'],
    ['Tromsø', 69.6492, 18.9553, 'Europe/Oslo'],
    ['Bodø', 67.2804, 14.4049, 'Europe/Oslo'],
    ['Murmansk', 68.9792, 33.0925, 'Europe/Moscow'],
    ['Longyearbyen', 78.2232, 15.6267, 'Arctic/Longyearbyen'],
    ['McMurdo', -77.846, 166.676, 'Antarctica/McMurdo'],
    ['Ushuaia', -54.8019, -68.303, 'America/Argentina/Ushuaia'],
    ['Quito', -0.1807, -78.4678, 'America/Guayaquil'],
    ['Paris', 48.8566, 2.3522, 'Europe/Paris'],
];

const first = Date.UTC(2025, 11, 30) / 86400000 + 25569;
const last = Date.UTC(2027, 0, 3) / 86400000 + 25569;

// Seconds the clock of zone runs ahead of UT at the Unix time ms (Node's ICU time zones).
function offsetAt(zone, ms) {
    const name = new Intl.DateTimeFormat('en-US', { timeZone: zone, timeZoneName: 'longOffset' })
        .formatToParts(new Date(ms)).find((p) => p.type === 'timeZoneName').value;
    const m = /GMT(?:([+-])(\d\d):(\d\d))?/.exec(name);
    return m[1] ? (m[1] === '-' ? -1 : 1) * (Number(m[2]) * 3600 + Number(m[3]) * 60) : 0;
}

// The zone's offsets over the range, each from the minute it begins.
function offsetRows(name, zone) {
    const rows = [];
    const toMs = (day) => (day - 25569) * 86400000;
    let previous = offsetAt(zone, toMs(first));
    rows.push(['offset', name, first.toFixed(9), previous].join('\t'));
    for (let ms = toMs(first); ms < toMs(last); ms += 3600000) {
        const now = offsetAt(zone, ms + 3600000);
        if (now === previous)
            continue;
        let lo = ms, hi = ms + 3600000;
        while (hi - lo > 60000) {
            const mid = lo + Math.floor((hi - lo) / 120000) * 60000;
            if (offsetAt(zone, mid) === previous) lo = mid; else hi = mid;
        }
        rows.push(['offset', name, (hi / 86400000 + 25569).toFixed(9), now].join('\t'));
        previous = now;
    }
    return rows;
}

const out = [];
const packageFile = join(dirname(require.resolve('astronomy-engine')), 'package.json');
out.push('# Astronomy Engine ' + JSON.parse(readFileSync(packageFile, 'utf8')).version +
         '; see make_sunday_reference.mjs for the columns and how to regenerate');

for (const [name, lat, lon, zone] of places) {
    out.push(['place', name, lat, lon, zone].join('\t'));
    out.push(...offsetRows(name, zone));
    const obs = new Observer(lat, lon, 0);
    const events = [];
    for (const [kind, direction] of [['rise', +1], ['set', -1]]) {
        let t = MakeTime(first - J2000);
        for (;;) {
            const dist = Astronomy.GeoVector(Body.Sun, t, true).Length();
            const target = SUNRISE_ALTITUDE - (PARALLAX_1AU / dist) * Math.cos(SUNRISE_ALTITUDE * Math.PI / 180);
            const e = Astronomy.SearchAltitude(Body.Sun, obs, direction, t, last - J2000 - t.ut, target);
            if (!e)
                break;
            events.push([e.ut + J2000, kind]);
            t = e.AddDays(1 / 86400);
        }
    }
    events.sort((a, b) => a[0] - b[0]);
    for (const [ut, kind] of events)
        out.push([kind, name, ut.toFixed(9)].join('\t'));
}
console.log(out.join('\n'));
