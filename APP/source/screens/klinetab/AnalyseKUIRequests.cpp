// The K-line tab's per-frame update and its events: the staged request chain of each period, the
// replies that arm the next stage, the expired token and the page frame's notices.
#include "screens/klinetab/AnalyseKUI.h"

#include "data/DataHubEvents.h"
#include "data/DataSetReplies.h"
#include "data/GameCenter.h"
#include "data/KLineRecords.h"
#include "Plinth/base/DateTime.h"
#include "Plinth/ui/UI_ScrollCtrl.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/UiMessage.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "ui/StockPageHost.h"
#include "shell/Countdown.h"
#include "shell/ShellEvents.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr float kNextFrame = 0.001f;
constexpr float kMinuteRetry = 0.1f;
// A stage whose request brings no answer at all (the request could not be sent, its reply was
// refused for a list another screen keyed meanwhile, or it came while the tab was hidden) is asked
// again after this long, so that the chain never stops halfway.
constexpr float kStageReplyWait = 10.0f;
constexpr int kUnauthorised = 401;
constexpr int kMinutePeriods[6] = { 1, 3, 5, 15, 30, 60 };

// The eight digits of the page frame's trading date ("YYYY/MM/DD ..." or "YYYY-MM-DD"), or today's
// Taiwan date when the frame has none.
std::string PriceVolumeDate(const std::string& matchTime)
{
    std::string digits;
    for (char c : matchTime.substr(0, 10)) {
        if (std::isdigit(static_cast<unsigned char>(c)))
            digits += c;
    }
    return digits.size() == 8 ? digits : GetTaiwanDateString();
}

} // namespace

void AnalyseKUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    GetScrollCtrl().Update(seconds);
    GetCheckScrollCtrl().Update(seconds);
    UpdateFunctionArrows();
    UpdateCheckArrows();
    if (rebuildRequested) {
        RebuildBars();
        rebuildRequested = false;
        // The chain's last answer has come (a minute period's reply cleared the flag itself).
        if (period >= Day && !ShownChainRunning())
            barsLoading = false;
        AskAgainForEmptiedList();
        ApplyNoDataCaption();
    }
    if (realtimeItemsRequested) {
        realtimeItemsRequested = false;
        OnRealtimeItems();
    }
    if (!pageFrame->GetCurrentSymbol().empty())
        RunStages(seconds);
    if (pendingCursorBar >= 0) {
        const int i = pendingCursorBar;
        pendingCursorBar = -1;
        if (i < static_cast<int>(bars.size()))
            BuildInfoHtml(bars[static_cast<std::size_t>(i)], i > 0 ? &bars[static_cast<std::size_t>(i - 1)] : nullptr);
    }
}

void AnalyseKUI::AskAgainForEmptiedList()
{
    // The page frame empties the stock's lists when its stream is reset; a chain that ended on a
    // list emptied meanwhile would leave the chart blank, so the period's chain runs again.
    GameCenter* hub = Hub();
    if (!hub || !bars.empty() || period < Day)
        return;
    const std::string symbol = pageFrame->GetCurrentSymbol();
    const bool emptied = period == Day ? !KeyIs(hub->dayKLineList, symbol)
        : period == Week               ? !KeyIs(hub->weekKLineList, symbol)
                                       : !KeyIs(hub->monthKLineList, symbol);
    const int first = period == Day ? DayKStage : period == Week ? WeekKStage : MonthKStage;
    // The list asked for and not yet come is not emptied: its answer is on the way.
    if (emptied && !symbol.empty() && !stageAwaited[static_cast<std::size_t>(first)]) {
        Countdown(first) = 1.0f;
        barsLoading = true;
    }
}

bool AnalyseKUI::IsStageOfShownPeriod(int stage) const
{
    switch (period) {
    case Day:
        return stage >= DayKStage && stage <= Calendar10034Stage;
    case Week:
        return stage >= WeekKStage && stage <= WeekCandleStage;
    case Month:
        return stage >= MonthKStage && stage <= MonthCandleStage;
    default:
        return stage == Minute0Stage + period;
    }
}

