/*
 * Loads and shows the LM induction tab through a chain of requests: day candles, corporate data,
 * share holdings, high-low matches, then the signal history. Update counts the stages down and
 * either uses a list the hub already holds or asks for it; OnEvent takes the replies and starts
 * the next stage. Once the high-low matches are there RebuildBars makes the bars the chart panels
 * draw from, and the history fills the trigger rows. Showing the tab, changing the stock or
 * receiving a new token starts the chain from its first stage.
 */
#include "screens/induction/AnalyseLMInductionUI.h"

#include "Plinth/base/DateTime.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/UI_ScrollCtrl.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "data/DataHubEvents.h"
#include "data/DataSetReplies.h"
#include "data/GameCenter.h"
#include "data/HolderRecords.h"
#include "data/StockListRecords.h"
#include "screens/induction/InductionPanels.h"
#include "screens/induction/TriggerRows.h"
#include "shell/Countdown.h"
#include "shell/NumberFormat.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"
#include "ui/DrawPrimitives.h"
#include "ui/KLineChartShapes.h"
#include "ui/MainFrameAccess.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"

#include <algorithm>
#include <cmath>

namespace {

// Fewer held candles than this do not count as a usable list, and the day candles are requested
// again.
constexpr int kHeldCandles = 30;
constexpr int kCandleCount = 999;
// A countdown this short runs out at the next Update, while 0 leaves a stage at rest. A reply
// therefore starts the next stage from the frame loop, not from inside the event.
constexpr float kNextStage = 0.001f;
constexpr int kPriceText = 9;
constexpr int kRiseMark = 1;
constexpr int kFallMark = 2;
constexpr int kLongPrefix = 19;
constexpr int kShortPrefix = 20;
// The signal types: title C, description C + 1, direction C + 2 ("1" the long kind).
constexpr int kLongTypes[] = { 2801, 2804, 2807, 2810, 2813, 2816 };
constexpr int kShortTypes[] = { 2819, 2822, 2825 };
// The colours are packed with red in the lowest byte, green in the second and blue in the third.
constexpr int32_t kRed = 225 | (59 << 8) | (59 << 16);
constexpr int32_t kGreen = 49 | (169 << 8) | (49 << 16);
constexpr int32_t kWhite = 255 | (255 << 8) | (255 << 16);
// The holding levels summed for the ratio: the four largest, 12 to 15.
constexpr std::size_t kFirstHoldingLevel = 11;
constexpr std::size_t kLastHoldingLevel = 14;

// The colour of a signal's title: red for the long kinds, green for the others, black for a title
// the table lacks.
int32_t TitleColour(const std::string& title)
{
    // The lambda is generic because the two tables differ in length. The colour follows the
    // direction text, not the table: title 2801 is red only if string 2803 reads "1".
    const auto search = [&title](const auto& ids, int32_t& colour) {
        for (int id : ids) {
            if (GetString(id) == title) {
                colour = GetString(id + 2) == "1" ? kRed : kGreen;
                return true;
            }
        }
        return false;
    };
    // Zero is black and stays when neither table has the title.
    int32_t colour = 0;
    if (!search(kLongTypes, colour))
        search(kShortTypes, colour);
    return colour;
}

} // namespace

AnalyseLMInductionUI::AnalyseLMInductionUI(std::unique_ptr<InductionHost> inductionHost)
    : AnalyseInductionUI(std::move(inductionHost))
{
    // Function 1 is the holding panel in DrawFunction, so the tab opens with it; OnShow presses
    // the button of this number.
    lowerFunction = 1;
}

UI* AnalyseLMInductionUI::CreateInstance() const
{
    return new AnalyseLMInductionUI(host ? host->Clone() : nullptr);
}

void AnalyseLMInductionUI::OnCreate(UICreateContext& context)
{
    // The base must run first, since the shift below moves the check boxes already in the array.
    // It runs from the last switch down: going up, slot 2 would be overwritten by the box of slot
    // 0 before its own box had moved to slot 4.
    AnalyseInductionUI::OnCreate(context);
    // The layout's six switches ("BitCheckBox0" to 5) are the stock screen's switches 2 to 7.
    for (int i = kLMSwitchCount - 1; i >= 0; --i)
        checkBoxes[static_cast<std::size_t>(i + kFirstLMSwitch)] = checkBoxes[static_cast<std::size_t>(i)];
    // The first two slots still point to boxes that now also stand in slots 2 and 3. They are
    // emptied so that no box answers for two switches.
    for (int i = 0; i < kFirstLMSwitch; ++i)
        checkBoxes[static_cast<std::size_t>(i)] = nullptr;
    informationButton = BindControl(*this, "InformationButton");
    ShowControl(informationButton, false);
    OnControlClick(informationButton, [this](VC_Control*) { OnInformationButton(); });
}

