// The shareholding tab: the weekly rows from the hub's week bars, distribution and supervisor lists,
// the window of weeks, the weekly list, the holder and pledge summaries and the charts' bars.
#include "screens/holders/AnalyseShareholderUI.h"

#include "tests/app/screens/holders/HolderTabFixture.h"

#include "data/DataHubEvents.h"
#include "data/HolderRecords.h"
#include "data/KLineRecords.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/MessageBoxUI.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "shell/StringPreset.h"
#include "ui/MarketColours.h"
#include "ui/ScreenEvents.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The date `weeks` Fridays after 5 January 2024, moved by `shift` days, YYYYMMDD.
std::string Friday(int weeks, int shift = 0)
{
    using namespace std::chrono;
    const year_month_day day { sys_days { 2024y / January / 5d } + days { 7 * weeks + shift } };
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02u%02u", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
        static_cast<unsigned>(day.day()));
    return text;
}

class AnalyseShareholderUITest : public HolderTabFixture<AnalyseShareholderUI> {
protected:
    void SetUp() override
    {
        HolderTabFixture::SetUp();
        // The stock's board of a week long gone: the list is the stock's, and no week of the tests
        // has a record of its own.
        HoldSupervisor(-1000, 1, { 0, 0, 0 });
    }
    // Week bars of weeks 0 to count - 1 (closes 100 + week), oldest first.
    void HoldWeeks(int count, int from = 0)
    {
        auto& list = hub().weekKLineList;
        list.Clear();
        for (int w = from; w < from + count; ++w) {
            auto* bar = new GameCenter::CandleChartData();
            bar->date = Friday(w);
            bar->open = bar->close = 100.0f + static_cast<float>(w);
            bar->high = bar->close + 2;
            bar->low = bar->close - 2;
            list.PushBack(bar);
        }
        KeyFor(list, "2330");
    }
    // Distribution records of the weeks, newest first: group k holds 10 holders, (k + 1) x 100 + week
    // lots and 1 percent (2 percent from week `step` on).
    void HoldDistribution(const std::vector<int>& weeks, int step = 1000)
    {
        auto& list = hub().shareHoldingDistributionList;
        list.Clear();
        for (auto it = weeks.rbegin(); it != weeks.rend(); ++it) {
            auto* week = new GameCenter::ShareHoldingDistribution();
            week->column0 = Friday(*it);
            week->column3 = 150;
            week->column4 = 3000;
            for (size_t k = 0; k < 15; ++k)
                week->groupValues[k] = { 10, static_cast<float>((k + 1) * 100 + static_cast<size_t>(*it)), *it >= step ? 2.0f : 1.0f };
            list.PushBack(week);
        }
        KeyFor(list, "2330");
    }
    static std::vector<int> Range(int from, int to)
    {
        std::vector<int> weeks;
        for (int w = from; w < to; ++w)
            weeks.push_back(w);
        return weeks;
    }
    void HoldSupervisor(int week, int base, std::array<int32_t, 3> groups)
    {
        auto& list = hub().supervisorHoldingList;
        auto* board = new GameCenter::SupervisorData();
        board->column0 = Friday(week);
        board->column2 = groups[0];
        board->column3 = groups[1];
        board->column4 = groups[2];
        board->column5 = base;
        list.PushBack(board);
        KeyFor(list, "2330");
    }
    void HoldHolders(const std::vector<std::pair<std::string, std::string>>& nameAndChange)
    {
        auto& list = hub().shareHolderList;
        list.Clear();
        int rank = 1;
        for (const auto& [name, change] : nameAndChange) {
            auto* holder = new GameCenter::ShareHolder();
            holder->column0 = "2025/02";
            holder->column1 = name;
            holder->column2 = std::to_string(rank++);
            holder->column3 = 1000;
            holder->column4 = "法人";
            holder->column4B = change;
            holder->column5 = 1.5f;
            list.PushBack(holder);
        }
        KeyFor(list, "2330");
    }
};

