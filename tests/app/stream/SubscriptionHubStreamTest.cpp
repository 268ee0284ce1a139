// The hub end to end: the simulator's stock-market stream publishes a symbol's quote, its day of
// trade details and its sell/buy volumes; the quote, matching and sell/buy clients hand them to the
// hub, which fills the symbol's record and posts the messages the screens wait for. The other
// stream clients read the simulator's index, best-five and futures payloads into their records.
#include "net/StreamSession.h"
#include "Plinth/base/TreeNode.h"
#include "shell/Settings.h"
#include "stream/DravelFutureStomp.h"
#include "stream/DravelStockMatchingStomp.h"
#include "stream/DravelStockSellBuyStomp.h"
#include "stream/DravelStockStomp.h"
#include "stream/StreamEvents.h"
#include "stream/SubscriptionHub.h"
#include "stream/TukExponentStompClient.h"
#include "stream/TukStockStompClient.h"
#include "tests/support/SimulatorProcess.h"
#include "tests/support/StreamTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>


using stream_test::Body;
using stream_test::FrozenClock;
using stream_test::PostedMessage;
using stream_test::TextMessage;
using stream_test::UiMessageLog;
using stream_test::Until;

namespace {

// Frames pass real time, so that heart-beats and pongs keep the pace of the simulator.
class FrameClock {
public:
    float Elapsed()
    {
        const auto now = std::chrono::steady_clock::now();
        const float seconds = std::chrono::duration<float>(now - m_last).count();
        m_last = now;
        return seconds;
    }

private:
    std::chrono::steady_clock::time_point m_last { std::chrono::steady_clock::now() };
};

class SubscriptionHubStreamTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The simulated market stands still at 10:30, so nothing but what a test publishes moves.
        sim = new SimulatorProcess({ "--clock-rate", "0" });
        ASSERT_TRUE(sim->IsReady()) << "the simulator did not start";
    }
    static void TearDownTestSuite()
    {
        delete sim;
        sim = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(sim && sim->IsReady());
        stream_test::LoadShippedStrings();
        WsClient::Options options;
        options.caFile = sim->CaFile();
        WsClient::SetOptions(options);
        TukStompClient::SetServices({ nullptr, nullptr, [](std::function<void()> work) {
                                         work();
                                         return true;
                                     } });
        std::string reply;
        const Settings& settings = Settings::Instance();
        ASSERT_EQ(sim->Request("POST", "/tuk/tuk2-api/auth", "application/x-www-form-urlencoded",
                               "appId=" + settings.Get("service.tuk.app_id") + "&appSecret=" +
                                   settings.Get("service.tuk.app_secret"),
                               &reply),
                  200);
        const std::string token = JsonString(reply, "token");
        ASSERT_FALSE(token.empty());
        SetStreamSession({ [token] { return token; }, nullptr, nullptr, nullptr });
        Settings::Instance().Set("stream.tuk.url", sim->Wss("/tuk/tuk2-realtime/portfolio/websocket"));
        Settings::Instance().Set("stream.taifex.url", sim->Wss("/tuk/tuk2-taifex/portfolio/websocket"));
        SubscriptionHub::Instance().Clear();
    }
    void TearDown() override
    {
        DravelStockMatchingStomp::DisconnectInstance();
        DravelStockSellBuyStomp::DisconnectInstance();
        TukExponentStompClient::DisconnectInstance(false);
        SubscriptionHub::Instance().Clear();
        Settings::Instance().LoadStandardFiles();
        SetStreamSession({});
        TukStompClient::SetServices({});
        WsClient::SetOptions({});
    }

    // Collects the posted messages until one equal to the wanted one has come.
    bool Posted(const PostedMessage& wanted, std::vector<PostedMessage>& seen)
    {
        for (PostedMessage& message : log.Take())
            seen.push_back(std::move(message));
        return std::find(seen.begin(), seen.end(), wanted) != seen.end();
    }
    static std::string Quote(const std::string& symbol)
    {
        std::string reply;
        sim->Request("GET", "/_sim/quote/" + symbol, {}, {}, &reply);
        return reply;
    }

    static double QuoteNumber(const std::string& quote, const char* member)
    {
        TreeNode root;
        JsonDocument(&root).ParseObject(quote);
        const TreeNode* node = root.FindChild(member);
        return node ? std::strtod(node->value.c_str(), nullptr) : -1;
    }
    // The amount above which a trade of that price is a big one.
    static bool IsBigTrade(double price, int volume)
    {
        const std::pair<double, double> bands[] = { { 30, 400000 }, { 50, 500000 }, { 100, 700000 },
                                                    { 200, 1200000 }, { 500, 2000000 } };
        double threshold = 2500000;
        for (const auto& [top, limit] : bands) {
            if (price < top) {
                threshold = limit;
                break;
            }
        }
        return volume * price * 1000 > threshold;
    }

    static inline SimulatorProcess* sim = nullptr;
    UiMessageLog log;
};

} // namespace

