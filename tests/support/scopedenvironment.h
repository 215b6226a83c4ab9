// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's session environment (platform/sessionenvironment.h) replaced for the life of
// the object.

#include <QProcessEnvironment>

#include "platform/sessionenvironment.h"

namespace almanix::testing {

class ScopedEnvironment {
public:
    explicit ScopedEnvironment(const QProcessEnvironment& env) {
        platform::SetSessionEnvironment(env);
    }
    ~ScopedEnvironment() { platform::ResetSessionEnvironment(); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
};

} // namespace almanix::testing
