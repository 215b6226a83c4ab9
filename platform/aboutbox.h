#pragma once

// The about box: "Almanix 2.1.1", the application's icon and two credit lines.

#include <QString>

class QMessageBox;
class QWidget;

namespace almanix::platform {

// The application text and the two credit lines (maker, then contact), separated by CR LF.
QString AboutApplicationText();
QString AboutCreditsText();

} // namespace almanix::platform
