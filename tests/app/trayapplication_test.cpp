// SPDX-License-Identifier: GPL-3.0-or-later
// An exception that escapes an event handler of the tray program: one French line, the loop
// ends with the internal error code, and the tray controller's exit path still saves the
// settings.
// A program of its own: the application object under test is the process's only one.

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <unistd.h>

#include "app/trayapplication.h"
#include "app/traycontroller.h"
#include "platform/lastresort.h"
#include "settings/preferences.h"

namespace almanix {
namespace {

// Collects what is written on stderr while it lives.
class StderrCapture {
public:
    explicit StderrCapture(const QString& path) {
        std::fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        const int fd =
            open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, STDERR_FILENO);
        close(fd);
    }
    ~StderrCapture() {
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
    }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

private:
    int m_saved;
};

TEST(TrayApplication, AnEscapedExceptionEndsTheLoopAndTheSettingsAreStillSaved) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("almanix.ini");
    static int argc = 1;
    static char name[] = "almanix";
    static char* argv[] = {name, nullptr};
    TrayApplication app(argc, argv);
    int code = 0;
    {
        const StderrCapture capture(dir.filePath("stderr"));
        TrayController tray(PreferencesFile{ini.toStdString()});
        QTimer::singleShot(0, [] { throw std::runtime_error("panne\nsimulée"); });
        QTimer::singleShot(0, [] { throw std::logic_error("une seconde"); });
        code = TrayApplication::exec();
    }
    EXPECT_EQ(code, platform::kInternalErrorExit);
    EXPECT_TRUE(app.failed());
    EXPECT_TRUE(QFile::exists(ini)) << "the settings were not saved";

    QFile err(dir.filePath("stderr"));
    ASSERT_TRUE(err.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(err.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Almanix : erreur interne : « panne\\nsimulée »\n")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("une seconde"))) << "one line, for the first";
    EXPECT_FALSE(text.contains(QStringLiteral("Qt has caught an exception")));
}

} // namespace
} // namespace almanix
