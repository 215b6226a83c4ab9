// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheetcity.h"

#include <QStringList>
#include <string>
#include <vector>

#include "platform/quotedtext.h"
#include "platform/stdstring.h"

namespace almanix::sheet {

QString CityLabel(const City& city) {
    QStringList details;
    for (const std::string& part : DistinctDetails(city))
        details << platform::ToQString(part);
    const QString name = platform::ToQString(city.name);
    return details.isEmpty()
               ? name
               : QStringLiteral("%1 (%2)").arg(name, details.join(QStringLiteral(", ")));
}

std::variant<CityPlace, UsageError> PlaceByName(const Gazetteer& gazetteer, const QString& name) {
    const PlaceSearch found = gazetteer.Find(name.toStdString());
    if (found.match) {
        const City& city = *found.match;
        return CityPlace{SheetPlace{Place{city.latitudeNorth, city.longitudeEast}, CityLabel(city)},
                         QByteArray::fromStdString(city.timeZone), city.countryCode};
    }
    QStringList near;
    for (const City& city : found.suggestions)
        near << CityLabel(city);
    return UsageError{QStringLiteral("almanix-sheet : lieu introuvable : %1 ; %2")
                          .arg(platform::Quoted(name), near.isEmpty()
                                                           ? QStringLiteral("aucun lieu proche")
                                                           : QStringLiteral("lieux proches : ") +
                                                                 near.join(QStringLiteral(", ")))};
}

} // namespace almanix::sheet
