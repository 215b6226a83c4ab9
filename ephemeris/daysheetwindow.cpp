// SPDX-License-Identifier: GPL-3.0-or-later
#include "ephemeris/daysheetwindow.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QStringList>
#include <QTabWidget>
#include <QTimeZone>
#include <QToolButton>
#include <QVBoxLayout>
#include <iterator>
#include <string_view>
#include <utility>

#include "almanac/daylengthtext.h"
#include "almanac/skywords.h"
#include "ephemeris/daychartview.h"
#include "ephemeris/daysheetformat.h"
#include "ephemeris/yearchartview.h"
#include "platform/clock.h"
#include "platform/qtdates.h"
#include "platform/stdstring.h"
#include "platform/systemzone.h"
#include "ui/centeronscreen.h"
#include "ui/closeonescape.h"
#include "ui/errorbox.h"
#include "ui/mooncomp.h"
#include "ui/showinfront.h"
#include "ui/tint.h"
#include "ui/valuefield.h"

namespace almanix {
namespace {

QPointer<DaySheetWindow> theInstance;

// The window's size when its texts need no more.
constexpr QSize kOpeningSize(408, 429);
// The hues of the holiday boxes' tints (ui/tint.h).
const QColor kMovableFeastHue(40, 110, 200);
const QColor kFixedHolidayHue(90, 170, 30);
// Lines of name days the memo shows without scrolling (the longest day has 14 names).
constexpr int kNameDayLines = 3;

// The widest values the fields hold (digits are as wide as each other in the usual fonts).
QString DateSample() {
    return ShortDateText(QDate(2000, 12, 28));
}
QString TimeSample() {
    return LongTimeText(QTime(23, 58, 58));
}
const QString kCountSample = QStringLiteral("366");
// A moment of the year shown: the year written is the exception, and the field grows for it.
QString MomentSample() {
    return DayMonthTimeText(QDate(2000, 12, 28), QTime(23, 58), 2000);
}
// A stretch of the day, "07:31:02 – 07:44:10".
QString SpanText(const QString& start, const QString& end) {
    return DaySheetWindow::tr("%1 – %2").arg(start, end);
}
QString SpanSample() {
    return SpanText(TimeSample(), TimeSample());
}
QString MorningText() {
    return DaySheetWindow::tr("Matin");
}
QString EveningText() {
    return DaySheetWindow::tr("Soir");
}
// An eclipse in one line: its peak, its kind and how it is seen here.
QString SolarEclipseText(const QString& peak, const QString& kind, double obscuration) {
    return DaySheetWindow::tr("%1, %2, %3 %").arg(peak, kind).arg(obscuration * 100, 0, 'f', 0);
}
QString SolarEclipseSample() {
    return SolarEclipseText(
        MomentSample(), platform::ToQString(SolarEclipseKindWord(SolarEclipseKind::Annular)), 1);
}
QString LunarEclipseText(const QString& peak, const QString& kind, const QString& seen) {
    return DaySheetWindow::tr("%1, %2, %3").arg(peak, kind, seen);
}
QString LunarEclipseSample() {
    return LunarEclipseText(
        MomentSample(), platform::ToQString(LunarEclipseKindWord(LunarEclipseKind::Penumbral)),
        platform::ToQString(LunarEclipseSeenText({LunarEclipseVisibility::Partly, 299, false})));
}
QString DayLengthSample() {
    return platform::ToQString(DayLengthText(23 * 3600 + 58 * 60, -(23 * 3600 + 58 * 60 + 58)));
}

// A word of the sky (almanac/skywords.h) as the window's labels write it: "Lever : ".
QString LabelOf(std::string_view word) {
    return DaySheetWindow::tr("%1 : ").arg(platform::ToQString(word));
}

// Seen from south of the equator the moon is upside down: a waxing moon is lit on the left.
TRotate MoonRotationIn(Hemisphere hemisphere) {
    return hemisphere == Hemisphere::Southern ? rot_180 : rot_none;
}

QGroupBox* NewBox(QWidget* parent, const char* name, const QString& title) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QLabel* NewLabel(QWidget* parent, const QString& name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

// A box (or, with none, a layout to nest) whose rows are "label : field", each label ending
// where its field begins.
QFormLayout* NewFormLayout(QWidget* box = nullptr) {
    auto* form = new QFormLayout(box);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFormAlignment(Qt::AlignLeft | Qt::AlignTop);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->setRowWrapPolicy(QFormLayout::DontWrapRows);
    form->setHorizontalSpacing(0);
    form->setVerticalSpacing(3);
    form->setContentsMargins(6, 6, 6, 6);
    return form;
}

// Field `name`Field with its label `name`Label, as a new row of form (which sits in its widget
// already); the field's accessible name, when given, says in full what its box and label say
// in part ("Lune" and "Lever : ").
ui::ValueField* AddField(QFormLayout* form, const QString& name, const QString& caption,
                         const QString& sample, QLabel** labelOut = nullptr,
                         const QString& fullName = QString()) {
    auto* field = new ui::ValueField(sample, form->parentWidget());
    field->setObjectName(name + QStringLiteral("Field"));
    if (!fullName.isEmpty())
        field->setAccessibleName(fullName);
    auto* label = new QLabel(caption, form->parentWidget());
    label->setObjectName(name + QStringLiteral("Label"));
    label->setBuddy(field);
    form->addRow(label, field);
    if (labelOut)
        *labelOut = label;
    return field;
}

// The fields of a numbered list (`name`1Field, `name`2Field, ...).
QString Numbered(const char* name, std::size_t index) {
    return QString::fromLatin1(name) + QString::number(index + 1);
}

} // namespace

DaySheetWindow::DaySheetWindow(QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("daySheetWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    ui::CloseOnEscape(this);
    setWindowTitle(tr("Ephéméride"));

    m_nameDayBox = NewBox(this, "nameDaysBox", tr("Fête à souhaiter"));
    m_nameDays = new QPlainTextEdit(m_nameDayBox);
    m_nameDays->setObjectName(QStringLiteral("nameDaysText"));
    m_nameDays->setReadOnly(true);
    m_nameDays->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_nameDays->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_nameDays->setFixedHeight(kNameDayLines * m_nameDays->fontMetrics().lineSpacing() +
                               2 * static_cast<int>(m_nameDays->document()->documentMargin()) +
                               2 * m_nameDays->frameWidth() + 2);
    (new QVBoxLayout(m_nameDayBox))->addWidget(m_nameDays);

    m_holidayBox = NewBox(this, "holidaysBox", tr("Jours fériés"));
    m_movableFeastBox = makeHolidayBox("movableFeastsBox", "movableFeast", tr("Fêtes Mobiles"),
                                       kMovableFeastHue, m_movableFeasts, m_movableFeastLabels);
    m_fixedHolidayBox = makeHolidayBox("fixedHolidaysBox", "fixedHoliday", tr("Jours fériés fixes"),
                                       kFixedHolidayHue, m_fixedHolidays, m_fixedHolidayLabels);
    // The region's own holidays come as rows after the five movable feasts, beside the eight
    // fixed days, as almanix-sheet lists them (showRegionalHolidays).
    m_movableFeastForm = qobject_cast<QFormLayout*>(m_movableFeastBox->layout());
    m_fixedHolidayForm = qobject_cast<QFormLayout*>(m_fixedHolidayBox->layout());
    auto* holidays = new QHBoxLayout(m_holidayBox);
    holidays->addWidget(m_movableFeastBox, 1);
    holidays->addWidget(m_fixedHolidayBox, 1);

    m_moonBox = NewBox(this, "moonBox", tr("Lune"));
    m_moon = new TMoon(m_moonBox);
    m_moon->setObjectName(QStringLiteral("moonPicture"));
    m_moon->SetMoonSize(ms64);
    m_moon->SetRotation(rot_none);
    m_moon->SetShowApollo11(true);
    m_moon->SetMoonStyle(msColor);
    m_moon->setCursor(Qt::PointingHandCursor);
    auto* moon = new QVBoxLayout(m_moonBox);
    moon->addWidget(m_moon, 0, Qt::AlignLeft | Qt::AlignTop);
    moon->addStretch(1);

    m_sunBox = NewBox(this, "sunBox", tr("Soleil"));
    QFormLayout* sun = NewFormLayout(m_sunBox);
    m_sunrise = AddField(sun, QStringLiteral("sunrise"), LabelOf(RiseWord), TimeSample());
    m_solarNoon = AddField(sun, QStringLiteral("solarNoon"), LabelOf(HighestWord), TimeSample());
    m_sunset = AddField(sun, QStringLiteral("sunset"), LabelOf(SetWord), TimeSample());

    m_countBox = NewBox(this, "countsBox", tr("Calculs"));
    QFormLayout* counts = NewFormLayout(m_countBox);
    m_daysElapsed =
        AddField(counts, QStringLiteral("daysElapsed"), tr("Jours écoulés : "), kCountSample);
    m_daysRemaining =
        AddField(counts, QStringLiteral("daysRemaining"), tr("Jours restants : "), kCountSample);
    m_weekNumber =
        AddField(counts, QStringLiteral("weekNumber"), tr("Semaine N° : "), kCountSample);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_moonBox);
    bottom->addWidget(m_sunBox, 1);
    bottom->addWidget(m_countBox, 1);

    m_skyButton = new QToolButton(this);
    m_skyButton->setObjectName(QStringLiteral("skyPanelButton"));
    m_skyButton->setText(tr("Ciel du jour"));
    m_skyButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_skyButton->setAutoRaise(true);
    m_skyButton->setCheckable(true);
    m_skyPanel = makeSkyPanel();
    connect(m_skyButton, &QToolButton::clicked, this, &DaySheetWindow::onSkyPanelClicked);

    // The day on the left, the sky of the day beside it: the window stays low enough for a
    // 768-pixel screen.
    auto* day = new QVBoxLayout;
    day->setContentsMargins(0, 0, 0, 0);
    day->addWidget(m_nameDayBox);
    day->addWidget(m_holidayBox);
    day->addLayout(bottom);
    auto* skyRow = new QHBoxLayout;
    skyRow->addWidget(m_skyButton);
    skyRow->addStretch(1);
    skyRow->addWidget(m_dayLengthRow);
    day->addLayout(skyRow);
    day->addWidget(m_eclipseBox);
    // Room the panel beside leaves goes below the button, which stays where it was.
    day->addStretch(1);
    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(8, 4, 8, 4);
    columns->addLayout(day, 1);
    columns->addWidget(m_skyPanel, 1);
    setSkyPanelShown(true);
}

QWidget* DaySheetWindow::makeSkyPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("skyPanel"));

