#pragma once
// The data hub of one window: every request to a server is a method of the hub, every reply handler
// stores what it read in a member of the hub, and the screens of the window read their data there.
// The hub also carries the window's session: the login state, the member, the service tokens and the
// product edition. The main window's hub sends through the program's HTTP connection; a detached
// window's hub shares that connection and copies the main hub's session.
//
// Threads: the hub is made, ticked and destroyed on the main thread, and its request methods run
// there. Reply handlers run on the task scheduler's worker and write the members:
//  - record lists (LockedRecordList) under each list's own lock;
//  - every other member that a reply writes is a HubValue, read and written under `sharedLock`;
//  - the remaining plain members (edition settings, timers of the tick) belong to the main thread.
// Records a screen still holds outlive the lists and the hub (counted references).
//
// The record types are the nested classes declared below; the record headers define them
// (GameCenterRecords.h includes them all).
#include "data/BrokerTables.h"
#include "data/HubValue.h"
#include "data/TokenRefusals.h"
#include "data/LatestRequestSlots.h"
#include "data/LegalRankingTable.h"
#include "data/MemberInfo.h"
#include "data/NewsItem.h"
#include "data/StrategyMatchEntry.h"
#include "data/TradingDayFlag.h"
#include "shell/LockedRecordList.h"
#include "shell/RetryPause.h"
#include "shell/TacticsRecord.h"
#include "shell/TradingCalendar.h"

#include "Plinth/base/cslock.h"
#include "Plinth/base/RefCountable.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class HTTPConnection;
class HTTPRequest;
class InternetState;
class TreeNode;

class GameCenter {
public:
    // K-line records.
    class CandleChartData;
    class MarketChartData;
    class CandleData;
    class TXFCandleData;
    class MinK;
    class MovingAverage;
    // Quote, volume and money-flow records.
    class PriceVolume;
    class DayPriceVolume;
    class LargeTradingData;
    class FundsNetFlowData;
    class StockBest5;
    class StockEstimateVolume;
    class StockSellBuy;
    // Chips, broker and ranking records.
    class CorporateData;
    class MarketCorporateData;
    class MainForceData;
    class MainforceOverBuyInShares;
    class NetSellBuyInShares;
    class TXFChipsData;
    // Fundamentals records.
    class BasicData;
    class CapitalExpenditure;
    class IndicatorData;
    class NetProfileData;
    class SeasonDividendData;
    class PerformanceData;
    class PerformanceSumData;
    class MonthlyRevenue;
    // Holder, ETF and calendar records.
    class ETF_DividendData;
    class ETF_ShareHolding;
    class ShareHolder;
    class ShareHoldingDistribution;
    class ShareHoldingStaking;
    class SupervisorData;
    class CalendarData;
    class StockFundHoldings;
    // Stock list and strategy-signal records.
    class Stock;
    class StrategyStock;
    class TreasureStock;
    class StrategyHistory;
    class MatchLongShort;
    class CompareData;
    class EnergySurgeLog;
    // Screening records.
    class GeneCompareData;
    class GeneExponentSurpriseIndex;
    class GeneFilterCondition;
    class GeneStock;
    class GeneTactics;
    // Convertible-bond records.
    class ConvertibleBond;
    class ConvertibleBondStrategy;
    class ConvertibleBond_ZP;
    // Industry, ETF, warrant records.
    class Industry;
    class IndustryDistrib;
    class IndustryStock;
    class EtfEquity;
    class EtfStock;
    class WarrantData;
    class WarrantFundsFlowData;
    // Watch-list groups.
    class StockGroup;
    // Media and daily research.
    class Media;
    class InformationCategory;
    class InformationView;
    class NorvaneDaily;
    // Trading service and trade-state records.
    class InventoryData;
    class Requests;
    class RequestCheck;
    class VouchersData;
    class OrderData;
    class OrderFills;
    // Market lists filled by the quote, up/down, high/low and moving-average requests.
    class Match;
    class UpDown;
    class HighLow;
    class EmaData;
    class ShortSellBuyLog;
    class TreasurySharesData;

    // The main window's hub. owner is the window's run-loop context (not counted here: the context
    // owns the hub); every request holds a counted reference to it until its reply has run.
    GameCenter(RefCountable* owner, HTTPConnection* connection);
    // A detached window's hub: the main hub's connection and a copy of its session.
    GameCenter(RefCountable* owner, GameCenter& mainHub);
    virtual ~GameCenter();
    GameCenter(const GameCenter&) = delete;
    GameCenter& operator=(const GameCenter&) = delete;

    // Session.
    // Takes the other hub's member id, token and account, its tokens and course groups, login state,
    // edition and trading-day flag; edition settings are taken from the profile again, not copied.
    void CopySession(GameCenter& other);
    // The edition (0 to 6; any other number is the unnamed edition) with its product code and course
    // page; edition 2 also takes its list filters from the user profile.
    void SelectProduct(int type);
    void Logout();
    // Drops the market-data token so that the tick authenticates again; nothing while an
    // authentication is running.
    void ResetAuthToken();
    // While logged in without a token, an authentication that ended without one is tried again
    // after a pause that doubles from the first to the longest.
    static constexpr float kFirstAuthRetry = 10;
    static constexpr float kLongestAuthRetry = 300;
    // The bearer token of the edition's strategy service (editions 0, 2 and 3), else empty.
    std::string GetProductString() const;
    // Whether the version the member service last named is the running application's.
    bool MatchesNotificationId() const;

    // The hub of the window whose frame runs, as the run-loop contexts tell it (they sit above the
    // hub); null before any context has set the source or while no window is current.
    using HubSource = GameCenter* (*)();
    static void SetCurrentWindowHubSource(HubSource source);
    static GameCenter* CurrentWindowHub();

    // Per-frame work, called by the window's run-loop context on the main thread with the seconds since
    // the previous frame: the token's age check, the authentication after login, the stock master
    // list (on the hub of the window whose frame runs), the trading-day data, the daily reference
    // chain and the strategy services' token asks that ended without a token, each when its timer
    // runs out.
    void Tick(float elapsed);
    // The trading day after the date (a date-time text): the next weekday that is not in
    // nonTradingDays, written with string-table text 107.
    void NextTradingDay(std::string& out, const std::string& date);
    // Whether today has a session: the service's answer when one came today, else what the Taiwan
    // clock and the calendar held say (a weekday that nonTradingDays does not name).
    bool TradesToday() const;
    // The market's calendar as this hub knows it: the holidays held (the service's last, kept in
    // the user's folder across a failed ask and a restart) and today's answer.
    TradingCalendar TradingDays() const;
    // Whether the day of the moment trades by the hub's calendar, read in place (asked every frame:
    // the night session's day before), without the copy TradingDays makes.
    bool TradesOn(int64_t taiwanSeconds) const;
    // The market day the services tell now, "YYYYMMDD" (TradingCalendar::MarketDay): a weekday
    // holiday is skipped as a weekend is.
    std::string MarketDay() const;

    // Member service: login and account. Each answers whether the request was handed over.
    // Nothing is sent without an account or a password.
    bool RequestLogin(const std::string& account, const std::string& password, const std::string& tag);
    // The member information; its failure goes to the window (-1: the current one).
    bool RequestMemberInfo(const std::string& tag, int windowId = -1);
    bool RequestCheckAccount(const std::string& account, const std::string& tag);
    bool RequestRegister(const std::string& account, const std::string& mobile, const std::string& pwd1,
        const std::string& pwd2, const std::string& code, const std::string& tag);
    bool RequestSmsCode(const std::string& mobile, int type, const std::string& tag);
    bool RequestSetPushStatus(int pushStatus, const std::string& tag);
    bool RequestChangePassword(const std::string& pwd1, const std::string& pwd2, const std::string& tag);
    bool RequestResetPassword(const std::string& account, const std::string& tag);
    virtual bool RequestBindDevice(const std::string& mobile);
    // Version check (flags of EventVersionCheckResult: 1 the current version, 2 the update version
    // is newer than the running one), the product's update list, and feedback.
    bool RequestVersionCheck(const std::string& tag);
    bool RequestUpdateList();
    virtual bool RequestSendFeedback(int type, const std::string& content, const std::string& receiver,
        const std::string& subject, const std::string& tag);

    // Member service: watch-list groups. The group screens edit the records of stockGroupList in
    // place and save every group at once (StockGroupsDocument).
    // Rebuilds stockGroupList from a groups text {"pool":[...]}; a text that does not parse changes
    // nothing.
    void LoadStockGroupsFromPoolJson(const std::string& text);
    bool RequestGroupList(const std::string& tag, bool busy);
    bool RequestGroupStocks(const std::string& groupId, bool busy, const std::string& tag);
    bool RequestStockGroups(const std::string& tag, bool busy);
    bool RequestMemberStockGroups(const std::string& memberId, const std::string& tag, bool busy);
    bool RequestStockGroupById(const std::string& groupId, const std::string& name, bool busy, const std::string& tag);
    // jsonData: the array of every group. A request that cannot be sent is reported at once as a
    // failed save (EventStockGroupsSaved with 9038).
    bool RequestSaveStockGroups(const std::string& jsonData, bool busy, const std::string& tag);

    // Member service: media and daily research.
    bool RequestMediaCategories(const std::string& tag, bool busy);
    // A page of a category's items. Refused for a category that is not listed; a page already
    // loaded is answered at once with EventMediaListReady (0) and nothing is sent. Another keyword
    // than the category's listing starts the listing over; a reply is kept only while its keyword is
    // the listing's and its page is at most the next one.
    bool RequestMediaList(const std::string& categoryId, int page, int pageSize, const std::string& searchKeyword,
        const std::string& tag, bool busy);
    // The same without the check of the loaded pages.
    bool RequestMediaListAll(const std::string& categoryId, int page, int pageSize, const std::string& searchKeyword,
        const std::string& tag, bool busy);
    // The member's course group into courseGroupsText (its event tells errors only).
    bool RequestCourseGroups(const std::string& tag, bool busy);
    bool RequestDailyResearchList(const std::string& groupCourseId, const std::string& tag, bool busy);
    // The address of a research page into dailyResearchText; type 4 names the research, whose
    // address also goes into dailyResearchAddresses under its id. The reply's event carries the
    // id asked in its body (empty for another type), so that a page opens only what it asked for.
    bool RequestDailyResearch(int type, const std::string& researchId, const std::string& tag, bool busy);
    // A page of the course group's research, appended to dailyResearchList. Before the course group
    // is known nothing goes: the page waits for the group (asked for now unless it is on its way)
    // and follows it, or its window hears why it cannot.
    bool RequestDailyResearchPage(int page, int pageSize, const std::string& searchKeyword, const std::string& tag,
        bool busy);

