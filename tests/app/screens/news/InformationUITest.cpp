// The information page with a data hub whose member-service requests the test answers: the category
// strip and its drags, the item list with its pages and the more row, the search, the open item
// (stock cells, the video block, pictures sized to the content, a hosted video's player page), the
// web view closed under a message box and opened again after it, the detached window of one item,
// and the flow panel of product 4.
#include "tests/app/screens/news/NewsFixture.h"

#include "data/MediaRecords.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/UI_ScrollCtrl.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Edit.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "Plinth/ui/MessageBoxUI.h"
#include "screens/news/InformationFocusUI.h"
#include "screens/news/InformationText.h"
#include "screens/news/InformationUI.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "ui/GameContext.h"
#include "ui/ScreenEvents.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

constexpr const char* kCategories = R"({"result":"0","categoryList":[{"id":"c1","name":"盤前解析"},)"
                                    R"({"id":"c2","name":"名師講堂"},{"id":"c3","name":"產業趨勢"}]})";

struct ItemSpec {
    ItemSpec(std::string id, std::string category = "c1", std::string stocks = {}, std::string extra = {})
        : id(std::move(id))
        , category(std::move(category))
        , stocks(std::move(stocks))
        , extra(std::move(extra))
    {
    }
    std::string id;
    std::string category;
    std::string stocks;
    std::string extra; // further members, each ending in ","
};

std::string ItemJson(const ItemSpec& item)
{
    return R"({"id":")" + item.id + R"(","categoryId":")" + item.category + R"(","title":"標題)" + item.id
        + R"(","content":"第一段\r\n第二段","startTime":"2025-03-12 08:00:00","stocks":")" + item.stocks + R"(",)"
        + item.extra + R"("type":"1"})";
}

std::string Page(const std::vector<ItemSpec>& items, int totalPages)
{
    std::string list;
    for (const ItemSpec& item : items)
        list += (list.empty() ? "" : ",") + ItemJson(item);
    return R"({"result":"0","totalPage":")" + std::to_string(totalPages) + R"(","mediaList":[)" + list + "]}";
}

// Twenty items of a category, ids <prefix>00 to <prefix>19.
std::vector<ItemSpec> Twenty(const std::string& prefix, const std::string& category = "c1")
{
    std::vector<ItemSpec> items;
    for (int i = 0; i < 20; ++i)
        items.push_back({ prefix + (i < 10 ? "0" : "") + std::to_string(i), category, "2330", {} });
    return items;
}

class InformationPage : public NewsScreenFixture {
protected:
    void SetUp() override
    {
        NewsScreenFixture::SetUp();
        page = new InformationUI();
        ASSERT_TRUE(page->Open(true));
        page->SetVisible(true);
        Frames(1);
    }

    // The categories arrive; the first category's first page is asked for.
    void AnswerCategories()
    {
        AnswerMember("NRV_O_16", kCategories);
        Frames(1);
    }
    void AnswerItems(const std::vector<ItemSpec>& items, int totalPages)
    {
        AnswerMember("NRV_O_12", Page(items, totalPages));
        Frames(1);
    }
    // The keyword typed into the pressed search field and entered.
    void SearchFor(const std::string& keyword)
    {
        Click(ControlOf<VC_Edit>(*page, "SearchEdit"));
        Type(keyword);
        Key(13);
    }
    // The request for items sent last answered with the page.
    void AnswerNewestItems(const std::string& json)
    {
        ASSERT_FALSE(connection.sent.empty());
        RefPtr<HTTPRequest> request = connection.sent.back();
        connection.sent.pop_back();
        connection.Answer(*request, RecordingConnection::Sealed(json, "NRV_O_12"));
        Frames(1);
    }
    // The values of the oldest request for items.
    std::string Sent(const std::string& name)
    {
        EXPECT_FALSE(connection.sent.empty());
        return connection.sent.empty() ? std::string() : RecordingConnection::Arg(*connection.sent.front(), name);
    }
    VC_Control* Control(const std::string& name) { return ControlOf(*page, name); }
    // The middle of row i of the item list, in window coordinates.
    std::pair<int, int> RowPoint(std::size_t i)
    {
        VC_Control* list = Control("ItemListPanel");
        const InformationEntry& entry = *page->GetEntries()[i];
        const int position = ControlOf<VC_Scrollbar>(*page, "ScrollBar")->GetPosition();
        return { list->GetLeft() + list->GetWidth() / 2, list->GetTop() + entry.y - position + entry.height / 2 };
    }
    std::vector<std::string> Ids()
    {
        std::vector<std::string> ids;
        for (const auto& entry : page->GetEntries())
            ids.push_back(entry->IsMoreRow() ? "more" : entry->itemId);
        return ids;
    }

