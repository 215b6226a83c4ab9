// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/systemerror.h"

#include <cerrno>

namespace almanix::platform {

QString SystemErrorText(int error) {
    switch (error) {
    case ENOSPC:
        return QStringLiteral("plus de place sur le disque");
    case EDQUOT:
        return QStringLiteral("quota de disque dépassé");
    case EFBIG:
        return QStringLiteral("fichier trop grand");
    case EACCES:
    case EPERM:
        return QStringLiteral("accès refusé");
    case EROFS:
        return QStringLiteral("disque en lecture seule");
    case ENOENT:
        return QStringLiteral("fichier ou dossier introuvable");
    case ENOTDIR:
        return QStringLiteral("un élément du chemin n'est pas un dossier");
    case EISDIR:
        return QStringLiteral("c'est un dossier");
    case ENAMETOOLONG:
        return QStringLiteral("nom trop long");
    case ELOOP:
        return QStringLiteral("trop de liens symboliques");
    case EIO:
        return QStringLiteral("erreur d'entrée-sortie");
    case EPIPE:
        return QStringLiteral("le lecteur a fermé le tube");
    case EBADF:
        return QStringLiteral("sortie fermée");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("trop de fichiers ouverts");
    case ENOMEM:
        return QStringLiteral("mémoire insuffisante");
    case EINTR:
        return QStringLiteral("interrompu par un signal");
    default:
        return QStringLiteral("erreur système n° %1").arg(error);
    }
}

} // namespace almanix::platform
