#pragma once
// What the program and its clipboard picture module say to each other. Pictures go to and come from
// the desktop's clipboard through GTK, in a shared module of its own, "libquorvex_clipboard.so"
// beside the program, loaded the first time a picture is put on or taken from the clipboard, so
// that the program starts without GTK. Plain C types only; main thread only.
extern "C" {

struct ClipboardModule {
    int version;
    // Starts GTK on the desktop's display; 0 when no display answers. Tried again on each call
    // until it has worked once.
    int (*start)(void);
    // The clipboard's picture: nonzero after handing got its pixels (RGBA, top row first, rows of
    // width * 4 bytes); 0 when the clipboard holds none or its owner does not answer in time.
    // While it waits for the owner, wait (when given) runs the program's own events, so that a
    // window of the program that holds the clipboard can answer.
    int (*getImage)(void* owner, void (*got)(void* owner, const unsigned char* rgba, int width, int height),
        void (*wait)(void));
    // Offers a picture (RGBA, top row first) to the desktop as the clipboard's contents; nonzero
    // when the clipboard took it.
    int (*setImage)(const unsigned char* rgba, int width, int height);
    // Whether the clipboard is held by this process's GTK (a picture put there).
    int (*holdsClipboard)(void);
    // Lets go of the clipboard when this process's GTK holds it.
    void (*release)(void);
    // Runs what GTK has waiting (other programs asking for the picture); nonzero while it holds
    // the clipboard.
    int (*pump)(void);
};

// The one symbol the module exports.
const ClipboardModule* QuorvexClipboardModule(void);
}

inline constexpr int kClipboardModuleVersion = 1;
inline constexpr const char* kClipboardModuleFile = "libquorvex_clipboard.so";
