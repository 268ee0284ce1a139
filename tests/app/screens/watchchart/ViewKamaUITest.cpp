// The watch-list chart view on the headless host with the member's groups in the window's hub and a
// market-data token: chart modes and their tabs, the request timers of each mode, the stock list's
// sorting and taps, the removal of a stock saved with the groups, the wheel zoom, the crosshair,
// the date range, and closing and reopening on the same group, stock, mode and sort column.
#include "tests/app/screens/ServiceMarkupTexts.h"
#include "tests/app/screens/groups/GroupDialogsFixture.h"
#include "tests/app/screens/KLineHubRows.h"
#include "tests/support/RecordingChartPainter.h"
#include "tests/support/TaiwanMoment.h"

#include "data/ChipsRecords.h"
#include "data/DataHubEvents.h"
#include "data/QuoteRecords.h"
#include "data/StockSearch.h"
#include "Plinth/base/DateTime.h"
#include "Plinth/base/TaiwanClock.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Edit.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/groups/AddStockUI.h"
#include "screens/watchchart/ViewKamaUI.h"
#include "shell/ShellEvents.h"
#include "shell/UserProfile.h"
#include "stream/StreamEvents.h"
#include "stream/SubscribedExponent.h"
#include "stream/SubscriptionHub.h"
#include "stream/TukExponentStompClient.h"
#include "net/TukStompClient.h"
#include "ui/StockInfo.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

class WatchChartView : public GroupDialogsFixture {
protected:
    void SetUp() override
    {
        GroupDialogsFixture::SetUp();
        Host(1920, 1024);
        // The fixture's groups in the new window's hub: "A" (g1: 2330, 2370), "B" (g2: 2317) and
        // "C" (g3: 2330, 7332, and a number the stock table lacks).
        hub().LoadStockGroupsFromPoolJson(
            R"({"pool":[{"name":"B","id":"g2","stockList":[{"stock_no":"2317"}],"sort":"2"},)"
            R"({"name":"A","id":"g1","stockList":[{"stock_no":"2330"},{"stock_no":"2370"}],"sort":"1"},)"
            R"({"name":"C","id":"g3","stockList":[{"stock_no":"2330"},{"stock_no":"7332"},{"stock_no":"0000x"}],"sort":"3"}]})");
        TaiwanClock::Freeze(TaiwanMoment(10, 0));
        hub().marketDataToken.Set("token");
        profile->Tuk2TokenUpdateTime = TaiwanNowText();
        hub().isTradingDay.Set(true);
        screen = new ViewKamaUI;
        ASSERT_TRUE(screen->Open(true));
        Frames(2);
        connection.sent.clear();
    }
    void TearDown() override
    {
        screen = nullptr;
        Release();
        SubscriptionHub::Instance().Clear();
        TaiwanClock::UseSystemClock();
        GroupDialogsFixture::TearDown();
    }
    VC_Button* Button(const std::string& name) { return ControlOf<VC_Button>(*screen, name); }
    void Mode(int mode) { Click(Button("DateTimeButton" + std::to_string(mode))); }
    std::vector<int> TabTypes()
    {
        std::vector<int> types;
        for (const auto& tab : screen->GetSubChartTabs()) {
            for (int i = 0; i < ViewKamaUI::kTypeCount; ++i) {
                if (tab->button == Button("TypeButton" + std::to_string(i)))
                    types.push_back(i);
            }
        }
        return types;
    }
    // Day rows of March 2025 for the symbol, rising by 1 from 100.
    void FillDays(int count, const std::string& symbol)
    {
        auto& list = hub().dayKLineList;
        list.Clear();
        for (int i = 0; i < count; ++i) {
            char date[16];
            std::snprintf(date, sizeof date, "2025%02d%02d", 1 + i / 28, 1 + i % 28);
            const float close = 100.0f + static_cast<float>(i);
            list.PushBack(Candle(date, close - 0.5f, close + 1, close - 1, close, 1000 + i));
        }
        SetKey(list, symbol);
    }
    std::vector<std::string> Symbols() const
    {
        std::vector<std::string> symbols;
        for (const StockInfo* stock : screen->GetShownStocks())
            symbols.push_back(stock->symbol);
        return symbols;
    }
    void Wheel(int x, int y, int delta)
    {
        int point[2] = { x, y };
        UiMessage message { EventWheel, reinterpret_cast<intptr_t>(point), delta, nullptr, {} };
        wheelHandled = manager().DispatchMessage(message);
    }
    // A tap on the list at a point of the panel.
    void TapList(int x, int y)
    {
        screen->OnStockListPointerDown(0, x, y);
        screen->OnStockListPointerUp(0, x, y);
    }

