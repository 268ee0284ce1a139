#pragma once
// Creates the user folder, and any missing folder above it, readable by the user alone (mode 0700),
// as the XDG rules ask of data folders. An existing user folder is set to 0700 too, and what lies in
// it loses the group's and others' rights (files and folders of older versions); the folders above
// it are left as they are.
#include <string>

bool CreateUserFolder(const std::string& folder);
