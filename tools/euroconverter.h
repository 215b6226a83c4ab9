// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The franc/euro converter: two amounts, Enter in either one converts it into the other.

#include <QWidget>

#include "settings/preferences.h"

class QGroupBox;
class QLabel;
class QLineEdit;

namespace almanix {

class EuroConverter : public QWidget {
    Q_OBJECT
public:
    // A window of its own; owner (may be null) only ties its lifetime to the tray program.
    explicit EuroConverter(QWidget* owner = nullptr);

    // The "&Euro" menu entry: creates the converter if it isn't open, gives it the rate and the
    // label of the other currency (the fields keep their contents), then shows and raises it.
    static EuroConverter* showFor(double rate, const QString& devise, QWidget* owner = nullptr);
    // The open converter, or null.
    static EuroConverter* instance();

    // The window's own copy of the rate (units of the other currency per euro) and the label
    // of the other currency's box.
    void setRate(double rate) { m_rate = rate; }
    double rate() const { return m_rate; }
    void setCurrencyLabel(const QString& devise);

    // The opening size, or more where the texts need it.
    QSize sizeHint() const override;

public slots:
    // Enter in a field: converts its amount into the other field. False (and the error box
    // shown, the other field untouched) when the text is not a number.
    bool convertFromCurrency();
    bool convertFromEuros();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The key filter shared by both fields; true when the key is consumed.
    bool filterKey(const QLineEdit* field, const QKeyEvent* key);
    bool convert(const QLineEdit* from, QLineEdit* to, bool multiply);

    QGroupBox* m_euroBox; // "Euros (€)"
    QLineEdit* m_euros;
    QGroupBox* m_currencyBox; // captioned with the other currency
    QLineEdit* m_amount;      // the amount in the other currency
    QLabel* m_enterHint;      // "Entrée pour calculer"
    double m_rate = kFrancsPerEuro;
};

} // namespace almanix
