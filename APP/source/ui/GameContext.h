#pragma once
// The run-loop context of one window: it owns the window's display, picture cache and screen
// manager (and through it every screen of the window) and its data hub, keeps the scale factors
// between the 1920 by 1024 design and the window, runs the window's frame (data-hub tick, screen
// update, clear, draw, a pending screenshot), turns the window's input into UI messages for the
// screens and engine input for the controls, and opens the first screen of a detached window.
//
// Making a window current makes its context current: its display, screen manager, picture cache
// and scale factors become the program's current ones that screens and controls use. The form
// holds one counted reference; every request of the window's data hub in flight holds another, so
// a closed window's context, and its data hub, may be destroyed on the worker thread after the
// last reply; by then the form has already released the screens, the cache and the display.
#include "Plinth/base/Rect.h"
#include "ui/FormContext.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Bitmap;
class CustomUI;
class CustomUIManager;
class DisplaySurface;
class GameCenter;
class ImageCache;
class ScreenCheckRecorder;
class VC_Control;
class glesDisplay;

// The program's current scale factors (window over design size) and pointer drag thresholds in
// pixels, set by GameContext::MakeCurrent and GameContext::Resize.
extern float CurrentScaleX;
extern float CurrentScaleY;
extern int DragThresholdX;
extern int DragThresholdY;

class GameContext : public FormContext {
public:
    GameContext(int designWidth, int designHeight);
    ~GameContext() override;

    // The context of the current window; null when none is current.
    static GameContext* GetCurrent();

    void Init(int width, int height, DisplaySurface& surface) override;
    void MakeCurrent() override;
    void Resize(int width, int height, bool force) override;
    void RenderFrame() override;
    bool FrameDrawn() const override { return m_frameDrawn; }
    bool FrameRecorded() const override { return m_frameRecorded; }
    bool FrameBusy() const override { return m_frameBusy; }
    void Redraw() override;
    void Pause() override;
    void Resume() override;
    void ReleaseUi() override;
    void RequestScreenshot(int left, int top, int right, int bottom, const std::string& path) override;
    void RequestScreenCheck(const std::string& path) override;

    void OnMouseDown(int button, int x, int y) override;
    void OnMouseMove(int button, int x, int y) override;
    void OnMouseUp(int button, int x, int y) override;
    void OnSecondaryButtonUp() override;
    void OnMouseWheel(int x, int y, int delta) override;
    void OnKeyDown(int key) override;
    void OnKeyUp(int key) override;
    void OnText(const std::string& text) override;
    void OnPrimaryDoubleClick(int button, int x, int y) override;
    void OnSecondaryDoubleClick(int button, int x, int y) override;
    bool SendUiMessage(int id, intptr_t a, intptr_t b) override;
    bool GetTextCaret(TextCaret& caret) const override;

    void OpenDetachedScreen(int pageKind, const std::string& pageName, const std::vector<std::string>& pageArgs) override;
    void RouteToDetachedWindow(int pageKind, const std::string& pageName, const std::vector<std::string>& pageArgs) override;

    void RebuildFonts();
    void ReleaseImageTextures();
    // Queued in the current screen manager for its next update. Escape with a focused control only
    // takes the focus away.
    void PostUiMessage(int id, intptr_t a, intptr_t b);

    glesDisplay* GetDisplay() const { return m_display.get(); }
    CustomUIManager* GetUIManager() const { return m_uiManager.get(); }
    ImageCache* GetImageCache() const { return m_imageCache.get(); }
    GameCenter* GetDataHub() const { return m_dataHub.get(); }
    void SetDataHub(std::unique_ptr<GameCenter> hub);
    float GetScaleX() const { return m_scaleX; }
    float GetScaleY() const { return m_scaleY; }
    int GetDesignWidth() const { return m_designWidth; }
    int GetDesignHeight() const { return m_designHeight; }
    bool IsInitialized() const { return m_initialized; }
    bool IsPaused() const { return m_paused; }
    VC_Control* GetFocusedTextControl() const { return m_focusedTextControl; }
    void SetClearColor(std::uint32_t argb) { m_clearColor = argb; }

