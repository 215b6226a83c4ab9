// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QTimeZone>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/frenchui.h"
#include "app/reminderscheduler.h"
#include "app/traycontroller.h"
#include "app/traydate.h"
#include "app/trayhost.h"
#include "app/traymenu.h"
#include "ephemeris/daysheetwindow.h"
#include "platform/clock.h"
#include "platform/sessionenvironment.h"
#include "settings/preferences.h"
#include "support/errorbox_recorder.h"
#include "support/fixedclock.h"
#include "support/scopedtimezone.h"
#include "support/testsupport.h"
#include "tools/euroconverter.h"
#include "tools/monthcalendarwindow.h"

namespace almanix {
namespace {

// The French short date, made by QLocale in the same way the hint expects, so the tests need no
// fixed date pattern.
QString ShortDate(QDate d) {
    return QLocale(QLocale::French, QLocale::France).toString(d, QLocale::ShortFormat);
}

// A main tray on an injected clock, with its almanix.ini in a temporary folder and the error
// boxes collected.
class TrayProgram : public ::testing::Test {
protected:
    // The controller reads the time from the application clock, so the fixed clock must be
    // installed before any TrayController is built; TearDown takes it away again.
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        setAppClock(&m_clock);
    }
    void TearDown() override { setAppClock(nullptr); }
    // Moves the fixed clock; a controller that is already running sees the move only when the test
    // calls onTimeChanged or one of its timers fires.
    void At(QDate d, QTime t = QTime(10, 0)) { m_clock.set(QDateTime(d, t)); }

