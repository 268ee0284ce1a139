// The induction tab's data: the request stages of the update, the data hub's replies and the page
// frame's messages, the bar series built from the data hub's lists, the live bar, the range pass and
// the information line.
#include "screens/induction/AnalyseInductionUI.h"

#include "Plinth/html/HtmlDocument.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/UI_ScrollCtrl.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "data/ChipsRecords.h"
#include "data/DataHubEvents.h"
#include "data/DataSetReplies.h"
#include "data/FundamentalsRecords.h"
#include "data/GameCenter.h"
#include "data/KLineRecords.h"
#include "data/MarketListRecords.h"
#include "data/StockListRecords.h"
#include "screens/induction/InductionInfoLine.h"
#include "screens/induction/InductionSeries.h"
#include "shell/BarWindow.h"
#include "shell/ChartIndicators.h"
#include "shell/Countdown.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"
#include "shell/TradingTime.h"
#include "shell/UiMessagePost.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kShortDateText = 106;
constexpr int kSameDayText = 107;
constexpr int kDateKeyText = 108;
// The day-candle list counts as held from this many records on.
constexpr int kHeldCandles = 30;
constexpr int kCandleCount = 999;
constexpr float kNextStage = 0.001f;
constexpr float kHistoryDelay = 0.3f;

// Year, month and day from the first eight characters of a date key; false when they are not digits.
bool ReadDateKey(const std::string& date, int& year, int& month, int& day)
{
    if (date.size() < 8 || !std::all_of(date.begin(), date.begin() + 8, [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    year = std::stoi(date.substr(0, 4));
    month = std::stoi(date.substr(4, 2));
    day = std::stoi(date.substr(6, 2));
    return true;
}

} // namespace

void AnalyseInductionUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (listScroller)
        listScroller->Update(seconds);
    UpdateCheckArrows();
    UpdateFuncArrows();
    if (!Symbol().empty())
        RunStages(seconds);
    ConsumePendingInfo();
}

void AnalyseInductionUI::ConsumePendingInfo()
{
    if (pendingInfoBar >= 0 && pendingInfoBar < static_cast<int>(bars.size())) {
        const std::size_t k = static_cast<std::size_t>(pendingInfoBar);
        BuildInfoHtml(bars[k], k >= 1 ? &bars[k - 1] : nullptr);
    }
    pendingInfoBar = -1;
}

void AnalyseInductionUI::RunOstrelHighLowStage(GameCenter& hub)
{
    const std::string symbol = Symbol();
    if (hub.ostrelHighLowList.Count() > 0 && hub.ostrelHighLowList.key == symbol && !staleLists.highLow)
        RebuildBars();
    else if (!hub.RequestOstrelHighLow(symbol, true, GetClassName()))
        AskForStrategyToken(hub, highLowAwaitsToken);
}

void AnalyseInductionUI::AskForStrategyToken(GameCenter& hub, bool& stageWaits)
{
    if (!hub.ostrelToken.Get().empty())
        return;
    if (!highLowAwaitsToken && !historyAwaitsToken)
        hub.RequestOstrelAuth(GetClassName());
    stageWaits = true;
}

void AnalyseInductionUI::RunStages(float seconds)
{
    GameCenter* hub = Hub();
    if (!hub)
        return;
    const std::string symbol = Symbol();
    const std::string tag = GetClassName();
    // A stage the hub could not send for want of the market data's token (the daily reset drops it
    // before the tab hears of the reset) starts over with the new token.
    const auto marketAsk = [&](bool sent) {
        if (!sent && hub->marketDataToken.Get().empty())
            chainAwaitsToken = true;
    };
    if (RunsOut(stages.dayKLine, seconds)) {
        // Held means held for this stock: the list names the stock it was filled for.
        if (hub->dayKLineList.Count() > kHeldCandles && hub->dayKLineList.key == symbol && !staleLists.dayKLine)
            stages.corporate = seconds;
        else
            marketAsk(hub->RequestDayKLine(symbol, kCandleCount, true, false, tag));
    }
    if (RunsOut(stages.corporate, seconds)) {
        if (hub->corporateLists[0].Count() > 0 && hub->corporateLists[0].key == symbol && !staleLists.corporate)
            stages.highLow = seconds;
        else
            marketAsk(hub->RequestCorporateData(symbol, kCandleCount, false, true, tag));
    }
    // The token's reply may be taken by another screen of the window (the stock list asks the same
    // service): the stages that wait for it look at the hub.
    if ((highLowAwaitsToken || historyAwaitsToken) && !hub->ostrelToken.Get().empty()) {
        if (highLowAwaitsToken)
            stages.highLow = kNextStage;
        if (historyAwaitsToken)
            historyPoll.Start(kNextStage);
        highLowAwaitsToken = historyAwaitsToken = false;
    }
    if (RunsOut(stages.highLow, seconds))
        RunOstrelHighLowStage(*hub);
    // The history is asked on opening and every minute of the session.
    const GameCenter* main = MainHub();
    if (historyPoll.Tick(seconds, main && main->TradesToday())) {
        // The history is the stock's only: emptied and named for it, the list takes this stock's
        // reply and drops a late one for the stock shown before.
        EmptyFor(hub->symbolSignalHistoryList, symbol);
        if (!hub->RequestOstrelHistory(symbol, true, tag))
            AskForStrategyToken(*hub, historyAwaitsToken);
    }
}

void AnalyseInductionUI::AnswerDayKLineReply(int error, float& nextStage, bool hideBusy)
{
    if (error == 0) {
        chainRetry.Answered();
        staleLists.dayKLine = false;
        nextStage = kNextStage;
    } else if (error == 401) {
        chainAwaitsToken = true;
        if (GameCenter* hub = Hub())
            hub->RenewRefusedToken(true, GetClassName());
    } else {
        if (hideBusy)
            PostCurrentUiMessage(EventBusyIndicator, 0, 0);
        AskAgainAfterRefusal(error, chainRetry, stages.dayKLine);
    }
}

void AnalyseInductionUI::AnswerStageReply(int error, const std::function<void()>& next, float& askingStage)
{
    if (error == 0) {
        chainRetry.Answered();
        next();
    } else if (error == 401) {
        chainAwaitsToken = true;
        if (GameCenter* hub = Hub())
            hub->RenewRefusedToken(false, {});
    } else {
        AskAgainAfterRefusal(error, chainRetry, askingStage);
    }
}

void AnalyseInductionUI::AskAgainAfterRefusal(int error, RetryPause& pace, float& askingStage)
{
    // A refused stage goes again at the pace of every refusal; only the first of a run is told, so
    // that a service that keeps refusing does not raise the box each time it is asked again.
    const bool first = pace.Fresh();
    pace.Arm(askingStage);
    if (first)
        ShowErrorCode(error);
}

void AnalyseInductionUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible()) {
        CustomUI::OnEvent(message, handled);
        return;
    }
    const int error = static_cast<int>(message.param1);
    GameCenter* hub = Hub();
    if (AnswerPageFrameMessage(message.id)) {
        CustomUI::OnEvent(message, handled);
        return;
    }
    switch (message.id) {
    case EventKLineReady:
        if (message.param2 != 1)
            break;
        handled = true;
        AnswerDayKLineReply(error, stages.corporate, true);
        return;
    case EventCorporateDataReady:
        handled = true;
        AnswerStageReply(error, [this] {
            staleLists.corporate = false;
            stages.highLow = kNextStage;
        }, stages.corporate);
        return;
    case EventOstrelHighLowReady:
        handled = true;
        if (error == 401) {
            // The turning points are the strategy service's: its token is renewed, not the market
            // data's (whose renewal would bring the same refusal again, round after round).
            if (hub && !highLowAwaitsToken && !historyAwaitsToken && !highLowAwaitsNewToken)
                hub->RequestOstrelAuth(GetClassName());
            highLowAwaitsNewToken = true;
            return;
        }
        AnswerStageReply(error, [this] {
            staleLists.highLow = false;
            RebuildBars();
        }, stages.highLow);
        return;
    case EventOstrelHistoryReady:
        handled = true;
        if (error == 0) {
            historyRetry.Answered();
            FillTriggerRows();
        } else if (error == 401) {
            if (hub)
                hub->RequestOstrelAuth(GetClassName());
        } else {
            // The list is asked again within the pause, not only at the poll's next minute (which
            // outside the session never comes).
            const bool first = historyRetry.Fresh();
            historyPoll.StartWithin(historyRetry.Refused());
            if (first)
                ShowErrorCode(error);
        }
        return;
    case EventOstrelTokenReady:
        // The token is news for every screen that waits for it (the page frame's list, its
        // high-low match): the tab takes note and passes it on.
        if (error == 0) {
            historyPoll.Start(kHistoryDelay);
            if (highLowAwaitsNewToken)
                stages.highLow = kNextStage;
            highLowAwaitsNewToken = false;
        }
        return;
    case EventAuthTokenReady:
        if (error == 0) {
            PostCurrentUiMessage(EventBusyIndicator, 0, 0);
            // A chain stopped by an expired token starts over with the new one (also when it
            // stopped while the bars of the chain before stood).
            if (bars.empty() || chainAwaitsToken)
                stages.dayKLine = kNextStage;
            chainAwaitsToken = false;
        }
        break;
    default:
        break;
    }
    CustomUI::OnEvent(message, handled);
}