    // The screen manager's callbacks.
    static void OnTextFocusChanged(VC_Control* control);
    static void ResizeImageForScale(int status, Bitmap* bitmap);

    // How often a window whose last frame changed nothing records its frame when no message or
    // input came: fifteen times a second.
    static constexpr std::uint32_t kQuietFramePeriodMs = 66;
    // Large pictures not drawn for this long give their textures back (they are read again when
    // next drawn); the window looks for them this often. Large: a quarter of a megapixel or more,
    // the backgrounds and dialog boards, whose memory matters and which are read again in a few
    // milliseconds. A picture on screen is drawn at every recorded frame, fifteen times a second
    // at least, so only pictures of screens left behind go: the login and main frame backgrounds
    // (7.5 MB each in the software renderer) are gone two seconds after the main frame covers
    // them. Pixels read ahead for a screen about to open wait longer for it.
    static constexpr std::uint32_t kIdleTextureMs = 1000;
    static constexpr std::uint32_t kTextureSweepMs = 500;
    static constexpr std::uint32_t kDecodedAheadIdleMs = 10000;
    static constexpr long long kLargeTexturePixels = 256 * 1024;

private:
    void WriteScreenCheck(const ScreenCheckRecorder& check);
    bool DispatchPointer(int id, int button, int x, int y);
    bool FrameDue(std::uint32_t now) const;

    VC_Control* m_focusedTextControl { nullptr };
    std::unique_ptr<glesDisplay> m_display;
    DisplaySurface* m_surface { nullptr };
    float m_scaleX { 1.0f };
    float m_scaleY { 1.0f };
    std::unique_ptr<GameCenter> m_dataHub;
    std::unique_ptr<CustomUIManager> m_uiManager;
    std::unique_ptr<ImageCache> m_imageCache;
    int m_designWidth { 1920 };
    int m_designHeight { 1024 };
    bool m_initialized { false };
    bool m_paused { false };
    std::uint32_t m_lastTick { 0 };
    std::uint32_t m_lastTextureSweep { 0 };
    // Opaque black in the display's packed form.
    std::uint32_t m_clearColor { 0xFF000000 };
    bool m_frameDrawn { false };
    bool m_frameRecorded { false };
    bool m_frameBusy { false };
    std::uint64_t m_activitySeen { 0 };
    // The last frame recorded showed what the one before it did; when, and the screen manager's
    // activity count then.
    bool m_quiet { false };
    std::uint32_t m_lastRecorded { 0 };
    std::uint64_t m_recordedActivity { 0 };
    bool m_screenshotPending { false };
    Rect m_screenshotRect;
    std::string m_screenshotPath;
    // Where the next frame's screen check record goes; empty when none was asked for.
    std::string m_screenCheckPath;
};

// Writes the rectangle of the current frame (window pixels, origin top left) as JPEG (quality 90)
// or PNG by the path's extension, through the program's file system; false when the pixels cannot
// be read or the extension is neither.
bool SaveScreenshot(const Rect& rect, const std::string& path);
// The same for a frame of the given height.
bool SaveScreenshot(const Rect& rect, int screenHeight, const std::string& path);

// The first screen of a detached window by page kind, and how an open one takes new arguments:
// the screens of each kind register theirs. className names the screen that RouteToDetachedWindow
// looks for; route may be empty for a kind that takes no new arguments.
struct DetachedPage {
    std::function<void(const std::string& name, const std::vector<std::string>& args)> open;
    std::string className;
    std::function<void(CustomUI& screen, const std::string& name, const std::vector<std::string>& args)> route;
};
void RegisterDetachedPage(int pageKind, DetachedPage page);
