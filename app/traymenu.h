// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The tray icon's menu: its entries, in order, with their captions, access keys and pictures.

#include <QMenu>
#include <array>

namespace almanix {

class TrayMenu : public QMenu {
    Q_OBJECT
public:
    // What the entries do, top to bottom.
    enum class Command {
        ClockSettings,
        MonthCalendar,
        DaySheet,
        Calculator,
        EuroConverter,
        TextEditor,
        MinimiseWindows,
        MemoryReport,
        Options,
        About,
        Help,
        Quit,
    };
    Q_ENUM(Command)
    static constexpr int kCommandCount = 12;

    // The 14 lines (the 12 entries and two separators), each an action named after what it
    // does ("clockAction" .. "quitAction").
    explicit TrayMenu(QWidget* parent = nullptr);

    // The entry of a command.
    QAction* action(Command command) const;

private:
    // Gives the entries their icons (the first theme icon the desktop has, else our glyph).
    // Done when the menu first opens rather than at start-up, where the theme lookups would
    // slow the icon's arrival in the tray.
    void decorate();

    std::array<QAction*, kCommandCount> m_actions{};
    bool m_decorated = false;
};

} // namespace almanix