void AnalyseInductionUI::NoteShown(bool shown)
{
    if (!shown)
        heldAtHide.Take();
    else if (heldAtHide.ResetSince())
        MarkListsStale();
}

void AnalyseInductionUI::MarkListsStale()
{
    staleLists = { true, true, true, true };
}

bool AnalyseInductionUI::AnswerPageFrameMessage(int id)
{
    switch (id) {
    case EventDailyReset:
        staleLists = { true, true, true, true };
        ResetStages();
        return true;
    case EventStockOpened:
        OnStockChanged();
        return true;
    case EventQuoteRefreshed:
        UpdateLiveBar();
        ShowLatestInfo();
        return true;
    default:
        return false;
    }
}

void AnalyseInductionUI::OnStockChanged()
{
    ClearBars();
    crosshairOn = false;
    ResetStages();
    viewPinned = false;
    resistancePrice = 0;
    supportPrice = 0;
    turnPoints.clear();
    KeepHighLowForSymbol();
    triggerRows.clear();
    LayoutTriggerRows();
    ClearTexts();
    ApplyNoDataTexts();
}

void AnalyseInductionUI::RebuildBars()
{
    ClearBars();
    if (!Hub())
        return;
    ReadStockDayBars(true);
    UpdateLiveBar();
    FinishRebuild(ReadHighLowMarks(HighLowSource::Ostrel, Symbol()), host ? host->LastPrice() : 0.0);
}

