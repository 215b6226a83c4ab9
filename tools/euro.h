#pragma once

// The franc/euro converter: two amounts, Enter in either one converts it into the other.

#include <QWidget>

#include "settings/preferences.h"

class QGroupBox;
class QLabel;
class QLineEdit;

namespace almanix {

class Teuroconv : public QWidget {
    Q_OBJECT
public:
    // A window of its own; owner (may be null) only ties its lifetime to the main form.
    explicit Teuroconv(QWidget* owner = nullptr);

    // The window's own copy of the rate (units of the other currency per euro) and the label
    // of the other currency's box.
    void setRate(double rate) { rate_ = rate; }
    double rate() const { return rate_; }
    void setCurrencyLabel(const QString& devise);

    // Enter in a field: converts its amount into the other field. False (and the error box
    // shown, the other field untouched) when the text is not a number.
    bool Edit1Convert();
    bool Edit2Convert();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The key filter shared by both fields; true when the key is consumed.
    bool EditKeyPress(QLineEdit* edit, QKeyEvent* key);
    void FormShow();

    QGroupBox* GroupBox1;
    QGroupBox* GroupBox2;
    QLineEdit* Edit1; // the other currency
    QLineEdit* Edit2; // euros
    QLabel* Label1;
    double rate_ = kFrancsPerEuro;
};

// The "&Euro" menu entry: creates the converter if it isn't open, gives it the rate and the
// label of the other currency (the fields keep their contents), then shows and raises it.
// Returns the window.
Teuroconv* ShowEuroConverter(double rate, const QString& devise, QWidget* owner = nullptr);

// The open converter, or null.
Teuroconv* EuroConverterInstance();

} // namespace almanix
