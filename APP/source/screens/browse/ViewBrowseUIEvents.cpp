// The quote browser's per-frame update and events: the time axis of the opened stock, the streams of
// the stock, its book and the rows on screen (all through the screen's subscription set), the
// request countdowns, the first-quote watchdog, and the stream, reply and reset messages.
#include "screens/browse/ViewBrowseUI.h"

#include "Plinth/ui/UiMessage.h"
#include "Plinth/ui/VC_Listbox.h"
#include "data/DataHubEvents.h"
#include "data/DataSetReplies.h"
#include "data/GameCenter.h"
#include "data/KLineRecords.h"
#include "data/IndustryRecords.h"
#include "data/StockListRecords.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "shell/TradingTime.h"
#include "stream/DravelFutureStomp.h"
#include "stream/FutureMessageTarget.h"
#include "stream/DravelStock.h"
#include "stream/DravelStockStomp.h"
#include "stream/StreamEvents.h"
#include "stream/SubscriptionHub.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"

namespace {

constexpr int kLoadingText = 87;
constexpr int kNoDataText = 88;
constexpr float kArm = 0.1f;
constexpr float kMinuteKInterval = 15.0f;
constexpr float kFirstQuoteLimit = 10.0f;
constexpr int kDayKLineCount = 999;
constexpr int kDayPeriod = 1;
constexpr int kUnauthorised = 401;
constexpr int kKeyUp = 38;
constexpr int kKeyDown = 40;

// Counts the countdown down; true on the frame it runs out.
bool Expired(float& countdown, float seconds)
{
    if (countdown <= 0)
        return false;
    countdown -= seconds;
    return countdown <= 0;
}

bool TradingDay()
{
    GameCenter* hub = MainHub();
    return hub && hub->TradesToday();
}

void AdvanceBlink(float& timer, float seconds, bool wrapAtTwo)
{
    timer += seconds;
    if (wrapAtTwo ? timer >= 2 : timer > 2)
        timer -= 2;
}

} // namespace

void ViewBrowseUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    PlaceTickListBar();
    if (!timeAxisBuilt) {
        const int width = realTimePanel ? realTimePanel->GetWidth() : 0;
        const bool emerging = !stock.symbol.empty() && stock.isEmerging;
        const int hours = emerging ? 7 : 6;
        const double span = emerging ? 6.0 : 4.5;
        timeAxisLabels.clear();
        for (int i = 0; i < hours; ++i) {
            if (!emerging && i == 5)
                timeAxisLabels.push_back({ std::string(), width });
            else
                timeAxisLabels.push_back({ GetString(10, 9 + i), static_cast<int>(i * width / span) });
        }
        tradingSeconds = emerging ? 21600 : 16200;
        pixelsPerSecond = static_cast<float>(width) / static_cast<float>(tradingSeconds);
        timeAxisBuilt = true;
    }
    if (chartDirty) {
        BuildMinutePoints();
        UpdateLivePoint();
        ClearPickedPoint();
        chartDirty = false;
    }
    AdvanceBlink(blinkTimer1, seconds, false);
    AdvanceBlink(blinkTimer2, seconds, false);
    AdvanceBlink(blinkTimer3, seconds, true);

    if (!currentSymbol.empty()) {
        if (stock.streamSymbol.empty())
            SubscribeStock();
        // The requests wait for no stream: the market is the stock table's until the quote names it.
        if (!stock.exchange.empty())
            RunCountdowns(seconds);
        // The watchdog counts from the subscription it guards: a stream silent for 10 s in the
        // session is given back, with everything taken for the stock, and taken again on the next
        // frame. Outside the session a silent stream is a stock with nothing to tell until its next
        // session (suspended, not listed yet): the subscription stays and the count starts over,
        // so that it is taken again only once the session runs.
        if (!stock.streamSymbol.empty() && !stock.updated) {
            stock.streamSilence += seconds;
            if (stock.streamSilence > kFirstQuoteLimit && !SessionRuns())
                stock.streamSilence = 0;
            if (stock.streamSilence > kFirstQuoteLimit) {
                stock.streamSymbol.clear();
                ReleaseQuote(stock.symbol);
                fivePriceSubscriptionId.clear();
                for (const auto& group : groups) {
                    for (BrowseStockInfo& row : group->rows) {
                        if (row.code == stock.symbol)
                            row.streamSymbol.clear();
                        row.futuresSubscriptionId.clear();
                    }
                }
            }
        }
        if (fivePriceSubscriptionId.empty()) {
            fivePriceSubscriptionId = Subscriptions().BestFive(currentSymbol);
            UpdateFiveLevels();
        }
        if (Expired(dayKCountdown, seconds)) {
            GameCenter* hub = CurrentHub();
            if (hub && !HeldFor(hub->dayKLineList, currentSymbol, 1))
                hub->RequestDayKLine(currentSymbol, kDayKLineCount, true, false, GetClassName());
        }
        if (detailsDirty) {
            detailsDirty = false;
            BuildTickList();
        }
        if (detailsPending) {
            detailsPending = false;
            if (DravelStock* record = Subscriptions().Stock(currentSymbol)) {
                record->LoadDetailsTicks();
                detailsDirty = true;
            }
        }
    }
    FollowRowVisibility();
}

