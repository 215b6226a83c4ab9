// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/citycompleter.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QEvent>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <string>

#include "almanac/regions.h"
#include "platform/placesfile.h"
#include "platform/stdstring.h"

namespace almanix {
namespace {

using namespace std::chrono_literals;

// How often suggestions typed during the gazetteer's reading look whether it has ended.
constexpr auto kReadingPoll = 50ms;

// A suggestion's data beside its text.
constexpr int kNameRole = Qt::UserRole;     // the city's name alone
constexpr int kCityRole = Qt::UserRole + 1; // its place in the suggestions

// Puts the city's name alone into the field, for a suggestion chosen or run through with the
// arrow keys.
class NameCompleter : public QCompleter {
public:
    using QCompleter::QCompleter;
    QString pathFromIndex(const QModelIndex& index) const override {
        return index.data(kNameRole).toString();
    }
};

std::shared_future<std::shared_ptr<const Gazetteer>>& Reading() {
    static std::shared_future<std::shared_ptr<const Gazetteer>> reading =
        std::async(std::launch::async, [] { return platform::OpenGazetteer(); }).share();
    return reading;
}

} // namespace

const Gazetteer* ReadyGazetteer() {
    const auto& reading = Reading();
    return reading.wait_for(0s) == std::future_status::ready ? reading.get().get() : nullptr;
}

const Gazetteer& WaitForGazetteer() {
    return *Reading().get();
}

QString CitySuggestionText(const City& city) {
    QStringList parts{platform::ToQString(city.name)};
    if (const auto region = RegionOfCountryCode(city.countryCode);
        region && *region != Region::Metropole) {
        parts << platform::ToQString(RegionName(*region));
    } else {
        for (const std::string& part : DistinctDetails(city))
            parts << platform::ToQString(part);
    }
    return parts.join(QStringLiteral(", "));
}

CityCompleter::CityCompleter(QLineEdit* field)
    : QObject(field), m_field(field), m_completer(new NameCompleter(this)),
      m_model(new QStandardItemModel(this)), m_waitForGazetteer(new QTimer(this)) {
    field->installEventFilter(this); // the cities are read when the field is first entered
    // The gazetteer has sorted the suggestions already, accents aside: Qt shows them as they are.
    m_completer->setModel(m_model);
    m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_completer->setMaxVisibleItems(MaxSuggestions);
    m_completer->popup()->setObjectName(QStringLiteral("citySuggestions"));
    field->setCompleter(m_completer);
    connect(m_completer, qOverload<const QModelIndex&>(&QCompleter::activated), this,
            &CityCompleter::chooseSuggestion);
    connect(field, &QLineEdit::textEdited, this, [this] {
        m_typed = true;
        suggest();
    });
    connect(field, &QLineEdit::editingFinished, this, [this] {
        // Not when the suggestions open: the field loses its focus to them for a moment.
        if (!m_completer->popup()->isVisible())
            resolveTyped();
    });
    m_waitForGazetteer->setInterval(kReadingPoll);
    connect(m_waitForGazetteer, &QTimer::timeout, this, [this] {
        if (!ReadyGazetteer())
            return;
        m_waitForGazetteer->stop();
        if (m_field->hasFocus() && m_typed) {
            suggest();
            m_completer->complete();
        }
    });
}

bool CityCompleter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn)
        Reading();
    return QObject::eventFilter(watched, event);
}

void CityCompleter::suggest() {
    const Gazetteer* gazetteer = ReadyGazetteer();
    if (!gazetteer)
        m_waitForGazetteer->start();
    m_suggestions = gazetteer ? gazetteer->Complete(platform::ToStdString(m_field->text()),
                                                    static_cast<std::size_t>(MaxSuggestions))
                              : std::vector<City>();
    m_model->clear();
    for (std::size_t i = 0; i < m_suggestions.size(); ++i) {
        auto* item = new QStandardItem(CitySuggestionText(m_suggestions[i]));
        item->setData(platform::ToQString(m_suggestions[i].name), kNameRole);
        item->setData(static_cast<qulonglong>(i), kCityRole);
        item->setEditable(false);
        m_model->appendRow(item);
    }
    // The list as wide as its longest suggestion, when that is wider than the field, and no
    // wider than the screen.
    QAbstractItemView* list = m_completer->popup();
    const int wanted = list->sizeHintForColumn(0) + 2 * list->frameWidth() +
                       list->verticalScrollBar()->sizeHint().width();
    list->setMinimumWidth(std::min(wanted, m_field->screen()->availableGeometry().width()));
}

void CityCompleter::chooseSuggestion(const QModelIndex& index) {
    bool valid = false;
    const qulonglong i = index.data(kCityRole).toULongLong(&valid);
    if (valid && i < m_suggestions.size())
        choose(m_suggestions[static_cast<std::size_t>(i)]);
}

void CityCompleter::choose(const City& city) {
    m_typed = false;
    m_field->setText(platform::ToQString(city.name));
    emit cityChosen(city);
}

void CityCompleter::resolveTyped() {
    if (!m_typed)
        return;
    m_typed = false;
    const PlaceSearch found = WaitForGazetteer().Find(platform::ToStdString(m_field->text()));
    if (found.match)
        choose(*found.match);
}

} // namespace almanix
