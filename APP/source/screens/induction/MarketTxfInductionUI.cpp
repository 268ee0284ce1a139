/*
 * Adapts the index page to an index future: the same chart and stages, fed from the future's
 * candle list and its match stream. The institutional stage is left out, so the day candles lead
 * straight to the turning points. Messages of the future are answered here, those of the index
 * stream and candles bypass the index page, and the others go through it. RebuildBars loads the
 * day bars, and UpdateLiveBar then writes the latest match over the newest one.
 */
#include "screens/induction/MarketTxfInductionUI.h"

#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Listbox.h"
#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "data/KLineRecords.h"
#include "data/MarketListRecords.h"
#include "shell/ChartIndicators.h"
#include "shell/Countdown.h"
#include "shell/StringPreset.h"
#include "shell/TradingTime.h"
#include "stream/DravelFutureStomp.h"
#include "stream/StreamEvents.h"
#include "stream/SubscribedFuture.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenSubscriptions.h"

#include <cstdio>

namespace {

constexpr int kTxfDestinationText = 3009;
constexpr int kIntegerText = 10;
constexpr int kYearText = 11;
constexpr int kShortDateText = 106;
constexpr int kSameDayText = 107;
const char kTxfQuoteKey[] = "100001";

// The future's record while a match has arrived.
const SubscribedFuture* FutureRecord(const std::string& destination)
{
    // An empty destination means no stream was chosen, so no lookup is made.
    if (destination.empty())
        return nullptr;
    return DravelFutureStomp::FindSubscription(destination);
}

} // namespace

// While the base is being built its own SetSymbol runs, which knows only the two index codes. The
// call here then sets the future's destination.
MarketTxfInductionUI::MarketTxfInductionUI(const std::string& code)
    : MarketInductionUI(code)
{
    SetSymbol(code);
}

UI* MarketTxfInductionUI::CreateInstance() const
{
    return new MarketTxfInductionUI(symbol);
}

// The destination is the same for any code. The turning points are shared through the hub, so the
// previous owner's marks are dropped; constructing a page does this too.
void MarketTxfInductionUI::SetSymbol(const std::string& code)
{
    symbol = code;
    streamDestination = GetString(kTxfDestinationText);
    if (GameCenter* hub = Hub())
        hub->ostrelHighLowList.Clear();
}

void MarketTxfInductionUI::RunMarketStages(float seconds)
{
    GameCenter* hub = Hub();
    if (!hub)
        return;
    // Held candles start the turning points within this pass; otherwise the request goes out and
    // its reply starts them from OnEvent. The key was already set in ResetMarketLists.
    if (RunsOut(stages.dayKLine, seconds)) {
        // No institutional stage: the turning points follow the bars.
        if (hub->txfKLineLists[0].Count() > 0 && !staleLists.dayKLine)
            stages.highLow = seconds;
        else
            hub->RequestTxfDayKLine(true, GetClassName());
    }
    if (RunsOut(stages.highLow, seconds))
        RunOstrelHighLowStage(*hub);
}

bool MarketTxfInductionUI::TakeStream()
{
    if (!subscriptionId.empty() || streamDestination.empty())
        return false;
    // The future is subscribed by a quote key as well as a destination. An empty id makes the next
    // update try again.
    subscriptionId = Subscriptions().Future(kTxfQuoteKey, streamDestination);
    return !subscriptionId.empty();
}

// Without a match to read, the previous value stays, so a gap in the stream does not show as zero.
void MarketTxfInductionUI::RefreshLiveValue()
{
    const SubscribedFuture* record = FutureRecord(streamDestination);
    double price = 0, value4 = 0, bid = 0, ask = 0;
    int volume = 0, totalVolume = 0;
    std::string time;
    if (record && record->GetMatch(price, volume, totalVolume, value4, time, bid, ask))
        liveValue = price;
}

void MarketTxfInductionUI::ResetMarketLists()
{
    GameCenter* hub = Hub();
    if (!hub)
        return;
    hub->txfKLineLists[0].Clear();
    hub->ostrelHighLowList.Clear();
    {
        // The day list takes the reply of the key it names: the regular session's, "TXF".
        CS_AutoLock guard(hub->txfKLineLists[0].lock);
        hub->txfKLineLists[0].key = symbol;
    }
    CS_AutoLock guard(hub->ostrelHighLowList.lock);
    hub->ostrelHighLowList.key = symbol;
}

void MarketTxfInductionUI::OnEvent(const UiMessage& message, bool& handled)
{
    // While hidden, the page leaves its stream and its replies alone and starts afresh at the next
    // show.
    if (!IsVisible()) {
        CustomUI::OnEvent(message, handled);
        return;
    }
    const int error = static_cast<int>(message.param1);
    switch (message.id) {
    case EventFutureMessageReady:
        OnStreamUpdate(message.text);
        break;
    case EventFutureStreamError:
        // With the id gone, the next update takes the stream again.
        subscriptionId.clear();
        break;
    case EventTxfDayKLineReady:
        handled = true;
        // The turning points are named as the following stage, where the index page names its
        // institutional rows.
        AnswerDayKLineReply(error, stages.highLow, false);
        return;
    case EventIndexStreamReady:
    case EventIndexStreamError:
    case EventMarketKLineReady:
        // The index page's messages: the future's page leaves them to the base's frame.
        AnalyseInductionUI::OnEvent(message, handled);
        return;
    default:
        break;
    }
    // The stream cases above come through here as well. The index page has no case for them and
    // passes them on to the chart's own handler.
    MarketInductionUI::OnEvent(message, handled);
}

