#include "tools/options.h"

#include <QCursor>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>
#include <cstdlib>

#include "platform/errorbox.h"
#include "platform/settingsmessages.h"
#include "platform/stdstring.h"
#include "settings/numbertext.h"

namespace almanix {
namespace {

const QString kRateError = QStringLiteral("Taux invalide");
QString RateErrorDetail() {
    const QString example = platform::ToQString(FormatRate(kFrancsPerEuro));
    return QStringLiteral("Le taux doit être un nombre positif, par exemple %1 ou %2.")
        .arg(example, QString(example).replace(u'.', u','));
}

template <typename T> T* Named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLabel* NewLabel(QWidget* parent, const char* name, const QString& text, QRect place) {
    auto* label = Named(new QLabel(text, parent), name);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

// "°" and "'" between the degree and minute fields.
QLabel* NewUnit(QWidget* parent, const char* name, const QString& text, int x, int y) {
    auto* label = NewLabel(parent, name, text, QRect(x, y, 12, 21));
    QFont font = label->font();
    font.setBold(true);
    font.setPixelSize(19);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QLineEdit* NewEdit(QWidget* parent, const char* name, QRect place) {
    auto* edit = Named(new QLineEdit(parent), name);
    edit->setGeometry(place);
    return edit;
}

// An edit with its up-down control.
QSpinBox* NewSpin(QWidget* parent, const char* name, int x, int y, int low, int high) {
    auto* spin = Named(new QSpinBox(parent), name);
    spin->setGeometry(x, y, 49, 21);
    spin->setRange(low, high);
    return spin;
}

} // namespace

Tfopts::Tfopts(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                         Qt::WindowContextHelpButtonHint) {
    setObjectName(QStringLiteral("fopts"));
    setWindowTitle(QStringLiteral("Almanix Options"));
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);
    setFixedSize(225, 222);
    setMouseTracking(true); // FormMouseMove: any move over the dialog's own surface

    GroupBox1 = Named(new QGroupBox(QStringLiteral("Euro"), this), "GroupBox1");
    GroupBox1->setGeometry(8, 8, 209, 65);
    NewLabel(GroupBox1, "Label2", QStringLiteral("1 € ="), QRect(8, 32, 32, 21));
    Edit2 = NewEdit(GroupBox1, "Edit2", QRect(40, 32, 65, 21));
    NewLabel(GroupBox1, "Label1", QStringLiteral("Devise :"), QRect(112, 14, 89, 18));
    Edit1 = NewEdit(GroupBox1, "Edit1", QRect(112, 32, 89, 21));
    rateError_ = NewLabel(GroupBox1, "rateError", kRateError, QRect(8, 14, 100, 18));
    QPalette red = rateError_->palette();
    red.setColor(QPalette::WindowText, QColor(192, 0, 0));
    rateError_->setPalette(red);
    rateError_->setToolTip(RateErrorDetail());
    rateError_->hide();
    connect(Edit2, &QLineEdit::textEdited, rateError_, &QWidget::hide);

    GroupBox2 = Named(new QGroupBox(QStringLiteral("Position"), this), "GroupBox2");
    GroupBox2->setGeometry(8, 80, 209, 105);
    NewLabel(GroupBox2, "Label3", QStringLiteral("Latitude :"), QRect(8, 16, 62, 21));
    Edit3 = NewSpin(GroupBox2, "Edit3", 72, 16, -kLatitudeDegMax, kLatitudeDegMax);
    NewUnit(GroupBox2, "Label5", QStringLiteral("°"), 123, 14);
    Edit4 = NewSpin(GroupBox2, "Edit4", 136, 16, 0, kMinutesMax);
    NewUnit(GroupBox2, "Label6", QStringLiteral("'"), 188, 14);
    NewLabel(GroupBox2, "Label4", QStringLiteral("Longitude :"), QRect(8, 48, 62, 21));
    Edit5 = NewSpin(GroupBox2, "Edit5", 72, 48, -kLongitudeDegMax, kLongitudeDegMax);
    NewUnit(GroupBox2, "Label7", QStringLiteral("°"), 123, 46);
    Edit6 = NewSpin(GroupBox2, "Edit6", 136, 48, 0, kMinutesMax);
    NewUnit(GroupBox2, "Label8", QStringLiteral("'"), 188, 46);
    // At a pole the latitude has no minutes beyond its degrees.
    connect(Edit3, &QSpinBox::valueChanged, Edit4, [this](int degrees) {
        Edit4->setMaximum(std::abs(degrees) >= kLatitudeDegMax ? 0 : kMinutesMax);
    });
    NewLabel(GroupBox2, "Label9", QStringLiteral("Ville :"), QRect(8, 78, 62, 21));
    Edit7 = NewEdit(GroupBox2, "Edit7", QRect(72, 78, 113, 21));

    // The help contexts of the degree fields, answered by FormHelp.
    Edit3->setProperty("helpContext", 1);
    Edit5->setProperty("helpContext", 2);
    Edit3->installEventFilter(this);
    Edit5->installEventFilter(this);

    auto* ok = Named(new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton),
                                     QStringLiteral("OK"), this),
                     "BitBtn1");
    ok->setGeometry(8, 192, 81, 25);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &Tfopts::accept);
    auto* cancel = Named(new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton),
                                         QStringLiteral("Annuler"), this),
                         "BitBtn2");
    cancel->setGeometry(144, 192, 73, 25);
    connect(cancel, &QPushButton::clicked, this, &Tfopts::reject);

    Timer1 = Named(new QTimer(this), "Timer1");
    Timer1->setInterval(3000);
    connect(Timer1, &QTimer::timeout, this, &Tfopts::Timer1Timer);

    // Centred on the screen.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect place(QPoint(), size());
        place.moveCenter(screen->availableGeometry().center());
        move(place.topLeft());
    }
}

