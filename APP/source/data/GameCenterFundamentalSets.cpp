// Fundamentals and holder data sets of a stock: basic data, capital expenditure, ETF dividends,
// indicators, net profit, season dividends, the shareholding distribution, the directors' holdings,
// share pledging and the largest shareholders, whose list two data sets build together. Every list
// keeps the reply's rows in order.
#include "data/GameCenter.h"

#include "data/DataSetReplies.h"
#include "data/FundamentalsRecords.h"
#include "data/HolderRecords.h"

namespace {

// The steps of the plain members: the rows replace the list, which is labelled with the symbol.
template <typename T, typename Read>
void StoreRows(GameCenter& hub, HTTPRequest* request, LockedRecordList<T>& list, Read read, int event)
{
    TreeNode tree;
    int error = 0;
    if (hub.ParseDataReply(request, tree, error)) {
        const std::string symbol = ArgAt(*request, 0);
        RefillRows(list, tree, "Data", read, RowOrder::Reply, &symbol);
    }
    BroadcastUiMessage(event, error, 0, request->windowId);
}

using HolderRead = void (GameCenter::ShareHolder::*)(const TreeNode&);
using HolderText = std::string GameCenter::ShareHolder::*;

// One holder a row: a row whose column 2 a listed holder already has gives that holder the data
// set's own two texts; any other row is a new holder. The caller holds the list's lock.
void MergeHolders(LockedRecordList<GameCenter::ShareHolder>& list, TreeNode& tree, HolderRead read, HolderText first,
    HolderText second)
{
    for (TreeNode* row = tree.FindChild("Data"); row; row = tree.FindNext()) {
        auto* holder = new GameCenter::ShareHolder;
        (holder->*read)(*row);
        GameCenter::ShareHolder* listed = nullptr;
        for (const RefPtr<GameCenter::ShareHolder>& record : list.records) {
            if (record && record->column2 == holder->column2) {
                listed = record.Get();
                break;
            }
        }
        if (!listed) {
            list.PushBack(holder); // the list adopts it
            continue;
        }
        listed->*first = holder->*first;
        listed->*second = holder->*second;
        holder->Release();
    }
}

} // namespace

bool GameCenter::RequestBasicData(const std::string& symbol, int count, bool showBusy, const std::string& requesterName)
{
    return !symbol.empty()
        && SendMarketData(DataSetPath("BU25-14681a", symbol, count), { symbol }, &GameCenter::OnBasicDataReply,
            showBusy, requesterName);
}

void GameCenter::OnBasicDataReply(HTTPRequest* request)
{
    StoreRows(*this, request, basicDataList, &BasicData::ReadJson, EventBasicDataReady);
}

bool GameCenter::RequestCapitalExpenditure(const std::string& symbol, bool showBusy, const std::string& requesterName)
{
    return !symbol.empty()
        && SendMarketData(DataSetPath("BU25-15031a", symbol, 20), { symbol }, &GameCenter::OnCapitalExpenditureReply,
            showBusy, requesterName);
}

void GameCenter::OnCapitalExpenditureReply(HTTPRequest* request)
{
    StoreRows(*this, request, capitalExpenditureList, &CapitalExpenditure::ReadJson, EventCapitalExpenditureReady);
}

bool GameCenter::RequestEtfDividends(const std::string& symbol, int count, const std::string& requesterName,
    bool showBusy)
{
    return !symbol.empty()
        && SendMarketData(DataSetPath("BU1-10028a", symbol, count), { symbol }, &GameCenter::OnEtfDividendsReply,
            showBusy, requesterName);
}

void GameCenter::OnEtfDividendsReply(HTTPRequest* request)
{
    StoreRows(*this, request, etfDividendList, &ETF_DividendData::ReadJson, EventEtfDividendsReady);
}

bool GameCenter::RequestIndicatorData(const std::string& symbol, int count, bool showBusy,
    const std::string& requesterName)
{
    return !symbol.empty()
        && SendMarketData(DataSetPath("BU1-12189a", symbol, count), { symbol }, &GameCenter::OnIndicatorDataReply,
            showBusy, requesterName);
}

void GameCenter::OnIndicatorDataReply(HTTPRequest* request)
{
    StoreRows(*this, request, indicatorList, &IndicatorData::ReadJson, EventIndicatorDataReady);
}

bool GameCenter::RequestNetProfileData(const std::string& symbol, int count, bool showBusy,
    const std::string& requesterName)
{
    return !symbol.empty()
        && SendMarketData(DataSetPath("BU1-10017a", symbol, count), { symbol }, &GameCenter::OnNetProfileDataReply,
            showBusy, requesterName);
}

