// The two rules of a refused reply over the screens that use them. A refusal (RetryPause): the same
// ask again after 1 s, then 2 s, doubling, started over by a good reply, and no box over a screen
// that reads in the background. A 401 (TokenRetry): a new token, then the same ask again, once; a
// failed token keeps it waiting.
#include "tests/app/screens/stock/PageFrameFixture.h"

#include "data/DataHubEvents.h"
#include "tests/support/RecordingChartPainter.h"
#include "tests/support/UnconnectedPools.h"

#include "screens/ai/AIPageframeUI.h"
#include "screens/dashboard/ViewUnitUI.h"
#include "screens/industry/MarketCalendarUI.h"
#include "screens/kline/ViewDetailUI.h"
#include "screens/news/NewsUI.h"
#include "screens/rankings/TopLegalUI.h"
#include "screens/strategy/ConbineTAVPageframeUI.h"
#include "screens/watchchart/ViewKamaUI.h"
#include "shell/RetryPause.h"
#include "shell/TacticsListText.h"
#include "ui/StockInfo.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class RefusedReplyPace : public PageFrameFixture {
protected:
    // Whether a message box stands over any screen of the window.
    bool ABoxIsShown()
    {
        for (UI* screen : manager().Copy()) {
            if (auto* box = dynamic_cast<MessageBoxUI*>(screen); box && box->IsVisible())
                return true;
            if (MessageBoxUI* box = screen->GetCreateContext().messageBox; box && box->IsVisible())
                return true;
        }
        return false;
    }
    // The stock page frame on 2330, its quote stream delivering.
    UI* OpenStockPage()
    {
        PutQuote("2330", Trade("104.5"));
        OpenFrame();
        frame->GetOpenedStock()->streamSymbol = "sub-2330";
        frame->GetOpenedStock()->updated = true;
        return frame;
    }
    // A dashboard unit of the stock.
    UI* OpenUnit(StockInfo& stock)
    {
        auto* unit = new ViewUnitUI();
        unit->SetStock(&stock);
        EXPECT_TRUE(unit->Open(true));
        unit->SetSize(470, 460);
        return unit;
    }
    // A ranking screen opened and shown at the width of the page.
    template <typename Screen>
    static UI* ShownRanking(Screen* screen, ChartPainter& painter)
    {
        EXPECT_TRUE(screen->Open(false));
        screen->SetPainter(painter);
        screen->SetSize(1920, 840);
        screen->SetVisible(true);
        return screen;
    }
    // The asks of the path sent since the last call, answered with the status (200: bars of none).
    std::size_t Answer(const std::string& path, int status)
    {
        return AnswerWith(path, status == 200 ? R"({"data":[]})" : "", status);
    }
    std::size_t AnswerWith(const std::string& path, const std::string& body, int status = 200)
    {
        const std::vector<RefPtr<HTTPRequest>> asked = TakeSent(path);
        for (const RefPtr<HTTPRequest>& request : asked)
            connection.Answer(*request, body, status);
        return asked.size();
    }
};

