// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/quicklaunch.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/programlauncher.h"
#include "platform/sessionenvironment.h"

namespace almanix {
namespace {

void EnsureApplication() {
    if (!QApplication::instance()) {
        static int argc = 1;
        static char name[] = "quicklaunch_test";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
}

// A PATH holding only the programs the test puts there; the starts are recorded.
class Launchers : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApplication();
        ASSERT_TRUE(m_dir.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PATH"), m_dir.path());
        platform::SetSessionEnvironment(env);
        platform::SetProgramStarter([this](const platform::ProgramLaunch& launch) {
            m_started << launch.program;
            return true;
        });
    }
    void TearDown() override {
        platform::SetProgramStarter({});
        platform::ResetSessionEnvironment();
    }

    void Install(const QString& name) {
        QFile file(m_dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    QTemporaryDir m_dir;
    QStringList m_started;
};

TEST_F(Launchers, NoProgramOfTheListGivesABoxNamingThemAll) {
    const struct {
        platform::QuickProgram job;
        const char* text;
    } cases[] = {
        {platform::QuickProgram::Calculator,
         "Aucune calculatrice n'est installée.\nProgrammes cherchés : gnome-calculator, kcalc, "
         "galculator, mate-calc, qalculate-gtk, xcalc."},
        {platform::QuickProgram::TextEditor,
         "Aucun éditeur de texte n'est installé.\nProgrammes cherchés : gnome-text-editor, "
         "gedit, kate, kwrite, mousepad, pluma, xed, featherpad."},
        {platform::QuickProgram::DateTimeSettings,
         "Aucun programme de réglage de la date et de l'heure n'est installé.\nProgrammes "
         "cherchés : gnome-control-center, systemsettings, kcmshell6, kcmshell5, "
         "cinnamon-settings, time-admin."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QPointer<QMessageBox> box = LaunchQuickProgram(c.job, nullptr);
        ASSERT_FALSE(box.isNull());
        EXPECT_EQ(box->text(), QString::fromUtf8(c.text));
        EXPECT_TRUE(box->isVisible());
        // Asked again: the same box, not a second one.
        EXPECT_EQ(LaunchQuickProgram(c.job, nullptr), box.data());
        box->close();
    }
    EXPECT_TRUE(m_started.isEmpty());
}

TEST_F(Launchers, AnInstalledProgramIsStartedWithoutABox) {
    Install(QStringLiteral("mate-calc"));
    EXPECT_EQ(LaunchQuickProgram(platform::QuickProgram::Calculator, nullptr), nullptr);
    EXPECT_EQ(m_started, QStringList{m_dir.filePath("mate-calc")});
}

} // namespace
} // namespace almanix
