// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheetoptions.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "almanac/textfold.h"
#include "platform/quotedtext.h"
#include "platform/stdstring.h"

namespace almanix::sheet {
namespace {

const QLocale kC = QLocale::c();

std::optional<double> ParseNumber(const QString& text) {
    bool ok = false;
    const double value = kC.toDouble(text, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<QDateTime> ParseDate(const QString& text) {
    // The whole text: "$" alone would also match before a final line feed.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("(\\d{4})-(\\d{2})-(\\d{2})(?:T(\\d{2}):(\\d{2})(?::(\\d{2}))?)?")));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!date.isValid() || date < kFirstSheetDay || date > kLastSheetDay)
        return std::nullopt;
    QTime time(0, 0);
    if (m.hasCaptured(4) && !m.captured(4).isEmpty()) {
        time = QTime(m.captured(4).toInt(), m.captured(5).toInt(),
                     m.captured(6).isEmpty() ? 0 : m.captured(6).toInt());
        if (!time.isValid())
            return std::nullopt;
    }
    return QDateTime(date, time);
}

UsageError Bad(const QString& what, const QString& value) {
    return {QStringLiteral("almanix-sheet : %1 : %2").arg(what, platform::Quoted(value))};
}

QString IsoDate(const QDate& d) {
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// "metropole, alsace-moselle, …": what --region accepts.
QString RegionIds() {
    QStringList ids;
    for (const Region region : AllRegions()) {
        const std::string_view id = RegionId(region);
        ids << platform::ToQString(id);
    }
    return ids.join(QStringLiteral(", "));
}

// The width, in characters, that an option's description is wrapped to.
constexpr qsizetype kHelpWidth = 80;

// An option and its description, the words wrapped within kHelpWidth, the following lines
// under the first one's description.
QString WrappedOption(const QString& option, const QString& description) {
    const QString indent(option.size(), QLatin1Char(' '));
    QString text;
    QString line = option;
    bool lineHasWord = false;
    for (const QString& word : description.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (lineHasWord && line.size() + 1 + word.size() > kHelpWidth) {
            text += line + QLatin1Char('\n');
            line = indent;
            lineHasWord = false;
        }
        if (lineHasWord)
            line += QLatin1Char(' ');
        line += word;
        lineHasWord = true;
    }
    return text + line + QLatin1Char('\n');
}

} // namespace

std::optional<double> ParseAngle(const QString& text, const QString& positive,
                                 const QString& negative) {
    QString body = text.trimmed();
    int sign = 1;
    if (!body.isEmpty()) {
        const QString last = body.right(1).toUpper();
        if (positive.contains(last) || negative.contains(last)) {
            sign = negative.contains(last) ? -1 : 1;
            body.chop(1);
            body = body.trimmed();
            if (body.startsWith(QLatin1Char('-')) || body.startsWith(QLatin1Char('+')))
                return std::nullopt; // a hemisphere letter already gives the sign
        }
    }
    if (body.isEmpty())
        return std::nullopt;
    const QStringList parts = body.split(QLatin1Char(':'));
    if (parts.size() > 2)
        return std::nullopt;
    const std::optional<double> degrees = ParseNumber(parts[0]);
    if (!degrees)
        return std::nullopt;
    double value = *degrees;
    if (parts.size() == 2) {
        const std::optional<double> minutes = ParseNumber(parts[1]);
        if (!minutes || *minutes < 0 || *minutes >= 60 || parts[1].startsWith(QLatin1Char('+')))
            return std::nullopt;
        const bool negativeDegrees = parts[0].trimmed().startsWith(QLatin1Char('-'));
        value = std::fabs(value) + *minutes / 60.0;
        if (negativeDegrees)
            value = -value;
    }
    return sign * value;
}

std::variant<SheetOptions, UsageError> ParseArguments(const QStringList& arguments) {
    SheetOptions options;
    // The options given, in order, as written before any "=": what --fete is given with.
    QStringList given;
    for (int i = 0; i < arguments.size(); ++i) {
        QString name = arguments[i];
        QString value;
        bool hasValue = false;
        const qsizetype equals = name.indexOf(QLatin1Char('='));
        if (name.startsWith(QLatin1String("--")) && equals > 0) {
            value = name.mid(equals + 1);
            name = name.left(equals);
            hasValue = true;
        }
        given << name;
        auto takeValue = [&]() -> std::optional<QString> {
            if (hasValue)
                return value;
            if (i + 1 >= arguments.size())
                return std::nullopt;
            return arguments[++i];
        };
        if (name == QLatin1String("--json") || name == QLatin1String("--utc") ||
            name == QLatin1String("--help") || name == QLatin1String("-h") ||
            name == QLatin1String("--version") || name == QLatin1String("--ics") ||
            name == QLatin1String("--names")) {
            if (hasValue)
                return Bad(QStringLiteral("cette option ne prend pas de valeur"), arguments[i]);
            if (name == QLatin1String("--json"))
                options.json = true;
            else if (name == QLatin1String("--ics"))
                options.ics = true;
            else if (name == QLatin1String("--names"))
                options.names = true;
            else if (name == QLatin1String("--utc"))
                options.utc = true;
            else if (name == QLatin1String("--version"))
                options.version = true;
            else
                options.help = true;
            continue;
        }
        if (name != QLatin1String("--date") && name != QLatin1String("--lat") &&
            name != QLatin1String("--lon") && name != QLatin1String("--city") &&
            name != QLatin1String("--days") && name != QLatin1String("--region") &&
            name != QLatin1String("--fete") && name != QLatin1String("--chart"))
            return Bad(QStringLiteral("option inconnue"), arguments[i]);
        const std::optional<QString> v = takeValue();
        if (!v)
            return Bad(QStringLiteral("valeur manquante pour l'option"), name);
        // No value holds a line break, a tab or a terminal sequence, even where the parsing of
        // numbers would skip it as blank.
        const bool clean = platform::EscapeControls(*v) == *v;
        if (name == QLatin1String("--date")) {
            options.instant = ParseDate(*v);
            if (!clean || !options.instant)
                return Bad(QStringLiteral("date invalide (AAAA-MM-JJ[THH:MM[:SS]], de %1 à %2)")
                               .arg(IsoDate(kFirstSheetDay), IsoDate(kLastSheetDay)),
                           *v);
        } else if (name == QLatin1String("--lat")) {
            options.latitude = ParseAngle(*v, QStringLiteral("N"), QStringLiteral("S"));
            if (!clean || !options.latitude || std::fabs(*options.latitude) > 90)
                return Bad(QStringLiteral("latitude invalide (de -90 à 90)"), *v);
        } else if (name == QLatin1String("--lon")) {
            options.longitudeEast = ParseAngle(*v, QStringLiteral("E"), QStringLiteral("WO"));
            if (!clean || !options.longitudeEast || std::fabs(*options.longitudeEast) > 180)
                return Bad(QStringLiteral("longitude invalide (de -180 à 180)"), *v);
        } else if (name == QLatin1String("--city")) {
            if (!clean)
                return Bad(QStringLiteral("nom de lieu invalide (caractères de contrôle)"), *v);
            options.city = *v;
        } else if (name == QLatin1String("--fete")) {
            if (!clean || FoldForSearch(v->toStdString()).empty())
                return Bad(QStringLiteral("prénom invalide"), *v);
            options.fete = *v;
        } else if (name == QLatin1String("--chart")) {
            if (*v == QLatin1String("day"))
                options.chart = ChartKind::Day;
            else if (*v == QLatin1String("year"))
                options.chart = ChartKind::Year;
            else
                return Bad(QStringLiteral("graphique inconnu (day, year)"), *v);
        } else if (name == QLatin1String("--region")) {
            options.region = ParseRegion(v->toStdString());
            if (!clean || !options.region)
                return Bad(QStringLiteral("région inconnue (%1)").arg(RegionIds()), *v);
        } else {
            bool ok = false;
            const int days = v->toInt(&ok);
            if (!clean || !ok || days < 1 || days > kMaxSheetDays)
                return Bad(
                    QStringLiteral("nombre de jours invalide (de 1 à %1)").arg(kMaxSheetDays), *v);
            options.days = days;
            options.daysGiven = true;
        }
    }
    if (options.fete)
        for (const QString& other : given)
            if (other != QLatin1String("--fete") && other != QLatin1String("--json") &&
                other != QLatin1String("--help") && other != QLatin1String("-h") &&
                other != QLatin1String("--version"))
                return UsageError{
                    QStringLiteral(
                        "almanix-sheet : --fete ne se combine qu'avec --json, pas avec %1")
                        .arg(other)};
    if (options.ics && options.json)
        return UsageError{QStringLiteral("almanix-sheet : --ics et --json s'excluent")};
    if (options.chart && (options.ics || options.json || options.daysGiven))
        return UsageError{
            QStringLiteral("almanix-sheet : --chart ne s'emploie ni avec --ics, ni avec --json, "
                           "ni avec --days")};
    if (options.names && !options.ics)
        return UsageError{QStringLiteral("almanix-sheet : --names ne s'emploie qu'avec --ics")};
    return options;
}

bool AsksForChart(const QStringList& arguments) {
    return std::any_of(arguments.begin(), arguments.end(), [](const QString& argument) {
        return argument == QLatin1String("--chart") ||
               argument.startsWith(QLatin1String("--chart="));
    });
}

int DefaultIcsDays(const QDate& first) {
    return static_cast<int>(first.daysTo(std::min(first.addYears(1), kLastSheetDay.addDays(1))));
}

std::optional<UsageError> CheckPeriod(const QDate& first, int days) {
    const auto fail = [](const QString& text) {
        return UsageError{QStringLiteral("almanix-sheet : ") + text};
    };
    if (first < kFirstSheetDay)
        return fail(QStringLiteral("le %1 précède le %2, premier jour pris en charge")
                        .arg(IsoDate(first), IsoDate(kFirstSheetDay)));
    if (first > kLastSheetDay)
        return fail(QStringLiteral("le %1 dépasse le %2, dernier jour pris en charge")
                        .arg(IsoDate(first), IsoDate(kLastSheetDay)));
    // Reckoned from the last day back: no date past the calendar is made.
    if (first.daysTo(kLastSheetDay) < days - 1)
        return fail(QStringLiteral("%1 jours à partir du %2 dépassent le %3, dernier jour pris en "
                                   "charge")
                        .arg(QString::number(days), IsoDate(first), IsoDate(kLastSheetDay)));
    return std::nullopt;
}

QString HelpText() {
    return QStringLiteral(
               "Usage : almanix-sheet [--date AAAA-MM-JJ[THH:MM[:SS]]] [--lat LAT] [--lon LON]\n"
               "                      [--city NOM] [--region R] [--days N] [--json] [--utc]\n"
               "                      [--ics [--names]] [--chart day|year]\n"
               "       almanix-sheet --fete PRÉNOM [--json]\n"
               "\n"
               "Affiche l'éphéméride du jour : fêtes à souhaiter, lever, passage au méridien et\n"
               "coucher du soleil, phase de la lune, numéro de semaine, jours écoulés et "
               "restants,\n"
               "jours fériés de l'année.\n"
               "\n"
               "  --date D    le jour (heure locale) et, avec une heure, l'instant des positions\n"
               "              du soleil et de la lune ; par défaut maintenant\n"
               "  --lat LAT   latitude en degrés décimaux, nord positif, ou 48.8333N, 48:50N\n"
               "  --lon LON   longitude en degrés décimaux, est positif, ou 2.3333E, 1.5W, 2:20E\n"
               "              (par défaut la position des préférences d'Almanix, sinon Paris)\n"
               "  --city NOM  le nom du lieu affiché ; sans --lat ni --lon, la ville de ce nom\n"
               "              (« Saint-Denis, La Réunion » précise), dans son propre fuseau\n") +
           WrappedOption(QStringLiteral("  --region R  "),
                         QStringLiteral("les jours fériés de la région : %1 (par défaut celle de "
                                        "la ville de --city, sinon celle des préférences, "
                                        "sinon %2)")
                             .arg(RegionIds(), platform::ToQString(RegionId(DefaultRegion)))) +
           QStringLiteral(
               "  --days N    N jours consécutifs (1 à %1, jusqu'au %2)\n"
               "  --json      sortie JSON\n"
               "  --utc       heures en temps universel plutôt qu'en heure locale\n"
               "  --ics       un fichier iCalendar : jours fériés, phases de la lune, équinoxes\n"
               "              et solstices (par défaut un an à partir de --date)\n"
               "  --names     avec --ics, les fêtes à souhaiter aussi\n"
               "  --fete P    les jours où l'on fête le prénom P (« Lucie : 13 décembre »),\n"
               "              ou les prénoms proches ; seul ou avec --json\n"
               "  --chart day le graphique SVG du jour : hauteurs du soleil et de la lune,\n"
               "              crépuscules ; --chart year : celui de l'année (lever, coucher)\n"
               "  --help      cette aide ; --version : la version\n")
               .arg(QString::number(kMaxSheetDays), IsoDate(kLastSheetDay));
}

} // namespace almanix::sheet
