// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Completion of the first names of the name days, matched as the name-day search matches them:
// what is typed starts a name, case, accents and hyphens aside ("aurel" offers Aurélie and
// Aurélien).

#include <QCompleter>

namespace almanix {

class NameDayCompleter : public QCompleter {
    Q_OBJECT
public:
    enum class Field {
        OneName,  // the field holds one name
        NameList, // names separated by commas: the last one is completed ("Lucie, Ma")
    };

    explicit NameDayCompleter(Field field, QObject* owner);

    QStringList splitPath(const QString& path) const override;
    QString pathFromIndex(const QModelIndex& index) const override;

private:
    Field m_field;
};

} // namespace almanix
