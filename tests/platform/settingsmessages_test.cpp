// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/settingsmessages.h"

#include <gtest/gtest.h>

namespace almanix::platform {
namespace {

// Every problem of the settings file in the words the user reads.
TEST(SettingsMessages, EachProblemInFrench) {
    const std::string path = "/home/u/.config/almanix/almanix.ini";
    const struct {
        Problem problem;
        const char* message;
    } cases[] = {
        {{ProblemCode::CannotRead, path, FileFault::NotPlainFile},
         "Impossible de lire /home/u/.config/almanix/almanix.ini : ce n'est pas un fichier "
         "ordinaire ; les réglages par défaut sont utilisés"},
        {{ProblemCode::CannotRead, path, FileFault::OtherUsersLink},
         "Impossible de lire /home/u/.config/almanix/almanix.ini : lien symbolique d'un autre "
         "utilisateur ; les réglages par défaut sont utilisés"},
        {{ProblemCode::CannotRead, path, FileFault::TooLarge},
         "Impossible de lire /home/u/.config/almanix/almanix.ini : le fichier dépasse 1 Mio ; "
         "les réglages par défaut sont utilisés"},
        {{ProblemCode::CannotRead, path, FileFault::AccessDenied},
         "Impossible de lire /home/u/.config/almanix/almanix.ini : accès refusé ; les réglages "
         "par défaut sont utilisés"},
        {{ProblemCode::CannotRead, path, FileFault::ReadError},
         "Impossible de lire /home/u/.config/almanix/almanix.ini : erreur de lecture ; les "
         "réglages par défaut sont utilisés"},
        {{ProblemCode::CannotRead, path, FileFault::TooManyLinks},
         "Impossible de lire /home/u/.config/almanix/almanix.ini : trop de liens symboliques ; "
         "les réglages par défaut sont utilisés"},
        {{ProblemCode::CannotWrite, path, FileFault::Unexplained},
         "Impossible d'écrire dans /home/u/.config/almanix/almanix.ini"},
        {{ProblemCode::CannotWrite, path, FileFault::DiskFull},
         "Impossible d'écrire dans /home/u/.config/almanix/almanix.ini : disque plein"},
        {{ProblemCode::CannotWrite, path, FileFault::SizeLimited},
         "Impossible d'écrire dans /home/u/.config/almanix/almanix.ini : taille de fichier "
         "limitée"},
        {{ProblemCode::CannotWrite, path, FileFault::NotPlainFile},
         "Impossible d'écrire dans /home/u/.config/almanix/almanix.ini : ce n'est pas un "
         "fichier ordinaire"},
        {{ProblemCode::RateNotANumber, "6,55957"},
         "'6,55957' n'est pas un taux correct : le taux s'écrit en chiffres, avec un point avant "
         "les décimales, comme 6.55957"},
        {{ProblemCode::RateNotPositive, "-1"},
         "'-1' n'est pas un taux correct : le taux doit être un nombre positif"},
        {{ProblemCode::RateOutOfRange, "1e20"},
         "'1e20' n'est pas un taux plausible : le taux doit être compris entre 0,00001 et "
         "1\u202F000\u202F000"},
        {{ProblemCode::PositionOutOfRange, path, FileFault::Unexplained, {1000, 50, 5, -1}},
         "Position hors limites dans /home/u/.config/almanix/almanix.ini (latitude 1000° 50', "
         "longitude 5° -1') : la position de Paris est utilisée"},
        {{ProblemCode::ReminderTimeInvalid, path, FileFault::Unexplained, {}, "25:00"},
         "Heure des rappels incorrecte dans /home/u/.config/almanix/almanix.ini : « 25:00 » ; "
         "elle s'écrit HH:MM (08:00 est utilisée)"},
        {{ProblemCode::ReminderMinutesInvalid,
          path,
          FileFault::Unexplained,
          {},
          "rappel_coucher=-5"},
         "Délai de rappel incorrect dans /home/u/.config/almanix/almanix.ini : "
         "« rappel_coucher=-5 » ; il s'écrit en minutes, 0 ou plus (aucun rappel n'est donné)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(SettingsMessage(c.problem), QString::fromUtf8(c.message));
    }
}

// Texts from the file or the user go in as they are, whatever they hold.
TEST(SettingsMessages, SubjectsAreNotReadAsPlaceholders) {
    EXPECT_EQ(
        SettingsMessage({ProblemCode::RateNotANumber, "%1 %2 \xC3\xA9"}),
        QStringLiteral("'%1 %2 é' n'est pas un taux correct : le taux s'écrit en chiffres, avec "
                       "un point avant les décimales, comme 6.55957"));
    EXPECT_EQ(SettingsMessage({ProblemCode::CannotRead, "/tmp/%2", FileFault::ReadError}),
              QStringLiteral("Impossible de lire /tmp/%2 : erreur de lecture ; les réglages par "
                             "défaut sont utilisés"));
    EXPECT_EQ(
        NotANumberMessage(QStringLiteral("dix")),
        QStringLiteral("'dix' n'est pas un taux correct : le taux s'écrit en chiffres, avec un "
                       "point avant les décimales, comme 6.55957"));
}

} // namespace
} // namespace almanix::platform