// Sixty matched weeks: the newest 45 in view, the scroll bar at its end of 15; the weekly list holds a
// line for each week but the oldest, newest first, its sixth cell the small-holder class's percent.
// A stage refused (other than for the token) is told once and the chain starts again at the refusals'
// pace, so the tab does not stand without its charts until another stock is opened.
TEST_F(AnalyseShareholderUITest, ARefusedStageIsToldOnceAndAskedForAgainAtThePace)
{
    ASSERT_NO_FATAL_FAILURE(OpenTab(2));
    auto* box = tab->GetCreateContext().messageBox;
    ASSERT_NE(box, nullptr);
    const auto weekAsks = [&] {
        int asks = 0;
        for (const RefPtr<HTTPRequest>& request : connection.sent)
            asks += request->url.find("BU1-12181a/2330") != std::string::npos ? 1 : 0;
        connection.sent.clear();
        return asks;
    };
    ASSERT_EQ(weekAsks(), 1);
    box->SetVisible(false);
    tab->Event(EventKLineReady, 500, 2);
    EXPECT_TRUE(box->IsVisible()) << "the first refusal is told";
    box->SetVisible(false);
    Frames(70);
    EXPECT_EQ(weekAsks(), 1) << "asked again after a second";
    tab->Event(EventKLineReady, 500, 2);
    EXPECT_FALSE(box->IsVisible()) << "the next refusal of the run is not told again";
    Frames(70);
    EXPECT_EQ(weekAsks(), 0) << "the second pause is longer";
    Frames(70);
    EXPECT_EQ(weekAsks(), 1);
}

TEST_F(AnalyseShareholderUITest, SixtyWeeksShowTheNewestFortyFive)
{
    HoldWeeks(60);
    HoldDistribution(Range(0, 60), 59);
    ASSERT_NO_FATAL_FAILURE(OpenTab(4));
    ASSERT_EQ(tab->rows.size(), 60u);
    EXPECT_EQ(tab->visibleColumns, 45);
    ASSERT_NE(tab->scrollBar, nullptr);
    EXPECT_EQ(tab->scrollBar->GetMax(), 15);
    EXPECT_EQ(tab->scrollBar->GetPosition(), 15);
    VC_Listbox* list = tab->distribListBox;
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->CellCount(), 59u * 6);
    EXPECT_EQ(list->CellText(0), tab->rows.back().shortDate);
    // Class 1 (groups 10 to 14): 5 % the week before, 10 % in the newest; class 3 of the small (0 to 5): 12 %.
    EXPECT_EQ(list->CellText(1), GetString(9, 10.0));
    EXPECT_EQ(list->CellText(2), GetString(9, 5.0));
    EXPECT_EQ(list->CellText(5), GetString(9, 12.0));
    EXPECT_EQ(tab->rows.back().majorShares[1], (11 + 12 + 13 + 14 + 15) * 100 + 5 * 59);
    EXPECT_EQ(tab->rows.back().majorSharesChange[1], 5);
}

// A change too small to show with two decimals reads "0.00" in the weekly list and the descriptions,
// white and without the fall mark: never "-0.00" or "▼-0.00". A change that shows keeps its sign.
TEST_F(AnalyseShareholderUITest, AChangeThatShowsAsZeroHasNoSignNoMarkAndNoColour)
{
    HoldWeeks(3);
    HoldDistribution(Range(0, 3));
    {
        // The newest week's largest group loses a thousandth of a percent, the small holders' first
        // group gains half a percent.
        RefPtr<GameCenter::ShareHoldingDistribution> newest = hub().shareHoldingDistributionList.At(0);
        ASSERT_NE(newest, nullptr);
        newest->groupValues[14][2] -= 0.001f;
        newest->groupValues[0][2] += 0.5f;
    }
    ASSERT_NO_FATAL_FAILURE(OpenTab(4));
    ASSERT_EQ(tab->rows.size(), 3u);
    VC_Listbox* list = tab->distribListBox;
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->CellCount(), 6u);
    EXPECT_EQ(list->CellText(2), "0.00") << "the large holders' weekly change";
    EXPECT_EQ(list->CellText(4), "0.00") << "the change less the board";
    const std::string fall = GetString(2);
    std::string all;
    for (VC_HTMLViewer* viewer : tab->descriptions) {
        ASSERT_NE(viewer, nullptr);
        for (const std::string& line : viewer->documentText)
            all += line;
    }
    EXPECT_EQ(all.find("-0.00"), std::string::npos) << all;
    EXPECT_EQ(all.find(fall), std::string::npos) << all;
    EXPECT_NE(all.find("<font color=\"#ffffff\">0.00</font>"), std::string::npos) << all;
    EXPECT_NE(all.find(GetString(1) + "0.50"), std::string::npos) << "the small holders' rise shows: " << all;
}

