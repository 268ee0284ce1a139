/*
 * Pairs the buying and selling brokers of a period by position and turns the pairs into list
 * cells. BuildBrokerRanks fills both halves of each rank, sums the nets into the two powers and
 * then works out the ratios that depend on those sums. BuildBrokerCells formats its result, and
 * PowerBarRatio takes the two powers. The order of the incoming lists is the ranking, as nothing
 * is sorted here.
 */
#include "screens/chips/ChipsBrokerRanks.h"

#include "shell/StringPreset.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kNumberText = 9;
constexpr int kIntegerText = 16;
constexpr int kLotsText = 50;

float Ratio(float value, float divisor)
{
    return divisor != 0 ? value / divisor : 0.0f;
}

ChipsBranchHalf HalfOf(const BrokerTradeRow& row, bool buyingList)
{
    ChipsBranchHalf half;
    half.filled = true;
    half.name = row.broker_name;
    half.name.erase(std::remove(half.name.begin(), half.name.end(), ' '), half.name.end());
    half.id = row.broker_id;
    half.sellUnits = static_cast<int32_t>(row.sell_volume / 1000);
    half.sellPrice = row.sell_avg_price;
    half.buyUnits = static_cast<int32_t>(row.buy_volume / 1000);
    half.buyPrice = row.buy_avg_price;
    // The net is cut from the total and not taken from the two unit counts, so they can disagree:
    // 2,100 bought and 1,900 sold with a total of 200 give 2 and 1 units but a net of 0.
    half.netUnits = row.total / 1000;
    half.listPrice = buyingList ? row.buy_avg_price : row.sell_avg_price;
    return half;
}

void CompleteHalf(ChipsBranchHalf& half, int32_t firstNet, int32_t power)
{
    // Both nets carry their sign, so a seller at -100 against a first seller at -400 gets 0.25.
    // The power is absolute, so with a power of 1,000 that seller's share is -0.1.
    half.relativeNet = Ratio(static_cast<float>(half.netUnits), static_cast<float>(firstNet));
    half.share = Ratio(static_cast<float>(half.netUnits), static_cast<float>(power));
    half.buyFraction = Ratio(static_cast<float>(half.buyUnits), static_cast<float>(half.buyUnits + half.sellUnits));
}

void AppendTop15Row(std::vector<std::string>& cells, const ChipsBranchHalf& half)
{
    cells.push_back(half.name);
    cells.push_back(GetString(kIntegerText, half.netUnits) + GetString(kLotsText));
    cells.push_back(GetString(kNumberText, static_cast<double>(half.relativeNet)));
    cells.push_back(GetString(kNumberText, static_cast<double>(half.listPrice)));
}

void AppendPkRow(std::vector<std::string>& cells, const ChipsBranchHalf& half)
{
    // The share becomes a percentage, 0.3 reading as 30, and the same text fills the first two of
    // the three columns.
    const std::string percent = GetString(kNumberText, static_cast<double>(half.share) * 100.0);
    cells.push_back(percent);
    cells.push_back(percent);
    cells.push_back(half.name);
}

} // namespace

ChipsBrokerRanks BuildBrokerRanks(const std::vector<BrokerTradeRow>& buying, const std::vector<BrokerTradeRow>& selling)
{
    ChipsBrokerRanks ranks;
    // The sums are kept in 64 bits while adding up the 32-bit nets.
    int64_t buySum = 0, sellSum = 0;
    for (const BrokerTradeRow& row : buying) {
        ranks.items.emplace_back().buyer = HalfOf(row, true);
        buySum += ranks.items.back().buyer.netUnits;
    }
    for (std::size_t i = 0; i < selling.size(); ++i) {
        // Sellers fill the items the buyers opened and add more when they run out: 3 buyers and 5
        // sellers make 5 items, the last two with an unfilled buyer.
        if (i >= ranks.items.size())
            ranks.items.emplace_back();
        ranks.items[i].seller = HalfOf(selling[i], false);
        sellSum += ranks.items[i].seller.netUnits;
    }
    ranks.buyPower = static_cast<int32_t>(std::llabs(buySum));
    ranks.sellPower = static_cast<int32_t>(std::llabs(sellSum));
    if (ranks.items.empty())
        return ranks;
    const int32_t firstBuy = ranks.items[0].buyer.netUnits, firstSell = ranks.items[0].seller.netUnits;
    // Needs its own pass, since the powers are known only after both lists are summed. An unfilled
    // half has zero units, so its ratios come out as 0.
    for (ChipsBranchItem& item : ranks.items) {
        CompleteHalf(item.buyer, firstBuy, ranks.buyPower);
        CompleteHalf(item.seller, firstSell, ranks.sellPower);
    }
    return ranks;
}

ChipsBrokerCells BuildBrokerCells(const ChipsBrokerRanks& ranks)
{
    ChipsBrokerCells cells;
    for (const ChipsBranchItem& item : ranks.items) {
        // Unfilled halves occur just at the end of the shorter list, so a row's position in any of
        // the four lists is still its rank.
        if (item.buyer.filled) {
            AppendTop15Row(cells.top15Buy, item.buyer);
            AppendPkRow(cells.pkBuy, item.buyer);
        }
        if (item.seller.filled) {
            AppendTop15Row(cells.top15Sell, item.seller);
            AppendPkRow(cells.pkSell, item.seller);
        }
    }
    return cells;
}

float PowerBarRatio(int32_t buyPower, int32_t sellPower)
{
    // Widened before adding so that two large powers cannot overflow; 300 against 100 gives 0.75.
    const int64_t total = static_cast<int64_t>(buyPower) + sellPower;
    return total == 0 ? 0.5f : static_cast<float>(buyPower) / static_cast<float>(total);
}
