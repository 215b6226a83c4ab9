// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Text between the core, which keeps it in UTF-8 std::string, and Qt.

#include <QString>
#include <QStringDecoder>
#include <string>
#include <string_view>

namespace almanix::platform {

inline QString ToQString(std::string_view utf8) {
    // A U+FEFF in front is part of the text here, not a byte-order mark to drop.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

inline std::string ToStdString(const QString& text) {
    return text.toStdString();
}

} // namespace almanix::platform
