// The watch-list chart view's data side: the per-frame update (index streams, the chart's request
// timers, the rows' streams, the pending bar information) and the answers to the data hub's replies,
// the stream events, the daily reset and the wheel.
#include "screens/watchchart/ViewKamaUI.h"

#include "data/DataHubEvents.h"
#include "data/DataSetReplies.h"
#include "data/ChipsRecords.h"
#include "data/GameCenter.h"
#include "data/KLineRecords.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/MessageBoxRequest.h"
#include "Plinth/ui/UIManager.h"
#include "Plinth/ui/UI_ScrollCtrl.h"
#include "Plinth/ui/UiMessage.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "screens/watchchart/KamaBarLoading.h"
#include "shell/Countdown.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "ui/QuoteHours.h"
#include "stream/DravelFutureStomp.h"
#include "stream/StreamEvents.h"
#include "stream/SubscribedExponent.h"
#include "stream/SubscribedFuture.h"
#include "stream/TukExponentStompClient.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"
#include "ui/StockInfo.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr const char* kTag = "ViewKamaUI";
constexpr const char* kFutureKey = "100001";
constexpr int kRequestCount = 999;

// "YYYY/MM/DD..." as eight digits.
std::string EightDigits(const std::string& label)
{
    // Cuts by position, taking characters 0-3, 5-6 and 8-9, and does not check that they are
    // digits. Text after the tenth character, such as a time, is dropped. A shorter label gives an
    // empty string, which RunChartTimers takes as a reason to send no request.
    if (label.size() < 10)
        return {};
    return label.substr(0, 4) + label.substr(5, 2) + label.substr(8, 2);
}

} // namespace

void ViewKamaUI::Update(float seconds)
{
    ViewGroupUI::Update(seconds);
    // A hidden view stops here: its countdowns stand still and no streams are asked for until it
    // is visible again.
    if (!IsVisible())
        return;
    GetListScroller()->Update(seconds);
    GetSubChartTabScroller()->Update(seconds);

    // The id is stored only once the stream holds a filled record; until then the subscription is
    // asked for again in each visible frame. Clearing the id, as the stream error and the daily
    // reset do, is therefore all it takes to start over. The other two streams work the same way.
    if (tseSubscriptionId.empty()) {
        const std::string id = Subscriptions().Index(tseDestination);
        const SubscribedExponent* record = TukExponentStompClient::Instance().FindSubscription(tseDestination);
        if (record && !record->IsEmpty()) {
            tseSubscriptionId = id;
            UpdateIndexHeader(tseSubscriptionId);
        }
    }
    if (twoSubscriptionId.empty()) {
        const std::string id = Subscriptions().Index(twoDestination);
        const SubscribedExponent* record = TukExponentStompClient::Instance().FindSubscription(twoDestination);
        if (record && !record->IsEmpty()) {
            twoSubscriptionId = id;
            UpdateIndexHeader(twoSubscriptionId);
        }
    }
    if (txfSubscriptionId.empty()) {
        const std::string id = Subscriptions().Future(kFutureKey, txfDestination);
        const SubscribedFuture* record = DravelFutureStomp::FindSubscription(txfDestination);
        if (record && !record->IsEmpty()) {
            txfSubscriptionId = id;
            UpdateIndexHeader(txfSubscriptionId);
        }
    }

    if (currentStock)
        RunChartTimers(seconds);
    if (currentGroup)
        UpdateRowStreams(seconds);
    // The bar index was recorded by an earlier hit test, and the timers above may have rebuilt the
    // list since, so it is checked against the present size.
    if (pendingInfoBar >= 0 && pendingInfoBar < static_cast<int>(bars.size())) {
        // The bar to the left of the hovered one: first bar 100 and slot 5 give 104. For the very
        // first bar the result is -1 and previous stays null.
        const int before = GetFirstBar() + hoverIndex - 1;
        const KBarRecord* previous
            = hoverIndex >= 0 && before >= 0 && before < static_cast<int>(bars.size()) ? &bars[static_cast<std::size_t>(before)] : nullptr;
        ShowBarInfo(&bars[static_cast<std::size_t>(pendingInfoBar)], previous);
    }
    pendingInfoBar = -1;
}

