// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/namedaycompleter.h"

#include <QLineEdit>
#include <QStandardItemModel>

#include "almanac/namedaysearch.h"
#include "almanac/textfold.h"
#include "platform/stdstring.h"

namespace almanix {
namespace {

constexpr int kFoldedRole = Qt::UserRole + 1;

} // namespace

NameDayCompleter::NameDayCompleter(Field field, QObject* owner)
    : QCompleter(owner), m_field(field) {
    auto* names = new QStandardItemModel(this);
    for (const std::string& name : NameDayNames()) {
        auto* item = new QStandardItem(platform::ToQString(name));
        item->setData(platform::ToQString(FoldForSearch(name)), kFoldedRole);
        item->setEditable(false);
        names->appendRow(item);
    }
    setModel(names);
    setCompletionRole(kFoldedRole);
    setCaseSensitivity(Qt::CaseInsensitive);
    setCompletionMode(QCompleter::PopupCompletion);
}

QStringList NameDayCompleter::splitPath(const QString& path) const {
    const QString typed = m_field == Field::NameList ? path.section(u',', -1) : path;
    return {platform::ToQString(FoldForSearch(typed.toStdString()))};
}

QString NameDayCompleter::pathFromIndex(const QModelIndex& index) const {
    const QString name = index.data(Qt::DisplayRole).toString();
    if (m_field == Field::OneName)
        return name;
    const auto* line = qobject_cast<const QLineEdit*>(widget());
    const QString typed = line ? line->text() : QString();
    const qsizetype comma = typed.lastIndexOf(u',');
    return comma < 0 ? name : typed.left(comma + 1) + u' ' + name;
}

} // namespace almanix
