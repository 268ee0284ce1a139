// The main frame on the headless host: the menu of each product, page switching by menu, class,
// stock and industry, the back history with its return targets, the content area under the bars,
// logout and kick-out, the product list, the reference lists, and the topic feeds' parsers.
#include "tests/app/screens/ServiceMarkupTexts.h"
#include "tests/app/screens/ScreenCheckedFrame.h"
#include "tests/app/screens/ScreenFixture.h"

#include "tests/app/data/UiMessageRecorder.h"

#include "data/ConvertibleBondRecords.h"
#include "data/DataHubEvents.h"
#include "data/MarketListRecords.h"
#include "data/MediaRecords.h"
#include "Plinth/ui/AttachedHScrollBar.h"
#include "Plinth/ui/AttachedVScrollBar.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/frame/EditPhotoUI.h"
#include "Plinth/ui/Desktop.h"
#include "Plinth/ui/UIManager.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/frame/MainUI.h"
#include "screens/groups/AddStockUI.h"
#include "screens/groups/SearchUI.h"
#include "screens/industry/IndustryPageframeUI.h"
#include "screens/kline/ViewDetailUI.h"
#include "screens/kline/ViewTechUI.h"
#include "screens/login/LoginUI.h"
#include "screens/login/ReloginUI.h"
#include "screens/market/MarketPageframeUI.h"
#include "screens/market/MarketUI.h"
#include "screens/stock/ViewPageframeUI.h"
#include "screens/stock/ViewStockUI.h"
#include "shell/ColorText.h"
#include "shell/Configuration.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "stream/DravelStock.h"
#include "stream/StreamText.h"
#include "stream/SubscriptionHub.h"
#include "ui/DrawPrimitives.h"
#include "ui/ScreenEvents.h"
#include "ui/StockInfo.h"

#include "Plinth/base/TaiwanClock.h"

#include <algorithm>

namespace {

// Fixture for every test below: a logged-in user on product 2 with the main frame open on its main
// page and no menu button highlighted. The helpers read and drive the frame through its public
// calls, so a test states which page class is current and which buttons are shown instead of
// comparing pixels.
class MainFrame : public ScreenFixture {
protected:
    // The base set-up has to run first, because the hub and the window the frame opens in come
    // from it. Product and login state are set before the frame is constructed, so it opens with
    // the menu of product 2. The fatal assertion stops a test whose frame did not open: googletest
    // skips the body after a fatal failure here.
    void SetUp() override
    {
        ScreenFixture::SetUp();
        hub().SelectProduct(2);
        // State 3 is what the tests below read as logged in, and 0 is what they expect after a
        // logout or kick-out.
        hub().loginState.Set(3);
        frame = new MainFrameUI();
        ASSERT_TRUE(frame->Open(true));
        frame->SetStyle(UI::StyleStayOnTop, true);
        Frames(2);
    }
    void TearDown() override
    {
        // Some tests freeze the clock, which is shared by the whole process. The reset stands here
        // and not at the end of those tests because a failed ASSERT leaves the test body early,
        // while TearDown still runs; otherwise later tests would run at the frozen time.
        TaiwanClock::UseSystemClock();
        ScreenFixture::TearDown();
    }

    // Without a page this gives an empty string, so a comparison with a class name fails with a
    // readable message instead of dereferencing null.
    std::string Current()
    {
        CustomUI* page = frame->GetCurrentPage();
        return page ? page->GetClassName() : std::string();
    }
    VC_Button* Menu(int index) { return frame->GetMenuButton(index); }
    // Calls the frame's selection directly instead of sending a mouse click, so the result does
    // not depend on what lies above the button. The one frame afterwards lets the new page run
    // once before a test looks at it.
    void Select(int index)
    {
        frame->SelectMenuButton(Menu(index));
        Frames(1);
    }
    // The menu buttons shown, left to right.
    std::vector<int> ShownMenu()
    {
        // Pairs of left edge and index: sorting them orders the buttons by position, with the
        // index deciding between equal edges. The result therefore shows the arrangement, not the
        // numbering; product 4, for instance, gives 20, 22, 21.
        std::vector<std::pair<int, int>> shown;
        for (int i = 0; i < MainFrameUI::kMenuButtonCount; ++i) {
            if (Menu(i)->IsVisible())
                shown.push_back({ Menu(i)->GetLeft(), i });
        }
        std::sort(shown.begin(), shown.end());
        std::vector<int> order;
        for (const auto& [left, index] : shown)
            order.push_back(index);
        return order;
    }
    // The box belongs to the frame's create context and can be asked whether it is visible before
    // anything has been shown in it. It goes through the frame, so use it only while the frame is
    // still open.
    CMessageBoxUI& Box() { return *dynamic_cast<CMessageBoxUI*>(frame->GetCreateContext().messageBox); }
    CustomUI* IndexBar() { return frame->GetIndexBar(); }