bool AnalyseLMInductionUI::IsInformationButtonShown() const
{
    return informationButton && informationButton->IsVisible();
}

void AnalyseLMInductionUI::ResetStages()
{
    // Only the first stage is armed; the others wait until the one before them hands on. The
    // holdings countdown lies outside stages and has to be cleared on its own.
    stages.dayKLine = kNextStage;
    stages.corporate = 0;
    holdingCountdown = 0;
    stages.highLow = 0;
    stages.history = 0;
}

void AnalyseLMInductionUI::OnShow(bool shown)
{
    // This goes straight to CustomUI, so the OnShow of AnalyseInductionUI is not run; what the tab
    // needs at its show is done below.
    CustomUI::OnShow(shown);
    NoteShown(shown);
    if (!shown)
        return;
    crosshairOn = false;
    // What was drawn at the last show is dropped before the chain starts again, so old bars and
    // rows do not stand beside newly loaded ones.
    ClearBars();
    ResetStages();
    viewPinned = false;
    triggerRows.clear();
    ClearTexts();
    for (VC_Control* control : { static_cast<VC_Control*>(strategyButton), static_cast<VC_Control*>(openButton),
             static_cast<VC_Control*>(groupListBox), informationButton })
        ShowControl(control, false);
    ApplySwitchesFromProfile(0);
    SelectFuncButton(funcButtons[static_cast<std::size_t>(std::clamp(lowerFunction, 0, static_cast<int>(funcButtons.size()) - 1))]);
    ApplyNoDataTexts();
}

void AnalyseLMInductionUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (listScroller)
        listScroller->Update(seconds);
    UpdateCheckArrows();
    UpdateFuncArrows();
    GameCenter* hub = Hub();
    const std::string symbol = Symbol();
    if (hub && !symbol.empty()) {
        // The name comes from a virtual method, so the compact tab sends its requests under its
        // own tag.
        const std::string tag = GetClassName();
        // A stage acts in the frame its countdown runs out; a stage whose list is held hands the
        // frame's time on, so that the rest of the chain runs in the same frame.
        if (RunsOut(stages.dayKLine, seconds)) {
            // Lists the hub held over the daily reset lack the last session's close and rows: asked afresh.
            if (hub->dayKLineList.Count() >= kHeldCandles && hub->dayKLineList.key == symbol && !staleLists.dayKLine)
                stages.corporate = seconds;
            else
                hub->RequestDayKLine(symbol, kCandleCount, true, false, tag);
        }
        // The blocks must stay in chain order. When the stage above hands on a frame time of
        // 0.016, this countdown is 0.016 and runs out at this very check; placed above its
        // predecessor, it would wait for the next frame. After a request the next stage stays at
        // rest until the reply arms it.
        if (RunsOut(stages.corporate, seconds)) {
            if (hub->corporateLists[0].Count() > 0 && hub->corporateLists[0].key == symbol && !staleLists.corporate)
                holdingCountdown = seconds;
            else
                hub->RequestCorporateData(symbol, kCandleCount, false, true, tag);
        }
        if (RunsOut(holdingCountdown, seconds)) {
            if (HeldFor(hub->shareHoldingDistributionList, symbol, 1) && !staleLists.holdings)
                stages.highLow = seconds;
            else
                hub->RequestShareHoldingDistribution(symbol, kCandleCount, true, tag);
        }
        if (RunsOut(stages.highLow, seconds)) {
            if (HeldFor(hub->highLowMatchList, symbol, 1) && !staleLists.highLow) {
                // All the lists before the history are held at this point, so the bars can be
                // built without waiting for a reply.
                RebuildBars();
                stages.history = seconds;
            } else {
                hub->RequestHighLowMatch({ symbol }, true, tag);
            }
        }
        // The history has no test for a held list: it is requested each time the chain gets here.
        if (RunsOut(stages.history, seconds)) {
            // Named first: the reply of a stock shown before that comes after this one's is dropped.
            AwaitReplyFor(hub->symbolSignalHistoryList, symbol);
            hub->RequestLumetraStockHistory(symbol, tag, true);
        }
    }
    ConsumePendingInfo();
}

void AnalyseLMInductionUI::OnStockChanged()
{
    // Everything that belongs to the former stock goes at once, before the first reply for the new
    // one. Unlike OnShow, this leaves the switches and the chosen function as they are.
    ClearBars();
    ShowControl(informationButton, false);
    crosshairOn = false;
    ResetStages();
    viewPinned = false;
    // These prices and turning points were worked out for the former stock and would be wrong on
    // the new one's scale.
    resistancePrice = 0;
    supportPrice = 0;
    turnPoints.clear();
    triggerRows.clear();
    ClearTexts();
    ApplyNoDataTexts();
}

