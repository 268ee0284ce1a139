// The Brix induction tab's data: the request chain, the stock's topics and the small charts'
// series from the update, the replies and the page frame's messages, the day bars with their Brix
// values, the information line and the function titles.
#include "screens/brix/AnalyseBrixInductionUI.h"

#include "Plinth/html/HtmlDocument.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/UI_ScrollCtrl.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "data/ChipsRecords.h"
#include "data/DataHubEvents.h"
#include "data/DataSetReplies.h"
#include "data/FundamentalsRecords.h"
#include "data/GameCenter.h"
#include "data/KLineRecords.h"
#include "data/MarketListRecords.h"
#include "data/StockListRecords.h"
#include "screens/brix/BrixCaptions.h"
#include "shell/ChartIndicators.h"
#include "shell/Countdown.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"
#include "shell/TextRoutines.h"
#include "shell/UiMessagePost.h"
#include "stream/BrixwoldStomp.h"
#include "stream/StreamEvents.h"
#include "ui/MainFrameHost.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"

#include <algorithm>

namespace {

constexpr int kHeldCandles = 30;
constexpr int kCandleCount = 999;
constexpr float kNextStep = 0.001f;
constexpr int kTriggeredText = 78;
constexpr int kShortDateText = 106;
constexpr int kSameDayText = 107;
constexpr int kTurnoverLongText = 6303;
constexpr int kInfantryLongText = 6306;
constexpr int kEnergySurgeText = 6309;
constexpr int kVolumeEnergy1Text = 6312;
constexpr int kVolumeEnergy2Text = 6315;
constexpr int kTurnoverShortText = 6363;
constexpr int kInfantryShortText = 6366;
// The minutes of the small charts' series kinds 0 to 4.
constexpr int kMinutePeriods[] = { 1, 5, 15, 30, 60 };
// The data hub's minute lists: 1, 3, 5, 15, 30 and 60 minutes.
constexpr int kHubMinutePeriods[] = { 1, 3, 5, 15, 30, 60 };
constexpr int kDaySeries = 5;
constexpr int32_t kScoutColour = 0x29B4F0;
constexpr int kWeekSeries = 6;
constexpr int kMonthSeries = 7;

// The stock's topics, in slot order.
constexpr const char* kTopicPrefixes[AnalyseBrixInductionUI::kTopicCount] = {
    "/topic/turnoverKamaDaily.", "/topic/turnoverKamaShortDaily.", "/topic/infantryDaily.",
    "/topic/infantryShortDaily.", "/topic/poolHistoryDaily.", "/topic/poolEmptyHistoryDaily.",
    "/topic/VE1.", "/topic/VE2.",
};

bool DigitsAt(const std::string& text, std::size_t count)
{
    return text.size() >= count && std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(count),
                                       [](char c) { return c >= '0' && c <= '9'; });
}

// Year, month and day of an eight-digit date key; false when it is not one.
bool ReadDateKey(const std::string& date, int& year, int& month, int& day)
{
    if (!DigitsAt(date, 8))
        return false;
    year = std::stoi(date.substr(0, 4));
    month = std::stoi(date.substr(4, 2));
    day = std::stoi(date.substr(6, 2));
    return true;
}

const MainFrameHost* Frame()
{
    return GetMainFrameHost();
}

} // namespace

void AnalyseBrixInductionUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    GetFuncScroller().Update(seconds);
    UpdateCheckArrows();
    UpdateFuncArrows();
    const std::string symbol = Symbol();
    if (!symbol.empty()) {
        RunChain(seconds);
        if (!topicsReady) {
            topicsReady = true;
            for (std::size_t i = 0; i < topics.size(); ++i)
                topics[i] = { kTopicPrefixes[i] + symbol, {}, {} };
            energySurgePending = true;
            energySurgeAgain = 0;
            energySurgePace.Answered();
            // The stock's rows start from what the main frame holds for it: none of the stock
            // before stays listed, nor marks the bars, while its own topics and log come.
            energySurgeRows.clear();
            BuildTurnoverKamaRows();
            BuildInfantryRows();
            BuildPoolRows();
            BuildVeRows();
        }
        if (RunsOut(energySurgeAgain, seconds))
            energySurgePending = true;
        if (filterView == 0)
            RunTopics();
        else
            RunSmallCharts(seconds);
    }
    ConsumePendingInfo();
}