    // The length of the day goes beside the button; its room stays there with the panel hidden,
    // so that the button does not move.
    m_dayLengthRow = new QWidget(this);
    m_dayLengthRow->setObjectName(QStringLiteral("dayLengthRow"));
    QSizePolicy keepRoom = m_dayLengthRow->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    m_dayLengthRow->setSizePolicy(keepRoom);
    QFormLayout* length = NewFormLayout(m_dayLengthRow);
    length->setContentsMargins(0, 0, 0, 0);
    m_dayLength =
        AddField(length, QStringLiteral("dayLength"), LabelOf(DayLengthWord), DayLengthSample());

    // The three twilights, a column each: their beginning in the morning, their end in the evening.
    QGroupBox* twilightBox = NewBox(panel, "twilightsBox", tr("Crépuscules"));
    auto* twilights = new QGridLayout(twilightBox);
    twilights->setContentsMargins(6, 6, 6, 6);
    twilights->setHorizontalSpacing(4);
    twilights->setVerticalSpacing(3);
    const struct {
        const char* name;
        TwilightKind kind;
    } kinds[] = {{"civil", TwilightKind::Civil},
                 {"nautical", TwilightKind::Nautical},
                 {"astronomical", TwilightKind::Astronomical}};
    QLabel* morning = NewLabel(twilightBox, "morningLabel", MorningText());
    QLabel* evening = NewLabel(twilightBox, "eveningLabel", EveningText());
    twilights->addWidget(morning, 1, 0);
    twilights->addWidget(evening, 2, 0);
    for (std::size_t kind = 0; kind < std::size(kinds); ++kind) {
        const QString name = QString::fromLatin1(kinds[kind].name);
        const int column = static_cast<int>(kind) + 1;
        twilights->addWidget(NewLabel(twilightBox, name + QStringLiteral("TwilightLabel"),
                                      platform::ToQString(TwilightKindWord(kinds[kind].kind))),
                             0, column, Qt::AlignHCenter | Qt::AlignBottom);
        m_dawns[kind] = new ui::ValueField(TimeSample(), twilightBox);
        m_dawns[kind]->setObjectName(name + QStringLiteral("DawnField"));
        m_dawns[kind]->setAccessibleName(platform::ToQString(DawnWord(kinds[kind].kind)));
        twilights->addWidget(m_dawns[kind], 1, column, Qt::AlignHCenter);
        m_dusks[kind] = new ui::ValueField(TimeSample(), twilightBox);
        m_dusks[kind]->setObjectName(name + QStringLiteral("DuskField"));
        m_dusks[kind]->setAccessibleName(platform::ToQString(DuskWord(kinds[kind].kind)));
        twilights->addWidget(m_dusks[kind], 2, column, Qt::AlignHCenter);
    }
    morning->setBuddy(m_dawns[0]);
    evening->setBuddy(m_dusks[0]);
    // At the top left, as the rows of the other boxes.
    twilights->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The blue and golden hours as the twilights: a column each, the morning's above the
    // evening's.
    QGroupBox* lightBox = NewBox(panel, "lightHoursBox", tr("Heures bleue et dorée"));
    auto* light = new QGridLayout(lightBox);
    light->setContentsMargins(6, 6, 6, 6);
    light->setHorizontalSpacing(4);
    light->setVerticalSpacing(3);
    const struct {
        const char* name;
        std::string_view word;
        std::array<ui::ValueField*, 2>& fields;
    } hours[] = {{"blueHour", BlueHourWord, m_blueHours},
                 {"goldenHour", GoldenHourWord, m_goldenHours}};
    QLabel* lightMorning = NewLabel(lightBox, "lightMorningLabel", MorningText());
    QLabel* lightEvening = NewLabel(lightBox, "lightEveningLabel", EveningText());
    light->addWidget(lightMorning, 1, 0);
    light->addWidget(lightEvening, 2, 0);
    for (std::size_t h = 0; h < std::size(hours); ++h) {
        const QString name = QString::fromLatin1(hours[h].name);
        const QString word = platform::ToQString(hours[h].word);
        const int column = static_cast<int>(h) + 1;
        light->addWidget(NewLabel(lightBox, name + QStringLiteral("Label"), word), 0, column,
                         Qt::AlignHCenter | Qt::AlignBottom);
        const QString halves[2] = {QStringLiteral("Morning"), QStringLiteral("Evening")};
        const QString fullNames[2] = {tr("%1 du matin").arg(word), tr("%1 du soir").arg(word)};
        for (std::size_t half = 0; half < 2; ++half) {
            auto* field = new ui::ValueField(SpanSample(), lightBox);
            field->setObjectName(name + halves[half] + QStringLiteral("Field"));
            field->setAccessibleName(fullNames[half]);
            light->addWidget(field, static_cast<int>(half) + 1, column, Qt::AlignHCenter);
            hours[h].fields[half] = field;
        }
    }
    lightMorning->setBuddy(m_blueHours[0]);
    lightEvening->setBuddy(m_blueHours[1]);
    light->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // "Lune" names the body: the labels are those of the sun's box.
    QGroupBox* moonBox = NewBox(panel, "moonTimesBox", tr("Lune"));
    QFormLayout* moon = NewFormLayout(moonBox);
    m_moonrise = AddField(moon, QStringLiteral("moonrise"), LabelOf(RiseWord), TimeSample(),
                          nullptr, platform::ToQString(MoonriseWord));
    m_moonTransit = AddField(moon, QStringLiteral("moonTransit"), LabelOf(HighestWord),
                             TimeSample(), nullptr, platform::ToQString(MoonTransitFullWord));
    m_moonset = AddField(moon, QStringLiteral("moonset"), LabelOf(SetWord), TimeSample(), nullptr,
                         platform::ToQString(MoonsetWord));

