// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ownwindows.h"

#include <QMenu>
#include <QWidget>
#include <gtest/gtest.h>

#include "support/testsupport.h"

namespace almanix::ui {
namespace {

// "Minimiser fenêtres" on a desktop that minimises nobody's windows for us (Wayland).
TEST(OwnWindows, TheVisibleWindowsAreMinimisedButNotTheMainFormNorMenusNorTheTrayIcon) {
    almanix::testing::TestApplication();
    QWidget mainForm; // hidden, as the tray program's always is
    QWidget sheet;
    QWidget converter;
    QWidget closed;
    QMenu menu;
    // Qt's X11 tray icon is such a window, embedded in the tray.
    QWidget trayIcon(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint);
    sheet.show();
    converter.show();
    trayIcon.show();
    menu.popup(QPoint(10, 10));
    ASSERT_TRUE(menu.isVisible());

    EXPECT_EQ(MinimiseOwnWindows(&mainForm), 2);
    EXPECT_TRUE(sheet.isMinimized());
    EXPECT_TRUE(converter.isMinimized());
    EXPECT_FALSE(closed.isVisible());
    EXPECT_FALSE(mainForm.isVisible());
    EXPECT_FALSE(menu.isMinimized());
    EXPECT_FALSE(trayIcon.isMinimized());
    // Already minimised: nothing more to ask.
    EXPECT_EQ(MinimiseOwnWindows(&mainForm), 0);
}

} // namespace
} // namespace almanix::ui
