// SPDX-License-Identifier: GPL-3.0-or-later
#include "almanac/icalendar.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "almanac/utf8.h"

namespace almanix {
namespace {

constexpr UtcDateTime kStamp{2026, 1, 1, 8, 30, 0};

AlmanacEvent AllDay(int y, int m, int d, std::string summary,
                    AlmanacEventKind kind = AlmanacEventKind::Holiday) {
    return {kind,
            std::move(summary),
            {"Jour férié"},
            {},
            CalendarDate{static_cast<std::uint16_t>(y), static_cast<std::uint16_t>(m),
                         static_cast<std::uint16_t>(d)},
            std::nullopt};
}

AlmanacEvent Instant(UtcDateTime at, std::string summary) {
    return {AlmanacEventKind::MoonPhase,
            std::move(summary),
            {"Phase de la Lune"},
            {},
            at,
            std::nullopt};
}

// The physical lines of folded text, each without its CRLF; fails on a bare CR or LF.
std::vector<std::string> PhysicalLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t crlf = text.find("\r\n", start);
        EXPECT_NE(crlf, std::string::npos) << "text does not end with CRLF";
        if (crlf == std::string::npos)
            break;
        lines.push_back(text.substr(start, crlf - start));
        start = crlf + 2;
    }
    for (const std::string& line : lines)
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
    return lines;
}

bool IsUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const Utf8Step step = DecodeUtf8(s, i);
        if (!step.valid)
            return false;
        i += step.length;
    }
    return true;
}

TEST(EscapeText, SpecialCharactersLineBreaksAndControls) {
    const struct {
        std::string text;
        std::string escaped;
    } cases[] = {
        {"a,b;c\\d", "a\\,b\\;c\\\\d"},
        {"l1\nl2", "l1\\nl2"},
        {"l1\r\nl2", "l1\\nl2"},
        {"l1\rl2", "l1\\nl2"},
        {"\\n is not a newline", "\\\\n is not a newline"},
        {"colon: \"quoted\"\ttab", "colon: \"quoted\"\ttab"},
        {std::string("bell\x07 nul\0!", 11), "bell nul!"},
        {"bad \xff byte", "bad \xEF\xBF\xBD byte"},
        {"Fête à Noël €", "Fête à Noël €"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EscapeText(c.text), c.escaped) << c.text;
}

TEST(FoldContentLine, ShortAndBoundaryLengths) {
    EXPECT_EQ(FoldContentLine("VERSION:2.0"), "VERSION:2.0\r\n");
    const std::string exactly75(75, 'a');
    EXPECT_EQ(FoldContentLine(exactly75), exactly75 + "\r\n");
    const std::string of76(76, 'a');
    EXPECT_EQ(FoldContentLine(of76), std::string(75, 'a') + "\r\n a\r\n");
    // Second line: a space and 74 octets.
    const std::string of150(150, 'b');
    EXPECT_EQ(FoldContentLine(of150),
              std::string(75, 'b') + "\r\n " + std::string(74, 'b') + "\r\n b\r\n");
}

// A 200-octet SUMMARY line with one multi-octet character placed across every fold point:
// no physical line passes 75 octets, none splits a character, and unfolding gives the line back.
TEST(FoldContentLine, NeverSplitsAUtf8SequenceAtAFoldPoint) {
    const std::string characters[] = {"é", "€", "😀"};
    for (const std::string& ch : characters) {
        for (std::size_t at = 60; at <= 160; ++at) {
            std::string line = "SUMMARY:";
            while (line.size() < at)
                line += 'x';
            line += ch;
            while (line.size() < 200)
                line += (line.size() % 7 == 0) ? "é" : "y";
            line.resize(200);
            if (!IsUtf8(line))
                line.pop_back();
            const std::vector<std::string> lines = PhysicalLines(FoldContentLine(line));
            std::string unfolded;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                ASSERT_LE(lines[i].size(), 75u) << "at " << at;
                ASSERT_TRUE(IsUtf8(lines[i])) << "line " << i << " at " << at;
                if (i == 0) {
                    unfolded = lines[i];
                } else {
                    ASSERT_EQ(lines[i].front(), ' ');
                    unfolded += lines[i].substr(1);
                }
            }
            ASSERT_EQ(unfolded, line) << "at " << at;
        }
    }
    // A two-octet character on octets 75 and 76 moves whole to the next line.
    const std::string line = "SUMMARY:" + std::string(66, 'x') + "é" + std::string(10, 'z');
    EXPECT_EQ(FoldContentLine(line),
              "SUMMARY:" + std::string(66, 'x') + "\r\n é" + std::string(10, 'z') + "\r\n");
}

