#pragma once
// Chips records: who bought and sold. Institutional-investor rows of a stock and of the market, the
// main-force over-buy signals, the institutional net buy/sell ranking and the index-future chips.
// Fields named after a column hold that column of the data set's positional row; their meaning is
// the screens' business. Each record is filled completely before it enters a list; readers hold
// counted references.
#include "data/GameCenter.h"

#include "Plinth/base/RefCountable.h"
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// One day of institutional-investor figures of a stock (rows of at least 51 columns; columns 1, 2
// and 24 are not read).
class GameCenter::CorporateData : public RefCountable {
public:
    static constexpr size_t kMinColumns = 51;

    void ReadJson(const TreeNode& row);
    // One "kbars" node: the date and the five institutional figures, as the subscription hub reads
    // forwarded bars.
    void WriteKbarJson(TreeNode& node) const;

    std::string_view KeyText() const { return date; }

    std::string date;
    int32_t column3 { 0 };
    int32_t column4 { 0 };
    int32_t foreign { 0 }; // column 5
    float column6 { 0 };
    float column7 { 0 };
    float column8 { 0 };
    float column9 { 0 };
    int32_t column10 { 0 };
    int32_t column11 { 0 };
    int32_t investment { 0 }; // column 12
    float column13 { 0 };
    float column14 { 0 };
    float column15 { 0 };
    int32_t selfHedging { 0 }; // column 23
    float column16 { 0 };
    int32_t column17 { 0 };
    int32_t column18 { 0 };
    int32_t selfEmploy { 0 }; // column 19
    float column20 { 0 };
    float column21 { 0 };
    float column22 { 0 };
    float column25 { 0 };
    int32_t column26 { 0 };
    int32_t column27 { 0 };
    float column28 { 0 };
    int32_t column29 { 0 };
    int32_t column30 { 0 };
    int32_t column31 { 0 };
    int32_t column32 { 0 };
    double column33 { 0 };
    int32_t column37 { 0 };
    double column40 { 0 };
    int32_t column39 { 0 };
    int32_t column41 { 0 };
    int32_t column42 { 0 };
    float column43 { 0 };
    float column44 { 0 };
    float column45 { 0 };
    double column46 { 0 };
    int32_t column47 { 0 };
    double column48 { 0 };
    int32_t column49 { 0 };
    double column50 { 0 };
    int32_t column34 { 0 };
    int32_t mainforceTotal { 0 }; // column 35
    float column36 { 0 };
    float column38 { 0 };
};

// One day of the market's institutional-investor figures (rows of at least 7 columns).
class GameCenter::MarketCorporateData : public RefCountable {
public:
    static constexpr size_t kMinColumns = 7;

    // The current row: text1 from column 0, the date from column 1, text2 from column 2.
    void ReadJson(const TreeNode& row);
    // A history row of a market symbol: text2 from column 0 (its date), copied into text1 and date.
    void ReadHistoryJson(const TreeNode& row);

    std::string_view KeyText() const { return text1; }

    std::string text1;
    std::string text2;
    // The trading day the figures are of ("YYYYMMDD").
    std::string date;
    double value1 { 0 };
    double value2 { 0 };
    double value3 { 0 };
    double value4 { 0 };

private:
    void ReadValues(const TreeNode& row);
};

// A main-force row: a text and six values (nothing fills it).
class GameCenter::MainForceData : public RefCountable {
public:
    std::string_view KeyText() const { return datetime; }

    std::string datetime;
    std::array<int32_t, 6> values {};
};

// A main-force over-buy signal; five of its members are named by the string table (10031 to 10035).
class GameCenter::MainforceOverBuyInShares : public RefCountable {
public:
    void ReadJson(TreeNode& row);

    std::string_view KeyText() const { return datetime; }

    std::string datetime;
    std::string symbol;
    float value1 { 0 };
    double value2 { 0 };
    int32_t intValue1 { 0 };
    int32_t intValue2 { 0 };
    int32_t intValue3 { 0 };
};

// A row of the institutional net buy or net sell ranking (rows of at least 9 columns; columns 1 and
// 3 are not read).
class GameCenter::NetSellBuyInShares : public RefCountable {
public:
    static constexpr size_t kMinColumns = 9;

    void ReadJson(const TreeNode& row);

    std::string_view KeyText() const { return text1; }

    std::string text1; // column 2
    std::string text2; // column 0
    float value1 { 0 }; // column 5
    float value2 { 0 }; // column 8
    int32_t intValue1 { 0 }; // column 6
    int32_t intValue2 { 0 }; // column 7
    int32_t intValue3 { 0 }; // column 4
};

// One day of index-future chips (rows of at least 17 columns; columns 1 to 4 and 14 are not read).
class GameCenter::TXFChipsData : public RefCountable {
public:
    static constexpr size_t kMinColumns = 17;

    void ReadJson(const TreeNode& row);

    std::string_view KeyText() const { return date; }

    std::string date;
    int32_t column5 { 0 };
    int32_t column6 { 0 };
    int32_t column7 { 0 };
    int32_t column8 { 0 };
    int32_t column9 { 0 };
    int32_t column10 { 0 };
    int32_t column11 { 0 };
    int32_t column12 { 0 };
    float column13 { 0 };
    int32_t column15 { 0 };
    int32_t column16 { 0 };
};
