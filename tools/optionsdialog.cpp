// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/optionsdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QCursor>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStringList>
#include <QStyle>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <variant>

#include "platform/settingsmessages.h"
#include "platform/stdstring.h"
#include "settings/numbertext.h"
#include "tools/citycompleter.h"
#include "tools/namedaycompleter.h"
#include "ui/centeronscreen.h"
#include "ui/errorbox.h"
#include "ui/tint.h"

namespace almanix {
namespace {

// The dialog's size when its texts need no more.
constexpr QSize kOpeningSize(225, 222);
constexpr int kFontPixels = 11;
constexpr int kUnitFontPixels = 19;
constexpr int kHintMaxTextWidth = 110;
constexpr int kHintMilliseconds = 3000;
// The hue of the invalid rate's warning, made readable on the palette (ui/tint.h).
const QColor kErrorHue(192, 0, 0);

template <typename T> T* Named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLabel* NewLabel(QWidget* parent, const char* name, const QString& text) {
    return Named(new QLabel(text, parent), name);
}

// "°" and "'" between the degree and minute fields.
QLabel* NewUnit(QWidget* parent, const char* name, const QString& text) {
    auto* label = NewLabel(parent, name, text);
    QFont font = label->font();
    font.setBold(true);
    font.setPixelSize(kUnitFontPixels);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// An edit with its up-down control. A number beyond its range stays as typed ("91" is not cut
// to "9") until it is read; it is then brought to the nearest bound, and onBounded says so.
class BoundedSpin : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

    std::function<void(int typed)> onBounded;

    QValidator::State validate(QString& text, int& pos) const override {
        const QValidator::State state = QSpinBox::validate(text, pos);
        if (state != QValidator::Invalid)
            return state;
        bool number = false;
        text.toInt(&number);
        return number ? QValidator::Intermediate : QValidator::Invalid;
    }

    void fixup(QString& text) const override {
        bool number = false;
        const int typed = text.toInt(&number);
        if (!number || (typed >= minimum() && typed <= maximum()))
            return QSpinBox::fixup(text);
        text = QString::number(std::clamp(typed, minimum(), maximum()));
        if (onBounded)
            onBounded(typed);
    }
};

QSpinBox* NewSpin(QWidget* parent, const char* name, int low, int high) {
    auto* spin = Named(new BoundedSpin(parent), name);
    spin->setRange(low, high);
    return spin;
}

// What the names field shows whole.
const QString kTwoLongNames = QStringLiteral("Marie-Dominique, Jean-Baptiste");
// The most minutes a reminder may come before its event: a day.
constexpr int kMostMinutesBefore = 24 * 60;

} // namespace

OptionsDialog::OptionsDialog(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                         Qt::WindowContextHelpButtonHint) {
    setObjectName(QStringLiteral("optionsDialog"));
    setWindowTitle(tr("Almanix Options"));
    QFont small = font();
    small.setPixelSize(kFontPixels);
    setFont(small);
    setMouseTracking(true); // any move over the dialog's own surface hides the hint

    m_currencyBox = Named(new QGroupBox(tr("Euro"), this), "currencyBox");
    m_rateError = NewLabel(m_currencyBox, "rateError", tr("Taux invalide"));
    colourRateError();
    const QString example = platform::ToQString(FormatRate(kFrancsPerEuro));
    m_rateError->setToolTip(
        tr("Le taux doit être un nombre compris entre %1 et %2, par exemple %3 ou %4.")
            .arg(platform::FrenchRateBound(kRateMin), platform::FrenchRateBound(kRateMax), example,
                 QString(example).replace(u'.', u',')));
    m_rateError->hide();
    QLabel* currencyLabel = NewLabel(m_currencyBox, "currencyLabel", tr("Devise :"));
    QLabel* rateLabel = NewLabel(m_currencyBox, "rateLabel", tr("1 € ="));
    m_rate = Named(new QLineEdit(m_currencyBox), "rateField");
    m_currency = Named(new QLineEdit(m_currencyBox), "currencyField");
    rateLabel->setBuddy(m_rate);
    currencyLabel->setBuddy(m_currency);
    connect(m_rate, &QLineEdit::textEdited, m_rateError, &QWidget::hide);
    auto* currency = new QGridLayout(m_currencyBox);
    currency->addWidget(m_rateError, 0, 0, 1, 2);
    currency->addWidget(currencyLabel, 0, 2);
    currency->addWidget(rateLabel, 1, 0);
    currency->addWidget(m_rate, 1, 1);
    currency->addWidget(m_currency, 1, 2);
    currency->setColumnStretch(1, 2);
    currency->setColumnStretch(2, 3);

    m_positionBox = Named(new QGroupBox(tr("Position"), this), "positionBox");
    QLabel* latitudeLabel = NewLabel(m_positionBox, "latitudeLabel", tr("Latitude :"));
    m_latitudeDegrees =
        NewSpin(m_positionBox, "latitudeDegreesSpin", -kLatitudeDegMax, kLatitudeDegMax);
    QLabel* latitudeDegreeSign = NewUnit(m_positionBox, "latitudeDegreeSign", tr("°"));
    m_latitudeMinutes = NewSpin(m_positionBox, "latitudeMinutesSpin", 0, kMinutesMax);
    QLabel* latitudeMinuteSign = NewUnit(m_positionBox, "latitudeMinuteSign", tr("'"));
    QLabel* longitudeLabel = NewLabel(m_positionBox, "longitudeLabel", tr("Longitude :"));
    m_longitudeDegrees =
        NewSpin(m_positionBox, "longitudeDegreesSpin", -kLongitudeDegMax, kLongitudeDegMax);
    QLabel* longitudeDegreeSign = NewUnit(m_positionBox, "longitudeDegreeSign", tr("°"));
    m_longitudeMinutes = NewSpin(m_positionBox, "longitudeMinutesSpin", 0, kMinutesMax);
    QLabel* longitudeMinuteSign = NewUnit(m_positionBox, "longitudeMinuteSign", tr("'"));
    // The labels name the rows; each field says which part of the angle it holds.
    m_latitudeDegrees->setAccessibleName(tr("Degrés de latitude"));
    m_latitudeMinutes->setAccessibleName(tr("Minutes de latitude"));
    m_longitudeDegrees->setAccessibleName(tr("Degrés de longitude"));
    m_longitudeMinutes->setAccessibleName(tr("Minutes de longitude"));
    for (QSpinBox* degrees : {m_latitudeDegrees, m_longitudeDegrees})
        connect(degrees, &QSpinBox::valueChanged, this, &OptionsDialog::updateMinuteRanges);
    updateMinuteRanges();
    QLabel* cityLabel = NewLabel(m_positionBox, "cityLabel", tr("Ville :"));
    m_city = Named(new QLineEdit(m_positionBox), "cityField");
    m_city->setToolTip(tr("Tapez le début du nom d'une ville et choisissez-la dans la liste : "
                          "sa latitude et sa longitude sont reprises."));
    m_cityCompleter = new CityCompleter(m_city);
    connect(m_cityCompleter, &CityCompleter::cityChosen, this, &OptionsDialog::takeCityPosition);
    latitudeLabel->setBuddy(m_latitudeDegrees);
    longitudeLabel->setBuddy(m_longitudeDegrees);
    cityLabel->setBuddy(m_city);
    auto* position = new QGridLayout(m_positionBox);
    position->addWidget(latitudeLabel, 0, 0);
    position->addWidget(m_latitudeDegrees, 0, 1);
    position->addWidget(latitudeDegreeSign, 0, 2);
    position->addWidget(m_latitudeMinutes, 0, 3);
    position->addWidget(latitudeMinuteSign, 0, 4);
    position->addWidget(longitudeLabel, 1, 0);
    position->addWidget(m_longitudeDegrees, 1, 1);
    position->addWidget(longitudeDegreeSign, 1, 2);
    position->addWidget(m_longitudeMinutes, 1, 3);
    position->addWidget(longitudeMinuteSign, 1, 4);
    position->addWidget(cityLabel, 2, 0);
    position->addWidget(m_city, 2, 1, 1, 4);

    m_holidayBox = Named(new QGroupBox(tr("Jours fériés"), this), "holidaysBox");
    QLabel* regionLabel = NewLabel(m_holidayBox, "regionLabel", tr("Région :"));
    m_region = Named(new QComboBox(m_holidayBox), "regionCombo");
    for (const Region region : AllRegions())
        m_region->addItem(platform::ToQString(RegionName(region)), static_cast<int>(region));
    regionLabel->setBuddy(m_region);
    auto* holidays = new QHBoxLayout(m_holidayBox);
    holidays->addWidget(regionLabel);
    holidays->addWidget(m_region, 1);

    m_pages = Named(new QTabWidget(this), "optionsPages");
    QWidget* remindersPage = newRemindersPage();

    // The help contexts of the degree fields, answered by showSignHint().
    m_latitudeDegrees->setProperty("helpContext", 1);
    m_longitudeDegrees->setProperty("helpContext", 2);
    m_latitudeDegrees->installEventFilter(this);
    m_longitudeDegrees->installEventFilter(this);

    for (QSpinBox* spin : {m_latitudeDegrees, m_latitudeMinutes, m_longitudeDegrees,
                           m_longitudeMinutes, m_sunsetMinutes, m_goldenHourMinutes}) {
        static_cast<BoundedSpin*>(spin)->onBounded = [this, spin](int typed) {
            m_boundedSpin = spin;
            showHint(tr("%1 est hors limites : de %2 à %3.")
                         .arg(typed)
                         .arg(spin->minimum())
                         .arg(spin->maximum()),
                     spin->mapToGlobal(QPoint(0, spin->height())));
        };
    }

    auto* ok =
        Named(new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), tr("OK"), this),
              "okButton");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &OptionsDialog::accept);
    auto* cancel = Named(
        new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), tr("Annuler"), this),
        "cancelButton");
    connect(cancel, &QPushButton::clicked, this, &OptionsDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addStretch(1);
    buttons->addWidget(cancel);

    auto* general = Named(new QWidget(m_pages), "generalPage");
    m_currencyBox->setParent(general);
    m_positionBox->setParent(general);
    m_holidayBox->setParent(general);
    auto* generalColumn = new QVBoxLayout(general);
    generalColumn->addWidget(m_currencyBox);
    generalColumn->addWidget(m_positionBox);
    generalColumn->addWidget(m_holidayBox);
    generalColumn->addStretch(1);
    m_pages->addTab(general, tr("Général"));
    m_pages->addTab(remindersPage, tr("Rappels"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 6);
    column->addWidget(m_pages, 1);
    column->addLayout(buttons);

    m_hintTimer = Named(new QTimer(this), "hintTimer");
    m_hintTimer->setInterval(kHintMilliseconds);
    connect(m_hintTimer, &QTimer::timeout, this, &OptionsDialog::hideSignHint);

    setFixedSize(sizeHint());
    ui::CenterOnScreen(this);
}

QWidget* OptionsDialog::newRemindersPage() {
    auto* page = Named(new QWidget(m_pages), "remindersPage");
    m_reminderTime = Named(new QTimeEdit(page), "reminderTimeField");
    m_reminderTime->setDisplayFormat(QStringLiteral("HH:mm"));
    m_reminderTime->setAccessibleName(tr("Heure des rappels"));
    m_reminderNames = Named(new QLineEdit(page), "reminderNamesField");
    m_reminderNames->setAccessibleName(tr("Prénoms à fêter"));
    m_reminderNames->setPlaceholderText(tr("Lucie, Marc"));
    m_reminderNames->setToolTip(
        tr("Les prénoms dont la fête est rappelée ce jour-là, séparés par des virgules."));
    m_reminderNames->setCompleter(
        new NameDayCompleter(NameDayCompleter::Field::NameList, m_reminderNames));
    // Room for two long names; more scroll. (A line edit's size hint is 17 "x" and its frame.)
    const QFontMetrics metrics = m_reminderNames->fontMetrics();
    const int frame = m_reminderNames->sizeHint().width() - 17 * metrics.horizontalAdvance(u'x');
    m_reminderNames->setMinimumWidth(metrics.horizontalAdvance(kTwoLongNames) + frame);
    m_holidayEve =
        Named(new QCheckBox(tr("La veille d’un jour férié"), page), "reminderHolidayEveCheck");
    m_holidayEve->setAccessibleName(tr("Rappel la veille d’un jour férié"));
    m_skyEvents =
        Named(new QCheckBox(tr("Pleine lune, nouvelle lune, équinoxes et solstices"), page),
              "reminderSkyEventsCheck");
    m_skyEvents->setAccessibleName(
        tr("Rappel des pleines lunes, nouvelles lunes, équinoxes et solstices"));
    const auto minutes = [&](const char* name, const QString& accessible) {
        QSpinBox* spin = NewSpin(page, name, 0, kMostMinutesBefore);
        spin->setSpecialValueText(tr("Aucun"));
        spin->setAccessibleName(accessible);
        return spin;
    };
    m_sunsetMinutes =
        minutes("reminderSunsetMinutesSpin", tr("Minutes avant le coucher du soleil"));
    m_goldenHourMinutes =
        minutes("reminderGoldenHourMinutesSpin", tr("Minutes avant l’heure dorée"));

    auto* form = new QFormLayout;
    form->addRow(NewLabel(page, "reminderTimeLabel", tr("&Heure des rappels :")), m_reminderTime);
    form->addRow(NewLabel(page, "reminderNamesLabel", tr("&Prénoms à fêter :")), m_reminderNames);
    form->addRow(NewLabel(page, "reminderSunsetLabel", tr("Minutes avant le &coucher du soleil :")),
                 m_sunsetMinutes);
    form->addRow(NewLabel(page, "reminderGoldenHourLabel", tr("Minutes avant l’heure &dorée :")),
                 m_goldenHourMinutes);
    for (int row = 0; row < form->rowCount(); ++row)
        if (auto* label =
                qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::LabelRole)->widget()))
            label->setBuddy(form->itemAt(row, QFormLayout::FieldRole)->widget());
    auto* column = new QVBoxLayout(page);
    column->addLayout(form);
    column->addWidget(m_holidayEve);
    column->addWidget(m_skyEvents);
    column->addStretch(1);
    return page;
}

