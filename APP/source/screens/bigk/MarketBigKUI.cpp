/*
 * Fills an index's big-K chart from two sources: K-line series held by the data hub, and the
 * stream record found under streamDestination. ResetForShow settles which index is meant and
 * empties what was held for it; from then on Update drives the work by countdowns and OnEvent
 * answers the replies. Replies mostly set barsReloadPending or a countdown, and the next Update
 * does the rebuilding or asking. Stream events refresh the live records and header, then hand the
 * quote on to be merged into the bars.
 */
#include "screens/bigk/MarketBigKUI.h"

#include "data/ChipsRecords.h"
#include "data/DataHubEvents.h"
#include "data/DataSetReplies.h"
#include "data/EstimatePreset.h"
#include "data/GameCenter.h"
#include "data/KLineRecords.h"
#include "data/StockListHolds.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "screens/bigk/BigKBarLoading.h"
#include "screens/bigk/BigKLiveRows.h"
#include "screens/bigk/BigKQuoteMerge.h"
#include "shell/Countdown.h"
#include "shell/IndicatorVariant.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "shell/TradingTime.h"
#include "stream/StreamEvents.h"
#include "stream/SubscribedExponent.h"
#include "stream/TukExponentStompClient.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kRequestCount = 999;
constexpr int kSecondText = 10;
constexpr int kDateText = 107;
constexpr int kHourMinuteText = 109;
// The same text that ResetForShow reaches as 3001 + 2 for kind 1. UpdateQuoteHeader compares
// against it, so the two numbers have to move together.
constexpr int kMainBoardDestinationText = 3003;
constexpr int kUnauthorized = 401;

// Year, month, day, hour, minute and second of a stream's "YYYYMMDDhhmmss" time.
void ReadStreamTime(const std::string& text, int& y, int& mo, int& d, int& h, int& mi, int& s)
{
    // The scan writes just the fields it can read, so the zeros stand for the rest: a text that
    // stops after the hour leaves mi and s at 0, and an empty text leaves all six at 0.
    y = mo = d = h = mi = s = 0;
    std::sscanf(text.c_str(), "%04d%02d%02d%02d%02d%02d", &y, &mo, &d, &h, &mi, &s);
}

} // namespace

IndicatorVariant MarketBigKUI::Variant() const
{
    GameCenter* hub = MainWindowHub();
    return IndicatorVariant::BigKIndex(hub ? hub->productType : 0);
}

void MarketBigKUI::ResetForShow(int kindArgument)
{
    // Three consecutive texts belong to each index: caption, symbol, stream destination. Kind 1
    // reads 3001 to 3003, kind 101 reads 3004 to 3006. With another kind texts stays 0, and the
    // symbol and destination already set are kept.
    int texts = 0;
    if (kindArgument == 1)
        texts = 3001;
    else if (kindArgument == 101)
        texts = 3004;
    if (texts) {
        if (c.MainLabel)
            c.MainLabel->SetCaption(GetString(texts));
        symbol = GetString(texts + 1);
        streamDestination = GetString(texts + 2);
    }
    // Runs after the symbol is settled, because the lists are cleared by symbol. Rows left here
    // would let RequestPeriodBars show them through HoldsRowsOf instead of asking for new ones.
    if (GameCenter* hub = Hub()) {
        // The minute lists are shared: a stock another page shows keeps its own.
        for (auto& list : hub->minuteKLineLists)
            StockListHolds::Clear(hub, list, symbol);
        for (auto& list : hub->marketKLineLists)
            ClearKeyed(list, symbol);
        ClearKeyed(hub->corporateLists[1], symbol);
    }
    bars.clear();
    liveBars.clear();
    realtimeBars.clear();
    pointedBar = -1;
    pointedRealtimeBar = -1;
    // The figures are cleared before UpdateQuoteHeader runs, which then fills them again at once
    // if the stream already has a record for this destination. In the other order the fresh quote
    // would be wiped.
    ClearQuoteFigures();
    BuildLiveBars();
    UpdateQuoteHeader();
    StartMinutePolls(kArmed);
    kLineCountdown = 0;
    // An empty id makes the next Update look up the subscription for the destination chosen above.
    streamSubscriptionId.clear();
}