    ViewKamaUI* screen { nullptr };
    bool wheelHandled { false };
};

} // namespace

TEST_F(WatchChartView, OpensOnTheFirstGroupAndItsFirstListedStock)
{
    EXPECT_EQ(screen->GetCurrentGroupId(), "g1");
    EXPECT_EQ(Symbols(), (std::vector<std::string> { "2330", "2370" }));
    ASSERT_NE(screen->GetCurrentStock(), nullptr);
    EXPECT_EQ(screen->GetCurrentSymbol(), "2330");
    EXPECT_TRUE(screen->GetCurrentStock()->selected);
    // Group C holds a number the stock table lacks: the others keep the group's order.
    screen->SelectGroup(screen->GetGroupItems()[2].get());
    EXPECT_EQ(Symbols(), (std::vector<std::string> { "2330", "7332" }));
    // The edit button does nothing: no dialog opens.
    const std::size_t children = screen->GetChildren().GetCount();
    Click(ControlOf(*screen, "EditButton"));
    EXPECT_EQ(screen->GetChildren().GetCount(), children);
}

TEST_F(WatchChartView, TheHeadersStockNameIsShownAsItCame)
{
    StockInfo* stock = screen->GetCurrentStock();
    auto* header = ControlOf<VC_HTMLViewer>(*screen, "DescriptionViewer");
    ASSERT_TRUE(stock && header);
    for (const std::string& text : servicemarkup::Texts()) {
        SCOPED_TRACE(text);
        stock->name = text;
        screen->ShowStockHeader(stock);
        EXPECT_NE(servicemarkup::DrawnText(*header).find(text + " 2330"), std::string::npos) << servicemarkup::DrawnText(*header);
    }
}

TEST_F(WatchChartView, ModeSwitchesOfferTheirTabsAndStartAfresh)
{
    EXPECT_EQ(screen->GetChartMode(), 0);
    EXPECT_EQ(TabTypes(), (std::vector<int> { 0, 1, 2, 3, 4 }));
    Mode(5);
    EXPECT_EQ(TabTypes(), (std::vector<int> { 0, 1, 2, 3, 4, 6, 7, 8 }));
    EXPECT_TRUE(ControlOf(*screen, "MainforceCheckBox")->IsVisible());
    screen->SelectSubChartType(Button("TypeButton6"));
    EXPECT_EQ(screen->GetSubChartType(), 6);
    Mode(1);
    EXPECT_EQ(TabTypes(), (std::vector<int> { 0, 1, 2, 3, 4 }));
    EXPECT_EQ(screen->GetSubChartType(), 0);
    EXPECT_TRUE(Button("TypeButton0")->IsDown());
    EXPECT_FALSE(ControlOf(*screen, "MainforceCheckBox")->IsVisible());
    EXPECT_EQ(screen->GetVisibleBars(), 120);
    EXPECT_FLOAT_EQ(screen->GetBarWidth(), 0.5f * static_cast<float>(ControlOf(*screen, "SelectPanel")->GetWidth()));
    EXPECT_TRUE(Button("DateTimeButton1")->IsDown());
    EXPECT_FALSE(Button("DateTimeButton5")->IsDown());
}

