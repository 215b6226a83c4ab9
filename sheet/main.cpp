// almanix-sheet: the day sheet in a terminal, for any date and place.

#include <QCoreApplication>
#include <QDateTime>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <unistd.h>

#include "platform/clock.h"
#include "platform/lastresort.h"
#include "platform/quotedtext.h"
#include "sheetday.h"
#include "sheetformat.h"
#include "sheetoptions.h"
#include "sheetplace.h"

using namespace almanix::sheet;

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

int Run(int argc, char** argv) {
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

    SheetPlace place{48 + 50 / 60.0, 2 + 20 / 60.0, QStringLiteral("Paris")};
    if (!options.latitude || !options.longitudeEast || !options.city) {
        const auto fromPrefs =
            PlaceFromPreferences(TrayPreferencesPath(QCoreApplication::applicationDirPath()));
        if (const auto* message = std::get_if<QString>(&fromPrefs))
            return Fail(*message);
        place = std::get<SheetPlace>(fromPrefs);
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
    if (const auto error = CheckPeriod(instant.date(), options.days))
        return Fail(error->message);

    // Each day is printed as soon as it is computed: time and memory do not grow with the
    // length of the almanac beyond the day at hand.
    Progress progress(options.days);
    for (int i = 0; i < options.days; ++i) {
        const QDateTime at(instant.date().addDays(i), instant.time());
        const SheetDay day = ComputeSheetDay(at, place.latitude, place.longitudeEast);
        if (options.json)
            Print(FormatJson(day, i, options.days));
        else
            Print((i ? QStringLiteral("\n") : QString()) + FormatText(day, place.city));
        progress.Done(i + 1);
        if (std::ferror(stdout))
            break;
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        const int error = errno;
        return Fail(
            QStringLiteral("almanix-sheet : écriture impossible sur la sortie standard : %1")
                .arg(QString::fromLocal8Bit(std::strerror(error))),
            kOutputExit);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (...) {
        return almanix::platform::ReportInternalError(QStringLiteral("almanix-sheet"));
    }
}
