// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/lastresort.h"

#include <gtest/gtest.h>
#include <new>
#include <stdexcept>

namespace almanix::platform {
namespace {

QString MessageOf(const std::function<void()>& thrower) {
    try {
        thrower();
    } catch (...) {
        return InternalErrorMessage(QStringLiteral("almanix-sheet"));
    }
    return {};
}

TEST(LastResort, OneFrenchLineForAnyException) {
    EXPECT_EQ(MessageOf([] { throw std::runtime_error("Invalid year"); }),
              QStringLiteral("almanix-sheet : erreur interne : « Invalid year »"));
    EXPECT_EQ(MessageOf([] { throw std::runtime_error("deux\nlignes\x1b[2J"); }),
              QStringLiteral("almanix-sheet : erreur interne : « deux\\nlignes\\x1b[2J »"));
    EXPECT_EQ(MessageOf([] { throw std::bad_alloc(); }),
              QStringLiteral("almanix-sheet : mémoire insuffisante"));
    EXPECT_EQ(MessageOf([] { throw 42; }),
              QStringLiteral("almanix-sheet : erreur interne d'origine inconnue"));
    EXPECT_NE(kInternalErrorExit, 0);
}

} // namespace
} // namespace almanix::platform