OptionsDialog::~OptionsDialog() {
    if (m_hint)
        m_hint->hide();
}

QSize OptionsDialog::sizeHint() const {
    return kOpeningSize.expandedTo(layout()->totalMinimumSize());
}

void OptionsDialog::loadFrom(const Preferences& prefs) {
    m_currency->setText(platform::ToQString(prefs.devise));
    m_rate->setText(platform::ToQString(FormatRate(prefs.valeur)));
    m_latitudeDegrees->setValue(prefs.position.latitudeDeg);
    m_latitudeMinutes->setValue(prefs.position.latitudeMin);
    m_longitudeDegrees->setValue(prefs.position.longitudeDeg);
    m_longitudeMinutes->setValue(prefs.position.longitudeMin);
    m_city->setText(platform::ToQString(prefs.ville));
    m_region->setCurrentIndex(m_region->findData(static_cast<int>(prefs.region)));
    m_rateError->hide();
    const ReminderOptions& reminders = prefs.reminders;
    m_reminderTime->setTime(QTime(reminders.time.hour, reminders.time.minute));
    QStringList names;
    for (const std::string& name : reminders.names)
        names.append(platform::ToQString(name));
    m_reminderNames->setText(names.join(QStringLiteral(", ")));
    m_holidayEve->setChecked(reminders.holidayEve);
    m_skyEvents->setChecked(reminders.skyEvents);
    m_sunsetMinutes->setValue(reminders.minutesBeforeSunset);
    m_goldenHourMinutes->setValue(reminders.minutesBeforeGoldenHour);
}