TEST_F(WatchChartView, DayModeRequestsDayBarsThenInstitutionalRows)
{
    Mode(5);
    Frames(1);
    EXPECT_EQ(TakeSent("BU1-10001a/2330/999").size(), 1u);
    EXPECT_TRUE(TakeSent("BU1-10002a").empty());
    // The day reply arms the institutional step.
    FillDays(40, "2330");
    Post(EventKLineReady, 0, 1);
    Frames(2);
    EXPECT_EQ(TakeSent("BU1-10002a/2330/999").size(), 1u);
    Post(EventCorporateDataReady, 0, 0);
    Frames(2);
    EXPECT_EQ(screen->GetBars().size(), 40u);
    EXPECT_EQ(screen->GetVisibleBars(), 40);

    // With more than 30 day rows held, no day request: the institutional step runs at once.
    Mode(0);
    Frames(1);
    connection.sent.clear();
    hub().corporateLists[0].Clear();
    Mode(5);
    Frames(1);
    EXPECT_TRUE(TakeSent("BU1-10001a").empty());
    EXPECT_EQ(TakeSent("BU1-10002a/2330").size(), 1u);

    // Day rows of another stock (another shown screen's) are not this stock's: asked for anew.
    FillDays(40, "3518");
    Mode(0);
    Frames(1);
    connection.sent.clear();
    Mode(5);
    Frames(1);
    EXPECT_EQ(TakeSent("BU1-10001a/2330/999").size(), 1u);
}

TEST_F(WatchChartView, MinuteRequestsRepeatOnlyInTheSession)
{
    Frames(8);
    EXPECT_EQ(TakeAnswered("mkHistory/1/2330"), 1u);
    Frames(16, 1000);
    EXPECT_EQ(TakeAnswered("mkHistory/1/2330"), 1u) << "every 15 s in the session";

    // After the session the poll rests; the reset asks once, and a failed reply re-arms the
    // timers: one request, not repeated.
    TaiwanClock::Freeze(TaiwanMoment(15, 0));
    Frames(20, 1000);
    EXPECT_TRUE(TakeSent("mkHistory/").empty()) << "no poll after the session";
    Post(EventDailyReset);
    Frames(8);
    const auto failing = TakeSent("mkHistory/1/2330");
    ASSERT_EQ(failing.size(), 1u) << "the reset asks once";
    connection.sent.clear();
    for (const RefPtr<HTTPRequest>& request : failing)
        connection.Answer(*request, "", 500);
    Frames(8);
    EXPECT_TRUE(TakeSent("mkHistory/").empty()) << "a refused request waits before it is asked again";
    Frames(6, 1000);
    EXPECT_EQ(TakeSent("mkHistory/1/2330").size(), 1u);
    Frames(20, 1000);
    EXPECT_TRUE(TakeSent("mkHistory/").empty()) << "outside the session once only";
}

// A service that keeps refusing the minute bars is asked again after a pause, not every frame.
TEST_F(WatchChartView, ARefusedMinuteReplyIsAskedAgainAfterAPause)
{
    Frames(8);
    EXPECT_EQ(TakeAnswered("mkHistory/1/2330"), 1u);
    for (int refusal = 0; refusal < 2; ++refusal) {
        SCOPED_TRACE(refusal);
        Post(EventMinuteKLineHistoryReady, 500, 0);
        Frames(30);
        EXPECT_EQ(TakeAnswered("mkHistory/1/2330"), 0u);
        Frames(300);
        EXPECT_EQ(TakeAnswered("mkHistory/1/2330"), 1u);
    }
}

TEST_F(WatchChartView, MinuteBarsOfTheShownStockAndTheirNetFlow)
{
    auto& minutes = hub().minuteKLineLists[0];
    minutes.PushBack(Minute("202503120901", 100, 5));
    minutes.PushBack(Minute("202503120902", 101, 6));
    SetKey(minutes, "2317"); // a late reply for another stock
    Post(EventMinuteKLineHistoryReady, 0, 0);
    Frames(2);
    EXPECT_TRUE(screen->GetBars().empty());
    SetKey(minutes, "2330");
    Post(EventMinuteKLineHistoryReady, 0, 0);
    Frames(3);
    ASSERT_EQ(screen->GetBars().size(), 2u);
    EXPECT_EQ(TakeSent("sellBuyMinutes").size(), 1u);
    auto* flow = new GameCenter::FundsNetFlowData();
    flow->key = "202503120902";
    flow->value2 = -3.5f;
    hub().sellBuyMinuteList.PushBack(flow);
    SetKey(hub().sellBuyMinuteList, "2330");
    Post(EventSellBuyMinutesReady, 0, 0);
    Frames(1);
    EXPECT_EQ(screen->GetBars()[1].spareValue2, -3.5f);
    EXPECT_EQ(screen->GetBars()[0].spareValue2, 0.0f);
}

