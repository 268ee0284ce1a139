#include "ui/TickListCells.h"

#include "Plinth/base/Rect.h"
#include "Plinth/display/Canvas.h"
#include "Plinth/ui/AttachedVScrollBar.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_ScrollbarButton.h"
#include "data/InstrumentTicks.h"
#include "shell/FormatTemplate.h"
#include "shell/NumberFormat.h"
#include "shell/PriceFormat.h"
#include "shell/StringPreset.h"
#include "stream/MatchTick.h"
#include "ui/MarketColours.h"
#include "ui/ScreenControls.h"
#include "ui/TickListSource.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kZeroPriceText = 147;
// The time of day starts at the twelfth character of "YYYY/MM/DD hh:mm:ss".
constexpr std::size_t kTimeOfDay = 11;

std::string PriceText(double price, TickTable ticks)
{
    std::string format;
    GetPriceFormat(static_cast<float>(price), format, ticks);
    return FormatTemplate(format, { price });
}

// 'r' above the reference, 'g' below, 'n' at it; without a reference a price is neither.
char SideLetter(double price, double reference)
{
    if (!(reference > 0) || NearlyEqual(price, reference))
        return 'n';
    return price > reference ? 'r' : 'g';
}

// Hour and minute of a "YYYY/MM/DD hh:mm:ss" text; false when it holds none.
bool TimeOfDay(std::string_view text, int& hour, int& minute)
{
    if (text.size() < kTimeOfDay + 5)
        return false;
    return std::sscanf(std::string(text.substr(kTimeOfDay)).c_str(), "%d:%d", &hour, &minute) == 2;
}

std::string Cell(bool highlight, char colour, const std::string& text)
{
    std::string cell;
    cell.reserve(text.size() + 2);
    cell += highlight ? '1' : '0';
    cell += colour;
    cell += text;
    return cell;
}

} // namespace

void AppendTickRowCells(const MatchTick& tick, std::size_t i, std::size_t count, const TickCellRules& rules,
    std::vector<std::string>& cells)
{
    const auto out = [&cells](std::string cell) { cells.push_back(std::move(cell)); };
    const auto atLimit = [&](double price) { return NearlyEqual(price, rules.limitUp) || NearlyEqual(price, rules.limitDown); };
    const auto quoteCell = [&](double price) {
        if (price > 0)
            return Cell(atLimit(price), SideLetter(price, rules.reference), PriceText(price, rules.ticks));
        return Cell(false, 'n', price < 0 ? std::string("- -") : GetString(kZeroPriceText));
    };
    const auto volumeText = [&](int32_t volume) {
        if (!rules.volumesInShares)
            return std::to_string(volume);
        std::string text;
        FormatThousandths(volume, text);
        return text;
    };
    const std::string_view time = tick.timeText.View();
    // A shorter text has no time of day.
    out(time.size() > kTimeOfDay ? std::string(time.substr(kTimeOfDay)) : std::string());
    if (rules.quoteColumns) {
        out(quoteCell(tick.bidPrice));
        out(quoteCell(tick.askPrice));
    }
    out(quoteCell(tick.price));
    // A trade nearer the ask was bought (red), nearer the bid sold (green); the distances are
    // compared as the exchange's single-precision prices.
    char side = 'n';
    if (tick.bidPrice > 0 || tick.askPrice > 0) {
        const float fromAsk = std::fabs(static_cast<float>(tick.price - tick.askPrice));
        const float fromBid = std::fabs(static_cast<float>(tick.price - tick.bidPrice));
        side = fromAsk > fromBid ? 'g' : fromAsk < fromBid ? 'r' : 'n';
    } else {
        side = SideLetter(tick.price, rules.reference);
    }
    out(Cell(false, side, volumeText(tick.volume)));
    if (!rules.bigTradeColumn)
        return;
    std::string label;
    const int id = rules.volumesInShares ? BigTradeLabelOfShares(static_cast<float>(tick.price), tick.volume)
                                         : BigTradeLabel(static_cast<float>(tick.price), tick.volume);
    int hour = 0, minute = 0;
    const bool timed = TimeOfDay(time, hour, minute);
    // The opening and closing auctions are no big trades; a lone trade is only the oldest.
    const bool opening = i == 0 && timed && hour == 9 && minute <= 1;
    const bool closing = i != 0 && i + 1 == count && timed && hour == 13 && minute == 30;
    if (id > 0 && !tick.closingTrade && !opening && !closing)
        label = GetString(id);
    out(Cell(false, side, label));
}

