#pragma once
// Links that the screens hand to the desktop's own browser (the contact page, the links of the
// terms): only web links (http or https with a host) leave the program, through the platform's
// shell-open policy (OpenDocument, MainWindow.h), which checks them again. Main thread only.
#include <string>

// False when the link was refused or nothing could open it; either way the window that asked shows
// why (the platform tells what it could not open, a refused link is told here).
bool OpenLinkOutside(const std::string& link);

// The address of a page that a layout names by its path under a configured service (an info
// button's manual under the file server, "pages/powertav.html"): the service's address as the
// settings give it and the path, so that the page comes from the server the program is set to use.
// A hint that is not such a path (a full address, a word) is returned as it stands, for
// OpenLinkOutside to judge; an empty base gives an empty address (no service to ask).
std::string ServicePageLink(const std::string& base, const std::string& page);