    // Trading service. The pool list rebuilds inventoryList, the inventory merges the holdings into
    // it, the transactions rebuild requestList and then ask for the account state.
    bool RequestPoolList(bool showBusy, const std::string& requesterName);
    bool RequestInventory(bool showBusy, const std::string& requesterName);
    bool RequestTransactions(bool showBusy, const std::string& requesterName);
    // fn "N" new, "R" change, "C" cancel; the price in hundredths (sent with two decimals), qty in
    // lots. Sent once on a connection of its own, never repeated; its outcome always comes as
    // EventPlaceOrderResult, also when it could not be sent (9038). A failed transactions reply
    // posts EventTransactionsFailed with its code.
    bool RequestPlaceOrder(const std::string& fn, const std::string& bs, const std::string& ex, const std::string& ot,
        const std::string& stock_code, int64_t priceHundredths, int qty, const std::string& tif, int tot,
        const std::string& oid, bool showBusy, const std::string& requesterName);
    // Whether the last order handed over still waits for its transfer to start (behind another
    // window's order on the order lane; never behind a reading). Main thread.
    bool OrderAwaitsTransfer() const { return placedOrderStarted && !placedOrderStarted->load(); }

    // Trade-state API. The token is refused while one is being asked for; the state requests are
    // refused without a token. The account state rebuilds orderList and sets the day's fills of the
    // holdings of inventoryList from its orders' fills. An account state refused for want of a
    // token, or answered 401, waits for the next token, which the hub asks for: it goes when the
    // token comes, and when the ask brings none its reading hears EventAccountStateReady with the
    // token's error, so that no reading waits for a token nobody asks for. Every reply of the
    // trading and trade-state requests carries its request's tag (the reading it is of).
    bool RequestTradeStateToken(bool showBusy, const std::string& requesterName);
    // Forgets the token (and that one is being asked for), so that the next request gets a new one.
    void ClearTradeStateToken();
    bool RequestAccountState(bool showBusy, const std::string& requesterName);
    bool RequestOrderState(const std::string& orderId, bool showBusy, const std::string& requesterName);
    bool RequestRequestState(const std::string& requestId, bool showBusy, const std::string& requesterName);

    // Market-data centre. Every request but the token's answers false, sending nothing, while the
    // hub holds no token.
    // The bearer token; refused while one is being asked for.
    bool RequestAuthToken(bool showBusy, const std::string& tag);
    // A screen's market-data ask was refused with 401: every such refusal comes here
    // (TokenRefusals says what it does to the token held); the token's event follows, with a new
    // token or the one held, and the screen asks again on it.
    void RenewRefusedToken(bool showBusy, const std::string& tag);
    bool RequestIsTradingDay(bool showBusy, const std::string& tag);
    bool RequestNonTradingDays(bool showBusy, const std::string& tag);
    // A stock's day K-line: stored in dayKLineList (the reply's rows reversed), or with forward handed to the
    // subscription hub as "kbars" JSON. Refused for an empty symbol.
    bool RequestDayKLine(const std::string& symbol, int count, bool showBusy, bool forward,
        const std::string& requesterName);
    // The stock master table into the stock presets; answers true without sending when today's
    // table is current (login state 2 then becomes 3). A current table that lacks a stock the
    // member's groups name is fetched again, once a run, as a repair: when that fetch fails the
    // table stays in use (login state 3) and only the log says so.
    bool RequestStockMasterList(const std::string& requesterName);
    // Once the member's groups are in: when the table taken as current lacks a stock they name (a
    // copy in the user folder cut short at the end of a row), it is fetched again, once a run, and
    // what waits for the master list waits for that reply.
    void FetchStockTableForGroups();
    // The daily reference lists, kept as their reply texts for the main frame; each success sends the
    // next list of the chain.
    bool RequestStockMarkets(bool showBusy, const std::string& requesterName);
    bool RequestEtfList(bool showBusy, const std::string& requesterName);
    bool RequestStockFuturesList(bool showBusy, const std::string& requesterName);
    bool RequestEtf0050Holdings(bool showBusy, const std::string& requesterName);
    bool RequestDisposalStocks(bool showBusy, const std::string& requesterName);
    bool RequestInSplitStocks(bool showBusy, const std::string& requesterName);
    bool RequestFullDeliveryStocks(bool showBusy, const std::string& requesterName);
    bool RequestSuspendedStocks(bool showBusy, const std::string& requesterName);
    bool RequestAttentionStocks(bool showBusy, const std::string& requesterName);
    bool RequestDayTradingForbiddenStocks(bool showBusy, const std::string& requesterName);
    // Valuations of all stocks (an empty symbol) or of one.
    bool RequestStockValuations(const std::string& symbol, bool showBusy, const std::string& tag);
    bool RequestConvertibleBonds(const std::string& tag, bool showBusy);
    bool RequestConvertibleBondSupplement(const std::string& tag, bool showBusy);
    bool RequestConvertibleBondData(const std::string& symbol, const std::string& tag, bool showBusy);
    // The broker table rebuilt from the branch ids, then its tag groups, saved to the user folder.
    bool RequestBrokerIds(bool showBusy, const std::string& tag);
    bool RequestBrokerTags(bool showBusy, const std::string& tag);
    // A branch's latest top-10 stocks (emptying every top list first), its top-15 stocks over a day
    // count (added to that count's lists), the branch choices, a branch's daily trades in a stock and
    // a stock's top-15 branches over a day count. Each refuses an empty branch id (symbol, text).
    bool RequestBrokerLatestTop10(const std::string& brokerId, bool showBusy, const std::string& tag);
    bool RequestBrokerComboBox(const std::string& text, bool showBusy, const std::string& tag);
    bool RequestBrokerDaysTop15(const std::string& brokerId, int days, bool showBusy, const std::string& tag);
    bool RequestBrokerDaily(const std::string& brokerId, const std::string& symbol, const std::string& startDate,
        const std::string& endDate, bool showBusy, const std::string& tag);
    bool RequestBrokerBuySellTop15(const std::string& symbol, int days, const std::string& startDate,
        const std::string& endDate, bool showBusy, const std::string& tag);

    // Sibling strategy services over the plain data-transfer frame (Brixwold, Kestrin, Lumetra): no
    // token; the member parameters and the device identify the user inside the encrypted body. Each
    // answers whether the request was handed over; value is echoed as the event's sub-argument.
    bool RequestBrixwoldStrategyStocks(bool showBusy, const std::string& tag, int value);
    bool RequestBrixwoldStocks(const std::string& code, bool showBusy, const std::string& tag, int value);
    bool RequestBrixwoldStocksAsPool(const std::string& code, bool showBusy, const std::string& tag, int value);
    // Refused for an empty stock number.
    bool RequestBrixwoldCompare129(const std::string& stockNo, bool showBusy, const std::string& tag);
    bool RequestBrixwoldCompare130(const std::string& stockNo, bool showBusy, const std::string& tag);
    bool RequestBrixwoldVolumeAvg(const std::string& stockNo, bool showBusy, const std::string& tag);
    bool RequestBrixwoldTreasure120(bool showBusy, const std::string& tag);
    bool RequestBrixwoldTreasure121(bool showBusy, const std::string& tag);
    bool RequestBrixwoldTreasure122(const std::string& stockNo, bool showBusy, const std::string& tag);
    bool RequestBrixwoldEnergySurge(const std::string& stockNo, bool showBusy, const std::string& tag);
    // Always shows the busy indicator.
    bool RequestBrixwoldEnergySurgeAll(bool ignored, const std::string& tag);
    bool RequestBrixwoldTactics(bool showBusy, int ignored);
    // The tactics text is the saved-tactics JSON array; a successful save is also loaded into
    // tacticsList.
    bool SaveBrixwoldTactics(const std::string& tactics, bool showBusy, int ignored);
    // The Kestrin requests marked "always busy" show the busy indicator whatever the caller passes.
    bool RequestKestrinStocks(const std::string& code, bool ignored, const std::string& tag);
    bool RequestKestrinGene99(bool showBusy, const std::string& tag);
    bool RequestKestrinGene100(bool showBusy, const std::string& tag);
    bool RequestKestrinTacticStocks(const std::string& tacticsId, bool ignored, const std::string& tag);
    // An empty stock number is answered at once (event with error 0 to the current window).
    bool RequestKestrinGene95(const std::string& stockNo, bool showBusy, const std::string& tag);
    bool RequestKestrinGene86(const std::string& stockNo, bool showBusy, const std::string& tag);
    bool RequestKestrinStockList89(bool showBusy, const std::string& tag);
    bool RequestKestrinCompare(const std::string& stockNo, bool showBusy, const std::string& tag);
    // The reply's address lands in lastReplyMessage.
    bool RequestKestrinUrl93(const std::string& stockNo, bool showBusy, const std::string& tag);
    bool RequestKestrinStockHistory(const std::string& stockNo, bool showBusy, const std::string& tag);
    bool RequestKestrinHistory78(int type, const std::string& stockNo, bool showBusy, const std::string& tag);
    bool RequestKestrinSurpriseIndex(bool showBusy, const std::string& tag);
    bool RequestKestrinFilterConditions(bool ignored, const std::string& tag);
    bool RequestKestrinTactics(bool ignored, const std::string& tag);
    bool SaveKestrinTactic(const std::string& tacticsId, const std::string& tacticsName, const std::string& condition,
        bool ignored, const std::string& tag);
    bool DeleteKestrinTactic(const std::string& tacticsId, bool ignored, const std::string& tag);
    bool RequestLumetraStocks(const std::string& code, const std::string& tag, bool showBusy);
    bool RequestLumetraStockHistory(const std::string& stockNo, const std::string& tag, bool showBusy);

