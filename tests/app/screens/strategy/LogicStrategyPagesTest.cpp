// The Ostrel strategy and pool pages and the Lumetra strategy and view pages on the headless host:
// the groups of the string table, the strip's taps, the history and today requests on the Taiwan
// clock, the token, the replies that fill the stock list, and the media items of the view page.
#include "tests/app/screens/stock/PageFrameFixture.h"
#include "tests/app/screens/strategy/SentTransactions.h"
#include "tests/app/screens/strategy/StripTaps.h"
#include "tests/support/StringOverrides.h"

#include "data/DataHubEvents.h"
#include "data/MediaRecords.h"
#include "data/StockListRecords.h"
#include "data/StockPreset.h"
#include "Plinth/ui/VC_Button.h"
#include "screens/strategy/PoolPageframeUI.h"
#include "screens/strategy/PowerLMPageframeUI.h"
#include "screens/strategy/PowerLMViewPageframeUI.h"
#include "screens/stock/AnalysisTabLists.h"
#include "screens/strategy/PowerPageframeUI.h"

#include <gtest/gtest.h>

namespace {

class LogicStrategyPages : public PageFrameFixture {
protected:
    void SetUp() override
    {
        PageFrameFixture::SetUp();
        hub().ostrelToken.Set("ostrel-token");
    }

    template <typename Page>
    Page* OpenPage(int product)
    {
        hub().productType = product;
        Page* page = OpenFrame<Page>();
        Frames(10);
        return page;
    }
    std::vector<RefPtr<HTTPRequest>> TakeTx(const std::string& txid) { return senttx::Take(connection.sent, txid); }
    static std::vector<std::string> Codes(const ViewPageframeUI& page) { return striptest::Codes(page); }
    static StrategyGroupItem* Item(const ViewPageframeUI& page, std::size_t index) { return striptest::Item(page, index); }
    static std::vector<std::string> Symbols(ViewStockUI* list)
    {
        std::vector<std::string> symbols;
        for (const auto& row : list->GetRows())
            symbols.push_back(row->symbol);
        return symbols;
    }
};

// ----- the Ostrel pages -----

TEST_F(LogicStrategyPages, CodeClassesByExactCode)
{
    const std::pair<const char*, int> cases[] = { { "S101", 1 }, { "S201", 1 }, { "P101", 0 }, { "P201", 0 },
        { "S1010", -1 }, { "s101", -1 }, { "L01", -1 }, { "", -1 } };
    for (const auto& [code, expected] : cases)
        EXPECT_EQ(PowerPageframeUI::CodeClass(code), expected) << code;
}

TEST_F(LogicStrategyPages, TheStrategyPageListsThreeGroupsPerTabAndKeepsARememberedCodeAcrossTabs)
{
    OverrideTexts("791\tKept\n792\tC02");
    PowerPageframeUI* page = OpenPage<PowerPageframeUI>(0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Codes(*page), (std::vector<std::string> { "C01", "C02", "C03" }));
    EXPECT_EQ(page->GetCurrentGroup()->id, "C01");
    striptest::Tap(page->Strip(), *Item(*page, 1));
    ASSERT_EQ(page->GetCurrentGroup()->id, "C02");
    // The other tab has a group of the remembered code: it stays chosen.
    Click(ControlOf(*page, "FuncButton1"));
    EXPECT_EQ(Codes(*page), (std::vector<std::string> { "C02", "D02", "D03" }));
    EXPECT_EQ(page->GetCurrentGroup(), Item(*page, 0));
    // Back on the first tab the remembered code is still there.
    Click(ControlOf(*page, "FuncButton0"));
    EXPECT_EQ(page->GetCurrentGroup()->id, "C02");
    OverrideTexts("792\tD01");
    Click(ControlOf(*page, "FuncButton1"));
    EXPECT_EQ(page->GetCurrentGroup()->id, "D01") << "no group of the code: the first, whose code is remembered";
    EXPECT_EQ(page->GetRememberedGroupId(), "D01");
}

TEST_F(LogicStrategyPages, ThePoolPageTakesItsGroupCountsFromTheirTexts)
{
    struct Case {
        const char* count;
        std::vector<std::string> codes;
    };
    const Case cases[] = { { "2", { "L01", "L02" } }, { "0", {} }, { "-3", {} }, { "many", {} }, { "3 groups", { "L01", "L02", "L03" } } };
    for (const Case& c : cases) {
        OverrideTexts(std::string("700\t") + c.count);
        PoolPageframeUI* page = OpenPage<PoolPageframeUI>(0);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Codes(*page), c.codes) << c.count;
        EXPECT_EQ(page->GetCurrentGroup() != nullptr, !c.codes.empty()) << c.count;
        page->Close();
        Frames(2);
        frame = nullptr;
    }
}