    // Not deleted by the fixture. A logout or a change of product closes the frame, and from then
    // on this pointer must not be followed; such tests look for the frame with Find instead.
    MainFrameUI* frame { nullptr };
};

TEST_F(MainFrame, OpensOnTheMainPageWithTheProductsMenuAndTheChartPalette)
{
    EXPECT_EQ(GetMainFrame(), frame);
    EXPECT_EQ(Current(), "MainUI");
    // -1 means that no menu button is highlighted: the main page comes up without one.
    EXPECT_EQ(frame->GetCurrentMenuIndex(), -1);
    EXPECT_EQ(frame->GetPageTable().size(), 47u);
    EXPECT_EQ(ShownMenu(), (std::vector<int> { 0, 1, 2, 3, 4, 13, 14, 29, 30, 31, 32, 33, 34 }));
    // Each button starts where the one before it ends; the search button follows the settings.
    EXPECT_EQ(Menu(1)->GetLeft(), Menu(0)->GetLeft() + Menu(0)->GetWidth());
    // Buttons 5 to 12 belong to other products. That 13 begins exactly where 4 ends shows that
    // hidden buttons take up no width.
    EXPECT_EQ(Menu(13)->GetLeft(), Menu(4)->GetLeft() + Menu(4)->GetWidth());
    VC_Control* search = frame->GetNamedControl("SearchButton");
    // The search button keeps a gap of half its own width after the last menu button. With a width
    // of 40 it would start 20 to the right of button 34's end.
    EXPECT_EQ(search->GetLeft(), Menu(34)->GetLeft() + Menu(34)->GetWidth() + search->GetWidth() / 2);
    // Palette entry i is the colour text with string number 7001 + i, so entry 0 comes from 7001
    // and entry 3 from 7004. Both sides are packed to integers, which avoids comparing
    // floating-point channels.
    for (int i = 0; i < kChartPaletteSize; ++i)
        EXPECT_EQ(ColorF::ToPackedRGBA(ChartPalette[static_cast<std::size_t>(i)]), ColorF::ToPackedRGBA(ParseColorText(GetString(7001 + i)))) << i;
    // Guards the loop above: if neither the palette nor the texts had been loaded, black would
    // equal black and every comparison would pass.
    EXPECT_NE(ColorF::ToPackedRGBA(ChartPalette[0]), ColorF::ToPackedRGBA(ColorF(0, 0, 0, 1)));
    // The main frame raises its window's input setting from the Desktop's default.
    ASSERT_NE(frame->GetManager()->GetDesktop(), nullptr);
    EXPECT_EQ(frame->GetManager()->GetDesktop()->GetInputTuning(), 20);
}

TEST_F(MainFrame, EachProductArrangesItsOwnMenu)
{
    // The row number is the product number. All rows share 0 to 4 at the start and 31 to 34 at the
    // end; what lies between is the product's own. Button 22 serves both product 4 and product 5,
    // at different places, so its position has to be worked out anew for each product.
    const std::vector<int> menus[] = {
        { 0, 1, 2, 3, 4, 5, 6, 31, 32, 33, 34 },
        { 0, 1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 31, 32, 33, 34 },
        { 0, 1, 2, 3, 4, 13, 14, 29, 30, 31, 32, 33, 34 },
        { 0, 1, 2, 3, 4, 15, 16, 17, 18, 19, 31, 32, 33, 34 },
        { 0, 1, 2, 3, 4, 20, 22, 21, 31, 32, 33, 34 },
        { 0, 1, 2, 3, 4, 23, 24, 25, 22, 31, 32, 33, 34 },
        { 0, 1, 2, 3, 4, 26, 27, 28, 31, 32, 33, 34 },
    };
    for (int product = 0; product < 7; ++product) {
        hub().SelectProduct(product);
        // The same frame goes through all products, so arranging must also hide what the product
        // before had shown. Changing from product 0 to 1, for example, has to take away 5 and 6 as
        // well as bring in 7 to 12.
        frame->ArrangeMenuButtons();
        EXPECT_EQ(ShownMenu(), menus[product]) << "product " << product;
        EXPECT_EQ(ControlOf<VC_Label>(*frame, "TypeLabel")->GetCaption(), std::to_string(product));
    }
    // The menu of product 6 is still up at this point. An empty result therefore means that the
    // old buttons were hidden, not merely that no new ones were added.
    hub().SelectProduct(9);
    frame->ArrangeMenuButtons();
    EXPECT_TRUE(ShownMenu().empty()) << "no menu for an unnamed product";
}

TEST_F(MainFrame, MenuSelectionSwitchesPagesAndTheIndexBarFollows)
{
    Rect before;
    // The baseline, measured while no index bar is showing. The market page must push the top down
    // by exactly the bar's height, and the settings page must bring it back to this value.
    frame->GetContentRect(before, 1);
    Select(1);
    EXPECT_EQ(Current(), "MarketPageframeUI");
    EXPECT_EQ(frame->GetCurrentMenuIndex(), 1);
    EXPECT_TRUE(Menu(1)->IsDown());
    EXPECT_EQ(frame->GetPreviousPageClass(), "MainUI");
    ASSERT_NE(IndexBar(), nullptr);
    EXPECT_TRUE(IndexBar()->IsVisible());
    int barWidth = 0, barHeight = 0;
    IndexBar()->GetClientSize(barWidth, barHeight);
    EXPECT_GT(barHeight, 0);
    Rect with;
    frame->GetContentRect(with, 1);
    EXPECT_EQ(with.top, before.top + barHeight);
    // The page sits under the bar.
    int x = 0, y = 0;
    frame->GetCurrentPage()->GetPosition(x, y);
    EXPECT_EQ(y, with.top);

    // The highlighted button again changes nothing, not even the feeds.
    frame->EnableInfantryFeeds();
    // The feed switched on just before serves as a marker. A real page switch turns the feeds off,
    // as the settings page shows further down, so a feed that is still on proves that selecting
    // the highlighted button did not go through a switch.
    Select(1);
    EXPECT_TRUE(frame->IsFeedEnabled(1));
    // Had the repeated selection counted as a switch, the previous page would now be
    // MarketPageframeUI.
    EXPECT_EQ(frame->GetPreviousPageClass(), "MainUI");

    Select(MainFrameUI::kSettingsMenuButton);
    EXPECT_EQ(Current(), "SettingPageframeUI");
    EXPECT_FALSE(IndexBar()->IsVisible());
    EXPECT_FALSE(frame->IsFeedEnabled(1)) << "a switch turns the feeds off";
    Rect settings;
    frame->GetContentRect(settings, 1);
    EXPECT_EQ(settings.top, before.top);
    Frames(2);
    Save("mainframe_settings_pending");
}

TEST_F(MainFrame, OpeningAStockGoesToTheStockPageFrameWhichOpensItAtOnceWhenOnScreen)
{
    Select(1);
    frame->OpenStock("2330", {}, "半導體業", "上市");
    // No frame has run since the call: the page is switched at once, but the symbol and the
    // industry name wait in the main frame until the page frame enters. These checks have to come
    // before the next Frames call, which lets the page frame take them.
    EXPECT_EQ(Current(), "ViewPageframeUI");
    EXPECT_STREQ(frame->GetPendingSymbol(), "2330");
    EXPECT_STREQ(frame->GetPendingIndustryName(), "半導體業");
    EXPECT_EQ(frame->GetCurrentMenuIndex(), 0);
    // Kept to show later that opening a second stock on the page already on screen leaves the back
    // history as it was.
    const std::string previous = frame->GetPreviousPageClass();
    auto* stockPage = dynamic_cast<ViewPageframeUI*>(frame->GetCurrentPage());
    ASSERT_TRUE(stockPage);
    // The page frame takes the pending stock when it enters.
    Frames(2);
    // Empty means that the pending stock has been handed over. It is cleared on taking, so a later
    // visit to the page does not find an old request.
    EXPECT_STREQ(frame->GetPendingSymbol(), "");
    EXPECT_EQ(stockPage->GetCurrentSymbol(), "2330");

    // On screen already: the page frame opens the stock at once, no switch.
    frame->OpenStock("2317", {}, {}, {});
    EXPECT_EQ(Current(), "ViewPageframeUI");
    // Here the pending symbol is empty without a frame having run, unlike after the first
    // OpenStock: the stock went straight to the page and was never parked.
    EXPECT_STREQ(frame->GetPendingSymbol(), "");
    EXPECT_EQ(stockPage->GetCurrentSymbol(), "2317");
    EXPECT_EQ(frame->GetPreviousPageClass(), previous);

    // An analysis tab asks the page frame for the detail page: the K-line page of the opened stock
    // with the period asked for.
    Post(EventOpenDetailPage, 0, ViewDetailUI::Week);
    // The message carries a period but no symbol, so the detail page's 2317 below can come only
    // from the stock the page frame has open.
    Frames(2);
    ASSERT_EQ(Current(), "ViewDetailUI");
    auto* detail = dynamic_cast<ViewDetailUI*>(frame->GetCurrentPage());
    ASSERT_TRUE(detail);
    ASSERT_TRUE(detail->Quote());
    EXPECT_EQ(detail->Quote()->symbol, "2317");
    EXPECT_EQ(detail->periodIndex, ViewDetailUI::Week);
    EXPECT_TRUE(detail->PeriodButton(ViewDetailUI::Week)->IsDown());
    frame->GoBack(true);
    EXPECT_EQ(Current(), "ViewPageframeUI");

    // The technical page opens the same way and goes back where it came from.
    frame->OpenTechPage("2317", ViewDetailUI::Day, "ViewPageframeUI");
    // The third argument of OpenTechPage names the page to return to. The switch happens inside
    // the call, so no frame is needed before checking.
    ASSERT_EQ(Current(), "ViewTechUI");
    auto* tech = dynamic_cast<ViewTechUI*>(frame->GetCurrentPage());
    ASSERT_TRUE(tech && tech->Quote());
    EXPECT_EQ(tech->Quote()->symbol, "2317");
    EXPECT_TRUE(tech->PeriodButton(ViewDetailUI::Day)->IsDown());
    frame->GoBack(true);
    EXPECT_EQ(Current(), "ViewPageframeUI");

    // From another page, MenuButton0 is selected even though it was the last menu page.
    frame->OpenDetailPage("2317", 0, {});
    EXPECT_EQ(Current(), "ViewDetailUI");
    // Period 0 reads back as Min1. The pointer was taken on the first visit, when the period was
    // Week; that it shows the new period means the frame reuses the page object instead of
    // building another one for each visit.
    EXPECT_EQ(detail->periodIndex, ViewDetailUI::Min1);
    Post(EventOpenStock, 0, 0, "2382");
    Frames(1);
    EXPECT_EQ(Current(), "ViewPageframeUI");
    EXPECT_EQ(stockPage->GetCurrentSymbol(), "2382");
    frame->OpenStock("", {}, {}, {});
    EXPECT_EQ(stockPage->GetCurrentSymbol(), "2382") << "an empty symbol does nothing";

    // A search pick opens the stock number before its name; an entry without a blank opens whole.
    for (const auto& [entry, symbol] : { std::pair { "2303 華豐", "2303" }, std::pair { "00878", "00878" } }) {
        // The text is cut at the first blank, so "2303 華豐" opens 2303. "00878" has no blank and is
        // taken as it stands, leading zeros included, which is why symbols are handled as text and
        // not as numbers.
        frame->OpenSearchEntry(entry);
        EXPECT_EQ(stockPage->GetCurrentSymbol(), symbol) << entry;
    }
}

TEST_F(MainFrame, TheSearchButtonOpensTheSearchWhosePickOpensTheStock)
{
    Select(1);
    frame->OpenStock("2330", {}, {}, {});
    Frames(2);
    auto* stockPage = dynamic_cast<ViewPageframeUI*>(frame->GetCurrentPage());
    ASSERT_TRUE(stockPage);
    Click(frame->GetNamedControl("SearchButton"));
    Frames(2);
    auto* search = Find<SearchUI>();
    ASSERT_NE(search, nullptr);
    ASSERT_TRUE(search->IsVisible());
    // The edit needs the focus before Type, since typed characters go to the focused control.
    Click(ControlOf(*search, "StockEdit"));
    Type("華豐");
    Save("mainframe_search");
    // 13 is the Enter key. The name was typed, not the number, so the 2303 expected below shows
    // that the search resolves names to stock numbers.
    Key(13);
    Frames(2);
    EXPECT_FALSE(search->IsVisible());
    EXPECT_EQ(stockPage->GetCurrentSymbol(), "2303");

    // Cancelled, nothing opens.
    Click(frame->GetNamedControl("SearchButton"));
    Frames(2);
    EXPECT_TRUE(search->IsVisible()) << "opened again right after the pick";
    Post(EventGoBack);
    // Going back closes the search without a pick. The generous number of frames gives a late
    // opening of a stock time to show itself before the symbol is checked.
    Frames(20);
    EXPECT_EQ(stockPage->GetCurrentSymbol(), "2303");
}

TEST_F(MainFrame, SavedGroupsReachTheWatchListPageOnScreenAndItsLinksOpenPages)
{
    // The groups are in the hub before the page is selected, so this first part covers a page that
    // picks them up on entering; the second part covers a change that arrives while the page is on
    // screen.
    hub().LoadStockGroupsFromPoolJson(R"({"pool":[{"name":"A","id":"1","stockList":[{"stock_no":"2330"}],"sort":"1"}]})");
    Select(0);
    Frames(2);
    auto* stockPage = dynamic_cast<ViewPageframeUI*>(frame->GetCurrentPage());
    ASSERT_TRUE(stockPage);
    ASSERT_EQ(stockPage->GetGroupItems().size(), 1u);
    EXPECT_EQ(frame->GetSelectedGroupId(), "1") << "every page frame shows the group picked last";

    // A save by any writer: the hub takes the pool document and the page shows the groups again.
    profile->PoolDocument = R"({"pool":[{ "name":"A", "id":"1", "stockList":[{ "stock_no":"2317", "sort":"1" }], "sort":"1"} ,)"
                            R"({ "name":"B", "id":"2", "stockList":[], "sort":"2"} ]})";
    // The message carries no groups. The hub reads them from the profile's pool document, so the
    // document has to be set before the message is posted.
    Post(EventGroupsChanged);
    Frames(2);
    ASSERT_EQ(stockPage->GetGroupItems().size(), 2u);
    // The new document replaced 2330 by 2317 in group A. The stock that was open is no longer
    // listed, so the page moves on to the group's first one.
    EXPECT_EQ(stockPage->GetCurrentSymbol(), "2317");

    // The information line's industry link opens the stock's industry; a short link nothing.
    stockPage->OnLinkClicked(nullptr, "2");
    // The link text needs both parts around the equals sign. "2" alone is ignored and leaves the
    // page where it is, while "2=1" leads to the industry of the open stock, 2317.
    EXPECT_EQ(Current(), "ViewPageframeUI");
    stockPage->OnLinkClicked(nullptr, "2=1");
    EXPECT_EQ(Current(), "IndustryPageframeUI");
    EXPECT_STREQ(frame->GetPendingSymbol(), "2317");
}

TEST_F(MainFrame, AStockPutIntoAGroupLeavesTheWatchListInItsOrderWithTheSameStockOpen)
{
    // Deliberately not in numerical order: 2303 follows 2317 and 2244 follows 2382. If the list
    // were sorted by number or by which rows have quotes, the comparison at the end would fail.
    const std::vector<std::string> stocks = { "2330", "2317", "2303", "2382", "2244", "3079" };
    std::string codes;
    for (const std::string& stock : stocks)
        codes += (codes.empty() ? "" : ",") + std::string(R"({"stock_no":")") + stock + R"("})";
    hub().LoadStockGroupsFromPoolJson(R"({"pool":[{"name":"A","id":"1","stockList":[)" + codes
        + R"(],"sort":"1"},{"name":"B","id":"2","stockList":[],"sort":"2"}]})");
    Select(0);
    Frames(2);
    auto* stockPage = dynamic_cast<ViewPageframeUI*>(frame->GetCurrentPage());
    ASSERT_TRUE(stockPage);
    // The trader went down the list: the last rows have their quotes, the first have none yet.
    SubscriptionHub& quotes = SubscriptionHub::Instance();
    // SubscriptionHub is a singleton, so the quotes written below would outlive this test. A local
    // object with a destructor clears them on every way out, including the early return of a
    // failed ASSERT.
    struct Forget {
        ~Forget() { SubscriptionHub::Instance().Clear(); }
    } forget;
    for (const char* symbol : { "2382", "2244", "3079" }) {
        DravelStock& record = quotes.GetOrCreateStock(symbol);
        // The record is filled under the hub's lock. The lock ends with each pass of the loop, so
        // it is no longer held when SelectSymbol below makes the page read the quotes.
        CS_AutoLock lock(quotes.Lock());
        record.bullBearRefPx = "110,90,100";
        record.match = "101,3,1500,100,20250312095959,101,101,7";
    }
    stockPage->GetStockList()->SelectSymbol("2244");
    ASSERT_EQ(stockPage->GetCurrentSymbol(), "2244");

    // The plus button's dialog puts the stock into B; the service takes the groups.
    Click(ControlOf(*stockPage, "PlusButton"));
    Frames(2);
    auto* dialog = Find<AddStockUI>();
    ASSERT_TRUE(dialog && dialog->IsVisible());
    // Rows of the dialog follow the order of the groups: row 0 is A, the group on screen, and row
    // 1 is B.
    dialog->ClickRow(1);
    dialog->OnOk();
    // The test plays the service's part here: the dialog has sent its groups, and this message is
    // the answer that lets it close and the page take over the new groups.
    Post(EventStockGroupsSaved, 0, 0);
    Frames(20);
    EXPECT_FALSE(dialog->IsVisible());
    ASSERT_EQ(stockPage->GetGroupItems().size(), 2u);
    // Checks that the save really reached group B. Without it, an unchanged watch list below could
    // simply mean that nothing had been saved.
    EXPECT_EQ(stockPage->GetGroupItems()[1]->stockNumbers, (std::vector<std::string> { "2244" }));
    std::vector<std::string> rows;
    stockPage->GetStockList()->CollectSymbols(rows);
    EXPECT_EQ(rows, stocks) << "the group's order, quoted or not";
    EXPECT_EQ(stockPage->GetCurrentSymbol(), "2244") << "the stock the trader had open";
}

TEST_F(MainFrame, AStockOpenedBySearchStaysOpenWhenItIsPutIntoAGroup)
{
    const std::vector<std::string> stocks = { "2330", "2317", "2303" };
    const std::string pool = R"({"pool":[{ "name":"A", "id":"1", "stockList":[{ "stock_no":"2330", "sort":"1" },)"
                             R"({ "stock_no":"2317", "sort":"2" },{ "stock_no":"2303", "sort":"3" }], "sort":"1"} ,)"
                             R"({ "name":"B", "id":"2", "stockList":[], "sort":"2"} ]})";
    struct Case {
        const char* what;
        int hour;
        int minute;
        std::size_t group; // the dialog's row ticked: 0 the group shown, 1 another
    };
    // The cases cross two times of day with the two target groups, because both the clock and the
    // group decide how the list is rebuilt after a save. The stock must stay open in all four.
    const Case cases[] = {
        { "in session, into another group", 10, 30, 1 },
        { "at night, into another group", 20, 30, 1 },
        { "in session, into the group shown", 10, 30, 0 },
        { "at night, into the group shown", 20, 30, 0 },
    };
    Select(0);
    Frames(2);
    auto* stockPage = dynamic_cast<ViewPageframeUI*>(frame->GetCurrentPage());
    ASSERT_TRUE(stockPage);
    ViewStockUI* list = stockPage->GetStockList();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TaiwanClock::Freeze(TaiwanCalendarSeconds(2025, 3, 12, c.hour, c.minute, 0));
        // Each pass puts 1703 into a group, so the pool is set back first. Otherwise the next pass
        // would start with a list that already holds the stock, and the search would find a row
        // for it.
        profile->PoolDocument = pool;
        Post(EventGroupsChanged);
        Frames(2);
        // A row is selected on purpose before the search. The null row expected after it then
        // shows that the search dropped the old selection, not that there had been none.
        list->SelectSymbol("2317");
        ASSERT_EQ(stockPage->GetCurrentSymbol(), "2317");
        // The search opens a stock the group shown does not list: no row stands for it.
        frame->OpenSearchEntry("1703 晶能");
        ASSERT_EQ(stockPage->GetCurrentSymbol(), "1703");
        ASSERT_EQ(list->FindSelectedRow(), nullptr);

        Click(ControlOf(*stockPage, "PlusButton"));
        Frames(2);
        auto* dialog = Find<AddStockUI>();
        ASSERT_TRUE(dialog && dialog->IsVisible());
        dialog->ClickRow(c.group);
        dialog->OnOk();
        Post(EventStockGroupsSaved, 0, 0);
        Frames(20);
        ASSERT_FALSE(dialog->IsVisible());
        ASSERT_EQ(stockPage->GetGroupItems().size(), 2u);
        // A stock that is added goes to the front of its group. For B it is the sole entry; for A
        // it comes before 2330.
        EXPECT_EQ(stockPage->GetGroupItems()[c.group]->stockNumbers.front(), "1703");
        EXPECT_EQ(stockPage->GetCurrentSymbol(), "1703") << "the stock the trader had open";
        ASSERT_NE(stockPage->GetOpenedStock(), nullptr);
        EXPECT_EQ(stockPage->GetOpenedStock()->symbol, "1703");
        std::vector<std::string> rows;
        list->CollectSymbols(rows);
        std::vector<std::string> shown = stocks;
        // Expected rows: ticking group A gives 1703, 2330, 2317, 2303, while ticking B leaves the
        // list on screen at 2330, 2317, 2303.
        if (c.group == 0)
            shown.insert(shown.begin(), "1703");
        EXPECT_EQ(rows, shown);
        const MyStockInfo* selected = list->FindSelectedRow();
        if (c.group == 0) {
            ASSERT_NE(selected, nullptr);
            EXPECT_EQ(selected->symbol, "1703") << "its row now stands for it";
        } else {
            EXPECT_EQ(selected, nullptr) << "no row of another stock shows as open";
        }
        // Recognises the first case by its address, which works because the loop variable is a
        // reference into the array; a copy would never match. That case leaves the stock unlisted;
        // the picture after the loop shows the last case, where it is listed.
        if (&c == &cases[0])
            Save("mainframe_search_stock_kept_unlisted");
    }
    Save("mainframe_search_stock_kept_listed");

    // A stock opened from the list and deleted from the group gives way to the group's first.
    profile->PoolDocument = pool;
    Post(EventGroupsChanged);
    Frames(2);
    // The counterpart to the cases above. A stock opened by search stays although the group does
    // not list it, but 2317 was opened from its row, so when the row is deleted the page falls
    // back to the first stock, 2330, and selects its row.
    list->SelectSymbol("2317");
    profile->PoolDocument = R"({"pool":[{ "name":"A", "id":"1", "stockList":[{ "stock_no":"2330", "sort":"1" },)"
                            R"({ "stock_no":"2303", "sort":"2" }], "sort":"1"} ,{ "name":"B", "id":"2", "stockList":[], "sort":"2"} ]})";
    Post(EventGroupsChanged);
    Frames(2);
    EXPECT_EQ(stockPage->GetCurrentSymbol(), "2330");
    ASSERT_NE(list->FindSelectedRow(), nullptr);
    EXPECT_EQ(list->FindSelectedRow()->symbol, "2330");
}

TEST_F(MainFrame, GoingBackUsesAReturnTargetOnceAndNeverLeavesForTheMainPage)
{
    Select(1);
    frame->GoBack(true);
    EXPECT_EQ(Current(), "MarketPageframeUI") << "the previous page was the main page";

    Select(31);
    EXPECT_EQ(Current(), "NewsUI");
    // The history at this point is main page, market, news. The third argument overrides it for
    // one step back from the detail page.
    frame->OpenDetailPage("2330", 0, "MarketPageframeUI");
    EXPECT_EQ(Current(), "ViewDetailUI");
    frame->GoBack(true);
    EXPECT_EQ(Current(), "MarketPageframeUI") << "the return target, not the news page";
    // The return target has been used up by the first step. This second step looks at the ordinary
    // history, finds the main page before the market page, and therefore stays.
    frame->GoBack(true);
    EXPECT_EQ(Current(), "MarketPageframeUI") << "back from there is the page before it, the main page: nothing";

    // Without return targets back walks the pages in the order they were left, never to the page
    // it came back from.
    Select(31);
    frame->OpenDetailPage("2330", 0, {});
    frame->OpenTechPage("2330", 0, {});
    // The pages were visited as market, news, detail, technical. Three steps undo them one at a
    // time; the fourth would reach the main page, so the market page appears twice at the end of
    // the list.
    for (const char* page : { "ViewDetailUI", "NewsUI", "MarketPageframeUI", "MarketPageframeUI" }) {
        frame->GoBack(true);
        EXPECT_EQ(Current(), page);
    }
}

TEST_F(MainFrame, GoingBackFromTheDetailPageToTheWatchListAndBackAgainLeavesBoth)
{
    Select(0);
    Frames(2);
    ASSERT_EQ(Current(), "ViewPageframeUI");
    auto* stockPage = dynamic_cast<ViewPageframeUI*>(frame->GetCurrentPage());
    ASSERT_TRUE(stockPage);
    stockPage->OpenSymbol("2330", {});
    Post(EventOpenDetailPage, 0, ViewDetailUI::Day);
    Frames(2);
    ASSERT_EQ(Current(), "ViewDetailUI");
    // Escape on the detail page, then on the watch list: the watch list stays, the detail page
    // does not come back.
    Post(EventGoBack);
    Frames(2);
    EXPECT_EQ(Current(), "ViewPageframeUI");
    // If going back noted the page it had just left as the previous one, this second step would
    // return to the detail page, and the two would alternate for as long as the user pressed
    // Escape.
    Post(EventGoBack);
    Frames(2);
    EXPECT_EQ(Current(), "ViewPageframeUI");
}

TEST_F(MainFrame, ReopeningTheCurrentHiddenPageShowsItAgain)
{
    frame->OpenPageByButton(frame->GetHiddenPageButton(2), true);
    EXPECT_EQ(Current(), "ViewDetailUI");
    frame->OpenPageByButton(frame->GetHiddenPageButton(2), true);
    EXPECT_EQ(Current(), "ViewDetailUI");
    EXPECT_TRUE(frame->GetCurrentPage()->IsVisible());
    // Unlike a highlighted menu button, reopening a hidden page counts as a switch: the page
    // becomes its own predecessor. It is hidden and shown again in the same call, so its
    // visibility is worth checking too.
    EXPECT_EQ(frame->GetPreviousPageClass(), "ViewDetailUI");
    // A class name that is not in the page table is answered with 1 instead of being opened.
    EXPECT_EQ(frame->OpenPageByClassName("NoSuchUI", true, {}), 1);
}

TEST_F(MainFrame, IndustryOfAStockComesFromTheStockTable)
{
    Select(1);
    // A stock missing from the table returns 0 and leaves the market page up, so a caller can ask
    // without checking the symbol first.
    EXPECT_EQ(frame->OpenIndustryPageForStock("99999"), 0);
    EXPECT_EQ(Current(), "MarketPageframeUI");
    Post(EventOpenIndustryOfStock, 0, 0, "2330");
    Frames(1);
    EXPECT_EQ(Current(), "IndustryPageframeUI");
    // The industry page takes the stock's class within its industry (its name without one) and the
    // main frame forgets both.
    auto* industry = dynamic_cast<IndustryPageframeUI*>(frame->GetCurrentPage());
    ASSERT_NE(industry, nullptr);
    EXPECT_EQ(industry->GetFunctionMode(), 1);
    EXPECT_EQ(industry->GetTopCaption(), "封裝測試");
    EXPECT_STREQ(frame->GetPendingIndustryName(), "");
    EXPECT_STREQ(frame->GetPendingIndustryClass(), "");
}

TEST_F(MainFrame, APopupOverThePageGoesWhenTheMenuBringsAnotherPage)
{
    Select(1);
    auto* market = dynamic_cast<MarketPageframeUI*>(frame->GetCurrentPage());
    ASSERT_NE(market, nullptr);
    auto* indices = dynamic_cast<MarketUI*>(market->GetShownPage());
    ASSERT_NE(indices, nullptr);
    indices->OnViewContributionClicked();
    Frames(1);
    CustomUI* popup = indices->GetContributionScreen();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->IsVisible());
    // A row of the popup opens its stock; the popup stays open above it.
    frame->OpenStock("2330", {}, {}, {});
    // Opening the stock brought another page to the front. The popup is raised again here, so that
    // the menu selection below meets it on top, the arrangement this test is about.
    popup->SetActive(true);
    popup->BringToFront(nullptr);
    Frames(2);
    EXPECT_TRUE(popup->IsVisible());
    // A menu button while the popup is open: the page it brings is not left under (or over) the
    // popup's backdrop, nor is the index bar above it.
    Menu(2)->GetHandlers().OnMouseUp(Menu(2), 0, 0, 0);
    Frames(1);
    EXPECT_FALSE(popup->IsVisible());
    // Draws one frame while recording it, then has the checker look through the record. Findings
    // of the "dim" rule are collected as text, so a failure prints what was darkened and where;
    // findings of other rules do not concern this test.
    const screencheck::Record record = screentest::CheckedFrame(*context, UserFolder() + "check.txt", [&] { Frames(1); });
    std::string dims;
    for (const screencheck::Finding& finding : screencheck::Checker().Check(record)) {
        if (finding.rule == "dim")
            dims += finding.Text() + "\n";
    }
    EXPECT_EQ(dims, "");
    EXPECT_TRUE(IndexBar()->IsVisible());
    Save("mainframe_popup_menu");
}

