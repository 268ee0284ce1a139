#include "screens/bigk/MarketFutureBigKUI.h"

#include "data/DataHubEvents.h"
#include "data/EstimatePreset.h"
#include "data/KLineRecords.h"
#include "data/StockListHolds.h"
#include "Plinth/base/DateTime.h"
#include "Plinth/base/TaiwanClock.h"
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
#include "shell/StringPrintf.h"
#include "shell/TradingTime.h"
#include "stream/DravelFutureStomp.h"
#include "stream/StreamEvents.h"
#include "stream/SubscribedFuture.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace {

constexpr int kKeyText = 16;
constexpr int kSecondText = 10;
constexpr int kDateText = 107;
constexpr int kHourMinuteText = 109;
constexpr int kUnauthorized = 401;
constexpr int kWaitingForTheOpenText = 1265;

// The "YYYYMMDD" of a date text that leads with the year, month and day, with or without
// separators ("YYYY/MM/DD hh:mm:ss", "YYYYMMDD").
std::string DayDigits(std::string_view text)
{
    std::string digits;
    for (const char c : text) {
        if (digits.size() == 8)
            break;
        if (c >= '0' && c <= '9')
            digits.push_back(c);
    }
    return digits;
}

} // namespace

IndicatorVariant MarketFutureBigKUI::Variant() const
{
    GameCenter* hub = MainWindowHub();
    return IndicatorVariant::BigKFuture(hub ? hub->productType : 0);
}

SubscribedFuture* MarketFutureBigKUI::FindQuoteRecord() const
{
    return streamDestination.empty() ? nullptr : DravelFutureStomp::FindSubscription(streamDestination);
}

float& MarketFutureBigKUI::PeriodCountdown(int period)
{
    return period == BigKWeek ? weekCountdown : (period == BigKMonth ? monthCountdown : dayCountdown);
}

void MarketFutureBigKUI::ResetSession(int kindArgument)
{
    const int base = SessionTextBase();
    if (c.MainLabel)
        c.MainLabel->SetCaption(GetString(base));
    symbol = GetString(base + 1);
    streamDestination = GetString(base + 2);
    secondStreamDestination = GetString(base + 5);
    kind = kindArgument;
    if (GameCenter* hub = Hub()) {
        // The minute lists are shared: a stock another page shows keeps its own.
        for (auto& list : hub->minuteKLineLists)
            StockListHolds::Clear(hub, list, symbol);
        for (auto& list : SessionKLineLists(*hub))
            ClearKeyed(list, symbol);
    }
    bars.clear();
    liveBars.clear();
    realtimeBars.clear();
    pointedBar = -1;
    pointedRealtimeBar = -1;
    ClearQuoteFigures();
    estimatedVolume = 0;
    detailsApplied = false;
    detailsRequested = false;
    minuteBarsUnread = false;
    minuteReplyCame = false;
    streamSubscriptionId.clear();
    secondStreamSubscriptionId.clear();
    detailsCountdown = 0;
    SetTickItems({});
    BuildHourLabels();
}

void MarketFutureBigKUI::BuildHourLabels()
{
    const int w = c.RealTimePanel ? c.RealTimePanel->GetWidth() : 0;
    realtimeTimeLabels.resize(5);
    for (int j = 0; j < 5; ++j) {
        AxisLabel& label = realtimeTimeLabels[static_cast<std::size_t>(j)];
        label.text = StringPrintf("%02d", 9 + j);
        label.position = static_cast<int>((static_cast<float>(j) + 0.25f) * static_cast<float>(w) / 5);
    }
}

bool MarketFutureBigKUI::IsSameSession(const KBarRecord& bar, const KBarRecord& previous) const
{
    return IsSameDaySession(bar, previous);
}

