/*
 * Draws a fixed test picture in place of the program's screens and prints the input that reaches
 * it. Resize only stores the size; RenderFrame applies it to the viewport, draws the pattern and
 * then serves a waiting screenshot. The input handlers change nothing and go through Trace, which
 * is silent unless the environment variable read in the constructor turns it on.
 */
#include "linux/TestPatternContext.h"

#include "ui/GameContext.h"

#include <GLES/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <vector>

namespace {

struct Colour {
    float r, g, b;
};

// DrawPattern divides the bars' width by 8 and loops to 8, so a change in the number of entries
// must be made there too.
constexpr Colour kBars[] = {
    { 1.0f, 1.0f, 1.0f }, { 1.0f, 1.0f, 0.0f }, { 0.0f, 1.0f, 1.0f }, { 0.0f, 1.0f, 0.0f },
    { 1.0f, 0.0f, 1.0f }, { 1.0f, 0.0f, 0.0f }, { 0.0f, 0.0f, 1.0f }, { 0.5f, 0.5f, 0.5f },
};
constexpr int kRampSteps = 16;
constexpr float kCorner = 24.0f;
constexpr float kCornerInset = 8.0f;
constexpr float kFrameWidth = 2.0f;
constexpr float kMarkerSize = 16.0f;

void FillRect(float left, float top, float right, float bottom, const Colour& colour)
{
    // The corners go top left, top right, bottom left, bottom right, the order in which a strip of
    // two triangles fills the rectangle. OpenGL reads the array during the draw call, so a local
    // one is enough, but the caller must have enabled GL_VERTEX_ARRAY.
    const GLfloat vertices[] = { left, top, right, top, left, bottom, right, bottom };
    glColor4f(colour.r, colour.g, colour.b, 1.0f);
    glVertexPointer(2, GL_FLOAT, 0, vertices);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

} // namespace

TestPatternContext::TestPatternContext()
{
    const char* trace = std::getenv("QUORVEX_TRACE_INPUT");
    // Unset, empty or starting with "0" means off; "1" means on.
    m_trace = trace && *trace && *trace != '0';
}

void TestPatternContext::Init(int width, int height, DisplaySurface&)
{
    Resize(width, height, true);
}

void TestPatternContext::Resize(int width, int height, bool)
{
    m_width = width;
    m_height = height;
}

void TestPatternContext::RenderFrame()
{
    // A paused context neither draws nor counts the frame, and a requested screenshot waits until
    // drawing goes on.
    if (m_paused)
        return;
    glViewport(0, 0, m_width, m_height);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawPattern();
    ++m_frames;
    // Served after the drawing, so the picture holds the frame just made. The flag is cleared
    // first, so a save that fails is reported once and not tried again on the next frame.
    if (m_screenshotPending) {
        m_screenshotPending = false;
        const bool saved = SaveScreenshot({ m_shotLeft, m_shotTop, m_shotRight, m_shotBottom }, m_height, m_shotPath);
        std::printf("screenshot %s: %s\n", saved ? "saved" : "failed", m_shotPath.c_str());
        std::fflush(stdout);
    }
}

// Only notes the request, as the pixels can be read only once a frame is drawn. There is one slot:
// a second request before the next frame replaces the first.
void TestPatternContext::RequestScreenshot(int left, int top, int right, int bottom, const std::string& path)
{
    m_shotLeft = left;
    m_shotTop = top;
    m_shotRight = right;
    m_shotBottom = bottom;
    m_shotPath = path;
    m_screenshotPending = true;
}

void TestPatternContext::DrawPattern() const
{
    const float width = static_cast<float>(m_width);
    const float height = static_cast<float>(m_height);
    // With the depth test off, later rectangles cover earlier ones, so the order of the calls
    // below matters. Texturing and blending are off to keep the colours exactly as given.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Bottom is given as height and top as 0, so one unit is one pixel and y grows downwards, as
    // in window coordinates.
    glOrthof(0.0f, width, height, 0.0f, -1.0f, 1.0f);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnableClientState(GL_VERTEX_ARRAY);

    // Colour bars across the middle of the window.
    const float left = width * 0.1f;
    // The bars take the middle 80 percent: at a width of 1000 they start at 100, each is 100 wide,
    // and the last ends at 900.
    const float barWidth = width * 0.8f / 8.0f;
    for (int i = 0; i < 8; ++i)
        FillRect(left + barWidth * static_cast<float>(i), height * 0.15f, left + barWidth * static_cast<float>(i + 1), height * 0.6f, kBars[i]);

    // A grey ramp from black to white below them.
    const float stepWidth = width * 0.8f / kRampSteps;
    for (int i = 0; i < kRampSteps; ++i) {
        // Dividing by one less than the number of steps makes the ends exact: step 0 is 0.0, step
        // 15 is 1.0, and step 5 is a third.
        const float level = static_cast<float>(i) / (kRampSteps - 1);
        FillRect(left + stepWidth * static_cast<float>(i), height * 0.65f, left + stepWidth * static_cast<float>(i + 1), height * 0.75f, { level, level, level });
    }

    // The client area's edge, and a corner square each: red, green, blue, white clockwise from
    // the top left, so a picture taken upside down or mirrored shows it.
    const Colour white { 1.0f, 1.0f, 1.0f };
    FillRect(0.0f, 0.0f, width, kFrameWidth, white);
    FillRect(0.0f, height - kFrameWidth, width, height, white);
    FillRect(0.0f, 0.0f, kFrameWidth, height, white);
    FillRect(width - kFrameWidth, 0.0f, width, height, white);
    const float near = kCornerInset;
    // The far squares keep the same inset: at a width of 800 the right ones run from 768 to 792,
    // leaving 8 pixels to the edge.
    const float farX = width - kCornerInset - kCorner;
    const float farY = height - kCornerInset - kCorner;
    FillRect(near, near, near + kCorner, near + kCorner, { 1.0f, 0.0f, 0.0f });
    FillRect(farX, near, farX + kCorner, near + kCorner, { 0.0f, 1.0f, 0.0f });
    FillRect(farX, farY, farX + kCorner, farY + kCorner, white);
    FillRect(near, farY, near + kCorner, farY + kCorner, { 0.0f, 0.0f, 1.0f });

    // A marker that moves on every frame, on its own track.
    const float track = width * 0.8f - kMarkerSize;
    const float markerX = left + (track > 0.0f ? static_cast<float>((m_frames * 4) % static_cast<int>(track)) : 0.0f);
    FillRect(left, height * 0.85f - 1.0f, left + width * 0.8f, height * 0.85f + 1.0f, { 0.25f, 0.25f, 0.25f });
    // Drawn after the track line so that it lies on top, and centred on the line's height.
    FillRect(markerX, height * 0.85f - kMarkerSize / 2, markerX + kMarkerSize, height * 0.85f + kMarkerSize / 2, { 1.0f, 0.5f, 0.0f });

    glDisableClientState(GL_VERTEX_ARRAY);
}

// The three numbers mean what the calling handler passes: a button and a position, a position and
// a wheel delta, or a key followed by zeros. Flushing each line lets a reader of piped output see
// it at once.
void TestPatternContext::Trace(const char* call, int a, int b, int c) const
{
    if (!m_trace)
        return;
    std::printf("input: %s %d %d %d\n", call, a, b, c);
    std::fflush(stdout);
}

void TestPatternContext::OnMouseDown(int button, int x, int y) { Trace("MouseDown", button, x, y); }
void TestPatternContext::OnMouseMove(int button, int x, int y) { Trace("MouseMove", button, x, y); }
void TestPatternContext::OnMouseUp(int button, int x, int y) { Trace("MouseUp", button, x, y); }
void TestPatternContext::OnSecondaryButtonUp() { Trace("SecondaryButtonUp", 0, 0, 0); }
void TestPatternContext::OnMouseWheel(int x, int y, int delta) { Trace("MouseWheel", x, y, delta); }
void TestPatternContext::OnKeyDown(int key) { Trace("KeyDown", key, 0, 0); }
void TestPatternContext::OnKeyUp(int key) { Trace("KeyUp", key, 0, 0); }
void TestPatternContext::OnPrimaryDoubleClick(int button, int x, int y) { Trace("PrimaryDoubleClick", button, x, y); }
void TestPatternContext::OnSecondaryDoubleClick(int button, int x, int y) { Trace("SecondaryDoubleClick", button, x, y); }

void TestPatternContext::OnText(const std::string& text)
{
    // Tests the flag itself, since Trace takes only numbers.
    if (!m_trace)
        return;
    std::printf("input: Text %s\n", text.c_str());
    std::fflush(stdout);
}

bool TestPatternContext::SendUiMessage(int id, intptr_t a, intptr_t b)
{
    // The two values are narrowed to int for printing only; the answer is false for every id.
    Trace("UiMessage", id, static_cast<int>(a), static_cast<int>(b));
    return false;
}