TEST_F(MainFrame, TheContentAreaWithBothBarsHidden)
{
    VC_Control* top = frame->GetNamedControl("TopPanel");
    VC_Control* bottom = frame->GetNamedControl("BottomPanel");
    // Hiding the top bar is enough for both to be hidden: the bottom bar is not up in a freshly
    // opened frame. The area then reaches from the top bar's upper edge to the bottom bar's lower
    // edge, so hidden bars give their room to the page.
    top->Hide();
    Rect rect;
    frame->GetContentRect(rect, 0);
    EXPECT_EQ(rect.top, top->GetTop());
    EXPECT_EQ(rect.bottom, bottom->GetTop() + bottom->GetHeight());
    EXPECT_EQ(rect.right - rect.left, top->GetWidth());
    top->Show();
    frame->ShowBottomBar(true);
    frame->GetContentRect(rect, 0);
    // With both bars shown the area ends where the bottom bar begins and starts where the top bar
    // ends.
    EXPECT_EQ(rect.bottom, bottom->GetTop());
    EXPECT_EQ(rect.top, top->GetTop() + top->GetHeight());
}

TEST_F(MainFrame, LogoutAsksAndOkReturnsToTheLoginScreen)
{
    Click(frame->GetNamedControl("LogoutButton"));
    ASSERT_TRUE(Box().IsVisible());
    EXPECT_EQ(Box().GetRequest().text, GetString(1013));
    EXPECT_EQ(Box().GetRequest().buttonSet, MessageBoxRequest::ButtonsOkCancel);
    // Going back answers the box with Cancel, and the confirm message further down answers it with
    // OK.
    Post(EventGoBack);
    Frames(20);
    EXPECT_EQ(hub().loginState.Get(), 3) << "Cancel keeps the user logged in";
    EXPECT_EQ(Find<MainFrameUI>(), frame);

    Click(frame->GetNamedControl("LogoutButton"));
    Post(EventConfirm);
    Frames(16);
    EXPECT_EQ(hub().loginState.Get(), 0);
    // The login state falls first and the frame closes a little later, hence the second wait.
    // After it the global main frame pointer must be null, and the fixture's own pointer may no
    // longer be used.
    Frames(10);
    EXPECT_EQ(Find<MainFrameUI>(), nullptr);
    EXPECT_EQ(GetMainFrame(), nullptr);
    LoginUI* login = Find<LoginUI>();
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(login->IsVisible());
}

