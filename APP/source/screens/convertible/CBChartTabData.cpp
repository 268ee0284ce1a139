// The convertible-bond chart tab's data: the request chain from the update, the replies and the page
// frame's messages, the bars with the bond's candles and the live bar, the bond strip, the bond card
// and the info lines.
#include "screens/convertible/CBChartTab.h"

#include "Plinth/base/DateTime.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "data/ChipsRecords.h"
#include "data/ConvertibleBondPreset.h"
#include "data/ConvertibleBondRecords.h"
#include "data/DataHubEvents.h"
#include "data/DataSetReplies.h"
#include "data/FundamentalsRecords.h"
#include "data/KLineRecords.h"
#include "screens/convertible/CBBondCard.h"
#include "screens/convertible/CBInfoLines.h"
#include "shell/ChartIndicators.h"
#include "shell/IndicatorVariant.h"
#include "shell/PresetDB.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "shell/TradingTime.h"
#include "stream/DravelStock.h"
#include "stream/StreamEvents.h"
#include "stream/SubscriptionHub.h"
#include "ui/QuoteHours.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/StockInfo.h"
#include "ui/StockPageHost.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

// RunChain adds one to this and tests the stock's day candles with 31, both to skip their request
// and to let the bond's candles be asked for. The wait for a reply tests with 1 instead, so a
// stock with a short history still ends the wait.
constexpr int kHeldCandles = 30;
constexpr int kRequestCount = 999;
// Has to be above zero, because RunsOut takes a countdown at 0 as idle. It is shorter than a usual
// frame, so the next RunChain that reaches the step runs it.
constexpr float kNextFrame = 0.001f;
constexpr float kBondStepDelay = 0.1f;
// Candles taken by another stock's reply are asked for again after this pause.
constexpr float kCandlesAgainDelay = 0.5f;
constexpr int kCandlesAgainLimit = 3;
// After a new token for the bond's record the card's step runs again in five seconds, and that
// step asks for the record once more if the hub's list has none.
constexpr float kLogicTokenDelay = 5.0f;
// A step whose list does not hold the stock this long after its request is asked again, so often.
constexpr float kStallSeconds = 8.0f;
constexpr int kStallLimit = 3;
constexpr int kNoDataText = 87;
constexpr int kSlashDateText = 105;
constexpr int kShortDateText = 106;
constexpr int kLongDateText = 107;
constexpr int kIntegerText = 10;
constexpr std::size_t kDateLength = 8;
constexpr std::size_t kDayTextLength = 10;

// The six trigger rows: each label's text and the flag of the strategy record it shows.
struct TriggerFlag {
    int label;
    // A pointer to member, so one constant table serves whichever strategy record the tab holds
    // when the card is built.
    bool GameCenter::ConvertibleBondStrategy::*flag;
};
constexpr TriggerFlag kTriggers[] = {
    { 10101, &GameCenter::ConvertibleBondStrategy::flag26 }, // 10023
    { 10102, &GameCenter::ConvertibleBondStrategy::flag28 }, // 10025
    { 10103, &GameCenter::ConvertibleBondStrategy::flag30 }, // 10027
    { 10104, &GameCenter::ConvertibleBondStrategy::flag27 }, // 10024
    { 10105, &GameCenter::ConvertibleBondStrategy::flag29 }, // 10026
    { 10106, &GameCenter::ConvertibleBondStrategy::flag31 }, // 10028
};

// A countdown that runs out in this frame.
bool RunsOut(float& countdown, float seconds)
{
    // Zero or below means idle, so a countdown reports its end once and then stays silent until it
    // is set again. A step set to exactly this frame's seconds ends in the same frame: 0.016 less
    // 0.016 is 0, which counts as run out.
    if (countdown <= 0)
        return false;
    countdown -= seconds;
    return countdown <= 0;
}

// Reads one numeric field of a date: for "20240315", from 4 with length 2 gives 3. Text that is no
// number gives 0. The start must not lie beyond the end of the text, since substr throws then;
// AssembleBars checks the date's length first.
int NumberAt(const std::string& text, std::size_t from, std::size_t length)
{
    int value = 0;
    std::sscanf(text.substr(from, length).c_str(), "%d", &value);
    return value;
}

} // namespace

// A rebuild requested by the card's step in RunChain is done here one frame later, before the
// chain runs again. The bond's candles are timed from that rebuild because they are merged into
// bars that must already exist.
void CBChartTab::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (!bound)
        return;
    UpdateStripArrows();
    if (rebuildPending) {
        RebuildChart();
        // Counted down from this same call on: at 0.016 seconds a frame the 0.1 runs out in the
        // seventh.
        chain.bondK = kBondStepDelay;
        rebuildPending = false;
    }
    if (!Symbol().empty())
        RunChain(seconds);
    // The index is checked against the present bars, as a rebuild just above may have left fewer
    // of them. The first bar has no previous one, so the info lines get a null pointer for it. The
    // pick is dropped afterwards even when it was out of range.
    if (cursorBar >= 0 && cursorBar < static_cast<int>(bars.size())) {
        const std::size_t index = static_cast<std::size_t>(cursorBar);
        BuildInfoLines(bars[index], index > 0 ? &bars[index - 1] : nullptr);
    }
    cursorBar = -1;
}

