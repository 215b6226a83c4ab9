// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A clock that always answers the same instant, to put in place of the program's clock.

#include <QDateTime>
#include <utility>

#include "platform/clock.h"

namespace almanix {

class FixedClock : public Clock {
public:
    explicit FixedClock(QDateTime at) : m_at(std::move(at)) {}
    QDateTime now() const override { return m_at; }
    void set(QDateTime at) { m_at = std::move(at); }

private:
    QDateTime m_at;
};

} // namespace almanix
