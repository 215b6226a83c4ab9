// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// almanix-sheet's charts: the day or the year drawn, as an SVG document.

#include <QByteArray>
#include <QString>
#include <optional>

#include "astro/datetime.h"
#include "astro/place.h"
#include "astro/timezone.h"
#include "sheetoptions.h"

namespace almanix::sheet {

// The chart of the local day of `day` (or of its year) at place, named city, on the wall clock
// of zone, with the present moment `now` marked where it falls on the chart. Needs a
// QGuiApplication. Empty when the day lies outside the days the sheet covers.
std::optional<QByteArray> ChartSvg(ChartKind kind, WallTime day, const Place& place,
                                   const QString& city, const TimeZone& zone, WallTime now);

} // namespace almanix::sheet
