// The index detail screen's life: opening an index, the per-frame update with the index's request
// chain and stream, and the replies that advance the chain.
#include "screens/kline/MarketDetailUI.h"

#include "data/ChipsRecords.h"
#include "data/DataHubEvents.h"
#include "data/DataSetReplies.h"
#include "data/GameCenter.h"
#include "data/KLineRecords.h"
#include "data/StockListHolds.h"
#include "Plinth/base/cslock.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "shell/StringPreset.h"
#include "stream/StreamEvents.h"
#include "ui/ScreenEvents.h"

namespace {

// A small positive time put into a step's countdown when a reply arrives, and used in place of a
// frame time of zero.
constexpr float kArm = 0.001f;

// The two indices: the symbol, its title, list key and stream destination texts, and the symbol
// of its day bars in the data sets.
struct IndexTexts {
    const char* symbol;
    int title;
    int listKey;
    int destination;
    const char* dataSymbol;
};
constexpr IndexTexts kIndices[] = {
    { "001", 3001, 3002, 3003, "Y9999" },
    { "101", 3004, 3005, 3006, "OTC99" },
};

// Key and count are read under one lock, so both belong to the same state of the list. An empty
// key matches nothing, not even a list whose own key is empty.
template <typename T>
bool HoldsRowsOf(LockedRecordList<T>& list, const std::string& key, int atLeast)
{
    CS_AutoLock guard(list.lock);
    return !key.empty() && list.key == key && list.Count() >= atLeast;
}

} // namespace

void MarketDetailUI::OpenStock(const std::string& symbol, int period)
{
    indexSymbol = symbol;
    int title = 0;
    indexDataSymbol.clear();
    // Copied before the loop overwrites the member, so that the old stream can still be released
    // below.
    const std::string previousDestination = indexStreamDestination;
    for (const IndexTexts& index : kIndices) {
        if (symbol == index.symbol) {
            title = index.title;
            indexListKey = GetString(index.listKey);
            indexStreamDestination = GetString(index.destination);
            indexDataSymbol = index.dataSymbol;
        }
    }
    // The stream of the index shown before goes.
    if (!previousDestination.empty() && previousDestination != indexStreamDestination)
        Subscriptions().ReleaseDestination(previousDestination);
    StartMinutePolls();
    ChainCountdown(NetFlowStep) = 0;
    // A period out of range, such as -1, opens the day bars.
    periodIndex = period >= 0 && period < kPeriodCount ? period : Day;
    rebuildPending = false;
    quoteDirty = false;
    // With no id, OnEvent ignores stream messages until Update has fetched the id of the new
    // index.
    streamId.clear();
    indexTitle = GetString(title);
    bars.clear();
    if (GameCenter* hub = Hub()) {
        // The lists are shared: a stock another page shows keeps its own.
        for (auto& list : hub->minuteKLineLists)
            StockListHolds::Clear(hub, list, indexListKey);
        for (auto& list : hub->marketKLineLists)
            StockListHolds::Clear(hub, list, indexListKey);
        StockListHolds::Clear(hub, hub->corporateLists[1], indexListKey);
    }
}

// The empty test matters before an index is opened: without it, a list with an empty key would
// count as this screen's.
bool MarketDetailUI::ListIsOurs(const std::string& key) const
{
    return !indexListKey.empty() && key == indexListKey;
}

// Calls CustomUI's update directly and so passes over the one of ViewDetailUI; the index has its
// own chain. The order counts: the frame time is stored before the chain reads it, a rebuild the
// chain asks for happens in the same frame, and captions come last so that they see the new bars.
void MarketDetailUI::Update(float dt)
{
    CustomUI::Update(dt);
    m_frameTime = dt;
    if (!indexStreamDestination.empty())
        streamId = Subscriptions().Index(indexStreamDestination);
    if (quoteDirty)
        RefreshFromQuote();
    RunIndexChain(dt);
    if (rebuildPending) {
        RebuildSeries();
        rebuildPending = false;
    }
    if (!indexSymbol.empty())
        RefreshMinuteBars(indexSymbol, dt);
    BuildPendingCaptions();
}

