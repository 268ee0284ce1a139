#pragma once
// Screening records: the per-stock screening scores ("genes"), the fundamentals comparison sheet,
// the market surprise index, the filter conditions of the screening editor and the user's saved
// tactics. Each record is filled completely before it enters a list; readers hold counted
// references.
#include "data/GameCenter.h"

#include "Plinth/base/RefCountable.h"
#include <cstdint>
#include <string>
#include <string_view>

// One stock's fundamentals comparison row; every figure is the member of the same name, in double
// precision: the money figures run to more digits than a float holds.
class GameCenter::GeneCompareData : public RefCountable {
public:
    void ReadJson(TreeNode& row);

    std::string_view KeyText() const { return stockNo; }

    std::string stockNo;
    std::string stockName;
    double PER { 0 };
    double PB { 0 };
    double YoY { 0 };
    double gross_margin { 0 };
    double operating_profit_ratio { 0 };
    double QoQ { 0 };
    double inventory_turnover { 0 };
    double current_ratio { 0 };
    double quick_ratio { 0 };
    double debt_ratio { 0 };
    double ROA { 0 };
    double ROE { 0 };
    double EPS { 0 };
    double YoY_data { 0 };
    double YoY_month { 0 };
    double YoY_year { 0 };
    double income_margin { 0 };
    double yield1 { 0 };
    double yield5 { 0 };
    double contract_liabilities { 0 };
    double capital_expenditures { 0 };
    double receivables_turnover_ratio { 0 };
    double equity { 0 };
    double net_profit_after_tax { 0 };
    double close_price { 0 };
    double PEG { 0 };
};

// One day of the market surprise index.
class GameCenter::GeneExponentSurpriseIndex : public RefCountable {
public:
    void ReadJson(TreeNode& row);

    std::string_view KeyText() const { return trading_date; }

    std::string trading_date;
    int32_t longESI { 0 };
    int32_t shortESI { 0 };
};

// One filter condition of the screening editor. A condition is shown unless its "show_data" is
// present and not "1"; the three limits stay texts for the editor to interpret.
class GameCenter::GeneFilterCondition : public RefCountable {
public:
    void ReadJson(TreeNode& row);

    std::string_view KeyText() const { return id; }

    std::string id;
    std::string title;
    int32_t sort { 0 };
    std::string data_limit;
    std::string show_limit;
    std::string default_limit;
    std::string category;
    bool show_data { true };
};

// The screening scores of one stock. A stock's genes arrive in several replies, so one record per
// stock collects them: members a later reply lacks keep the earlier replies' values.
class GameCenter::GeneStock : public RefCountable {
public:
    // The members of the same names that are present.
    void ReadJson(TreeNode& row);
    // Reads the node into the listed record of the stock, or into a new record with that stockNo
    // appended to the list; an empty stockNo changes nothing. The list's lock is held throughout,
    // so a screen never sees a record half updated.
    static void Merge(LockedRecordList<GeneStock>& list, TreeNode& node, std::string_view stockNo);
    // Merges every element of the reply's "stocks" array under its own "stockNo"; elements
    // without one, or with an empty one, are skipped.
    static void MergeStocks(LockedRecordList<GeneStock>& list, TreeNode& reply);

    std::string_view KeyText() const { return stockNo; }

    std::string stockNo;
    int32_t sortRank { -1 }; // no reply fills it
    int32_t sort { 0 };
    int32_t RO { 0 };
    int32_t make_loss { 0 };
    int32_t dividend { 0 };
    float dividendYield { 0 };
    float PER { 0 };
    float EPS { 0 };
    int32_t rebot1 { 0 };
    int32_t rebot2 { 0 };
    int32_t rebot3 { 0 };
    int32_t rebot4 { 0 };
    int32_t rebot5 { 0 };
    int32_t rebot6 { 0 };
    int32_t rebot7 { 0 };
    std::string industryId;
    std::string facial;
    int32_t ROE_sort { 0 };
    int32_t ROA_sort { 0 };
    float PE1 { 0 };
    float PE2 { 0 };
    float PE3 { 0 };
    float PE4 { 0 };
    float PE5 { 0 };
    float net_worth_ratio1 { 0 };
    float net_worth_ratio2 { 0 };
    float net_worth_ratio3 { 0 };
    float net_worth_ratio4 { 0 };
    float net_worth_ratio5 { 0 };
    // A reply brought the P/E and P/B river levels (PE1..PE5, net_worth_ratio1..5): the one stock's
    // gene reply does, the list replies that also make a stock's record do not.
    bool valuationLevels { false };
};

// One saved screening tactic with its conditions.
class GameCenter::GeneTactics : public RefCountable {
public:
    // "id", "title", and the "condition" array replacing the conditions held before.
    void ReadJson(TreeNode& row);

    std::string_view KeyText() const { return id; }

    std::string id;
    std::string title;
    LockedRecordList<GeneFilterCondition> conditions;
};
