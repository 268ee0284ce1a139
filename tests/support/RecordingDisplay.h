/*
 * Stands in for the engine's display, texture and font in tests: drawing calls end up in vectors
 * that a test reads afterwards. Each recorded entry copies the colour and geometry in force at the
 * call, so later state changes don't alter it. Texts are recorded and then handed on to the
 * ShapeDisplay code, which works with whatever font was added. The scope at the end wires a
 * display and the fake font together and swaps them in through the global CurrentDisplay.
 */
#pragma once
// A display that records what it is asked to draw, and a font of ten pixels a byte: the display's
// and the canvas's logic tested without GL.

#include "Plinth/display/ShapeDisplay.h"

#include <memory>
#include <string>
#include <vector>

// Filled by position in DrawTexture, so the order of the fields must match the push_back there.
struct RecordedDraw {
    Rect source;
    Rect destination;
    std::uint32_t colour;
    int stripWidth;
    int blendMode;
    float scaleX, scaleY, angle, centreX, centreY;
};

// The meaning of points depends on kind: both ends of a line, two opposite corners of a fill, the
// one position of a text.
struct RecordedPrimitive {
    std::string kind; // line, fill, polyline, polygon, text
    std::vector<Point> points;
    std::uint32_t colour;
    std::string text;
};

class RecordingTexture : public ShapeTexture {
public:
    using ShapeTexture::ShapeTexture;
    bool Upload(const void*, int width, int height, bool hasAlpha) override
    {
        m_imageWidth = width;
        m_imageHeight = height;
        m_hasAlpha = hasAlpha;
        return true;
    }
    // A texture drawn after its release is recorded with a stripWidth of 0.
    void Release() override { m_imageWidth = m_imageHeight = 0; }
    bool SetAlphaTest(int value) override
    {
        m_alphaTest = value;
        return false;
    }
};

class RecordingDisplay : public ShapeDisplay {
public:
    using ShapeDisplay::Init;
    // Declaring this override alone would hide the base's other Init overloads; the using line
    // keeps the three-number one that RecordingDisplayScope calls.
    bool Init(DisplaySurface&) override { return true; }
    void Release() override { ClearTextCache(); }
    void Clear(std::uint32_t) override { }
    void BeginFrame() override { }
    void EndFrame() override { }
    bool DrawTexture(ShapeTexture* texture, const Rect* source, const Rect* destination) override
    {
        // A null rectangle is stored as a default Rect, so a test can't tell the two apart. The
        // texture itself must not be null.
        draws.push_back({ source ? *source : Rect {}, destination ? *destination : Rect {}, GetColor(),
            texture->GetImageWidth(), texture->GetBlendMode(), m_scaleX, m_scaleY, m_angle, m_centreX, m_centreY });
        return true;
    }
    bool DrawTextureAt(ShapeTexture*, int, int) override { return true; }
    void DrawLine(int x1, int y1, int x2, int y2) override
    {
        primitives.push_back({ "line", { { x1, y1 }, { x2, y2 } }, GetColor(), {} });
    }
    void DrawPolyline(const Point* points, int count) override
    {
        // Holds the latest polyline only, while primitives keeps a copy of each one.
        polyline.assign(points, points + count);
        primitives.push_back({ "polyline", polyline, GetColor(), {} });
    }
    void FillRect(int x, int y, int width, int height) override
    {
        // Stored as corners, not as a size: x 10, y 20, width 30, height 5 gives (10,20) and
        // (40,25).
        primitives.push_back({ "fill", { { x, y }, { x + width, y + height } }, GetColor(), {} });
    }
    void FillPolygon(const Point* points, int count) override
    {
        primitives.push_back({ "polygon", { points, points + count }, GetColor(), {} });
    }
    void DrawText(const std::string& text, int x, int y) override
    {
        // Texts carry the text colour, which is separate from the drawing colour the other
        // primitives use.
        primitives.push_back({ "text", { { x, y } }, GetTextColor(), text });
        ShapeDisplay::DrawText(text, x, y);
    }
    std::unique_ptr<ShapeTexture> CreateTexture() override { return std::make_unique<RecordingTexture>(this); }

    std::vector<RecordedDraw> draws;
    std::vector<Point> polyline;
    std::vector<RecordedPrimitive> primitives;
};

// Ten pixels a byte, sixteen rows; counts what it is asked to do.
class FakeFont : public ShapeFont {
public:
    bool SetCanvasSize(int width, int height) override
    {
        ++canvasSets;
        m_width = width;
        m_height = height;
        m_pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
        return true;
    }
    bool SetFont(const std::string&, int size, int style) override
    {
        lastSize = size;
        lastStyle = style;
        return true;
    }
    // Width counts bytes, not characters: "MA5" is 30 wide, and so is one Chinese character of
    // three UTF-8 bytes. The height is negative here but positive in MeasureText. The text "fail"
    // simulates a failure: it is counted, but the outputs and the width RenderText uses keep their
    // old values.
    bool PrepareText(const std::string& text, int& width, int& height) override
    {
        ++prepares;
        if (text == "fail")
            return false;
        m_textWidth = static_cast<int>(text.size()) * 10;
        width = m_textWidth;
        height = -16;
        return true;
    }
    bool RenderText(int x) override
    {
        // Recorded before the visibility test, so positions off the canvas are listed too. With a
        // canvas 128 wide and a text of 30, x from -30 to 127 returns true.
        renders.push_back(x);
        return x < m_width && x + m_textWidth >= 0;
    }
    void EndText() override { }
    bool MeasureText(const std::string& text, int& width, int& height) override
    {
        ++measures;
        width = static_cast<int>(text.size()) * 10;
        height = 16;
        return true;
    }
    // With accepts left empty, any font name passes.
    bool IsFont(const std::string& name, int) override { return accepts.empty() || name == accepts; }
    const std::uint8_t* GetPixels() const override { return m_pixels.data(); }
    bool GetCanvasSize(int& width, int& height) const override
    {
        width = m_width;
        height = m_height;
        // False until SetCanvasSize has given a positive width.
        return m_width > 0;
    }

    std::string accepts;
    int canvasSets { 0 };
    int prepares { 0 };
    int measures { 0 };
    int lastSize { 0 };
    int lastStyle { 0 };
    std::vector<int> renders;

private:
    int m_width { 0 };
    int m_height { 0 };
    int m_textWidth { 0 };
    std::vector<std::uint8_t> m_pixels;
};

// A recording display with the font of ten pixels a byte, the current display while the scope
// lives (the one before comes back after it), so that a screen's texts are measured and recorded.
class RecordingDisplayScope {
public:
    RecordingDisplayScope()
        : m_before(CurrentDisplay)
    {
        display.SetScreenSize(1920, 1024);
        display.SetViewport(nullptr);
        display.SetClipRect(nullptr);
        display.AddFont(std::make_unique<FakeFont>());
        display.Init(128, 32, 200);
        // Set last, so that the global never points at a display still being set up.
        CurrentDisplay = &display;
    }
    // Runs before the display member is destroyed, so CurrentDisplay doesn't dangle. Nested scopes
    // must end in reverse order, as local variables do.
    ~RecordingDisplayScope() { CurrentDisplay = m_before; }
    RecordingDisplayScope(const RecordingDisplayScope&) = delete;
    RecordingDisplayScope& operator=(const RecordingDisplayScope&) = delete;

    RecordingDisplay display;

private:
    ShapeDisplay* m_before;
};