    // Sibling strategy services with a bearer token of their own (Tav, Ostrel, convertible-bond
    // logic, lecturer logic). The token requests are always sent; every data request answers false,
    // sending nothing, while its service's token is empty. The hub never drops these tokens on a
    // refusal: a screen that sees 401 asks for a new token, which replaces the old one.
    bool RequestTavAuth(const std::string& tag);
    bool RequestOstrelAuth(const std::string& tag);
    bool RequestCbLogicAuth(const std::string& tag);
    bool RequestLecturerLogicAuth(const std::string& tag);
    // Tav: moving averages, strategy histories and bull/bear marks. Symbol and code arguments name
    // the rows asked for; refused for an empty symbol or list where the service needs one. The
    // per-symbol history replies are dropped unless the symbol is still symbolSignalHistoryList's key.
    bool RequestTavEma23(const std::string& symbol, bool showBusy, const std::string& tag);
    bool RequestTavEma5mk(const std::string& symbol, bool showBusy, const std::string& tag);
    bool RequestTavEma30mk(const std::string& symbol, bool showBusy, const std::string& tag);
    bool RequestTavStrategyHistoryToday(const std::string& code, bool showBusy, const std::string& tag,
        int contextNumber);
    bool RequestTavStrategyHistory(const std::string& symbol, const std::string& strategyId, bool showBusy,
        const std::string& tag);
    // symbols: the quoted symbols joined with "," (the inside of the "symbols" array).
    bool RequestTavStrategy0905Match(const std::string& symbols, bool showBusy, const std::string& tag);
    // body: the whole JSON body; with keepReply the reply text is kept in cowbearMatchText.
    bool RequestTavCowbearMatch(const std::string& body, bool keepReply, bool showBusy, const std::string& tag);
    bool RequestTavCowbearKline(const std::string& symbol, bool showBusy, const std::string& tag);
    bool RequestTavCowbearHistory(const std::string& symbol, bool today, bool showBusy, const std::string& tag);
    bool RequestTavCowbearHistoryByType(const std::string& type, bool useThresholds, bool showBusy,
        const std::string& tag);
    bool RequestTavCowbearTypeAndHistory(const std::string& type, bool useThresholds, bool showBusy,
        const std::string& tag, int contextNumber);
    // Tav: joker and long/short strategies.
    bool RequestTavJokerMatch(const std::string& symbols, bool showBusy, const std::string& tag);
    bool RequestTavJokerHistory(const std::string& code, bool showBusy, const std::string& tag);
    bool RequestTavJokerHistoryOf(const std::string& symbol, const std::string& strategyId, bool showBusy,
        const std::string& tag);
    bool RequestTavJokerList(const std::string& code, bool showBusy, const std::string& tag);
    bool RequestTavJokerHistoryToday(const std::string& code, bool showBusy, const std::string& tag);
    bool RequestTavLongShort(const std::string& symbol, bool showBusy, const std::string& tag);
    bool RequestTavLongShortHistoryBySymbol(const std::string& symbol, bool showBusy, const std::string& tag);
    bool RequestTavLongShortHistory(const std::string& code, bool showBusy, const std::string& tag);
    bool RequestTavLongShortList(const std::string& code, bool showBusy, const std::string& tag, int contextNumber);
    bool RequestTavLongShortSymbolMatch(const std::string& symbols, bool showBusy, const std::string& tag);
    // Ostrel: strategy stocks, histories and high/low marks. The high/low reply is dropped unless its
    // symbol is still ostrelHighLowList's key; a stock's history is appended to
    // symbolSignalHistoryList while the list names the stock, else dropped.
    bool RequestOstrelStrategy(const std::string& code, bool showBusy, const std::string& tag);
    bool RequestOstrelHistory(const std::string& symbol, bool showBusy, const std::string& tag);
    // days above 0 limits the history to that many days.
    bool RequestOstrelStrategyHistory(const std::string& code, int days, bool showBusy, const std::string& tag);
    bool RequestOstrelTodayStrategy(const std::string& code, bool showBusy, const std::string& tag);
    bool RequestOstrelHighLow(const std::string& symbol, bool showBusy, const std::string& tag);
    bool RequestOstrelHighLowMatch(const std::vector<std::string>& symbols, bool showBusy, const std::string& tag);
    // Convertible-bond logic; a type code longer than four characters is asked for by its first four
    // and its rows carry the whole code.
    bool RequestCbLogicStrategy(const std::string& code, const std::string& tag, bool showBusy);
    bool RequestCbLogic(const std::string& path, const std::string& tag, bool showBusy);
    bool RequestCbBrokerStrategy(const std::string& code, const std::string& tag, bool showBusy);
    bool RequestCbBrokerStrategyD101(const std::string& tag, bool showBusy);
    bool RequestCbBrokerStrategyD102(const std::string& tag, bool showBusy);
    // Lecturer logic.
    bool RequestLecturerOverall(const std::string& tag, bool showBusy);
    bool RequestLecturerToday(const std::string& code, const std::string& tag, bool showBusy);

    // K-line data sets: week and month bars of a stock, day, week and month bars of an index, a
    // second day series, the light bar series and the index future's bars of both sessions. The
    // stock and index members store the bars (the reply's rows reversed) or, with forward, hand them
    // to the subscription hub as "kbars" JSON; the stock lists are labelled with the symbol. The index
    // lists and the index-future lists take a reply only while their key names it (the symbol, or
    // "TXF" and "AfterHours" for the two sessions, each with lists of its own), and the key stays as
    // the label of the rows stored. The light series send
    // an empty symbol as it is; every other member with a symbol refuses an empty one.
    bool RequestWeekKLine(const std::string& symbol, int count, bool showBusy, bool forward,
        const std::string& requesterName);
    bool RequestMonthKLine(const std::string& symbol, int count, bool showBusy, bool forward,
        const std::string& requesterName);
    bool RequestMarketDayKLine(const std::string& symbol, int count, bool showBusy, bool forward,
        const std::string& requesterName);
    bool RequestMarketWeekKLine(const std::string& symbol, int count, bool showBusy, bool forward,
        const std::string& requesterName);
    bool RequestMarketMonthKLine(const std::string& symbol, int count, bool showBusy, bool forward,
        const std::string& requesterName);
    bool RequestSecondDayKLine(const std::string& symbol, int count, bool showBusy, const std::string& requesterName);
    bool RequestDayCandleData(const std::string& symbol, int count, bool showBusy, const std::string& requesterName);
    bool RequestWeekCandleData(const std::string& symbol, int count, bool showBusy, const std::string& requesterName);
    bool RequestMonthCandleData(const std::string& symbol, int count, bool showBusy, const std::string& requesterName);
    bool RequestTxfDayKLine(bool showBusy, const std::string& requesterName);
    bool RequestTxfWeekKLine(bool showBusy, const std::string& requesterName);
    bool RequestTxfMonthKLine(bool showBusy, const std::string& requesterName);
    bool RequestTxAfterHoursDayKLine(bool showBusy, const std::string& requesterName);
    bool RequestTxAfterHoursWeekKLine(bool showBusy, const std::string& requesterName);
    bool RequestTxAfterHoursMonthKLine(bool showBusy, const std::string& requesterName);

    // Chips data sets. The institutional rows of a stock go to its labelled list (or, with forward,
    // to the subscription hub); those of the two market indices (string texts 3002 and 3005) go to
    // the market list only while its key names the index. The history takes "Y9999", "X9999",
    // "Z9999" and "GB999".
    bool RequestCorporateData(const std::string& symbol, int count, bool forward, bool showBusy,
        const std::string& requesterName);
    bool RequestMarketCorporateData(bool showBusy, const std::string& requesterName);
    bool RequestMarketCorporateHistory(const std::string& symbol, int count, bool showBusy,
        const std::string& requesterName);
    bool RequestTxfChips(int count, bool showBusy, const std::string& requesterName);

    // Fundamentals and holder data sets of a stock, each list labelled with the symbol. The
    // shareholder list is built by the 10016 set and completed by the 10020 set (rows joined by their
    // column 2); the pledging rows accumulate until a screen empties the list. Every member but
    // pledging refuses an empty symbol.
    bool RequestBasicData(const std::string& symbol, int count, bool showBusy, const std::string& requesterName);
    bool RequestCapitalExpenditure(const std::string& symbol, bool showBusy, const std::string& requesterName);
    bool RequestEtfDividends(const std::string& symbol, int count, const std::string& requesterName, bool showBusy);
    bool RequestIndicatorData(const std::string& symbol, int count, bool showBusy, const std::string& requesterName);
    bool RequestNetProfileData(const std::string& symbol, int count, bool showBusy, const std::string& requesterName);
    bool RequestSeasonDividends(const std::string& symbol, int count, bool showBusy, const std::string& requesterName);
    bool RequestShareHoldingDistribution(const std::string& symbol, int count, bool showBusy,
        const std::string& requesterName);
    bool RequestSupervisorHoldings(const std::string& symbol, int count, bool showBusy,
        const std::string& requesterName);
    bool RequestShareHoldingStaking(const std::string& symbol, bool showBusy, const std::string& requesterName);
    bool RequestShareHolders10016(const std::string& symbol, bool showBusy, const std::string& requesterName);
    bool RequestShareHolders10020(const std::string& symbol, bool showBusy, const std::string& requesterName);

    // Calendars: the market's (of a month, into calendarList; without one, into marketCalendarList
    // with categories of string text 174) and a stock's three (categories of text 175; the 10033
    // and 10034 sets give two dated records a row). Month and symbol are sent as they are.
    bool RequestMarketCalendar(const std::string& month, bool showBusy, const std::string& requesterName);
    bool RequestStockCalendar10036(const std::string& symbol, bool showBusy, const std::string& requesterName);
    bool RequestStockCalendar10033(const std::string& symbol, bool showBusy, const std::string& requesterName);
    bool RequestStockCalendar10034(const std::string& symbol, bool showBusy, const std::string& requesterName);

    // Latest matches of a batch (the caller's JSON body): each reply element is kept whole as XML
    // text. The mode picks the event (1 to 4, else the plain one) and, for 4, the second match list.
    // The match-and-sell/buy chain adds each symbol's sell/buy element to its match.
    bool RequestMatch(const std::string& body, int mode, bool showBusy, const std::string& tag);
    bool RequestMatchAndSellBuy(const std::string& body, int mode, bool showBusy, const std::string& tag);
    bool RequestSellBuyAfterMatch(const std::string& body, int mode, bool showBusy, const std::string& tag);
    bool RequestStockFuturesMatch(const std::string& body, bool showBusy, const std::string& tag);
    // Snapshots of a batch: the quote (its reply text kept with keepText), the best five, the sell/buy
    // volumes, several symbols' minute bars (the reply text kept) and the estimated day volumes.
    bool RequestQuote(const std::string& body, bool keepText, bool showBusy, const std::string& tag);
    bool RequestBest5(const std::string& body, const std::string& tag, bool showBusy);
    bool RequestSellBuy(const std::vector<std::string>& symbols, bool showBusy, const std::string& tag);
    bool RequestMultiMinuteKLine(const std::string& body, const std::string& tag, bool showBusy);
    bool RequestEstimatedVolume(const std::vector<std::string>& symbols, const std::string& tag, bool showBusy);
    // Sector summaries over 3, 5, 10 and 20 days (main sectors or all), the concepts and the stocks of
    // one concept (its name percent-encoded in the path); the concept events go to every window.
    bool RequestMainSectorSummary(bool showBusy, const std::string& tag);
    bool RequestSectorSummary(bool showBusy, const std::string& tag);
    bool RequestConcepts(const std::string& tag, bool showBusy);
    bool RequestConceptStocks(const std::string& conceptName, const std::string& tag, bool showBusy);
    // High/low signals of a batch, the index long and short signal lists (events to every window),
    // the warrant money flow and the treasury-share buybacks.
    bool RequestHighLowMatch(const std::vector<std::string>& symbols, bool showBusy, const std::string& tag);
    bool RequestTaiexLong(const std::string& tag, bool showBusy);
    bool RequestTaiexShort(const std::string& tag, bool showBusy);
    bool RequestWarrantMoneyFlow(const std::string& tag, bool showBusy);
    bool RequestTreasuryShares(bool showBusy, const std::string& tag);
    // The body {"symbols":["2330","2317"]}: the symbols in order, each a JSON string.
    static std::string SymbolsBody(const std::vector<std::string>& symbols);
    // A caller's text in a request path as one path segment: percent-encoded, so that it can
    // neither leave its segment nor start a query.
    static std::string PathSegment(std::string_view text);

