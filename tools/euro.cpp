#include "tools/euro.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <cmath>

#include "platform/errorbox.h"
#include "platform/settingsmessages.h"
#include "platform/showinfront.h"
#include "platform/stdstring.h"
#include "settings/numbertext.h"
#include "tools/fonts.h"
#include "tools/placement.h"

namespace almanix {
namespace {

QPointer<Teuroconv> instance;

QGroupBox* NewBox(QWidget* parent, const char* name, const QString& caption, QRect place,
                  QColor colour) {
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(place);
    box->setAutoFillBackground(true);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, colour);
    box->setPalette(palette);
    QFont bold = box->font();
    bold.setBold(true);
    box->setFont(bold);
    return box;
}

QLineEdit* NewEdit(QGroupBox* box, const char* name, const QFont& font) {
    auto* edit = new QLineEdit(QStringLiteral("0"), box);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(8, 16, 145, 21);
    edit->setFont(font); // the box's caption is bold, the amount is not
    edit->setAcceptDrops(false);
    // Composed input would pass by the key filter.
    edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    return edit;
}

// "0.00": two decimals, "." as the separator.
QString FormatAmount(double amount) {
    return QString::number(amount, 'f', 2);
}

} // namespace

Teuroconv::Teuroconv(QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("euroconv"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Euro"));
    setFont(ArialPixels(11));
    setFixedSize(163, 103);

    const QFont plain = ArialPixels(11);
    GroupBox2 = NewBox(this, "GroupBox2", QStringLiteral("Euros (€)"), QRect(0, 0, 161, 41),
                       QColor(203, 192, 171));
    Edit2 = NewEdit(GroupBox2, "Edit2", plain);
    GroupBox1 = NewBox(this, "GroupBox1", platform::ToQString(kFrancsLabel), QRect(0, 48, 161, 41),
                       QColor(208, 238, 240));
    Edit1 = NewEdit(GroupBox1, "Edit1", plain);

    Label1 = new QLabel(QStringLiteral("Entrée pour calculer"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(ArialPixels(9));
    Label1->move(72, 92);
    Label1->adjustSize();

    Edit1->installEventFilter(this);
    Edit2->installEventFilter(this);
}

void Teuroconv::setCurrencyLabel(const QString& devise) {
    GroupBox1->setTitle(devise);
}

bool Teuroconv::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == Edit1 || watched == Edit2))
        return EditKeyPress(static_cast<QLineEdit*>(watched), static_cast<QKeyEvent*>(event));
    return QWidget::eventFilter(watched, event);
}

bool Teuroconv::EditKeyPress(QLineEdit* edit, QKeyEvent* key) {
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (edit == Edit1)
            Edit1Convert();
        else
            Edit2Convert();
        return true; // no beep, no new line
    }
    const QString text = key->text();
    // Keys without a printable character (arrows, Delete, Tab, Ctrl+C/V…) keep their usual job.
    if (text.isEmpty() || !text.at(0).isPrint())
        return false;
    if (text.size() == 1) {
        const QChar c = text.at(0);
        if ((c >= u'0' && c <= u'9') || c == u'.')
            return false;
        if (c == u',') { // the French decimal comma is the program's decimal point
            edit->insert(QStringLiteral("."));
            return true;
        }
    }
    return true; // any other character never reaches the field
}

namespace {

// Converts the amount of `from` into `to`; the error box when it is not a number.
bool Convert(QWidget* window, const QLineEdit* from, QLineEdit* to, double rate, bool multiply) {
    const QString text = from->text();
    if (text.isEmpty()) {
        to->clear();
        return true;
    }
    if (!(rate > 0) || !std::isfinite(rate)) {
        platform::ShowErrorBox(window,
                               QStringLiteral("Le taux de conversion %1 n'est pas valable : "
                                              "corrigez-le dans les options.")
                                   .arg(QString::number(rate)));
        return false;
    }
    const std::optional<double> amount = ParseFloatText(platform::ToStdString(text));
    const double result = amount ? (multiply ? *amount * rate : *amount / rate) : 0.0;
    if (!amount || !std::isfinite(result)) {
        platform::ShowErrorBox(window, platform::NotANumberMessage(text));
        return false;
    }
    to->setText(FormatAmount(result));
    return true;
}

} // namespace

bool Teuroconv::Edit1Convert() {
    return Convert(this, Edit1, Edit2, rate_, false);
}

bool Teuroconv::Edit2Convert() {
    return Convert(this, Edit2, Edit1, rate_, true);
}

void Teuroconv::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) // shown by the program, not restored by the user
        FormShow();
}

void Teuroconv::FormShow() {
    PlaceBottomRight(this);
}

Teuroconv* ShowEuroConverter(double rate, const QString& devise, QWidget* owner) {
    if (!instance)
        instance = new Teuroconv(owner);
    instance->setRate(rate);
    instance->setCurrencyLabel(devise);
    platform::ShowInFront(instance);
    return instance;
}

Teuroconv* EuroConverterInstance() {
    return instance;
}

} // namespace almanix
