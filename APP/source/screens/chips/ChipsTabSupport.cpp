/*
 * Gives the chips tabs their shared handling of quotes, replies, columns and layout. A tab asks
 * for the open stock's quote here, passes each reply's error code through one test before going on
 * with its chain, and hands over its lists to have their columns sized. On a resize the layout is
 * rescaled first, after which controls can be stretched down to a common bottom. Nothing is kept
 * between calls: all state lives in the tab, list, chart or hub passed in or looked up.
 */
#include "screens/chips/ChipsTabSupport.h"

#include "Plinth/display/Canvas.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "data/GameCenter.h"
#include "Plinth/ui/LayoutProject.h"
#include "screens/chips/ChipsChart.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "shell/StringPreset.h"
#include "ui/CustomUI.h"
#include "ui/ControlGeometry.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenHubs.h"

#include <algorithm>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

std::string ChipsEmptyText(const std::string& symbol)
{
    return GetString(symbol.empty() ? 88 : 87);
}

// The quote is requested before the stock is read, on every call, so a caller needs no separate
// subscribing step. With an empty symbol nothing is requested.
std::optional<ChipsLiveQuote> TakeChipsLiveQuote(CustomUI& screen, const std::string& symbol)
{
    if (symbol.empty())
        return std::nullopt;
    screen.Subscriptions().Quote(symbol);
    return ReadChipsLiveQuote(screen.Subscriptions().Stock(symbol));
}

bool ChipsStageSucceeded(CustomUI& tab, int error)
{
    constexpr int kUnauthorised = 401;
    if (error == 0)
        return true;
    // A 401 shows no message to the user, and without a current hub no token is requested either.
    // The result is false in both cases, so the caller must stop its chain.
    if (error == kUnauthorised) {
        if (GameCenter* hub = CurrentHub())
            hub->RenewRefusedToken(true, tab.GetClassName());
    } else {
        tab.ShowErrorCode(error);
    }
    return false;
}

namespace {

// The widest line of a column's header in the list's header font: a header of the layout keeps its
// line end, and one of two lines holds a backslash and an n between them.
int HeaderWidth(VC_Listbox& list, const std::string& header)
{
    Canvas& canvas = list.GetCanvas();
    // Measuring needs the header font on the list's own canvas, so the style found there is put
    // back before returning.
    const TextStyle saved = canvas.textStyle;
    canvas.SetTextStyle(list.GetHeaderFont());
    int widest = 0;
    // The separator is the two characters backslash and n, hence the step of 2. A header holding
    // AB, the separator and C is read from 0 to 2, then from 4 to its end, where the missing
    // separator ends the loop.
    for (std::size_t from = 0; from <= header.size();) {
        const std::size_t end = header.find("\\n", from);
        std::string line = header.substr(from, end == std::string::npos ? std::string::npos : end - from);
        // Trailing line ends and spaces are cut so that they do not widen the column.
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        int width = 0, height = 0;
        if (!line.empty())
            canvas.MeasureText(line, width, height);
        widest = std::max(widest, width);
        if (end == std::string::npos)
            break;
        from = end + 2;
    }
    canvas.SetTextStyle(saved);
    return widest;
}

} // namespace

void ShareListColumns(VC_Listbox* list, std::initializer_list<float> weights)
{
    // The negated test also turns away a total that is not a number, which would otherwise spoil
    // every share below.
    const float total = std::accumulate(weights.begin(), weights.end(), 0.0f);
    if (!list || !(total > 0))
        return;
    const std::vector<float> weight(weights);
    const std::size_t count = weight.size();
    const int width = list->GetWidth();
    // Each column holds at least its header with the text padding on either side: a column whose
    // share by weight is narrower takes that width, and the others share the rest by their weights.
    std::vector<int> least(count, 0);
    const auto& headers = list->GetHeaders();
    for (std::size_t c = 0; c < count && c < headers.size(); ++c) {
        const int text = HeaderWidth(*list, headers[c]);
        // An empty or missing header asks for no width, not even the padding.
        least[c] = text > 0 ? text + 2 * list->GetTextPadding() : 0;
    }
    std::vector<bool> held(count, false);
    int rest = width;
    float restWeight = total;
    // Holding one column shrinks the rest for the others, which may push another below its least
    // width, so the passes repeat until none changes. With width 300, equal weights and least
    // widths 160, 60 and 75, the first column is held (rest 140, weight 2), then the third (140 is
    // under 75 * 2; rest 65), and the second gets 65. Each repeated pass holds at least one more
    // column, so the loop ends. Comparing products avoids dividing by a remaining weight that may
    // reach 0.
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t c = 0; c < count; ++c) {
            if (held[c] || static_cast<float>(rest) * weight[c] >= static_cast<float>(least[c]) * restWeight)
                continue;
            held[c] = true;
            rest -= least[c];
            restWeight -= weight[c];
            changed = true;
        }
    }
    // The last column takes what the rounding left, so that the columns fill the list exactly.
    int used = 0;
    for (std::size_t c = 0; c < count; ++c) {
        // When the headers together need more than the list's width, rest is negative and counts
        // as 0; the held columns keep their least widths and the sum then exceeds the list.
        int share = held[c] || !(restWeight > 0) ? least[c]
                                                 : static_cast<int>(static_cast<float>(std::max(rest, 0)) * weight[c] / restWeight);
        if (c + 1 == count)
            share = std::max(share, width - used);
        list->SetColumnWidth(static_cast<int>(c), share);
        used += share;
    }
}

bool RelayoutTab(CustomUI& tab, VC_Control* background, int width, int height)
{
    if (!background || width <= 0 || height <= 0)
        return false;
    // The hint is read as two whole numbers, width then height; one that cannot be read is passed
    // on as 0.
    int designWidth = 0, designHeight = 0;
    std::istringstream hint(background->GetHint());
    hint >> designWidth >> designHeight;
    tab.RelayoutFromLayout(width, height, designWidth, designHeight);
    // Set after the rescaling, so the background gets exactly the given area whatever the scaling
    // made of it.
    background->SetWidth(width);
    background->SetHeight(height);
    KeepAnchorAtOrigin(tab);
    return true;
}

void StretchDownTo(std::initializer_list<VC_Control*> controls, int y)
{
    for (VC_Control* control : controls) {
        // A control with its top at 120 and y at 400 becomes 280 high; one that starts below y
        // gets height 0, not a negative one.
        if (control)
            control->SetHeight(std::max(0, y - control->GetTop()));
    }
}


void FinishChipsTabBinding(CustomUI& tab, ChipsChart& chart, UICreateContext& context,
    std::initializer_list<VC_Listbox*> lists)
{
    // The anchor must be set before the message box is created from the context, and it stays set
    // in the caller's context afterwards.
    context.anchor = tab.GetLayout().FindObject("BgPanel");
    CMessageBoxUI::CreateFor(tab, context);
    for (VC_Listbox* list : lists) {
        if (list)
            tab.AddWheelScroll(list, list);
    }
    tab.AddWheelHandler(chart.chartPanel, chart.scrollBar);
    tab.AddWheelHandler(chart.bigPanel, chart.scrollBar);
}
