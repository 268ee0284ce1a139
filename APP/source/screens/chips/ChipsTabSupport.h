#pragma once
// What the chips tabs do alike around their charts and lists: the empty chart's text, the open
// stock's live quote through the tab's own subscription, a reply of the request chain, the test whether the data hub holds a list
// for the shown stock, arming a request stage within the frame, list columns shared by weight and
// lists scrolled by dragging.
#include "screens/chips/ChipsLiveQuote.h"
#include "data/DataSetReplies.h"
#include "shell/LockedRecordList.h"

#include <initializer_list>
#include <optional>
#include <string>

class ChipsChart;
class CustomUI;
class VC_Control;
class VC_Listbox;
struct UICreateContext;

// Text 87 (no daily bars yet) while a stock is open, text 88 (pick a stock) without one.
std::string ChipsEmptyText(const std::string& symbol);

// Takes the stock's quote for the screen (kept while it is shown) and reads its latest trade.
std::optional<ChipsLiveQuote> TakeChipsLiveQuote(CustomUI& screen, const std::string& symbol);

// Arms a stage so that it runs in this very update (the first update after a show counts no time,
// so the stage then runs in the next one).
inline void ArmWithin(float& countdown, float seconds)
{
    countdown = seconds > 0 ? seconds : 0.0001f;
}

// A reply of a tab's request chain: true on success. A 401 asks for a new token (whose reply starts
// the chain again) and another error is shown; the chain stops there.
bool ChipsStageSucceeded(CustomUI& tab, int error);

// The list's columns share its width in proportion to the weights, each holding at least its
// header's widest line with the text padding on either side.
void ShareListColumns(VC_Listbox* list, std::initializer_list<float> weights);

// A tab's layout rescaled to the area the page frame gives it (by the design size in the background's
// hint), the background covering the area, the origin at the window's; false, with the base's
// relayout done instead, without a background or an area.
bool RelayoutTab(CustomUI& tab, VC_Control* background, int width, int height);

// The controls' bottoms moved to y (their tops stay).
void StretchDownTo(std::initializer_list<VC_Control*> controls, int y);


// The end of a chart tab's binding: the lists scroll by dragging and by the wheel, the chart's panels
// scroll its window by the wheel, and the tab's message box sits on its background.
void FinishChipsTabBinding(CustomUI& tab, ChipsChart& chart, UICreateContext& context,
    std::initializer_list<VC_Listbox*> lists);
