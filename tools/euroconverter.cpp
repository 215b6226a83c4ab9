// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/euroconverter.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>
#include <cmath>

#include "platform/quotedtext.h"
#include "platform/stdstring.h"
#include "settings/numbertext.h"
#include "tools/fonts.h"
#include "tools/placement.h"
#include "ui/closeonescape.h"
#include "ui/errorbox.h"
#include "ui/showinfront.h"
#include "ui/tint.h"

namespace almanix {
namespace {

QPointer<EuroConverter> theInstance;

// The window's size when its texts need no more.
constexpr QSize kOpeningSize(163, 103);
constexpr int kFontPixels = 11;
constexpr int kHintFontPixels = 9;
// The hues of the amount boxes' tints (ui/tint.h).
const QColor kEuroHue(150, 110, 40);
const QColor kCurrencyHue(40, 180, 190);

// A box with a bold caption around one amount field in the plain font.
QGroupBox* NewAmountBox(QWidget* parent, const char* name, const QString& caption, QColor hue,
                        const char* fieldName, QLineEdit** field) {
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    ui::SetTint(box, hue);
    QFont bold = ArialPixels(kFontPixels);
    bold.setBold(true);
    box->setFont(bold);

    auto* edit = new QLineEdit(QStringLiteral("0"), box);
    edit->setObjectName(QString::fromLatin1(fieldName));
    edit->setFont(ArialPixels(kFontPixels)); // the box's caption is bold, the amount is not
    edit->setAcceptDrops(false);
    // Composed input would pass by the key filter.
    edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->addWidget(edit);
    *field = edit;
    return box;
}

// "0,00": two decimals after the French comma.
QString FormatAmount(double amount) {
    return QString::number(amount, 'f', 2).replace(u'.', u',');
}

} // namespace

EuroConverter::EuroConverter(QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("euroConverter"));
    setAttribute(Qt::WA_DeleteOnClose);
    ui::CloseOnEscape(this);
    setWindowTitle(tr("Euro"));
    setFont(ArialPixels(kFontPixels));

    m_euroBox = NewAmountBox(this, "eurosBox", tr("Euros (€)"), kEuroHue, "eurosField", &m_euros);
    m_currencyBox = NewAmountBox(this, "francsBox", platform::ToQString(kFrancsLabel), kCurrencyHue,
                                 "francsField", &m_amount);
    m_enterHint = new QLabel(tr("Entrée pour calculer"), this);
    m_enterHint->setObjectName(QStringLiteral("enterHint"));
    m_enterHint->setFont(ArialPixels(kHintFontPixels));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(1, 0, 1, 0);
    column->setSpacing(4);
    column->addWidget(m_euroBox);
    column->addWidget(m_currencyBox);
    column->addWidget(m_enterHint, 0, Qt::AlignRight);

    m_amount->installEventFilter(this);
    m_euros->installEventFilter(this);
    setFixedSize(sizeHint());
}

QSize EuroConverter::sizeHint() const {
    return kOpeningSize.expandedTo(layout()->totalMinimumSize());
}

void EuroConverter::setCurrencyLabel(const QString& devise) {
    m_currencyBox->setTitle(devise);
    // A long label asks for a wider window.
    layout()->invalidate();
    layout()->activate();
    setFixedSize(sizeHint());
}

bool EuroConverter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == m_amount || watched == m_euros))
        return filterKey(static_cast<QLineEdit*>(watched), static_cast<QKeyEvent*>(event));
    return QWidget::eventFilter(watched, event);
}

bool EuroConverter::filterKey(const QLineEdit* field, const QKeyEvent* key) {
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (field == m_amount)
            convertFromCurrency();
        else
            convertFromEuros();
        return true; // no beep, no new line
    }
    const QString text = key->text();
    // Keys without a printable character (arrows, Delete, Tab, Ctrl+C/V…) keep their usual job.
    if (text.isEmpty() || !text.at(0).isPrint())
        return false;
    if (text.size() == 1) {
        const QChar c = text.at(0);
        if ((c >= u'0' && c <= u'9') || c == u',' || c == u'.' || c == u' ' || c == u'\u00A0' ||
            c == u'\u202F')
            return false;
    }
    return true; // any other character never reaches the field
}

// Converts the amount of `from` into `to`; the error box when it is not a number.
bool EuroConverter::convert(const QLineEdit* from, QLineEdit* to, bool multiply) {
    const QString text = from->text();
    if (text.isEmpty()) {
        to->clear();
        return true;
    }
    if (!(m_rate > 0) || !std::isfinite(m_rate)) {
        ui::ShowErrorBox(this, tr("Le taux de conversion %1 n'est pas valable : corrigez-le dans "
                                  "les options.")
                                   .arg(QString::number(m_rate)));
        return false;
    }
    const std::optional<double> amount = ParseFrenchAmount(platform::ToStdString(text));
    const double result = amount ? (multiply ? *amount * m_rate : *amount / m_rate) : 0.0;
    if (!amount || !std::isfinite(result)) {
        ui::ShowErrorBox(this, tr("%1 n'est pas un montant : écrivez-le comme « 1 234,56 ».")
                                   .arg(platform::Quoted(text)));
        return false;
    }
    to->setText(FormatAmount(result));
    return true;
}

bool EuroConverter::convertFromCurrency() {
    return convert(m_amount, m_euros, false);
}

bool EuroConverter::convertFromEuros() {
    return convert(m_euros, m_amount, true);
}

void EuroConverter::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) // shown by the program, not restored by the user
        PlaceBottomRight(this);
}

EuroConverter* EuroConverter::showFor(double rate, const QString& devise, QWidget* owner) {
    ui::DropIfLost(theInstance);
    if (!theInstance)
        theInstance = new EuroConverter(owner);
    theInstance->setRate(rate);
    theInstance->setCurrencyLabel(devise);
    ui::ShowInFront(theInstance);
    return theInstance;
}

EuroConverter* EuroConverter::instance() {
    return theInstance;
}

} // namespace almanix
