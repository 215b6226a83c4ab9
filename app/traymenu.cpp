#include "app/traymenu.h"

#include <QMenu>
#include <QVariant>
#include <array>

#include "app/trayicons.h"

namespace almanix {
namespace {

QIcon EntryIcon(const TrayMenuEntry& entry) {
    for (const QString& name : entry.themeIcons) {
        if (QIcon::hasThemeIcon(name))
            return QIcon::fromTheme(name);
    }
    return MenuGlyph(entry.glyph);
}

} // namespace

std::span<const TrayMenuEntry> TrayMenuEntries() {
    static const std::array<TrayMenuEntry, 14> entries = {{
        {"Horloge1", "&Horloge", 3, {"preferences-system-time"}},
        {"Calendrier1", "&Calendrier", 9, {"x-office-calendar", "office-calendar"}},
        {"Jour1", "E&phéméride", 2, {"view-calendar-day", "view-calendar"}},
        {"Calculette1", "C&alculette", 1, {"accessories-calculator"}},
        {"Euro1", "&Euro", 10, {}},
        {"BlocNotes1", "&Bloc-Notes", 0, {"accessories-text-editor"}},
        {"Minimiserfentres1", "&Minimiser fenêtres", 8, {"window-minimize", "go-down"}},
        {"Mmoire1", "Mém&oire", 7, {"media-memory", "utilities-system-monitor"}},
        {"N2", nullptr, -1, {}},
        {"Options1", "&Options", 6, {"preferences-system", "preferences-other"}},
        {"Infos1", "Almanix &Infos", 5, {"help-about"}},
        {"Aide1", "&Aide", 11, {"help-contents", "help-browser"}},
        {"N1", nullptr, -1, {}},
        {"Qui1", "&Quitter", 4, {"application-exit", "system-log-out"}},
    }};
    return entries;
}

QMenu* CreateTrayMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("PopupMenu1"));
    for (const TrayMenuEntry& entry : TrayMenuEntries()) {
        QAction* action = nullptr;
        if (entry.caption) {
            action = menu->addAction(QString::fromUtf8(entry.caption));
        } else {
            action = menu->addSeparator();
        }
        action->setObjectName(QString::fromLatin1(entry.objectName));
    }
    return menu;
}

void DecorateTrayMenu(QMenu* menu) {
    static const char* const kDecorated = "almanixDecorated";
    if (menu->property(kDecorated).toBool())
        return;
    for (const TrayMenuEntry& entry : TrayMenuEntries()) {
        if (!entry.caption)
            continue;
        if (QAction* action = menu->findChild<QAction*>(QString::fromLatin1(entry.objectName)))
            action->setIcon(EntryIcon(entry));
    }
    menu->setProperty(kDecorated, true);
}

} // namespace almanix
