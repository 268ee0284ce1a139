// The dashboard units on the headless host: the panel arrangement with and without the funds
// panel, the design size they keep, the period list's rules, and the index unit's chart drawn on a
// recording painter from the bars of its hub record: candles in one vertex list, the averages'
// deduction markers under the bars they drop next, wheel zoom bounds and the crosshair.
#include "tests/app/screens/ScreenFixture.h"
#include "tests/support/RecordingChartPainter.h"

#include "Plinth/html/VC_HTMLViewer.h"
#include "screens/kline/IndicatorCaptions.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/dashboard/ViewChartUI.h"
#include "screens/dashboard/ViewExpUnitUI.h"
#include "screens/dashboard/ViewTxfUnitUI.h"
#include "screens/dashboard/ViewUnitUI.h"
#include "stream/DravelStock.h"
#include "stream/SubscriptionHub.h"
#include "ui/StockInfo.h"
#include "data/DataHubEvents.h"
#include "Plinth/base/DateTime.h"
#include "Plinth/base/TaiwanClock.h"
#include "stream/StreamEvents.h"
#include "tests/support/TaiwanMoment.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

class DashboardUnit : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        Host(1920, 1024);
    }
    void TearDown() override
    {
        SubscriptionHub::Instance().Clear();
        ScreenFixture::TearDown();
    }

    template <typename Unit>
    Unit* OpenUnit(Unit* unit, int width = 470, int height = 460)
    {
        EXPECT_TRUE(unit->Open(true));
        unit->SetSize(width, height);
        unit->SetPainter(painter);
        return unit;
    }
    // Minute bars of one day from 09:01 on, rising by 1 with volumes 1, 2, 3, ...
    static std::string MinuteText(int count)
    {
        std::string text = "{\"kbars\":[";
        for (int i = 0; i < count; ++i) {
            const int minute = 9 * 60 + 1 + i;
            char row[200];
            std::snprintf(row, sizeof row,
                "%s{\"date\":\"20261211\",\"hhmm\":\"%02d%02d\",\"open\":%d,\"high\":%d,\"low\":%d,\"close\":%d,\"volume\":%d,"
                "\"price\":%.0f}",
                i ? "," : "", minute / 60, minute % 60, 100 + i, 102 + i, 99 + i, 101 + i, i + 1, (i + 1) * 1e8);
            text += row;
        }
        return text + "]}";
    }
    int Height(ViewUnitUI& unit, const char* name) { return unit.GetControl(name)->GetHeight(); }

    RecordingChartPainter painter;
};

TEST_F(DashboardUnit, TheFundsPanelTakesAQuarterOnTheMinuteBarsOnly)
{
    StockInfo stock;
    stock.symbol = "2330";
    stock.name = "TSMC";
    auto* unit = new ViewUnitUI;
    unit->SetStock(&stock);
    OpenUnit(unit);
    unit->SelectPeriod(0);
    ASSERT_TRUE(unit->GetControl("FundsPanel")->IsVisible());
    const int chart = Height(*unit, "ChartPanel");
    EXPECT_GT(chart, 0);
    EXPECT_NEAR(Height(*unit, "FundsPanel"), chart / 2, 1);
    EXPECT_EQ(Height(*unit, "FundsPanel"), Height(*unit, "VolumePanel"));
    EXPECT_EQ(unit->GetControl("FundsPanel")->GetTop(),
        unit->GetControl("ChartPanel")->GetTop() + chart + Height(*unit, "FundsViewer"));

    // Day bars ask for no funds flow: the chart takes three quarters from the price line's top.
    unit->SelectPeriod(5);
    EXPECT_FALSE(unit->GetControl("FundsPanel")->IsVisible());
    EXPECT_EQ(unit->GetControl("ChartPanel")->GetTop(), unit->GetControl("PriceViewer")->GetTop());
    EXPECT_NEAR(Height(*unit, "ChartPanel"), 3 * Height(*unit, "VolumePanel"), 3);
    // ... and back on the 1-minute bars the funds panel shows again.
    unit->SelectPeriod(0);
    EXPECT_TRUE(unit->GetControl("FundsPanel")->IsVisible());
    EXPECT_EQ(Height(*unit, "ChartPanel"), chart);
    unit->Close();
}

