// The stock page frame's opened stock: opening and closing a stock, its record from the stock list
// or the stock table, the reset of everything the previous stock left, the edition's feed for it
// and the strategy-history chain of edition 2.
#include "screens/stock/ViewPageframeUI.h"

#include "data/ChipsRecords.h"
#include "data/FundamentalsRecords.h"
#include "data/GameCenterRecords.h"
#include "data/StockPreset.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "screens/stock/SignalFilterSettings.h"
#include "screens/stock/ViewStockUI.h"
#include "shell/PresetDB.h"
#include "shell/TextRoutines.h"
#include "shell/TradingTime.h"
#include "stream/BrixwoldStomp.h"
#include "ui/MainFrameHost.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"

#include <cstdio>

namespace {

constexpr float kArm = 0.1f;
// A countdown that fires on the next frame that counts time.
constexpr float kNextFrame = 1e-4f;
constexpr float kJokerPeriod = 60.0f;
constexpr float kTopicSilenceLimit = 10.0f;

template <typename Record>
void ClearList(LockedRecordList<Record>& list)
{
    list.Clear();
}

template <typename Record, std::size_t N>
void ClearLists(std::array<LockedRecordList<Record>, N>& lists)
{
    for (LockedRecordList<Record>& list : lists)
        list.Clear();
}

} // namespace

void ViewPageframeUI::OpenSymbol(const std::string& symbol, const std::string& extra)
{
    ViewStockUI* list = GetStockList();
    openedFromList = list && list->SelectRowBySymbol(symbol);
    if (symbol == currentSymbol && openedStock && openedFromList && (extra.empty() || extra == openedStock->bondCode)) {
        SendMessage(EventStockUnchanged, 0, 0);
        return;
    }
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
    InstallOpenedStock(std::move(record));
}

void ViewPageframeUI::InstallOpenedStock(std::unique_ptr<MyStockInfo> record)
{
    openedStock = std::move(record);
    ShowControl(plusButton, false);
    ResetOpenedStock();
    if (openedStock) {
        ShowControl(plusButton, true);
        currentSymbol = openedStock->symbol;
        rememberedSymbol = openedStock->symbol;
        StartFeedForOpenedStock();
        BuildTabs(ProductMode());
    }
    // The previous stock's streams go; the new one's quote is held while it stays open.
    Subscriptions().ChangeSymbol(currentSymbol);
    if (!currentSymbol.empty())
        Subscriptions().Quote(currentSymbol);
    RefreshQuote();
    SendMessage(EventStockOpened, 0, 0);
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
        strategyCountdowns[Joker907] = kArm;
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

void ViewPageframeUI::ResetOpenedStock()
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
    quoteInvalid = false;
    minuteBars.clear();
    minuteBarsReady = false;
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

    ShowControl(limitPanel, false);
    if (descriptionViewer) {
        descriptionViewer->documentText.clear();
        descriptionViewer->ApplyDocument(false, 0);
    }

    GameCenter* hub = Hub();
    if (!hub)
        return;
    // What the analysis tabs asked for the previous stock; each tab asks again for the new one.
    GameCenter& h = *hub;
    h.corporateLists[0].Clear();
    ClearList(h.performanceList);
    ClearList(h.performanceSummaryList);
    ClearList(h.seasonDividendList);
    ClearList(h.etfDividendList);
    ClearList(h.monthlyRevenueList);
    ClearList(h.dayKLineList);
    ClearList(h.weekKLineList);
    ClearList(h.monthKLineList);
    ClearList(h.dayCandleList);
    ClearList(h.weekCandleList);
    ClearList(h.monthCandleList);
    ClearList(h.capitalExpenditureList);
    ClearList(h.sellBuyMinuteList);
    // The market's calendar stays: it belongs to no stock.
    ClearList(h.calendarList);
    ClearList(h.stockCalendar10034List);
    ClearList(h.stockCalendar10033List);
    ClearLists(h.priceVolumeLists);
    ClearList(h.dayPriceVolumeList);
    ClearList(h.supervisorHoldingList);
    ClearList(h.basicDataList);
    ClearList(h.indicatorList);
    h.brokerBuySellTables.Set({});
    ClearList(h.shareHoldingDistributionList);
    ClearList(h.fundHoldingList);
    ClearList(h.shareHolderList);
    ClearList(h.shareHoldingStakingList);
    ClearList(h.etfHoldingList);
    ClearList(h.etfEquityList);
    h.newsItems.Set({});
    ClearList(h.symbolSignalHistoryList);
    // The second high/low list, the Ostrel batch of a strategy list's rows, stays.
    ClearList(h.ostrelHighLowList);
    ClearList(h.cowbearHighLowList);
    ClearList(h.highLowMatchList);
    ClearList(h.dailyResearchList);
    h.volumeAverageSymbols.Set({});
    ClearList(h.compare129List);
    ClearList(h.compare130List);
    ClearList(h.energySurgeList);
    ClearLists(h.emaLists);
    ClearList(h.longMatchList);
    ClearList(h.shortMatchList);
    ClearList(h.shortBuySellLogList);
    ClearList(h.netProfileList);
    ClearList(h.warrantList);
    ClearLists(h.minuteKLineLists);
}

void ViewPageframeUI::TickStrategyFeed(float seconds)
{
    if (!strategyFeedEnabled)
        return;
    GameCenter* hub = Hub();
    const std::string tag = GetClassName();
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
        case Joker907: {
            // The chain's histories are kept for this stock only.
            hub->symbolSignalHistoryList.Clear();
            {
                CS_AutoLock guard(hub->symbolSignalHistoryList.lock);
                hub->symbolSignalHistoryList.key = currentSymbol;
            }
            hub->RequestTavJokerHistoryOf(currentSymbol, "907", false, tag);
            if (IsTradingDay() && IsTaiwanTimeAtOrAfter(9, 0) && IsTaiwanTimeAtOrBefore(13, 30))
                countdown = kJokerPeriod;
            break;
        }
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
        if (!id.empty()) {
            record.cowBearMessage = std::move(id);
            std::string body;
            DecodeUtf8Text(BrixwoldStomp::GetLatestMessage(record.cowBearTopic), body, true);
            if (GameCenter* main = MainHub())
                record.ParseSignalMessage(body, SignalFilterSettings::Of(*main));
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