void AnalyseBrixInductionUI::RunChain(float seconds)
{
    GameCenter* hub = Hub();
    if (!hub)
        return;
    const std::string symbol = Symbol();
    const std::string tag = GetClassName();
    // A step whose list the hub holds for this stock hands the frame's time to the next step, so
    // that the rest of the chain runs in the same frame.
    if (RunsOut(chain.dayKLine, seconds)) {
        if (HeldFor(hub->dayKLineList, symbol, kHeldCandles + 1) && !staleChain.dayKLine)
            chain.corporate = seconds;
        else
            hub->RequestDayKLine(symbol, kCandleCount, true, false, tag);
    }
    if (RunsOut(chain.corporate, seconds)) {
        if (HeldFor(hub->corporateLists[0], symbol, 1) && !staleChain.corporate)
            chain.indicator = seconds;
        else
            hub->RequestCorporateData(symbol, kCandleCount, false, true, tag);
    }
    if (RunsOut(chain.indicator, seconds)) {
        if (HeldFor(hub->indicatorList, symbol, 1) && !staleChain.indicator)
            chain.compare129 = seconds;
        else
            hub->RequestIndicatorData(symbol, kCandleCount, false, tag);
    }
    if (RunsOut(chain.compare129, seconds)) {
        if (HeldFor(hub->compare129List, symbol, 1) && !staleChain.compare129)
            chain.compare130 = seconds;
        else
            hub->RequestBrixwoldCompare129(symbol, true, tag);
    }
    if (RunsOut(chain.compare130, seconds)) {
        if (HeldFor(hub->compare130List, symbol, 1) && !staleChain.compare130)
            chain.highLow = seconds;
        else
            hub->RequestBrixwoldCompare130(symbol, true, tag);
    }
    if (RunsOut(chain.highLow, seconds)) {
        if (HeldFor(hub->highLowMatchList, symbol, 1) && !staleChain.highLow)
            RebuildBars();
        else
            hub->RequestHighLowMatch({ symbol }, true, tag);
    }
}

void AnalyseBrixInductionUI::RunTopics()
{
    const std::string symbol = Symbol();
    for (std::size_t i = 0; i < topics.size(); ++i) {
        TopicSlot& slot = topics[i];
        if (slot.destination.empty())
            continue;
        Subscriptions().LatestMessage(slot.destination, symbol);
        // The id is known once the pool carries the topic; it changes after a reconnect.
        const std::string id = Subscriptions().LatestMessageId(slot.destination);
        if (id.empty() || id == slot.id)
            continue;
        slot.id = id;
        std::string body;
        if (DecodeUtf8Text(BrixwoldStomp::GetLatestMessage(slot.destination), body, false) && !body.empty())
            slot.message = body;
        switch (i / 2) {
        case 0:
            BuildTurnoverKamaRows();
            break;
        case 1:
            BuildInfantryRows();
            break;
        case 2:
            BuildPoolRows();
            break;
        default:
            BuildVeRows();
            break;
        }
    }
    if (energySurgePending) {
        energySurgePending = false;
        GameCenter* hub = Hub();
        if (hub && (hub->energySurgeList.Count() == 0 || hub->energySurgeList.key != symbol))
            hub->RequestBrixwoldEnergySurge(symbol, true, "");
        else if (hub)
            BuildEnergySurgeRows();
    }
}

