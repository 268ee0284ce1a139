// The KN valuation-band tab beside a stock page frame: its request chain, the three charts it builds,
// the crosshair, the band texts and the estimate panel with its growth box.
#include "tests/app/screens/chips/ChipsTabFixture.h"

#include "data/DataHubEvents.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "Plinth/ui/VC_TextInput.h"
#include "screens/kestrin/AnalyseKNFluidUI.h"
#include "ui/ScreenEvents.h"

namespace {

class AnalyseKNFluidUITest : public ChipsTabFixture {
protected:
    template <typename T>
    void Hold(LockedRecordList<T>& list, T* record)
    {
        list.PushBack(record);
        SetKey(list, "2330");
    }
    // Eight quarters to 2024Q4 (EPS 2, book value 50, capital 1000), their summary, two dividend
    // years, 24 months of revenue and the basic data.
    void HoldStatements()
    {
        int period = 202404;
        for (int i = 0; i < 8; ++i) {
            auto* record = new GameCenter::PerformanceData();
            record->column0 = std::to_string(period);
            record->column[9] = 8;
            record->column[10] = 2;
            record->column[12] = 50;
            record->column[22] = 5;
            record->column[33] = 1000;
            Hold(hub().performanceList, record);
            period = period % 100 == 1 ? (period / 100 - 1) * 100 + 4 : period - 1;
        }
        auto* summary = new GameCenter::PerformanceSumData();
        summary->column0 = "202404";
        summary->column[12] = 1;
        summary->column[14] = 8;
        Hold(hub().performanceSummaryList, summary);
        for (const char* year : { "2024", "2023" }) {
            auto* dividends = new GameCenter::SeasonDividendData();
            dividends->column0 = year;
            dividends->valueA = { 1, 1, 1, 1 };
            Hold(hub().seasonDividendList, dividends);
        }
        for (int m = 202502; m >= 202303; m = m % 100 == 1 ? m - 89 : m - 1) {
            auto* month = new GameCenter::MonthlyRevenue();
            month->column0 = std::to_string(m);
            month->column1 = 1000;
            Hold(hub().monthlyRevenueList, month);
        }
        auto* basic = new GameCenter::BasicData();
        basic->column0 = "2025";
        Hold(hub().basicDataList, basic);
    }
    ChipsTabProbe<AnalyseKNFluidUI>* tab { nullptr };
};

TEST_F(AnalyseKNFluidUITest, TheChainAsksEachMissingListInTurn)
{
    tab = OpenTab<AnalyseKNFluidUI>();
    Frames(2);
    EXPECT_TRUE(Holds(Sent(), "BU1-10001a/2330/999"));
    FillDays(300);
    tab->Event(EventKLineReady, 0, 1);
    Frames(1);
    EXPECT_TRUE(Holds(Sent(), "BU1-10011a/2330/99"));
    HoldStatements();
    tab->Event(EventSeasonDividendsReady);
    Frames(1);
    EXPECT_TRUE(Sent().empty()) << "the rest is held: the rows are built";
    ASSERT_EQ(tab->bandSets.size(), 3u);
    EXPECT_EQ(tab->bandSets[0]->title, GetString(2391));
    EXPECT_EQ(tab->bandSets[2]->title, GetString(2393));
    // Error 500 of the statements waits without a box; the dividends' would show one.
    tab->Event(EventPerformanceReady, 500);
}

TEST_F(AnalyseKNFluidUITest, ChartsEstimatesAndTheCrosshair)
{
    tab = OpenTab<AnalyseKNFluidUI>();
    FillDays(300);
    HoldStatements();
    Frames(3);
    ASSERT_EQ(tab->bandSets.size(), 3u);
    const auto& pe = tab->bandSets[0]->rows;
    ASSERT_FALSE(pe.empty());
    EXPECT_FALSE(pe.front().bandShown[0]) << "the first 59 days have no average";
    EXPECT_TRUE(pe.back().bandShown[0]);
    EXPECT_FALSE(tab->bandSets[0]->zone.empty());
    // Estimate 3 (chosen at the start): the four quarters' EPS 8 and the growth of column 22 (20).
    EXPECT_EQ(tab->estimate, 3);
    EXPECT_EQ(tab->EpsLabel()->GetCaption(), GetString(9, 8.0));
    EXPECT_EQ(tab->PegLabel(2)->GetCaption(), GetString(9, 160.0));
    // Typing another growth rate moves only the five prices.
    auto* edit = dynamic_cast<VC_TextInput*>(tab->EarningEdit());
    ASSERT_NE(edit, nullptr);
    edit->SetText("10");
    EXPECT_EQ(tab->PegLabel(2)->GetCaption(), GetString(9, 80.0));
    EXPECT_EQ(tab->EpsLabel()->GetCaption(), GetString(9, 8.0));

    // A double click picks the column under the pointer; a second one hides the crosshair.
    tab->columnWidth = 4;
    tab->OnListDoubleClick(tab->PlotPanel(), 10, 5);
    EXPECT_EQ(tab->selectedRow, 2);
    EXPECT_TRUE(tab->cursorShown);
    tab->OnListDoubleClick(tab->PlotPanel(), 10, 5);
    EXPECT_FALSE(tab->cursorShown);
    EXPECT_EQ(tab->selectedRow, static_cast<int>(pe.size()) - 1);

    painter.Clear();
    tab->DrawBandList(tab->ListPanel());
    EXPECT_FALSE(painter.vertices.empty()) << "band areas drawn";
}

// A late reply for the stock shown before replaces the quarters after the estimates were made: the
// basic data's reply that follows makes no estimate of them.
TEST_F(AnalyseKNFluidUITest, QuartersOfTheStockBeforeMakeNoEstimate)
{
    tab = OpenTab<AnalyseKNFluidUI>();
    FillDays(300);
    HoldStatements();
    Frames(3);
    ASSERT_EQ(tab->EpsLabel()->GetCaption(), GetString(9, 8.0));
    {
        CS_AutoLock guard(hub().performanceList.lock);
        for (const auto& quarter : hub().performanceList.records)
            quarter->column[10] = 5;
        hub().performanceList.key = "2317";
    }
    tab->Event(EventBasicDataReady);
    EXPECT_EQ(tab->EpsLabel()->GetCaption(), GetString(9, 8.0)) << "not the stock before's four quarters";
}

TEST_F(AnalyseKNFluidUITest, AFreshTokenRestartsTheChainAndTheWindowFollowsItsButton)
{
    tab = OpenTab<AnalyseKNFluidUI>();
    Frames(1);
    tab->Event(EventAuthTokenReady);
    EXPECT_FLOAT_EQ(tab->countdowns[0], 0.001f);
    tab->OnFilterButton(tab->FilterButton(2));
    EXPECT_EQ(tab->window, 240);
    EXPECT_TRUE(tab->FilterButton(2)->IsDown());
}

// A quote that moves the price builds the bands again with the new close; the trader's place in the
// scrolled charts and the crosshair he put on a day stay as they were.
TEST_F(AnalyseKNFluidUITest, APriceTickKeepsTheScrolledChartAndTheCrosshairsDay)
{
    tab = OpenTab<AnalyseKNFluidUI>();
    FillDays(300);
    HoldStatements();
    Frames(3);
    ASSERT_EQ(tab->bandSets.size(), 3u);
    auto* bar = dynamic_cast<VC_Scrollbar*>(tab->GetLayout().FindObject("ScrollBar")->GetControl());
    ASSERT_NE(bar, nullptr);
    ASSERT_GT(bar->GetMax(), 0);
    const int scrolled = bar->GetMax() / 2 + 1;
    bar->SetPosition(scrolled);
    tab->columnWidth = 4;
    tab->OnListDoubleClick(tab->PlotPanel(), 10, 5);
    ASSERT_TRUE(tab->cursorShown);
    const int day = tab->selectedRow;
    for (double price : { 420.0, 421.5 }) {
        SCOPED_TRACE(price);
        frame->lastPrice = price;
        frame->matchTime = "2025/03/12 10:00:05";
        tab->Event(EventQuoteRefreshed);
        ASSERT_EQ(tab->bandSets.size(), 3u);
        EXPECT_FLOAT_EQ(tab->bandSets[0]->rows.back().close, static_cast<float>(price)) << "the bands follow the live close";
        EXPECT_EQ(bar->GetPosition(), scrolled);
        EXPECT_TRUE(tab->cursorShown);
        EXPECT_EQ(tab->selectedRow, day);
    }
}


// An estimate whose price-earnings ratio has no divisor (a summary without its share count, so no
// four-quarter earnings) shows a dash for the ratio, not 0.00, beside its earnings.
TEST_F(AnalyseKNFluidUITest, AnEstimateWithoutARatioShowsADashForIt)
{
    tab = OpenTab<AnalyseKNFluidUI>();
    FillDays(300);
    HoldStatements();
    Frames(3);
    tab->estimates.eps[0] = 2.5f;
    tab->estimates.pe[0] = 0;
    tab->estimates.growth[0] = 0;
    tab->estimates.base[0] = 0;
    tab->ShowEstimate(tab->FuncButton(0));
    EXPECT_EQ(tab->EpsLabel()->GetCaption(), GetString(9, 2.5));
    EXPECT_EQ(tab->PeLabel()->GetCaption(), "-");
    tab->estimates.pe[0] = 12.5f;
    tab->ShowEstimate(tab->FuncButton(0));
    EXPECT_EQ(tab->PeLabel()->GetCaption(), GetString(9, 12.5));
}

} // namespace