// Moves the chain one frame on: day candles, institutional rows, indicator rows, card, then the
// rebuild. A step whose list is held sets the next countdown to this frame's seconds, and as the
// steps stand below in chain order, the next one runs in the same call. With the three lists held,
// one call goes from the candles to the card. Reordering the blocks would cost a frame for each
// step.
void CBChartTab::RunChain(float seconds)
{
    GameCenter* hub = Hub();
    if (!hub)
        return;
    const std::string symbol = Symbol();
    listHold.Set(hub, symbol, pageFrame);
    const std::string tag = GetClassName();
    const bool candlesHeld = HeldFor(hub->dayKLineList, symbol, kHeldCandles + 1);
    using Awaited = Chain::Awaited;
    // A reply's message can be taken by another screen on the way: the awaited list holding the
    // stock's rows is reply enough (not after the daily reset, while it holds the day before's).
    switch (chain.reloadDue ? Awaited::None : chain.awaited) {
    case Awaited::DayK:
        if (HeldFor(hub->dayKLineList, symbol, 1))
            chain.corporate = kNextFrame;
        break;
    case Awaited::Corporate:
        if (HeldFor(hub->corporateLists[0], symbol, 1))
            chain.indicator = kNextFrame;
        break;
    case Awaited::Indicator:
        if (HeldFor(hub->indicatorList, symbol, 1))
            chain.bondSummary = kNextFrame;
        break;
    case Awaited::None:
        break;
    }
    // The stall count is shared by the three awaited steps and goes back to zero only when the
    // whole chain is reset. A step that never gets its rows is thus asked at first and then again
    // after about 8, 16 and 24 seconds; after that the chain stays waiting for a reply or a reset.
    if (chain.awaited != Awaited::None) {
        chain.awaitedFor += seconds;
        if (chain.awaitedFor >= kStallSeconds && chain.stalls < kStallLimit) {
            ++chain.stalls;
            float& step = chain.awaited == Awaited::DayK ? chain.dayK
                : chain.awaited == Awaited::Corporate     ? chain.corporate
                                                          : chain.indicator;
            step = kNextFrame;
            chain.awaited = Awaited::None;
        }
    }
    // Only a request that was sent makes its step the awaited one and restarts the stall clock.
    // Each step clears the awaited mark before calling this, so an unsent request leaves nothing
    // awaited.
    const auto ask = [&](bool sent, Awaited step) {
        if (sent) {
            chain.awaited = step;
            chain.awaitedFor = 0;
        }
    };
    if (RunsOut(chain.dayK, seconds)) {
        chain.awaited = Awaited::None;
        if (candlesHeld && !chain.reloadDue)
            chain.corporate = seconds;
        else
            ask(hub->RequestDayKLine(symbol, kRequestCount, true, false, tag), Awaited::DayK);
    }
    // The countdown is tested first, so it is used up even when the candles are not held. The
    // request is then left out until something sets the countdown again, such as the next rebuild.
    if (RunsOut(chain.bondK, seconds) && candlesHeld)
        chain.bondKAwaited = hub->RequestSecondDayKLine(bondCode, kRequestCount, true, tag);
    if (RunsOut(chain.corporate, seconds)) {
        chain.awaited = Awaited::None;
        if (!chain.reloadDue && HeldFor(hub->corporateLists[0], symbol, 1))
            chain.indicator = seconds;
        else
            ask(hub->RequestCorporateData(symbol, kRequestCount, false, true, tag), Awaited::Corporate);
    }
    if (RunsOut(chain.indicator, seconds)) {
        chain.awaited = Awaited::None;
        if (!chain.reloadDue && HeldFor(hub->indicatorList, symbol, 1))
            chain.bondSummary = seconds;
        else
            ask(hub->RequestIndicatorData(symbol, kRequestCount, true, tag), Awaited::Indicator);
    }
    if (RunsOut(chain.bondSummary, seconds)) {
        chain.awaited = Awaited::None;
        // The flag is read before it is cleared: after a daily reset the record in the hub's list
        // is passed over and asked for anew. Clearing it here ends the reload, so later steps may
        // use held lists again.
        const bool reload = chain.reloadDue;
        chain.reloadDue = false;
        listsTaken.Take();
        if (m_induction && !bondCode.empty()) {
            // Emptied before the record is looked up, so the rows of an earlier record do not stay
            // beside a card that is still awaited. BuildBondCard fills them again once there is a
            // record.
            triggerListBox->SetItems({});
            bondStrategy = reload ? nullptr : hub->cbStrategyList.FindByKey(bondCode);
            if (bondStrategy) {
                BuildBondCard();
            } else {
                // The card and its trigger rows are the record's: none stands while it is awaited.
                ClearHtmlViewer(cardViewer);
                chain.logicAwaited = hub->RequestCbLogic(bondCode, tag, true);
            }
        } else if (!m_induction) {
            BuildBondCard();
        }
        rebuildPending = true;
    }
    // The retry after a refusal runs only while it is still needed: a record that arrived in the
    // meantime, or a bond code that was cleared, lets the countdown end without a request.
    if (RunsOut(chain.logic, seconds) && m_induction && !bondCode.empty() && !bondStrategy)
        chain.logicAwaited = hub->RequestCbLogic(bondCode, tag, true);
    // An empty subscription with a bond code set is the sign to subscribe. Code elsewhere that
    // clears the subscription thereby gets the stream asked for again by the next update, with no
    // call of its own.
    if (bondSubscription.empty() && !bondCode.empty()) {
        bondSubscription = Subscriptions().BondQuote(bondCode);
        streamedBond = bondCode;
        // The order matters: the card takes the bond's quote from the stream into the quote
        // fields, the live bar copies those fields into the newest bar, and the info line prints
        // that bar.
        BuildBondCard();
        UpdateLiveBar();
        RefreshInfoLine();
    }
}

