#pragma once
// Lines of text animated in one of four styles, moved by the millisecond clock at a speed in
// units per second: a ticker that runs each line from the right edge out to the left (DEFAULT),
// a news line that slides in and rests centred (NEWS), a crawl of all lines upwards (STARWAR) and
// a typewriter that reveals page after page character by character (RPG). A pass through the
// lines repeats a given number of times (0: for ever); then the marquee stops.

#include "Plinth/display/TextLines.h"
#include "Plinth/ui/VC_Control.h"

#include <cstdint>

class VC_Marquee : public VC_Control {
public:
    enum : int { TypeDefault = 0, TypeNews = 1, TypeStarWar = 2, TypeRpg = 3 };

    // Restarts the motion from the first line.
    void Reset();
    // An RPG marquee held at the end of a page moves on to the next.
    void Continue();
    void AddOffset(float delta) { m_offset += delta; }
    // Word-wraps the lines to the width.
    void WrapLines();
    void MeasureCurrentLine();

    TextLines& GetLines() { return m_lines; }
    const TextStyle& GetFont() const { return m_font; }
    void SetFont(const TextStyle& font) { m_font = font; }
    int GetLineHeight() const { return m_lineHeight; }
    void SetLineHeight(int height) { m_lineHeight = height; }
    void SetAutoLineHeight(bool on) { m_autoLineHeight = on; }
    int GetMarqueeType() const { return m_marqueeType; }
    void SetMarqueeType(int type) { m_marqueeType = type; }
    void SetSpeed(float speed) { m_speed = speed; }
    void SetRepeatCount(int count) { m_repeatCount = count; }
    void SetAutoPause(bool on) { m_autoPause = on; }
    bool IsHeld() const { return m_held; }
    bool IsFinished() const { return m_finished; }
    int GetFirstLine() const { return m_firstLine; }
    int GetPageLines() const { return m_pageLines; }
    int GetCurrentLine() const { return m_currentLine; }
    int GetPasses() const { return m_passes; }
    float GetOffset() const { return m_offset; }

    void ReadProperties(LayoutObject& object, const std::string& prefix) override;
    void WriteProperties(LayoutObject& object, const std::string& prefix) override;
    void Tick() override;
    void Paint() override;

private:
    void EndPass();
    void DrawLine(const std::string& line, std::size_t bytes);
    // Divisors that a font measured 0 wide or high must not make zero.
    int SafeCharWidth() const { return m_charWidth > 0 ? m_charWidth : 1; }
    int SafeLineHeight() const { return m_lineHeight > 0 ? m_lineHeight : 1; }

    TextLines m_lines;
    TextStyle m_font;
    int m_lineHeight { 10 };
    bool m_autoLineHeight { true };
    int m_marqueeType { TypeDefault };
    float m_speed { 1.0f };
    int m_repeatCount { 0 };
    bool m_autoPause { false };
    bool m_held { false };
    bool m_finished { true };
    int m_firstLine { 0 };
    int m_pageLines { 1 };
    int m_charWidth { 8 };
    int m_currentLine { 0 };
    int m_currentLineWidth { 0 };
    int m_passes { 0 };
    std::uint32_t m_lastTime { 0 };
    float m_offset { 0.0f };
};
