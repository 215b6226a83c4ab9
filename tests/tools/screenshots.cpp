// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of the three tool windows and the about box on 13 December 2026, for review:
//   tools_screenshots [folder]   (default: ./screenshots)

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QCompleter>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <cstdio>

#include "platform/clock.h"
#include "platform/stdstring.h"
#include "settings/preferences.h"
#include "support/fixedclock.h"
#include "tools/citycompleter.h"
#include "tools/euroconverter.h"
#include "tools/monthcalendarwindow.h"
#include "tools/optionsdialog.h"
#include "ui/aboutbox.h"

namespace {

// Saves the window's client area, once it is on screen, and says where its frame sits on the
// screen's free area.
bool Save(QWidget* window, const QDir& folder, const char* name) {
    if (!QTest::qWaitForWindowExposed(window)) {
        std::fprintf(stderr, "%s: the window did not come on screen\n", name);
        return false;
    }
    const QString path = folder.filePath(QString::fromLatin1(name));
    const bool saved = window->grab().save(path);
    const QRect frame = window->frameGeometry();
    const QRect area = window->screen()->availableGeometry();
    std::printf("%s %s (frame %d,%d %dx%d; free area %d,%d %dx%d)\n",
                saved ? "wrote" : "could not write", qPrintable(path), frame.x(), frame.y(),
                frame.width(), frame.height(), area.x(), area.y(), area.width(), area.height());
    return saved;
}

// The window with a popup of its own (a completion list) drawn where it shows over it.
bool SaveWithPopup(QWidget* window, QWidget* popup, const QDir& folder, const char* name) {
    if (!QTest::qWaitForWindowExposed(window) || !QTest::qWaitForWindowExposed(popup)) {
        std::fprintf(stderr, "%s: the window or its popup did not come on screen\n", name);
        return false;
    }
    const QRect windowArea(window->mapToGlobal(QPoint()), window->size());
    const QRect popupArea = popup->geometry();
    const QRect both = windowArea.united(popupArea);
    QPixmap picture(both.size());
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.drawPixmap(windowArea.topLeft() - both.topLeft(), window->grab());
    painter.drawPixmap(popupArea.topLeft() - both.topLeft(), popup->grab());
    painter.end();
    const QString path = folder.filePath(QString::fromLatin1(name));
    const bool saved = picture.save(path);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    return saved;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots"));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(folder.path()));
        return 1;
    }
    almanix::FixedClock clock(QDateTime(QDate(2026, 12, 13), QTime(10, 30)));
    almanix::setAppClock(&clock);
    bool ok = true;

    const almanix::Preferences prefs;
    almanix::EuroConverter* euro =
        almanix::EuroConverter::showFor(prefs.valeur, almanix::platform::ToQString(prefs.devise));
    auto* francs = euro->findChild<QLineEdit*>(QStringLiteral("francsField"));
    francs->clear();
    QTest::keyClicks(francs, QStringLiteral("100"));
    QTest::keyClick(francs, Qt::Key_Return);
    ok &= Save(euro, folder, "euro.png");

    almanix::OptionsDialog options;
    options.loadFrom(prefs);
    options.show();
    ok &= Save(&options, folder, "options.png");
    options.findChild<QLineEdit*>(QStringLiteral("rateField"))->setText(QStringLiteral("six"));
    options.accept(); // refused: the message shows beside the rate
    ok &= Save(&options, folder, "options-bad-rate.png");

    // The city field's suggestions, then the one chosen.
    almanix::WaitForGazetteer();
    options.loadFrom(prefs);
    options.activateWindow();
    auto* city = options.findChild<QLineEdit*>(QStringLiteral("cityField"));
    city->setFocus();
    city->selectAll();
    QTest::keyClicks(city, QStringLiteral("saint-deni"));
    QAbstractItemView* suggestions = city->completer()->popup();
    ok &= SaveWithPopup(&options, suggestions, folder, "options-city-suggestions.png");
    QTest::mouseClick(suggestions->viewport(), Qt::LeftButton, {},
                      suggestions->visualRect(suggestions->model()->index(0, 0)).center());
    ok &= Save(&options, folder, "options-city-chosen.png");

    // The reminders' page, with two names and a sunset reminder.
    almanix::Preferences reminding = prefs;
    reminding.reminders.names = {"Lucie", "Marc"};
    reminding.reminders.minutesBeforeSunset = 30;
    options.loadFrom(reminding);
    options.findChild<QTabWidget*>(QStringLiteral("optionsPages"))->setCurrentIndex(1);
    ok &= Save(&options, folder, "options-reminders.png");

    almanix::MonthCalendarWindow* calendar = almanix::MonthCalendarWindow::showFor();
    ok &= Save(calendar, folder, "calendar.png");
    calendar->resize(1366, 730);
    ok &= Save(calendar, folder, "calendar-year.png");
    // Opened again for La Réunion: its own holiday, the quarters seen from the south, and the
    // marks of the selected day over its highlight.
    calendar->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    calendar = almanix::MonthCalendarWindow::showFor(nullptr, almanix::Region::LaReunion,
                                                     almanix::Place{-20.8821L, 55.4504L});
    calendar->months()[0]->setSelectedDate(QDate(2026, 12, 24));
    ok &= Save(calendar, folder, "calendar-reunion.png");
    // The name-day field: completions as a name is typed, then a name on no day.
    auto* nameDay = calendar->findChild<QLineEdit*>(QStringLiteral("nameDaySearchField"));
    nameDay->setFocus();
    QTest::keyClicks(nameDay, QStringLiteral("luc"));
    ok &= SaveWithPopup(calendar, nameDay->completer()->popup(), folder,
                        "calendar-name-day-completions.png");
    nameDay->completer()->popup()->hide();
    QTest::keyClick(nameDay, Qt::Key_Y);
    calendar->findNameDay();
    ok &= Save(calendar, folder, "calendar-name-day-unknown.png");

    // The about box, with the licence and the GeoNames credit.
    QMessageBox* about = almanix::ui::ShowAbout(nullptr);
    ok &= Save(about, folder, "about.png");
    about->close();

    euro->close(); // both free themselves when closed
    calendar->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    almanix::setAppClock(nullptr);
    return ok ? 0 : 1;
}
