// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz entry point of almanix-sheet's argument parser.
//
// The input split at its NUL bytes is the argument list (UTF-8, as the command line is read).
// Properties: the parser neither crashes nor throws; an error message is one line; accepted
// options hold values in their ranges.

#include <QByteArray>
#include <QStringList>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "sheetoptions.h"

namespace {

using almanix::sheet::ParseArguments;
using almanix::sheet::SheetOptions;
using almanix::sheet::UsageError;

void Check(bool ok, const char* property, const QString& detail = QString()) {
    if (ok)
        return;
    std::fprintf(stderr, "almanix-sheet arguments: %s\n  %s\n", property, qUtf8Printable(detail));
    std::abort();
}

// True when text holds a character that ends a line (the mandatory breaks of Unicode).
bool BreaksLine(const QString& text) {
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\n':
        case u'\v':
        case u'\f':
        case u'\r':
        case 0x85:
        case 0x2028:
        case 0x2029:
            return true;
        default:
            break;
        }
    }
    return false;
}

void CheckOptions(const SheetOptions& o) {
    Check(!o.latitude || (std::isfinite(*o.latitude) && std::fabs(*o.latitude) <= 90),
          "latitude out of range", QString::number(o.latitude.value_or(0)));
    Check(!o.longitudeEast ||
              (std::isfinite(*o.longitudeEast) && std::fabs(*o.longitudeEast) <= 180),
          "longitude out of range", QString::number(o.longitudeEast.value_or(0)));
    Check(o.days >= 1 && o.days <= almanix::sheet::kMaxSheetDays, "day count out of range",
          QString::number(o.days));
    Check(!o.instant || o.instant->isValid(), "invalid date accepted");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QStringList arguments;
    if (size > 0) {
        const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
        for (const QByteArray& argument : input.split('\0'))
            arguments.append(QString::fromUtf8(argument));
    }
    try {
        const auto parsed = ParseArguments(arguments);
        if (const auto* error = std::get_if<UsageError>(&parsed)) {
            Check(!error->message.isEmpty(), "empty error message");
            Check(!BreaksLine(error->message), "error message of more than one line",
                  error->message);
        } else {
            CheckOptions(std::get<SheetOptions>(parsed));
        }
    } catch (const std::exception& e) {
        Check(false, "exception", QString::fromUtf8(e.what()));
    } catch (...) {
        Check(false, "exception");
    }
    return 0;
}
