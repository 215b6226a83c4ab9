// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The city field's completion from the gazetteer: suggestions as the user types, in the
// gazetteer's order (cities of France first), and the city a suggestion or a whole name typed
// stands for.

#include <QObject>
#include <QString>
#include <vector>

#include "almanac/gazetteer.h"

class QCompleter;
class QLineEdit;
class QModelIndex;
class QStandardItemModel;
class QTimer;

namespace almanix {

// The gazetteer of the run, read once on a thread of its own from the first call on (reading
// the cities takes a few hundred milliseconds and about 20 MB, kept for the run); null until
// it is read.
const Gazetteer* ReadyGazetteer();
// The same, waiting for the reading to end.
const Gazetteer& WaitForGazetteer();

// A suggestion as the list shows it: the city with its region and country, or with its overseas
// department alone ("Saint-Denis, La Réunion"); the text also finds the city in Gazetteer::Find.
QString CitySuggestionText(const City& city);

class CityCompleter : public QObject {
    Q_OBJECT
public:
    static constexpr int MaxSuggestions = 10;

    // Completes field, whose child it becomes.
    explicit CityCompleter(QLineEdit* field);

    QCompleter* completer() const { return m_completer; }

    // A name the user typed and has not been looked up yet (the field keeps its focus as the
    // dialog closes): looked up now, waiting for the gazetteer if it is still being read.
    void resolveTyped();

signals:
    // A suggestion was chosen, or the user left the field on a city's name; the field now shows
    // the city's name alone.
    void cityChosen(const almanix::City& city);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void suggest();
    void chooseSuggestion(const QModelIndex& index);
    void choose(const City& city);

    QLineEdit* m_field;
    QCompleter* m_completer;
    QStandardItemModel* m_model; // the suggestions' texts, with their place in m_suggestions
    QTimer* m_waitForGazetteer;  // suggestions typed while the gazetteer is being read
    std::vector<City> m_suggestions;
    bool m_typed = false; // the text was typed since the last lookup
};

} // namespace almanix
