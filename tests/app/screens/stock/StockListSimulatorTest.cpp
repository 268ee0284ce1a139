// The stock list against the simulator in session, as a strategy page drives it: the strategy's
// signal history becomes rows with their signal lines, and the list's own feeds bring the rows in
// sight their quotes and cow-bear marks from the simulator's brokers and their mini charts from the
// batch minute bars. The page is kept with the test frames.
#include "tests/app/screens/stock/StockListFixture.h"
#include "tests/app/screens/ScreenOnTheSimulator.h"

#include "data/DataHubEvents.h"
#include "stream/BrixwoldStomp.h"

#include <functional>

namespace {

class StockListOnTheSimulator : public ScreenOnTheSimulator<StockListFixture> {
protected:
    // The simulator's clock runs.
    static void SetUpTestSuite() { StartSimulator({ "--clock", "2025-03-12 10:30" }); }

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SetUpSession(2));
        BrixwoldStomp::CreatePool();
    }
    void TearDown() override
    {
        Release();
        BrixwoldStomp::DestroyPool();
        BrixwoldStomp::ClearLatestMessages();
        ScreenOnTheSimulator::TearDown();
    }
    void TickStreams() override
    {
        DravelStockStomp::TickPool(StreamStep());
        BrixwoldStomp::TickPool(StreamStep());
    }
    int Rows(const std::function<bool(const MyStockInfo&)>& test)
    {
        int count = 0;
        for (const auto& row : list->GetRows())
            count += test(*row) ? 1 : 0;
        return count;
    }
};

TEST_F(StockListOnTheSimulator, ASignalListFedByTheBrokersWithMarksDetailBlocksAndMiniCharts)
{
    OpenList();
    list->live = true;
    ASSERT_TRUE(hub().RequestAuthToken(false, "ViewStockUI"));
    ASSERT_TRUE(hub().RequestTavAuth("ViewStockUI"));
    ASSERT_TRUE(RunUntil([&] { return !hub().marketDataToken.Get().empty() && !hub().tavToken.Get().empty(); }, 200));
    ASSERT_TRUE(hub().RequestTavCowbearHistoryByType("101", false, false, "ViewStockUI"));
    ASSERT_TRUE(RunUntil([&] { return hub().signalHistoryList.Count() > 0; }, 200));

    list->ApplyTavQuotes(true);
    ASSERT_GE(list->GetRows().size(), 5u) << "the signals of the strategy";
    // Rows in sight hold their streams: each gets its quote, its cow-bear message and its bars.
    const auto inSight = [this](const MyStockInfo& r) { return r.top < list->GetListPanel()->GetHeight(); };
    const int shown = Rows(inSight);
    ASSERT_GE(shown, 2);
    EXPECT_TRUE(RunUntil(
        [&] {
            return Rows([&](const MyStockInfo& r) { return inSight(r) && r.price > 0 && r.cowBearParsed && !r.bars.empty(); }) == shown;
        },
        400))
        << "quotes, cow-bear messages and minute bars of the rows in sight";
    Settle(8);
    Save("stocklist_simulator");

    EXPECT_GT(Rows([](const MyStockInfo& r) { return !r.history.empty(); }), 0);
    EXPECT_EQ(list->CountHolds(ViewStockUI::StreamKind::Quote, list->GetRows().front()->symbol), 1);
}

} // namespace
