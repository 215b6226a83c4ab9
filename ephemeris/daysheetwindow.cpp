#include "ephemeris/daysheetwindow.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

#include "ephemeris/daysheetformat.h"
#include "lunar/mooncomp.h"
#include "platform/clock.h"
#include "ui/errorbox.h"
#include "ui/showinfront.h"
#include "ui/valuefield.h"

namespace almanix {
namespace {

QPointer<DaySheetWindow> theInstance;

// The window's size when its texts need no more.
constexpr QSize kOpeningSize(408, 429);
const QColor kMovableFeastColour(210, 221, 232);
const QColor kFixedHolidayColour(202, 227, 179);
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

QGroupBox* NewBox(QWidget* parent, const char* name, const QString& title) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// A box whose rows are "label : field", each label ending where its field begins.
QFormLayout* NewFormLayout(QGroupBox* box) {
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

// Field EditN with its label LabelN, as a new row of form.
ui::ValueField* AddField(QFormLayout* form, int number, const QString& caption,
                         const QString& sample, QLabel** labelOut = nullptr) {
    auto* field = new ui::ValueField(sample, form->parentWidget());
    field->setObjectName(QStringLiteral("Edit%1").arg(number));
    auto* label = new QLabel(caption, form->parentWidget());
    label->setObjectName(QStringLiteral("Label%1").arg(number));
    label->setBuddy(field);
    form->addRow(label, field);
    if (labelOut)
        *labelOut = label;
    return field;
}

} // namespace

DaySheetWindow::DaySheetWindow(QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Tfephem"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Ephéméride"));

    m_nameDayBox = NewBox(this, "GroupBox4", tr("Fête à souhaiter"));
    m_nameDays = new QPlainTextEdit(m_nameDayBox);
    m_nameDays->setObjectName(QStringLiteral("Memo1"));
    m_nameDays->setReadOnly(true);
    m_nameDays->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_nameDays->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_nameDays->setFixedHeight(kNameDayLines * m_nameDays->fontMetrics().lineSpacing() +
                               2 * static_cast<int>(m_nameDays->document()->documentMargin()) +
                               2 * m_nameDays->frameWidth() + 2);
    (new QVBoxLayout(m_nameDayBox))->addWidget(m_nameDays);

    m_holidayBox = NewBox(this, "GroupBox3", tr("Jours fériés"));
    m_movableFeastBox = makeHolidayBox("GroupBox1", tr("Fêtes Mobiles"), kMovableFeastColour,
                                       m_movableFeasts, m_movableFeastLabels, 1);
    m_fixedHolidayBox = makeHolidayBox("GroupBox2", tr("Jours fériés fixes"), kFixedHolidayColour,
                                       m_fixedHolidays, m_fixedHolidayLabels, 6);
    auto* holidays = new QHBoxLayout(m_holidayBox);
    holidays->addWidget(m_movableFeastBox, 1);
    holidays->addWidget(m_fixedHolidayBox, 1);

    m_moonBox = NewBox(this, "GroupBox5", tr("Lune"));
    m_moon = new TMoon(m_moonBox);
    m_moon->setObjectName(QStringLiteral("Moon1"));
    m_moon->SetMoonSize(ms64);
    m_moon->SetRotation(rot_none);
    m_moon->SetShowApollo11(true);
    m_moon->SetMoonStyle(msColor);
    m_moon->setCursor(Qt::PointingHandCursor);
    auto* moon = new QVBoxLayout(m_moonBox);
    moon->addWidget(m_moon, 0, Qt::AlignLeft | Qt::AlignTop);
    moon->addStretch(1);

    m_sunBox = NewBox(this, "GroupBox6", tr("Soleil"));
    QFormLayout* sun = NewFormLayout(m_sunBox);
    m_sunrise = AddField(sun, 16, tr("Lever : "), TimeSample());
    m_solarNoon = AddField(sun, 17, tr("Maxi : "), TimeSample());
    m_sunset = AddField(sun, 18, tr("Coucher : "), TimeSample());

    m_countBox = NewBox(this, "GroupBox7", tr("Calculs"));
    QFormLayout* counts = NewFormLayout(m_countBox);
    m_daysElapsed = AddField(counts, 14, tr("Jours écoulés : "), kCountSample);
    m_daysRemaining = AddField(counts, 15, tr("Jours restants : "), kCountSample);
    m_weekNumber = AddField(counts, 19, tr("Semaine N° : "), kCountSample);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_moonBox);
    bottom->addWidget(m_sunBox, 1);
    bottom->addWidget(m_countBox, 1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 4, 8, 4);
    column->addWidget(m_nameDayBox);
    column->addWidget(m_holidayBox, 1);
    column->addLayout(bottom);
}

QGroupBox* DaySheetWindow::makeHolidayBox(const char* name, const QString& title, QColor colour,
                                          std::span<ui::ValueField*> fields,
                                          std::span<QLabel*> labels, int firstNumber) {
    QGroupBox* box = NewBox(m_holidayBox, name, title);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, colour);
    box->setPalette(palette);
    box->setAutoFillBackground(true);
    QFormLayout* form = NewFormLayout(box);
    // The labels come with the values.
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields[i] =
            AddField(form, firstNumber + static_cast<int>(i), QString(), DateSample(), &labels[i]);
    return box;
}

QString DaySheetWindow::noEventText() {
    return QStringLiteral("\u2014");
}

QString DaySheetWindow::missingSunTimeMessage() {
    return tr("Pas de lever, de maxi ou de coucher du soleil calculable ce jour-là à cette "
              "latitude.");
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
    m_sunBox->setTitle(tr("Soleil : %1").arg(values.city));

    const auto timeText = [](const std::optional<QTime>& time) {
        return time ? LongTimeText(*time) : noEventText();
    };
    m_sunrise->setValue(timeText(values.sunrise));
    m_solarNoon->setValue(timeText(values.solarNoon));
    m_sunset->setValue(timeText(values.sunset));
    m_weekNumber->setValue(QString::number(values.weekNumber));

    m_moon->SetDate(values.moonMoment);
    m_moon->setToolTip(values.moonPhaseName);

    // A long city name or a wide font asks for more room than the opening size. Activating the
    // layout refreshes the sizes that the boxes' new titles and the fields' new texts ask for.
    layout()->invalidate();
    layout()->activate();
    setFixedSize(sizeHint());
}

QSize DaySheetWindow::sizeHint() const {
    return kOpeningSize.expandedTo(layout()->totalMinimumSize());
}

void DaySheetWindow::centerOnScreen() {
    QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
    if (!screen)
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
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

DaySheetWindow* DaySheetWindow::showFor(const Position& position, const QString& city,
                                        QWidget* owner) {
    ui::DropIfLost(theInstance);
    // One reading of the clock: every value belongs to the same moment.
    const QDateTime now = appClock().now();
    const std::optional<DaySheetValues> values = DaySheetValuesFor(position, city, now);
    if (!values) {
        ui::ShowErrorBox(theInstance ? static_cast<QWidget*>(theInstance) : owner,
                         dayOutsideCalendarMessage(now.toLocalTime().date()));
        return theInstance;
    }
    const bool created = !theInstance;
    if (created)
        theInstance = new DaySheetWindow(owner);
    DaySheetWindow* sheet = theInstance;
    sheet->showValues(*values);
    if (created)
        sheet->centerOnScreen();
    ui::ShowInFront(sheet);
    if (values->sunTimeMissing())
        ui::ShowErrorBox(sheet, missingSunTimeMessage());
    return sheet;
}

DaySheetWindow* DaySheetWindow::instance() {
    return theInstance;
}

} // namespace almanix
