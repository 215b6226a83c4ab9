// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/privatefolder.h"

#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

namespace almanix::platform {

bool IsPrivateFolder(const QString& folder) {
    struct stat st {};
    if (folder.isEmpty() || lstat(QFile::encodeName(folder).constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 077) == 0;
}

bool MakePrivateFolder(const QString& folder) {
    if (folder.isEmpty())
        return false;
    mkdir(QFile::encodeName(folder).constData(), 0700);
    return IsPrivateFolder(folder);
}

} // namespace almanix::platform
