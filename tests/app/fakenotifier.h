// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A notification server for the tests: it keeps what it was given, or says it is not there.

#include <QStringList>

#include "platform/desktopnotifications.h"

namespace almanix::testing {

class FakeNotifier : public platform::Notifier {
public:
    void notify(const QString& summary, const QString& body) override {
        if (!available) {
            emit unavailable(summary, body);
            return;
        }
        shown.append(summary + u'|' + body);
    }

    bool available = true;
    QStringList shown; // "summary|body"
};

} // namespace almanix::testing