TEST_F(RefusedReplyPace, EveryMinuteBarReaderAsksARefusedReplyAgainAfterOneSecondDoublingAndRaisesNoBox)
{
    const std::string path = "mkHistory/1/2330";
    StockInfo unitStock;
    unitStock.symbol = "2330";
    unitStock.name = "TSMC";
    struct Case {
        const char* name;
        std::function<UI*()> open;
    };
    const Case cases[] = {
        { "stock page frame (the stock, industry and strategy pages)",
            [&]() -> UI* { return OpenStockPage(); } },
        { "detail page",
            [&]() -> UI* {
                auto* page = new ViewDetailUI();
                EXPECT_TRUE(page->Open(false));
                page->OpenStock("2330", ViewDetailUI::Min1);
                page->SetVisible(true);
                return page;
            } },
        { "watch chart",
            [&]() -> UI* {
                auto* chart = new ViewKamaUI();
                EXPECT_TRUE(chart->Open(true));
                return chart;
            } },
        { "dashboard unit",
            [&]() -> UI* { return OpenUnit(unitStock); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        connection.sent.clear();
        UI* screen = c.open();
        ASSERT_NE(screen, nullptr);
        Frames(20, 50);
        ASSERT_EQ(Answer(path, 500), 1u) << "the first ask, refused";
        // Refused again and again: each pause twice the one before.
        for (const int pauseMs : { 1000, 2000, 4000 }) {
            SCOPED_TRACE(pauseMs);
            Frames(pauseMs / 50 - 4, 50);
            EXPECT_EQ(Answer(path, 500), 0u) << "not before the pause";
            Frames(8, 50);
            EXPECT_EQ(Answer(path, 500), 1u) << "asked again after it";
            EXPECT_FALSE(ABoxIsShown()) << "a background reading says nothing in a box";
        }
        // The pace starts over with a good reply.
        Frames(8000 / 50 + 8, 50);
        ASSERT_EQ(Answer(path, 200), 1u);
        Frames(15000 / 50 + 8, 50);
        ASSERT_EQ(Answer(path, 500), 1u) << "the next poll, refused";
        Frames(1000 / 50 + 4, 50);
        EXPECT_EQ(Answer(path, 500), 1u) << "after the first pause again";
        EXPECT_FALSE(ABoxIsShown());
        screen->Close();
        frame = nullptr;
        Frames(2);
    }
}

// A dashboard unit on the day bars whose forwarded reply came without a row (the hub's record kept
// no bars) asks again after the pace's pauses, where it waited for the next daily reset.
TEST_F(RefusedReplyPace, ADashboardUnitWhoseDayBarsCameWithoutARowAsksAgainAfterAPause)
{
    PutQuote("2330", Trade("104.5"));
    StockInfo stock;
    stock.symbol = "2330";
    stock.name = "TSMC";
    auto* unit = new ViewUnitUI();
    unit->SetStock(&stock);
    ASSERT_TRUE(unit->Open(true));
    unit->SetSize(470, 460);
    unit->SelectPeriod(5);
    const std::string path = "BU1-10001a/2330";
    Frames(20, 50);
    ASSERT_EQ(Answer(path, 200), 1u) << "the day bars, answered without a row";
    EXPECT_EQ(SubscriptionHub::Instance().GetOrCreateStock("2330").GetDayKText(), "");
    for (const int pauseMs : { 1000, 2000 }) {
        SCOPED_TRACE(pauseMs);
        Frames(pauseMs / 50 - 4, 50);
        EXPECT_EQ(Answer(path, 200), 0u) << "not before the pause";
        Frames(8, 50);
        EXPECT_EQ(Answer(path, 200), 1u) << "asked again after it";
    }
    unit->Close();
    Frames(2);
}

// What every user of the 401 rule asks, refused, is asked again once the new token is there, and
// not before: the stock page frames' background readings, the dashboard unit's bars and a combined
// strategy's step (which stayed "requested" and left its run without an end).
TEST_F(RefusedReplyPace, EveryAskRefusedWith401GoesAgainOnceTheNewTokenIsThere)
{
    StockInfo unitStock;
    unitStock.symbol = "2330";
    unitStock.name = "TSMC";
    struct Case {
        const char* name;
        std::function<UI*()> open;
        std::string asked; // part of the path of the ask refused
        std::function<void(HTTPRequest&)> refuse;
        std::function<void()> finish; // answers the ask again, empty when nothing follows
        std::function<bool()> done;
    };
    ConbineTAVPageframeUI* strategy = nullptr;
    const Case cases[] = {
        { "stock page frame",
            [&]() -> UI* { return OpenStockPage(); },
            "mkHistory/1/2330", [&](HTTPRequest& asked) { connection.Answer(asked, "", 401); }, {}, {} },
        { "dashboard unit",
            [&]() -> UI* { return OpenUnit(unitStock); },
            "mkHistory/1/2330", [&](HTTPRequest& asked) { connection.Answer(asked, "", 401); }, {}, {} },
        { "combined strategy run",
            [&]() -> UI* {
                profile->TAV_Conditioins = TacticsListText({ { "1", "A", "1,3" } });
                hub().productType = 2;
                strategy = OpenFrame<ConbineTAVPageframeUI>();
                return strategy;
            },
            "api/realtime/moneyFlowRanking", [&](HTTPRequest&) { Post(EventMoneyFlowRankingReady, 401, 41003, PageTag()); },
            [&] {
                Post(EventMoneyFlowRankingReady, 0, 41003, PageTag(), "2330,2317");
                Frames(2);
                Post(EventTurnoverRankingReady, 0, 0, PageTag(), "2330");
            },
            [&] { return strategy->GetRun().Finished(); } },
    };
    std::vector<RefPtr<HTTPRequest>> taken;
    const auto sentOf = [&](const std::string& part) {
        std::vector<std::string> urls;
        taken = TakeSent(part);
        for (const RefPtr<HTTPRequest>& request : taken)
            urls.push_back(request->url);
        return urls;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        connection.sent.clear();
        hub().marketDataToken.Set("token");
        UI* screen = c.open();
        ASSERT_NE(screen, nullptr);
        Frames(3, 50);
        const std::vector<std::string> first = sentOf(c.asked);
        ASSERT_EQ(first.size(), 1u);
        const RefPtr<HTTPRequest> asked = taken.front();
        connection.sent.clear();
        c.refuse(*asked);
        Frames(20, 50);
        EXPECT_TRUE(sentOf(c.asked).empty()) << "not before a token";
        Post(EventAuthTokenReady, 9050);
        Frames(20, 50);
        EXPECT_TRUE(sentOf(c.asked).empty()) << "no token came";
        EXPECT_FALSE(ABoxIsShown()) << "a failed token is the hub's to ask again";
        hub().marketDataToken.Set("token");
        Post(EventAuthTokenReady, 0);
        Frames(6, 50);
        EXPECT_EQ(sentOf(c.asked), first) << "the same ask again with the new token";
        if (c.finish) {
            c.finish();
            Frames(3, 50);
            EXPECT_TRUE(c.done()) << "the run ends";
        }
        screen->Close();
        frame = nullptr;
        Frames(2);
    }
}

// Every screen that asks again by the two rules, refused with a 401, then twice with a 500, then
// answered: the 401's ask goes again once the new token is there and not before; each 500's after
// the pace's pause (1 s, then 2 s) and not before; and the page ends with the figures of the good
// reply. A screen added to the rules gets a row here.
TEST_F(RefusedReplyPace, EveryScreenAsksARefusedReplyAgainWithTheNewTokenOrAtThePaceAndEndsWithItsFigures)
{
    UnconnectedPools pools;
    RecordingChartPainter painter;
    struct Case {
        const char* name;
        std::string asked; // part of the path of the ask
        std::function<UI*()> open;
        std::string body; // the good reply
        std::function<bool(UI*)> figures;
    };
    const std::string netBody = R"({"Data":[["20250312","台積電","2330","B","1","10.5","100","200","3.5"]]})";
    const Case cases[] = {
        { "news page", "api/v2/news/all/300",
            [&]() -> UI* {
                auto* page = new NewsUI();
                EXPECT_TRUE(page->Open(true));
                page->SetVisible(true);
                return page;
            },
            R"({"Data":[["N9","最新","https://news.example.com/N9","中央社","20250312101500"]]})",
            [](UI* page) { return static_cast<NewsUI*>(page)->GetLinks().size() == 1u; } },
        { "institutional rankings' net lists", "TUKS-10024b",
            [&]() -> UI* { return ShownRanking(new TopLegalUI(1, 0), painter); },
            netBody,
            [](UI* screen) {
                auto* lists = static_cast<TopLegalUI*>(screen);
                return lists->GetRows(TopLegalUI::ForeignNet).size() + lists->GetRows(TopLegalUI::TrustNet).size() > 0;
            } },
        { "market calendar page", "api/data/D7-14600b/", [&]() -> UI* { return OpenFrame<MarketCalendarUI>(); },
            R"({"Data":[["2317","新竹","20250312","除權息","",""]]})",
            [&](UI*) { return hub().marketCalendarList.Count() == 1; } },
        { "AI page's chain", "sectorMoneyFlowLong",
            [&]() -> UI* {
                hub().productType = 1;
                hub().ostrelToken.Set("ostrel-token");
                return OpenFrame<AIPageframeUI>();
            },
            R"({"data":[]})", [&](UI*) { return !TakeSent("taiexLong").empty(); } },
    };
    // Each row on its own: a row that fails leaves the next to run.
    const auto run = [&](const Case& c, UI* screen) {
        ASSERT_NE(screen, nullptr);
        Frames(4, 50);
        std::string asked;
        for (const RefPtr<HTTPRequest>& request : connection.sent)
            asked += request->url + " ";
        ASSERT_EQ(Answer(c.asked, 401), 1u) << "the first ask, refused for its token; asked: " << asked;
        Frames(60, 50);
        EXPECT_EQ(Answer(c.asked, 500), 0u) << "not before a new token";
        hub().marketDataToken.Set("token");
        Post(EventAuthTokenReady, 0);
        Frames(4, 50);
        ASSERT_EQ(Answer(c.asked, 500), 1u) << "the same ask with the new token";
        for (const int pauseMs : { 1000, 2000 }) {
            SCOPED_TRACE(pauseMs);
            Frames(pauseMs / 50 - 4, 50);
            EXPECT_EQ(Answer(c.asked, 500), 0u) << "not before the pause";
            Frames(8, 50);
            if (pauseMs == 1000) {
                ASSERT_EQ(Answer(c.asked, 500), 1u) << "asked again after it";
            } else {
                ASSERT_EQ(AnswerWith(c.asked, c.body), 1u) << "asked again after it";
            }
        }
        Frames(4, 50);
        EXPECT_TRUE(c.figures(screen)) << "the page shows the good reply's figures";
        Frames(200, 50);
        EXPECT_EQ(Answer(c.asked, 200), 0u) << "a good reply asks nothing more";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hub().marketDataToken.Set("token");
        connection.sent.clear();
        UI* screen = c.open();
        run(c, screen);
        // What else the screen asked goes on its way, so that no ask stays in flight for the next.
        Answer("", 200);
        if (screen)
            screen->Close();
        frame = nullptr;
        Frames(2);
    }
}

} // namespace
