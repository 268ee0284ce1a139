/*
 * Plays a list of text lines as a timed animation: lines running in from the right one by one,
 * lines that stop centred, a block rolling upwards, or pages typed out bit by bit. Tick turns
 * elapsed time into one running offset and decides when a line, page or pass ends; Paint derives
 * positions from that offset and changes no playback state. The offset's unit depends on the type:
 * character widths for the two ticker types, lines for the rolling block and bytes for typed
 * pages. Reset has to run after the font, size or type changes, because it works out the page size
 * and the starting offset.
 */
#include "Plinth/ui/VC_Marquee.h"

#include "Plinth/base/CharSteps.h"
#include "Plinth/base/PlatformTime.h"
#include "Plinth/ui/LayoutObject.h"

void VC_Marquee::ReadProperties(LayoutObject& object, const std::string& prefix)
{
    VC_Control::ReadProperties(object, prefix);
    object.Read(prefix + "Lines", m_lines.Lines());
    object.Read(prefix + "Font", m_font);
    object.Read(prefix + "LineHeight", m_lineHeight);
    object.Read(prefix + "AutoLineHeight", m_autoLineHeight);
    object.ReadChoice(prefix + "MarqueeType", m_marqueeType);
    object.Read(prefix + "Speed", m_speed);
    object.Read(prefix + "RepeatCount", m_repeatCount);
    object.Read(prefix + "AutoPause", m_autoPause);
    // Comes last because the line height, page size and starting offset depend on the properties
    // just read.
    Reset();
}

void VC_Marquee::WriteProperties(LayoutObject& object, const std::string& prefix)
{
    VC_Control::WriteProperties(object, prefix);
    object.AddProperty({ prefix + "Lines", m_lines.Lines() });
    object.AddProperty({ prefix + "Font", m_font });
    object.AddProperty({ prefix + "LineHeight", m_lineHeight });
    object.AddProperty({ prefix + "AutoLineHeight", m_autoLineHeight });
    object.AddChoice(prefix + "MarqueeType", m_marqueeType, { "DEFAULT", "NEWS", "STARWAR", "RPG" });
    object.AddProperty({ prefix + "Speed", m_speed });
    object.AddProperty({ prefix + "RepeatCount", m_repeatCount });
    object.AddProperty({ prefix + "AutoPause", m_autoPause });
}

void VC_Marquee::Reset()
{
    m_canvas.SetTextStyle(m_font);
    int width = -1, height = -1;
    m_canvas.MeasureCharSize(width, height);
    // The -1 start values show whether measuring worked; if it did not, the earlier character
    // width and line height stay in use.
    if (height >= 0) {
        m_charWidth = width;
        // Adds a tenth as line spacing and rounds to the nearest pixel: a character height of 12
        // gives 13.2, so 13.
        if (m_autoLineHeight)
            m_lineHeight = static_cast<int>(static_cast<float>(height) * 1.1f + 0.5f);
    }
    // A box lower than a line still shows one, so a page always moves on.
    m_pageLines = m_height / SafeLineHeight();
    if (m_pageLines < 1)
        m_pageLines = 1;
    m_firstLine = 0;
    m_offset = m_marqueeType == TypeStarWar ? -static_cast<float>(m_pageLines + 1) : 0.0f;
    // Restarts the clock, so that time spent before the reset does not move the text.
    m_lastTime = TimeGetTime();
    m_currentLine = 0;
    m_passes = 0;
    m_held = false;
    m_finished = false;
    MeasureCurrentLine();
}

void VC_Marquee::Continue()
{
    if (m_finished || !m_held)
        return;
    const bool autoPause = m_autoPause;
    // With the pause switched off for one Tick, the full page is turned instead of held again.
    // m_held stays set during that call so that no elapsed time is added, and is cleared
    // afterwards.
    m_autoPause = false;
    Tick();
    m_autoPause = autoPause;
    m_held = false;
}

void VC_Marquee::WrapLines()
{
    m_canvas.SetTextStyle(m_font);
    m_lines.WrapAll(*this);
}

void VC_Marquee::MeasureCurrentLine()
{
    // Tick calls this after stepping past the last line too; the old width then simply remains
    // until the next pass begins.
    if (m_currentLine < 0 || m_currentLine >= m_lines.Count())
        return;
    m_canvas.SetTextStyle(m_font);
    int height = 0;
    m_canvas.MeasureText(m_lines.Lines()[static_cast<std::size_t>(m_currentLine)], m_currentLineWidth, height);
}

void VC_Marquee::EndPass()
{
    ++m_passes;
    // A repeat count of 0 runs without end, while 3 finishes with the third pass. Once finished,
    // Tick does nothing until Reset.
    if (m_repeatCount != 0 && m_passes >= m_repeatCount)
        m_finished = true;
}

