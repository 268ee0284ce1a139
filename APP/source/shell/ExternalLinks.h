#pragma once
// Links that the screens hand to the desktop's own browser (the contact page, the links of the
// terms): only web links (http or https with a host) leave the program, through the platform's
// shell-open policy (OpenDocument, MainWindow.h), which checks them again. Main thread only.
#include <string>

// False when the link was refused or nothing could open it; either way the window that asked shows
// why (the platform tells what it could not open, a refused link is told here).
bool OpenLinkOutside(const std::string& link);
