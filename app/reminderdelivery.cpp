// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/reminderdelivery.h"

#include <cstdio>

#include "platform/desktopnotifications.h"

namespace almanix {

ReminderDelivery::ReminderDelivery(platform::Notifier* notifier, Balloon balloon, Line line,
                                   QObject* parent)
    : QObject(parent), m_notifier(notifier), m_balloon(std::move(balloon)),
      m_line(std::move(line)) {
    if (!m_line) {
        m_line = [](const QString& text) {
            std::fputs(qPrintable(text + QLatin1Char('\n')), stderr);
            std::fflush(stderr);
        };
    }
    connect(m_notifier, &platform::Notifier::unavailable, this,
            &ReminderDelivery::giveWithoutServer);
    connect(m_notifier, &platform::Notifier::openRequested, this,
            &ReminderDelivery::daySheetRequested);
}

void ReminderDelivery::give(const ReminderText& text) {
    m_notifier->notify(text.summary, text.body);
}

void ReminderDelivery::giveWithoutServer(const QString& summary, const QString& body) {
    if (m_balloon && m_balloon(summary, body))
        return;
    m_line(ReminderLine({summary, body}));
}

} // namespace almanix
