#pragma once
// Loads the web view module (WebViewModule.h) on first use and keeps it for the rest of the run.
#include "linux/WebViewModule.h"

#include <string>

// The module beside the program, loaded once; null when it is missing, cannot be loaded or is
// not of this program's version (then pages open in the user's browser).
const WebViewModule* GetWebViewModule();
// The module at a path, not kept as the program's; null as above. For checking a file.
const WebViewModule* LoadWebViewModule(const std::string& path);
// Whether the module is loaded already (nothing is loaded to answer).
bool IsWebViewModuleLoaded();