void CBChartTab::OnStreamLookTurned()
{
    // The card's bond price and the newest day's bond close and volume say when the bond's stream
    // goes away or comes back, without a new quote.
    BuildBondCard();
    UpdateLiveBar();
    RefreshInfoLine();
}

// A hidden tab, or one whose controls were not bound, handles no message. The data replies return
// from their cases, while the page and stream messages break out and go on to CustomUI.
void CBChartTab::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible() || !bound)
        return;
    const int error = static_cast<int>(message.param1);
    GameCenter* hub = Hub();
    // The market-data replies: the next step on success, once: the reply of the step the chain
    // awaits moves it on unless the step's list already did (a reply taken then would ask the next
    // step's data a second time, and every step after it); a refused token is dropped (or renewed)
    // without a word, any other failure is shown, and the chain's own step refused is asked again at
    // the pace of refusals (the first of a run told).
    using Awaited = Chain::Awaited;
    // Fresh is asked before Arm: only the first refusal of a run shows the error, while each
    // refusal sets the step's countdown for another try. Answered, called on a success, ends the
    // run.
    const auto refused = [&](RetryPause& pause, float& countdown) {
        if (pause.Fresh())
            ShowErrorCode(error);
        pause.Arm(countdown);
    };
    const auto marketReply = [&](float* next, Awaited step, bool renewToken, float* own) {
        handled = true;
        if (error == 0) {
            // If the list check in RunChain already moved the chain on, the awaited step is no
            // longer this one and the reply changes nothing. Without the comparison the next
            // step's data would be requested twice.
            if (next && chain.awaited == step) {
                chain.awaited = Awaited::None;
                *next = kNextFrame;
                chain.stepPause.Answered();
            }
        } else if (error == 401) {
            if (!hub)
                return;
            hub->RenewRefusedToken(renewToken, {});
        } else if (own && step != Awaited::None && chain.awaited == step) {
            chain.awaited = Awaited::None;
            refused(chain.stepPause, *own);
        } else {
            ShowErrorCode(error);
        }
    };
    switch (message.id) {
    case EventDailyReset:
        // The chain is cleared before the two fields are set, since the assignment would wipe
        // them. The reload flag then keeps each step from accepting the lists that are still held.
        chain = {};
        chain.dayK = kNextFrame;
        chain.reloadDue = true;
        if (!m_induction)
            bondSubscription.clear();
        break;
    case EventStockOpened:
        ResetForStock();
        break;
    case EventStockUnchanged:
        // The same stock was opened again: the bars and the bond code stay, and held lists let the
        // chain pass quickly to the card. The card's record is dropped so that it is looked up
        // anew.
        chain = {};
        chain.dayK = kNextFrame;
        bondStrategy = nullptr;
        if (!m_induction)
            bondPreset = nullptr;
        break;
    case EventQuoteRefreshed:
    case EventTicksLoaded:
        UpdateLiveBar();
        RefreshInfoLine();
        break;
    case EventStockStreamReady:
        if (!m_induction && !bondSubscription.empty() && message.text == bondSubscription) {
            BuildBondCard();
            UpdateLiveBar();
            RefreshInfoLine();
        }
        break;
    case EventStockStreamError:
        if (!m_induction)
            bondSubscription.clear();
        break;
    case EventAuthTokenReady:
        // A failed token is the hub's to ask again: it raises no box.
        if (error == 0) {
            chain.dayK = kNextFrame;
            // Both later steps are made idle, so the chain restarted at the candles does not run
            // beside a countdown left from before the token was renewed.
            chain.indicator = chain.corporate = 0;
        }
        break;
    case EventKLineReady:
        marketReply(&chain.corporate, Awaited::DayK, false, &chain.dayK);
        return;
    case EventSecondKLineReady:
        // A failed reply to the tab's own request is retried at its own pace, apart from the
        // chain's steps. A refused token is left to the common handling below, which renews it.
        if (error != 0 && error != 401 && chain.bondKAwaited) {
            handled = true;
            chain.bondKAwaited = false;
            refused(chain.bondKPause, chain.bondK);
            return;
        }
        marketReply(nullptr, Awaited::None, false, nullptr);
        if (error == 0) {
            chain.bondKAwaited = false;
            chain.bondKPause.Answered();
            // A successful reply may belong to another screen's request; the merge compares the
            // list's key with the bond code and leaves the bars alone when they differ.
            MergeBondCandles();
            RefreshInfoLine();
        }
        return;
    case EventCorporateDataReady:
        marketReply(&chain.indicator, Awaited::Corporate, false, &chain.corporate);
        return;
    case EventIndicatorDataReady:
        marketReply(&chain.bondSummary, Awaited::Indicator, true, &chain.indicator);
        return;
    case EventCbLogicTokenReady:
        if (error == 0)
            chain.bondSummary = kLogicTokenDelay;
        break;
    case EventCbLogicReady:
        if (!m_induction)
            break;
        handled = true;
        if (error == 0) {
            if (hub) {
                // The hub keeps one record: the reply is this tab's only while it names the bond.
                CS_AutoLock guard(hub->sharedLock);
                // The record is copied under the hub's lock, so the card can be built after the
                // lock is released even if the hub replaces its own record. A reply for another
                // bond leaves the wait standing.
                if (hub->cbStrategy && hub->cbStrategy->key == bondCode && !bondCode.empty())
                    bondStrategy = RefPtr<GameCenter::ConvertibleBondStrategy>::Adopt(
                        new GameCenter::ConvertibleBondStrategy(*hub->cbStrategy));
            }
            if (bondStrategy) {
                chain.logicAwaited = false;
                chain.logicPause.Answered();
                BuildBondCard();
            }
        } else if (error == 401) {
            // The record's service has its own token. Its arrival comes back as
            // EventCbLogicTokenReady, which sets the card's step, and that step repeats the
            // request.
            if (hub)
                hub->RequestCbLogicAuth(GetClassName());
        } else if (chain.logicAwaited) {
            chain.logicAwaited = false;
            refused(chain.logicPause, chain.logic);
        } else {
            ShowErrorCode(error);
        }
        return;
    default:
        break;
    }
    CustomUI::OnEvent(message, handled);
}