TEST_F(AnalyseShareholderUITest, ThirtyWeeksShowThirtyColumns)
{
    HoldWeeks(30);
    HoldDistribution(Range(0, 30));
    ASSERT_NO_FATAL_FAILURE(OpenTab(4));
    ASSERT_EQ(tab->rows.size(), 30u);
    EXPECT_EQ(tab->visibleColumns, 30);
    EXPECT_EQ(tab->scrollBar->GetMax(), 0);
    EXPECT_FLOAT_EQ(tab->columnWidth, static_cast<float>(tab->charts[AnalyseShareholderUI::ChartA]->GetWidth()) / 30);
}

// Weeks before the oldest distribution week and weeks without a record of their own seven days give
// no row; the change of the next row is taken against the last row kept. A month change labels its
// week, a year change with the year.
TEST_F(AnalyseShareholderUITest, WeeksWithoutTheirDistributionGiveNoRow)
{
    HoldWeeks(10);
    std::vector<int> weeks = Range(2, 10);
    weeks.erase(weeks.begin() + 3); // week 5
    HoldDistribution(weeks);
    ASSERT_NO_FATAL_FAILURE(OpenTab(4));
    ASSERT_EQ(tab->rows.size(), 7u);
    EXPECT_EQ(tab->rows.front().date, Friday(2));
    EXPECT_EQ(tab->rows[3].date, Friday(6));
    EXPECT_EQ(tab->rows[3].majorSharesChange[0], 6 * 2); // week 6 against week 4, six groups
    EXPECT_EQ(tab->rows.front().majorSharesChange[0], 0);
    // 19 January, then 26 January, 2 February (a new month), ...
    EXPECT_EQ(tab->rows.front().axisLabel, "01");
    EXPECT_TRUE(tab->rows[1].axisLabel.empty());
    EXPECT_EQ(tab->rows[2].axisLabel, "02");
}

// A row is dated by the day its holdings were counted (its distribution's date), whatever day its
// week bar names: with the bars dated by their weeks' Mondays and the week under way's bar by
// today, a Wednesday, the rows read the Fridays of the counts, the newest the last finished week's,
// in the list, the cursor's label and the axis; the board's holdings of a count's date are its row's.
TEST_F(AnalyseShareholderUITest, EachRowIsDatedByItsCountNotByItsWeekBar)
{
    HoldWeeks(6, 6); // the weeks of 16 February 2024 to 22 March
    auto& bars = hub().weekKLineList;
    for (int i = 0; i < bars.Count(); ++i)
        bars.At(static_cast<size_t>(i))->date = Friday(6 + i, i == 5 ? -2 : -4);
    HoldDistribution(Range(6, 11));
    HoldSupervisor(10, 100000000, { 100, 200, 300 });
    ASSERT_NO_FATAL_FAILURE(OpenTab(4));
    ASSERT_EQ(tab->rows.size(), 5u) << "the week under way has no count yet";
    for (std::size_t i = 0; i < tab->rows.size(); ++i) {
        const std::string friday = Friday(6 + static_cast<int>(i));
        EXPECT_EQ(tab->rows[i].date, friday);
        EXPECT_EQ(tab->rows[i].shortDate, friday.substr(4, 2) + "/" + friday.substr(6, 2));
    }
    EXPECT_EQ(tab->rows.back().date, "20240315");
    ASSERT_NE(tab->distribListBox, nullptr);
    EXPECT_EQ(tab->distribListBox->CellText(0), "03/15");
    // 1 March is the first count of March.
    EXPECT_EQ(tab->rows[2].axisLabel, "03");
    EXPECT_FLOAT_EQ(tab->rows.back().supervisorWeight, 100);
    EXPECT_EQ(tab->rows.back().adjustedShares[1], tab->rows.back().majorShares[1] - 600);
}