bool AnalyseKUI::ShownChainRunning() const
{
    if (period < Day)
        return false;
    for (int stage = DayKStage; stage < Minute0Stage; ++stage) {
        if (IsStageOfShownPeriod(stage) && countdowns[static_cast<std::size_t>(stage)] > 0)
            return true;
    }
    return false;
}

bool AnalyseKUI::StageFires(Stage stage, float elapsed)
{
    float& countdown = Countdown(stage);
    if (countdown <= 0)
        return false;
    countdown -= elapsed;
    return countdown <= 0;
}

void AnalyseKUI::RunStages(float elapsed)
{
    GameCenter* hub = Hub();
    if (!hub)
        return;
    m_elapsed = elapsed;
    const std::string symbol = pageFrame->GetCurrentSymbol();
    const std::string tag = GetClassName();
    // A list counts as held only with records of the shown stock: lists labelled with their
    // symbol must name it (the page frame empties the others when it opens another stock).
    const auto labelled = [&](auto& list, std::size_t minimum, const std::string& key) {
        return static_cast<std::size_t>(list.Count()) >= minimum && KeyIs(list, key);
    };
    // Skips to the next stage in this frame, or asks for the rebuild at the end of the chain.
    const auto skipTo = [&](int next) {
        if (next < 0)
            rebuildRequested = true;
        else
            Countdown(next) = elapsed;
    };
    // A stage asks and waits for its answer; without one it fires again after the wait.
    const auto ask = [&](int s, auto request) {
        stageAwaited[static_cast<std::size_t>(s)] = request();
        Countdown(s) = kStageReplyWait;
    };
    const auto stage = [&](Stage s, bool isHeld, int next, auto request) {
        if (!StageFires(s, elapsed))
            return;
        if (isHeld)
            skipTo(next);
        else
            ask(s, request);
    };

    stage(DayKStage, labelled(hub->dayKLineList, 31, symbol), MarketDayKStage,
        [&] { return hub->RequestDayKLine(symbol, 999, true, false, tag); });
    // The index lists take only the reply they are keyed for.
    const auto keyIndexList = [&](LockedRecordList<GameCenter::MarketChartData>& list) { AwaitReplyFor(list, kIndexSymbol); };
    stage(MarketDayKStage, labelled(hub->marketKLineLists[0], 1, kIndexSymbol), DayCandleStage, [&] {
        keyIndexList(hub->marketKLineLists[0]);
        return hub->RequestMarketDayKLine(kIndexSymbol, 999, true, false, tag);
    });
    stage(DayCandleStage, labelled(hub->dayCandleList, 1, symbol), CorporateStage,
        [&] { return hub->RequestDayCandleData(symbol, 999, true, tag); });
    stage(CorporateStage, labelled(hub->corporateLists[0], 1, symbol), IndicatorStage,
        [&] { return hub->RequestCorporateData(symbol, 999, false, true, tag); });
    stage(IndicatorStage, labelled(hub->indicatorList, 1, symbol), DayPriceVolumeStage,
        [&] { return hub->RequestIndicatorData(symbol, 999, true, tag); });
    stage(DayPriceVolumeStage, labelled(hub->dayPriceVolumeList, 1, symbol), Calendar10036Stage,
        [&] { return hub->RequestDayPriceVolume(symbol, PriceVolumeDate(pageFrame->matchTime), 239, tag, true); });
    stage(Calendar10036Stage, labelled(hub->calendarList, 1, symbol), -1,
        [&] { return hub->RequestStockCalendar10036(symbol, true, tag); });
    if (StageFires(Calendar10033Stage, elapsed))
        ask(Calendar10033Stage, [&] { return hub->RequestStockCalendar10033(symbol, true, tag); });
    if (StageFires(Calendar10034Stage, elapsed))
        ask(Calendar10034Stage, [&] { return hub->RequestStockCalendar10034(symbol, true, tag); });

    stage(WeekKStage, labelled(hub->weekKLineList, 1, symbol), MarketWeekKStage,
        [&] { return hub->RequestWeekKLine(symbol, 999, true, false, tag); });
    stage(MarketWeekKStage, labelled(hub->marketKLineLists[1], 1, kIndexSymbol), WeekCandleStage, [&] {
        keyIndexList(hub->marketKLineLists[1]);
        return hub->RequestMarketWeekKLine(kIndexSymbol, 999, true, false, tag);
    });
    stage(WeekCandleStage, labelled(hub->weekCandleList, 1, symbol), -1, [&] { return hub->RequestWeekCandleData(symbol, 999, true, tag); });
    stage(MonthKStage, labelled(hub->monthKLineList, 1, symbol), MarketMonthKStage,
        [&] { return hub->RequestMonthKLine(symbol, 999, true, false, tag); });
    stage(MarketMonthKStage, labelled(hub->marketKLineLists[2], 1, kIndexSymbol), MonthCandleStage, [&] {
        keyIndexList(hub->marketKLineLists[2]);
        return hub->RequestMarketMonthKLine(kIndexSymbol, 999, true, false, tag);
    });
    stage(MonthCandleStage, labelled(hub->monthCandleList, 1, symbol), -1,
        [&] { return hub->RequestMonthCandleData(symbol, 999, true, tag); });

    const GameCenter* main = MainHub();
    if (period >= Min1 && period <= Min60 && MinutePoll(period).Tick(elapsed, main && main->TradesToday()))
        hub->RequestMinuteKLineHistory(kMinutePeriods[period], symbol, false, false, tag);
}

