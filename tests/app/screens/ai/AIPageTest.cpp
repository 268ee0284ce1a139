// The AI robot page on the headless host: each side's REST chain in order, its minute period in the
// session only, the 401 that ends a run silently, the union of the ticked sources with every row
// tagged in source order, the source panel's toggles and OK, and the robot topics' lists.
#include "tests/app/screens/stock/PageFrameFixture.h"

#include "data/DataHubEvents.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/ai/AIPageframeUI.h"
#include "shell/ShellEvents.h"
#include "stream/BrixwoldStomp.h"
#include "stream/StreamEvents.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Symbols = std::deque<std::string>;

// The lists of the two chains.
constexpr const char* kChainPaths[] = { "sectorMoneyFlow", "taiex", "techLong", "strongStocks", "weakStocks",
    "tpexRankingFilterVolume", "volumeKeltner", "cowbear/type/" };

class AIPage : public PageFrameFixture {
protected:
    void TearDown() override
    {
        BrixwoldStomp::ClearLatestMessages();
        PageFrameFixture::TearDown();
    }
    AIPageframeUI* OpenPage()
    {
        hub().productType = 1;
        auto* page = OpenFrame<AIPageframeUI>();
        Frames(2);
        return page;
    }
    void SetQueue(GameCenter::SymbolQueue queue, Symbols symbols)
    {
        hub().symbolQueues.Update([&](std::array<std::deque<std::string>, 13>& queues) { queues[queue] = std::move(symbols); });
    }
    // The path of the chain requests the page sent since the last call, in order.
    std::vector<std::string> ChainSent()
    {
        std::vector<std::string> paths;
        for (auto it = connection.sent.begin(); it != connection.sent.end();) {
            const std::string& url = (*it)->url;
            const bool chain = std::any_of(std::begin(kChainPaths), std::end(kChainPaths),
                [&](const char* path) { return url.find(path) != std::string::npos; });
            if ((*it)->tag.starts_with("page") && chain) {
                paths.push_back(url.substr(url.find("api/")));
                it = connection.sent.erase(it);
            } else {
                ++it;
            }
        }
        return paths;
    }
    // The reply of the page's newest request.
    void Reply(int event, int error = 0)
    {
        Post(event, error, 0, PageTag());
        Frames(1);
    }
    // Each row's symbol with its source ids.
    std::vector<std::pair<std::string, std::vector<int>>> Rows()
    {
        std::vector<std::pair<std::string, std::vector<int>>> rows;
        for (const auto& row : List()->GetRows())
            rows.emplace_back(row->symbol, row->signalTextIds);
        return rows;
    }
    void Side(AIPageframeUI& page, int side)
    {
        VC_Control* button = ControlOf(page, "FuncButton" + std::to_string(side));
        page.OnSideButton(button);
        Frames(1);
    }
};

TEST_F(AIPage, EachSidesChainAsksForItsListsOneAfterTheOther)
{
    AIPageframeUI* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetSide(), 0);
    EXPECT_TRUE(ControlOf<VC_Button>(*page, "FuncButton0")->IsDown());
    std::vector<std::string> sent = ChainSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("sectorMoneyFlow"), std::string::npos) << sent[0];
    std::vector<std::string> longSteps;
    for (int event : { EventSectorMoneyFlowLongReady, EventTaiexLongReady, EventTechLongReady, EventStrongStocksReady,
             EventTpexVolumeFilterLongReady }) {
        Reply(event);
        for (const std::string& path : ChainSent())
            longSteps.push_back(path);
    }
    // The OTC filter's reply asks for the volume-Keltner list in the hub; the page asks no more.
    ASSERT_EQ(longSteps.size(), 4u);
    EXPECT_NE(longSteps[0].find("aiex"), std::string::npos) << longSteps[0];
    EXPECT_NE(longSteps[1].find("techLong"), std::string::npos) << longSteps[1];
    EXPECT_NE(longSteps[2].find("strongStocks"), std::string::npos) << longSteps[2];
    EXPECT_NE(longSteps[3].find("tpexRankingFilterVolumeLong"), std::string::npos) << longSteps[3];

    Side(*page, 1);
    sent = ChainSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("sectorMoneyFlow"), std::string::npos) << sent[0];
    std::vector<std::string> shortSteps;
    for (int event : { EventSectorMoneyFlowShortReady, EventTaiexShortReady, EventCowBearTypeReady206,
             EventCowBearTypeReady202, EventWeakStocksReady }) {
        Reply(event);
        for (const std::string& path : ChainSent())
            shortSteps.push_back(path);
    }
    ASSERT_EQ(shortSteps.size(), 5u);
    EXPECT_NE(shortSteps[1].find("cowbear/type/206"), std::string::npos) << shortSteps[1];
    EXPECT_NE(shortSteps[2].find("cowbear/type/202"), std::string::npos) << shortSteps[2];
    EXPECT_NE(shortSteps[3].find("weakStocks"), std::string::npos) << shortSteps[3];
    EXPECT_NE(shortSteps[4].find("tpexRankingFilterVolumeShort"), std::string::npos) << shortSteps[4];
}

