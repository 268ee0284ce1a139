#pragma once
// The program's version as the member dialogs show it under their forms.
#include <string>

// The version the platform reports; empty when it reports none.
std::string AppVersion();
// The version label's caption: the version text's prefix and the version.
std::string VersionCaption();
