#pragma once
// Loads the file chooser module (FileChooserModule.h) on first use and keeps it for the rest of
// the run.
#include "linux/FileChooserModule.h"

#include <string>

// The module beside the program, loaded once; null when it is missing, cannot be loaded or is not
// of this program's version (then no save dialog can be shown).
const FileChooserModule* GetFileChooserModule();
// The module at a path, not kept as the program's; null as above. For checking a file.
const FileChooserModule* LoadFileChooserModule(const std::string& path);
// Starts GTK through the module on the desktop's display; false without the module or a display.
bool StartFileChooser();
