// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheetprogram.h"

#include <QCoreApplication>
#include <QDateTime>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "almanac/almanacevents.h"
#include "almanac/daysheet.h"
#include "almanac/gazetteer.h"
#include "almanac/icalendar.h"
#include "almanix/version.h"
#include "platform/clock.h"
#include "platform/lastresort.h"
#include "platform/namedzone.h"
#include "platform/placesfile.h"
#include "platform/qtdates.h"
#include "platform/qtmessages.h"
#include "platform/quotedtext.h"
#include "platform/standardstreams.h"
#include "platform/systemerror.h"
#include "platform/systemzone.h"
#include "sheetcity.h"
#include "sheetfete.h"
#include "sheetformat.h"
#include "sheetoptions.h"
#include "sheetplace.h"

namespace almanix::sheet {
namespace {

constexpr int kUsageExit = 2;
constexpr int kOutputExit = 1;
// A run longer than this many days shows its progress when stderr is a terminal of its own.
constexpr int kProgressFrom = 366;

int Fail(const QString& message, int code = kUsageExit) {
    // Every message stays one line, whatever the values it quotes.
    std::fprintf(stderr, "%s\n", almanix::platform::EscapeControls(message).toUtf8().constData());
    return code;
}

void Print(const QString& text) {
    std::fputs(text.toUtf8().constData(), stdout);
}

// A line on stderr that does not stop the sheet.
void Warn(const QString& message) {
    std::fprintf(stderr, "almanix-sheet : %s\n",
                 almanix::platform::EscapeControls(message).toUtf8().constData());
}

// The iCalendar file of `days` days from the local day of `first`, in one write.
void PrintCalendar(WallTime first, int days, Region region, bool withNameDays,
                   Hemisphere hemisphere, const TimeZone& zone) {
    const AlmanacPeriod period{first.Date(), first.AddDays(days - 1).Date(), region, withNameDays,
                               hemisphere};
    const std::vector<AlmanacEvent> events = PeriodEvents(period, zone);
    const UtcDateTime stamp = UtcFromDateTime(UtOf(appClock().now()).ToTDateTime());
    const std::string calendar =
        WriteICalendar(events, stamp, "Almanix – " + std::string(RegionName(region)));
    std::fwrite(calendar.data(), 1, calendar.size(), stdout);
}

// "jour n sur N" on one line of stderr, rewritten in place; only when stderr is a terminal that
// the sheet itself does not go to.
class Progress {
public:
    explicit Progress(int total)
        : total_(total),
          shown_(total > kProgressFrom && isatty(STDERR_FILENO) && !isatty(STDOUT_FILENO)) {}
    ~Progress() {
        if (shown_ && width_ > 0)
            std::fprintf(stderr, "\r%*s\r", width_, "");
    }
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    void Done(int days) {
        if (!shown_ || (days % 30 != 0 && days != total_))
            return;
        const QByteArray line =
            QStringLiteral("almanix-sheet : jour %1 sur %2").arg(days).arg(total_).toUtf8();
        width_ = std::max(width_, static_cast<int>(line.size()));
        std::fprintf(stderr, "\r%s", line.constData());
        std::fflush(stderr);
    }

private:
    int total_;
    bool shown_;
    int width_ = 0;
};

// The exit code once everything is written: a failure to write is one.
int FinishOutput() {
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        const int error = errno;
        return Fail(
            QStringLiteral("almanix-sheet : écriture impossible sur la sortie standard : %1")
                .arg(almanix::platform::SystemErrorText(error)),
            kOutputExit);
    }
    return 0;
}

} // namespace