void MarketFutureBigKUI::MergeQuoteIntoBars()
{
    if (periodType == BigKMinute) {
        QuoteStamp stamp;
        if (!bars.empty() && ReadQuoteStamp(quoteTimeText, stamp) && MinutesOfButton(selectedMinuteButton) > 0
            && MergeQuoteIntoMinuteBars(MinutesOfButton(selectedMinuteButton), stamp.date, stamp.hour, stamp.minute,
                   stamp.second)
                == QuoteMerge::Gap)
            AskForMinuteBarsWithin(kGapAsk);
    } else {
        MergeFutureDayQuote(bars, CurrentQuote(), periodType, 0);
    }
    if (crosshairActive && c.ChartPanel)
        OnChartPointerMove(c.ChartPanel, pointerX, pointerY);
}

QuoteMerge MarketFutureBigKUI::MergeQuoteIntoMinuteBars(int minutes, const std::string& date, int hour, int minute, int second)
{
    // The whole stamp, with the date's year, month and day.
    QuoteStamp stamp;
    ReadQuoteStamp(date, stamp);
    stamp.hour = hour;
    stamp.minute = minute;
    stamp.second = second;
    BigKQuote quote;
    quote.last = lastPrice;
    quote.count = quoteCount;
    return MergeFutureDayMinuteQuote(bars, minutes, stamp, quote);
}

void MarketFutureBigKUI::LoadDayBars()
{
    if (GameCenter* hub = Hub())
        LoadFutureKBars(SessionKLineLists(*hub)[0], BigKDay, symbol, bars);
}

void MarketFutureBigKUI::LoadWeekBars()
{
    if (GameCenter* hub = Hub())
        LoadFutureKBars(SessionKLineLists(*hub)[1], BigKWeek, symbol, bars);
}

void MarketFutureBigKUI::LoadMonthBars()
{
    if (GameCenter* hub = Hub())
        LoadFutureKBars(SessionKLineLists(*hub)[2], BigKMonth, symbol, bars);
}

void MarketFutureBigKUI::LoadMinuteBars()
{
    GameCenter* hub = Hub();
    if (!hub)
        return;
    auto& list = hub->minuteKLineLists[static_cast<std::size_t>(MinuteListOfLength(minutePeriod))];
    const bool read = LoadFutureMinuteBars(list, symbol, minutePeriod,
        [this](const KBarRecord& bar, const KBarRecord& previous) { return IsSameSession(bar, previous); }, bars);
    if (read) {
        minuteBarsUnread = false;
    } else if (minuteBarsUnread && minuteReplyCame) {
        // A reply came and the hub's list holds another screen's series (the other session's, a
        // stock's): a reply after this page's took the list before the page read it. Asked again at
        // once: the service answers, and outside its session's hours the page asks no other time.
        AskForMinuteBarsWithin(kArmed);
    }
    minuteReplyCame = false;
}

const MarketFutureBigKUI::SessionRequests& MarketFutureBigKUI::Requests() const
{
    static const SessionRequests requests { &GameCenter::RequestTxfMinuteKLine,
        { &GameCenter::RequestTxfDayKLine, &GameCenter::RequestTxfWeekKLine, &GameCenter::RequestTxfMonthKLine },
        &GameCenter::RequestTxfDetails };
    return requests;
}

bool MarketFutureBigKUI::RequestMinuteBars(int minutes)
{
    GameCenter* hub = Hub();
    if (!hub || !(hub->*Requests().minuteKLine)(minutes, false, false, GetClassName()))
        return false;
    minuteBarsUnread = true;
    return true;
}

bool MarketFutureBigKUI::RequestKLine(int period)
{
    GameCenter* hub = Hub();
    if (!hub)
        return false;
    if (period < BigKDay || period > BigKMonth)
        return true;
    return (hub->*Requests().kLines[static_cast<std::size_t>(period - BigKDay)])(true, GetClassName());
}

bool MarketFutureBigKUI::RequestDetails()
{
    GameCenter* hub = Hub();
    return hub && (hub->*Requests().details)(false, GetClassName());
}

void MarketFutureBigKUI::SelectPeriodData(int period)
{
    StartMinutePolls(kArmed);
    dayCountdown = weekCountdown = monthCountdown = kArmed;
    if (period == BigKMinute) {
        ShowMinuteCharts();
        return;
    }
    Show(c.ChartPanel, true);
    Show(c.VolumePanel, true);
    RebuildBars();
    OnFunctionButton(c.FuncButtons[0]);
}