void AnalyseBrixInductionUI::RunSmallCharts(float seconds)
{
    GameCenter* hub = Hub();
    if (!hub)
        return;
    const std::string symbol = Symbol();
    const std::string tag = GetClassName();
    const GameCenter* main = MainHub();
    const bool tradingDay = main && main->TradesToday();
    for (std::size_t k = 0; k < panelPolls.size(); ++k) {
        if (!panelPolls[k].Tick(seconds, tradingDay))
            continue;
        // A minute chart is asked again through the session; the day, week and month charts once.
        const int kind = panelSeriesType[k];
        if (kind < 0 || kind >= kDaySeries)
            panelPolls[k].Stop();
        if (kind >= 0 && kind < kDaySeries) {
            hub->RequestMinuteKLineHistory(kMinutePeriods[kind], symbol, false, false, tag);
        } else if (kind == kDaySeries) {
            if (HeldFor(hub->dayKLineList, symbol, kHeldCandles + 1) && !staleChain.dayKLine)
                RebuildBars();
            else
                hub->RequestDayKLine(symbol, kCandleCount, false, false, tag);
        } else if (kind == kWeekSeries) {
            if (HeldFor(hub->weekKLineList, symbol, 1) && !staleChain.week)
                BuildWeekSeries();
            else
                hub->RequestWeekKLine(symbol, kCandleCount, false, false, tag);
        } else if (kind == kMonthSeries) {
            if (HeldFor(hub->monthKLineList, symbol, 1) && !staleChain.month)
                BuildMonthSeries();
            else
                hub->RequestMonthKLine(symbol, kCandleCount, false, false, tag);
        }
    }
}

void AnalyseBrixInductionUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible()) {
        CustomUI::OnEvent(message, handled);
        return;
    }
    const int error = static_cast<int>(message.param1);
    const int sub = static_cast<int>(message.param2);
    GameCenter* hub = Hub();
    // A 401 stops the chain at its step until a new token restarts it there (the market data's
    // dropped, unless the step's service has a token of its own); a refusal asks at the pace.
    const auto answer = [&](float* next, float& asking, bool& stale, bool tokenOnly) {
        handled = true;
        if (error == 401 && !tokenOnly && hub)
            hub->RenewRefusedToken(false, {});
        AnswerStep(error, asking, stale);
        if (error == 0 && next)
            *next = kNextStep;
    };
    switch (message.id) {
    case EventStockOpened:
        OnStockChanged();
        break;
    case EventQuoteRefreshed:
        UpdateLiveBar();
        ShowLatestInfo();
        break;
    case EventDailyReset:
        ClearBars();
        tails.clear();
        ResetStages();
        MarkChainStale();
        topicsReady = false;
        // The day, week and month charts are asked again too, as the minute charts' session.
        for (SessionPoll& poll : panelPolls)
            poll.Start(kNextStep);
        break;
    case EventLatestMessageReady: {
        handled = true;
        const std::string id = StringPrintf("sub-%d", static_cast<int>(message.param1));
        for (std::size_t i = 0; i < topics.size(); ++i) {
            if (topics[i].id.empty() || topics[i].id != id)
                continue;
            std::string body;
            DecodeUtf8Text(BrixwoldStomp::GetLatestMessage(topics[i].destination), body, false);
            topics[i].message = body;
            const int group = static_cast<int>(i / 2);
            if (group == 0)
                BuildTurnoverKamaRows();
            else if (group == 1)
                BuildInfantryRows();
            else if (group == 2)
                BuildPoolRows();
            else
                BuildVeRows();
            break;
        }
        return;
    }
    case EventLatestMessageStreamError:
        for (TopicSlot& slot : topics)
            slot.id.clear();
        break;
    case EventKLineReady:
        handled = true;
        if (error != 0 && error != 401)
            PostCurrentUiMessage(EventBusyIndicator, 0, 0);
        if (error == 401 && hub)
            hub->RenewRefusedToken(true, GetClassName());
        if (sub == 1) {
            // The chain's candles, which the small day chart takes from the rebuilt bars.
            AnswerStep(error, chain.dayKLine, staleChain.dayKLine);
            if (error == 0)
                chain.corporate = kNextStep;
        } else if (sub == 2 || sub == 3) {
            const int kind = sub == 2 ? kWeekSeries : kMonthSeries;
            if (error == 0) {
                (sub == 2 ? staleChain.week : staleChain.month) = false;
                if (sub == 2)
                    BuildWeekSeries();
                else
                    BuildMonthSeries();
            }
            AnswerPanelSeries(kind, error);
        }
        return;
    case EventCorporateDataReady:
        answer(&chain.indicator, chain.corporate, staleChain.corporate, false);
        return;
    case EventIndicatorDataReady:
        answer(&chain.compare129, chain.indicator, staleChain.indicator, false);
        return;
    case EventHighLowMatchReady:
        answer(nullptr, chain.highLow, staleChain.highLow, false);
        if (error == 0)
            RebuildBars();
        return;
    case EventBrixwoldCompareReady:
        if (error == 401) {
            // The sibling service's member token is renewed by nothing this page can ask (a new
            // market-data token is not it): the chain goes on without the series, so that the
            // chart stands, its comparison sub-charts without a figure.
            handled = true;
            (sub == 1 ? chain.compare130 : chain.highLow) = kNextStep;
            return;
        }
        if (sub == 1)
            answer(&chain.compare130, chain.compare129, staleChain.compare129, true);
        else
            answer(&chain.highLow, chain.compare130, staleChain.compare130, true);
        return;
    case EventBrixwoldEnergySurgeReady:
        handled = true;
        if (error == 0) {
            energySurgePace.Answered();
            BuildEnergySurgeRows();
        } else if (error != 401) {
            const bool first = energySurgePace.Fresh();
            energySurgePace.Arm(energySurgeAgain);
            if (first)
                ShowErrorCode(error);
        }
        return;
    case EventAuthTokenReady:
        if (error == 0) {
            PostCurrentUiMessage(EventBusyIndicator, 0, 0);
            if (failedStep) {
                *failedStep = kNextStep;
                failedStep = nullptr;
            }
            for (std::size_t k = 0; k < panelPolls.size(); ++k) {
                if (panelAwaitsToken[k])
                    panelPolls[k].Start(kNextStep);
                panelAwaitsToken[k] = false;
            }
        }
        break;
    case EventMinuteKLineHistoryReady: {
        if (error == 0)
            BuildMinuteSeries(sub);
        else if (error == 401 && hub)
            hub->RenewRefusedToken(true, "");
        // Read in the background of the tab: a refusal raises no box, and is asked again.
        const int* kind = std::find(std::begin(kMinutePeriods), std::end(kMinutePeriods), sub);
        if (kind != std::end(kMinutePeriods))
            AnswerPanelSeries(static_cast<int>(kind - std::begin(kMinutePeriods)), error);
        break;
    }
    default:
        break;
    }
    CustomUI::OnEvent(message, handled);
}