int RunSheet(const QString& programDir, const ChartDrawer& drawChart) {
    const auto parsed = ParseArguments(QCoreApplication::arguments().mid(1));
    if (const auto* error = std::get_if<UsageError>(&parsed))
        return Fail(error->message);
    const SheetOptions& options = std::get<SheetOptions>(parsed);
    if (options.help) {
        Print(HelpText());
        return FinishOutput();
    }
    if (options.version) {
        Print(QStringLiteral("almanix-sheet %1\n").arg(QString::fromLatin1(kVersion)));
        return FinishOutput();
    }
    if (options.fete) {
        const auto answer = NameDayAnswer(*options.fete, options.json);
        if (const auto* error = std::get_if<UsageError>(&answer))
            return Fail(error->message);
        Print(std::get<QString>(answer));
        return FinishOutput();
    }
    SheetPlace place = PlaceOf();
    // --city alone names a place to look up; with a position it is only the label.
    const bool byName = options.city && !options.latitude && !options.longitudeEast;
    if ((!byName && (!options.latitude || !options.longitudeEast || !options.city)) ||
        !options.region) {
        QStringList warnings;
        place = PlaceFromPreferences(TrayPreferencesFile(programDir), &warnings);
        for (const QString& warning : warnings)
            Warn(warning);
    }
    Region region = options.region.value_or(place.region);
    // A place found by name keeps its own wall clock; typed coordinates keep the session's.
    std::optional<platform::NamedZone> placeZone;
    if (byName) {
        QString indexProblem;
        const auto gazetteer = platform::OpenGazetteerFor(programDir, &indexProblem);
        if (!indexProblem.isEmpty())
            return Fail(QStringLiteral("almanix-sheet : ") + indexProblem);
        const auto found = PlaceByName(*gazetteer, *options.city);
        if (const auto* error = std::get_if<UsageError>(&found))
            return Fail(error->message);
        const CityPlace& city = std::get<CityPlace>(found);
        place = city.place;
        // Without --region, the city's region, as when it is chosen in the options.
        if (!options.region)
            region = RegionForCity(city.countryCode, region);
        if (!options.utc) {
            placeZone.emplace(city.timeZone);
            if (!placeZone->isValid()) {
                Warn(QStringLiteral("fuseau horaire %1 inconnu du système : l'heure locale de "
                                    "cette machine est utilisée")
                         .arg(platform::Quoted(QString::fromUtf8(city.timeZone))));
                placeZone.reset();
            }
        }
    } else {
        const SheetPlace preferences = place;
        if (options.latitude)
            place.place.latitude = *options.latitude;
        if (options.longitudeEast)
            place.place.longitude = *options.longitudeEast;
        place.city = options.city ? *options.city : NameOfTypedPosition(place, preferences);
    }
    const TimeZone& zone = options.utc ? UtcZone()
                           : placeZone ? static_cast<const TimeZone&>(*placeZone)
                                       : platform::SystemZone();

    // A local wall-clock time as written, or now.
    const WallTime wall = options.instant
                              ? WallTimeOf(options.instant->date(), options.instant->time())
                              : ToLocal(UtOf(appClock().now()), zone);
    const int days =
        options.ics && !options.daysGiven ? DefaultIcsDays(ToQDate(wall)) : options.days;
    if (const auto error = CheckPeriod(ToQDate(wall), days))
        return Fail(error->message);
    if (options.chart) {
        if (!drawChart)
            return Fail(QStringLiteral("almanix-sheet : ce programme ne dessine pas de graphique"),
                        kOutputExit);
        const std::optional<QByteArray> svg =
            drawChart({*options.chart, wall, place.place, place.city, &zone,
                       ToLocal(UtOf(appClock().now()), zone)});
        if (!svg)
            return Fail(QStringLiteral("almanix-sheet : jour hors du calendrier : « %1 »")
                            .arg(ToQDate(wall).toString(QStringLiteral("yyyy-MM-dd"))));
        std::fwrite(svg->constData(), 1, static_cast<std::size_t>(svg->size()), stdout);
        return FinishOutput();
    }
    if (options.ics) {
        PrintCalendar(wall, days, region, options.names, place.place.hemisphere(), zone);
        return FinishOutput();
    }

    // Each day is printed as soon as it is computed: time and memory do not grow with the
    // length of the almanac beyond the day at hand.
    Progress progress(days);
    SkyCarry carry; // what each day's sky hands to the next
    for (int i = 0; i < days; ++i) {
        const std::optional<DaySheet> day =
            ComputeDaySheet(ToUt(wall.AddDays(i), zone), place.place, zone, region, &carry);
        if (!day) // CheckPeriod keeps every day inside the calendar
            return Fail(QStringLiteral("almanix-sheet : jour hors du calendrier : « %1 »")
                            .arg(ToQDate(wall.AddDays(i)).toString(QStringLiteral("yyyy-MM-dd"))));
        if (options.json)
            Print(FormatJson(*day, i, days));
        else
            Print((i ? QStringLiteral("\n") : QString()) + FormatText(*day, place.city));
        progress.Done(i + 1);
        if (std::ferror(stdout))
            break;
    }
    return FinishOutput();
}

} // namespace almanix::sheet
