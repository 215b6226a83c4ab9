#include "ephemeris/ephem.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <cmath>

#include "astro/calendar.h"
#include "ephemeris/daysheetformat.h"
#include "ephemeris/holidays.h"
#include "ephemeris/namedays.h"
#include "ephemeris/phasenames.h"
#include "ephemeris/position.h"
#include "ephemeris/sunevents.h"
#include "lunar/mooncomp.h"
#include "lunar/moonphase.h"
#include "platform/clock.h"
#include "platform/errorbox.h"
#include "platform/showinfront.h"

namespace almanix {
namespace {

QPointer<Tfephem> theInstance;

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QDate DateOf(TDateTime t) {
    return FromTDateTime(std::floor(t)).date();
}

QGroupBox* MakeBox(QWidget* parent, const char* name, const QString& title, QRect geometry) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(geometry);
    return box;
}

void Colour(QGroupBox* box, QColor colour) {
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, colour);
    box->setPalette(palette);
    box->setAutoFillBackground(true);
}

// Room for text inside a line edit of the given width.
int EditTextRoom(const QLineEdit* edit) {
    const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
    const QMargins margins = edit->textMargins();
    return edit->width() - 2 * frame - 4 - margins.left() - margins.right();
}

} // namespace

Tfephem::Tfephem(QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("fephem"));
    setAttribute(Qt::WA_DeleteOnClose);
    platformFont_ = font();
    FormCreate();
}

void Tfephem::FormCreate() {
    setWindowTitle(QStringLiteral("Ephéméride"));
    setFixedSize(408, 429);
    Edit[0] = nullptr;
    Label[0] = nullptr;

    // A read-only field with its label ending at the field's left edge.
    auto field = [this](int n, QWidget* box, const QString& caption, int x, int y, int width) {
        auto* edit = new QLineEdit(box);
        edit->setObjectName(QStringLiteral("Edit%1").arg(n));
        edit->setReadOnly(true);
        edit->setGeometry(x, y, width, 21);
        auto* label = new QLabel(caption, box);
        label->setObjectName(QStringLiteral("Label%1").arg(n));
        label->setGeometry(4, y, x - 4, 21);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setBuddy(edit);
        Edit[n] = edit;
        Label[n] = label;
    };

    GroupBox4 = MakeBox(this, "GroupBox4", QStringLiteral("Fête à souhaiter"), {8, 0, 393, 73});
    Memo1 = new QPlainTextEdit(GroupBox4);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setGeometry(8, 18, 377, 49);

    GroupBox3 = MakeBox(this, "GroupBox3", QStringLiteral("Jours fériés"), {8, 80, 393, 241});
    GroupBox1 = MakeBox(GroupBox3, "GroupBox1", QStringLiteral("Fêtes Mobiles"), {8, 16, 185, 217});
    Colour(GroupBox1, QColor(210, 221, 232));
    GroupBox2 =
        MakeBox(GroupBox3, "GroupBox2", QStringLiteral("Jours fériés fixes"), {200, 16, 185, 217});
    Colour(GroupBox2, QColor(202, 227, 179));
    // Only the labels of the holidays are read here; the dates come with each fill.
    const auto movable = MovableFeasts(0);
    for (int i = 0; i < 5; ++i)
        field(1 + i, GroupBox1, FromUtf8(movable[i].label), 185 - 6 - 65, 20 + 24 * i, 65);
    const auto fixed = FixedHolidays(2000);
    for (int i = 0; i < 8; ++i)
        field(6 + i, GroupBox2, FromUtf8(fixed[i].label), 185 - 6 - 65, 20 + 24 * i, 65);

    GroupBox5 = MakeBox(this, "GroupBox5", QStringLiteral("Lune"), {8, 328, 81, 97});
    Moon1 = new TMoon(GroupBox5);
    Moon1->setObjectName(QStringLiteral("Moon1"));
    Moon1->SetMoonSize(ms64);
    Moon1->SetRotation(rot_none);
    Moon1->SetShowApollo11(true);
    Moon1->SetMoonStyle(msColor);
    Moon1->move(8, 24);
    Moon1->setCursor(Qt::PointingHandCursor);

    GroupBox6 = MakeBox(this, "GroupBox6", QStringLiteral("Soleil"), {96, 328, 145, 97});
    const char* sun[] = {"Lever : ", "Maxi : ", "Coucher : "};
    for (int i = 0; i < 3; ++i)
        field(16 + i, GroupBox6, QString::fromUtf8(sun[i]), 145 - 6 - 57, 20 + 24 * i, 57);

    GroupBox7 = MakeBox(this, "GroupBox7", QStringLiteral("Calculs"), {248, 328, 153, 97});
    const char* counts[] = {"Jours écoulés : ", "Jours restants : ", "Semaine N° : "};
    const int countFields[] = {14, 15, 19};
    for (int i = 0; i < 3; ++i)
        field(countFields[i], GroupBox7, QString::fromUtf8(counts[i]), 153 - 6 - 49, 20 + 24 * i,
              49);
}

