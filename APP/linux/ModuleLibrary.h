#pragma once
// Loads one of the program's own shared modules: a library exporting one entry function that
// returns its table of operations, whose first member is the version it was built for.
#include <string>

// The table of the module at path, or null (with a line on standard output naming what) when the
// library cannot be loaded, lacks the entry or is of another version. A loaded module stays loaded
// for the rest of the run: GTK and WebKit do not support being unloaded.
const void* LoadModuleTable(const std::string& path, const char* entry, int version, const char* what);
