// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/messagebox.h"

#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

#include "support/testsupport.h"

namespace almanix::ui {
namespace {

// The tray program's owner widget is never shown: its boxes must not sit at the screen's corner.
TEST(MessageBox, AHiddenOwnersBoxIsCentredOnTheScreenAndGoesWithIt) {
    almanix::testing::TestApplication();
    auto* owner = new QWidget;
    QPointer<QMessageBox> box = NewMessageBox(owner);
    box->setText(QStringLiteral("Mémoire totale     : 512 Mo"));
    ShowInFront(box);
    EXPECT_FALSE(box->isModal());
    EXPECT_TRUE(box->testAttribute(Qt::WA_DeleteOnClose));
    const QPoint centre = box->screen()->availableGeometry().center();
    EXPECT_LE((box->geometry().center() - centre).manhattanLength(), 4)
        << box->geometry().center().x() << "," << box->geometry().center().y();
    delete owner;
    EXPECT_TRUE(box.isNull());
}

TEST(MessageBox, AShownOwnersBoxIsItsChild) {
    almanix::testing::TestApplication();
    QWidget owner;
    owner.show();
    QPointer<QMessageBox> box = NewMessageBox(&owner);
    EXPECT_EQ(box->parentWidget(), &owner);
    ShowInFront(box);
    box->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(box.isNull()); // closed boxes delete themselves
}

} // namespace
} // namespace almanix::ui