    InformationUI* page { nullptr };
};

TEST_F(InformationPage, TheFirstCategorysItemsOfItsOwnCategoryThenTheMoreRowWhilePagesAreLeft)
{
    EXPECT_EQ(Pending(), (std::vector<std::string> { "NRV_O_16" }));
    AnswerCategories();
    ASSERT_EQ(page->GetTabs().size(), 3u);
    EXPECT_TRUE(page->GetTabs()[0].selected);
    EXPECT_EQ(page->GetCurrentCategoryId(), "c1");
    EXPECT_EQ(Sent("categoryId"), "c1");
    EXPECT_EQ(Sent("page"), "1");
    EXPECT_EQ(Sent("pageSize"), "20");
    EXPECT_EQ(Sent("searchKeyword"), "");

    // An item of another category in the reply is not listed.
    std::vector<ItemSpec> items = Twenty("a");
    items[3].category = "c2";
    AnswerItems(items, 3);
    std::vector<std::string> ids = Ids();
    ASSERT_EQ(ids.size(), 20u);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "a03"), 0);
    EXPECT_EQ(ids.back(), "more");
    EXPECT_EQ(page->GetEntries().back()->page, 1);
    ASSERT_EQ(page->GetOpenEntry(), page->GetEntries().front().get());
    EXPECT_EQ(ControlOf<VC_Label>(*page, "TitleLabel")->GetCaption(), "標題a00");
    EXPECT_EQ(page->GetOpenEntry()->content, "第一段<br>第二段");
    EXPECT_EQ(page->GetOpenEntry()->date, "2025-03-12");
    EXPECT_FALSE(Control("NoneLabel")->IsVisible());
    Frames(2);
    Save("information_page");

    // The more row asks for the next page once the list is let go; the last page has no more row.
    auto* bar = ControlOf<VC_Scrollbar>(*page, "ScrollBar");
    bar->SetPosition(bar->GetMax());
    const auto more = RowPoint(page->GetEntries().size() - 1);
    Tap(more.first, more.second);
    ASSERT_EQ(Pending(), (std::vector<std::string> { "NRV_O_12" }));
    EXPECT_EQ(Sent("page"), "2");
    AnswerItems(Twenty("b"), 3);
    EXPECT_EQ(Ids().size(), 40u);
    EXPECT_EQ(page->GetEntries().back()->page, 2);
    page->OpenItem(page->GetEntries().back().get());
    Frames(1);
    EXPECT_EQ(Sent("page"), "3");
    AnswerItems({ { "z1" } }, 3);
    ids = Ids();
    EXPECT_EQ(ids.size(), 40u);
    EXPECT_EQ(ids.back(), "z1");
}

TEST_F(InformationPage, AnEmptyPageShowsTheNoneLabelAndAnErrorKeepsTheRows)
{
    AnswerCategories();
    AnswerItems({}, 1);
    EXPECT_TRUE(page->GetEntries().empty());
    EXPECT_TRUE(Control("NoneLabel")->IsVisible());
    EXPECT_EQ(ControlOf<VC_Label>(*page, "TitleLabel")->GetCaption(), "");

    // A refusal shows the box; a kick-out shows nothing here.
    page->SelectGroup(page->GetTab(1));
    AnswerMember("NRV_O_12", R"({"result":"922","message":"x"})");
    Frames(2);
    EXPECT_TRUE(page->GetCreateContext().messageBox && page->GetCreateContext().messageBox->IsVisible());
}