TEST_F(LogicStrategyPages, AGroupIsAskedForItsHistoryOnceAndThenItsStrategy)
{
    PowerPageframeUI* page = OpenPage<PowerPageframeUI>(0);
    ASSERT_NE(page, nullptr);
    // The first group refreshes: asked 0.1 s after it was chosen, for today outside history mode.
    const auto today = TakeSent("api/logic/today/strategy/C01");
    ASSERT_EQ(today.size(), 1u);
    EXPECT_TRUE(TakeSent("api/logic/history/strategy/").empty());
    // A group without refresh is asked at once for one day, and only once.
    striptest::Tap(page->Strip(), *Item(*page, 2));
    Frames(10);
    const auto once = TakeSent("api/logic/history/strategy/C03");
    ASSERT_EQ(once.size(), 1u);
    EXPECT_NE(once.front()->url.find("days=1"), std::string::npos) << once.front()->url;
    EXPECT_LE(page->GetRefreshCountdown(), 0.0f);
    // The toggle asks again, for five days.
    ControlOf<VC_Button>(*page, "HistoryButton")->SetDown(true);
    page->OnHistoryClick();
    Frames(10);
    const auto five = TakeSent("api/logic/history/strategy/C03");
    ASSERT_EQ(five.size(), 1u);
    EXPECT_NE(five.front()->url.find("days=5"), std::string::npos) << five.front()->url;
    // The first group's reply is of a group left since; the chosen group's asks for the strategy's
    // stocks, whose reply builds the rows.
    Post(EventOstrelStrategyHistoryReady, 0, 0, today.front()->tag);
    Frames(1);
    EXPECT_TRUE(TakeSent("api/logic/strategy/").empty());
    Post(EventOstrelStrategyHistoryReady, 0, 0, once.front()->tag);
    Frames(1);
    EXPECT_EQ(TakeSent("api/logic/strategy/C03").size(), 1u);
    Post(EventOstrelStrategyReady, 0, 0, PageTag());
    Frames(1);
    EXPECT_EQ(TakeSent("api/logic/highLow/match").size(), 0u) << "no rows, no match";
}

struct RefreshCase {
    const char* name;
    int hour, minute;
    bool tradingDay;
    bool rearmed;
};

class OstrelRefresh : public LogicStrategyPages, public ::testing::WithParamInterface<RefreshCase> { };

