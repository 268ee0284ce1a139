// The stock page frame's opened stock: opening and closing a stock, its record from the stock list
// or the stock table, the reset of everything the previous stock left, the edition's feed for it
// and the strategy-history chain of edition 2.
#include "screens/stock/ViewPageframeUI.h"

#include "data/ChipsRecords.h"
#include "data/DataSetReplies.h"
#include "data/FundamentalsRecords.h"
#include "data/GameCenterRecords.h"
#include "data/StockListHolds.h"
#include "data/StockPreset.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "screens/stock/SignalFilterSettings.h"
#include "screens/stock/ViewStockUI.h"
#include "shell/PresetDB.h"
#include "shell/TextRoutines.h"
#include "shell/TradingTime.h"
#include "stream/BrixwoldStomp.h"
#include "ui/MainFrameHost.h"
#include "ui/OwnScreenMessage.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"

#include <cstdio>

namespace {

constexpr float kArm = 0.1f;
// A countdown that fires on the next frame that counts time.
constexpr float kNextFrame = 1e-4f;
constexpr float kTopicSilenceLimit = 10.0f;

template <typename Record, std::size_t N>
void ClearLists(const GameCenter& hub, std::array<LockedRecordList<Record>, N>& lists, const std::string& leaving,
    const void* page)
{
    for (LockedRecordList<Record>& list : lists)
        StockListHolds::Clear(&hub, list, leaving, page);
}

} // namespace

void ViewPageframeUI::OpenSymbol(const std::string& symbol, const std::string& extra)
{
    ViewStockUI* list = GetStockList();
    openedFromList = list && list->SelectRowBySymbol(symbol);
    if (symbol == currentSymbol && openedStock && openedFromList && (extra.empty() || extra == openedStock->bondCode)) {
        SendToOwnScreens(*this, EventStockUnchanged, 0, 0);
        return;
    }
    const std::string leaving = currentSymbol;
    openedStock.reset();
    rememberedSymbol.clear();
    currentSymbol.clear();
    std::unique_ptr<MyStockInfo> record;
    if (openedFromList) {
        if (const MyStockInfo* row = list->FindSelectedRow())
            record = std::make_unique<MyStockInfo>(*row);
    } else {
        record = CreateStockRecord(symbol, 0);
        if (list)
            list->ClearSelection();
    }
    InstallOpenedStock(std::move(record), leaving);
}

void ViewPageframeUI::InstallOpenedStock(std::unique_ptr<MyStockInfo> record, const std::string& leaving)
{
    openedStock = std::move(record);
    ShowControl(plusButton, false);
    ResetOpenedStock(leaving);
    if (openedStock) {
        ShowControl(plusButton, true);
        currentSymbol = openedStock->symbol;
        rememberedSymbol = openedStock->symbol;
        exchange = openedStock->MarketExchange();
        StartFeedForOpenedStock();
        BuildTabs(ProductMode());
    } else if (ShowsLayoutStrip()) {
        // A list page's strip has a bond button for the opened stock's bond: with none open, none,
        // as the page opened afresh lays it out (a stock page's strip stays as it was).
        BuildTabs(ProductMode());
    }
    // The hub's lists of the stock its tabs wait on or read stay while it is open here, whatever
    // another frame of the hub opens meanwhile.
    listHold.Set(Hub(), openedStock ? currentSymbol : std::string(), static_cast<const StockPageHost*>(this));
    // The previous stock's streams go; the new one's quote is held while it stays open.
    Subscriptions().ChangeSymbol(currentSymbol);
    if (!currentSymbol.empty())
        Subscriptions().Quote(currentSymbol);
    RefreshQuote();
    SendToOwnScreens(*this, EventStockOpened, 0, 0);
    UpdateInfoLine(openedStock.get());
    std::printf("%s: opened %s\n", GetClassName().c_str(), currentSymbol.empty() ? "nothing" : currentSymbol.c_str());
    std::fflush(stdout);
}

void ViewPageframeUI::StartFeedForOpenedStock()
{
    switch (ProductMode()) {
    case 2:
        openedStock->cowBearFeed = true;
        openedStock->cowBearMessage.clear();
        openedStock->cowBearTopic = "/topic/cowbear." + openedStock->symbol;
        ArmJoker907(kArm);
        break;
    case 1:
        if (GameCenter* hub = Hub())
            hub->RequestLastAverageVolume(openedStock->symbol, true, GetClassName());
        break;
    default:
        break;
    }
}

