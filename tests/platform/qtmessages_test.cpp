// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qtmessages.h"

#include <gtest/gtest.h>

namespace almanix::platform {
namespace {

// Each kind of message named in French, Qt's English text apart in « »; a message of several
// lines stays one.
TEST(QtMessages, OneFrenchLinePerMessage) {
    const struct {
        QtMsgType type;
        const char* text;
        const char* line;
    } cases[] = {
        {QtWarningMsg, "QStandardPaths: wrong permissions",
         "Almanix : avertissement de Qt, en anglais : « QStandardPaths: wrong permissions »"},
        {QtDebugMsg, "checking\ndirectory\tpath",
         "Almanix : trace de Qt, en anglais : « checking\\ndirectory\\tpath »"},
        {QtInfoMsg, "i", "Almanix : information de Qt, en anglais : « i »"},
        {QtCriticalMsg, "\x1b[31mc", "Almanix : erreur de Qt, en anglais : « \\x1b[31mc »"},
        {QtFatalMsg, "f", "Almanix : erreur fatale de Qt, en anglais : « f »"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QtMessageLine(QStringLiteral("Almanix"), c.type, QString::fromUtf8(c.text)),
                  QString::fromUtf8(c.line));
    }
}

} // namespace
} // namespace almanix::platform
