#pragma once
// Creates the user folder, and any missing folder above it, readable by the user alone (mode 0700),
// as the XDG rules ask of data folders. An existing folder is left as it is.
#include <string>

bool CreateUserFolder(const std::string& folder);