TEST_P(OstrelRefresh, ARefreshingGroupIsAskedEveryMinuteOnlyInTheSession)
{
    const RefreshCase& c = GetParam();
    TaiwanClock::Freeze(TaiwanMoment(c.hour, c.minute));
    hub().isTradingDay.Set(c.tradingDay);
    PowerPageframeUI* page = OpenPage<PowerPageframeUI>(0);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(Item(*page, 0)->autoRefresh);
    EXPECT_EQ(TakeSent("api/logic/today/strategy/C01").size(), 1u) << c.name;
    if (c.rearmed)
        EXPECT_NEAR(page->GetRefreshCountdown(), 60.0f, 0.5f) << c.name;
    else
        EXPECT_LE(page->GetRefreshCountdown(), 0.0f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Windows, OstrelRefresh,
    ::testing::Values(RefreshCase { "at0900", 9, 0, true, true }, RefreshCase { "at1330", 13, 30, true, true },
        RefreshCase { "at1331", 13, 31, true, false }, RefreshCase { "at0859", 8, 59, true, true },
        RefreshCase { "holiday", 10, 0, false, false }),
    [](const auto& info) { return std::string(info.param.name); });

// The refreshing group's list comes again every minute: it stays where the trader scrolled it; the
// history toggle's list of five days starts at its top.
TEST_F(LogicStrategyPages, ARefreshingGroupsListKeepsThePlaceScrolledTo)
{
    PowerPageframeUI* page = OpenPage<PowerPageframeUI>(0);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(Item(*page, 0)->autoRefresh);
    hub().signalHistoryList.Clear();
    PresetDB::Cursor cursor;
    int listed = 0;
    for (BasePreset* record = GetStockTable().FindFirstFrom(nullptr, 0, cursor); record && listed < 40;
         record = GetStockTable().FindNextFrom(cursor)) {
        auto* stock = dynamic_cast<StockPreset*>(record);
        if (!stock || stock->IsListed < 1 || stock->IsListed > 2)
            continue;
        auto* row = new GameCenter::StrategyHistory;
        row->key = "20250312093000" + stock->StockNo;
        row->symbol = stock->StockNo;
        row->current_match = true;
        hub().signalHistoryList.PushBack(row);
        auto* pick = new GameCenter::StrategyStock();
        pick->symbol = stock->StockNo;
        pick->datetime = "20250312";
        hub().strategyStockList.PushBack(pick);
        ++listed;
    }
    const auto answer = [&] {
        Post(EventOstrelStrategyHistoryReady, 0, 0, PageTag());
        Frames(1);
        Post(EventOstrelStrategyReady, 0, 0, PageTag());
        Frames(2);
    };
    answer();
    ViewStockUI* list = page->GetStockList();
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->GetRows().size(), 30u);
    const int place = list->GetRows()[25]->top;
    ASSERT_GT(place, 0);
    list->SetScrollOffset(place);
    connection.sent.clear();
    Frames(61, 1000);
    ASSERT_EQ(TakeSent("api/logic/today/strategy/C01").size(), 1u) << "the minute's refresh";
    answer();
    EXPECT_EQ(list->GetScrollOffset(), place) << "the refreshed list jumped";

    ControlOf<VC_Button>(*page, "HistoryButton")->SetDown(true);
    page->OnHistoryClick();
    Frames(2);
    answer();
    EXPECT_EQ(list->GetScrollOffset(), 0) << "the five days' list starts at its top";
}