TEST_F(WatchChartView, RankButtonsSortTheRowsAndShowTheirDirection)
{
    screen->SelectGroup(screen->GetGroupItems()[2].get()); // 2330, 7332
    StockInfo* a = screen->GetShownStocks()[0];
    StockInfo* b = screen->GetShownStocks()[1];
    a->changePercent = 1;
    b->changePercent = -2;
    a->totalVolume = 10;
    b->totalVolume = 20;
    VC_Button* rank0 = Button("RankButton0");
    Click(rank0); // down: ascending
    EXPECT_TRUE(rank0->IsDown());
    EXPECT_EQ(Symbols(), (std::vector<std::string> { "7332", "2330" }));
    EXPECT_TRUE(Button("ArrawButton0")->IsVisible());
    EXPECT_TRUE(Button("ArrawButton0")->IsDown());
    Click(rank0); // up: descending
    EXPECT_EQ(Symbols(), (std::vector<std::string> { "2330", "7332" }));
    EXPECT_FALSE(Button("ArrawButton0")->IsDown());
    Click(Button("RankButton1"));
    EXPECT_FALSE(Button("ArrawButton0")->IsVisible());
    EXPECT_FALSE(rank0->IsDown());
    EXPECT_EQ(screen->GetSortColumn(), 1);
    EXPECT_EQ(Symbols(), (std::vector<std::string> { "7332", "2330" })) << "volume, descending while down";
    // Live quotes do not sort again.
    a->totalVolume = 99;
    Frames(2);
    EXPECT_EQ(Symbols(), (std::vector<std::string> { "7332", "2330" }));
    EXPECT_EQ(ControlOf<VC_Scrollbar>(*screen, "ScrollBar2")->GetPosition(), 0);
}

TEST_F(WatchChartView, TappingARowMakesItCurrentAndRestartsTheChart)
{
    VC_Control* list = ControlOf(*screen, "StockListPanel");
    const int rowHeight = ControlOf(*screen, "StockBasePanel")->GetHeight();
    hub().dayKLineList.PushBack(Candle("20250312", 1, 1, 1, 1, 1));
    TapList(list->GetWidth() / 2, rowHeight + rowHeight / 2);
    ASSERT_NE(screen->GetCurrentStock(), nullptr);
    EXPECT_EQ(screen->GetCurrentSymbol(), "2370");
    EXPECT_EQ(hub().dayKLineList.Count(), 0);
    EXPECT_FALSE(screen->GetShownStocks()[0]->selected);
    EXPECT_TRUE(screen->GetShownStocks()[1]->selected);
    // A drag past the threshold selects nothing.
    screen->OnStockListPointerDown(0, 100, rowHeight / 2);
    screen->OnStockListPointerMove(100, rowHeight / 2 + 40);
    screen->OnStockListPointerUp(0, 100, rowHeight / 2 + 40);
    EXPECT_EQ(screen->GetCurrentSymbol(), "2370");
    // A group without the current stock keeps it in the chart, with no row marked.
    screen->SelectGroup(screen->GetGroupItems()[1].get()); // 2317
    EXPECT_EQ(screen->GetCurrentSymbol(), "2370");
    EXPECT_FALSE(screen->GetShownStocks()[0]->selected);
}

TEST_F(WatchChartView, RemovingTheCurrentStockIsSavedOnceAccepted)
{
    VC_Control* list = ControlOf(*screen, "StockListPanel");
    VC_Control* x = ControlOf(*screen, "XPanel");
    const std::string before = UserProfile::Current()->PoolDocument;
    // A tap beside the remove mark does nothing.
    TapList(20, 20);
    EXPECT_EQ(SentArray(), "<0 saves>");
    TapList(x->GetLeft() - list->GetLeft() + x->GetWidth() / 2, x->GetTop() - list->GetTop() + x->GetHeight() / 2);
    const std::string sent = SentArray();
    const std::string groupA = sent.substr(0, sent.find("\"B\""));
    EXPECT_EQ(groupA.find("\"2330\""), std::string::npos) << sent;
    EXPECT_NE(sent.find("{ \"stock_no\":\"2370\", \"sort\":\"1\" }"), std::string::npos) << sent;
    // Group C still lists it.
    EXPECT_NE(sent.find("\"C\""), std::string::npos);
    EXPECT_NE(sent.find("{ \"stock_no\":\"2330\", \"sort\":\"1\" }", sent.find("\"C\"")), std::string::npos) << sent;
    EXPECT_EQ(UserProfile::Current()->PoolDocument, before);
    Post(EventStockGroupsSaved, 0, 0);
    Frames(2);
    EXPECT_NE(UserProfile::Current()->PoolDocument, before);
    EXPECT_EQ(ShownBy(*screen).tag, "input_finish");
}

