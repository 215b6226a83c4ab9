#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLocale>
#include <QMenu>
#include <QProcessEnvironment>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QTimer>
#include <cstdio>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/frenchui.h"
#include "app/mainform.h"
#include "app/traydate.h"
#include "app/traymenu.h"
#include "platform/clock.h"
#include "platform/errorbox.h"
#include "platform/sessionenvironment.h"
#include "settings/preferences.h"

namespace almanix {
namespace {

void EnsureApplication() {
    if (!QApplication::instance()) {
        static int argc = 1;
        static char name[] = "tray_test";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
}

QString ShortDate(QDate d) {
    return QLocale::system().toString(d, QLocale::ShortFormat);
}

void RunEventsFor(int msecs) {
    QEventLoop loop;
    QTimer::singleShot(msecs, &loop, &QEventLoop::quit);
    loop.exec();
}

// A main form on an injected clock, with its almanix.ini in a temporary folder and the error
// boxes collected.
class TrayForm : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureApplication(); }

    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        setAppClock(&clock_);
        platform::SetErrorBox([this](QWidget*, const QString& m) { errors_.append(m); });
    }
    void TearDown() override {
        platform::SetErrorBox({});
        setAppClock(nullptr);
    }
    void At(QDate d, QTime t = QTime(10, 0)) { clock_.set(QDateTime(d, t)); }

    QTemporaryDir dir_;
    const PreferencesFile file_{dir_.filePath("almanix.ini").toStdString()};
    FixedClock clock_{QDateTime(QDate(2026, 3, 1), QTime(10, 0))};
    QStringList errors_;
};

TEST_F(TrayForm, IconAndHintFollowTheInjectedClock) {
    At(QDate(2026, 3, 1));
    {
        TForm1 form(file_);
        EXPECT_EQ(form.IconIndex(), 0);
        EXPECT_EQ(form.Hint(), "Almanix : " + ShortDate(QDate(2026, 3, 1)));
        EXPECT_FALSE(form.CoolTrayIcon1()->icon().isNull());
    }
    At(QDate(2026, 1, 31));
    TForm1 form(file_);
    EXPECT_EQ(form.IconIndex(), 30);

    // The clock is set to the 15th: the icon follows and the hint shows the date alone.
    At(QDate(2026, 1, 15), QTime(8, 30));
    form.WMTimeChange();
    EXPECT_EQ(form.IconIndex(), 14);
    EXPECT_EQ(form.Hint(), ShortDate(QDate(2026, 1, 15)));
    EXPECT_TRUE(errors_.isEmpty());
}

TEST_F(TrayForm, MidnightTurnsTheIconOverAndArmsTheNextDay) {
    At(QDate(2026, 1, 31), QTime(23, 59, 59, 800));
    TForm1 form(file_);
    EXPECT_EQ(form.IconIndex(), 30);
    ASSERT_TRUE(form.MidnightTimer()->isActive());
    EXPECT_LE(form.MidnightTimer()->remainingTime(), 200);

    At(QDate(2026, 2, 1), QTime(0, 0, 0, 1));
    RunEventsFor(400);
    EXPECT_EQ(form.IconIndex(), 0);
    EXPECT_EQ(form.Hint(), ShortDate(QDate(2026, 2, 1)));
    ASSERT_TRUE(form.MidnightTimer()->isActive());
    EXPECT_NEAR(form.MidnightTimer()->remainingTime(), 86400000 - 1, 1000);
}