std::string ViewBrowseUI::TakeQuote(const std::string& symbol)
{
    Subscriptions().Quote(symbol);
    return DravelStockStomp::HeldId(symbol);
}

void ViewBrowseUI::ReleaseQuote(const std::string& symbol)
{
    Subscriptions().ReleaseSymbol(symbol);
}

void ViewBrowseUI::SubscribeStock()
{
    std::string id = TakeQuote(stock.symbol);
    if (id.empty())
        return;
    stock.streamSymbol = std::move(id);
    stock.streamSilence = 0;
    const DravelStock* record = Subscriptions().Stock(stock.symbol);
    if (!record || record->IsEmpty())
        return;
    stock.UpdateFromStream();
    UpdateLivePoint();
    BuildHeader();
}

void ViewBrowseUI::RunCountdowns(float seconds)
{
    GameCenter* hub = CurrentHub();
    if (!hub)
        return;
    const std::string tag = GetClassName();
    if (Expired(minuteKCountdown, seconds)) {
        // After the close the day's bars are asked for until they have come once: the bars of a
        // closed day do not change through the evening.
        if (!stock.barsRebuilt || (AfterTheClose() && !closedBarsTaken))
            hub->RequestMinuteKLine(currentSymbol, true, false, tag);
        minuteKCountdown = kMinuteKInterval;
    }
    if (Expired(sellBuyCountdown, seconds))
        hub->RequestSellBuyDetails(stock.symbol, false, tag);
    if (stock.barsRebuilt && Expired(matchDetailsCountdown, seconds))
        hub->RequestMatchDetails(currentSymbol, stock.exchange, false, tag);
    // The groups are built from the warrant list; the request is sent while the list is not this
    // stock's (a late reply for the stock shown before fills it too).
    if (Expired(warrantsCountdown, seconds) && !KeyIs(hub->warrantList, currentSymbol))
        hub->RequestWarrants(currentSymbol, tag, true);
    // Asked on opening and every minute of the session.
    if (warrantFlowPoll.Tick(seconds, TradingDay()))
        hub->RequestWarrantMoneyFlow(tag, false);
}

bool ViewBrowseUI::SessionRuns() const
{
    const bool emerging = stock.exchange == "ES";
    return NextSessionPollRound(true, TradingDay(), emerging ? 15 : 13, emerging ? 5 : 35, kFirstQuoteLimit).ask;
}

bool ViewBrowseUI::AfterTheClose() const
{
    const bool open = stock.exchange == "ES" ? IsTaiwanTimeAtOrBefore(15, 5) : IsTaiwanTimeAtOrBefore(13, 35);
    return TradingDay() && IsTaiwanTimeAtOrAfter(9, 0) && !open;
}