TEST_F(DashboardUnit, TheDesignSizeIsKeptAndALargerCellTaken)
{
    auto* unit = OpenUnit(new ViewExpUnitUI, 200, 100);
    int width = 0, height = 0;
    unit->GetClientSize(width, height);
    EXPECT_EQ(width, 470);
    EXPECT_EQ(height, 460);
    unit->SetSize(600, 500);
    unit->GetClientSize(width, height);
    EXPECT_EQ(width, 600);
    EXPECT_EQ(height, 500);
    // The index unit never shows the funds panel; its search and delete buttons hide.
    EXPECT_FALSE(unit->GetControl("FundsPanel")->IsVisible());
    EXPECT_FALSE(unit->GetControl("SearchButton")->IsVisible());
    EXPECT_EQ(unit->GetControl("SearchButton")->GetLeft() + unit->GetControl("SearchButton")->GetWidth(), 600 - 12);
    unit->Close();
}

TEST_F(DashboardUnit, PeriodRowsOutsideTheListAndEmergingStocks)
{
    StockInfo stock;
    stock.symbol = "6999";
    stock.SetMarket("ROTC");
    ASSERT_TRUE(stock.isEmerging);
    auto* unit = new ViewUnitUI;
    unit->SetStock(&stock);
    OpenUnit(unit);
    unit->SelectPeriod(2);
    EXPECT_EQ(unit->GetPeriod(), 5);
    EXPECT_FALSE(unit->GetControl("DateTimeButton")->IsPickable());

    auto* index = OpenUnit(new ViewExpUnitUI);
    index->SelectPeriod(6);
    index->SelectPeriod(12);
    EXPECT_EQ(index->GetPeriod(), 6);
    EXPECT_EQ(dynamic_cast<VC_Listbox*>(index->GetControl("DateListBox"))->GetRowIndex(), 12);
    index->SelectType(-1);
    EXPECT_EQ(index->GetTypeIndex(), 0);
    unit->Close();
    index->Close();
}

