#pragma once

// The franc/euro converter: two amounts, Enter in either one converts it into the other.

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;

namespace almanix {

struct Preferences;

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
    double rate_ = 6.55957;
};

// The "&Euro" menu entry: creates the converter if it isn't open, gives it the rate and label
// of prefs (the fields keep their contents), then shows and raises it. Returns the window.
Teuroconv* ShowEuroConverter(const Preferences& prefs, QWidget* owner = nullptr);

// The open converter, or null.
Teuroconv* EuroConverterInstance();

} // namespace almanix
