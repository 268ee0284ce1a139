#pragma once
// What a window asks of its run-loop context: the platform layer (APP/linux) drives one context per
// application window through these operations, and the context runs the window's frames and turns
// its input into engine input and UI messages. The window makes the context current before every
// call, so an implementation may use the program's current display and UI manager.
#include "Plinth/base/RefCountable.h"

#include <cstdint>
#include <string>
#include <vector>

class DisplaySurface;

// Where the input method puts its composition window: the caret of the focused text control, in
// client pixels, and the control's text size in points with the window's horizontal scale.
struct TextCaret {
    int x { 0 };
    int y { 0 };
    int fontSize { 12 };
    float scaleX { 1.0f };
};

class FormContext : public RefCountable {
public:
    // Frame and life cycle. The surface is the window's client area, for the display to draw on.
    virtual void Init(int width, int height, DisplaySurface& surface) = 0;
    virtual void MakeCurrent() = 0;
    virtual void Resize(int width, int height, bool force) = 0;
    virtual void RenderFrame() = 0;
    // Whether the last frame changed what the window's surface holds; the window swaps its buffers
    // only then, so an unchanged frame costs no presenting.
    virtual bool FrameDrawn() const { return true; }
    // Whether the last RenderFrame recorded a frame at all (drawn, or found equal to the last one).
    virtual bool FrameRecorded() const { return true; }
    // Whether the last RenderFrame handled a message or input, or drew a changed frame.
    virtual bool FrameBusy() const { return FrameDrawn(); }
    // The window's pixels were lost (uncovered, resized, a new surface): the next frame is drawn
    // whole even when it equals the last one.
    virtual void Redraw() { }
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void ReleaseUi() = 0;
    // Saves the given window rectangle (left, top, right, bottom; origin top left) to the path
    // after the next frame has been drawn.
    virtual void RequestScreenshot(int left, int top, int right, int bottom, const std::string& path) = 0;
    // Writes the screen check's record of the next frame to the path (ScreenCheckRecorder.h) and
    // prints "screen check written: <path>".
    virtual void RequestScreenCheck(const std::string& path) { (void)path; }

    // Input, already in the window's client pixels; buttons are 0 (primary) and 1 (secondary),
    // keys Windows virtual-key codes.
    virtual void OnMouseDown(int button, int x, int y) = 0;
    virtual void OnMouseMove(int button, int x, int y) = 0;
    virtual void OnMouseUp(int button, int x, int y) = 0;
    virtual void OnSecondaryButtonUp() = 0;
    virtual void OnMouseWheel(int x, int y, int delta) = 0;
    virtual void OnKeyDown(int key) = 0;
    virtual void OnKeyUp(int key) = 0;
    virtual void OnText(const std::string& text) = 0;
    virtual void OnPrimaryDoubleClick(int button, int x, int y) = 0;
    virtual void OnSecondaryDoubleClick(int button, int x, int y) = 0;
    // Dispatches a UI message at once; true when a screen handled it.
    virtual bool SendUiMessage(int id, intptr_t a, intptr_t b) = 0;

    // The caret of the focused text control; false when no text control has the focus.
    virtual bool GetTextCaret(TextCaret& caret) const = 0;

    // Detached windows: the first screen, and new arguments for the open one.
    virtual void OpenDetachedScreen(int pageKind, const std::string& pageName, const std::vector<std::string>& pageArgs) = 0;
    virtual void RouteToDetachedWindow(int pageKind, const std::string& pageName, const std::vector<std::string>& pageArgs) = 0;
};
