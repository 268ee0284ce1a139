#pragma once
// The main thread's run: mounts the resource archive and, when a file the start needs is missing
// from it (app/StartFiles.h), says which in a message of its own and returns 1 before any window
// opens; otherwise sets up the window system, opens the main window at four fifths of the
// work-area height (16:9) at the top left, runs the message loop until the main window closes, and
// destroys the main window (which shuts the application down). Returns the process's exit code.
//
// Developer aids read from the environment: QUORVEX_SCREENSHOT names a PNG file the main window is
// saved to after QUORVEX_SCREENSHOT_DELAY_MS milliseconds (3000 when unset).
int StartupRoutine();
