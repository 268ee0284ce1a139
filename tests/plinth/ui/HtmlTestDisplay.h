/*
 * Gives HTML tests exact, repeatable numbers for layout and drawing without a graphics context.
 * Constructing a MetricDisplay installs a MetricFont, sets an 800 by 600 screen and makes the
 * display current, so a test has to declare one before it lays anything out. Layout then takes its
 * widths from the font, while drawing adds to lists that the test can read afterwards.
 */
#pragma once
// A display without GL for the HTML tests: it records the texts and rectangles it is asked to
// draw, and its font measures a character of one byte as half the font size wide and any other
// character as the full size, every text size + 4 high.

#include "Plinth/base/TextEncoding.h"
#include "Plinth/display/ShapeDisplay.h"
#include "tests/support/NullDisplay.h"

#include <memory>
#include <string>
#include <vector>

class MetricFont : public ShapeFont {
public:
    bool SetCanvasSize(int, int) override { return true; }
    bool SetFont(const std::string& name, int size, int style) override
    {
        m_name = name;
        m_size = size;
        m_style = style;
        return true;
    }
    bool PrepareText(const std::string&, int&, int&) override { return false; }
    bool RenderText(int) override { return false; }
    void EndText() override { }
    bool MeasureText(const std::string& text, int& width, int& height) override
    {
        ++measures;
        width = 0;
        for (std::size_t p = 0; p < text.size();) {
            // At least one byte is taken each time; a length of zero would keep the loop from
            // ending.
            const std::size_t length = std::max<std::size_t>(CharLengthAt(text, p), 1);
            // At size 12, "ab" followed by one three-byte character measures 6 + 6 + 12 = 24.
            width += length == 1 ? m_size / 2 : m_size;
            p += length;
        }
        height = m_size + 4;
        return true;
    }
    bool IsFont(const std::string&, int) override { return true; }
    const std::uint8_t* GetPixels() const override { return nullptr; }
    bool GetCanvasSize(int&, int&) const override { return false; }

    // Counts the calls of MeasureText, so a test can check how sparingly the layout measures.
    int measures { 0 };

private:
    std::string m_name;
    int m_size { 12 };
    int m_style { 0 };
};

struct DrawnText {
    std::string text;
    int x, y;
    std::uint32_t colour;
    std::string font;
};

struct FilledRect {
    int x, y, width, height;
    std::uint32_t colour;
};

class MetricDisplay : public testsupport::NullDisplay {
public:
    MetricDisplay()
    {
        auto font = std::make_unique<MetricFont>();
        // The plain pointer is kept before ownership moves to the display, so tests can still
        // reach the counter. The local variable hides the member, hence `this->`.
        this->font = font.get();
        AddFont(std::move(font));
        SetScreenSize(800, 600);
        SetViewport(nullptr);
        SetClipRect(nullptr);
        CurrentDisplay = this;
    }
    ~MetricDisplay() override
    {
        // A display made current after this one is left in place.
        if (CurrentDisplay == this)
            CurrentDisplay = nullptr;
    }

    bool DrawTexture(ShapeTexture*, const Rect*, const Rect* destination) override
    {
        if (destination)
            pictures.push_back(*destination);
        return true;
    }
    void FillRect(int x, int y, int width, int height) override { fills.push_back({ x, y, width, height, GetColor() }); }
    // The font name of the entry is left empty.
    void DrawText(const std::string& text, int x, int y) override { texts.push_back({ text, x, y, GetTextColor(), {} }); }

    MetricFont* font { nullptr };
    std::vector<DrawnText> texts;
    std::vector<FilledRect> fills;
    std::vector<Rect> pictures;
};
