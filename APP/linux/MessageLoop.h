#pragma once
// The main thread's message loop. Each turn blocks for the next message, dispatches the whole batch
// that is waiting, renders every form when the batch held a paint or a timer message, and then
// idles every form (invalidating the restored, active ones and deleting closed ones). A restored,
// active window is always invalidated, so it renders continuously, at most at the frame rate (there
// is no vertical blank to wait for under Xvfb); minimised or inactive windows render on their 100 ms
// timer. The loop ends after the batch that held the quit message.
#include <cstdint>
#include <string>

struct MessageLoopOptions {
    // Most frames a second while a window is invalidated.
    int frameRate { 60 };
    // When set, the main window saves a screenshot to this PNG path after the delay.
    std::string screenshotPath;
    uint32_t screenshotDelayMs { 3000 };
    // When set, every released mouse button and key and every double click is printed ("input
    // handled: MouseUp 1", "input handled: KeyUp Return", "input handled: DoubleClick 1": a double
    // click as the window took it, which a loaded machine may read as two clicks) once a frame
    // after it is drawn with no fade running (or 120 frames or two seconds after its first frame;
    // two seconds after the input when no window draws), so that a program driving the window from
    // outside knows its input took effect and the window settled, without pausing for a guess.
    bool traceInput { false };
    // When set, SIGUSR2 asks every window for the screen check's record of its next frame, written
    // to "check-<N>-<window>.txt" in this folder; the loop prints "screen check <N> done" once
    // every window has written its record.
    std::string screenCheckFolder;
};

void RunMessageLoop(const MessageLoopOptions& options);

// Another toolkit's events on the main thread (GTK's GLib loop, for the web view and for the
// clipboard's picture): every pump runs on every pass, and while one answers true (it has windows
// open, or holds the clipboard) the loop waits at most 10 ms for a message. A pump added twice runs
// once.
using MessageLoopPump = bool (*)();
void AddMessageLoopPump(MessageLoopPump pump);
