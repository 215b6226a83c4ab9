// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheetchart.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QSvgGenerator>

#include "platform/qtdates.h"
#include "ui/daychartpainter.h"
#include "ui/frenchlocale.h"
#include "ui/yearchartpainter.h"

namespace almanix::sheet {
namespace {

// The drawing's size and its text's, in SVG user units (pixels).
constexpr QSize kChartSize{960, 540};
constexpr int kFontPixels = 14;

// The document's title is written as given, not escaped as the drawn texts are: it holds no text
// from the command line, only the chart's kind and date.
template <class Paint> QByteArray Svg(const QString& title, Paint paint) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(kChartSize);
    generator.setViewBox(QRect(QPoint(0, 0), kChartSize));
    generator.setTitle(title);
    QPainter painter(&generator);
    QFont font = QGuiApplication::font();
    font.setPixelSize(kFontPixels);
    painter.setFont(font);
    paint(painter, QRectF(QPointF(0, 0), QSizeF(kChartSize)));
    painter.end();
    return buffer.data();
}

// The text as XML carries it: no noncharacter (U+FFFE, U+FFFF, U+FDD0...) nor a control XML 1.0
// refuses, which would make the whole drawing unreadable.
QString XmlCharacters(const QString& text) {
    QString kept;
    for (const char32_t c : text.toUcs4()) {
        const bool nonCharacter = (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE;
        const bool refused =
            (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || (c >= 0xD800 && c <= 0xDFFF);
        if (!nonCharacter && !refused)
            kept += QString::fromUcs4(&c, 1);
    }
    return kept;
}

} // namespace

std::optional<QByteArray> ChartSvg(ChartKind kind, WallTime day, const Place& place,
                                   const QString& city, const TimeZone& zone, WallTime now) {
    const ui::ChartColours colours = ui::ChartColoursOf(QGuiApplication::palette());
    const CalendarDate date = day.Date();
    const QString name = XmlCharacters(city);
    const QString where = name.isEmpty() ? QString() : name + QStringLiteral(" \u2014 ");
    if (kind == ChartKind::Day) {
        const std::optional<DayChart> chart = ComputeDayChart(date, place, zone);
        if (!chart)
            return std::nullopt;
        ui::DayChartScene scene;
        scene.chart = &*chart;
        scene.title = where + ui::FrenchLocale().toString(ToQDate(day), QLocale::LongFormat);
        if (now.DayNumber() == day.DayNumber())
            scene.nowMinute = static_cast<double>(now.MillisecondOfDay()) / 60'000;
        const QString title =
            QStringLiteral("Ciel du jour, %1").arg(ToQDate(day).toString(Qt::ISODate));
        return Svg(title, [&](QPainter& painter, const QRectF& area) {
            ui::PaintDayChart(painter, area, scene, colours);
        });
    }
    const std::optional<YearChart> chart = ComputeYearChart(date.year, place, zone);
    if (!chart)
        return std::nullopt;
    ui::YearChartScene scene;
    scene.chart = &*chart;
    scene.title = where + QString::number(date.year);
    const WallTime firstDay = WallTime::FromCalendar({date.year, 1, 1});
    if (now.Date().year == date.year)
        scene.today = static_cast<int>(now.DayNumber() - firstDay.DayNumber());
    return Svg(QStringLiteral("Lever et coucher du soleil, %1").arg(date.year),
               [&](QPainter& painter, const QRectF& area) {
                   ui::PaintYearChart(painter, area, scene, colours);
               });
}

} // namespace almanix::sheet