TEST_F(SubscriptionHubStreamTest, QuotesAndTicksOfASymbolReachItsRecord)
{
    FrozenClock clock; // the simulator's day and time
    const std::string symbol = "2330";
    const std::string name = "sub-" + symbol;
    const std::string quote = Quote(symbol);
    const int tradesSoFar = static_cast<int>(JsonNumber(quote, "count"));
    ASSERT_GT(tradesSoFar, 10) << quote;

    DravelStockStomp::CreatePool();
    auto tick = [frame = FrameClock()]() mutable {
        const float elapsed = frame.Elapsed();
        DravelStockStomp::TickPool(elapsed);
        DravelStockMatchingStomp::Instance().Tick(elapsed);
        DravelStockSellBuyStomp::Instance().Tick(elapsed);
    };

    // The quote: the latest trade as the stream content.
    std::string id;
    std::vector<PostedMessage> seen;
    ASSERT_TRUE(Until(tick, [&] {
        DravelStockStomp::SubscribeOnPool(symbol, id);
        return Posted(TextMessage(EventStockStreamReady, name, 1, -1), seen);
    }));
    DravelStock& stock = SubscriptionHub::Instance().GetOrCreateStock(symbol);
    double price = 0, value4 = 0, bid = 0, ask = 0;
    int volume = 0, total = 0;
    std::string time;
    ASSERT_TRUE(stock.GetMatch(price, volume, total, value4, time, bid, ask));
    EXPECT_DOUBLE_EQ(price, QuoteNumber(quote, "price"));
    EXPECT_EQ(total, static_cast<int>(QuoteNumber(quote, "total")));
    EXPECT_EQ(time.substr(0, 10), "2025/03/12");
    EXPECT_EQ(stock.tradingSession, 0);
    EXPECT_EQ(stock.exchange, "TSE");
    double limitUp = 0, limitDown = 0, reference = 0, high = 0, low = 0;
    EXPECT_TRUE(stock.GetBullBearRefPx(limitUp, limitDown, reference));
    EXPECT_TRUE(stock.GetDayHighLow(high, low));
    EXPECT_GE(high, low);
    EXPECT_GT(limitUp, reference);
    EXPECT_TRUE(stock.match.ends_with("," + std::to_string(tradesSoFar))) << stock.match;

    // The day's details: every trade so far, in sequence order, big ones with their kind.
    seen.clear();
    std::string matchingId;
    ASSERT_TRUE(Until(tick, [&] {
        DravelStockMatchingStomp::Instance().Subscribe(symbol, matchingId);
        return Posted(TextMessage(EventMatchDetailsPending, name, 0, -1), seen);
    }));
    stock.LoadDetailsTicks();
    std::vector<MatchTick> ticks;
    SubscriptionHub::Instance().CopyTicks(symbol, ticks);
    ASSERT_EQ(static_cast<int>(ticks.size()), tradesSoFar);
    EXPECT_EQ(stock.GetLoadedTickCount(), -1);
    int big = 0;
    for (int i = 0; i < tradesSoFar; ++i) {
        EXPECT_EQ(ticks[i].seq, i + 1);
        EXPECT_EQ(ticks[i].tickKind, IsBigTrade(ticks[i].price, ticks[i].volume) ? 161 : 0) << i;
        big += ticks[i].tickKind == 161;
    }
    EXPECT_GT(big, 0);
    EXPECT_DOUBLE_EQ(ticks.back().price, price);
    EXPECT_EQ(ticks.back().totalVolume, total);

    // A live trade after the details extends the list and names the record.
    seen.clear();
    const std::string content = R"({"bullBearRefPx":"1,1,1","dayHighLow":"2,1","tradingSession":0,"exchange":"TSE","seq":)" +
                                std::to_string(tradesSoFar + 1) + R"(,"match":"777,5,)" + std::to_string(total + 5) +
                                R"(,700,20250312103001,776,777"})";
    ASSERT_EQ(sim->Control("publish", R"({"endpoint":"stock","destination":"/topic/stock/2330","body":)" +
                                          std::string("\"") + JsonEscape(Body(content)) + "\"}"),
              200);
    ASSERT_TRUE(Until(tick, [&] { return Posted(TextMessage(EventStockStreamReady, name, 1, -1), seen); }));
    SubscriptionHub::Instance().CopyTicks(symbol, ticks);
    ASSERT_EQ(static_cast<int>(ticks.size()), tradesSoFar + 1);
    EXPECT_DOUBLE_EQ(ticks.back().price, 777);
    EXPECT_EQ(ticks.back().outsideVolume, 5);
    EXPECT_TRUE(stock.tickAppended);

    // Sell/buy volumes of the day add up to its total.
    seen.clear();
    std::string sellBuyId;
    ASSERT_TRUE(Until(tick, [&] {
        DravelStockSellBuyStomp::Instance().Subscribe(symbol, sellBuyId);
        return Posted(TextMessage(EventSellBuyStreamReady, name, 0, -1), seen);
    }));
    int buy = 0, sell = 0;
    stock.GetSellBuyVolumes(buy, sell);
    EXPECT_EQ(buy + sell, total);
    EXPECT_GT(buy, 0);
    DravelStockStomp::DestroyPool();
}

