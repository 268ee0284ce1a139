// Which requests of the data hub take the connection's quick lane: every kind of stock minute bars
// (they all store the same bars, so they keep to one lane and their replies to their order), and
// nothing else that a stock page asks for when it opens a stock.
#include "data/QuickLanePaths.h"
#include "net/HTTPConnectionImp.h"
#include "tests/app/data/MarketDataHubFixture.h"

#include <functional>

namespace {

class RequestLane : public MarketDataHubFixture {
};

TEST_F(RequestLane, OnlyTheStockMinuteBarsTakeTheQuickLane)
{
    struct Case {
        const char* path;
        std::function<bool(GameCenter&)> send;
        bool quick;
    };
    const Case cases[] = {
        { "api/stock/mk/2330", [](GameCenter& h) { return h.RequestMinuteKLine("2330", false, false, {}); }, true },
        { "api/stock/mkHistory/1/2330",
            [](GameCenter& h) { return h.RequestMinuteKLineHistory(1, "2330", false, false, {}); }, true },
        { "api/stock/mkHistory/5/2317",
            [](GameCenter& h) { return h.RequestMinuteKLineHistory(5, "2317", false, true, {}); }, true },
        { "api/stock/mkRecently/15/2330/4",
            [](GameCenter& h) { return h.RequestRecentMinuteKLine(15, "2330", 4, false, false, {}); }, true },
        { "api/stock/matchDetailsTag/2330",
            [](GameCenter& h) { return h.RequestMatchDetails("2330", "TSE", false, {}); }, false },
        { "api/stock/sellBuy/2330", [](GameCenter& h) { return h.RequestSellBuyDetails("2330", false, {}); }, false },
        { "api/realtime/", [](GameCenter& h) { return h.RequestLargeTradingPower("2330", false, {}); }, false },
    };
    HTTPConnectionImp lanes;
    lanes.SetQuickLane(nullptr, QuickLanePathMarks());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ASSERT_TRUE(c.send(m_hub));
        const std::string path = NextPath();
        EXPECT_TRUE(path.starts_with(c.path)) << path;
        ASSERT_TRUE(m_last);
        EXPECT_EQ(lanes.TakesQuickLane(m_last->url), c.quick);
        EXPECT_EQ(NextPath(), "");
    }
}

} // namespace