    // The labels of the phases and the seasons come with the values.
    QGroupBox* phaseBox = NewBox(panel, "nextPhasesBox", platform::ToQString(NextPhasesWord));
    QFormLayout* phases = NewFormLayout(phaseBox);
    for (std::size_t i = 0; i < m_nextPhases.size(); ++i)
        m_nextPhases[i] = AddField(phases, Numbered("nextPhase", i), QString(), MomentSample(),
                                   &m_nextPhaseLabels[i]);

    m_seasonBox = NewBox(panel, "seasonsBox", platform::ToQString(SeasonsWord));
    QFormLayout* seasons = NewFormLayout(m_seasonBox);
    for (std::size_t i = 0; i < m_seasons.size(); ++i)
        m_seasons[i] =
            AddField(seasons, Numbered("season", i), QString(), MomentSample(), &m_seasonLabels[i]);

    // Under the day, where the panel's height leaves room, shown with the panel: one line an
    // eclipse, its moments in its tooltip.
    m_eclipseBox = NewBox(this, "eclipsesBox", tr("Éclipses"));
    QFormLayout* eclipses = NewFormLayout(m_eclipseBox);
    m_nextSolarEclipse =
        AddField(eclipses, QStringLiteral("nextSolarEclipse"), LabelOf(NextSolarEclipseHereWord),
                 SolarEclipseSample(), nullptr, platform::ToQString(NextSolarEclipseHereWord));
    m_nextLunarEclipse =
        AddField(eclipses, QStringLiteral("nextLunarEclipse"), LabelOf(NextLunarEclipseWord),
                 LunarEclipseSample(), nullptr, platform::ToQString(NextLunarEclipseWord));

