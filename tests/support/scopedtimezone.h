// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Runs a piece of a test in another local time zone (TZ), then puts the previous one back.

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace almanix::testing {

class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ"))
            m_old = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (m_old)
            setenv("TZ", m_old->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> m_old;
};

} // namespace almanix::testing
