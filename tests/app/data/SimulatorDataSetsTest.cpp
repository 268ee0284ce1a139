// The simulator's data sets read with the data hub's own record readers, and their joins checked the
// way the screens join them: every candle day has its indicator, institutional and net-profit rows,
// every period key parses in the form the pages read, the statements, months, years and dividends of
// one company hold together, and every stock code a row names is in the shipped stock table. The
// seeded stocks of the screen tests (no fourth quarter, no reference price, an emerging stock, a
// fund with distributions) are taken from the simulator's own listing.
#include "data/ChipsRecords.h"
#include "data/DataHubEvents.h"
#include "data/FundamentalsRecords.h"
#include "data/GameCenter.h"
#include "data/HolderRecords.h"
#include "data/KLineRecords.h"
#include "data/StockPreset.h"
#include "shell/PresetDB.h"
#include "tests/app/data/RecordListKeys.h"
#include "tests/app/data/SimulatorHubFixture.h"

#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TreeNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kWindow = 5;
const std::string kService = "/tuk/tuk2-api/";
const std::string kToday = "20250312"; // the simulator's clock in the tests

bool IsDigits(const std::string& text, size_t length)
{
    return text.size() == length && text.find_first_not_of("0123456789") == std::string::npos;
}

// A period key "YYYY0Q" as year x 4 + quarter - 1, or nothing when it is not one.
std::optional<int> QuarterIndex(const std::string& key)
{
    if (!IsDigits(key, 6) || key[4] != '0' || key[5] < '1' || key[5] > '4')
        return std::nullopt;
    return std::stoi(key.substr(0, 4)) * 4 + (key[5] - '1');
}

std::string QuarterKey(int index)
{
    char key[16];
    std::snprintf(key, sizeof key, "%04d%02d", index / 4, index % 4 + 1);
    return key;
}

class SimulatorDataSets : public SimulatorHubFixture {
protected:
    SimulatorDataSets() : SimulatorHubFixture(kWindow, { { "service.tuk.base", kService } }) { }

    static void SetUpTestSuite() { StartSimulator({ "--clock-rate", "0" }); }
    static void TearDownTestSuite() { StopSimulator(); }

    void SetUp() override
    {
        SimulatorHubFixture::SetUp();
        if (HasFatalFailure())
            return;
        m_hub->loginState.Set(2);
        ASSERT_TRUE(m_hub->RequestAuthToken(false, {}));
        ASSERT_EQ(Await(EventAuthTokenReady), 0) << "no market-data token";
    }

    // The error code of the first message with the id posted from now on; -1 after the time limit.
    int Await(int id)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            for (const RecordedUiMessage& message : m_messages.Take()) {
                if (message.id == id)
                    return static_cast<int>(message.a);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return -1;
    }

    // Sends a request and waits for its reply's event, which must report success.
    void Fetch(bool sent, int event)
    {
        ASSERT_TRUE(sent);
        ASSERT_EQ(Await(event), 0) << "event " << event;
    }

    // A stock of the simulator's seed listing ("noFourthQuarter", "noReference", ...).
    static std::string Seed(const std::string& name)
    {
        std::string text;
        if (s_sim->Request("GET", "/_sim/seeds", {}, {}, &text) != 200)
            return {};
        TreeNode root;
        if (!JsonDocument(&root).ParseObject(text))
            return {};
        const TreeNode* member = root.FindChild(name.c_str());
        return member ? member->value : std::string();
    }
};

