// Word wrap of text lines to a control's width.
#include "Plinth/display/TextLines.h"

#include "Plinth/base/LineBreak.h"
#include "Plinth/base/TextEncoding.h"
#include "Plinth/ui/VC_Control.h"

#include <stdexcept>

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

int Measure(VC_Control& control, const std::string& text, std::size_t length)
{
    int width = 0, height = 0;
    control.GetCanvas().MeasureText(text.substr(0, length), width, height);
    return width;
}

std::size_t CharAt(const std::string& text, std::size_t p)
{
    const std::size_t c = CharLengthAt(text, p);
    return c == 0 ? 1 : c;
}

// Where the line breaks, or 0 when it fits (or cannot be broken).
std::size_t FindBreak(VC_Control& control, const std::string& line)
{
    const int W = control.GetWidth();
    const std::size_t n = line.size();
    std::size_t breakAt = 0;
    std::size_t p = 0, c = 0;
    bool overflow = false;
    for (; p < n; p += c) {
        c = CharAt(line, p);
        const bool multiByte = c >= 2;
        const bool last = !multiByte && p == n - c;
        const bool space = !multiByte && !last && IsSpace(line[p]);
        if (!multiByte && !last && !space)
            continue;
        const int w = Measure(control, line, p + c);
        if ((line[p] == '\n' && p != n - 1) || w >= W) {
            overflow = true;
            break;
        }
        if (multiByte && MayBreakAt(line, p + c))
            breakAt = p + c;
        else if (space)
            breakAt = p;
    }
    if (!overflow)
        return 0;
    if (breakAt == 0) {
        // No break opportunity before the overflow: as many whole characters as fit, at least one.
        std::size_t kept = 0;
        for (std::size_t q = 0; q < p + c && q < n;) {
            const std::size_t next = q + CharAt(line, q);
            if (kept > 0 && Measure(control, line, next) > W)
                break;
            kept = next;
            q = next;
        }
        breakAt = kept;
    }
    while (breakAt < n && IsSpace(line[breakAt])) {
        if (line[breakAt++] == '\n')
            break;
    }
    return breakAt >= n ? 0 : breakAt;
}

} // namespace

int TextLines::WrapLine(VC_Control& control, int index)
{
    if (index < 0 || index >= Count())
        throw std::out_of_range("TextLines::WrapLine: no such line");
    int produced = 0;
    for (int i = index;; ++i, ++produced) {
        std::string line = m_lines[static_cast<std::size_t>(i)];
        line.resize(std::min(line.size(), line.find('\0')));
        if (line.empty())
            return produced;
        const std::size_t breakAt = FindBreak(control, line);
        if (breakAt == 0)
            return produced;
        std::string rest = line.substr(breakAt);
        line.resize(breakAt);
        m_lines[static_cast<std::size_t>(i)] = std::move(line);
        const auto next = m_lines.begin() + i + 1;
        if (i + 1 == Count() || rest.back() == '\n')
            m_lines.insert(next, std::move(rest));
        else
            next->insert(0, rest);
    }
}

void TextLines::WrapAll(VC_Control& control)
{
    for (int i = 0; i < Count();)
        i += WrapLine(control, i) + 1;
}
