// The rise/fall distribution page inside the main frame on the headless host: the band chosen by
// the key the market overview hands over, the stocks of a band, the trend series and their axis,
// the bars and the ratio bar, a press on a bar, the minute cursor, and the request chain.
#include "tests/app/screens/ScreenFixture.h"
#include "tests/support/RecordingChartPainter.h"
#include "tests/support/TaiwanMoment.h"

#include "data/DataHubEvents.h"
#include "data/MarketListRecords.h"
#include "data/StockPreset.h"
#include "Plinth/base/DateTime.h"
#include "Plinth/base/TaiwanClock.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_Button.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/market/MarketPageframeUI.h"
#include "screens/overview/RiseFallBands.h"
#include "screens/overview/RiseFallPageframeUI.h"
#include "screens/stock/ViewStockUI.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"

#include <algorithm>
#include <utility>

namespace {

using Points = std::vector<std::pair<int32_t, int32_t>>;

// Puts band records straight into the hub's list instead of answering requests. The page reads
// them when it opens, on a list event or through RebuildBands, so a change made in between stays
// unseen until one of these happens.
class RiseFallPage : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        TaiwanClock::Freeze(TaiwanMoment(10, 0));
        Host(1920, 1024);
        hub().SelectProduct(0);
        hub().loginState.Set(3);
        hub().marketDataToken.Set("token");
        // Together with the frozen time of 10:00 this places the page inside a running session,
        // which decides whether it polls.
        hub().isTradingDay.Set(true);
        profile->Tuk2TokenUpdateTime = TaiwanNowText();
        frame = new MainFrameUI();
        ASSERT_TRUE(frame->Open(true));
        Frames(2);
        connection.sent.clear();
    }
    void TearDown() override
    {
        Release();
        TaiwanClock::UseSystemClock();
        ScreenFixture::TearDown();
    }
    // Adds one record to the hub's list, with the key serving as the name too. The count is
    // independent of the number of symbols, so a band may count 120 stocks and list none.
    void Band(const std::string& key, int count, std::vector<std::string> symbols = {}, Points trend = {})
    {
        auto* band = new GameCenter::UpDown;
        band->key = band->name = key;
        band->count = count;
        band->symbols = std::move(symbols);
        band->trend = std::move(trend);
        hub().upDownList.PushBack(band);
    }
    void AllBands()
    {
        // The counts run 3, 4, 5 and so on in the order of the band table, so no two bands have
        // bars of the same height.
        int count = 3;
        for (const rise_fall::Band& band : rise_fall::Bands())
            Band(band.key, count++, { "2330", "2317" });
    }
    // Opens the page the way the market overview does, with a key, and swaps in the recording
    // painter. It returns null if the page did not come up, so callers assert on the result before
    // they use page.
    RiseFallPageframeUI* Open(const std::string& key)
    {
        frame->OpenRiseFallPage(key);
        Frames(2);
        page = Find<RiseFallPageframeUI>();
        if (page)
            page->SetPainter(painter);
        return page;
    }
    // The text "none" is no band's key, so a missing selection shows up as a readable mismatch
    // instead of a null access.
    std::string CurrentKey() const { return page->GetCurrentGroup() ? page->GetCurrentGroup()->id : std::string("none"); }
    // Selecting a band must release the button of the one before. Counting the buttons that are
    // down catches a second one left pressed, which a look at the chosen button alone would miss.
    int DownButtons() const
    {
        int down = 0;
        for (int i = 0; i < rise_fall::kBandCount; ++i)
            down += ControlOf<VC_Button>(*page, "GroupButton" + std::to_string(i))->IsDown() ? 1 : 0;
        return down;
    }

    MainFrameUI* frame { nullptr };
    RiseFallPageframeUI* page { nullptr };
    RecordingChartPainter painter;
};