void AnalyseLMInductionUI::OnEvent(const UiMessage& message, bool& handled)
{
    // A hidden tab takes no part (hidden through a reset, it asks for every list afresh at its show).
    if (!IsVisible())
        return;
    // The incoming flag is kept because a message that arrives already handled must not reach
    // CustomUI at the end.
    const bool handledBefore = handled;
    const int error = static_cast<int>(message.param1);
    // The later stages' replies: the next stage, a dropped token, or the stage that asked again.
    const auto reply = [&](const std::function<void()>& next, float& askingStage) {
        // A reply counts as handled even when it carries an error. The asking stage is passed by
        // reference so that its countdown can be armed again.
        handled = true;
        AnswerStageReply(error, next, askingStage);
    };
    if (!AnswerPageFrameMessage(message.id)) {
        switch (message.id) {
        case EventKLineReady:
            // Candle messages with another second parameter are not the ones this tab waits for;
            // they stay unhandled and go on to CustomUI.
            if (message.param2 != 1)
                break;
            handled = true;
            AnswerDayKLineReply(error, stages.corporate, false);
            break;
        case EventCorporateDataReady:
            reply([this] {
                // The mark is cleared only on a reply that lets the chain go on. While it is set,
                // Update refuses the held list and asks again.
                staleLists.corporate = false;
                holdingCountdown = kNextStage;
            }, stages.corporate);
            break;
        case EventShareHoldingDistributionReady:
            reply([this] {
                staleLists.holdings = false;
                stages.highLow = kNextStage;
            }, holdingCountdown);
            break;
        case EventHighLowMatchReady:
            reply([this] {
                staleLists.highLow = false;
                // The bars are built before the history is asked for, so the chart does not depend
                // on that last request.
                RebuildBars();
                stages.history = kNextStage;
            }, stages.highLow);
            break;
        case EventLumetraHistoryReady:
            reply([this] { FillTriggerRows(); }, stages.history);
            break;
        case EventAuthTokenReady:
            // Requests that failed for want of a token are made again from the first stage. The
            // message is not marked as handled, so CustomUI gets it too.
            if (error == 0)
                ResetStages();
            break;
        default:
            break;
        }
    }
    if (!handled && !handledBefore)
        CustomUI::OnEvent(message, handled);
}

void AnalyseLMInductionUI::RebuildBars()
{
    ShowControl(informationButton, false);
    // Clearing comes before the hub test, so without a hub the chart is left empty and does not
    // keep old bars.
    ClearBars();
    if (!Hub())
        return;
    // The holding ratios are written into the bars read here and are matched by their dates, so
    // this has to come first.
    ReadStockDayBars(false);
    FillHoldingRatios();
    UpdateLiveBar();
    const std::string symbol = Symbol();
    if (MainFrameAccess* frame = GetMainFrame(); frame && frame->IsStockInInformationStocks(symbol))
        ShowControl(informationButton, true);
    // Without a host the last price is passed as 0.
    FinishRebuild(ReadHighLowMarks(HighLowSource::Match, symbol), host ? host->LastPrice() : 0.0);
}

void AnalyseLMInductionUI::FillHoldingRatios()
{
    GameCenter* hub = Hub();
    if (!hub)
        return;
    auto& list = hub->shareHoldingDistributionList;
    // The list comes newest first and the bars oldest first: the search walks from the list's end
    // and never goes back above the last week found. Another stock's holdings give no ratios.
    int start = KeyIs(list, Symbol()) ? list.Count() - 1 : -1;
    // Example: with three weekly records, index 2 the oldest, the bars of that week match at 2.
    // The first bar of the next week fails at 2, matches at 1 and moves the start to 1. A bar
    // without a matching week leaves both its ratio and the start as they were.
    for (InductionBar& bar : bars) {
        for (int j = std::min(start, list.Count() - 1); j >= 0; --j) {
            RefPtr<GameCenter::ShareHoldingDistribution> record = list.At(static_cast<std::size_t>(j));
            // Six characters is the least the cuts below can take: substr throws when its start
            // lies past the end of the text.
            if (!record || record->column0.size() < 6)
                continue;
            const std::string& d = record->column0;
            // "20240105" becomes "2024/01/05", the form in which IsSameWeek gets the date.
            const std::string date = d.substr(0, 4) + "/" + d.substr(4, 2) + "/" + d.substr(6, 2);
            if (!IsSameWeek(bar.dateLabel2, date))
                continue;
            float ratio = 0;
            // The levels count from zero here, so indexes 11 to 14 are levels 12 to 15. Third
            // values of 3, 4, 5 and 40 give a ratio of 52.
            for (std::size_t level = kFirstHoldingLevel; level <= kLastHoldingLevel; ++level)
                ratio += record->groupValues[level][2];
            bar.holdingRatio = ratio;
            // The start stays on this record and does not step past it, because the other days of
            // the same week need it too.
            start = j;
            break;
        }
    }
}

