#include "data/DailyReferenceLists.h"

#include "data/ConvertibleBondPreset.h"
#include "data/ConvertibleBondRecords.h"
#include "data/DataHubEvents.h"
#include "data/EtfPreset.h"
#include "data/FuturePreset.h"
#include "data/GameCenter.h"
#include "data/PresetTables.h"
#include "data/StockPreset.h"
#include "shell/PresetDB.h"
#include "shell/StringPreset.h"
#include "shell/UserProfile.h"

#include "Plinth/base/DateTime.h"
#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TextConvert.h"
#include "Plinth/base/TreeNode.h"

#include <cstdio>
#include <ctime>

namespace {

constexpr size_t kReservedRows = 2000;
constexpr int kMiniFutureTextId = 170;

// The list's rows, or false (nothing to apply) when the text is no JSON document.
bool ParseList(const std::string& text, TreeNode& root)
{
    root.children.reserve(kReservedRows);
    return !text.empty() && JsonDocument(&root).ParseObject(text);
}

// The rows of a list that stands for every stock (listing markets, stock futures, valuations): a
// reply without a single row is no such list, and what the tables hold stays. A flag list may be
// empty: then no stock bears the flag.
bool ParseWholeMarketList(const std::string& text, TreeNode& root)
{
    return ParseList(text, root) && root.FindChild("Data");
}

// Calls apply with each element of "Data", in order.
template <typename Apply>
void ForEachRow(TreeNode& root, Apply apply)
{
    for (TreeNode* row = root.FindChild("Data"); row; row = root.FindNext())
        apply(*row);
}

// Member k of an element; empty when the element has fewer members.
const std::string& Member(const TreeNode& row, size_t k)
{
    static const std::string kNone;
    return k < row.children.size() ? row.children[k].value : kNone;
}

StockPreset* FindStock(const std::string& number)
{
    return dynamic_cast<StockPreset*>(GetStockTable().FindByKey(number));
}

template <typename Change>
void ForEachStock(Change change)
{
    PresetDB& stocks = GetStockTable();
    PresetDB::Cursor cursor;
    for (BasePreset* record = stocks.FindFirstFrom(nullptr, 0, cursor); record; record = stocks.FindNextFrom(cursor)) {
        if (auto* stock = dynamic_cast<StockPreset*>(record))
            change(*stock);
    }
}

// The market's class name of a listing code, or null for an unknown code.
const char* MarketClass(int listed)
{
    static const char* const kClasses[] = { "TWSE", "OTC", "ROTC", "TIB" };
    return listed >= 1 && listed <= 4 ? kClasses[listed - 1] : nullptr;
}

int32_t StockPreset::*FlagOfEvent(int event)
{
    switch (event) {
    case EventDisposalStocksReady:
        return &StockPreset::InDisposal;
    case EventInSplitStocksReady:
        return &StockPreset::InSplit;
    case EventFullDeliveryStocksReady:
        return &StockPreset::FullDelivery;
    case EventSuspendedStocksReady:
        return &StockPreset::StopTrading;
    case EventAttentionStocksReady:
        return &StockPreset::InAttention;
    case EventDayTradingForbiddenStocksReady:
        return &StockPreset::DayTradingForbidden;
    default:
        return nullptr;
    }
}

HubValue<std::string>& FlagListText(GameCenter& hub, int event)
{
    switch (event) {
    case EventDisposalStocksReady:
        return hub.disposalStocksText;
    case EventInSplitStocksReady:
        return hub.inSplitStocksText;
    case EventFullDeliveryStocksReady:
        return hub.fullDeliveryStocksText;
    case EventSuspendedStocksReady:
        return hub.suspendedStocksText;
    case EventAttentionStocksReady:
        return hub.attentionStocksText;
    default:
        return hub.dayTradingForbiddenText;
    }
}

// False when the copy could not be saved; the user folder's older copy, if any, is then as it was.
bool SaveTable(PresetDB& table, const char* fileName, const std::string& userFolder)
{
    if (userFolder.empty() || SavePresetTable(table, fileName, userFolder))
        return true;
    std::printf("cannot save %s\n", fileName);
    return false;
}

// The daily refresh is complete as of now, once its tables are saved; a table that could not be
// saved leaves the stamp as it was, so that the user folder's copy is not taken for today's.
void StampProfile(UserProfile& profile, bool saved)
{
    if (!saved)
        return;
    const std::string now = TaiwanNowText();
    profile.SaveWith([&now](UserProfile& p) { p.LastUpdateTime = now; });
}

std::string UserFolderOf(UserProfile& profile)
{
    CS_AutoLock guard(profile.GetLock());
    return profile.UserFolder;
}

// Whether the bond should point its stock at itself: the stock has no bond yet, or this one was
// received later (on a tie, the greater bond id wins).
bool TakesPrecedence(const ConvertibleBondPreset& bond, const StockPreset& stock)
{
    return stock.CB_ReceiveDate.empty() || bond.receiveDate > stock.CB_ReceiveDate
        || (bond.receiveDate == stock.CB_ReceiveDate && bond.cbId > stock.ConvertibleBonds);
}

bool HasExpired(const std::string& expiryDate, std::tm now)
{
    if (expiryDate.empty())
        return false;
    std::tm expiry {};
    ExtractDateTime(expiryDate, expiry);
    return DiffTime(now, expiry) >= 0;
}

} // namespace