// Hiding gives up the bond's stream and the hold on the stock's lists. Showing starts from
// nothing: bars, bond, quote values and picks are cleared and the chain begins at the day candles,
// going fast through the lists the hub still has.
void CBChartTab::OnShow(bool shown)
{
    CustomUI::OnShow(shown);
    if (!shown) {
        ReleaseBondStream();
        bondSubscription.clear();
        listHold.Reset();
        return;
    }
    if (!bound)
        return;
    scrollBar0->SetPageSize(chartPanel->GetWidth() / 10);
    for (VC_HTMLViewer* viewer : descriptionViewers)
        ClearHtmlViewer(viewer);
    bars.clear();
    if (triggerListBox)
        triggerListBox->SetItems({});
    if (!m_induction)
        window.Rebuild(0, GetDefaultBarCount(), false);
    bondCode.clear();
    ReleaseBondStream();
    bondSubscription.clear();
    if (!m_induction && pageFrame && pageFrame->GetOpenedStock())
        BuildBondItems();
    rebuildPending = cursorActive = scrollHeld = false;
    // The bond candles' countdown is carried over the reset of the chain; the rest of the chain
    // starts anew.
    const float bondK = chain.bondK;
    chain = {};
    chain.dayK = kNextFrame;
    chain.bondK = bondK;
    // Hidden through a daily reset, the tab missed its message: the lists it took are the day before's.
    chain.reloadDue = listsTaken.ResetSince();
    cursorBar = -1;
    cursorIndex = -1;
    bondStrategy = nullptr;
    bondPreset = nullptr;
    bondQuoteOpen = bondQuoteHigh = bondQuoteLow = bondQuotePrice = 0;
    bondQuoteVolume = 0;
    ClearHtmlViewer(cardViewer);
    if (m_induction) {
        noDataLabel->SetCaption(GetString(kNoDataText));
        ApplyLayoutMode();
    }
    SelectLowerFunction(funcButtons[static_cast<std::size_t>(FindFunctionButton(lowerFunction))]);
}