TickCellRules TickCellRules::FittedTo(int listColumns) const
{
    TickCellRules fitted = *this;
    fitted.quoteColumns = true;
    if (listColumns > 0 && listColumns < fitted.Columns())
        fitted.quoteColumns = false;
    if (listColumns > 0 && listColumns < fitted.Columns())
        fitted.bigTradeColumn = false;
    return fitted;
}

bool TickRowShown(std::size_t timeTextSize, const TickCellRules& rules)
{
    return timeTextSize > 0 && timeTextSize >= rules.minTimeLength;
}

void BuildTickCells(const std::vector<MatchTick>& ticks, const TickCellRules& rules, std::vector<std::string>& out)
{
    out.clear();
    out.reserve(ticks.size() * static_cast<std::size_t>(rules.Columns()));
    for (std::size_t i = ticks.size(); i-- > 0;) {
        if (TickRowShown(ticks[i].timeText.size(), rules))
            AppendTickRowCells(ticks[i], i, ticks.size(), rules, out);
    }
}

bool ParseTickCell(const std::string& text, bool& highlight, ColorF& colour, std::string& shown)
{
    if (text.size() < 2)
        return false;
    highlight = text[0] == '1';
    colour = text[1] == 'r' ? kRiseColour : text[1] == 'g' ? kFallColour : kEvenColour;
    shown = text.substr(2);
    return true;
}

void DrawTickCell(VC_Listbox& list, int cell, const Rect& rect, int columns)
{
    if (cell < 0 || cell >= static_cast<int>(list.CellCount()) || columns < 1)
        return;
    Canvas& canvas = list.GetCanvas();
    const std::string& text = list.CellText(static_cast<std::size_t>(cell));
    const int penX = canvas.penX;
    const int penY = canvas.penY;
    bool highlight = false;
    ColorF colour = kEvenColour;
    std::string shown;
    if (cell % columns == 0 || !ParseTickCell(text, highlight, colour, shown)) {
        canvas.TextOut(cell % columns == 0 ? text : std::string());
    } else {
        if (highlight) {
            canvas.penColor = colour;
            canvas.MoveTo(rect.left, rect.top);
            canvas.FillRect(rect.right - rect.left, rect.bottom - rect.top);
            // Back to the pen the list set, which is absolute (MoveTo takes list-local points).
            canvas.penX = penX;
            canvas.penY = penY;
            colour = kEvenColour;
        }
        TextStyle style = list.GetFont();
        style.textColor = colour;
        canvas.SetTextStyle(style);
        canvas.TextOut(shown);
    }
    canvas.penColor = kGridGrey;
    canvas.MoveTo(rect.left, rect.bottom - 1);
    canvas.LineTo(rect.right, rect.bottom - 1);
    canvas.penX = penX;
    canvas.penY = penY;
}

void FillTickList(VC_Listbox& list, const std::string& symbol, const TickCellRules& listRules, TickListSource& cells,
    bool sizedColumns)
{
    TickCellRules rules = listRules;
    rules.ticks = TickTableOf(symbol);
    const bool newRules = !(cells.Rules() == rules);
    if (cells.Follow(symbol, rules) || list.GetCellSource() != &cells)
        list.SetCellSource(&cells);
    if (sizedColumns && newRules)
        SizeTickListColumns(list);
}

void JumpTickList(VC_Listbox* list, bool toNewest)
{
    if (!list)
        return;
    AttachedVScrollBar& bar = list->GetVScrollBar();
    bar.SetPosition(toNewest ? 0 : bar.GetMax());
}

void BindTickListJumps(VC_Listbox& list, UI& owner, const std::function<void()>& toNewest,
    const std::function<void()>& toOldest)
{
    AttachedVScrollBar& bar = list.GetVScrollBar();
    const auto bind = [&owner](VC_Control* part, const std::function<void()>& jump) {
        InstallHandlers(part, [&owner, jump](ControlHandlers& h) {
            h.userData = &owner;
            h.OnMouseDown = [jump](VC_Control*, int, int, int) { jump(); };
        });
    };
    bind(&bar.GetMinusButton(), toNewest);
    bind(&bar.GetPlusButton(), toOldest);
}