void MarketBigKUI::BuildLiveBars()
{
    // The tick list is emptied first, so an index without a stream record doesn't go on showing
    // the ticks of the one before.
    SetTickItems({});
    SubscribedExponent* record = TukExponentStompClient::Instance().FindSubscription(streamDestination);
    if (!record || record->IsEmpty())
        return;
    BuildIndexLiveBars(record->dataRows, liveBars);
    SetTickItems(IndexTickItems(liveBars));
}

void MarketBigKUI::UpdateQuoteHeader()
{
    SubscribedExponent* record = TukExponentStompClient::Instance().FindSubscription(streamDestination);
    if (!record || record->IsEmpty())
        return;
    double price = 0, change = 0, percent = 0, amount = 0;
    int volume = 0;
    std::string time;
    // Fields are written only from here on, so a record without a readable quote leaves the header
    // as it was.
    if (!record->GetQuote(price, change, percent, volume, amount, time))
        return;
    double open = 0, high = 0, low = 0, close = 0;
    record->GetOpenHighLowPrevClose(open, high, low, close);
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    ReadStreamTime(time, y, mo, d, h, mi, s);
    // The fourth figure of the record is the previous close, not today's; it is also the centre
    // price of the real-time chart.
    realtimeCenterPrice = previousClose = static_cast<float>(close);
    openPrice = static_cast<float>(open);
    highPrice = static_cast<float>(high);
    lowPrice = static_cast<float>(low);
    lastPrice = static_cast<float>(price);
    quoteCount = volume;
    // Counted in units of 100,000,000: an amount of 250,000,000,000 becomes 2500.
    quoteAmount = amount / 100000000.0;
    // With its seconds: a quote belongs to the minute slot that ends after it, not to the one before.
    quoteTimeText = GetString(kDateText, y, mo, d) + " " + GetString(kHourMinuteText, h, mi) + ":" + GetString(kSecondText, s);
    // Stays 0 for other indices and for times without a preset. Otherwise the amount so far is
    // scaled by the preset of the quote's hour and minute: 500 with a multiple of 4 gives 2000.
    estimatedAmount = 0;
    if (streamDestination == GetString(kMainBoardDestinationText)) {
        if (const EstimatePreset* estimate = EstimatePreset::Find(h, mi))
            estimatedAmount = static_cast<double>(estimate->Multiple) * quoteAmount;
    }
}

void MarketBigKUI::RefreshLive()
{
    SubscribedExponent* record = TukExponentStompClient::Instance().FindSubscription(streamDestination);
    // Leaves before BuildLiveBars, which would empty the tick list when there is no record.
    if (!record || record->IsEmpty())
        return;
    BuildLiveBars();
    UpdateQuoteHeader();
    BuildRealtimeBars();
    ComputeRealtimeScale();
}

void MarketBigKUI::MergeQuoteIntoBars()
{
    if (MergeIndexQuote(bars, CurrentQuote(), periodType, MinutesOfButton(selectedMinuteButton)) == QuoteMerge::Gap)
        AskForMinuteBarsWithin(kGapAsk);
    // The pointer hasn't moved but the bar under it may have changed, so its last position is
    // played again.
    if (crosshairActive && c.ChartPanel)
        OnChartPointerMove(c.ChartPanel, pointerX, pointerY);
}

void MarketBigKUI::LoadDayBars()
{
    // Only the day bars are given the institutional rows as well; the week and month loaders pass
    // nullptr.
    if (GameCenter* hub = Hub())
        LoadIndexKBars(hub->marketKLineLists[0], &hub->corporateLists[1], BigKDay, symbol, bars);
}

void MarketBigKUI::LoadWeekBars()
{
    if (GameCenter* hub = Hub())
        LoadIndexKBars(hub->marketKLineLists[1], nullptr, BigKWeek, symbol, bars);
}

