// The chips chart on a recording painter: the candles, the averages' window marks, the extreme
// price labels, the crosshair's slot, the zoom, the band scales and bars of the institutional and the
// margin charts, the band titles, the info line and the live quote's fold into the newest row.
#include "tests/app/screens/chips/ChipsChartFixture.h"
#include "tests/app/shell/PeriodFoldCases.h"

#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/chips/ChipsInfoLine.h"

#include <algorithm>

namespace {

// Drives a ChipsChart on the headless host: a test opens one of three chart kinds, adds rows
// oldest first, calls ResetWindow so that the chart measures them, then draws and reads the result
// back from the recording painter. Drawing helpers share that one painter and clear it first, so
// what it holds belongs to the latest call. Tests of the crosshair, wheel, scroll bar and live
// quote call the chart's handlers directly and read its public state. Opening a second chart
// within a test swaps host and chart, and its rows start empty.
class ChipsChartTest : public ChipsChartFixture {
protected:
    // The chart is also kept in the fixture's chart member, which the tests use instead of the
    // returned reference. Calling one of these three again replaces host and chart, so row
    // references taken earlier still belong to the previous host.
    ChipsChart& Margin() { return Open("ui/analysemarginui.xml", ChipsChartSettings::Margin()); }
    ChipsChart& Institutional() { return Open("ui/analyselegalui.xml", ChipsChartSettings::Institutional()); }
    ChipsChart& DayTrade() { return Open("ui/analysedaytradeui.xml", ChipsChartSettings::DayTrade()); }

