// The daily report tab: the research page asked for with the open stock as its keyword, the rows of
// the hub's pages with a load-more row that asks for the next page, the first opened, and a stock
// change that starts again from page 1.
#include "tests/app/screens/news/NewsFixture.h"

#include "Plinth/ui/MessageBoxUI.h"
#include "Plinth/ui/VC_Label.h"
#include "screens/finance/AnalyseDailyUI.h"
#include "ui/ScreenEvents.h"
#include "ui/StockPageHost.h"

namespace {

class OneStockHost : public StockPageHost {
public:
    const std::string& GetCurrentSymbol() const override { return symbol; }
    StockInfo* GetOpenedStock() const override { return nullptr; }
    void ConsumeRealtimeItems() override { }
    std::string symbol { "2330" };
};

class DailyTabProbe : public AnalyseDailyUI {
public:
    using AnalyseDailyUI::AnalyseDailyUI;
    void AskForMore() { m_loadMoreRequested = true; }
    void Event(int id, int code = 0)
    {
        UiMessage message { id, code, 0, nullptr, {} };
        bool handled = false;
        OnEvent(message, handled);
    }
};

std::string Page(const std::vector<std::string>& titles, bool end)
{
    std::string list;
    int n = 0;
    for (const std::string& title : titles) {
        list += (list.empty() ? "" : ",") + std::string(R"({"id":"R)") + std::to_string(++n) + R"(","researchTime":"2025-03-12 08:00","title":")"
            + title + R"(","link":"https://127.0.0.1:47443/files/files/research/R.html","stocks":"2330"})";
    }
    return std::string(R"({"result":"0","isEnd":")") + (end ? "true" : "false") + R"(","totalPage":"2","researchList":[)" + list + "]}";
}

class AnalyseDailyUITest : public NewsScreenFixture {
protected:
    void SetUp() override
    {
        NewsScreenFixture::SetUp();
        hub().courseGroupsText.Set("CG2025");
        tab = new DailyTabProbe(host);
        ASSERT_TRUE(tab->Open(true));
        tab->SetVisible(true);
        Frames(1);
    }
    std::string Arg(const std::string& name) { return RecordingConnection::Arg(*connection.sent.front(), name); }
    // Pages 1 and 2 of 2330's research listed, the second asked for from the load-more row.
    void ListTwoPages()
    {
        AnswerMember("NRV_O_77", Page({ "A", "B" }, false));
        Frames(1);
        tab->AskForMore();
        Frames(1);
        AnswerMember("NRV_O_77", Page({ "C" }, false));
        Frames(1);
    }

    OneStockHost host;
    DailyTabProbe* tab { nullptr };
};

TEST_F(AnalyseDailyUITest, PagesOfTheStocksResearchWithALoadMoreRow)
{
    ASSERT_EQ(Pending(), (std::vector<std::string> { "NRV_O_77" }));
    EXPECT_EQ(Arg("searchKeyword"), "2330");
    EXPECT_EQ(Arg("page"), "1");
    EXPECT_EQ(Arg("pageSize"), "20");
    AnswerMember("NRV_O_77", Page({ "03/12 每日研究 <半導體>", "03/11 每日研究" }, false));
    Frames(1);
    const auto& items = tab->GetItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_TRUE(items[2]->loadMoreRow);
    EXPECT_EQ(items[0]->page, 1);
    EXPECT_EQ(tab->GetOpenedItem(), items[0].get());
    EXPECT_EQ(ControlOf<VC_Label>(*tab, "TitleLabel")->GetCaption(), "03/12 每日研究 <半導體>");
    ASSERT_TRUE(items[0]->document);

    tab->AskForMore();
    Frames(1);
    ASSERT_EQ(Pending(), (std::vector<std::string> { "NRV_O_77" }));
    EXPECT_EQ(Arg("page"), "2");
    AnswerMember("NRV_O_77", Page({ "03/10 每日研究" }, true));
    Frames(1);
    ASSERT_EQ(tab->GetItems().size(), 3u) << "the last page has no load-more row";
    EXPECT_FALSE(tab->GetItems()[2]->loadMoreRow);
    EXPECT_EQ(tab->GetItems()[2]->page, 2);
}

// The load-more row released twice before its page came: the page is listed once.
TEST_F(AnalyseDailyUITest, APageAskedForTwiceIsListedOnce)
{
    AnswerMember("NRV_O_77", Page({ "A", "B" }, false));
    Frames(1);
    ASSERT_EQ(tab->GetItems().size(), 3u);
    tab->AskForMore();
    Frames(1);
    tab->AskForMore();
    Frames(1);
    ASSERT_EQ(Pending(), (std::vector<std::string> { "NRV_O_77", "NRV_O_77" }));
    AnswerMember("NRV_O_77", Page({ "C" }, true));
    Frames(1);
    AnswerMember("NRV_O_77", Page({ "C" }, true));
    Frames(1);
    const auto& items = tab->GetItems();
    ASSERT_EQ(items.size(), 3u) << "page 1's two reports and page 2's one";
    EXPECT_EQ(items[2]->title, "C");
    EXPECT_EQ(hub().dailyResearchList.Count(), 3);
}

