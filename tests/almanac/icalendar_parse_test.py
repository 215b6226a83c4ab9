"""Reads back, with the icalendar package, the .ics that almanix_ics_year writes for one year,
and checks the events of each kind, their dates and texts, the line form, and that the UIDs do
not change from one run to the next.

usage: icalendar_parse_test.py <almanix_ics_year> <holidays.tsv>
"""

import datetime
import subprocess
import sys

import icalendar

PROGRAM, HOLIDAYS_TSV = sys.argv[1], sys.argv[2]
STAMP = "20260101T083000Z"
MOON = "Pleine lune@20260103T100259Z"


def run(year, region, stamp=STAMP, *instants):
    return subprocess.run([PROGRAM, str(year), region, stamp, *instants],
                          check=True, capture_output=True).stdout


def events(ics_bytes):
    calendar = icalendar.Calendar.from_ical(ics_bytes)
    assert calendar["VERSION"] == "2.0"
    assert calendar["CALSCALE"] == "GREGORIAN"
    assert str(calendar["PRODID"]).startswith("-//Almanix//")
    return [c for c in calendar.walk("VEVENT")]


def categories(event):
    value = event.get("CATEGORIES")
    cats = value.cats if hasattr(value, "cats") else [value]
    return [str(c) for c in cats]


def kind(event):
    cats = categories(event)
    if cats == ["Jour férié"]:
        return "national"
    if cats[0] == "Jour férié":
        return "regional:" + cats[1]
    return cats[0]


def sources():
    """The legal source of each holiday id, from the data file."""
    out = {}
    with open(HOLIDAYS_TSV, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            fields = line.rstrip("\n").split("\t")
            out[fields[1]] = fields[6]
    return out


def check_lines(ics_bytes):
    assert ics_bytes.endswith(b"\r\n")
    for line in ics_bytes.split(b"\r\n")[:-1]:
        assert b"\n" not in line and b"\r" not in line, line
        assert len(line) <= 75, (len(line), line)
        line.decode("utf-8")  # every physical line stands as UTF-8 on its own


def check_year(year, region, region_name, regional, name_days):
    ics = run(year, region, STAMP, MOON)
    check_lines(ics)
    found = events(ics)
    counts = {}
    for e in found:
        counts[kind(e)] = counts.get(kind(e), 0) + 1
    expected = {"national": 13, "Fête à souhaiter": name_days, "Phase de la Lune": 1}
    if regional:
        expected["regional:" + region_name] = regional
    assert counts == expected, counts

    by_summary = {str(e["SUMMARY"]): e for e in found}
    national_day = by_summary["Fête nationale"]
    assert national_day["DTSTART"].dt == datetime.date(year, 7, 14)
    assert national_day["DTEND"].dt == datetime.date(year, 7, 15)
    assert national_day["DTSTAMP"].dt == datetime.datetime(2026, 1, 1, 8, 30,
                                                           tzinfo=datetime.timezone.utc)
    # Sources hold ";", "," and accents: they must come back exactly.
    legal = sources()
    for name in ("Lundi de Pentecôte", "Fête nationale", "Noël"):
        assert str(by_summary[name]["DESCRIPTION"]) == "Source : " + legal[name], name
    moon = by_summary["Pleine lune"]
    assert moon["DTSTART"].dt == datetime.datetime(2026, 1, 3, 10, 2, 59,
                                                   tzinfo=datetime.timezone.utc)
    assert "DTEND" not in moon
    first_name_day = by_summary["Fête à souhaiter : Jour de l'An Fulgence"]
    assert first_name_day["DTSTART"].dt == datetime.date(year, 1, 1)

    uids = [str(e["UID"]) for e in found]
    assert len(set(uids)) == len(uids), "UIDs repeat"
    assert str(national_day["UID"]) == "%d0714-ferie-fete-nationale@almanix" % year
    # Same stamp: the same bytes. Another stamp: the same UIDs.
    assert run(year, region, STAMP, MOON) == ics
    later = events(run(year, region, "20270615T120000Z", MOON))
    assert [str(e["UID"]) for e in later] == uids
    return by_summary


def main():
    alsace = check_year(2026, "alsace-moselle", "Alsace-Moselle", 2, 365)
    assert alsace["Vendredi saint"]["DTSTART"].dt == datetime.date(2026, 4, 3)
    assert alsace["Saint-Étienne"]["DTSTART"].dt == datetime.date(2026, 12, 26)

    reunion = check_year(2024, "la-reunion", "La Réunion", 1, 366)
    assert reunion["Abolition de l'esclavage"]["DTSTART"].dt == datetime.date(2024, 12, 20)
    assert "Fête à souhaiter : Augusta Auguste" in reunion  # 29 February

    check_year(2025, "metropole", "Métropole", 0, 365)
    print("ok")


if __name__ == "__main__":
    main()
