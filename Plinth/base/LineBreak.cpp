#include "Plinth/base/LineBreak.h"

#include <algorithm>

namespace {

constexpr std::string_view kNoLineStart[] = { "\u3001", "\u3002", "\uFF0C", "\uFF0E", "\uFF09", "\u300D", "\u300F",
    "\u3011", "\u3015", "\u300B", "\u3009", "\uFF01", "\uFF1F", "\uFF1A", "\uFF1B", "\uFF05", "\u2026", "\u30FC",
    "\u30FB", "\uFF5D", "\uFF3D", "!", "?", "%", ")", "]", "}", ",", ".", ":", ";" };
constexpr std::string_view kNoLineEnd[] = { "\uFF08", "\u300C", "\u300E", "\u3010", "\u3014", "\u300A", "\u3008",
    "\uFF5B", "\uFF3B", "(", "[", "{" };

// U+2060 WORD JOINER: no break on either side, so that a text keeps a word of several Chinese
// characters (a caption such as 均價) on one line; U+00A0 NO-BREAK SPACE, a space that keeps a
// caption on the line of its value.
constexpr std::string_view kWordJoiner = "\u2060";
constexpr std::string_view kNoBreakSpace = "\u00A0";

// A figure goes on into its bracket: "-23.00(-3.86%)" is one word.
bool InsideFigure(std::string_view before, std::string_view after)
{
    const bool figureEnd = before.size() == 1 && ((before[0] >= '0' && before[0] <= '9') || before[0] == '%');
    return figureEnd && (after.starts_with("(") || after.starts_with("\uFF08"));
}

bool RefusesLineStart(std::string_view text)
{
    return std::any_of(std::begin(kNoLineStart), std::end(kNoLineStart),
        [text](std::string_view c) { return text.starts_with(c); });
}

bool RefusesLineEnd(std::string_view character)
{
    return std::find(std::begin(kNoLineEnd), std::end(kNoLineEnd), character) != std::end(kNoLineEnd);
}

} // namespace

bool MayBreakAt(std::string_view text, std::size_t q, std::string_view next)
{
    if (q > text.size())
        return false;
    const std::string_view after = q < text.size() ? text.substr(q) : next;
    if (RefusesLineStart(after) || after.starts_with(kWordJoiner) || after.starts_with(kNoBreakSpace))
        return false;
    // The character that ends at q: back over UTF-8 continuation bytes.
    std::size_t start = q;
    while (start > 0) {
        --start;
        if ((static_cast<unsigned char>(text[start]) & 0xC0) != 0x80)
            break;
    }
    const std::string_view before = text.substr(start, q - start);
    return start == q || (!RefusesLineEnd(before) && before != kWordJoiner && before != kNoBreakSpace && !InsideFigure(before, after));
}