TEST_F(MainFrame, KickOutWithoutTextLogsOutAtOnceAndWithTextAfterTheBox)
{
    Post(EventKickOut);
    Frames(1);
    EXPECT_EQ(hub().loginState.Get(), 0);
    // Has to be asked now, while the frame still exists. After the ten frames below it has given
    // way to the login screen, and its box cannot be reached any more.
    EXPECT_FALSE(Box().IsVisible());
    Frames(10);
    EXPECT_NE(Find<LoginUI>(), nullptr);
}

TEST_F(MainFrame, KickOutWithTextShowsTheBoxAndAnyButtonLogsOut)
{
    Post(EventKickOut, 0, 0, "您的帳號已在其他裝置登入");
    Frames(2);
    ASSERT_TRUE(Box().IsVisible());
    EXPECT_EQ(Box().GetRequest().tag, "kick_out");
    EXPECT_EQ(hub().loginState.Get(), 3);
    // The same message that means Cancel in the logout box. Here it still logs out, because the
    // session has already ended on the service's side and the notice offers no way to stay.
    Post(EventGoBack);
    Frames(16);
    EXPECT_EQ(hub().loginState.Get(), 0);
}

TEST_F(MainFrame, AKickOutNoticeIsShownAsItCameEvenWhenItReadsAsMarkup)
{
    // Closing the box logs out, so one notice carries every such text.
    std::string text;
    // Joining the texts with a separator keeps them apart in the drawn result, so a failure shows
    // which one was altered. Had any of them been read as markup, its tags would be missing from
    // what was drawn.
    for (const std::string& part : servicemarkup::Texts())
        text += part + " | ";
    Post(EventKickOut, 0, 0, text);
    Frames(2);
    ASSERT_TRUE(Box().IsVisible());
    EXPECT_EQ(servicemarkup::DrawnText(*Box().GetTextViewer()), text);
}