void OptionsDialog::updateMinuteRanges() {
    const auto update = [](QSpinBox* degrees, QSpinBox* minutes, int limit) {
        if (degrees->value() != 0 && minutes->value() < 0)
            minutes->setValue(-minutes->value());
        minutes->setRange(degrees->value() == 0 ? -kMinutesMax : 0,
                          std::abs(degrees->value()) >= limit ? 0 : kMinutesMax);
        minutes->updateGeometry(); // room for the sign, or not
    };
    update(m_latitudeDegrees, m_latitudeMinutes, kLatitudeDegMax);
    update(m_longitudeDegrees, m_longitudeMinutes, kLongitudeDegMax + 1); // no pole
}

void OptionsDialog::takeCityPosition(const City& city) {
    // The gazetteer counts longitudes east, the settings west.
    if (const std::optional<Position> place =
            PositionToNearestMinute(city.latitudeNorth, -city.longitudeEast)) {
        m_latitudeDegrees->setValue(place->latitudeDeg);
        m_latitudeMinutes->setValue(place->latitudeMin);
        m_longitudeDegrees->setValue(place->longitudeDeg);
        m_longitudeMinutes->setValue(place->longitudeMin);
    }
    // The city's region, whether the one before was chosen by hand or by an earlier city; the
    // user may still choose another afterwards.
    const Region current = static_cast<Region>(m_region->currentData().toInt());
    m_region->setCurrentIndex(
        m_region->findData(static_cast<int>(RegionForCity(city.countryCode, current))));
}

