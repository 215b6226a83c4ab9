// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/autostart.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

#include "platform/sessionenvironment.h"
#include "support/testsupport.h"

namespace almanix::platform {
namespace {

using almanix::testing::ArgvRecorderScript;
using almanix::testing::ReadRecordedArgv;
using almanix::testing::WaitFor;
using almanix::testing::WriteExecutable;

// Reads an Exec value back as a launcher does: the string escapes first, then %% and the
// quoting rule. Nothing when the value breaks a rule (a reserved character left unquoted, an
// unknown escape, a field code).
std::optional<QStringList> ParseExec(const QString& value) {
    QString unescaped;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != u'\\') {
            unescaped += value[i];
            continue;
        }
        if (++i == value.size())
            return std::nullopt;
        switch (value[i].unicode()) {
        case u's':
            unescaped += u' ';
            break;
        case u'n':
            unescaped += u'\n';
            break;
        case u't':
            unescaped += u'\t';
            break;
        case u'r':
            unescaped += u'\r';
            break;
        case u'\\':
            unescaped += u'\\';
            break;
        default:
            return std::nullopt;
        }
    }
    const QString reserved = QStringLiteral("\t\n\"'\\><~|&;$*?#()`");
    QStringList args;
    QString current;
    bool inArgument = false;
    bool quoted = false;
    for (qsizetype i = 0; i < unescaped.size(); ++i) {
        const QChar c = unescaped[i];
        if (c == u'%') {
            if (i + 1 == unescaped.size() || unescaped[i + 1] != u'%')
                return std::nullopt;
            ++i;
            current += u'%';
            inArgument = true;
        } else if (quoted) {
            if (c == u'"') {
                quoted = false;
            } else if (c == u'\\') {
                if (++i == unescaped.size() || !QStringLiteral("\"`$\\").contains(unescaped[i]))
                    return std::nullopt;
                current += unescaped[i];
            } else if (c == u'`' || c == u'$') {
                return std::nullopt; // must be escaped inside quotes
            } else {
                current += c;
            }
        } else if (c == u' ') {
            if (inArgument)
                args << current;
            current.clear();
            inArgument = false;
        } else if (c == u'"') {
            quoted = inArgument = true;
        } else if (reserved.contains(c)) {
            return std::nullopt;
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (quoted)
        return std::nullopt;
    if (inArgument)
        args << current;
    return args;
}

QString ExecLine(const QByteArray& entry) {
    for (const QByteArray& line : entry.split('\n'))
        if (line.startsWith("Exec="))
            return QString::fromUtf8(line.mid(5));
    return {};
}

// Folder names a path may hold and a launcher must not misread.
const QStringList kHostileNames = {
    QStringLiteral("plain"),
    QStringLiteral("with space"),
    QStringLiteral("dq\"uote"),
    QStringLiteral("sq'uote"),
    QStringLiteral("dollar$HOME${PATH}"),
    QStringLiteral("percent%f%%u%"),
    QStringLiteral("back\\slash\\"),
    QStringLiteral("back`id`tick"),
    QStringLiteral("semi;colon&amp|pipe>gt<lt"),
    QStringLiteral("glob*?#(x)~"),
    QStringLiteral("tab\there"),
    QStringLiteral("é accentué"),
};

TEST(AutostartEntry, ExecQuotingFollowsTheDesktopEntryRules) {
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("/usr/bin/almanix"), QStringLiteral("/usr/bin/almanix")},
        {QStringLiteral("/opt/my apps/almanix"), QStringLiteral("\"/opt/my apps/almanix\"")},
        {QStringLiteral("/tmp/a\"b"), QStringLiteral("\"/tmp/a\\\\\"b\"")},
        {QStringLiteral("/tmp/$HOME/x"), QStringLiteral("\"/tmp/\\\\$HOME/x\"")},
        {QStringLiteral("/tmp/100%/x"), QStringLiteral("/tmp/100%%/x")},
        {QStringLiteral("/tmp/a b%/x"), QStringLiteral("\"/tmp/a b%%/x\"")},
        {QStringLiteral("/tmp/a\\b"), QStringLiteral("\"/tmp/a\\\\\\\\b\"")},
        {QStringLiteral("/tmp/`id`"), QStringLiteral("\"/tmp/\\\\`id\\\\`\"")},
        {QStringLiteral("/tmp/it's"), QStringLiteral("\"/tmp/it's\"")},
    };
    for (const auto& [path, exec] : cases)
        EXPECT_EQ(DesktopExecArgument(path), exec) << path.toStdString();
}

