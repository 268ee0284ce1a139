#pragma once
// What the application asks of the program's windows. The platform layer defines these; each acts
// on the main window unless it says otherwise, and does nothing before the main window is shown.
#include <string>

class GameCenter;

// The main window's data hub; null before it is made and once the main window's context is gone.
GameCenter* GetMainDataHub();

// Asks the main window to close, as its close button does: the program ends.
void CloseMainWindow();
void MaximizeMainWindow();
void MinimizeMainWindow();
void RestoreMainWindow();
// Opens a web link, or a file of the user folder, with the desktop's program; false when refused.
bool OpenDocument(const std::string& fileOrLink);
// The next frame of the main window saves the rectangle to the path and tells its screens (337).
void RequestScreenshot(int x, int y, int width, int height, const std::string& path);

// A window showing one page of the given kind (0 to 10): an open window of that kind (of that stock
// for kind 0) takes the page's name and arguments and comes to the top, else a new one opens.
// The arguments are comma-separated. The main window is current again afterwards.
void OpenDetachedWindow(int pageKind, const std::string& pageName, const std::string& pageArgs);
// Closes every window but the main one, which is current afterwards.
void CloseDetachedWindows();
// Closes the current window when it is a detached one, as its close button does; the main window stays.
void CloseCurrentDetachedWindow();
