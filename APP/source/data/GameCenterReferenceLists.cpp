// The daily reference data of the market-data centre: the stock master list, which completes the
// login, and the chain of lists it starts (listing markets, stock futures, ETFs, the six daily flag
// lists, valuations, convertible bonds), which also leads to the broker table's refresh.
//
// The stock table is read by the screens on the main thread while the master list's reply runs on
// the worker: a changed stock is a new copy put in the old one's place (PresetDB::Replace), so a
// reader never sees a record being written.
#include "data/GameCenter.h"

#include "data/ConvertibleBondRecords.h"
#include "data/DataHubEvents.h"
#include "data/RecordFields.h"
#include "data/StockGroupRecord.h"
#include "data/StockPreset.h"
#include "net/HTTPRequest.h"
#include "shell/PresetDB.h"
#include "shell/UiMessagePost.h"
#include "shell/UserProfile.h"

#include "Plinth/base/DateTime.h"
#include "Plinth/base/TreeNode.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sstream>
#include <utility>
#include <vector>

namespace {

constexpr float kStockFuturesDelay = 0.05f;
constexpr float kEtfListDelay = 0.1f;
constexpr float kConvertibleBondsDelay = 0.15f;
constexpr float kBrokerIdsDelay = 0.2f;
constexpr size_t kMasterRowColumns = 10;
constexpr size_t kMasterRowWithGroups = 12;
// The mark of a master-list request that repairs a table in use.
constexpr const char* kRepairArg = "repair";
// A data reply that cannot be read (as GameCenterReplies.cpp reports one).
constexpr int kUnreadableData = 9049;

// A list of the daily chain whose reply failed is asked again when its countdown runs out, at the
// pace of every refused reply.
void AskAgainAfterPause(HubValue<float>& countdown, HubValue<RetryPause>& pace)
{
    countdown.Set(pace.Update([](RetryPause& retry) { return retry.Refused(); }));
}

// The time of day on the date of `day`.
std::tm At(const std::tm& day, int hour, int minute)
{
    std::tm t = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = 0;
    return t;
}

bool Between(std::tm t, std::tm from, std::tm to)
{
    return IsTimeBetween(t, from, to);
}

double Seconds(std::tm a, std::tm b)
{
    return DiffTime(a, b);
}

// A master-list row into a stock preset (columns 0 to 7, and 10 and 11 when the row has them).
void ApplyMasterRow(StockPreset& stock, const TreeNode& row)
{
    ReadColumn(row, 1, stock.Name);
    ReadColumn(row, 2, stock.IndustryCode);
    ReadColumn(row, 3, stock.IndustryName);
    ReadColumn(row, 4, stock.ClassifyCode);
    ReadColumn(row, 5, stock.Classification);
    ReadColumn(row, 6, stock.NumberOfShares);
    ReadColumn(row, 7, stock.CommonStock);
    if (row.children.size() >= kMasterRowWithGroups) {
        ReadColumn(row, 10, stock.GroupName);
        ReadColumn(row, 11, stock.Concepts);
    }
}

} // namespace

bool GameCenter::StockTableLacksGroupStock()
{
    PresetDB& stocks = GetStockTable();
    CS_AutoLock guard(stockGroupList.lock);
    for (const RefPtr<StockGroup>& group : stockGroupList.records) {
        if (!group)
            continue;
        for (const std::string& number : group->stockList) {
            if (!number.empty() && !stocks.FindByKey(number))
                return true;
        }
    }
    return false;
}

bool GameCenter::IsStockTableCurrent() const
{
    std::string lastText;
    if (UserProfile* profile = UserProfile::Current()) {
        CS_AutoLock guard(profile->GetLock());
        lastText = profile->LastUpdateTime;
    }
    if (lastText.empty() || GetStockTable().Count() == 0)
        return false;
    std::tm last {};
    std::istringstream in(lastText);
    if (ReadDateTime(in, last).fail())
        return false; // a time that does not read is no refresh
    std::tm now {};
    GetTaiwanLocalTime(now);
    const std::tm a = At(now, 8, 35);
    const std::tm b = At(now, 8, 36);
    const std::tm c = At(now, 8, 55);
    const std::tm d = At(now, 8, 56);
    if (Seconds(last, c) > 0)
        return true;
    return !Between(a, last, now) && !Between(now, a, b) && !Between(now, c, d)
        && !(Between(last, a, c) && Seconds(now, c) > 0);
}

void GameCenter::TakeStockTable()
{
    loginState.Update([](int& state) {
        if (state == 2)
            state = 3;
    });
    masterListApplied.Set(true);
}