TEST_F(WatchChartView, WheelZoomCrosshairAndDateRange)
{
    VC_Control* mouse = ControlOf(*screen, "MousePanel");
    VC_Control* chart = ControlOf(*screen, "ChartPanel");
    const int cx = mouse->GetLeft() + mouse->GetWidth() / 2, cy = mouse->GetTop() + 10;
    // Without bars the wheel over the chart is taken and changes nothing; elsewhere it is not.
    Wheel(cx, cy, 360);
    EXPECT_TRUE(wheelHandled);
    EXPECT_EQ(screen->GetVisibleBars(), 120);
    Wheel(5, 5, 360);
    EXPECT_FALSE(wheelHandled);

    // Rows the hub already holds: the day mode builds its bars at once.
    FillDays(300, "2330");
    hub().corporateLists[0].PushBack(new GameCenter::CorporateData());
    SetKey(hub().corporateLists[0], "2330");
    Mode(5);
    Frames(2);
    ASSERT_EQ(screen->GetBars().size(), 300u);
    EXPECT_EQ(screen->GetFirstBar(), 180);
    Wheel(cx, cy, 360);
    EXPECT_EQ(screen->GetVisibleBars(), 116);
    EXPECT_EQ(screen->GetFirstBar(), 184);
    EXPECT_TRUE(screen->IsUserScrolled());
    Wheel(cx, cy, -360);
    Wheel(cx, cy, -360);
    EXPECT_EQ(screen->GetVisibleBars(), 122);
    EXPECT_FLOAT_EQ(screen->GetBarWidth(), static_cast<float>(chart->GetWidth()) / 122.0f);

    // A double click left of every slot takes the first one; the next one turns the crosshair off.
    screen->OnChartDoubleClick(0, -5, 10);
    EXPECT_TRUE(screen->IsCrosshairOn());
    EXPECT_EQ(screen->GetHoverIndex(), 0);
    screen->OnChartDoubleClick(0, 10, 10);
    EXPECT_FALSE(screen->IsCrosshairOn());
    EXPECT_FALSE(screen->IsUserScrolled());

    // A range whose end matches no bar is ignored; a good one shows exactly its bars.
    EXPECT_FALSE(screen->ApplyDateRange("20250105", "20260101"));
    EXPECT_EQ(screen->GetVisibleBars(), 122);
    ASSERT_TRUE(screen->ApplyDateRange("20250105", "20250110"));
    EXPECT_EQ(screen->GetVisibleBars(), 6);
    EXPECT_EQ(screen->GetFirstBar(), 4);
    Frames(1);
}

TEST_F(WatchChartView, TheExtremePriceMarksStayOnThePriceChartOffTheLinesAroundIt)
{
    // Rising days: the newest bar holds the highest high, on the rounded span's top.
    FillDays(300, "2330");
    hub().corporateLists[0].PushBack(new GameCenter::CorporateData());
    SetKey(hub().corporateLists[0], "2330");
    Mode(5);
    Frames(2);
    ASSERT_EQ(screen->GetBars().size(), 300u);
    VC_Control* chart = ControlOf(*screen, "ChartPanel");
    VC_Control* mark = ControlOf(*screen, "MarkLabel");
    VC_Control* priceLine = ControlOf(*screen, "SubDescriptionViewer0");
    ASSERT_TRUE(chart && mark && priceLine);
    RecordingChartPainter painter;
    screen->SetPainter(&painter);
    screen->DrawPriceChart(chart);
    screen->SetPainter(nullptr);
    const auto marks = painter.StampsOf(mark);
    ASSERT_EQ(marks.size(), 2u) << "the highest and the lowest bar";
    for (const auto* stamp : marks) {
        SCOPED_TRACE(stamp->caption);
        EXPECT_GE(stamp->top, chart->GetTop()) << "not over the price line above the chart";
        EXPECT_GE(stamp->top, priceLine->GetTop() + priceLine->GetHeight());
        EXPECT_LE(stamp->top + mark->GetHeight(), chart->GetTop() + chart->GetHeight());
        EXPECT_GE(stamp->left, chart->GetLeft());
        EXPECT_LE(stamp->left + mark->GetWidth(), chart->GetLeft() + chart->GetWidth());
    }
    // The high's mark stands beside the newest bar, not over it.
    const float x = static_cast<float>(chart->GetLeft()) + (static_cast<float>(screen->GetVisibleBars()) - 0.5f) * screen->GetBarWidth();
    const auto* high = marks.front();
    EXPECT_TRUE(static_cast<float>(high->left + mark->GetWidth()) <= x || static_cast<float>(high->left) >= x);
}