TEST_F(MainFrame, TheCapturedScreenOpensInThePhotoEditorAndOtherScreenshotsDoNot)
{
    const std::string shot = UserFolder() + "screencapture.png";
    ASSERT_TRUE(gl->ReadFrame().SavePng(shot));
    // The first parameter tells whether the picture was saved: 1 for success, 0 for failure.
    // Success alone does not open the editor; the capture button must have been clicked before.
    Post(EventScreenshotSaved, 1, 0, shot);
    Frames(2);
    EXPECT_EQ(Find<EditPhotoUI>(), nullptr) << "a screenshot the frame did not ask for";

    Click(ControlOf(*frame, "CaptureButton"));
    Post(EventScreenshotSaved, 0, 0, shot);
    Frames(2);
    EXPECT_EQ(Find<EditPhotoUI>(), nullptr) << "a failed capture opens no editor";
    EXPECT_TRUE(Box().IsVisible()) << "a failed capture is told";
    EXPECT_EQ(Box().GetRequest().text, GetString(1301));
    Post(EventConfirm);
    Frames(20);
    EXPECT_EQ(hub().loginState.Get(), 3) << "the notice logs nobody out";

    // The failed attempt used up the earlier click, so the capture is requested again before the
    // successful message.
    Click(ControlOf(*frame, "CaptureButton"));
    Post(EventScreenshotSaved, 1, 0, shot);
    Frames(2);
    EditPhotoUI* editor = Find<EditPhotoUI>();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->IsVisible());
    EXPECT_TRUE(editor->IsModal());
    EXPECT_EQ(editor->GetCurrentPath(), shot);
    EXPECT_EQ(editor->GetTool(), EditPhotoUI::ToolPen);

    // The editor's own save is a screenshot too: it closes the editor and opens nothing more.
    Post(EventScreenshotSaved, 1, 0, UserFolder() + "marked.png");
    Frames(2);
    // The second saved message arrives without a new click on the capture button. It therefore
    // ends the editing and does not open the editor on the new file.
    EXPECT_FALSE(editor->IsVisible());
    EXPECT_EQ(hub().loginState.Get(), 3);
}

