#pragma once
// The start's message in a plain window of the program's own, for a display where neither the
// desktop's message dialog nor SDL's message box can be shown (no GTK, or a bare display server
// without the fonts SDL's box asks for): the text drawn with the program's own font rasteriser,
// light on dark, one line per line of the text, under the title given, until the trader closes the
// window or presses Enter or Esc. Main thread only, before the program's own window system starts.
#include <string>

// True when the window showed the message; false when none could be opened (no display).
bool ShowStartNoticeWindow(const std::string& title, const std::string& text);