// A stock locked at its limit: every bar in view stands at one price. The axis spans the price with
// six labels of their own, and each bar is drawn, inside the chart.
TEST_F(WatchChartView, BarsAllAtOnePriceAreDrawnOnASpanAroundIt)
{
    auto& list = hub().dayKLineList;
    list.Clear();
    for (int i = 0; i < 60; ++i) {
        char date[16];
        std::snprintf(date, sizeof date, "2025%02d%02d", 1 + i / 28, 1 + i % 28);
        list.PushBack(Candle(date, 55, 55, 55, 55, 1000 + i));
    }
    SetKey(list, "2330");
    hub().corporateLists[0].PushBack(new GameCenter::CorporateData());
    SetKey(hub().corporateLists[0], "2330");
    Mode(5);
    Frames(2);
    ASSERT_EQ(screen->GetBars().size(), 60u);
    const kama::Scales& scales = screen->GetScales();
    EXPECT_GT(scales.priceTop, 55.0f);
    EXPECT_LT(scales.priceBottom, 55.0f);
    std::set<std::string> labels;
    for (const AxisLabel& label : scales.priceAxisLabels)
        labels.insert(label.text);
    EXPECT_EQ(labels.size(), 6u) << "six labels of their own";
    VC_Control* chart = ControlOf(*screen, "ChartPanel");
    ASSERT_TRUE(chart);
    RecordingChartPainter painter;
    screen->SetPainter(&painter);
    screen->DrawPriceChart(chart);
    screen->SetPainter(nullptr);
    std::size_t drawn = 0;
    for (const auto& list : painter.vertices) {
        for (const ColorVertex& v : list.vertices) {
            ++drawn;
            EXPECT_GE(v.y, static_cast<float>(chart->GetTop()));
            EXPECT_LE(v.y, static_cast<float>(chart->GetTop() + chart->GetHeight()));
        }
    }
    // A body and a wick of two triangles each, a bar.
    EXPECT_GE(drawn, static_cast<std::size_t>(screen->GetVisibleBars()) * 12);
}

TEST_F(WatchChartView, ShownAgainOnTheSameGroupStockModeAndSortColumn)
{
    auto* groups = screen->GetGroupListBox();
    groups->SetRowIndex(2);
    screen->OnGroupPicked(groups, 0, 0, 0);
    EXPECT_EQ(screen->GetCurrentGroupId(), "g3");
    VC_Control* list = ControlOf(*screen, "StockListPanel");
    const int rowHeight = ControlOf(*screen, "StockBasePanel")->GetHeight();
    TapList(list->GetWidth() / 2, rowHeight + rowHeight / 2);
    EXPECT_EQ(screen->GetCurrentSymbol(), "7332");
    Mode(6);
    Click(Button("RankButton2"));
    screen->SetVisible(false);
    Frames(2);
    screen->SetVisible(true);
    Frames(2);
    EXPECT_EQ(screen->GetCurrentGroupId(), "g3");
    EXPECT_EQ(screen->GetCurrentSymbol(), "7332");
    EXPECT_EQ(screen->GetChartMode(), 6);
    EXPECT_EQ(screen->GetSortColumn(), 2);
}

