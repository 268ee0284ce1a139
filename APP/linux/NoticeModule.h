#pragma once
// What the program and its notice module say to each other. A notice the program must give before
// any of its own screens can be drawn (the start without its resource archive) shows in the desktop's
// own message dialog (GTK), from a shared module of its own, "libquorvex_notice.so" beside the
// program, loaded only then (StartNotice.h), so that the program starts without GTK. Plain C types
// only; main thread only.
extern "C" {

struct NoticeModule {
    int version;
    // Starts GTK on the desktop's display; 0 when no display answers.
    int (*start)(void);
    // Shows an error message with the title and the text (UTF-8) and one button, and blocks until it
    // is closed.
    void (*showError)(const char* title, const char* text);
};

// The one symbol the module exports.
const NoticeModule* QuorvexNoticeModule(void);
}

inline constexpr int kNoticeModuleVersion = 1;
inline constexpr const char* kNoticeModuleFile = "libquorvex_notice.so";