TEST_F(AnalyseDailyUITest, AnotherStockStartsAgainFromPageOne)
{
    ListTwoPages();
    host.symbol = "2317";
    tab->Event(EventStockOpened);
    EXPECT_TRUE(tab->GetItems().empty());
    Frames(1);
    ASSERT_EQ(Pending(), (std::vector<std::string> { "NRV_O_77" }));
    EXPECT_EQ(Arg("searchKeyword"), "2317");
    EXPECT_EQ(Arg("page"), "1");
    AnswerMember("NRV_O_77", R"({"result":"0","isEnd":"true","totalPage":"1","researchList":[]})");
    Frames(1);
    EXPECT_TRUE(tab->GetItems().empty()) << "the other stock's pages are gone";
    EXPECT_TRUE(ControlOf(*tab, "NoneLabel")->IsVisible());
}

// Another stock opened while the tab was hidden (a hidden tab hears no stock change): shown again,
// the new stock's list starts at its first page, not after the pages listed for the stock before.
TEST_F(AnalyseDailyUITest, ShownAgainOnAnotherStockItStartsFromPageOne)
{
    ListTwoPages();
    tab->SetVisible(false);
    host.symbol = "2317";
    tab->SetVisible(true);
    Frames(1);
    ASSERT_EQ(Pending(), (std::vector<std::string> { "NRV_O_77" }));
    EXPECT_EQ(Arg("searchKeyword"), "2317");
    EXPECT_EQ(Arg("page"), "1");
}

// A refused page is told once and asked for again at the refusals' pace until it comes, rather than
// leaving the tab without a report; a kick-out is told by the login and asks nothing here.
TEST_F(AnalyseDailyUITest, ARefusedPageIsToldOnceAndAskedForAgainUntilItComes)
{
    auto* box = tab->GetCreateContext().messageBox;
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(Pending(), (std::vector<std::string> { "NRV_O_77" }));
    AnswerMember("NRV_O_77", R"({"result":"903","message":"x"})");
    Frames(1);
    EXPECT_TRUE(box->IsVisible()) << "the first refusal is told";
    box->SetVisible(false);
    Frames(70);
    ASSERT_EQ(Pending(), (std::vector<std::string> { "NRV_O_77" })) << "asked again after a second";
    EXPECT_EQ(Arg("page"), "1");
    AnswerMember("NRV_O_77", R"({"result":"903","message":"x"})");
    Frames(1);
    EXPECT_FALSE(box->IsVisible()) << "the next refusal of the run is not told again";
    Frames(70);
    EXPECT_TRUE(Pending().empty()) << "the second pause is longer";
    Frames(70);
    ASSERT_EQ(Pending(), (std::vector<std::string> { "NRV_O_77" }));
    AnswerMember("NRV_O_77", Page({ "A" }, true));
    Frames(1);
    ASSERT_EQ(tab->GetItems().size(), 1u);

    // The member's session kicked out: nothing asked again.
    tab->AskForMore();
    Frames(1);
    ASSERT_EQ(Pending(), (std::vector<std::string> { "NRV_O_77" }));
    AnswerMember("NRV_O_77", R"({"result":"912","message":"x"})");
    Frames(200);
    EXPECT_TRUE(Pending().empty());
    EXPECT_EQ(tab->GetItems().size(), 1u);
}

// A page of the stock shown before answers after the switch, before or after the new stock's first
// page: none of its rows is listed for the new stock, and the new stock's own pages stay its list.
TEST_F(AnalyseDailyUITest, ALatePageOfTheStockBeforeIsNotListed)
{
    for (const bool lateFirst : { true, false }) {
        SCOPED_TRACE(lateFirst ? "the late page first" : "the new stock's page first");
        connection.sent.clear();
        host.symbol = lateFirst ? "2330" : "2454";
        tab->Event(EventStockOpened);
        Frames(1);
        const std::string before = host.symbol;
        host.symbol = "2317";
        tab->Event(EventStockOpened);
        Frames(1);
        ASSERT_EQ(Pending(), (std::vector<std::string> { "NRV_O_77", "NRV_O_77" }));
        // The asks in the order the replies come.
        std::vector<RefPtr<HTTPRequest>> asks(connection.sent.begin(), connection.sent.end());
        connection.sent.clear();
        if (!lateFirst)
            std::swap(asks[0], asks[1]);
        for (const RefPtr<HTTPRequest>& ask : asks) {
            const std::string keyword = RecordingConnection::Arg(*ask, "searchKeyword");
            connection.Answer(*ask, RecordingConnection::Sealed(Page({ keyword + " 的研究" }, true), "NRV_O_77"));
            Frames(1);
        }
        ASSERT_EQ(tab->GetItems().size(), 1u) << "the late page of " << before;
        EXPECT_EQ(tab->GetItems()[0]->title, "2317 的研究");
    }
}

} // namespace
