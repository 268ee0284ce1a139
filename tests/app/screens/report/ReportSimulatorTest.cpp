// The financial report tab in a stock page frame against the simulator in session: the frame opens
// 2330, the tab takes the frame's analysis area, runs its chain through the services and shows all
// nine pages from the data it got; the fund 0050 fills its dividend page from its distributions.
// The pictures are kept with the test frames.
#include "tests/app/screens/klinetab/TabOnTheSimulator.h"

#include "Plinth/display/Canvas.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "screens/report/AnalyseReportUI.h"
#include "screens/report/ReportPages.h"

namespace {

class ReportOnTheSimulator : public TabOnTheSimulator {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartProduct(0)); }
    // Frames until the page has rows in the set (a fund has no revenue, so its first page is empty).
    bool Built(const AnalyseReportUI& tab, const std::string& symbol, int set)
    {
        return RunUntil([&] { return tab.chain.IsIdle() && !tab.contents.Rows(set).empty(); }, 1600)
            && frame->GetCurrentSymbol() == symbol;
    }
    void Settle() { TabOnTheSimulator::Settle(4); }
    // The cells whose figure is wider than its column less the text's padding (the colour letter
    // in front is not drawn).
    static std::vector<std::string> CutCells(VC_Listbox& list)
    {
        std::vector<std::string> cut;
        Canvas& canvas = list.GetCanvas();
        canvas.SetTextStyle(list.GetFont());
        const auto columns = static_cast<std::size_t>(list.ColumnCount());
        const std::vector<std::string>& items = list.GetItems();
        for (std::size_t k = 0; k < items.size(); ++k) {
            int width = 0, height = 0;
            canvas.MeasureText(items[k].substr(std::min<std::size_t>(1, items[k].size())), width, height);
            if (width + list.GetTextPadding() > list.GetColumnWidth(static_cast<int>(k % columns)))
                cut.push_back(items[k] + " in column " + std::to_string(k % columns));
        }
        return cut;
    }
};

TEST_F(ReportOnTheSimulator, EveryPageOf2330AndTheDividendsOfAFund)
{
    ASSERT_NO_FATAL_FAILURE(OpenFrameWithTokens(false));
    auto* tab = dynamic_cast<AnalyseReportUI*>(ShowTab("AnalyseReportUI"));
    ASSERT_NE(tab, nullptr);
    const auto state = [&] {
        std::string text = "countdowns";
        for (float c : tab->chain.countdowns)
            text += " " + std::to_string(c);
        return text + " lists " + std::to_string(hub().dayKLineList.Count()) + " " + std::to_string(hub().weekKLineList.Count())
            + " " + std::to_string(hub().monthKLineList.Count()) + " " + std::to_string(hub().performanceList.Count()) + " "
            + std::to_string(hub().performanceSummaryList.Count()) + " " + std::to_string(hub().seasonDividendList.Count())
            + " " + std::to_string(hub().monthlyRevenueList.Count()) + " " + std::to_string(hub().capitalExpenditureList.Count())
            + " " + std::to_string(hub().basicDataList.Count()) + " income " + std::to_string(tab->contents.Rows(IncomeRows).size())
            + " visible " + std::to_string(tab->IsVisible());
    };
    ASSERT_TRUE(Built(*tab, "2330", IncomeRows)) << state();
    EXPECT_FALSE(tab->contents.dataMissing) << "every data set came for 2330";

    for (int page = 0; page < kReportPageCount; ++page) {
        SCOPED_TRACE(page);
        tab->SelectPage(tab->PageButton(page));
        Settle();
        const ReportPage& layout = ReportPageOf(page);
        for (const ReportChartSide& side : layout.sides) {
            if (side.list >= 0) {
                EXPECT_FALSE(tab->ListBox(side.list)->GetItems().empty()) << ReportListName(side.list);
                EXPECT_EQ(CutCells(*tab->ListBox(side.list)), std::vector<std::string> {}) << ReportListName(side.list);
            }
            if (!side.HasChart())
                continue;
            EXPECT_FALSE(tab->contents.Rows(side.rowSet).empty()) << side.rowSet;
            EXPECT_TRUE(tab->ChartPanel(side.panel)->IsVisible());
        }
        Save("report_2330_page" + std::to_string(page));
    }
    // A key figure keeps its first digit in a box two thirds as wide, as at 1280x720: the amount
    // shrinks to its box rather than spilling past it, where the page's edge would cut it.
    tab->SelectPage(tab->PageButton(0));
    Settle();
    for (const char* name : { "Data0Label0", "Data0Label1", "Data0Label2" }) {
        SCOPED_TRACE(name);
        auto* label = ControlOf<VC_Label>(*tab, name);
        ASSERT_NE(label, nullptr);
        label->SetWidth(label->GetWidth() * 2 / 3);
        label->SetCaption("2752.92億");
        label->Tick();
        ASSERT_FALSE(label->GetLines().empty());
        int width = 0, height = 0;
        label->GetCanvas().MeasureText(label->GetLines().front(), width, height);
        EXPECT_LE(width, label->GetWidth()) << label->GetLines().front();
    }
    // 2330's dividends: a row a year, a cash and a stock row a distribution.
    EXPECT_FALSE(tab->contents.Rows(DividendYearRows).empty());
    EXPECT_EQ(tab->contents.Rows(DistributionCashRows).size(), tab->contents.Rows(DistributionStockRows).size());

    frame->OpenSymbol("0050", "");
    ASSERT_TRUE(Built(*tab, "0050", DividendChartRows));
    tab->SelectPage(tab->PageButton(1));
    Settle();
    EXPECT_FALSE(tab->contents.Rows(DividendChartRows).empty());
    EXPECT_FALSE(tab->contents.Rows(DistributionCashRows).empty()) << "the fund's distributions";
    EXPECT_TRUE(tab->contents.Rows(DistributionStockRows).empty());
    EXPECT_EQ(CutCells(*tab->ListBox(SeasonDividList)), std::vector<std::string> {});
    Save("report_0050_page1");
}

} // namespace
