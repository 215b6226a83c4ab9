// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/traymenu.h"

#include <QStringList>
#include <optional>

#include "app/trayicons.h"

namespace almanix {
namespace {

using Command = TrayMenu::Command;

// One line of the menu: an entry, or a separator (no command).
struct Line {
    const char* objectName;
    std::optional<Command> command;
    const char* caption;    // "&" before the access key; null for a separator
    int glyph;              // MenuGlyph index, -1 for a separator
    QStringList themeIcons; // freedesktop icon names tried before the glyph
};

const std::array<Line, 14>& Lines() {
    static const std::array<Line, 14> lines = {{
        {"clockAction",
         Command::ClockSettings,
         QT_TRANSLATE_NOOP("almanix::TrayMenu", "&Horloge"),
         3,
         {"preferences-system-time"}},
        {"calendarAction",
         Command::MonthCalendar,
         QT_TRANSLATE_NOOP("almanix::TrayMenu", "&Calendrier"),
         9,
         {"x-office-calendar", "office-calendar"}},
        {"daySheetAction",
         Command::DaySheet,
         QT_TRANSLATE_NOOP("almanix::TrayMenu", "E&phéméride"),
         2,
         {"view-calendar-day", "view-calendar"}},
        {"calculatorAction",
         Command::Calculator,
         QT_TRANSLATE_NOOP("almanix::TrayMenu", "C&alculette"),
         1,
         {"accessories-calculator"}},
        {"euroAction",
         Command::EuroConverter,
         QT_TRANSLATE_NOOP("almanix::TrayMenu", "&Euro"),
         10,
         {}},
        {"notepadAction",
         Command::TextEditor,
         QT_TRANSLATE_NOOP("almanix::TrayMenu", "&Bloc-Notes"),
         0,
         {"accessories-text-editor"}},
        {"minimiseWindowsAction",
         Command::MinimiseWindows,
         QT_TRANSLATE_NOOP("almanix::TrayMenu", "&Minimiser fenêtres"),
         8,
         {"window-minimize", "go-down"}},
        {"memoryAction",
         Command::MemoryReport,
         QT_TRANSLATE_NOOP("almanix::TrayMenu", "Mém&oire"),
         7,
         {"media-memory", "utilities-system-monitor"}},
        {"optionsSeparator", std::nullopt, nullptr, -1, {}},
        {"optionsAction",
         Command::Options,
         QT_TRANSLATE_NOOP("almanix::TrayMenu", "&Options"),
         6,
         {"preferences-system", "preferences-other"}},
        {"aboutAction",
         Command::About,
         QT_TRANSLATE_NOOP("almanix::TrayMenu", "Almanix &Infos"),
         5,
         {"help-about"}},
        {"helpAction",
         Command::Help,
         QT_TRANSLATE_NOOP("almanix::TrayMenu", "&Aide"),
         11,
         {"help-contents", "help-browser"}},
        {"quitSeparator", std::nullopt, nullptr, -1, {}},
        {"quitAction",
         Command::Quit,
         QT_TRANSLATE_NOOP("almanix::TrayMenu", "&Quitter"),
         4,
         {"application-exit", "system-log-out"}},
    }};
    return lines;
}

QIcon EntryIcon(const Line& line) {
    for (const QString& name : line.themeIcons) {
        if (QIcon::hasThemeIcon(name))
            return QIcon::fromTheme(name);
    }
    return MenuGlyph(line.glyph);
}

} // namespace

TrayMenu::TrayMenu(QWidget* parent) : QMenu(parent) {
    setObjectName(QStringLiteral("trayMenu"));
    for (const Line& line : Lines()) {
        QAction* entry = line.command ? addAction(tr(line.caption)) : addSeparator();
        entry->setObjectName(QString::fromLatin1(line.objectName));
        if (line.command)
            m_actions[static_cast<std::size_t>(*line.command)] = entry;
    }
    connect(this, &QMenu::aboutToShow, this, &TrayMenu::decorate);
}

QAction* TrayMenu::action(Command command) const {
    return m_actions[static_cast<std::size_t>(command)];
}

void TrayMenu::decorate() {
    if (m_decorated)
        return;
    for (const Line& line : Lines())
        if (line.command)
            action(*line.command)->setIcon(EntryIcon(line));
    m_decorated = true;
}

} // namespace almanix