TEST_F(RiseFallPage, TheKeyHandedOverChoosesTheBand)
{
    AllBands();
    struct Case {
        const char* key;
        const char* current;
        int buttonsDown;
    };
    // An empty key falls back to up8, the band at position 11 of the full set, while an unknown
    // key selects nothing and leaves every button up.
    for (const Case& c : { Case { "down2", "down2", 1 }, Case { "", "up8", 1 }, Case { "sideways", "none", 0 } }) {
        ASSERT_NE(Open(c.key), nullptr);
        EXPECT_EQ(CurrentKey(), c.current) << c.key;
        EXPECT_EQ(DownButtons(), c.buttonsDown) << c.key;
        // Leaves the page between rounds, so that each key meets a fresh opening and not a page
        // already showing.
        frame->OpenMarketPage(0);
        Frames(1);
    }
}

TEST_F(RiseFallPage, ABandListsItsFirstFiftyStocksInReplyOrder)
{
    std::vector<std::string> symbols;
    // The codes run from 1000 to 1119, so after the cut at fifty the last one kept must be 1049.
    for (int i = 0; i < 120; ++i)
        symbols.push_back(std::to_string(1000 + i));
    Band("up4", 120, symbols);
    Band("up8", 2, { "2330", "2317" });
    ASSERT_NE(Open("up4"), nullptr);
    const PageframeGroupItem* current = page->GetCurrentGroup();
    ASSERT_NE(current, nullptr);
    ASSERT_EQ(current->stockNumbers.size(), 50u);
    EXPECT_EQ(current->stockNumbers.front(), "1000");
    EXPECT_EQ(current->stockNumbers.back(), "1049");

    // A band with no record gets no entry; a reply of the list reads the band's stocks again.
    EXPECT_EQ(page->GetGroupItems().size(), 2u);
    // The record is changed in place, as a new reply would leave it, and the event then tells the
    // page to read it again.
    hub().upDownList.FindByKey("up4")->symbols = { "2330" };
    Post(EventUpDownListReady, 0);
    Frames(2);
    EXPECT_EQ(page->GetCurrentGroup()->stockNumbers, (std::vector<std::string> { "2330" }));
}

// The list reply every two minutes of the session keeps the stock picked in the band's list while
// the band lists it; another band, or the stock gone from the band, starts at the first row.
TEST_F(RiseFallPage, AListReplyKeepsTheStockPickedInTheBandsList)
{
    // 2317 is picked later because it is not the first row, so keeping it cannot be confused with
    // starting over at 2330.
    Band("up4", 3, { "2330", "2317", "2303" });
    Band("up8", 2, { "2317", "2330" });
    ASSERT_NE(Open("up4"), nullptr);
    ViewStockUI* list = page->GetStockList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(page->GetCurrentSymbol(), "2330");
    // The pick is made in the list, and the page takes it over within the following frames. Both
    // sides are checked after the reply, since either could fall back alone.
    list->SelectSymbol("2317");
    Frames(2);
    ASSERT_EQ(page->GetCurrentSymbol(), "2317");

    const auto listReply = [&] {
        Post(EventUpDownListReady, 0);
        Frames(2);
    };
    listReply();
    EXPECT_EQ(page->GetCurrentSymbol(), "2317");
    EXPECT_EQ(list->GetCurrentSymbol(), "2317");
    ASSERT_NE(list->FindSelectedRow(), nullptr);
    EXPECT_EQ(list->FindSelectedRow()->symbol, "2317");

    // The old first stock is now second. Falling back must therefore give 2303, which proves that
    // the new first row is taken and not the earlier default.
    hub().upDownList.FindByKey("up4")->symbols = { "2303", "2330" };
    listReply();
    EXPECT_EQ(page->GetCurrentSymbol(), "2303") << "the picked stock left the band";

    // 2330 is also listed in up8, but as its second row. The change of band must still land on
    // 2317, so a pick is not carried over to another band.
    list->SelectSymbol("2330");
    Frames(2);
    ASSERT_EQ(page->GetCurrentSymbol(), "2330");
    // Buttons follow the bands that have a record, not the fixed set of twelve. With two records,
    // button 0 is up4 and button 1 is up8.
    page->SelectBand(ControlOf(*page, "GroupButton1"));
    Frames(2);
    EXPECT_EQ(CurrentKey(), "up8");
    EXPECT_EQ(page->GetCurrentSymbol(), "2317") << "another band starts at its first row";
}