TEST_F(LogicStrategyPages, WithoutATokenOnlyTheTokenIsAskedForAndItsReplyReentersThePage)
{
    hub().ostrelToken.Set("");
    PowerPageframeUI* page = OpenPage<PowerPageframeUI>(0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(TakeSent("ostrelApi/auth").size(), 1u);
    EXPECT_TRUE(TakeSent("api/logic/").empty());
    hub().ostrelToken.Set("ostrel-token");
    Post(EventOstrelTokenReady, 0, 0);
    Frames(10);
    EXPECT_EQ(TakeSent("api/logic/today/strategy/C01").size(), 1u);
    // An expired token asks for a new one.
    Post(EventOstrelStrategyHistoryReady, 401, 0, PageTag());
    Frames(1);
    EXPECT_EQ(TakeSent("ostrelApi/auth").size(), 1u);
    EXPECT_TRUE(TakeSent("api/logic/strategy/").empty());
}

TEST_F(LogicStrategyPages, AReplyOfAGroupLeftSinceIsNotApplied)
{
    PowerPageframeUI* page = OpenPage<PowerPageframeUI>(0);
    ASSERT_NE(page, nullptr);
    const std::string first = PageTag();
    connection.sent.clear();
    striptest::Tap(page->Strip(), *Item(*page, 2));
    Frames(10);
    ASSERT_EQ(TakeSent("api/logic/history/strategy/C03").size(), 1u);
    // The reply of the first group's request comes first: it asks for nothing.
    Post(EventOstrelStrategyHistoryReady, 0, 0, first);
    Frames(1);
    EXPECT_TRUE(TakeSent("api/logic/strategy/").empty());
    Post(EventOstrelStrategyHistoryReady, 0, 0, PageTag());
    Frames(1);
    EXPECT_EQ(TakeSent("api/logic/strategy/C03").size(), 1u);
}

TEST_F(LogicStrategyPages, ATapOnTheCurrentGroupOrAfterADragAsksNothing)
{
    PowerPageframeUI* page = OpenPage<PowerPageframeUI>(0);
    ASSERT_NE(page, nullptr);
    connection.sent.clear();
    striptest::Tap(page->Strip(), *Item(*page, 0));
    Frames(10);
    EXPECT_TRUE(TakeSent("api/logic/").empty());
    GroupStrip& strip = page->Strip();
    const StrategyGroupItem& third = *Item(*page, 2);
    const int x = third.stripX + third.stripWidth / 2 - strip.ScrollPosition();
    strip.Down(x, 10);
    strip.Move(x + DragThresholdY + 30, 10);
    strip.Move(x, 10);
    strip.Up(x, 10);
    Frames(10);
    EXPECT_EQ(page->GetCurrentGroup(), Item(*page, 0));
    EXPECT_TRUE(TakeSent("api/logic/").empty());
}

// ----- the Lumetra pages -----

// A new Ostrel token enters the page again only when the page waited for it: one another screen
// asked for (the stock list's high-low match) leaves the group's rows and the stock picked in them.
TEST_F(LogicStrategyPages, OnlyATokenThePageWaitedForEntersItAgain)
{
    PowerPageframeUI* page = OpenPage<PowerPageframeUI>(0);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(TakeSent("api/logic/today/strategy/C01").size(), 1u);
    connection.sent.clear();
    Post(EventOstrelTokenReady, 0, 0);
    Frames(10);
    EXPECT_TRUE(TakeSent("api/logic/").empty()) << "another screen's token";
    Post(EventOstrelStrategyHistoryReady, 401, 0, PageTag());
    Frames(1);
    ASSERT_EQ(TakeSent("ostrelApi/auth").size(), 1u);
    Post(EventOstrelTokenReady, 0, 0);
    Frames(10);
    EXPECT_EQ(TakeSent("api/logic/today/strategy/C01").size(), 1u) << "the token the page asked for";

    // A group the hub could not ask for without a token asks for one, and goes with it.
    hub().ostrelToken.Set("");
    striptest::Tap(page->Strip(), *Item(*page, 2));
    Frames(10);
    EXPECT_TRUE(TakeSent("api/logic/").empty());
    EXPECT_EQ(TakeSent("ostrelApi/auth").size(), 1u);
    hub().ostrelToken.Set("ostrel-token");
    Post(EventOstrelTokenReady, 0, 0);
    Frames(10);
    EXPECT_EQ(TakeSent("api/logic/history/strategy/C03").size(), 1u);
}

// A Lumetra group refused for its token is asked again once the new token comes, instead of the
// list staying on its loading notice until the group is chosen again.
TEST_F(LogicStrategyPages, TheLumetraGroupRefusedForItsTokenIsAskedAgainWithTheNewOne)
{
    PowerLMPageframeUI* page = OpenPage<PowerLMPageframeUI>(4);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(TakeTx("LM_O_01").size(), 1u);
    Post(EventLumetraStocksReady, 401, 0, PageTag());
    Frames(2);
    EXPECT_EQ(TakeSent("ostrelApi/auth").size(), 1u);
    EXPECT_TRUE(TakeTx("LM_O_01").empty());
    Post(EventOstrelTokenReady, 0, 0);
    Frames(2);
    EXPECT_EQ(TakeTx("LM_O_01").size(), 1u) << "asked again with the new token";
    Post(EventOstrelTokenReady, 0, 0);
    Frames(2);
    EXPECT_TRUE(TakeTx("LM_O_01").empty()) << "once";
}

TEST_F(LogicStrategyPages, TheLumetraPageAsksAGroupOnceAndListsItsStocksInReplyOrder)
{
    PowerLMPageframeUI* page = OpenPage<PowerLMPageframeUI>(4);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Codes(*page).size(), 6u);
    EXPECT_FALSE(ControlOf(*page, "HistoryButton")->IsVisible());
    EXPECT_EQ(TakeTx("LM_O_01").size(), 1u);
    Frames(10);
    EXPECT_TRUE(TakeSent("LumetraApi").empty());
    Post(EventLumetraStocksReady, 0, 0, PageTag(), "2317,2330,2317");
    Frames(2);
    EXPECT_EQ(Symbols(List()), (std::vector<std::string> { "2317", "2330" })) << "a stock listed once";
    Click(ControlOf(*page, "FuncButton1"));
    EXPECT_EQ(Codes(*page).size(), 3u);
    Frames(2);
    EXPECT_EQ(TakeTx("LM_O_07").size(), 1u);
    // An empty reply empties the list.
    Post(EventLumetraStocksReady, 0, 0, PageTag(), "");
    Frames(2);
    EXPECT_TRUE(List()->GetRows().empty());
}