TEST(UtcFromDateTime, RoundsToTheSecondOnTheProlepticGregorianCalendar) {
    EXPECT_EQ(UtcFromDateTime(0.0), (UtcDateTime{1899, 12, 30, 0, 0, 0}));
    EXPECT_EQ(UtcFromDateTime(36526.5), (UtcDateTime{2000, 1, 1, 12, 0, 0}));
    EXPECT_EQ(UtcFromDateTime(-0.25), (UtcDateTime{1899, 12, 29, 18, 0, 0}));
    EXPECT_EQ(UtcFromDateTime(36526.0 + 0.4999999999), (UtcDateTime{2000, 1, 1, 12, 0, 0}));
    EXPECT_EQ(UtcFromDateTime(36526.0 - 1e-9), (UtcDateTime{2000, 1, 1, 0, 0, 0}));
    const TDateTime year1000 =
        JDToDateTime(GregorianCalendarToJD(1000, 1, 1)) + (3600.0 + 61.0) / 86400.0;
    EXPECT_EQ(UtcFromDateTime(year1000), (UtcDateTime{1000, 1, 1, 1, 1, 1}));
    EXPECT_THROW(UtcFromDateTime(JDToDateTime(GregorianCalendarToJD(9999, 12, 31)) + 1),
                 EConvertError);
}

TEST(EventUid, DateKindAndSummary) {
    EXPECT_EQ(EventUid(AllDay(2026, 7, 14, "Fête nationale")),
              "20260714-ferie-fete-nationale@almanix");
    EXPECT_EQ(EventUid(AllDay(2026, 12, 26, "Saint-Étienne", AlmanacEventKind::RegionalHoliday)),
              "20261226-ferie-regional-saint-etienne@almanix");
    EXPECT_EQ(EventUid(Instant({2026, 1, 3, 23, 59, 59}, "Pleine lune")),
              "20260103-lune-pleine-lune@almanix");
    // A summary without Latin letters still gives a stable, distinct identifier.
    const std::string cyrillic = EventUid(AllDay(2026, 1, 1, "Новый год"));
    EXPECT_EQ(cyrillic, EventUid(AllDay(2026, 1, 1, "Новый год")));
    EXPECT_NE(cyrillic, EventUid(AllDay(2026, 1, 1, "Рождество")));
    EXPECT_EQ(cyrillic.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyz-@"),
              std::string::npos);
}