TEST_F(InformationPage, ReselectingTheTabKeepsThePageAnotherTabStartsOverAndADraggedStripSelectsNothing)
{
    AnswerCategories();
    AnswerItems(Twenty("a"), 3);
    page->OpenItem(page->GetEntries().back().get());
    Frames(1);
    AnswerItems(Twenty("b"), 3);
    ControlOf<VC_Scrollbar>(*page, "ScrollBar")->SetPosition(200);

    // The page is cached: the same tab is answered at once, without a request.
    page->SelectGroup(page->GetTab(0));
    EXPECT_TRUE(connection.sent.empty());
    EXPECT_EQ(page->GetPage(), 2);
    Frames(1);
    EXPECT_EQ(ControlOf<VC_Scrollbar>(*page, "ScrollBar")->GetPosition(), 200);

    // A release on the second tab after a drag longer than the threshold selects nothing.
    VC_Control* strip = Control("GroupPanel");
    const InformationGroupItem& second = page->GetTabs()[1];
    const int x = strip->GetLeft() + second.x + second.width / 2;
    const int y = strip->GetTop() + strip->GetHeight() / 2;
    Drag(x - 30, y, 30, 0);
    EXPECT_EQ(page->GetCurrentCategoryId(), "c1");
    EXPECT_TRUE(connection.sent.empty());

    Tap(x, y);
    EXPECT_EQ(page->GetCurrentCategoryId(), "c2");
    EXPECT_EQ(page->GetPage(), 1);
    EXPECT_EQ(ControlOf<VC_Scrollbar>(*page, "ScrollBar")->GetPosition(), 0);
    EXPECT_EQ(Sent("categoryId"), "c2");
    EXPECT_EQ(Sent("page"), "1");
}

// Another tab lists none of the tab before's items, nor keeps one of them open, while its own are
// on their way or were refused.
TEST_F(InformationPage, AnotherTabShowsNoneOfTheTabBeforesItemsWhileItsOwnAreOnTheirWay)
{
    AnswerCategories();
    AnswerItems(Twenty("a"), 3);
    ASSERT_NE(page->GetOpenEntry(), nullptr);
    page->SelectGroup(page->GetTab(1));
    EXPECT_EQ(page->GetCurrentCategoryId(), "c2");
    EXPECT_TRUE(page->GetEntries().empty()) << "the first tab's items under the second";
    EXPECT_EQ(page->GetOpenEntry(), nullptr);
    EXPECT_EQ(ControlOf<VC_Label>(*page, "TitleLabel")->GetCaption(), "");
    AnswerMember("NRV_O_12", R"({"result":"922","message":"x"})");
    Frames(2);
    EXPECT_TRUE(page->GetEntries().empty()) << "after a refusal";
    // The tab's own items, once they come.
    page->SelectGroup(page->GetTab(1));
    AnswerItems(Twenty("b", "c2"), 1);
    ASSERT_EQ(Ids().size(), 20u);
    EXPECT_EQ(Ids().front(), "b00");
}

// The daily reset empties the hub's categories under a page kept open: a tab, a search or the more
// row chosen then asks for the categories again and goes on with the category chosen.
TEST_F(InformationPage, APageKeptThroughTheDailyResetAsksForTheCategoriesOfATabChosenThen)
{
    AnswerCategories();
    AnswerItems(Twenty("a"), 3);
    hub().mediaCategoryList.Clear();
    Post(EventDailyReset);
    Frames(1);
    ASSERT_TRUE(connection.sent.empty());
    page->SelectGroup(page->GetTab(1));
    Frames(1);
    ASSERT_EQ(Pending(), (std::vector<std::string> { "NRV_O_16" })) << "the categories asked for again";
    AnswerCategories();
    EXPECT_EQ(page->GetCurrentCategoryId(), "c2");
    ASSERT_EQ(Pending(), (std::vector<std::string> { "NRV_O_12" }));
    EXPECT_EQ(Sent("categoryId"), "c2");
    AnswerItems(Twenty("b", "c2"), 1);
    EXPECT_EQ(Ids().front(), "b00");
}

TEST_F(InformationPage, TheSameSearchTwiceSendsOnceAndAnEmptyOneSendsAnEmptyKeyword)
{
    AnswerCategories();
    AnswerItems(Twenty("a"), 3);
    SearchFor("航運");
    ASSERT_EQ(Pending(), (std::vector<std::string> { "NRV_O_12" }));
    EXPECT_EQ(Sent("searchKeyword"), "航運");
    EXPECT_EQ(Sent("page"), "1");
    AnswerItems({ { "s1" } }, 1);
    EXPECT_EQ(Ids(), (std::vector<std::string> { "s1" }));

    page->Search();
    EXPECT_TRUE(connection.sent.empty());

    // Pressing the field empties it.
    auto* edit = ControlOf<VC_Edit>(*page, "SearchEdit");
    Click(edit);
    EXPECT_EQ(edit->GetText(), "");
    Click(Control("SearchButton"));
    EXPECT_EQ(Sent("searchKeyword"), "");
}