void AnalyseLMInductionUI::ComputeChartRanges()
{
    if (bars.empty())
        return;
    const ChartWindow window = VisibleWindow();
    // When no ranges can be worked out, the volume axis and the holding range keep their former
    // values.
    if (!ComputeInductionRanges(bars, window, ranges, PriceAverages::FiveAndTwenty))
        return;
    volumeAxisMax = static_cast<int>(ranges.volumeAxisMax);
    // Only ratios in view count. Ratios of 52.3 and 55.8 give the bounds 52 and 56, a lone 60.0
    // gives 60 and 61, and no ratio at all gives 0 and 1.
    bool any = false;
    float high = 0, low = 0;
    for (int slot = 0; slot < visibleBars; ++slot) {
        if (!window.TakesPart(slot, bars.size()))
            continue;
        const float ratio = bars[static_cast<std::size_t>(window.first + slot)].holdingRatio;
        // Written as a negation, the test skips NaN as well as zero and negative ratios, which
        // would otherwise pull the lower bound down.
        if (!(ratio > 0))
            continue;
        high = any ? std::max(high, ratio) : ratio;
        low = any ? std::min(low, ratio) : ratio;
        any = true;
    }
    // At least one whole percent between the bounds: the panel divides by it.
    holdingRatioRange = any ? ValueRange<float> { std::trunc(high) + 1.0f, std::trunc(low) } : ValueRange<float> { 1.0f, 0.0f };
}

void AnalyseLMInductionUI::SplitChartArea()
{
    SplitChartAreaOverDateBox();
}

int AnalyseLMInductionUI::CheckStripLength() const
{
    // The length is the furthest end of an entry, not the sum of the widths: an offset of 120 with
    // an extent of 40 gives 160. Without entries it is 0.
    int length = 0;
    for (const StripEntry& entry : checkSlots)
        length = std::max(length, entry.offset + entry.extent);
    return length;
}

int AnalyseLMInductionUI::FuncSlotAdvance(int buttonWidth) const
{
    // A quarter of the left arrow's width is the gap between buttons: a button of 80 with an arrow
    // of 24 advances by 86.
    return buttonWidth + (leftButtons[1] ? leftButtons[1]->GetWidth() / 4 : 0);
}

void AnalyseLMInductionUI::DrawVolumePanel(VC_Control* panel, int top, float height)
{
    induction::DrawWholeVolumePanel(PanelArea(panel, top, height), volumeAxisMax);
}

void AnalyseLMInductionUI::DrawFunction(int function, VC_Control* panel, int top, float height)
{
    // FunctionCaption is given the same function numbers, so the two have to change together. An
    // unknown number draws nothing.
    switch (function) {
    case 0: DrawVolumePanel(panel, top, height); break;
    case 1: DrawHoldingPanel(panel, top, height); break;
    case 2: DrawMainforcePanel(panel, top, height); break;
    case 3: induction::DrawKdPanel(PanelArea(panel, top, height), true); break;
    case 4: DrawMacdPanel(panel, top, height); break;
    case 5: DrawRsiPanel(panel, top, height); break;
    case 6: DrawDmiPanel(panel, top, height); break;
    case 7: DrawForeignPanel(panel, top, height); break;
    case 8: DrawInvestmentPanel(panel, top, height); break;
    default: break;
    }
}

void AnalyseLMInductionUI::DrawAverageDropMarks(VC_Control* control, const ChartWindow& window)
{
    StampAverageDropMarks(control, window);
}

void AnalyseLMInductionUI::DrawHoldingPanel(VC_Control* panel, int top, float height)
{
    // The panel reads the ratios through a callback, and an index past the last bar yields 0
    // instead of reading outside the vector.
    induction::DrawHoldingPanel(PanelArea(panel, top, height), holdingRatioRange,
        [this](std::size_t index) { return index < bars.size() ? bars[index].holdingRatio : 0.0f; });
}

std::string AnalyseLMInductionUI::FunctionCaption(int function, const InductionBar& bar, const InductionBar* previous) const
{
    return induction::BuildLMFunctionCaption(function, bar, previous, bar.holdingRatio);
}

