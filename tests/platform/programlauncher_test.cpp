// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/programlauncher.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/sessionenvironment.h"
#include "support/testsupport.h"

namespace almanix::platform {
namespace {

using almanix::testing::ArgvRecorderScript;
using almanix::testing::ReadRecordedArgv;
using almanix::testing::WaitFor;
using almanix::testing::WriteExecutable;

class ProgramLauncher : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_root.isValid());
        ASSERT_TRUE(QDir(m_root.path()).mkpath(QStringLiteral("first")));
        ASSERT_TRUE(QDir(m_root.path()).mkpath(QStringLiteral("second")));
    }
    void TearDown() override {
        ResetSessionEnvironment();
        SetProgramStarter({});
    }

    QString dir(const QString& name) const { return m_root.filePath(name); }
    void program(const QString& folder, const QString& name) {
        ASSERT_TRUE(WriteExecutable(dir(folder) + u'/' + name, "#!/bin/sh\nexit 0\n"));
    }
    QString path() const {
        return dir(QStringLiteral("first")) + u':' + dir(QStringLiteral("second"));
    }
    void usePath(const QString& value) {
        QProcessEnvironment env;
        env.insert(QStringLiteral("PATH"), value);
        env.insert(QStringLiteral("HOME"), m_root.path());
        SetSessionEnvironment(env);
    }

    QTemporaryDir m_root;
};

TEST_F(ProgramLauncher, TheJobsListOrderWinsOverThePathOrder) {
    // kcalc comes first on PATH, but gnome-calculator comes first in the calculator list.
    program(QStringLiteral("first"), QStringLiteral("kcalc"));
    program(QStringLiteral("second"), QStringLiteral("gnome-calculator"));
    const auto found = FindProgram(QuickProgram::Calculator, path());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->program, dir(QStringLiteral("second")) + QStringLiteral("/gnome-calculator"));
    EXPECT_TRUE(found->arguments.isEmpty());
}

TEST_F(ProgramLauncher, TheFirstPathFolderWinsForOneProgram) {
    program(QStringLiteral("first"), QStringLiteral("mousepad"));
    program(QStringLiteral("second"), QStringLiteral("mousepad"));
    const auto found = FindProgram(QuickProgram::TextEditor, path());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->program, dir(QStringLiteral("first")) + QStringLiteral("/mousepad"));
}

TEST_F(ProgramLauncher, FixedArgumentsComeWithTheProgramFound) {
    struct Case {
        QString name;
        QStringList arguments;
    };
    const Case cases[] = {
        {QStringLiteral("gnome-control-center"), {QStringLiteral("datetime")}},
        {QStringLiteral("systemsettings"), {QStringLiteral("kcm_clock")}},
        {QStringLiteral("kcmshell6"), {QStringLiteral("kcm_clock")}},
        {QStringLiteral("kcmshell5"), {QStringLiteral("clock")}},
    };
    for (const Case& c : cases) {
        QTemporaryDir only;
        ASSERT_TRUE(WriteExecutable(only.filePath(c.name), "#!/bin/sh\n"));
        const auto found = FindProgram(QuickProgram::DateTimeSettings, only.path());
        ASSERT_TRUE(found) << c.name.toStdString();
        EXPECT_EQ(found->program, only.filePath(c.name));
        EXPECT_EQ(found->arguments, c.arguments) << c.name.toStdString();
    }
}

TEST_F(ProgramLauncher, WhatIsNotAnExecutableFileOnAnAbsoluteFolderIsNotFound) {
    // Not executable, a folder of the same name, and a real program behind a relative entry.
    QFile plain(dir(QStringLiteral("first")) + QStringLiteral("/gedit"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    ASSERT_TRUE(QDir(dir(QStringLiteral("first"))).mkdir(QStringLiteral("kate")));
    program(QStringLiteral("second"), QStringLiteral("xed"));
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_root.path()));
    EXPECT_FALSE(FindProgram(QuickProgram::TextEditor,
                             dir(QStringLiteral("first")) + QStringLiteral(":second:")));
    QDir::setCurrent(before);
    EXPECT_TRUE(FindProgram(QuickProgram::TextEditor, path()));
}

TEST_F(ProgramLauncher, NoProgramOnPathDisablesTheItemAndStartsNothing) {
    program(QStringLiteral("first"), QStringLiteral("kcalc"));
    usePath(path());
    int started = 0;
    SetProgramStarter([&](const ProgramLaunch&) { return ++started > 0; });

    EXPECT_TRUE(IsAvailable(QuickProgram::Calculator));
    EXPECT_FALSE(IsAvailable(QuickProgram::TextEditor));
    EXPECT_FALSE(IsAvailable(QuickProgram::DateTimeSettings));
    Start(QuickProgram::TextEditor);
    EXPECT_EQ(started, 0);
    Start(QuickProgram::Calculator);
    EXPECT_EQ(started, 1);

    usePath(QString());
    EXPECT_FALSE(IsAvailable(QuickProgram::Calculator));
}

TEST_F(ProgramLauncher, StartsTheProgramWithItsArgumentsAndNoShell) {
    // A folder name that a shell would split, expand and run commands from.
    const QString hostile = QStringLiteral("bin dir;touch pwned $(touch pwned2) `id` 'q' \"dq\"");
    ASSERT_TRUE(QDir(m_root.path()).mkpath(hostile));
    const QString program = m_root.filePath(hostile) + QStringLiteral("/gnome-control-center");
    ASSERT_TRUE(WriteExecutable(program, ArgvRecorderScript()));
    const QString log = m_root.filePath(QStringLiteral("argv.log"));

    QProcessEnvironment env;
    env.insert(QStringLiteral("PATH"), m_root.filePath(hostile) + QStringLiteral(":/usr/bin:/bin"));
    env.insert(QStringLiteral("HOME"), m_root.path());
    env.insert(QStringLiteral("ALMANIX_TEST_LOG"), log);
    SetSessionEnvironment(env);

    Start(QuickProgram::DateTimeSettings);
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(log); }));
    EXPECT_EQ(ReadRecordedArgv(log), QStringList({program, QStringLiteral("datetime")}));
    EXPECT_FALSE(QFile::exists(m_root.filePath(QStringLiteral("pwned"))));
    EXPECT_FALSE(QFile::exists(m_root.filePath(QStringLiteral("pwned2"))));
}

} // namespace
} // namespace almanix::platform