// A search while the category's first page is still asked for a second time (as the page and the
// main frame both do when the categories arrive): true when the search's reply comes first.
class InformationSearchReplies : public InformationPage, public ::testing::WithParamInterface<bool> {
};

TEST_P(InformationSearchReplies, ListOnlyTheSearchsOwnItemsWhateverReplyComesFirst)
{
    const bool searchFirst = GetParam();
    AnswerCategories();
    page->SelectGroup(page->GetTab(0));
    ASSERT_EQ(Pending(), (std::vector<std::string> { "NRV_O_12", "NRV_O_12" }));
    AnswerItems(Twenty("a"), 3);
    ASSERT_EQ(Ids().size(), 21u);

    SearchFor("30");
    ASSERT_EQ(Pending(), (std::vector<std::string> { "NRV_O_12", "NRV_O_12" }));
    const std::string late = Page(Twenty("a"), 3);
    const std::string found = Page({ { "s1" }, { "s2" } }, 1);
    const std::vector<std::string> searched { "s1", "s2" };
    if (searchFirst) {
        AnswerNewestItems(found);
        ASSERT_EQ(Ids(), searched);
        page->OpenItem(page->GetEntries()[1].get());
        AnswerMember("NRV_O_12", late);
        Frames(1);
        EXPECT_EQ(page->GetOpenEntry(), page->GetEntries()[1].get()) << "the late reply opens nothing";
    } else {
        AnswerMember("NRV_O_12", late);
        Frames(1);
        EXPECT_EQ(Ids().size(), 21u) << "the rows stay until the search's reply";
        EXPECT_FALSE(Control("NoneLabel")->IsVisible());
        AnswerItems({ { "s1" }, { "s2" } }, 1);
        ASSERT_EQ(page->GetOpenEntry(), page->GetEntries()[0].get());
    }
    EXPECT_EQ(Ids(), searched);
    EXPECT_EQ(hub().mediaCategoryList.FindByKey("c1")->loadedPage, 1);
}

INSTANTIATE_TEST_SUITE_P(Order, InformationSearchReplies, ::testing::Values(false, true),
    [](const ::testing::TestParamInfo<bool>& info) { return std::string(info.param ? "SearchFirst" : "LateCategoryPageFirst"); });

TEST_F(InformationPage, AListingTheMainFrameStartsOverForAnotherKeywordIsAskedForAgain)
{
    AnswerCategories();
    AnswerItems(Twenty("a"), 3);
    SearchFor("30");
    // The main frame asks for the first category's newest items meanwhile: the search's reply is no
    // longer the listing's, so the page asks for its keyword again.
    ASSERT_TRUE(hub().RequestMediaList("c1", 1, 20, "", "MainFrameUI", false));
    AnswerMember("NRV_O_12", Page({ { "s1" } }, 2));
    Frames(1);
    ASSERT_EQ(Pending(), (std::vector<std::string> { "NRV_O_12", "NRV_O_12" }));
    EXPECT_EQ(RecordingConnection::Arg(*connection.sent.back(), "searchKeyword"), "30");
    EXPECT_EQ(RecordingConnection::Arg(*connection.sent.back(), "page"), "1");
    AnswerItems(Twenty("a"), 3);
    EXPECT_EQ(Ids().size(), 21u);
    AnswerItems({ { "s1" } }, 2);
    EXPECT_EQ(Ids(), (std::vector<std::string> { "s1", "more" }));

    // Replaced again while the page shows its rows, which stay; its next page then starts the
    // search's listing from the first.
    ASSERT_TRUE(hub().RequestMediaList("c1", 1, 20, "", "MainFrameUI", false));
    AnswerItems(Twenty("a"), 3);
    EXPECT_EQ(Ids(), (std::vector<std::string> { "s1", "more" }));
    page->OpenItem(page->GetEntries().back().get());
    Frames(1);
    EXPECT_EQ(Sent("page"), "1");
    EXPECT_EQ(Sent("searchKeyword"), "30");
    AnswerItems({ { "s1" } }, 2);
    EXPECT_EQ(Ids(), (std::vector<std::string> { "s1", "more" }));
}

