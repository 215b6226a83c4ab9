// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sessionenvironment.h"

#include <QDir>

#include <optional>

namespace almanix::platform {
namespace {

std::optional<QProcessEnvironment>& installed() {
    static std::optional<QProcessEnvironment> env;
    return env;
}

} // namespace

QProcessEnvironment SessionEnvironment() {
    // Read afresh each time: the process environment may change while we run.
    return installed() ? *installed() : QProcessEnvironment::systemEnvironment();
}

void SetSessionEnvironment(const QProcessEnvironment& env) {
    installed() = env;
}

void ResetSessionEnvironment() {
    installed().reset();
}

QString SessionVariable(const QString& name) {
    return SessionEnvironment().value(name);
}

QString XdgBaseFolder(const QString& variable, const QString& homeRelative) {
    const QString xdg = SessionVariable(variable);
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return xdg;
    QString home = SessionVariable(QStringLiteral("HOME"));
    if (home.isEmpty())
        home = QDir::homePath();
    return home + QLatin1Char('/') + homeRelative;
}

} // namespace almanix::platform
