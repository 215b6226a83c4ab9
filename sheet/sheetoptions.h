// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The command line of almanix-sheet.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

#include "almanac/regions.h"
#include "astro/calendar.h"

namespace almanix::sheet {

// The days the sheet can show: the Gregorian calendar's whole years, up to the last supported
// day (QDate counts in the Gregorian calendar).
inline const QDate kFirstSheetDay{FirstWholeGregorianYearDay.year, FirstWholeGregorianYearDay.month,
                                  FirstWholeGregorianYearDay.day};
inline const QDate kLastSheetDay{LastSupportedDay.year, LastSupportedDay.month,
                                 LastSupportedDay.day};
// The longest almanac one run prints (about ten years).
inline constexpr int kMaxSheetDays = 3660;

struct SheetOptions {
    std::optional<QDateTime> instant;    // local date and time; now when absent
    std::optional<double> latitude;      // degrees, north positive
    std::optional<double> longitudeEast; // degrees, east positive
    std::optional<QString> city;
    std::optional<Region> region; // the preferences' or the Métropole when absent
    std::optional<QString> fete;  // a first name: its name days rather than the sheet
    int days = 1;
    bool daysGiven = false;
    bool json = false;
    bool ics = false;   // an iCalendar file rather than the sheet
    bool names = false; // the name days in the iCalendar file
    bool utc = false;
    bool help = false;
    bool version = false;
};

// A command line that cannot be used: the French message for stderr.
struct UsageError {
    QString message;
};

// Parses the arguments (without the program name).
std::variant<SheetOptions, UsageError> ParseArguments(const QStringList& arguments);

// The message when `days` days from `first` leave the days the sheet can show; nothing when they
// fit.
std::optional<UsageError> CheckPeriod(const QDate& first, int days);

// The days of --ics without --days: one year from `first`, without passing the last day the
// sheet can show.
int DefaultIcsDays(const QDate& first);

// An angle as people write it: "48.8333", "-1.5", "48.8333N", "1.5W", "48:50N", "2:20E".
// `positive` and `negative` are the hemisphere letters (N/S or E/W, O for ouest accepted).
// Returns degrees with the sign of the hemisphere, or nothing when the text is not an angle.
std::optional<double> ParseAngle(const QString& text, const QString& positive,
                                 const QString& negative);

// The French help text.
QString HelpText();

} // namespace almanix::sheet
