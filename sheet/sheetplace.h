// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where the sheet is computed when the command line does not say: the tray program's
// preferences, read only, else Paris; and whose holidays it lists (the key "région", else the
// Métropole).

#include <QString>
#include <QStringList>

#include "almanac/regions.h"
#include "astro/place.h"
#include "settings/preferences.h"

namespace almanix::sheet {

struct SheetPlace {
    Place place;
    QString city;
    Region region = DefaultRegion;
};

// The tray program's preferences file as seen from the folder of this executable.
PreferencesFile TrayPreferencesFile(const QString& executableDir);

// The place of the preferences (no file or none given: Paris).
SheetPlace PlaceOf(const Preferences& prefs = Preferences());

// The name of `typed`, a position given on the command line without a name: the preferences'
// city where it is the preferences' position (to the minute of arc, as they keep it and as the
// sheet shows it), else none.
QString NameOfTypedPosition(const SheetPlace& typed, const SheetPlace& preferences);

// The place of the preferences file: Paris when it does not exist, and for what it holds that
// is refused (a file that cannot be read, a position out of range, a region it does not know),
// which *warnings then tells in French, one line each.
SheetPlace PlaceFromPreferences(const PreferencesFile& file, QStringList* warnings = nullptr);

} // namespace almanix::sheet
