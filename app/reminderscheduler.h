// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The tray program's reminders: each given once, when it is due, on one single-shot timer set
// to the next one due (or the next midnight). Given keys are kept in the state file, so that a
// restart does not give them again.

#include <QObject>
#include <QString>
#include <set>
#include <string>

#include "almanac/regions.h"
#include "almanac/reminders.h"
#include "astro/place.h"

class QTimer;

namespace almanix {

class ReminderDelivery;

class ReminderScheduler : public QObject {
    Q_OBJECT
public:
    // The keys already given are read from statePath; its problems go to report (null: standard
    // error).
    ReminderScheduler(const QString& statePath, ReminderDelivery* delivery,
                      std::function<void(const QString&)> report = {}, QObject* parent = nullptr);

    // Where and what to remind of; plans again.
    void setOptions(const Place& place, Region region, const ReminderOptions& options);

    QTimer* timer() const { return m_timer; }
    const std::set<std::string>& given() const { return m_given; }

public slots:
    // Gives what is due now (appClock()) and sets the timer to the next one due.
    void plan();

private:
    QString m_statePath;
    ReminderDelivery* m_delivery;
    std::function<void(const QString&)> m_report;
    QTimer* m_timer;
    Place m_place{};
    Region m_region = DefaultRegion;
    ReminderOptions m_options;
    std::set<std::string> m_given;
};

} // namespace almanix
