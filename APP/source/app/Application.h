#pragma once
// The application's side of the shell: the start-up that the main window's first show runs, the main
// window's per-frame tick (streams and the daily reset), suspend and resume, and the shutdown that
// the main window's destruction runs. The application owns the program-wide services made here: the
// HTTP connection, the clipboard, the user profile, the task scheduler, the friend fetcher and the
// stream pools. Main thread only.
#include <string>

// Loads the tables, makes the services and opens the first screens in the current (the main)
// window; the user folder ends in "/". Runs once.
void ApplicationStart(int width, int height, const std::string& resourceFolder, const std::string& userFolder);
// Per frame of the main window, before its frame: ticks the streams, has the main data hub refill
// what stream reconnects missed, and runs the daily reset when a reset time has been passed.
void ApplicationTick();
// A system suspend: every stream closed and emptied.
void ApplicationSuspend();
// Back from a suspend: the main data hub's periodic jobs run at its next ticks, and every window's
// pages load their figures again (ReloadAfterSleep).
void ApplicationResume();
// Releases everything ApplicationStart made, in order; runs once, after the windows' screens went.
void ApplicationShutdown();
bool IsApplicationStarted();

// The string table's language: the program always shows Traditional Chinese.
void SetLanguage(const std::string& language, const std::string& region);

