// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Places by name for almanix-sheet: the gazetteer's city as the sheet's place, or the French
// line that says there is none.

#include <QByteArray>
#include <QString>
#include <string>
#include <variant>

#include "almanac/gazetteer.h"
#include "sheetoptions.h"
#include "sheetplace.h"

namespace almanix::sheet {

struct CityPlace {
    SheetPlace place;        // its position, and its name as the sheet shows it
    QByteArray timeZone;     // IANA name, "Asia/Tokyo"
    std::string countryCode; // ISO 3166-1 alpha-2, "JP": its region's (almanac/regions.h)
};

// "Paris (Île-de-France, France)", "Tokyo (Japon)": the name, then its region and country
// where they add something.
QString CityLabel(const City& city);

// The city `name` names (Gazetteer::Find), or the message for stderr: the name quoted, then
// up to five near places or the word that there is none.
std::variant<CityPlace, UsageError> PlaceByName(const Gazetteer& gazetteer, const QString& name);

} // namespace almanix::sheet
