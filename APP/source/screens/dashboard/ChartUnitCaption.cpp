/*
 * Builds the HTML text of a tile's caption. BuildStockCaption settles the colour and the limit box
 * from the quote first, then fills the viewer's template through FillCaptionTemplate, shortens it
 * with CutToBytes and adds the volume behind it. The index texts and colours come from the small
 * functions before it. Nothing here keeps state between calls.
 */
#include "screens/dashboard/ChartUnitCaption.h"

#include "Plinth/base/TextEncoding.h"
#include "shell/NumberFormat.h"
#include "shell/StringPreset.h"
#include "shell/TextRoutines.h"
#include "ui/StockInfo.h"
#include "ui/StreamLook.h"

#include <cmath>
#include <cstdio>

namespace chartunit {

std::string FillCaptionTemplate(const std::string& pattern, int fontSize, const std::vector<std::string>& texts)
{
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // A percent sign at the very end has no kind letter after it and is copied as it stands.
        if (c != '%' || i + 1 >= pattern.size()) {
            out += c;
            continue;
        }
        const char kind = pattern[i + 1];
        if (kind == 'd') {
            out += std::to_string(fontSize);
            ++i;
        } else if (kind == 's') {
            if (next < texts.size())
                out += texts[next];
            ++next;
            ++i;
        } else if (kind == '%') {
            out += '%';
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

std::string CutToBytes(const std::string& text, std::size_t limit)
{
    std::size_t end = 0;
    while (end < text.size()) {
        // At least one byte is taken, so a reported length of 0 cannot hold the loop still.
        const std::size_t length = std::max<std::size_t>(1, Utf8CharLength(std::string_view(text).substr(end)));
        if (end + length > limit)
            break;
        end += length;
    }
    return text.substr(0, end);
}

std::string FirstHalfOfCharacters(const std::string& text)
{
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at < text.size();) {
        starts.push_back(at);
        at += std::max<std::size_t>(1, Utf8CharLength(std::string_view(text).substr(at)));
    }
    // Rounds down: five characters keep two, and a single one keeps nothing.
    const std::size_t keep = starts.size() / 2;
    return keep < starts.size() ? text.substr(0, starts[keep]) : text;
}

std::string IndexChangeText(double change, double percent)
{
    if (!std::isfinite(change) || !std::isfinite(percent))
        change = percent = 0;
    // The mark after the figures, as a stock tile has it.
    const ShownChange shown = ChangeAndPercentText(change, percent);
    return shown.text + shown.Arrow();
}

const char* ChangeColour(double change)
{
    if (change > 0)
        return kCaptionRed;
    if (change < 0)
        return kCaptionGreen;
    return kCaptionWhite;
}

StockCaption BuildStockCaption(const StockInfo& stock, const std::string& pattern, int fontSize, bool old)
{
    StockCaption caption;
    const std::string name = "<a href=\"1=" + HtmlEscaped(stock.symbol) + "\">" + HtmlEscaped(stock.name) + "</a>";
    // Negated so that a NaN price also counts as no trade.
    if (!(stock.price > 0)) {
        caption.line = name + "- -";
        return caption;
    }
    std::string colour = kCaptionWhite;
    const float price = static_cast<float>(stock.price);
    if (stock.changePercent > 0) {
        // The prices are compared with a small tolerance, since equality of converted fractions is
        // not reliable. At the limit the colour stays white.
        if (std::fabs(price - stock.limitUpPrice) <= 0.0001)
            caption.limit = LimitBox::Up;
        else
            colour = kCaptionRed;
    } else if (stock.changePercent < 0) {
        if (std::fabs(price - stock.limitDownPrice) <= 0.0001)
            caption.limit = LimitBox::Down;
        else
            colour = kCaptionGreen;
    }
    // Comes after the limit tests, since it overrides both of their results.
    if (old) {
        colour = streamlook::Hex(true, kCaptionWhite);
        caption.limit = LimitBox::None;
    }
    // The byte limit covers the filled template with its markup; the volume is joined afterwards
    // and is not shortened.
    caption.line = CutToBytes(FillCaptionTemplate(pattern, fontSize + 2,
                                  { name, colour, HtmlEscaped(stock.priceText), colour, HtmlEscaped(stock.changeText) }),
                       kCaptionMaxLength)
        + "<font color=\"" + streamlook::Hex(old, "#F0F0F0") + "\">" + HtmlEscaped(stock.volumeText) + "</font>";
    return caption;
}

} // namespace chartunit
