"""Reads back, with the icalendar package, the iCalendar files that almanix-sheet --ics writes,
and checks the events of each kind, their dates, the line form, and that a second run keeps
every UID.

usage: sheet_ics_parse_test.py <almanix-sheet>
"""

import collections
import datetime
import os
import subprocess
import sys

import icalendar

PROGRAM = sys.argv[1]
UTC = datetime.timezone.utc


def run(*args):
    env = dict(os.environ, TZ="Europe/Paris", XDG_CONFIG_HOME="/nonexistent", LC_ALL="C.UTF-8")
    done = subprocess.run([PROGRAM, *args], env=env, capture_output=True, check=True)
    assert done.stderr == b"", done.stderr
    return done.stdout


def check_lines(ics_bytes):
    assert ics_bytes.endswith(b"\r\n")
    for line in ics_bytes.split(b"\r\n")[:-1]:
        assert b"\n" not in line and b"\r" not in line, line
        assert len(line) <= 75, (len(line), line)
        line.decode("utf-8")


def events(ics_bytes):
    check_lines(ics_bytes)
    calendar = icalendar.Calendar.from_ical(ics_bytes)
    assert calendar["VERSION"] == "2.0"
    return list(calendar.walk("VEVENT"))


def kind(event):
    value = event.get("CATEGORIES")
    cats = [str(c) for c in (value.cats if hasattr(value, "cats") else [value])]
    return " / ".join(cats)


def start(event):
    return event["DTSTART"].dt


def near(instant, expected, seconds=120):
    return abs((instant - expected).total_seconds()) <= seconds


def check_year():
    args = ("--ics", "--date", "2026-01-01", "--days", "365", "--region", "alsace-moselle",
            "--names")
    # DTSTAMP is the moment of the run, to the nearest second.
    second = datetime.timedelta(seconds=1)
    before = datetime.datetime.now(UTC) - second
    first = run(*args)
    after = datetime.datetime.now(UTC) + second
    found = events(first)
    counts = collections.Counter(kind(e) for e in found)
    assert counts == {"Jour férié": 13, "Jour férié / Alsace-Moselle": 2,
                      "Fête à souhaiter": 365, "Phase de la Lune": 50, "Saison": 4,
                      "Éclipse": 4}, counts

    phases = collections.Counter(str(e["SUMMARY"]) for e in found
                                 if kind(e) == "Phase de la Lune")
    assert phases == {"Nouvelle lune": 12, "Premier quartier": 12, "Pleine lune": 13,
                      "Dernier quartier": 13}, phases
    by_summary = collections.defaultdict(list)
    for e in found:
        by_summary[str(e["SUMMARY"])].append(e)
    # Published instants (UT): full moon of 3 January 10:03, March equinox 20 March 14:46.
    assert near(start(by_summary["Pleine lune"][0]),
                datetime.datetime(2026, 1, 3, 10, 3, tzinfo=UTC))
    assert near(start(by_summary["Équinoxe de printemps"][0]),
                datetime.datetime(2026, 3, 20, 14, 46, tzinfo=UTC))
    assert [str(e["SUMMARY"]) for e in found if kind(e) == "Saison"] == [
        "Équinoxe de printemps", "Solstice d'été", "Équinoxe d'automne", "Solstice d'hiver"]
    # The eclipses of 2026: the sun's of 17 February (annular) and 12 August (total, greatest at
    # 17:46 UT), the moon's of 3 March (total) and 28 August (partial).
    assert [str(e["SUMMARY"]) for e in found if kind(e) == "Éclipse"] == [
        "Éclipse annulaire de soleil", "Éclipse totale de lune", "Éclipse totale de soleil",
        "Éclipse partielle de lune"]
    assert near(start(by_summary["Éclipse totale de soleil"][0]),
                datetime.datetime(2026, 8, 12, 17, 46, tzinfo=UTC))
    assert start(by_summary["Fête nationale"][0]) == datetime.date(2026, 7, 14)
    assert start(by_summary["Vendredi saint"][0]) == datetime.date(2026, 4, 3)
    assert by_summary["Saint-Étienne"][0]["DTEND"].dt == datetime.date(2026, 12, 27)

    for e in found:
        when = start(e)
        if kind(e) in ("Phase de la Lune", "Saison", "Éclipse"):
            assert isinstance(when, datetime.datetime), e
            assert when.utcoffset() == datetime.timedelta(0), e
            assert "DTEND" not in e
        else:
            assert type(when) is datetime.date and when.year == 2026, e
        assert before <= e["DTSTAMP"].dt <= after, e["DTSTAMP"].dt

    uids = [str(e["UID"]) for e in found]
    assert len(set(uids)) == len(uids), "UIDs repeat"
    assert "20260714-ferie-fete-nationale@almanix" in uids
    # A second run: the same events under the same UIDs.
    assert [str(e["UID"]) for e in events(run(*args))] == uids


def check_default_year():
    """Without --days, one year from the date; without --names, no name days."""
    found = events(run("--ics", "--date", "2026-03-01"))
    counts = collections.Counter(kind(e) for e in found)
    assert counts["Jour férié"] == 13 and counts["Saison"] == 4, counts
    assert "Fête à souhaiter" not in counts, counts
    days = [start(e) if type(start(e)) is datetime.date else
            start(e).astimezone(datetime.timezone(datetime.timedelta(hours=1))).date()
            for e in found]
    assert min(days) >= datetime.date(2026, 3, 1), min(days)
    assert max(days) <= datetime.date(2027, 2, 28), max(days)
    assert datetime.date(2027, 1, 1) in days


def main():
    check_year()
    check_default_year()
    print("ok")


if __name__ == "__main__":
    main()