TEST_F(AIPage, TheChainRunsEveryMinuteOnlyInTheSessionOfATradingDay)
{
    struct Case {
        const char* what;
        int hour, minute;
        bool tradingDay;
        bool counting; // towards a next run
        bool again;
    } cases[] = {
        { "in the session", 10, 0, true, true, true },
        { "at 13:35", 13, 35, true, true, true },
        { "after 13:35", 13, 36, true, false, false },
        { "before 09:00", 8, 59, true, true, false },
        { "no trading day", 10, 0, false, false, false },
    };
    AIPageframeUI* page = OpenPage();
    for (const Case& c : cases) {
        TaiwanClock::Freeze(TaiwanMoment(c.hour, c.minute));
        hub().isTradingDay.Set(c.tradingDay);
        ChainSent();
        Side(*page, 0);
        EXPECT_EQ(ChainSent().size(), 1u) << c.what;
        EXPECT_EQ(page->GetFeed(0).chain.Countdown() > 0, c.counting) << c.what;
        // A minute later the chain starts again, or stays stopped.
        Frames(62, 1000);
        EXPECT_EQ(ChainSent().size(), c.again ? 1u : 0u) << c.what;
    }
}

TEST_F(AIPage, AnUnauthorisedReplyResetsTheTokenWithoutABoxAndEndsTheRun)
{
    OpenPage();
    ChainSent();
    Reply(EventSectorMoneyFlowLongReady, 401);
    EXPECT_TRUE(hub().authInFlight.Get()) << "a new token asked for";
    EXPECT_TRUE(ChainSent().empty());
    EXPECT_EQ(Shown().text, "");
    // Another error is shown and ends the run too.
    hub().marketDataToken.Set("token");
    Reply(EventTaiexLongReady, 500);
    EXPECT_TRUE(ChainSent().empty());
    EXPECT_NE(Shown().text, "");
}

TEST_F(AIPage, AStepTheHubCannotSendForWantOfATokenRunsTheChainAgainOnceTheTokenComes)
{
    // After the session the minute poll rests: only the token can start the run again.
    TaiwanClock::Freeze(TaiwanMoment(14, 0));
    struct Case {
        const char* what;
        int repliedSteps; // steps answered before the token goes
    } cases[] = {
        { "the first step, after a side switch", 0 },
        { "a later step, another screen's refusal having dropped the token", 2 },
    };
    AIPageframeUI* page = OpenPage();
    for (const Case& c : cases) {
        ChainSent();
        if (c.repliedSteps == 0) {
            hub().marketDataToken.Set({});
            Side(*page, 0);
        } else {
            Side(*page, 0);
            Reply(EventSectorMoneyFlowLongReady);
            hub().marketDataToken.Set({});
            Reply(EventTaiexLongReady);
        }
        ChainSent();
        Frames(62, 1000);
        EXPECT_TRUE(ChainSent().empty()) << c.what;
        hub().marketDataToken.Set("token");
        Post(EventAuthTokenReady, 0);
        Frames(2);
        std::vector<std::string> sent = ChainSent();
        ASSERT_EQ(sent.size(), 1u) << c.what;
        EXPECT_NE(sent[0].find("sectorMoneyFlow"), std::string::npos) << c.what << ": " << sent[0];
        for (int event : { EventSectorMoneyFlowLongReady, EventTaiexLongReady, EventTechLongReady, EventStrongStocksReady,
                 EventTpexVolumeFilterLongReady })
            Reply(event);
        SetQueue(GameCenter::SectorMoneyFlowLongQueue, { "2330" });
        Reply(EventVolumeKeltnerLongReady);
        ASSERT_FALSE(Rows().empty()) << c.what << ": the list is composed instead of loading for good";
        EXPECT_EQ(Rows()[0].first, "2330") << c.what;
    }
}

TEST_F(AIPage, TheUnionTagsEachStockOnceWithItsSourcesInTableOrder)
{
    AIPageframeUI* page = OpenPage();
    SetQueue(GameCenter::SectorMoneyFlowShortQueue, { "2317" });
    SetQueue(GameCenter::TaiexShortQueue, { "2382", "2317" });
    SetQueue(GameCenter::CowBearTypesQueue, { "2330", "2303", "2002" });
    SetQueue(GameCenter::CowBearTypesSecondQueue, { "2303", "2370" });
    SetQueue(GameCenter::WeakStocksQueue, {});
    Side(*page, 1);
    Reply(EventVolumeKeltnerShortReady);
    // Rows in the order of first mention: 2317 and 2382 from the first two sources, then the
    // 206-only 2330 and 2002, the 202-only 2370, and 2303 that both name.
    const std::vector<std::pair<std::string, std::vector<int>>> expected {
        { "2317", { 2521, 2522 } },
        { "2382", { 2522 } },
        { "2330", { 2523 } },
        { "2002", { 2523 } },
        { "2370", { 2524 } },
        { "2303", { 2525 } },
    };
    EXPECT_EQ(Rows(), expected);
    EXPECT_EQ(List()->GetRows()[0]->signalTexts, (std::vector<std::string> { GetString(2521), GetString(2522) }));
    // A long reply while the short side shows composes nothing.
    SetQueue(GameCenter::VolumeKeltnerLongQueue, { "2882" });
    Reply(EventVolumeKeltnerLongReady);
    EXPECT_EQ(Rows(), expected);
}

