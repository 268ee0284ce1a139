/*
 * Answers a repeated measurement from the last successful result. The display's font is set before
 * the cache is checked, so even a remembered answer leaves the display with the canvas's font.
 */
#include "Plinth/display/MeasuredText.h"

#include "Plinth/display/Canvas.h"
#include "Plinth/display/ShapeDisplay.h"

void MeasuredText::Measure(Canvas& canvas, const std::string& text, int& width, int& height)
{
    ShapeDisplay* display = CurrentDisplay;
    if (!display)
        return;
    const TextStyle& style = canvas.textStyle;
    const int flags = style.DisplayFlags(false);
    // Measuring leaves the font set, and drawing that follows may count on it.
    display->SetFont(style.fontName, style.size, flags);
    if (m_known && m_display == display && m_fontsId == display->FontsId() && m_size == style.size && m_flags == flags
        && m_text == text && m_fontName == style.fontName) {
        width = m_width;
        height = m_height;
        return;
    }
    int w = width, h = height;
    // A failed measurement clears m_known, so the old key fields no longer match and the next call
    // asks the display again.
    m_known = display->MeasureText(text, w, h);
    if (m_known) {
        m_display = display;
        m_fontsId = display->FontsId();
        m_text = text;
        m_fontName = style.fontName;
        m_size = style.size;
        m_flags = flags;
        m_width = w;
        m_height = h;
    }
    width = w;
    height = h;
}