TEST(AutostartEntry, ExecReadsBackAsExactlyTheExecutable) {
    for (const QString& name : kHostileNames) {
        const QString path = QStringLiteral("/opt/") + name + QStringLiteral("/almanix");
        const QByteArray entry = AutostartEntryText(path);
        ASSERT_FALSE(entry.isEmpty()) << name.toStdString();
        EXPECT_EQ(ParseExec(ExecLine(entry)), QStringList{path}) << name.toStdString();
    }
    const QString all =
        QStringLiteral("/opt/") + kHostileNames.join(u'/') + QStringLiteral("/new\nline/almanix");
    EXPECT_EQ(ParseExec(ExecLine(AutostartEntryText(all))), QStringList{all});
}

TEST(AutostartEntry, PathsADesktopEntryCannotHoldAreRefused) {
    EXPECT_TRUE(AutostartEntryText(QString()).isEmpty());
    EXPECT_TRUE(AutostartEntryText(QStringLiteral("/opt/bell\a/almanix")).isEmpty());
    QTemporaryDir config;
    QString error;
    EXPECT_EQ(WriteAutostartEntry(config.filePath(QStringLiteral("almanix.desktop")),
                                  QStringLiteral("/opt/esc\x1b/almanix"), &error),
              AutostartWrite::Failed);
    EXPECT_TRUE(error.startsWith(QStringLiteral("Le chemin du programme"))) << error.toStdString();
}

class AutostartFiles : public ::testing::Test {
protected:
    void SetUp() override {
        almanix::testing::TestApplication(); // the executable's path comes from it
        ASSERT_TRUE(m_home.isValid());
        QProcessEnvironment env;
        env.insert(QStringLiteral("HOME"), m_home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
        SetSessionEnvironment(env);
        m_entry = m_home.filePath(QStringLiteral("config/autostart/almanix.desktop"));
    }
    void TearDown() override { ResetSessionEnvironment(); }

    QByteArray read() const {
        QFile file(m_entry);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void writeForeign(const QByteArray& text) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(m_entry).absolutePath()));
        QFile file(m_entry);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QTemporaryDir m_home;
    QString m_entry;
};

TEST_F(AutostartFiles, TheEntryPathFollowsXdgConfigHome) {
    EXPECT_EQ(AutostartEntryPath(), m_entry);
    for (const QString& unusable : {QString(), QStringLiteral("relative/config")}) {
        QProcessEnvironment env;
        env.insert(QStringLiteral("HOME"), m_home.path());
        if (!unusable.isEmpty())
            env.insert(QStringLiteral("XDG_CONFIG_HOME"), unusable);
        SetSessionEnvironment(env);
        EXPECT_EQ(AutostartEntryPath(),
                  m_home.path() + QStringLiteral("/.config/autostart/almanix.desktop"));
    }
}

TEST_F(AutostartFiles, RegisteredOnceThenRemovedAtTheNextStart) {
    ASSERT_FALSE(QFile::exists(m_entry));
    ASSERT_TRUE(RegisterRestartAtNextLogon()); // makes the autostart folder too
    const QByteArray text = read();
    EXPECT_TRUE(text.startsWith("[Desktop Entry]\n"));
    EXPECT_TRUE(text.contains("\nX-Almanix-RunOnce=true\n"));
    EXPECT_EQ(ParseExec(ExecLine(text)), QStringList{QCoreApplication::applicationFilePath()});
    EXPECT_TRUE(IsOwnAutostartEntry(m_entry));

    // A second session end rewrites our own entry.
    ASSERT_TRUE(RegisterRestartAtNextLogon());
    EXPECT_EQ(read(), text);

    RemoveOwnAutostartEntry();
    EXPECT_FALSE(QFile::exists(m_entry));
    RemoveOwnAutostartEntry(); // nothing left to remove, nothing happens
    EXPECT_FALSE(QFile::exists(m_entry));
}

