// The stock unit's per-frame feed: its quote stream, the K-line requests of the selected period on
// their countdowns and the messages of the streams and replies.
#include "screens/dashboard/ViewUnitUI.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "Plinth/ui/UiMessage.h"
#include "shell/BarIndicators.h"
#include "shell/Countdown.h"
#include "shell/ShellEvents.h"
#include "ui/QuoteHours.h"
#include "stream/DravelKBars.h"
#include "stream/DravelStock.h"
#include "stream/StreamEvents.h"
#include "stream/SubscriptionHub.h"
#include "ui/ScreenHubs.h"
#include "ui/StockInfo.h"

namespace {

constexpr int kUnauthorised = 401;
constexpr int kBarCount = 999;

// Eight digits of a bar's "YYYY/MM/DD ..." date label.
std::string EightDigitDate(const std::string& label)
{
    if (label.size() < 10)
        return {};
    return label.substr(0, 4) + label.substr(5, 2) + label.substr(8, 2);
}

} // namespace

std::vector<KBar> ViewUnitUI::ReadRows(const std::string& text)
{
    DravelKBars series;
    series.ParseContent(text);
    return std::move(series.bars);
}

bool ViewUnitUI::RunMinuteCountdown(float seconds)
{
    if (period < 0 || period > 4)
        return false;
    // The bars are asked for on a re-arm and again every 15 s of the session.
    return minutePolls[static_cast<std::size_t>(period)].Tick(seconds, TodayTrades());
}

float* ViewUnitUI::CandleCountdown()
{
    return period == unitbars::kPeriodDay ? &dayCountdown
        : period == unitbars::kPeriodWeek ? &weekCountdown
        : period == unitbars::kPeriodMonth ? &monthCountdown
                                           : nullptr;
}

bool ViewUnitUI::RunCandleCountdown(float seconds)
{
    float* countdown = CandleCountdown();
    return countdown && RunsOut(*countdown, seconds);
}

void ViewUnitUI::OnStreamLookTurned()
{
    if (stock && !streamKey.empty() && (stock->price > 0 || !stock->priceText.empty()))
        ShowStockQuote();
}

void ViewUnitUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (stock) {
        if (barsDirty) {
            RebuildBars();
            barsDirty = false;
        }
        if (streamKey.empty()) {
            streamKey = Subscriptions().Quote(stock->symbol);
            const DravelStock* record = Subscriptions().Stock(stock->symbol);
            if (!streamKey.empty() && record && !record->IsEmpty()) {
                stock->UpdateFromStream();
                ShowStockQuote();
            }
        } else if (GameCenter* hub = CurrentHub()) {
            const std::string requester = GetClassName();
            if (RunMinuteCountdown(seconds))
                hub->RequestMinuteKLineHistory(unitbars::PeriodMinutes(period), stock->symbol, false, true, requester);
            if (period == 0 && !bars.empty() && RunsOut(fundsCountdown, seconds)) {
                hub->RequestSellBuyMinutes(EightDigitDate(bars.front().dateLabel), EightDigitDate(bars.back().dateLabel),
                    stock->symbol, false, true, requester);
            }
            if (RunCandleCountdown(seconds)) {
                const DravelStock* record = Subscriptions().Stock(stock->symbol);
                if (record && !record->IsEmpty()) {
                    const std::string text = period == unitbars::kPeriodDay ? record->GetDayKText()
                        : period == unitbars::kPeriodWeek                   ? record->GetWeekKText()
                                                                            : record->GetMonthKText();
                    if (!text.empty())
                        barsDirty = true;
                    else if (period == unitbars::kPeriodDay)
                        hub->RequestDayKLine(stock->symbol, kBarCount, false, true, requester);
                    else if (period == unitbars::kPeriodWeek)
                        hub->RequestWeekKLine(stock->symbol, kBarCount, false, true, requester);
                    else
                        hub->RequestMonthKLine(stock->symbol, kBarCount, false, true, requester);
                }
            }
        }
    }
    ShowPendingBarInfo();
}