void AnalyseBrixInductionUI::AnswerStep(int error, float& askingStep, bool& stale)
{
    if (error == 0) {
        chainRetry.Answered();
        stale = false;
    } else if (error == 401) {
        failedStep = &askingStep;
    } else {
        AskAgainAfterRefusal(error, chainRetry, askingStep);
    }
}

void AnalyseBrixInductionUI::AnswerPanelSeries(int kind, int error)
{
    bool first = false;
    for (std::size_t k = 0; k < panelPolls.size(); ++k) {
        if (panelSeriesType[k] != kind)
            continue;
        if (error == 0) {
            panelRetry[k].Answered();
        } else if (error == 401) {
            panelAwaitsToken[k] = true;
        } else {
            first = first || panelRetry[k].Fresh();
            panelPolls[k].StartWithin(panelRetry[k].Refused());
        }
    }
    // The minute charts are read in the background of the tab; a refused week or month is told once.
    if (first && kind >= kWeekSeries)
        ShowErrorCode(error);
}

void AnalyseBrixInductionUI::RebuildBars()
{
    ClearBars();
    tails.clear();
    GameCenter* hub = Hub();
    if (!hub)
        return;
    ReadStockDayBars(true);
    tails.resize(bars.size());
    FillTails(0);
    // The day series of the small charts: the same bars without the Brix values.
    std::vector<KBarRecord>& day = panelSeries[kDaySeries];
    day.assign(bars.begin(), bars.end());
    for (KBarRecord& bar : day)
        bar.periodLabel.clear();
    UpdateLiveBar();
    MarkSignals();
    const std::string symbol = Symbol();
    std::vector<HighLowMark> marks;
    if (hub->highLowMatchList.key == symbol)
        marks = ReadHighLowMarks(HighLowSource::Match, symbol);
    FinishRebuild(marks, host ? host->LastPrice() : 0.0);
    ComputeChartIndicators(day, IndicatorVariant::ProgramWide());
    RefreshPanelSeries();
}

