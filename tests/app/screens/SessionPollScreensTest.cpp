// Every screen that asks for a figure again through the session, each by the one session poll,
// kept open through the moments of the silent-stream table in their order: it asks only while a
// session runs, not before the open, after the close, at night or on a day without trading, and
// asks again through the next trading day's session it is kept open into. A screen opened on the
// headless host with the window's recording hub; each request it sends is answered with an empty
// list, so that a request on its way never holds back the next.
#include "tests/app/screens/SilentStreamMoments.h"
#include "tests/app/screens/stock/PageFrameFixture.h"
#include "tests/support/UnconnectedPools.h"

#include "screens/ai/AIPageframeUI.h"
#include "screens/browse/ViewBrowseUI.h"
#include "screens/induction/AnalyseInductionUI.h"
#include "screens/industry/IndustryPageframeUI.h"
#include "screens/klinetab/AnalyseKUI.h"
#include "screens/market/MarketPageframeUI.h"
#include "screens/overview/RiseFallPageframeUI.h"
#include "screens/stock/TreasurePageframeUI.h"
#include "screens/strategy/PowerPageframeUI.h"
#include "screens/strategy/PowerTavPageframeUI.h"

#include <cctype>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace {

class SessionPollScreens;

// The minutes of a trading day its poll asks in (both ends included).
struct Session {
    int openHour { 9 }, openMinute { 0 };
    int endHour { 13 }, endMinute { 30 };

    bool Runs(const silent_stream::Moment& moment) const
    {
        const int minute = moment.hour * 60 + moment.minute;
        return moment.tradingDay && minute >= openHour * 60 + openMinute && minute <= endHour * 60 + endMinute;
    }
};

struct PolledScreen {
    const char* name;
    // What its poll asks for: a text of the request's address, or its transaction id.
    const char* asked;
    float period;
    std::function<void(SessionPollScreens&)> open;
    // The stock market's session unless told (the index futures' runs from 08:45 to 13:45).
    Session session {};
};

void PrintTo(const PolledScreen& screen, std::ostream* out)
{
    *out << screen.name;
}

class SessionPollScreens : public PageFrameFixture, public testing::WithParamInterface<PolledScreen> {
public:
    template <typename Page>
    void OpenPage(int productType)
    {
        hub().productType = productType;
        hub().ostrelToken.Set("ostrel-token");
        OpenFrame<Page>();
        Frames(2);
    }
    void OpenBrowser()
    {
        pools = std::make_unique<UnconnectedPools>();
        auto* browser = new ViewBrowseUI();
        ASSERT_TRUE(browser->Open(true));
        browser->OpenWithList("2330", { "2330" });
        PutQuote("2330", Trade("101"));
        Frames(2);
    }
    // The market page of the menu, which shows its overview first.
    void OpenMarketPage()
    {
        pools = std::make_unique<UnconnectedPools>();
        auto* page = new MarketPageframeUI();
        ASSERT_TRUE(page->Open(true));
        Frames(2);
    }
    void ClickControl(const std::string& name) { Click(ControlOf(*frame, name)); }
    // An analysis tab of the stock page, made by the page as it makes its tabs and shown in its place.
    template <typename Tab>
    Tab* ShowTab(const std::string& className)
    {
        OpenPage<ViewPageframeUI>(0);
        auto* tab = dynamic_cast<Tab*>(frame->GetTabScreen(className));
        EXPECT_NE(tab, nullptr) << className;
        if (!tab)
            return nullptr;
        // Opened as the frame opens its tabs: one of the frame's own screens.
        if (!tab->IsOpened()) {
            if (!tab->Open(false))
                return nullptr;
            frame->GetChildren().Add(tab);
        }
        ShowInFrame(*tab);
        Frames(2);
        return tab;
    }

protected:
    void TearDown() override
    {
        PageFrameFixture::TearDown();
        pools.reset();
    }
    // The requests sent since the last call that ask for what the poll asks for, each answered.
    int Asked(const std::string& asked)
    {
        int count = 0;
        for (auto it = connection.sent.begin(); it != connection.sent.end();) {
            std::string txid;
            const bool found
                = (*it)->url.find(asked) != std::string::npos || ((*it)->FindParam("txid", txid) && txid == asked);
            if (found) {
                ++count;
                connection.Answer(**it, R"({"data":[]})");
                it = connection.sent.erase(it);
            } else {
                ++it;
            }
        }
        return count;
    }

