// The daily research list on the web information list: the list asked for on every showing, its
// rows in the reply's order with the first opened over the page's right side, a report without a
// link opened at the address the service gives, the web view's PDF links handed to the desktop,
// taps and drags on the rows. (Under a message box: NativeViewsUnderABoxTest.)
#include "tests/app/screens/news/NewsFixture.h"

#include "Plinth/ui/MessageBoxUI.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/news/DailyInformationUI.h"

#include <algorithm>

namespace {

constexpr const char* kBase = "https://127.0.0.1:47443/files/files/research/";

std::string Research(const std::vector<std::pair<std::string, std::string>>& idsAndLinks)
{
    std::string list;
    for (const auto& [id, link] : idsAndLinks) {
        list += (list.empty() ? "" : ",") + std::string(R"({"id":")") + id + R"(","researchTime":"2025-03-12 08:00","title":"研究)"
            + id + R"(","link":")" + link + R"("})";
    }
    return R"({"result":"0","researchList":[)" + list + "]}";
}

class DailyPage : public NewsScreenFixture {
protected:
    void SetUp() override
    {
        NewsScreenFixture::SetUp();
        page = new DailyInformationUI();
        ASSERT_TRUE(page->Open(true));
        page->SetVisible(true);
        Frames(1);
    }
    std::vector<std::string> Titles()
    {
        std::vector<std::string> titles;
        for (const auto& item : page->GetItems())
            titles.push_back(item->title);
        return titles;
    }
    std::pair<int, int> RowPoint(std::size_t i)
    {
        VC_Control* list = ControlOf(*page, "ItemListPanel");
        const InformationItem& item = *page->GetItems()[i];
        return { list->GetLeft() + list->GetWidth() / 2, list->GetTop() + item.top + item.height / 2 };
    }

    DailyInformationUI* page { nullptr };
};

TEST_F(DailyPage, TheRowsKeepTheReplysOrderAndTheFirstOpensOverTheRightSide)
{
    ASSERT_EQ(Pending(), (std::vector<std::string> { "NRV_O_75" }));
    EXPECT_EQ(RecordingConnection::Arg(*connection.sent.front(), "groupCourseId"), "20240722081671");
    AnswerMember("NRV_O_75", Research({ { "B", std::string(kBase) + "B.html" }, { "A", std::string(kBase) + "A.html" } }));
    Frames(1);
    EXPECT_EQ(Titles(), (std::vector<std::string> { "研究B", "研究A" }));
    EXPECT_EQ(page->GetItems()[0]->dateText, "2025-03-12 08:00");
    EXPECT_EQ(platform.web->opened, (std::vector<std::string> { std::string(kBase) + "B.html" }));
    const VC_Control* grid = ControlOf(*page, "GridPanel");
    EXPECT_EQ(platform.web->bounds, (Rect { grid->GetLeft(), grid->GetTop(), grid->GetLeft() + grid->GetWidth(), grid->GetTop() + grid->GetHeight() }));
    EXPECT_EQ(ControlOf<VC_Label>(*page, "TitleLabel")->GetCaption(), "研究B");
    EXPECT_FALSE(ControlOf(*page, "NoneLabel")->IsVisible());
    Frames(2);
    Save("daily_research");

    // A tap opens a row; a release after a drag, or on another row, opens nothing.
    const auto second = RowPoint(1);
    const auto first = RowPoint(0);
    Drag(second.first, second.second, 0, 30);
    Frames(30);
    Drag(second.first, second.second, 0, first.second - second.second);
    EXPECT_EQ(page->GetOpenedItem(), page->GetItems()[0].get());
    Frames(30);
    platform.web->Close();
    Tap(second.first, second.second);
    EXPECT_EQ(page->GetOpenedItem(), page->GetItems()[1].get());
    EXPECT_EQ(platform.web->opened.back(), std::string(kBase) + "A.html");

    // Shown again, the list is asked for again; hiding clears the rows.
    page->SetVisible(false);
    EXPECT_TRUE(page->GetItems().empty());
    EXPECT_FALSE(platform.web->open);
    page->SetVisible(true);
    EXPECT_EQ(Pending(), (std::vector<std::string> { "NRV_O_75" }));
}

