#pragma once
// The program's crash guard. A fatal signal on any thread (segmentation fault, bus error, illegal
// instruction, arithmetic fault, abort, trap, and std::terminate through abort) writes a text report
// with the signal, a backtrace and the memory map to the temporary folder's "quorvex" folder, named
// "YYYYMMDD-HHMMSS-<process id>-<thread id>.txt" from the local time, and then lets the signal end
// the process, so that it exits unsuccessfully.
#include <ctime>
#include <string>

// Installs the handler on an alternate signal stack. The report folder and the version are taken
// now, because the handler may call nothing that allocates. Calling it again re-reads the folder.
void InstallCrashHandler();

// The folder reports go to (ends with "/").
std::string CrashReportFolder();

// The report's file name for the local time, process id and thread id.
std::string CrashReportName(const std::tm& local, long processId, long threadId);
