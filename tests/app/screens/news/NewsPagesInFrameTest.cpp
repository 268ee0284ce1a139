// The news, information and daily research pages in the main frame: the menu buttons and the
// "DailyButton" open them (no longer the "not available yet" page), the frame's pending stock opens
// the information page at the first item that names it, the hand-over from the login keeps one
// whole-window news screen, loaded and hidden, and product 4's information page passes the screen
// check at the smallest and largest window with its hot-stock panel open and closed.
#include "tests/app/screens/news/NewsFixture.h"

#include "data/MemberInfo.h"
#include "Plinth/ui/VC_Button.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/login/LoginUI.h"
#include "screens/news/DailyInformationUI.h"
#include "screens/news/GlobalNewsUI.h"
#include "screens/news/InformationUI.h"
#include "screens/news/NewsUI.h"
#include "tests/app/screens/ScreenCheckedFrame.h"

namespace {

class NewsPagesInFrame : public NewsScreenFixture {
protected:
    void OpenFrame(int product)
    {
        hub().SelectProduct(product);
        hub().loginState.Set(3);
        MemberInfo member;
        member.account = "demo";
        hub().memberInfo.Set(member);
        frame = new MainFrameUI();
        ASSERT_TRUE(frame->Open(true));
        frame->SetStyle(UI::StyleStayOnTop, true);
        Frames(2);
    }
    template <typename Page>
    Page* Current()
    {
        return dynamic_cast<Page*>(frame->GetCurrentPage());
    }
    bool Sent(const std::string& what)
    {
        for (const RefPtr<HTTPRequest>& request : connection.sent) {
            if (Txid(*request) == what || request->url.find(what) != std::string::npos)
                return true;
        }
        return false;
    }

    // The information page's own request for items (the frame may have asked for the first page
    // of its own) answered with the items, a page of its own.
    void AnswerInformationItems(const std::string& items)
    {
        RefPtr<HTTPRequest> request;
        for (const RefPtr<HTTPRequest>& sent : connection.sent)
            request = Txid(*sent) == "NRV_O_12" && sent->tag == "InformationUI" ? sent : request;
        ASSERT_TRUE(request);
        connection.Answer(*request, RecordingConnection::Sealed(R"({"result":"0","totalPage":"1","mediaList":[)" + items + "]}", "NRV_O_12"));
        Frames(2);
    }