// Drops what belongs to the previous stock before the chain starts for the new one. The quote
// values must go too: UpdateLiveBar copies them into the newest bar while the bond price is above
// zero, so the old bond's price would otherwise appear in the new stock's chart.
void CBChartTab::ResetForStock()
{
    for (VC_HTMLViewer* viewer : descriptionViewers)
        ClearHtmlViewer(viewer);
    bars.clear();
    if (triggerListBox)
        triggerListBox->SetItems({});
    bondStrategy = nullptr;
    chain = {};
    chain.dayK = kNextFrame;
    scrollHeld = rebuildPending = cursorActive = false;
    cursorBar = -1;
    cursorIndex = -1;
    bondQuoteOpen = bondQuoteHigh = bondQuoteLow = bondQuotePrice = 0;
    bondQuoteVolume = 0;
    ClearHtmlViewer(cardViewer);
    // The previous stock's bond stream goes with it.
    ReleaseBondStream();
    bondPreset = nullptr;
    if (m_induction && noDataLabel)
        noDataLabel->SetCaption(GetString(kNoDataText));
    bondCode.clear();
    bondSubscription.clear();
    if (m_induction)
        ApplyLayoutMode();
    else if (pageFrame && pageFrame->GetOpenedStock())
        BuildBondItems();
}

// Works from the code noted at subscribing, not from the current bond code, which may already have
// changed. The note is cleared afterwards, so a second call does nothing and each subscription is
// released once.
void CBChartTab::ReleaseBondStream()
{
    if (!streamedBond.empty())
        Subscriptions().ReleaseSymbol(streamedBond);
    streamedBond.clear();
}

// Builds the bars from the hub's lists, then what depends on them in turn: indicators, window, bar
// width, scroll bar and scales. With no bars it stops early and leaves the window and scales as
// they were.
void CBChartTab::RebuildChart()
{
    const bool assembled = AssembleBars();
    if (bars.empty())
        return;
    if (assembled) {
        ComputeChartIndicators(bars, IndicatorVariant::ConvertibleBond());
        RefreshInfoLine();
    }
    window.Rebuild(static_cast<int>(bars.size()), GetDefaultBarCount(), scrollHeld);
    SetBarWidthFromChart();
    SyncScrollBar();
    ComputeChartScales();
    SelectLowerFunction(funcButtons[static_cast<std::size_t>(FindFunctionButton(lowerFunction))]);
    std::printf("%s: %s with %zu bars, bond %s\n", GetClassName().c_str(), Symbol().c_str(), bars.size(),
        bondCode.empty() ? "none" : bondCode.c_str());
    std::fflush(stdout);
}