    // The values first, the day drawn and the year drawn a tab away: a 768-pixel screen has no
    // room for a chart below the boxes.
    auto* values = new QWidget(panel);
    values->setObjectName(QStringLiteral("skyValues"));
    auto* column = new QVBoxLayout(values);
    column->setContentsMargins(0, 0, 0, 0);
    // The tabs' bar takes a line: the boxes stand a little closer.
    column->setSpacing(column->spacing() / 2);
    for (QWidget* box : {static_cast<QWidget*>(twilightBox), static_cast<QWidget*>(lightBox),
                         static_cast<QWidget*>(moonBox), static_cast<QWidget*>(phaseBox),
                         static_cast<QWidget*>(m_seasonBox)})
        column->addWidget(box);
    column->addStretch(1);

    m_chartTabs = new QTabWidget(panel);
    m_chartTabs->setObjectName(QStringLiteral("skyTabs"));
    m_chartTabs->setDocumentMode(true);
    m_dayChart = new DayChartView(m_chartTabs);
    m_yearChart = new YearChartView(m_chartTabs);
    m_chartTabs->addTab(values, tr("Heures"));
    m_chartTabs->addTab(m_dayChart, tr("Journée"));
    m_chartTabs->addTab(m_yearChart, tr("Année"));
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(m_chartTabs);
    return panel;
}