Tfopts::~Tfopts() {
    HideHint();
}

void Tfopts::LoadFrom(const Preferences& prefs) {
    Edit1->setText(platform::ToQString(prefs.devise));
    Edit2->setText(platform::ToQString(FormatRate(prefs.valeur)));
    Edit3->setValue(prefs.position.latitudeDeg);
    Edit4->setValue(prefs.position.latitudeMin);
    Edit5->setValue(prefs.position.longitudeDeg);
    Edit6->setValue(prefs.position.longitudeMin);
    Edit7->setText(platform::ToQString(prefs.ville));
    rateError_->hide();
}

std::optional<double> Tfopts::ParseRate(const QString& text) {
    const auto rate = almanix::ParseRate(platform::ToStdString(QString(text).replace(u',', u'.')));
    if (const double* value = std::get_if<double>(&rate))
        return *value;
    return std::nullopt;
}

void Tfopts::StoreTo(Preferences& prefs, QString* valeurText) const {
    const QString typed = Edit2->text().trimmed().replace(u',', u'.');
    prefs.devise = platform::ToStdString(Edit1->text());
    if (const auto rate = ParseRate(typed))
        prefs.valeur = *rate;
    prefs.position = {Edit3->value(), Edit4->value(), Edit5->value(), Edit6->value()};
    prefs.ville = platform::ToStdString(Edit7->text());
    if (valeurText)
        *valeurText = typed;
}

void Tfopts::accept() {
    // A number still being typed into a degree field counts.
    for (QSpinBox* spin : {Edit3, Edit4, Edit5, Edit6})
        spin->interpretText();
    if (!ParseRate(Edit2->text())) {
        rateError_->show();
        Edit2->setToolTip(RateErrorDetail());
        Edit2->setFocus();
        Edit2->selectAll();
        return;
    }
    Edit2->setToolTip(QString());
    QDialog::accept();
}

void Tfopts::FormHelp(int context) {
    Timer1->stop();
    HideHint();
    QString text;
    if (context == 1)
        text = QStringLiteral("Latitude Nord = +\nLatitude Sud = -");
    else if (context == 2)
        text = QStringLiteral("Longitude Ouest = +\nLongitude Est = -");
    else
        return;
    if (!hint_) {
        hint_ = Named(new QLabel(this, Qt::ToolTip | Qt::BypassGraphicsProxyWidget), "hint");
        hint_->setForegroundRole(QPalette::ToolTipText);
        hint_->setBackgroundRole(QPalette::ToolTipBase);
        hint_->setAutoFillBackground(true);
        hint_->setFrameStyle(QFrame::Box | QFrame::Plain);
        hint_->setMargin(2);
        hint_->setWordWrap(true);
        hint_->setFont(font()); // a window of its own does not take the dialog's font by itself
    }
    hint_->setText(text);
    // At most 110 pixels of text wide, as high as the label needs at that width.
    const QRect measured =
        hint_->fontMetrics().boundingRect(QRect(0, 0, 110, 1000), Qt::TextWordWrap, text);
    const int width = measured.width() + 2 * (hint_->margin() + hint_->frameWidth()) + 1;
    hint_->setGeometry(QRect(QCursor::pos(), QSize(width, hint_->heightForWidth(width))));
    hint_->show();
    Timer1->start();
}

void Tfopts::Timer1Timer() {
    HideHint();
    Timer1->stop();
}

QWidget* Tfopts::shownHint() const {
    return hint_ && hint_->isVisible() ? hint_ : nullptr;
}

void Tfopts::HideHint() {
    if (hint_)
        hint_->hide();
}

bool Tfopts::eventFilter(QObject* watched, QEvent* event) {
    // The caption's help button, then a click on a degree field.
    if (event->type() == QEvent::QueryWhatsThis) {
        event->accept();
        return true;
    }
    // F1 on the field asks for the same help, where no help button is drawn in the caption.
    const bool f1 =
        event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1;
    if (event->type() == QEvent::WhatsThis || f1) {
        FormHelp(watched->property("helpContext").toInt());
        event->accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void Tfopts::mouseMoveEvent(QMouseEvent* event) {
    HideHint();
    QDialog::mouseMoveEvent(event);
}

void Tfopts::mousePressEvent(QMouseEvent* event) {
    HideHint();
    QDialog::mousePressEvent(event);
}

bool RunOptionsDialog(Preferences& prefs, QWidget* owner, const OptionsWriter& writer) {
    // Made for this use and released afterwards (unless its owner went first).
    const QPointer<Tfopts> dialog = new Tfopts(owner);
    const auto release = qScopeGuard([&dialog] { delete dialog.data(); });
    dialog->LoadFrom(prefs);
    const int result = dialog->exec();
    if (!dialog)
        return false;
    if (result != QDialog::Accepted)
        return false;
    QString valeurText;
    dialog->StoreTo(prefs, &valeurText);
    if (const std::optional<QString> error = writer(prefs, valeurText))
        platform::ShowErrorBox(owner, *error);
    return true;
}

bool RunOptionsDialog(Preferences& prefs, const PreferencesFile& file, QWidget* owner) {
    return RunOptionsDialog(
        prefs, owner, [&file](const Preferences& accepted, const QString& valeurText) {
            std::optional<QString> error;
            if (const auto problem =
                    SavePreferencesFromOptions(file, accepted, platform::ToStdString(valeurText)))
                error = platform::SettingsMessage(*problem);
            return error;
        });
}

} // namespace almanix
