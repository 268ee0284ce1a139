// A screen of the application as the screen base runs it: opened from its layout in the archive on
// the headless host, its chart drawn with the chart primitives, rescaled to the window, scrolled by
// a drag and faded out, each stage saved as a picture.

#include "Plinth/base/IFileSystem.h"
#include "Plinth/base/PlatformTime.h"
#include "Plinth/base/ZipFileSystem.h"
#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UI_FadeCtrl.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/HeadlessSurface.h"
#include "ui/CustomUI.h"
#include "ui/DrawPrimitives.h"
#include "ui/GameContext.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using testsupport::HeadlessGL;
using testsupport::RgbaImage;

// A watch list beside a day-candle chart, taller than the window, scrolled as a whole.
class ContextDemoUI : public CustomUI {
public:
    std::string GetClassName() const override { return "ContextDemoUI"; }
    UI* CreateInstance() const override { return new ContextDemoUI(); }
    std::string GetLayoutFileName() const override { return "ui/contextdemoui.xml"; }

    // Null when the layout has no object of that name, so callers check the result.
    VC_Control* Control(const std::string& name)
    {
        LayoutObject* object = GetLayout().FindObject(name);
        return object ? object->GetControl() : nullptr;
    }

protected:
    void OnCreate(UICreateContext& context) override
    {
        CustomUI::OnCreate(context);
        m_chart = Control("ChartPanel");
        if (m_chart) {
            // The handlers are read, changed and set back, so those the chart already has are
            // kept. The paint handler captures this screen, which must therefore outlive the
            // chart's painting.
            ControlHandlers handlers = m_chart->GetHandlers();
            handlers.userData = this;
            handlers.OnPaint = [this](VC_Control*) { DrawChart(); };
            m_chart->SetHandlers(handlers);
        }
        m_scroll.SetOrientation(VC_Scrollbar::Vertical);
    }
    void OnResize(int width, int height) override
    {
        CustomUI::OnResize(width, height);
        AttachListScroller(&m_scroll);
    }

private:
    void DrawChart()
    {
        // Vertical distances are given for a design 1024 rows high. At 682 rows the scale is about
        // 0.67, so the 56 rows left free above the plot become about 37.
        const float scale = static_cast<float>(GetLayoutHeight()) / 1024.0f;
        const float left = static_cast<float>(m_chart->GetLeft());
        const float top = static_cast<float>(m_chart->GetTop()) + 56.0f * scale;
        const float width = static_cast<float>(m_chart->GetWidth());
        const float height = static_cast<float>(m_chart->GetHeight()) - 72.0f * scale;
        // Forty days of a drifting walk.
        std::vector<float> open, high, low, close;
        float last = 600.0f;
        for (int i = 0; i < kDays; ++i) {
            const float o = last;
            // Sines instead of random numbers give the same picture on every run. Day 0 opens at
            // 600 and closes at 600 + 3 + 0 + 7 = 610; its high is 614 and its low 593.
            const float c = o + 3.0f + 9.0f * std::sin(static_cast<float>(i) * 0.45f) + 7.0f * std::cos(static_cast<float>(i) * 2.3f);
            open.push_back(o);
            close.push_back(c);
            high.push_back(std::max(o, c) + 4.0f + 3.0f * std::fabs(std::sin(static_cast<float>(i))));
            low.push_back(std::min(o, c) - 4.0f - 3.0f * std::fabs(std::cos(static_cast<float>(i))));
            last = c;
        }
        // The margin of 5 keeps the longest wicks off the plot's edges.
        const float maxValue = *std::max_element(high.begin(), high.end()) + 5.0f;
        const float minValue = *std::min_element(low.begin(), low.end()) - 5.0f;
        SetDrawColor(ColorF(0x2f / 255.0f, 0x34 / 255.0f, 0x42 / 255.0f, 1.0f));
        for (int i = 1; i < 5; ++i) {
            const float y = top + height * static_cast<float>(i) / 5.0f;
            DrawDashedLine(left + 8.0f, y, left + width - 8.0f, y, 1.0f, 60);
        }
        const float step = (width - 16.0f) / static_cast<float>(kDays);
        // Screen rows grow downward: maxValue lands on top and minValue on top + height. The high
        // always lies above the low, so the divisor is not zero.
        const auto yOf = [&](float v) { return top + (maxValue - v) * height / (maxValue - minValue); };
        std::vector<ColorVertex> area;
        std::vector<PointF> average;
        for (int i = 0; i < kDays; ++i) {
            // The half step puts the point in the middle of its day's slot.
            const float x = left + 8.0f + step * (static_cast<float>(i) + 0.5f);
            // Each day adds a point on the curve and one on the base line, in the order a triangle
            // strip needs. The colour fades out toward the base.
            area.push_back(ColorVertex::At(x, yOf(close[static_cast<std::size_t>(i)]), ColorF(0.94f, 0.71f, 0.16f, 0.18f)));
            area.push_back(ColorVertex::At(x, top + height, ColorF(0.94f, 0.71f, 0.16f, 0.0f)));
            // A five-day average needs four earlier days, so it begins at day 4 and has 36 points
            // for 40 days.
            if (i >= 4) {
                float sum = 0.0f;
                for (int k = i - 4; k <= i; ++k)
                    sum += close[static_cast<std::size_t>(k)];
                average.push_back({ x, yOf(sum / 5.0f) });
            }
        }
        // The order of drawing is the order of layers: the area lies under the candles and the
        // average line over them.
        DrawColorVertices(area.data(), static_cast<int>(area.size()), GL_TRIANGLE_STRIP);
        for (int i = 0; i < kDays; ++i) {
            const std::size_t k = static_cast<std::size_t>(i);
            // The candle's position is given relative to the chart, so left and the chart's top
            // are not added here as they are for the area and the line.
            DrawCandle(*m_chart, 8.0f + step * (static_cast<float>(i) + 0.5f), std::max(step * 0.6f, 1.0f), open[k],
                high[k], low[k], close[k], maxValue, minValue, 0.0f, 56.0f * scale, -1, static_cast<int>(height));
        }
        SetDrawColor(ColorF(0.94f, 0.71f, 0.16f, 1.0f));
        DrawLineStrip(average, 1.5f);
    }

