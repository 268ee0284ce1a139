// A stock page frame against the simulator in session while its quote stream's path is black-holed
// (taken connections, nothing answered) and heals again, with the stream clients connecting on a
// lane of their own as the program's start-up has them: the stock shown before the hole keeps its
// quote line, a stock opened in the hole gets its REST data at once, and its tick list is the
// simulator's whole day once the path heals. Heart-beats of two seconds each way let the client
// notice the dead path within moments. And a watch list whose stream stalled after the login: no
// figure goes back to the login's snapshots when the list is left and comes back, and a stock opened
// meanwhile shows the newest quote its own replies bring.
#include "tests/app/screens/stock/PageFrameFixture.h"
#include "tests/app/screens/ScreenOnTheSimulator.h"
#include "tests/support/HoleRelay.h"
#include "tests/support/StreamTestSupport.h"

#include "data/QuickLanePaths.h"
#include "net/ConnectTask.h"
#include "net/TukStompClient.h"
#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TreeNode.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "shell/StringPreset.h"
#include "stream/StreamEvents.h"
#include "ui/MainFrameAccess.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The text of a page's information line (its "DescriptionViewer"): the stock's name and quote.
std::string LineText(const VC_HTMLViewer* viewer)
{
    std::string text;
    if (viewer) {
        for (const std::string& line : viewer->documentText)
            text += line;
    }
    return text;
}

class PageFrameThroughAHole : public ScreenOnTheSimulator<PageFrameFixture> {
protected:
    static void SetUpTestSuite()
    {
        StartSimulator({ "--clock", "2025-03-12 10:30", "--clock-rate", "0", "--heartbeat", "2000,2000" });
    }
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SetUpSession(0));
        // The lanes of the program's start-up: the charts' minute bars on a worker of their own, and
        // the stream clients' connects on another.
        ASSERT_TRUE(quickLane.Start(1));
        http->SetQuickLane(&quickLane, QuickLanePathMarks());
        ASSERT_TRUE(lane.Start(1));
        TukStompClient::SetServices({ nullptr, nullptr, [this](std::function<void()> work) {
                                         return ConnectTask::Queue(&lane, std::move(work));
                                     } });
        relay = std::make_unique<HoleRelay>(sim->Wss("/tuk/tuk2-realtime/portfolio/websocket"));
        ASSERT_NE(relay->port, 0);
        Settings::Instance().Set("stream.tuk.url", relay->Url());
        Settings::Instance().Set("stream.heartbeat_ms", "2000,2000");
    }
    void TearDown() override
    {
        Release();
        DravelStockStomp::DestroyPool();
        lane.Stop();
        http->SetQuickLane(nullptr);
        quickLane.Stop();
        TukStompClient::SetServices({});
        relay.reset();
        ScreenOnTheSimulator::TearDown();
    }
    // The main window's frame: the quote pool, and the hub asking for what a reconnect missed.
    void TickStreams() override
    {
        DravelStockStomp::TickPool(StreamStep());
        hub().RefillStreamGaps(StreamStep());
    }

    static void MoveMarketTo(const std::string& time)
    {
        ASSERT_EQ(sim->Control("clock", R"({"time":"2025-03-12 )" + time + R"(","rate":0})"), 200);
        ASSERT_EQ(sim->Control("pump", "{}"), 200);
    }
    // How many trades the simulator's day of the symbol holds, as its details endpoint gives them.
    std::size_t SimulatorTrades(const std::string& symbol)
    {
        std::string reply;
        EXPECT_EQ(sim->Request("GET", "/tuk/tuk2-api/api/stock/matchDetailsTag/" + symbol, {}, {}, &reply,
                      "Authorization: Bearer " + hub().marketDataToken.Get() + "\r\n"),
            200);
        TreeNode root;
        JsonDocument(&root).ParseObject("{\"match\":" + reply + "}");
        std::size_t trades = 0;
        for (TreeNode* item = root.FindChild("match"); item; item = root.FindNext())
            ++trades;
        return trades;
    }
    std::size_t HubTrades(const std::string& symbol)
    {
        SubscriptionHub& hubs = SubscriptionHub::Instance();
        CS_AutoLock lock(hubs.Lock());
        return hubs.GetOrCreateStock(symbol).ticks.size();
    }
    std::string QuoteLine() const
    {
        return LineText(frame ? ControlOf<VC_HTMLViewer>(*frame, "DescriptionViewer") : nullptr);
    }

    TaskScheduler quickLane;
    TaskScheduler lane;
    std::unique_ptr<HoleRelay> relay;
};

