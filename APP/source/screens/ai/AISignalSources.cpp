/*
 * Holds the table of signal sources per side and the screenless steps that turn texts, topics and
 * lists into ids and stock lists. The order of a table is the order in which its sources are
 * composed, and the index of an entry is read by its origin: a hub queue for HubQueue, a topic
 * slot for Robot, nothing for the three splits. The number of sources offered comes from a text
 * and not from the table, so a source added or removed has to be changed in both.
 */
#include "screens/ai/AISignalSources.h"

#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TextConvert.h"
#include "Plinth/base/TreeNode.h"
#include "data/GameCenter.h"
#include "shell/StringPreset.h"

#include <algorithm>

namespace aisources {

// A side other than kShortSide gets the long table, as it does in CountTextId and RobotTopic. The
// tables are function statics, so the returned reference stays valid after the call.
const std::vector<Source>& SourcesOf(int side)
{
    static const std::vector<Source> kLong = {
        { 2501, Origin::HubQueue, GameCenter::SectorMoneyFlowLongQueue },
        { 2502, Origin::HubQueue, GameCenter::TaiexLongQueue },
        { 2503, Origin::HubQueue, GameCenter::TechLongQueue },
        { 2504, Origin::HubQueue, GameCenter::StrongStocksQueue },
        { 2505, Origin::HubQueue, GameCenter::TpexVolumeFilterLongQueue },
        { 2506, Origin::HubQueue, GameCenter::VolumeKeltnerLongQueue },
        { 2507, Origin::Robot, 0 },
        { 2508, Origin::Robot, 1 },
        { 2509, Origin::Robot, 2 },
    };
    // The 0 of 2523 to 2525 is no queue number: their origin picks one of the three parts that
    // SplitCowBear makes.
    static const std::vector<Source> kShort = {
        { 2521, Origin::HubQueue, GameCenter::SectorMoneyFlowShortQueue },
        { 2522, Origin::HubQueue, GameCenter::TaiexShortQueue },
        { 2523, Origin::Only206, 0 },
        { 2524, Origin::Only202, 0 },
        { 2525, Origin::Both, 0 },
        { 2526, Origin::HubQueue, GameCenter::WeakStocksQueue },
        { 2527, Origin::HubQueue, GameCenter::TpexVolumeFilterShortQueue },
        { 2528, Origin::HubQueue, GameCenter::VolumeKeltnerShortQueue },
        { 2529, Origin::Robot, 0 },
        { 2530, Origin::Robot, 1 },
        { 2531, Origin::Robot, 2 },
    };
    return side == kShortSide ? kShort : kLong;
}

int CountTextId(int side)
{
    return side == kShortSide ? kShortCountText : kLongCountText;
}

int FirstTextId(int side)
{
    return CountTextId(side) + 1;
}

int OfferedCount(int side)
{
    int count = 0;
    ExtractInt(GetString(CountTextId(side)), count);
    return std::max(count, 0);
}

// With a long count text that starts with 9 the ids are 2501 to 2509, the same as those of the
// long table.
std::set<int> OfferedIds(int side)
{
    std::set<int> ids;
    const int first = FirstTextId(side);
    const int count = OfferedCount(side);
    for (int i = 0; i < count; ++i)
        ids.insert(first + i);
    return ids;
}

// Slots count from 0 and topics from 1: slot 2 of the short side is /topic/rebotEmpty.3.
std::string RobotTopic(int side, int slot)
{
    return (side == kShortSide ? "/topic/rebotEmpty." : "/topic/rebot.") + std::to_string(slot + 1);
}

// With a = A, B, A and b = B, C the result is both = B, only206 = A, A and only202 = C. Since both
// is gathered while walking a, it follows the order and the duplicates of a.
CowBearSplit SplitCowBear(const std::deque<std::string>& a, const std::deque<std::string>& b)
{
    CowBearSplit split;
    for (const std::string& symbol : a) {
        if (std::find(b.begin(), b.end(), symbol) != b.end())
            split.both.push_back(symbol);
    }
    const auto inBoth = [&](const std::string& symbol) {
        return std::find(split.both.begin(), split.both.end(), symbol) != split.both.end();
    };
    for (const std::string& symbol : a) {
        if (!inBoth(symbol))
            split.only206.push_back(symbol);
    }
    for (const std::string& symbol : b) {
        if (!inBoth(symbol))
            split.only202.push_back(symbol);
    }
    return split;
}

std::deque<std::string> ReadRobotStocks(const std::string& body)
{
    std::deque<std::string> stocks;
    if (body.empty())
        return stocks;
    TreeNode root("root");
    JsonDocument document(&root);
    if (!document.ParseObject(body))
        return stocks;
    // The walk over the elements goes on from root, so the lookup of the number inside the loop is
    // made on the element.
    for (TreeNode* element = root.FindChild("stocks"); element; element = root.FindNext()) {
        // An element without a stock number names no stock.
        TreeNode* number = element->FindChild("stockNo");
        if (number && !number->value.empty())
            stocks.push_back(number->value);
    }
    return stocks;
}

} // namespace aisources