class LumetraView : public LogicStrategyPages {
protected:
    GameCenter::InformationCategory* AddCategory(const std::string& id, bool common, std::vector<std::string> stocks,
        int loadedPage)
    {
        auto* category = new GameCenter::InformationCategory;
        category->id = id;
        category->commonFlag = common;
        category->loadedPage = loadedPage;
        for (std::string& text : stocks) {
            auto* view = new GameCenter::InformationView;
            view->stocks = std::move(text);
            category->views.PushBack(view);
        }
        hub().mediaCategoryList.PushBack(category);
        return category;
    }
};

TEST_F(LumetraView, TheItemsNameTheirStocksInOrderAsOftenAsTheyAreNamed)
{
    struct Case {
        std::vector<std::string> items;
        std::vector<std::string> symbols;
    };
    const Case cases[] = { { { "2330,2317", "2317" }, { "2330", "2317", "2317" } }, { { ",2330,," }, { "2330" } },
        { {}, {} } };
    for (const Case& c : cases) {
        hub().mediaCategoryList.Clear();
        EXPECT_EQ(PowerLMViewPageframeUI::MediaItemStocks(*AddCategory("2", false, c.items, 1)), c.symbols);
    }
}

TEST_F(LumetraView, EveryTabOfTheEditionStandsWholeInTheStripAtEverySize)
{
    PowerLMViewPageframeUI* page = OpenPage<PowerLMViewPageframeUI>(4);
    ASSERT_NE(page, nullptr);
    const auto buttonOf = [page](const std::string& className) -> VC_Button* {
        for (const auto& entry : page->GetTabEntries()) {
            if (entry.className == className)
                return entry.button;
        }
        return nullptr;
    };
    const std::vector<std::string> tabs = AnalysisTabClasses(4, AnalysisStockKind::Standard);
    ASSERT_EQ(tabs.back(), "AnalyseSupervisorUI");
    for (const auto& [width, height] : { std::pair { 1280, 720 }, std::pair { 2560, 1440 }, std::pair { 1920, 1080 } }) {
        context->Resize(width, height, true);
        Frames(2);
        const int pageRight = ControlOf(*page, "BgPanel")->GetLeft() + ControlOf(*page, "BgPanel")->GetWidth();
        // Side by side from the first tab to the page's right edge, none hidden, none cut.
        int right = -1;
        for (const std::string& className : tabs) {
            VC_Button* button = buttonOf(className);
            ASSERT_NE(button, nullptr) << className;
            EXPECT_TRUE(button->IsVisible()) << className << " at " << width;
            if (right >= 0) {
                EXPECT_EQ(button->GetLeft(), right) << className << " at " << width;
            }
            right = button->GetLeft() + button->GetWidth();
        }
        EXPECT_EQ(right, pageRight) << width;
        // The strip's handler (the window's clicks on it are the road walk's).
        page->SelectAnalysisTab(buttonOf("AnalyseSupervisorUI"));
        EXPECT_TRUE(buttonOf("AnalyseSupervisorUI")->IsDown()) << width;
        EXPECT_EQ(page->GetTabEntries()[static_cast<std::size_t>(page->GetCurrentTabIndex())].className, "AnalyseSupervisorUI");
        page->SelectAnalysisTab(buttonOf(tabs.front()));
        EXPECT_TRUE(buttonOf(tabs.front())->IsDown()) << width;
    }
}