void VC_Marquee::Tick()
{
    if (m_finished)
        return;
    const std::uint32_t now = TimeGetTime();
    float seconds = static_cast<float>(now - m_lastTime) / 1000.0f;
    m_lastTime = now;
    // The clock above moves on even while a page is held, so the text does not jump ahead by the
    // length of the pause when it is released.
    if (m_held)
        seconds = 0.0f;
    // The speed is in offset units per second: 250 ms at speed 8 adds 2.
    m_offset += seconds * m_speed;
    const int count = m_lines.Count();
    switch (m_marqueeType) {
    case TypeDefault:
    case TypeNews:
        if (m_currentLine >= 0 && m_currentLine < count) {
            // The distance, in character widths, for a line to cross the box and leave it, plus 2
            // to spare. A line of 200 in a box of 300 with characters of 10 gives 50 + 2 = 52,
            // when its left edge is at 300 - 520 = -220.
            const int threshold = (m_currentLineWidth + m_width) / SafeCharWidth() + 2;
            if (m_offset > static_cast<float>(threshold)) {
                m_offset = 0.0f;
                ++m_currentLine;
                MeasureCurrentLine();
            }
        }
        if (m_currentLine >= count) {
            EndPass();
            // After the last pass the index stays beyond the lines, so Paint shows no line.
            if (!m_finished) {
                m_offset = 0.0f;
                m_currentLine = 0;
                MeasureCurrentLine();
            }
        }
        break;
    case TypeStarWar:
        // Past this offset even the last line lies above the top edge.
        if (m_offset > static_cast<float>(count)) {
            EndPass();
            if (!m_finished)
                m_offset = -static_cast<float>(m_pageLines + 1);
        }
        break;
    case TypeRpg: {
        int i = m_firstLine;
        long long total = 0;
        for (; i < m_firstLine + m_pageLines && i < count; ++i) {
            total += static_cast<long long>(m_lines.Lines()[static_cast<std::size_t>(i)].size());
            // Stops at the first line not yet fully typed. With lines of 10 and 20 bytes on a
            // two-line page, offset 29 stops at the second line, while 30 runs through and the
            // page counts as shown.
            if (static_cast<float>(total) > m_offset)
                break;
        }
        const bool pageShown = i >= m_firstLine + m_pageLines;
        const bool endReached = i >= count;
        if (pageShown) {
            if (m_autoPause) {
                m_held = true;
            } else {
                m_firstLine += m_pageLines;
                m_offset = 0.0f;
            }
        }
        if (endReached) {
            EndPass();
            if (!m_finished && !m_held) {
                m_offset = 0.0f;
                m_firstLine = 0;
            }
        }
        break;
    }
    default:
        break;
    }
}

void VC_Marquee::DrawLine(const std::string& line, std::size_t bytes)
{
    std::string shown = line.substr(0, bytes);
    // The paragraph's line feed is not a glyph.
    if (!shown.empty() && shown.back() == '\n')
        shown.pop_back();
    m_canvas.TextOut(shown);
}

void VC_Marquee::Paint()
{
    m_canvas.SetTextStyle(m_font);
    const std::vector<std::string>& lines = m_lines.Lines();
    const int count = m_lines.Count();
    switch (m_marqueeType) {
    case TypeDefault:
    case TypeNews:
        if (m_currentLine >= 0 && m_currentLine < count) {
            // At offset 0 the line starts at the right edge and moves left by one character width
            // per unit: a box of 300, characters of 10 and offset 12 give x = 180.
            int x = static_cast<int>(static_cast<float>(m_width) - static_cast<float>(m_charWidth) * m_offset + 0.5f);
            if (m_marqueeType == TypeNews) {
                // Slides in from the right and rests centred until the ticker's threshold passes.
                const int centred = m_currentLineWidth > m_width ? 0 : (m_width - m_currentLineWidth) / 2;
                // A line of 200 in a box of 300 stops at x = 50, and one wider than the box stops
                // at 0.
                if (x < centred)
                    x = centred;
            }
            m_canvas.MoveTo(x, 0);
            const std::string& line = lines[static_cast<std::size_t>(m_currentLine)];
            DrawLine(line, line.size());
        }
        break;
    case TypeStarWar:
        for (int i = 0; i < count; ++i) {
            const int y = static_cast<int>((static_cast<float>(i) - m_offset) * static_cast<float>(m_lineHeight));
            // Lines that touch the box at either edge are drawn, those wholly outside are skipped.
            if (y + m_lineHeight > 0 && y < m_height) {
                m_canvas.MoveTo(0, y);
                DrawLine(lines[static_cast<std::size_t>(i)], lines[static_cast<std::size_t>(i)].size());
            }
        }
        break;
    case TypeRpg: {
        long long total = 0;
        for (int i = m_firstLine; i < m_firstLine + m_pageLines && i < count; ++i) {
            const std::string& line = lines[static_cast<std::size_t>(i)];
            total += static_cast<long long>(line.size());
            m_canvas.MoveTo(0, (i - m_firstLine) * m_lineHeight);
            // Adds up bytes in the same way as Tick, so both agree on which line is being typed.
            if (m_offset >= static_cast<float>(total)) {
                DrawLine(line, line.size());
                continue;
            }
            // The line being typed shows only whole characters.
            const int bytes = static_cast<int>(static_cast<float>(line.size()) - (static_cast<float>(total) - m_offset));
            DrawLine(line, static_cast<std::size_t>(WholeCharsWithin(line, bytes)));
            // Lines after the one being typed stay hidden until their turn.
            break;
        }
        break;
    }
    default:
        break;
    }
    VC_Control::Paint();
}