bool DailyReferenceLists::OnHubEvent(GameCenter& hub, int event, int error, const std::string& tag)
{
    const bool referenceList = (event >= EventStockMarketsReady && event <= EventDayTradingForbiddenStocksReady)
        || event == EventStockValuationsReady || event == EventConvertibleBondsReady;
    if (!referenceList)
        return false;
    if (error == 401) {
        hub.RenewRefusedToken(true, tag);
        return false;
    }
    if (error != 0)
        return false;
    UserProfile* profile = UserProfile::Current();
    const std::string folder = profile ? UserFolderOf(*profile) : std::string();
    switch (event) {
    case EventStockMarketsReady:
        ApplyStockMarkets(hub.stockMarketsText.Get());
        return false;
    case EventEtfListReady:
        ApplyEtfList(hub.etfListText.Get(), folder);
        return false;
    case EventStockFuturesListReady:
        ApplyStockFuturesList(hub.stockFuturesText.Get(), folder);
        return false;
    case EventStockValuationsReady:
        return profile && ApplyStockValuations(hub.stockValuationsText.Get(), *profile);
    case EventConvertibleBondsReady:
        if (profile)
            ApplyConvertibleBonds(hub, *profile);
        return false;
    default:
        ApplyDailyFlagList(FlagListText(hub, event).Get(), event);
        return false;
    }
}

bool DailyReferenceLists::ApplyStockMarkets(const std::string& text)
{
    TreeNode root;
    if (!ParseWholeMarketList(text, root))
        return false;
    ForEachStock([](StockPreset& stock) {
        stock.IsListed = 0;
        stock.IsETF = 0;
    });
    ForEachRow(root, [](const TreeNode& row) {
        const std::string& number = Member(row, 0);
        if (StockPreset* stock = FindStock(number)) {
            stock->UpdateTime = Member(row, 2);
            ExtractInt(Member(row, 3), stock->IsListed);
            ExtractInt(Member(row, 4), stock->IsETF);
            if (const char* market = MarketClass(stock->IsListed))
                stock->Class = market;
            return;
        }
        auto stock = RefPtr<StockPreset>::Adopt(new StockPreset);
        stock->StockNo = number;
        stock->Name = Member(row, 1);
        ExtractInt(Member(row, 3), stock->IsListed);
        ExtractInt(Member(row, 4), stock->IsETF);
        if (const char* market = MarketClass(stock->IsListed))
            stock->Class = market;
        GetStockTable().Add(stock);
    });
    return true;
}

bool DailyReferenceLists::ApplyEtfList(const std::string& text, const std::string& userFolder)
{
    TreeNode root;
    if (!ParseList(text, root))
        return false;
    PresetDB& etfs = GetEtfTable();
    ForEachRow(root, [&etfs](const TreeNode& row) {
        const std::string& number = Member(row, 0);
        const StockPreset* stock = FindStock(number);
        if (!stock)
            return;
        auto* etf = dynamic_cast<EtfPreset*>(etfs.FindByKey(number));
        if (!etf) {
            auto added = RefPtr<EtfPreset>::Adopt(new EtfPreset);
            added->StockNo = number;
            added->Name = stock->Name;
            etf = added.Get();
            etfs.Add(added);
        }
        ExtractFloat(Member(row, 16), etf->Daily);
        ExtractFloat(Member(row, 17), etf->Weekly);
        ExtractFloat(Member(row, 18), etf->Monthly);
        ExtractFloat(Member(row, 19), etf->Quarterly);
        ExtractFloat(Member(row, 20), etf->Annual);
    });
    SaveTable(etfs, EtfPreset::FileName(), userFolder);
    return true;
}