TEST_F(SimulatorDataSets, EveryCandleDayHasItsIndicatorInstitutionalAndNetProfitRows)
{
    for (const std::string& symbol : { std::string("2330"), Seed("noReference"), Seed("emerging"), Seed("distributionEtf") }) {
        SCOPED_TRACE(symbol);
        ASSERT_FALSE(symbol.empty());
        Fetch(m_hub->RequestDayKLine(symbol, 999, false, false, {}), EventKLineReady);
        Fetch(m_hub->RequestIndicatorData(symbol, 999, false, {}), EventIndicatorDataReady);
        Fetch(m_hub->RequestCorporateData(symbol, 999, false, false, {}), EventCorporateDataReady);
        Fetch(m_hub->RequestNetProfileData(symbol, 999, false, {}), EventNetProfileDataReady);
        ASSERT_EQ(m_hub->dayKLineList.Count(), 999);
        EXPECT_EQ(m_hub->indicatorList.Count(), 999);
        const bool etf = symbol[0] == '0';
        RefPtr<GameCenter::CorporateData> before;
        int checked = 0;
        for (int i = 0; i < m_hub->dayKLineList.Count(); ++i) {
            RefPtr<GameCenter::CandleChartData> candle = m_hub->dayKLineList.At(static_cast<size_t>(i));
            ASSERT_TRUE(candle);
            SCOPED_TRACE(candle->date);
            ASSERT_TRUE(IsDigits(candle->date, 8));
            RefPtr<GameCenter::IndicatorData> indicator = m_hub->indicatorList.FindByKey(candle->date);
            RefPtr<GameCenter::CorporateData> chips = m_hub->corporateLists[0].FindByKey(candle->date);
            if (candle->date == kToday) {
                // Still trading at the simulator's 10:30: the day has its candle, but its figures
                // come out after the close.
                EXPECT_FALSE(indicator) << "an indicator row of a day still trading";
                EXPECT_FALSE(chips) << "an institutional row of a day still trading";
                continue;
            }
            ASSERT_TRUE(indicator) << "no indicator row";
            ASSERT_TRUE(chips) << "no institutional row";
            ASSERT_TRUE(m_hub->netProfileList.FindByKey(candle->date)) << "no net-profit row";
            // The indicator's one-day main-force figure is the institutional row's.
            EXPECT_EQ(indicator->column5, chips->mainforceTotal);
            // The 5, 10, 20 and 60-day averages and the day-trade lots of the day.
            EXPECT_GT(candle->value1, 0);
            EXPECT_GT(candle->value4, 0);
            EXPECT_LE(candle->value1, candle->high * 1.6f);
            EXPECT_GE(candle->equivalent, 0);
            EXPECT_LE(candle->equivalent, candle->volume);
            if (!etf) {
                // Margin and short balances never below zero; a day's change is the balances' step.
                EXPECT_GE(chips->column32, 0);
                EXPECT_GE(chips->column37, 0);
                EXPECT_GE(chips->column39, 0);
                if (before) {
                    EXPECT_EQ(chips->column27, chips->column32 - before->column32);
                    ++checked;
                }
            }
            before = chips;
        }
        if (!etf) {
            EXPECT_EQ(checked, 997);
        }
    }
}

