// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a reminder says, in French: a summary line ("Bonne fête à Lucie !") and its body
// ("Dimanche 13 décembre"), both plain text.

#include <QString>

#include "almanac/reminders.h"
#include "astro/datetime.h"
#include "astro/timezone.h"

namespace almanix {

struct ReminderText {
    QString summary;
    QString body;
    bool operator==(const ReminderText&) const = default;
};

// The words of reminder given at the UT instant now, its times on the wall clock of zone. The
// minutes left before a sunset or a golden hour are those left now, whole minutes, at least 1.
ReminderText ReminderWords(const Reminder& reminder, UtInstant now, const TimeZone& zone);

// "Almanix : summary — body": a reminder as one line of text.
QString ReminderLine(const ReminderText& text);

} // namespace almanix
