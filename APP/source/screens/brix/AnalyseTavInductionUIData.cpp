// The Tav induction tab's data: the request chain from the update, the replies and the page frame's
// messages, the day bars with their EMA 23 and cowbear marks, the information line and the trigger
// list of the stock's strategy history.
#include "screens/brix/AnalyseTavInductionUI.h"

#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_Button.h"
#include "data/DataHubEvents.h"
#include "data/DataSetReplies.h"
#include "data/GameCenter.h"
#include "data/KLineRecords.h"
#include "data/MarketListRecords.h"
#include "data/StockListRecords.h"
#include "screens/brix/BrixCaptions.h"
#include "screens/brix/TavTriggerRows.h"
#include "shell/Countdown.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "shell/UiMessagePost.h"
#include "ui/ScreenEvents.h"

#include <algorithm>

namespace {

constexpr int kHeldCandles = 30;
constexpr int kCandleCount = 999;
constexpr float kNextStep = 0.001f;
constexpr int kEmaPeriod = 23;
constexpr int kPriceText = 9;
constexpr int kColouredText = 115;
constexpr int kEmaColourText = 7031;
// The stacked sub-charts show the Brix functions volume, foreign investors, investment trusts and
// dealers.
constexpr int kStackedFunctions[AnalyseTavInductionUI::kStackedCharts] = { 0, 10, 11, 12 };

} // namespace

void AnalyseTavInductionUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    UpdateCheckArrows();
    if (!Symbol().empty())
        RunChain(seconds);
    ConsumePendingInfo();
}

void AnalyseTavInductionUI::RunChain(float seconds)
{
    GameCenter* hub = Hub();
    if (!hub)
        return;
    const std::string symbol = Symbol();
    const std::string tag = GetClassName();
    // The token a Tav step waited for has come (the ask of this screen or of another).
    if (tavStepAwaitsToken && !hub->tavToken.Get().empty()) {
        *tavStepAwaitsToken = kNextStep;
        tavStepAwaitsToken = nullptr;
    }
    // A step of the market data the hub could not send for want of its token (the daily reset drops
    // it before the tab hears of the reset) goes again when the new token comes.
    const auto marketAsk = [&](bool sent, float& step) {
        if (!sent && hub->marketDataToken.Get().empty())
            failedStep = &step;
    };
    // A step whose list the hub holds for this stock (and not since before the daily reset) hands
    // the frame's time to the next step; the cowbear step comes last in a frame and hands over to
    // the next frame.
    if (RunsOut(chain.dayKLine, seconds)) {
        if (!staleSteps.dayKLine && HeldFor(hub->dayKLineList, symbol, kHeldCandles + 1))
            chain.cowbear = seconds;
        else
            marketAsk(hub->RequestDayKLine(symbol, kCandleCount, true, false, tag), chain.dayKLine);
    }
    if (RunsOut(chain.corporate, seconds)) {
        if (!staleSteps.corporate && HeldFor(hub->corporateLists[0], symbol, 1))
            chain.ema23 = seconds;
        else
            marketAsk(hub->RequestCorporateData(symbol, kCandleCount, false, true, tag), chain.corporate);
    }
    if (RunsOut(chain.ema23, seconds)) {
        if (!staleSteps.ema23 && HeldFor(hub->emaLists[0], symbol, 1))
            chain.highLow = seconds;
        else if (!hub->RequestTavEma23(symbol, false, tag))
            AwaitTavToken(*hub, chain.ema23);
    }
    if (RunsOut(chain.highLow, seconds)) {
        if (!staleSteps.highLow && HeldFor(hub->highLowMatchList, symbol, 1))
            RebuildBars();
        else
            marketAsk(hub->RequestHighLowMatch({ symbol }, true, tag), chain.highLow);
    }
    if (RunsOut(chain.cowbear, seconds)) {
        if (!staleSteps.cowbear && HeldFor(hub->cowbearHighLowList, symbol, 1)) {
            CollectCowbearDates();
            chain.corporate = kNextStep;
        } else if (!hub->RequestTavCowbearKline(symbol, false, tag)) {
            AwaitTavToken(*hub, chain.cowbear);
        }
    }
}

void AnalyseTavInductionUI::AwaitTavToken(GameCenter& hub, float& step)
{
    if (!hub.tavToken.Get().empty())
        return;
    if (!tavStepAwaitsToken)
        hub.RequestTavAuth(GetClassName());
    tavStepAwaitsToken = &step;
}

void AnalyseTavInductionUI::AnswerStep(int error, float* next, float& step)
{
    if (error == 0) {
        chainRetry.Answered();
        if (next)
            *next = kNextStep;
    } else {
        AskAgainAfterRefusal(error, chainRetry, step);
    }
}

void AnalyseTavInductionUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible()) {
        CustomUI::OnEvent(message, handled);
        return;
    }
    const int error = static_cast<int>(message.param1);
    GameCenter* hub = Hub();
    // A refused token stops the chain at its step until a new token restarts it there.
    const auto marketReply = [&](float* next, float& step) {
        handled = true;
        if (error == 401) {
            failedStep = &step;
            if (hub)
                hub->RenewRefusedToken(false, {});
        } else {
            AnswerStep(error, next, step);
        }
    };
    const auto tavReply = [&](float& step) {
        handled = true;
        failedTavStep = &step;
        if (hub)
            hub->RequestTavAuth(GetClassName());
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
        staleSteps = { true, true, true, true, true };
        ResetStages();
        break;
    case EventKLineReady:
        handled = true;
        if (error == 0) {
            staleSteps.dayKLine = false;
        } else if (error == 401) {
            failedStep = &chain.dayKLine;
            if (hub)
                hub->RenewRefusedToken(true, GetClassName());
            return;
        } else {
            PostCurrentUiMessage(EventBusyIndicator, 0, 0);
        }
        AnswerStep(error, &chain.cowbear, chain.dayKLine);
        return;
    case EventCorporateDataReady:
        if (error == 0)
            staleSteps.corporate = false;
        marketReply(&chain.ema23, chain.corporate);
        return;
    case EventHighLowMatchReady:
        if (error == 0)
            staleSteps.highLow = false;
        marketReply(nullptr, chain.highLow);
        if (error == 0)
            RebuildBars();
        return;
    case EventAuthTokenReady:
        if (error == 0) {
            PostCurrentUiMessage(EventBusyIndicator, 0, 0);
            if (failedStep) {
                *failedStep = kNextStep;
                failedStep = nullptr;
            }
        }
        break;
    case EventTavTokenReady:
        if (error == 0) {
            *(failedTavStep ? failedTavStep : &chain.ema23) = kNextStep;
            failedTavStep = nullptr;
        } else {
            ShowErrorCode(error);
        }
        break;
    case EventTavEma23Ready:
        if (error == 401) {
            tavReply(chain.ema23);
            return;
        }
        handled = true;
        if (error == 0)
            staleSteps.ema23 = false;
        AnswerStep(error, &chain.highLow, chain.ema23);
        return;
    case EventTavCowbearKlineReady:
        if (error == 401) {
            tavReply(chain.cowbear);
            return;
        }
        handled = true;
        if (error == 0) {
            staleSteps.cowbear = false;
            CollectCowbearDates();
        } else {
            PostCurrentUiMessage(EventBusyIndicator, 0, 0);
        }
        AnswerStep(error, &chain.corporate, chain.cowbear);
        return;
    case EventStrategyChainDone:
        FillTriggerRows();
        break;
    default:
        break;
    }
    CustomUI::OnEvent(message, handled);
}

void AnalyseTavInductionUI::CollectCowbearDates()
{
    cowbear.Clear();
    GameCenter* hub = Hub();
    if (!hub || hub->cowbearHighLowList.key != Symbol())
        return;
    auto& marks = hub->cowbearHighLowList;
    for (int i = 0; i < marks.Count(); ++i) {
        if (RefPtr<GameCenter::HighLow> mark = marks.At(static_cast<std::size_t>(i)))
            cowbear.Add(mark->key);
    }
}

void AnalyseTavInductionUI::RebuildBars()
{
    ClearBars();
    GameCenter* hub = Hub();
    if (!hub)
        return;
    ReadStockDayBars(false);
    const std::string symbol = Symbol();
    // EMA 23 rows of another stock are not this one's; a bar without a row keeps 0.
    if (hub->emaLists[0].key == symbol) {
        for (InductionBar& bar : bars) {
            if (RefPtr<GameCenter::EmaData> row = hub->emaLists[0].FindByKey(bar.date))
                bar.ema23 = row->value;
        }
    }
    UpdateLiveBar();
    std::vector<HighLowMark> marks;
    if (hub->highLowMatchList.key == symbol)
        marks = ReadHighLowMarks(HighLowSource::Match, symbol);
    FinishRebuild(marks, host ? host->LastPrice() : 0.0);
}

bool AnalyseTavInductionUI::UpdateLiveBar()
{
    if (!AnalyseInductionUI::UpdateLiveBar())
        return false;
    if (!bars.empty() && host) {
        InductionLiveTrade trade;
        // Only a bar that took today's trade gets a running EMA 23.
        if (host->LiveTrade(trade))
            bars.back().ema23 = LiveEma23(static_cast<int>(bars.size()) - 1, kEmaPeriod);
    }
    return true;
}

float AnalyseTavInductionUI::LiveEma23(int index, int period) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= bars.size())
        return 0;
    const InductionBar& bar = bars[static_cast<std::size_t>(index)];
    // With no average before it (the first bar, or one the service sent no row for) the average
    // starts at the close.
    if (index == 0 || period <= 0 || !(bars[static_cast<std::size_t>(index) - 1].ema23 > 0))
        return bar.close;
    const float previous = bars[static_cast<std::size_t>(index) - 1].ema23;
    return (bar.close - previous) * (1.0f / static_cast<float>(period)) + previous;
}

void AnalyseTavInductionUI::BuildInfoHtml(const InductionBar& bar, const InductionBar* previous)
{
    std::string line = induction::BuildInfoLineText(bar, previous, InfoAverageSwitches());
    if (bar.ema23 > 0)
        line += GetString(kColouredText, GetString(kEmaColourText), "EMA\u00A0" + GetString(kPriceText, static_cast<double>(bar.ema23)));
    ShowInfoLine(line);
    for (std::size_t i = 0; i < funcCaptions.size(); ++i)
        ShowFunctionCaption(i, FunctionCaption(static_cast<int>(i), bar, previous));
}

std::string AnalyseTavInductionUI::FunctionCaption(int function, const InductionBar& bar, const InductionBar* previous) const
{
    if (function < 0 || function >= kStackedCharts)
        return {};
    return BuildBrixFunctionCaption(kStackedFunctions[function], bar, previous, BrixTail(), CompareChoice::None);
}

void AnalyseTavInductionUI::FillTriggerRows()
{
    FillTriggerRowsFrom(LoadStrategyTitles(kTavStrategyTable), MakeTavTriggerRow);
}

std::vector<SignalType> AnalyseTavInductionUI::SignalTypesOf(int tab) const
{
    return TavSignalTypes(LoadStrategyTitles(kTavStrategyTable), tab);
}