TEST_F(WatchChartView, TheCurrentStocksQuoteMovesItsNewestDayBar)
{
    FillDays(40, "2330");
    hub().corporateLists[0].PushBack(new GameCenter::CorporateData());
    SetKey(hub().corporateLists[0], "2330");
    Mode(5);
    Frames(2);
    ASSERT_EQ(screen->GetBars().size(), 40u);
    StockInfo* stock = screen->GetCurrentStock();
    ASSERT_FALSE(stock->streamSymbol.empty());
    // A trade of today, a day the list does not hold yet: a new bar, its indicators computed.
    PutTrade("2330", "150", "20250312100000", 5000);
    Post(EventStockStreamReady, 0, 1, stock->streamSymbol);
    Frames(1);
    ASSERT_EQ(screen->GetBars().size(), 41u);
    const KBarRecord& last = screen->GetBars().back();
    EXPECT_EQ(last.close, 150.0f);
    EXPECT_EQ(last.volume, 5000);
    EXPECT_EQ(last.volumeCopy, 0);
    EXPECT_EQ(last.dateLabel2, GetString(107, 2025, 3, 12));
    EXPECT_GT(last.ma[0], 0.0f);
    EXPECT_EQ(screen->GetFirstBar() + screen->GetVisibleBars(), 41) << "today's bar is in view";
    // The next trade of the day moves the same bar, past the axis.
    PutTrade("2330", "171", "20250312100100", 5100);
    {
        CS_AutoLock lock(SubscriptionHub::Instance().Lock());
        SubscriptionHub::Instance().GetOrCreateStock("2330").dayHighLow = "172,90";
    }
    Post(EventStockStreamReady, 0, 1, stock->streamSymbol);
    Frames(1);
    ASSERT_EQ(screen->GetBars().size(), 41u);
    EXPECT_EQ(screen->GetBars().back().close, 171.0f);
    EXPECT_EQ(screen->GetBars().back().volume, 5100);
    EXPECT_GE(screen->GetScales().priceTop, 172.0f);
    // Before 09:00 nothing merges.
    TaiwanClock::Freeze(TaiwanMoment(8, 50));
    PutTrade("2330", "152", "20250312100200", 5200);
    Post(EventStockStreamReady, 0, 1, stock->streamSymbol);
    Frames(1);
    EXPECT_EQ(screen->GetBars().back().close, 171.0f);
}

TEST_F(WatchChartView, StockRowsCarryTheirLimitMarkSellRatioAndShine)
{
    RecordingChartPainter painter;
    screen->SetPainter(&painter);
    VC_Control* list = ControlOf(*screen, "StockListPanel");
    VC_Control* line = ControlOf(*screen, "LinePanel");
    VC_Control* limit = ControlOf(*screen, "LimitPanel");
    VC_Control* shine = ControlOf(*screen, "StockShinePanel");
    StockInfo row;
    row.name = "台積電";
    row.symbol = "2330";
    row.sellRatio = 50;
    struct Case {
        const char* state;
        bool selected;
        int limitFills;
        bool red;
    };
    for (const Case& c : { Case { "5", false, 1, true }, Case { "1", true, 1, false }, Case { "3", false, 0, false } }) {
        painter.Clear();
        row.priceState = c.state;
        row.selected = c.selected;
        screen->DrawStockRow(*list, row, 0, 64);
        int limits = 0;
        for (const auto& fill : painter.fills) {
            if (fill.x == limit->GetLeft() && fill.y == limit->GetTop() + 64) {
                ++limits;
                EXPECT_EQ(fill.colour.r > fill.colour.g, c.red) << c.state;
            }
        }
        EXPECT_EQ(limits, c.limitFills) << c.state;
        EXPECT_EQ(painter.StampsOf(shine).size(), c.selected ? 1u : 0u) << c.state;
        EXPECT_TRUE(row.drawn);
    }
    // A ratio of 50 splits the line in half: green on the left, red on the right.
    const float half = static_cast<float>(line->GetWidth()) / 2;
    std::vector<RecordingChartPainter::DrawnFill> split;
    for (const auto& fill : painter.fills) {
        if (fill.y == line->GetTop() + 64)
            split.push_back(fill);
    }
    ASSERT_EQ(split.size(), 2u);
    EXPECT_FLOAT_EQ(split[0].x, line->GetLeft() + half);
    EXPECT_FLOAT_EQ(split[0].width, half);
    EXPECT_GT(split[0].colour.r, split[0].colour.g);
    EXPECT_FLOAT_EQ(split[1].x, line->GetLeft());
    EXPECT_GT(split[1].colour.g, split[1].colour.r);
    screen->SetPainter(nullptr);
}

