/*
 * Supplies a K-line unit with the bars and the quote line of a future. Update subscribes the quote
 * first and runs the period requests only once a stream key is held. Minute bars are built from
 * the rows of the record text, the longer periods from the hub's candle lists, and UpdateLastBar
 * then works the latest trade into the last bar. Rows already in a list, or a successful reply
 * seen by OnEvent, lead to RebuildBars, which calls back into the build methods here.
 */
#include "screens/dashboard/ViewTxfUnitUI.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "data/KLineRecords.h"
#include "Plinth/base/DateTime.h"
#include "Plinth/base/cslock.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/UiMessage.h"
#include "screens/dashboard/ChartUnitSeries.h"
#include "shell/StringPreset.h"
#include "shell/TradingTime.h"
#include "stream/DravelFutureStomp.h"
#include "stream/StreamEvents.h"
#include "stream/SubscribedFuture.h"
#include "ui/MarketColours.h"
#include "ui/ScreenHubs.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr int kFutureNumber = 100001;
constexpr int kUnauthorised = 401;
// The key the index future's quote is held under by every screen that shows it.
constexpr const char* kQuoteKey = "100001";
constexpr const char* kSession = "TXF";

// Gives the hub's list for a day, week or month period, the day list being at index 0. The result
// is null for a minute period or without a hub, so callers have to test it.
LockedRecordList<GameCenter::TXFCandleData>* CandleList(int period)
{
    GameCenter* hub = CurrentHub();
    if (!hub || period < unitbars::kPeriodDay || period > unitbars::kPeriodMonth)
        return nullptr;
    return &hub->txfKLineLists[static_cast<std::size_t>(period - unitbars::kPeriodDay)];
}

} // namespace

void ViewTxfUnitUI::SetFuture(int number)
{
    // Number 100001 selects kind 3007; any other number is passed on with kind 0.
    SelectUnit(number, number == kFutureNumber ? 3007 : 0);
}

void ViewTxfUnitUI::Update(float seconds)
{
    ViewUnitUI::Update(seconds);
    // The call that obtains the key only shows the quote; the period requests start with the next
    // call.
    if (!streamKey.empty()) {
        RunPeriodRequests(seconds);
    } else if (!quoteKey.empty()) {
        streamKey = Subscriptions().Future(kQuoteKey, quoteKey);
        // If no key was given, streamKey stays empty and the next call tries again.
        if (!streamKey.empty())
            ShowFutureQuote();
    }
}

void ViewTxfUnitUI::RequestMinuteBars()
{
    if (GameCenter* hub = CurrentHub())
        hub->RequestTxfMinuteKLine(unitbars::PeriodMinutes(period), false, true, GetClassName());
}

void ViewTxfUnitUI::RequestCandles()
{
    LockedRecordList<GameCenter::TXFCandleData>* list = CandleList(period);
    GameCenter* hub = CurrentHub();
    if (!list || !hub)
        return;
    // Rows that are already held give the bars at once, without a new request.
    if (list->Count() > 0) {
        RebuildBars();
        return;
    }
    {
        // The futures lists take the reply of the regular session only while they are keyed for it.
        CS_AutoLock guard(list->lock);
        // The lock covers only this assignment and is released at the end of the block, before the
        // request goes out.
        list->key = kSession;
    }
    if (period == unitbars::kPeriodDay)
        hub->RequestTxfDayKLine(true, GetClassName());
    else if (period == unitbars::kPeriodWeek)
        hub->RequestTxfWeekKLine(true, GetClassName());
    else
        hub->RequestTxfMonthKLine(true, GetClassName());
}

void ViewTxfUnitUI::BuildMinuteBars()
{
    // The live trade is merged only when the builder reports success.
    if (unitbars::BuildMinuteBars(ReadRows(RecordText()), period, unitbars::UnitKind::Future, bars))
        UpdateLastBar();
}

void ViewTxfUnitUI::BuildDayBars()
{
    std::vector<unitbars::FutureCandle> rows;
    if (LockedRecordList<GameCenter::TXFCandleData>* list = CandleList(period)) {
        // The list's size is read again for every row: rows that arrive meanwhile are taken too.
        for (std::size_t i = 0; i < static_cast<std::size_t>(list->Count()); ++i) {
            // The RefPtr holds the record while its fields are copied; a null one is passed over.
            RefPtr<GameCenter::TXFCandleData> record = list->At(i);
            if (!record)
                continue;
            rows.push_back({ record->text2, record->value1, record->value2, record->value3, record->value4, record->intValue1 });
        }
    }
    // Without a list the rows are empty, and the builder is still called with them.
    unitbars::BuildFutureCandleBars(rows, period, bars);
    UpdateLastBar();
}

// Week and month can share the day method because it picks the list and the bar length from the
// current period.
void ViewTxfUnitUI::BuildWeekBars()
{
    BuildDayBars();
}

