#pragma once
// The caption line of a dashboard chart tile, built into the tile's HTML viewer: the name (for a
// stock a link that opens it), the price and the change in the direction's colour, then the volume
// (stock), the traded value (index) or the total volume (index future). The line comes from the
// viewer's template ("Hint": "%d" the font size, then five "%s": name, colour, price, colour,
// change) and holds at most 255 characters.
#include <string>
#include <vector>

class StockInfo;

namespace chartunit {

inline constexpr const char* kCaptionWhite = "#ffffff";
inline constexpr const char* kCaptionRed = "#e13b3b";
inline constexpr const char* kCaptionGreen = "#31a931";
inline constexpr std::size_t kCaptionMaxLength = 255;

// The template with its arguments put in; anything else than %d, %s and %% stands as written, and
// missing arguments stay empty.
std::string FillCaptionTemplate(const std::string& pattern, int fontSize, const std::vector<std::string>& texts);

// The text cut to at most `limit` bytes without splitting a character.
std::string CutToBytes(const std::string& text, std::size_t limit);
// The first half of the text's characters (an index name's short form).
std::string FirstHalfOfCharacters(const std::string& text);

// The change text of an index or the index future: the change and the percentage followed by the up
// or down mark, as a stock tile's ("+12.50(+0.50%)▲"), "0.00(0.00%)" without a change; and its colour.
std::string IndexChangeText(double change, double percent);
const char* ChangeColour(double change);

// Which limit box a stock caption shows.
enum class LimitBox { None, Up, Down };

struct StockCaption {
    std::string line;
    LimitBox limit { LimitBox::None };
};

// The stock's caption line: the name link, then price and change (white at a limit, which the box
// marks) and the volume in light grey; "- -" after the name before the first trade. Old (its quote
// stream away): price, change and volume in the old quote's grey, and no limit box.
StockCaption BuildStockCaption(const StockInfo& stock, const std::string& pattern, int fontSize, bool old);

} // namespace chartunit
