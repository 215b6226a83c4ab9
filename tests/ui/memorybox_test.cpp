// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/memorybox.h"

#include <QMessageBox>
#include <gtest/gtest.h>

#include "support/testsupport.h"

namespace almanix::ui {
namespace {

TEST(MemoryReport, WholeMebibytesOnTwoLines) {
    // 511.6 MiB total (523878 kB), 256 MiB available.
    EXPECT_EQ(MemoryReportText({523878, 262144}),
              QStringLiteral("Mémoire totale     : 512 Mo\r\nMémoire restante : 256 Mo"));
}

TEST(MemoryReport, TheBoxShowsTheReportOnceAndAnErrorWhenUnreadable) {
    almanix::testing::TestApplication();
    QMessageBox* box = ShowMemoryReport(nullptr, platform::MemoryInfo{523878, 262144});
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(box->isModal());
    EXPECT_EQ(box->icon(), QMessageBox::Information);
    EXPECT_EQ(box->text(),
              QStringLiteral("Mémoire totale     : 512 Mo\nMémoire restante : 256 Mo"));

    // A second request reuses the open box.
    EXPECT_EQ(ShowMemoryReport(nullptr, std::nullopt), box);
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    EXPECT_TRUE(box->text().contains(QStringLiteral("/proc/meminfo")));

    // This machine's figures.
    EXPECT_EQ(ShowMemoryReport(nullptr), box);
    EXPECT_TRUE(box->text().startsWith(QStringLiteral("Mémoire totale     : ")))
        << box->text().toStdString();
    box->close();
}

} // namespace
} // namespace almanix::ui