TEST_F(InformationPage, ARowOpensOnlyWhenReleasedOnItWithoutADrag)
{
    AnswerCategories();
    AnswerItems(Twenty("a"), 1);
    const auto third = RowPoint(2);
    const auto fourth = RowPoint(3);

    Drag(third.first, third.second, 0, 30);
    EXPECT_EQ(page->GetOpenEntry()->itemId, "a00");
    Frames(30); // the list springs back
    Drag(third.first, third.second, 0, fourth.second - third.second);
    EXPECT_EQ(page->GetOpenEntry()->itemId, "a00");
    Frames(30);
    Tap(third.first, third.second);
    EXPECT_EQ(page->GetOpenEntry()->itemId, "a02");
    EXPECT_TRUE(page->GetOpenEntry()->opened);
    EXPECT_FALSE(page->GetEntries().front()->opened);
}

TEST_F(InformationPage, StockCellsWrapAtTheContentWidthAndOpenTheStockWindowUnlessDragged)
{
    AnswerCategories();
    AnswerItems({ { "a1", "c1", "2330,2317,,9999,2303,2382,2244,2002" } }, 1);
    InformationEntry& entry = *page->GetOpenEntry();
    ASSERT_EQ(entry.stockLinks.size(), 6u) << "the unknown number and the empty piece give no cell";
    EXPECT_EQ(entry.stockLinks[0].caption.substr(0, 5), "2330 ");
    VC_Control* grid = Control("GridPanel");
    VC_Control* cell = Control("StockLinkButton");
    const int cellWidth = cell->GetLeft() + cell->GetWidth() - grid->GetLeft();
    const int cellHeight = cell->GetTop() + cell->GetHeight() - grid->GetTop();
    const int perRow = grid->GetWidth() / cellWidth;
    ASSERT_GT(perRow, 0);
    const int rows = (6 + perRow - 1) / perRow;
    EXPECT_EQ(entry.linkAreaHeight, rows * cellHeight);
    for (std::size_t i = 0; i < entry.stockLinks.size(); ++i) {
        EXPECT_EQ(entry.stockLinks[i].x, static_cast<int>(i % perRow) * cellWidth);
        EXPECT_EQ(entry.stockLinks[i].y, static_cast<int>(i / perRow) * cellHeight);
    }
    Frames(2);
    Save("information_item_links");

    const InformationStockLink& second = entry.stockLinks[1];
    const int x = grid->GetLeft() + second.x + second.width / 2;
    const int y = grid->GetTop() + second.y + second.height / 2;
    Drag(x, y, 0, 20);
    EXPECT_TRUE(platform.detached.empty()) << "a release after a drag in the link band opens nothing";
    Frames(30);
    Tap(x, y);
    ASSERT_EQ(platform.detached.size(), 1u);
    EXPECT_EQ(platform.detached[0].kind, 0);
    EXPECT_EQ(platform.detached[0].name, second.stockNo);

    // Between and after the cells in the band: nothing.
    const InformationStockLink& last = entry.stockLinks.back();
    Tap(grid->GetLeft() + last.x + last.width + 4, grid->GetTop() + last.y + last.height / 2);
    EXPECT_EQ(platform.detached.size(), 1u);

    // Without a known stock the band is one cell high.
    page->SelectGroup(page->GetTab(1));
    AnswerItems({ { "b1", "c2", "" } }, 1);
    EXPECT_EQ(page->GetOpenEntry()->linkAreaHeight, cellHeight);
}

