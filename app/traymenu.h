#pragma once

// The tray icon's menu: its entries, in order, with their captions and pictures.

#include <QStringList>
#include <span>

class QMenu;
class QWidget;

namespace almanix {

struct TrayMenuEntry {
    const char* objectName; // "N1", "N2" for the separators
    const char* caption;    // UTF-8, "&" before the access key; null for a separator
    int glyph;              // MenuGlyph index, -1 for a separator
    QStringList themeIcons; // freedesktop icon names tried before the glyph
};

// The 14 lines of the menu (13 entries and the separators N2 and N1), top to bottom.
std::span<const TrayMenuEntry> TrayMenuEntries();

// Builds the menu: one action per entry, with the entry's object name and caption;
// separators are actions too.
QMenu* CreateTrayMenu(QWidget* parent);

// Gives the entries their icons (the first theme icon the desktop has, else our glyph). Done
// when the menu first opens rather than at start-up, where the theme lookups would slow the
// icon's arrival in the tray; later calls do nothing.
void DecorateTrayMenu(QMenu* menu);

} // namespace almanix
