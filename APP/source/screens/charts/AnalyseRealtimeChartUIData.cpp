// The intraday chart tab's data: the per-frame update with its request countdowns, the messages of
// the page frame, the streams and the data hub, the live minute from the quote, the book, the tick
// list and the detail rows with the money flow merged in.
#include "screens/charts/AnalyseRealtimeChartUI.h"
#include "screens/charts/DetailRowCells.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "data/QuoteRecords.h"
#include "Plinth/html/HtmlDocument.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/AttachedVScrollBar.h"
#include "Plinth/ui/UI_ScrollCtrl.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "shell/NumberFormat.h"
#include "shell/PriceFormat.h"
#include "shell/ShellEvents.h"
#include "shell/RunningShare.h"
#include "shell/StringPreset.h"
#include "shell/TradingTime.h"
#include "stream/MatchTick.h"
#include "stream/StreamEvents.h"
#include "stream/SubscribedFivePrice.h"
#include "stream/SubscriptionHub.h"
#include "stream/TukStockStompClient.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"
#include "ui/StockPageHost.h"
#include "ui/QuoteHours.h"
#include "ui/TickListCells.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

namespace {

constexpr int kMinuteText = 109;
constexpr int kUnauthorised = 401;
constexpr int kDayPeriod = 1;
constexpr int kDayCandleCount = 999;
constexpr float kArm = 0.001f;
constexpr float kHistoryArm = 0.01f;
constexpr int32_t kFiveMinutes = 300;
constexpr int32_t kThirtyMinutes = 1800;
// The data hub's minute-history lists by period: 1, 3, 5, 15, 30, 60.
constexpr std::size_t kFiveMinuteList = 2;
constexpr std::size_t kThirtyMinuteList = 4;
const char kEmergingMarket[] = "ES";

void AdvancePhase(float& timer, float seconds, bool wrapAtTwo)
{
    timer += seconds;
    if (wrapAtTwo ? timer >= 2 : timer > 2)
        timer -= 2;
}

} // namespace

void AnalyseRealtimeChartUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (rebuildPending) {
        LoadMinutePoints();
        UpdateFromQuote();
        ResetCursor();
        rebuildPending = false;
    }
    AdvancePhase(blinkTimer1, seconds, false);
    AdvancePhase(blinkTimer2, seconds, false);
    AdvancePhase(blinkTimer3, seconds, true);

    const std::string& code = pageFrame->GetCurrentSymbol();
    if (code.empty())
        return;
    if (bookSymbol.empty())
        TakeBookStream();
    GameCenter* hub = CurrentHub();
    if (config.lowerPanels) {
        if (CountdownExpired(detailCountdown, seconds))
            RefreshDetailRows();
        if (!minutePoints.empty() && CountdownExpired(sellBuyCountdown, seconds) && hub) {
            const auto dateDigits = [](const std::string& text) {
                return text.size() >= 10 ? text.substr(0, 4) + text.substr(5, 2) + text.substr(8, 2) : std::string();
            };
            hub->RequestSellBuyMinutes(dateDigits(minutePoints.front().timeText), dateDigits(minutePoints.back().timeText),
                code, true, false, GetClassName());
        }
    }
    if (CountdownExpired(dayKCountdown, seconds))
        RunDayCandleStep();
    if (config.emaLines && hub) {
        if (CountdownExpired(mk5Countdown, seconds)) {
            hub->RequestMinuteKLineHistory(5, code, false, false, GetClassName());
            mk5Requested = true;
        }
        if (CountdownExpired(mk30Countdown, seconds)) {
            hub->RequestMinuteKLineHistory(30, code, false, false, GetClassName());
            mk30Requested = true;
        }
    }
    if (ticksDirty) {
        ticksDirty = false;
        RebuildTickList();
    }
}

void AnalyseRealtimeChartUI::RunDayCandleStep()
{
    GameCenter* hub = CurrentHub();
    if (!hub)
        return;
    // A quote of no day (before the stock's first trade, from the reset to the open) has no previous
    // day: no levels, and nothing to ask.
    if (QuoteDay().empty()) {
        ClearDayLevels();
        cdpDay.clear();
        return;
    }
    if (DayCandlesServe(QuoteDay())) {
        ComputeCdpLevels();
    } else if (!dayCandlesAwaited) {
        dayCandlesAwaited = hub->RequestDayKLine(pageFrame->GetCurrentSymbol(), kDayCandleCount, true, false, GetClassName());
    }
}

