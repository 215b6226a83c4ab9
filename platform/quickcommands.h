#pragma once

// The tray menu's quick commands: the desktop's own programs, window minimising, the memory
// report, the about box and the help page.

#include <QString>

class QWidget;

namespace almanix::platform {

enum class QuickProgram { DateTimeSettings, Calculator, TextEditor };

// True when a program for the job is on PATH (the menu item is disabled otherwise).
bool IsAvailable(QuickProgram job);
// Starts the first program found for the job, detached, without a shell; a failure is silent.
void Start(QuickProgram job);

// True when the session lets us minimise other programs' windows (X11 with EWMH).
bool CanMinimiseWindows();
// Minimises every visible normal top-level window of the current desktop, without waiting.
void MinimiseAllWindows();

// The memory box's text, from /proc/meminfo.
QString MemoryReportText();
// Shows the memory box.
void ShowMemoryReport(QWidget* parent);

// The about box.
void ShowAbout(QWidget* parent);

// Opens the help page in the desktop's browser; a missing page is reported in a message box.
void OpenHelp(QWidget* parent);

} // namespace almanix::platform
