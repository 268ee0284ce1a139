// The market calendar inside the main frame on the headless host: one request while the hub has no
// record, the dates built from the records with today's chosen, the type strip of a date, the
// stocks of a type, taps and drags on the strips, and the reply while hidden.
#include "tests/app/screens/ScreenFixture.h"
#include "tests/support/RecordingChartPainter.h"
#include "tests/support/TaiwanMoment.h"

#include "data/DataHubEvents.h"
#include "data/HolderRecords.h"
#include "Plinth/base/DateTime.h"
#include "Plinth/base/TaiwanClock.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/industry/MarketCalendarRows.h"
#include "screens/industry/MarketCalendarUI.h"
#include "screens/stock/ViewStockUI.h"
#include "ui/GameContext.h"

#include <algorithm>

namespace {

class MarketCalendar : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        TaiwanClock::Freeze(TaiwanMoment(10, 0));
        Host(1920, 1024);
        hub().SelectProduct(0);
        hub().loginState.Set(3);
        hub().marketDataToken.Set("token");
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
    MarketCalendarUI* Open()
    {
        frame->SelectMenuButton(frame->GetMenuButton(33));
        Frames(2);
        page = dynamic_cast<MarketCalendarUI*>(frame->GetCurrentPage());
        if (page)
            page->SetPainter(painter);
        return page;
    }
    int CalendarRequests()
    {
        int count = 0;
        for (const RefPtr<HTTPRequest>& request : connection.sent)
            count += request->url.find("api/data/D7-14600b/") != std::string::npos ? 1 : 0;
        connection.sent.clear();
        return count;
    }
    // Stock, value, date and type index (of text 174: 0 the annual meeting, 3 ex-dividend).
    void Event(const std::string& stock, const std::string& value, const std::string& date, int type)
    {
        auto* record = new GameCenter::CalendarData;
        record->text1 = stock;
        record->text2 = value;
        record->text3 = date;
        record->categoryIndex = type;
        hub().marketCalendarList.PushBack(record);
    }
    void FillEvents()
    {
        Event("2330", "台北", "20250310", 0);
        Event("2317", "新竹", "20250312", 3);
        Event("2303", "null", "20250312", 0); // no value: left out
        Event("7332", "台中", "20250312", 0); // not listed
        Event("2382", "台中", "20250312", 3);
        Event("2002", "高雄", "20250312", 0);
        Event("2330", "台北", "20250318", 2);
    }
    std::vector<std::string> ListedRows()
    {
        std::vector<std::string> symbols;
        for (const auto& row : page->GetStockList()->GetRows())
            symbols.push_back(row->symbol);
        return symbols;
    }

    MainFrameUI* frame { nullptr };
    MarketCalendarUI* page { nullptr };
    RecordingChartPainter painter;
};

TEST_F(MarketCalendar, AsksOnceWhileTheHubHasNoRecordAndBuildsTodayFromTheReply)
{
    ASSERT_TRUE(Open());
    Frames(2);
    EXPECT_EQ(CalendarRequests(), 1);
    Frames(3);
    EXPECT_EQ(CalendarRequests(), 0) << "one request a showing";

    FillEvents();
    Post(EventMarketCalendarEmpty, 0);
    Frames(1);
    const auto& rows = page->GetRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].date, "20250312");
    EXPECT_TRUE(rows[1].selected) << "today";
    EXPECT_EQ(rows[1].caption, "03/12(三)");
    EXPECT_EQ(market_calendar::StocksOfCell(rows[1].cells[0]), (std::vector<std::string> { "2002" }));
    EXPECT_EQ(market_calendar::StocksOfCell(rows[1].cells[3]), (std::vector<std::string> { "2317", "2382" }));
    EXPECT_EQ(rows[1].cells[3][0].value, "新竹");
    // The date strip scrolled to today's button; the types of the day with their stocks.
    EXPECT_EQ(page->GetDateBar()->GetPosition(), std::min(rows[1].x, page->GetDateBar()->GetMax()));
    const auto& types = page->GetGroupItems();
    ASSERT_EQ(types.size(), 2u);
    EXPECT_EQ(types[0]->displayName, "股東常會");
    EXPECT_EQ(types[1]->displayName, "除息");
    EXPECT_TRUE(types[0]->selected);
    EXPECT_EQ(ListedRows(), (std::vector<std::string> { "2002" }));

    // Another showing rebuilds from the hub's records without asking.
    frame->SelectMenuButton(frame->GetMenuButton(1));
    Frames(1);
    ASSERT_TRUE(Open());
    Frames(2);
    EXPECT_EQ(CalendarRequests(), 0);
    EXPECT_EQ(page->GetRows().size(), 3u);
}