    QTemporaryDir m_dir;
    // Declared after m_dir, so the temporary folder already exists when its path is taken for the
    // file.
    const PreferencesFile m_file{m_dir.filePath("almanix.ini").toStdString()};
    // Every test starts at 1 March 2026, 10:00, unless it calls At.
    FixedClock m_clock{QDateTime(QDate(2026, 3, 1), QTime(10, 0))};
    testing::ErrorBoxRecorder m_recorder;
    // A reference into the recorder's list, so a test can read or clear the error boxes shown so
    // far.
    QStringList& m_errors = m_recorder.messages();
};

// The icon index is the day of the month minus one: 1 March gives 0, 31 January gives 30 and 15
// January gives 14.
TEST_F(TrayProgram, IconAndHintFollowTheInjectedClock) {
    At(QDate(2026, 3, 1));
    {
        // The block destroys this first controller before the second one is built on the same
        // file.
        TrayController tray(m_file);
        EXPECT_EQ(tray.iconIndex(), 0);
        EXPECT_EQ(tray.hint(), "Almanix : " + ShortDate(QDate(2026, 3, 1)));
        EXPECT_FALSE(tray.trayIcon()->icon().isNull());
    }
    At(QDate(2026, 1, 31));
    TrayController tray(m_file);
    EXPECT_EQ(tray.iconIndex(), 30);

    // The clock is set to the 15th: the icon and the hint follow.
    At(QDate(2026, 1, 15), QTime(8, 30));
    tray.onTimeChanged();
    EXPECT_EQ(tray.iconIndex(), 14);
    EXPECT_EQ(tray.hint(), "Almanix : " + ShortDate(QDate(2026, 1, 15)));
    EXPECT_TRUE(m_errors.isEmpty());
}

TEST_F(TrayProgram, MidnightTurnsTheIconOverAndArmsTheNextDay) {
    // At 23:59:59.800 only 200 ms are left before midnight, so the midnight timer must be armed
    // for at most that long.
    At(QDate(2026, 1, 31), QTime(23, 59, 59, 800));
    TrayController tray(m_file);
    EXPECT_EQ(tray.iconIndex(), 30);
    ASSERT_TRUE(tray.midnightTimer()->isActive());
    EXPECT_LE(tray.midnightTimer()->remainingTime(), 200);

    // The clock is moved past midnight before the timer fires, so the timeout handler reads 1
    // February; the spy's wait runs the event loop for up to 5 s.
    At(QDate(2026, 2, 1), QTime(0, 0, 0, 1));
    QSignalSpy midnight(tray.midnightTimer(), &QTimer::timeout);
    ASSERT_TRUE(midnight.wait(5000));
    EXPECT_EQ(tray.iconIndex(), 0);
    EXPECT_EQ(tray.hint(), "Almanix : " + ShortDate(QDate(2026, 2, 1)));
    ASSERT_TRUE(tray.midnightTimer()->isActive());
    // Once fired, the timer is armed again from 00:00:00.001 for the whole next day, 86 400 000 −
    // 1 ms, give or take a second.
    EXPECT_NEAR(tray.midnightTimer()->remainingTime(), 86400000 - 1, 1000);
}

TEST_F(TrayProgram, ABadRateIsReportedAndEverythingElseStillSet) {
    QFile file(m_dir.filePath("almanix.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is written as raw bytes with CRLF line ends, in the same form as the files the
    // program reads.
    file.write("[prefs]\r\nvaleur=abc\r\nville=Lyon\r\nlatitude\xB0=45\r\n");
    file.close();
    At(QDate(2026, 3, 31));
    TrayController tray(m_file);
    // Only the bad rate is reported. It falls back to 6.55957, and the city and latitude are still
    // read from the same file.
    EXPECT_EQ(m_errors,
              QStringList{"'abc' n'est pas un taux correct : le taux s'écrit en chiffres, avec "
                          "un point avant les décimales, comme 6.55957"});
    EXPECT_EQ(tray.iconIndex(), 30);
    EXPECT_TRUE(tray.hint().startsWith("Almanix : "));
    EXPECT_EQ(tray.preferences().ville, "Lyon");
    EXPECT_EQ(tray.preferences().position.latitudeDeg, 45);
    EXPECT_DOUBLE_EQ(tray.preferences().valeur, 6.55957);
}

// The reminders' problems come in the one error box of the file's problems, in French.
TEST_F(TrayProgram, TheRemindersProblemsAreReported) {
    QFile file(m_dir.filePath("almanix.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Two bad reminder entries give two lines in one error box, joined by a newline and each
    // naming the file's path.
    file.write("[prefs]\r\nrappel_heure=25:00\r\nrappel_coucher=-3\r\nville=Lyon\r\n");
    file.close();
    TrayController tray(m_file);
    const QString path = m_dir.filePath("almanix.ini");
    EXPECT_EQ(m_errors,
              QStringList{"Heure des rappels incorrecte dans " + path +
                          " : « 25:00 » ; elle s'écrit HH:MM (08:00 est utilisée)\n"
                          "Délai de rappel incorrect dans " +
                          path +
                          " : « rappel_coucher=-3 » ; il s'écrit en minutes, 0 ou plus (aucun "
                          "rappel n'est donné)"});
    // Despite both bad values, the preferences keep the default ReminderOptions, and the rest of
    // the file is still read.
    EXPECT_EQ(tray.preferences().reminders, ReminderOptions());
    EXPECT_EQ(tray.preferences().ville, "Lyon");
}

// The reminders' one timer waits for the next one due, and is set again when the clock moves
// and when the options change.
TEST_F(TrayProgram, TheRemindersTimerFollowsTheClock) {
    QFile file(m_dir.filePath("almanix.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Reminders are at 09:00, the first name is Aubin, and the holiday reminder is off.
    file.write("[prefs]\r\nrappel_heure=09:00\r\nprenoms=Aubin\r\nrappel_ferie=0\r\n");
    file.close();
    // At 8:00 there is one hour to 9:00, so the single timer is set to 3 600 000 ms.
    At(QDate(2026, 3, 1), QTime(8, 0)); // Saint Aubin
    TrayController tray(m_file);
    ASSERT_NE(tray.reminders(), nullptr);
    QTimer* timer = tray.reminders()->timer();
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 3600 * 1000);
    // At 8:45 only 15 min remain; nothing has been given yet because 9:00 has not come.
    At(QDate(2026, 3, 1), QTime(8, 45));
    tray.onTimeChanged();
    EXPECT_EQ(timer->interval(), 15 * 60 * 1000);
    EXPECT_TRUE(tray.reminders()->given().empty());

    // Options, OK: a later time.
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QTimeEdit*>("reminderTimeField")->setTime(QTime(10, 30));
        dialog->findChild<QPushButton*>("okButton")->click();
    });
    tray.onShowOptions();
    EXPECT_EQ(tray.preferences().reminders.time, (ClockTime{10, 30}));
    // From 8:45 to the new time of 10:30 is 105 minutes, and the timer is set again to that.
    EXPECT_EQ(timer->interval(), 105 * 60 * 1000);
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join('\n').toStdString();
}

// A pipe in place of the file: the icon still comes up, the problem is told in the error box
// with the others of the file, and the pipe is not replaced at exit.
TEST_F(TrayProgram, AFileThatIsNotReadIsReportedAndKept) {
    const QString path = m_dir.filePath("almanix.ini");
    // A FIFO stands in the ini file's place; reading one with no writer blocks, hence the alarm
    // below.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path), 0600), 0);
    ::alarm(20); // a blocking read ends the test instead of hanging it
    {
        TrayController tray(m_file);
        EXPECT_FALSE(tray.trayIcon()->icon().isNull());
        // The file was not read, so the default city, Paris, is kept.
        EXPECT_EQ(tray.preferences().ville, "Paris");
    }
    ::alarm(0);
    EXPECT_EQ(m_errors, QStringList{"Impossible de lire " + path +
                                    " : ce n'est pas un fichier ordinaire ; les réglages par "
                                    "défaut sont utilisés"});
    struct stat entry {};
    // lstat does not follow links; after the controller is destroyed the entry is still a FIFO, so
    // the save did not replace it.
    ASSERT_EQ(::lstat(QFile::encodeName(path), &entry), 0);
    EXPECT_TRUE(S_ISFIFO(entry.st_mode));

    m_errors.clear();
    ASSERT_TRUE(QFile::remove(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A negative rate and a latitude of 1000 are both out of range, and their problems share one
    // error box.
    file.write("[prefs]\r\nvaleur=-1\r\nlatitude\xB0=1000\r\nville=Lyon\r\n");
    file.close();
    TrayController tray(m_file);
    EXPECT_EQ(m_errors, QStringList{"'-1' n'est pas un taux correct : le taux doit être un nombre "
                                    "positif\nPosition hors limites dans " +
                                    path +
                                    " (latitude 1000° 50', longitude -2° 20') : la position de "
                                    "Paris est utilisée"});
    // Paris's latitude, 48 degrees, replaces the 1000, while the city from the same file is still
    // Lyon.
    EXPECT_EQ(tray.preferences().position.latitudeDeg, 48);
    EXPECT_EQ(tray.preferences().ville, "Lyon");
}

TEST_F(TrayProgram, AFailedSaveAtExitIsReported) {
    // A plain file named plain-file makes plain-file/almanix.ini impossible to create, so the save
    // fails.
    QFile blocker(m_dir.filePath("plain-file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString path = m_dir.filePath("plain-file/almanix.ini");
    { TrayController tray(PreferencesFile{path.toStdString()}); }
    EXPECT_EQ(m_errors, QStringList{"Impossible d'écrire dans " + path});
}

TEST_F(TrayProgram, TheMenuHasItsEntriesInOrder) {
    TrayController tray(m_file);
    EXPECT_EQ(tray.objectName(), "trayController");
    EXPECT_EQ(tray.trayIcon()->objectName(), "trayIcon");
    EXPECT_EQ(tray.menu()->objectName(), "trayMenu");
    EXPECT_EQ(tray.trayIcon()->contextMenu(), tray.menu());
    // The icons are set on the first aboutToShow, so the signal is sent before the icons are
    // checked.
    emit tray.menu()->aboutToShow(); // the icons come with the first opening

    // The expected menu in its exact order, with the separators named as well.
    const struct {
        const char* name;
        const char* caption; // null for a separator
    } lines[] = {{"clockAction", "&Horloge"},
                 {"calendarAction", "&Calendrier"},
                 {"daySheetAction", "E&phéméride"},
                 {"calculatorAction", "C&alculette"},
                 {"euroAction", "&Euro"},
                 {"notepadAction", "&Bloc-Notes"},
                 {"minimiseWindowsAction", "&Minimiser fenêtres"},
                 {"memoryAction", "Mém&oire"},
                 {"optionsSeparator", nullptr},
                 {"optionsAction", "&Options"},
                 {"aboutAction", "Almanix &Infos"},
                 {"helpAction", "&Aide"},
                 {"quitSeparator", nullptr},
                 {"quitAction", "&Quitter"}};
    QStringList expectedOrder;
    for (const auto& line : lines) {
        SCOPED_TRACE(line.name);
        expectedOrder << QString::fromLatin1(line.name);
        auto* action = tray.menu()->findChild<QAction*>(QString::fromLatin1(line.name));
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->isSeparator(), line.caption == nullptr);
        if (line.caption) {
            EXPECT_EQ(action->text(), QString::fromUtf8(line.caption));
            EXPECT_FALSE(action->icon().isNull());
        }
    }
    // The whole sequence of the menu's actions is compared, so an extra, missing or moved entry
    // fails the test.
    QStringList order;
    for (const QAction* action : tray.menu()->actions())
        order << action->objectName();
    EXPECT_EQ(order, expectedOrder);
}

// The entries that open the program's own windows open them, once the menu has closed.
TEST_F(TrayProgram, MenuEntriesOpenTheirWindows) {
    TrayController tray(m_file);
    // Triggers the action directly; the menu is never shown.
    const auto choose = [&tray](const char* entry) {
        tray.menu()->findChild<QAction*>(QString::fromLatin1(entry))->trigger();
    };
    choose("daySheetAction");
    choose("euroAction");
    choose("calendarAction");
    // The windows are opened later, from queued work, so none exists right after the triggers.
    EXPECT_EQ(DaySheetWindow::instance(), nullptr); // not before the menu is gone
    ASSERT_TRUE(testing::WaitFor([] {
        return DaySheetWindow::instance() && EuroConverter::instance() &&
               MonthCalendarWindow::instance();
    }));
    for (QWidget* window : {static_cast<QWidget*>(DaySheetWindow::instance()),
                            static_cast<QWidget*>(EuroConverter::instance()),
                            static_cast<QWidget*>(MonthCalendarWindow::instance())}) {
        EXPECT_TRUE(window->isVisible()) << window->objectName().toStdString();
        // Each window's parent is the tray controller itself.
        EXPECT_EQ(window->parentWidget(), &tray);
        window->close();
    }
    // Delivers the pending deferred deletions before the test ends, so nothing is left from the
    // closed windows.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The day sheet's "Ciel du jour" choice goes into the preferences and into almanix.ini at once;
// a file that cannot be written is reported in the error box.
TEST_F(TrayProgram, TheDaySheetsSkyPanelChoiceIsKeptInTheFile) {
    const QString path = m_dir.filePath("almanix.ini");
    {
        QFile ini(path);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[prefs]\r\nville=Lyon\r\n");
    }
    TrayController tray(m_file);
    tray.menu()->findChild<QAction*>("daySheetAction")->trigger();
    ASSERT_TRUE(testing::WaitFor([] { return DaySheetWindow::instance() != nullptr; }));
    auto* button = DaySheetWindow::instance()->findChild<QToolButton*>("skyPanelButton");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isChecked()); // hidden until the user asks for it

    // The first click turns the sky panel on. The preference changes and the file is rewritten at
    // once, with the new key added after the existing line in the same CRLF form.
    button->click();
    EXPECT_TRUE(tray.preferences().skyPanelShown);
    QFile ini(path);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(ini.readAll(), "[prefs]\r\nville=Lyon\r\nciel=1\r\n");
    ini.close();
    EXPECT_TRUE(m_errors.isEmpty());

    // A folder in the file's place.
    ASSERT_TRUE(QFile::remove(path));
    // A folder under the file's name makes the next write fail.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("almanix.ini"));
    button->click();
    // The second click still turns the preference off even though the write fails, and exactly one
    // error box reports the failure.
    EXPECT_FALSE(tray.preferences().skyPanelShown);
    ASSERT_EQ(m_errors.size(), 1);
    EXPECT_TRUE(m_errors[0].startsWith("Impossible d'écrire dans " + path))
        << m_errors[0].toStdString();

    DaySheetWindow::instance()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// An open day sheet follows what changes under it: a new day on the clock, another time zone,
// and the place, city and region of the options' OK.
TEST_F(TrayProgram, AnOpenDaySheetFollowsTheClockTheZoneAndTheOptions) {
    testing::ScopedTimeZone paris("Europe/Paris");
    QFile file(m_dir.filePath("almanix.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[prefs]\r\nville=Paris\r\nlatitude\xB0=48\r\nlatitude'=50\r\n"
               "longitude\xB0=-2\r\nlongitude'=20\r\n");
    file.close();
    // One second before midnight, so the sheet opens on 14 May.
    At(QDate(2026, 5, 14), QTime(23, 59, 59));
    TrayController tray(m_file);
    tray.menu()->findChild<QAction*>("daySheetAction")->trigger();
    ASSERT_TRUE(testing::WaitFor([] { return DaySheetWindow::instance() != nullptr; }));
    DaySheetWindow* sheet = DaySheetWindow::instance();
    const auto text = [sheet](const char* field) {
        return sheet->findChild<QLineEdit*>(QString::fromLatin1(field))->text();
    };
    EXPECT_TRUE(sheet->windowTitle().endsWith("14 mai 2026")) << sheet->windowTitle().toStdString();
    const QString elapsed = text("daysElapsedField");

    // Midnight passes.
    At(QDate(2026, 5, 15), QTime(0, 0, 1));
    // The open sheet follows onTimeChanged: its title moves to 15 May and the days elapsed go up
    // by one.
    tray.onTimeChanged();
    EXPECT_TRUE(sheet->windowTitle().endsWith("15 mai 2026")) << sheet->windowTitle().toStdString();
    EXPECT_EQ(text("daysElapsedField").toInt(), elapsed.toInt() + 1);

    // The zone changes: the same place's times on the new clock, an hour later in London.
    const QTime sunrise = QTime::fromString(text("sunriseField"), "HH:mm:ss");
    {
        testing::ScopedTimeZone london("Europe/London");
        tray.onTimeChanged();
        // In May, London is an hour behind Paris, so the same sunrise is shown 3600 s earlier.
        EXPECT_EQ(QTime::fromString(text("sunriseField"), "HH:mm:ss").secsTo(sunrise), 3600);
    }
    // The London zone has ended, so this brings the sheet back to Paris times.
    tray.onTimeChanged();

    // Options, OK: another city in another region.
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QLineEdit*>("cityField")->setText("Strasbourg");
        dialog->findChild<QSpinBox*>("latitudeDegreesSpin")->setValue(48);
        dialog->findChild<QSpinBox*>("latitudeMinutesSpin")->setValue(35);
        dialog->findChild<QSpinBox*>("longitudeDegreesSpin")->setValue(-7);
        dialog->findChild<QSpinBox*>("longitudeMinutesSpin")->setValue(45);
        auto* region = dialog->findChild<QComboBox*>("regionCombo");
        // The region is chosen by its shown text, not by its index.
        region->setCurrentIndex(region->findText("Alsace-Moselle"));
        dialog->findChild<QPushButton*>("okButton")->click();
    });
    tray.onShowOptions();
    // The same window is updated in place, not closed and opened again.
    ASSERT_EQ(DaySheetWindow::instance(), sheet);
    EXPECT_EQ(sheet->findChild<QGroupBox*>("sunBox")->title(), "Soleil : Strasbourg");
    EXPECT_NE(text("sunriseField"), sunrise.toString("HH:mm:ss"));
    auto* goodFriday = sheet->findChild<QLabel*>("regionalHoliday1Label");
    ASSERT_NE(goodFriday, nullptr);
    // Good Friday, a holiday of Alsace-Moselle only, now shows on the sheet.
    EXPECT_EQ(goodFriday->text(), "Vendredi saint : ");
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join('\n').toStdString();
    sheet->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The calendar marks the holidays of the region in the preferences and names the seasons for
// the hemisphere of their latitude.
TEST_F(TrayProgram, TheCalendarFollowsTheRegionAndLatitudeOfThePreferences) {
    testing::ScopedTimeZone zone("Europe/Paris");
    QFile file(m_dir.filePath("almanix.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The region key is la-reunion and the latitude is in the south, −21 degrees.
    file.write("[prefs]\r\nr\xE9gion=la-reunion\r\nlatitude\xB0=-21\r\nlatitude'=0\r\n");
    file.close();
    At(QDate(2026, 12, 13));
    TrayController tray(m_file);
    tray.menu()->findChild<QAction*>("calendarAction")->trigger();
    ASSERT_TRUE(testing::WaitFor([] { return MonthCalendarWindow::instance() != nullptr; }));
    MonthCalendarWindow* calendar = MonthCalendarWindow::instance();
    // 20 December carries the holiday of that region.
    EXPECT_EQ(calendar->marksOf(QDate(2026, 12, 20)).holidays,
              QStringList{"Abolition de l'esclavage"});
    ASSERT_EQ(calendar->marksOf(QDate(2026, 12, 21)).instants.size(), 1);
    // At a southern latitude the December solstice is named the summer solstice.
    EXPECT_EQ(calendar->marksOf(QDate(2026, 12, 21)).instants[0].name, "Solstice d'été");
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join('\n').toStdString();
    calendar->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A greyed-out entry would stop the access key it shares ("C&alculette" and "&Aide").
TEST_F(TrayProgram, EveryEntryStaysEnabledOnADesktopWithoutItsPrograms) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // PATH names a folder that does not exist, so the session has no outside programs to find.
    env.insert("PATH", m_dir.filePath("no-programs"));
    platform::SetSessionEnvironment(env);
    TrayController tray(m_file);
    emit tray.menu()->aboutToShow();
    // Every action is checked, separators included.
    for (QAction* action : tray.menu()->actions()) {
        SCOPED_TRACE(action->objectName().toStdString());
        EXPECT_TRUE(action->isEnabled());
    }
    platform::ResetSessionEnvironment();
}

// Kept from start-up, where they would slow the icon's arrival: they come with the first command.
TEST_F(TrayProgram, QtsFrenchAndTheWindowIconComeWithTheFirstCommand) {
    TrayController tray(m_file);
    tray.menu()->action(TrayMenu::Command::About)->trigger();
    ASSERT_TRUE(testing::WaitFor([] {
        return QCoreApplication::translate("QPlatformTheme", "Cancel") == "Annuler" &&
               !QApplication::windowIcon().isNull();
    }));
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != &tray)
            window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(TrayProgram, SessionEndRegistersTheRestartAtTheNextLogon) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", m_dir.filePath("config"));
    platform::SetSessionEnvironment(env);
    {
        TrayController tray(m_file);
        tray.onSessionEnding();
    }
    platform::ResetSessionEnvironment();
    QFile entry(m_dir.filePath("config/autostart/almanix.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    EXPECT_TRUE(
        entry.readAll().contains(QFile::encodeName(QCoreApplication::applicationFilePath())));
    EXPECT_TRUE(QFile::exists(m_dir.filePath("almanix.ini")));
}

TEST(FrenchUi, QtsOwnTextsAreFrenchAndNumbersUseThePoint) {
    // Needs the system's Qt French translation, as the failure message says.
    ASSERT_TRUE(InstallFrenchTranslation(*QCoreApplication::instance()))
        << "Qt's French translation (qt6-translations-l10n) is missing";
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Annuler");
    // After this, C formatting uses a point for decimals, as "6.50" shows.
    UsePointForNumbers();
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", 6.5);
    EXPECT_STREQ(text, "6.50");
}

TEST(TrayDate, MsecsToNextMidnightInLocalTime) {
    const QDateTime now(QDate(2026, 6, 10), QTime(23, 0));
    EXPECT_EQ(MsecsToNextMidnight(now), 3600 * 1000);
    // At exactly midnight, the next midnight is a full day away, not zero.
    EXPECT_EQ(MsecsToNextMidnight(QDateTime(QDate(2026, 6, 10), QTime(0, 0))), 86400 * 1000);
    EXPECT_EQ(MsecsToNextMidnight(QDateTime(QDate(2026, 6, 10), QTime(23, 59, 59, 999))), 1);
    // 28 February gives index 27, the day minus one.
    EXPECT_EQ(TrayIconIndex(QDate(2026, 2, 28)), 27);
    EXPECT_EQ(TrayHint(QDate(2026, 2, 28)), "Almanix : " + ShortDate(QDate(2026, 2, 28)));
}

TEST(TrayDate, DaysOfTwentyThreeAndTwentyFiveHours) {
    testing::ScopedTimeZone zone("Europe/Paris");
    const qint64 hour = 3600 * 1000;
    // In Paris, 29 March 2026 loses an hour and 25 October 2026 gains one. From 3:00 on the short
    // day, which comes right after the jump, 21 real hours remain until midnight.
    EXPECT_EQ(MsecsToNextMidnight(QDateTime(QDate(2026, 3, 29), QTime(0, 0))), 23 * hour);
    EXPECT_EQ(MsecsToNextMidnight(QDateTime(QDate(2026, 10, 25), QTime(0, 0))), 25 * hour);
    EXPECT_EQ(MsecsToNextMidnight(QDateTime(QDate(2026, 3, 29), QTime(3, 0))), 21 * hour);
}

} // namespace
} // namespace almanix
