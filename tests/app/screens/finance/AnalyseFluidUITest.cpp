// The valuation-band tab beside a stock page frame: its request chain, the rows it builds from the
// hub's candles and quarters, its span and average buttons, the charts it draws and the crosshair
// with the information panes.
#include "tests/app/screens/chips/ChipsTabFixture.h"

#include "data/DataHubEvents.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/MessageBoxUI.h"
#include "Plinth/ui/VC_Button.h"
#include "screens/finance/AnalyseFluidUI.h"
#include "shell/ShellEvents.h"
#include "shell/StringPrintf.h"

#include <cmath>

namespace {

class AnalyseFluidUITest : public ChipsTabFixture {
protected:
    // Quarters 2023Q1 to 2024Q3, newest first, each with an EPS of 2 and a net value of 50.
    void HoldQuarters(int count = 7, const std::string& key = "2330")
    {
        auto& list = hub().performanceList;
        list.Clear();
        int period = 202403;
        for (int i = 0; i < count; ++i) {
            auto* record = new GameCenter::PerformanceData();
            record->column0 = std::to_string(period);
            record->column[10] = 2;
            record->column[12] = 50;
            list.PushBack(record);
            period = period % 100 == 1 ? (period / 100 - 1) * 100 + 4 : period - 1;
        }
        SetKey(list, key);
    }
    AnalyseFluidUI& Built()
    {
        tab = OpenTab<AnalyseFluidUI>();
        FillDays(120);
        HoldQuarters();
        Frames(3);
        return *tab;
    }
    ChipsTabProbe<AnalyseFluidUI>* tab { nullptr };
};

TEST_F(AnalyseFluidUITest, TheCandlesThenTheQuartersAreAskedForAndTheBandsBuilt)
{
    tab = OpenTab<AnalyseFluidUI>();
    Frames(2);
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(Holds(sent, "BU1-10001a/2330/999"));
    FillDays(120);
    tab->Event(EventKLineReady, 0, 2);
    Frames(1);
    EXPECT_TRUE(Sent().empty()) << "week bars do not move the chain";
    tab->Event(EventKLineReady, 0, 1);
    Frames(1);
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(Holds(sent, "BU25-15026a/2330/999"));
    HoldQuarters();
    tab->Event(EventPerformanceReady, 0);
    EXPECT_TRUE(tab->rowsReady);
    ASSERT_EQ(tab->dailyRows.size(), 120u);
    // The 60-day average needs 59 days before it.
    ASSERT_EQ(tab->perRows.size(), 61u);
    ASSERT_EQ(tab->pbrRows.size(), 61u);
    const FluidRow& day = tab->dailyRows.back();
    EXPECT_FLOAT_EQ(day.values[1], 8) << "four quarters of 2";
    EXPECT_FLOAT_EQ(day.values[0], day.values[2] / 8);
    EXPECT_FLOAT_EQ(day.values[3], day.values[2] / 50);
    EXPECT_EQ(tab->perRows.front().period, tab->dailyRows[59].period);
    Frames(3);
    EXPECT_TRUE(Sent().empty()) << "built rows stop the chain";
}

// A refused candle or quarter reply leaves the charts without bands: the trader is told so, as by
// the other analysis tabs, rather than left before an empty page.
TEST_F(AnalyseFluidUITest, ARefusedCandleOrQuarterReplyIsShown)
{
    tab = OpenTab<AnalyseFluidUI>();
    Frames(2);
    auto* box = dynamic_cast<MessageBoxUI*>(tab->GetCreateContext().messageBox);
    ASSERT_NE(box, nullptr);
    box->SetVisible(false);
    tab->Event(EventKLineReady, 500, 1);
    Frames(2);
    EXPECT_TRUE(box->IsVisible()) << "the candles refused";
    EXPECT_TRUE(tab->perRows.empty());
    // The candles come when asked again; then the quarters are refused, the first refusal since.
    box->SetVisible(false);
    FillDays(120);
    tab->Event(EventKLineReady, 0, 1);
    tab->Event(EventPerformanceReady, 500, 1);
    Frames(2);
    EXPECT_TRUE(box->IsVisible()) << "the quarters refused";
    EXPECT_TRUE(tab->perRows.empty());
}

TEST_F(AnalyseFluidUITest, HeldListsOfAnotherStockAreAskedForAgain)
{
    tab = OpenTab<AnalyseFluidUI>();
    FillDays(120, "2317");
    HoldQuarters(7, "2317");
    Frames(3);
    EXPECT_TRUE(Holds(Sent(), "BU1-10001a/2330/999"));
    EXPECT_TRUE(tab->perRows.empty());
}

TEST_F(AnalyseFluidUITest, TooFewQuartersOrNoAverageLeaveOnlyTheNoDataText)
{
    tab = OpenTab<AnalyseFluidUI>();
    FillDays(120);
    HoldQuarters(3);
    Frames(3);
    EXPECT_TRUE(tab->perRows.empty());
    painter.Clear();
    tab->DrawChart(tab->PerPanel());
    ASSERT_EQ(painter.stamps.size(), 1u);
    EXPECT_EQ(painter.stamps[0].control, tab->NoDataLabel());
    EXPECT_EQ(painter.stamps[0].caption, GetString(88));
    EXPECT_EQ(tab->NoDataLabel()->GetWidth(), tab->PerPanel()->GetWidth());
    EXPECT_TRUE(painter.vertices.empty());

    // Seven quarters but a 240-day average over 120 days: no band day, and the waiting text stays.
    HoldQuarters();
    tab->BuildRows();
    ASSERT_FALSE(tab->perRows.empty());
    tab->OnFilterButton(tab->FilterButton(2));
    EXPECT_EQ(tab->averageWindow, 240);
    EXPECT_TRUE(tab->perRows.empty());
    EXPECT_TRUE(tab->FilterButton(2)->IsDown());
    EXPECT_FALSE(tab->FilterButton(0)->IsDown());
}

TEST_F(AnalyseFluidUITest, TheChartsDrawZonesTheTopBandTheCloseAndTheQuarterLabels)
{
    // 200 days from June 2024: the bands start in August and see 2024Q3 published in November.
    tab = OpenTab<AnalyseFluidUI>();
    FillDays(200);
    HoldQuarters();
    Frames(3);
    AnalyseFluidUI& fluid = *tab;
    ASSERT_EQ(fluid.perRows.size(), 141u);
    painter.Clear();
    fluid.DrawChart(fluid.PerPanel());
    // Four zones, each one triangle list of two triangles a day but the last.
    ASSERT_EQ(painter.vertices.size(), 4u);
    for (const auto& zone : painter.vertices) {
        EXPECT_EQ(zone.mode, 4u);
        EXPECT_EQ(zone.vertices.size(), 140u * 6);
        // A day's quad ends where the next one starts: no seam of background between them.
        for (std::size_t day = 0; day + 1 < 140 && zone.vertices.size() == 140u * 6; ++day) {
            EXPECT_EQ(zone.vertices[day * 6 + 2].x, zone.vertices[(day + 1) * 6].x) << "day " << day;
            EXPECT_EQ(zone.vertices[day * 6].x, std::trunc(zone.vertices[day * 6].x)) << "day " << day;
        }
    }
    const ColorF topBand = fluid.perPalette[4];
    const ColorF close = fluid.perPalette[5];
    int bandSegments = 0, closeSegments = 0;
    for (const auto& line : painter.lines) {
        bandSegments += line.colour.r == topBand.r && line.colour.g == topBand.g && line.colour.b == topBand.b ? 1 : 0;
        closeSegments += line.colour.r == close.r && line.colour.g == close.g && line.colour.b == close.b ? 1 : 0;
    }
    EXPECT_EQ(bandSegments, 140);
    EXPECT_EQ(closeSegments, 140);
    // The axis labels top first, every one on its grid line.
    ASSERT_FALSE(fluid.perAxis.labels.empty());
    EXPECT_EQ(fluid.perAxis.labels.front().position, 0);
    EXPECT_EQ(fluid.perAxis.labels.back().position, fluid.PerPanel()->GetHeight());
    // A quarter label is drawn under each first day of a published quarter but the first row's.
    int expected = 0;
    for (std::size_t i = 1; i < fluid.perRows.size(); ++i)
        expected += fluid.perRows[i].label.empty() ? 0 : 1;
    int labels = 0;
    for (const auto& stamp : painter.stamps)
        labels += stamp.caption == "24Q3" ? 1 : 0;
    EXPECT_EQ(expected, 1);
    EXPECT_EQ(labels, expected);
}

// The quarter published in November turns the trailing earnings to a loss while the 60-day average
// still holds the earlier days' ratios: those days have no PER band (a price of 0 is none), the
// axis keeps to the prices drawn, and their panes give no band price; the PBR chart is untouched.
TEST_F(AnalyseFluidUITest, ADayWithoutPositiveEarningsHasNoBandAndItsPanesGiveNoPrice)
{
    tab = OpenTab<AnalyseFluidUI>();
    FillDays(200);
    HoldQuarters();
    RefPtr<GameCenter::PerformanceData> newest = hub().performanceList.At(0);
    ASSERT_EQ(newest->column0, "202403");
    newest->column[10] = -10;
    Frames(3);
    AnalyseFluidUI& fluid = *tab;
    ASSERT_EQ(fluid.perRows.size(), 141u);
    std::size_t loss = 0;
    for (std::size_t i = 0; i < fluid.perRows.size(); ++i) {
        const FluidRow& day = fluid.perRows[i];
        if (day.values[2] > 0)
            continue;
        if (loss == 0)
            loss = i;
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(fluid.perRows[i].bandShown[static_cast<std::size_t>(k)], 0) << fluid.perRows[i].period;
        EXPECT_EQ(fluid.pbrRows[i].bandShown[2], 1) << fluid.pbrRows[i].period;
    }
    ASSERT_GT(loss, 0u) << "some days have the loss";
    EXPECT_GT(fluid.perRows[loss].factors[2], 0) << "the average still holds the earlier days";
    EXPECT_GT(fluid.perAxis.bottom, 0) << "no band at a price of 0 pulls the axis down";

    fluid.cursorOn = true;
    fluid.cursorRow = static_cast<int>(loss);
    fluid.UpdateCursor();
    Frames(1);
    const std::string& bands = fluid.InfoViewer(1)->documentText[1];
    EXPECT_EQ(bands.find("0.00"), std::string::npos) << bands;
    EXPECT_NE(bands.find("- -"), std::string::npos) << bands;
    EXPECT_EQ(fluid.InfoViewer(0)->documentText[1],
        GetString(2388, static_cast<double>(fluid.perRows[loss].close))
            + GetString(2381, 60, static_cast<double>(fluid.perRows[loss].factors[2])));
    EXPECT_EQ(fluid.InfoViewer(3)->documentText[1].find("- -"), std::string::npos);

    // A day without any average says so too, rather than an average of 0.
    FluidRow none = fluid.perRows[loss];
    none.factors.fill(0);
    EXPECT_EQ(FluidAverageText(2381, 60, none).find("0.00"), std::string::npos);
    EXPECT_NE(FluidAverageText(2381, 60, none).find("60"), std::string::npos);
}

TEST_F(AnalyseFluidUITest, TheCrosshairFollowsThePointerAndFillsTheInformationPanes)
{
    AnalyseFluidUI& fluid = Built();
    const float w = fluid.columnWidth;
    ASSERT_GT(w, 1);
    fluid.OnChartMouseMove(fluid.PerPanel(), static_cast<int>(w * 5.5f), 10);
    EXPECT_FALSE(fluid.cursorOn) << "moves do nothing while the crosshair is off";
    fluid.OnChartDoubleClick(fluid.PerPanel(), 0, static_cast<int>(w * 10.5f), 10);
    EXPECT_TRUE(fluid.cursorOn);
    EXPECT_EQ(fluid.cursorRow, 10);
    EXPECT_EQ(fluid.cursorX, static_cast<int>(w * 10.5f));
    EXPECT_TRUE(fluid.InfoViewer(0)->IsVisible());
    Frames(1);
    const FluidRow& row = fluid.perRows[10];
    ASSERT_EQ(fluid.InfoViewer(0)->documentText.size(), 3u);
    EXPECT_EQ(fluid.InfoViewer(0)->documentText[1],
        GetString(2388, static_cast<double>(row.close)) + GetString(2381, 60, static_cast<double>(row.factors[2])));
    EXPECT_EQ(fluid.InfoViewer(3)->documentText[1],
        GetString(2384, static_cast<double>(fluid.pbrRows[10].values[0]), static_cast<double>(fluid.pbrRows[10].values[1]),
            static_cast<double>(fluid.pbrRows[10].values[2]), static_cast<double>(fluid.pbrRows[10].values[3]),
            static_cast<double>(fluid.pbrRows[10].values[4])));

    // The crosshair at the close on each chart, with its stamps.
    painter.Clear();
    fluid.DrawChart(fluid.PbrPanel());
    const int yPbr = fluid.cursorYPbr;
    EXPECT_EQ(yPbr, static_cast<int>((fluid.pbrAxis.top - row.close) * static_cast<float>(fluid.PbrPanel()->GetHeight())
                        / (fluid.pbrAxis.top - fluid.pbrAxis.bottom)));
    bool value = false;
    for (const auto& stamp : painter.stamps)
        value = value || stamp.caption == StringPrintf("%.02f", static_cast<double>(row.close));
    EXPECT_TRUE(value);

    // A new size keeps the crosshair on its day, at the day's new place.
    const int widthBefore = fluid.PerPanel()->GetWidth();
    fluid.SetSize(2040, 1116);
    ASSERT_NE(fluid.PerPanel()->GetWidth(), widthBefore);
    EXPECT_TRUE(fluid.cursorOn);
    EXPECT_EQ(fluid.cursorRow, 10);
    EXPECT_EQ(fluid.cursorX, static_cast<int>(std::trunc(10.5f * fluid.columnWidth)));
    EXPECT_GE(fluid.cursorYPer, 0);
    EXPECT_GE(fluid.cursorYPbr, 0);

    // A pointer beyond the chart picks the last day; one on a boundary picks none.
    fluid.OnChartMouseMove(fluid.PerPanel(), fluid.PerPanel()->GetWidth() + 5, 10);
    EXPECT_EQ(fluid.cursorRow, 60);
    fluid.columnWidth = 10;
    fluid.OnChartMouseMove(fluid.PerPanel(), 30, 10);
    EXPECT_EQ(fluid.cursorRow, 60);
    fluid.OnChartMouseMove(fluid.PerPanel(), 31, 10);
    EXPECT_EQ(fluid.cursorRow, 3);

    fluid.OnChartDoubleClick(fluid.PerPanel(), 0, 31, 10);
    EXPECT_FALSE(fluid.cursorOn);
    EXPECT_FALSE(fluid.InfoViewer(0)->IsVisible());
}

// The newest day closes at the live quote, as the header shows it: today's trade adds its day, the
// close on the cross-hair's panes is the live price, and a later trade moves it with the cross-hair
// kept on its day.
TEST_F(AnalyseFluidUITest, TheNewestCloseFollowsTheLiveQuote)
{
    AnalyseFluidUI& fluid = Built();
    ASSERT_FALSE(fluid.perRows.empty());
    for (const char* price : { "150", "151.5" }) {
        PutTrade("2330", price, "20250312100000", 4200);
        frame->RefreshQuote();
        tab->Event(EventQuoteRefreshed);
        ASSERT_FALSE(fluid.perRows.empty());
        EXPECT_EQ(fluid.perRows.back().period, "20250312") << price;
        EXPECT_FLOAT_EQ(fluid.perRows.back().close, std::stof(price));
        if (!fluid.cursorOn)
            fluid.OnChartDoubleClick(fluid.PerPanel(), 0, fluid.PerPanel()->GetWidth() + 5, 10);
        ASSERT_TRUE(fluid.cursorOn);
        EXPECT_EQ(fluid.cursorRow, static_cast<int>(fluid.perRows.size()) - 1);
        Frames(1);
        ASSERT_EQ(fluid.InfoViewer(0)->documentText.size(), 3u);
        EXPECT_EQ(fluid.InfoViewer(0)->documentText[1].rfind(GetString(2388, std::stod(price)), 0), 0u)
            << fluid.InfoViewer(0)->documentText[1];
    }
}

TEST_F(AnalyseFluidUITest, TheSpanButtonsCutTheDaysAndAStockChangeStartsAgain)
{
    AnalyseFluidUI& fluid = Built();
    ASSERT_EQ(fluid.perRows.size(), 61u);
    // The 120 days run back to September 2024, all within a year of 11 March 2025.
    fluid.OnDateButton(fluid.DateButton(2));
    EXPECT_EQ(fluid.dateRange, 2);
    EXPECT_EQ(fluid.perRows.size(), 61u);
    EXPECT_TRUE(fluid.DateButton(2)->IsDown());
    EXPECT_FALSE(fluid.DateButton(0)->IsDown());
    fluid.OnFilterButton(fluid.FilterButton(1));
    EXPECT_EQ(fluid.perRows.size(), 1u) << "120 days fill one 120-day window";

    tab->Event(EventStockOpened);
    EXPECT_TRUE(fluid.perRows.empty());
    EXPECT_FALSE(fluid.rowsReady);
    EXPECT_EQ(fluid.NoDataLabel()->GetCaption(), GetString(87));
    hub().dayKLineList.Clear();
    Frames(2);
    EXPECT_TRUE(Holds(Sent(), "BU1-10001a/2330/999"));
}

TEST_F(AnalyseFluidUITest, AQuarterLabelGivesWayToTheCrosshairsDay)
{
    // 200 days: the bands see 2024Q3 published in November (120 days would show no quarter's start).
    tab = OpenTab<AnalyseFluidUI>();
    FillDays(200);
    HoldQuarters();
    Frames(3);
    AnalyseFluidUI& fluid = *tab;
    const int n = static_cast<int>(fluid.perRows.size());
    int quarter = -1;
    for (int i = 1; i < n && quarter < 0; ++i)
        quarter = fluid.perRows[static_cast<std::size_t>(i)].label.empty() ? -1 : i;
    ASSERT_GT(quarter, 0);
    const std::string label = fluid.perRows[static_cast<std::size_t>(quarter)].label;
    const auto labelsDrawn = [&] {
        painter.Clear();
        fluid.DrawChart(fluid.PerPanel());
        int count = 0;
        for (const auto& stamp : painter.stamps)
            count += stamp.caption == label ? 1 : 0;
        return count;
    };
    const float w = fluid.columnWidth;
    // The crosshair on the quarter's first day, then on a day far from it.
    fluid.OnChartDoubleClick(fluid.PerPanel(), 0, static_cast<int>(w * (static_cast<float>(quarter) + 0.5f)), 10);
    ASSERT_TRUE(fluid.cursorOn);
    EXPECT_EQ(labelsDrawn(), 0) << "under the crosshair's day";
    const int far = quarter > n / 2 ? 1 : n - 1;
    fluid.OnChartMouseMove(fluid.PerPanel(), static_cast<int>(w * (static_cast<float>(far) + 0.5f)), 10);
    ASSERT_EQ(fluid.cursorRow, far);
    EXPECT_EQ(labelsDrawn(), 1) << "clear of the crosshair's day";
}

} // namespace
