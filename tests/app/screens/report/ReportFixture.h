/*
 * Each helper makes one record, sets the columns a test names, appends it to its hub list and
 * stamps that list's key with the current symbol. A test fills the lists first, then has a builder
 * read the hub and write into the shared contents, which the row and cell readers show. Nothing
 * here sorts, so the order of the calls is the order of the list. A test for another stock must
 * change the symbol before it fills anything. The clock is frozen for each test, since ex days are
 * judged against today.
 */
#pragma once
// The financial report tab's pieces on a data hub of their own: the shipped texts, a hub on a
// recording connection with a market-data token, and helpers that fill its lists for one stock as
// the replies would (newest first, candles oldest first, each list keyed by the stock).
#include "tests/app/data/RecordingConnection.h"
#include "tests/app/data/ShippedTablesFixture.h"
#include "tests/support/TaiwanMoment.h"

#include "data/FundamentalsRecords.h"
#include "data/GameCenter.h"
#include "data/HolderRecords.h"
#include "data/KLineRecords.h"
#include "Plinth/base/TaiwanClock.h"
#include "screens/report/ReportContents.h"
#include "screens/report/ReportRowBuilder.h"

#include <ctime>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>

class ReportFixture : public ShippedTablesFixture {
protected:
    void SetUp() override
    {
        ShippedTablesFixture::SetUp();
        hub.marketDataToken.Set("token");
        // Wednesday 2025-03-12, 10:30 in Taiwan.
        At(2025, 3, 12);
    }
    // The frozen clock is static and would outlast this fixture, so it is given back before the
    // base is torn down.
    void TearDown() override
    {
        TaiwanClock::UseSystemClock();
        connection.sent.clear();
        ShippedTablesFixture::TearDown();
    }

    // The Taiwan clock stopped at 10:30 of the day.
    static void At(int year, int month, int day)
    {
        TaiwanClock::Freeze(TaiwanDateMoment(year, month, day, 10, 30));
    }

    // The key belongs to the list and not to its records: one later call with another symbol makes
    // the whole list another stock's.
    template <typename T>
    static void Key(LockedRecordList<T>& list, const std::string& symbol)
    {
        CS_AutoLock guard(list.lock);
        list.key = symbol;
    }

