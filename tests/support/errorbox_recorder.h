#pragma once

// Collects the error boxes instead of showing them.

#include <QStringList>

#include "ui/errorbox.h"

namespace almanix::testing {

class ErrorBoxRecorder {
public:
    ErrorBoxRecorder() {
        ui::SetErrorBox([this](QWidget*, const QString& message) { messages.append(message); });
    }
    ~ErrorBoxRecorder() { ui::SetErrorBox({}); }
    ErrorBoxRecorder(const ErrorBoxRecorder&) = delete;
    ErrorBoxRecorder& operator=(const ErrorBoxRecorder&) = delete;

    QStringList messages;
};

} // namespace almanix::testing
