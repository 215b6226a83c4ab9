// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/reminderscheduler.h"

#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "app/reminderdelivery.h"
#include "app/reminderwords.h"
#include "platform/clock.h"
#include "platform/qtdates.h"
#include "platform/reminderstate.h"
#include "platform/systemzone.h"

namespace almanix {
namespace {

// The longest the timer waits before it looks at the clock again.
constexpr std::int64_t kLongestWaitMsecs = 25LL * 3600 * 1000;

} // namespace

ReminderScheduler::ReminderScheduler(const QString& statePath, ReminderDelivery* delivery,
                                     std::function<void(const QString&)> report, QObject* parent)
    : QObject(parent), m_statePath(statePath), m_delivery(delivery), m_report(std::move(report)),
      m_timer(new QTimer(this)) {
    if (!m_report) {
        m_report = [](const QString& line) {
            std::fputs(qPrintable(line + QLatin1Char('\n')), stderr);
            std::fflush(stderr);
        };
    }
    m_timer->setObjectName(QStringLiteral("reminderTimer"));
    m_timer->setSingleShot(true);
    // A reminder a few minutes before the sunset is due to the second: a coarse timer may be
    // late by a twentieth of its wait, minutes on a wait of hours.
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &ReminderScheduler::plan);

    platform::ReminderStateRead read = platform::ReadReminderState(m_statePath);
    m_given = std::move(read.keys);
    if (!read.problem.isEmpty())
        m_report(read.problem);
}

void ReminderScheduler::setOptions(const Place& place, Region region,
                                   const ReminderOptions& options) {
    m_place = place;
    m_region = region;
    m_options = options;
    plan();
}

void ReminderScheduler::plan() {
    const UtInstant now = UtOf(appClock().now());
    const TimeZone& zone = platform::SystemZone();
    const ReminderPlan planned = PlanReminders(now, m_place, zone, m_region, m_options, m_given);
    if (!planned.dueNow.empty()) {
        // Kept before it is sent: the call to the notification server is answered later, and a
        // program ended meanwhile (the session closing) must not give it again at the next
        // start.
        for (const Reminder& reminder : planned.dueNow)
            m_given.insert(reminder.key);
        const QDate today = ToQDate(ToLocal(now, zone).Date());
        platform::KeepRecentReminderKeys(m_given, today);
        const QString problem = platform::WriteReminderState(m_statePath, m_given, today);
        if (!problem.isEmpty())
            m_report(problem);
        for (const Reminder& reminder : planned.dueNow)
            m_delivery->give(ReminderWords(reminder, now, zone));
    }
    const std::int64_t wait = planned.next.Milliseconds() - now.Milliseconds();
    m_timer->start(static_cast<int>(std::clamp<std::int64_t>(wait, 1, kLongestWaitMsecs)));
}

} // namespace almanix