TEST_F(DailyPage, AReportWithoutALinkOpensAtTheAddressTheServiceGives)
{
    AnswerMember("NRV_O_75", Research({ { "R1", "" } }));
    Frames(1);
    EXPECT_TRUE(platform.web->opened.empty());
    ASSERT_EQ(Pending(), (std::vector<std::string> { "NRV_O_66" }));
    EXPECT_EQ(RecordingConnection::Arg(*connection.sent.front(), "type"), "4");
    EXPECT_EQ(RecordingConnection::Arg(*connection.sent.front(), "researchId"), "R1");
    AnswerMember("NRV_O_66", std::string(R"({"result":"0","url":")") + kBase + R"(R1.html"})");
    Frames(2);
    EXPECT_EQ(platform.web->opened, (std::vector<std::string> { std::string(kBase) + "R1.html" }));

    // A refused detail shows the box and opens nothing; a kick-out shows nothing here.
    platform.web->Close();
    page->OpenItem(page->GetItems()[0].get());
    AnswerMember("NRV_O_66", R"({"result":"943","message":"x"})");
    Frames(2);
    EXPECT_FALSE(platform.web->open);
    auto* box = page->GetCreateContext().messageBox;
    EXPECT_TRUE(!box || !box->IsVisible());
    page->OpenItem(page->GetItems()[0].get());
    AnswerMember("NRV_O_66", R"({"result":"903","message":"x"})");
    Frames(2);
    EXPECT_FALSE(platform.web->open);
    box = page->GetCreateContext().messageBox;
    EXPECT_TRUE(box && box->IsVisible());
}

// A second report tapped before the first one's address has come: each reply opens only the report
// it was asked for, in whatever order they come; the first report's page never shows under the
// second's title, nor its refusal over it.
TEST_F(DailyPage, EachAddressOpensOnlyTheReportItWasAskedFor)
{
    AnswerMember("NRV_O_75", Research({ { "R1", "" }, { "R2", "" } }));
    Frames(1);
    const std::string r1 = std::string(kBase) + "R1.html";
    const std::string r2 = std::string(kBase) + "R2.html";
    const auto answer = [&](const std::string& id, bool newestFirst, const std::string& json) {
        if (newestFirst)
            std::reverse(connection.sent.begin(), connection.sent.end());
        ASSERT_FALSE(connection.sent.empty());
        ASSERT_EQ(RecordingConnection::Arg(*connection.sent.front(), "researchId"), id);
        AnswerMember("NRV_O_66", json);
    };
    const auto url = [](const std::string& address) { return R"({"result":"0","url":")" + address + R"("})"; };
    const auto title = [&] { return ControlOf<VC_Label>(*page, "TitleLabel")->GetCaption(); };

    // In the order asked: the first reply is dropped.
    page->OpenItem(page->GetItems()[1].get());
    answer("R1", false, url(r1));
    Frames(2);
    EXPECT_TRUE(platform.web->opened.empty());
    EXPECT_EQ(title(), "研究R2");
    answer("R2", false, url(r2));
    Frames(2);
    EXPECT_EQ(platform.web->opened, (std::vector<std::string> { r2 }));

    // The second's reply first, the first's in the same frame: the second's page stays.
    platform.web->opened.clear();
    page->OpenItem(page->GetItems()[0].get());
    page->OpenItem(page->GetItems()[1].get());
    answer("R2", true, url(r2));
    answer("R1", false, url(r1));
    Frames(2);
    EXPECT_EQ(platform.web->opened, (std::vector<std::string> { r2 }));
    EXPECT_EQ(page->GetShownAddress(), r2);

    // The refusal of a report no longer asked tells nothing.
    page->OpenItem(page->GetItems()[0].get());
    page->OpenItem(page->GetItems()[1].get());
    answer("R1", false, R"({"result":"903","message":"x"})");
    Frames(2);
    auto* box = page->GetCreateContext().messageBox;
    EXPECT_TRUE(!box || !box->IsVisible());
    answer("R2", false, url(r2));
    Frames(2);
    EXPECT_EQ(page->GetShownAddress(), r2);
}

// A stock's research pages (the stock tab's request) answer while this page shows: they are the
// stock's, not the course's list.
TEST_F(DailyPage, AStocksResearchPagesAreNotTheCoursesList)
{
    hub().courseGroupsText.Set("CG2025");
    ASSERT_TRUE(hub().RequestDailyResearchPage(1, 20, "2330", "AnalyseDailyUI", false));
    AnswerMember("NRV_O_77", R"({"result":"0","isEnd":"true","totalPage":"1","researchList":[{"id":"S","title":"2330"}]})");
    Frames(1);
    EXPECT_TRUE(Titles().empty());
    AnswerMember("NRV_O_75", Research({ { "B", std::string(kBase) + "B.html" } }));
    Frames(1);
    EXPECT_EQ(Titles(), (std::vector<std::string> { "研究B" }));
}

TEST_F(DailyPage, AnEmptyListShowsTheNoneLabel)
{
    AnswerMember("NRV_O_75", R"({"result":"0"})");
    Frames(1);
    EXPECT_TRUE(page->GetItems().empty());
    EXPECT_TRUE(ControlOf(*page, "NoneLabel")->IsVisible());
    EXPECT_FALSE(platform.web->open);
    EXPECT_EQ(page->HitTestItem(ControlOf(*page, "ItemListPanel")->GetLeft() + 10, ControlOf(*page, "ItemListPanel")->GetTop() + 10), nullptr);
    auto* bar = ControlOf<VC_Scrollbar>(*page, "ScrollBar");
    EXPECT_EQ(bar->GetMax(), 0);
    EXPECT_EQ(bar->GetPosition(), 0);
}

TEST_F(DailyPage, PdfLinksGoToTheDesktopAndThePagesMessagesAreIgnored)
{
    AnswerMember("NRV_O_75", Research({ { "B", std::string(kBase) + "B.html" } }));
    Frames(1);
    ASSERT_TRUE(platform.web->open);
    struct Case {
        const char* address;
        bool allowed;
    };
    const Case cases[] = {
        { "https://127.0.0.1:47443/files/files/research/B.pdf", false },
        { "https://h/REPORT.PDF", false },
        { "https://h/report.pdf?download=1", false },
        { "https://h/report.pdfx", false },
        { "https://h/next.html", true },
    };
    std::vector<std::string> refused;
    for (const Case& c : cases) {
        EXPECT_EQ(platform.web->Navigate(c.address), c.allowed) << c.address;
        if (!c.allowed)
            refused.push_back(c.address);
    }
    Frames(1);
    EXPECT_EQ(platform.documents, refused);

    // The page's messages are nobody's business.
    platform.web->Post("go_back");
    Frames(1);
    EXPECT_TRUE(page->IsVisible());
}

} // namespace
