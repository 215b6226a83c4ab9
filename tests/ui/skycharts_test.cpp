// SPDX-License-Identifier: GPL-3.0-or-later
// The day and year charts as drawn: their SVG read back, the curves' points mapped back through
// the charts' own axes, against the model's altitudes and times.

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QSvgGenerator>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "support/cet2024.h"
#include "support/places.h"
#include "ui/daychartpainter.h"
#include "ui/yearchartpainter.h"

using namespace almanix;

namespace {

using almanix::testing::kParis;
const QRectF kArea(0, 0, 720, 400);

QFont ChartFont() {
    QFont font = QGuiApplication::font();
    font.setPixelSize(12);
    return font;
}

template <class Paint> QByteArray Svg(Paint paint) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(kArea.size().toSize());
    generator.setViewBox(kArea);
    QPainter painter(&generator);
    painter.setFont(ChartFont());
    paint(painter);
    painter.end();
    return buffer.data();
}

struct Polyline {
    QString stroke;
    QString strokeWidth;
    std::vector<QPointF> points;
};

// The document's polylines with the pen of the group around them, and its texts; fails the
// test where the XML does not parse.
struct Drawing {
    std::vector<Polyline> polylines;
    QStringList texts;
};

Drawing Read(const QByteArray& svg) {
    Drawing d;
    QXmlStreamReader xml(svg);
    std::vector<std::pair<QString, QString>> pens{{QString(), QString()}};
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("g")) {
            const auto a = xml.attributes();
            pens.emplace_back(a.hasAttribute(QLatin1String("stroke"))
                                  ? a.value(QLatin1String("stroke")).toString()
                                  : pens.back().first,
                              a.hasAttribute(QLatin1String("stroke-width"))
                                  ? a.value(QLatin1String("stroke-width")).toString()
                                  : pens.back().second);
        } else if (xml.isEndElement() && xml.name() == QLatin1String("g")) {
            pens.pop_back();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("polyline")) {
            Polyline line{pens.back().first, pens.back().second, {}};
            for (const QString& pair : xml.attributes()
                                           .value(QLatin1String("points"))
                                           .toString()
                                           .split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                const QStringList xy = pair.split(QLatin1Char(','));
                line.points.emplace_back(xy.at(0).toDouble(), xy.at(1).toDouble());
            }
            d.polylines.push_back(line);
        } else if (xml.isStartElement() && xml.name() == QLatin1String("text")) {
            d.texts << xml.readElementText();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return d;
}

// The polylines drawn with colour at width.
std::vector<Polyline> Drawn(const Drawing& d, const QColor& colour, const QString& width) {
    std::vector<Polyline> found;
    for (const Polyline& p : d.polylines)
        if (p.stroke == colour.name() && p.strokeWidth == width)
            found.push_back(p);
    return found;
}

// The y of the curves at x, read between their points; none where no curve passes.
std::optional<double> YAt(const std::vector<Polyline>& curves, double x) {
    for (const Polyline& p : curves)
        for (std::size_t i = 1; i < p.points.size(); ++i) {
            const QPointF a = p.points[i - 1], b = p.points[i];
            if (x >= a.x() && x <= b.x() && b.x() > a.x())
                return a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x());
        }
    return std::nullopt;
}

} // namespace