void MarketFutureBigKUI::DropEndedSession()
{
    // The cheap tests first: this runs every frame.
    if (c.MatchListBox && !c.MatchListBox->GetItems().empty()) {
        SubscribedFuture* record = FindQuoteRecord();
        if (record && !ShowsTicksOf(*record))
            SetTickItems({});
    }
    if (!liveBars.empty() && !ShowsSessionOf(liveBars.back().label))
        RefreshLive();
}

void MarketFutureBigKUI::UpdateSessionRequests(float seconds)
{
    // The clock may pass the morning's reset without a message of the streams.
    DropEndedSession();
    if (RunsOut(detailsCountdown, seconds) && !RequestDetails())
        detailsCountdown = refusedRetry.Refused();
    GameCenter* main = MainWindowHub();
    // The night session of the small hours is the day before's: it runs when that day traded.
    const bool dayBeforeTrades = main && minutePolls[0].Overnight()
        && main->TradesOn(TaiwanClock::NowTaiwan() - 24 * 3600);
    if (TickMinutePoll(seconds, main && main->TradesToday(), dayBeforeTrades) && !RequestMinuteBars(minutePeriod))
        AskForMinuteBarsWithin(refusedRetry.Refused()); // refused (no token yet): asked again shortly
    if (periodType >= BigKDay && periodType <= BigKMonth) {
        float& countdown = PeriodCountdown(periodType);
        if (RunsOut(countdown, seconds)) {
            GameCenter* hub = Hub();
            if (hub && HoldsRowsOf(SessionKLineLists(*hub)[static_cast<std::size_t>(periodType - 1)], symbol))
                RebuildBars();
            else if (!RequestKLine(periodType))
                countdown = refusedRetry.Refused();
        }
    }
}

bool MarketFutureBigKUI::ShowsSessionOf(const std::string& date) const
{
    GameCenter* main = MainWindowHub();
    if (!main || !main->TradesToday() || !IsTaiwanTimeAtOrAfter(8, 25))
        return true;
    // From the morning's reset the day is the new session's: the rows of an earlier day are of the
    // session that ended (the services go on sending them until the day turns at 08:30, and a
    // record holds them until the new session's first trade).
    return DayDigits(date) >= DayDigits(TaiwanNowText());
}

bool MarketFutureBigKUI::WaitsForTheOpen() const
{
    GameCenter* main = MainWindowHub();
    return main && main->TradesToday() && IsTaiwanTimeAtOrAfter(8, 25) && IsTaiwanTimeBefore(8, 45);
}

std::string MarketFutureBigKUI::EmptyRealtimeText() const
{
    return WaitsForTheOpen() ? GetString(kWaitingForTheOpenText) : BigKChartUI::EmptyRealtimeText();
}

void MarketFutureBigKUI::BuildLiveBars()
{
    liveBars.clear();
    SubscribedFuture* record
        = secondStreamDestination.empty() ? nullptr : DravelFutureStomp::FindSubscription(secondStreamDestination);
    if (!record || record->kbarRows.empty() || !ShowsSessionOf(record->kbarRows.back().date))
        return;
    BuildFutureLiveBars(record->kbarRows, liveBars);
}

void MarketFutureBigKUI::RefreshLive()
{
    if (secondStreamDestination.empty() || !DravelFutureStomp::FindSubscription(secondStreamDestination))
        return;
    BuildLiveBars();
    if (liveBars.empty()) {
        // None of the session shown (it has not traded yet): no minute of another stands in the
        // panel or its lines.
        realtimeBars.clear();
        pointedRealtimeBar = -1;
        realtimeCrosshairActive = false;
        pointedRealtimeIndex = -1;
        ClearDescriptions();
    }
    BuildRealtimeBars();
    ComputeRealtimeScale();
}

bool MarketFutureBigKUI::ShowsTicksOf(const SubscribedFuture& record) const
{
    return record.tickRows.empty() || ShowsSessionOf(record.tickRows.back().timeText.Str());
}