// Joins three hub lists by date: each day candle gives a bar, and the institutional and indicator
// rows are found by the candle's date. True means a hub was there, not that bars exist: with
// another stock's candles the result is true and the bars are empty, which RebuildChart checks for
// itself.
bool CBChartTab::AssembleBars()
{
    bars.clear();
    GameCenter* hub = Hub();
    if (!hub)
        return false;
    const std::string symbol = Symbol();
    auto& candles = hub->dayKLineList;
    // Lists of another stock (a late reply, a stock changed meanwhile, another screen's request
    // since) are not this one's: the chain asks for the stock's candles again.
    if (!KeyIs(candles, symbol)) {
        if (!symbol.empty() && chain.candlesAgain < kCandlesAgainLimit) {
            ++chain.candlesAgain;
            chain.dayK = kCandlesAgainDelay;
        }
        return true;
    }
    const bool ownCorporate = KeyIs(hub->corporateLists[0], symbol);
    const bool ownIndicators = KeyIs(hub->indicatorList, symbol);
    for (int i = 0; i < candles.Count(); ++i) {
        RefPtr<GameCenter::CandleChartData> record = candles.At(static_cast<std::size_t>(i));
        // The date must have its eight digits before it is cut into year, month and day; a shorter
        // one gives no bar.
        if (!record || record->date.size() < kDateLength)
            continue;
        const int year = NumberAt(record->date, 0, 4);
        const int month = NumberAt(record->date, 4, 2);
        const int day = NumberAt(record->date, 6, 2);
        CBBarRecord bar;
        bar.date = record->date;
        bar.label = GetString(kShortDateText, month, day);
        if (m_induction) {
            // The two tabs keep different texts in dateLabel2, and UpdateLiveBar builds today's
            // text with the same choice to find out whether the newest bar is today's. Change both
            // places together.
            bar.dateLabel = GetString(kLongDateText, year, month, day);
            bar.dateLabel2 = GetString(kSlashDateText, year, month, day);
        } else {
            bar.dateLabel = record->date.substr(0, 4) + "-" + record->date.substr(4, 2) + "-" + record->date.substr(6, 2);
            bar.dateLabel2 = GetString(kLongDateText, year, month, day);
        }
        bar.open = record->open;
        bar.close = record->close;
        bar.high = record->high;
        bar.low = record->low;
        bar.volumeCopy = record->volume;
        bar.volume = record->volume;
        bar.amount = record->amount * 1000000.0;
        bar.candleValue1 = record->value5;
        bar.candleValue2 = record->value6;
        bar.costWeight[2] = record->intValue1;
        // A day's institutional figures come after its close: a day without its row has none.
        bar.hasChips = false;
        if (RefPtr<GameCenter::CorporateData> row = ownCorporate ? hub->corporateLists[0].FindByKey(record->date) : nullptr) {
            bar.hasChips = true;
            bar.chipsValue = row->column36;
            bar.costWeight[0] = row->column3;
            bar.costWeight[1] = row->column10;
            bar.chips[1] = row->mainforceTotal;
            bar.chips[2] = row->foreign;
            bar.chips[3] = row->investment;
            bar.chips[4] = row->selfEmploy;
            bar.chips[5] = row->selfHedging;
            if (m_induction) {
                bar.chips[6] = static_cast<int32_t>(row->column36);
                bar.chips[7] = row->column31;
            } else {
                bar.derivedChipsValue = row->column47 + row->column29 - row->column49;
            }
        }
        if (RefPtr<GameCenter::IndicatorData> row = ownIndicators ? hub->indicatorList.FindByKey(record->date) : nullptr)
            bar.screenValue3 = row->column6;
        bars.push_back(std::move(bar));
    }
    LabelMonthsAndYears(bars);
    UpdateLiveBar();
    return true;
}

// Needs the bars to exist and the hub's second candle list to be this bond's; otherwise nothing
// changes. The live quote is laid over the merged candles afterwards, so today's bond values are
// the newest ones.
void CBChartTab::MergeBondCandles()
{
    GameCenter* hub = Hub();
    if (!hub || bondCode.empty() || !KeyIs(hub->secondDayKLineList, bondCode))
        return;
    std::vector<CBBondCandle> candles;
    auto& list = hub->secondDayKLineList;
    for (int i = 0; i < list.Count(); ++i) {
        if (RefPtr<GameCenter::CandleChartData> candle = list.At(static_cast<std::size_t>(i)))
            candles.push_back({ candle->date, candle->open, candle->close, candle->high, candle->low, candle->volume });
    }
    ::MergeBondCandles(bars, candles);
    UpdateLiveBar();
    // UpdateLiveBar can return before it reaches the scales, as on the signal tab before nine, so
    // they are computed here for the merged bond prices in any case.
    ComputeChartScales();
    std::printf("%s: bond %s with %zu candles\n", GetClassName().c_str(), bondCode.c_str(), candles.size());
    std::fflush(stdout);
}

