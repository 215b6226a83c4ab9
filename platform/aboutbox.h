#pragma once

// The about box: "Almanix" and the version, the application's icon and two credit lines.

#include <QString>

class QMessageBox;
class QWidget;

namespace almanix::platform {

// The application text and the two credit lines (maker, then contact), separated by CR LF.
QString AboutApplicationText();
QString AboutCreditsText();

} // namespace almanix::platform