TEST_F(SimulatorDataSets, PeriodKeysParseAndOneCompanysFiguresHoldTogether)
{
    const std::string symbol = "2330";
    Fetch(m_hub->RequestPerformance(symbol, 99, false, {}), EventPerformanceReady);
    Fetch(m_hub->RequestPerformanceSummary(symbol, 99, false, {}), EventPerformanceSummaryReady);
    Fetch(m_hub->RequestMonthlyRevenue(symbol, 999, false, {}), EventMonthlyRevenueReady);
    Fetch(m_hub->RequestCapitalExpenditure(symbol, false, {}), EventCapitalExpenditureReady);
    Fetch(m_hub->RequestBasicData(symbol, 99, false, {}), EventBasicDataReady);
    Fetch(m_hub->RequestSeasonDividends(symbol, 99, false, {}), EventSeasonDividendsReady);

    // Basic data: one record a year, newest first, par value 10.
    RefPtr<GameCenter::BasicData> basic = m_hub->basicDataList.At(0);
    ASSERT_TRUE(basic);
    EXPECT_EQ(basic->column0, kToday.substr(0, 4));
    EXPECT_FLOAT_EQ(basic->column24, 10.0f);
    const double par = basic->column24;

    // Quarters: 99 of them, "YYYY0Q", newest first, one never answered.
    ASSERT_EQ(m_hub->performanceList.Count(), 99);
    std::map<int, RefPtr<GameCenter::PerformanceData>> quarters;
    int previous = 0;
    int gaps = 0;
    int lastGap = 0;
    bool someEmpty = false;
    for (const std::string& key : Keys(m_hub->performanceList)) {
        const std::optional<int> index = QuarterIndex(key);
        ASSERT_TRUE(index) << key;
        if (previous) {
            ASSERT_LT(*index, previous);
            gaps += previous - *index - 1;
            if (previous - *index > 1)
                lastGap = *index + 1;
        }
        previous = *index;
        quarters[*index] = m_hub->performanceList.FindByKey(key);
        for (size_t c = 1; c < GameCenter::PerformanceData::kColumns; ++c)
            someEmpty = someEmpty || quarters[*index]->columnEmpty[c];
    }
    EXPECT_EQ(gaps, 1);
    EXPECT_TRUE(someEmpty);
    const int newest = quarters.rbegin()->first;
    EXPECT_EQ(QuarterKey(newest), "202403"); // the newest due by 12 March

    // The quarter's earnings per share (column 10) are the parent's income (47) over the shares
    // (capital 33 over the par value); column 9 adds the year's quarters so far.
    for (int k = newest; k > newest - 12; --k) {
        if (!quarters.count(k))
            continue;
        SCOPED_TRACE(QuarterKey(k));
        const GameCenter::PerformanceData& q = *quarters[k];
        const double shares = q.column[33] / par;
        EXPECT_NEAR(q.column[10], q.column[47] / shares, 0.011);
        double toDate = 0;
        bool whole = true;
        for (int n = 0; n <= k % 4; ++n) {
            whole = whole && quarters.count(k - n);
            toDate += whole ? quarters[k - n]->column[47] : 0;
        }
        if (whole) {
            EXPECT_NEAR(q.column[9], toDate / shares, 0.011);
        }
    }

    // Summaries: the four quarters to their key; column 14 over column 12 is their EPS.
    ASSERT_GE(m_hub->performanceSummaryList.Count(), 90);
    for (int i = 0; i < 8; ++i) {
        RefPtr<GameCenter::PerformanceSumData> sum = m_hub->performanceSummaryList.At(static_cast<size_t>(i));
        const std::optional<int> k = QuarterIndex(sum->column0);
        ASSERT_TRUE(k) << sum->column0;
        SCOPED_TRACE(sum->column0);
        double income = 0;
        bool whole = true;
        for (int n = 0; n < 4; ++n) {
            whole = whole && quarters.count(*k - n);
            income += whole ? quarters[*k - n]->column[47] : 0;
        }
        if (whole) {
            EXPECT_NEAR(sum->column[14], income, 4);
            EXPECT_NEAR(sum->column[12], quarters[*k]->column[33] / par, 1);
        }
    }

    // Months "YYYYMM", newest first without a gap; a quarter's three months make its revenue.
    std::map<std::string, double> months;
    int lastMonth = 0;
    for (const std::string& key : Keys(m_hub->monthlyRevenueList)) {
        ASSERT_TRUE(IsDigits(key, 6)) << key;
        const int number = std::stoi(key.substr(0, 4)) * 12 + std::stoi(key.substr(4)) - 1;
        ASSERT_GE(std::stoi(key.substr(4)), 1);
        ASSERT_LE(std::stoi(key.substr(4)), 12);
        if (lastMonth) {
            ASSERT_EQ(number, lastMonth - 1) << key;
        }
        lastMonth = number;
        months[key] = m_hub->monthlyRevenueList.FindByKey(key)->column1;
    }
    EXPECT_EQ(Keys(m_hub->monthlyRevenueList).front(), "202502");
    int summed = 0;
    for (const auto& [k, q] : quarters) {
        double revenue = 0;
        int found = 0;
        for (int m = 1; m <= 3; ++m) {
            char key[16];
            std::snprintf(key, sizeof key, "%04d%02d", k / 4, (k % 4) * 3 + m);
            found += months.count(key) ? 1 : 0;
            revenue += months.count(key) ? months[key] : 0;
        }
        if (found == 3) {
            EXPECT_NEAR(revenue, q->column[13], 3) << QuarterKey(k);
            ++summed;
        }
    }
    EXPECT_GT(summed, 90);

    // Capital expenditure by year, newest first, a negative amount (empty before cash flows).
    const std::vector<std::string> years = Keys(m_hub->capitalExpenditureList);
    ASSERT_EQ(years.size(), 20u);
    for (size_t i = 0; i < years.size(); ++i) {
        ASSERT_TRUE(IsDigits(years[i], 4));
        EXPECT_EQ(std::stoi(years[i]), newest / 4 - static_cast<int>(i));
        RefPtr<GameCenter::CapitalExpenditure> year = m_hub->capitalExpenditureList.At(i);
        EXPECT_TRUE(year->column1Empty || year->column1 < 0) << years[i];
    }

    // Dividends: paid out of a reported quarter, ex after the declaration, paid after the ex day;
    // one declared ahead of the clock has no fill count yet, a past one a count or "null".
    const int oldest = quarters.begin()->first;
    int ahead = 0;
    int past = 0;
    for (const std::string& year : Keys(m_hub->seasonDividendList)) {
        ASSERT_TRUE(IsDigits(year, 4)) << year;
        RefPtr<GameCenter::SeasonDividendData> row = m_hub->seasonDividendList.FindByKey(year);
        for (int g = 0; g < 4; ++g) {
            if (row->textB[g].empty())
                continue;
            SCOPED_TRACE(year + " Q" + std::to_string(g + 1));
            EXPECT_TRUE(IsDigits(row->textA[g], 8) && IsDigits(row->textB[g], 8) && IsDigits(row->textC[g], 8));
            EXPECT_LT(row->textA[g], row->textB[g]);
            EXPECT_LT(row->textB[g], row->textC[g]);
            EXPECT_LE(row->textA[g], kToday);
            EXPECT_GT(row->valueA[g] + row->valueB[g], 0);
            const int k = std::stoi(year) * 4 + g;
            if (k >= oldest && k != lastGap) {
                EXPECT_TRUE(quarters.count(k)) << "a distribution out of an unreported quarter";
            }
            if (row->textB[g] > kToday) {
                ++ahead;
                EXPECT_TRUE(row->intValueEmpty[g]);
            } else {
                ++past;
                EXPECT_TRUE(row->intValueNull[g] || row->intValue[g] >= 1);
                EXPECT_GT(row->valueC[g], 0);
            }
        }
    }
    EXPECT_GE(ahead, 1);
    EXPECT_GT(past, 20);
}