bool DailyReferenceLists::ApplyStockFuturesList(const std::string& text, const std::string& userFolder)
{
    TreeNode root;
    if (!ParseWholeMarketList(text, root))
        return false;
    ForEachStock([](StockPreset& stock) {
        stock.CommodityCode.clear();
        stock.FutureName.clear();
    });
    PresetDB& futures = GetFutureTable();
    const std::string mini = GetString(kMiniFutureTextId);
    ForEachRow(root, [&futures, &mini](const TreeNode& row) {
        const std::string& code = Member(row, 0);
        auto* future = dynamic_cast<FuturePreset*>(futures.FindByKey(code));
        if (!future) {
            auto added = RefPtr<FuturePreset>::Adopt(new FuturePreset);
            added->Code = code;
            future = added.Get();
            futures.Add(added);
        }
        future->Code = code;
        future->StockNo = Member(row, 1);
        future->StockName = Member(row, 2);
        future->Name = Member(row, 3);
        // The mini contracts have a row of their own but do not stand for their stock.
        if (future->Name.find(mini) != std::string::npos)
            return;
        if (StockPreset* stock = FindStock(future->StockNo)) {
            stock->CommodityCode = code;
            stock->FutureName = future->Name;
        } else {
            std::printf("%s\n", future->StockNo.c_str());
        }
    });
    SaveTable(futures, FuturePreset::FileName(), userFolder);
    return true;
}

bool DailyReferenceLists::ApplyDailyFlagList(const std::string& text, int event)
{
    int32_t StockPreset::*flag = FlagOfEvent(event);
    TreeNode root;
    if (!flag || !ParseList(text, root))
        return false;
    ForEachStock([flag](StockPreset& stock) { stock.*flag = 0; });
    const bool inSplit = event == EventInSplitStocksReady;
    ForEachRow(root, [flag, inSplit](const TreeNode& row) {
        if (StockPreset* stock = FindStock(Member(row, 0)))
            stock->*flag = !inSplit || Member(row, 4) == "1" ? 1 : 0;
    });
    return true;
}

bool DailyReferenceLists::ApplyStockValuations(const std::string& text, UserProfile& profile)
{
    TreeNode root;
    if (!ParseWholeMarketList(text, root))
        return false;
    ForEachStock([](StockPreset& stock) {
        stock.EPS = 0;
        stock.PER = 0;
        stock.YIELD = 0;
    });
    ForEachRow(root, [](const TreeNode& row) {
        if (StockPreset* stock = FindStock(Member(row, 0))) {
            ExtractFloat(Member(row, 3), stock->PER);
            ExtractFloat(Member(row, 4), stock->YIELD);
            ExtractFloat(Member(row, 6), stock->EPS);
        }
    });
    StampProfile(profile, SaveTable(GetStockTable(), StockPreset::FileName(), UserFolderOf(profile)));
    return true;
}

bool DailyReferenceLists::ApplyConvertibleBonds(GameCenter& hub, UserProfile& profile)
{
    LockedRecordList<GameCenter::ConvertibleBond>& list = hub.convertibleBondList;
    if (list.Count() == 0)
        return false;
    ForEachStock([](StockPreset& stock) {
        stock.ConvertibleBonds.clear();
        stock.CB_ReceiveDate.clear();
    });
    PresetDB& bonds = GetConvertibleBondTable();
    bonds.Clear();
    std::tm now {};
    GetTaiwanLocalTime(now);
    const size_t count = static_cast<size_t>(list.Count());
    for (size_t i = 0; i < count; ++i) {
        RefPtr<GameCenter::ConvertibleBond> record = list.At(i);
        if (!record)
            continue;
        auto bond = RefPtr<ConvertibleBondPreset>::Adopt(new ConvertibleBondPreset);
        bond->CopyFrom(*record);
        bonds.Add(bond);
        if (HasExpired(bond->expiryDate, now))
            continue;
        StockPreset* stock = FindStock(bond->stockId);
        if (stock && TakesPrecedence(*bond, *stock)) {
            stock->ConvertibleBonds = bond->cbId;
            stock->CB_ReceiveDate = bond->receiveDate;
        }
    }
    const std::string folder = UserFolderOf(profile);
    const bool stocksSaved = SaveTable(GetStockTable(), StockPreset::FileName(), folder);
    StampProfile(profile, SaveTable(bonds, ConvertibleBondPreset::FileName(), folder) && stocksSaved);
    return true;
}