bool AnalyseRealtimeChartUI::TakeDayCandleReply(int error, intptr_t period)
{
    dayCandlesAwaited = false;
    const bool candles = error == 0 && period == kDayPeriod;
    if (candles) {
        if (GameCenter* hub = CurrentHub()) {
            CS_AutoLock guard(hub->dayKLineList.lock);
            if (hub->dayKLineList.key == pageFrame->GetCurrentSymbol())
                dayCandlesDay = QuoteDay();
        }
    }
    return candles;
}

void AnalyseRealtimeChartUI::TakeBookStream()
{
    const std::string& code = pageFrame->GetCurrentSymbol();
    // The previous stock's book goes before this one's is taken.
    Subscriptions().ChangeSymbol(code);
    bookId = Subscriptions().BestFive(code);
    bookSymbol = code;
    RefreshBook();
}

void AnalyseRealtimeChartUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const int error = static_cast<int>(message.param1);
    for (const int refused : readingToken.TokenCame(message))
        CountdownOf(static_cast<Reading>(refused)) = kArm;
    switch (message.id) {
    case EventStockOpened:
        ResetForStock();
        break;
    case EventQuoteRefreshed:
    case EventTicksLoaded:
        UpdateFromQuote();
        break;
    case EventMinuteBarsRebuilt:
        if (message.param2 > 0) {
            const auto last = static_cast<int32_t>(message.param1);
            if (config.emaLines) {
                if (AtNewMark(last, kFiveMinutes, mk5Mark) || !mk5Requested)
                    mk5Countdown = kArm;
                if (AtNewMark(last, kThirtyMinutes, mk30Mark) || !mk30Requested)
                    mk30Countdown = kArm;
            }
            rebuildPending = true;
            if (config.lowerPanels) {
                detailCountdown = kArm;
                // The money flow comes again with each update of the running minute while its
                // panel shows; behind the big-trade panel only once a minute, for the minutes
                // before (the rows and the other tabs that read the hub's list take those).
                if (lowerPanelIndex == 1 || last != sellBuyMinute) {
                    sellBuyMinute = last;
                    sellBuyCountdown = kArm;
                }
            }
        } else {
            for (std::size_t index : { 2u, 0u }) {
                if (VC_Label* label = c.noDataLabels[index])
                    label->SetCaption(GetString(NoMinutesText()));
            }
            // The page holds no minutes now (the finished session set aside): nor does the chart.
            if (!minutePoints.empty())
                rebuildPending = true;
        }
        break;
    case EventQuoteInvalid:
        // The emerging board's chart says so on the chart only and keeps the book's text.
        if (config.lowerPanels)
            SetNoDataText(NoMinutesText());
        else if (VC_Label* label = c.noDataLabels[0])
            label->SetCaption(GetString(NoMinutesText()));
        if (FinishedSessionAside()) {
            // The header shows no trade of the finished session: nor do the book, the tick list
            // and the information line.
            book.Clear();
            ticksDirty = true;
            if (c.description) {
                c.description->documentText.clear();
                c.description->ApplyDocument(false, 0);
            }
        }
        break;
    case EventLargeTradesRebuilt:
        if (config.lowerPanels) {
            RefreshDetailRows();
            std::printf("%s: %s large trades in %zu minutes\n", GetClassName().c_str(), pageFrame->GetCurrentSymbol().c_str(),
                detailRows.size());
            std::fflush(stdout);
        }
        // A notice for every tab of the page frame: passed on.
        break;
    case EventBestFiveReady:
        // Every holder of the stream hears the notice: it is passed on.
        if (!bookId.empty() && message.text == bookId)
            RefreshBook();
        break;
    case EventBestFiveStreamError:
        bookSymbol.clear();
        break;
    case EventKLineReady:
        if (message.param2 != kDayPeriod)
            break;
        if (TakeDayCandleReply(error, message.param2))
            ComputeCdpLevels();
        TakeReadingOutcome(Reading::DayBars, error);
        handled = true;
        return;
    case EventMinuteKLineHistoryReady:
        // Only the chart's own periods: the page and the other tabs read the others.
        if (!config.emaLines || (message.param2 != 5 && message.param2 != 30))
            break;
        if (error == 0 && message.param2 == 5)
            BuildEma5Points();
        else if (error == 0)
            BuildEma30Points();
        TakeReadingOutcome(message.param2 == 5 ? Reading::FiveMinutes : Reading::ThirtyMinutes, error);
        break;
    case EventSellBuyMinutesReady:
        if (!config.lowerPanels)
            break;
        if (error == 0)
            RefreshDetailRows();
        TakeReadingOutcome(Reading::SellBuy, error);
        break;
    case EventKeyDown:
        if (config.cursorKeys && cursorOn) {
            HandleCursorKey(error);
            handled = true;
            return;
        }
        break;
    case EventDailyReset:
        ResetForNewDay();
        break;
    default:
        break;
    }
    if (!handled)
        CustomUI::OnEvent(message, handled);
}