TEST_F(SimulatorDataSets, TheSeededStocksOfTheScreenTests)
{
    // The stock without a fourth quarter: its newest reported one is missing, the one before is not.
    const std::string noFourth = Seed("noFourthQuarter");
    Fetch(m_hub->RequestPerformance(noFourth, 12, false, {}), EventPerformanceReady);
    const std::vector<std::string> keys = Keys(m_hub->performanceList);
    ASSERT_FALSE(keys.empty());
    const int newest = *QuarterIndex(keys.front());
    const int lastFourth = newest % 4 == 3 ? newest : newest - newest % 4 - 1;
    EXPECT_FALSE(m_hub->performanceList.FindByKey(QuarterKey(lastFourth)));
    EXPECT_TRUE(m_hub->performanceList.FindByKey(QuarterKey(lastFourth - 4)));

    // A fund that distributes every quarter: dated distributions, the newest announced ahead.
    Fetch(m_hub->RequestEtfDividends(Seed("distributionEtf"), 20, {}, false), EventEtfDividendsReady);
    ASSERT_EQ(m_hub->etfDividendList.Count(), 20);
    RefPtr<GameCenter::ETF_DividendData> next = m_hub->etfDividendList.At(0);
    EXPECT_GT(next->column1, kToday);
    EXPECT_TRUE(next->column7.empty());
    for (int i = 1; i < 20; ++i) {
        RefPtr<GameCenter::ETF_DividendData> paid = m_hub->etfDividendList.At(static_cast<size_t>(i));
        EXPECT_TRUE(IsDigits(paid->column1, 8) && IsDigits(paid->column3, 8));
        EXPECT_LT(paid->column1, kToday);
        EXPECT_GT(paid->column4, 0);
        EXPECT_GT(paid->column6, 0);
        EXPECT_TRUE(paid->column7 == "null" || (IsDigits(paid->column7, paid->column7.size()) && paid->column7 != "0"
            && !paid->column7.empty())) << paid->column7;
    }

    // The largest holders now, joined by rank with the month before; the holding classes and the
    // directors' groups never hold more than the company's lots.
    Fetch(m_hub->RequestShareHolders10016("2317", false, {}), EventShareHoldersReady);
    Fetch(m_hub->RequestShareHolders10020("2317", false, {}), EventShareHoldersReady);
    ASSERT_EQ(m_hub->shareHolderList.Count(), 10);
    for (int i = 0; i < 10; ++i) {
        RefPtr<GameCenter::ShareHolder> holder = m_hub->shareHolderList.At(static_cast<size_t>(i));
        EXPECT_EQ(holder->column2Value, i + 1);
        EXPECT_FALSE(holder->column4B.empty());
        EXPECT_EQ(holder->column0.size(), 7u) << holder->column0; // "YYYY/MM"
    }
    Fetch(m_hub->RequestShareHoldingDistribution("2317", 8, false, {}), EventShareHoldingDistributionReady);
    Fetch(m_hub->RequestSupervisorHoldings("2317", 6, false, {}), EventSupervisorHoldingsReady);
    ASSERT_EQ(m_hub->shareHoldingDistributionList.Count(), 8);
    for (int i = 0; i < 8; ++i) {
        RefPtr<GameCenter::ShareHoldingDistribution> week = m_hub->shareHoldingDistributionList.At(static_cast<size_t>(i));
        double holders = 0;
        double lots = 0;
        for (const auto& group : week->groupValues) {
            holders += group[0];
            lots += group[1];
        }
        EXPECT_NEAR(holders, week->column3, 0.5) << week->column0;
        EXPECT_NEAR(lots, week->column4, week->column4 * 1e-6) << week->column0;
    }
    RefPtr<GameCenter::SupervisorData> board = m_hub->supervisorHoldingList.At(0);
    ASSERT_TRUE(board);
    EXPECT_EQ(board->column5, m_hub->shareHoldingDistributionList.At(0)->column4);
    EXPECT_LE(board->column2 + board->column3 + board->column4, board->column5);
}