// Brings the newest bar up to the stock's last trade, adding a bar when the day has none yet.
// Before nine Taiwan time no trade is read: the signal tab stops there, while the analysis tab
// still renews its scales.
void CBChartTab::UpdateLiveBar()
{
    if (bars.empty())
        return;
    if (IsTaiwanTimeAtOrAfter(9, 0)) {
        const std::string symbol = Symbol();
        double price = 0, reference = 0, open = 0, bid = 0, ask = 0, high = 0, low = 0;
        int volume = 0, totalVolume = 0;
        std::string time;
        bool live = false;
        if (!symbol.empty()) {
            SubscriptionHub& streams = SubscriptionHub::Instance();
            // The stream's values are copied into locals under the lock, and the bars are changed
            // only after it is released.
            CS_AutoLock guard(streams.Lock());
            const DravelStock& record = streams.GetOrCreateStock(symbol);
            live = !record.IsEmpty() && record.todayMatch && !record.preOpenMatch
                && record.GetLastTick(price, volume, totalVolume, reference, time, bid, ask);
            if (live && !record.GetDayHighLow(high, low))
                high = low = price;
            // The day's first trade: the trade's fourth value is the reference, not the open.
            open = record.GetDayOpen();
        }
        int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
        // Three fields read are enough, as only the date is used; a time of day that is absent or
        // unreadable does no harm.
        if (live && std::sscanf(time.c_str(), "%04d/%02d/%02d %02d:%02d:%02d", &year, &month, &day, &hour, &minute, &second) >= 3) {
            const std::string today = GetString(m_induction ? kSlashDateText : kLongDateText, year, month, day);
            const std::string longDate = m_induction
                ? GetString(kLongDateText, year, month, day)
                : GetString(kIntegerText, year) + "-" + GetString(kIntegerText, month) + "-" + GetString(kIntegerText, day);
            // Only a new day adds a bar, and only then is the open taken from the stream; a bar
            // already made from today's candle keeps its open. If the two texts were built
            // differently, each update would add another bar for the same day.
            if (bars.back().dateLabel2.substr(0, kDayTextLength) != today.substr(0, kDayTextLength)) {
                CBBarRecord bar;
                bar.open = static_cast<float>(open);
                // Today's institutional row comes after the close.
                bar.hasChips = false;
                bars.push_back(std::move(bar));
            }
            CBBarRecord& newest = bars.back();
            newest.label = GetString(kShortDateText, month, day);
            newest.dateLabel2 = today;
            newest.dateLabel = longDate;
            newest.close = static_cast<float>(price);
            newest.high = static_cast<float>(high);
            newest.low = static_cast<float>(low);
            newest.volume = totalVolume;
            newest.bondOld = false;
            // BuildBondCard sets this price to zero while the bond has no valid trade, and the bar
            // then keeps the bond values it has.
            if (bondQuotePrice > 0) {
                // The day's candle from the bond's K-lines holds its first trade; the quote knows the
                // open only once the day's trades are loaded, the latest price until then.
                if (!(newest.bondOpen > 0))
                    newest.bondOpen = static_cast<float>(bondQuoteOpen);
                newest.bondClose = static_cast<float>(bondQuotePrice);
                newest.bondHigh = static_cast<float>(bondQuoteHigh);
                newest.bondLow = static_cast<float>(bondQuoteLow);
                newest.bondVolume = bondQuoteVolume;
                newest.bondOld = !bondSubscription.empty() && Looks().Old(StreamSource::Quote(bondCode));
            }
            // A bar was added or the bars were reassembled. The window is refitted with its
            // present number of visible bars, so a new day does not change the zoom.
            if (window.BarCount() != static_cast<int>(bars.size())) {
                window.Rebuild(static_cast<int>(bars.size()), window.Visible(), scrollHeld);
                SyncScrollBar();
            }
        }
        RecomputeLastChartBar(bars, IndicatorVariant::ConvertibleBond());
    } else if (m_induction) {
        return;
    }
    ComputeChartScales();
    // The crosshair is applied again at its last position, since the bars and scales under it may
    // have changed.
    if (cursorActive)
        OnChartMouseMove(static_cast<int>(cursorX), static_cast<int>(cursorY));
}

void CBChartTab::RefreshInfoLine()
{
    if (bars.empty())
        return;
    // New quotes must not replace the lines of an older bar under the cursor. With 240 bars and
    // the window at 180, cursor index 59 is bar 239, the newest, and is refreshed; index 58 is
    // left alone.
    if (cursorActive && window.Position() + cursorIndex != static_cast<int>(bars.size()) - 1)
        return;
    BuildInfoLines(bars.back(), bars.size() > 1 ? &bars[bars.size() - 2] : nullptr);
}

// Lays the tabs from the strip's right edge to the left: a strip of 600 with tabs of 80 gives x
// 520, then 440. Skipped bonds do not add to the sum, so they leave no gap.
void CBChartTab::BuildBondItems()
{
    bondItems.clear();
    const std::string symbol = Symbol();
    const int tabWidth = groupButton ? groupButton->GetWidth() : 0;
    const int stripWidth = groupPanel ? groupPanel->GetWidth() : 0;
    int sum = 0;
    std::tm now {};
    GetTaiwanLocalTime(now);
    PresetDB& table = GetConvertibleBondTable();
    PresetDB::Cursor cursor;
    // The symbol's text is passed as a raw pointer and the later calls get only the cursor, so the
    // string must stay alive and unchanged until the loop ends.
    for (BasePreset* record = table.FindFirstFrom(&ConvertibleBondPreset::MatchStockId,
             reinterpret_cast<intptr_t>(symbol.c_str()), cursor);
         record; record = table.FindNextFrom(cursor)) {
        const auto* bond = dynamic_cast<const ConvertibleBondPreset*>(record);
        if (!bond)
            continue;
        if (m_induction && bond->expiryDate.size() > 9) {
            std::tm expiry {};
            if (!ExtractDateTime(bond->expiryDate, expiry).empty() || expiry.tm_year > 0) {
                if (DiffTime(now, expiry) > 0)
                    continue;
            }
        }
        bondItems.push_back({ stripWidth - tabWidth - sum, tabWidth, bond->name, bond->cbId, false });
        sum += tabWidth;
    }
    bondCode = OpenedBondCode();
    for (CBListItem& item : bondItems)
        item.selected = item.code == bondCode;
}