TEST(WriteICalendar, WholeCalendarByteForByte) {
    AlmanacEvent holiday = AllDay(2026, 7, 14, "Fête nationale");
    holiday.description = "Source : Loi du 6 juillet 1880 ; Code du travail, art. L3133-1.";
    const std::vector<AlmanacEvent> events{holiday,
                                           Instant({2026, 1, 3, 10, 2, 59}, "Pleine lune")};
    EXPECT_EQ(WriteICalendar(events, kStamp, "Almanach 2026"),
              "BEGIN:VCALENDAR\r\n"
              "VERSION:2.0\r\n"
              "PRODID:-//Almanix//Almanix//FR\r\n"
              "CALSCALE:GREGORIAN\r\n"
              "METHOD:PUBLISH\r\n"
              "X-WR-CALNAME:Almanach 2026\r\n"
              "BEGIN:VEVENT\r\n"
              "UID:20260714-ferie-fete-nationale@almanix\r\n"
              "DTSTAMP:20260101T083000Z\r\n"
              "DTSTART;VALUE=DATE:20260714\r\n"
              "DTEND;VALUE=DATE:20260715\r\n"
              "SUMMARY:Fête nationale\r\n"
              "DESCRIPTION:Source : Loi du 6 juillet 1880 \\; Code du travail\\, art. L3133-\r\n"
              " 1.\r\n"
              "CATEGORIES:Jour férié\r\n"
              "TRANSP:TRANSPARENT\r\n"
              "END:VEVENT\r\n"
              "BEGIN:VEVENT\r\n"
              "UID:20260103-lune-pleine-lune@almanix\r\n"
              "DTSTAMP:20260101T083000Z\r\n"
              "DTSTART:20260103T100259Z\r\n"
              "SUMMARY:Pleine lune\r\n"
              "CATEGORIES:Phase de la Lune\r\n"
              "TRANSP:TRANSPARENT\r\n"
              "END:VEVENT\r\n"
              "END:VCALENDAR\r\n");
}

TEST(WriteICalendar, AllDayEndsOnTheNextDay) {
    const struct {
        int y, m, d;
        const char* end; // nullptr: no DTEND
    } cases[] = {
        {2026, 7, 14, "20260715"}, {2024, 2, 28, "20240229"},  {2023, 2, 28, "20230301"},
        {2024, 2, 29, "20240301"}, {2026, 12, 31, "20270101"}, {1583, 4, 30, "15830501"},
        {9999, 12, 31, nullptr},
    };
    for (const auto& c : cases) {
        const std::string ics = WriteICalendar({{AllDay(c.y, c.m, c.d, "Jour")}}, kStamp);
        if (c.end)
            EXPECT_NE(ics.find(std::string("DTEND;VALUE=DATE:") + c.end + "\r\n"),
                      std::string::npos)
                << c.end;
        else
            EXPECT_EQ(ics.find("DTEND"), std::string::npos);
    }
}

TEST(WriteICalendar, TimedEventWithAnEndAndCategoriesThatNeedEscaping) {
    AlmanacEvent event = Instant({2026, 3, 20, 14, 46, 0}, "Équinoxe");
    event.end = UtcDateTime{2026, 3, 20, 15, 0, 0};
    event.categories = {"Saison", "Printemps, été"};
    const std::string ics = WriteICalendar({{event}}, kStamp);
    EXPECT_NE(ics.find("DTSTART:20260320T144600Z\r\nDTEND:20260320T150000Z\r\n"),
              std::string::npos);
    EXPECT_NE(ics.find("CATEGORIES:Saison,Printemps\\, été\r\n"), std::string::npos);
    EXPECT_EQ(ics.find("X-WR-CALNAME"), std::string::npos);
}

TEST(WriteICalendar, RejectsImpossibleDatesAndDuplicateEvents) {
    EXPECT_THROW(WriteICalendar({{AllDay(2023, 2, 29, "Jour")}}, kStamp), EConvertError);
    EXPECT_THROW(WriteICalendar({{AllDay(2023, 13, 1, "Jour")}}, kStamp), EConvertError);
    EXPECT_THROW(WriteICalendar({{Instant({2026, 1, 1, 24, 0, 0}, "Lune")}}, kStamp),
                 EConvertError);
    EXPECT_THROW(WriteICalendar({}, UtcDateTime{2026, 1, 1, 8, 61, 0}), EConvertError);
    AlmanacEvent backwards = Instant({2026, 1, 1, 10, 0, 0}, "Lune");
    backwards.end = UtcDateTime{2026, 1, 1, 9, 0, 0};
    EXPECT_THROW(WriteICalendar({{backwards}}, kStamp), std::invalid_argument);
    const AlmanacEvent twice = AllDay(2026, 7, 14, "Fête nationale");
    EXPECT_THROW(WriteICalendar({{twice, twice}}, kStamp), std::invalid_argument);
}

} // namespace
} // namespace almanix
