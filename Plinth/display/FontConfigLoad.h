#pragma once
// fontconfig reads its configuration and font caches (FcInit) on first use, some tens of
// milliseconds. The program starts that on a thread of its own while the window system starts,
// and the first font look-up waits for it to finish rather than doing it again.

// Starts the reading, once; nothing when it ran already. No other thread may change the
// environment or the locale from here on: fontconfig reads them meanwhile.
void LoadFontConfigAhead();

// Returns once a reading started ahead has finished (at once when none was started).
void WaitForFontConfig();