TEST_F(MainFrame, ADailyResetOfProductFiveAsksForTheLecturerTokenThenForAnEmptyOverallList)
{
    hub().SelectProduct(5);
    // Drops whatever was requested while the frame was opening, so the first look sees just what
    // the reset causes.
    connection.sent.clear();
    // The lecturer service's paths asked for since the last look.
    const auto asked = [this] {
        // rfind with position 0 tests whether the address starts with the base, and the rest is
        // kept: base plus "auth" is reported as "auth". Requests to other services are left out.
        // Clearing the list afterwards makes each call report only what is new.
        const std::string base = GetLecturerApiBaseUrl();
        std::vector<std::string> paths;
        for (const auto& request : connection.sent) {
            if (request->url.rfind(base, 0) == 0)
                paths.push_back(request->url.substr(base.size()));
        }
        connection.sent.clear();
        return paths;
    };
    Post(EventDailyReset);
    Frames(2);
    EXPECT_EQ(asked(), std::vector<std::string> { "auth" }) << "no token yet";

    // With a token in place the same reset skips the authorisation and goes on to the list, which
    // is still empty.
    hub().lecturerLogicToken.Set("lecturer-token");
    Post(EventDailyReset);
    Frames(12);
    EXPECT_EQ(asked(), std::vector<std::string> { "api/logic/overall" });

    // One entry is enough for the list to count as present, so the reset asks for nothing.
    hub().lecturerBondList.PushBack(new GameCenter::ConvertibleBond_ZP());
    Post(EventDailyReset);
    Frames(12);
    EXPECT_TRUE(asked().empty()) << "the list is there already";

    // The list is emptied again together with the change of product. That leaves the product as
    // the only reason why nothing is requested; a filled list would have hidden the difference.
    hub().SelectProduct(2);
    hub().lecturerBondList.Clear();
    Post(EventDailyReset);
    Frames(12);
    EXPECT_TRUE(asked().empty()) << "other products keep no lecturer list";
}

TEST_F(MainFrame, AFailedMasterListAsksTheUserToLogInAgain)
{
    Post(EventStockMasterListReady, 9049);
    Frames(2);
    ASSERT_TRUE(Box().IsVisible());
    EXPECT_EQ(Box().GetRequest().text, GetString(1048));
    // Confirming this notice logs the user out, whereas the notice of a failed capture leaves the
    // login state at 3.
    Post(EventConfirm);
    Frames(16);
    EXPECT_EQ(hub().loginState.Get(), 0);
}

