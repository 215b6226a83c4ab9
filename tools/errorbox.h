#pragma once

// The error box of the tool windows; tests put a recorder in its place.

#include <QString>
#include <functional>

class QWidget;

namespace almanix {

using ErrorBox = std::function<void(QWidget* parent, const QString& message)>;

// Shows message in a modal error box (or hands it to the installed recorder).
void ShowErrorBox(QWidget* parent, const QString& message);
// Installs a replacement for the box; an empty function restores the box.
void SetErrorBox(ErrorBox box);

} // namespace almanix
