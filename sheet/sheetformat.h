// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The day sheet as French text or as JSON.

#include <QString>

#include "almanac/daysheet.h"

namespace almanix::sheet {

// One day as French text, readable in 80 columns. The place line names `city`, or with none
// starts with the position. Instants are written on the sheet's wall clock.
QString FormatText(const DaySheet& day, const QString& city);

// Day `index` (from 0) of `count` as JSON, printed one after the other as they are computed:
// together they make one object for one day, an array for several.
QString FormatJson(const DaySheet& day, int index, int count);

// s as a JSON string, quotes included: quotes, backslashes and controls escaped.
QString JsonString(const QString& s);

// "YYYY-MM-DDTHH:MM:SS.ccZ" of a UT TDateTime.
QString UtcStamp(TDateTime ut);

} // namespace almanix::sheet