TEST_F(DashboardUnit, TheIndexChartDrawsItsRecordsBarsWithTheirMarkers)
{
    auto* unit = new ViewExpUnitUI;
    unit->SetIndex(1);
    OpenUnit(unit);
    unit->SelectPeriod(0);
    SubscriptionHub::Instance().GetOrCreateStock(unit->GetBarSymbol()).SetKBarsText(1, MinuteText(40));
    unit->RebuildBars();
    ASSERT_EQ(unit->GetBars().size(), 40u);
    EXPECT_EQ(unit->GetVisibleBars(), 40);
    EXPECT_DOUBLE_EQ(unit->GetBars()[4].amount, 5.0);

    VC_Control* chart = unit->GetControl("ChartPanel");
    unit->DrawChart(chart);
    // A body and a wick a bar in one list, then markers under the 5th, 10th and 20th bars from the
    // newest (no bar has a 60-bar average yet).
    ASSERT_EQ(painter.vertices.size(), 2u);
    const auto& list = painter.vertices[0].vertices;
    ASSERT_EQ(list.size(), 40u * 12u);
    const auto& markers = painter.vertices[1].vertices;
    ASSERT_EQ(markers.size(), 3u * 3u);
    const float spacing = unit->GetBarSpacing();
    const auto markerTip = [&](int slot) {
        for (std::size_t i = 0; i < markers.size(); i += 3) {
            // The glyph stands on the chart's bottom edge.
            if (markers[i + 1].y == static_cast<float>(chart->GetTop() + chart->GetHeight()) && std::abs(markers[i].x - (static_cast<float>(chart->GetLeft()) + (static_cast<float>(slot) + 0.5f) * spacing)) < 0.01f)
                return true;
        }
        return false;
    };
    for (int slot : { 35, 30, 20 })
        EXPECT_TRUE(markerTip(slot)) << slot;
    // Rising closes are red bodies.
    EXPECT_GT(list[0].r, 200);
    EXPECT_LT(list[0].g, 80);

    // The 40 bars stand in the first of the window's 60 slots, at the width they have among 60.
    EXPECT_FLOAT_EQ(spacing, static_cast<float>(chart->GetWidth()) / 60);
    // Zoomed in from the window's 60 slots to ten on the newest bars, out to every bar, then in to
    // twenty scrolled back to bars 5 to 24: only the 20-bar marker's bar stays in view.
    unit->OnWheel(chart, 10, 10, 50);
    EXPECT_EQ(unit->GetVisibleBars(), 10);
    EXPECT_EQ(unit->GetFirstVisible(), 30);
    unit->OnWheel(chart, 10, 10, -100);
    EXPECT_EQ(unit->GetVisibleBars(), 40);
    EXPECT_EQ(unit->GetFirstVisible(), 0);
    unit->OnWheel(chart, 10, 10, 20);
    EXPECT_EQ(unit->GetFirstVisible(), 20);
    auto* bar = dynamic_cast<VC_Scrollbar*>(unit->GetControl("ScrollBar"));
    ASSERT_NE(bar, nullptr);
    bar->SetPosition(5);
    painter.Clear();
    unit->DrawChart(chart);
    ASSERT_EQ(painter.vertices.size(), 2u);
    EXPECT_EQ(painter.vertices[0].vertices.size(), 20u * 12u);
    EXPECT_EQ(painter.vertices[1].vertices.size(), 3u);
    unit->Close();
}

TEST_F(DashboardUnit, TheCrosshairShowsItsBarUntilDoubleClickedAway)
{
    auto* unit = new ViewExpUnitUI;
    unit->SetIndex(1);
    OpenUnit(unit);
    unit->SelectPeriod(0);
    SubscriptionHub::Instance().GetOrCreateStock(unit->GetBarSymbol()).SetKBarsText(1, MinuteText(12));
    unit->RebuildBars();
    ASSERT_EQ(unit->GetBars().size(), 12u);
    const float spacing = unit->GetBarSpacing();
    unit->OnPanelDoubleClick(static_cast<int>(3.5f * spacing), 10);
    EXPECT_TRUE(unit->IsCrosshairOn());
    EXPECT_EQ(unit->GetHoverIndex(), 3);
    Frames(1);
    const auto text = [&] { return unit->GetPriceViewer()->documentText.size() > 1 ? unit->GetPriceViewer()->documentText[1] : ""; };
    EXPECT_NE(text().find("104.00"), std::string::npos) << text();
    // A new bar while the crosshair shows an earlier one leaves its lines alone.
    SubscriptionHub::Instance().GetOrCreateStock(unit->GetBarSymbol()).SetKBarsText(1, MinuteText(13));
    unit->RebuildBars();
    EXPECT_NE(text().find("104.00"), std::string::npos);
    unit->OnPanelDoubleClick(0, 0);
    EXPECT_FALSE(unit->IsCrosshairOn());
    EXPECT_NE(text().find("113.00"), std::string::npos) << text();
    unit->Close();
}

