// The HTML reader of the screens on any text: read into runs and laid out into lines at a width
// taken from the input's first byte, with and without a line limit.
#include "tests/fuzz/FuzzInput.h"

#include "Plinth/html/HtmlDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view text = fuzz::Text(data + 1, size - 1);
    for (int maxLines : { 0, 3 }) {
        HtmlDocument document;
        document.width = 40 + data[0] * 4;
        document.Parse(text, maxLines);
        document.LayoutLines(true);
    }
    return 0;
}
