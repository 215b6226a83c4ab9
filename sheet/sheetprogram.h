// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// almanix-sheet once its application is made: the arguments read, the sheet, the name days,
// the almanac or a chart written, and the exit code.

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

#include "astro/datetime.h"
#include "astro/place.h"
#include "astro/timezone.h"
#include "sheetoptions.h"

namespace almanix::sheet {

// A chart asked for: the day of `day` (or its year) at place, named city, on the wall clock of
// zone, the present moment marked.
struct ChartRequest {
    ChartKind kind;
    WallTime day;
    Place place;
    QString city;
    const TimeZone* zone;
    WallTime now;
};

// The chart as an SVG document; empty for a day the charts do not cover.
using ChartDrawer = std::function<std::optional<QByteArray>(const ChartRequest&)>;

// Runs with the arguments of the QCoreApplication (or QGuiApplication) already made.
// programDir is almanix-sheet's folder, where a portable copy keeps its files; drawChart
// draws the charts (none: a chart asked for is an error).
int RunSheet(const QString& programDir, const ChartDrawer& drawChart);

} // namespace almanix::sheet