void ViewPageframeUI::OpenSymbolFromMainFrame(const std::string& symbol)
{
    if (ViewStockUI* list = GetStockList())
        list->SelectSymbol(symbol);
    OpenSymbol(symbol, {});
}

std::unique_ptr<MyStockInfo> ViewPageframeUI::CreateStockRecord(const std::string& symbol, int order)
{
    const auto* stock = dynamic_cast<const StockPreset*>(GetStockTable().FindByKey(symbol));
    if (!stock || stock->IsListed < 1 || stock->IsListed > 3)
        return nullptr;
    auto record = std::make_unique<MyStockInfo>();
    record->symbol = symbol;
    record->code = symbol;
    record->name = stock->Name;
    record->SetMarket(stock->Class);
    record->classification = stock->Classification;
    record->classifyCode = stock->ClassifyCode;
    record->hasStockFuture = stock->CommodityCode.empty() ? 0 : 1;
    if (!stock->CommodityCode.empty())
        record->typeTags += "f";
    if (stock->Class == "OTC")
        record->typeTags += "o";
    if (stock->DayTradingForbidden > 0)
        record->stateTags += "b";
    if (stock->InSplit > 0)
        record->stateTags += "c";
    if (stock->FullDelivery > 0)
        record->stateTags += "f";
    if (!stock->ConvertibleBonds.empty()) {
        record->bondCode = stock->ConvertibleBonds;
        record->bondReceiveDate = stock->CB_ReceiveDate;
        record->stateTags += "b";
    }
    record->order = order;
    record->shares = stock->NumberOfShares;
    record->UpdateFromStream();
    return record;
}

void ViewPageframeUI::ResetOpenedStock(const std::string& leaving)
{
    ticksPending = false;
    ticksLoaded = false;
    exchange.clear();
    estimatedVolumeText.clear();
    refPrice = 0;
    limitUpPrice = 0;
    limitDownPrice = 0;
    dayHigh = 0;
    dayLow = 0;
    lastPrice = 0;
    matchValue = 0;
    sellPercent = 50.0f;
    sellPercentKnown = false;
    quoteInvalid = false;
    shownMatch.clear();
    minuteBars.clear();
    minuteBarsReady = false;
    minuteBarsAnsweredEmpty = false;
    barsAwaitTrades = false;
    priceVolume.clear();
    ticksConsumed = 0;
    largeTradeMinutes.clear();

    // The new stock's requests go out together on the first frame that knows its market, the
    // minute bars first (the chart waits for them, and one worker serves the requests in order);
    // its details follow the bars at once.
    minuteBarCountdown = kNextFrame;
    matchDetailsCountdown = kNextFrame;
    quoteCountdown = kNextFrame;
    estimatedVolumeCountdown = kNextFrame;
    largeTradeCountdown = 0;
    matchDetailsStart = 0;
    strategyCountdowns.fill(0);
    joker907Poll.Stop();

    ShowControl(limitPanel, false);
    if (descriptionViewer) {
        descriptionViewer->documentText.clear();
        descriptionViewer->ApplyDocument(false, 0);
    }

    GameCenter* hub = Hub();
    if (!hub)
        return;
    // What the analysis tabs asked for the stock left; each tab asks again for the new one. A list
    // keyed for another stock that a shown screen holds stays: that screen waits on it or reads it.
    GameCenter& h = *hub;
    const StockPageHost* page = this;
    const auto clear = [&](auto& list) { StockListHolds::Clear(hub, list, leaving, page); };
    clear(h.corporateLists[0]);
    clear(h.performanceList);
    clear(h.performanceSummaryList);
    clear(h.seasonDividendList);
    clear(h.etfDividendList);
    clear(h.monthlyRevenueList);
    clear(h.dayKLineList);
    clear(h.weekKLineList);
    clear(h.monthKLineList);
    clear(h.dayCandleList);
    clear(h.weekCandleList);
    clear(h.monthCandleList);
    clear(h.capitalExpenditureList);
    clear(h.sellBuyMinuteList);
    // The day's large trades: kept, they would show the day gone's shares after the daily reset.
    clear(h.largeTradingList);
    // The market's calendar stays: it belongs to no stock.
    clear(h.calendarList);
    clear(h.stockCalendar10034List);
    clear(h.stockCalendar10033List);
    ClearLists(h, h.priceVolumeLists, leaving, page);
    clear(h.dayPriceVolumeList);
    clear(h.supervisorHoldingList);
    clear(h.basicDataList);
    clear(h.indicatorList);
    h.brokerBuySellTables.Set({});
    clear(h.shareHoldingDistributionList);
    clear(h.fundHoldingList);
    clear(h.shareHolderList);
    clear(h.shareHoldingStakingList);
    clear(h.etfHoldingList);
    clear(h.etfEquityList);
    h.newsItems.Set({});
    clear(h.symbolSignalHistoryList);
    // The second high/low list, the Ostrel batch of a strategy list's rows, stays.
    clear(h.ostrelHighLowList);
    clear(h.cowbearHighLowList);
    clear(h.highLowMatchList);
    clear(h.dailyResearchList);
    h.volumeAverageSymbols.Set({});
    clear(h.compare129List);
    clear(h.compare130List);
    clear(h.energySurgeList);
    ClearLists(h, h.emaLists, leaving, page);
    clear(h.longMatchList);
    clear(h.shortMatchList);
    clear(h.shortBuySellLogList);
    clear(h.netProfileList);
    clear(h.warrantList);
    ClearLists(h, h.minuteKLineLists, leaving, page);
}