void ViewTxfUnitUI::BuildMonthBars()
{
    BuildDayBars();
}

void ViewTxfUnitUI::UpdateLastBar()
{
    // Before 08:45 Taiwan time the last bar is left alone, so at 08:44 the bars show just what the
    // lists or the record gave.
    if (bars.empty() || !IsTaiwanTimeAtOrAfter(8, 45))
        return;
    const SubscribedFuture* quote = DravelFutureStomp::FindSubscription(quoteKey);
    if (!quote)
        return;
    double price = 0, value4 = 0, bid = 0, ask = 0, high = 0, low = 0, open = 0;
    int volume = 0, total = 0;
    std::string timeText;
    if (!quote->GetMatch(price, volume, total, value4, timeText, bid, ask))
        return;
    // The day's open is the price of the first tick; with no ticks it stays 0 and is handed to
    // TakeTrade like that.
    quote->GetDayHighLow(high, low);
    // The futures records change on the frame thread only.
    if (!quote->tickRows.empty())
        open = quote->tickRows.front().price;
    unitbars::LiveTrade trade;
    // The last bar changes only if TakeTrade accepts the figures.
    if (unitbars::TakeTrade(timeText, price, open, high, low, total, trade))
        unitbars::UpdateLastBar(bars, period, unitbars::UnitKind::Future, trade);
}

void ViewTxfUnitUI::ShowBarInfo(const KBarRecord& bar, const KBarRecord* previous)
{
    ViewUnitUI::ShowBarInfo(bar, previous);
}

void ViewTxfUnitUI::ComputeScales()
{
    ViewUnitUI::ComputeScales();
    // Cleared after the base call, so that nothing it works out for the flow scale remains.
    scales.flowMax = scales.flowMin = 0;
}

void ViewTxfUnitUI::DrawVolumePanel(VC_Control* panel)
{
    ViewUnitUI::DrawVolumePanel(panel);
}

// Writes the quote line from the record, after a quote message, a new subscription or a turn of
// the stream look. Without a filled record the line keeps its last text.
void ViewTxfUnitUI::ShowFutureQuote()
{
    const bool old = Looks().Old(StreamSource::Future(quoteKey));
    const SubscribedFuture* quote = DravelFutureStomp::FindSubscription(quoteKey);
    if (!quote || quote->IsEmpty())
        return;
    double limitUp = 0, limitDown = 0, reference = 0;
    quote->GetBullBearRefPx(limitUp, limitDown, reference);
    double price = 0, value4 = 0, bid = 0, ask = 0;
    int volume = 0, total = 0;
    std::string timeText;
    quote->GetMatch(price, volume, total, value4, timeText, bid, ask);
    // With a price of 22950 and a reference of 23000 the change is -50, for which ChangeText gives
    // "#31a931". A missing reference, the time before the opening or a value that is not finite
    // gives 0 and so white.
    float change = reference > 0 ? static_cast<float>(price - reference) : 0.0f;
    std::tm now {};
    GetTaiwanLocalTime(now);
    if (chartunit::FuturePreOpen(now, TradingDay()) || !std::isfinite(change))
        change = 0;
    const char* colour = streamlook::Hex(old, ChangeText(change));
    const std::string volumeText = GetString(16, total) + GetString(50);
    SetDocument(realTimeViewer, { "<b>", GetString(114, colour, GetString(9, price), volumeText), "</b>" });
}

void ViewTxfUnitUI::OnEvent(const UiMessage& message, bool& handled)
{
    // Until OnCreate has finished, messages are dropped, for the parent class as well.
    if (!created)
        return;
    const auto code = static_cast<int>(message.param1);
    switch (message.id) {
    case EventFutureMessageReady:
        if (!streamKey.empty() && message.text == streamKey)
            ShowFutureQuote();
        break;
    case EventFutureStreamError:
        ResetFeed();
        break;
    case EventTxfDayKLineReady:
    case EventTxfWeekKLineReady:
    case EventTxfMonthKLineReady:
        // RebuildBars goes by the period now selected, not by which of the three replies came in.
        // Code 401 renews the token instead, and other codes are shown to the user.
        if (code == 0) {
            RebuildBars();
        } else if (code == kUnauthorised) {
            if (GameCenter* hub = CurrentHub())
                hub->RenewRefusedToken(true, GetClassName());
        } else {
            ShowErrorCode(code);
        }
        break;
    case EventTxfMinuteKLineReady:
        // Every unit of the dashboard hears it: a refusal raises no box, the next ask brings the bars.
        if (code == kUnauthorised) {
            if (GameCenter* hub = CurrentHub())
                hub->RenewRefusedToken(true, {});
        }
        break;
    default:
        break;
    }
    // The cases above leave the switch with break, so the parent class sees these messages too.
    ViewExpUnitUI::OnEvent(message, handled);
}
