// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The options dialog: on its first page the currency and its rate, the observer's position,
// the city and the region; on its second, the reminders.

#include <QDialog>
#include <functional>
#include <optional>

#include "settings/preferences.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class QTimeEdit;
class QTimer;

namespace almanix {

class CityCompleter;
struct City;

// Writes the accepted values; returns the French error message when the file can't be written.
using OptionsWriter =
    std::function<std::optional<QString>(const Preferences& prefs, const QString& valeurText)>;

class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit OptionsDialog(QWidget* owner = nullptr);
    ~OptionsDialog() override;

    // The "&Options" menu entry: runs a new modal dialog on prefs. On OK the record takes the
    // dialog's values and writer writes them at once (a write error is shown in an error box).
    // Returns true on OK.
    static bool run(Preferences& prefs, QWidget* owner, const OptionsWriter& writer);
    // The same, written into file (SavePreferencesFromOptions).
    static bool run(Preferences& prefs, const PreferencesFile& file, QWidget* owner = nullptr);

    // Fills the fields from the record.
    void loadFrom(const Preferences& prefs);
    // The record with the fields' values, for a dialog closed with OK: the rate is the typed
    // number (a comma read as the decimal point). valeurText gets that text with ".".
    void storeTo(Preferences& prefs, QString* valeurText) const;

    // The rate field's text as a positive number, or nothing.
    static std::optional<double> parseRate(const QString& text);

    // The sign hint of a help context (1 latitude, 2 longitude) at the cursor, for 3 seconds;
    // other contexts only hide the hint on show.
    void showSignHint(int context);
    // The hint on screen, or null.
    QWidget* shownHint() const;

    // The opening size, or more where the texts need it.
    QSize sizeHint() const override;

public slots:
    // OK: closes only when the rate is a positive number, else says so beside the field.
    void accept() override;
    // Hides the hint and stops its timer.
    void hideSignHint();

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // The wrong rate's warning in red readable on the dialog's palette as it is now.
    void colourRateError();
    // A hint of text at the screen point at, for 3 seconds.
    void showHint(const QString& text, const QPoint& at);
    // The minute fields take a sign of their own only with 0 degrees, and none beyond a pole.
    void updateMinuteRanges();
    // A city chosen in the city field: its position, and its overseas department as the region
    // while the user has not chosen one.
    void takeCityPosition(const City& city);
    // The "Rappels" page.
    QWidget* newRemindersPage();

    QGroupBox* m_currencyBox; // "Euro"
    QLineEdit* m_rate;
    QLabel* m_rateError; // shown above the rate when OK finds it wrong
    QLineEdit* m_currency;
    QGroupBox* m_positionBox; // "Position"
    QSpinBox* m_latitudeDegrees;
    QSpinBox* m_latitudeMinutes;
    QSpinBox* m_longitudeDegrees;
    QSpinBox* m_longitudeMinutes;
    QLineEdit* m_city;
    CityCompleter* m_cityCompleter;
    QGroupBox* m_holidayBox; // "Jours fériés"
    QComboBox* m_region;
    QSpinBox* m_boundedSpin = nullptr; // the last field whose number was brought into range
    QTabWidget* m_pages;
    QTimeEdit* m_reminderTime;
    QLineEdit* m_reminderNames;
    QCheckBox* m_holidayEve;
    QCheckBox* m_skyEvents;
    QSpinBox* m_sunsetMinutes;
    QSpinBox* m_goldenHourMinutes;
    QTimer* m_hintTimer;
    QLabel* m_hint = nullptr;
};

} // namespace almanix
