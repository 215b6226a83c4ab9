// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// --fete: the days of a first name (almanac/namedaysearch.h) as French text or JSON, or the
// French line that says there is none.

#include <QString>
#include <variant>

#include "almanac/namedaysearch.h"
#include "sheetoptions.h"

namespace almanix::sheet {

// "1er janvier", "13 décembre": a day of the year as French writes it.
QString FrenchDayOfYear(const NameDayDate& date);

// "Lucie : 13 décembre\n" (several days in calendar order, separated by commas), or with `json`
// {"name": "Lucie", "days": ["12-13"]} and a line feed, the name as the table writes it; for a
// name on no day, the message for stderr: the name quoted, then up to five near names or the
// word that there is none.
std::variant<QString, UsageError> NameDayAnswer(const QString& firstName, bool json);

} // namespace almanix::sheet
