// almanix-sheet: the day sheet in a terminal, for any date and place.

#include <QCoreApplication>
#include <QDateTime>
#include <cstdio>
#include <vector>

#include "almanac/daysheet.h"
#include "platform/clock.h"
#include "platform/qtdates.h"
#include "platform/systemzone.h"
#include "sheetformat.h"
#include "sheetoptions.h"
#include "sheetplace.h"

using namespace almanix;
using namespace almanix::sheet;

namespace {

int Fail(const QString& message) {
    std::fprintf(stderr, "%s\n", message.toUtf8().constData());
    return 2;
}

void Print(const QString& text) {
    std::fputs(text.toUtf8().constData(), stdout);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const auto parsed = ParseArguments(app.arguments().mid(1));
    if (const auto* error = std::get_if<UsageError>(&parsed))
        return Fail(error->message);
    const SheetOptions& options = std::get<SheetOptions>(parsed);
    if (options.help) {
        Print(HelpText());
        return 0;
    }
    if (options.version) {
        Print(QStringLiteral("almanix-sheet 2.1.1\n"));
        return 0;
    }
    const TimeZone& zone = options.utc ? UtcZone() : platform::SystemZone();

    SheetPlace place{48 + 50 / 60.0, 2 + 20 / 60.0, QStringLiteral("Paris")};
    if (!options.latitude || !options.longitudeEast || !options.city) {
        QStringList warnings;
        place = PlaceFromPreferences(TrayPreferencesPath(QCoreApplication::applicationDirPath()),
                                     &warnings);
        for (const QString& warning : warnings)
            std::fprintf(stderr, "almanix-sheet : %s\n", warning.toUtf8().constData());
    }
    if (options.latitude)
        place.latitude = *options.latitude;
    if (options.longitudeEast)
        place.longitudeEast = *options.longitudeEast;
    if (options.city)
        place.city = *options.city;

    // A local wall-clock time as written, or now.
    const DateTime wall = options.instant
                              ? WallTimeOf(options.instant->date(), options.instant->time())
                              : ToLocal(UtOf(appClock().now()), zone);
    const Place at{place.latitude, -static_cast<Extended>(place.longitudeEast)};
    std::vector<DaySheet> days;
    days.reserve(static_cast<std::size_t>(options.days));
    for (int i = 0; i < options.days; ++i) {
        const std::optional<DaySheet> day = ComputeDaySheet(ToUt(wall.AddDays(i), zone), at, zone);
        if (!day)
            return Fail(QStringLiteral("almanix-sheet : jour hors du calendrier (jusqu'au "
                                       "31/12/9999) : « %1 »")
                            .arg(ToQDate(wall.AddDays(i)).toString(QStringLiteral("yyyy-MM-dd"))));
        days.push_back(*day);
    }

    if (options.json) {
        Print(FormatJson(days));
    } else {
        for (std::size_t i = 0; i < days.size(); ++i) {
            if (i)
                Print(QStringLiteral("\n"));
            Print(FormatText(days[i], place.city));
        }
    }
    return 0;
}