void AnalyseInductionUI::ReadStockDayBars(bool screenValues)
{
    GameCenter* hub = Hub();
    if (!hub)
        return;
    MonthBoundaries boundaries;
    // Lists filled for another stock (a late reply, a stock changed meanwhile) are not this one's.
    const std::string symbol = Symbol();
    auto& candles = hub->dayKLineList;
    const bool ownCandles = KeyIs(candles, symbol);
    const bool ownCorporate = KeyIs(hub->corporateLists[0], symbol);
    const bool ownIndicators = KeyIs(hub->indicatorList, symbol);
    // An emerging-board stock's day rows count shares, as its live day does.
    const bool inShares = host && host->VolumesInShares();
    for (int i = 0; ownCandles && i < candles.Count(); ++i) {
        RefPtr<GameCenter::CandleChartData> record = candles.At(static_cast<std::size_t>(i));
        if (!record)
            continue;
        int year = 0, month = 0, day = 0;
        if (!ReadDateKey(record->date, year, month, day))
            continue;
        InductionBar bar;
        bar.date = record->date;
        bar.label = GetString(kShortDateText, month, day);
        bar.periodLabel = boundaries.Next(year, month, StringPrintf("%02d", month), StringPrintf("%04d", year));
        bar.dateLabel = GetString(kSameDayText, year, month, day);
        bar.dateLabel2 = bar.dateLabel;
        bar.open = record->open;
        bar.high = record->high;
        bar.low = record->low;
        bar.close = record->close;
        bar.volumeCopy = record->volume;
        bar.volume = record->volume;
        bar.volumeInShares = inShares;
        bar.amount = record->amount * 1000000.0;
        bar.candleValue1 = record->value5;
        bar.candleValue2 = record->value6;
        if (screenValues)
            bar.costWeight[2] = record->intValue1;
        // A day's institutional figures come after its close: a day without its row has none.
        bar.hasChips = false;
        if (RefPtr<GameCenter::CorporateData> row = ownCorporate ? hub->corporateLists[0].FindByKey(record->date) : nullptr) {
            bar.hasChips = true;
            bar.chips[1] = row->mainforceTotal;
            bar.chips[2] = row->foreign;
            bar.chips[3] = row->investment;
            bar.chips[4] = row->selfEmploy;
            bar.chips[5] = row->selfHedging;
            bar.costWeight[0] = row->column3;
            bar.costWeight[1] = row->column10;
            bar.chipsValue = row->column36;
        }
        if (screenValues && ownIndicators) {
            if (RefPtr<GameCenter::IndicatorData> row = hub->indicatorList.FindByKey(record->date))
                bar.screenValue3 = row->column6;
        }
        bars.push_back(std::move(bar));
    }
}

