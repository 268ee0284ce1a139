#pragma once
// What the program and its file chooser module say to each other. The desktop's save dialog (GTK)
// lives in a shared module of its own, "libquorvex_filechooser.so" beside the program, loaded the
// first time a save dialog opens (FileChooserModuleLoader.h), so that the program starts without
// GTK. Plain C types only; main thread only.
extern "C" {

struct FileChooserModule {
    int version;
    // Starts GTK on the desktop's display; 0 when no display answers. Tried again on each call
    // until it has worked once.
    int (*start)(void);
    // Shows the save dialog for pictures with the title, starting in the folder, and blocks until
    // it closes. Returns nonzero when a file was chosen, after handing its path to chosen.
    int (*chooseSave)(const char* title, const char* folder, void* owner, void (*chosen)(void* owner, const char* path));
};

// The one symbol the module exports.
const FileChooserModule* QuorvexFileChooserModule(void);
}

inline constexpr int kFileChooserModuleVersion = 1;
inline constexpr const char* kFileChooserModuleFile = "libquorvex_filechooser.so";