    // Sectors and business groups. The main-sector and sector variants fill the same list.
    bool RequestMainSectorLongRanking(bool showBusy, const std::string& tag);
    bool RequestSectorLongRanking(bool showBusy, const std::string& tag);
    bool RequestMainSectorShortRanking(bool showBusy, const std::string& tag);
    bool RequestSectorShortRanking(bool showBusy, const std::string& tag);
    // Refused for an empty sector name.
    virtual bool RequestMainSectorStocks(const std::string& sector, bool showBusy, const std::string& tag);
    virtual bool RequestSectorStocks(const std::string& sector, bool showBusy, const std::string& tag);
    // Both announce themselves to every window.
    bool RequestGroupShares(const std::string& tag, bool showBusy);
    bool RequestGroupShareStocks(const std::string& group, const std::string& tag, bool showBusy);

    // Money flow. The three totals go out as events 111 to 113 before EventMoneyFlowReady.
    bool RequestMoneyFlow(bool showBusy, const std::string& tag);
    // The wanted symbols (joined with ",") ranked by their money flow, at most 50; subArgument comes
    // back with the event.
    bool RequestMoneyFlowRanking(const std::string& symbols, bool showBusy, const std::string& tag, int subArgument);
    bool RequestSectorMoneyFlowLong(const std::string& tag, bool showBusy);
    bool RequestSectorMoneyFlowShort(const std::string& tag, bool showBusy);
    // A stock's buy and sell money per minute, stored in sellBuyMinuteList or with forward handed
    // to the subscription hub. Refused for an empty symbol.
    bool RequestSellBuyMinutes(const std::string& dateFrom, const std::string& dateTo, const std::string& symbol,
        bool showBusy, bool forward, const std::string& tag);

    // ETFs and fund holdings. The holdings requests refuse an empty symbol.
    bool RequestEtfStocks(const std::string& tag, bool showBusy);
    bool RequestEtfEquity(const std::string& symbol, const std::string& tag, bool showBusy);
    bool RequestEtfHoldings(const std::string& symbol, int count, const std::string& tag, bool showBusy);
    // Only the rows of the reply's first date are kept.
    bool RequestFundHoldings(const std::string& symbol, int count, const std::string& tag, bool showBusy);

    // Strategy data sets: institutional net buying split by side, two stock lists, and the OTC
    // volume filter of the short side, which asks for the short volume-Keltner list when it arrives.
    bool RequestNetSellBuy10024(bool showBusy, const std::string& tag);
    bool RequestNetSellBuy10025(bool showBusy, const std::string& tag);
    bool RequestStrategyList10030(const std::string& tag, bool showBusy);
    bool RequestStrategyList10031(const std::string& tag, bool showBusy);
    bool RequestTpexVolumeFilterShort(const std::string& tag, bool showBusy);
    // The stocks a strategy selects for a side (flagged strategies) or a number (two strategies);
    // index comes back with the event.
    bool RequestStrategyStocks(const std::string& strategyId, bool sell, bool showBusy, const std::string& tag,
        int index, int number);

    // Financial data sets of a stock, keyed by the symbol. Refused for an empty symbol.
    bool RequestPerformance(const std::string& symbol, int count, bool showBusy, const std::string& tag);
    bool RequestPerformanceSummary(const std::string& symbol, int count, bool showBusy, const std::string& tag);
    bool RequestMonthlyRevenue(const std::string& symbol, int count, bool showBusy, const std::string& tag);

    // Price-volume distribution over seven windows and day by day; the last average volume goes to
    // the subscription hub. The symbol requests refuse an empty symbol.
    bool RequestPriceVolume(const std::string& symbol, bool showBusy, const std::string& tag);
    bool RequestDayPriceVolume(const std::string& symbol, const std::string& date, int days, const std::string& unused,
        bool showBusy);
    bool RequestLastAverageVolume(const std::string& symbol, bool showBusy, const std::string& tag);

    // News of the market ("all") or of a stock; refused for an empty category.
    bool RequestNews(const std::string& category, int count, bool showBusy, const std::string& tag);
    // The items of the last news reply when it was the category's, else none (a late reply for
    // the stock a screen showed before is not the shown one's).
    std::vector<NewsItem> NewsOf(const std::string& category);

    // Minute bars: stored in minuteKLineLists (by period; a period outside 1, 3, 5, 15, 30, 60
    // stores nothing) or with forward handed to the subscription hub. The stock requests refuse an
    // empty symbol.
    bool RequestMinuteKLine(const std::string& symbol, bool forward, bool showBusy, const std::string& tag);
    bool RequestMinuteKLineHistory(int period, const std::string& symbol, bool showBusy, bool forward,
        const std::string& tag);
    bool RequestRecentMinuteKLine(int period, const std::string& symbol, int count, bool showBusy, bool forward,
        const std::string& tag);
    bool RequestTxfMinuteKLine(int period, bool showBusy, bool forward, const std::string& tag);
    bool RequestTxfAfterHoursMinuteKLine(int period, bool showBusy, bool forward, const std::string& tag);

    // Detail backlogs handed to the stream records (the subscription hub, the futures pool); their
    // events come only on failure. The stock requests refuse an empty symbol, the batch an empty list.
    bool RequestMatchDetails(const std::string& symbol, const std::string& exchange, bool showBusy,
        const std::string& tag);
    bool RequestSellBuyDetails(const std::string& symbol, bool showBusy, const std::string& tag);
    bool RequestTxfDetails(bool showBusy, const std::string& tag);
    bool RequestTxfAfterHoursDetails(bool showBusy, const std::string& tag);
    bool RequestMatchForSymbols(const std::vector<std::string>& symbols, bool showBusy, const std::string& tag);
    // The main window's hub, every frame: asks for the day's details of every symbol whose tick list
    // a stream reconnect left with a gap (SubscriptionHub::TakeDueRefills), and the index future's
    // ticks or minute bars of every futures destination left with one (DravelFutureStomp); the
    // replies fill the records.
    void RefillStreamGaps(float elapsedSeconds);
    // The backlog of a futures destination with one (DravelFutureStomp::HasBacklog).
    bool RequestFutureRefill(const std::string& destination);

    // Rise/fall bands: the counts build upDownList, the lists and trend lines complete its rows.
    bool RequestUpDownCount(bool showBusy, const std::string& tag);
    bool RequestUpDownList(bool showBusy, const std::string& tag);
    bool RequestUpDownTrendline(const std::string& tag, bool showBusy);

    // Screening lists into the symbol queues, and two rankings.
    bool RequestStrongStocks(const std::string& tag, bool showBusy);
    bool RequestWeakStocks(const std::string& tag, bool showBusy);
    bool RequestTechLong(const std::string& tag, bool showBusy);
    bool RequestVolumeKeltnerLong(const std::string& tag, bool showBusy);
    bool RequestVolumeKeltnerShort(const std::string& tag, bool showBusy);
    // Asks for the long volume-Keltner list when it arrives.
    bool RequestTpexVolumeFilterLong(const std::string& tag, bool showBusy);
    // type "206" or "202".
    bool RequestCowBearTypes(const std::string& type, const std::string& tag, bool showBusy);
    // Sent even without a token (with an empty bearer value).
    bool RequestStockFuturesVolumeRanking(bool showBusy, const std::string& tag);
    bool RequestTurnoverRanking(bool showBusy, const std::string& tag);

    // A stock's large-trade power (the endpoint follows the edition; the list keyed by the symbol)
    // and its warrants. Refused for an empty symbol.
    bool RequestLargeTradingPower(const std::string& symbol, bool showBusy, const std::string& tag);
    bool RequestWarrants(const std::string& symbol, const std::string& tag, bool showBusy);

    // The institutional ranking table, at most once per Taiwan day: a table loaded today is
    // announced to every window at once (true, nothing sent).
    virtual bool RequestLegalRankingTable(bool showBusy, const std::string& tag);

    // A copy of one symbol queue (SymbolQueue) as the last reply left it.
    std::deque<std::string> GetSymbolQueue(size_t queue);

    // Record writers: one "kbars" child of the root per bar or row, in list order, under the list's
    // lock.
    static void CandleListToJson(LockedRecordList<CandleChartData>& list, TreeNode& root);
    static void MarketChartListToJson(LockedRecordList<MarketChartData>& list, TreeNode& root);
    static void CorporateListToJson(LockedRecordList<CorporateData>& list, TreeNode& root);
    // The reader of the lecturer's overall bond list.
    static void ReadConvertibleBondOverall(ConvertibleBond_ZP& record, TreeNode& node);

    // Request building: parameters of the member service's encrypted body (the request's argument
    // list, three texts per parameter: name, value, "1"/"0" for the checksum) and of the form.
    static void AddParam(HTTPRequest& request, std::string_view name, std::string_view value, bool checksum);
    static void AddIntParam(HTTPRequest& request, std::string_view name, int value, bool checksum);
    void AddMemberIdParam(HTTPRequest& request, bool checksum);
    void AddMemberTokenParam(HTTPRequest& request, bool checksum);
    void AddMemberUidParam(HTTPRequest& request, bool checksum);
    // "deviceType", "deviceToken", "deviceUUID" in that order, or with "deviceType" last.
    static void AddDeviceParams(HTTPRequest& request, bool typeFirst);
    // Sets the form parameter (replacing one of the same name).
    static void AddRawRequestParam(HTTPRequest& request, std::string_view name, std::string_view value);
    // The form fields "txid" (the transaction code) and "data" (the encrypted body of the parameters).
    static void SetDataTransBody(HTTPRequest& request, std::string_view code, const std::vector<std::string>& params,
        bool stringValues);
    // The body: the parameters as a JSON object with its "checksum", encrypted for the transaction
    // code. False (and an empty text) when nothing could be encrypted.
    static bool BuildDataTransBody(std::string_view code, const std::vector<std::string>& params, std::string& out,
        int keyLength, bool stringValues);
    // The member service's base URL, then the folder, the name and ".do".
    static void BuildServiceUrl(std::string& out, std::string_view name, std::string_view folder);
    // No replies are kept on disk: always false, so the caller sends its request.
    bool LoadCachedReplyFile(const std::string& symbol, const std::string& fileName,
        const std::function<void(TreeNode&)>& handler, const std::string& requester);
    // Hands the request to the connection with this hub's context as owner and the current window's
    // id; when asked, posts EventBusyIndicator (1) before the hand-over, since the answer may come
    // before Send returns. False when the connection refused it (the busy notice is withdrawn with
    // its "off" and no reply will come). The caller keeps its own reference either way.
    virtual bool Send(const RefPtr<HTTPRequest>& request, bool showBusy);

