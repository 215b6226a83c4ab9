#pragma once

// The quick commands' message boxes: not modal (the program's other windows stay usable), gone
// when closed, and centred on the screen when the window they belong to is hidden (the tray
// program's main form always is).

#include "platform/showinfront.h"

class QMessageBox;
class QWidget;

namespace almanix::platform {

// A new box for owner (may be nullptr). When owner is hidden the box is a window of its own
// that goes away with owner.
QMessageBox* NewMessageBox(QWidget* owner);

} // namespace almanix::platform