    // Needs an opened chart. The clear comes first so that StampsOf and Candles see this draw and
    // none before it; a test that compares two draws has to read the first one before drawing
    // again.
    void Draw()
    {
        painter.Clear();
        chart->DrawPriceChart(chart->chartPanel);
    }
    // The boxes of one band's bars as (top, bottom) pairs, left to right.
    std::vector<std::pair<float, float>> BandBars(int band)
    {
        // Clearing here lets NumbersStamped, called straight afterwards, return this band's scale
        // labels alone. A later call for another band wipes them, so the labels have to be read in
        // between.
        painter.Clear();
        // With a height of 100, a bar's height in pixels is also its percentage of the band. The
        // band is drawn from kBandTop whatever its index, so expected positions do not depend on
        // which band is asked for.
        const float height = 100.0f;
        chart->DrawSubChartBand(band, *chart->bigPanel, kLeft, kBandTop, kWidth, height);
        std::vector<std::pair<float, float>> bars;
        // A band with nothing to plot leaves no vertex batch, and back() on an empty list is
        // undefined, so this case returns no bars.
        if (painter.vertices.empty())
            return bars;
        // The bars are read from the last batch, six vertices to a bar, whose first two are its
        // top left and bottom left. A batch of 12 therefore gives two pairs, from indices 0, 1 and
        // 6, 7.
        const auto& v = painter.vertices.back().vertices;
        for (std::size_t i = 0; i + 5 < v.size(); i += 6)
            bars.push_back({ v[i].y, v[i + 1].y });
        return bars;
    }
    // Captions come back in the order they were stamped, and the tests compare that order too: the
    // top label first, the bottom one last.
    std::vector<std::string> NumbersStamped()
    {
        std::vector<std::string> texts;
        for (const auto* stamp : painter.StampsOf(chart->numLabel))
            texts.push_back(stamp->caption);
        return texts;
    }
};

TEST_F(ChipsChartTest, CandlesDrawAMissingOpenFromTheLowAndAFlatDayOnePixelWhite)
{
    Margin();
    Add(0, 12, 8, 11); // no open: the body runs from the close down to the low
    Add(10, 12, 8, 10); // flat
    Add(11, 12, 8, 9); // falls
    Add(10, 12, 8, 13); // closes above its high: the body stops at the high
    chart->ResetWindow();
    Draw();
    // Candles searches back from the newest batch, so it has to follow the draw; it returns null
    // when no batch looks like candles, hence the check before it is dereferenced.
    const auto* candles = Candles();
    ASSERT_NE(candles, nullptr);
    ASSERT_EQ(candles->size(), 48u);
    // k is the offset within a slot: vertex(3, 6) reads index 3 * 12 + 6 = 42, the top left of the
    // fourth row's wick.
    const auto vertex = [&](int slot, int k) { return (*candles)[static_cast<std::size_t>(slot * 12 + k)]; };
    // Vertex 0 is the body's top left, 1 its bottom left; 6 and 7 the wick's.
    EXPECT_FLOAT_EQ(vertex(0, 0).y, kChartTop + chart->PriceY(11, kChartHeight));
    EXPECT_FLOAT_EQ(vertex(0, 1).y, vertex(0, 7).y) << "the body ends at the low";
    EXPECT_EQ(vertex(0, 0).r, 225) << "a close above 0 rises";
    // Open and close are both 10, which alone would give a body without height; one pixel is the
    // least a body gets here.
    EXPECT_FLOAT_EQ(vertex(1, 1).y - vertex(1, 0).y, 1.0f);
    EXPECT_EQ(vertex(1, 0).r, 255);
    EXPECT_EQ(vertex(1, 0).g, 255);
    // The third row opens at 11 and closes at 9, so its body takes the falling colour, whose green
    // part is 169.
    EXPECT_EQ(vertex(2, 0).g, 169);
    EXPECT_FLOAT_EQ(vertex(3, 0).y, vertex(3, 6).y) << "the body reaches the high only";
    // Three quarters of the slot wide, centred.
    EXPECT_NEAR(vertex(0, 2).x - vertex(0, 0).x, 0.75f * chart->window.barWidth, 1e-3f);
}

TEST_F(ChipsChartTest, AnAveragesMarkStandsUnderItsWindowsFirstRowOnlyWhileThatRowIsShown)
{
    // Of 70 rows the newest 60 fit the window, so it starts at row 10 and, on a panel 600 wide, a
    // slot is 10 wide. The marks belong to rows 70 - 5 = 65, 70 - 20 = 50 and 70 - 60 = 10.
    Margin();
    for (int i = 0; i < 70; ++i) {
        ChipsRow& row = Add(100, 101, 99, 100);
        row.ma5 = row.ma20 = row.ma60 = 100;
    }
    chart->ResetWindow();
    ASSERT_EQ(chart->window.first, 10);
    // Turns each mark's stamp back into a slot: the stamp's centre, measured from the panel's left
    // edge, divided by the slot width and cut to a whole number. A centre at 555 gives slot 55.
    // Sorting makes the comparison independent of the order in which the averages are drawn.
    const auto markSlots = [&] {
        std::vector<int> slots;
        for (const auto* stamp : painter.StampsOf(chart->trianglePanel)) {
            const float centre = static_cast<float>(stamp->left - kLeft) + static_cast<float>(chart->trianglePanel->GetWidth()) / 2;
            slots.push_back(static_cast<int>(centre / chart->window.barWidth));
        }
        std::sort(slots.begin(), slots.end());
        return slots;
    };
    Draw();
    // Rows 65, 50 and 10: the fifth, twentieth and sixtieth from the newest.
    EXPECT_EQ(markSlots(), (std::vector<int> { 0, 40, 55 }));
    for (const auto* stamp : painter.StampsOf(chart->trianglePanel))
        EXPECT_EQ(stamp->top, kChartTop + kChartHeight - chart->trianglePanel->GetHeight());

    // Scrolled to the oldest rows, the 5-row mark's row is no longer shown.
    chart->scrollBar->SetPosition(0);
    // The handler is called by hand after the position is set, so that the window starts at row 0
    // before the next draw. Rows 0 to 59 are then shown: rows 10 and 50 stand in the slots of the
    // same numbers, while row 65 is out of view.
    chart->OnScrollBarChange();
    Draw();
    EXPECT_EQ(markSlots(), (std::vector<int> { 10, 50 }));

    // A row without the average has no mark.
    host->rows.rows[10].ma60 = 0;
    // An average of 0 counts as missing, so the 60-row mark goes although its row 10 is still in
    // view.
    Draw();
    EXPECT_EQ(markSlots(), (std::vector<int> { 50 }));
}

TEST_F(ChipsChartTest, ASlotWithBothExtremesLabelsBothExceptOnTheDayTradeChart)
{
    // The row added fourth is both the highest at 130 and the lowest at 70, between flat rows that
    // reach from 99 to 101. Both extremes thus fall on index 3, and the two passes differ in the
    // chart kind alone.
    for (bool dayTrade : { false, true }) {
        dayTrade ? DayTrade() : Margin();
        AddFlat(3);
        Add(100, 130, 70, 100);
        AddFlat(2);
        chart->ResetWindow();
        ASSERT_EQ(chart->highIndex, 3);
        ASSERT_EQ(chart->lowIndex, 3);
        Draw();
        const auto labels = painter.StampsOf(chart->markLabel);
        ASSERT_EQ(labels.size(), dayTrade ? 1u : 2u);
        // The high is labelled first, and on the day-trade chart it is the one label that remains
        // when a slot holds both extremes.
        EXPECT_EQ(labels[0]->caption, GetString(9, 130.0));
        if (!dayTrade) {
            EXPECT_EQ(labels[1]->caption, GetString(9, 70.0));
        }
    }
}

TEST_F(ChipsChartTest, ThePriceScaleHasFiveLabelsFromItsTopAndTheWindowsExtremes)
{
    Margin();
    Add(100, 101, 99, 100);
    Add(100, 104, 98, 103);
    Add(100, 102, 95, 96);
    // The extremes and the grid labels are ready after this call, before anything is drawn. The
    // label positions use the panel's height of 300, so the panel has to have its size by now.
    chart->ResetWindow();
    EXPECT_EQ(chart->highIndex, 1);
    EXPECT_EQ(chart->lowIndex, 2);
    ASSERT_EQ(chart->gridLabels.size(), 5u);
    // The scale reaches beyond the highest high of 104 and the lowest low of 95, so neither
    // extreme touches the panel's edge.
    EXPECT_GT(chart->priceMax, 104.0f);
    EXPECT_LT(chart->priceMin, 95.0f);
    // Positions count down from the panel's top: the last of the five labels sits at 300, the
    // middle one at 150.
    EXPECT_EQ(chart->gridLabels[4].position, kChartHeight);
    EXPECT_EQ(chart->gridLabels[2].position, kChartHeight / 2);
    Draw();
    EXPECT_EQ(NumbersStamped().size(), 5u);
}

TEST_F(ChipsChartTest, ADoubleClickOnTheLineBetweenTwoSlotsPicksTheRightOne)
{
    Margin();
    AddFlat(60);
    chart->ResetWindow();
    ASSERT_FLOAT_EQ(chart->window.barWidth, 10.0f);
    // 60 rows on 600 pixels give slots 10 wide, and slot 5 covers x from 50 up to but not
    // including 60. The click at 50 thus picks slot 5, and the vertical line snaps to its centre,
    // 5 * 10 + 5 = 55, instead of staying at the pointer.
    chart->OnChartDoubleClick(chart->chartPanel, 1, 50, 20);
    EXPECT_TRUE(chart->crosshairOn);
    EXPECT_EQ(chart->crossIndex, 5);
    EXPECT_EQ(chart->crossX, 55);
    EXPECT_EQ(chart->pendingInfoRow, 5);
    EXPECT_EQ(chart->xLabel->GetCaption(), host->rows.rows[5].shortDate);
    EXPECT_EQ(chart->yLabel->GetCaption(), GetString(9, 100.0));
    // It follows the pointer while on; a second double click puts it off.
    chart->OnChartMouseMove(chart->bigPanel, 59, 3);
    // 59 is the last pixel of slot 5 and 60 the first of slot 6. The move goes through the lower
    // panel, which shares the slots with the price panel.
    EXPECT_EQ(chart->crossIndex, 5);
    chart->OnChartMouseMove(chart->bigPanel, 60, 3);
    EXPECT_EQ(chart->crossIndex, 6);
    chart->OnChartDoubleClick(chart->chartPanel, 1, 300, 20);
    EXPECT_FALSE(chart->crosshairOn);
    // Switching off resets the row waiting for the info line to -1 but leaves crossIndex at its
    // last slot, so crosshairOn has to be asked before that index is trusted.
    EXPECT_EQ(chart->pendingInfoRow, -1);
    chart->OnChartMouseMove(chart->chartPanel, 100, 3);
    EXPECT_EQ(chart->crossIndex, 6) << "the pointer moves nothing while it is off";
}

TEST_F(ChipsChartTest, LeftOfTheFirstSlotTheInstitutionalChartPicksTheRowBeforeTheWindow)
{
    for (bool institutional : { true, false }) {
        institutional ? Institutional() : Margin();
        AddFlat(80);
        chart->ResetWindow();
        ASSERT_EQ(chart->window.first, 20);
        // One pixel left of a slot 10 wide is -0.1 slots. Rounded down that is slot -1, which is
        // row 20 - 1 = 19; cut towards zero it is slot 0, row 20. The institutional chart behaves
        // in the first way, the margin chart in the second.
        chart->OnChartDoubleClick(chart->chartPanel, 1, -1, 20);
        EXPECT_TRUE(chart->crosshairOn);
        EXPECT_EQ(chart->crossIndex, institutional ? -1 : 0);
        EXPECT_EQ(chart->pendingInfoRow, institutional ? 19 : 20);
        // The full date and a two-decimal price on the institutional chart.
        EXPECT_EQ(chart->xLabel->GetCaption(), institutional ? host->rows.rows[19].fullDate : host->rows.rows[20].shortDate);
        // A crosshair left of the panel draws no lines.
        Draw();
        EXPECT_EQ(painter.StampsOf(chart->xPanel).size(), institutional ? 0u : 1u);
    }
}

TEST_F(ChipsChartTest, SevenRowsKeepSevenSlotsAtAnyZoom)
{
    Margin();
    AddFlat(7);
    chart->ResetWindow();
    // With fewer rows than the window can hold, the count stays at the number of rows whether the
    // wheel turns in or out, by whole steps, a fraction or a very large amount. Nothing is then
    // left to scroll, so the bar's range and position stay 0.
    for (float steps : { 3.0f, -3.0f, 1.2f, -50.0f }) {
        chart->OnWheel(chart->chartPanel, 100, 100, steps);
        EXPECT_EQ(chart->window.visibleCount, 7) << steps;
        EXPECT_EQ(chart->scrollBar->GetMax(), 0);
        EXPECT_EQ(chart->scrollBar->GetPosition(), 0);
    }
}

TEST_F(ChipsChartTest, MarginBandsRunFromTheirSmallestToTheirLargestPositiveValue)
{
    Margin();
    for (int32_t v : { 120, 125, 130 })
        Add(100, 101, 99, 100).bands = { v, 0, 500 };
    Add(100, 101, 99, 100).bands = { -7, 0, 0 };
    chart->ResetWindow();
    // Values of 0 or less are passed over in the search for the smallest, otherwise the last row's
    // -7 would become the bottom of the scale.
    EXPECT_EQ(chart->bandMin[0], 120);
    EXPECT_EQ(chart->bandMax[0], 130);
    // A band without a positive value falls back to 0 for both ends.
    EXPECT_EQ(chart->bandMin[1], 0);
    EXPECT_EQ(chart->bandMax[1], 0);
    EXPECT_EQ(chart->bandMin[2], 500);
    EXPECT_EQ(chart->bandMax[2], 500);
    // 120 draws nothing, 125 half the band, 130 all of it; a negative value nothing.
    const auto bars = BandBars(0);
    // Bars are measured from the smallest value, not from 0: (125 - 120) / (130 - 120) is half of
    // 100 pixels, and 120 itself has no height. Two of the four rows are left with a bar.
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_FLOAT_EQ(bars[0].second - bars[0].first, 50.0f);
    EXPECT_FLOAT_EQ(bars[1].second - bars[1].first, 100.0f);
    EXPECT_FLOAT_EQ(bars[1].second, kBandTop + 100.0f) << "up from the band's bottom";
    EXPECT_EQ(NumbersStamped(), (std::vector<std::string> { "130", "125", "120" }));
    // The smallest and the largest are both 500, so the span is 0 and there is nothing to divide
    // by; no bar is drawn.
    EXPECT_TRUE(BandBars(2).empty()) << "one value only";

    // An odd span is made even, so that the middle label is exact.
    Margin();
    for (int32_t v : { 120, 125 })
        Add(100, 101, 99, 100).bands = { v, 0, 0 };
    chart->ResetWindow();
    // From 120 to 125 the span is 5, so the top rises to 126 and the middle label becomes the
    // whole number 123.
    EXPECT_EQ(chart->bandMax[0], 126);
    // Called for the labels it stamps; the bars are not needed here.
    BandBars(0);
    EXPECT_EQ(NumbersStamped(), (std::vector<std::string> { "126", "123", "120" }));
}

TEST_F(ChipsChartTest, InstitutionalBandsAreSymmetricWithRisesUpAndFallsDownFromTheMiddle)
{
    Institutional();
    Add(100, 101, 99, 100).bands = { 100, 0, 0 };
    Add(100, 101, 99, 100).bands = { -50, 0, 0 };
    Add(100, 101, 99, 100).bands = { 0, 0, 0 };
    chart->ResetWindow();
    // The largest magnitude sets both ends. Here that is 100 against 50, so the scale runs from
    // -100 to 100 with 0 in the middle.
    EXPECT_EQ(chart->bandMax[0], 100);
    EXPECT_EQ(chart->bandMin[0], -100);
    EXPECT_EQ(chart->bandMax[1], 0);
    const auto bars = BandBars(0);
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_FLOAT_EQ(bars[0].first, kBandTop);
    // The middle of a band 100 high lies at 50. A value of 100 fills the whole upper half, and -50
    // goes half way down the lower one, from 50 to 75. The row with 0 adds no bar.
    EXPECT_FLOAT_EQ(bars[0].second, kBandTop + 50.0f);
    EXPECT_FLOAT_EQ(bars[1].first, kBandTop + 50.0f);
    EXPECT_FLOAT_EQ(bars[1].second, kBandTop + 75.0f);
    EXPECT_EQ(painter.vertices.back().vertices[0].r, 225);
    // Vertex 6 is the first of the second bar, which takes the falling colour because its value is
    // negative.
    EXPECT_EQ(painter.vertices.back().vertices[6].g, 169);
    EXPECT_EQ(NumbersStamped(), (std::vector<std::string> { "100", "0", "-100" }));
    EXPECT_TRUE(BandBars(1).empty()) << "all 0: grid and labels only";
}

TEST_F(ChipsChartTest, BandTitlesNameTheValueColouredByItsSign)
{
    Institutional();
    Add(100, 101, 99, 100).bands = { 1200, -30, 0 };
    chart->ResetWindow();
    // A title is built from the band's name, string 52 for a positive or 53 for a negative value,
    // the number without its sign, and string 50. A zero gets neither 52 nor 53 and is white. The
    // hex colours match the drawn bars: e1 is 225 and a9 is 169.
    EXPECT_EQ(chart->BandTitleText(0), GetString(192) + GetString(52) + "<font color=\"#e13b3b\">1200</font>" + GetString(50));
    EXPECT_EQ(chart->BandTitleText(1), GetString(193) + GetString(53) + "<font color=\"#31a931\">30</font>" + GetString(50));
    EXPECT_EQ(chart->BandTitleText(2), GetString(194) + "<font color=\"#ffffff\">0</font>" + GetString(50));

    Margin();
    Add(100, 101, 99, 100).bands = { 1200, -30, 0 };
    ChipsRow& live = Add(100, 101, 99, 100);
    live.hasChips = false;
    chart->ResetWindow();
    EXPECT_EQ(chart->BandTitleText(0), GetString(601)) << "a row without values shows the names only";
    // Building the info line for a row also makes the band titles speak of that row, so the same
    // calls now give row 0's values. The margin titles carry no string for the sign; the colour
    // alone tells it.
    chart->BuildInfoHtml(0);
    EXPECT_EQ(chart->BandTitleText(0), GetString(601) + "<font color=\"#e13b3b\">1200</font>" + GetString(50));
    EXPECT_EQ(chart->BandTitleText(1), GetString(602) + "<font color=\"#31a931\">30</font>" + GetString(50));
}

TEST_F(ChipsChartTest, TheInfoLineComparesWithTheRowBefore)
{
    Margin();
    ChipsRow& before = Add(10, 10, 10, 10);
    // These fields are set before the next Add, because a growing vector may move its rows and
    // leave this reference dangling.
    before.ma5 = 10;
    before.ma20 = 12;
    ChipsRow& row = Add(10, 11, 10, 11);
    row.ma5 = 10.5f;
    row.ma20 = 11;
    row.ma60 = 9;
    const std::string line = ChipsInfoLine(host->rows.rows[1], &host->rows.rows[0]);
    EXPECT_EQ(line.rfind("<b>", 0), 0u);
    // From 10 to 11 the change is 1.00, and 1 / 10 is 10.00%; string 1 follows it as the mark of a
    // rise.
    EXPECT_NE(line.find("+1.00(+10.00%)" + GetString(1)), std::string::npos) << line;
    // Each average is compared with the same one in the row before: 10.5 against 10 takes string
    // 1, 11 against 12 takes string 2. The row before was given no 60-row average, so 9.0 takes
    // string 3.
    EXPECT_NE(line.find(GetString(7201, GetString(7001), 5, 10.5, GetString(1))), std::string::npos) << line;
    EXPECT_NE(line.find(GetString(7201, GetString(7003), 20, 11.0, GetString(2))), std::string::npos) << line;
    EXPECT_NE(line.find(GetString(7201, GetString(7004), 60, 9.0, GetString(3))), std::string::npos) << line;
    // No change: the white form without a mark; no row before: no change at all.
    const std::string flat = ChipsInfoLine(host->rows.rows[0], &host->rows.rows[0]);
    EXPECT_NE(flat.find("<font color=\"#ffffff\">0.00(0.00%)</font>"), std::string::npos) << flat;
    EXPECT_EQ(ChipsInfoLine(host->rows.rows[0], nullptr).find("%)"), std::string::npos);
    // A row before without a close is no reference: no change either, never the close itself.
    ChipsRow unclosed = host->rows.rows[0];
    // A copy is changed, so the stored rows keep their closes. Taken as a reference, a close of 0
    // would yield a change of +11.00.
    unclosed.close = 0;
    const std::string unreferenced = ChipsInfoLine(host->rows.rows[1], &unclosed);
    EXPECT_EQ(unreferenced.find("%)"), std::string::npos) << unreferenced;
    EXPECT_EQ(unreferenced.find("+11.00"), std::string::npos) << unreferenced;
}

TEST_F(ChipsChartTest, TheLiveQuoteUpdatesTodaysRowOrAppendsOneFromNineOClock)
{
    Margin();
    AddFlat(5);
    // Marks the newest row with values that the quote does not carry, to show later that the merge
    // leaves them alone.
    host->rows.rows.back().bands = { 1, 2, 3 };
    chart->ResetWindow();
    ChipsLiveQuote quote;
    quote.price = 105;
    quote.open = 101;
    quote.dayHigh = 106;
    quote.dayLow = 99;
    quote.tradeVolume = 3;
    quote.totalVolume = 4000;
    quote.year = 2024;
    quote.month = 3;
    quote.day = 8; // the fifth row's day

    // The merge reads the clock itself, so the time has to be frozen before each call; one minute
    // decides between ignoring the quote and taking it.
    TaiwanClock::Freeze(TaiwanMoment(8, 59));
    chart->UpdateLiveBar(quote, ChipsChart::Day);
    EXPECT_FLOAT_EQ(host->rows.rows.back().close, 100.0f) << "untouched before 09:00";

    TaiwanClock::Freeze(TaiwanMoment(9, 0));
    chart->UpdateLiveBar(quote, ChipsChart::Day);
    ASSERT_EQ(host->rows.Count(), 5);
    EXPECT_FLOAT_EQ(host->rows.rows.back().close, 105.0f);
    EXPECT_FLOAT_EQ(host->rows.rows.back().high, 106.0f);
    // The day's total of 4000 replaces the row's volume; neither the last trade of 3 nor the old
    // 1000 is added to it.
    EXPECT_EQ(host->rows.rows.back().volume, 4000);
    EXPECT_EQ(host->rows.rows.back().bands, (std::array<int32_t, 3> { 1, 2, 3 }));
    // The merge recomputes the average with the new close: (4 * 100 + 105) / 5 = 101.
    EXPECT_FLOAT_EQ(host->rows.rows.back().ma5, 101.0f);

    // The quote's date decides between update and append. The newest row is of the 8th, so a quote
    // of the 11th adds a row, which has no after-close values yet.
    quote.day = 11;
    chart->UpdateLiveBar(quote, ChipsChart::Day);
    ASSERT_EQ(host->rows.Count(), 6);
    const ChipsRow& added = host->rows.rows.back();
    EXPECT_FALSE(added.hasChips);
    EXPECT_EQ(added.bands, (std::array<int32_t, 3> {}));
    EXPECT_FLOAT_EQ(added.open, 101.0f);
    EXPECT_EQ(added.fullDate, GetString(107, 2024, 3, 11));
    EXPECT_TRUE(added.axisMark.empty());
    EXPECT_EQ(chart->scrollBar->GetMax(), 1) << "the window that showed the newest row shows the added one";
    EXPECT_EQ(chart->scrollBar->GetPosition(), 1);

    // No quote to fold: nothing changes.
    chart->UpdateLiveBar(std::nullopt, ChipsChart::Day);
    EXPECT_EQ(host->rows.Count(), 6);
}

// The shared week and month cases: the day's total joins a row loaded without the day, however often
// the quote is merged (not its last trade again at each merge), and the week across the new year is
// one row.
TEST_F(ChipsChartTest, WeekAndMonthRowsFoldTheDayByTheSharedRule)
{
    using namespace period_fold;
    Institutional();
    TaiwanClock::Freeze(TaiwanMoment(10, 0));
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // The cases share one chart, so the rows are emptied before Add and the window is measured
        // again below; the case before may have left two rows.
        host->rows.rows.clear();
        ChipsRow& row = Add(100, 104, 96, 100);
        const std::string rowDate = c.rowDate;
        row.date = rowDate;
        // Add has written a weekday of March 2024, so the case's own date is put in both forms:
        // "20241230" would become "2024/12/30".
        row.fullDate = rowDate.substr(0, 4) + "/" + rowDate.substr(4, 2) + "/" + rowDate.substr(6, 2);
        // loadedVolume keeps the volume the row came with, apart from the volume that a merge
        // changes. The expected result after two merges depends on the case alone, so the second
        // must not build on the first one's sum.
        row.volume = row.loadedVolume = kRowVolume;
        chart->ResetWindow();
        ChipsLiveQuote quote;
        quote.price = 107;
        quote.open = 101;
        quote.dayHigh = 108;
        quote.dayLow = 97;
        quote.tradeVolume = 5;
        quote.totalVolume = kDayTotal;
        quote.year = c.year;
        quote.month = c.month;
        quote.day = c.day;
        const int period = c.period == Period::Week ? ChipsChart::Week : ChipsChart::Month;
        for (int merge = 0; merge < 2; ++merge)
            chart->UpdateLiveBar(quote, period);
        // A quote within the row's period leaves one row; one from a later period appends a
        // second. In both cases the newest row ends with the quote's date, its close of 107 and
        // its high of 108, which is above the row's 104.
        ASSERT_EQ(host->rows.Count(), c.joins ? 1 : 2);
        const ChipsRow& newest = host->rows.rows.back();
        EXPECT_EQ(newest.volume, FoldedVolume(c));
        EXPECT_FLOAT_EQ(newest.close, 107.0f);
        EXPECT_FLOAT_EQ(newest.high, 108.0f);
        EXPECT_EQ(newest.fullDate, GetString(107, c.year, c.month, c.day));
    }
}

TEST_F(ChipsChartTest, WithoutRowsBothPanelsSayThereIsNothingToShow)
{
    Institutional();
    chart->Reset("nothing yet");
    Draw();
    auto empty = painter.StampsOf(chart->emptyLabel);
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_EQ(empty[0]->caption, "nothing yet");
    EXPECT_EQ(empty[0]->left, kLeft);
    EXPECT_EQ(empty[0]->top, kChartTop);
    EXPECT_TRUE(painter.vertices.empty());
    // Without this clear the price panel's own message would be counted as well, giving four
    // stamps instead of one for each of the three bands.
    painter.Clear();
    chart->DrawSubChartPanel(chart->bigPanel);
    EXPECT_EQ(painter.StampsOf(chart->emptyLabel).size(), 3u);
    EXPECT_TRUE(painter.vertices.empty());
    // The wheel, the crosshair and the live quote do nothing.
    chart->OnWheel(chart->chartPanel, 1, 1, 2.0f);
    chart->OnChartDoubleClick(chart->chartPanel, 1, 10, 10);
    EXPECT_FALSE(chart->crosshairOn);
}

} // namespace
