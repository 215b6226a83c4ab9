// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/reminderstate.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/sessionenvironment.h"
#include "support/full_disk.h"
#include "support/notafile.h"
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

TEST(ReminderState, TheWeekEitherSideOfTodayIsKeptTheOthersAreDropped) {
    QTemporaryDir dir;
    const QString path = dir.filePath("state/almanix/rappels"); // folders made as needed
    // A clock set two days ahead, then back: the days it passed through keep their keys.
    const std::set<std::string> keys{
        "2026-12-05 fete", "2026-12-06 coucher", "2026-12-13 fete", "2026-12-13 heure_doree",
        "2026-12-15 lune", "2026-12-20 ferie",   "2026-12-21 fete"};
    EXPECT_EQ(WriteReminderState(path, keys, QDate(2026, 12, 13)), "");
    EXPECT_EQ(Contents(path), "2026-12-06 coucher\n2026-12-13 fete\n2026-12-13 heure_doree\n"
                              "2026-12-15 lune\n2026-12-20 ferie\n");

    const ReminderStateRead read = ReadReminderState(path);
    EXPECT_EQ(read.keys, (std::set<std::string>{"2026-12-06 coucher", "2026-12-13 fete",
                                                "2026-12-13 heure_doree", "2026-12-15 lune",
                                                "2026-12-20 ferie"}));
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

namespace almanix::platform {
namespace {

// What a portable copy's folder may be: one that every user can write into.
class SharedFolder : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 01777), 0);
    }
    QString path(const char* name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// A link another user planted beside a portable copy's ini, pointing at a file of the user's:
// the file is neither read through it nor replaced.
TEST_F(SharedFolder, ALinkAnotherUserPlantedIsNeitherReadNorWrittenThrough) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "making a link another user owns needs root";
    const QString victim = path("victim");
    ASSERT_TRUE(Write(victim, "2026-12-13 fete\n"));
    ASSERT_TRUE(QFile::setPermissions(victim, QFile::ReadOwner | QFile::WriteOwner));
    const QString state = ReminderStatePath(path("almanix.ini"));
    ASSERT_EQ(state, path("almanix.rappels"));
    const QByteArray link = QFile::encodeName(state);
    ASSERT_EQ(::symlink(QFile::encodeName(victim).constData(), link.constData()), 0);
    ASSERT_EQ(::lchown(link.constData(), 65534, 65534), 0);

    const ReminderStateRead read = ReadReminderState(state);
    EXPECT_TRUE(read.keys.empty());
    EXPECT_TRUE(read.problem.contains("lien symbolique d'un autre utilisateur"))
        << read.problem.toStdString();
    const QString problem = WriteReminderState(state, {"2026-12-13 lune"}, QDate(2026, 12, 13));
    EXPECT_TRUE(problem.contains("ne peut être écrit (lien symbolique d'un autre utilisateur)"))
        << problem.toStdString();
    EXPECT_EQ(Contents(victim), "2026-12-13 fete\n");
    struct stat kept {};
    ASSERT_EQ(::stat(QFile::encodeName(victim).constData(), &kept), 0);
    EXPECT_EQ(kept.st_mode & 07777, 0600u);
    EXPECT_TRUE(QFileInfo(state).isSymLink());
}

// What is at the state file's place and not a file: the tray neither blocks on a pipe nor reads
// a device without end, and says so.
TEST_F(SharedFolder, PipesDevicesAndFoldersAreRefusedAtOnce) {
    const auto cases = almanix::testing::NotAFileCases();
    const QString state = path("almanix.rappels");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray name = QFile::encodeName(state);
        ASSERT_TRUE(c.make(name));
        const ReminderStateRead read = ReadReminderState(state);
        EXPECT_TRUE(read.keys.empty());
        EXPECT_TRUE(read.problem.contains("ce n'est pas un fichier ordinaire"))
            << read.problem.toStdString();
        EXPECT_NE(WriteReminderState(state, {"2026-12-13 fete"}, QDate(2026, 12, 13)), "");
        if (::rmdir(name.constData()) != 0)
            ::unlink(name.constData());
    }
}

// A full disk: the old file stays, and the write says why.
TEST(ReminderStateOnAFullDisk, TheOldFileIsKeptAndTheDiskSaidFull) {
    QTemporaryDir dir;
    const std::string folder = QFile::encodeName(dir.filePath("small")).toStdString();
    const testing::SmallTmpfs tmpfs(folder);
    if (!tmpfs.mounted())
        GTEST_SKIP() << "a small tmpfs needs root and mount()";
    const QString state = QFile::decodeName(QByteArray::fromStdString(folder)) + "/rappels";
    ASSERT_EQ(WriteReminderState(state, {"2026-12-13 fete"}, QDate(2026, 12, 13)), "");
    ASSERT_TRUE(tmpfs.Fill());
    const QString problem =
        WriteReminderState(state, {"2026-12-13 fete", "2026-12-13 lune"}, QDate(2026, 12, 13));
    EXPECT_TRUE(problem.contains("ne peut être écrit (disque plein)")) << problem.toStdString();
    EXPECT_EQ(Contents(state), "2026-12-13 fete\n");
    EXPECT_EQ(testing::FolderEntries(folder), (std::vector<std::string>{"filler", "rappels"}));
}

// A save killed between its write and its rename leaves a new file beside the state: the next
// save removes it once it is old enough not to be another copy's save under way.
TEST(ReminderState, LeftoversOfAnInterruptedSaveAreRemoved) {
    QTemporaryDir dir;
    const QString state = dir.filePath("rappels");
    const QString old = dir.filePath(".rappels.k3x9a"), young = dir.filePath(".rappels.q1w2");
    ASSERT_TRUE(Write(old, "2026-12-13 fe"));
    ASSERT_TRUE(Write(young, "2026-12-13 lu"));
    QFile oldFile(old);
    ASSERT_TRUE(oldFile.open(QIODevice::ReadWrite));
    ASSERT_TRUE(oldFile.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                    QFileDevice::FileModificationTime));
    oldFile.close();
    ASSERT_EQ(WriteReminderState(state, {"2026-12-13 fete"}, QDate(2026, 12, 13)), "");
    EXPECT_FALSE(QFileInfo::exists(old));
    EXPECT_TRUE(QFileInfo::exists(young));
}

} // namespace
} // namespace almanix::platform
