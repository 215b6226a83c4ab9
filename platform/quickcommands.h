#pragma once

// The tray menu's quick commands: the desktop's own programs, window minimising, the memory
// report, the about box and the help page. All run on the GUI thread and return at once; the
// boxes they show are not modal and delete themselves when closed.

#include <QString>

class QMessageBox;
class QWidget;

namespace almanix::platform {

enum class QuickProgram { DateTimeSettings, Calculator, TextEditor };

// True when a program for the job is on PATH (the menu item is disabled otherwise).
bool IsAvailable(QuickProgram job);
// Starts the first program found for the job, detached, without a shell; a failure is silent.
void Start(QuickProgram job);

// True when the session lets us minimise other programs' windows (X11 with EWMH; not Wayland).
bool CanMinimiseWindows();
// Minimises every visible normal top-level window of the current desktop, without waiting.
void MinimiseAllWindows();

// The memory box's text, from /proc/meminfo; empty when it cannot be read.
QString MemoryReportText();
// Shows the memory box (or a French error box when the figures cannot be read).
QMessageBox* ShowMemoryReport(QWidget* parent);

// The about box.
QMessageBox* ShowAbout(QWidget* parent);

// Opens the help page in the desktop's browser. A missing page (or no browser) is reported in
// a French message box naming the path, which is returned; nullptr when the page was opened.
QMessageBox* OpenHelp(QWidget* parent);

} // namespace almanix::platform