void GameCenter::FetchStockTableForGroups()
{
    // Only a table taken as current: one still to be decided on, or being fetched, is left alone.
    if (!masterListApplied.Get() || stockTableRechecked.Get() || !StockTableLacksGroupStock())
        return;
    RequestStockMasterList({});
}

bool GameCenter::RequestStockMasterList(const std::string& requesterName)
{
    masterListApplied.Set(false);
    if (marketDataToken.Get().empty())
        return false;
    const bool current = IsStockTableCurrent();
    // A copy cut short at the end of a row reads as whole: a stock the member's own groups name
    // that the table lacks is fetched (one the master list itself lacks stays missing; one whose
    // fetch failed is fetched again at the next minute's check). The table stays usable all the
    // same, so such a fetch only repairs it, and nothing waits for it.
    const bool repair = current && !stockTableRechecked.Get() && StockTableLacksGroupStock();
    if (current && !repair) {
        TakeStockTable();
        return true;
    }
    auto request = NewMarketDataRequest("api/data/BU25-14693b", requesterName);
    if (!repair)
        return request && SendWithHandler(request, &GameCenter::OnStockMasterListReply, false);
    stockTableRechecked.Set(true);
    TakeStockTable();
    if (request) {
        request->args.push_back(kRepairArg);
        if (SendWithHandler(request, &GameCenter::OnStockMasterListReply, false))
            return true;
    }
    std::printf("the stock table's repair fetch was not sent; the table in use stays\n");
    std::fflush(stdout);
    stockTableRechecked.Set(false);
    return true;
}

void GameCenter::OnStockMasterListReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    PresetDB& stocks = GetStockTable();
    if (ParseDataReply(request, tree, error)) {
        for (const TreeNode* row = tree.FindChild("Data"); row; row = tree.FindNext()) {
            if (row->children.size() < kMasterRowColumns)
                continue;
            const std::string& number = row->children[0].value;
            if (auto* listed = dynamic_cast<StockPreset*>(stocks.FindByKey(number))) {
                auto copy = RefPtr<StockPreset>::Adopt(new StockPreset(*listed));
                ApplyMasterRow(*copy, *row);
                stocks.Replace(listed, copy);
            } else {
                auto stock = RefPtr<StockPreset>::Adopt(new StockPreset);
                stock->StockNo = number;
                ApplyMasterRow(*stock, *row);
                stocks.Add(stock);
            }
        }
        stockTableRechecked.Set(true);
        TakeStockTable();
        RequestStockMarkets(false, {});
    } else if (!request->args.empty() && request->args.front() == kRepairArg) {
        // The table in use lacked only what the groups name: it stays, the trader is not told that
        // a master list failed (which would end the login or the session), and the next minute's
        // check fetches it again.
        std::printf("the stock table's repair fetch failed (%d); the table in use stays\n", error);
        std::fflush(stdout);
        stockTableRechecked.Set(false);
        TakeStockTable();
        return;
    } else if (loginState.Get() == 3 && stocks.Count() > 0) {
        // A refresh of the table a session runs with (the morning's at 08:35 and 08:55): the table
        // stays in use and the next minute's check fetches it again. Only a start without a table
        // ends the session.
        std::printf("the stock table's refresh failed (%d); the table in use stays\n", error);
        std::fflush(stdout);
        TakeStockTable();
        return;
    }
    // A table that is still empty is no start, whatever the reply said.
    BroadcastUiMessage(EventStockMasterListReady, stocks.Count() == 0 ? -1 : error, 0, request->windowId);
}

bool GameCenter::RequestKeptList(const char* code, ReplyHandler handler, bool showBusy, const std::string& tag)
{
    auto request = NewMarketDataRequest(std::string("api/data/") + code, tag);
    return request && SendWithHandler(request, handler, showBusy);
}

bool GameCenter::KeepListText(HTTPRequest* request, HubValue<std::string>& text, int& error)
{
    TreeNode tree;
    if (!ParseDataReply(request, tree, error))
        return false;
    text.Set(ReplyText(*request));
    return true;
}

bool GameCenter::RequestStockMarkets(bool showBusy, const std::string& requesterName)
{
    return RequestKeptList("BU25-15023b", &GameCenter::OnStockMarketsReply, showBusy, requesterName);
}