    static constexpr int kDays = 40;
    VC_Control* m_chart { nullptr };
    VC_Scrollbar m_scroll;
};

// Makes an archive the program's file system for as long as the object lives, then puts the former
// one back. If mounting fails, the file system is left as it was and mounted stays false.
class ArchiveScope {
public:
    explicit ArchiveScope(const std::string& path)
        : m_previous(GetFileSystem())
    {
        mounted = m_archive.Mount(path.c_str(), "media", nullptr);
        if (mounted)
            SetFileSystem(&m_archive);
    }
    // This runs before the archive member is destroyed, so the program is not left pointing at a
    // dead file system.
    ~ArchiveScope() { SetFileSystem(m_previous); }

    bool mounted { false };

private:
    IFileSystem* m_previous;
    ZipFileSystem m_archive;
};

class ContextDemo : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(archive.mounted) << "media.zip is built beside the tests";
        std::string error;
        gl = HeadlessGL::Create(1280, 720, &error);
        ASSERT_NE(gl, nullptr) << error;
        surface = std::make_unique<testsupport::HeadlessSurface>(*gl);
        // The clock is set by hand before the context exists, so the screen's animations advance
        // only as Frames moves it.
        SetManualMilliseconds(1000);
        context = RefPtr<GameContext>::Adopt(new GameContext(1920, 1024));
        context->MakeCurrent();
        context->Init(1280, 720, *surface);
        screen = new ContextDemoUI();
        ASSERT_TRUE(screen->Open(true));
        // The position is taken before the first frame, because the scroller then moves the screen
        // from row 19 to 0.
        screen->GetPosition(openedX, openedY);
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown even when an assertion ended SetUp early, so the context may
        // be null. The interface is released while its context is current, and the context goes
        // before the surface and the GL it was given.
        if (context) {
            context->MakeCurrent();
            context->ReleaseUi();
        }
        context = nullptr;
        SetMillisecondSource(nullptr);
    }

    // Frames of a sixtieth of a second on the injected clock.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            AdvanceManualMilliseconds(16);
            context->RenderFrame();
        }
    }
    // A picture that cannot be written fails the test without ending it, and the pixels are
    // returned either way.
    RgbaImage Save(const std::string& name)
    {
        RgbaImage frame = gl->ReadFrame();
        EXPECT_TRUE(frame.SavePng(testsupport::FramePath(name)));
        return frame;
    }

    // Members are destroyed in reverse order, so the archive, declared first, outlasts the GL, the
    // surface and the context.
    ArchiveScope archive { "media.zip" };
    std::unique_ptr<HeadlessGL> gl;
    std::unique_ptr<testsupport::HeadlessSurface> surface;
    RefPtr<GameContext> context;
    ContextDemoUI* screen { nullptr };
    int openedX { 0 };
    int openedY { 0 };
};