void AnalyseRealtimeChartUI::ResetForStock()
{
    const std::string& code = pageFrame->GetCurrentSymbol();
    sellBuyMinute = -1;
    bookSymbol.clear();
    bookId.clear();
    Subscriptions().ChangeSymbol(code);
    book.Clear();
    dayKCountdown = kArm;
    cdpAH = cdpNH = cdpCDP = cdpNL = cdpAL = 0;
    cdpDay.clear();
    dayCandlesDay.clear();
    dayCandlesAwaited = false;
    minutePoints.clear();
    ClearDetailRows();
    livePoint.seconds = -1;
    detailCountdown = 0;
    ticksDirty = true;
    mk5Requested = mk30Requested = false;
    mk5Mark = mk30Mark = -1;
    readingToken.Clear();
    readingRetry.Answered();
    mk5Countdown = mk30Countdown = 0;
    ema5Points.clear();
    ema30Points.clear();
    linesDay = QuoteDay();
    if (c.detailListBox)
        c.detailListBox->SetItems({});
    m_tickCells.Clear();
    for (auto& document : cellDocuments) {
        if (document)
            document->ClearLines();
    }
    for (auto& document : netFundsDocuments) {
        if (document)
            document->ClearLines();
    }
    titlesReady = false;
    if (c.description) {
        c.description->documentText.clear();
        c.description->ApplyDocument(false, 0);
    }
    cursorOn = false;
    ShowControl(c.lockButton, false);
    SetNoDataText(kWaitingText);
    if (code.empty()) {
        // Nothing open: no axis of the stock shown before.
        ClearValueAxis();
        SetNoDataText(kNoDataText);
        return;
    }
    ShowControl(c.modeButton, true);
    UpdateFromQuote();
}

float& AnalyseRealtimeChartUI::CountdownOf(Reading reading)
{
    switch (reading) {
    case Reading::FiveMinutes:
        return mk5Countdown;
    case Reading::ThirtyMinutes:
        return mk30Countdown;
    case Reading::SellBuy:
        return sellBuyCountdown;
    case Reading::DayBars:
        break;
    }
    return dayKCountdown;
}

void AnalyseRealtimeChartUI::TakeReadingOutcome(Reading reading, int error)
{
    // The chart reads in the background of the page: a refusal is asked again quietly, the chart
    // keeping what it shows.
    if (error == 0)
        readingRetry.Answered();
    else if (error == kUnauthorised)
        readingToken.Refused(CurrentHub(), static_cast<int>(reading));
    else
        readingRetry.Arm(CountdownOf(reading));
}

