// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Small helpers shared by the tests: the application object, waiting for an event, fake
// programs.

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QString>
#include <QThread>
#include <functional>
#include <optional>

namespace almanix::testing {

// The one application object of a test program, made by qt_application.cpp before the first
// test (offscreen unless the test chose otherwise).
inline QApplication& TestApplication() {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    Q_ASSERT(app);
    return *app;
}

// Writes an executable file with the given text.
inline bool WriteExecutable(const QString& path, const QByteArray& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
        return false;
    file.close();
    return file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                               QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                               QFile::ExeOther);
}

// A shell script that records its $0 and arguments, NUL-separated, into the file named by
// $ALMANIX_TEST_LOG (written under a temporary name, then renamed, so readers see it whole).
inline QByteArray ArgvRecorderScript() {
    return "#!/bin/sh\n"
           "printf '%s\\0' \"$0\" \"$@\" > \"$ALMANIX_TEST_LOG.part\"\n"
           "mv \"$ALMANIX_TEST_LOG.part\" \"$ALMANIX_TEST_LOG\"\n";
}

// The recorded argv of ArgvRecorderScript(), or nothing if the file is missing.
inline std::optional<QStringList> ReadRecordedArgv(const QString& log) {
    QFile file(log);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray data = file.readAll();
    if (data.endsWith('\0'))
        data.chop(1);
    QStringList argv;
    for (const QByteArray& part : data.split('\0'))
        argv << QString::fromUtf8(part);
    return argv;
}

// Processes events until done() holds or the time is up; returns done(). For a condition that
// an event brings about: nothing is waited for once it holds.
inline bool WaitFor(const std::function<bool()>& done, int milliseconds = 10000) {
    QDeadlineTimer deadline(milliseconds);
    while (!done()) {
        if (deadline.hasExpired())
            return done();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return true;
}

} // namespace almanix::testing