// Runs the chart's one-shot countdowns and the minute poll. Day bars come in two steps, price
// history first and then corporate data, while week and month bars need one. A step whose data is
// already held sends no request and moves straight on, at the end by setting refreshPending.
void ViewKamaUI::RunChartTimers(float dt)
{
    GameCenter* hub = CurrentHub();
    if (!hub || !currentStock)
        return;
    const std::string& symbol = currentStock->symbol;
    // The test for bars comes first, so the countdown does not run while the list is empty: the
    // request needs the first and last date.
    if (!bars.empty() && RunsOut(netFlowCountdown, dt)) {
        const std::string first = EightDigits(bars.front().dateLabel2);
        const std::string last = EightDigits(bars.back().dateLabel2);
        if (first.size() == 8 && last.size() == 8)
            hub->RequestSellBuyMinutes(first, last, symbol, true, false, kTag);
    }
    if (RunsOut(dayKCountdown, dt)) {
        if (HeldFor(hub->dayKLineList, symbol, 31))
            corporateCountdown = dt; // the institutional step runs in this same frame
        else
            hub->RequestDayKLine(symbol, kRequestCount, true, false, kTag);
    }
    if (RunsOut(corporateCountdown, dt)) {
        if (!HeldFor(hub->corporateLists[0], symbol, 1))
            hub->RequestCorporateData(symbol, kRequestCount, false, true, kTag);
        else
            refreshPending = true;
    }
    if (RunsOut(weekKCountdown, dt)) {
        if (!HeldFor(hub->weekKLineList, symbol, 1))
            hub->RequestWeekKLine(symbol, kRequestCount, true, false, kTag);
        else
            refreshPending = true;
    }
    if (RunsOut(monthKCountdown, dt)) {
        if (!HeldFor(hub->monthKLineList, symbol, 1))
            hub->RequestMonthKLine(symbol, kRequestCount, true, false, kTag);
        else
            refreshPending = true;
    }
    // The flag gathers the steps above and the replies handled in OnEvent, so several of them in
    // one frame cost a single rebuild.
    if (refreshPending) {
        RefreshChart();
        refreshPending = false;
    }
    if (chartMode >= 0 && chartMode < 5) {
        // The shown minute chart's history, every 15 s of the session.
        if (minuteKPolls[static_cast<std::size_t>(chartMode)].Tick(dt, TodayTrades()))
            hub->RequestMinuteKLineHistory(kama::MinuteOfMode(chartMode), symbol, false, false, kTag);
    }
}

void ViewKamaUI::HandleReplyError(int code)
{
    // A refused token raises no box: the hub is asked to renew it, and EventAuthTokenReady then
    // selects the chart mode again.
    if (code == 401) {
        if (GameCenter* hub = CurrentHub())
            hub->RenewRefusedToken(false, {});
        return;
    }
    ShowErrorCode(code);
}

void ViewKamaUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsOpened())
        return;
    const int code = static_cast<int>(message.param1);
    switch (message.id) {
    case EventEscape:
        SendMessage(EventAskLogout, 0, 0);
        handled = true;
        break;
    case EventDailyReset:
        for (StockInfo* stock : shownStocks) {
            stock->Reset(false);
            stock->streamSymbol.clear();
            stock->updated = false;
            stock->sellBuyCountdown = 0.1f;
        }
        // With the ids gone, Update asks for the index and futures streams again and refills the
        // header, which shows dashes until then.
        tseSubscriptionId.clear();
        twoSubscriptionId.clear();
        txfSubscriptionId.clear();
        ShowIndexDashes();
        StartMinuteKPolls();
        break;
    case EventWheel: {
        // For this event param1 carries the address of two ints, x and y, and param2 the wheel's
        // delta. Outside the chart the event stays unhandled and goes on to the base class.
        const int* point = reinterpret_cast<const int*>(message.param1);
        if (point && ZoomChart(point[0], point[1], static_cast<float>(message.param2)))
            handled = true;
        break;
    }
    case EventIndexStreamReady:
        UpdateIndexHeader(message.text);
        handled = true;
        break;
    case EventIndexStreamError:
        tseSubscriptionId.clear();
        twoSubscriptionId.clear();
        handled = true;
        break;
    case EventFutureMessageReady:
        UpdateIndexHeader(message.text);
        break;
    case EventFutureStreamError:
        txfSubscriptionId.clear();
        break;
    case EventStockStreamReady:
        for (StockInfo* stock : shownStocks) {
            if (stock->streamSymbol.empty() || stock->streamSymbol != message.text)
                continue;
            stock->UpdateFromStream();
            stock->sellBuyCountdown = 0.1f;
            if (stock == currentStock) {
                if (chartMode >= kama::kDayMode) {
                    // The merge comes before the recomputation because it can add a bar, and the
                    // last bar is then the new one. Minute charts skip this and are refreshed by
                    // their history replies.
                    MergeLiveQuote();
                    RecomputeLastBar();
                    // The quote may have opened today's bar after the window or moved the newest
                    // bar past the price axis.
                    FitWindowToBars();
                }
                ShowStockHeader(stock);
            }
            break;
        }
        break;
    case EventSellBuyStreamReady:
        for (StockInfo* stock : shownStocks) {
            if (!stock->streamSymbol.empty() && stock->streamSymbol == message.text) {
                stock->UpdateFromStream();
                handled = true;
                break;
            }
        }
        break;
    case EventStockStreamError:
        ForgetStockSubscriptions();
        break;
    case EventKLineReady:
        if (code == 0) {
            // A reply with param2 of 1 does not refresh the chart yet: it arms the corporate step,
            // which sets refreshPending itself or through EventCorporateDataReady.
            if (message.param2 == 1)
                corporateCountdown = 0.001f;
            else
                refreshPending = true;
        } else {
            HandleReplyError(code);
        }
        handled = true;
        break;
    case EventCorporateDataReady:
        if (code == 0)
            refreshPending = true;
        else
            HandleReplyError(code);
        handled = true;
        break;
    case EventAuthTokenReady:
        // A failed token is the hub's to ask again: it raises no box.
        if (code == 0) {
            StartMinuteKPolls();
            // Selecting the current mode again restarts its loading under the new token. The clamp
            // keeps the index within the mode buttons.
            SelectChartMode(ModeButton(std::clamp(chartMode, 0, kModeCount - 1)));
        }
        break;
    case EventMinuteKLineHistoryReady:
        if (code == 0) {
            minuteRetry.Answered();
            // A minute reply that arrives after a switch to day, week or month bars does not
            // rebuild the chart.
            if (chartMode <= 4)
                refreshPending = true;
        } else if (code == 401) {
            HandleReplyError(code);
        } else {
            // The bars are refreshed in the background: refused, they are asked again quietly at
            // the pace of every refusal; a round already due sooner keeps its time.
            const float pause = minuteRetry.Refused();
            for (SessionPoll& poll : minuteKPolls)
                poll.StartWithin(pause);
        }
        break;
    case EventSellBuyMinutesReady:
        if (code == 0)
            ApplyNetFlowMinutes();
        else
            HandleReplyError(code);
        break;
    case EventStockGroupsSaved:
        // Only this screen's own save is answered here.
        if (pendingSave.IsPending()) {
            if (pendingSave.Settle(*this, code))
                ShowMessageBox(GetString(252), "input_finish", MessageBoxRequest::ButtonsOk, 0, true);
            handled = true;
        }
        break;
    default:
        break;
    }
    if (!handled)
        ViewGroupUI::OnEvent(message, handled);
}
