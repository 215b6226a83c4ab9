// Stands in for the preferences library until it is built: the options tests hand the dialog
// a writer of their own, so this one is never reached.

#include "app/preferences.h"

namespace almanix {

std::optional<QString> SavePreferencesFromOptions(const Preferences&, const QString&) {
    return QStringLiteral("preferences library not linked");
}

} // namespace almanix