bool ViewBrowseUI::QuoteKeyWanted(const std::string& key, const BrowseStockInfo* except) const
{
    if (key == currentSymbol)
        return true;
    for (const auto& group : groups) {
        if (group->kind == QuoteGroup::StockFutures)
            continue;
        for (const BrowseStockInfo& row : group->rows) {
            if (&row != except && row.drawn && row.code == key)
                return true;
        }
    }
    return false;
}

void ViewBrowseUI::FollowRowVisibility()
{
    for (const auto& group : groups) {
        const bool futures = group->kind == QuoteGroup::StockFutures;
        for (BrowseStockInfo& row : group->rows) {
            if (row.drawn) {
                if (futures && row.futuresSubscriptionId.empty()) {
                    Subscriptions().Future(row.futuresKey, row.futuresDestination);
                    row.streamTaken = true;
                    if (const SubscribedFuture* record = DravelFutureStomp::FindSubscription(row.futuresDestination);
                        record && !record->IsEmpty()) {
                        row.futuresSubscriptionId = "sub-" + row.futuresKey;
                        row.UpdateFromFuture(record);
                    }
                } else if (!futures && row.streamSymbol.empty()) {
                    std::string id = TakeQuote(row.code);
                    row.streamTaken = true;
                    if (!id.empty()) {
                        row.streamSymbol = std::move(id);
                        row.UpdateFromStock(Subscriptions().Stock(row.code));
                    }
                }
            } else if (row.streamTaken) {
                row.streamTaken = false;
                if (futures) {
                    Subscriptions().ReleaseDestination(row.futuresDestination);
                    row.futuresSubscriptionId.clear();
                } else {
                    // A key the shown stock or another row on screen still uses stays taken.
                    if (!QuoteKeyWanted(row.code, &row))
                        ReleaseQuote(row.code);
                    row.streamSymbol.clear();
                }
            }
        }
    }
}

void ViewBrowseUI::OnDailyReset()
{
    fivePriceSubscriptionId.clear();
    bidLevels.clear();
    askLevels.clear();
    minutePoints.clear();
    livePoint.second = -1;
    crosshairOn = false;
    if (detailListBox)
        detailListBox->SetItems({});
    stock.streamSymbol.clear();
    for (const auto& group : groups) {
        for (BrowseStockInfo& row : group->rows) {
            row.futuresSubscriptionId.clear();
            row.streamSymbol.clear();
        }
    }
    detailsDirty = false;
    closedBarsTaken = false;
    matchDetailsCountdown = sellBuyCountdown = minuteKCountdown = kArm;
    SetNoDataCaptions(IsTaiwanTime0830To0859() ? kNoDataText : kLoadingText);
}

void ViewBrowseUI::ApplyReplyError(int code)
{
    if (code == kUnauthorised) {
        if (GameCenter* hub = CurrentHub())
            hub->RenewRefusedToken(false, {});
    } else {
        ShowErrorCode(code);
    }
}

void ViewBrowseUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const int code = static_cast<int>(message.param1);
    const bool ofStock = !stock.streamSymbol.empty() && message.text == stock.streamSymbol;
    // The replies to the browser's own requests land in the stock's hub record under its name,
    // whether or not the stock's stream is there to bring its next quote.
    const bool ofShown = !currentSymbol.empty() && message.text == "sub-" + stock.symbol;
    switch (message.id) {
    case EventQuoteInvalid:
        SetNoDataCaptions(kNoDataText);
        break;
    case EventFutureMessageReady: {
        FutureMessageTarget target(message.text);
        for (const auto& group : groups) {
            if (group->kind != QuoteGroup::StockFutures)
                continue;
            for (BrowseStockInfo& row : group->rows) {
                if (!row.futuresSubscriptionId.empty() && target.IsOf(row.futuresSubscriptionId, row.futuresDestination)) {
                    row.UpdateFromFuture(DravelFutureStomp::FindSubscription(row.futuresDestination));
                    break;
                }
            }
        }
        break;
    }
    case EventFutureStreamError:
        for (const auto& group : groups) {
            if (group->kind != QuoteGroup::StockFutures)
                continue;
            for (BrowseStockInfo& row : group->rows)
                row.futuresSubscriptionId.clear();
        }
        break;
    case EventStockStreamReady:
        for (const auto& group : groups) {
            if (group->kind == QuoteGroup::StockFutures)
                continue;
            for (BrowseStockInfo& row : group->rows) {
                if (!row.streamSymbol.empty() && row.streamSymbol == message.text) {
                    row.UpdateFromStock(Subscriptions().Stock(row.code));
                    break;
                }
            }
        }
        if (ofStock) {
            stock.UpdateFromStream();
            UpdateLivePoint();
            BuildHeader();
            if (message.param2 != 0)
                sellBuyCountdown = kArm;
        }
        break;
    case EventSellBuyStreamReady:
        // The browser asks for the stock's sell/buy itself.
        if (ofShown) {
            stock.UpdateFromStream();
            BuildHeader();
        }
        break;
    case EventMatchDetailsPending:
        if (ofShown)
            detailsPending = true;
        // Left unhandled: the other screens of the window want it too.
        return CustomUI::OnEvent(message, handled);
    case EventStockStreamError:
        // The quote pool lost its connection. What the page shows stays: the pool subscribes the
        // held quotes again, and the next update takes their ids again.
        stock.streamSymbol.clear();
        for (const auto& group : groups) {
            for (BrowseStockInfo& row : group->rows) {
                if (group->kind != QuoteGroup::StockFutures)
                    row.streamSymbol.clear();
            }
        }
        break;
    case EventMinuteKBarsReady:
        if (ofShown) {
            stock.BuildBarsFromStream();
            BuildMinutePoints();
            if (AfterTheClose())
                closedBarsTaken = true;
        }
        break;
    case EventBestFiveReady:
        // Every holder of the stream hears the notice, and the pages of other stocks theirs: it is
        // passed on.
        if (!fivePriceSubscriptionId.empty() && message.text == fivePriceSubscriptionId)
            UpdateFiveLevels();
        break;
    case EventBestFiveStreamError:
        fivePriceSubscriptionId.clear();
        break;
    case EventKLineReady:
        if (!(code == 0 && message.param2 == kDayPeriod)) {
            if (code != 0)
                ApplyReplyError(code);
            dayKCountdown = dayKRetry.Refused();
        } else {
            dayKRetry.Answered();
        }
        handled = true;
        return;
    case EventMatchReady:
        if (code == 0)
            ApplyGroupMatches();
        else
            ApplyReplyError(code);
        handled = true;
        return;
    case EventWarrantsReady:
        // The six groups are built with this reply. A refused one (a stock without warrants, an
        // ETF, is not found) still gives the groups of the stock table, without warrants; a token
        // refused asks again with the new token.
        if (code != 0)
            ApplyReplyError(code);
        BuildGroups();
        handled = true;
        return;
    case EventAuthTokenReady:
        // What was asked for without a token (just after a 401 dropped it) was never sent: the new
        // token asks again for what the page does not hold yet (the countdowns test what it holds).
        if (code == 0 && !currentSymbol.empty()) {
            warrantsCountdown = kArm;
            dayKCountdown = kArm;
        }
        break;
    case EventWarrantMoneyFlowReady:
        if (code == 0)
            ShowWarrantFlow();
        else
            ApplyReplyError(code);
        handled = true;
        return;
    case EventDailyReset:
        OnDailyReset();
        break;
    case EventKeyDown:
        if (message.param1 == kKeyUp || message.param1 == kKeyDown) {
            message.param1 == kKeyUp ? ShowPreviousStock() : ShowNextStock();
            handled = true;
            return;
        }
        break;
    default:
        break;
    }
    CustomUI::OnEvent(message, handled);
}