TEST_F(SubscriptionHubStreamTest, IndexBestFiveAndFuturesPayloadsFillTheirRecords)
{
    FrozenClock clock;
    TukStockStompClient::CreatePool();
    DravelFutureStomp::CreatePool();
    auto tick = [frame = FrameClock()]() mutable {
        const float elapsed = frame.Elapsed();
        TukExponentStompClient::TickInstance(elapsed);
        TukStockStompClient::TickPool(elapsed);
        DravelFutureStomp::TickPool(elapsed);
    };

    // The exchange index: its day of rows from the encoded details, then data texts.
    std::string id;
    ASSERT_TRUE(Until(tick, [&] { return TukExponentStompClient::SubscribeInstance(GetString(3003), id); }));
    const SubscribedExponent* index = TukExponentStompClient::Instance().FindSubscription(GetString(3003));
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(index->name, "sub-2");
    ASSERT_GT(index->dataRows.size(), 100u);
    EXPECT_TRUE(index->dataRows.back().ends_with("," + std::to_string(index->dataRows.size())));
    double value = 0, change = 0, percent = 0, number = 0;
    int integer = 0;
    std::string time;
    EXPECT_TRUE(index->GetQuote(value, change, percent, integer, number, time));
    EXPECT_GT(value, 1000);

    // Best five of a symbol: five levels a side.
    id.clear();
    ASSERT_TRUE(Until(tick, [&] { return TukStockStompClient::SubscribeOnPool("2330", id); }));
    SubscribedFivePrice::DepthLevels levels;
    TukStockStompClient::FindSubscription("2330")->GetDepthBuy(levels);
    EXPECT_EQ(levels.size(), 5u);

    // The index future: its quote, its bars as bare arrays, and a details document, held as a screen
    // holds them, so that a connection dropped on the way (a pong late from a busy simulator) is made
    // again with them.
    const std::string quoteDestination = GetString(3009);
    const std::string barsDestination = GetString(3012);
    const std::string historyDestination = GetString(3013) + "1";
    for (const std::string& destination : { quoteDestination, barsDestination, historyDestination })
        DravelFutureStomp::HoldDestination("100001", destination);
    ASSERT_TRUE(Until(tick, [&] { return DravelFutureStomp::FindSubscription(quoteDestination) != nullptr; }));
    ASSERT_EQ(sim->Control("stream", "{\"endpoint\": \"future\", \"action\": \"drop\"}"), 200);
    ASSERT_TRUE(Until(tick, [&] {
        const SubscribedFuture* history = DravelFutureStomp::FindSubscription(historyDestination);
        const SubscribedFuture* bars = DravelFutureStomp::FindSubscription(barsDestination);
        const SubscribedFuture* future = DravelFutureStomp::FindSubscription(quoteDestination);
        return history && !history->pendingDetails.empty() && bars && !bars->kbarRows.empty() && future && !future->IsEmpty();
    }));
    SubscribedFuture* history = DravelFutureStomp::FindSubscription(historyDestination);
    history->tradingSession = 0;
    history->ProcessPending();
    EXPECT_GT(history->tickRows.size(), 100u);
    EXPECT_GT(history->kbarRows.size(), 60u);
    EXPECT_EQ(history->tickRows.front().timeText.substr(0, 10), "2025/03/12");
    const SubscribedFuture* future = DravelFutureStomp::FindSubscription(quoteDestination);
    float spread = 0;
    EXPECT_TRUE(future->GetSpread(spread));
    std::vector<std::pair<float, float>> depth;
    future->GetDepthSell(depth);
    EXPECT_EQ(depth.size(), 5u);
    EXPECT_EQ(future->tradingSession, 0);

    for (const std::string& destination : { quoteDestination, barsDestination, historyDestination })
        DravelFutureStomp::ReleaseDestination(destination);
    TukStockStompClient::DestroyPool();
    TukStockStompClient::DeleteSubscriptions();
    DravelFutureStomp::DestroyPool();
}