std::optional<double> OptionsDialog::parseRate(const QString& text) {
    const auto rate = ParseRate(platform::ToStdString(QString(text).replace(u',', u'.')));
    if (const double* value = std::get_if<double>(&rate))
        return *value;
    return std::nullopt;
}

void OptionsDialog::storeTo(Preferences& prefs, QString* valeurText) const {
    const QString typed = m_rate->text().trimmed().replace(u',', u'.');
    prefs.devise = platform::ToStdString(m_currency->text());
    if (const auto rate = parseRate(typed))
        prefs.valeur = *rate;
    prefs.position = {m_latitudeDegrees->value(), m_latitudeMinutes->value(),
                      m_longitudeDegrees->value(), m_longitudeMinutes->value()};
    prefs.ville = platform::ToStdString(m_city->text());
    prefs.region = static_cast<Region>(m_region->currentData().toInt());
    // For older copies, which move only a region a city set: an overseas one.
    prefs.regionSetByCity =
        prefs.region != Region::Metropole && prefs.region != Region::AlsaceMoselle;
    ReminderOptions& reminders = prefs.reminders;
    const QTime time = m_reminderTime->time();
    reminders.time = {time.hour(), time.minute()};
    reminders.names = SplitNames(platform::ToStdString(m_reminderNames->text()));
    reminders.holidayEve = m_holidayEve->isChecked();
    reminders.skyEvents = m_skyEvents->isChecked();
    reminders.minutesBeforeSunset = m_sunsetMinutes->value();
    reminders.minutesBeforeGoldenHour = m_goldenHourMinutes->value();
    if (valeurText)
        *valeurText = typed;
}