TEST_F(InformationPage, PicturesAreSizedToTheContentWidthWhenTheyArrive)
{
    const std::string wide = "https://127.0.0.1:47443/files/files/media/wide.png";
    const std::string small = "https://127.0.0.1:47443/files/files/media/small.png";
    const std::string inline_ = "https://127.0.0.1:47443/files/files/media/inline.png";
    CachePicture(small, 40, 20);
    AnswerCategories();
    AnswerMember("NRV_O_12",
        R"({"result":"0","totalPage":"1","mediaList":[{"id":"p1","categoryId":"c1","title":"圖","stocks":"2330","image":")"
            + wide + R"(","image1":")" + small + R"(","content":"文字<img src=\")" + inline_ + R"(\">"}]})");
    Frames(1);
    InformationEntry& entry = *page->GetOpenEntry();
    const int available = ControlOf<VC_HTMLViewer>(*page, "ContentViewer")->GetWidth()
        - 2 * ControlOf<VC_HTMLViewer>(*page, "ContentViewer")->GetClientMargin();
    const float scale = CurrentScaleX;

    // The cached one is there at once, at the scaled size; the others are being fetched.
    ASSERT_NE(entry.pictures[1].bitmap, nullptr);
    EXPECT_EQ(entry.pictures[1].width, static_cast<int>(40 * scale));
    EXPECT_EQ(entry.pictures[1].height, static_cast<int>(20 * scale));
    EXPECT_EQ(entry.pictures[0].bitmap, nullptr);
    ASSERT_EQ(Pending().size(), 2u);
    const int textOnly = entry.contentHeight;

    // The item picture wider than the text is narrowed to it, its height rounded.
    ASSERT_EQ(connection.sent.front()->url, inline_);
    connection.sent.push_back(connection.sent.front());
    connection.sent.pop_front();
    AnswerPicture(3000, 1001);
    Frames(1);
    ASSERT_NE(entry.pictures[0].bitmap, nullptr);
    const PictureSize expected = FitPictureSize(3000, 1001, scale, available);
    EXPECT_EQ(entry.pictures[0].width, available);
    EXPECT_EQ(entry.pictures[0].height, expected.height);
    EXPECT_EQ(entry.contentHeight, textOnly + expected.height);
    auto* bar = ControlOf<VC_Scrollbar>(*page, "ScrollBar2");
    EXPECT_EQ(bar->GetPosition(), 0);

    // The content's picture takes the text's place, and the text grows by it.
    AnswerPicture(200, 100);
    Frames(1);
    HtmlItem* picture = nullptr;
    for (HtmlItem* item : entry.document->CollectItems())
        picture = item->type == HtmlItem::TypeImage ? item : picture;
    ASSERT_NE(picture, nullptr);
    EXPECT_NE(picture->image, nullptr);
    EXPECT_EQ(picture->width, static_cast<int>(200 * scale));
    EXPECT_GE(entry.textHeight, picture->height);
    Frames(2);
    Save("information_item_pictures");
}

// A picture that arrives while the trader reads further down the open item leaves the item where
// it was read.
TEST_F(InformationPage, APictureArrivingLeavesTheOpenItemWhereItIsRead)
{
    const std::string picture = "https://127.0.0.1:47443/files/files/media/late.png";
    std::string content;
    for (int i = 0; i < 80; ++i)
        content += "第" + std::to_string(i) + "行\\r\\n";
    AnswerCategories();
    AnswerMember("NRV_O_12",
        R"({"result":"0","totalPage":"1","mediaList":[{"id":"p1","categoryId":"c1","title":"圖","stocks":"2330","image":")"
            + picture + R"(","content":")" + content + R"("}]})");
    Frames(1);
    ASSERT_NE(page->GetOpenEntry(), nullptr);
    auto* bar = ControlOf<VC_Scrollbar>(*page, "ScrollBar2");
    ASSERT_GT(bar->GetMax(), 100) << "a long item";
    bar->SetPosition(100);
    ASSERT_FALSE(connection.sent.empty());
    AnswerPicture(300, 100);
    Frames(2);
    ASSERT_NE(page->GetOpenEntry()->pictures[0].bitmap, nullptr);
    EXPECT_EQ(bar->GetPosition(), 100);
}

TEST_F(InformationPage, AHostedVideoOpensThePlayerPageWithTheLinkAsItsEncodedQuery)
{
    AnswerCategories();
    AnswerItems({}, 1);
    struct Case {
        std::string original;
        std::string opened;
    };
    const Case cases[] = {
        { "https://v.example/live/a.m3u8?x=1&y=2", std::string(kPlayerBase) + "resources/hlsplay.html?https%3A%2F%2Fv.example%2Flive%2Fa.m3u8%3Fx%3D1%26y%3D2" },
        { "https://v.example/a b.mp4", std::string(kPlayerBase) + "resources/videoplay.html?https%3A%2F%2Fv.example%2Fa%20b.mp4" },
        { "javascript:alert(1)//.m3u8", "" },
        { "file:///etc/passwd", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.original);
        platform.web->opened.clear();
        platform.web->Close();
        page->ClearAllCategoryViews();
        page->SelectGroup(page->GetTab(0));
        AnswerMember("NRV_O_12", R"({"result":"0","totalPage":"1","mediaList":[{"id":"v1","categoryId":"c1","title":"影音","originalLink":")"
                + c.original + R"("}]})");
        Frames(1);
        if (c.opened.empty()) {
            EXPECT_TRUE(platform.web->opened.empty());
        } else {
            EXPECT_EQ(platform.web->opened, (std::vector<std::string> { c.opened }));
            const VC_Control* grid = Control("GridPanel");
            EXPECT_EQ(platform.web->bounds, (Rect { grid->GetLeft(), grid->GetTop(), grid->GetLeft() + grid->GetWidth(), grid->GetTop() + grid->GetHeight() }));
        }
        ASSERT_TRUE(page->GetOpenEntry());
        EXPECT_FALSE(page->GetOpenEntry()->laidOut) << "the content is not drawn";
    }
}