TEST_F(AIPage, OKMakesTheTickedCellsTheSelectionAndNoneTickedEmptiesTheList)
{
    AIPageframeUI* page = OpenPage();
    SetQueue(GameCenter::SectorMoneyFlowLongQueue, { "2330" });
    SetQueue(GameCenter::TaiexLongQueue, { "2317" });
    Reply(EventVolumeKeltnerLongReady);
    ASSERT_EQ(Rows().size(), 2u);
    VC_Control* ok = ControlOf(*page, "OkButton");
    EXPECT_FALSE(ok->IsVisible());
    // The first cell (2501) unticked by a press and release on it.
    const AISourceItem first = page->GetSourceCells().Items()[0];
    page->OnSourcePanelDown(first.x + 5, first.y + 5);
    page->OnSourcePanelUp(first.x + 6, first.y + 6);
    EXPECT_TRUE(ok->IsVisible());
    page->OnApply();
    EXPECT_FALSE(ok->IsVisible());
    EXPECT_EQ(page->GetSelection(0).count(2501), 0u);
    EXPECT_EQ(Rows(), (std::vector<std::pair<std::string, std::vector<int>>> { { "2317", { 2502 } } }));
    for (const AISourceItem& item : page->GetSourceCells().Items()) {
        if (!item.ticked)
            continue;
        page->OnSourcePanelDown(item.x + 5, item.y + 5 - page->GetSourceScroll());
        page->OnSourcePanelUp(item.x + 5, item.y + 5 - page->GetSourceScroll());
    }
    page->OnApply();
    EXPECT_TRUE(page->GetSelection(0).empty());
    EXPECT_TRUE(Rows().empty());
    // Ticks toggled but not applied are dropped by a side switch; the short side keeps its own.
    EXPECT_EQ(page->GetSelection(1).size(), 11u);
}

TEST_F(AIPage, ARobotMessageRefillsItsListWhichJoinsTheNextComposition)
{
    AIPageframeUI* page = OpenPage();
    // The short side's second topic, named by its pool, while the long side shows.
    page->RobotSlot(4).subscriptionId = "sub-7";
    BrixwoldStomp::StoreLatestMessage("sub-7", "/topic/rebotEmpty.2", R"({"stocks":[{"stockNo":"2882"},{"x":1}]})");
    Frames(2);
    EXPECT_EQ(page->GetRobotList(4), Symbols { "2882" });
    // Another subscription's message changes no list.
    BrixwoldStomp::StoreLatestMessage("sub-8", "/topic/other", R"({"stocks":[{"stockNo":"2382"}]})");
    Frames(2);
    EXPECT_EQ(page->GetRobotList(4), Symbols { "2882" });
    for (int slot : { 0, 1, 2, 3, 5 })
        EXPECT_TRUE(page->GetRobotList(slot).empty()) << slot;
    Side(*page, 1);
    Reply(EventVolumeKeltnerShortReady);
    ASSERT_FALSE(Rows().empty());
    EXPECT_EQ(Rows().back(), (std::pair<std::string, std::vector<int>> { "2882", { 2530 } }));
    // A dropped stream forgets the ids, so that the next frames take the topics again.
    Post(EventLatestMessageStreamError);
    Frames(1);
    EXPECT_TRUE(page->RobotSlot(4).subscriptionId.empty());
}

TEST_F(AIPage, AHiddenPageIgnoresTheRepliesAndTheNextShowStartsAgain)
{
    AIPageframeUI* page = OpenPage();
    ChainSent();
    page->SetVisible(false);
    Reply(EventSectorMoneyFlowLongReady);
    EXPECT_TRUE(ChainSent().empty());
    page->SetVisible(true);
    // The first update after a show counts no time; the next starts the run.
    Frames(2);
    EXPECT_EQ(ChainSent().size(), 1u);
}

TEST_F(AIPage, TheDailyResetRestartsTheShownSidesChainAndTakesTheTopicsAgain)
{
    AIPageframeUI* page = OpenPage();
    ChainSent();
    Post(EventDailyReset);
    Frames(1);
    EXPECT_GT(page->GetFeed(0).chain.Countdown(), 0);
    EXPECT_LE(page->GetFeed(0).chain.Countdown(), 0.1f);
    EXPECT_EQ(page->GetFeed(1).chain.Countdown(), 0);
    Frames(10);
    EXPECT_EQ(ChainSent().size(), 1u);
}

} // namespace