TEST_F(AnalyseShareholderUITest, AYearChangeLabelsItsWeekWithTheYear)
{
    HoldWeeks(6, 49); // from 13 December 2024
    HoldDistribution(Range(49, 55));
    ASSERT_NO_FATAL_FAILURE(OpenTab(4));
    ASSERT_EQ(tab->rows.size(), 6u);
    EXPECT_EQ(tab->rows[0].axisLabel, "12");
    EXPECT_EQ(tab->rows[3].date, "20250103");
    EXPECT_EQ(tab->rows[3].axisLabel, "2025");
}

// A week without a supervisor record keeps its large holders whole; with one, the board's lots are
// taken off by the weight and the percent is of all the company's lots.
TEST_F(AnalyseShareholderUITest, TheBoardComesOffTheLargeHoldersWhereItIsKnown)
{
    HoldWeeks(4);
    HoldDistribution(Range(0, 4));
    // Weight: 100000000 / 100000 + 75 - 103 x 3 / 50, at most 100.
    HoldSupervisor(3, 100000000, { 100, 200, 300 });
    ASSERT_NO_FATAL_FAILURE(OpenTab(4));
    ASSERT_EQ(tab->rows.size(), 4u);
    const ShareholderRow& plain = tab->rows[2];
    EXPECT_FLOAT_EQ(plain.supervisorWeight, 0);
    EXPECT_EQ(plain.adjustedShares[1], plain.majorShares[1]);
    EXPECT_FLOAT_EQ(plain.adjustedPercent[1], 0);
    const ShareholderRow& known = tab->rows[3];
    EXPECT_FLOAT_EQ(known.supervisorWeight, 100);
    EXPECT_EQ(known.adjustedShares[1], known.majorShares[1] - 600);
    EXPECT_FLOAT_EQ(known.adjustedPercent[1], static_cast<float>(known.adjustedShares[1]) / 100000000.0f * 100.0f);
    EXPECT_EQ(known.adjustedSharesChange[1], known.adjustedShares[1] - plain.adjustedShares[1]);
}

// The holders' summary names the first of the largest rises, the largest fall and the holders new to
// the ten; without rises or falls or newcomers it says so.
TEST_F(AnalyseShareholderUITest, TheHolderSummaryNamesTheLargestChangesAndTheNewcomers)
{
    const std::string marker = GetString(1808);
    HoldHolders({ { "A<1>", "+300" }, { "B", "-50" }, { "C", marker }, { "D", "+300" } });
    ASSERT_NO_FATAL_FAILURE(OpenTab(2));
    tab->BuildHolderList();
    ASSERT_EQ(tab->holderItems.size(), 4u);
    EXPECT_EQ(tab->holderItems[1]->top, tab->holderItems[0]->height);
    EXPECT_EQ(tab->holderItems[0]->texts[3], "+300");
    ASSERT_NE(tab->top10Viewer, nullptr);
    const std::string summary = tab->top10Viewer->documentText.at(1);
    const std::string expected = GetString(1901, 2, "A&lt;1&gt;", "+300") + "<br>" + GetString(1903, 2, "B", "-50") + "<br>"
        + GetString(1905, 2) + "C";
    EXPECT_EQ(summary, expected);

    HoldHolders({ { "A", "0" } });
    tab->BuildHolderList();
    EXPECT_EQ(tab->top10Viewer->documentText.at(1),
        GetString(1902, 2) + "<br>" + GetString(1904, 2) + "<br>" + GetString(1905, 2) + GetString(8107));
}