    // Reply envelopes: each posts EventBusyIndicator (0), then turns the transport's outcome and the
    // body into a tree for the handler and an error code (0 on success). True on success.
    virtual bool ParseStringTransReply(HTTPRequest* request, TreeNode& tree, int& error);
    virtual bool ParseDataTransReply(HTTPRequest* request, TreeNode& tree, int& error);
    virtual bool ParseResultReply(HTTPRequest* request, TreeNode& tree, int& error);
    virtual bool ParseDataReplyWithStatus(HTTPRequest* request, TreeNode& tree, int& error);
    virtual bool ParseDataReply(HTTPRequest* request, TreeNode& tree, int& error);
    virtual bool ParseDataReplyPlain(HTTPRequest* request, TreeNode& tree, int& error);
    virtual bool ParseDataTransNoAesReply(HTTPRequest* request, TreeNode& tree, int& error);
    // ParseDataTransReply of a reply that must carry the list (a member, empty or not): a success
    // without it fails as an unreadable reply (9037).
    bool ParseDataTransList(HTTPRequest* request, TreeNode& tree, int& error, const char* list);
    // Whether the JSON object's text has a member of that key at its top level, whatever its value
    // (an empty array leaves no child in the tree, and neither does a missing member).
    static bool HasTopLevelMember(std::string_view json, std::string_view key);
    // The "response_data" of a member-service reply into the tree: decrypted for the request's
    // transaction code when aes is set, else plain JSON text (its text also into plainText).
    bool DecryptResponseData(HTTPRequest* request, std::string_view text, TreeNode& tree, bool aes, int keyLength,
        std::string* plainText = nullptr);

    // The network-state service the envelopes ask when a request failed (tests replace it).
    void SetInternetState(InternetState* state) { m_internetState = state; }

    // Guards every HubValue member below; record lists have their own locks.
    CS_Lock sharedLock;

    // Reply members.
    LockedRecordList<InformationCategory> mediaCategoryList;
    LockedRecordList<StockGroup> stockGroupList;
    LockedRecordList<Stock> rankingStockList;
    HubValue<BrokerTopLists> brokerTopLists { sharedLock };
    HubValue<BrokerBuySellTables> brokerBuySellTables { sharedLock };
    LockedRecordList<StrategyStock> strategyStockList;
    LockedRecordList<GeneStock> geneStockList;
    LockedRecordList<GeneExponentSurpriseIndex> surpriseIndexList;
    LockedRecordList<GeneCompareData> geneCompareList;
    LockedRecordList<GeneFilterCondition> geneFilterConditionList;
    LockedRecordList<GeneTactics> geneTacticsList;
    // The stock codes of the last list reply of any request, joined with ",". A page takes its own
    // reply's codes from the reply's message (PostListReply), never from here: another request's
    // reply may write this one before the page reads it.
    HubValue<std::string> listSymbolText { sharedLock };
    LockedRecordList<HighLow> ostrelHighLowList;
    LockedRecordList<HighLow> ostrelHighLowMatchList;
    LockedRecordList<HighLow> cowbearHighLowList;
    LockedRecordList<HighLow> highLowMatchList;
    LockedRecordList<StrategyHistory> symbolSignalHistoryList;
    LockedRecordList<StrategyHistory> signalHistoryList;
    LockedRecordList<EnergySurgeLog> energySurgeList;
    LockedRecordList<EnergySurgeLog> energySurgeAllList;
    std::array<LockedRecordList<TreasureStock>, 3> treasureStockLists;
    LockedRecordList<TacticsRecord> tacticsList;
    HubValue<std::vector<std::string>> volumeAverageSymbols { sharedLock };
    // The stock the average-volume texts were asked for.
    HubValue<std::string> volumeAverageStock { sharedLock };
    // The last match replies: each empties its queue and refills it, under the queue's own lock,
    // which a screen holds while it searches the queue (HubValue::Update).
    CS_Lock strategyMatchLock;
    CS_Lock longShortMatchLock;
    CS_Lock jokerMatchLock;
    HubValue<std::deque<StrategyMatchEntry>> strategyMatchQueue { strategyMatchLock };
    // Bound to its lock by the constructor, where the record type is complete.
    HubValue<std::deque<RefPtr<MatchLongShort>>> longShortMatchQueue;
    HubValue<std::deque<StrategyMatchEntry>> jokerMatchQueue { jokerMatchLock };
    std::array<LockedRecordList<EmaData>, 3> emaLists;
    LockedRecordList<MatchLongShort> longMatchList;
    LockedRecordList<MatchLongShort> shortMatchList;
    LockedRecordList<ShortSellBuyLog> shortBuySellLogList;
    std::array<LockedRecordList<Match>, 2> matchLists; // by the request's mode
    LockedRecordList<Match> stockFuturesMatchList;
    LockedRecordList<Match> matchAndSellBuyList;
    LockedRecordList<IndustryStock> sectorStockList;
    // The sector rankings and summaries, one set per asker: a reply fills the set of its request's
    // tag only, so a page that asks under a tag of its own reads its own answer and never another
    // page's (the market overview's main sectors and the industry pages' rankings come from the
    // same services, and their replies may arrive together).
    struct SectorLists {
        LockedRecordList<Industry> longRanking;
        LockedRecordList<Industry> shortRanking;
        std::array<LockedRecordList<Industry>, 4> summaries; // 3, 5, 10 and 20 days
    };
    // The set of the tag, empty until a reply of the tag fills it; it lives as long as the hub.
    SectorLists& SectorListsOf(const std::string& tag);
    // Empties the summaries of every asker (they change once a day).
    void ClearSectorSummaries();
    LockedRecordList<IndustryDistrib> groupShareList;
    LockedRecordList<IndustryDistrib> conceptList;
    LockedRecordList<Stock> groupShareStockList;
    LockedRecordList<Stock> conceptStockList;
    LockedRecordList<WarrantData> warrantList;
    LockedRecordList<WarrantFundsFlowData> warrantMoneyFlowList;
    LockedRecordList<Stock> strategyList10030;
    LockedRecordList<Stock> strategyList10031;
    LockedRecordList<CandleChartData> dayKLineList;
    LockedRecordList<CandleData> dayCandleList;
    LockedRecordList<CandleChartData> secondDayKLineList;
    LockedRecordList<FundsNetFlowData> sellBuyMinuteList;
    LockedRecordList<CandleChartData> weekKLineList;
    LockedRecordList<CandleData> weekCandleList;
    LockedRecordList<CandleChartData> monthKLineList;
    LockedRecordList<CandleData> monthCandleList;
    std::array<LockedRecordList<CorporateData>, 2> corporateLists; // the stock's, the market's
    LockedRecordList<MarketCorporateData> marketCorporateList;
    std::array<LockedRecordList<MarketCorporateData>, 4> marketCorporateHistoryLists;
    LockedRecordList<TXFChipsData> txfChipsList;
    LockedRecordList<PerformanceData> performanceList;
    LockedRecordList<PerformanceSumData> performanceSummaryList;
    LockedRecordList<SupervisorData> supervisorHoldingList;
    LockedRecordList<MonthlyRevenue> monthlyRevenueList;
    LockedRecordList<IndicatorData> indicatorList;
    LockedRecordList<ShareHoldingDistribution> shareHoldingDistributionList;
    LockedRecordList<ShareHolder> shareHolderList;
    LockedRecordList<ShareHoldingStaking> shareHoldingStakingList;
    LockedRecordList<ETF_ShareHolding> etfHoldingList;
    LockedRecordList<EtfStock> etfStockList;
    LockedRecordList<EtfEquity> etfEquityList;
    LockedRecordList<StockFundHoldings> fundHoldingList;
    LockedRecordList<CapitalExpenditure> capitalExpenditureList;
    LockedRecordList<SeasonDividendData> seasonDividendList;
    LockedRecordList<ETF_DividendData> etfDividendList;
    LockedRecordList<CalendarData> calendarList;
    LockedRecordList<CalendarData> marketCalendarList;
    LockedRecordList<BasicData> basicDataList;
    LockedRecordList<ConvertibleBond> convertibleBondList;
    LockedRecordList<ConvertibleBondStrategy> cbStrategyList;
    LockedRecordList<ConvertibleBond_ZP> lecturerBondList;
    LockedRecordList<TreasurySharesData> treasurySharesList;
    LockedRecordList<CalendarData> stockCalendar10034List;
    LockedRecordList<CalendarData> stockCalendar10033List;
    // Held by value; read and written under sharedLock.
    std::unique_ptr<ConvertibleBondStrategy> cbStrategy;
    HubValue<std::vector<std::string>> stockFuturesVolumeRanking { sharedLock };
    std::array<LockedRecordList<TXFCandleData>, 3> txfKLineLists; // day, week, month
    // The after-hours session's day, week and month bars, kept apart from the day session's.
    std::array<LockedRecordList<TXFCandleData>, 3> txfAfterHoursKLineLists;
    LockedRecordList<StockSellBuy> sellBuyList;
    LockedRecordList<StockEstimateVolume> estimatedVolumeList;
    LockedRecordList<StockBest5> best5List;
    HubValue<std::vector<std::string>> etf0050Holdings { sharedLock };
    std::array<LockedRecordList<MarketChartData>, 3> marketKLineLists; // day, week, month
    LockedRecordList<NetProfileData> netProfileList;
    std::array<LockedRecordList<PriceVolume>, 7> priceVolumeLists;
    LockedRecordList<DayPriceVolume> dayPriceVolumeList;
    LockedRecordList<UpDown> upDownList;
    HubValue<LegalRankingTable> legalRankingTable { sharedLock };
    std::array<LockedRecordList<NetSellBuyInShares>, 2> netSellBuy10024Lists;
    std::array<LockedRecordList<NetSellBuyInShares>, 2> netSellBuy10025Lists;
    LockedRecordList<MainforceOverBuyInShares> overBuyD101List;
    LockedRecordList<MainforceOverBuyInShares> overBuyD102List;
    // Held by value; nothing fills it, screens read it on the main thread.
    std::unique_ptr<Stock> selectedStock;
    HubValue<std::vector<NewsItem>> newsItems { sharedLock };
    // The category ("all" or a stock) the news items were asked for; read with the items under
    // sharedLock (NewsOf).
    HubValue<std::string> newsCategory { sharedLock };
    LockedRecordList<LargeTradingData> largeTradingList;
    std::array<LockedRecordList<MinK>, 6> minuteKLineLists; // 1, 3, 5, 15, 30 and 60 minutes
    LockedRecordList<InventoryData> inventoryList;
    LockedRecordList<OrderData> orderList;
    LockedRecordList<RequestCheck> requestCheckList;
    // Turned true as the transfer of the last order handed over starts; null while none is. Set on
    // the main thread, turned by the transfer's worker.
    std::shared_ptr<std::atomic<bool>> placedOrderStarted;
    LockedRecordList<Requests> requestList;
    LockedRecordList<CompareData> compare129List;
    LockedRecordList<CompareData> compare130List;
    HubValue<std::string> quoteText { sharedLock };
    HubValue<std::string> cowbearMatchText { sharedLock };
    HubValue<std::string> multiMinuteKLineText { sharedLock };
    // Stock codes of thirteen list replies, one queue each (SymbolQueue).
    enum SymbolQueue {
        SectorMoneyFlowLongQueue,
        SectorMoneyFlowShortQueue,
        TaiexLongQueue,
        TaiexShortQueue,
        TechLongQueue,
        StrongStocksQueue,
        WeakStocksQueue,
        TpexVolumeFilterLongQueue,
        TpexVolumeFilterShortQueue,
        VolumeKeltnerLongQueue,
        VolumeKeltnerShortQueue,
        CowBearTypesQueue,
        CowBearTypesSecondQueue,
    };
    HubValue<std::array<std::deque<std::string>, 13>> symbolQueues { sharedLock };
    LockedRecordList<NorvaneDaily> dailyResearchList;