// The KD line gives K, D and J = 3K - 2D as bare marked values after its label.
TEST_F(DashboardUnit, TheKdLineGivesItsThreeValuesWithoutLetters)
{
    auto* unit = new ViewExpUnitUI;
    unit->SetIndex(1);
    OpenUnit(unit);
    unit->SelectPeriod(0);
    unit->SelectType(1);
    SubscriptionHub::Instance().GetOrCreateStock(unit->GetBarSymbol()).SetKBarsText(1, MinuteText(12));
    unit->RebuildBars();
    ASSERT_GE(unit->GetBars().size(), 2u);
    const KBarRecord& last = unit->GetBars().back();
    const KBarRecord& before = unit->GetBars()[unit->GetBars().size() - 2];
    const float j = 3 * last.kValue - 2 * last.dValue;
    const float previousJ = 3 * before.kValue - 2 * before.dValue;
    const std::vector<std::string>& text = unit->GetVolumeViewer()->documentText;
    ASSERT_EQ(text.size(), 3u);
    EXPECT_EQ(text[1], GetString(126, IndicatorCaptions::Marked(last.kValue, &before.kValue),
        IndicatorCaptions::Marked(last.dValue, &before.dValue), IndicatorCaptions::Marked(j, &previousJ)));
    EXPECT_EQ(text[1].find("K "), std::string::npos) << text[1];
    unit->Close();
}

} // namespace

