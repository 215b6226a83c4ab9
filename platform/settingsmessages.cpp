// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/settingsmessages.h"

#include <QLocale>

#include "platform/quotedtext.h"
#include "platform/stdstring.h"
#include "settings/numbertext.h"
#include "settings/preferences.h"

namespace almanix::platform {

QString FileFaultReason(FileFault cause) {
    switch (cause) {
    case FileFault::Unexplained:
        return QString();
    case FileFault::NotPlainFile:
        return QStringLiteral("ce n'est pas un fichier ordinaire");
    case FileFault::OtherUsersLink:
        return QStringLiteral("lien symbolique d'un autre utilisateur");
    case FileFault::TooManyLinks:
        return QStringLiteral("trop de liens symboliques");
    case FileFault::AccessDenied:
        return QStringLiteral("accès refusé");
    case FileFault::ReadError:
        return QStringLiteral("erreur de lecture");
    case FileFault::TooLarge:
        return QStringLiteral("le fichier dépasse 1 Mio");
    case FileFault::DiskFull:
        return QStringLiteral("disque plein");
    case FileFault::SizeLimited:
        return QStringLiteral("taille de fichier limitée");
    }
    return QString();
}

QString FrenchRateBound(double bound) {
    const QLocale french(QLocale::French, QLocale::France);
    return french.toString(bound, 'f', bound < 1 ? kRateDecimals : 0);
}

QString SettingsMessage(const Problem& problem) {
    const QString subject = ToQString(problem.subject);
    switch (problem.code) {
    case ProblemCode::CannotRead:
        return QStringLiteral("Impossible de lire %1 : %2 ; les réglages par défaut sont utilisés")
            .arg(subject, FileFaultReason(problem.cause));
    case ProblemCode::CannotWrite: {
        QString message = QStringLiteral("Impossible d'écrire dans %1").arg(subject);
        const QString reason = FileFaultReason(problem.cause);
        if (!reason.isEmpty())
            message += QStringLiteral(" : ") + reason;
        return message;
    }
    case ProblemCode::RateNotANumber:
        return NotANumberMessage(subject);
    case ProblemCode::RateNotPositive:
        return QStringLiteral(
                   "'%1' n'est pas un taux correct : le taux doit être un nombre positif")
            .arg(subject);
    case ProblemCode::RateOutOfRange:
        return QStringLiteral("'%1' n'est pas un taux plausible : le taux doit être compris "
                              "entre %2 et %3")
            .arg(subject, FrenchRateBound(kRateMin), FrenchRateBound(kRateMax));
    case ProblemCode::PositionOutOfRange: {
        const Position& p = problem.position;
        return QStringLiteral("Position hors limites dans %1 (latitude %2° %3', longitude %4° "
                              "%5') : la position de Paris est utilisée")
            .arg(subject, QString::number(p.latitudeDeg), QString::number(p.latitudeMin),
                 QString::number(p.longitudeDeg), QString::number(p.longitudeMin));
    }
    case ProblemCode::UnknownRegion:
        return QStringLiteral("Région inconnue dans %1 : %2 ; les jours fériés de la Métropole "
                              "sont utilisés")
            .arg(subject, Quoted(ToQString(problem.text)));
    case ProblemCode::ReminderTimeInvalid:
        return QStringLiteral("Heure des rappels incorrecte dans %1 : %2 ; elle s'écrit HH:MM "
                              "(08:00 est utilisée)")
            .arg(subject, Quoted(ToQString(problem.text)));
    case ProblemCode::ReminderMinutesInvalid:
        return QStringLiteral("Délai de rappel incorrect dans %1 : %2 ; il s'écrit en minutes, "
                              "0 ou plus (aucun rappel n'est donné)")
            .arg(subject, Quoted(ToQString(problem.text)));
    }
    return QString();
}

QString NotANumberMessage(const QString& text) {
    return QStringLiteral("'%1' n'est pas un taux correct : le taux s'écrit en chiffres, avec un "
                          "point avant les décimales, comme %2")
        .arg(text, ToQString(FormatRate(kFrancsPerEuro)));
}

} // namespace almanix::platform