// Strong red with little green and blue; the thresholds leave room for blended edges.
bool IsRise(const std::array<std::uint8_t, 4>& p)
{
    return p[0] > 180 && p[1] < 120 && p[2] < 120;
}

TEST_F(ContextDemo, OpensScrollsAndFades)
{
    // 1280 by 720: the layout rectangle is 682 rows high, 19 rows down, two thirds of the design.
    EXPECT_EQ(openedY, 19);
    Frames(2);
    const RgbaImage top = Save("context_demo_top");
    // The screen is taller than the window: its scroller holds it at the window's top.
    int x = 0, y = 0;
    screen->GetPosition(x, y);
    EXPECT_EQ(y, 0);
    VC_Control* chart = screen->Control("ChartPanel");
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->GetLeft(), 699);
    int rising = 0;
    for (int cx = chart->GetLeft(); cx < chart->GetLeft() + chart->GetWidth(); ++cx) {
        // Only every third row is sampled, so the count below stands for about a third of the red
        // pixels.
        for (int cy = chart->GetTop() + 40; cy < chart->GetTop() + chart->GetHeight(); cy += 3)
            rising += IsRise(top.At(cx, cy)) ? 1 : 0;
    }
    EXPECT_GT(rising, 200) << "red candles in the chart";

    // A drag of 200 pixels up the list scrolls the whole screen; no control is clicked.
    VC_Control* row = screen->Control("NameLabel10");
    ASSERT_NE(row, nullptr);
    const int rowTop = row->GetTop();
    context->OnMouseMove(0, 300, 600);
    context->OnMouseDown(0, 300, 600);
    // Ten moves of 20 pixels, each followed by a frame, spread the drag over 160 ms of the manual
    // clock instead of making one jump.
    for (int i = 1; i <= 10; ++i) {
        context->OnMouseMove(0, 300, 600 - 20 * i);
        Frames(1);
    }
    context->OnMouseUp(0, 300, 400);
    // Frames after the release give the scroller time to come to rest before the row is measured.
    Frames(30);
    EXPECT_LT(row->GetTop(), rowTop - 150) << "the rows moved up with the drag";
    Save("context_demo_scrolled");

    // Most of a fade-out: texts and pictures at about a quarter of their opacity.
    screen->FadeOut(false);
    // 24 frames are 384 ms on the manual clock, so the opacity reached does not depend on the
    // machine's speed.
    Frames(24);
    EXPECT_NEAR(chart->GetCanvas().alpha, 0.23f, 0.05f);
    Save("context_demo_faded");
    // The further frames carry the fade past its end, where the animation state must return to
    // none.
    Frames(30);
    EXPECT_TRUE(screen->IsVisible()) << "a fade-out without hiding keeps the screen";
    EXPECT_EQ(screen->GetAnimationState(), CustomUI::AnimationNone);
}

} // namespace