TEST_F(SimulatorDataSets, EveryCodeARowNamesIsInTheStockTable)
{
    PresetDB& stocks = GetStockTable();
    const std::string odd = Seed("noFourthQuarter");
    for (const std::string& symbol : { std::string("2330"), std::string("2317"), Seed("bondStock"), odd }) {
        SCOPED_TRACE(symbol);
        Fetch(m_hub->RequestBasicData(symbol, 1, false, {}), EventBasicDataReady);
        RefPtr<GameCenter::BasicData> basic = m_hub->basicDataList.At(0);
        ASSERT_TRUE(basic);
        std::vector<std::string> unknown;
        int empty = 0;
        int named = 0;
        for (const std::string* column : { &basic->column19, &basic->column20, &basic->column21 }) {
            if (column->empty())
                continue;
            size_t start = 0;
            while (start <= column->size()) {
                const size_t comma = std::min(column->find(',', start), column->size());
                const std::string piece = column->substr(start, comma - start);
                if (piece.empty())
                    ++empty;
                else if (!stocks.FindByKey(piece))
                    unknown.push_back(piece);
                else
                    ++named;
                start = comma + 1;
            }
        }
        EXPECT_GT(named, 0);
        // Only the seeded odd stock names a code no stock has, beside an empty piece.
        EXPECT_EQ(unknown.size(), symbol == odd ? 1u : 0u);
        EXPECT_EQ(empty, symbol == odd ? 1 : 0);
    }
    // An ETF's holdings name listed stocks with their industry.
    Fetch(m_hub->RequestEtfHoldings("0050", 99, {}, false), EventEtfHoldingsReady);
    ASSERT_GT(m_hub->etfHoldingList.Count(), 0);
    for (int i = 0; i < m_hub->etfHoldingList.Count(); ++i) {
        RefPtr<GameCenter::ETF_ShareHolding> holding = m_hub->etfHoldingList.At(static_cast<size_t>(i));
        EXPECT_TRUE(stocks.FindByKey(holding->column2)) << holding->column2;
        EXPECT_FALSE(holding->column4.empty());
    }
}

} // namespace