    // Session and settings. Edition-2 list filters (main thread).
    std::array<float, 2> amountRange { 0, 0 };
    std::array<float, 2> changeRange { 0, 0 };
    bool rowExcludeFlag { false };
    float signalUpThreshold { 0 };
    float signalDownThreshold { 0 };
    int longShortCount { 7 };
    // Timers of the tick, in seconds (main thread); the chain's are armed by replies.
    float masterListCountdown { 0.1f };
    float tokenAgeCountdown { 0.001f };
    float tradingDayCountdown { 0.1f };
    // Asking every half minute while today's trading-day answer is not in.
    bool tradingDayRetrying { false };
    HubValue<float> stockFuturesCountdown { sharedLock };
    HubValue<float> etfListCountdown { sharedLock };
    HubValue<float> convertibleBondsCountdown { sharedLock };
    HubValue<float> brokerIdsCountdown { sharedLock };
    // The pace at which the daily chain's ETF list and bond table (with its supplement) are asked
    // again after a failed reply; a list received starts its own over.
    HubValue<RetryPause> etfListRetry { sharedLock };
    HubValue<RetryPause> convertibleBondsRetry { sharedLock };
    // Raw bodies of the reference lists and of the update list.
    HubValue<std::string> stockMarketsText { sharedLock };
    HubValue<std::string> etfListText { sharedLock };
    HubValue<std::string> stockFuturesText { sharedLock };
    HubValue<std::string> disposalStocksText { sharedLock };
    HubValue<std::string> inSplitStocksText { sharedLock };
    HubValue<std::string> fullDeliveryStocksText { sharedLock };
    HubValue<std::string> suspendedStocksText { sharedLock };
    HubValue<std::string> attentionStocksText { sharedLock };
    HubValue<std::string> dayTradingForbiddenText { sharedLock };
    HubValue<std::string> stockValuationsText { sharedLock };
    HubValue<std::string> updateListText { sharedLock };
    RefCountable* const owner;
    HubValue<MemberInfo> memberInfo { sharedLock };
    // 0 logged out, 1 login accepted, 2 member record loaded, 3 reference data ready.
    HubValue<int> loginState { sharedLock, 0 };
    HubValue<std::string> submitVersion { sharedLock };
    HTTPConnection* const connection;
    HubValue<std::string> lastReplyMessage { sharedLock };
    HubValue<std::string> errorDetailText { sharedLock };
    HubValue<std::string> marketDataToken { sharedLock };
    HubValue<std::string> tradeStateToken { sharedLock };
    HubValue<std::string> ostrelToken { sharedLock };
    HubValue<std::string> tavToken { sharedLock };
    HubValue<std::string> cbLogicToken { sharedLock };
    HubValue<std::string> lecturerLogicToken { sharedLock };
    float reauthCountdown { 0.1f };
    // The four strategy services with bearer tokens of their own.
    enum class BearerService { Tav, Ostrel, CbLogic, Lecturer };
    static constexpr std::size_t kBearerServices = 4;
    // A service's token ask that ended without a token is asked again after a pause that doubles from
    // kFirstAuthRetry to kLongestAuthRetry, with the tag and for the window of the ask: the service's
    // screens wait for its token event, and nothing else would ask before they are shown anew.
    struct ServiceAuthRetry {
        float countdown { 0 };
        float delay { kFirstAuthRetry };
        std::string tag;
        int windowId { -1 };
    };
    HubValue<std::array<ServiceAuthRetry, kBearerServices>> serviceAuthRetries { sharedLock };
    // The pause before the tick asks again for a token that the last attempt did not bring
    // (main thread); it grows with each failure and starts again with a token or a reset.
    float authRetryDelay { kFirstAuthRetry };
    HubValue<std::string> courseGroupsText { sharedLock };
    // A research page asked for before the course group was known, with the window that asked.
    struct ResearchPageAsk {
        int page { 0 };
        int pageSize { 0 };
        std::string keyword;
        std::string tag;
        bool busy { false };
        int windowId { -1 };
    };
    HubValue<std::optional<ResearchPageAsk>> researchPageAwaitsGroup { sharedLock };
    HubValue<bool> courseGroupsInFlight { sharedLock, false };
    HubValue<std::string> dailyResearchText { sharedLock };
    // The page address of each research asked by its id: the replies of two asks may come in
    // either order, and each opens its own report.
    HubValue<std::map<std::string, std::string>> dailyResearchAddresses { sharedLock };
    // The edition and its strings (main thread); -1 until an edition is selected or copied.
    int productType { -1 };
    // The edition's name as the login screen chose it (string-table texts 30000 to 30012).
    std::string productName;
    std::string productId;
    std::string courseListUrl;
    HubValue<bool> tradeStateTokenPending { sharedLock, false };
    // The account state that waits for a trade-state token: the tag and window of its reading.
    struct AccountStateAsk {
        std::string tag;
        int windowId { -1 };
    };
    HubValue<std::optional<AccountStateAsk>> accountStateAwaitsToken { sharedLock };
    HubValue<bool> authInFlight { sharedLock, false };
    HubValue<TokenRefusals> tokenRefusals { sharedLock };
    bool renewingRefusedToken { false }; // under sharedLock
    TradingDayFlag isTradingDay { sharedLock };
    HubValue<std::set<std::string>> nonTradingDays { sharedLock };
    HubValue<bool> masterListApplied { sharedLock, false };
    // A master-list reply has been applied in this run, or a fetch to repair the table went out: a
    // stock the groups name that the table still lacks is no reason to fetch it again.
    HubValue<bool> stockTableRechecked { sharedLock, false };
    HubValue<std::array<float, 3>> moneyFlowTotals { sharedLock, std::array<float, 3> { 0, 0, 0 } };

private:
    using ReplyHandler = void (GameCenter::*)(HTTPRequest*);

    CS_Lock m_sectorListsLock;
    std::map<std::string, std::unique_ptr<SectorLists>> m_sectorLists;

    // A member-service request of this hub with the caller's tag and an empty parameter list.
    RefPtr<HTTPRequest> NewMemberRequest(const std::string& tag) const;
    // Seals the parameters into the body for the transaction code and sends with the handler.
    bool SendMemberRequest(const RefPtr<HTTPRequest>& request, const char* code, ReplyHandler handler, bool showBusy);
    // A request to the market-data centre with the bearer header (a GET, else a POST without a body);
    // null while there is no token.
    RefPtr<HTTPRequest> NewMarketDataRequest(const std::string& path, const std::string& tag, bool isGet = true) const;
    // The handler runs with the window its reply is for as the window of whatever it sends, so that
    // a chain of requests (the reference lists one after the other) answers the window that began
    // it, not the one whose frame happens to run when a reply comes.
    bool SendWithHandler(const RefPtr<HTTPRequest>& request, ReplyHandler handler, bool showBusy);
    // A GET of the market-data centre's path (a POST of the JSON body when one is given) carrying the
    // context texts for its handler; false without a token or when the connection refuses it.
    bool SendMarketData(const std::string& path, std::vector<std::string> args, ReplyHandler handler, bool showBusy,
        const std::string& tag);
    bool PostMarketData(const std::string& path, const std::string& body, std::vector<std::string> args,
        ReplyHandler handler, bool showBusy, const std::string& tag);
    // A data set kept as its reply text: GET of "api/data/" and the code.
    bool RequestKeptList(const char* code, ReplyHandler handler, bool showBusy, const std::string& tag);
    // Unwraps a kept list's reply and keeps its text; true on success (error 0).
    bool KeepListText(HTTPRequest* request, HubValue<std::string>& text, int& error);
    // The reply's body decoded from UTF-8 into the program's code page.
    static std::string ReplyText(const HTTPRequest& request);
    // The same, a bare array or an empty body written as the member "data" of an object.
    static std::string WrappedReplyText(const HTTPRequest& request);
    // The "symbols" of a signal-list reply into the queue and, joined with ",", into listSymbolText;
    // the joined text.
    std::string KeepSignalSymbols(TreeNode& tree, SymbolQueue queue);
    // Whether the stock table was refreshed after the last daily boundary that asks for a new one.
    bool IsStockTableCurrent() const;
    // Whether a stock one of the member's groups names is missing from the stock table.
    bool StockTableLacksGroupStock();
    // The stock table as it stands is the one in use: login state 2 becomes 3.
    void TakeStockTable();
    // Drops the token when the profile's token time is missing or older than 23 hours.
    void CheckTokenAge();
    // Each chain timer that runs out in this frame sends its request once.
    void TickChain(float elapsed);