// A trader who scrolled down the band's fifty stocks stays where he was when the list comes again
// every two minutes; another band starts at the top.
TEST_F(RiseFallPage, AListReplyKeepsTheBandsListWhereTheTraderScrolledIt)
{
    std::vector<std::string> symbols;
    PresetDB::Cursor cursor;
    // Walks the stock table for real listed stocks, since the list must build fifty actual rows to
    // have something to scroll. The cursor holds the place between calls, and the loop ends at
    // fifty or at the end of the table.
    for (BasePreset* record = GetStockTable().FindFirstFrom(nullptr, 0, cursor); record && symbols.size() < 50;
         record = GetStockTable().FindNextFrom(cursor)) {
        if (auto* stock = dynamic_cast<StockPreset*>(record); stock && stock->IsListed >= 1 && stock->IsListed <= 3)
            symbols.push_back(stock->StockNo);
    }
    ASSERT_EQ(symbols.size(), 50u);
    Band("up4", 50, symbols);
    Band("up8", 2, { "2317", "2330" });
    ASSERT_NE(Open("up4"), nullptr);
    ViewStockUI* list = page->GetStockList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetRows().size(), 50u);
    const int place = list->GetRow(30)->top;
    // An offset of 0 would make the later check pass even if the list had jumped back to its top.
    ASSERT_GT(place, 0);
    list->SetScrollOffset(place);
    Frames(1);

    Post(EventUpDownListReady, 0);
    Frames(2);
    EXPECT_EQ(list->GetScrollOffset(), place) << "the list jumped when its band came again";
    // The selected stock is still the first row, now scrolled out of view, so the reply must not
    // scroll the selection back into sight either.
    EXPECT_EQ(page->GetCurrentSymbol(), symbols.front());

    page->SelectBand(ControlOf(*page, "GroupButton1"));
    Frames(2);
    EXPECT_EQ(list->GetScrollOffset(), 0) << "another band starts at the top";
}

TEST_F(RiseFallPage, TrendPointsFallOnTheirMinuteAndSetTheAxis)
{
    // A time is written as hour times 100 plus minute, and its slot is the number of minutes since
    // 9:00. 1330 gives 4 * 60 + 30 = 270, so the session has 271 slots. Other times give -1, and
    // 1275 is refused instead of being read as 13:15.
    EXPECT_EQ(rise_fall::SlotOf(900), 0);
    EXPECT_EQ(rise_fall::SlotOf(1330), 270);
    EXPECT_EQ(rise_fall::SlotOf(859), -1);
    EXPECT_EQ(rise_fall::SlotOf(1331), -1);
    EXPECT_EQ(rise_fall::SlotOf(1275), -1) << "no minute 75";

    struct Case {
        Points up2;
        Points down8;
        int32_t maximum;
        std::size_t length;
    };
    // The length is the last slot with a point plus one: 10:00 is slot 60 and gives 61. In the
    // last case the points at 8:45 and 14:00 lie outside the session, so their 50 and 90 raise
    // neither the length nor the axis top.
    const Case cases[] = {
        { {}, {}, 4, 0 },
        { { { 900, 5 } }, { { 1330, 0 } }, 8, 271 },
        { { { 1000, 12 } }, { { 1000, 6 } }, 16, 61 },
        { { { 1000, 12 }, { 845, 50 }, { 1400, 90 } }, {}, 16, 61 },
    };
    for (const Case& c : cases) {
        rise_fall::Trends trends;
        // The first argument is the band's position in the set, 8 for up2 and 0 for down8.
        trends.Add(8, c.up2);
        trends.Add(0, c.down8);
        // Finish comes after the last Add, because the common length and the axis top depend on
        // all the points. 12 at the most gives an axis of 16, and no points at all still give 4,
        // so the scale is never 0.
        trends.Finish();
        EXPECT_EQ(trends.Maximum(), c.maximum);
        EXPECT_EQ(trends.Series()[0].size(), c.length);
        EXPECT_EQ(trends.Series()[3].size(), c.length) << "all four series share their length";
    }
    rise_fall::Trends trends;
    trends.Add(8, { { 1000, 3 } });
    trends.Add(11, { { 1000, 4 } });
    trends.Add(0, { { 1000, 2 } });
    trends.Add(3, { { 1000, 1 } });
    trends.Finish();
    // The four values are all rising, strongly rising, all falling and strongly falling stocks.
    // Positions 8 and 11 add up to 3 + 4 = 7, with 4 from position 11 alone; positions 0 and 3 add
    // up to 2 + 1 = 3, with 2 from position 0 alone.
    EXPECT_EQ(trends.ValuesAt(60), (std::array<int32_t, 4> { 7, 4, 3, 2 }));
    EXPECT_EQ(trends.ValuesAt(200), (std::array<int32_t, 4> {})) << "past the last minute with data";
}

