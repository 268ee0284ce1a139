// The two rules of a refused reply over the screens that use them. A refusal (RetryPause): the same
// ask again after 1 s, then 2 s, doubling, started over by a good reply, and no box over a screen
// that reads in the background. A 401 (TokenRetry): a new token, then the same ask again, once; a
// failed token keeps it waiting.
#include "tests/app/screens/stock/PageFrameFixture.h"

#include "data/DataHubEvents.h"
#include "screens/dashboard/ViewUnitUI.h"
#include "screens/kline/ViewDetailUI.h"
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
    // The asks of the path sent since the last call, answered with the status (200: bars of none).
    std::size_t Answer(const std::string& path, int status)
    {
        const std::vector<RefPtr<HTTPRequest>> asked = TakeSent(path);
        for (const RefPtr<HTTPRequest>& request : asked)
            connection.Answer(*request, status == 200 ? R"({"data":[]})" : "", status);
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
            [&]() -> UI* {
                PutQuote("2330", Trade("104.5"));
                OpenFrame();
                frame->GetOpenedStock()->streamSymbol = "sub-2330";
                frame->GetOpenedStock()->updated = true;
                return frame;
            } },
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
            [&]() -> UI* {
                auto* unit = new ViewUnitUI();
                unit->SetStock(&unitStock);
                EXPECT_TRUE(unit->Open(true));
                unit->SetSize(470, 460);
                return unit;
            } },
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
            [&]() -> UI* {
                PutQuote("2330", Trade("104.5"));
                OpenFrame();
                frame->GetOpenedStock()->streamSymbol = "sub-2330";
                frame->GetOpenedStock()->updated = true;
                return frame;
            },
            "mkHistory/1/2330", [&](HTTPRequest& asked) { connection.Answer(asked, "", 401); }, {}, {} },
        { "dashboard unit",
            [&]() -> UI* {
                auto* unit = new ViewUnitUI();
                unit->SetStock(&unitStock);
                EXPECT_TRUE(unit->Open(true));
                unit->SetSize(470, 460);
                return unit;
            },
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

} // namespace
