// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Collects the error boxes instead of showing them.

#include <QStringList>

#include "ui/errorbox.h"

namespace almanix::testing {

class ErrorBoxRecorder {
public:
    ErrorBoxRecorder() {
        ui::SetErrorBox([this](QWidget*, const QString& message) { m_messages.append(message); });
    }
    ~ErrorBoxRecorder() { ui::SetErrorBox({}); }
    ErrorBoxRecorder(const ErrorBoxRecorder&) = delete;
    ErrorBoxRecorder& operator=(const ErrorBoxRecorder&) = delete;

    // The messages shown so far, oldest first; a test may clear them.
    QStringList& messages() { return m_messages; }

private:
    QStringList m_messages;
};

} // namespace almanix::testing
