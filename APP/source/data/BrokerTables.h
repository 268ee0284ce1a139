#pragma once
// The broker tables the data hub holds by value: each broker's trades in a symbol per period, and
// the brokers' top stocks per day count. Plain values, written by reply handlers and read by the
// broker screens under the hub's lock.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class TreeNode;

// One broker's trades in a symbol, from a keyed row.
struct BrokerTradeRow {
    void ReadJson(TreeNode& row);

    int32_t rownum { 0 };
    std::string broker_id;
    std::string date;
    std::string broker_name;
    uint32_t buy_volume { 0 };
    uint32_t sell_volume { 0 };
    int32_t total { 0 };
    double buy_amount { 0 };
    double sell_amount { 0 };
    double amount { 0 };
    uint32_t volume { 0 };
    float avg_price { 0 };
    float buy_avg_price { 0 };
    float sell_avg_price { 0 };
};

// The broker buy/sell tables of a symbol: the top-15 buyers and sellers per period code, the broker
// choices of the combo box and the daily trades of one broker. The top-15 rows and the daily trades
// are labelled with what they were asked for, so that a screen tells a late reply for the stock it
// showed before from its own.
class BrokerBuySellTables {
public:
    // Period codes in table order: eleven periods in days, then 0.
    static constexpr std::array<int, 12> kPeriodCodes { 1, 2, 3, 4, 5, 10, 20, 60, 100, 120, 240, 0 };

    struct BuySellRows {
        std::vector<BrokerTradeRow> buy;
        std::vector<BrokerTradeRow> sell;
    };

    // Replaces the rows of the period code with the reply's "buyTop15" and "sellTop15" rows; any
    // other code changes nothing.
    void ReadJson(int code, TreeNode& root);
    // The same for a reply of the symbol's: the rows of every period are another stock's when the
    // tables hold another symbol, and go first.
    void ReadJsonOf(const std::string& ofSymbol, int code, TreeNode& root);
    void Clear();
    // The label of the daily trades of a branch in a symbol over a range.
    static std::string DailyKey(const std::string& branch, const std::string& symbol, const std::string& startDate,
        const std::string& endDate);

    // The rows of a period code, or null for a code outside kPeriodCodes.
    BuySellRows* RowsOf(int code);
    const BuySellRows* RowsOf(int code) const;

    std::array<BuySellRows, kPeriodCodes.size()> periods;
    // The stock whose brokers the periods hold; empty after Clear.
    std::string symbol;
    std::vector<std::string> brokerChoices;
    std::vector<BrokerTradeRow> dailyRows;
    // What the daily trades answer (DailyKey); empty after Clear.
    std::string dailyKey;
};

// One stock of a broker's top list.
struct BrokerTopEntry {
    void ReadJson(TreeNode& row);

    std::string symbol;
    int32_t total { 0 };
};

// The brokers' top stocks: pair 0 from the latest top-10 reply, pairs 1 to 9 for the day counts of
// kDayCounts. Entries accumulate until Clear.
class BrokerTopLists {
public:
    static constexpr std::array<int, 9> kDayCounts { 1, 2, 3, 4, 5, 10, 20, 60, 100 };

    struct BuySellEntries {
        std::vector<BrokerTopEntry> buy;
        std::vector<BrokerTopEntry> sell;
    };

    // Appends the reply's "buyTop10" and "sellTop10" entries to pair 0.
    void ReadLatestTop10(TreeNode& root);
    // Appends the reply's "buyTop15" and "sellTop15" entries to the pair of the day count; any other
    // count changes nothing.
    void ReadDaysTop15(int days, TreeNode& root);
    void Clear();

    // The entries of a day count, or null for a count outside kDayCounts.
    const BuySellEntries* EntriesOf(int days) const;

    std::array<BuySellEntries, kDayCounts.size() + 1> pairs;
    // The branch the latest top-10 reply answered; empty after Clear.
    std::string latestBranch;
};
