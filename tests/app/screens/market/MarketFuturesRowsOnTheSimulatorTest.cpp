// The market overview's stock futures against the simulator, beside the futures quote list: the list
// takes each future's stream first, under its own keys, so the stream's messages carry the list's
// subscription ids; the overview's rows follow them all the same, as the after-hours session trades
// on (when no new ranking rebuilds the rows).
#include "tests/app/screens/ScreenOnTheSimulator.h"

#include "screens/market/MarketUI.h"
#include "screens/overview/FuturesUI.h"
#include "shell/StringPrintf.h"
#include "stream/DravelFutureStomp.h"
#include "stream/StreamControl.h"
#include "stream/SubscribedFuture.h"
#include "stream/TukExponentStompClient.h"
#include "stream/TukStockStompClient.h"

#include <algorithm>
#include <map>
#include <string>

namespace {

class MarketFuturesRowsOnTheSimulator : public ScreenOnTheSimulator<ScreenFixture> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SetUpSession(0));
        DravelFutureStomp::CreatePool();
        TukStockStompClient::CreatePool();
        hub().isTradingDay.Set(true);
    }
    void TearDown() override
    {
        TearDownEveryStream();
    }
    void TickStreams() override { TickEveryStream(); }
    template <typename Page>
    Page* Open()
    {
        auto* page = new Page();
        return ShowInPagePlace(*page) ? page : nullptr;
    }
    // The total volume each future's stream record holds, by destination.
    static std::map<std::string, int> StreamTotals(const std::vector<MarketFutureRow>& rows)
    {
        std::map<std::string, int> totals;
        for (const MarketFutureRow& row : rows) {
            const SubscribedFuture* record = DravelFutureStomp::FindSubscription(row.destination);
            double price = 0, value4 = 0, bid = 0, ask = 0;
            int volume = 0, total = 0;
            std::string time;
            if (record && record->GetMatch(price, volume, total, value4, time, bid, ask))
                totals[row.destination] = total;
        }
        return totals;
    }
    // Every row shows the volume its stream's record holds.
    bool RowsShowTheirStreams() const
    {
        const std::vector<MarketFutureRow>& rows = overview->GetFutureRows();
        const std::map<std::string, int> totals = StreamTotals(rows);
        return !rows.empty() && totals.size() == rows.size() && std::all_of(rows.begin(), rows.end(), [&](const MarketFutureRow& row) {
            return row.referencePrice > 0 && row.totalVolume == totals.at(row.destination);
        });
    }

    // Every row of the futures quote list the overview also holds shows the volume its stream's
    // record holds.
    bool ListRowsShowTheirStreams() const
    {
        const std::map<std::string, int> totals = StreamTotals(overview->GetFutureRows());
        int shared = 0;
        for (const FuturesQuoteRow& row : list->Rows()) {
            const auto total = totals.find(row.destination);
            if (total == totals.end())
                continue;
            if (row.totalVolume != total->second)
                return false;
            ++shared;
        }
        return shared > 0 && shared == static_cast<int>(totals.size());
    }

    FuturesUI* list { nullptr };
    MarketUI* overview { nullptr };
};

TEST_F(MarketFuturesRowsOnTheSimulator, TheRowsFollowTheirStreamsWhenTheFuturesQuoteListTookThemFirst)
{
    ASSERT_NO_FATAL_FAILURE(MoveClock(15, 10));
    ASSERT_NO_FATAL_FAILURE(AwaitMarketDataToken("MarketUI"));
    ASSERT_NE(list = Open<FuturesUI>(), nullptr);
    ASSERT_TRUE(RunUntil([&] {
        return !list->Rows().empty() && std::all_of(list->Rows().begin(), list->Rows().end(), [](const FuturesQuoteRow& row) {
            const SubscribedFuture* record = DravelFutureStomp::FindSubscription(row.destination);
            return !row.subId.empty() && record && !record->IsEmpty();
        });
    })) << "the futures quote list's streams";
    ASSERT_NE(overview = Open<MarketUI>(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return RowsShowTheirStreams(); })) << "the overview's rows on the streams the list holds";
    const std::map<std::string, int> before = StreamTotals(overview->GetFutureRows());

    // Three hours of the after-hours session: every future trades, and every row shows its new volume.
    ASSERT_NO_FATAL_FAILURE(MoveClock(18, 10));
    ASSERT_TRUE(RunUntil([&] {
        const std::map<std::string, int> now = StreamTotals(overview->GetFutureRows());
        return now.size() == before.size()
            && std::all_of(now.begin(), now.end(), [&](const auto& total) { return total.second > before.at(total.first); });
    })) << "the streams trade on";
    EXPECT_TRUE(RunUntil([&] { return RowsShowTheirStreams(); })) << "a row kept the volume it was subscribed with";
    for (const MarketFutureRow& row : overview->GetFutureRows())
        EXPECT_GT(row.totalVolume, before.at(row.destination)) << row.key;
}

// The other way round: the overview takes the destinations first, the list's rows follow them.
TEST_F(MarketFuturesRowsOnTheSimulator, TheQuoteListsRowsFollowTheirStreamsWhenTheOverviewTookThemFirst)
{
    ASSERT_NO_FATAL_FAILURE(MoveClock(15, 10));
    ASSERT_NO_FATAL_FAILURE(AwaitMarketDataToken("MarketUI"));
    ASSERT_NE(overview = Open<MarketUI>(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return RowsShowTheirStreams(); })) << "the overview's rows on their streams";
    ASSERT_NE(list = Open<FuturesUI>(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return ListRowsShowTheirStreams(); })) << "the list's rows on the streams the overview holds";
    const std::map<std::string, int> before = StreamTotals(overview->GetFutureRows());

    ASSERT_NO_FATAL_FAILURE(MoveClock(18, 10));
    ASSERT_TRUE(RunUntil([&] {
        const std::map<std::string, int> now = StreamTotals(overview->GetFutureRows());
        return now.size() == before.size()
            && std::all_of(now.begin(), now.end(), [&](const auto& total) { return total.second > before.at(total.first); });
    })) << "the streams trade on";
    EXPECT_TRUE(RunUntil([&] { return ListRowsShowTheirStreams(); })) << "a list row kept the volume it was subscribed with";
}

} // namespace