TEST_F(InformationPage, AMessageBoxClosesThePlayerPageAndItsClosingOpensItAgain)
{
    AnswerCategories();
    AnswerMember("NRV_O_12", R"({"result":"0","totalPage":"1","mediaList":[{"id":"v1","categoryId":"c1","title":"影音","originalLink":"https://v.example/a.mp4"}]})");
    Frames(1);
    ASSERT_TRUE(platform.web->open);
    Post(EventMessageBoxShown);
    Frames(1);
    EXPECT_FALSE(platform.web->open);
    Post(EventMessageBoxHidden);
    Frames(1);
    EXPECT_TRUE(platform.web->open);
    EXPECT_EQ(platform.web->opened.size(), 2u);

    // A page the player page goes to that names a PDF is not followed: the desktop opens it.
    EXPECT_TRUE(platform.web->Navigate("https://v.example/next.html"));
    EXPECT_FALSE(platform.web->Navigate("https://v.example/Notes.PDF?page=2"));
    Frames(1);
    EXPECT_EQ(platform.documents, (std::vector<std::string> { "https://v.example/Notes.PDF?page=2" }));

    // Hidden, the page drops its open item and closes the web view.
    page->SetVisible(false);
    EXPECT_FALSE(platform.web->open);
    EXPECT_EQ(page->GetOpenEntry(), nullptr);
}

TEST_F(InformationPage, TheVideoBlockPlaysTheMediaLinkWhereverItIsTapped)
{
    AnswerCategories();
    AnswerMember("NRV_O_12", R"({"result":"0","totalPage":"1","mediaList":[{"id":"y1","categoryId":"c1","title":"影片","stocks":"2330","mediaLink":"https://youtu.be/abc_DEF-1"}]})");
    Frames(1);
    InformationEntry& entry = *page->GetOpenEntry();
    ASSERT_TRUE(entry.hasMediaLink);
    EXPECT_EQ(Pending().size(), 1u) << "the thumbnail";
    AnswerPicture(480, 360);
    Frames(1);
    EXPECT_NE(entry.thumbnail, nullptr);
    Frames(1);
    Save("information_video_block");

    VC_Control* grid = Control("GridPanel");
    VC_Control* block = Control("YoutubePanel");
    const int top = block->GetTop() + entry.linkAreaHeight;
    Tap(grid->GetLeft() + grid->GetWidth() - 20, top + block->GetHeight() / 2);
    EXPECT_EQ(platform.web->opened, (std::vector<std::string> { "https://youtu.be/abc_DEF-1" }));
}

TEST_F(InformationPage, TheOpenItemGoesToItsOwnWindowWhichFindsItInTheCachedCategories)
{
    AnswerCategories();
    Click(Control("OpenButton"));
    EXPECT_TRUE(platform.detached.empty()) << "nothing is open";
    AnswerItems(Twenty("a"), 1);
    page->SelectGroup(page->GetTab(1));
    AnswerItems({ { "m2", "c2", "2317" } }, 1);
    Click(Control("OpenButton"));
    ASSERT_EQ(platform.detached.size(), 1u);
    EXPECT_EQ(platform.detached[0].kind, 9);
    EXPECT_EQ(platform.detached[0].name, "m2");

    auto* focus = new InformationFocusUI();
    ASSERT_TRUE(focus->Open(true));
    focus->SetVisible(true);
    focus->SetTarget("m2");
    Frames(1);
    EXPECT_TRUE(focus->GetTarget().empty());
    ASSERT_NE(focus->GetOpenEntry(), nullptr);
    EXPECT_EQ(focus->GetOpenEntry()->itemId, "m2");
    EXPECT_TRUE(focus->GetEntries().empty());
    EXPECT_TRUE(connection.sent.empty()) << "the window asks for nothing";
    // It fills the window from its top-left corner.
    const VC_Control* grid = ControlOf(*focus, "GridPanel");
    EXPECT_GE(grid->GetLeft(), 0);
    EXPECT_LT(grid->GetTop(), 100);
    EXPECT_GT(grid->GetLeft() + grid->GetWidth(), 1280 - 40);
    EXPECT_EQ(grid->GetTop() + grid->GetHeight(), 720);
    // Resized after a move, it lays out again from the window's corner at the new width.
    focus->MoveTo(400, 120);
    context->Resize(1000, 600, true);
    Frames(1);
    EXPECT_EQ(grid->GetTop() + grid->GetHeight(), 600);
    EXPECT_GT(grid->GetLeft() + grid->GetWidth(), 1000 - 40);
    EXPECT_LE(grid->GetLeft() + grid->GetWidth(), 1000);
    page->SetVisible(false);
    Frames(2);
    Save("information_window");

    // An id no category holds changes nothing; of two ids only the later is shown.
    focus->SetTarget("nope");
    Frames(1);
    EXPECT_EQ(focus->GetOpenEntry()->itemId, "m2");
    EXPECT_TRUE(focus->GetTarget().empty());
    focus->SetTarget("a05");
    focus->SetTarget("a07");
    Frames(1);
    EXPECT_EQ(focus->GetOpenEntry()->itemId, "a07");

    // Hidden and shown again it is empty.
    focus->SetVisible(false);
    focus->SetVisible(true);
    Frames(1);
    EXPECT_EQ(focus->GetOpenEntry(), nullptr);
}

// The item's own window shows its pictures once they arrive, as the page does.
TEST_F(InformationPage, TheItemsOwnWindowShowsItsPicturesWhenTheyArrive)
{
    const std::string wide = "https://127.0.0.1:47443/files/files/media/own-window.png";
    AnswerCategories();
    AnswerMember("NRV_O_12",
        R"({"result":"0","totalPage":"1","mediaList":[{"id":"p1","categoryId":"c1","title":"圖","stocks":"2330","image":")"
            + wide + R"(","content":"文字"}]})");
    Frames(1);
    page->SetVisible(false);
    Frames(1);
    auto* focus = new InformationFocusUI();
    ASSERT_TRUE(focus->Open(true));
    focus->SetVisible(true);
    focus->SetTarget("p1");
    Frames(1);
    InformationEntry* entry = focus->GetOpenEntry();
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(entry->pictures[0].bitmap, nullptr) << "still on its way";
    const int textOnly = entry->contentHeight;
    while (!connection.sent.empty())
        AnswerPicture(300, 100);
    Frames(2);
    ASSERT_EQ(focus->GetOpenEntry(), entry);
    EXPECT_NE(entry->pictures[0].bitmap, nullptr);
    EXPECT_GT(entry->contentHeight, textOnly);
}

