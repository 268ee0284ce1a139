/*
 * Turns broker replies into rows and files them under the period or day count they were asked for.
 * A code is looked up in a fixed table and its position picks the slot; an unknown code leaves the
 * rows of the slots as they are. The two classes differ in how they fill: BrokerBuySellTables
 * replaces a period's rows, while BrokerTopLists adds to what is there.
 */
#include "data/BrokerTables.h"

#include "data/RecordFields.h"

#include "Plinth/base/TreeNode.h"

#include <algorithm>

namespace {

// FindNext takes no name, so the search lives in root: another search on root inside the loop
// would disturb it. Rows are added after those already held, and a reply without the name adds
// none.
template <typename Row>
void AppendRows(TreeNode& root, const char* name, std::vector<Row>& rows)
{
    for (TreeNode* child = root.FindChild(name); child; child = root.FindNext()) {
        Row row;
        row.ReadJson(*child);
        rows.push_back(std::move(row));
    }
}

template <size_t N>
int IndexOf(const std::array<int, N>& table, int value)
{
    const auto found = std::find(table.begin(), table.end(), value);
    return found == table.end() ? -1 : static_cast<int>(found - table.begin());
}

} // namespace

void BrokerTradeRow::ReadJson(TreeNode& row)
{
    ReadMember(row, "rownum", rownum);
    ReadMember(row, "broker_id", broker_id);
    ReadMember(row, "date", date);
    ReadMember(row, "broker_name", broker_name);
    ReadMember(row, "buy_volume", buy_volume);
    ReadMember(row, "sell_volume", sell_volume);
    ReadMember(row, "total", total);
    ReadMember(row, "buy_amount", buy_amount);
    ReadMember(row, "sell_amount", sell_amount);
    ReadMember(row, "amount", amount);
    ReadMember(row, "volume", volume);
    ReadMember(row, "avg_price", avg_price);
    ReadMember(row, "buy_avg_price", buy_avg_price);
    ReadMember(row, "sell_avg_price", sell_avg_price);
}

void BrokerBuySellTables::ReadJson(int code, TreeNode& root)
{
    // The code is checked before anything is cleared, so an unknown one keeps the old rows. A
    // known code whose reply has no rows ends up empty.
    BuySellRows* rows = RowsOf(code);
    if (!rows)
        return;
    rows->buy.clear();
    rows->sell.clear();
    AppendRows(root, "buyTop15", rows->buy);
    AppendRows(root, "sellTop15", rows->sell);
}

void BrokerBuySellTables::ReadJsonOf(const std::string& ofSymbol, int code, TreeNode& root)
{
    // The same symbol keeps the other periods' rows. A new one empties all periods and takes over
    // the label, even if the code then proves unknown. The daily trades and broker choices have no
    // part in this and stay.
    if (ofSymbol != symbol) {
        for (BuySellRows& rows : periods) {
            rows.buy.clear();
            rows.sell.clear();
        }
        symbol = ofSymbol;
    }
    ReadJson(code, root);
}

void BrokerBuySellTables::Clear()
{
    for (BuySellRows& rows : periods) {
        rows.buy.clear();
        rows.sell.clear();
    }
    symbol.clear();
    brokerChoices.clear();
    dailyRows.clear();
    dailyKey.clear();
}

std::string BrokerBuySellTables::DailyKey(const std::string& branch, const std::string& symbol,
    const std::string& startDate, const std::string& endDate)
{
    // The bars keep neighbouring parts apart: branch "12" with symbol "3" gives "12|3|...", branch
    // "1" with symbol "23" gives "1|23|...".
    return branch + "|" + symbol + "|" + startDate + "|" + endDate;
}

BrokerBuySellTables::BuySellRows* BrokerBuySellTables::RowsOf(int code)
{
    // Code 60 stands at position 7 and gives periods[7]; code 0 is an ordinary code too, at
    // position 11.
    const int index = IndexOf(kPeriodCodes, code);
    return index < 0 ? nullptr : &periods[static_cast<size_t>(index)];
}

const BrokerBuySellTables::BuySellRows* BrokerBuySellTables::RowsOf(int code) const
{
    // The cast only shares the lookup: the other overload changes nothing, and the result is const
    // again.
    return const_cast<BrokerBuySellTables*>(this)->RowsOf(code);
}

void BrokerTopEntry::ReadJson(TreeNode& row)
{
    ReadMember(row, "symbol", symbol);
    ReadMember(row, "total", total);
}

void BrokerTopLists::ReadLatestTop10(TreeNode& root)
{
    // Reading a second reply without Clear between keeps the first one's entries in front.
    // latestBranch is not set here.
    AppendRows(root, "buyTop10", pairs[0].buy);
    AppendRows(root, "sellTop10", pairs[0].sell);
}

void BrokerTopLists::ReadDaysTop15(int days, TreeNode& root)
{
    const int index = IndexOf(kDayCounts, days);
    if (index < 0)
        return;
    // Pair 0 belongs to the latest top 10, hence the shift by one: 20 days is position 6 and goes
    // to pairs[7]. EntriesOf must use the same shift.
    BuySellEntries& entries = pairs[static_cast<size_t>(index) + 1];
    AppendRows(root, "buyTop15", entries.buy);
    AppendRows(root, "sellTop15", entries.sell);
}

void BrokerTopLists::Clear()
{
    for (BuySellEntries& entries : pairs) {
        entries.buy.clear();
        entries.sell.clear();
    }
    latestBranch.clear();
}

const BrokerTopLists::BuySellEntries* BrokerTopLists::EntriesOf(int days) const
{
    const int index = IndexOf(kDayCounts, days);
    return index < 0 ? nullptr : &pairs[static_cast<size_t>(index) + 1];
}