void OptionsDialog::accept() {
    m_cityCompleter->resolveTyped(); // a city name still being typed counts
    // A number still being typed into a degree field counts; one beyond its range is brought
    // to it, and the dialog stays open on the hint that says so.
    m_boundedSpin = nullptr;
    for (QSpinBox* spin : {m_latitudeDegrees, m_latitudeMinutes, m_longitudeDegrees,
                           m_longitudeMinutes, m_sunsetMinutes, m_goldenHourMinutes})
        spin->interpretText();
    m_reminderTime->interpretText();
    if (m_boundedSpin) {
        for (int page = 0; page < m_pages->count(); ++page)
            if (m_pages->widget(page)->isAncestorOf(m_boundedSpin))
                m_pages->setCurrentIndex(page);
        m_boundedSpin->setFocus();
        m_boundedSpin->selectAll();
        return;
    }
    if (!parseRate(m_rate->text())) {
        m_pages->setCurrentIndex(0);
        m_rateError->show();
        m_rate->setToolTip(m_rateError->toolTip());
        m_rate->setFocus();
        m_rate->selectAll();
        return;
    }
    m_rate->setToolTip(QString());
    QDialog::accept();
}

void OptionsDialog::showSignHint(int context) {
    hideSignHint();
    QString text;
    if (context == 1)
        text = tr("Latitude Nord = +\nLatitude Sud = -");
    else if (context == 2)
        text = tr("Longitude Ouest = +\nLongitude Est = -");
    else
        return;
    showHint(text, QCursor::pos());
}

