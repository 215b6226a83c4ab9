// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// "Ephéméride", the day sheet: today's name days, the year's public holidays, the days
// elapsed and remaining, the week number, the sun's rise, highest point and set at the user's
// position in local time, and the moon in its phase; beside the day, on demand, the sky of the
// day, in values and drawn (the day's and the year's charts). One window at most.

#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "ephemeris/daysheetvalues.h"

class QFormLayout;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;

namespace almanix {

class DayChartView;
class TMoon;
class YearChartView;

namespace ui {
class ValueField;
}

class DaySheetWindow : public QWidget {
    Q_OBJECT
public:
    // Keeps the user's choice to show (true) or hide the "Ciel du jour" panel; returns the
    // message of a failure to keep it, which the window shows in an error box.
    using SkyPanelKeeper = std::function<std::optional<QString>(bool shown)>;

    // The "E&phéméride" menu entry: creates the window if it isn't open (owner: the tray
    // program's owner widget, may be null), shows the values of the present moment
    // (appClock()) at place, with the city's name and the holidays of region, the sky panel
    // shown or not, then brings it to the front. Each later choice of the user for the panel
    // goes to keepSkyPanel. Returns the window; a day the model does not cover is reported in an error box instead, and the
    // open window (or null) is returned unchanged.
    static DaySheetWindow* showFor(const Place& place, const QString& city,
                                   Region region = DefaultRegion, bool skyPanelShown = false,
                                   SkyPanelKeeper keepSkyPanel = {}, QWidget* owner = nullptr);
    // The open window, or null.
    static DaySheetWindow* instance();

    // Shows the values of the present moment again, at place with the city's name and the
    // holidays of region, without bringing the window to the front: the options changed.
    void follow(const Place& place, const QString& city, Region region);
    // The same at the same place: midnight passed, the clock or the time zone changed.
    void refresh();

    // Shows values: caption, holidays, day counts, name days, city, sun times, week, moon and
    // the sky of the day. The window takes the size its texts need, no smaller than its opening
    // size; the user may make it larger.
    void showValues(const DaySheetValues& values);

    // Shows or hides the "Ciel du jour" panel beside the day, the window growing or shrinking
    // with it.
    void setSkyPanelShown(bool shown);
    bool skyPanelShown() const;

    // The mark of a sun field that has no time that day.
    static QString noEventText();
    // What the error box says when the clock's day lies outside the model's calendar.
    static QString dayOutsideCalendarMessage(QDate day);

    // The opening size, or more where the texts need it.
    QSize sizeHint() const override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    explicit DaySheetWindow(QWidget* owner);
    QGroupBox* makeHolidayBox(const char* boxName, const char* fieldName, const QString& title,
                              QColor hue, std::span<ui::ValueField*> fields,
                              std::span<QLabel*> labels);
    QWidget* makeSkyPanel();
    void showRegionalHolidays(const std::vector<DaySheetValues::Holiday>& holidays);
    void showSkyValues(const DaySheetValues& values);
    void showEclipses(const DaySheetValues& values);
    // The charts of the sheet's day and year at the sheet's place.
    void showCharts(QDate day);
    void onSkyPanelClicked(bool shown);
    // Shows or hides the panel and its day length, without fitting the window.
    void applySkyPanel(bool shown);
    void fitToContents();
    void keepOnScreen();

    QGroupBox* m_nameDayBox;      // "Fête à souhaiter"
    QGroupBox* m_holidayBox;      // "Jours fériés"
    QGroupBox* m_movableFeastBox; // "Fêtes Mobiles"
    QGroupBox* m_fixedHolidayBox; // "Jours fériés fixes"
    QGroupBox* m_moonBox;         // "Lune"
    QGroupBox* m_sunBox;          // "Soleil", then " : " and the city's name if it has one
    QGroupBox* m_countBox;        // "Calculs"
    QPlainTextEdit* m_nameDays;
    std::array<ui::ValueField*, 5> m_movableFeasts;
    std::array<QLabel*, 5> m_movableFeastLabels;
    std::array<ui::ValueField*, 8> m_fixedHolidays;
    std::array<QLabel*, 8> m_fixedHolidayLabels;
    ui::ValueField* m_daysElapsed;
    ui::ValueField* m_daysRemaining;
    ui::ValueField* m_sunrise;
    ui::ValueField* m_solarNoon;
    ui::ValueField* m_sunset;
    ui::ValueField* m_weekNumber;
    TMoon* m_moon;
    QFormLayout* m_movableFeastForm;
    QFormLayout* m_fixedHolidayForm;
    // The region's own: its movable feasts below the five, its fixed days below the eight.
    std::vector<ui::ValueField*> m_regionalHolidays;
    std::vector<QLabel*> m_regionalHolidayLabels;
    std::vector<QFormLayout*> m_regionalHolidayForms;

    QToolButton* m_skyButton; // "Ciel du jour", shows or hides the panel beside the day
    QWidget* m_skyPanel;
    QWidget* m_dayLengthRow; // "Durée du jour", beside the button, shown with the panel
    QGroupBox* m_seasonBox;
    ui::ValueField* m_dayLength;
    std::array<ui::ValueField*, 3> m_dawns; // civil, nautical, astronomical
    std::array<ui::ValueField*, 3> m_dusks;
    std::array<ui::ValueField*, 2> m_blueHours; // morning, evening
    std::array<ui::ValueField*, 2> m_goldenHours;
    ui::ValueField* m_moonrise;
    ui::ValueField* m_moonTransit;
    ui::ValueField* m_moonset;
    std::array<ui::ValueField*, 4> m_nextPhases;
    std::array<QLabel*, 4> m_nextPhaseLabels;
    std::array<ui::ValueField*, 4> m_seasons;
    std::array<QLabel*, 4> m_seasonLabels;
    QTabWidget* m_chartTabs; // the day drawn, the year drawn
    DayChartView* m_dayChart;
    YearChartView* m_yearChart;
    QGroupBox* m_eclipseBox;            // under the day, shown with the panel
    ui::ValueField* m_nextSolarEclipse; // seen from the place
    ui::ValueField* m_nextLunarEclipse;
    SkyPanelKeeper m_keepSkyPanel;
    // What the values shown are for.
    Place m_place{};
    QString m_city;
    Region m_region = DefaultRegion;
};

} // namespace almanix