    void OnLoginReply(HTTPRequest* request);
    void OnMemberInfoReply(HTTPRequest* request);
    void OnCheckAccountReply(HTTPRequest* request);
    void OnRegisterReply(HTTPRequest* request);
    void OnSmsCodeReply(HTTPRequest* request);
    void OnSetPushStatusReply(HTTPRequest* request);
    void OnChangePasswordReply(HTTPRequest* request);
    void OnResetPasswordReply(HTTPRequest* request);
    void OnBindDeviceReply(HTTPRequest* request);
    void OnVersionCheckReply(HTTPRequest* request);
    void OnUpdateListReply(HTTPRequest* request);
    void OnSendFeedbackReply(HTTPRequest* request);
    void OnAuthTokenReply(HTTPRequest* request);
    void OnIsTradingDayReply(HTTPRequest* request);
    void OnNonTradingDaysReply(HTTPRequest* request);
    // The non-trading days kept by the last reply, added to those held (at construction).
    void LoadKeptNonTradingDays();
    // Where the current user's kept non-trading days are; empty without a user.
    static std::string NonTradingDaysPath();
    void OnDayKLineReply(HTTPRequest* request);
    void OnStockMasterListReply(HTTPRequest* request);
    void OnStockMarketsReply(HTTPRequest* request);
    void OnEtfListReply(HTTPRequest* request);
    void OnStockFuturesListReply(HTTPRequest* request);
    void OnEtf0050HoldingsReply(HTTPRequest* request);
    void OnDisposalStocksReply(HTTPRequest* request);
    void OnInSplitStocksReply(HTTPRequest* request);
    void OnFullDeliveryStocksReply(HTTPRequest* request);
    void OnSuspendedStocksReply(HTTPRequest* request);
    void OnAttentionStocksReply(HTTPRequest* request);
    void OnDayTradingForbiddenStocksReply(HTTPRequest* request);
    void OnStockValuationsReply(HTTPRequest* request);
    void OnConvertibleBondsReply(HTTPRequest* request);
    void OnConvertibleBondSupplementReply(HTTPRequest* request);
    void OnConvertibleBondDataReply(HTTPRequest* request);
    void OnBrokerIdsReply(HTTPRequest* request);
    void OnBrokerTagsReply(HTTPRequest* request);
    void OnBrokerLatestTop10Reply(HTTPRequest* request);
    void OnBrokerComboBoxReply(HTTPRequest* request);
    void OnBrokerDaysTop15Reply(HTTPRequest* request);
    void OnBrokerDailyReply(HTTPRequest* request);
    void OnBrokerBuySellTop15Reply(HTTPRequest* request);
    void OnWeekKLineReply(HTTPRequest* request);
    void OnMonthKLineReply(HTTPRequest* request);
    void OnMarketDayKLineReply(HTTPRequest* request);
    void OnMarketWeekKLineReply(HTTPRequest* request);
    void OnMarketMonthKLineReply(HTTPRequest* request);
    void OnSecondDayKLineReply(HTTPRequest* request);
    void OnDayCandleDataReply(HTTPRequest* request);
    void OnWeekCandleDataReply(HTTPRequest* request);
    void OnMonthCandleDataReply(HTTPRequest* request);
    void OnTxfDayKLineReply(HTTPRequest* request);
    void OnTxfWeekKLineReply(HTTPRequest* request);
    void OnTxfMonthKLineReply(HTTPRequest* request);
    void OnTxAfterHoursDayKLineReply(HTTPRequest* request);
    void OnTxAfterHoursWeekKLineReply(HTTPRequest* request);
    void OnTxAfterHoursMonthKLineReply(HTTPRequest* request);
    void OnCorporateDataReply(HTTPRequest* request);
    void OnMarketCorporateDataReply(HTTPRequest* request);
    void OnMarketCorporateHistoryReply(HTTPRequest* request);
    void OnTxfChipsReply(HTTPRequest* request);
    void OnBasicDataReply(HTTPRequest* request);
    void OnCapitalExpenditureReply(HTTPRequest* request);
    void OnEtfDividendsReply(HTTPRequest* request);
    void OnIndicatorDataReply(HTTPRequest* request);
    void OnNetProfileDataReply(HTTPRequest* request);
    void OnSeasonDividendsReply(HTTPRequest* request);
    void OnShareHoldingDistributionReply(HTTPRequest* request);
    void OnSupervisorHoldingsReply(HTTPRequest* request);
    void OnShareHoldingStakingReply(HTTPRequest* request);
    void OnShareHolders10016Reply(HTTPRequest* request);
    void OnShareHolders10020Reply(HTTPRequest* request);
    void OnMarketCalendarReply(HTTPRequest* request);
    void OnStockCalendar10036Reply(HTTPRequest* request);
    void OnStockCalendar10033Reply(HTTPRequest* request);
    void OnStockCalendar10034Reply(HTTPRequest* request);
    void OnMatchReply(HTTPRequest* request);
    void OnMatchAndSellBuyReply(HTTPRequest* request);
    void OnSellBuyAfterMatchReply(HTTPRequest* request);
    void OnStockFuturesMatchReply(HTTPRequest* request);
    void OnQuoteReply(HTTPRequest* request);
    void OnBest5Reply(HTTPRequest* request);
    void OnSellBuyReply(HTTPRequest* request);
    void OnMultiMinuteKLineReply(HTTPRequest* request);
    void OnEstimatedVolumeReply(HTTPRequest* request);
    void OnSectorSummaryReply(HTTPRequest* request);
    void OnConceptsReply(HTTPRequest* request);
    void OnConceptStocksReply(HTTPRequest* request);
    void OnHighLowMatchReply(HTTPRequest* request);
    void OnTaiexLongReply(HTTPRequest* request);
    void OnTaiexShortReply(HTTPRequest* request);
    void OnWarrantMoneyFlowReply(HTTPRequest* request);
    void OnTreasurySharesReply(HTTPRequest* request);

    // The plain data-transfer frame: a POST of "txid" and "data" to the endpoint of the service base;
    // null without a base.
    static RefPtr<HTTPRequest> NewDataTransRequest(const std::string& base, const char* endpoint,
        const std::string& tag);
    // Seals the request's parameters (values starting with "[" as raw JSON arrays) for the
    // transaction code and sends with the handler.
    bool SendDataTransRequest(const RefPtr<HTTPRequest>& request, const std::string& code, ReplyHandler handler,
        bool showBusy);
    // One parameter of a plain data-transfer body: its name, its value and whether it enters the
    // checksum.
    struct DataTransParam {
        std::string_view name;
        std::string value;
        bool checksum;
    };
    // A request of the plain data-transfer frame: a POST of "txid" (the code) and "data" (the
    // device's parameters, then these, sealed for the code) to the endpoint of the service's base.
    // value is the caller value that the reply's event echoes. False when nothing was sent.
    bool SendDataTrans(const std::string& base, const char* endpoint, const std::string& code,
        std::initializer_list<DataTransParam> params, ReplyHandler handler, bool showBusy, const std::string& tag,
        int value = -1);
    // The member's parameters of those bodies: the token and the uid take part in the checksum, the
    // id does not.
    DataTransParam MemberTokenParam() const;
    DataTransParam MemberUidParam() const;
    DataTransParam MemberIdParam() const;
    // A data-transfer parameter of the request by name (the reply handlers' view of what was asked).
    static std::string DataParam(const HTTPRequest& request, std::string_view name);
    // A bearer-service request: a POST of the base and the path with the token's header, handed over
    // with the handler, the context texts and number that the handler reads and a JSON body (none: an
    // empty form body). False, sending nothing, while the service has no token.
    bool SendBearer(const HubValue<std::string>& token, const std::string& base, const std::string& path,
        ReplyHandler handler, bool showBusy, const std::string& tag, std::vector<std::string> context = {},
        int contextNumber = -1, const std::string& jsonBody = {});
    // True (after ending the busy notice) when a per-symbol reply's symbol is no longer the key of
    // the list it would fill: the screen has moved on to another stock.
    static bool DropStaleReply(HTTPRequest* request, const std::string& listKey, const std::string& symbol);
    // The long/short strategies' period as their paths carry it.
    std::string LongShortPeriodText() const;
    // A path of several segments, each percent-encoded, the "/" between them kept.
    static std::string PathOfSegments(std::string_view path);
    // The per-symbol history replies of the Tav and Ostrel services: dropped when the symbol (the
    // context text at symbolArg) is no longer symbolSignalHistoryList's key, else appended to it
    // (rows read with their match, or the brief rows of the Ostrel service).
    void AppendSymbolHistory(HTTPRequest* request, size_t symbolArg, int event, intptr_t sub, bool brief = false);
    // The code-level history replies of the Tav service, refilling signalHistoryList newest first;
    // sub is the event's sub-argument on success.
    void RefillCodeHistory(HTTPRequest* request, int event, intptr_t sub);
    // Rows without a time of their own: twelve zeros in the time's place, then the symbol.
    static void ZeroTimeKey(StrategyHistory& row);
    // The element's member when it is an object with members, else null.
    static TreeNode* ObjectMember(TreeNode& element, const char* member);
    // The "auth" request of a bearer service (its reply to the window, -1: the current one) and its
    // reply.
    bool RequestServiceAuth(BearerService service, const std::string& tag, int windowId = -1);
    void ReadServiceAuthReply(HTTPRequest* request, BearerService service);
    HubValue<std::string>& ServiceToken(BearerService service);
    // Arms the service's next token ask for the window, after the pause that is due.
    void ArmServiceAuthRetry(BearerService service, const std::string& tag, int windowId);
    // Sends the token asks whose pause has run out (main thread).
    void TickServiceAuth(float elapsed);

