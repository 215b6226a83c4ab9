// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/reminderwords.h"

#include <gtest/gtest.h>

namespace almanix {
namespace {

// A fixed zone one hour (3600 s) ahead of UT, Paris without summer time; every case builds its
// instants in it and hands the same zone to ReminderWords.
const FixedOffsetZone kParisWinter(3600);

// An instant on the Paris winter clock.
UtInstant Paris(const CalendarDate& day, int hour, int minute, int second = 0) {
    // The wall clock of the given day and time, turned into a UT instant through kParisWinter, so
    // the local times in the expected words come back out unchanged.
    return ToUt(WallTime::FromCalendar(day, {hour, minute, second}), kParisWinter);
}

// Sunday 13 December 2026, as the expected "Dimanche 13 décembre" shows; NameDay and Event put
// every reminder they build on this day.
constexpr CalendarDate kDay{2026, 12, 13};

// A name-day reminder on kDay, with the names in the given order; the expected texts join two
// names with "et" and three with commas and "et" before the last.
Reminder NameDay(std::vector<std::string> names) {
    Reminder reminder;
    reminder.kind = ReminderKind::NameDay;
    reminder.day = kDay;
    reminder.names = std::move(names);
    return reminder;
}

// A reminder tied to one instant; each caller then sets the field its kind needs (minutesBefore,
// phase or season).
Reminder Event(ReminderKind kind, UtInstant event) {
    Reminder reminder;
    reminder.kind = kind;
    reminder.day = kDay;
    reminder.event = event;
    return reminder;
}

// One row of the parameterised test: what names the row in a failure, and expected holds the title
// and body that ReminderWords must return.
struct WordsCase {
    const char* what;
    Reminder reminder;
    UtInstant now;
    ReminderText expected;
};

class Words : public ::testing::TestWithParam<WordsCase> {};

TEST_P(Words, AreTheProgramsFrench) {
    const WordsCase& c = GetParam();
    EXPECT_EQ(ReminderWords(c.reminder, c.now, kParisWinter), c.expected) << c.what;
}

std::vector<WordsCase> Cases() {
    // Eight in the morning on kDay; the rows whose words do not count the time left all use it as
    // now.
    const UtInstant morning = Paris(kDay, 8, 0);
    std::vector<WordsCase> cases{
        {"one name", NameDay({"Lucie"}), morning, {"Bonne fête à Lucie !", "Dimanche 13 décembre"}},
        {"two names",
         NameDay({"Lucie", "Marc"}),
         morning,
         {"Bonne fête à Lucie et Marc !", "Dimanche 13 décembre"}},
        {"three names",
         NameDay({"Lucie", "Marc", "Luce"}),
         morning,
         {"Bonne fête à Lucie, Marc et Luce !", "Dimanche 13 décembre"}},
    };

    // The eve falls on 13 May and the holiday on 14 May, so the body says "Demain" with the
    // holiday's own weekday, jeudi.
    Reminder eve;
    eve.kind = ReminderKind::HolidayEve;
    eve.day = {2026, 5, 13};
    eve.holiday = "Ascension";
    eve.holidayDate = {2026, 5, 14};
    cases.push_back({"holiday eve",
                     eve,
                     morning,
                     {"Jour férié demain", "Demain, jeudi 14 mai : Ascension (jour férié)"}});

    // The sunset at 16:53:40: the minute it falls in, and the whole minutes left.
    const UtInstant sunset = Paris(kDay, 16, 53, 40);
    Reminder sunsetReminder = Event(ReminderKind::Sunset, sunset);
    sunsetReminder.minutesBefore = 30;
    // Exactly 1800 s before the sunset the body reads 30 min, and the time shows 16 h 53 with the
    // 40 seconds dropped.
    cases.push_back({"sunset, on time",
                     sunsetReminder,
                     sunset.AddSeconds(-30 * 60),
                     {"Coucher du soleil", "Coucher du soleil dans 30 min, à 16 h 53"}});
    // 12 min 59 s before, the body says 12 min: whole minutes are counted down, not rounded up,
    // and the words follow the time really left rather than minutesBefore.
    cases.push_back({"sunset, late",
                     sunsetReminder,
                     sunset.AddSeconds(-(12 * 60 + 59)),
                     {"Coucher du soleil", "Coucher du soleil dans 12 min, à 16 h 53"}});
    // Only 20 s left is still said as 1 min, not 0.
    cases.push_back({"sunset, seconds before",
                     sunsetReminder,
                     sunset.AddSeconds(-20),
                     {"Coucher du soleil", "Coucher du soleil dans 1 min, à 16 h 53"}});
    Reminder golden = Event(ReminderKind::GoldenHour, Paris(kDay, 16, 10));
    golden.minutesBefore = 20;
    cases.push_back({"golden hour",
                     golden,
                     Paris(kDay, 15, 50),
                     {"Heure dorée", "Heure dorée dans 20 min, à 16 h 10"}});

    // 21:14:59 is shown as 21 h 14; the seconds are cut off, not rounded.
    Reminder full = Event(ReminderKind::MoonPhase, Paris(kDay, 21, 14, 59));
    full.phase = PrincipalPhase::FullMoon;
    cases.push_back(
        {"full moon", full, morning, {"Pleine lune", "Pleine lune aujourd'hui à 21 h 14"}});
    // The hour has no leading zero and the minutes always have two digits: 6 h 02.
    Reminder fresh = Event(ReminderKind::MoonPhase, Paris(kDay, 6, 2));
    fresh.phase = PrincipalPhase::NewMoon;
    cases.push_back(
        {"new moon", fresh, morning, {"Nouvelle lune", "Nouvelle lune aujourd'hui à 6 h 02"}});

    // No hemisphere is set, so the December solstice takes its northern name, winter.
    Reminder winter = Event(ReminderKind::Season, Paris({2026, 12, 21}, 21, 50));
    winter.season = SeasonStart::DecemberSolstice;
    cases.push_back({"December solstice in the north",
                     winter,
                     morning,
                     {"Solstice d'hiver", "Solstice d'hiver aujourd'hui à 21 h 50"}});
    Reminder spring = Event(ReminderKind::Season, Paris({2026, 3, 20}, 15, 46));
    spring.season = SeasonStart::MarchEquinox;
    cases.push_back({"March equinox in the north",
                     spring,
                     morning,
                     {"Équinoxe de printemps", "Équinoxe de printemps aujourd'hui à 15 h 46"}});
    // A copy of the spring row with only the hemisphere changed: the same instant, and in the
    // south the March equinox is named autumn.
    Reminder autumn = spring;
    autumn.hemisphere = Hemisphere::Southern;
    cases.push_back({"March equinox in the south",
                     autumn,
                     morning,
                     {"Équinoxe d'automne", "Équinoxe d'automne aujourd'hui à 15 h 46"}});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Reminders, Words, ::testing::ValuesIn(Cases()));

// The line puts "Almanix : " before the title and " — " between the title and the body.
TEST(ReminderLine, IsOneLineNamedAfterTheProgram) {
    EXPECT_EQ(ReminderLine({"Bonne fête à Lucie !", "Dimanche 13 décembre"}),
              "Almanix : Bonne fête à Lucie ! — Dimanche 13 décembre");
}

} // namespace
} // namespace almanix