std::vector<HighLowMark> AnalyseInductionUI::ReadHighLowMarks(HighLowSource source, const std::string& symbol)
{
    std::vector<HighLowMark> marks;
    GameCenter* hub = Hub();
    if (!hub)
        return marks;
    // Either list names the stock its marks are of (the batch list, the one stock asked for).
    auto& list = source == HighLowSource::Ostrel ? hub->ostrelHighLowList : hub->highLowMatchList;
    if (!KeyIs(list, symbol))
        return marks;
    // The marks are read one record at a time: a reply may land between two reads.
    for (int i = 0; i < list.Count(); ++i) {
        if (RefPtr<GameCenter::HighLow> record = list.At(static_cast<std::size_t>(i)))
            marks.push_back(ReadHighLowMark(record->key, record->high, record->low));
    }
    return marks;
}

void AnalyseInductionUI::FinishRebuild(const std::vector<HighLowMark>& marks, double price)
{
    resistancePrice = 0;
    supportPrice = 0;
    if (bars.empty())
        return;
    // From the daily reset to the day's first trade there is no price yet: the levels stand around
    // the last close until the market opens.
    FindResistanceSupport(marks, price > 0 ? price : static_cast<double>(bars.back().close), resistancePrice, supportPrice);
    MarkTurnPoints(bars, marks, turnPoints);
    ComputeIndicators();
    PlaceWindow();
    ComputeChartRanges();
    ShowLatestInfo();
    std::printf("%s: %s with %zu bars and %zu turning points\n", GetClassName().c_str(), Symbol().c_str(), bars.size(),
        turnPoints.size());
    std::fflush(stdout);
}

IndicatorVariant AnalyseInductionUI::BarVariant() const
{
    return IndicatorVariant::Induction();
}

void AnalyseInductionUI::ComputeIndicators()
{
    ComputeChartIndicators(bars, BarVariant());
}

void AnalyseInductionUI::RecomputeLastBar()
{
    RecomputeLastChartBar(bars, BarVariant());
}

void AnalyseInductionUI::PlaceWindow()
{
    windowSlots = OpeningBars();
    FitWindowToSeries();
}

void AnalyseInductionUI::FitWindowToSeries()
{
    const int n = static_cast<int>(bars.size());
    visibleBars = BarsInWindow(windowSlots, n);
    if (visibleBars > 0 && chartPanel)
        barWidth = BarSlotWidth(static_cast<float>(chartPanel->GetWidth()), windowSlots, visibleBars);
    if (!chartScrollBar)
        return;
    const int maximum = std::max(0, n - visibleBars);
    chartScrollBar->SetMin(0);
    chartScrollBar->SetMax(maximum);
    if (!viewPinned || chartScrollBar->GetPosition() > maximum)
        chartScrollBar->SetPosition(maximum);
}

bool AnalyseInductionUI::OpenLiveBar(int year, int month, int day, float open)
{
    const std::string sameDay = GetString(kSameDayText, year, month, day);
    if (!bars.empty() && bars.back().dateLabel2 == sameDay)
        return false;
    InductionBar bar;
    bar.date = GetString(kDateKeyText, year, month, day);
    bar.label = GetString(kShortDateText, month, day);
    bar.dateLabel2 = sameDay;
    bar.dateLabel = sameDay;
    bar.open = open;
    bars.push_back(std::move(bar));
    // Any change of the bars drops the pending information line.
    pendingInfoBar = -1;
    liveBarOpened = true;
    return true;
}

