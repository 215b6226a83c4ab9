#pragma once

// The day sheet as French text or as JSON.

#include <QString>
#include <vector>

#include "sheetday.h"

namespace almanix::sheet {

// One day as French text, readable in 80 columns.
QString FormatText(const SheetDay& day, const QString& city);

// Days as JSON: one object for one day, an array for several.
QString FormatJson(const std::vector<SheetDay>& days);

// A wall-clock time "HH:MM:SS" of a UT TDateTime in the local zone (seconds truncated).
QString LocalClockTime(TDateTime ut);

// "YYYY-MM-DDTHH:MM:SS.ccZ" of a UT TDateTime.
QString UtcStamp(TDateTime ut);

} // namespace almanix::sheet