QGroupBox* DaySheetWindow::makeHolidayBox(const char* boxName, const char* fieldName,
                                          const QString& title, QColor hue,
                                          std::span<ui::ValueField*> fields,
                                          std::span<QLabel*> labels) {
    QGroupBox* box = NewBox(m_holidayBox, boxName, title);
    // Named for itself, not for the box around it.
    box->setAccessibleName(title);
    ui::SetTint(box, hue);
    QFormLayout* form = NewFormLayout(box);
    // The labels come with the values.
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields[i] = AddField(form, Numbered(fieldName, i), QString(), DateSample(), &labels[i]);
    return box;
}

QString DaySheetWindow::noEventText() {
    return QStringLiteral("\u2014");
}

void DaySheetWindow::showValues(const DaySheetValues& values) {
    setWindowTitle(tr("Ephéméride : %1").arg(LongDateText(values.day)));
    for (std::size_t i = 0; i < values.movableFeasts.size(); ++i) {
        m_movableFeastLabels[i]->setText(values.movableFeasts[i].label);
        m_movableFeasts[i]->setValue(ShortDateText(values.movableFeasts[i].date));
    }
    for (std::size_t i = 0; i < values.fixedHolidays.size(); ++i) {
        m_fixedHolidayLabels[i]->setText(values.fixedHolidays[i].label);
        m_fixedHolidays[i]->setValue(ShortDateText(values.fixedHolidays[i].date));
    }
    m_daysElapsed->setValue(QString::number(values.daysElapsed));
    m_daysRemaining->setValue(QString::number(values.daysRemaining));
    m_nameDays->setPlainText(values.nameDays);
    m_sunBox->setTitle(values.city.isEmpty() ? tr("Soleil") : tr("Soleil : %1").arg(values.city));

    // A polar day or night is said in place of the sunrise and sunset.
    const auto horizonText = [&values](const std::optional<QTime>& time) {
        if (time)
            return LongTimeText(*time);
        return values.polarName.isEmpty() ? noEventText() : values.polarName;
    };
    m_sunrise->setValue(horizonText(values.sunrise));
    m_solarNoon->setValue(LongTimeText(values.solarNoon));
    m_solarNoon->setToolTip(tr("Hauteur du soleil : %1°").arg(values.noonAltitude, 0, 'f', 1));
    m_sunset->setValue(horizonText(values.sunset));
    m_weekNumber->setValue(QString::number(values.weekNumber));

    m_moon->SetRotation(MoonRotationIn(values.hemisphere));
    m_moon->SetDateAndPhase(values.moonMoment, values.moonPhaseAngle);
    QString moonTip = values.moonPhaseName + QLatin1Char('\n') +
                      tr("Éclairée à %1 %").arg(values.illuminatedFraction * 100, 0, 'f', 0);
    if (values.nextFullMoon)
        moonTip += QLatin1Char('\n') +
                   tr("Prochaine pleine lune : %1").arg(ShortDateText(*values.nextFullMoon));
    m_moon->setToolTip(moonTip);

    showRegionalHolidays(values.regionalHolidays);
    showSkyValues(values);
    showCharts(values.day);
    fitToContents();
}