TEST_F(MainFrame, PickingTheSameProductOnlyArrangesAnotherOneLogsInAgain)
{
    frame->StartProduct();
    Frames(1);
    auto* plugin = ControlOf<VC_Button>(*frame, "PluginButton");
    auto* list = ControlOf<VC_Listbox>(*frame, "PluginListBox");
    EXPECT_TRUE(plugin->IsVisible());
    EXPECT_EQ(plugin->GetCaption(), "波段策略版");
    EXPECT_EQ(Current(), "ViewPageframeUI");

    Click(plugin);
    EXPECT_TRUE(list->IsVisible());
    // The row number is the product number: row 2 is the product already running, row 5 another
    // one. Setting the row does not act by itself; OnProductPicked does.
    list->SetRowIndex(2);
    frame->OnProductPicked();
    EXPECT_FALSE(list->IsVisible());
    EXPECT_EQ(Find<MainFrameUI>(), frame) << "the same product stays";

    list->SetRowIndex(5);
    frame->OnProductPicked();
    Frames(1);
    EXPECT_EQ(profile->LastShowProduct, 5);
    // Read back from disk into a separate object. The profile in memory would show 5 even if it
    // had not been written, and the next login would then start with the old product.
    UserProfile reread(UserFolder());
    ASSERT_TRUE(reread.Load(UserFolder() + "user_profile.xml"));
    EXPECT_EQ(reread.LastShowProduct, 5) << "saved before the frame closed";
    EXPECT_EQ(Find<MainFrameUI>(), nullptr);
    EXPECT_NE(Find<ReloginUI>(), nullptr);
    EXPECT_EQ(hub().productType, 5);
}

TEST_F(MainFrame, TheProductListShowsNoScrollBarAtAnyWindowSize)
{
    frame->StartProduct();
    Frames(1);
    auto* plugin = ControlOf<VC_Button>(*frame, "PluginButton");
    auto* list = ControlOf<VC_Listbox>(*frame, "PluginListBox");
    ASSERT_TRUE(plugin && list);
    // Every product has its row: a rounded column or row size must not make the list scroll.
    for (const auto& [width, height] : { std::pair { 1280, 720 }, { 1536, 864 }, { 1920, 1080 }, { 2560, 1440 } }) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        context->Resize(width, height, true);
        Frames(2);
        Click(plugin);
        Frames(1);
        ASSERT_TRUE(list->IsVisible());
        EXPECT_FALSE(list->GetHScrollBar().IsVisible());
        EXPECT_FALSE(list->GetVScrollBar().IsVisible());
        // Every product's name stands whole in its row.
        const screencheck::Record record = screentest::CheckedFrame(*context, UserFolder() + "check.txt", [&] { Frames(1); });
        std::string cut;
        for (const screencheck::Finding& finding : screencheck::Checker().Check(record)) {
            // Both conditions are needed: the checker reports cut text for the whole window, and
            // only the product list is of interest here.
            if (finding.rule == "cut" && finding.Text().find("PluginListBox") != std::string::npos)
                cut += finding.Text() + "\n";
        }
        EXPECT_EQ(cut, "");
        // The button toggles the list. It must be closed before the next size, or the click at the
        // start of that pass would hide the list instead of showing it.
        Click(plugin);
        Frames(1);
    }
}

TEST_F(MainFrame, F7AndF8NeverReachThePages)
{
    // 118 and 119 are the key codes of F7 and F8. True means that the frame has taken the message
    // and it goes no further; 120, F9, is let through and shows that the frame does not swallow
    // every function key.
    EXPECT_TRUE(context->SendUiMessage(EventKeyDown, 118, 0));
    EXPECT_TRUE(context->SendUiMessage(EventKeyDown, 119, 0));
    EXPECT_FALSE(context->SendUiMessage(EventKeyDown, 120, 0));
}

TEST_F(MainFrame, ReferenceListsReachThePresetTablesAndRefreshedStocksAreAnnounced)
{
    // A page that notes the announcement.
    struct Listener : public CustomUI {
        std::string GetClassName() const override { return "Listener"; }
        UI* CreateInstance() const override { return new Listener(); }
        // Borrows an existing layout, since a page needs one to open and this one has nothing of
        // its own to show.
        std::string GetLayoutFileName() const override { return "ui/pendingpageui.xml"; }
        void OnEvent(const UiMessage& message, bool& handled) override
        {
            // Counts the announcement and then passes the message on to the base class, so the
            // page otherwise behaves like any other.
            if (message.id == EventStockPresetsRefreshed)
                ++announced;
            CustomUI::OnEvent(message, handled);
        }
        int announced { 0 };
    };
    auto* listener = new Listener();
    ASSERT_TRUE(listener->Open(false));
    // The text is stored in the hub before the message is posted, because the message itself
    // carries just the result, 0 for success.
    hub().stockValuationsText.Set(R"({"Data":[["2317","n","d","11.5","2","p","3.25"]]})");
    Post(EventStockValuationsReady, 0);
    Frames(1);
    EXPECT_EQ(listener->announced, 1);
    // A 401 asks for a new market-data token.
    connection.sent.clear();
    hub().marketDataToken.Set("refused");
    Post(EventEtfListReady, 401);
    Frames(1);
    // Fatal on purpose: the next line reads the first request, which must not be done on an empty
    // list.
    ASSERT_EQ(connection.sent.size(), 1u);
    EXPECT_NE(connection.sent.front()->url.find("auth"), std::string::npos);
    // Still 1 from the valuations: a refused list is not announced to the pages.
    EXPECT_EQ(listener->announced, 1);
}