TEST(SkyCharts, TheDaysCurvesAreTheModelsAltitudes) {
    const almanix::testing::Cet2024 zone;
    const CalendarDate date{2024, 3, 20};
    const std::optional<DayChart> chart = ComputeDayChart(date, kParis, zone);
    ASSERT_TRUE(chart);
    const ui::ChartColours colours = ui::ChartColoursOf(QGuiApplication::palette());
    ui::DayChartScene scene;
    scene.chart = &*chart;
    scene.title = QStringLiteral("Saint-<Denis> & \"Paris\"");
    const Drawing drawing =
        Read(Svg([&](QPainter& p) { ui::PaintDayChart(p, kArea, scene, colours); }));
    EXPECT_TRUE(drawing.texts.contains(scene.title));

    const ui::DayChartAxes axes = ui::DayChartAxesIn(kArea, QFontMetricsF(ChartFont()), true);
    const std::vector<Polyline> sun = Drawn(drawing, colours.sun, QStringLiteral("2.5"));
    const std::vector<Polyline> moon = Drawn(drawing, colours.moon, QStringLiteral("1.5"));
    ASSERT_FALSE(sun.empty());
    ASSERT_FALSE(moon.empty());
    const WallTime midnight = WallTime::FromCalendar(date);
    for (const double minute :
         {17.0, 163.5, 301.0, 444.0, 587.25, 733.0, 871.0, 1012.0, 1150.0, 1399.0}) {
        SCOPED_TRACE(minute);
        const SkyAltitudes model = AltitudesAt(
            ToUt(midnight.AddMilliseconds(std::llround(minute * 60'000)), zone), kParis);
        const std::optional<double> sunY = YAt(sun, axes.x(minute));
        const std::optional<double> moonY = YAt(moon, axes.x(minute));
        ASSERT_TRUE(sunY && moonY);
        EXPECT_NEAR(axes.altitudeAt(*sunY), static_cast<double>(model.sun), 0.05);
        EXPECT_NEAR(axes.altitudeAt(*moonY), static_cast<double>(model.moon), 0.05);
    }

    // The sun's curve crosses the horizon at the sheet's sunrise.
    ASSERT_EQ(chart->marks.front().kind, SunMark::Sunrise);
    const double horizon = axes.y(ui::HorizonAltitude());
    std::optional<double> crossing;
    for (const Polyline& p : sun)
        for (std::size_t i = 1; i < p.points.size() && !crossing; ++i)
            if (p.points[i - 1].y() > horizon && p.points[i].y() <= horizon) {
                const QPointF a = p.points[i - 1], b = p.points[i];
                crossing =
                    axes.minuteAt(a.x() + (b.x() - a.x()) * (horizon - a.y()) / (b.y() - a.y()));
            }
    ASSERT_TRUE(crossing);
    EXPECT_NEAR(*crossing, static_cast<double>(chart->marks.front().minute), 0.5);
}

TEST(SkyCharts, TheYearsCurvesAreTheSunrisesAndSunsets) {
    const almanix::testing::Cet2024 zone;
    const std::optional<YearChart> chart = ComputeYearChart(2024, kParis, zone);
    ASSERT_TRUE(chart);
    const ui::ChartColours colours = ui::ChartColoursOf(QGuiApplication::palette());
    ui::YearChartScene scene;
    scene.chart = &*chart;
    scene.today = 100;
    const Drawing drawing =
        Read(Svg([&](QPainter& p) { ui::PaintYearChart(p, kArea, scene, colours); }));
    const ui::YearChartAxes axes =
        ui::YearChartAxesIn(kArea, QFontMetricsF(ChartFont()), false, 366);
    const std::vector<Polyline> curves = Drawn(drawing, colours.sun, QStringLiteral("2"));
    // Sunrise and sunset, each broken where the clocks change.
    ASSERT_EQ(curves.size(), 6u);
    for (const int day : {3, 40, 88, 91, 150, 171, 230, 297, 302, 360}) {
        SCOPED_TRACE(day);
        const YearChartDay& d = chart->days[static_cast<std::size_t>(day)];
        std::vector<double> minutes;
        for (const Polyline& p : curves)
            if (const auto y = YAt({p}, axes.x(day + 0.5)))
                minutes.push_back(axes.minuteAt(*y));
        ASSERT_EQ(minutes.size(), 2u);
        std::sort(minutes.begin(), minutes.end());
        EXPECT_NEAR(minutes[0], static_cast<double>(*d.above[3].rises), 0.1);
        EXPECT_NEAR(minutes[1], static_cast<double>(*d.above[3].sets), 0.1);
    }
}
