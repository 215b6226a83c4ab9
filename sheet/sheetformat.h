#pragma once

// The day sheet as French text or as JSON.

#include <QString>

#include "sheetday.h"

namespace almanix::sheet {

// One day as French text, readable in 80 columns.
QString FormatText(const SheetDay& day, const QString& city);

// Day `index` (from 0) of `count` as JSON, printed one after the other as they are computed:
// together they make one object for one day, an array for several.
QString FormatJson(const SheetDay& day, int index, int count);

// A wall-clock time "HH:MM:SS" of a UT TDateTime in the local zone (seconds truncated).
QString LocalClockTime(TDateTime ut);

// "YYYY-MM-DDTHH:MM:SS.ccZ" of a UT TDateTime.
QString UtcStamp(TDateTime ut);

} // namespace almanix::sheet