TEST_F(WatchChartView, IndexQuotesAndTheirHiddenChangeBeforeTheOpen)
{
    TukStompClient::SetServices({ nullptr, nullptr, [](std::function<void()>) { return true; } });
    auto record = std::make_unique<SubscribedExponent>();
    record->data = "20110,10,0,200,20250312090100,20100";
    TukExponentStompClient::Instance().AddSubscription(GetString(3003), std::move(record));
    Frames(2);
    const std::string id = screen->GetIndexSubscriptionId(0);
    ASSERT_FALSE(id.empty());
    const auto* value = ControlOf<VC_Label>(*screen, "TSELabel");
    const auto* change = ControlOf<VC_Label>(*screen, "TSEDecLabel");
    EXPECT_EQ(value->GetCaption(), "20110.00");
    EXPECT_EQ(change->GetCaption(), GetString(1) + "+10.00(+0.05%)");
    EXPECT_GT(change->GetFont().textColor.r, change->GetFont().textColor.g);
    // At 08:30 the index shows no change, in white.
    TaiwanClock::Freeze(TaiwanMoment(8, 30));
    Post(EventIndexStreamReady, 0, 0, id);
    Frames(1);
    EXPECT_EQ(change->GetCaption(), "0.00(0.00%)");
    EXPECT_EQ(change->GetFont().textColor, (ColorF { 1, 1, 1, 1 }));
    // On a day without a session the last session's change stands at every hour.
    hub().isTradingDay.Set(false);
    for (const auto& [hour, minute] : { std::pair { 8, 25 }, std::pair { 8, 30 }, std::pair { 8, 59 }, std::pair { 10, 0 } }) {
        TaiwanClock::Freeze(TaiwanMoment(hour, minute));
        Post(EventIndexStreamReady, 0, 0, id);
        Frames(1);
        EXPECT_EQ(change->GetCaption(), GetString(1) + "+10.00(+0.05%)") << hour << ":" << minute;
    }
    hub().isTradingDay.Set(true);
    // The daily reset (which empties the stream's records): dashes in white until it speaks again.
    TukExponentStompClient::Instance().FindSubscription(GetString(3003))->Clear();
    Post(EventDailyReset, 0, 0);
    Frames(1);
    EXPECT_EQ(value->GetCaption(), "- -");
    screen = nullptr;
    Release();
    TukExponentStompClient::DisconnectInstance(false);
    TukStompClient::SetServices({});
}

TEST_F(WatchChartView, TheSearchBoxListsStocksAndOpensTheAddDialogOnASingleHit)
{
    auto* edit = ControlOf<VC_Edit>(*screen, "AddEdit");
    auto* list = ControlOf<VC_Listbox>(*screen, "SearchListBox");
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(list, nullptr);
    edit->SetText("23");
    screen->OnAddEditChanged();
    EXPECT_TRUE(list->IsVisible());
    ASSERT_GT(list->GetItems().size(), 1u);
    for (const std::string& row : list->GetItems())
        EXPECT_EQ(row.rfind("23", 0), 0u) << row;
    EXPECT_EQ(Find<AddStockUI>(), nullptr);
    // A number only one offered stock starts with opens the dialog at once and closes the list.
    StockSearchOptions options;
    options.highestListed = 2;
    std::string single;
    for (const std::string& row : list->GetItems()) {
        const std::string code = StockNumberOfRow(row);
        if (SearchStockRows(code, options).size() == 1) {
            single = code;
            break;
        }
    }
    ASSERT_FALSE(single.empty());
    edit->SetText(single);
    screen->OnAddEditChanged();
    EXPECT_FALSE(list->IsVisible());
    EXPECT_NE(Find<AddStockUI>(), nullptr);
    // A press on the box empties it and hides the list.
    edit->SetText("2");
    screen->OnAddEditChanged();
    screen->OnAddEditPointerDown();
    EXPECT_TRUE(edit->GetText().empty());
    EXPECT_FALSE(list->IsVisible());
}