void MarketFutureBigKUI::RebuildTickList()
{
    RebuildTickListFrom(FindQuoteRecord());
}

void MarketFutureBigKUI::RebuildTickListFrom(SubscribedFuture* record)
{
    SetTickItems({});
    if (record) {
        record->ProcessPending();
        if (ShowsTicksOf(*record))
            SetTickItems(FutureTickItems(record->tickRows, 0));
    }
    detailsApplied = true;
    // The header and the day's figures take the session's first trade as their open now: after the
    // session no quote comes to do it.
    if (record) {
        ApplyQuote(*record);
        RefreshLive();
    }
}

void MarketFutureBigKUI::UpdateQuoteHeader()
{
    SubscribedFuture* record = FindQuoteRecord();
    if (!record)
        return;
    const float centre = realtimeCenterPrice;
    ApplyQuote(*record);
    // A new reference (the morning's reset publishes the finished session's close): the real-time
    // panel's change and axis stand against it at once, not at the next minute bar.
    if (realtimeCenterPrice != centre)
        RefreshLive();
}

void MarketFutureBigKUI::ApplyQuote(SubscribedFuture& quoteRecord)
{
    SubscribedFuture* record = &quoteRecord;
    double bull = 0, bear = 0, reference = 0;
    record->GetBullBearRefPx(bull, bear, reference);
    double price = 0, reference4 = 0, bid = 0, ask = 0;
    int volume = 0, total = 0;
    std::string time;
    record->GetMatch(price, volume, total, reference4, time, bid, ask);
    double high = 0, low = 0;
    record->GetDayHighLow(high, low);
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    std::sscanf(time.c_str(), "%04d%02d%02d%02d%02d%02d", &y, &mo, &d, &h, &mi, &s);
    realtimeCenterPrice = previousClose = static_cast<float>(reference);
    // The session's first trade: the trade text's fourth value is the reference.
    openPrice = static_cast<float>(record->GetSessionOpen());
    lastPrice = static_cast<float>(price);
    quoteCount = total;
    quoteTimeText = y > 0 ? GetString(kDateText, y, mo, d) + " " + GetString(kHourMinuteText, h, mi) + ":"
            + GetString(kSecondText, s)
                          : std::string();
    highPrice = static_cast<float>(high);
    lowPrice = static_cast<float>(low);
    estimatedVolume = 0;
    if (const EstimatePreset* estimate = EstimatePreset::Find(h, mi))
        estimatedVolume = static_cast<double>(quoteCount) * static_cast<double>(estimate->Multiple);

    if (!detailsApplied) {
        if (record->awaitingDetails) {
            if (!detailsRequested) {
                detailsCountdown = kArmed;
                detailsRequested = true;
            }
            return;
        }
        RebuildTickListFrom(record);
        if (!detailsApplied)
            return;
    }
    if (record->tradingSession == 0 || record->tradingSession == 2) {
        if (!c.MatchListBox)
            return;
        if (!ShowsTicksOf(*record)) {
            if (!c.MatchListBox->GetItems().empty())
                SetTickItems({});
            return;
        }
        const std::size_t shown = c.MatchListBox->GetItems().size() / 4;
        if (shown > record->tickRows.size()) {
            // The record began a new session: the rows shown are of the one that ended.
            SetTickItems(FutureTickItems(record->tickRows, 0));
            return;
        }
        std::vector<std::string> items = FutureTickItems(record->tickRows, shown);
        if (items.empty())
            return;
        const std::vector<std::string>& held = c.MatchListBox->GetItems();
        items.insert(items.end(), held.begin(), held.end());
        SetTickItems(std::move(items));
    }
}

void MarketFutureBigKUI::ResetChartLock()
{
    followLatestOff = false;
    crosshairActive = false;
    Show(c.LockButton, false);
    if (c.LockButton && c.RealTimePanel)
        c.LockButton->SetTop(c.RealTimePanel->GetTop() - c.LockButton->GetHeight());
    OnArrowButton(c.ArrawButtons[0]);
}

void MarketFutureBigKUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (!streamSubscriptionId.empty()) {
        UpdateSessionRequests(seconds);
    } else if (!streamDestination.empty()) {
        streamSubscriptionId = Subscriptions().Future(GetString(kKeyText, kind), streamDestination);
        if (!streamSubscriptionId.empty()) {
            UpdateQuoteHeader();
            TakeQuote();
        }
    }
    if (secondStreamSubscriptionId.empty() && !secondStreamDestination.empty()) {
        secondStreamSubscriptionId = Subscriptions().Future(GetString(kKeyText, kind + 1), secondStreamDestination);
        if (!secondStreamSubscriptionId.empty())
            RefreshLive();
    }
    if (barsReloadPending) {
        RebuildBars();
        barsReloadPending = false;
    }
    ServePointedBars();
}

StreamSource MarketFutureBigKUI::LiveSource() const
{
    return StreamSource::Future(streamDestination);
}

void MarketFutureBigKUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const int code = static_cast<int>(message.param1);
    GameCenter* hub = Hub();
    switch (message.id) {
    case EventDailyReset:
        streamSubscriptionId.clear();
        secondStreamSubscriptionId.clear();
        StartMinutePolls(kArmed);
        dayCountdown = weekCountdown = monthCountdown = kArmed;
        liveBars.clear();
        bars.clear();
        realtimeBars.clear();
        pointedBar = -1;
        pointedRealtimeBar = -1;
        // The minute the real-time cross-hair stood on went with the session.
        realtimeCrosshairActive = false;
        pointedRealtimeIndex = -1;
        SetTickItems({});
        ClearQuoteFigures();
        detailsApplied = false;
        detailsRequested = false;
        minuteBarsUnread = false;
        minuteReplyCame = false;
        detailsCountdown = 0;
        ClearDescriptions();
        break;
    case EventFutureMessageReady:
        if (!streamSubscriptionId.empty() && message.text == streamSubscriptionId) {
            UpdateQuoteHeader();
            TakeQuote();
        }
        break;
    case EventFuture3012Ready:
        if (!secondStreamSubscriptionId.empty() && message.text == secondStreamSubscriptionId) {
            RefreshLive();
            handled = true;
            return;
        }
        break;
    case EventFutureDetailsReady:
        if (!streamSubscriptionId.empty() && message.text == streamSubscriptionId) {
            RebuildTickList();
            detailsRequested = false;
            handled = true;
            return;
        }
        break;
    case EventFutureStreamError:
        secondStreamSubscriptionId.clear();
        streamSubscriptionId.clear();
        break;
    // The answers of both sessions come under the same events, and a page cannot tell its own from
    // the other session's: each page hears every accepted answer and reloads from its own list (the
    // other page's too); a refusal is reported once.
    case EventTxfMinuteKLineReady:
        if (code == 0) {
            barsReloadPending = true;
            minuteReplyCame = true;
            break;
        }
        if (code == kUnauthorized) {
            if (hub)
                hub->RenewRefusedToken(false, {});
        } else {
            // The bars are refreshed in the background: asked again quietly.
            StartMinutePolls(refusedRetry.Refused());
        }
        handled = true;
        return;
    case EventTxfDetailsReady:
        if (code == kUnauthorized) {
            if (hub)
                hub->RenewRefusedToken(true, GetClassName());
        } else {
            ShowErrorCode(code);
        }
        detailsCountdown = kDetailsPoll;
        handled = true;
        return;
    case EventTxfDayKLineReady:
    case EventTxfWeekKLineReady:
    case EventTxfMonthKLineReady:
        OnKLineAnswer(code);
        if (code == 0)
            break;
        handled = true;
        return;
    case EventAuthTokenReady:
        if (code == 0) {
            ResetChartLock();
            SelectPeriod(c.TypeButtons[static_cast<std::size_t>(std::clamp(selectedTypeButton, 0, 3))]);
        }
        break;
    default:
        break;
    }
    if (!handled)
        CustomUI::OnEvent(message, handled);
}
