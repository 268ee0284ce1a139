#pragma once
// Tells the trader something before the program's own screens can be drawn (the start without its
// resource archive): in the desktop's message dialog through the notice module (NoticeModule.h), or,
// without the module or GTK, in SDL's own message box, which needs nothing but the window system,
// and where that cannot show either (a bare display server without its fonts) in a window of the
// program's own (StartNoticeWindow.h). The text also goes to standard output. Blocks until the
// message is closed. Main thread only.
#include <string>

// True when a window showed the message; false when none could (no display).
bool ShowStartNotice(const std::string& title, const std::string& text);
