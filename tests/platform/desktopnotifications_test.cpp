// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktopnotifications.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace almanix::platform {
namespace {

TEST(DesktopNotifications, TheBodyIsEscapedForAServerThatReadsMarkup) {
    EXPECT_EQ(DesktopNotifications::EscapedBody("Demain, jeudi 14 mai : Ascension (jour férié)"),
              "Demain, jeudi 14 mai : Ascension (jour férié)");
    EXPECT_EQ(DesktopNotifications::EscapedBody("<b>Lucie</b> & \"Marc\" l'an"),
              "&lt;b&gt;Lucie&lt;/b&gt; &amp; \"Marc\" l'an");
    EXPECT_EQ(DesktopNotifications::EscapedBody("&amp;"), "&amp;amp;");
}

TEST(DesktopNotifications, WithoutABusTheNoticeGoesAnotherWay) {
    const QDBusConnection none = QDBusConnection::connectToBus(
        QStringLiteral("unix:path=/nonexistent/almanix-bus"), QStringLiteral("almanix-none"));
    ASSERT_FALSE(none.isConnected());
    DesktopNotifications notifications(none, QStringLiteral("almanix"));
    QSignalSpy unavailable(&notifications, &Notifier::unavailable);
    notifications.notify("Bonne fête à Lucie !", "Dimanche 13 décembre");
    ASSERT_EQ(unavailable.size(), 1);
    EXPECT_EQ(unavailable[0][0].toString(), "Bonne fête à Lucie !");
    EXPECT_EQ(unavailable[0][1].toString(), "Dimanche 13 décembre");
    QDBusConnection::disconnectFromBus(QStringLiteral("almanix-none"));
}

} // namespace
} // namespace almanix::platform