TEST_F(RiseFallPage, BarsScaleToTheLargestCountAndTheRatioBarSplitsFallingFromRising)
{
    Band("down8", 10);
    Band("down4", 5);
    Band("down0", 30);
    Band("up8", 40);
    // The empty key asks for position 11, and a set of four ends at 3, so nothing is selected and
    // drawing has to work without a selection.
    ASSERT_NE(Open(""), nullptr);
    EXPECT_EQ(CurrentKey(), "none") << "with four bands there is no position 11";
    VC_Control* panel = ControlOf(*page, "GroupPanel");
    painter.Clear();
    page->DrawDistribution(*panel);
    ASSERT_EQ(painter.fills.size(), 6u) << "four bars and the two parts of the ratio bar";
    // Bars are filled first, in band order. up8 has the largest count, 40, and takes the full
    // height; down8 with 10 takes a quarter of it.
    EXPECT_FLOAT_EQ(painter.fills[3].height, static_cast<float>(panel->GetHeight()));
    EXPECT_FLOAT_EQ(painter.fills[0].height, static_cast<float>(10 * panel->GetHeight() / 40));
    VC_Control* rate = ControlOf(*page, "RatePanel");
    // The falling part is 10 + 5 + 30 = 45 of 85 stocks, so down0 counts as falling. It is drawn
    // before the rising part, which makes it fill 4.
    EXPECT_FLOAT_EQ(painter.fills[4].width, rate->GetWidth() * (45.0f / 85.0f)) << "the lower six bands fall";
    const auto bear = painter.StampsOf(ControlOf(*page, "RateBearLabel"));
    ASSERT_EQ(bear.size(), 1u);
    EXPECT_EQ(bear[0]->caption, ControlOf(*page, "RateBearLabel")->GetHint() + "45");

    // No stock either way: a grey bar and both counts 0.
    for (const char* key : { "down8", "down4", "down0", "up8" })
        hub().upDownList.FindByKey(key)->count = 0;
    // The counts were changed without an event, so the page has to be told to read them again.
    page->RebuildBands();
    painter.Clear();
    page->DrawDistribution(*panel);
    // With a total of 0 there is no share to divide by, so the ratio bar becomes one fill over its
    // full width. The four bars are still drawn, at a largest count of 0.
    ASSERT_EQ(painter.fills.size(), 5u);
    EXPECT_FLOAT_EQ(painter.fills[4].width, static_cast<float>(rate->GetWidth()));
    EXPECT_EQ(painter.StampsOf(ControlOf(*page, "RateBullLabel"))[0]->caption, ControlOf(*page, "RateBullLabel")->GetHint() + "0");
}

TEST_F(RiseFallPage, PressingAndReleasingOnOneBarSelectsItsBand)
{
    AllBands();
    ASSERT_NE(Open("up8"), nullptr);
    VC_Control* panel = ControlOf(*page, "GroupPanel");
    const int slot = panel->GetWidth() / 12;
    // BandAt takes positions that include the panel's own left and top, whereas the chart's mouse
    // handlers take them relative to the panel. That is why the offsets are subtracted in the
    // calls below.
    const auto middle = [&](int band) { return panel->GetLeft() + band * slot + slot / 2; };
    const int y = panel->GetTop() + panel->GetHeight() / 2;
    EXPECT_EQ(page->BandAt(middle(11), y), nullptr) << "the selected band is not hit";
    // Three slots from the left is exactly the border between columns 2 and 3, and it belongs to
    // neither.
    EXPECT_EQ(page->BandAt(panel->GetLeft() + 3 * slot, y), nullptr) << "a column's edge is no hit";

    // The press only remembers its band. The selection changes on release, and only if the release
    // falls on the same bar.
    page->OnChartMouseDown(middle(2) - panel->GetLeft(), y - panel->GetTop());
    page->OnChartMouseUp(middle(5) - panel->GetLeft(), y - panel->GetTop());
    EXPECT_EQ(CurrentKey(), "up8") << "pressed on one bar, released on another";
    page->OnChartMouseDown(middle(2) - panel->GetLeft(), y - panel->GetTop());
    page->OnChartMouseUp(middle(2) - panel->GetLeft(), y - panel->GetTop());
    EXPECT_EQ(CurrentKey(), "down4");
    EXPECT_TRUE(ControlOf<VC_Button>(*page, "GroupButton2")->IsDown());
    EXPECT_EQ(DownButtons(), 1);
    Frames(1);
    EXPECT_EQ(page->GetCurrentGroup()->stockNumbers.size(), 2u);
}