TEST_F(LumetraView, TheFirstCategoryThatIsNotCommonFillsTheList)
{
    AddCategory("1", true, { "2370" }, 1);
    AddCategory("2", false, { "2330,2317", "2317" }, 1);
    AddCategory("3", false, { "7332" }, 1);
    PowerLMViewPageframeUI* page = OpenPage<PowerLMViewPageframeUI>(4);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Symbols(List()), (std::vector<std::string> { "2330", "2317" })) << "the list keeps a stock once";
    EXPECT_TRUE(TakeTx("NRV_O_12").empty()) << "the hub had the items";
}

TEST_F(LumetraView, ACategoryWithoutItemsIsAskedOnceForItsFirstPageThenShowsAnEmptyList)
{
    GameCenter::InformationCategory* empty = AddCategory("2", false, {}, 0);
    PowerLMViewPageframeUI* page = OpenPage<PowerLMViewPageframeUI>(4);
    ASSERT_NE(page, nullptr);
    const auto asked = TakeTx("NRV_O_12");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(senttx::Param(*asked[0], "categoryId"), "2");
    EXPECT_EQ(senttx::Param(*asked[0], "page"), "1");
    EXPECT_EQ(senttx::Param(*asked[0], "pageSize"), "20");
    // The first page came back without items: the hub answers a second ask at once, so none goes.
    empty->loadedPage = 1;
    Post(EventMediaListReady, 0, 0);
    Frames(5);
    EXPECT_TRUE(TakeTx("NRV_O_12").empty());
    EXPECT_TRUE(List()->GetRows().empty());
}

TEST_F(LumetraView, WithoutCategoriesThePageAsksForThemAndEveryCommonCategoryGivesAnEmptyList)
{
    PowerLMViewPageframeUI* page = OpenPage<PowerLMViewPageframeUI>(4);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(TakeTx("NRV_O_16").size(), 1u);
    AddCategory("1", true, { "2330" }, 1);
    Post(EventMediaCategoriesReady, 0, 0);
    Frames(2);
    EXPECT_TRUE(List()->GetRows().empty());
    EXPECT_TRUE(TakeTx("NRV_O_12").empty());
}

// The page's group tabs show their whole names or wait, past the strip's edge, until it is scrolled
// to them, at the smallest and the largest window: no tab reads "主力…".
TEST_F(LogicStrategyPages, TheGroupTabsShowWholeNamesAtTheSmallestAndLargestWindow)
{
    for (const auto& [width, height] : { std::pair { 1280, 720 }, std::pair { 2560, 1440 } }) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Host(width, height);
        PowerLMPageframeUI* page = OpenPage<PowerLMPageframeUI>(4);
        ASSERT_NE(page, nullptr);
        ASSERT_GE(page->GetGroupItems().size(), 4u);
        const screencheck::Record record = screentest::CheckedFrame(*context, UserFolder() + "check.txt", [&] { Frames(1); });
        EXPECT_EQ(striptest::BandFindings(record, "PowerLMPageframeUI"), "");
        const std::vector<std::string> tabs = striptest::ShownTabs(record, "PowerLMPageframeUI");
        ASSERT_GE(tabs.size(), 3u);
        for (std::size_t k = 0; k < tabs.size(); ++k)
            EXPECT_EQ(tabs[k], Item(*page, k)->displayName);
    }
}

// The groups past the strip's edge are within reach: its end says more lies beyond it and the
// wheel over the strip or a tap on that mark brings each of them in, at the smallest and the largest
// window.
TEST_F(LogicStrategyPages, EveryGroupIsBroughtIntoTheStripByTheWheelOrItsEndMark)
{
    for (const auto& [width, height] : { std::pair { 1280, 720 }, std::pair { 2560, 1440 } }) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Host(width, height);
        PowerLMPageframeUI* page = OpenPage<PowerLMPageframeUI>(4);
        ASSERT_NE(page, nullptr);
        striptest::ExpectEveryGroupWithinReach(*context, *page, "PowerLMPageframeUI", UserFolder() + "check.txt", [this] { Frames(1); });
    }
}

} // namespace
