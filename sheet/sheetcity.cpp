#include "sheetcity.h"

#include <QStringList>
#include <algorithm>
#include <string>
#include <vector>

#include "almanac/textfold.h"
#include "platform/quotedtext.h"
#include "platform/stdstring.h"

namespace almanix::sheet {
namespace {} // namespace

QString CityLabel(const City& city) {
    std::vector<std::string> seen{FoldForSearch(city.name)};
    QStringList details;
    for (const std::string* part : {&city.region, &city.country}) {
        const std::string folded = FoldForSearch(*part);
        if (folded.empty() || std::find(seen.begin(), seen.end(), folded) != seen.end())
            continue;
        seen.push_back(folded);
        details << platform::ToQString(*part);
    }
    const QString name = platform::ToQString(city.name);
    return details.isEmpty()
               ? name
               : QStringLiteral("%1 (%2)").arg(name, details.join(QStringLiteral(", ")));
}

std::variant<CityPlace, UsageError> PlaceByName(const Gazetteer& gazetteer, const QString& name) {
    const PlaceSearch found = gazetteer.Find(name.toStdString());
    if (found.match) {
        const City& city = *found.match;
        return CityPlace{SheetPlace{city.latitudeNorth, city.longitudeEast, CityLabel(city)},
                         QByteArray::fromStdString(city.timeZone)};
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
