#pragma once
// Links that the screens hand to the desktop's own browser (terms, contact pages): the current
// window's web view opens them outside the program. Main thread only.
#include <string>

// False when the link was refused or nothing could open it.
bool OpenLinkOutside(const std::string& link);