void DaySheetWindow::showCharts(QDate day) {
    const CalendarDate date{static_cast<std::uint16_t>(day.year()),
                            static_cast<std::uint16_t>(day.month()),
                            static_cast<std::uint16_t>(day.day())};
    m_dayChart->showDay(date, m_place, platform::SystemZone());
    m_yearChart->showYear(date, m_place, platform::SystemZone(),
                          QString::fromUtf8(QTimeZone::systemTimeZoneId()));
}

void DaySheetWindow::showRegionalHolidays(const std::vector<DaySheetValues::Holiday>& holidays) {
    // Under the five movable feasts, the shorter column: the sheet keeps the height of
    // Métropole's with the three own holidays of a region.
    const auto formOf = [this](const DaySheetValues::Holiday&) { return m_movableFeastForm; };
    bool sameRows = m_regionalHolidays.size() == holidays.size();
    for (std::size_t i = 0; sameRows && i < holidays.size(); ++i)
        sameRows = m_regionalHolidayForms[i] == formOf(holidays[i]);
    if (!sameRows) {
        for (std::size_t i = 0; i < m_regionalHolidays.size(); ++i)
            m_regionalHolidayForms[i]->removeRow(m_regionalHolidays[i]);
        m_regionalHolidays.clear();
        m_regionalHolidayLabels.clear();
        m_regionalHolidayForms.clear();
        for (const DaySheetValues::Holiday& holiday : holidays) {
            QLabel* label = nullptr;
            QFormLayout* form = formOf(holiday);
            ui::ValueField* field =
                AddField(form, Numbered("regionalHoliday", m_regionalHolidays.size()), QString(),
                         DateSample(), &label);
            // Shown now, so that the window's size counts them.
            label->show();
            field->show();
            m_regionalHolidays.push_back(field);
            m_regionalHolidayLabels.push_back(label);
            m_regionalHolidayForms.push_back(form);
        }
    }
    for (std::size_t i = 0; i < holidays.size(); ++i) {
        m_regionalHolidayLabels[i]->setText(holidays[i].label);
        m_regionalHolidays[i]->setValue(ShortDateText(holidays[i].date));
    }
}

