// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/lastresort.h"

#include <cerrno>
#include <cstdio>
#include <exception>
#include <new>

#include "platform/quotedtext.h"
#include "platform/systemerror.h"

namespace almanix::platform {

QString InternalErrorMessage(const QString& program) {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return QStringLiteral("%1 : %2").arg(program, SystemErrorText(ENOMEM));
    } catch (const std::exception& e) {
        return QStringLiteral("%1 : erreur interne : %2")
            .arg(program, Quoted(QString::fromUtf8(e.what())));
    } catch (...) {
        return QStringLiteral("%1 : erreur interne d'origine inconnue").arg(program);
    }
}

int ReportInternalError(const QString& program) {
    std::fprintf(stderr, "%s\n", InternalErrorMessage(program).toUtf8().constData());
    return kInternalErrorExit;
}

} // namespace almanix::platform
