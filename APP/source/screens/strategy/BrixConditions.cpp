/*
 * Maps a condition id to the place its stocks come from, sends the matching request and turns what
 * comes back into comma-joined stock numbers. SourceOf classifies an id by range; Ask reads the
 * data code, consults SourceOf and passes the request to the hub. A screening reply is traced back
 * by its event through ScreeningConditionOf, after which ScreeningStocks reads the hub's queue,
 * while stream bodies go through StreamStocks. No state is kept between calls apart from constant
 * tables.
 */
#include "screens/strategy/BrixConditions.h"

#include "data/StockListRecords.h"
#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TreeNode.h"
#include "shell/IntSplitter.h"
#include "shell/StringPreset.h"
#include "ui/CustomUI.h"

namespace brixconditions {

namespace {

bool InRange(int value, int first, int last)
{
    return value >= first && value <= last;
}

struct Screening {
    int id;
    int event;
    GameCenter::SymbolQueue queue;
};

// Each row ties a condition id to the event of its reply and the hub queue holding its symbols.
// Ids and events must each stay unique, as both lookups return the first match. A row added here
// also needs a case in AskScreening, or SourceOf reports Screening while Ask sends nothing.
constexpr Screening kScreenings[] = {
    { 6731, 267, GameCenter::SectorMoneyFlowLongQueue },
    { 6733, 271, GameCenter::TaiexLongQueue },
    { 6735, 273, GameCenter::TechLongQueue },
    { 6737, 269, GameCenter::StrongStocksQueue },
    { 6739, 274, GameCenter::TpexVolumeFilterLongQueue },
    { 6741, 276, GameCenter::VolumeKeltnerLongQueue },
    { 6751, 268, GameCenter::SectorMoneyFlowShortQueue },
    { 6753, 272, GameCenter::TaiexShortQueue },
    { 6755, 278, GameCenter::CowBearTypesQueue },
    { 6757, 279, GameCenter::CowBearTypesSecondQueue },
    { 6759, 270, GameCenter::WeakStocksQueue },
    { 6761, 275, GameCenter::TpexVolumeFilterShortQueue },
    { 6763, 277, GameCenter::VolumeKeltnerShortQueue },
};

const Screening* FindScreening(int id)
{
    for (const Screening& screening : kScreenings) {
        if (screening.id == id)
            return &screening;
    }
    return nullptr;
}

bool AskScreening(GameCenter& hub, int id, const std::string& requester)
{
    switch (id) {
    case 6731:
        return hub.RequestSectorMoneyFlowLong(requester, true);
    case 6733:
        return hub.RequestTaiexLong(requester, true);
    case 6735:
        return hub.RequestTechLong(requester, true);
    case 6737:
        return hub.RequestStrongStocks(requester, true);
    case 6739:
        return hub.RequestTpexVolumeFilterLong(requester, true);
    case 6741:
        return hub.RequestVolumeKeltnerLong(requester, true);
    case 6751:
        return hub.RequestSectorMoneyFlowShort(requester, true);
    case 6753:
        return hub.RequestTaiexShort(requester, true);
    // 6755 and 6757 share one request and differ only in the code passed; their separate events
    // and queues in kScreenings keep the results apart.
    case 6755:
        return hub.RequestCowBearTypes("206", requester, true);
    case 6757:
        return hub.RequestCowBearTypes("202", requester, true);
    case 6759:
        return hub.RequestWeakStocks(requester, true);
    case 6761:
        return hub.RequestTpexVolumeFilterShort(requester, true);
    case 6763:
        return hub.RequestVolumeKeltnerShort(requester, true);
    default:
        return false;
    }
}

std::string Joined(const std::vector<std::string>& symbols)
{
    // The separator goes in only once the text holds something: "2330" and "2317" give
    // "2330,2317", and no symbols give an empty text.
    std::string text;
    for (const std::string& symbol : symbols)
        text += (text.empty() ? "" : ",") + symbol;
    return text;
}

} // namespace

const std::vector<int>& IdListTexts()
{
    // The same six text ids are written out again in CatalogueIds, split by side, so a list added
    // in one place must be added in the other.
    static const std::vector<int> lists { 6302, 6730, 6702, 6362, 6750, 6722 };
    return lists;
}

// Any side but 0 gets the short set. Numbers keep the order of their list text, and a number
// listed twice appears twice.
std::vector<int> CatalogueIds(int side)
{
    const std::vector<int> singles = side == 0 ? std::vector<int> { kTreasure120, kLongWarnings } : std::vector<int> { kTreasure121, kShortWarnings };
    const std::vector<int> lists = side == 0 ? std::vector<int> { 6302, 6702, 6730 } : std::vector<int> { 6362, 6722, 6750 };
    std::vector<int> ids = singles;
    for (int list : lists) {
        const IntSplitter listed(GetString(list), ',');
        ids.insert(ids.end(), listed.Values().begin(), listed.Values().end());
    }
    return ids;
}

bool IsStream(int id)
{
    return InRange(id, 6301, 6399) || InRange(id, 6602, 6659) || InRange(id, 6743, 6749) || InRange(id, 6765, 6779);
}

// The ranges do not overlap, so the order of the tests does not affect the result. The data code
// matters only for 6571-6579 and 6781-6799; for other ids it is ignored.
Source SourceOf(int id, const std::string& dataCode)
{
    if (IsStream(id))
        return Source::Stream;
    if (InRange(id, 6501, 6569) || InRange(id, 6681, 6699))
        return Source::BrixwoldStocks;
    if (InRange(id, 6571, 6579) || InRange(id, 6781, 6799)) {
        // Only the first four characters are compared. A shorter or empty code simply fails to
        // match and ends as None.
        if (dataCode.compare(0, 4, "BW_O") == 0)
            return Source::BrixwoldPool;
        if (dataCode.compare(0, 4, "TUKS") == 0)
            return Source::StrategyStocks;
        return Source::None;
    }
    if (InRange(id, 6581, 6589))
        return Source::BrixwoldStrategy;
    switch (id) {
    case kTreasure120:
        return Source::Treasure120;
    case kTreasure121:
        return Source::Treasure121;
    case kLongWarnings:
        return Source::LongWarnings;
    case kShortWarnings:
        return Source::ShortWarnings;
    default:
        return FindScreening(id) ? Source::Screening : Source::None;
    }
}

bool Refreshes(int id)
{
    // Taking the stream ranges out of 6731-6779 leaves 6731-6742 and 6750-6764, so 6733 refreshes
    // and 6745 does not.
    return id == kTreasure120 || id == kTreasure121 || (InRange(id, 6731, 6779) && !IsStream(id));
}

int ScreeningConditionOf(int event)
{
    for (const Screening& screening : kScreenings) {
        if (screening.event == event)
            return screening.id;
    }
    return 0;
}

std::string ScreeningStocks(GameCenter& hub, int id)
{
    const Screening* screening = FindScreening(id);
    if (!screening)
        return {};
    const std::deque<std::string> symbols = hub.GetSymbolQueue(screening->queue);
    return Joined({ symbols.begin(), symbols.end() });
}

std::string TreasureStocks(GameCenter& hub, int list)
{
    std::vector<std::string> symbols;
    LockedRecordList<GameCenter::TreasureStock>& stocks = hub.treasureStockLists[list == 0 ? 0 : 1];
    // Count and At are separate calls on the list, so each entry is tested for null before its
    // symbol is read.
    for (int i = 0; i < stocks.Count(); ++i) {
        if (const RefPtr<GameCenter::TreasureStock> stock = stocks.At(static_cast<std::size_t>(i)))
            symbols.push_back(stock->symbol);
    }
    return Joined(symbols);
}

bool Ask(GameCenter& hub, int id, int side, const std::string& requester)
{
    // The text after the condition's own holds its data code: for 6501 it is text 6502. The side
    // matters only to the strategy stocks, and the screening and treasure requests go out without
    // the id.
    const std::string dataCode = GetString(id + 1);
    switch (SourceOf(id, dataCode)) {
    case Source::BrixwoldStocks:
        return hub.RequestBrixwoldStocks(dataCode, true, requester, id);
    case Source::BrixwoldPool:
        return hub.RequestBrixwoldStocksAsPool(dataCode, true, requester, id);
    case Source::StrategyStocks:
        return hub.RequestStrategyStocks(dataCode, side == 1, true, requester, id, 0);
    case Source::BrixwoldStrategy:
        return hub.RequestBrixwoldStrategyStocks(true, requester, id);
    case Source::Treasure120:
        return hub.RequestBrixwoldTreasure120(true, requester);
    case Source::Treasure121:
        return hub.RequestBrixwoldTreasure121(true, requester);
    case Source::Screening:
        return AskScreening(hub, id, requester);
    case Source::Stream:
    case Source::LongWarnings:
    case Source::ShortWarnings:
    case Source::None:
        return false;
    }
    return false;
}

bool StreamStocks(const std::string& body, std::string& stocks)
{
    TreeNode document;
    if (!JsonDocument(&document).ParseObject(body))
        return false;
    // The output is cleared only after the body has parsed, so a failed parse leaves the caller's
    // text untouched. An object with neither member gives true and an empty text.
    stocks.clear();
    for (const char* member : { "stocks", "data" }) {
        // FindNext continues the search begun by FindChild on the document, so the inner lookup
        // has to run on the element, not on the document.
        for (TreeNode* element = document.FindChild(member); element; element = document.FindNext()) {
            TreeNode* number = element->FindChild("stockNo");
            if (!number)
                continue;
            stocks += (stocks.empty() ? "" : ",") + number->value;
        }
    }
    return true;
}

bool ReplyOk(CustomUI& page, GameCenter* hub, int error, bool resetTokenOn401)
{
    constexpr int kUnauthorised = 401;
    if (error == 0)
        return true;
    // A refused token shows no message but still gives false, so the caller does not go on to use
    // the reply. Without a hub nothing is renewed.
    if (error == kUnauthorised) {
        if (resetTokenOn401 && hub)
            hub->RenewRefusedToken(false, {});
        return false;
    }
    page.ShowErrorCode(error);
    return false;
}

} // namespace brixconditions
