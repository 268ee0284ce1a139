#pragma once
// Fundamentals records: one positional row of a financial data set each. A field named after a
// column holds that column; the data sets send no names, so the meaning is the screens' business.
// A row shorter than a record's minimum leaves the record at its defaults, and a column past the
// end of a row is never read. Each record is filled completely before it enters a list; readers
// hold counted references.
#include "data/GameCenter.h"

#include "Plinth/base/RefCountable.h"
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// Basic data of a stock.
class GameCenter::BasicData : public RefCountable {
public:
    static constexpr size_t kMinColumns = 22;

    void ReadJson(const TreeNode& row);

    std::string_view KeyText() const { return column0; }

    std::string column0;
    std::string column4;
    std::string column5;
    double column6 { 0 };
    std::string column7;
    std::string column8;
    std::string column9;
    std::string column11;
    std::string column12;
    std::string column13;
    std::string column10;
    std::string column17;
    std::string column19;
    std::string column20;
    std::string column21;
    std::string column22;
    std::string column23;
    float column24 { 10.0f }; // kept when the column is empty
    int32_t column28 { 0 };
    std::string column29;
};

// One period of capital expenditure.
class GameCenter::CapitalExpenditure : public RefCountable {
public:
    static constexpr size_t kMinColumns = 2;

    void ReadJson(const TreeNode& row);

    std::string_view KeyText() const { return column0; }

    std::string column0;
    float column1 { 0 };
    bool column1Empty { false };
};

// One period of financial indicators (column 32 only from rows of 33 columns).
class GameCenter::IndicatorData : public RefCountable {
public:
    static constexpr size_t kMinColumns = 32;

    void ReadJson(const TreeNode& row);

    std::string_view KeyText() const { return column0; }

    std::string column0;
    std::string column3;
    std::string column4;
    int32_t column6 { 0 };
    int32_t column15 { 0 };
    int32_t column16 { 0 };
    int32_t column17 { 0 };
    int32_t column18 { 0 };
    int32_t column19 { 0 };
    int32_t column20 { 0 };
    int32_t column21 { 0 };
    int32_t column30 { 0 };
    float column7 { 0 };
    float column11 { 0 };
    float column12 { 0 };
    float column13 { 0 };
    float column8 { 0 };
    float column9 { 0 };
    float column10 { 0 };
    float column14 { 0 };
    float column29 { 0 };
    int32_t column5 { 0 };
    int32_t column22 { 0 };
    int32_t column23 { 0 };
    int32_t column24 { 0 };
    int32_t column25 { 0 };
    int32_t column26 { 0 };
    int32_t column27 { 0 };
    int32_t column28 { 0 };
    int32_t column31 { 0 };
    int32_t column32 { 0 };
};

// One period of net profit.
class GameCenter::NetProfileData : public RefCountable {
public:
    static constexpr size_t kMinColumns = 6;

    void ReadJson(const TreeNode& row);

    std::string_view KeyText() const { return column0; }

    std::string column0;
    std::string column1;
    double column3 { 0 };
    double column4 { 0 };
    double column5 { 0 };
};

// Dividends of four seasons side by side: season s in the eight columns from 1 + 8s. Every field
// but column0 holds one element per season; the flags tell an empty column (or the text null) from
// a real 0.
class GameCenter::SeasonDividendData : public RefCountable {
public:
    static constexpr size_t kMinColumns = 33;

    void ReadJson(const TreeNode& row);

    std::string_view KeyText() const { return column0; }

    std::string column0;
    std::array<std::string, 4> textA;      // first column of the season
    std::array<std::string, 4> textB;      // second
    std::array<std::string, 4> textC;      // third
    std::array<int32_t, 4> intValue {};    // seventh
    std::array<bool, 4> intValueEmpty {};
    std::array<bool, 4> intValueNull {};
    std::array<bool, 4> valueAEmpty {};
    std::array<float, 4> valueA {};        // fourth
    std::array<bool, 4> valueBEmpty {};
    std::array<float, 4> valueB {};        // fifth
    std::array<bool, 4> valueCEmpty {};
    std::array<bool, 4> valueCNull {};
    std::array<float, 4> valueC {};        // sixth
    std::array<bool, 4> valueDEmpty {};
    std::array<float, 4> valueD {};        // eighth
};

// The financial performance table of one period: column k (1 to 132) in column[k] with its empty
// flag in columnEmpty[k]. Columns the data set sends in single precision are read as floats. A flag
// stays true until its column is read (that of column 48 starts false); rows of 122 to 132 columns
// fill the columns they have.
class GameCenter::PerformanceData : public RefCountable {
public:
    static constexpr size_t kMinColumns = 122;
    static constexpr size_t kColumns = 133;

    PerformanceData();
    void ReadJson(const TreeNode& row);
    // Whether column k is sent in single precision.
    static bool IsFloatColumn(size_t k);

    std::string_view KeyText() const { return column0; }

    std::string column0;
    std::array<double, kColumns> column {};   // column[0] unused: column0 is the text
    std::array<bool, kColumns> columnEmpty {};
};

// The performance summary of one period: column k (1 to 72) in column[k]. Columns 1 to 61 are read
// from rows of at least 62 columns, columns 62 to 72 from rows of at least 73.
class GameCenter::PerformanceSumData : public RefCountable {
public:
    static constexpr size_t kFirstRangeColumns = 62;
    static constexpr size_t kColumns = 73;

    void ReadJson(const TreeNode& row);
    // Whether column k is sent in single precision.
    static bool IsFloatColumn(size_t k);

    std::string_view KeyText() const { return column0; }

    std::string column0;
    std::array<double, kColumns> column {}; // column[0] unused: column0 is the text
};

// One month of revenue; each number is followed by its empty flag (column 6 only from rows of 7).
class GameCenter::MonthlyRevenue : public RefCountable {
public:
    static constexpr size_t kMinColumns = 6;

    void ReadJson(const TreeNode& row);

    std::string_view KeyText() const { return column0; }

    std::string column0;
    double column1 { 0 };
    bool column1Empty { false };
    double column2 { 0 };
    bool column2Empty { false };
    float column3 { 0 };
    bool column3Empty { false };
    float column4 { 0 };
    bool column4Empty { false };
    float column5 { 0 };
    bool column5Empty { false };
    double column6 { 0 };
    bool column6Empty { false };
};