TEST_F(PageFrameThroughAHole, AStockOpenedInTheHoleShowsItsRestDataAtOnceAndItsWholeDayAfterTheHeal)
{
    ASSERT_TRUE(hub().RequestAuthToken(false, "ViewPageframeUI"));
    ASSERT_TRUE(RunUntil([&] { return !hub().marketDataToken.Get().empty(); }, 200));
    auto* page = OpenFrame();
    const std::string first = "2330";
    page->OpenSymbol(first, {});
    ASSERT_NE(page->GetOpenedStock(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return page->lastPrice > 0 && !page->minuteBars.empty() && page->ticksLoaded; }, 400))
        << "the quote, bars and ticks of " << first;
    const std::string shownLine = QuoteLine();
    ASSERT_NE(shownLine.find(page->GetOpenedStock()->priceText), std::string::npos) << shownLine;

    // The path goes dead; the client notices it by the missing heart-beats.
    relay->SetHole(true);
    const Clock::time_point hole = Clock::now();
    ASSERT_TRUE(RunUntil([&] { return page->GetOpenedStock()->streamSymbol.empty(); }, 400)) << "the dead path was never left";
    std::printf("[ figures  ] the dead path left %.2f s into the hole\n", SecondsSince(hole));
    EXPECT_EQ(QuoteLine(), shownLine) << "what the page showed stays shown";

    // Another stock is opened in the hole: its minute bars come from the services at once.
    const std::string second = "2317";
    const Clock::time_point opened = Clock::now();
    page->OpenSymbol(second, {});
    ASSERT_EQ(page->GetCurrentSymbol(), second);
    ASSERT_TRUE(RunUntil([&] { return !page->minuteBars.empty(); }, 200)) << "the minute bars of " << second;
    const double barsAfter = SecondsSince(opened);
    std::printf("[ figures  ] %s's minute bars %.2f s after it opened in the hole\n", second.c_str(), barsAfter);
    EXPECT_LT(barsAfter, 1.0);
    // Its day of details comes too, but no trade of it can be placed before its quote names the day.
    ASSERT_TRUE(RunUntil([&] { return page->ticksLoaded; }, 600)) << "the details of " << second;

    // The market goes on in the hole, which then heals.
    MoveMarketTo("10:31:00");
    while (SecondsSince(hole) < 10)
        Settle(1);
    relay->SetHole(false);
    const Clock::time_point healed = Clock::now();
    ASSERT_TRUE(RunUntil([&] { return !page->GetOpenedStock()->streamSymbol.empty(); }, 600)) << "the quote never came back";
    std::printf("[ figures  ] %s's quote back %.2f s after the heal\n", second.c_str(), SecondsSince(healed));
    const std::size_t day = SimulatorTrades(second);
    ASSERT_GT(day, 0u);
    EXPECT_TRUE(RunUntil([&] { return HubTrades(second) >= day && page->ticksLoaded && !page->quoteInvalid; }, 600))
        << HubTrades(second) << " of " << day << " trades";
    std::printf("[ figures  ] %s's tick list whole %.2f s after the heal\n", second.c_str(), SecondsSince(healed));
    EXPECT_EQ(HubTrades(second), day);
}

// The main frame's quote snapshots of the login, applied to a symbol's record whenever a screen
// finds it without a quote, as the main frame applies them.
class LoginSnapshots : public MainFrameAccess {
public:
    UI* GetFrameScreen() override { return nullptr; }
    void GetContentRect(Rect& rect, int) override { rect = { 0, 0, 1920, 1024 }; }
    void OpenMainPage(bool) override { }
    DravelStock* GetDravelStock(const std::string& symbol) override
    {
        DravelStock& stock = SubscriptionHub::Instance().GetOrCreateStock(symbol);
        if (const auto found = quotes.find(symbol); found != quotes.end()) {
            TreeNode tree;
            if (JsonDocument(&tree).ParseObject(found->second))
                stock.ParseDetails(tree, false);
        }
        return &stock;
    }

    std::map<std::string, std::string> quotes;
};

// A watch list whose quote stream stalled at 11:05 after the login's snapshots of 10:30: no message
// comes, and what the page shows comes from the stream's last quotes and its own replies.
class PageFrameInAStall : public PageFrameFixture {
protected:
    void SetUp() override
    {
        PageFrameFixture::SetUp();
        TaiwanClock::Freeze(TaiwanMoment(11, 20));
        SetMainFrame(&snapshots);
    }
    void TearDown() override
    {
        SetMainFrame(nullptr);
        PageFrameFixture::TearDown();
    }
    static std::string Quote(const std::string& match, const std::string& reference)
    {
        return R"({"tradingSession":0,"exchange":"TSE","bullBearRefPx":"1000,1,)" + reference + R"(","match":")" + match + R"("})";
    }