void GameCenter::OnStockMarketsReply(HTTPRequest* request)
{
    int error = 0;
    if (KeepListText(request, stockMarketsText, error)) {
        stockFuturesCountdown.Set(kStockFuturesDelay);
        etfListCountdown.Set(kEtfListDelay);
        brokerIdsCountdown.Set(kBrokerIdsDelay);
    }
    BroadcastUiMessage(EventStockMarketsReady, error, 0, request->windowId);
}

bool GameCenter::RequestEtfList(bool showBusy, const std::string& requesterName)
{
    return RequestKeptList("BU1-10015b", &GameCenter::OnEtfListReply, showBusy, requesterName);
}

void GameCenter::OnEtfListReply(HTTPRequest* request)
{
    int error = 0;
    if (KeepListText(request, etfListText, error))
        etfListRetry.Set({});
    else
        AskAgainAfterPause(etfListCountdown, etfListRetry);
    BroadcastUiMessage(EventEtfListReady, error, 0, request->windowId);
}

bool GameCenter::RequestStockFuturesList(bool showBusy, const std::string& requesterName)
{
    return RequestKeptList("E4-13028b", &GameCenter::OnStockFuturesListReply, showBusy, requesterName);
}

void GameCenter::OnStockFuturesListReply(HTTPRequest* request)
{
    int error = 0;
    if (KeepListText(request, stockFuturesText, error))
        RequestDisposalStocks(false, {});
    BroadcastUiMessage(EventStockFuturesListReady, error, 0, request->windowId);
}

bool GameCenter::RequestEtf0050Holdings(bool showBusy, const std::string& requesterName)
{
    return RequestKeptList("BU1-10010a/0050/1", &GameCenter::OnEtf0050HoldingsReply, showBusy, requesterName);
}

void GameCenter::OnEtf0050HoldingsReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    if (ParseDataReply(request, tree, error)) {
        std::vector<std::string> holdings;
        for (const TreeNode* row = tree.FindChild("Data"); row && row->children.size() >= 3; row = tree.FindNext())
            holdings.push_back(row->children[2].value);
        // The fund always holds its constituents: a reply without one (an empty body, an error
        // result in a 200) is no list. The held one stays, and the reply is refused, so that the
        // screen asks again rather than standing empty until it is shown again.
        if (holdings.empty())
            error = kUnreadableData;
        else
            etf0050Holdings.Set(std::move(holdings));
    }
    BroadcastUiMessage(EventEtf0050HoldingsReady, error, 0, request->windowId);
}

// The six daily flag lists, one after the other.

bool GameCenter::RequestDisposalStocks(bool showBusy, const std::string& requesterName)
{
    return RequestKeptList("BU1-12734b", &GameCenter::OnDisposalStocksReply, showBusy, requesterName);
}

void GameCenter::OnDisposalStocksReply(HTTPRequest* request)
{
    int error = 0;
    if (KeepListText(request, disposalStocksText, error))
        RequestInSplitStocks(false, {});
    BroadcastUiMessage(EventDisposalStocksReady, error, 1, request->windowId);
}

bool GameCenter::RequestInSplitStocks(bool showBusy, const std::string& requesterName)
{
    return RequestKeptList("BU1-12995b", &GameCenter::OnInSplitStocksReply, showBusy, requesterName);
}

void GameCenter::OnInSplitStocksReply(HTTPRequest* request)
{
    int error = 0;
    if (KeepListText(request, inSplitStocksText, error))
        RequestFullDeliveryStocks(false, {});
    BroadcastUiMessage(EventInSplitStocksReady, error, 2, request->windowId);
}

bool GameCenter::RequestFullDeliveryStocks(bool showBusy, const std::string& requesterName)
{
    return RequestKeptList("BU1-12735b", &GameCenter::OnFullDeliveryStocksReply, showBusy, requesterName);
}

void GameCenter::OnFullDeliveryStocksReply(HTTPRequest* request)
{
    int error = 0;
    if (KeepListText(request, fullDeliveryStocksText, error))
        RequestSuspendedStocks(false, {});
    BroadcastUiMessage(EventFullDeliveryStocksReady, error, 4, request->windowId);
}

bool GameCenter::RequestSuspendedStocks(bool showBusy, const std::string& requesterName)
{
    return RequestKeptList("BU1-13277b", &GameCenter::OnSuspendedStocksReply, showBusy, requesterName);
}

void GameCenter::OnSuspendedStocksReply(HTTPRequest* request)
{
    int error = 0;
    if (KeepListText(request, suspendedStocksText, error))
        RequestAttentionStocks(false, {});
    BroadcastUiMessage(EventSuspendedStocksReady, error, 8, request->windowId);
}

