// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/privatefolder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

#include "support/tempfolder.h"

namespace almanix::platform {
namespace {

QString Path(const testing::TempFolder& base, const char* name) {
    return QString::fromStdString(base.filePath(name));
}

// Only a real folder of ours that the group and the others cannot enter is private.
TEST(PrivateFolder, OnlyARealFolderForTheUserAlone) {
    testing::TempFolder base;
    ASSERT_TRUE(base.valid());
    const struct {
        const char* name;
        mode_t mode;
        bool isPrivate;
    } folders[] = {{"own", 0700, true},
                   {"readable", 0740, false},
                   {"enterable", 0701, false},
                   {"shared", 0777, false},
                   {"read-only own", 0500, true}};
    for (const auto& f : folders) {
        const QString path = Path(base, f.name);
        ASSERT_EQ(::mkdir(QFile::encodeName(path).constData(), 0700), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), f.mode), 0);
        EXPECT_EQ(IsPrivateFolder(path), f.isPrivate) << f.name;
    }
    ASSERT_EQ(::symlink(QFile::encodeName(Path(base, "own")).constData(),
                        QFile::encodeName(Path(base, "link")).constData()),
              0);
    EXPECT_FALSE(IsPrivateFolder(Path(base, "link")));
    QFile file(Path(base, "file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_FALSE(IsPrivateFolder(Path(base, "file")));
    EXPECT_FALSE(IsPrivateFolder(Path(base, "missing")));
    EXPECT_FALSE(IsPrivateFolder(QString()));
}

// A missing folder is made for the user alone; one that is there is judged as it is.
TEST(PrivateFolder, MadeWhenMissingAndJudgedWhenThere) {
    testing::TempFolder base;
    ASSERT_TRUE(base.valid());
    const QString made = Path(base, "made");
    EXPECT_TRUE(MakePrivateFolder(made));
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(made).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);

    const QString shared = Path(base, "shared");
    ASSERT_EQ(::mkdir(QFile::encodeName(shared).constData(), 0700), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 0755), 0);
    EXPECT_FALSE(MakePrivateFolder(shared));
    EXPECT_FALSE(MakePrivateFolder(Path(base, "no-parent/child")));
    EXPECT_FALSE(MakePrivateFolder(QString()));
}

} // namespace
} // namespace almanix::platform