    LoginSnapshots snapshots;
};

TEST_F(PageFrameInAStall, NoFigureGoesBackAndTheHeaderShowsTheNewestTheClientHolds)
{
    struct Stock {
        std::string symbol;
        std::string login;
        std::string latest;
        std::string reference;
        double price;
        int total;
    } const listed[] = {
        { "2330", "590,5,3410,585,20250312103000,589,590", "596,2,6500,585,20250312110500,595,596", "585", 596, 6500 },
        { "2370", "41.6,5,341,41.7,20250312103000,41.55,41.6", "41.85,2,650,41.7,20250312110500,41.8,41.85", "41.7", 41.85,
          650 },
    };
    for (const Stock& stock : listed) {
        snapshots.quotes[stock.symbol] = Quote(stock.login, stock.reference);
        // What the stream brought before it stalled.
        SubscriptionHub::Instance().Dispatch("sub-" + stock.symbol, GetString(4101) + stock.symbol,
            stream_test::Body(Quote(stock.latest, stock.reference)), -1);
    }
    snapshots.quotes["2317"] = Quote("18.65,5,1405,18.7,20250312103000,18.6,18.65", "18.7");
    OpenFrame();
    ASSERT_NE(List(), nullptr);
    const auto rowsShowTheLatest = [&](const char* when) {
        ASSERT_FALSE(List()->GetRows().empty()) << when;
        for (const auto& row : List()->GetRows()) {
            for (const Stock& stock : listed) {
                if (row->symbol == stock.symbol) {
                    EXPECT_EQ(std::make_tuple(row->price, row->totalVolume), std::make_tuple(stock.price, stock.total))
                        << row->symbol << " " << when;
                }
            }
        }
    };
    rowsShowTheLatest("at first");

    // The list is left and comes back: its rows are made again from the hub's records, which went
    // with the rows that held them.
    frame->SetVisible(false);
    Frames(2);
    frame->SetVisible(true);
    Frames(3);
    rowsShowTheLatest("after coming back");
    ASSERT_NE(frame->GetOpenedStock(), nullptr);
    const std::string first = frame->GetCurrentSymbol();
    for (const Stock& stock : listed) {
        if (stock.symbol == first) {
            EXPECT_EQ(std::make_tuple(frame->lastPrice, frame->totalVolume), std::make_tuple(stock.price, stock.total))
                << "the header of " << first;
        }
    }

    // A listed stock opened: its header is its row's quote.
    frame->OpenSymbol("2370", {});
    Frames(1);
    EXPECT_EQ(std::make_tuple(frame->lastPrice, frame->totalVolume), std::make_tuple(41.85, 650));

    // A stock of no list opened: the login's snapshot is all there is until its own replies come,
    // the day's trades and its sell/buy; then the header and the information line show its last
    // trade, and the book its share.
    frame->OpenSymbol("2317", {});
    Frames(1);
    ASSERT_EQ(frame->GetCurrentSymbol(), "2317");
    SubscriptionHub::Instance().Dispatch("sub-2317", GetString(4103),
        R"({"symbol":"2317","match":["18.6,5,100,18.7,20250312090000000,18.55,18.6,1",)"
        R"("18.95,10,1600,18.7,20250312101000000,18.9,18.95,2","18.75,3,2810,18.7,20250312110500000,18.7,18.75,3"]})",
        -1);
    SubscriptionHub::Instance().Dispatch(
        "sub-2317", GetString(4111), R"({"symbol":"2317","sell":"1124","buy":"1686","total":"2810"})", -1);
    Frames(2);
    EXPECT_TRUE(frame->ticksLoaded);
    EXPECT_EQ(std::make_tuple(frame->lastPrice, frame->totalVolume), std::make_tuple(18.75, 2810));
    EXPECT_FLOAT_EQ(static_cast<float>(frame->dayHigh), 18.95f) << "the day's high takes in its trades";
    EXPECT_EQ(std::make_tuple(frame->GetOpenedStock()->price, frame->GetOpenedStock()->totalVolume),
        std::make_tuple(18.75, 2810));
    const std::string line = LineText(ControlOf<VC_HTMLViewer>(*frame, "DescriptionViewer"));
    EXPECT_NE(line.find(frame->GetOpenedStock()->priceText), std::string::npos) << line;
    EXPECT_FLOAT_EQ(frame->sellPercent, 40.0f);
}

} // namespace