void MarketBigKUI::LoadMonthBars()
{
    if (GameCenter* hub = Hub())
        LoadIndexKBars(hub->marketKLineLists[2], nullptr, BigKMonth, symbol, bars);
}

void MarketBigKUI::LoadMinuteBars()
{
    if (GameCenter* hub = Hub())
        LoadIndexMinuteBars(hub->minuteKLineLists[static_cast<std::size_t>(MinuteListOfButton(selectedMinuteButton))],
            symbol, selectedMinuteButton, bars);
}

// False means only that the hub refused the request, and the caller then arms a retry. True also
// covers a missing hub, a period outside day to month, and rows already held, where the bars are
// rebuilt on the spot.
bool MarketBigKUI::RequestPeriodBars(int period)
{
    GameCenter* hub = Hub();
    if (!hub || period < BigKDay || period > BigKMonth)
        return true;
    LockedRecordList<GameCenter::MarketChartData>& list = hub->marketKLineLists[static_cast<std::size_t>(period - 1)];
    if (HoldsRowsOf(list, symbol)) {
        RebuildBars();
        return true;
    }
    // The list takes the reply of this symbol only.
    AwaitReplyFor(list, symbol);
    switch (period) {
    case BigKDay:
        return hub->RequestMarketDayKLine(symbol, kRequestCount, true, false, GetClassName());
    case BigKWeek:
        return hub->RequestMarketWeekKLine(symbol, kRequestCount, true, false, GetClassName());
    default:
        return hub->RequestMarketMonthKLine(symbol, kRequestCount, true, false, GetClassName());
    }
}

void MarketBigKUI::SelectPeriodData(int period)
{
    // Drops a retry still running for the period shown before.
    kLineCountdown = 0;
    if (period == BigKMinute) {
        ShowMinuteCharts();
        RebuildBars();
        StartMinutePolls(kArmed);
        return;
    }
    Show(c.ChartPanel, true);
    institutionsCountdown = 0;
    if (period == BigKDay)
        AskForInstitutions();
    if (!RequestPeriodBars(period))
        kLineCountdown = refusedRetry.Refused();
    OnFunctionButton(c.FuncButtons[0]);
}

void MarketBigKUI::AskForInstitutions()
{
    GameCenter* hub = Hub();
    // Asks only when the rows aren't held for this symbol, so the countdown and the period choice
    // can both call it freely.
    if (!hub || HeldFor(hub->corporateLists[1], symbol, 1))
        return;
    AwaitReplyFor(hub->corporateLists[1], symbol);
    if (!hub->RequestCorporateData(symbol, kRequestCount, false, true, GetClassName()))
        institutionsRetry.Arm(institutionsCountdown); // not sent (no token yet): asked again shortly
}

bool MarketBigKUI::AcceptMinuteReply(int minutes)
{
    if (periodType != BigKMinute)
        return false;
    // Turns the reply's minutes back into a button index. A length no button has leaves -1, and a
    // reply for a button no longer selected is refused too, so a late answer can't trigger a
    // reload of the wrong series.
    int index = -1;
    for (int k = 0; k < kMinuteButtonCount; ++k) {
        if (MinutesOfButton(k) == minutes)
            index = k;
    }
    if (index < 0 || index != selectedMinuteButton)
        return false;
    barsReloadPending = true;
    return true;
}

void MarketBigKUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    // Tried on each pass while the id is empty, which is also how the stream is picked up again
    // after an error or the daily reset. Once an id arrives, the record is read straight away
    // rather than at the next stream event.
    if (streamSubscriptionId.empty() && !streamDestination.empty()) {
        streamSubscriptionId = Subscriptions().Index(streamDestination);
        if (!streamSubscriptionId.empty()) {
            RefreshLive();
            TakeQuote();
        }
    }
    // Replies only raise the flag, so several arriving between two passes cost one rebuild.
    if (barsReloadPending) {
        RebuildBars();
        barsReloadPending = false;
    }
    if (RunsOut(kLineCountdown, seconds) && !RequestPeriodBars(periodType))
        kLineCountdown = refusedRetry.Refused();
    // RunsOut comes first in the condition so that the countdown keeps running whatever the
    // period.
    if (RunsOut(institutionsCountdown, seconds) && periodType == BigKDay)
        AskForInstitutions();
    // The shown minute period's bars, on a choice and every 15 s of the session.
    const GameCenter* main = MainWindowHub();
    if (periodType == BigKMinute && TickMinutePoll(seconds, main && main->TradesToday())) {
        GameCenter* hub = Hub();
        const bool sent = hub
            && hub->RequestMinuteKLineHistory(MinutesOfButton(selectedMinuteButton), symbol, true, false, GetClassName());
        if (!sent)
            AskForMinuteBarsWithin(refusedRetry.Refused()); // refused (no token yet): asked again shortly
    }
    ServePointedBars();
}

void MarketBigKUI::OnEvent(const UiMessage& message, bool& handled)
{
    // A hidden screen takes no events, not even through CustomUI; ResetForShow starts it afresh.
    if (!IsVisible())
        return;
    const int code = static_cast<int>(message.param1);
    switch (message.id) {
    case EventDailyReset:
        streamSubscriptionId.clear();
        StartMinutePolls(kArmed);
        liveBars.clear();
        realtimeBars.clear();
        bars.clear();
        pointedBar = -1;
        pointedRealtimeBar = -1;
        // The minute the real-time cross-hair stood on went with the session.
        realtimeCrosshairActive = false;
        pointedRealtimeIndex = -1;
        SetTickItems({});
        ClearDescriptions();
        // The last session's quote is no quote of the new day: neither the header nor a bar a
        // reply brings takes it.
        ClearQuoteFigures();
        // The reset emptied the hub's index K-lines and institutional rows with the bars: a day,
        // week or month chart asks for its series again (the minute polls are armed above).
        if (periodType >= BigKDay && periodType <= BigKMonth)
            kLineCountdown = kArmed;
        institutionsCountdown = periodType == BigKDay ? kArmed : 0;
        break;
    case EventIndexStreamReady:
        // Other index streams raise this event too, so the id has to match.
        if (!streamSubscriptionId.empty() && message.text == streamSubscriptionId) {
            RefreshLive();
            TakeQuote();
        }
        break;
    case EventIndexStreamError:
        streamSubscriptionId.clear();
        break;
    case EventMinuteKLineHistoryReady:
        if (code == 0) {
            refusedRetry.Answered();
            barsReloadPending = AcceptMinuteReply(static_cast<int>(message.param2));
        } else if (code == kUnauthorized) {
            if (GameCenter* hub = Hub())
                hub->RenewRefusedToken(false, {});
        } else {
            // The bars are refreshed in the background: asked again quietly.
            StartMinutePolls(refusedRetry.Refused());
        }
        break;
    case EventMarketKLineReady:
        // A K-line answer ends here and doesn't reach CustomUI, unlike the cases that break.
        OnKLineAnswer(code);
        handled = true;
        return;
    case EventCorporateDataReady:
        if (periodType != BigKDay)
            break;
        if (code == 0) {
            // The day bars take the index's institutional nets of their dates: a reply after the
            // bars' own brings them.
            institutionsRetry.Answered();
            barsReloadPending = true;
        } else {
            // A refused reading in the background: asked again quietly at the refusals' pace (one
            // that is already held, another screen's reply refused, asks nothing).
            if (code == kUnauthorized) {
                if (GameCenter* hub = Hub())
                    hub->RenewRefusedToken(false, {});
            }
            institutionsRetry.Arm(institutionsCountdown);
        }
        break;
    case EventAuthTokenReady:
        // Choosing the current period again repeats requests that were refused for want of a
        // token. The clamp keeps the index within the four type buttons.
        if (code == 0)
            SelectPeriod(c.TypeButtons[static_cast<std::size_t>(std::clamp(selectedTypeButton, 0, 3))]);
        break;
    default:
        break;
    }
    if (!handled)
        CustomUI::OnEvent(message, handled);
}
