// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/preferenceslocation.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/sessionenvironment.h"
#include "support/scopedenvironment.h"

namespace almanix::platform {
namespace {

using testing::ScopedEnvironment;

TEST(PreferencesLocation, TheConfigHomeComesFromTheSessionEnvironment) {
    QProcessEnvironment env;
    env.insert("HOME", "/home/u");
    {
        ScopedEnvironment session(env);
        EXPECT_EQ(ConfigHome(), "/home/u/.config");
    }
    env.insert("XDG_CONFIG_HOME", "relative/config"); // ignored: not absolute
    {
        ScopedEnvironment session(env);
        EXPECT_EQ(ConfigHome(), "/home/u/.config");
    }
    env.insert("XDG_CONFIG_HOME", "/srv/config");
    ScopedEnvironment session(env);
    EXPECT_EQ(ConfigHome(), "/srv/config");
}

TEST(PreferencesLocation, AnInstalledCopyUsesTheConfigHomeEvenWhenItsFolderIsWritable) {
    QTemporaryDir prefix;
    const QString bin = prefix.filePath("bin");
    ASSERT_TRUE(QDir().mkpath(bin));
    QProcessEnvironment env;
    env.insert("XDG_CONFIG_HOME", prefix.filePath("config"));
    ScopedEnvironment session(env);
    // A portable copy.
    EXPECT_EQ(PreferencesFileFor(bin).path, (bin + "/almanix.ini").toStdString());
    ASSERT_TRUE(QDir().mkpath(prefix.filePath("share/almanix")));
    EXPECT_EQ(PreferencesFileFor(bin).path,
              prefix.filePath("config/almanix/almanix.ini").toStdString());
    // A file beside it still wins.
    QFile beside(bin + "/almanix.ini");
    ASSERT_TRUE(beside.open(QIODevice::WriteOnly));
    beside.close();
    EXPECT_EQ(PreferencesFileFor(bin).path, (bin + "/almanix.ini").toStdString());
}

// Links of other users are trusted in the user's own configuration folder only.
TEST(PreferencesLocation, LinksOfOthersAreFollowedOnlyInTheUsersOwnFolder) {
    QTemporaryDir home;
    QProcessEnvironment env;
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    ScopedEnvironment session(env);
    const struct {
        QString path;
        OtherUsersLinks links;
    } cases[] = {
        {home.filePath("config/almanix/almanix.ini"), OtherUsersLinks::Follow},
        {home.filePath("config/almanix.ini"), OtherUsersLinks::Refuse},
        {home.filePath("config/almanix/sub/almanix.ini"), OtherUsersLinks::Refuse},
        {home.filePath("bin/almanix.ini"), OtherUsersLinks::Refuse},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const PreferencesFile file = PreferencesFileAt(c.path);
        EXPECT_EQ(file.path, c.path.toStdString());
        EXPECT_EQ(file.links, c.links);
    }
    // An installed copy's file is in that folder.
    QTemporaryDir prefix;
    ASSERT_TRUE(QDir().mkpath(prefix.filePath("bin")));
    ASSERT_TRUE(QDir().mkpath(prefix.filePath("share/almanix")));
    EXPECT_EQ(PreferencesFileFor(prefix.filePath("bin")).links, OtherUsersLinks::Follow);
}

} // namespace
} // namespace almanix::platform
