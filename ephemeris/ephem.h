#pragma once

// "Ephéméride", the day sheet: today's name days, the year's public holidays, the days
// elapsed and remaining, the week number, the sun's rise, highest point and set at the user's
// position in local time, and the moon in its phase. One window at most.

#include <QString>
#include <QWidget>
#include <functional>

#include "settings/position.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace almanix {

class TMoon;

class Tfephem : public QWidget {
    Q_OBJECT
public:
    // The "E&phéméride" menu entry: creates the window if it isn't open (owner: the main
    // form, which may be null), fills every value for today (appClock()) at position, with the
    // city's name, then shows it and brings it to the front. Returns the window.
    static Tfephem* showDaySheet(const Position& position, const QString& city,
                                 QWidget* owner = nullptr);
    // The open window, or null.
    static Tfephem* instance();

    // How errors reach the user: a non-modal error box parented to the sheet, unless a test

    // Fills every value for the present moment of appClock(): caption, holidays, day counts,
    // name days, city, sun times, week number and moon. Returns the error message shown
    // (empty when every value could be computed).
    QString Fill(const Position& position, const QString& city);

    // The "no time that day" mark of a sun field.
    static QString NoEventText();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    explicit Tfephem(QWidget* owner);
    void FormCreate();
    // Gives the window the largest font, up to the platform's, with which every label and
    // field text fits its place in the fixed layout.
    void FitFont();
    void CenterOnScreen();

    QGroupBox* GroupBox1; // "Fêtes Mobiles"
    QGroupBox* GroupBox2; // "Jours fériés fixes"
    QGroupBox* GroupBox3; // "Jours fériés"
    QGroupBox* GroupBox4; // "Fête à souhaiter"
    QGroupBox* GroupBox5; // "Lune"
    QGroupBox* GroupBox6; // "Soleil : " + city
    QGroupBox* GroupBox7; // "Calculs"
    QPlainTextEdit* Memo1;
    QLineEdit* Edit[20]; // Edit[1] .. Edit[19]
    QLabel* Label[20];   // the label beside each field
    TMoon* Moon1;
    QFont platformFont_;
};

} // namespace almanix