void AnalyseRealtimeChartUI::ResetForNewDay()
{
    sellBuyMinute = -1;
    bookSymbol.clear();
    book.Clear();
    minutePoints.clear();
    ClearDetailRows();
    livePoint.seconds = -1;
    cursorOn = false;
    ShowControl(c.lockButton, false);
    if (c.detailListBox)
        c.detailListBox->SetItems({});
    m_tickCells.Clear();
    for (auto& document : cellDocuments) {
        if (document)
            document->ClearLines();
    }
    for (auto& document : netFundsDocuments) {
        if (document)
            document->ClearLines();
    }
    titlesReady = false;
    detailCountdown = 0;
    if (c.description) {
        c.description->documentText.clear();
        c.description->ApplyDocument(false, 0);
    }
    // With no stock open nothing is on its way: the chart says so, as one shown then does.
    if (pageFrame->GetCurrentSymbol().empty())
        SetNoDataText(kNoDataText);
    else
        SetNoDataText(IsBeforeTheOpen(QuoteHoursNow()) ? kOpenWaitText : kWaitingText);
}

int AnalyseRealtimeChartUI::NoMinutesText()
{
    return IsBeforeTheOpen(QuoteHoursNow()) ? kOpenWaitText : kNoDataText;
}

bool AnalyseRealtimeChartUI::FinishedSessionAside() const
{
    return pageFrame->quoteInvalid && QuoteHoursNow() == QuoteHours::Reset;
}

void AnalyseRealtimeChartUI::UpdateFromQuote()
{
    const StockPageHost& frame = *pageFrame;
    TakeFrameLevels();
    // A stock of the emerging board always uses the automatic range.
    if (config.automaticRangeForES && c.modeButton && !frame.GetCurrentSymbol().empty() && frame.exchange == kEmergingMarket) {
        c.modeButton->SetDown(false);
        c.modeButton->Hide();
    }
    ApplyRangeMode();
    // A quote of another day than the levels' (the first trade of a new day on a tab kept through
    // the reset, the reset's quote of no day) takes the levels of its own previous day.
    const std::string day = QuoteDay();
    if (day != cdpDay) {
        ClearDayLevels();
        if (dayKCountdown <= 0 && !dayCandlesAwaited && !frame.GetCurrentSymbol().empty())
            dayKCountdown = kArm;
    }
    // The EMA lines are the day's too: another day's go, and the day's first minutes ask for its own.
    if (day != linesDay) {
        if (!day.empty()) {
            ema5Points.clear();
            ema30Points.clear();
            mk5Requested = mk30Requested = false;
            // The marks asked for were the day before's; the first day the quote names is the
            // day of the minutes that asked.
            if (!linesDay.empty())
                mk5Mark = mk30Mark = -1;
        }
        linesDay = day;
        QuoteDayChanged();
    }

    livePoint.seconds = -1;
    if (!minutePoints.empty()) {
        const MinutePoint& last = minutePoints.back();
        const auto price = static_cast<float>(frame.lastPrice);
        if (config.liveAtQuoteMinute) {
            const int32_t mark = QuoteMinuteMark(frame.matchTime);
            if (last.seconds < config.daySeconds && mark > last.seconds) {
                livePoint = last;
                livePoint.volume = RunningShare(frame.totalVolume, last.totalVolume);
                livePoint.seconds = mark;
                livePoint.totalVolume = frame.totalVolume;
                livePoint.open = livePoint.close = livePoint.high = livePoint.low = price;
                livePoint.timeText = frame.matchTime.substr(0, 11)
                    + GetString(kMinuteText, mark / 3600 + 9, (mark / 60) % 60);
            } else if (MinutePoint& newest = minutePoints.back(); FollowLastTrade(newest, frame.matchTime, price)) {
                // The quote's minute counts the lots the page's bar of it gives, no trade the quote
                // has not shown (KeepQuoteMinuteToTotal).
                if (!frame.minuteBars.empty() && frame.minuteBars.back().seconds == newest.seconds) {
                    const int32_t lots = frame.minuteBars.back().volume;
                    newest.totalVolume = static_cast<int32_t>(
                        std::clamp<int64_t>(int64_t(newest.totalVolume) - newest.volume + lots, INT32_MIN, INT32_MAX));
                    newest.volume = lots;
                }
            }
        } else if (last.seconds < config.daySeconds) {
            // One minute after the last, at the last trade's price; the rest stays the last minute's.
            livePoint = last;
            livePoint.seconds = last.seconds + 60;
            livePoint.open = livePoint.close = livePoint.high = livePoint.low = price;
        }
        MeasureTimeAxis();
        ComputeValueRange();
        if (cursorOn)
            HitTestCursor();
    } else {
        ClearValueAxis();
    }
    ticksDirty = true;
}