void ViewUnitUI::ShowPendingBarInfo()
{
    if (pendingInfoBar < 0)
        return;
    const int index = pendingInfoBar;
    pendingInfoBar = -1;
    if (index >= static_cast<int>(bars.size()))
        return;
    const KBarRecord* previous = index > 0 ? &bars[static_cast<std::size_t>(index - 1)] : nullptr;
    ShowBarInfo(bars[static_cast<std::size_t>(index)], previous);
}

void ViewUnitUI::TakeReplyOutcome(int code)
{
    // A dashboard shows dozens of units, each hearing every reply: none raises a box, the chart
    // keeps what it shows and the bars come with the next ask.
    if (code == kUnauthorised)
        tokenRetry.Refused(CurrentHub(), 0);
    else if (code != 0)
        RearmAfterError();
    else
        refusedRetry.Answered();
}

void ViewUnitUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!created)
        return;
    const auto errorCode = static_cast<int>(message.param1);
    const auto periodEvent = [&](int periodOfEvent) {
        if (!streamKey.empty() && message.text == streamKey && period == periodOfEvent)
            barsDirty = true;
    };
    switch (message.id) {
    case EventStockStreamReady:
        if (stock && !streamKey.empty() && message.text == streamKey) {
            stock->UpdateFromStream();
            if (period >= unitbars::kPeriodDay) {
                UpdateLastBar();
                UpdateLastBarIndicators(bars);
            }
            ShowStockQuote();
        }
        break;
    case EventStockStreamError:
        // The stock pool's streams closed: every unit starts again from the 1-minute bars.
        RestartFeed();
        break;
    case EventKBars1Ready:
        periodEvent(0);
        break;
    case EventKBars5Ready:
        periodEvent(1);
        break;
    case EventKBars15Ready:
        periodEvent(2);
        break;
    case EventKBars30Ready:
        periodEvent(3);
        break;
    case EventKBars60Ready:
        periodEvent(4);
        break;
    case EventDayKTextReady:
        periodEvent(unitbars::kPeriodDay);
        break;
    case EventWeekKTextReady:
        periodEvent(unitbars::kPeriodWeek);
        break;
    case EventMonthKTextReady:
        periodEvent(unitbars::kPeriodMonth);
        break;
    case EventFundsFlowReady:
        if (!streamKey.empty() && message.text == streamKey && period == 0)
            ApplyNetFlow();
        break;
    case EventKLineReady:
        // The forwarded bars came without a row: the hub's record keeps what it held, and the
        // unit that still has none asks again after a pause, as after a refusal.
        if (errorCode == 0 && stock && period >= unitbars::kPeriodDay && message.param2 == period - unitbars::kPeriodDay + 1) {
            const DravelStock* record = Subscriptions().Stock(stock->symbol);
            const std::string text = !record ? std::string()
                : period == unitbars::kPeriodDay ? record->GetDayKText()
                : period == unitbars::kPeriodWeek ? record->GetWeekKText()
                                                  : record->GetMonthKText();
            if (record && text.empty()) {
                refusedRetry.Arm(*CandleCountdown());
                break;
            }
        }
        TakeReplyOutcome(errorCode);
        break;
    case EventSellBuyMinutesReady:
    case EventMinuteKLineHistoryReady:
        TakeReplyOutcome(errorCode);
        break;
    case EventAuthTokenReady:
        // A new token (also one another screen asked for) asks for every figure again; a failed
        // one is the hub's to ask again, and says nothing here.
        tokenRetry.TokenCame(message);
        if (errorCode == 0)
            Rearm();
        break;
    case EventDailyReset:
        Rearm();
        break;
    default:
        break;
    }
    // The messages stay unhandled: the window's other screens may wait for the same replies and
    // stream texts.
    CustomUI::OnEvent(message, handled);
}
