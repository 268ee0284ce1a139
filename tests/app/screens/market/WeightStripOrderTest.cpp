// The market overview's weight-stock strip on the headless host: a change that moves a stock past
// another is drawn in its new place at once, the left half from the largest rise and the right half
// from the largest fall, and stocks whose changes are equal keep their places.
#include "tests/app/screens/ScreenFixture.h"
#include "tests/support/RecordingChartPainter.h"
#include "tests/support/StreamTestSupport.h"

#include "net/TukStompClient.h"
#include "Plinth/base/TaiwanClock.h"
#include "screens/market/MarketUI.h"
#include "stream/DravelFutureStomp.h"
#include "stream/StreamEvents.h"
#include "stream/SubscriptionHub.h"
#include "stream/TukExponentStompClient.h"
#include "ui/ChartPainter.h"

#include <string>
#include <vector>

namespace {

class WeightStripOrder : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // 10:00 on a trading morning.
        TaiwanClock::Freeze(stream_test::TradingMorningUtc - 30 * 60);
        TukStompClient::SetServices({ nullptr, nullptr, [](std::function<void()>) { return true; } });
        DravelFutureStomp::CreatePool();
        Host(1920, 1024);
        hub().isTradingDay.Set(true);
        hub().marketDataToken.Set("token");
        profile->Tuk2TokenUpdateTime = TaiwanNowText();
        screen = new MarketUI();
        ASSERT_TRUE(screen->Open(false));
        screen->SetSize(1920, 840);
        screen->MoveTo(0, 184);
        screen->SetVisible(true);
        Frames(2);
    }
    void TearDown() override
    {
        Release();
        DravelFutureStomp::DestroyPool();
        TukExponentStompClient::DisconnectInstance(false);
        TukStompClient::SetServices({});
        SubscriptionHub::Instance().Clear();
        TaiwanClock::UseSystemClock();
        ScreenFixture::TearDown();
    }
    // The stock at its reference 100 plus the change, as the quote stream leaves it.
    static void Quote(const std::string& symbol, double change)
    {
        SubscriptionHub& streams = SubscriptionHub::Instance();
        CS_AutoLock lock(streams.Lock());
        DravelStock& record = streams.GetOrCreateStock(symbol);
        record.bullBearRefPx = "110,90,100";
        char match[96];
        std::snprintf(match, sizeof match, "%.2f,1,1000,100,20250312100000,%.2f,%.2f", 100 + change, 100 + change, 100 + change);
        record.match = match;
        record.tradingSession = 0;
    }
    // The changes the strip draws, the left half's then the right half's, each from its top.
    std::vector<std::string> Drawn()
    {
        RecordingChartPainter painter;
        screen->SetPainter(painter);
        screen->DrawWeightPanel(*ControlOf(*screen, "WeightStockPanel"));
        screen->SetPainter(DefaultChartPainter());
        std::vector<std::string> changes;
        for (const auto* stamp : painter.StampsOf(ControlOf(*screen, "WeightScoreLabel")))
            changes.push_back(stamp->caption);
        return changes;
    }
    std::vector<std::string> Symbols() const
    {
        std::vector<std::string> symbols;
        for (const MarketWeightRow& row : screen->GetWeightRows())
            symbols.push_back(row.symbol);
        return symbols;
    }

    MarketUI* screen { nullptr };
};

TEST_F(WeightStripOrder, AMovedChangeIsDrawnInItsNewPlaceAndEqualChangesKeepTheirPlaces)
{
    Quote("2330", 3);
    Quote("2317", 1);
    Quote("2303", -2);
    hub().etf0050Holdings.Set({ "2330", "2317", "2303" });
    screen->RebuildWeightRows();
    Frames(20);
    ASSERT_EQ(Drawn(), (std::vector<std::string> { "+3.00%", "+1.00%", "-2.00%", "-2.00%", "+1.00%", "+3.00%" }));

    // The weakest becomes the strongest, and the next frame draws it so, well within the second.
    Quote("2303", 5);
    Post(EventStockStreamReady, 0, 1, "sub-2303");
    Frames(1);
    EXPECT_EQ(Drawn(), (std::vector<std::string> { "+5.00%", "+3.00%", "+1.00%", "+1.00%", "+3.00%", "+5.00%" }));

    // Two stocks level with each other stay in the order they had, over updates and re-sorts.
    Quote("2330", 1);
    Post(EventStockStreamReady, 0, 1, "sub-2330");
    Frames(1);
    Drawn();
    const std::vector<std::string> level = Symbols();
    ASSERT_EQ(level.front(), "2303");
    for (int i = 0; i < 4; ++i) {
        for (const char* symbol : { "2317", "2330" }) {
            Quote(symbol, 1);
            Post(EventStockStreamReady, 0, 1, std::string("sub-") + symbol);
        }
        Frames(70);
        Drawn();
        EXPECT_EQ(Symbols(), level);
    }
}

} // namespace