// Day bars take two steps: the day list first, then the institutional rows joined to them, and
// only then a rebuild. Week and month bars take one step each. A step whose list already holds the
// rows sends no request.
void MarketDetailUI::RunIndexChain(float dt)
{
    GameCenter* hub = Hub();
    if (!hub)
        return;
    const std::string name = GetClassName();
    const float x = m_frameTime > 0 ? m_frameTime : kArm;
    // RunsOut stands first so that the countdown is tested with this frame's time even while the
    // symbol is empty.
    if (RunsOut(ChainCountdown(DayKStep), dt) && !indexDataSymbol.empty()) {
        auto& days = hub->marketKLineLists[0];
        // Fewer than 31 day rows count as not loaded: a list with 30 is requested again.
        if (HoldsRowsOf(days, indexDataSymbol, 31)) {
            ChainCountdown(CorporateStep) = x;
        } else {
            // The day list takes the one reply its key names.
            AwaitReplyFor(days, indexDataSymbol);
            hub->RequestMarketDayKLine(indexDataSymbol, 999, true, false, name);
        }
    }
    if (RunsOut(ChainCountdown(CorporateStep), dt) && !indexListKey.empty()) {
        auto& rows = hub->corporateLists[1];
        if (HoldsRowsOf(rows, indexListKey, 1)) {
            rebuildPending = true;
        } else {
            // The list is told which key to expect before the request goes out, so that a quick
            // reply finds it prepared. The rows are held under the list key, while the request
            // names the index by its symbol.
            AwaitReplyFor(rows, indexListKey);
            hub->RequestCorporateData(indexSymbol, 999, false, true, name);
        }
    }
    const auto longChain = [&](Chain step, LockedRecordList<GameCenter::MarketChartData>& list, bool week) {
        if (!RunsOut(ChainCountdown(step), dt) || indexSymbol.empty())
            return;
        // One row is enough here, and the rebuild follows directly because these rows carry the
        // institutions' values themselves.
        if (HoldsRowsOf(list, indexSymbol, 1)) {
            rebuildPending = true;
            return;
        }
        AwaitReplyFor(list, indexSymbol);
        if (week)
            hub->RequestMarketWeekKLine(indexSymbol, 999, true, false, name);
        else
            hub->RequestMarketMonthKLine(indexSymbol, 999, true, false, name);
    };
    longChain(WeekKStep, hub->marketKLineLists[1], true);
    longChain(MonthKStep, hub->marketKLineLists[2], false);
}

void MarketDetailUI::OnShow(bool shown)
{
    ViewDetailUI::OnShow(shown);
    if (!shown || !m_descriptionViewer)
        return;
    // Written after the base class has handled the showing, so that the index title is what
    // remains in the viewer.
    m_descriptionViewer->documentText = { "<b>", indexTitle, "</b>" };
    m_descriptionViewer->ApplyDocument(false, 0);
}

void MarketDetailUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const int a = static_cast<int>(message.param1);
    const int b = static_cast<int>(message.param2);
    switch (message.id) {
    case EventMarketKLineReady:
        // A first parameter other than 0 is an error code. A second parameter of 1 arms the
        // institutional step instead of rebuilding, since the day bars need those rows too; other
        // replies rebuild at once.
        if (a != 0)
            OnReplyError(a, false);
        else if (b == 1)
            ChainCountdown(CorporateStep) = kArm;
        else
            rebuildPending = true;
        handled = true;
        return;
    case EventCorporateDataReady:
        if (a == 0)
            rebuildPending = true;
        else
            OnReplyError(a, false);
        handled = true;
        return;
    case EventIndexStreamReady:
        // Only marks the quote; several messages within a frame thus lead to one refresh in
        // Update.
        if (!streamId.empty() && message.text == streamId)
            quoteDirty = true;
        break;
    // The stock chain's replies and the stock stream are not the index's.
    case EventStockStreamReady:
    // These go on to CustomUI below and never reach ViewDetailUI, which would otherwise get them
    // through the default branch.
    case EventMatchDetailsPending:
    case EventStockStreamError:
    case EventKLineReady:
    case EventCandleDataReady:
    case EventIndicatorDataReady:
    case EventDayPriceVolumeReady:
    case EventCalendarReady:
    case EventSellBuyMinutesReady:
        break;
    default:
        ViewDetailUI::OnEvent(message, handled);
        return;
    }
    CustomUI::OnEvent(message, handled);
}
