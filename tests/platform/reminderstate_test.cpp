// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/reminderstate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/sessionenvironment.h"
#include "support/scopedenvironment.h"

namespace almanix::platform {
namespace {

using testing::ScopedEnvironment;

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

bool Write(const QString& path, const QByteArray& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

TEST(ReminderStatePath, TheUsersIniKeepsItsStateInTheStateHome) {
    QProcessEnvironment env;
    env.insert("HOME", "/home/u");
    {
        ScopedEnvironment session(env);
        EXPECT_EQ(ReminderStatePath("/home/u/.config/almanix/almanix.ini"),
                  "/home/u/.local/state/almanix/rappels");
    }
    env.insert("XDG_STATE_HOME", "relative/state"); // ignored: not absolute
    env.insert("XDG_CONFIG_HOME", "/srv/config");
    {
        ScopedEnvironment session(env);
        EXPECT_EQ(ReminderStatePath("/srv/config/almanix/almanix.ini"),
                  "/home/u/.local/state/almanix/rappels");
    }
    env.insert("XDG_STATE_HOME", "/srv/state");
    ScopedEnvironment session(env);
    EXPECT_EQ(ReminderStatePath("/srv/config/almanix/almanix.ini"), "/srv/state/almanix/rappels");
}

TEST(ReminderStatePath, APortableCopyKeepsItsStateBesideItsIni) {
    QProcessEnvironment env;
    env.insert("HOME", "/home/u");
    env.insert("XDG_STATE_HOME", "/srv/state");
    ScopedEnvironment session(env);
    EXPECT_EQ(ReminderStatePath("/media/key/almanix/almanix.ini"),
              "/media/key/almanix/almanix.rappels");
    // The configuration home's other folders are not the user's own almanix folder.
    EXPECT_EQ(ReminderStatePath("/home/u/.config/almanix.ini"), "/home/u/.config/almanix.rappels");
}

TEST(ReminderState, TodaysAndYesterdaysKeysComeBackTheOthersAreDropped) {
    QTemporaryDir dir;
    const QString path = dir.filePath("state/almanix/rappels"); // folders made as needed
    const std::set<std::string> keys{"2026-12-11 fete", "2026-12-12 coucher", "2026-12-13 fete",
                                     "2026-12-13 heure_doree", "2027-01-05 ferie"};
    EXPECT_EQ(WriteReminderState(path, keys, QDate(2026, 12, 13)), "");
    EXPECT_EQ(Contents(path), "2026-12-12 coucher\n2026-12-13 fete\n2026-12-13 heure_doree\n");

    const ReminderStateRead read = ReadReminderState(path);
    EXPECT_EQ(read.keys, (std::set<std::string>{"2026-12-12 coucher", "2026-12-13 fete",
                                                "2026-12-13 heure_doree"}));
    EXPECT_EQ(read.problem, "");
}

TEST(ReminderState, NoFileIsNoKeyAndNoProblem) {
    QTemporaryDir dir;
    const ReminderStateRead read = ReadReminderState(dir.filePath("rappels"));
    EXPECT_TRUE(read.keys.empty());
    EXPECT_EQ(read.problem, "");
}

TEST(ReminderState, ACorruptFileIsSaidInFrenchAndItsGoodLinesKept) {
    QTemporaryDir dir;
    const QString path = dir.filePath("rappels");
    ASSERT_TRUE(Write(path, "2026-12-13 fete\r\n\x01\xff garbage\n2026-13-45 fete\n"
                            "2026-12-13 <b>\n2026-12-12 lune"));
    const ReminderStateRead read = ReadReminderState(path);
    EXPECT_EQ(read.keys, (std::set<std::string>{"2026-12-12 lune", "2026-12-13 fete"}));
    EXPECT_TRUE(read.problem.startsWith("Almanix : le fichier des rappels « "));
    EXPECT_TRUE(read.problem.contains("illisible")) << read.problem.toStdString();
    EXPECT_FALSE(read.problem.contains('\n'));

    // Far too long for the file: not read at all.
    ASSERT_TRUE(Write(path, QByteArray(100 * 1024, 'a')));
    EXPECT_TRUE(ReadReminderState(path).keys.empty());
    EXPECT_NE(ReadReminderState(path).problem, "");
}

TEST(ReminderState, AFileThatCannotBeReadOrWrittenIsSaidAndNothingElseIsTouched) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("rappels")); // a folder where the file should be
    const QString path = dir.filePath("rappels");
    EXPECT_NE(ReadReminderState(path).problem, "");
    const QString problem = WriteReminderState(path, {"2026-12-13 fete"}, QDate(2026, 12, 13));
    EXPECT_TRUE(problem.contains("ne peut être écrit")) << problem.toStdString();
    EXPECT_TRUE(QFileInfo(path).isDir());

    // An earlier file stays whole when the new one cannot be put in its place.
    const QString kept = dir.filePath("kept");
    ASSERT_TRUE(Write(kept, "2026-12-13 fete\n"));
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    if (!QFileInfo(dir.path()).isWritable()) { // root writes anyway
        EXPECT_NE(WriteReminderState(kept, {"2026-12-13 lune"}, QDate(2026, 12, 13)), "");
        EXPECT_EQ(Contents(kept), "2026-12-13 fete\n");
    }
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace
} // namespace almanix::platform