    void OnBrixwoldStrategyStocksReply(HTTPRequest* request);
    void OnBrixwoldStocksReply(HTTPRequest* request);
    void OnBrixwoldStocksAsPoolReply(HTTPRequest* request);
    void OnBrixwoldCompare129Reply(HTTPRequest* request);
    void OnBrixwoldCompare130Reply(HTTPRequest* request);
    void OnBrixwoldVolumeAvgReply(HTTPRequest* request);
    void OnBrixwoldTreasure120Reply(HTTPRequest* request);
    void OnBrixwoldTreasure121Reply(HTTPRequest* request);
    void OnBrixwoldTreasure122Reply(HTTPRequest* request);
    void OnBrixwoldEnergySurgeReply(HTTPRequest* request);
    void OnBrixwoldEnergySurgeAllReply(HTTPRequest* request);
    void OnBrixwoldTacticsReply(HTTPRequest* request);
    void OnSaveBrixwoldTacticsReply(HTTPRequest* request);
    void OnKestrinStocksReply(HTTPRequest* request);
    void OnKestrinGene99Reply(HTTPRequest* request);
    void OnKestrinGene100Reply(HTTPRequest* request);
    void OnKestrinTacticStocksReply(HTTPRequest* request);
    void OnKestrinGene95Reply(HTTPRequest* request);
    void OnKestrinGene86Reply(HTTPRequest* request);
    void OnKestrinStockList89Reply(HTTPRequest* request);
    void OnKestrinCompareReply(HTTPRequest* request);
    void OnKestrinUrl93Reply(HTTPRequest* request);
    void OnKestrinStockHistoryReply(HTTPRequest* request);
    void OnKestrinSurpriseIndexReply(HTTPRequest* request);
    void OnKestrinFilterConditionsReply(HTTPRequest* request);
    void OnKestrinTacticsReply(HTTPRequest* request);
    void OnSaveKestrinTacticReply(HTTPRequest* request);
    void OnDeleteKestrinTacticReply(HTTPRequest* request);
    void OnLumetraStocksReply(HTTPRequest* request);
    void OnLumetraStockHistoryReply(HTTPRequest* request);
    void OnTavAuthReply(HTTPRequest* request);
    void OnOstrelAuthReply(HTTPRequest* request);
    void OnCbLogicAuthReply(HTTPRequest* request);
    void OnLecturerLogicAuthReply(HTTPRequest* request);
    void OnTavEma23Reply(HTTPRequest* request);
    void OnTavEma5mkReply(HTTPRequest* request);
    void OnTavEma30mkReply(HTTPRequest* request);
    void OnTavMinuteEmaReply(HTTPRequest* request, LockedRecordList<EmaData>& list, int event);
    void OnTavStrategyHistoryTodayReply(HTTPRequest* request);
    void OnTavStrategyHistoryReply(HTTPRequest* request);
    void OnTavStrategy0905MatchReply(HTTPRequest* request);
    void OnTavCowbearMatchReply(HTTPRequest* request);
    void OnTavCowbearKlineReply(HTTPRequest* request);
    void OnTavCowbearHistoryReply(HTTPRequest* request);
    void OnTavCowbearHistoryByTypeReply(HTTPRequest* request);
    void OnTavCowbearTypeAndHistoryReply(HTTPRequest* request);
    void OnTavJokerMatchReply(HTTPRequest* request);
    void OnTavJokerHistoryReply(HTTPRequest* request);
    void OnTavJokerHistoryOfReply(HTTPRequest* request);
    void OnTavJokerListReply(HTTPRequest* request);
    void OnTavJokerHistoryTodayReply(HTTPRequest* request);
    void OnTavLongShortReply(HTTPRequest* request);
    void OnTavLongShortHistoryBySymbolReply(HTTPRequest* request);
    void OnTavLongShortHistoryReply(HTTPRequest* request);
    void OnTavLongShortListReply(HTTPRequest* request);
    void OnTavLongShortSymbolMatchReply(HTTPRequest* request);
    void OnOstrelStrategyReply(HTTPRequest* request);
    void OnOstrelHistoryReply(HTTPRequest* request);
    void OnOstrelStrategyHistoryReply(HTTPRequest* request);
    void OnOstrelHighLowReply(HTTPRequest* request);
    void OnOstrelHighLowMatchReply(HTTPRequest* request);
    void OnCbLogicStrategyReply(HTTPRequest* request);
    void OnCbLogicReply(HTTPRequest* request);
    void OnCbBrokerStrategyReply(HTTPRequest* request);
    void OnCbBrokerStrategyD101Reply(HTTPRequest* request);
    void OnCbBrokerStrategyD102Reply(HTTPRequest* request);
    void OnLecturerOverallReply(HTTPRequest* request);
    void OnLecturerTodayReply(HTTPRequest* request);
    void OnSectorLongRankingReply(HTTPRequest* request);
    void OnSectorShortRankingReply(HTTPRequest* request);
    void OnSectorStocksReply(HTTPRequest* request);
    void OnGroupSharesReply(HTTPRequest* request);
    void OnGroupShareStocksReply(HTTPRequest* request);
    void OnMoneyFlowReply(HTTPRequest* request);
    void OnMoneyFlowRankingReply(HTTPRequest* request);
    void OnSectorMoneyFlowLongReply(HTTPRequest* request);
    void OnSectorMoneyFlowShortReply(HTTPRequest* request);
    void OnSellBuyMinutesReply(HTTPRequest* request);
    void OnEtfStocksReply(HTTPRequest* request);
    void OnEtfEquityReply(HTTPRequest* request);
    void OnEtfHoldingsReply(HTTPRequest* request);
    void OnFundHoldingsReply(HTTPRequest* request);
    void OnNetSellBuy10024Reply(HTTPRequest* request);
    void OnNetSellBuy10025Reply(HTTPRequest* request);
    void OnStrategyList10030Reply(HTTPRequest* request);
    void OnStrategyList10031Reply(HTTPRequest* request);
    void OnTpexVolumeFilterShortReply(HTTPRequest* request);
    void OnStrategyStocksReply(HTTPRequest* request);
    void OnPerformanceReply(HTTPRequest* request);
    void OnPerformanceSummaryReply(HTTPRequest* request);
    void OnMonthlyRevenueReply(HTTPRequest* request);
    void OnPriceVolumeReply(HTTPRequest* request);
    void OnDayPriceVolumeReply(HTTPRequest* request);
    void OnLastAverageVolumeReply(HTTPRequest* request);
    void OnNewsReply(HTTPRequest* request);
    void OnMinuteKLineReply(HTTPRequest* request);
    void OnMinuteKLineHistoryReply(HTTPRequest* request);
    void OnRecentMinuteKLineReply(HTTPRequest* request);
    void OnTxfMinuteKLineReply(HTTPRequest* request);
    void OnMatchDetailsReply(HTTPRequest* request);
    void OnSellBuyDetailsReply(HTTPRequest* request);
    void OnTxfDetailsReply(HTTPRequest* request);
    void OnFutureBarsRefillReply(HTTPRequest* request);
    void OnMatchForSymbolsReply(HTTPRequest* request);
    void OnUpDownCountReply(HTTPRequest* request);
    void OnUpDownListReply(HTTPRequest* request);
    void OnUpDownTrendlineReply(HTTPRequest* request);
    void OnStrongStocksReply(HTTPRequest* request);
    void OnWeakStocksReply(HTTPRequest* request);
    void OnTechLongReply(HTTPRequest* request);
    void OnVolumeKeltnerLongReply(HTTPRequest* request);
    void OnVolumeKeltnerShortReply(HTTPRequest* request);
    void OnTpexVolumeFilterLongReply(HTTPRequest* request);
    void OnCowBearTypesReply(HTTPRequest* request);
    void OnStockFuturesVolumeRankingReply(HTTPRequest* request);
    void OnTurnoverRankingReply(HTTPRequest* request);
    void OnLargeTradingPowerReply(HTTPRequest* request);
    void OnWarrantsReply(HTTPRequest* request);
    void OnLegalRankingTableReply(HTTPRequest* request);

    // A symbol-list reply: unwrapped with status; on success the queue refilled from "symbols" (with
    // joined, listSymbolText and *joined too, as the signal lists do); the error code.
    int OnSymbolQueueReply(HTTPRequest* request, SymbolQueue queue, std::string* joined = nullptr);
    // The outcome of a request whose reply is handed on as it is: ends the busy notice, then 0 for
    // a reply, 9039 offline, the status from 400 to 500 (401 quietly; any other with a diagnostic
    // line and errorDetailText), else 9038.
    int CheckForwardedReply(HTTPRequest* request);
    // Store mode of the minute bars: the period's list refilled from the reply's "data" and keyed; a
    // period without a list stores nothing.
    void StoreMinuteBars(int period, const std::string& key, TreeNode& tree);
    // The reply of a period request (context: name, period text, forward flag): stored by period or
    // handed to the name's stream record of the period; then the event, with the period.
    void OnPeriodBarsReply(HTTPRequest* request, int event);
    // The stock minute bars go as the newest request of what their reply replaces (a period's list,
    // or a stock's stream of a period): the request they take the place of is cancelled and its
    // reply dropped, so a late reply for the stock just left holds up and overwrites nothing.
    bool SendNewestBars(const std::string& slot, const std::string& path, std::vector<std::string> args,
        ReplyHandler handler, bool showBusy, const std::string& tag);
    // On a minute-bar reply: false, with its busy notice ended, when a newer request replaced it.
    bool TakeNewestBars(HTTPRequest* request);
    LatestRequestSlots minuteBarSlots;

    // A trading-service request with the member token as its first parameter.
    RefPtr<HTTPRequest> NewTradingRequest(const std::string& requesterName);
    // A POST of the JSON body to the trade-state API, with the bearer header when asked.
    RefPtr<HTTPRequest> NewTradeStateRequest(const char* path, const std::string& body,
        const std::string& requesterName, bool bearer);
    // The group list and stock groups replies: stockGroupList rebuilt from "groupList".
    void ReplaceStockGroups(HTTPRequest* request, int event);
    void OnGroupListReply(HTTPRequest* request);
    void OnGroupStocksReply(HTTPRequest* request);
    void OnStockGroupsReply(HTTPRequest* request);
    void OnMemberStockGroupsReply(HTTPRequest* request);
    void OnStockGroupByIdReply(HTTPRequest* request);
    void OnSaveStockGroupsReply(HTTPRequest* request);
    void OnMediaCategoriesReply(HTTPRequest* request);
    void OnMediaListReply(HTTPRequest* request);
    void OnCourseGroupsReply(HTTPRequest* request);
    void OnDailyResearchListReply(HTTPRequest* request);
    void OnDailyResearchReply(HTTPRequest* request);
    void OnDailyResearchPageReply(HTTPRequest* request);
    bool SendDailyResearchPage(const ResearchPageAsk& ask, const std::string& courseGroup);
    void OnPoolListReply(HTTPRequest* request);
    void OnInventoryReply(HTTPRequest* request);
    void OnTransactionsReply(HTTPRequest* request);
    void OnPlaceOrderReply(HTTPRequest* request);
    void OnTradeStateTokenReply(HTTPRequest* request);
    void OnAccountStateReply(HTTPRequest* request);
    // The account state for a window (-1: the current one); remembered for the next token when
    // there is none.
    bool SendAccountState(bool showBusy, const std::string& requesterName, int windowId);
    void OnOrderStateReply(HTTPRequest* request);
    void OnRequestStateReply(HTTPRequest* request);

    // Back to the state before any edition-2 choice: ranges and flag cleared, thresholds 0, count 7.
    void ResetEditionSettings();
    // The edition's strings and, for edition 2, its settings from the user profile.
    void ApplyProductType();
    // Ends the busy notice; true (with the error) when the request got no reply to read.
    bool FailedTransfer(HTTPRequest* request, int otherStatusError, int& error);
    // A market-data ask refused with 401: the token it carried, for RenewRefusedToken.
    void NoteRefusedToken(const HTTPRequest& request);
    // A JSON reply into the tree; a bare array or an empty body becomes the array member.
    bool ParseJsonReply(HTTPRequest* request, TreeNode& tree, int& error, const char* arrayMember, int unreadableError,
        int failedError);
    // The "result" and "message" of a member-service reply, and the forced log-out.
    bool ReadResult(TreeNode& tree, int& error, bool kickOut);

    InternetState* m_internetState { nullptr };
};