void GameCenter::OnNetProfileDataReply(HTTPRequest* request)
{
    StoreRows(*this, request, netProfileList, &NetProfileData::ReadJson, EventNetProfileDataReady);
}

bool GameCenter::RequestSeasonDividends(const std::string& symbol, int count, bool showBusy,
    const std::string& requesterName)
{
    return !symbol.empty()
        && SendMarketData(DataSetPath("BU1-10011a", symbol, count), { symbol }, &GameCenter::OnSeasonDividendsReply,
            showBusy, requesterName);
}

void GameCenter::OnSeasonDividendsReply(HTTPRequest* request)
{
    StoreRows(*this, request, seasonDividendList, &SeasonDividendData::ReadJson, EventSeasonDividendsReady);
}

bool GameCenter::RequestShareHoldingDistribution(const std::string& symbol, int count, bool showBusy,
    const std::string& requesterName)
{
    return !symbol.empty()
        && SendMarketData(DataSetPath("BU1-10013a", symbol, count), { symbol },
            &GameCenter::OnShareHoldingDistributionReply, showBusy, requesterName);
}

void GameCenter::OnShareHoldingDistributionReply(HTTPRequest* request)
{
    StoreRows(*this, request, shareHoldingDistributionList, &ShareHoldingDistribution::ReadJson,
        EventShareHoldingDistributionReady);
}

bool GameCenter::RequestSupervisorHoldings(const std::string& symbol, int count, bool showBusy,
    const std::string& requesterName)
{
    return !symbol.empty()
        && SendMarketData(DataSetPath("BU25-15030a", symbol, count), { symbol },
            &GameCenter::OnSupervisorHoldingsReply, showBusy, requesterName);
}

void GameCenter::OnSupervisorHoldingsReply(HTTPRequest* request)
{
    StoreRows(*this, request, supervisorHoldingList, &SupervisorData::ReadJson, EventSupervisorHoldingsReady);
}

bool GameCenter::RequestShareHoldingStaking(const std::string& symbol, bool showBusy, const std::string& requesterName)
{
    return SendMarketData(DataSetPath("BU1-10035a", symbol, 1), { symbol }, &GameCenter::OnShareHoldingStakingReply,
        showBusy, requesterName);
}

void GameCenter::OnShareHoldingStakingReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    // A reply replaces the rows (another request for the same stock would list them twice), labelled
    // with its stock.
    if (ParseDataReply(request, tree, error))
        RefillRows(shareHoldingStakingList, tree, "Data", &ShareHoldingStaking::ReadJson, RowOrder::Reply,
            &request->args.front());
    // To the window that asked, whose hub holds the rows: the window current when the reply runs
    // on the worker is whichever window the loop was drawing, and the asking tab would wait for
    // its pledges for good.
    BroadcastUiMessage(EventShareHoldingStakingReady, error, 0, request->windowId);
}

bool GameCenter::RequestShareHolders10016(const std::string& symbol, bool showBusy, const std::string& requesterName)
{
    return !symbol.empty()
        && SendMarketData(DataSetPath("BU1-10016a", symbol, 10), { symbol }, &GameCenter::OnShareHolders10016Reply,
            showBusy, requesterName);
}

bool GameCenter::RequestShareHolders10020(const std::string& symbol, bool showBusy, const std::string& requesterName)
{
    return !symbol.empty()
        && SendMarketData(DataSetPath("BU1-10020a", symbol, 10), { symbol }, &GameCenter::OnShareHolders10020Reply,
            showBusy, requesterName);
}

void GameCenter::OnShareHolders10016Reply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    if (ParseDataReply(request, tree, error)) {
        shareHolderList.Clear();
        CS_AutoLock guard(shareHolderList.lock);
        shareHolderList.key = ArgAt(*request, 0);
        MergeHolders(shareHolderList, tree, &ShareHolder::ReadJson10016, &ShareHolder::column4, &ShareHolder::column6);
    }
    BroadcastUiMessage(EventShareHoldersReady, error, 1, request->windowId);
}

void GameCenter::OnShareHolders10020Reply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    // Completes the holders of the 10016 reply rather than replacing them, when they are the same
    // stock's: another stock's holders (the list of the stock a screen showed before) go first.
    if (ParseDataReply(request, tree, error)) {
        const std::string symbol = ArgAt(*request, 0);
        CS_AutoLock guard(shareHolderList.lock);
        if (shareHolderList.key != symbol)
            shareHolderList.Clear();
        shareHolderList.key = symbol;
        MergeHolders(shareHolderList, tree, &ShareHolder::ReadJson10020, &ShareHolder::column4B,
            &ShareHolder::column6B);
    }
    BroadcastUiMessage(EventShareHoldersReady, error, 2, request->windowId);
}
