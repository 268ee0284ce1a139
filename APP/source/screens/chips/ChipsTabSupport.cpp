#include "screens/chips/ChipsTabSupport.h"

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

std::string ChipsEmptyText(const std::string& symbol)
{
    return GetString(symbol.empty() ? 88 : 87);
}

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
    if (error == kUnauthorised) {
        if (GameCenter* hub = CurrentHub())
            hub->RequestAuthToken(true, tab.GetClassName());
    } else {
        tab.ShowErrorCode(error);
    }
    return false;
}

void ShareListColumns(VC_Listbox* list, std::initializer_list<float> weights)
{
    const float total = std::accumulate(weights.begin(), weights.end(), 0.0f);
    if (!list || !(total > 0))
        return;
    // The last column takes what the rounding left, so that the columns fill the list exactly.
    const int width = list->GetWidth();
    int used = 0, column = 0;
    for (float weight : weights) {
        const bool last = column + 1 == static_cast<int>(weights.size());
        const int share = last ? width - used : static_cast<int>(static_cast<float>(width) * weight / total);
        list->SetColumnWidth(column++, share);
        used += share;
    }
}

bool RelayoutTab(CustomUI& tab, VC_Control* background, int width, int height)
{
    if (!background || width <= 0 || height <= 0)
        return false;
    int designWidth = 0, designHeight = 0;
    std::istringstream hint(background->GetHint());
    hint >> designWidth >> designHeight;
    tab.RelayoutFromLayout(width, height, designWidth, designHeight);
    background->SetWidth(width);
    background->SetHeight(height);
    KeepAnchorAtOrigin(tab);
    return true;
}

void StretchDownTo(std::initializer_list<VC_Control*> controls, int y)
{
    for (VC_Control* control : controls) {
        if (control)
            control->SetHeight(std::max(0, y - control->GetTop()));
    }
}


void FinishChipsTabBinding(CustomUI& tab, ChipsChart& chart, UICreateContext& context,
    std::initializer_list<VC_Listbox*> lists)
{
    context.anchor = tab.GetLayout().FindObject("BgPanel");
    CMessageBoxUI::CreateFor(tab, context);
    for (VC_Listbox* list : lists) {
        if (list)
            tab.AddWheelScroll(list, list);
    }
    tab.AddWheelHandler(chart.chartPanel, chart.scrollBar);
    tab.AddWheelHandler(chart.bigPanel, chart.scrollBar);
}
