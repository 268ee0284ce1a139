#pragma once
// Holder, ETF and calendar records: one positional row of a data set each. A field named after a
// column holds that column; the data sets send no names, so the meaning is the screens' business.
// A row shorter than a record's minimum leaves the record at its defaults. Each record is filled
// completely before it enters a list; readers hold counted references.
#include "data/GameCenter.h"

#include "Plinth/base/RefCountable.h"
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// One ETF dividend row; each number comes after its empty flag.
class GameCenter::ETF_DividendData : public RefCountable {
public:
    static constexpr size_t kMinColumns = 8;

    void ReadJson(const TreeNode& row);

    std::string_view KeyText() const { return column0; }

    std::string column0;
    std::string column1;
    std::string column3;
    std::string column7;
    bool column4Empty { false };
    float column4 { 0 };
    bool column6Empty { false };
    float column6 { 0 };
    bool column5Empty { false };
    float column5 { 0 };
};

// One holding of an ETF.
class GameCenter::ETF_ShareHolding : public RefCountable {
public:
    static constexpr size_t kMinColumns = 9;

    void ReadJson(const TreeNode& row);

    std::string_view KeyText() const { return column0; }

    std::string column0;
    std::string column1;
    std::string column2;
    std::string column3;
    std::string column4;
    std::string column5;
    float column6 { 0 };
    float column7 { 0 };
    float column8 { 0 };
};

// One shareholder row of either shareholder data set; they place columns 4 and 6 apart.
class GameCenter::ShareHolder : public RefCountable {
public:
    static constexpr size_t kMinColumns = 7;

    // Rows of data set "BU1-10016a": columns 4 and 6 into column4 and column6.
    void ReadJson10016(const TreeNode& row);
    // Rows of data set "BU1-10020a": columns 4 and 6 into column4B and column6B.
    void ReadJson10020(const TreeNode& row);

    std::string_view KeyText() const { return column2; }

    std::string column2;
    std::string column1;
    std::string column0;
    int32_t column2Value { 0 }; // column 2 as a number
    int32_t column3 { 0 };
    std::string column4;
    float column5 { 0 };
    std::string column6;
    std::string column4B;
    std::string column6B;

private:
    void ReadCommon(const TreeNode& row);
};

// One row of the shareholding distribution: fifteen holding bands of three values each.
class GameCenter::ShareHoldingDistribution : public RefCountable {
public:
    static constexpr size_t kMinColumns = 51;

    // Columns 3 and 4, and each band's three columns, are read as numbers in sequence from their
    // texts joined by blanks: an empty column lets the next number take its place, and the first
    // value that is not a number gets 0 and leaves the rest of its group as it was.
    void ReadJson(const TreeNode& row);

    std::string_view KeyText() const { return column0; }

    std::string column0;
    int32_t column3 { 0 };
    int32_t column4 { 0 };
    std::array<std::array<float, 3>, 15> groupValues {}; // band g from columns 5 + 3g to 7 + 3g
};

// One share-pledging row.
class GameCenter::ShareHoldingStaking : public RefCountable {
public:
    static constexpr size_t kMinColumns = 9;

    void ReadJson(const TreeNode& row);

    std::string_view KeyText() const { return column0; }

    std::string column0;
    std::string column1;
    std::string column2;
    int32_t column3 { 0 };
    float column4 { 0 };
    int32_t column5 { 0 };
    float column6 { 0 };
    std::string column7;
    std::string column8;
};

// One row of directors' and supervisors' holdings.
class GameCenter::SupervisorData : public RefCountable {
public:
    static constexpr size_t kMinColumns = 6;

    void ReadJson(const TreeNode& row);

    std::string_view KeyText() const { return column0; }

    std::string column0;
    int32_t column1 { 0 };
    int32_t column2 { 0 };
    int32_t column3 { 0 };
    int32_t column4 { 0 };
    int32_t column5 { 0 };
};

// One calendar event of the market calendar or a stock calendar; the reply handler sets the
// category after reading.
class GameCenter::CalendarData : public RefCountable {
public:
    static constexpr size_t kMinColumns = 6;

    // A market-calendar row: columns 0 to 5 into text1 to text6 in order.
    void ReadMarketJson(const TreeNode& row);
    // A stock-calendar row: text3 from column 0, text1 and text2 from columns 1 and 2, the rest in
    // order.
    void ReadJson10036(const TreeNode& row);

    std::string_view KeyText() const { return text1; }

    std::string text1;
    std::string text2;
    std::string text3;
    std::string text4;
    int32_t categoryIndex { -1 };
    std::string text5;
    std::string text6;

private:
    // text1 to text6 from the given columns, in that order.
    void ReadTexts(const TreeNode& row, const std::array<size_t, 6>& columns);
};

// One fund's holding of a stock.
class GameCenter::StockFundHoldings : public RefCountable {
public:
    static constexpr size_t kMinColumns = 6;

    void ReadJson(const TreeNode& row);

    std::string_view KeyText() const { return column0; }

    std::string column0;
    std::string column1;
    int32_t column2 { 0 };
    int32_t column3 { 0 };
    float column4 { 0 };
    float column5 { 0 };
};