TEST_F(MainFrame, LongShortWarningsByStockAndSide)
{
    // A time in the middle of the session, well away from the minutes before the open in which
    // messages do not replace the map.
    TaiwanClock::Freeze(TaiwanCalendarSeconds(2025, 3, 12, 10, 30, 0));
    UiMessageRecorder posts;
    frame->ParseLongShortWarning(R"({"stocks":[
        {"stockNo":"2330","type":"long","time":"10:01","price":"600","pxSpread":"5","pxSpreadRate":"0.84"},
        {"stockNo":"2330","type":"short","time":"10:20","price":"598","pxSpread":"-2","pxSpreadRate":"-0.33"},
        {"stockNo":"2317","type":"long","time":"10:05","price":"105","pxSpread":"1","pxSpreadRate":"0.96"},
        {"stockNo":"2412","type":"","time":"10:06","price":"120","pxSpread":"0","pxSpreadRate":"0"}]})");
    const WarningRecord* tsmc = frame->FindLongShortWarning("2330");
    ASSERT_NE(tsmc, nullptr);
    // Two messages for one stock end up in one record, whose lists run in parallel: index 0 is the
    // long warning at 600, index 1 the short one at 598. The spread text joins the two values as
    // "-2(-0.33)".
    EXPECT_EQ(tsmc->types, (std::vector<std::string> { "long", "short" }));
    EXPECT_EQ(tsmc->spreadTexts[1], "-2(-0.33)");
    EXPECT_FLOAT_EQ(tsmc->prices[0], 600);
    std::string shortSide, longSide;
    // Side 0 is short and side 1 is long. 2330 was warned on both sides yet appears on the short
    // side alone; 2317 is the long one. 2412 has an empty type and appears on neither, and a side
    // other than these two gives an empty text.
    frame->GetLongShortWarningStocks(0, shortSide);
    frame->GetLongShortWarningStocks(1, longSide);
    EXPECT_EQ(shortSide, "2330");
    EXPECT_EQ(longSide, "2317");
    std::string none;
    frame->GetLongShortWarningStocks(2, none);
    EXPECT_EQ(none, "");
    const auto taken = posts.Take();
    // One announcement for the whole message, not one for each of its four elements.
    EXPECT_EQ(std::count_if(taken.begin(), taken.end(), [](const RecordedUiMessage& m) { return m.id == EventLongShortWarningFeed; }), 1);

    // Before the open of a trading day (08:25 to 08:59) the map stays as it was, and the pages still hear
    // of it; outside those minutes, and all day on a day without a session, each message replaces it.
    const struct {
        int day, hour, minute;
        bool tradingDay;
        bool kept;
    } cases[] = {
        { 12, 8, 24, true, false },
        { 12, 8, 25, true, true },
        { 12, 8, 40, true, true },
        { 12, 8, 59, true, true },
        { 12, 9, 0, true, false },
        { 15, 8, 25, false, false }, // a Saturday
        { 15, 8, 40, false, false },
        { 12, 8, 40, false, false }, // a weekday holiday
    };
    const std::string one = R"({"stocks":[{"stockNo":"2330","type":"long","time":"10:01","price":"600","pxSpread":"5","pxSpreadRate":"0.84"}]})";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.day) + " " + std::to_string(c.hour) + ":" + std::to_string(c.minute));
        // Each case first fills the map at 10:30 on a trading day. Without this the clock left by
        // the case before, 08:25 for example, could keep the filling message itself from being
        // taken.
        hub().isTradingDay.Set(true);
        TaiwanClock::Freeze(TaiwanCalendarSeconds(2025, 3, 12, 10, 30, 0));
        frame->ParseLongShortWarning(one);
        ASSERT_NE(frame->FindLongShortWarning("2330"), nullptr);
        // Discards the announcement of the filling message, so the count at the end covers the
        // second one alone.
        posts.Take();
        hub().isTradingDay.Set(c.tradingDay);
        TaiwanClock::Freeze(TaiwanCalendarSeconds(2025, 3, c.day, c.hour, c.minute, 0));
        // An empty list tells the two outcomes apart: if the message replaces the map, 2330 is
        // gone, as at 08:24; if the map is kept, 2330 is still found, as at 08:25.
        frame->ParseLongShortWarning(R"({"stocks":[]})");
        EXPECT_EQ(frame->FindLongShortWarning("2330") != nullptr, c.kept);
        EXPECT_EQ(posts.Take().size(), 1u);
    }
}

TEST_F(MainFrame, SignalListsAndWhatAnUnreadableMessageDoes)
{
    UiMessageRecorder posts;
    // Take empties the recorder, so each call gives the messages since the last one, in the order
    // they were posted.
    const auto ids = [&posts] {
        std::vector<int> taken;
        for (const RecordedUiMessage& m : posts.Take())
            taken.push_back(m.id);
        return taken;
    };
    const std::string body = R"({"stocks":[{"stockNo":"2330","time":"10:00","price":"600","pxSpread":"5","pxSpreadRate":"0.8","spreadType":"2"},
        {"stockNo":"2317","time":"10:01"}]})";
    // The element for 2317 has no price, so it takes over the 600 of 2330 before it. With 1 as the
    // second argument the entries go to the list that FindInfantryStock searches; the short list
    // stays empty.
    frame->ParseInfantry(body, 1);
    const SignalEntry* first = frame->FindInfantryStock("2330");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->spreadType, 2);
    const SignalEntry* second = frame->FindInfantryStock("2317");
    ASSERT_NE(second, nullptr);
    EXPECT_FLOAT_EQ(second->price, 600) << "a missing member keeps the element before's";
    EXPECT_EQ(frame->FindInfantryShortStock("2330"), nullptr);
    frame->ParseDailyVE1(body);
    frame->ParseVolumeEnergy(body);
    EXPECT_NE(frame->FindVolumeEnergyStock("2330"), nullptr);
    EXPECT_EQ(frame->FindVolumeEnergyStock("2317"), nullptr) << "an element without every member is left out";
    EXPECT_EQ(ids(), (std::vector<int> { EventInfantryFeed, EventDailyVE1Feed, EventVolumeEnergyFeed }));

    // The same unreadable text has different effects: the infantry and daily lists are emptied,
    // while the volume-energy list keeps its entries. Only the first of the three calls still
    // posts its message.
    frame->ParseInfantry("{broken", 1);
    frame->ParseDailyVE1("{broken");
    frame->ParseVolumeEnergy("{broken");
    EXPECT_EQ(frame->FindInfantryStock("2330"), nullptr);
    EXPECT_EQ(frame->FindDailyVE1Stock("2330"), nullptr);
    EXPECT_NE(frame->FindVolumeEnergyStock("2330"), nullptr) << "the volume-energy list stays";
    EXPECT_EQ(ids(), (std::vector<int> { EventInfantryFeed })) << "only the infantry parser still tells";
}

TEST_F(MainFrame, InformationStocksTakeSixPiecesThenOneAnItem)
{
    auto* category = new GameCenter::InformationCategory;
    category->id = "1";
    // Pieces are counted across the items. The first gives three, the second three more and
    // reaches six, so its 1301 is left out. From then on each item gives its first piece: 2603
    // without 2609, then 3008. The numbers are joined without separators.
    for (const char* stocks : { "2330,2317,2454", "2412,2881,2882,1301", "2603,2609", "3008" }) {
        auto* view = new GameCenter::InformationView;
        view->stocks = stocks;
        category->views.PushBack(view);
    }
    hub().mediaCategoryList.PushBack(category);
    Post(EventMediaListReady, 0);
    Frames(1);
    EXPECT_EQ(frame->GetInformationStockText(), "23302317245424122881288226033008");
    EXPECT_TRUE(frame->IsStockInInformationStocks("2603"));
    EXPECT_FALSE(frame->IsStockInInformationStocks("1301"));
    EXPECT_TRUE(frame->IsStockInInformationStocks("233")) << "a substring search";
}

TEST_F(MainFrame, MatchSnapshotsKeepTheRepliesThatParse)
{
    auto* good = new GameCenter::Match;
    good->symbol = "2330";
    good->matchText = "<Match><Symbol>2330</Symbol><Price>600</Price></Match>";
    auto* bad = new GameCenter::Match;
    // The second reply breaks off in the middle of an element and cannot be parsed.
    bad->symbol = "2317";
    bad->matchText = "<Match><Symbol>";
    hub().matchLists[0].PushBack(good);
    hub().matchLists[0].PushBack(bad);
    // A reply that fails to parse costs its own snapshot and no other. The one that parses can
    // also be found as a stock record afterwards, which the last check confirms.
    frame->CacheMatchSnapshots();
    EXPECT_TRUE(frame->HasMatchSnapshot("2330"));
    EXPECT_FALSE(frame->HasMatchSnapshot("2317"));
    EXPECT_NE(frame->GetDravelStock("2330"), nullptr);
}

} // namespace
