#pragma once
// What the order form's stock field names. The order is built for the stock chosen, so the field
// must never show one stock while another is chosen: a text names a stock when it is that stock's
// code (alone, or followed by a blank and anything, as the field shows a chosen stock with its name),
// or when the search finds that one stock only; any other text names none. A stock's name stands in
// the field only beside its own code.
#include <string>
#include <string_view>
#include <vector>

struct StockFieldReading {
    std::string code;              // the stock named, empty when none
    std::vector<std::string> rows; // what the search offers for the text ("code name")
};

// Listed and over-the-counter stocks of the stock table take part.
StockFieldReading ReadStockField(std::string_view text);

// What the keys have typed into the field. Once a stock is chosen the field shows its code and name
// (`shown`) while the keys have typed only the first `typed.size()` bytes of it, the caret standing
// after them; a key typed there goes after what was typed, and a Backspace there takes off the last
// of it, so that a code typed digit by digit names its stock even when fewer digits named it first.
// Any other change is taken as the field's new text (`text`, with the caret at `caret`).
std::string TypedStockText(const std::string& shown, const std::string& typed, const std::string& text, int caret);

// What the field shows once the keys have typed `typed`, with the stock it names shown as `chosen`
// ("code name"; empty when it names none), and how much of that the keys typed.
struct StockFieldText {
    std::string text;
    std::size_t typed { 0 };
};
// A chosen stock shows its code and name: the caret after what was typed when they begin with it,
// after the code when a typed code stood before another name. A text that names no stock stays as
// typed, less a name left after a code (the name of the stock the code named before an edit).
StockFieldText ShownStockField(const std::string& typed, const std::string& chosen);