TEST_F(RiseFallPage, TheCursorShowsTheFourValuesOfItsMinute)
{
    Band("up2", 5, {}, { { 1000, 7 } });
    Band("down4", 3, {}, { { 1000, 2 } });
    ASSERT_NE(Open("up2"), nullptr);
    VC_Control* trend = ControlOf(*page, "TrendPanel");
    // Turns slot 60, which is 10:00, into a pixel of a panel that spreads 270 minutes over its
    // width. The cast drops the fraction, so the page must round back to the same minute.
    const int x = static_cast<int>(60.0f * static_cast<float>(trend->GetWidth()) / 270.0f);
    page->OnTrendDoubleClick(x);
    ASSERT_TRUE(page->IsCursorShown());
    EXPECT_EQ(page->CursorMinute(), 60);
    auto* info = ControlOf<VC_HTMLViewer>(*page, "InfoViewer");
    ASSERT_EQ(info->documentText.size(), 1u);
    // The arguments are the four trend values in their order: 7 rising, none of them strongly, and
    // 2 falling, all of them strongly, since down4 counts as a strong fall.
    EXPECT_EQ(info->documentText[0], GetString(8507, 7, 0, 2, 2));
    EXPECT_EQ(ControlOf<VC_Label>(*page, "XLabel")->GetCaption(), "10:00");

    // Right of the last minute with counts the cursor stays on it: no 0s of a minute still to come.
    page->OnTrendMouseMove(trend->GetWidth() - 1);
    EXPECT_EQ(page->CursorMinute(), 60);
    EXPECT_EQ(ControlOf<VC_Label>(*page, "XLabel")->GetCaption(), "10:00");
    EXPECT_EQ(info->documentText[0], GetString(8507, 7, 0, 2, 2));
    // A double click is a toggle: the first one showed the cursor, this one hides it and brings
    // the viewer's hint text back.
    page->OnTrendDoubleClick(x);
    EXPECT_FALSE(page->IsCursorShown());
    EXPECT_EQ(info->documentText[0], info->GetHint());

    painter.Clear();
    page->DrawTrend(*trend);
    const auto values = painter.StampsOf(ControlOf(*page, "TrendLabel"));
    // Five labels stand along the axis, from the top value down to 0.
    ASSERT_EQ(values.size(), 5u);
    EXPECT_EQ(values[0]->caption, "8") << "the axis top above the largest value 7";
    EXPECT_EQ(values[4]->caption, "0");
}

TEST_F(RiseFallPage, AFrameWithEveryBandAndTheTrend)
{
    int count = 4;
    for (const rise_fall::Band& band : rise_fall::Bands()) {
        Points trend;
        // Ninety-one points cover 9:00 to 10:30. The hour must be carried by hand: minute 75
        // becomes 900 + 100 + 15 = 1015, as a plain sum of 975 would be no valid time.
        for (int minute = 0; minute <= 90; ++minute)
            trend.emplace_back(900 + (minute / 60) * 100 + minute % 60, count / 2 + (minute * count) / 90);
        // The factor varies the bar heights without a random source, so the picture is the same on
        // every run: a count of 4 gives 4 * 9 = 36, and 7 gives 7 * 13 = 91.
        Band(band.key, count * (13 - count % 7), { "2330", "2317", "2303" }, trend);
        ++count;
    }
    ASSERT_NE(Open("up4"), nullptr);
    page->SetPainter(DefaultChartPainter());
    VC_Control* trend = ControlOf(*page, "TrendPanel");
    // A quarter of the width is about slot 67, inside the ninety minutes that have data, so the
    // picture shows the cursor with real values.
    page->OnTrendDoubleClick(trend->GetWidth() / 4 + 1);
    Frames(3);
    Save("rise_fall_page");
}