void AnalyseInductionUI::FinishLiveBar()
{
    RecomputeLastBar();
    // A bar opened for today stands past the window the rebuild placed, and a trade may take the
    // newest bar past the price axis: the window follows the series (unless the trader moved it)
    // and the ranges take the trade.
    if (liveBarOpened)
        FitWindowToSeries();
    liveBarOpened = false;
    ComputeChartRanges();
    if (crosshairOn && chartPanel)
        OnChartPointerMove(chartPanel, pointerX, pointerY);
}

bool AnalyseInductionUI::UpdateLiveBar()
{
    if (bars.empty() || !IsTaiwanTimeAtOrAfter(9, 0))
        return false;
    InductionLiveTrade trade;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (host && host->LiveTrade(trade)
        && std::sscanf(trade.time.c_str(), "%04d/%02d/%02d %02d:%02d:%02d", &year, &month, &day, &hour, &minute, &second) == 6) {
        if (OpenLiveBar(year, month, day, static_cast<float>(trade.open)))
            bars.back().volumeInShares = host->VolumesInShares();
        InductionBar& last = bars.back();
        last.close = static_cast<float>(trade.price);
        last.high = static_cast<float>(trade.high);
        last.low = static_cast<float>(trade.low);
        last.volume = trade.totalVolume;
    }
    FinishLiveBar();
    return true;
}

void AnalyseInductionUI::ComputeChartRanges()
{
    if (bars.empty())
        return;
    ComputeInductionRanges(bars, VisibleWindow(), ranges);
}

ChartWindow AnalyseInductionUI::VisibleWindow() const
{
    ChartWindow window;
    window.first = GetFirstVisibleBar();
    window.visibleBars = visibleBars;
    window.barWidth = barWidth;
    window.chartWidth = chartPanel ? static_cast<float>(chartPanel->GetWidth()) : 0.0f;
    return window;
}

induction::InfoAverages AnalyseInductionUI::InfoAverageSwitches() const
{
    induction::InfoAverages averages;
    averages.sma8And22 = IsSwitchOn(SwitchAverages822);
    averages.sma5 = IsSwitchOn(SwitchSma5);
    averages.sma10 = IsSwitchOn(SwitchSma10);
    averages.sma20 = IsSwitchOn(SwitchSma20);
    return averages;
}

void AnalyseInductionUI::BuildInfoHtml(const InductionBar& bar, const InductionBar* previous)
{
    ShowInfoLine(induction::BuildInfoLineText(bar, previous, InfoAverageSwitches()));
    for (std::size_t i = 0; i < funcCaptions.size(); ++i)
        ShowFunctionCaption(i, FunctionCaption(static_cast<int>(i), bar, previous));
}

void AnalyseInductionUI::ShowInfoLine(const std::string& line)
{
    if (!infoViewer || line == shownInfoLine)
        return;
    shownInfoLine = line;
    infoViewer->documentText = { "<b>", line, "</b>" };
    infoViewer->ApplyDocument(false, 0);
    infoViewer->SetHeight(infoViewer->contentHeight);
}

void AnalyseInductionUI::ShowFunctionCaption(std::size_t function, const std::string& caption)
{
    if (!captionViewer || function >= funcCaptions.size() || !funcCaptions[function])
        return;
    shownCaptions.resize(funcCaptions.size());
    if (caption == shownCaptions[function])
        return;
    shownCaptions[function] = caption;
    // The caption is laid out in its own document, the viewer borrowed for it.
    HtmlDocument* saved = captionViewer->GetDocument();
    captionViewer->SetDocument(funcCaptions[function].get(), true);
    captionViewer->documentText = { "<b>", caption, "</b>" };
    captionViewer->ApplyDocument(false, 0);
    captionViewer->SetDocument(saved, true);
}

std::string AnalyseInductionUI::FunctionCaption(int function, const InductionBar& bar, const InductionBar* previous) const
{
    return induction::BuildFunctionCaption(function, bar, previous, CaptionStyle());
}

bool AnalyseInductionUI::IsSwitchOn(int index) const
{
    if (index < 0 || index >= kSwitchCount)
        return false;
    const VC_CheckBox* box = checkBoxes[static_cast<std::size_t>(index)];
    return box && box->IsChecked();
}

std::string AnalyseInductionUI::SwitchText() const
{
    std::string text;
    for (int i = 0; i < kSwitchCount; ++i)
        text += IsSwitchOn(i) ? '1' : '0';
    return text;
}