TEST_F(AnalyseShareholderUITest, WithoutPledgesThePledgeSummarySaysSo)
{
    ASSERT_NO_FATAL_FAILURE(OpenTab(2));
    auto& list = hub().shareHoldingStakingList;
    auto* pledge = new GameCenter::ShareHoldingStaking();
    pledge->column0 = "202502";
    pledge->column1 = "董事長";
    pledge->column2 = "王";
    pledge->column3 = 500;
    pledge->column5 = 100;
    pledge->column7 = "+20";
    pledge->column8 = "設質";
    list.PushBack(pledge);
    KeyFor(list, "2330");
    tab->BuildSupervisorList();
    ASSERT_NE(tab->supervisorListBox, nullptr);
    ASSERT_EQ(tab->supervisorListBox->CellCount(), 5u);
    EXPECT_EQ(tab->supervisorListBox->CellText(4), "+20\\n設質");
    EXPECT_EQ(tab->supervisorListBox->GetHeaders().at(0), GetString(1936, 2, 2));
    const std::string summary = tab->supervisorViewer->documentText.at(0);
    EXPECT_NE(summary.find(GetString(1931, 2, "王", "+20")), std::string::npos);
    EXPECT_NE(summary.find(GetString(1935, 2) + GetString(1768)), std::string::npos);
}

// Chart A: a class holding all the lots draws no bar; chart B: a rise stands on the middle in red, a fall
// hangs from it in green, as tall as the change over the range of half the chart.
TEST_F(AnalyseShareholderUITest, ChangeBarsStandOnTheMiddleOfTheirChart)
{
    HoldWeeks(3);
    HoldDistribution(Range(0, 3));
    ASSERT_NO_FATAL_FAILURE(OpenTab(4));
    ASSERT_EQ(tab->rows.size(), 3u);
    tab->rows[1].majorSharesChange[1] = 50;
    tab->rows[2].majorSharesChange[1] = -25;
    tab->axes.majorChangeRange = 100;
    VC_Control* chart = tab->charts[AnalyseShareholderUI::ChartB];
    painter.Clear();
    tab->DrawChart(AnalyseShareholderUI::ChartB, chart);
    ASSERT_EQ(painter.vertices.size(), 1u);
    const auto& bars = painter.vertices[0].vertices;
    ASSERT_EQ(bars.size(), 12u);
    const float middle = static_cast<float>(chart->GetTop() + chart->GetHeight() / 2);
    const float half = static_cast<float>(chart->GetHeight() / 2);
    EXPECT_FLOAT_EQ(bars[1].y, middle);
    EXPECT_NEAR(bars[0].y, middle - half / 2, 1);
    EXPECT_GT(bars[0].r, 200); // red
    EXPECT_FLOAT_EQ(bars[6].y, middle);
    EXPECT_NEAR(bars[7].y, middle + half / 4, 1);
    EXPECT_GT(bars[6].g, 150); // green

    tab->rows[0].majorPercent[1] = 100;
    painter.Clear();
    tab->DrawChart(AnalyseShareholderUI::ChartA, tab->charts[AnalyseShareholderUI::ChartA]);
    ASSERT_EQ(painter.vertices.size(), 1u);
    EXPECT_EQ(painter.vertices[0].vertices.size(), 6u * 5) << "two bars a week but the full one";
}