void DaySheetWindow::showSkyValues(const DaySheetValues& values) {
    const auto timeText = [](const std::optional<QTime>& time) {
        return time ? LongTimeText(*time) : noEventText();
    };
    m_dayLength->setValue(
        platform::ToQString(DayLengthText(values.dayLengthSeconds, values.dayLengthChangeSeconds)));
    for (std::size_t kind = 0; kind < m_dawns.size(); ++kind) {
        m_dawns[kind]->setValue(timeText(values.dawns[kind]));
        m_dusks[kind]->setValue(timeText(values.dusks[kind]));
    }
    // "—" alone where the sun crosses neither edge.
    const auto spanText = [&timeText](const DaySheetValues::Span& span) {
        if (!span.start && !span.end)
            return noEventText();
        const QString start = timeText(span.start);
        return SpanText(span.startsDayBefore
                            ? tr("%1 %2").arg(platform::ToQString(DayBeforeWord), start)
                            : start,
                        timeText(span.end));
    };
    m_blueHours[0]->setValue(spanText(values.blueHour.morning));
    m_blueHours[1]->setValue(spanText(values.blueHour.evening));
    m_goldenHours[0]->setValue(spanText(values.goldenHour.morning));
    m_goldenHours[1]->setValue(spanText(values.goldenHour.evening));
    m_moonrise->setValue(timeText(values.moonrise));
    m_moonTransit->setValue(timeText(values.moonTransit));
    m_moonset->setValue(timeText(values.moonset));
    for (std::size_t i = 0; i < m_nextPhases.size(); ++i) {
        const DaySheetValues::Instant& phase = values.nextPhases[i];
        m_nextPhaseLabels[i]->setText(tr("%1 : ").arg(phase.name));
        m_nextPhases[i]->setValue(DayMonthTimeText(phase.date, phase.time, values.day.year()));
    }
    m_seasonBox->setTitle(
        platform::ToQString(SeasonsHeading(values.seasonsYear, values.hemisphere)));
    for (std::size_t i = 0; i < m_seasons.size(); ++i) {
        const DaySheetValues::Instant& season = values.seasons[i];
        m_seasonLabels[i]->setText(tr("%1 : ").arg(season.name));
        m_seasons[i]->setValue(DayMonthTimeText(season.date, season.time, values.seasonsYear));
    }
    showEclipses(values);
}

void DaySheetWindow::showEclipses(const DaySheetValues& values) {
    const int year = values.day.year();
    const auto momentText = [year](const DaySheetValues::Instant& moment) {
        return DayMonthTimeText(moment.date, moment.time, year);
    };
    // The line, and its details in the tooltip and for the screen readers.
    const auto show = [](ui::ValueField* field, const QString& line, const QStringList& details) {
        field->setValue(line);
        field->setToolTip(details.join(QLatin1Char('\n')));
        field->setAccessibleDescription(field->toolTip());
    };
    if (const auto& solar = values.solarEclipseHere) {
        QStringList details{solar->title, tr("%1 % %2")
                                              .arg(solar->obscuration * 100, 0, 'f', 0)
                                              .arg(platform::ToQString(SunCoveredWord))};
        for (const DaySheetValues::EclipseContact& contact : solar->contacts) {
            QString line = tr("%1 : %2, %3 %4°")
                               .arg(contact.moment.name, momentText(contact.moment),
                                    platform::ToQString(AltitudeWord))
                               .arg(contact.altitude, 0, 'f', 0);
            if (!contact.aboveHorizon)
                line += tr(" (%1)").arg(platform::ToQString(BelowHorizonWord));
            details << line;
        }
        show(m_nextSolarEclipse,
             SolarEclipseText(momentText(solar->peak), solar->kind, solar->obscuration), details);
    } else {
        show(m_nextSolarEclipse, noEventText(), {});
    }
    if (const auto& lunar = values.lunarEclipse) {
        QStringList details{lunar->title};
        for (const DaySheetValues::EclipsePhase& phase : lunar->phases)
            details << tr("Phase %1 : %2")
                           .arg(phase.kind,
                                SpanText(momentText(phase.start), momentText(phase.end)));
        show(m_nextLunarEclipse,
             LunarEclipseText(momentText(lunar->peak), lunar->kind, lunar->seen), details);
    } else {
        show(m_nextLunarEclipse, noEventText(), {});
    }
}

void DaySheetWindow::setSkyPanelShown(bool shown) {
    applySkyPanel(shown);
    fitToContents();
}

void DaySheetWindow::applySkyPanel(bool shown) {
    m_skyButton->setChecked(shown);
    m_skyButton->setArrowType(shown ? Qt::LeftArrow : Qt::RightArrow);
    m_skyPanel->setVisible(shown);
    m_dayLengthRow->setVisible(shown);
    m_eclipseBox->setVisible(shown);
}

bool DaySheetWindow::skyPanelShown() const {
    return !m_skyPanel->isHidden();
}