void AnalyseKUI::ArmStage(int stage)
{
    if (!stageAwaited[static_cast<std::size_t>(stage)])
        Countdown(stage) = kNextFrame;
}

void AnalyseKUI::DropToken(bool requestNew)
{
    GameCenter* hub = Hub();
    if (!hub)
        return;
    hub->RenewRefusedToken(requestNew, {});
}

void AnalyseKUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const int error = static_cast<int>(message.param1);
    const int sub = static_cast<int>(message.param2);
    const auto minuteRetry = [this] {
        for (SessionPoll& poll : minutePolls)
            poll.Start(kMinuteRetry);
    };
    // A stage's error is shown once, not again at every retry while it keeps failing; its next
    // success lets a later failure be shown.
    const auto stageFailed = [this, error](int stage) {
        if (stage < 0 || stage >= kStageCount) {
            ShowErrorCode(error);
            return;
        }
        if (!stageErrorShown[static_cast<std::size_t>(stage)])
            ShowErrorCode(error);
        stageErrorShown[static_cast<std::size_t>(stage)] = true;
    };
    const auto stageSucceeded = [this](int stage) {
        stageRetry.Answered();
        if (stage >= 0 && stage < kStageCount)
            stageErrorShown[static_cast<std::size_t>(stage)] = false;
    };
    // A chain reply: success arms the next stage; 401 drops or renews the token, and the chain
    // starts again when the token is back; another error is shown and its stage tried again later.
    const auto chainReply = [&](int failedStage, bool renewToken, auto onSuccess) {
        handled = true;
        if (failedStage >= 0)
            stageAwaited[static_cast<std::size_t>(failedStage)] = false;
        if (error == 0) {
            stageSucceeded(failedStage);
            // Answered: the stage no longer waits to ask again.
            if (failedStage >= 0)
                Countdown(failedStage) = 0;
            onSuccess();
        } else if (error == kUnauthorised) {
            DropToken(renewToken);
        } else {
            // Tried again at the pace of every refusal, so that one lost reply does not leave the
            // chart empty and a lasting failure does not flood the service.
            stageFailed(failedStage);
            if (failedStage >= 0)
                Countdown(failedStage) = stageRetry.Refused();
            // The chart has no bars to wait for: the notice says none came.
            if (IsStageOfShownPeriod(failedStage)) {
                barsLoading = false;
                ApplyNoDataCaption();
            }
        }
    };
    const int minuteStage = period >= Min1 && period <= Min60 ? Minute0Stage + period : -1;
    const auto arm = [this](int stage) { ArmStage(stage); };
    const auto bySub = [&](int day, int week, int month) { return sub == 1 ? day : sub == 2 ? week : sub == 3 ? month : -1; };

    switch (message.id) {
    case EventDailyReset:
        minuteRetry();
        break;
    case EventStockOpened:
        ResetForSymbol();
        break;
    case EventQuoteRefreshed:
    case EventTicksLoaded:
        realtimeItemsRequested = true;
        UpdateLiveBar();
        // The quote may have raised the newest bar past the axes or added a bar after the window.
        FitWindowToBars(viewMoved);
        RefreshLastBarInfo();
        break;
    case EventMinuteKLineHistoryReady: {
        // The reply of the shown period's bars (its sub is the period's minutes) ends their wait.
        const bool shownBars = minuteStage >= 0 && sub == kMinutePeriods[period];
        if (error == 0) {
            stageSucceeded(minuteStage);
            if (period >= Min1 && period <= Min60)
                rebuildRequested = true;
            if (shownBars)
                barsLoading = false;
        } else if (error == kUnauthorised) {
            DropToken(false);
        } else {
            // The minute bars are refreshed in the background: refused, they are asked again
            // quietly, at the pace of every refusal; a minute round due sooner keeps its time.
            const float pause = stageRetry.Refused();
            for (SessionPoll& poll : minutePolls)
                poll.StartWithin(pause);
            if (shownBars) {
                barsLoading = false;
                ApplyNoDataCaption();
            }
        }
        break;
    }
    case EventSellBuyMinutesReady:
        // The minute money flow comes with the bars' refresh: a refusal says nothing in a box.
        if (error == 0)
            FillMinuteMoneyFlow();
        else if (error == kUnauthorised)
            DropToken(false);
        break;
    case EventAuthTokenReady:
        // A failed token is the hub's to ask again: it raises no box.
        if (error == 0) {
            minuteRetry();
            SelectPeriod(PeriodButton(period));
        }
        break;
    case EventKLineReady: {
        const int next = bySub(MarketDayKStage, MarketWeekKStage, MarketMonthKStage);
        chainReply(bySub(DayKStage, WeekKStage, MonthKStage), false, [&] {
            if (next >= 0)
                arm(next);
        });
        break;
    }
    case EventMarketKLineReady: {
        const int next = bySub(DayCandleStage, WeekCandleStage, MonthCandleStage);
        const int asked = bySub(MarketDayKStage, MarketWeekKStage, MarketMonthKStage);
        chainReply(asked, false, [&] {
            // Another screen keyed the shared index list for its own symbol since the tab asked: this
            // answer is that screen's and the tab's own is refused, so the tab asks again.
            GameCenter* hub = Hub();
            if (hub && asked >= 0 && !KeyIs(hub->marketKLineLists[static_cast<std::size_t>(sub - 1)], kIndexSymbol))
                arm(asked);
            else if (next >= 0)
                arm(next);
        });
        break;
    }
    case EventCandleDataReady:
        chainReply(bySub(DayCandleStage, WeekCandleStage, MonthCandleStage), false, [&] {
            if (sub == 1)
                arm(CorporateStage);
            else
                rebuildRequested = true;
        });
        break;
    case EventCorporateDataReady:
        chainReply(CorporateStage, false, [&] { arm(IndicatorStage); });
        break;
    case EventIndicatorDataReady:
        chainReply(IndicatorStage, true, [&] { arm(DayPriceVolumeStage); });
        break;
    case EventDayPriceVolumeReady:
        chainReply(DayPriceVolumeStage, true, [&] { arm(Calendar10036Stage); });
        break;
    case EventCalendarReady:
        chainReply(Calendar10036Stage, true, [&] { arm(Calendar10033Stage); });
        break;
    case EventStockCalendar10033Ready:
        chainReply(Calendar10033Stage, true, [&] { arm(Calendar10034Stage); });
        break;
    case EventStockCalendar10034Ready:
        chainReply(Calendar10034Stage, true, [&] { rebuildRequested = true; });
        break;
    default:
        break;
    }
    if (!handled)
        CustomUI::OnEvent(message, handled);
}