void MarketTxfInductionUI::RebuildBars()
{
    GameCenter* hub = Hub();
    // Cleared before the hub is tested, so a missing hub leaves an empty chart.
    ClearBars();
    if (!hub)
        return;
    MonthBoundaries boundaries;
    auto& candles = hub->txfKLineLists[0];
    for (int i = 0; i < candles.Count(); ++i) {
        RefPtr<GameCenter::TXFCandleData> record = candles.At(static_cast<std::size_t>(i));
        int year = 0, month = 0, day = 0;
        // A record whose date does not give all three numbers is skipped before it reaches the
        // month boundaries, which would otherwise mark a false month.
        if (!record || std::sscanf(record->text1.c_str(), "%04d%02d%02d", &year, &month, &day) != 3)
            continue;
        InductionBar bar;
        bar.date = record->text1;
        bar.label = GetString(kShortDateText, month, day);
        bar.periodLabel = boundaries.Next(year, month, GetString(kIntegerText, month), GetString(kYearText, year));
        bar.dateLabel2 = GetString(kSameDayText, year, month, day);
        bar.open = record->value1;
        bar.high = record->value2;
        bar.low = record->value3;
        bar.close = record->value4;
        // The volume panel's figure and the plain volume are both the contract count here; the
        // index page keeps trade value in the first.
        bar.volumeCopy = record->intValue1;
        bar.volume = record->intValue1;
        bars.push_back(std::move(bar));
    }
    // Today's match has to be in the bars before FinishRebuild works on them.
    UpdateLiveBar();
    FinishRebuild(ReadHighLowMarks(HighLowSource::Ostrel, symbol), liveValue);
}

bool MarketTxfInductionUI::UpdateLiveBar()
{
    // The future trades from 08:45.
    if (bars.empty() || !IsTaiwanTimeAtOrAfter(8, 45))
        return false;
    const SubscribedFuture* record = FutureRecord(streamDestination);
    if (!record)
        return false;
    double price = 0, value4 = 0, bid = 0, ask = 0;
    int volume = 0, totalVolume = 0;
    std::string time;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The match fills the time text that is then parsed. If either step fails, the bar is left as
    // it was, though FinishLiveBar still runs.
    if (record->GetMatch(price, volume, totalVolume, value4, time, bid, ask)
        && std::sscanf(time.c_str(), "%04d%02d%02d%02d%02d%02d", &year, &month, &day, &hour, &minute, &second) == 6) {
        double high = 0, low = 0;
        record->GetDayHighLow(high, low);
        // The session's first trade opens the bar: the trade's fourth value is the reference.
        OpenLiveBar(year, month, day, static_cast<float>(record->GetSessionOpen()));
        // Taken only now, because adding a bar in OpenLiveBar could move the vector's storage.
        InductionBar& last = bars.back();
        last.close = static_cast<float>(price);
        last.high = static_cast<float>(high);
        last.low = static_cast<float>(low);
        // The day's contracts so far, also as the volume the volume panel draws.
        last.volumeCopy = totalVolume;
        last.volume = totalVolume;
        // The amount carries contracts too, not money, so the three figures agree.
        last.amount = static_cast<double>(totalVolume);
    }
    FinishLiveBar();
    return true;
}

// A row outside the list keeps the present function and caption, but the list is closed and its
// button released all the same.
void MarketTxfInductionUI::SelectFunction()
{
    if (funcListBox) {
        const int row = funcListBox->GetRowIndex();
        const int count = static_cast<int>(funcListBox->GetItems().size());
        if (row >= 0 && row < count) {
            // The list leaves out functions 4 to 6: row 3 stays 3, while row 4 becomes 7 and row 5
            // becomes 8.
            upperFunction = row <= 3 ? row : row + 3;
            if (funcSelectButton)
                funcSelectButton->SetCaption(ListRowText(funcListBox, row));
        }
    }
    if (funcOpenButton)
        funcOpenButton->SetDown(false);
    ShowControl(funcListBox, false);
}

// This and the two panels below step over the index page's versions, whose labels are set to
// hundred thousands, and use the chart's own drawing.
void MarketTxfInductionUI::DrawForeignPanel(VC_Control* panel, int top, float height)
{
    AnalyseInductionUI::DrawForeignPanel(panel, top, height);
}

void MarketTxfInductionUI::DrawInvestmentPanel(VC_Control* panel, int top, float height)
{
    AnalyseInductionUI::DrawInvestmentPanel(panel, top, height);
}

void MarketTxfInductionUI::DrawDealerPanel(VC_Control* panel, int top, float height)
{
    AnalyseInductionUI::DrawDealerPanel(panel, top, height);
}
