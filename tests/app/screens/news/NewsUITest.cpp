// The news page and the news over the whole window: the request on every showing, the rows from the
// reply (date cut, headline, source), replies that fail, taps that open a row's article through the
// desktop and drags that only scroll, and the whole-window list following the window's size.
#include "tests/app/screens/news/NewsFixture.h"

#include "data/DataHubEvents.h"
#include "Plinth/ui/MessageBoxUI.h"
#include "Plinth/ui/VC_Listbox.h"
#include "screens/news/GlobalNewsUI.h"
#include "screens/news/NewsUI.h"

namespace {

constexpr const char* kReply = R"({"Data":[)"
                               R"(["N1","泰光 法說會釋利多","https://news.example.com/N1","經濟日報","20240131093000"],)"
                               R"(["N2","華豐 外資連續買超","https://news.example.com/N2","工商時報","2024"],)"
                               R"(["N3","光食精密 擴產計畫出爐","https://news.example.com/N3","中央社",""]]})";

class NewsPage : public NewsScreenFixture {
protected:
    void SetUp() override
    {
        NewsScreenFixture::SetUp();
        page = new NewsUI();
        ASSERT_TRUE(page->Open(true));
        page->SetVisible(true);
        Frames(1);
    }
    void Answer(const std::string& body, int status = 200)
    {
        RefPtr<HTTPRequest> request = connection.Next();
        ASSERT_TRUE(request);
        EXPECT_NE(request->url.find("api/v2/news/all/300"), std::string::npos) << request->url;
        connection.Answer(*request, body, status);
        Frames(1);
    }
    // The middle of a row of the list, in window coordinates.
    std::pair<int, int> RowPoint(int row)
    {
        VC_Listbox* list = page->GetNewsList();
        return { list->GetLeft() + list->GetWidth() / 2,
            list->GetTop() + list->GetHeaderBand() + row * list->GetItemHeight() + list->GetItemHeight() / 2 };
    }

    NewsUI* page { nullptr };
};

TEST_F(NewsPage, EachShowingAsksForTheNewsAndTheReplyFillsTheRows)
{
    ASSERT_EQ(connection.sent.size(), 1u);
    Answer(kReply);
    EXPECT_EQ(page->GetNewsList()->GetItems(),
        (std::vector<std::string> { "2024/01/31", "泰光 法說會釋利多", "經濟日報", "", "華豐 外資連續買超", "工商時報",
            "", "光食精密 擴產計畫出爐", "中央社" }));
    EXPECT_EQ(page->GetLinks(),
        (std::vector<std::string> { "https://news.example.com/N1", "https://news.example.com/N2", "https://news.example.com/N3" }));
    // The columns follow the list's hint.
    const int width = page->GetNewsList()->GetWidth();
    EXPECT_EQ(page->GetNewsList()->GetColumnWidth(0), static_cast<int>(width * 0.12));
    Frames(2);
    Save("news_page");

    // Shown again: asked again, and the new reply replaces the rows; an empty one empties them.
    page->SetVisible(false);
    page->SetVisible(true);
    page->SetVisible(false);
    page->SetVisible(true);
    EXPECT_EQ(connection.sent.size(), 2u);
    Answer(R"({"Data":[["N9","最新","https://news.example.com/N9","中央社","20250312101500"]]})");
    EXPECT_EQ(page->GetLinks(), (std::vector<std::string> { "https://news.example.com/N9" }));
    Answer(R"({"Data":[]})");
    EXPECT_TRUE(page->GetNewsList()->GetItems().empty());
    EXPECT_TRUE(page->GetLinks().empty());
}

TEST_F(NewsPage, AnAuthorisationFailureRenewsTheTokenAndOtherFailuresShowTheBoxKeepingTheRows)
{
    Answer(kReply);
    page->SetVisible(false);
    page->SetVisible(true);
    Answer("{}", 401);
    const RefPtr<HTTPRequest> renewal = connection.Next();
    ASSERT_TRUE(renewal);
    EXPECT_NE(renewal->url.find("/auth"), std::string::npos) << "a new token asked for";
    hub().authInFlight.Set(false); // its answer is not this test's
    EXPECT_EQ(page->GetLinks().size(), 3u);
    auto* box = page->GetCreateContext().messageBox;
    EXPECT_TRUE(!box || !box->IsVisible()) << "401 shows nothing";

    hub().marketDataToken.Set("market-token");
    page->SetVisible(false);
    page->SetVisible(true);
    Answer("{}", 500);
    EXPECT_EQ(page->GetLinks().size(), 3u);
    box = page->GetCreateContext().messageBox;
    EXPECT_TRUE(box && box->IsVisible());

    // Without a token nothing is asked; the new token (after a 401 or a daily reset) asks, or the
    // page would keep what it showed, or nothing, until it is shown again.
    hub().marketDataToken.Set("");
    page->SetVisible(false);
    page->SetVisible(true);
    EXPECT_TRUE(connection.sent.empty());
    hub().marketDataToken.Set("market-token");
    Post(EventAuthTokenReady, 0);
    Frames(1);
    Answer(R"({"Data":[["N9","最新","https://news.example.com/N9","中央社","20250312101500"]]})");
    EXPECT_EQ(page->GetLinks(), (std::vector<std::string> { "https://news.example.com/N9" }));
}

TEST_F(NewsPage, ATapOpensThePressedRowsArticleADragOrATapBelowTheRowsOpensNothing)
{
    Answer(kReply);
    const auto second = RowPoint(1);
    Drag(second.first, second.second, 0, 40);
    EXPECT_TRUE(platform.documents.empty());
    Frames(30);

    Tap(second.first, second.second);
    EXPECT_EQ(platform.documents, (std::vector<std::string> { "https://news.example.com/N2" }));

    const auto below = RowPoint(5);
    Tap(below.first, below.second);
    EXPECT_EQ(platform.documents.size(), 1u);
}

TEST_F(NewsPage, ThePageHiddenIgnoresItsReply)
{
    page->SetVisible(false);
    Answer(kReply);
    EXPECT_TRUE(page->GetLinks().empty());
}

TEST_F(NewsScreenFixture, TheWholeWindowNewsStaysHiddenAndFollowsTheWindowsSize)
{
    auto* news = new GlobalNewsUI();
    ASSERT_TRUE(news->Open(false));
    Frames(1);
    EXPECT_FALSE(news->IsVisible());
    EXPECT_TRUE(connection.sent.empty());

    context->Resize(1000, 600, true);
    Frames(1);
    VC_Listbox* list = news->GetNewsList();
    const int side = ControlOf(*news, "StdLabel")->GetWidth();
    EXPECT_EQ(side, 1000 * 240 / 1920);
    EXPECT_EQ(list->GetWidth(), 1000);
    EXPECT_EQ(list->GetHeight(), 600);
    EXPECT_EQ(list->GetColumnWidth(0), side);
    EXPECT_EQ(list->GetColumnWidth(1), 1000 - 2 * side);
    EXPECT_EQ(list->GetColumnWidth(2), side);
    EXPECT_FALSE(ControlOf(*news, "StdLabel")->IsVisible());

    news->SetVisible(true);
    EXPECT_EQ(connection.sent.size(), 1u) << "shown, it asks for the news";
}

} // namespace