bool GameCenter::RequestAttentionStocks(bool showBusy, const std::string& requesterName)
{
    return RequestKeptList("D6-12981b", &GameCenter::OnAttentionStocksReply, showBusy, requesterName);
}

void GameCenter::OnAttentionStocksReply(HTTPRequest* request)
{
    int error = 0;
    if (KeepListText(request, attentionStocksText, error))
        RequestDayTradingForbiddenStocks(false, {});
    BroadcastUiMessage(EventAttentionStocksReady, error, 16, request->windowId);
}

bool GameCenter::RequestDayTradingForbiddenStocks(bool showBusy, const std::string& requesterName)
{
    return RequestKeptList("BU1-14955b", &GameCenter::OnDayTradingForbiddenStocksReply, showBusy, requesterName);
}

void GameCenter::OnDayTradingForbiddenStocksReply(HTTPRequest* request)
{
    int error = 0;
    if (KeepListText(request, dayTradingForbiddenText, error))
        RequestStockValuations({}, true, {});
    BroadcastUiMessage(EventDayTradingForbiddenStocksReady, error, 0, request->windowId);
}

// Valuations and convertible bonds.

bool GameCenter::RequestStockValuations(const std::string& symbol, bool showBusy, const std::string& tag)
{
    const std::string path = symbol.empty() ? "BU1-10009b" : "BU1-10009b/" + PathSegment(symbol);
    return RequestKeptList(path.c_str(), &GameCenter::OnStockValuationsReply, showBusy, tag);
}

void GameCenter::OnStockValuationsReply(HTTPRequest* request)
{
    int error = 0;
    if (KeepListText(request, stockValuationsText, error))
        convertibleBondsCountdown.Set(kConvertibleBondsDelay);
    BroadcastUiMessage(EventStockValuationsReady, error, 0, request->windowId);
}

bool GameCenter::RequestConvertibleBonds(const std::string& tag, bool showBusy)
{
    return RequestKeptList("BU1-10037b", &GameCenter::OnConvertibleBondsReply, showBusy, tag);
}

void GameCenter::OnConvertibleBondsReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    if (!ParseDataReplyWithStatus(request, tree, error)) {
        AskAgainAfterPause(convertibleBondsCountdown, convertibleBondsRetry);
        BroadcastUiMessage(EventConvertibleBondsReady, error, 0, request->windowId);
        return;
    }
    convertibleBondList.Clear();
    {
        CS_AutoLock guard(convertibleBondList.lock);
        for (TreeNode* row = tree.FindChild("Data"); row; row = tree.FindNext()) {
            auto* bond = new ConvertibleBond;
            bond->ReadJson(*row);
            convertibleBondList.PushBack(bond);
        }
    }
    // The supplement's reply tells the window; a refused supplement leaves the bonds without it,
    // unapplied, and the table is asked for again with its supplement after a pause.
    if (!RequestConvertibleBondSupplement(request->tag, true))
        AskAgainAfterPause(convertibleBondsCountdown, convertibleBondsRetry);
}

bool GameCenter::RequestConvertibleBondSupplement(const std::string& tag, bool showBusy)
{
    return RequestKeptList("BU1-14399b", &GameCenter::OnConvertibleBondSupplementReply, showBusy, tag);
}

void GameCenter::OnConvertibleBondSupplementReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    if (ParseDataReplyWithStatus(request, tree, error)) {
        convertibleBondsRetry.Set({});
        CS_AutoLock guard(convertibleBondList.lock);
        for (TreeNode* row = tree.FindChild("Data"); row; row = tree.FindNext()) {
            if (row->children.empty())
                continue;
            if (RefPtr<ConvertibleBond> bond = convertibleBondList.FindByKey(row->children[0].value))
                bond->ReadSupplementJson(*row);
        }
    } else {
        AskAgainAfterPause(convertibleBondsCountdown, convertibleBondsRetry);
    }
    BroadcastUiMessage(EventConvertibleBondsReady, error, 0, request->windowId);
}

bool GameCenter::RequestConvertibleBondData(const std::string& symbol, const std::string& tag, bool showBusy)
{
    const std::string path = "BU1-10042a/" + PathSegment(symbol) + "/999";
    return RequestKeptList(path.c_str(), &GameCenter::OnConvertibleBondDataReply, showBusy, tag);
}

void GameCenter::OnConvertibleBondDataReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    ParseDataReplyWithStatus(request, tree, error);
    BroadcastUiMessage(EventConvertibleBondsReady, error, 0, request->windowId);
}