void AnalyseBrixInductionUI::FillTails(std::size_t first)
{
    GameCenter* hub = Hub();
    if (!hub)
        return;
    const std::string symbol = Symbol();
    // Lists that name another stock hold that stock's rows: they are not this one's.
    const bool own129 = hub->compare129List.key == symbol;
    const bool own130 = hub->compare130List.key == symbol;
    const bool ownIndicators = hub->indicatorList.key == symbol;
    for (std::size_t i = first; i < bars.size() && i < tails.size(); ++i) {
        const std::string& date = bars[i].date;
        BrixTail& tail = tails[i];
        if (RefPtr<GameCenter::CompareData> row = own129 ? hub->compare129List.FindByKey(date) : nullptr) {
            tail.compare129Value4 = row->value4;
            tail.compare129Value5 = row->value5;
            tail.compare129Value6 = row->value6;
            tail.hasCompare129 = true;
        }
        if (RefPtr<GameCenter::CompareData> row = own130 ? hub->compare130List.FindByKey(date) : nullptr) {
            tail.compare130Data = row->data;
            tail.hasCompare130 = true;
        }
        if (RefPtr<GameCenter::IndicatorData> row = ownIndicators ? hub->indicatorList.FindByKey(date) : nullptr)
            tail.indicatorValue32 = row->column32;
    }
}

bool AnalyseBrixInductionUI::UpdateLiveBar()
{
    const std::size_t before = bars.size();
    const bool ran = AnalyseInductionUI::UpdateLiveBar();
    if (ran && bars.size() > before) {
        // Today's bar: its comparison rows, when the series have one for today.
        tails.resize(bars.size());
        FillTails(bars.size() - 1);
        MarkSignals();
    }
    return ran;
}

void AnalyseBrixInductionUI::ComputeIndicators()
{
    AnalyseInductionUI::ComputeIndicators();
    tails.resize(bars.size());
    ComputeBrixTail(bars, tails);
}

void AnalyseBrixInductionUI::RecomputeLastBar()
{
    AnalyseInductionUI::RecomputeLastBar();
    tails.resize(bars.size());
    if (!bars.empty())
        ComputeBrixTail(bars, tails, bars.size() - 1);
}

void AnalyseBrixInductionUI::MarkSignals()
{
    tails.resize(bars.size());
    for (std::size_t i = 0; i < bars.size(); ++i) {
        BrixTail& tail = tails[i];
        tail.longSignalMark = false;
        tail.shortSignalMark = false;
        for (const StrategyRow& row : displayRows) {
            if (row.date != bars[i].dateLabel || row.kind.empty())
                continue;
            if (row.kind.front() == 'l')
                tail.longSignalMark = true;
            else if (row.kind.front() == 's')
                tail.shortSignalMark = true;
        }
    }
}

void AnalyseBrixInductionUI::ComputeChartRanges()
{
    AnalyseInductionUI::ComputeChartRanges();
    if (!bars.empty())
        ComputeBrixTailRanges(tails, VisibleWindow(), tailRanges);
}

