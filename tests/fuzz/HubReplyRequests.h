#pragma once
// Every reply handler of the data hub with a request that the hub sends for it, as the screens ask
// for it. Each entry is named after its handler; a handler that reads its request or the hub's state
// in more than one way has further entries, named "<handler>/<variant>". The hub replies target
// checks this table against the handlers GameCenter.h declares, so a new handler without an entry
// fails its replay.
#include "data/GameCenter.h"
#include "data/GameCenterRecords.h"
#include "shell/StringPreset.h"

#include <string>
#include <string_view>

namespace fuzz {

struct HubRequest {
    std::string_view name;
    // Prepares what the handler looks up and sends the request; false when the hub sent nothing.
    bool (*send)(GameCenter& hub);
};

inline constexpr const char* kHubTag = "FuzzUI";
inline constexpr const char* kSymbolsBody = R"({"symbols":["2330","2317"]})";

// String texts of the futures destinations the refills name.
inline constexpr int kTxfBarsDestinationText = 3012;
inline constexpr int kTxfDestinationText = 3009;

// The media category "c1" listed, with its pages up to that one loaded.
inline void ListMediaCategory(GameCenter& hub, int loadedPage)
{
    auto* category = new GameCenter::InformationCategory;
    category->id = "c1";
    category->name = "c1";
    category->loadedPage = loadedPage;
    hub.mediaCategoryList.PushBack(category);
}

// clang-format off
inline constexpr HubRequest kHubRequests[] = {
    // Member service.
    { "OnLoginReply", [](GameCenter& h) { return h.RequestLogin("demo", "quorvex-demo", kHubTag); } },
    { "OnMemberInfoReply", [](GameCenter& h) { return h.RequestMemberInfo(kHubTag); } },
    { "OnCheckAccountReply", [](GameCenter& h) { return h.RequestCheckAccount("demo", kHubTag); } },
    { "OnRegisterReply", [](GameCenter& h) {
        return h.RequestRegister("new@example.com", "0912345678", "passw0rd99", "passw0rd99", "123456", kHubTag); } },
    { "OnSmsCodeReply", [](GameCenter& h) { return h.RequestSmsCode("0912345678", 1, kHubTag); } },
    { "OnSetPushStatusReply", [](GameCenter& h) { return h.RequestSetPushStatus(1, kHubTag); } },
    { "OnChangePasswordReply", [](GameCenter& h) { return h.RequestChangePassword("new-pw-1", "new-pw-1", kHubTag); } },
    { "OnResetPasswordReply", [](GameCenter& h) { return h.RequestResetPassword("demo", kHubTag); } },
    { "OnBindDeviceReply", [](GameCenter& h) { return h.RequestBindDevice("0912345678"); } },
    { "OnVersionCheckReply", [](GameCenter& h) { return h.RequestVersionCheck(kHubTag); } },
    { "OnUpdateListReply", [](GameCenter& h) { return h.RequestUpdateList(); } },
    { "OnSendFeedbackReply", [](GameCenter& h) {
        return h.RequestSendFeedback(1, "content", "service@example.com", "subject", kHubTag); } },
    { "OnGroupListReply", [](GameCenter& h) { return h.RequestGroupList(kHubTag, false); } },
    { "OnGroupStocksReply", [](GameCenter& h) { return h.RequestGroupStocks("g1", false, kHubTag); } },
    { "OnStockGroupsReply", [](GameCenter& h) { return h.RequestStockGroups(kHubTag, false); } },
    { "OnMemberStockGroupsReply", [](GameCenter& h) { return h.RequestMemberStockGroups("M1", kHubTag, false); } },
    { "OnStockGroupByIdReply", [](GameCenter& h) { return h.RequestStockGroupById("g1", "A", false, kHubTag); } },
    { "OnSaveStockGroupsReply", [](GameCenter& h) {
        return h.RequestSaveStockGroups(R"([{"groupId":"g1","groupName":"A","stocks":["2330"]}])", false, kHubTag); } },
    { "OnMediaCategoriesReply", [](GameCenter& h) { return h.RequestMediaCategories(kHubTag, false); } },
    { "OnMediaListReply", [](GameCenter& h) {
        ListMediaCategory(h, 0);
        return h.RequestMediaList("c1", 1, 20, "", kHubTag, false); } },
    { "OnMediaListReply/next", [](GameCenter& h) {
        ListMediaCategory(h, 1);
        return h.RequestMediaList("c1", 2, 20, "", kHubTag, false); } },
    { "OnCourseGroupsReply", [](GameCenter& h) { return h.RequestCourseGroups(kHubTag, false); } },
    { "OnDailyResearchListReply", [](GameCenter& h) { return h.RequestDailyResearchList("CG1", kHubTag, false); } },
    { "OnDailyResearchReply", [](GameCenter& h) { return h.RequestDailyResearch(4, "R1", kHubTag, false); } },
    { "OnDailyResearchPageReply", [](GameCenter& h) {
        h.courseGroupsText.Set("CG1");
        return h.RequestDailyResearchPage(1, 20, "", kHubTag, false); } },

    // Trading service and trade-state API.
    { "OnPoolListReply", [](GameCenter& h) { return h.RequestPoolList(false, kHubTag); } },
    { "OnInventoryReply", [](GameCenter& h) { return h.RequestInventory(false, kHubTag); } },
    { "OnTransactionsReply", [](GameCenter& h) { return h.RequestTransactions(false, kHubTag); } },
    { "OnPlaceOrderReply", [](GameCenter& h) {
        return h.RequestPlaceOrder("N", "B", "tse", "L", "2330", 58550, 3, "R", 0, "", false, kHubTag); } },
    { "OnTradeStateTokenReply", [](GameCenter& h) { return h.RequestTradeStateToken(false, kHubTag); } },
    { "OnAccountStateReply", [](GameCenter& h) { return h.RequestAccountState(false, kHubTag); } },
    { "OnOrderStateReply", [](GameCenter& h) { return h.RequestOrderState("O1", false, kHubTag); } },
    { "OnRequestStateReply", [](GameCenter& h) { return h.RequestRequestState("Q1", false, kHubTag); } },

    // Market-data centre: session, tables and the daily reference lists.
    { "OnAuthTokenReply", [](GameCenter& h) { return h.RequestAuthToken(false, kHubTag); } },
    { "OnIsTradingDayReply", [](GameCenter& h) { return h.RequestIsTradingDay(false, kHubTag); } },
    { "OnNonTradingDaysReply", [](GameCenter& h) { return h.RequestNonTradingDays(false, kHubTag); } },
    { "OnStockMasterListReply", [](GameCenter& h) { return h.RequestStockMasterList(kHubTag); } },
    { "OnStockMarketsReply", [](GameCenter& h) { return h.RequestStockMarkets(false, kHubTag); } },
    { "OnEtfListReply", [](GameCenter& h) { return h.RequestEtfList(false, kHubTag); } },
    { "OnStockFuturesListReply", [](GameCenter& h) { return h.RequestStockFuturesList(false, kHubTag); } },
    { "OnEtf0050HoldingsReply", [](GameCenter& h) { return h.RequestEtf0050Holdings(false, kHubTag); } },
    { "OnDisposalStocksReply", [](GameCenter& h) { return h.RequestDisposalStocks(false, kHubTag); } },
    { "OnInSplitStocksReply", [](GameCenter& h) { return h.RequestInSplitStocks(false, kHubTag); } },
    { "OnFullDeliveryStocksReply", [](GameCenter& h) { return h.RequestFullDeliveryStocks(false, kHubTag); } },
    { "OnSuspendedStocksReply", [](GameCenter& h) { return h.RequestSuspendedStocks(false, kHubTag); } },
    { "OnAttentionStocksReply", [](GameCenter& h) { return h.RequestAttentionStocks(false, kHubTag); } },
    { "OnDayTradingForbiddenStocksReply", [](GameCenter& h) {
        return h.RequestDayTradingForbiddenStocks(false, kHubTag); } },
    { "OnStockValuationsReply", [](GameCenter& h) { return h.RequestStockValuations("", false, kHubTag); } },
    { "OnConvertibleBondsReply", [](GameCenter& h) { return h.RequestConvertibleBonds(kHubTag, false); } },
    { "OnConvertibleBondSupplementReply", [](GameCenter& h) {
        return h.RequestConvertibleBondSupplement(kHubTag, false); } },
    { "OnConvertibleBondDataReply", [](GameCenter& h) { return h.RequestConvertibleBondData("65331", kHubTag, false); } },
    { "OnBrokerIdsReply", [](GameCenter& h) { return h.RequestBrokerIds(false, kHubTag); } },
    { "OnBrokerTagsReply", [](GameCenter& h) { return h.RequestBrokerTags(false, kHubTag); } },
    { "OnBrokerLatestTop10Reply", [](GameCenter& h) { return h.RequestBrokerLatestTop10("9200", false, kHubTag); } },
    { "OnBrokerComboBoxReply", [](GameCenter& h) { return h.RequestBrokerComboBox("92", false, kHubTag); } },
    { "OnBrokerDaysTop15Reply", [](GameCenter& h) { return h.RequestBrokerDaysTop15("9200", 20, false, kHubTag); } },
    { "OnBrokerDailyReply", [](GameCenter& h) {
        return h.RequestBrokerDaily("9200", "2330", "20250301", "20250312", false, kHubTag); } },
    { "OnBrokerBuySellTop15Reply", [](GameCenter& h) {
        return h.RequestBrokerBuySellTop15("2330", 5, "20250301", "20250312", false, kHubTag); } },
    { "OnLegalRankingTableReply", [](GameCenter& h) { return h.RequestLegalRankingTable(false, kHubTag); } },

    // K-line data sets: stored, or forwarded to the stock's stream record.
    { "OnDayKLineReply", [](GameCenter& h) { return h.RequestDayKLine("2330", 6, false, false, kHubTag); } },
    { "OnDayKLineReply/forward", [](GameCenter& h) { return h.RequestDayKLine("2330", 6, false, true, kHubTag); } },
    { "OnWeekKLineReply", [](GameCenter& h) { return h.RequestWeekKLine("2330", 5, false, false, kHubTag); } },
    { "OnWeekKLineReply/forward", [](GameCenter& h) { return h.RequestWeekKLine("2330", 5, false, true, kHubTag); } },
    { "OnMonthKLineReply", [](GameCenter& h) { return h.RequestMonthKLine("2330", 4, false, false, kHubTag); } },
    { "OnMonthKLineReply/forward", [](GameCenter& h) { return h.RequestMonthKLine("2330", 4, false, true, kHubTag); } },
    { "OnMarketDayKLineReply", [](GameCenter& h) {
        h.marketKLineLists[0].key = "Y9999";
        return h.RequestMarketDayKLine("Y9999", 6, false, false, kHubTag); } },
    { "OnMarketDayKLineReply/forward", [](GameCenter& h) {
        return h.RequestMarketDayKLine("001", 6, false, true, kHubTag); } },
    { "OnMarketWeekKLineReply", [](GameCenter& h) {
        h.marketKLineLists[1].key = "Y9999";
        return h.RequestMarketWeekKLine("Y9999", 3, false, false, kHubTag); } },
    { "OnMarketMonthKLineReply", [](GameCenter& h) {
        h.marketKLineLists[2].key = "OTC99";
        return h.RequestMarketMonthKLine("OTC99", 3, false, false, kHubTag); } },
    { "OnSecondDayKLineReply", [](GameCenter& h) { return h.RequestSecondDayKLine("2317", 7, false, kHubTag); } },
    { "OnDayCandleDataReply", [](GameCenter& h) { return h.RequestDayCandleData("2330", 8, false, kHubTag); } },
    { "OnWeekCandleDataReply", [](GameCenter& h) { return h.RequestWeekCandleData("2330", 2, false, kHubTag); } },
    { "OnMonthCandleDataReply", [](GameCenter& h) { return h.RequestMonthCandleData("Y9999", 2, false, kHubTag); } },
    { "OnTxfDayKLineReply", [](GameCenter& h) {
        h.txfKLineLists[0].key = "TXF";
        return h.RequestTxfDayKLine(false, kHubTag); } },
    { "OnTxfWeekKLineReply", [](GameCenter& h) {
        h.txfKLineLists[1].key = "TXF";
        return h.RequestTxfWeekKLine(false, kHubTag); } },
    { "OnTxfMonthKLineReply", [](GameCenter& h) {
        h.txfKLineLists[2].key = "TXF";
        return h.RequestTxfMonthKLine(false, kHubTag); } },
    { "OnTxAfterHoursDayKLineReply", [](GameCenter& h) {
        h.txfAfterHoursKLineLists[0].key = "AfterHours";
        return h.RequestTxAfterHoursDayKLine(false, kHubTag); } },
    { "OnTxAfterHoursWeekKLineReply", [](GameCenter& h) {
        h.txfAfterHoursKLineLists[1].key = "AfterHours";
        return h.RequestTxAfterHoursWeekKLine(false, kHubTag); } },
    { "OnTxAfterHoursMonthKLineReply", [](GameCenter& h) {
        h.txfAfterHoursKLineLists[2].key = "AfterHours";
        return h.RequestTxAfterHoursMonthKLine(false, kHubTag); } },

    // Chips, fundamentals, holders and calendars.
    { "OnCorporateDataReply", [](GameCenter& h) { return h.RequestCorporateData("2330", 5, false, false, kHubTag); } },
    { "OnCorporateDataReply/forward", [](GameCenter& h) {
        return h.RequestCorporateData("2330", 5, true, false, kHubTag); } },
    { "OnCorporateDataReply/market", [](GameCenter& h) {
        const std::string index = GetString(3002);
        h.corporateLists[1].key = index;
        return h.RequestCorporateData(index, 5, false, false, kHubTag); } },
    { "OnMarketCorporateDataReply", [](GameCenter& h) { return h.RequestMarketCorporateData(false, kHubTag); } },
    { "OnMarketCorporateHistoryReply", [](GameCenter& h) {
        return h.RequestMarketCorporateHistory("X9999", 10, false, kHubTag); } },
    { "OnTxfChipsReply", [](GameCenter& h) { return h.RequestTxfChips(20, false, kHubTag); } },
    { "OnBasicDataReply", [](GameCenter& h) { return h.RequestBasicData("2330", 1, false, kHubTag); } },
    { "OnCapitalExpenditureReply", [](GameCenter& h) { return h.RequestCapitalExpenditure("2330", false, kHubTag); } },
    { "OnEtfDividendsReply", [](GameCenter& h) { return h.RequestEtfDividends("0050", 4, kHubTag, false); } },
    { "OnIndicatorDataReply", [](GameCenter& h) { return h.RequestIndicatorData("2330", 4, false, kHubTag); } },
    { "OnNetProfileDataReply", [](GameCenter& h) { return h.RequestNetProfileData("001", 8, false, kHubTag); } },
    { "OnSeasonDividendsReply", [](GameCenter& h) { return h.RequestSeasonDividends("2330", 3, false, kHubTag); } },
    { "OnShareHoldingDistributionReply", [](GameCenter& h) {
        return h.RequestShareHoldingDistribution("2330", 2, false, kHubTag); } },
    { "OnSupervisorHoldingsReply", [](GameCenter& h) { return h.RequestSupervisorHoldings("2330", 3, false, kHubTag); } },
    { "OnShareHoldingStakingReply", [](GameCenter& h) { return h.RequestShareHoldingStaking("2330", false, kHubTag); } },
    { "OnShareHolders10016Reply", [](GameCenter& h) { return h.RequestShareHolders10016("2330", false, kHubTag); } },
    { "OnShareHolders10020Reply", [](GameCenter& h) { return h.RequestShareHolders10020("2330", false, kHubTag); } },
    { "OnMarketCalendarReply", [](GameCenter& h) { return h.RequestMarketCalendar("", false, kHubTag); } },
    { "OnMarketCalendarReply/month", [](GameCenter& h) { return h.RequestMarketCalendar("202503", false, kHubTag); } },
    { "OnStockCalendar10036Reply", [](GameCenter& h) { return h.RequestStockCalendar10036("2330", false, kHubTag); } },
    { "OnStockCalendar10033Reply", [](GameCenter& h) { return h.RequestStockCalendar10033("2330", false, kHubTag); } },
    { "OnStockCalendar10034Reply", [](GameCenter& h) { return h.RequestStockCalendar10034("2330", false, kHubTag); } },
    { "OnPerformanceReply", [](GameCenter& h) { return h.RequestPerformance("2330", 4, false, kHubTag); } },
    { "OnPerformanceSummaryReply", [](GameCenter& h) { return h.RequestPerformanceSummary("2317", 2, false, kHubTag); } },
    { "OnMonthlyRevenueReply", [](GameCenter& h) { return h.RequestMonthlyRevenue("2330", 6, false, kHubTag); } },

    // Snapshots of a batch, sectors, groups and lists.
    { "OnMatchReply", [](GameCenter& h) { return h.RequestMatch(kSymbolsBody, 2, false, kHubTag); } },
    { "OnMatchReply/second", [](GameCenter& h) { return h.RequestMatch(kSymbolsBody, 4, false, kHubTag); } },
    { "OnMatchAndSellBuyReply", [](GameCenter& h) { return h.RequestMatchAndSellBuy(kSymbolsBody, 6, false, kHubTag); } },
    { "OnSellBuyAfterMatchReply", [](GameCenter& h) {
        return h.RequestSellBuyAfterMatch(kSymbolsBody, 3, false, kHubTag); } },
    { "OnStockFuturesMatchReply", [](GameCenter& h) { return h.RequestStockFuturesMatch(kSymbolsBody, false, kHubTag); } },
    { "OnQuoteReply", [](GameCenter& h) { return h.RequestQuote(kSymbolsBody, true, false, kHubTag); } },
    { "OnBest5Reply", [](GameCenter& h) { return h.RequestBest5(kSymbolsBody, kHubTag, false); } },
    { "OnSellBuyReply", [](GameCenter& h) { return h.RequestSellBuy({ "2330", "2317" }, false, kHubTag); } },
    { "OnMultiMinuteKLineReply", [](GameCenter& h) { return h.RequestMultiMinuteKLine(kSymbolsBody, kHubTag, false); } },
    { "OnEstimatedVolumeReply", [](GameCenter& h) {
        return h.RequestEstimatedVolume({ "2330", "2317" }, kHubTag, false); } },
    { "OnSectorSummaryReply", [](GameCenter& h) { return h.RequestSectorSummary(false, kHubTag); } },
    { "OnConceptsReply", [](GameCenter& h) { return h.RequestConcepts(kHubTag, false); } },
    { "OnConceptStocksReply", [](GameCenter& h) { return h.RequestConceptStocks("電動車", kHubTag, false); } },
    { "OnHighLowMatchReply", [](GameCenter& h) { return h.RequestHighLowMatch({ "2330", "2317" }, false, kHubTag); } },
    { "OnTaiexLongReply", [](GameCenter& h) { return h.RequestTaiexLong(kHubTag, false); } },
    { "OnTaiexShortReply", [](GameCenter& h) { return h.RequestTaiexShort(kHubTag, false); } },
    { "OnWarrantMoneyFlowReply", [](GameCenter& h) { return h.RequestWarrantMoneyFlow(kHubTag, false); } },
    { "OnTreasurySharesReply", [](GameCenter& h) { return h.RequestTreasuryShares(false, kHubTag); } },
    { "OnSectorLongRankingReply", [](GameCenter& h) { return h.RequestSectorLongRanking(false, kHubTag); } },
    { "OnSectorShortRankingReply", [](GameCenter& h) { return h.RequestMainSectorShortRanking(false, kHubTag); } },
    { "OnSectorStocksReply", [](GameCenter& h) { return h.RequestMainSectorStocks("半導體業", false, kHubTag); } },
    { "OnGroupSharesReply", [](GameCenter& h) { return h.RequestGroupShares(kHubTag, false); } },
    { "OnGroupShareStocksReply", [](GameCenter& h) { return h.RequestGroupShareStocks("南亞集團", kHubTag, false); } },
    { "OnMoneyFlowReply", [](GameCenter& h) { return h.RequestMoneyFlow(false, kHubTag); } },
    { "OnMoneyFlowRankingReply", [](GameCenter& h) {
        return h.RequestMoneyFlowRanking("2330,,2317,9999,2330", false, kHubTag, 7); } },
    { "OnSectorMoneyFlowLongReply", [](GameCenter& h) { return h.RequestSectorMoneyFlowLong(kHubTag, false); } },
    { "OnSectorMoneyFlowShortReply", [](GameCenter& h) { return h.RequestSectorMoneyFlowShort(kHubTag, false); } },
    { "OnSellBuyMinutesReply", [](GameCenter& h) {
        return h.RequestSellBuyMinutes("20250311", "20250312", "2330", false, false, kHubTag); } },
    { "OnSellBuyMinutesReply/forward", [](GameCenter& h) {
        return h.RequestSellBuyMinutes("20250311", "20250312", "2330", false, true, kHubTag); } },
    { "OnEtfStocksReply", [](GameCenter& h) { return h.RequestEtfStocks(kHubTag, false); } },
    { "OnEtfEquityReply", [](GameCenter& h) { return h.RequestEtfEquity("0050", kHubTag, false); } },
    { "OnEtfHoldingsReply", [](GameCenter& h) { return h.RequestEtfHoldings("0056", 20, kHubTag, false); } },
    { "OnFundHoldingsReply", [](GameCenter& h) { return h.RequestFundHoldings("2330", 3, kHubTag, false); } },
    { "OnNetSellBuy10024Reply", [](GameCenter& h) { return h.RequestNetSellBuy10024(false, kHubTag); } },
    { "OnNetSellBuy10025Reply", [](GameCenter& h) { return h.RequestNetSellBuy10025(false, kHubTag); } },
    { "OnStrategyList10030Reply", [](GameCenter& h) { return h.RequestStrategyList10030(kHubTag, false); } },
    { "OnStrategyList10031Reply", [](GameCenter& h) { return h.RequestStrategyList10031(kHubTag, false); } },
    { "OnTpexVolumeFilterShortReply", [](GameCenter& h) { return h.RequestTpexVolumeFilterShort(kHubTag, false); } },
    { "OnStrategyStocksReply", [](GameCenter& h) {
        return h.RequestStrategyStocks("10032", true, false, kHubTag, 2, 1); } },
    { "OnPriceVolumeReply", [](GameCenter& h) { return h.RequestPriceVolume("2330", false, kHubTag); } },
    { "OnDayPriceVolumeReply", [](GameCenter& h) {
        return h.RequestDayPriceVolume("2330", "20250312", 3, "unused", false); } },
    { "OnLastAverageVolumeReply", [](GameCenter& h) { return h.RequestLastAverageVolume("2330", false, kHubTag); } },
    { "OnNewsReply", [](GameCenter& h) { return h.RequestNews("all", 20, false, kHubTag); } },
    { "OnMinuteKLineReply", [](GameCenter& h) { return h.RequestMinuteKLine("2330", false, false, kHubTag); } },
    { "OnMinuteKLineReply/forward", [](GameCenter& h) { return h.RequestMinuteKLine("2330", true, false, kHubTag); } },
    { "OnMinuteKLineHistoryReply", [](GameCenter& h) {
        return h.RequestMinuteKLineHistory(5, "2330", false, false, kHubTag); } },
    { "OnMinuteKLineHistoryReply/forward", [](GameCenter& h) {
        return h.RequestMinuteKLineHistory(5, "2330", false, true, kHubTag); } },
    { "OnRecentMinuteKLineReply", [](GameCenter& h) {
        return h.RequestRecentMinuteKLine(15, "2317", 4, false, false, kHubTag); } },
    { "OnTxfMinuteKLineReply", [](GameCenter& h) { return h.RequestTxfMinuteKLine(30, false, false, kHubTag); } },
    { "OnTxfMinuteKLineReply/forward", [](GameCenter& h) {
        return h.RequestTxfAfterHoursMinuteKLine(1, false, true, kHubTag); } },
    { "OnMatchDetailsReply", [](GameCenter& h) { return h.RequestMatchDetails("2330", "TSE", false, kHubTag); } },
    { "OnSellBuyDetailsReply", [](GameCenter& h) { return h.RequestSellBuyDetails("2330", false, kHubTag); } },
    { "OnTxfDetailsReply", [](GameCenter& h) { return h.RequestTxfDetails(false, kHubTag); } },
    { "OnTxfDetailsReply/refill", [](GameCenter& h) {
        return h.RequestFutureRefill(GetString(kTxfDestinationText)); } },
    { "OnFutureBarsRefillReply", [](GameCenter& h) { return h.RequestFutureRefill(GetString(kTxfBarsDestinationText)); } },
    { "OnMatchForSymbolsReply", [](GameCenter& h) {
        return h.RequestMatchForSymbols({ "2330", "2317", "0050" }, false, kHubTag); } },
    { "OnUpDownCountReply", [](GameCenter& h) { return h.RequestUpDownCount(false, kHubTag); } },
    { "OnUpDownListReply", [](GameCenter& h) { return h.RequestUpDownList(false, kHubTag); } },
    { "OnUpDownTrendlineReply", [](GameCenter& h) { return h.RequestUpDownTrendline(kHubTag, false); } },
    { "OnStrongStocksReply", [](GameCenter& h) { return h.RequestStrongStocks(kHubTag, false); } },
    { "OnWeakStocksReply", [](GameCenter& h) { return h.RequestWeakStocks(kHubTag, false); } },
    { "OnTechLongReply", [](GameCenter& h) { return h.RequestTechLong(kHubTag, false); } },
    { "OnVolumeKeltnerLongReply", [](GameCenter& h) { return h.RequestVolumeKeltnerLong(kHubTag, false); } },
    { "OnVolumeKeltnerShortReply", [](GameCenter& h) { return h.RequestVolumeKeltnerShort(kHubTag, false); } },
    { "OnTpexVolumeFilterLongReply", [](GameCenter& h) { return h.RequestTpexVolumeFilterLong(kHubTag, false); } },
    { "OnCowBearTypesReply", [](GameCenter& h) { return h.RequestCowBearTypes("206", kHubTag, false); } },
    { "OnStockFuturesVolumeRankingReply", [](GameCenter& h) {
        return h.RequestStockFuturesVolumeRanking(false, kHubTag); } },
    { "OnTurnoverRankingReply", [](GameCenter& h) { return h.RequestTurnoverRanking(false, kHubTag); } },
    { "OnLargeTradingPowerReply", [](GameCenter& h) { return h.RequestLargeTradingPower("2330", false, kHubTag); } },
    { "OnWarrantsReply", [](GameCenter& h) { return h.RequestWarrants("2317", kHubTag, false); } },

    // Plain data-transfer services (Brixwold, Kestrin, Lumetra).
    { "OnBrixwoldStrategyStocksReply", [](GameCenter& h) { return h.RequestBrixwoldStrategyStocks(false, kHubTag, 3); } },
    { "OnBrixwoldStocksReply", [](GameCenter& h) { return h.RequestBrixwoldStocks("BW_O_7", false, kHubTag, 0); } },
    { "OnBrixwoldStocksAsPoolReply", [](GameCenter& h) {
        return h.RequestBrixwoldStocksAsPool("BW_O_140", false, kHubTag, 0); } },
    { "OnBrixwoldCompare129Reply", [](GameCenter& h) { return h.RequestBrixwoldCompare129("2330", false, kHubTag); } },
    { "OnBrixwoldCompare130Reply", [](GameCenter& h) { return h.RequestBrixwoldCompare130("2330", false, kHubTag); } },
    { "OnBrixwoldVolumeAvgReply", [](GameCenter& h) { return h.RequestBrixwoldVolumeAvg("2330", false, kHubTag); } },
    { "OnBrixwoldTreasure120Reply", [](GameCenter& h) { return h.RequestBrixwoldTreasure120(false, kHubTag); } },
    { "OnBrixwoldTreasure121Reply", [](GameCenter& h) { return h.RequestBrixwoldTreasure121(false, kHubTag); } },
    { "OnBrixwoldTreasure122Reply", [](GameCenter& h) { return h.RequestBrixwoldTreasure122("2330", false, kHubTag); } },
    { "OnBrixwoldEnergySurgeReply", [](GameCenter& h) { return h.RequestBrixwoldEnergySurge("2330", false, kHubTag); } },
    { "OnBrixwoldEnergySurgeAllReply", [](GameCenter& h) { return h.RequestBrixwoldEnergySurgeAll(false, kHubTag); } },
    { "OnBrixwoldTacticsReply", [](GameCenter& h) { return h.RequestBrixwoldTactics(false, 0); } },
    { "OnSaveBrixwoldTacticsReply", [](GameCenter& h) {
        return h.SaveBrixwoldTactics(R"([{"id":"1","name":"Mine","condition":[]}])", false, 0); } },
    { "OnKestrinStocksReply", [](GameCenter& h) { return h.RequestKestrinStocks("VX_O_7", false, kHubTag); } },
    { "OnKestrinGene99Reply", [](GameCenter& h) { return h.RequestKestrinGene99(false, kHubTag); } },
    { "OnKestrinGene100Reply", [](GameCenter& h) { return h.RequestKestrinGene100(false, kHubTag); } },
    { "OnKestrinTacticStocksReply", [](GameCenter& h) { return h.RequestKestrinTacticStocks("12", false, kHubTag); } },
    { "OnKestrinGene95Reply", [](GameCenter& h) { return h.RequestKestrinGene95("2330", false, kHubTag); } },
    { "OnKestrinGene86Reply", [](GameCenter& h) { return h.RequestKestrinGene86("2330", false, kHubTag); } },
    { "OnKestrinStockList89Reply", [](GameCenter& h) { return h.RequestKestrinStockList89(false, kHubTag); } },
    { "OnKestrinCompareReply", [](GameCenter& h) { return h.RequestKestrinCompare("2330", false, kHubTag); } },
    { "OnKestrinUrl93Reply", [](GameCenter& h) { return h.RequestKestrinUrl93("2330", false, kHubTag); } },
    { "OnKestrinStockHistoryReply", [](GameCenter& h) { return h.RequestKestrinStockHistory("2330", false, kHubTag); } },
    { "OnKestrinStockHistoryReply/type", [](GameCenter& h) {
        return h.RequestKestrinHistory78(3, "2330", false, kHubTag); } },
    { "OnKestrinSurpriseIndexReply", [](GameCenter& h) { return h.RequestKestrinSurpriseIndex(false, kHubTag); } },
    { "OnKestrinFilterConditionsReply", [](GameCenter& h) { return h.RequestKestrinFilterConditions(false, kHubTag); } },
    { "OnKestrinTacticsReply", [](GameCenter& h) { return h.RequestKestrinTactics(false, kHubTag); } },
    { "OnSaveKestrinTacticReply", [](GameCenter& h) {
        return h.SaveKestrinTactic("5", "Mine", R"([{"id":"per"}])", false, kHubTag); } },
    { "OnDeleteKestrinTacticReply", [](GameCenter& h) { return h.DeleteKestrinTactic("5", false, kHubTag); } },
    { "OnLumetraStocksReply", [](GameCenter& h) { return h.RequestLumetraStocks("LM_O_3", kHubTag, false); } },
    { "OnLumetraStockHistoryReply", [](GameCenter& h) { return h.RequestLumetraStockHistory("2330", kHubTag, false); } },

    // Bearer services (Tav, Ostrel, convertible-bond logic, lecturer logic).
    { "OnTavAuthReply", [](GameCenter& h) { return h.RequestTavAuth(kHubTag); } },
    { "OnOstrelAuthReply", [](GameCenter& h) { return h.RequestOstrelAuth(kHubTag); } },
    { "OnCbLogicAuthReply", [](GameCenter& h) { return h.RequestCbLogicAuth(kHubTag); } },
    { "OnLecturerLogicAuthReply", [](GameCenter& h) { return h.RequestLecturerLogicAuth(kHubTag); } },
    { "OnTavEma23Reply", [](GameCenter& h) { return h.RequestTavEma23("2330", false, kHubTag); } },
    { "OnTavEma5mkReply", [](GameCenter& h) { return h.RequestTavEma5mk("2330", false, kHubTag); } },
    { "OnTavEma30mkReply", [](GameCenter& h) { return h.RequestTavEma30mk("2330", false, kHubTag); } },
    { "OnTavStrategyHistoryTodayReply", [](GameCenter& h) {
        return h.RequestTavStrategyHistoryToday("901", false, kHubTag, 5); } },
    { "OnTavStrategyHistoryReply", [](GameCenter& h) {
        h.symbolSignalHistoryList.key = "2330";
        return h.RequestTavStrategyHistory("2330", "901", false, kHubTag); } },
    { "OnTavStrategy0905MatchReply", [](GameCenter& h) {
        return h.RequestTavStrategy0905Match(R"("2330","2317")", false, kHubTag); } },
    { "OnTavCowbearMatchReply", [](GameCenter& h) {
        return h.RequestTavCowbearMatch(R"({"symbols":["2330"]})", true, false, kHubTag); } },
    { "OnTavCowbearKlineReply", [](GameCenter& h) { return h.RequestTavCowbearKline("2330", false, kHubTag); } },
    { "OnTavCowbearHistoryReply", [](GameCenter& h) {
        h.symbolSignalHistoryList.key = "2330";
        return h.RequestTavCowbearHistory("2330", false, false, kHubTag); } },
    { "OnTavCowbearHistoryByTypeReply", [](GameCenter& h) {
        return h.RequestTavCowbearHistoryByType("206", true, false, kHubTag); } },
    { "OnTavCowbearTypeAndHistoryReply", [](GameCenter& h) {
        return h.RequestTavCowbearTypeAndHistory("206", false, false, kHubTag, 2); } },
    { "OnTavJokerMatchReply", [](GameCenter& h) { return h.RequestTavJokerMatch(R"("2330")", false, kHubTag); } },
    { "OnTavJokerHistoryReply", [](GameCenter& h) { return h.RequestTavJokerHistory("907", false, kHubTag); } },
    { "OnTavJokerHistoryOfReply", [](GameCenter& h) {
        h.symbolSignalHistoryList.key = "2330";
        return h.RequestTavJokerHistoryOf("2330", "907", false, kHubTag); } },
    { "OnTavJokerListReply", [](GameCenter& h) { return h.RequestTavJokerList("907", false, kHubTag); } },
    { "OnTavJokerHistoryTodayReply", [](GameCenter& h) { return h.RequestTavJokerHistoryToday("907", false, kHubTag); } },
    { "OnTavLongShortReply", [](GameCenter& h) { return h.RequestTavLongShort("2330", false, kHubTag); } },
    { "OnTavLongShortHistoryBySymbolReply", [](GameCenter& h) {
        h.symbolSignalHistoryList.key = "2330";
        return h.RequestTavLongShortHistoryBySymbol("2330", false, kHubTag); } },
    { "OnTavLongShortHistoryReply", [](GameCenter& h) { return h.RequestTavLongShortHistory("903", false, kHubTag); } },
    { "OnTavLongShortListReply", [](GameCenter& h) { return h.RequestTavLongShortList("903", false, kHubTag, 4); } },
    { "OnTavLongShortSymbolMatchReply", [](GameCenter& h) {
        return h.RequestTavLongShortSymbolMatch(R"("2330")", false, kHubTag); } },
    { "OnOstrelStrategyReply", [](GameCenter& h) { return h.RequestOstrelStrategy("L01", false, kHubTag); } },
    { "OnOstrelHistoryReply", [](GameCenter& h) { return h.RequestOstrelHistory("2330", false, kHubTag); } },
    { "OnOstrelStrategyHistoryReply", [](GameCenter& h) {
        return h.RequestOstrelStrategyHistory("L01", 5, false, kHubTag); } },
    { "OnOstrelHighLowReply", [](GameCenter& h) {
        h.ostrelHighLowList.key = "2330";
        return h.RequestOstrelHighLow("2330", false, kHubTag); } },
    { "OnOstrelHighLowMatchReply", [](GameCenter& h) {
        return h.RequestOstrelHighLowMatch({ "2382", "2303" }, false, kHubTag); } },
    { "OnCbLogicStrategyReply", [](GameCenter& h) { return h.RequestCbLogicStrategy("A104_2", kHubTag, false); } },
    { "OnCbLogicReply", [](GameCenter& h) { return h.RequestCbLogic("bond/65331", kHubTag, false); } },
    { "OnCbBrokerStrategyReply", [](GameCenter& h) { return h.RequestCbBrokerStrategy("B07", kHubTag, false); } },
    { "OnCbBrokerStrategyD101Reply", [](GameCenter& h) { return h.RequestCbBrokerStrategyD101(kHubTag, false); } },
    { "OnCbBrokerStrategyD102Reply", [](GameCenter& h) { return h.RequestCbBrokerStrategyD102(kHubTag, false); } },
    { "OnLecturerOverallReply", [](GameCenter& h) { return h.RequestLecturerOverall(kHubTag, false); } },
    { "OnLecturerTodayReply", [](GameCenter& h) { return h.RequestLecturerToday("", kHubTag, false); } },
};
// clang-format on

} // namespace fuzz
