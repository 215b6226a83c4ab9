// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/secondstart.h"

#include <QAction>

#include "platform/activationtoken.h"
#include "platform/instancechannel.h"

namespace almanix {
namespace {

// Within a second from start to exit, including a running copy still starting up.
constexpr int kAnswerWaitMs = 800;

} // namespace

void AskRunningCopyForDaySheet(const QString& lockFolder) {
    platform::RequestDaySheet(lockFolder, qEnvironmentVariable("XDG_ACTIVATION_TOKEN"),
                              kAnswerWaitMs);
}

bool ListenForSecondStarts(const QString& lockFolder, QAction* daySheet) {
    auto* channel = new platform::InstanceChannel(daySheet);
    if (!channel->listen(lockFolder)) {
        delete channel;
        return false;
    }
    QObject::connect(channel, &platform::InstanceChannel::daySheetRequested, daySheet,
                     [daySheet](const QString& token) {
                         platform::SetActivationToken(token);
                         daySheet->trigger();
                     });
    return true;
}

} // namespace almanix