// A closed quote stream starts every unit again from the 1-minute bars, through its period list:
// the period button names the bars the unit then shows (an emerging stock keeps its day bars).
TEST_F(DashboardUnit, AClosedStreamStartsAgainOnTheBarsItsButtonNames)
{
    struct Case {
        const char* name;
        bool index;
        bool emerging;
        int event;
        int picked;
        int expected;
    };
    const Case cases[] = {
        { "stock unit on day bars, stock pool closed", false, false, EventStockStreamError, 5, 0 },
        { "emerging stock, stock pool closed", false, true, EventStockStreamError, 5, 5 },
        { "index unit on week bars, index client closed", true, false, EventIndexStreamError, 6, 0 },
        { "index unit on 30-minute bars, stock pool closed", true, false, EventStockStreamError, 3, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StockInfo stock;
        stock.symbol = c.emerging ? "6999" : "2330";
        stock.SetMarket(c.emerging ? "ROTC" : "TSE");
        ViewUnitUI* unit = nullptr;
        if (c.index) {
            auto* index = new ViewExpUnitUI;
            index->SetIndex(1);
            unit = index;
        } else {
            unit = new ViewUnitUI;
            unit->SetStock(&stock);
        }
        OpenUnit(unit);
        unit->SelectPeriod(c.picked);
        Frames(2);
        Post(c.event);
        Frames(2);
        EXPECT_EQ(unit->GetPeriod(), c.expected);
        auto* list = dynamic_cast<VC_Listbox*>(unit->GetControl("DateListBox"));
        auto* button = dynamic_cast<VC_Button*>(unit->GetControl("DateTimeButton"));
        ASSERT_TRUE(list && button);
        ASSERT_LT(c.expected, static_cast<int>(list->GetItems().size()));
        EXPECT_EQ(list->GetRowIndex(), c.expected);
        EXPECT_EQ(button->GetCaption(), list->GetItems()[static_cast<std::size_t>(c.expected)]);
        unit->Close();
        Frames(1);
    }
}

// A refused minute-bar reply is asked again after a pause, not on the next frames: a service that
// keeps refusing is not asked ten times a second by every unit of the page.
TEST_F(DashboardUnit, ARefusedMinuteReplyIsAskedAgainAfterAPause)
{
    TaiwanClock::Freeze(TaiwanMoment(10, 0));
    hub().marketDataToken.Set("token");
    profile->Tuk2TokenUpdateTime = TaiwanNowText();
    hub().isTradingDay.Set(true);
    StockInfo stock;
    stock.symbol = "2330";
    stock.name = "TSMC";
    auto* unit = new ViewUnitUI;
    unit->SetStock(&stock);
    OpenUnit(unit);
    Frames(20);
    EXPECT_EQ(TakeAnswered("mkHistory/1/2330"), 1u);
    Post(EventMinuteKLineHistoryReady, 500, 1);
    Frames(30);
    EXPECT_EQ(TakeAnswered("mkHistory/1/2330"), 0u);
    Frames(320);
    EXPECT_EQ(TakeAnswered("mkHistory/1/2330"), 1u);
    unit->Close();
    TaiwanClock::UseSystemClock();
}

// The price line gives only the averages the bars can make: an average that spans more bars than
// there are has no figure and is left out rather than shown as 0.00.
TEST_F(DashboardUnit, ThePriceLineLeavesOutAveragesTheBarsCannotMake)
{
    struct Case {
        int bars;
        std::vector<const char*> shown;
        std::vector<const char*> left;
    };
    const Case cases[] = {
        { 3, {}, { "MA5 ", "MA10 ", "MA20 ", "MA60 " } },
        { 12, { "MA5 ", "MA10 " }, { "MA20 ", "MA60 " } },
        { 25, { "MA5 ", "MA10 ", "MA20 " }, { "MA60 " } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bars);
        auto* unit = new ViewExpUnitUI;
        unit->SetIndex(1);
        OpenUnit(unit);
        unit->SelectPeriod(0);
        SubscriptionHub::Instance().GetOrCreateStock(unit->GetBarSymbol()).SetKBarsText(1, MinuteText(c.bars));
        unit->RebuildBars();
        ASSERT_EQ(unit->GetBars().size(), static_cast<std::size_t>(c.bars));
        const std::vector<std::string>& text = unit->GetPriceViewer()->documentText;
        ASSERT_EQ(text.size(), 3u);
        for (const char* label : c.shown)
            EXPECT_NE(text[1].find(label), std::string::npos) << label << " in " << text[1];
        for (const char* label : c.left)
            EXPECT_EQ(text[1].find(label), std::string::npos) << label << " in " << text[1];
        EXPECT_EQ(text[1].find(" 0.00"), std::string::npos) << text[1];
        unit->Close();
        SubscriptionHub::Instance().Clear();
    }
}

// After the close a stock tile whose stock the service has no bars for does not ask again every
// 15 s all night: the next ask is the session's. A refused reply is still asked again after its
// pause.
TEST_F(DashboardUnit, AStockTileWithoutBarsIsAskedAgainOnlyInTheSession)
{
    struct Case {
        const char* symbol;
        int status; // 200: answered without bars (the service's bare list)
        std::size_t asksAfterTheClose;
    } const cases[] = {
        { "2330", 200, 0u },
        { "2317", 500, 4u },
    };
    hub().marketDataToken.Set("token");
    hub().isTradingDay.Set(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbol);
        TaiwanClock::Freeze(TaiwanMoment(14, 0));
        profile->Tuk2TokenUpdateTime = TaiwanNowText();
        StockInfo stock;
        stock.symbol = c.symbol;
        stock.name = c.symbol;
        auto* tile = new ViewChartUI;
        tile->SetStock(&stock);
        ASSERT_TRUE(tile->Open(true));
        tile->SetSize(470, 460);
        tile->SetPainter(painter);
        const std::string path = std::string("api/stock/mk/") + c.symbol;
        const auto answer = [&] {
            const std::vector<RefPtr<HTTPRequest>> asked = TakeSent(path);
            for (const RefPtr<HTTPRequest>& request : asked)
                connection.Answer(*request, c.status == 200 ? "[]" : "", c.status);
            return asked.size();
        };
        Frames(3, 200);
        ASSERT_EQ(answer(), 1u) << "on opening";
        Frames(1);
        std::size_t asks = 0;
        for (int round = 0; round < 4; ++round) {
            Frames(15, 1000);
            asks += answer();
            Frames(1);
        }
        EXPECT_EQ(asks, c.asksAfterTheClose);
        // The next session asks again.
        TaiwanClock::Freeze(TaiwanMoment(9, 5));
        profile->Tuk2TokenUpdateTime = TaiwanNowText();
        Frames(16, 1000);
        EXPECT_EQ(answer(), 1u) << "in the session";
        tile->Close();
        SubscriptionHub::Instance().Clear();
    }
    TaiwanClock::UseSystemClock();
}
