// almanix-sheet: the day sheet in a terminal, for any date and place.

#include <QCoreApplication>
#include <QDateTime>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "platform/clock.h"
#include "sheetday.h"
#include "sheetformat.h"
#include "sheetoptions.h"
#include "sheetplace.h"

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
    if (options.utc) {
        setenv("TZ", "UTC", 1);
        tzset();
    }

    SheetPlace place = PlaceOf();
    if (!options.latitude || !options.longitudeEast || !options.city) {
        QStringList warnings;
        place = PlaceFromPreferences(TrayPreferencesFile(QCoreApplication::applicationDirPath()),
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

    QDateTime instant = options.instant ? *options.instant : almanix::appClock().now();
    if (options.instant) // a local wall-clock time as written
        instant = QDateTime(instant.date(), instant.time());
    std::vector<SheetDay> days;
    days.reserve(static_cast<std::size_t>(options.days));
    for (int i = 0; i < options.days; ++i) {
        const QDateTime at(instant.date().addDays(i), instant.time());
        days.push_back(ComputeSheetDay(at, place.latitude, place.longitudeEast));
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