void SizeTickListColumns(VC_Listbox& list)
{
    const int columns = list.ColumnCount();
    if (columns <= 0)
        return;
    const int width = std::max(0, list.GetWidth() - list.GetVScrollBar().GetWidth());
    Canvas& canvas = list.GetCanvas();
    // Each column holds its header whole in the header's font, with the padding on either side: a
    // unit in a header ("單量(張)") may be wider than the figures under it.
    const auto count = static_cast<std::size_t>(columns);
    std::vector<int> headerNeeds(count, 0);
    canvas.SetTextStyle(list.GetHeaderFont());
    for (std::size_t c = 0; c < count && c < list.GetHeaders().size(); ++c) {
        std::string header = list.GetHeaders()[c];
        while (!header.empty() && (header.back() == '\n' || header.back() == '\r' || header.back() == ' '))
            header.pop_back();
        int textWidth = 0, textHeight = 0;
        if (!header.empty())
            canvas.MeasureText(header, textWidth, textHeight);
        headerNeeds[c] = textWidth > 0 ? textWidth + 2 * list.GetTextPadding() : 0;
    }
    canvas.SetTextStyle(list.GetFont());
    const auto measure = [&canvas](const char* text) {
        int textWidth = 0, textHeight = 0;
        canvas.MeasureText(text, textWidth, textHeight);
        return textWidth;
    };
    // Neighbouring cells' texts stand apart by what their columns hold beyond them, whichever way the
    // list aligns its texts: a column holds its text and a gap of at least a space of the font (and
    // the padding on either side); the outer edges' padding lies within that gap too.
    const int gap = std::max(measure(" "), 2 * list.GetTextPadding());
    // What each column's widest text takes: the time (hh:mm:ss), prices and volumes of up to four
    // whole digits and two decimals, and on a six-column list the big-trade label ("特大單").
    const auto needs = [&](const char* text) { return measure(text) + gap; };
    // The widest price the list's day can show: its limits and reference in their own formats; a
    // list without them makes room for any price.
    int priceNeeds = 0;
    if (const auto* ticks = dynamic_cast<const TickListSource*>(list.GetCellSource())) {
        const TickCellRules& day = ticks->Rules();
        for (const double price : { day.limitUp, day.limitDown, day.reference }) {
            if (price > 0)
                priceNeeds = std::max(priceNeeds, needs(PriceText(price, day.ticks).c_str()));
        }
    }
    if (priceNeeds == 0)
        priceNeeds = needs("0000.00");
    const bool label = columns >= 6;
    std::vector<int> widths(count, needs("0000.00"));
    widths[0] = needs("00:00:00");
    if (label)
        widths[count - 1] = needs("特大單");
    for (std::size_t c = 0; c < count; ++c)
        widths[c] = std::max(widths[c], headerNeeds[c]);
    long long total = 0;
    for (const int w : widths)
        total += w;
    if (total <= 0)
        return;
    // Room to spare goes to every column alike. A list too narrow for every widest text keeps the
    // time and the big-trade label whole (their texts have one length); the prices take the room of
    // the widest price of the day the list shows and the volume four digits' room, and the shared
    // columns spread what is left alike. Narrower than that, the prices and volumes share the rest
    // evenly; narrower still, every column shrinks alike. The time column takes what rounding
    // leaves, so that the columns fill the width.
    const int kept = widths[0] + (label ? widths[count - 1] : 0);
    const int shared = columns - 1 - (label ? 1 : 0);
    // The volume is the last column before the label; the shared columns before it hold prices.
    const std::size_t volume = label ? count - 2 : count - 1;
    const int share = shared > 0 ? (width - kept) / shared : 0;
    // The least room of each shared column: the day's widest price or four digits of volume, and
    // its header.
    std::vector<int> least(count, 0);
    int leastShared = 0;
    for (std::size_t c = 1; c < count; ++c) {
        if (label && c + 1 == count)
            continue;
        least[c] = std::max(c == volume ? needs("0000") : priceNeeds, headerNeeds[c]);
        leastShared += least[c];
    }
    const int spare = width - kept - leastShared;
    const bool fitted = shared > 0 && spare >= 0;
    int used = 0;
    for (std::size_t c = 1; c < count; ++c) {
        const bool keptLabel = label && c + 1 == count && width > kept;
        if (total <= width)
            widths[c] += (width - static_cast<int>(total)) / columns;
        else if (fitted && !keptLabel)
            widths[c] = least[c] + spare / shared;
        else if (width > kept && shared > 0 && !keptLabel)
            widths[c] = share;
        else if (!keptLabel)
            widths[c] = static_cast<int>(static_cast<long long>(widths[c]) * width / total);
        used += widths[c];
    }
    widths[0] = std::max(0, width - used);
    for (int column = 0; column < columns; ++column)
        list.SetColumnWidth(column, widths[static_cast<std::size_t>(column)]);
}
