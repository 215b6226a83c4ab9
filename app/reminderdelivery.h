// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How a reminder reaches the user: a desktop notification; without a notification server, a
// message of the tray icon; without a tray either, a line on standard error.

#include <QObject>
#include <QString>
#include <functional>

#include "app/reminderwords.h"

namespace almanix {

namespace platform {
class Notifier;
}

class ReminderDelivery : public QObject {
    Q_OBJECT
public:
    // Shows title and body beside the tray icon; false when there is no icon in a tray.
    using Balloon = std::function<bool(const QString& title, const QString& body)>;
    // Writes a line (without its end) where the user may read it.
    using Line = std::function<void(const QString& line)>;

    // line null: standard error.
    ReminderDelivery(platform::Notifier* notifier, Balloon balloon, Line line = {},
                     QObject* parent = nullptr);

    void give(const ReminderText& text);

signals:
    // The user asked for the day sheet from a notification.
    void daySheetRequested();

private:
    void giveWithoutServer(const QString& summary, const QString& body);

    platform::Notifier* m_notifier;
    Balloon m_balloon;
    Line m_line;
};

} // namespace almanix
