#pragma once
// Folders the program reads from and writes to. Each ends with "/", so file names append directly.
#include <string>

// The folder holding the running executable (where "media.zip" and the default settings sit).
std::string GetExecutableFolder();

// The per-user data folder: $XDG_DATA_HOME/quorvex, else ~/.local/share/quorvex. Not created here.
std::string GetUserFolder();

// The temporary folder: $TMPDIR, else /tmp.
std::string GetTempFolder();