void OptionsDialog::showHint(const QString& text, const QPoint& at) {
    hideSignHint();
    if (!m_hint) {
        m_hint = Named(new QLabel(this, Qt::ToolTip | Qt::BypassGraphicsProxyWidget), "hint");
        m_hint->setForegroundRole(QPalette::ToolTipText);
        m_hint->setBackgroundRole(QPalette::ToolTipBase);
        m_hint->setAutoFillBackground(true);
        m_hint->setFrameStyle(QFrame::Box | QFrame::Plain);
        m_hint->setMargin(2);
        m_hint->setWordWrap(true);
        m_hint->setFont(font()); // a window of its own does not take the dialog's font by itself
    }
    m_hint->setText(text);
    // At most 110 pixels of text wide, as high as the label needs at that width.
    const QRect measured = m_hint->fontMetrics().boundingRect(QRect(0, 0, kHintMaxTextWidth, 1000),
                                                              Qt::TextWordWrap, text);
    const int width = measured.width() + 2 * (m_hint->margin() + m_hint->frameWidth()) + 1;
    m_hint->setGeometry(QRect(at, QSize(width, m_hint->heightForWidth(width))));
    m_hint->show();
    m_hintTimer->start();
}

void OptionsDialog::hideSignHint() {
    m_hintTimer->stop();
    if (m_hint)
        m_hint->hide();
}

QWidget* OptionsDialog::shownHint() const {
    return m_hint && m_hint->isVisible() ? m_hint : nullptr;
}

void OptionsDialog::colourRateError() {
    // The label's own palette keeps the red of the last theme: the dialog's has the new one.
    QPalette red = m_rateError->palette();
    red.setColor(QPalette::WindowText,
                 ui::InkOn(palette().color(QPalette::Window), palette().color(QPalette::WindowText),
                           kErrorHue, ui::kMinimumTextContrast));
    m_rateError->setPalette(red);
}

void OptionsDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        colourRateError();
}

bool OptionsDialog::eventFilter(QObject* watched, QEvent* event) {
    // The caption's help button, then a click on a degree field.
    if (event->type() == QEvent::QueryWhatsThis) {
        event->accept();
        return true;
    }
    // F1 on the field asks for the same help, where no help button is drawn in the caption.
    const bool f1 =
        event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1;
    if (event->type() == QEvent::WhatsThis || f1) {
        showSignHint(watched->property("helpContext").toInt());
        event->accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void OptionsDialog::mouseMoveEvent(QMouseEvent* event) {
    hideSignHint();
    QDialog::mouseMoveEvent(event);
}

void OptionsDialog::mousePressEvent(QMouseEvent* event) {
    hideSignHint();
    QDialog::mousePressEvent(event);
}

bool OptionsDialog::run(Preferences& prefs, QWidget* owner, const OptionsWriter& writer) {
    // Made for this use and released afterwards (unless its owner went first).
    const QPointer<OptionsDialog> dialog = new OptionsDialog(owner);
    const auto release = qScopeGuard([&dialog] { delete dialog.data(); });
    dialog->loadFrom(prefs);
    const int result = dialog->exec();
    if (!dialog)
        return false;
    if (result != QDialog::Accepted)
        return false;
    QString valeurText;
    dialog->storeTo(prefs, &valeurText);
    if (const std::optional<QString> error = writer(prefs, valeurText))
        ui::ShowErrorBox(owner, *error);
    return true;
}

bool OptionsDialog::run(Preferences& prefs, const PreferencesFile& file, QWidget* owner) {
    return run(prefs, owner, [&file](const Preferences& accepted, const QString& valeurText) {
        std::optional<QString> error;
        if (const auto problem =
                SavePreferencesFromOptions(file, accepted, platform::ToStdString(valeurText)))
            error = platform::SettingsMessage(*problem);
        return error;
    });
}

} // namespace almanix
