// The ETF list, an ETF's equity groups, its shareholding and a stock's fund holdings against the
// simulator, and the first-date rule of the fund holdings.
#include "data/HolderRecords.h"
#include "data/IndustryRecords.h"
#include "tests/app/data/MarketDataHubFixture.h"
#include "tests/app/data/SimulatedHubFixture.h"

namespace {

// Checks how the ETF replies become the hub's keyed lists, first through whole exchanges with the
// simulator, then with replies written by hand where a rule needs odd rows. Each row of the
// exchange table pairs a request with the path, event and envelope expected, a check of the stored
// list and a text of its state. The rows run in order on one hub, and the last part of the test
// relies on the equity list they leave behind.
class Etfs : public SimulatedHubFixture {
};

// Flattens a list into its key, a bar and one chosen field of each row, as in "2330|a,b,d,". The
// field comes as a pointer to member, so one helper serves all the row types, and a list without
// rows still shows its key.
template <typename T, typename Field>
std::string Texts(LockedRecordList<T>& list, Field field)
{
    // Held for the whole walk, so that the key and the rows come from the same reply.
    CS_AutoLock guard(list.lock);
    std::string out = list.key + "|";
    for (const auto& row : list.records)
        out += (*row).*field + ",";
    return out;
}

TEST_F(Etfs, ListsEquityHoldingsAndFunds)
{
    const std::vector<Exchange> table = {
        { "ETF list", [](GameCenter& h) { return h.RequestEtfStocks("EtfUI", true); }, "sc/etf", "GET", "api/sc/etf",
            "", EventEtfStocksReady, 0, false, Envelope::WithStatus,
            [](GameCenter& h) {
                ASSERT_EQ(h.etfStockList.Count(), 8);
                RefPtr<GameCenter::EtfStock> etf = h.etfStockList.FindByKey("0050");
                ASSERT_NE(etf, nullptr);
                EXPECT_EQ(etf->etf_name, "元大台灣50");
                EXPECT_TRUE(etf->is_captain_choose);
                EXPECT_FALSE(h.etfStockList.FindByKey("0056")->is_captain_choose);
            },
            [](GameCenter& h) { return Texts(h.etfStockList, &GameCenter::EtfStock::etf_id); } },
        { "ETF equity", [](GameCenter& h) { return h.RequestEtfEquity("0050", {}, false); }, "sc/etf/equity", "GET",
            "api/sc/etf/equity/0050", "", EventEtfEquityReady, 0, false, Envelope::WithStatus,
            [](GameCenter& h) {
                // Two snapshots of the fifty, the earlier first, two stocks apart each way.
                ASSERT_EQ(h.etfEquityList.Count(), 2);
                RefPtr<GameCenter::EtfEquity> earlier = h.etfEquityList.At(0);
                RefPtr<GameCenter::EtfEquity> today = h.etfEquityList.At(1);
                EXPECT_EQ(earlier->key, "20250311");
                EXPECT_EQ(today->key, "20250312");
                EXPECT_EQ(today->holdings.Count(), 50);
                EXPECT_EQ(earlier->holdings.Count(), 50);
                // Counts the stocks of today that the earlier snapshot lacks. Both hold 50, so two
                // new ones mean that 48 are shared and two others have left.
                int onlyToday = 0;
                for (int i = 0; i < today->holdings.Count(); ++i)
                    onlyToday += earlier->holdings.FindByKey(today->holdings.At(static_cast<size_t>(i))->symbol) ? 0 : 1;
                EXPECT_EQ(onlyToday, 2);
            },
            [](GameCenter& h) { return Texts(h.etfEquityList, &GameCenter::EtfEquity::key); } },
        { "ETF shareholding", [](GameCenter& h) { return h.RequestEtfHoldings("0056", 20, {}, false); },
            "data/BU1-10010a", "GET", "api/data/BU1-10010a/0056/20", "", EventEtfHoldingsReady, 0, false,
            Envelope::WithStatus,
            [](GameCenter& h) {
                // Key and rows are read directly here, so the check takes the list's lock itself.
                CS_AutoLock guard(h.etfHoldingList.lock);
                EXPECT_EQ(h.etfHoldingList.key, "0056");
                ASSERT_GE(h.etfHoldingList.records.size(), 20u);
                float weights = 0;
                for (const auto& row : h.etfHoldingList.records) {
                    EXPECT_EQ(row->column0, "2025/03/12");
                    EXPECT_EQ(row->column1, "0056");
                    EXPECT_GT(row->column6, 0);
                    weights += row->column7;
                }
                // The weights are percentages of the whole fund; the margin of 0.5 absorbs what
                // rounding adds up to over twenty rows or more.
                EXPECT_NEAR(weights, 100, 0.5);
            },
            [](GameCenter& h) { return Texts(h.etfHoldingList, &GameCenter::ETF_ShareHolding::column2); } },
        { "fund holdings", [](GameCenter& h) { return h.RequestFundHoldings("2330", 3, {}, false); },
            "data/BU1-10032a", "GET", "api/data/BU1-10032a/2330/3", "", EventFundHoldingsReady, 0, false,
            Envelope::WithStatus,
            [](GameCenter& h) {
                // The reply holds three months; the list the newest one only: two to five funds and
                // the ETFs that hold the stock.
                CS_AutoLock guard(h.fundHoldingList.lock);
                EXPECT_EQ(h.fundHoldingList.key, "2330");
                ASSERT_GE(h.fundHoldingList.records.size(), 2u);
                // Five funds at most plus the eight ETFs of the list checked above make 13.
                ASSERT_LE(h.fundHoldingList.records.size(), 13u);
                for (const auto& row : h.fundHoldingList.records) {
                    EXPECT_EQ(row->column0, "202502");
                    EXPECT_GT(row->column2, 0);
                    EXPECT_GT(row->column4, 0);
                }
            },
            [](GameCenter& h) { return Texts(h.fundHoldingList, &GameCenter::StockFundHoldings::column1); } },
    };
    for (const Exchange& e : table)
        RunExchange(e);
    ExpectRefusedWithoutToken(table);
    EXPECT_FALSE(Hub().RequestEtfHoldings("", 20, {}, false));
    EXPECT_FALSE(Hub().RequestFundHoldings("", 3, {}, false));
    EXPECT_TRUE(Log().empty());

    // An ETF the service does not know: the list stays, the event tells why.
    TakeEvents();
    // Unlike the two requests refused above, this one goes out with an empty id. Its path simply
    // ends at the slash, and the answer is 404.
    ASSERT_TRUE(Hub().RequestEtfEquity("", {}, false));
    ASSERT_TRUE(WaitFor(EventEtfEquityReady));
    EXPECT_EQ(Find(EventEtfEquityReady)->a, 404);
    EXPECT_EQ(Log().at(0).path, "api/sc/etf/equity/");
    // The snapshot comes from the 0050 exchange in the table, so finding it shows that the failed
    // reply did not clear the list.
    EXPECT_NE(Hub().etfEquityList.FindByKey("20250312"), nullptr);
}

// Here the test plays the service: a request waits in the connection until AnswerNext hands it a
// body, and the result can be read straight after, with no wait.
class EtfReplies : public MarketDataHubFixture {
};

TEST_F(EtfReplies, FundHoldingsKeepTheFirstDateAfterLeadingUndatedRows)
{
    ASSERT_TRUE(m_hub.RequestFundHoldings("2330", 3, {}, false));
    // Row a has no date yet and is kept; b is the first with a date and sets it to 2025/02; c is
    // of 2025/01 and is dropped; d matches and is kept. The last row, undated and only two cells
    // long, is dropped as well.
    m_connection.AnswerNext(R"({"Data":[["","a","1","2","3","4"],["2025/02","b","1","2","3","4"],)"
                            R"(["2025/01","c","1","2","3","4"],["2025/02","d","1","2","3","4"],["","e"]]})");
    EXPECT_EQ(Texts(m_hub.fundHoldingList, &GameCenter::StockFundHoldings::column1), "2330|a,b,d,");

    // An empty data set still keys the list.
    ASSERT_TRUE(m_hub.RequestEtfHoldings("00878", 5, {}, false));
    m_connection.AnswerNext(R"({"Data":[]})");
    EXPECT_EQ(Texts(m_hub.etfHoldingList, &GameCenter::ETF_ShareHolding::column2), "00878|");

    // Only exactly "1" marks an ETF.
    ASSERT_TRUE(m_hub.RequestEtfStocks({}, false));
    // The rows of this list come under "data" in lower case, while the holdings above come under
    // "Data".
    m_connection.AnswerNext(R"({"data":[{"etf_id":"a","is_hot":"true"},{"etf_id":"b","is_hot":1},{"etf_id":"c","is_hot":"1"}]})");
    EXPECT_FALSE(m_hub.etfStockList.FindByKey("a")->is_hot);
    // The number 1 counts just like the text "1", whereas the text "true" does not.
    EXPECT_TRUE(m_hub.etfStockList.FindByKey("b")->is_hot);
    EXPECT_TRUE(m_hub.etfStockList.FindByKey("c")->is_hot);
}

} // namespace
