#pragma once
// Industry, ETF and warrant records: sectors and their stocks, concept and business-group shares,
// ETFs and their holdings, warrants and warrant money flow. Some services name their members in the
// user's language; those readers take the names from the string table, which must agree with the
// service. Each record is filled completely before it enters a list; readers hold counted
// references.
#include "data/GameCenter.h"
#include "data/StockListRecords.h"

#include "Plinth/base/RefCountable.h"
#include <cstdint>
#include <string>
#include <string_view>

// One sector row of the sector summaries and rankings; the key is its name.
class GameCenter::Industry : public RefCountable {
public:
    // The name is the value of the row's first member, whatever it is called; the figures come from
    // members the string table names (60, 68, 152, 160). An amount followed by a unit word (string
    // texts 35 and 36, ten thousand and a hundred million) is scaled by it.
    void ReadJson(TreeNode& row);

    std::string_view KeyText() const { return key; }

    std::string key;
    std::string name;
    float amount { 0 };
    float value68 { 0 };
    float value152 { 0 };
    float value160 { 0 };
};

// One concept or business group with its share of market value; the key is its name.
class GameCenter::IndustryDistrib : public RefCountable {
public:
    static constexpr int32_t kBusinessGroup = 4;
    static constexpr int32_t kConcept = 5;

    void ReadJson(TreeNode& row);

    std::string_view KeyText() const { return key; }

    std::string key;
    std::string name;
    float mvPercentage { 0 };
    int32_t kind { 0 }; // set by the reply handler: kConcept or kBusinessGroup
};

// One stock of a sector.
class GameCenter::IndustryStock : public RefCountable {
public:
    void ReadJson(TreeNode& row);

    std::string_view KeyText() const { return symbol; }

    std::string symbol;
    std::string name;
    std::string sector;
};

// One group of an ETF's equity holdings; the key is the group's "sort" text.
class GameCenter::EtfEquity : public RefCountable {
public:
    // Replaces the holdings with one stock per element of "list" (its "stock_code"), then takes the key.
    void ReadJson(TreeNode& row);

    std::string_view KeyText() const { return key; }

    std::string key;
    LockedRecordList<Stock> holdings;
};

// One ETF of the ETF list.
class GameCenter::EtfStock : public RefCountable {
public:
    // "etf_id", "etf_name", and the two marks, each true exactly for "1".
    void ReadJson(TreeNode& row);

    std::string_view KeyText() const { return etf_id; }

    std::string etf_id;
    std::string etf_name;
    bool is_hot { false };
    bool is_captain_choose { false };
};

// One warrant issued on a symbol. Its first field is a number; the warrant code serves as its key.
class GameCenter::WarrantData : public RefCountable {
public:
    static constexpr int32_t kCall = 1;
    static constexpr int32_t kPut = 2;

    // The type is kCall when "wartp_type" is exactly string text 8222, else kPut; 0 without it.
    void ReadJson(TreeNode& row);

    std::string_view KeyText() const { return coid; }

    int32_t warrantType { 0 };
    std::string coid;
    std::string tsenm_c;
};

// The warrant money flow of one symbol; both flows come from members the string table names (8224,
// 8225).
class GameCenter::WarrantFundsFlowData : public RefCountable {
public:
    void ReadJson(TreeNode& row);

    std::string_view KeyText() const { return symbol; }

    std::string symbol;
    double firstFlow { 0 };
    double secondFlow { 0 };
};