// Also the place where the bond's quote fields are read from the stream, so it has to run before
// UpdateLiveBar when the stream changes. The signal tab returns at once without its strategy
// record, which the trigger rows below dereference, and then leaves the quote fields as they are.
void CBChartTab::BuildBondCard()
{
    if (m_induction && !bondStrategy)
        return;
    CBCardQuote quote;
    quote.bondOld = !bondSubscription.empty() && Looks().Old(StreamSource::Quote(bondCode));
    if (DravelStock* record = bondSubscription.empty() ? nullptr : Subscriptions().Stock(bondCode)) {
        double high = 0, low = 0, price = 0, reference = 0, open = 0, bid = 0, ask = 0;
        int volume = 0, totalVolume = 0;
        std::string time;
        bool quoted = false;
        int session = 0;
        bool regular = false;
        {
            CS_AutoLock guard(SubscriptionHub::Instance().Lock());
            if (!record->IsEmpty()) {
                record->GetDayHighLow(high, low);
                quoted = record->GetMatch(price, volume, totalVolume, reference, time, bid, ask);
                open = record->GetDayOpen();
                session = record->tradingSession;
                regular = record->todayMatch && !record->preOpenMatch && !record->closingCallMatch;
            }
        }
        if (quoted) {
            // Out of its trading the bond's price is gone at the reset before the open and, during
            // the session, until it trades regularly; otherwise its last trade stands.
            const QuoteHours hours = session == 1 ? QuoteHoursNow() : QuoteHours::Closed;
            // During continuous trading a price without a regular match counts as none and becomes
            // 0; the open, high, low and volume are still taken. A bond in another session than 1
            // is treated as closed, so its last price stays.
            if (hours == QuoteHours::Reset || (hours == QuoteHours::Continuous && !regular) || price <= 0)
                price = 0;
            bondQuoteOpen = open;
            bondQuoteHigh = high;
            bondQuoteLow = low;
            bondQuotePrice = price;
            bondQuoteVolume = totalVolume;
            quote.bondPrice = price;
            quote.bondAsk = ask;
        }
    }
    if (m_induction && triggerListBox) {
        std::vector<std::string> rows;
        for (const TriggerFlag& trigger : kTriggers) {
            rows.push_back(GetString(trigger.label));
            // Two strings for each row, the label and then Y or N, so the six triggers give twelve
            // in the table's order.
            rows.push_back((*bondStrategy).*(trigger.flag) ? "Y" : "N");
        }
        triggerListBox->SetItems(std::move(rows));
    }
    BasePreset* found = GetConvertibleBondTable().FindByKey(bondCode);
    const auto* bond = dynamic_cast<const ConvertibleBondPreset*>(found);
    if (!bond)
        return;
    if (!m_induction)
        bondPreset = RefPtr<BasePreset>(found);
    if (pageFrame) {
        quote.stockPrice = pageFrame->lastPrice;
        quote.referencePrice = pageFrame->refPrice;
    }
    if (m_induction) {
        cardViewer->documentText = InductionBondCard(*bond, quote);
    } else {
        // The lecturer's record of the bond, when the hub holds the lecturer's list, gives the card
        // its conversion price, balance and maturity.
        GameCenter* hub = Hub();
        RefPtr<GameCenter::ConvertibleBond_ZP> lecturer = hub ? hub->lecturerBondList.FindByKey(bondCode) : nullptr;
        if (lecturer) {
            std::tm now {};
            GetTaiwanLocalTime(now);
            cardViewer->documentText = LecturerBondCard(*bond, *lecturer, quote, now);
        } else {
            cardViewer->documentText = AnalysisBondCard(*bond, quote);
        }
    }
    cardViewer->ApplyDocument(false, 0);
}

// One viewer lays out the lines of every function: each function's document is put into it in
// turn, filled and applied, and the viewer's own document is put back at the end. Returning before
// that would leave the viewer on a function's document.
void CBChartTab::BuildInfoLines(const CBBarRecord& bar, const CBBarRecord* previous)
{
    VC_HTMLViewer* main = descriptionViewers[0];
    VC_HTMLViewer* titles = descriptionViewers[1];
    if (!main || !titles)
        return;
    main->documentText = { "<b>", CBMainInfoLine(bar, previous), "</b>" };
    main->ApplyDocument(false, 0);
    ShowControl(main, true);
    HtmlDocument* saved = titles->GetDocument();
    for (int k = 0; k < FunctionCount(); ++k) {
        HtmlDocument* document = infoDocuments[static_cast<std::size_t>(k)].get();
        if (!document)
            continue;
        titles->SetDocument(document, true);
        titles->documentText = { "<b>", CBFunctionInfoLine(CBFunctionOf(m_induction, k), bar, previous), "</b>" };
        titles->ApplyDocument(false, 0);
    }
    titles->SetDocument(saved, true);
}
