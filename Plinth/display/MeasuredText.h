#pragma once
// A control's last measured text: measuring the same text in the same font again, as a control does
// every frame, answers from here instead of the display's text cache. The answer is the display's
// own as long as the text, the font and the display's fonts (ShapeDisplay::FontsId) stay the same.

#include <cstdint>
#include <string>

class Canvas;
class ShapeDisplay;

class MeasuredText {
public:
    // As Canvas::MeasureText: the current display's font is set from the canvas's text style, and
    // width and height are left untouched without a display or when the text cannot be measured.
    void Measure(Canvas& canvas, const std::string& text, int& width, int& height);

private:
    bool m_known { false };
    const ShapeDisplay* m_display { nullptr };
    std::uint64_t m_fontsId { 0 };
    std::string m_text;
    std::string m_fontName;
    int m_size { 0 };
    int m_flags { 0 };
    int m_width { 0 };
    int m_height { 0 };
};