TEST_F(InformationPage, ProductFourFillsTheFlowButtonsFromTheFirstCategorysStocks)
{
    AnswerCategories();
    AnswerItems({}, 1);
    page->SetVisible(false);
    hub().SelectProduct(4);
    page->SetVisible(true);
    Frames(1);
    EXPECT_TRUE(Control("FlowPanel")->IsVisible());
    EXPECT_TRUE(Control("FlowCloseButton")->IsVisible());
    EXPECT_FALSE(Control("FlowOpenButton")->IsVisible()) << "the close button stands in its place";
    AnswerItems({ { "f1", "c1", "2330,9999,2317" }, { "f2", "c1", "2330,2303" }, { "f3", "c1", "2382,2244,2002" } }, 1);
    // 2330, named by two items, takes one button.
    const std::vector<std::string> expected { "2330", "2317", "2303", "2382", "2244", "2002" };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        auto* button = ControlOf<VC_Button>(*page, "FlowButton" + std::to_string(i));
        EXPECT_EQ(button->GetHint(), expected[i]);
        EXPECT_EQ(button->GetCaption().substr(0, expected[i].size() + 1), expected[i] + " ");
    }
    Frames(2);
    Save("information_flow_panel");
    Click(Control("FlowCloseButton"));
    EXPECT_FALSE(Control("FlowPanel")->IsVisible());
    EXPECT_FALSE(Control("FlowCloseButton")->IsVisible());
    EXPECT_TRUE(Control("FlowOpenButton")->IsVisible());
    Click(Control("FlowOpenButton"));
    EXPECT_TRUE(Control("FlowPanel")->IsVisible());
    EXPECT_FALSE(Control("FlowOpenButton")->IsVisible());

    // Other products never show it.
    page->SetVisible(false);
    hub().SelectProduct(2);
    page->SetVisible(true);
    EXPECT_FALSE(Control("FlowOpenButton")->IsVisible());
    EXPECT_FALSE(Control("FlowPanel")->IsVisible());
}

} // namespace