QString Tfephem::NoEventText() {
    return QStringLiteral("\u2014");
}

QString Tfephem::Fill(const Position& position, const QString& city) {
    // One reading of the clock: every value belongs to the same day.
    const TDateTime now = Now();
    const TDateTime today = std::floor(now);
    const QDate day = DateOf(today);
    const auto year = static_cast<std::uint16_t>(day.year());

    setWindowTitle(QStringLiteral("Ephéméride : ") + LongDateText(day));

    const auto movable = MovableFeasts(EasterSunday(year));
    for (int i = 0; i < 5; ++i)
        Edit[1 + i]->setText(ShortDateText(DateOf(movable[i].date)));
    const auto fixed = FixedHolidays(year);
    for (int i = 0; i < 8; ++i)
        Edit[6 + i]->setText(ShortDateText(DateOf(fixed[i].date)));
    Edit[14]->setText(QString::number(DaysElapsed(today)));
    Edit[15]->setText(QString::number(DaysRemaining(today)));
    Memo1->setPlainText(QString::fromStdString(NameDays(day.day(), day.month())));
    GroupBox6->setTitle(QStringLiteral("Soleil : ") + city);

    // Each sun event on its own: one without a time that day leaves only its field marked.
    const Extended latitude = DegreesMinutesToDecimal(position.latitudeDeg, position.latitudeMin);
    const Extended longitude =
        DegreesMinutesToDecimal(position.longitudeDeg, position.longitudeMin);
    const TSolarEvent events[] = {seRise, seTransit, seSet};
    bool missing = false;
    for (int i = 0; i < 3; ++i) {
        const std::optional<QTime> time = LocalSunEvent(events[i], day, latitude, longitude);
        Edit[16 + i]->setText(time ? LongTimeText(*time) : NoEventText());
        missing = missing || !time;
    }
    Edit[19]->setText(QString::number(WeekOfYear(today)));

    Moon1->SetDate(now);
    Moon1->setToolTip(FromUtf8(MoonPhaseName(PhaseOctant(today))));

    FitFont();
    return missing ? QString::fromUtf8(E_NoRiseSet().what()) : QString();
}

void Tfephem::FitFont() {
    auto fits = [&](const QFont& font) {
        const QFontMetrics metrics(font);
        for (int n = 1; n <= 19; ++n) {
            if (metrics.horizontalAdvance(Edit[n]->text()) > EditTextRoom(Edit[n]))
                return false;
            if (metrics.horizontalAdvance(Label[n]->text()) > Label[n]->width())
                return false;
        }
        return true;
    };
    QFont candidate = platformFont_;
    const bool inPoints = candidate.pointSizeF() > 0;
    double size = inPoints ? candidate.pointSizeF() : candidate.pixelSize();
    const double smallest = inPoints ? 6.0 : 8.0;
    while (size > smallest && !fits(candidate)) {
        size -= inPoints ? 0.5 : 1.0;
        if (inPoints)
            candidate.setPointSizeF(size);
        else
            candidate.setPixelSize(static_cast<int>(size));
    }
    setFont(candidate);
}

void Tfephem::CenterOnScreen() {
    QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
    if (!screen)
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

void Tfephem::closeEvent(QCloseEvent* event) {
    // The window is freed (WA_DeleteOnClose) and forgotten: the next choice builds a new one.
    if (theInstance == this)
        theInstance = nullptr;
    QWidget::closeEvent(event);
}

Tfephem* Tfephem::showDaySheet(const Position& position, const QString& city, QWidget* owner) {
    const bool created = !theInstance;
    if (created)
        theInstance = new Tfephem(owner);
    Tfephem* sheet = theInstance;
    const QString error = sheet->Fill(position, city);
    if (created)
        sheet->CenterOnScreen();
    platform::ShowInFront(sheet);
    if (!error.isEmpty())
        platform::ShowErrorBox(sheet, error);
    return sheet;
}

Tfephem* Tfephem::instance() {
    return theInstance;
}

} // namespace almanix