// Another stock, opened while the tab is shown or while it is hidden (the tab then hears of it only
// at its next show), shows none of the stock before's weeks, holders or pledges while its own
// replies are awaited: before, the pledge list and summary stayed through a switch, and a tab shown
// again on another stock kept all three pages of the stock before.
TEST_F(AnalyseShareholderUITest, AnotherStockShowsNoneOfTheStockBeforesWeeksHoldersOrPledges)
{
    HoldWeeks(3);
    HoldDistribution(Range(0, 3));
    HoldHolders({ { "A", "+300" }, { "B", "-50" } });
    ASSERT_NO_FATAL_FAILURE(OpenTab(4));
    auto& list = hub().shareHoldingStakingList;
    auto* pledge = new GameCenter::ShareHoldingStaking();
    pledge->column0 = "202502";
    pledge->column1 = "Chair";
    pledge->column2 = "Wang";
    pledge->column7 = "+20";
    list.PushBack(pledge);
    KeyFor(list, "2330");
    tab->BuildSupervisorList();
    tab->BuildHolderList();
    ASSERT_EQ(tab->supervisorListBox->CellCount(), 5u);
    ASSERT_EQ(tab->holderItems.size(), 2u);
    ASSERT_FALSE(tab->rows.empty());
    page.symbol = "2303";
    tab->Event(EventStockOpened);
    Frames(3);
    EXPECT_EQ(tab->supervisorListBox->CellCount(), 0u) << "pledges of the stock before after a switch";
    EXPECT_TRUE(tab->supervisorViewer->documentText.empty() || tab->supervisorViewer->documentText[0].empty()) << "pledge summary of the stock before";
    EXPECT_TRUE(tab->holderItems.empty());
    EXPECT_TRUE(tab->rows.empty());

    // Hidden while the frame opens another stock, then shown.
    page.symbol = "2330";
    tab->Event(EventStockOpened);
    Frames(3);
    tab->BuildDistributionRows();
    tab->BuildSupervisorList();
    tab->BuildHolderList();
    ASSERT_FALSE(tab->rows.empty());
    ASSERT_EQ(tab->supervisorListBox->CellCount(), 5u);
    tab->SetVisible(false);
    page.symbol = "2303";
    tab->SetVisible(true);
    Frames(3);
    EXPECT_TRUE(tab->rows.empty()) << "weeks of the stock before on show";
    EXPECT_TRUE(tab->holderItems.empty()) << "holders of the stock before on show";
    EXPECT_EQ(tab->supervisorListBox->CellCount(), 0u) << "pledges of the stock before on show";
    EXPECT_EQ(tab->distribListBox->CellCount(), 0u) << "weekly list of the stock before on show";
}


// Without a stock open nothing is asked for: before, the last stage asked for the pledges of no
// stock, whose refusal opened the error box and was asked again at the pace for good.
TEST_F(AnalyseShareholderUITest, WithoutAStockNothingIsAskedFor)
{
    page.symbol.clear();
    ASSERT_NO_FATAL_FAILURE(OpenTab(6));
    Frames(6);
    for (const RefPtr<HTTPRequest>& request : connection.sent)
        EXPECT_EQ(request->url.find("BU1-10035a"), std::string::npos) << "asked: " << request->url;
}


// A resize while the lists are awaited (the window or the frame laying the tab out) keeps the
// waiting text on the charts: before, it laid out the holder list of nothing and told every chart
// that there was nothing to show.
TEST_F(AnalyseShareholderUITest, AResizeWhileWaitingKeepsTheWaitingText)
{
    ASSERT_NO_FATAL_FAILURE(OpenTab(3));
    ASSERT_EQ(tab->noDataLabel->GetCaption(), GetString(87));
    tab->SetSize(1000, 600);
    Frames(1);
    EXPECT_EQ(tab->noDataLabel->GetCaption(), GetString(87));
    // Once the holders are in, a resize lays their names out again at the new width.
    HoldHolders({ { "A", "+300" } });
    tab->BuildHolderList();
    ASSERT_EQ(tab->holderItems.size(), 1u);
    tab->SetSize(1100, 650);
    EXPECT_EQ(tab->holderItems.size(), 1u);
}

} // namespace
