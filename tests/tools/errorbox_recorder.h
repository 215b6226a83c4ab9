#pragma once

// Collects the error boxes instead of showing them.

#include <QStringList>

#include "platform/errorbox.h"

namespace almanix::testing {

class ErrorBoxRecorder {
public:
    ErrorBoxRecorder() {
        platform::SetErrorBox(
            [this](QWidget*, const QString& message) { messages.append(message); });
    }
    ~ErrorBoxRecorder() { platform::SetErrorBox({}); }
    ErrorBoxRecorder(const ErrorBoxRecorder&) = delete;
    ErrorBoxRecorder& operator=(const ErrorBoxRecorder&) = delete;

    QStringList messages;
};

} // namespace almanix::testing