void AnalyseRealtimeChartUI::RefreshBook()
{
    if (FinishedSessionAside()) {
        book.Clear();
        if (VC_Label* label = c.noDataLabels[1])
            label->SetCaption(GetString(kOpenWaitText));
        return;
    }
    if (!book.Refresh(pageFrame->GetCurrentSymbol(), false))
        return;
    if (VC_Label* label = c.noDataLabels[1])
        label->SetCaption(GetString(NoMinutesText()));
}

std::string AnalyseRealtimeChartUI::VolumeText(int32_t volume) const
{
    if (!config.volumesInShares)
        return std::to_string(volume);
    std::string text;
    FormatThousandths(volume, text);
    return text;
}

void AnalyseRealtimeChartUI::RebuildTickList()
{
    const StockPageHost& frame = *pageFrame;
    pageFrame->ConsumeRealtimeItems();
    if (!c.detailListBox)
        return;
    if (FinishedSessionAside()) {
        c.detailListBox->SetItems({});
        m_tickCells.Clear();
        return;
    }
    // Every quote takes the trades the list gained, and the rows change only for them or for
    // other rules.
    FillTickList(*c.detailListBox, frame.GetCurrentSymbol(), TickRules(), m_tickCells, true);
    GetScrollCtrl().Attach(&c.detailListBox->GetVScrollBar(), false);
}

TickCellRules AnalyseRealtimeChartUI::TickRules() const
{
    const TickCellRules rules { .reference = pageFrame->refPrice, .limitUp = pageFrame->limitUpPrice,
        .limitDown = pageFrame->limitDownPrice, .volumesInShares = config.volumesInShares,
        .bigTradeColumn = config.bigTradeColumn };
    return rules.FittedTo(c.detailListBox ? c.detailListBox->ColumnCount() : 0);
}

void AnalyseRealtimeChartUI::RefreshDetailRows()
{
    CopyDetailRows(pageFrame->largeTradeMinutes, detailRows);
    std::unordered_map<std::string, RefPtr<GameCenter::FundsNetFlowData>> flows;
    if (GameCenter* hub = CurrentHub()) {
        CS_AutoLock guard(hub->sellBuyMinuteList.lock);
        // A reply for another stock is not this stock's money flow.
        if (hub->sellBuyMinuteList.key == pageFrame->GetCurrentSymbol()) {
            for (const auto& record : hub->sellBuyMinuteList.records) {
                if (record)
                    flows.emplace(record->key, record);
            }
        }
    }
    float running = 0;
    for (DetailRow& row : detailRows) {
        if (auto found = flows.find(row.key); found != flows.end() && !row.key.empty()) {
            row.flowRate = found->second->value2;
            row.flowAmount = found->second->value1;
            running += static_cast<float>(row.flowAmount);
        }
        row.flowAmountSum = running;
    }
    ComputeDetailMaxima();
}

void AnalyseRealtimeChartUI::FillDetailList()
{
    if (cursorOn || detailRows.empty())
        return;
    FillTitleDocuments(detailRows.size() - 1);
}

void AnalyseRealtimeChartUI::HandleCursorKey(int key)
{
    constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40;
    const int count = static_cast<int>(minutePoints.size());
    switch (key) {
    case kUp:
    case kDown: {
        cursorPixelY += key == kUp ? -1 : 1;
        const int height = c.realTimePanel ? c.realTimePanel->GetHeight() : 0;
        if (c.yLabel && height > 0) {
            const double value = valueHigh - (valueHigh - valueLow) * cursorPixelY / height;
            c.yLabel->SetCaption(GetString(9, static_cast<double>(static_cast<float>(value))));
        }
        break;
    }
    case kLeft:
    case kRight:
        if (count == 0)
            break;
        // The live point (-1) counts as the last minute.
        if (cursorMinute < 0)
            cursorMinute = count - 1;
        cursorMinute = std::clamp(cursorMinute + (key == kLeft ? -1 : 1), 0, count - 1);
        BuildInfoLine();
        break;
    default:
        break;
    }
}