    MainFrameUI* frame { nullptr };
};

TEST_F(NewsPagesInFrame, TheMenuAndTheDailyButtonOpenThePages)
{
    OpenFrame(6);
    frame->SelectMenuButton(frame->GetMenuButton(31));
    Frames(2);
    ASSERT_NE(Current<NewsUI>(), nullptr);
    EXPECT_TRUE(Sent("api/v2/news/all/300"));

    frame->SelectMenuButton(frame->GetMenuButton(22));
    Frames(2);
    ASSERT_NE(Current<InformationUI>(), nullptr);
    EXPECT_TRUE(Current<InformationUI>()->IsVisible());

    VC_Control* daily = frame->GetNamedControl("DailyButton");
    ASSERT_NE(daily, nullptr);
    frame->OpenPageByButton(daily, true);
    Frames(2);
    ASSERT_NE(Current<DailyInformationUI>(), nullptr);
    EXPECT_TRUE(Sent("NRV_O_75"));
    EXPECT_FALSE(Current<DailyInformationUI>()->GetClassName().empty());
}

TEST_F(NewsPagesInFrame, APendingStockOpensTheFirstItemThatNamesItInTheFirstCategory)
{
    OpenFrame(4);
    frame->SelectMenuButton(frame->GetMenuButton(22));
    Frames(1);
    AnswerMember("NRV_O_16", R"({"result":"0","categoryList":[{"id":"c1","name":"一"},{"id":"c2","name":"二"}]})");
    Frames(1);
    auto* page = Current<InformationUI>();
    ASSERT_NE(page, nullptr);
    page->SelectGroup(page->GetTab(1));
    ASSERT_EQ(page->GetCurrentCategoryId(), "c2");

    // From another page, the stock's information: the strip starts from the first category.
    frame->SelectMenuButton(frame->GetMenuButton(31));
    Frames(1);
    frame->OpenInformationForStock("2382");
    Frames(2);
    EXPECT_EQ(std::string(frame->GetPendingSymbol()), "") << "the page took it";
    EXPECT_EQ(page->GetCurrentCategoryId(), "c1");
    AnswerInformationItems(R"({"id":"x1","categoryId":"c1","title":"一","stocks":"2330"},)"
                           R"({"id":"x2","categoryId":"c1","title":"二","stocks":"2317,23823"},)"
                           R"({"id":"x3","categoryId":"c1","title":"三","stocks":"2382"})");
    ASSERT_NE(page->GetOpenEntry(), nullptr);
    EXPECT_EQ(page->GetOpenEntry()->itemId, "x3") << "not the item of a number that holds the stock's digits";
    EXPECT_TRUE(page->GetPendingSymbol().empty());
}

TEST_F(NewsPagesInFrame, TheLoginHandOverKeepsOneHiddenWholeWindowNews)
{
    for (int round = 0; round < 2; ++round) {
        auto* login = new LoginUI();
        ASSERT_TRUE(login->Open(true));
        MainFrameUI::OpenAfterLogin(*login);
        Frames(2);
    }
    int count = 0;
    for (UI* screen : manager().Copy()) {
        if (auto* news = dynamic_cast<GlobalNewsUI*>(screen); news && !news->IsClosing()) {
            ++count;
            EXPECT_TRUE(news->IsOpened());
            EXPECT_FALSE(news->IsVisible());
        }
    }
    EXPECT_EQ(count, 1);
}

// Product 4's information page at the smallest and the largest window, its hot-stock panel open
// and then closed: the screen check finds nothing on it, it leaves the index bar above it in sight
// (it draws nothing above its top), its list column reaches the window's bottom, and of the two
// buttons that share the panel's foot only the one that fits the panel's state shows.
TEST_F(NewsPagesInFrame, ProductFoursInformationPagePassesTheScreenCheckWithItsPanelOpenAndClosed)
{
    for (const auto& [width, height] : { std::pair { 1280, 720 }, { 2560, 1440 } }) {
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        SCOPED_TRACE(size);
        HostAt(width, height);
        OpenFrame(4);
        frame->SelectMenuButton(frame->GetMenuButton(22));
        Frames(1);
        AnswerMember("NRV_O_16", R"({"result":"0","categoryList":[{"id":"c1","name":"盤前解析"},{"id":"c2","name":"名師講堂"}]})");
        Frames(1);
        auto* page = Current<InformationUI>();
        ASSERT_NE(page, nullptr);
        AnswerInformationItems(R"({"id":"x1","categoryId":"c1","title":"綠能觀察","stocks":"2330,2317,2303"},)"
                               R"({"id":"x2","categoryId":"c1","title":"半導體觀察","stocks":"2382,2244,2002"})");
        for (const bool open : { true, false }) {
            SCOPED_TRACE(open ? "open" : "closed");
            const screencheck::Record record = screentest::CheckedFrame(*context, UserFolder() + "check.txt", [this] { Frames(1); });
            ASSERT_TRUE(record.Shows("InformationUI"));
            EXPECT_EQ(screentest::FindingsOf(record, "InformationUI"), "");
            EXPECT_EQ(screentest::DrawnAboveItsTop(record, "InformationUI"), "");
            EXPECT_EQ(record.FindControl("InformationUI", "FlowPanel") != nullptr, open);
            EXPECT_EQ(record.FindControl("InformationUI", "FlowCloseButton") != nullptr, open);
            EXPECT_EQ(record.FindControl("InformationUI", "FlowOpenButton") != nullptr, !open);
            // The list column and the panel at its foot both reach the window's bottom.
            for (const char* name : { "ListBackPanel", open ? "FlowCloseButton" : "FlowOpenButton" }) {
                const screencheck::Control* control = record.FindControl("InformationUI", name);
                ASSERT_NE(control, nullptr) << name;
                EXPECT_EQ(control->box.bottom, height) << name;
            }
            Save(std::string("information_flow_") + (open ? "open_" : "closed_") + size);
            Click(ControlOf(*page, open ? "FlowCloseButton" : "FlowOpenButton"));
        }
        EXPECT_TRUE(ControlOf(*page, "FlowPanel")->IsVisible()) << "the open button opens the panel again";
        EXPECT_FALSE(ControlOf(*page, "FlowOpenButton")->IsVisible());
    }
}

// The market news page leaves the index bar above it in sight at the smallest and the largest
// window: it draws nothing above its own top, and the screen check finds nothing on it.
TEST_F(NewsPagesInFrame, TheNewsPageLeavesTheIndexBarInSight)
{
    for (const auto& [width, height] : { std::pair { 1280, 720 }, { 2560, 1440 } }) {
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        SCOPED_TRACE(size);
        HostAt(width, height);
        OpenFrame(2);
        frame->SelectMenuButton(frame->GetMenuButton(31));
        Frames(2);
        ASSERT_NE(Current<NewsUI>(), nullptr);
        const screencheck::Record record = screentest::CheckedFrame(*context, UserFolder() + "check.txt", [this] { Frames(1); });
        ASSERT_TRUE(record.Shows("NewsUI"));
        EXPECT_EQ(screentest::FindingsOf(record, "NewsUI"), "");
        EXPECT_EQ(screentest::DrawnAboveItsTop(record, "NewsUI"), "");
        Save("news_page_" + size);
    }
}

} // namespace