std::string AnalyseLMInductionUI::SwitchTextToStore(const std::string& stored) const
{
    // The stock screens' first two switches stay as they were stored.
    return SwitchTextKeeping(stored, kFirstLMSwitch);
}

void AnalyseLMInductionUI::OnFullButton()
{
    // The base handles the change of mode first; the strip and the centring below then have the
    // last word on the layout.
    AnalyseInductionUI::OnFullButton();
    // The function strip stays in both modes; the switch row is centred on the button.
    ShowControl(funcPanel, true);
    if (!fullButton)
        return;
    // The first two entries are null since OnCreate, so CentreVertically is also called with null
    // boxes.
    for (VC_CheckBox* box : checkBoxes)
        CentreVertically(box, fullButton);
    // The check panel is centred before the arrows, because they are centred on it and would
    // otherwise follow its old place.
    CentreVertically(checkPanel, fullButton);
    CentreVertically(checkScrollBar, fullButton);
    CentreVertically(leftButtons[0], checkPanel);
    CentreVertically(rightButtons[0], checkPanel);
}

void AnalyseLMInductionUI::OnInformationButton()
{
    if (MainFrameAccess* frame = GetMainFrame())
        frame->OpenInformationForStock(Symbol());
}

void AnalyseLMInductionUI::FillTriggerRows()
{
    triggerRows.clear();
    GameCenter* hub = Hub();
    if (!hub)
        return;
    auto& history = hub->symbolSignalHistoryList;
    // The history names the stock it was asked for: a late reply for the stock before lists nothing.
    const bool own = KeyIs(history, Symbol());
    // For another stock's history the loop does not run at all, yet the emptied list is still laid
    // out and filtered below.
    for (int i = 0; own && i < history.Count(); ++i) {
        RefPtr<GameCenter::StrategyHistory> record = history.At(static_cast<std::size_t>(i));
        // The key starts with the eight digits of the date, which the cuts below need; a shorter
        // key gives no row.
        if (!record || record->key.size() < 8)
            continue;
        TriggerRecord row;
        row.titleColor = TitleColour(record->name);
        row.strategyId = record->id;
        row.title = record->name;
        row.dateText = record->key.substr(0, 4) + "/" + record->key.substr(4, 2) + "/" + record->key.substr(6, 2);
        row.priceText = GetString(kPriceText, static_cast<double>(record->price));
        // A change that shows as 0.00 has no sign, no mark and no colour.
        const int sign = ShownSign(record->change, 2);
        // A change of 1.25 at a rate of 2.5 reads "1.25(2.50%)" with the rise mark after it. A
        // change of 0.004 has sign 0, and its rate is then printed as 0.00 whatever the record
        // holds, so the two figures agree.
        row.changeText = StringPrintf("%.02f(%.02f%%)", ShownValue(record->change, 2), sign == 0 ? 0.0 : ShownValue(record->changeRate, 2));
        if (sign > 0)
            row.changeText += GetString(kRiseMark);
        else if (sign < 0)
            row.changeText += GetString(kFallMark);
        row.changeColor = sign > 0 ? kRed : sign < 0 ? kGreen : kWhite;
        triggerRows.push_back(std::move(row));
    }
    // Sorting comes before the layout, which places the rows in the order it finds them.
    SortTriggerRows(triggerRows);
    LayoutTriggerRows();
    SelectFilterTab(filterButtons[static_cast<std::size_t>(std::clamp(filterTab, 0, kFilterTabCount - 1))]);
}

std::vector<SignalType> AnalyseLMInductionUI::SignalTypesOf(int tab) const
{
    std::vector<SignalType> types;
    // The strategy id is left empty, since this tab matches by title. The prefix goes only into
    // the list text; inside the title it would keep every row from matching.
    const auto add = [&types](int prefix, const auto& ids) {
        for (int id : ids)
            types.push_back({ {}, GetString(prefix) + GetString(id), GetString(id) });
    };
    if (tab == 1)
        add(kLongPrefix, kLongTypes);
    else if (tab == 2)
        add(kShortPrefix, kShortTypes);
    // A tab number other than 1 or 2 gives an empty list, for which SelectSignalType hides the
    // rows.
    return types;
}

// The titles must be equal to the letter. A row whose title is in neither table, drawn in black,
// matches no type and so appears under neither the long nor the short tab.
void AnalyseLMInductionUI::ShowRowsOfType(const SignalType& type)
{
    // The LM service names its signals by title: a type shows the rows of its title.
    for (TriggerRecord& row : triggerRows)
        row.visible = row.title == type.title;
}