TEST_F(RiseFallPage, RepliesChainCountTrendAndListAndAreIgnoredWhileHidden)
{
    AllBands();
    ASSERT_NE(Open("up8"), nullptr);
    EXPECT_NEAR(page->CountCountdown(), 60.0f, 0.1f) << "in the session the count comes after a minute";
    Frames(10);
    // Opening asks for the list first. From then on a good reply triggers the next request: the
    // count's reply asks for the trend, and the trend's reply asks for the list.
    EXPECT_EQ(TakeSent("upDownList").size(), 1u);
    Post(EventUpDownCountReady, 0);
    Frames(10);
    EXPECT_EQ(TakeSent("upDownTrendline").size(), 1u);
    Post(EventUpDownTrendlineReady, 0);
    Frames(10);
    EXPECT_EQ(TakeSent("upDownList").size(), 1u);
    Post(EventUpDownCountReady, 401);
    Frames(1);
    EXPECT_TRUE(hub().authInFlight.Get()) << "the hub asks for a new token";
    hub().marketDataToken.Set("token");

    frame->OpenMarketPage(0);
    Frames(1);
    // The same two replies that set off requests above now arrive while the page is hidden. A
    // countdown of 0 or less means that nothing was scheduled.
    Post(EventUpDownCountReady, 0);
    Post(EventUpDownTrendlineReady, 0);
    Frames(1);
    EXPECT_LE(page->TrendCountdown(), 0.0f) << "a hidden page does not chain";
    EXPECT_LE(page->ListCountdown(), 0.0f);
}

// After the session nothing polls: a refused reply renews the token, and the new token asks again
// for what was refused, so that the page does not stay empty. Another token asks nothing more.
TEST_F(RiseFallPage, TheNewTokenAsksAgainForARefusedReply)
{
    struct Case {
        int event;
        const char* request;
    } const cases[] = {
        { EventUpDownListReady, "upDownList" },
        { EventUpDownTrendlineReady, "upDownTrendline" },
        { EventUpDownCountReady, "upDownCount" },
    };
    // The clock moves past the close before the page opens. With no polling left, a request seen
    // in the loop can come only from the refusal and the new token.
    TaiwanClock::Freeze(TaiwanMoment(14, 0));
    AllBands();
    ASSERT_NE(Open("up8"), nullptr);
    Frames(10);
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        TakeSent("");
        Post(c.event, 401);
        Frames(1);
        // A new token is asked for; the refused one is held till it comes.
        if (std::exchange(first, false)) {
            // Only the first round checks this flag, as exchange hands back the old value of first
            // and leaves it false for the rounds that follow.
            EXPECT_TRUE(hub().authInFlight.Get()) << "a new token";
        }
        Frames(10);
        // The refused request must not be repeated while the old token is still in place, or it
        // would be refused again and again.
        EXPECT_TRUE(TakeSent(c.request).empty());
        hub().marketDataToken.Set("token");
        Post(EventAuthTokenReady, 0);
        Frames(10);
        EXPECT_EQ(TakeSent(c.request).size(), 1u) << "asked again with the new token";
        // The repeat is owed once. A further token finds nothing refused and must stay without
        // effect.
        Post(EventAuthTokenReady, 0);
        Frames(10);
        EXPECT_TRUE(TakeSent(c.request).empty()) << "once";
    }
}

TEST_F(RiseFallPage, EscapeReturnsToTheMarketPage)
{
    AllBands();
    ASSERT_NE(Open("up8"), nullptr);
    context->SendUiMessage(EventEscape, 0, 0);
    Frames(2);
    // The page object outlives its closing, so it can still be asked whether it is visible.
    EXPECT_FALSE(page->IsVisible());
    ASSERT_NE(Find<MarketPageframeUI>(), nullptr);
    EXPECT_TRUE(Find<MarketPageframeUI>()->IsVisible());
}

} // namespace
