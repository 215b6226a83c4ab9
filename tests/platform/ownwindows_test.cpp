#include "platform/ownwindows.h"

#include <QMenu>
#include <QWidget>
#include <gtest/gtest.h>

#include "testsupport.h"

namespace almanix::platform {
namespace {

// "Minimiser fenêtres" on a desktop that minimises nobody's windows for us (Wayland).
TEST(OwnWindows, TheVisibleWindowsAreMinimisedButNotTheMainFormNorMenus) {
    almanix::testing::TestApplication();
    QWidget mainForm; // hidden, as the tray program's always is
    QWidget sheet;
    QWidget converter;
    QWidget closed;
    QMenu menu;
    sheet.show();
    converter.show();
    menu.popup(QPoint(10, 10));
    ASSERT_TRUE(menu.isVisible());

    EXPECT_EQ(MinimiseOwnWindows(&mainForm), 2);
    EXPECT_TRUE(sheet.isMinimized());
    EXPECT_TRUE(converter.isMinimized());
    EXPECT_FALSE(closed.isVisible());
    EXPECT_FALSE(mainForm.isVisible());
    EXPECT_FALSE(menu.isMinimized());
    // Already minimised: nothing more to ask.
    EXPECT_EQ(MinimiseOwnWindows(&mainForm), 0);
}

} // namespace
} // namespace almanix::platform