TEST_F(AutostartFiles, AForeignEntryOfTheSameNameIsNeitherOverwrittenNorRemoved) {
    const QByteArray foreign[] = {
        "[Desktop Entry]\nType=Application\nName=Almanix\nExec=almanix\n",
        // The marker outside the main group, or with another value, does not make it ours.
        "[Desktop Entry]\nExec=almanix\n[Desktop Action x]\nX-Almanix-RunOnce=true\n",
        "[Desktop Entry]\nExec=almanix\nX-Almanix-RunOnce=false\n",
        "[Desktop Entry]\nExec=almanix\nHidden=true\n",
    };
    for (const QByteArray& text : foreign) {
        writeForeign(text);
        EXPECT_FALSE(IsOwnAutostartEntry(m_entry)) << text.constData();
        EXPECT_EQ(WriteAutostartEntry(m_entry, QStringLiteral("/usr/bin/almanix")),
                  AutostartWrite::ForeignEntryKept);
        EXPECT_TRUE(RegisterRestartAtNextLogon());
        RemoveOwnAutostartEntry();
        EXPECT_EQ(read(), text);
    }
}

TEST_F(AutostartFiles, AnEntryThatCannotBeWrittenIsReportedInFrench) {
    // The config folder is a plain file: no autostart folder can be made under it.
    QFile blocker(m_home.filePath(QStringLiteral("config")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QString error;
    EXPECT_EQ(WriteAutostartEntry(m_entry, QStringLiteral("/usr/bin/almanix"), &error),
              AutostartWrite::Failed);
    EXPECT_TRUE(error.startsWith(QStringLiteral("Impossible de créer le dossier")))
        << error.toStdString();
    EXPECT_FALSE(RegisterRestartAtNextLogon());
}

TEST_F(AutostartFiles, TheEntryIsValidForTheDesktopTools) {
    const QString validator =
        QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (validator.isEmpty())
        GTEST_SKIP() << "desktop-file-validate is not installed";
    ASSERT_EQ(WriteAutostartEntry(m_entry, QStringLiteral("/opt/a b/$x/\"q\"/back\\slash/almanix")),
              AutostartWrite::Written);
    QProcess check;
    check.start(validator, {m_entry});
    ASSERT_TRUE(check.waitForFinished(30000));
    const QByteArray output = check.readAllStandardOutput() + check.readAllStandardError();
    EXPECT_EQ(check.exitCode(), 0) << output.constData();
    EXPECT_FALSE(output.contains("error")) << output.constData();
}

// A desktop launcher of its own (GLib's) starts the program at each hostile path, and that
// program only. GLib checks that the program exists before it undoes %%, so it cannot start a
// program whose path holds a % however the entry is written: such paths are left out here.
TEST_F(AutostartFiles, ADesktopLauncherStartsExactlyTheProgram) {
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    if (gio.isEmpty())
        GTEST_SKIP() << "gio is not installed";
    const QString log = m_home.filePath(QStringLiteral("argv.log"));
    for (const QString& name : kHostileNames) {
        if (name.contains(u'%'))
            continue;
        const QString folder = m_home.filePath(QStringLiteral("bin/") + name);
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString program = folder + QStringLiteral("/almanix");
        ASSERT_TRUE(WriteExecutable(program, ArgvRecorderScript()));
        QFile::remove(m_entry);
        ASSERT_EQ(WriteAutostartEntry(m_entry, program), AutostartWrite::Written);
        QFile::remove(log);

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ALMANIX_TEST_LOG"), log);
        env.insert(QStringLiteral("HOME"), m_home.path());
        QProcess launcher;
        launcher.setProcessEnvironment(env);
        launcher.setWorkingDirectory(m_home.path());
        launcher.start(gio, {QStringLiteral("launch"), m_entry});
        ASSERT_TRUE(launcher.waitForFinished(30000));
        EXPECT_EQ(launcher.exitCode(), 0)
            << name.toStdString() << ": " << launcher.readAllStandardError().constData();
        ASSERT_TRUE(WaitFor([&] { return QFile::exists(log); })) << name.toStdString();
        EXPECT_EQ(ReadRecordedArgv(log), QStringList{program}) << name.toStdString();
    }
}

} // namespace
} // namespace almanix::platform
