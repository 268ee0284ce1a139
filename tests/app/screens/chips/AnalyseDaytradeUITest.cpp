// The day-trade tab: its requests, its rows with the turnover of the published quarter, the ratio
// panel and the headline.
#include "tests/app/screens/chips/ChipsTabFixture.h"

#include "data/DataHubEvents.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_Listbox.h"
#include "screens/chips/AnalyseDaytradeUI.h"
#include "shell/FormatTemplate.h"

namespace {

class AnalyseDaytradeUITest : public ChipsTabFixture {
protected:
    void HoldReports()
    {
        auto& list = hub().performanceList;
        list.Clear();
        auto* report = new GameCenter::PerformanceData();
        report->column0 = "202403";
        report->column[33] = 10000;
        list.PushBack(report);
        SetKey(list, "2330");
    }
    std::vector<std::string> RatioLabels()
    {
        std::vector<std::string> texts;
        for (const auto* stamp : painter.StampsOf(tab->chart.numLabel))
            texts.push_back(stamp->caption);
        return texts;
    }
    ChipsTabProbe<AnalyseDaytradeUI>* tab { nullptr };
};

TEST_F(AnalyseDaytradeUITest, TheCandlesThenTheReportsAreAskedForUnlessHeld)
{
    tab = OpenTab<AnalyseDaytradeUI>();
    Frames(2);
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("BU1-10001a/2330/999"), std::string::npos);
    FillDays(40);
    tab->Event(EventKLineReady, 0, 1);
    Frames(1);
    // The reports go out without the tab's name.
    EXPECT_TRUE(Holds(Sent(true), "BU25-15026a/2330/99"));
    HoldReports();
    tab->Event(EventPerformanceReady, 0);
    ASSERT_EQ(tab->rows.Count(), 40);
    // 250 of 1000 + i lots; 250 lots of 10000 (thousand dollars: 1000 lots of shares) are 25 %.
    EXPECT_NEAR(tab->rows.rows[0].dayTradeRatio, 25.0f, 1e-4f);
    EXPECT_NEAR(tab->rows.rows[39].turnoverRate, 25.0f, 1e-4f);
    ASSERT_EQ(tab->DetailList()->GetItems().size(), 200u);
}

TEST_F(AnalyseDaytradeUITest, TheRatioPanelDrawsTheCloseAndTheRatioOnItsGrid)
{
    tab = OpenTab<AnalyseDaytradeUI>();
    FillDays(40);
    HoldReports();
    Frames(2);
    ASSERT_EQ(tab->rows.Count(), 40);
    // The largest ratio in view, 250 / 1000 lots: 25, made even.
    EXPECT_EQ(tab->ratioTop, 26);
    EXPECT_EQ(tab->ratioBottom, 0);
    painter.Clear();
    tab->DrawRatioPanel(tab->chart.bigPanel);
    EXPECT_EQ(RatioLabels(), (std::vector<std::string> { "26", "13", "0" }));
    ASSERT_EQ(painter.strips.size(), 2u);
    EXPECT_EQ(painter.strips[0].points.size(), 40u) << "the close";
    EXPECT_EQ(painter.strips[1].points.size(), 40u) << "the ratio";
    EXPECT_FLOAT_EQ(painter.strips[1].colour.b, 223 / 255.0f);

    // A day without volume has no ratio point; no ratio at all leaves the grid only.
    tab->rows.rows[39].hasRatio = false;
    painter.Clear();
    tab->DrawRatioPanel(tab->chart.bigPanel);
    EXPECT_EQ(painter.strips[1].points.size(), 39u);
    for (DaytradeRow& row : tab->rows.rows)
        row.hasRatio = false;
    tab->chart.ComputeChartScales();
    painter.Clear();
    tab->DrawRatioPanel(tab->chart.bigPanel);
    EXPECT_EQ(RatioLabels(), (std::vector<std::string> { "0", "0", "0" }));
    EXPECT_TRUE(painter.strips.empty());
}

// The ratio axis reaches over the largest ratio in view, a fraction above an even number or a ratio
// under 1 % alike: every point of the ratio line lies inside the panel's plot under the headline.
TEST_F(AnalyseDaytradeUITest, TheRatioLineStaysInsideItsPanelForEveryLargestRatio)
{
    tab = OpenTab<AnalyseDaytradeUI>();
    FillDays(40);
    HoldReports();
    Frames(2);
    ASSERT_EQ(tab->rows.Count(), 40);
    VC_Control* panel = tab->chart.bigPanel;
    ASSERT_NE(panel, nullptr);
    const int titleHeight = tab->chart.largeNameLabel ? tab->chart.largeNameLabel->GetHeight() : 0;
    const float plotTop = static_cast<float>(panel->GetTop() + titleHeight);
    const float plotBottom = static_cast<float>(panel->GetTop() + panel->GetHeight());
    struct Case {
        float largest;
        int top;
    };
    for (const Case& c : { Case { 26.4f, 28 }, Case { 25.0f, 26 }, Case { 0.4f, 2 }, Case { 0.01f, 2 } }) {
        for (std::size_t i = 0; i < tab->rows.rows.size(); ++i)
            tab->rows.rows[i].dayTradeRatio = c.largest * static_cast<float>(i % 4 + 1) / 4;
        tab->chart.ComputeChartScales();
        EXPECT_EQ(tab->ratioTop, c.top) << c.largest;
        painter.Clear();
        tab->DrawRatioPanel(panel);
        ASSERT_EQ(painter.strips.size(), 2u) << c.largest << ": the ratio line is drawn";
        ASSERT_FALSE(painter.strips[1].points.empty());
        for (const PointF& point : painter.strips[1].points) {
            EXPECT_GE(point.y, plotTop) << c.largest;
            EXPECT_LE(point.y, plotBottom) << c.largest;
        }
    }
}

TEST_F(AnalyseDaytradeUITest, TheHeadlineFormatsTheLayoutsTemplateWithTheCloseAndRatio)
{
    tab = OpenTab<AnalyseDaytradeUI>();
    FillDays(40);
    HoldReports();
    Frames(2);
    ASSERT_EQ(tab->rows.Count(), 40);
    VC_HTMLViewer* headline = tab->chart.largeNameLabel;
    ASSERT_NE(headline, nullptr);
    ASSERT_EQ(headline->documentText.size(), 3u);
    EXPECT_EQ(headline->documentText[1], FormatTemplate(headline->GetHint(), { 139.0, 250.0 / 1039.0 * 100.0 }));
    // A broken template cannot read past its two values.
    headline->SetHint("%s %s %d %n");
    tab->BuildHeadline(0);
    EXPECT_EQ(headline->documentText[1].find("(null)"), std::string::npos);
}

} // namespace
