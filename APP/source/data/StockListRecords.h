#pragma once
// Stock list and strategy-signal records of the market-data centre and the strategy services.
// Each record is filled completely before it enters a list; readers hold counted references.
#include "data/GameCenter.h"

#include "Plinth/base/RefCountable.h"
#include <cstdint>
#include <string>
#include <string_view>

// One stock of a stock list; also held by value by the hub and by screens.
class GameCenter::Stock : public RefCountable {
public:
    // "stock_no", then "stockNo", then "symbol" (the last one present wins), and "sort".
    void ReadJson(TreeNode& row);
    // The first element of a positional row (a row without elements leaves the symbol empty).
    void ReadSymbolColumn(const TreeNode& row);

    std::string_view KeyText() const { return symbol; }

    std::string symbol;
    int32_t sort { 0 };
};

// A stock chosen by a strategy.
class GameCenter::StrategyStock : public GameCenter::Stock {
public:
    // "symbol" (not "sort"), "datetime", "price", "change" and "change_range".
    void ReadLogicJson(TreeNode& row);

    std::string datetime;
    float price { 0 };
    float change { 0 };
    float change_range { 0 };
};

// A stock of a treasure pool.
class GameCenter::TreasureStock : public GameCenter::Stock {
public:
    // "stockNo" (not "sort"), "time", the spreads, "close" or else "close_price", "value3", "value4".
    void ReadJson(TreeNode& row);

    std::string time;
    float pxSpread { 0 };
    float pxSpreadRate { 0 };
    float close { 0 };
    float value3 { 0 };
    float value4 { 0 };
};

// One signal of a strategy on one symbol; the key is the signal's time followed by the symbol. The
// services send the same kind of signal in five row shapes, one reader each; whatever the source,
// the trigger lists show price, change and changeRate.
class GameCenter::StrategyHistory : public RefCountable {
public:
    // List rows: the shown triple from "closePrice", "pxSpread" and "pxSpreadRate"; the row's own
    // "price" and "change_range" kept apart.
    void ReadJson(TreeNode& row);
    // History rows with the match flag.
    void ReadJsonWithMatch(TreeNode& row);
    // The short rows of one service.
    void ReadBriefJson(TreeNode& row);
    // Robot rows: "rebot_type", "rebot_title", dated by "tradingDay", the symbol in "stockNo".
    void ReadRebotJson(TreeNode& row);
    // Convertible-bond rows: the bond symbol, and the three prices under string-table names
    // (10058 to 10060).
    void ReadConvertibleBondJson(TreeNode& row);

    std::string_view KeyText() const { return key; }

    std::string key;
    std::string symbol;
    std::string cbSymbol;
    std::string id;
    std::string name;
    float price { 0 };
    float change { 0 };
    float changeRate { 0 }; // percent
    int32_t type { 0 };
    float attack_m { 0 };
    float volume_p { 0 };
    int32_t volume { 0 };
    float rowChangeRange { 0 };
    float rowPrice { 0 };
    float star { 0 };
    int32_t dollar { 0 };
    bool current_match { false };
};

// The long/short strategies a symbol matches.
class GameCenter::MatchLongShort : public RefCountable {
public:
    // "symbol", and the elements of "strategy_ids" joined with ",".
    void ReadJson(TreeNode& row);

    std::string_view KeyText() const { return symbol; }

    std::string symbol;
    std::string strategy_ids;
};

// One day of a comparison series.
class GameCenter::CompareData : public RefCountable {
public:
    void ReadJson(TreeNode& row);

    std::string_view KeyText() const { return trading_date; }

    std::string trading_date;
    float value4 { 0 };
    float value5 { 0 };
    float value6 { 0 };
    float data { 0 };
};

// One energy-surge trigger.
class GameCenter::EnergySurgeLog : public RefCountable {
public:
    void ReadJson(TreeNode& row);

    std::string_view KeyText() const { return stockNo; }

    std::string stockNo;
    std::string triggerTime;
    float triggerPrice { 0 };
    float pxSpread { 0 };
    float pxSpreadRate { 0 };
};
