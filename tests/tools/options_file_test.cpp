// SPDX-License-Identifier: GPL-3.0-or-later
// The options dialog through the real preferences file.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include "settings/preferences.h"
#include "support/errorbox_recorder.h"
#include "support/full_disk.h"
#include "tools/optionsdialog.h"

namespace almanix {
namespace {

// Drives the real options dialog with a scripted user and checks both the raw bytes that reach the
// preferences file and what LoadPreferences reads back from it. Each test hands Run a callback
// that is queued on the event loop, so it acts on the dialog once OptionsDialog::run has it on
// screen. The callback must press OK or Cancel to end the run. m_prefs is the in-memory state the
// dialog edits, and settingsFile points at a file inside a fresh temporary directory, so every
// test starts with no file unless it writes one first.
class OptionsFile : public ::testing::Test {
protected:
    // Opens the dialog with the user's part played by `user`.
    bool Run(std::function<void(QWidget*)> user) {
        // A zero-delay timer fires only once control reaches an event loop, here the dialog's own,
        // so activeModalWidget is the options dialog by the time the callback runs.
        QTimer::singleShot(0, [user] { user(QApplication::activeModalWidget()); });
        // The tests expect true after OK and false after Cancel.
        return OptionsDialog::run(m_prefs, settingsFile);
    }
    static void Set(QWidget* dialog, const char* name, const QString& text) {
        // findChild is dereferenced as is, so the name must match a widget's objectName exactly.
        dialog->findChild<QLineEdit*>(QString::fromLatin1(name))->setText(text);
    }
    static void Click(QWidget* dialog, const char* name) {
        QTest::mouseClick(dialog->findChild<QPushButton*>(QString::fromLatin1(name)),
                          Qt::LeftButton);
    }
    QByteArray FileText() const {
        // A missing file and an empty one both give an empty array, which the tests never need to
        // tell apart.
        QFile file(m_path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Declaration order is initialisation order: m_path needs m_dir, and settingsFile needs
    // m_path.
    QTemporaryDir m_dir;
    QString m_path = m_dir.filePath(QStringLiteral("almanix.ini"));
    PreferencesFile settingsFile{m_path.toStdString()};
    Preferences m_prefs;
};

TEST_F(OptionsFile, OkWritesWhatWasTypedAndTheLoaderReadsItBack) {
    ASSERT_TRUE(Run([](QWidget* dialog) {
        // A decimal comma is typed here, yet the file must hold a point: "7,5" is written as
        // valeur=7.5.
        Set(dialog, "rateField", QStringLiteral("7,5"));
        Set(dialog, "cityField", QStringLiteral("Sydney"));
        dialog->findChild<QSpinBox*>(QStringLiteral("latitudeDegreesSpin"))->setValue(-33);
        dialog->findChild<QSpinBox*>(QStringLiteral("latitudeMinutesSpin"))->setValue(52);
        Click(dialog, "okButton");
    }));
    const QByteArray text = FileText();
    EXPECT_TRUE(text.contains("valeur=7.5")) << text.toStdString();
    const LoadedPreferences read = LoadPreferences(settingsFile);
    EXPECT_TRUE(read.problems.empty());
    EXPECT_EQ(read.preferences.valeur, 7.5);
    EXPECT_EQ(read.preferences.position.latitudeDeg, -33);
    EXPECT_EQ(read.preferences.position.latitudeMin, 52);
    EXPECT_EQ(read.preferences.ville, "Sydney");
}

// The region chosen reaches the file under its French name, the loader reads it back and the
// next opening shows it.
TEST_F(OptionsFile, RegionGoesToTheFileAndComesBack) {
    // Builds one user callback per region. The captured pointer is to a string literal, which
    // lives for the whole program.
    const auto choose = [](const char* region) {
        return [region](QWidget* dialog) {
            dialog->findChild<QComboBox*>(QStringLiteral("regionCombo"))
                ->setCurrentText(QString::fromUtf8(region));
            Click(dialog, "okButton");
        };
    };
    ASSERT_TRUE(Run(choose("La Réunion")));
    // The source literal is UTF-8, but the file is expected to hold é as the single byte \xE9,
    // with CRLF line ends.
    EXPECT_TRUE(FileText().contains("r\xE9gion=La R\xE9union\r\n")) << FileText().toStdString();
    LoadedPreferences read = LoadPreferences(settingsFile);
    EXPECT_TRUE(read.problems.empty());
    EXPECT_EQ(read.preferences.region, Region::LaReunion);

    // Feeding back what was read makes the second opening start from the file's content.
    m_prefs = read.preferences;
    QString shown;
    ASSERT_TRUE(Run([&shown, &choose](QWidget* dialog) {
        // Read before choosing anew, so this is what the dialog opened with.
        shown = dialog->findChild<QComboBox*>(QStringLiteral("regionCombo"))->currentText();
        choose("Métropole")(dialog);
    }));
    EXPECT_EQ(shown, QStringLiteral("La Réunion"));
    // Once in the file, the key stays, now with the default.
    EXPECT_TRUE(FileText().contains("r\xE9gion=M\xE9tropole\r\n")) << FileText().toStdString();
    read = LoadPreferences(settingsFile);
    EXPECT_EQ(read.preferences.region, Region::Metropole);
}

// Less than a degree east of Greenwich (Tours, 0° 42' E): the sign on the minutes is written
// and read back, not refused at the next start.
TEST_F(OptionsFile, APlaceLessThanADegreeEastComesBackWhole) {
    ASSERT_TRUE(Run([](QWidget* dialog) {
        // At zero degrees the sign cannot sit on the degrees, so the minutes carry it: -42 means
        // 42' east.
        dialog->findChild<QSpinBox*>(QStringLiteral("longitudeDegreesSpin"))->setValue(0);
        dialog->findChild<QSpinBox*>(QStringLiteral("longitudeMinutesSpin"))->setValue(-42);
        Click(dialog, "okButton");
    }));
    EXPECT_TRUE(FileText().contains("longitude'=-42")) << FileText().toStdString();
    const LoadedPreferences read = LoadPreferences(settingsFile);
    EXPECT_TRUE(read.problems.empty());
    // The 48 and 50 are the latitude the default Preferences held, since this callback never
    // touches latitude.
    EXPECT_EQ(read.preferences.position, (Position{48, 50, 0, -42}));
}

// The disk takes nothing more when OK is pressed: the error box tells it and the old file
// stays whole, with nothing left beside it.
TEST_F(OptionsFile, AFullDiskIsShownAndKeepsTheOldFile) {
    // An existing file whose bytes must come out of the failed save unchanged.
    const QByteArray old = "[m_prefs]\r\nvaleur=7\r\nville=Lyon\r\n";
    {
        QFile file(m_path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    // A snapshot of the folder, to show afterwards that no temporary or partial file was left
    // beside the old one.
    const auto entries = testing::FolderEntries(m_dir.path().toStdString());
    testing::ErrorBoxRecorder boxes;
    // Kept optional so the size limit starts only inside the callback, after the dialog has
    // opened, and ends with reset.
    std::optional<testing::FileSizeLimit> limit;
    ASSERT_TRUE(Run([&limit](QWidget* dialog) {
        Set(dialog, "cityField", QStringLiteral("Nantes"));
        limit.emplace(0); // from here on, as the dialog closes
        Click(dialog, "okButton");
    }));
    // Lifted before the checks so FileText and FolderEntries run without the limit.
    limit.reset();
    EXPECT_EQ(boxes.messages(),
              QStringList{"Impossible d'écrire dans " + m_path + " : taille de fichier limitée"});
    EXPECT_EQ(FileText(), old);
    EXPECT_EQ(testing::FolderEntries(m_dir.path().toStdString()), entries);
    EXPECT_EQ(m_prefs.ville, "Nantes"); // what was accepted stays for this run
}

// The "Rappels" page: what is chosen reaches the file and comes back at the next opening.
TEST_F(OptionsFile, RemindersGoToTheFileAndComeBack) {
    ASSERT_TRUE(Run([](QWidget* dialog) {
        dialog->findChild<QTimeEdit*>(QStringLiteral("reminderTimeField"))->setTime(QTime(7, 30));
        // Spaces around names are trimmed and empty entries dropped: " Lucie,  Marc ,, " becomes
        // "Lucie,Marc" in the file.
        Set(dialog, "reminderNamesField", QStringLiteral(" Lucie,  Marc ,, "));
        dialog->findChild<QCheckBox*>(QStringLiteral("reminderHolidayEveCheck"))->setChecked(false);
        dialog->findChild<QCheckBox*>(QStringLiteral("reminderSkyEventsCheck"))->setChecked(true);
        dialog->findChild<QSpinBox*>(QStringLiteral("reminderSunsetMinutesSpin"))->setValue(30);
        Click(dialog, "okButton");
    }));
    const QByteArray text = FileText();
    // Times are written zero-padded as HH:MM and booleans as 0 or 1.
    for (const char* line : {"rappel_heure=07:30\r\n", "prenoms=Lucie,Marc\r\n",
                             "rappel_ferie=0\r\n", "rappel_coucher=30\r\n", "rappel_lune=1\r\n"})
        EXPECT_TRUE(text.contains(line)) << line << " in " << text.toStdString();
    EXPECT_FALSE(text.contains("rappel_heure_doree")) << text.toStdString(); // still the default
    const LoadedPreferences read = LoadPreferences(settingsFile);
    EXPECT_TRUE(read.problems.empty());
    // Starts from the ReminderOptions defaults. Only the fields changed in the dialog are set.
    ReminderOptions expected;
    expected.time = {7, 30};
    expected.names = {"Lucie", "Marc"};
    expected.holidayEve = false;
    expected.skyEvents = true;
    expected.minutesBeforeSunset = 30;
    EXPECT_EQ(read.preferences.reminders, expected);
    // The accepted values are also copied into the fixture's m_prefs, not only into the file.
    EXPECT_EQ(m_prefs.reminders, expected);

    QString names;
    int sunset = -1;
    QString golden;
    ASSERT_TRUE(Run([&](QWidget* dialog) {
        names = dialog->findChild<QLineEdit*>(QStringLiteral("reminderNamesField"))->text();
        auto* sunsetSpin =
            dialog->findChild<QSpinBox*>(QStringLiteral("reminderSunsetMinutesSpin"));
        sunset = sunsetSpin->value();
        // text() rather than value(): at its default this spin shows a word, "Aucun", instead of a
        // number.
        golden =
            dialog->findChild<QSpinBox*>(QStringLiteral("reminderGoldenHourMinutesSpin"))->text();
        Click(dialog, "okButton");
    }));
    // The second opening shows the names joined with a comma and a space, while the file keeps
    // them without spaces.
    EXPECT_EQ(names, "Lucie, Marc");
    EXPECT_EQ(sunset, 30);
    EXPECT_EQ(golden, "Aucun");
    EXPECT_EQ(LoadPreferences(settingsFile).preferences.reminders, expected);
}

// OK on the reminders' defaults adds none of their keys, and the file's other lines stay.
TEST_F(OptionsFile, TheRemindersDefaultsAreNotWrittenAndOtherLinesStay) {
    {
        QFile file(m_path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[prefs]\r\nville=Lyon\r\n[autre]\r\ncle=valeur\r\n");
    }
    // Loading first makes the dialog open on what the file holds, so pressing OK with no edits
    // must keep ville=Lyon and the foreign [autre] section.
    m_prefs = LoadPreferences(settingsFile).preferences;
    ASSERT_TRUE(Run([](QWidget* dialog) { Click(dialog, "okButton"); }));
    const QByteArray text = FileText();
    EXPECT_FALSE(text.contains("rappel")) << text.toStdString();
    EXPECT_FALSE(text.contains("prenoms")) << text.toStdString();
    EXPECT_TRUE(text.contains("[autre]\r\ncle=valeur\r\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("ville=Lyon\r\n")) << text.toStdString();
}

// Cancel must write nothing, even with a value typed, so the file that never existed is still
// absent.
TEST_F(OptionsFile, CancelLeavesNoFile) {
    EXPECT_FALSE(Run([](QWidget* dialog) {
        Set(dialog, "rateField", QStringLiteral("7"));
        Click(dialog, "cancelButton");
    }));
    EXPECT_FALSE(QFile::exists(m_path));
}

} // namespace
} // namespace almanix