TEST_F(MarketCalendar, TapsPickADateAndATypeWhileDragsPickNothing)
{
    FillEvents();
    ASSERT_TRUE(Open());
    Frames(2);
    ASSERT_EQ(page->GetRows().size(), 3u);
    VC_Control* dates = ControlOf(*page, "GroupPanel");
    VC_Control* types = ControlOf(*page, "TypePanel");
    ASSERT_TRUE(dates && types);

    // The type strip: the second type's stocks.
    const auto& items = page->GetGroupItems();
    ASSERT_EQ(items.size(), 2u);
    const int typeX = items[1]->stripX + items[1]->stripWidth / 2 - page->GetTypeBar()->GetPosition();
    page->OnTypesDown(typeX, types->GetHeight() / 2);
    page->OnTypesUp(typeX, types->GetHeight() / 2);
    EXPECT_TRUE(items[1]->selected);
    EXPECT_FALSE(items[0]->selected);
    EXPECT_EQ(ListedRows(), (std::vector<std::string> { "2317", "2382" }));

    // A tap on the first date: its one type and stock.
    const MarketCalendarRecord& first = page->GetRows()[0];
    const int dateX = first.x + first.width / 2 - page->GetDateBar()->GetPosition();
    page->OnDatesDown(dateX, dates->GetHeight() / 2);
    page->OnDatesUp(dateX, dates->GetHeight() / 2);
    EXPECT_TRUE(page->GetRows()[0].selected);
    EXPECT_FALSE(page->GetRows()[1].selected);
    ASSERT_EQ(page->GetGroupItems().size(), 1u);
    EXPECT_EQ(ListedRows(), (std::vector<std::string> { "2330" }));

    // A drag beyond the threshold forgets the press.
    const MarketCalendarRecord& third = page->GetRows()[2];
    const int thirdX = third.x + third.width / 2 - page->GetDateBar()->GetPosition();
    page->OnDatesDown(thirdX, dates->GetHeight() / 2);
    page->OnDatesMove(thirdX + DragThresholdY + 20, dates->GetHeight() / 2);
    page->OnDatesUp(thirdX + DragThresholdY + 20, dates->GetHeight() / 2);
    EXPECT_FALSE(page->GetRows()[2].selected);
    EXPECT_TRUE(page->GetRows()[0].selected);

    // The strips draw their buttons with the captions and the chosen one down.
    painter.Clear();
    page->DrawDates();
    const auto stamps = painter.StampsOf(ControlOf(*page, "GroupButton"));
    ASSERT_EQ(stamps.size(), 3u);
    EXPECT_EQ(stamps[2]->caption, "03/18(二)");
}

TEST_F(MarketCalendar, StripsShorterThanTheirPanelDoNotScroll)
{
    ASSERT_TRUE(Open());
    page->GetDateBar()->SetPosition(500);
    page->LayoutDates();
    EXPECT_EQ(page->GetDateBar()->GetMax(), 0);
    EXPECT_EQ(page->GetDateBar()->GetPosition(), 0);
}

TEST_F(MarketCalendar, AReplyWhileHiddenIsLeftForTheNextShowing)
{
    ASSERT_TRUE(Open());
    Frames(2);
    EXPECT_EQ(CalendarRequests(), 1);
    frame->SelectMenuButton(frame->GetMenuButton(1));
    Frames(1);
    FillEvents();
    Post(EventMarketCalendarEmpty, 0);
    Frames(1);
    EXPECT_TRUE(page->GetRows().empty());
    ASSERT_TRUE(Open());
    Frames(2);
    EXPECT_EQ(page->GetRows().size(), 3u);
    // 401 asks for a new token; the page does not ask again by itself.
    Post(EventMarketCalendarEmpty, 401);
    Frames(2);
    EXPECT_TRUE(hub().authInFlight.Get()) << "a new token asked for";
    EXPECT_EQ(CalendarRequests(), 0);
}

// A showing without a token (just after a 401 or a daily reset dropped it) sends nothing: the new
// token asks, or the page would stay empty until it is shown again; with the hub's records it
// rebuilds from them without asking.
TEST_F(MarketCalendar, TheNewTokenAsksForACalendarNotSentWithoutOne)
{
    hub().marketDataToken.Set("");
    ASSERT_TRUE(Open());
    Frames(2);
    EXPECT_EQ(CalendarRequests(), 0);
    hub().marketDataToken.Set("token");
    Post(EventAuthTokenReady, 0);
    Frames(2);
    EXPECT_EQ(CalendarRequests(), 1);

    FillEvents();
    Post(EventAuthTokenReady, 0);
    Frames(2);
    EXPECT_EQ(CalendarRequests(), 0);
    EXPECT_EQ(page->GetRows().size(), 3u);
}

} // namespace