    std::unique_ptr<UnconnectedPools> pools;
};

TEST_P(SessionPollScreens, AskOnlyInASessionAndThroughTheNextTradingDayTheyAreKeptOpenInto)
{
    const PolledScreen& screen = GetParam();
    ASSERT_NO_FATAL_FAILURE(screen.open(*this));
    Frames(3, 1000);
    Asked(screen.asked);
    const int seconds = static_cast<int>(2 * screen.period) + 2;
    for (const silent_stream::Moment& moment : silent_stream::kMoments) {
        SCOPED_TRACE(moment.label);
        silent_stream::MoveTo(moment, hub());
        int asks = 0;
        for (int second = 0; second < seconds; ++second) {
            Frames(1, 1000);
            asks += Asked(screen.asked);
        }
        if (screen.session.Runs(moment))
            EXPECT_GE(asks, 2) << "asked every " << screen.period << " s";
        else
            EXPECT_EQ(asks, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, SessionPollScreens,
    testing::Values(
        PolledScreen { "the industry page's sector ranking", "SectorLongRanking", 30,
            [](SessionPollScreens& t) { t.OpenPage<IndustryPageframeUI>(0); } },
        PolledScreen { "the treasure page's list", "BW_O_120", 300,
            [](SessionPollScreens& t) { t.OpenPage<TreasurePageframeUI>(1); } },
        PolledScreen { "the rise/fall page's count", "upDownCount", 120,
            [](SessionPollScreens& t) { t.OpenPage<RiseFallPageframeUI>(0); } },
        PolledScreen { "the AI page's chain", "sectorMoneyFlowLong", 60,
            [](SessionPollScreens& t) { t.OpenPage<AIPageframeUI>(1); } },
        PolledScreen { "the cow-bear strategy page's group", "cowbear", 60,
            [](SessionPollScreens& t) {
                t.OpenPage<PowerTavPageframeUI>(2);
                t.ClickControl("FuncButton1");
            } },
        PolledScreen { "the logic strategy page's refreshing group", "api/logic/today/strategy/", 60,
            [](SessionPollScreens& t) { t.OpenPage<PowerPageframeUI>(0); } },
        PolledScreen { "the stock page's joker history", "joker/history", 60,
            [](SessionPollScreens& t) { t.OpenPage<ViewPageframeUI>(2); } },
        PolledScreen { "the quote browser's warrant money flow", "warrantMoneyFlowAll", 60,
            [](SessionPollScreens& t) { t.OpenBrowser(); } },
        PolledScreen { "the K-line tab's minute history", "mkHistory/5/2330", 15,
            [](SessionPollScreens& t) {
                if (AnalyseKUI* tab = t.ShowTab<AnalyseKUI>("AnalyseKUI"))
                    tab->SelectPeriod(tab->PeriodButton(AnalyseKUI::Min5));
            } },
        PolledScreen { "the induction tab's strategy history", "api/logic/history/2330", 60,
            [](SessionPollScreens& t) { t.ShowTab<AnalyseInductionUI>("AnalyseInductionUI"); } },
        PolledScreen { "the market overview's stock futures", "stockFuturesVolumeRanking", 30,
            [](SessionPollScreens& t) { t.OpenMarketPage(); }, { 8, 45, 13, 45 } }),
    [](const testing::TestParamInfo<PolledScreen>& info) {
        std::string name;
        for (const char* c = info.param.name; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

} // namespace