TEST_F(TrayForm, ABadRateIsReportedAndEverythingElseStillSet) {
    QFile file(dir_.filePath("almanix.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[prefs]\r\nvaleur=abc\r\nville=Lyon\r\nlatitude\xB0=45\r\n");
    file.close();
    At(QDate(2026, 3, 31));
    TForm1 form(file_);
    EXPECT_EQ(errors_, QStringList{"'abc' n'est pas une valeur en virgule flottante correcte"});
    EXPECT_EQ(form.IconIndex(), 30);
    EXPECT_TRUE(form.Hint().startsWith("Almanix : "));
    EXPECT_EQ(form.preferences().ville, "Lyon");
    EXPECT_EQ(form.preferences().position.latitudeDeg, 45);
    EXPECT_DOUBLE_EQ(form.preferences().valeur, 6.55957);
}

// A pipe in place of the file: the icon still comes up, the problem is told in the error box
// with the others of the file, and the pipe is not replaced at exit.
TEST_F(TrayForm, AFileThatIsNotReadIsReportedAndKept) {
    const QString path = dir_.filePath("almanix.ini");
    ASSERT_EQ(::mkfifo(QFile::encodeName(path), 0600), 0);
    ::alarm(20); // a blocking read ends the test instead of hanging it
    {
        TForm1 form(file_);
        EXPECT_FALSE(form.CoolTrayIcon1()->icon().isNull());
        EXPECT_EQ(form.preferences().ville, "Paris");
    }
    ::alarm(0);
    EXPECT_EQ(errors_, QStringList{"Impossible de lire " + path +
                                   " : ce n'est pas un fichier ordinaire ; les réglages par "
                                   "défaut sont utilisés"});
    struct stat entry {};
    ASSERT_EQ(::lstat(QFile::encodeName(path), &entry), 0);
    EXPECT_TRUE(S_ISFIFO(entry.st_mode));

    errors_.clear();
    ASSERT_TRUE(QFile::remove(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[prefs]\r\nvaleur=-1\r\nlatitude\xB0=1000\r\nville=Lyon\r\n");
    file.close();
    TForm1 form(file_);
    EXPECT_EQ(errors_, QStringList{"'-1' n'est pas un taux correct : le taux doit être un nombre "
                                   "positif\nPosition hors limites dans " +
                                   path +
                                   " (latitude 1000° 50', longitude -2° 20') : la position de "
                                   "Paris est utilisée"});
    EXPECT_EQ(form.preferences().position.latitudeDeg, 48);
    EXPECT_EQ(form.preferences().ville, "Lyon");
}

TEST_F(TrayForm, AFailedSaveAtExitIsReported) {
    QFile blocker(dir_.filePath("plain-file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString path = dir_.filePath("plain-file/almanix.ini");
    { TForm1 form(PreferencesFile{path.toStdString()}); }
    EXPECT_EQ(errors_, QStringList{"Impossible d'écrire dans " + path});
}

TEST_F(TrayForm, TheMenuHasItsEntriesInOrder) {
    TForm1 form(file_);
    emit form.PopupMenu1()->aboutToShow(); // the icons come with the first opening
    const QList<QAction*> actions = form.PopupMenu1()->actions();
    const QStringList names = {"Horloge1",
                               "Calendrier1",
                               "Jour1",
                               "Calculette1",
                               "Euro1",
                               "BlocNotes1",
                               "Minimiserfentres1",
                               "Mmoire1",
                               "N2",
                               "Options1",
                               "Infos1",
                               "Aide1",
                               "N1",
                               "Qui1"};
    const QStringList captions = {"&Horloge", "&Calendrier", "E&phéméride",         "C&alculette",
                                  "&Euro",    "&Bloc-Notes", "&Minimiser fenêtres", "Mém&oire",
                                  "",         "&Options",    "Almanix &Infos",      "&Aide",
                                  "",         "&Quitter"};
    ASSERT_EQ(actions.size(), names.size());
    for (qsizetype i = 0; i < actions.size(); ++i) {
        SCOPED_TRACE(names[i].toStdString());
        EXPECT_EQ(actions[i]->objectName(), names[i]);
        EXPECT_EQ(actions[i]->isSeparator(), captions[i].isEmpty());
        if (!actions[i]->isSeparator()) {
            EXPECT_EQ(actions[i]->text(), captions[i]);
            EXPECT_FALSE(actions[i]->icon().isNull());
        }
    }
    EXPECT_EQ(form.CoolTrayIcon1()->contextMenu(), form.PopupMenu1());
}

TEST_F(TrayForm, SessionEndRegistersTheRestartAtTheNextLogon) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", dir_.filePath("config"));
    platform::SetSessionEnvironment(env);
    {
        TForm1 form(file_);
        form.WMEndSession();
    }
    platform::ResetSessionEnvironment();
    QFile entry(dir_.filePath("config/autostart/almanix.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    EXPECT_TRUE(
        entry.readAll().contains(QFile::encodeName(QCoreApplication::applicationFilePath())));
    EXPECT_TRUE(QFile::exists(dir_.filePath("almanix.ini")));
}

TEST(FrenchUi, QtsOwnTextsAreFrenchAndNumbersUseThePoint) {
    EnsureApplication();
    ASSERT_TRUE(InstallFrenchTranslation(*QCoreApplication::instance()))
        << "Qt's French translation (qt6-translations-l10n) is missing";
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Annuler");
    UsePointForNumbers();
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", 6.5);
    EXPECT_STREQ(text, "6.50");
}

TEST(TrayDate, MsecsToNextMidnightInLocalTime) {
    const QDateTime now(QDate(2026, 6, 10), QTime(23, 0));
    EXPECT_EQ(MsecsToNextMidnight(now), 3600 * 1000);
    EXPECT_EQ(MsecsToNextMidnight(QDateTime(QDate(2026, 6, 10), QTime(0, 0))), 86400 * 1000);
    EXPECT_EQ(MsecsToNextMidnight(QDateTime(QDate(2026, 6, 10), QTime(23, 59, 59, 999))), 1);
    EXPECT_EQ(TrayIconIndex(QDate(2026, 2, 28)), 27);
    EXPECT_EQ(TrayHint(QDate(2026, 2, 28), false), ShortDate(QDate(2026, 2, 28)));
}

TEST(TrayDate, DaysOfTwentyThreeAndTwentyFiveHours) {
    const QByteArray saved = qgetenv("TZ");
    qputenv("TZ", "Europe/Paris");
    tzset();
    const qint64 hour = 3600 * 1000;
    EXPECT_EQ(MsecsToNextMidnight(QDateTime(QDate(2026, 3, 29), QTime(0, 0))), 23 * hour);
    EXPECT_EQ(MsecsToNextMidnight(QDateTime(QDate(2026, 10, 25), QTime(0, 0))), 25 * hour);
    EXPECT_EQ(MsecsToNextMidnight(QDateTime(QDate(2026, 3, 29), QTime(3, 0))), 21 * hour);
    if (saved.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", saved);
    tzset();
}

} // namespace
} // namespace almanix