void AnalyseBrixInductionUI::BuildInfoHtml(const InductionBar& bar, const InductionBar* previous)
{
    ShowInfoLine(induction::BuildInfoLineText(bar, previous, InfoAverageSwitches()));
    // The bar's Brix values: bars and tails run in step.
    const auto index = static_cast<std::size_t>(&bar - bars.data());
    const BrixTail tail = index < tails.size() ? tails[index] : BrixTail();
    CompareChoice choice = CompareChoice::None;
    const CompareChoice choices[] = { CompareChoice::Value4, CompareChoice::Value5, CompareChoice::Value6 };
    for (std::size_t k = 0; k < compareBoxes.size(); ++k) {
        if (compareBoxes[k] && compareBoxes[k]->IsChecked()) {
            choice = choices[k];
            break;
        }
    }
    for (int i = 0; i < kBrixFunctionCount; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        functionTitles[k] = BuildBrixFunctionCaption(i, bar, previous, tail, choice);
        ShowFunctionCaption(k, functionTitles[k]);
    }
}

std::vector<StrategyRow> AnalyseBrixInductionUI::FeedRows(std::size_t slot, MainFrameHost::SignalFeed feed, int nameText,
    const char* kind, int32_t category, const std::string& suffix) const
{
    // The topic's latest message, and before any the main frame's feed entry of the stock.
    const std::string name = StrategyName(nameText);
    const std::string& message = topics[slot].message;
    if (!message.empty())
        return TopicRows(message, name, kind, category, suffix);
    std::vector<StrategyRow> rows;
    if (const MainFrameHost* frame = Frame()) {
        StrategyRow row;
        if (const SignalEntry* entry = frame->FindSignalStock(feed, Symbol());
            entry && EntryRow(*entry, name, kind, category, suffix, row))
            rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<StrategyRow> AnalyseBrixInductionUI::LongAndShortRows(std::size_t longSlot, MainFrameHost::SignalFeed longFeed,
    MainFrameHost::SignalFeed shortFeed, int longText, int shortText, int32_t category) const
{
    const std::string suffix = GetString(kTriggeredText);
    std::vector<StrategyRow> rows = FeedRows(longSlot, longFeed, longText, "l", category, suffix);
    for (StrategyRow& row : FeedRows(longSlot + 1, shortFeed, shortText, "s", category, suffix))
        rows.push_back(std::move(row));
    return rows;
}

void AnalyseBrixInductionUI::BuildTurnoverKamaRows()
{
    turnoverRows = LongAndShortRows(0, MainFrameHost::SignalFeed::TurnoverKama, MainFrameHost::SignalFeed::TurnoverKamaShort,
        kTurnoverLongText, kTurnoverShortText, CategoryTurnover);
    RefreshDisplayRows();
}

void AnalyseBrixInductionUI::BuildInfantryRows()
{
    infantryRows = LongAndShortRows(2, MainFrameHost::SignalFeed::Infantry, MainFrameHost::SignalFeed::InfantryShort,
        kInfantryLongText, kInfantryShortText, CategoryInfantry);
    RefreshDisplayRows();
}

void AnalyseBrixInductionUI::BuildVeRows()
{
    const std::string suffix = GetString(kTriggeredText);
    ve1Rows = FeedRows(6, MainFrameHost::SignalFeed::DailyVE1, kVolumeEnergy1Text, "l", CategoryVolumeEnergy, suffix);
    ve2Rows = FeedRows(7, MainFrameHost::SignalFeed::DailyVE2, kVolumeEnergy2Text, "l", CategoryVolumeEnergy, suffix);
    RefreshDisplayRows();
}

void AnalyseBrixInductionUI::BuildPoolRows()
{
    const MainFrameHost* frame = Frame();
    const WarningRecord* warnings = frame ? frame->FindLongShortWarning(Symbol()) : nullptr;
    poolRows = PoolRows(warnings, topics[4].message, topics[5].message, GetString(kTriggeredText));
    RefreshDisplayRows();
}

void AnalyseBrixInductionUI::BuildEnergySurgeRows()
{
    energySurgeRows.clear();
    GameCenter* hub = Hub();
    const std::string symbol = Symbol();
    const std::string suffix = GetString(kTriggeredText);
    const std::string name = StrategyName(kEnergySurgeText);
    // A late reply for the stock shown before is that stock's log.
    if (hub && hub->energySurgeList.key == symbol) {
        for (int i = 0; i < hub->energySurgeList.Count(); ++i) {
            RefPtr<GameCenter::EnergySurgeLog> record = hub->energySurgeList.At(static_cast<std::size_t>(i));
            StrategyRow row;
            if (record && EnergySurgeRow(record->triggerTime, record->triggerPrice, record->pxSpread, record->pxSpreadRate,
                              name, suffix, row))
                energySurgeRows.push_back(std::move(row));
        }
    }
    if (const MainFrameHost* frame = Frame()) {
        const SignalEntry* entry = frame->FindSignalStock(MainFrameHost::SignalFeed::VolumeEnergy, symbol);
        StrategyRow row;
        if (entry && EnergySurgeRow(entry->time, entry->price, entry->priceSpread, entry->priceSpreadRate, name, suffix, row)) {
            const bool listed = std::any_of(energySurgeRows.begin(), energySurgeRows.end(),
                [&row](const StrategyRow& each) { return each.date == row.date; });
            if (!listed)
                energySurgeRows.insert(energySurgeRows.begin(), std::move(row));
        }
    }
    RefreshDisplayRows();
}

void AnalyseBrixInductionUI::RefreshDisplayRows()
{
    displayRows = MergeDisplayRows({ &turnoverRows, &infantryRows, &poolRows, &energySurgeRows, &ve1Rows, &ve2Rows },
        strategyCode);
    MarkSignals();
    // The list draws the rows through the trigger list's templates.
    triggerRows.clear();
    for (const StrategyRow& row : displayRows) {
        TriggerRecord record;
        record.title = row.name;
        // A pool row's run of letters in the scout template's amber, the strategies' names in white.
        record.titleColor = row.category == CategoryPool ? kScoutColour : kStrategyFlatColour;
        record.dateText = row.date;
        record.timeText = row.time;
        record.priceText = row.price;
        record.changeText = row.change;
        record.changeColor = row.colour;
        record.scout = row.category == CategoryPool;
        triggerRows.push_back(std::move(record));
    }
    LayoutTriggerRows();
    // The empty list's label belongs to the list view.
    if (filterView != 0)
        ShowControl(noneLabel, false);
    const int rowHeight = boardPanel ? boardPanel->GetHeight() : 0;
    for (std::size_t i = 0; i < displayRows.size() && i < triggerRows.size(); ++i) {
        displayRows[i].y = triggerRows[i].top;
        displayRows[i].height = rowHeight;
    }
}

void AnalyseBrixInductionUI::BuildMinuteSeries(int period)
{
    const int* kind = std::find(std::begin(kMinutePeriods), std::end(kMinutePeriods), period);
    const int* hubSlot = std::find(std::begin(kHubMinutePeriods), std::end(kHubMinutePeriods), period);
    if (kind == std::end(kMinutePeriods) || hubSlot == std::end(kHubMinutePeriods))
        return;
    GameCenter* hub = Hub();
    std::vector<KBarRecord>& series = panelSeries[static_cast<std::size_t>(kind - std::begin(kMinutePeriods))];
    series.clear();
    if (!hub)
        return;
    auto& list = hub->minuteKLineLists[static_cast<std::size_t>(hubSlot - std::begin(kHubMinutePeriods))];
    if (list.key != Symbol())
        return;
    std::string previousDay;
    for (int i = 0; i < list.Count(); ++i) {
        RefPtr<GameCenter::MinK> record = list.At(static_cast<std::size_t>(i));
        if (!record || !DigitsAt(record->date, 12))
            continue;
        const std::string& t = record->date;
        KBarRecord bar;
        const std::string month = t.substr(4, 2), day = t.substr(6, 2), hour = t.substr(8, 2), minute = t.substr(10, 2);
        bar.label = hour + ":" + minute;
        bar.dateLabel = t.substr(0, 4) + "/" + month + "/" + day + " " + hour + ":" + minute;
        const std::string dayLabel = month + "/" + day + " " + hour + ":" + minute;
        if (period <= 5)
            bar.periodLabel = minute == "00" ? dayLabel : std::string();
        else
            bar.periodLabel = month + day != previousDay ? dayLabel : std::string();
        previousDay = month + day;
        bar.open = record->open;
        bar.high = record->high;
        bar.low = record->low;
        bar.close = record->close;
        bar.volume = bar.volumeCopy = record->volume;
        series.push_back(std::move(bar));
    }
    ComputeChartIndicators(series, IndicatorVariant::ProgramWide());
    RefreshPanelSeries();
}

namespace {

// A week or month series from the hub's candles; `yearOnly` marks only the first bar of a year.
void ReadPeriodSeries(LockedRecordList<GameCenter::CandleChartData>& list, bool yearOnly, std::vector<KBarRecord>& series)
{
    series.clear();
    MonthBoundaries boundaries;
    int previousYear = 0;
    for (int i = 0; i < list.Count(); ++i) {
        RefPtr<GameCenter::CandleChartData> record = list.At(static_cast<std::size_t>(i));
        int year = 0, month = 0, day = 0;
        if (!record || !ReadDateKey(record->date, year, month, day))
            continue;
        KBarRecord bar;
        bar.date = record->date;
        bar.label = GetString(kShortDateText, month, day);
        bar.dateLabel = bar.dateLabel2 = GetString(kSameDayText, year, month, day);
        if (yearOnly)
            bar.periodLabel = year != previousYear ? StringPrintf("%04d", year) : std::string();
        else
            bar.periodLabel = boundaries.Next(year, month, StringPrintf("%02d", month), StringPrintf("%04d", year));
        previousYear = year;
        bar.open = record->open;
        bar.high = record->high;
        bar.low = record->low;
        bar.close = record->close;
        bar.volume = bar.volumeCopy = record->volume;
        series.push_back(std::move(bar));
    }
    ComputeChartIndicators(series, IndicatorVariant::ProgramWide());
}

} // namespace

void AnalyseBrixInductionUI::BuildWeekSeries()
{
    GameCenter* hub = Hub();
    if (!hub || hub->weekKLineList.key != Symbol())
        return;
    ReadPeriodSeries(hub->weekKLineList, false, panelSeries[kWeekSeries]);
    RefreshPanelSeries();
}

void AnalyseBrixInductionUI::BuildMonthSeries()
{
    GameCenter* hub = Hub();
    if (!hub || hub->monthKLineList.key != Symbol())
        return;
    ReadPeriodSeries(hub->monthKLineList, true, panelSeries[kMonthSeries]);
    RefreshPanelSeries();
}

void AnalyseBrixInductionUI::RefreshPanelSeries()
{
    for (int i = 0; i < kSmallCharts; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        const std::vector<KBarRecord>& series = panelSeries[static_cast<std::size_t>(panelSeriesType[k])];
        if (series.empty())
            continue;
        const int n = static_cast<int>(series.size());
        panelVisibleCount[k] = std::min(n, 30);
        if (VC_Scrollbar* bar = multiScrollBars[k]) {
            bar->SetMin(0);
            bar->SetMax(n - panelVisibleCount[k]);
            bar->SetPosition(n - panelVisibleCount[k]);
        }
        if (mainPanels[k])
            panelBarWidth[k] = static_cast<float>(mainPanels[k]->GetWidth()) / static_cast<float>(panelVisibleCount[k]);
        ComputeSmallChartRange(i);
    }
}

void AnalyseBrixInductionUI::ComputeSmallChartRange(int chart)
{
    const std::size_t k = static_cast<std::size_t>(chart);
    const std::vector<KBarRecord>& series = panelSeries[static_cast<std::size_t>(panelSeriesType[k])];
    const int first = multiScrollBars[k] ? multiScrollBars[k]->GetPosition() : 0;
    ::ComputeSmallChartRange(series, first, panelVisibleCount[k], static_cast<SmallChartKind>(panelIndicatorMode[k]),
        panelPriceRange[k], panelIndicatorRange[k]);
}