void DaySheetWindow::onSkyPanelClicked(bool shown) {
    setSkyPanelShown(shown);
    keepOnScreen();
    if (!m_keepSkyPanel)
        return;
    if (const std::optional<QString> error = m_keepSkyPanel(shown))
        ui::ShowErrorBox(this, *error);
}

void DaySheetWindow::fitToContents() {
    // A long city name or a wide font asks for more room than the opening size. The boxes learn
    // the sizes their new titles and texts ask for, the window takes its size, and every box
    // lays out its rows in the room it gets, at once rather than at the next turn of the event
    // loop (which does it only for a window on show).
    const QList<QWidget*> widgets = findChildren<QWidget*>();
    for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
        if (QLayout* inner = (*it)->layout()) {
            inner->invalidate();
            (*it)->updateGeometry();
        }
    }
    layout()->invalidate();
    // The user may make it larger, never smaller than its texts.
    setMinimumSize(sizeHint());
    resize(sizeHint());
    layout()->activate();
    // A box that learnt its size only now asks for more room once.
    if (minimumSize() != sizeHint()) {
        setMinimumSize(sizeHint());
        resize(sizeHint());
        layout()->activate();
    }
    for (QWidget* widget : widgets)
        if (QLayout* inner = widget->layout())
            inner->activate();
}

QSize DaySheetWindow::sizeHint() const {
    return kOpeningSize.expandedTo(layout()->totalMinimumSize());
}

void DaySheetWindow::keepOnScreen() {
    // The panel makes the window wider: on a small screen it moves left rather than run off the
    // right.
    const QScreen* screen = this->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    QRect frame = frameGeometry();
    if (frame.right() > area.right())
        frame.moveRight(area.right());
    if (frame.left() < area.left())
        frame.moveLeft(area.left());
    if (frame.bottom() > area.bottom())
        frame.moveBottom(area.bottom());
    if (frame.top() < area.top())
        frame.moveTop(area.top());
    if (frame.topLeft() != frameGeometry().topLeft())
        move(frame.topLeft());
}

void DaySheetWindow::closeEvent(QCloseEvent* event) {
    // The window is freed (WA_DeleteOnClose) and forgotten: the next choice builds a new one.
    if (theInstance == this)
        theInstance = nullptr;
    QWidget::closeEvent(event);
}

QString DaySheetWindow::dayOutsideCalendarMessage(QDate day) {
    return tr("Pas d'éphéméride pour le %1 : ce jour est hors du calendrier pris en charge.")
        .arg(LongDateText(day));
}

DaySheetWindow* DaySheetWindow::showFor(const Place& place, const QString& city, Region region,
                                        bool skyPanelShown, SkyPanelKeeper keepSkyPanel,
                                        QWidget* owner) {
    ui::DropIfLost(theInstance);
    // One reading of the clock: every value belongs to the same moment.
    const QDateTime now = appClock().now();
    const std::optional<DaySheetValues> values = DaySheetValuesFor(place, city, region, now);
    if (!values) {
        ui::ShowErrorBox(theInstance ? static_cast<QWidget*>(theInstance) : owner,
                         dayOutsideCalendarMessage(now.toLocalTime().date()));
        return theInstance;
    }
    const bool created = !theInstance;
    if (created)
        theInstance = new DaySheetWindow(owner);
    DaySheetWindow* sheet = theInstance;
    sheet->m_keepSkyPanel = std::move(keepSkyPanel);
    sheet->m_place = place;
    sheet->m_city = city;
    sheet->m_region = region;
    sheet->applySkyPanel(skyPanelShown); // showValues() fits the window to both
    sheet->showValues(*values);
    if (created)
        ui::CenterOnScreen(sheet);
    ui::ShowInFront(sheet);
    return sheet;
}

DaySheetWindow* DaySheetWindow::instance() {
    return theInstance;
}

void DaySheetWindow::follow(const Place& place, const QString& city, Region region) {
    m_place = place;
    m_city = city;
    m_region = region;
    refresh();
}

void DaySheetWindow::refresh() {
    const QDateTime now = appClock().now();
    const std::optional<DaySheetValues> values = DaySheetValuesFor(m_place, m_city, m_region, now);
    if (!values) {
        ui::ShowErrorBox(this, dayOutsideCalendarMessage(now.toLocalTime().date()));
        return;
    }
    showValues(*values);
    keepOnScreen();
}

} // namespace almanix
