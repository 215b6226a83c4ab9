// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The about box: "Almanix" and the version, the application's icon and four credit lines.

#include <QString>

class QMessageBox;
class QWidget;

namespace almanix::ui {

// The application text ("Almanix 2.1.1") and the four credit lines (maker, contact, the
// program's licence, the GeoNames data's credit), separated by CR LF.
QString AboutApplicationText();
QString AboutCreditsText();

// Shows the box (not modal; one at a time: a second call raises the open one) and returns it.
QMessageBox* ShowAbout(QWidget* parent);

} // namespace almanix::ui
