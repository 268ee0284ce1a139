// Stock page frames against the simulator in session, with the program's own stream pools and HTTP
// connection: the early volume-energy page of product 1 fills its list from its topic and opens the
// first stock, whose quote stream, minute bars, large trades, estimated volume and market index
// series then arrive from the simulator. The page is kept with the test frames. Another stock of the
// list, its quote held, asks for its minute bars in the frame it opens in.
#include "tests/app/screens/stock/PageFrameFixture.h"
#include "tests/app/screens/ScreenOnTheSimulator.h"

#include "screens/stock/VolumePageframeUI.h"
#include "stream/BrixwoldStomp.h"
#include "stream/SubscriptionHub.h"
#include "stream/TukExponentStompClient.h"

namespace {

class PageFrameOnTheSimulator : public ScreenOnTheSimulator<PageFrameFixture> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SetUpSession(1));
        hub().isTradingDay.Set(true);
        BrixwoldStomp::CreatePool();
    }
    void TearDown() override
    {
        probe = nullptr;
        frame = nullptr;
        Release();
        BrixwoldStomp::DestroyPool();
        BrixwoldStomp::ClearLatestMessages();
        TukExponentStompClient::DisconnectInstance(false);
        TukExponentStompClient::ClearInstance();
        ScreenOnTheSimulator::TearDown();
    }
    void TickStreams() override
    {
        DravelStockStomp::TickPool(StreamStep());
        BrixwoldStomp::TickPool(StreamStep());
        TukExponentStompClient::TickInstance(0.25f);
    }
};

TEST_F(PageFrameOnTheSimulator, TheVolumeEnergyPageFillsFromItsTopicAndItsStockFromTheServices)
{
    ASSERT_TRUE(hub().RequestAuthToken(false, "VolumePageframeUI"));
    ASSERT_TRUE(RunUntil([&] { return !hub().marketDataToken.Get().empty(); }, 200));
    auto* page = OpenFrame<VolumePageframeUI>();
    ASSERT_TRUE(RunUntil([&] { return !page->GetSubscriptionId().empty() && !List()->GetRows().empty(); }, 400))
        << "the topic's stocks";
    ASSERT_TRUE(RunUntil([&] { return page->GetOpenedStock() != nullptr; }, 40)) << "the first stock opened";
    const std::string symbol = page->GetCurrentSymbol();
    EXPECT_EQ(symbol, List()->GetRows().front()->symbol);

    // The quote stream, then the bars, trades and estimate the countdowns ask for.
    EXPECT_TRUE(RunUntil([&] { return page->lastPrice > 0 && !page->GetOpenedStock()->streamSymbol.empty(); }, 400))
        << "the quote of " << symbol;
    EXPECT_TRUE(RunUntil([&] { return !page->minuteBars.empty(); }, 400)) << "today's minute bars";
    EXPECT_TRUE(RunUntil([&] { return !page->largeTradeMinutes.empty(); }, 400)) << "the large trades";
    EXPECT_TRUE(RunUntil([&] { return !page->GetEstimatedVolumeText().empty(); }, 400)) << "the estimated volume";
    EXPECT_TRUE(RunUntil([&] { return !page->marketIndex1.points.empty() && !page->marketIndex2.points.empty(); }, 400))
        << "the market indices";
    for (const MinuteBar& bar : page->minuteBars)
        EXPECT_EQ(bar.time.substr(0, 10), "2025/03/12");
    EXPECT_LE(page->minuteBars.back().seconds, 5400);
    EXPECT_GT(page->marketIndex1.value, 0);
    Settle(8);
    Save("pageframe_volume_energy");
}

TEST_F(PageFrameOnTheSimulator, AStockWhoseQuoteIsHeldAsksForItsMinuteBarsInTheFrameItOpensIn)
{
    ASSERT_TRUE(hub().RequestAuthToken(false, "VolumePageframeUI"));
    ASSERT_TRUE(RunUntil([&] { return !hub().marketDataToken.Get().empty(); }, 200));
    auto* page = OpenFrame<VolumePageframeUI>();
    ASSERT_TRUE(RunUntil([&] { return List()->GetRows().size() > 1 && page->GetOpenedStock() != nullptr; }, 400));
    ASSERT_TRUE(RunUntil([&] { return !page->minuteBars.empty(); }, 400)) << "the first stock settled";
    // Another row of the list, its quote held already.
    std::string next;
    for (const auto& row : List()->GetRows()) {
        if (row->symbol != page->GetCurrentSymbol())
            next = row->symbol;
    }
    ASSERT_FALSE(next.empty());
    const auto quoted = [&] {
        SubscriptionHub& hubs = SubscriptionHub::Instance();
        DravelStock& record = hubs.GetOrCreateStock(next);
        CS_AutoLock lock(hubs.Lock());
        return !record.exchange.empty() && !record.match.empty();
    };
    DravelStockStomp::HoldSymbol(next);
    ASSERT_TRUE(RunUntil([&] { return !DravelStockStomp::HeldId(next).empty() && quoted(); }, 400))
        << "the quote of " << next;

    page->OpenSymbol(next, {});
    ASSERT_EQ(page->GetCurrentSymbol(), next);
    Frames(1);
    EXPECT_FALSE(ArmedForTheNextFrame(page->minuteBarCountdown)) << "the minute bars were asked for in the first frame";
    ASSERT_TRUE(RunUntil([&] { return !page->minuteBars.empty(); }, 400)) << "the minute bars of " << next;
    DravelStockStomp::ReleaseSymbol(next);
}

} // namespace
