#pragma once

// The options dialog: the currency and its rate, the observer's position and the city.

#include <QDialog>
#include <functional>
#include <optional>

#include "settings/preferences.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTimer;

namespace almanix {

class Tfopts : public QDialog {
    Q_OBJECT
public:
    explicit Tfopts(QWidget* owner = nullptr);
    ~Tfopts() override;

    // Fills the fields from the record.
    void LoadFrom(const Preferences& prefs);
    // The record with the fields' values, for a dialog closed with OK: the rate is the typed
    // number (a comma read as the decimal point). valeurText gets that text with ".".
    void StoreTo(Preferences& prefs, QString* valeurText) const;

    // The rate field's text as a positive number, or nothing.
    static std::optional<double> ParseRate(const QString& text);

    // The hint of a help context (1 latitude, 2 longitude) at the cursor; other contexts
    // only hide the shown hint.
    void FormHelp(int context);
    // Hides the hint and stops the timer.
    void Timer1Timer();
    // The hint on screen, or null.
    QWidget* shownHint() const;

public slots:
    // OK: closes only when the rate is a positive number, else says so beside the field.
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void HideHint();

    QGroupBox* GroupBox1;
    QGroupBox* GroupBox2;
    QLineEdit* Edit1; // currency label
    QLineEdit* Edit2; // rate
    QLabel* rateError_;
    QSpinBox* Edit3;  // latitude degrees
    QSpinBox* Edit4;  // latitude minutes
    QSpinBox* Edit5;  // longitude degrees
    QSpinBox* Edit6;  // longitude minutes
    QLineEdit* Edit7; // city
    QTimer* Timer1;
    QLabel* hint_ = nullptr;
};

// Writes the accepted values; returns the French error message when the file can't be written.
using OptionsWriter =
    std::function<std::optional<QString>(const Preferences& prefs, const QString& valeurText)>;

// The "&Options" menu entry: runs a new modal dialog on prefs. On OK the record takes the
// dialog's values and writer writes them at once (a write error is shown in an error box).
// Returns true on OK.
bool RunOptionsDialog(Preferences& prefs, QWidget* owner, const OptionsWriter& writer);
// The same, written into file (SavePreferencesFromOptions).
bool RunOptionsDialog(Preferences& prefs, const PreferencesFile& file, QWidget* owner = nullptr);

} // namespace almanix
