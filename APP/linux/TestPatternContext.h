#pragma once
// A run-loop context for checking the window layer on its own (QUORVEX_TEST_PATTERN set): every frame clears to black and
// draws a fixed test pattern with plain OpenGL ES 1.1 (colour bars, a grey ramp, a frame around the
// client area, coloured corner squares and a marker that moves one step a frame), and a requested
// screenshot is written as PNG or JPEG (quality 90) by the name's extension. With QUORVEX_TRACE_INPUT set, every input call is printed.
#include "ui/FormContext.h"

#include <string>

class TestPatternContext : public FormContext {
public:
    TestPatternContext();

    void Init(int width, int height, DisplaySurface& surface) override;
    void MakeCurrent() override { }
    void Resize(int width, int height, bool force) override;
    void RenderFrame() override;
    void Pause() override { m_paused = true; }
    void Resume() override { m_paused = false; }
    void ReleaseUi() override { }
    void RequestScreenshot(int left, int top, int right, int bottom, const std::string& path) override;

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
    bool GetTextCaret(TextCaret&) const override { return false; }
    void OpenDetachedScreen(int, const std::string&, const std::vector<std::string>&) override { }
    void RouteToDetachedWindow(int, const std::string&, const std::vector<std::string>&) override { }

    int GetFrameCount() const { return m_frames; }
    bool IsPaused() const { return m_paused; }

private:
    void DrawPattern() const;
    void Trace(const char* call, int a, int b, int c) const;

    int m_width { 0 };
    int m_height { 0 };
    int m_frames { 0 };
    bool m_paused { false };
    bool m_trace { false };
    bool m_screenshotPending { false };
    int m_shotLeft { 0 };
    int m_shotTop { 0 };
    int m_shotRight { 0 };
    int m_shotBottom { 0 };
    std::string m_shotPath;
};
