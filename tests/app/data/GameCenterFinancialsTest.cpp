// A stock's financial data sets against the simulator: keyed lists of positional rows.
#include "data/FundamentalsRecords.h"
#include "tests/app/data/MarketDataHubFixture.h"
#include "tests/app/data/SimulatedHubFixture.h"

namespace {

// Requests a stock's performance, its summary and its monthly revenue, and checks that each reply
// fills a list keyed by the symbol with the newest period first. The simulator supplies full rows
// for the exchange table; short rows and empty cells come from replies written by hand. Columns
// are known only by position, so a row's length and its empty flags decide what its figures mean.
class Financials : public SimulatedHubFixture {
};

// Gives the key and the period of each row, as in "2317|202403,202402,", so one comparison covers
// symbol, number of rows and order.
template <typename T>
std::string Periods(LockedRecordList<T>& list)
{
    CS_AutoLock guard(list.lock);
    std::string out = list.key + "|";
    for (const auto& row : list.records)
        out += row->column0 + ",";
    return out;
}

TEST_F(Financials, PerformanceSummaryAndMonthlyRevenue)
{
    const std::vector<Exchange> table = {
        { "performance", [](GameCenter& h) { return h.RequestPerformance("2330", 4, true, "FinanceUI"); },
            "data/BU25-15026a", "GET", "api/data/BU25-15026a/2330/4", "", EventPerformanceReady, 0, false,
            Envelope::Data,
            [](GameCenter& h) {
                // Quarters as "YYYY0Q", the newest the last one due by 12 March.
                EXPECT_EQ(Periods(h.performanceList), "2330|202403,202402,202401,202304,");
                RefPtr<GameCenter::PerformanceData> last = h.performanceList.At(0);
                // Value and flag are both checked, because the value alone cannot tell an empty
                // cell from a figure of zero.
                for (size_t k : { size_t(1), size_t(47), size_t(121), size_t(132) }) {
                    EXPECT_NE(last->column[k], 0) << k;
                    EXPECT_FALSE(last->columnEmpty[k]) << k;
                }
            },
            [](GameCenter& h) { return Periods(h.performanceList) + std::to_string(h.performanceList.At(0)->column[5]); } },
        { "performance summary", [](GameCenter& h) { return h.RequestPerformanceSummary("2317", 2, false, {}); },
            "data/BU1-10038a", "GET", "api/data/BU1-10038a/2317/2", "", EventPerformanceSummaryReady, 2, false,
            Envelope::Data,
            [](GameCenter& h) {
                EXPECT_EQ(Periods(h.performanceSummaryList), "2317|202403,202402,");
                EXPECT_NE(h.performanceSummaryList.At(1)->column[72], 0);
            },
            [](GameCenter& h) { return Periods(h.performanceSummaryList); } },
        { "monthly revenue", [](GameCenter& h) { return h.RequestMonthlyRevenue("2330", 6, false, {}); },
            "data/BU25-15027a", "GET", "api/data/BU25-15027a/2330/6", "", EventMonthlyRevenueReady, 0, false,
            Envelope::Data,
            [](GameCenter& h) {
                // Months as "YYYYMM", the newest published by the tenth of the next.
                EXPECT_EQ(Periods(h.monthlyRevenueList), "2330|202502,202501,202412,202411,202410,202409,");
                // Rows run from new to old, so index 0 is February and index 1 January. Their sum
                // equals the year's total only because the newest month is February; a later date
                // in the simulator would need more rows added up.
                RefPtr<GameCenter::MonthlyRevenue> month = h.monthlyRevenueList.At(0);
                RefPtr<GameCenter::MonthlyRevenue> before = h.monthlyRevenueList.At(1);
                EXPECT_GT(month->column1, 1e5);
                // The year's revenue so far: January's and February's.
                EXPECT_NEAR(month->column2, month->column1 + before->column1, 2);
                EXPECT_GT(month->column6, 0);
                EXPECT_FALSE(month->column6Empty);
            },
            [](GameCenter& h) { return Periods(h.monthlyRevenueList) + std::to_string(h.monthlyRevenueList.At(0)->column1); } },
    };
    for (const Exchange& e : table)
        RunExchange(e);
    ExpectRefusedWithoutToken(table);
    EXPECT_FALSE(Hub().RequestPerformance("", 4, true, {}));
    EXPECT_FALSE(Hub().RequestPerformanceSummary("", 4, true, {}));
    EXPECT_FALSE(Hub().RequestMonthlyRevenue("", 4, true, {}));
    EXPECT_TRUE(Log().empty());
    // The busy state must be back at 0 after the exchanges and also after the three refused calls,
    // which pass true as well.
    EXPECT_EQ(m_busyOn, 0);
}

class FinancialRows : public MarketDataHubFixture {
};

TEST_F(FinancialRows, ShortRowsKeepTheirConstructedValuesAndEmptyCellsAreFlagged)
{
    ASSERT_TRUE(m_hub.RequestMonthlyRevenue("2330", 3, false, {}));
    // The rows have six, seven and five cells. Six are enough to be read and the seventh is
    // optional; with five the row is still added, which makes the count 3, but none of its cells
    // is taken.
    m_connection.AnswerNext(R"({"Data":[["2025/02","","0","1.5","","2"],["2025/01","1","2","3","4","5","6"],["x","1","2","3","4"]]})");
    ASSERT_EQ(m_hub.monthlyRevenueList.Count(), 3);
    RefPtr<GameCenter::MonthlyRevenue> six = m_hub.monthlyRevenueList.At(0);
    EXPECT_TRUE(six->column1Empty);
    EXPECT_FALSE(six->column2Empty); // "0" is a figure
    EXPECT_TRUE(six->column4Empty);
    EXPECT_FLOAT_EQ(six->column3, 1.5f);
    EXPECT_FALSE(six->column6Empty); // a row of six leaves the seventh column as made
    EXPECT_EQ(m_hub.monthlyRevenueList.At(1)->column6, 6);
    // The cell holds "x", yet the column stays empty: a row that is too short is skipped as a
    // whole, not read up to where it ends.
    EXPECT_EQ(m_hub.monthlyRevenueList.At(2)->column0, ""); // five columns: nothing read

    ASSERT_TRUE(m_hub.RequestPerformanceSummary("2330", 1, false, {}));
    // Three cells are too few for a summary, so the row exists without its "2024", while the list
    // still takes the symbol as its key.
    m_connection.AnswerNext(R"({"Data":[["2024","1","2"]]})");
    EXPECT_EQ(m_hub.performanceSummaryList.key, "2330");
    EXPECT_EQ(m_hub.performanceSummaryList.At(0)->column0, "");
    // After the event come the result, a second number, the window and a text. The summary's
    // second number is 2 although one period was asked for, so it is not a count of rows.
    EXPECT_EQ(Posted(), (std::vector<RecordedUiMessage> { { EventMonthlyRevenueReady, 0, 0, kWindow, "" },
                            { EventPerformanceSummaryReady, 0, 2, kWindow, "" } }));
}

} // namespace