    // A quarter's statement with the given columns; every other column is empty.
    GameCenter::PerformanceData& Quarter(const std::string& key, std::initializer_list<std::pair<int, double>> columns)
    {
        // The list gets the raw pointer and nothing here deletes it. Use the returned reference
        // only while the record is still in the list.
        auto* record = new GameCenter::PerformanceData();
        record->column0 = key;
        for (const auto& [k, value] : columns) {
            record->column[static_cast<std::size_t>(k)] = value;
            // The value alone is not enough, as the flag tells a given 0 from an empty column: {
            // 39, 0 } is a real zero.
            record->columnEmpty[static_cast<std::size_t>(k)] = false;
        }
        hub.performanceList.PushBack(record);
        Key(hub.performanceList, symbol);
        return *record;
    }
    // Unlike a quarter's statement, a summary gets no empty flags here, so a column not named
    // keeps the record's default.
    GameCenter::PerformanceSumData& Summary(const std::string& key, std::initializer_list<std::pair<int, double>> columns)
    {
        auto* record = new GameCenter::PerformanceSumData();
        record->column0 = key;
        for (const auto& [k, value] : columns)
            record->column[static_cast<std::size_t>(k)] = value;
        hub.performanceSummaryList.PushBack(record);
        Key(hub.performanceSummaryList, symbol);
        return *record;
    }
    GameCenter::MonthlyRevenue& Month(const std::string& key, double revenue, double yearSoFar = 0, float change = 0,
        double yearEarlier = 0)
    {
        auto* record = new GameCenter::MonthlyRevenue();
        record->column0 = key;
        record->column1 = revenue;
        record->column2 = yearSoFar;
        record->column4 = change;
        record->column6 = yearEarlier;
        hub.monthlyRevenueList.PushBack(record);
        Key(hub.monthlyRevenueList, symbol);
        return *record;
    }
    // Appended after the candles already there: the lists run oldest first.
    void Candle(LockedRecordList<GameCenter::CandleChartData>& list, const std::string& date, float close,
        float open = 0, float high = 0, float low = 0)
    {
        auto* candle = new GameCenter::CandleChartData();
        candle->date = date;
        candle->close = close;
        candle->open = open;
        candle->high = high;
        candle->low = low;
        list.PushBack(candle);
        Key(list, symbol);
    }
    void Day(const std::string& date, float close) { Candle(hub.dayKLineList, date, close); }
    GameCenter::SeasonDividendData& DividendYear(const std::string& year)
    {
        auto* record = new GameCenter::SeasonDividendData();
        record->column0 = year;
        hub.seasonDividendList.PushBack(record);
        Key(hub.seasonDividendList, symbol);
        return *record;
    }
    // Fills slot g of a year, 0 for the first quarter to 3 for the fourth. The null flag is set
    // apart from the count, because 0 days and no count give different fill statuses.
    static void Group(GameCenter::SeasonDividendData& year, int g, const std::string& exDay, float cash, float stock,
        float price, int days, bool nullDays = false)
    {
        const auto k = static_cast<std::size_t>(g);
        year.textB[k] = exDay;
        year.valueA[k] = cash;
        year.valueB[k] = stock;
        year.valueC[k] = price;
        year.intValue[k] = days;
        year.intValueNull[k] = nullDays;
    }
    // The days are text here, so a test can give "12", an empty text or "null".
    GameCenter::ETF_DividendData& Distribution(const std::string& period, const std::string& exDay, float cash,
        float price, const std::string& days)
    {
        auto* record = new GameCenter::ETF_DividendData();
        record->column0 = period;
        record->column1 = exDay;
        record->column4 = cash;
        record->column6 = price;
        record->column7 = days;
        hub.etfDividendList.PushBack(record);
        Key(hub.etfDividendList, symbol);
        return *record;
    }
    void Basic(const std::string& year, float par = 10.0f)
    {
        auto* record = new GameCenter::BasicData();
        record->column0 = year;
        record->column24 = par;
        hub.basicDataList.PushBack(record);
        Key(hub.basicDataList, symbol);
    }
    void Expenditure(const std::string& year, float amount)
    {
        auto* record = new GameCenter::CapitalExpenditure();
        record->column0 = year;
        record->column1 = amount;
        hub.capitalExpenditureList.PushBack(record);
        Key(hub.capitalExpenditureList, symbol);
    }

    // A new builder for each call, all writing into the same contents: results of different builds
    // stand side by side, and a repeated build replaces its own rows.
    ReportRowBuilder Builder() { return ReportRowBuilder(hub, symbol, contents); }
    const ReportRows& Rows(int set) const { return contents.Rows(set); }
    const std::vector<std::string>& Cells(int list) const { return contents.Cells(list); }
    // The cells of one row of a list with the given number of columns.
    std::vector<std::string> RowCells(int list, int columns, int row) const
    {
        const auto& cells = Cells(list);
        const auto first = static_cast<std::size_t>(row * columns);
        // The cells lie flat, row after row: with 4 columns, row 1 is cells 4 to 7. A row that
        // would run past the end comes back empty.
        if (first + static_cast<std::size_t>(columns) > cells.size())
            return {};
        return std::vector<std::string>(cells.begin() + static_cast<std::ptrdiff_t>(first),
            cells.begin() + static_cast<std::ptrdiff_t>(first + static_cast<std::size_t>(columns)));
    }

    std::string symbol { "2330" };
    // Declared before the hub, which takes its address, and so destroyed after it.
    RecordingConnection connection;
    GameCenter hub { nullptr, &connection };
    ReportContents contents;
};