void ViewPageframeUI::ArmJoker907(float seconds)
{
    joker907Poll.Start(seconds);
}

void ViewPageframeUI::TickStrategyFeed(float seconds)
{
    if (!strategyFeedEnabled)
        return;
    GameCenter* hub = Hub();
    const std::string tag = GetClassName();
    // The joker "907" history is asked on opening and every minute of the session.
    if (joker907Poll.Tick(seconds, IsTradingDay()) && hub) {
        // The chain's histories are kept for this stock only.
        EmptyFor(hub->symbolSignalHistoryList, currentSymbol);
        hub->RequestTavJokerHistoryOf(currentSymbol, "907", false, tag);
    }
    for (int which = 0; which < kStrategyCountdownCount; ++which) {
        float& countdown = strategyCountdowns[static_cast<std::size_t>(which)];
        if (countdown <= 0)
            continue;
        countdown -= seconds;
        if (countdown > 0 || !hub)
            continue;
        switch (which) {
        case History901:
            hub->RequestTavStrategyHistory(currentSymbol, "901", false, tag);
            break;
        case History902:
            hub->RequestTavStrategyHistory(currentSymbol, "902", false, tag);
            break;
        case CowBearHistory:
            hub->RequestTavCowbearHistory(currentSymbol, false, false, tag);
            break;
        case LongShortHistory:
            hub->RequestTavLongShortHistoryBySymbol(currentSymbol, false, tag);
            break;
        case Joker908:
            hub->RequestTavJokerHistoryOf(currentSymbol, "908", false, tag);
            break;
        case Joker909:
            hub->RequestTavJokerHistoryOf(currentSymbol, "909", false, tag);
            break;
        case Joker910:
            hub->RequestTavJokerHistoryOf(currentSymbol, "910", false, tag);
            break;
        default:
            break;
        }
    }
    if (!openedStock)
        return;
    MyStockInfo& record = *openedStock;
    if (!record.cowBearTopic.empty() && record.cowBearMessage.empty()) {
        Subscriptions().LatestMessage(record.cowBearTopic, record.symbol);
        std::string id = Subscriptions().LatestMessageId(record.cowBearTopic);
        // While no connection carries the topic (its stream away) the latest message the client
        // holds of it is read, once.
        if (!id.empty() || !record.cowBearParsed) {
            std::string body;
            DecodeUtf8Text(BrixwoldStomp::GetLatestMessage(record.cowBearTopic), body, true);
            GameCenter* main = MainHub();
            if (main && (!id.empty() || !body.empty()))
                record.ParseSignalMessage(body, SignalFilterSettings::Of(*main));
            record.cowBearMessage = std::move(id);
        }
        record.cowBearMessageAge = 0;
    }
    if (!record.cowBearMessage.empty() && !record.cowBearParsed) {
        record.cowBearMessageAge += seconds;
        if (record.cowBearMessageAge > kTopicSilenceLimit)
            record.cowBearMessage.clear();
    }
}

std::string ViewPageframeUI::GetOpenedBondCode() const
{
    return openedStock ? openedStock->bondCode : std::string();
}

bool ViewPageframeUI::GetTavState(int& stars, int& gold, std::string& attack) const
{
    if (!openedStock || !openedStock->cowBearParsed)
        return false;
    stars = openedStock->starCount;
    gold = openedStock->barCount;
    attack = openedStock->attackText;
    return true;
}
