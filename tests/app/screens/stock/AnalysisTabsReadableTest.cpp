// The analysis tabs of a stock page against the simulator in session, in the frame's analysis area
// of the smallest and the largest window, as the screen check reads them: for 2330 and 2402, the
// swing band's dates and extreme marks, the quote-panel tabs' date range (its two fields and the ～
// between them each in a place of its own beside the chart's scroll bar), the chips tabs' marks,
// month labels and list headers, the shareholder tab's threshold buttons and the units of its axes,
// and the main-force tab's axis figures under its switches are readable; and the charts' lines and
// bars stay inside their panels, the main-force tab's concentration lines above its floor. The tick
// lists of the swing band, intraday and price-volume tabs hold each price whole in its column, and
// the swing band's info line and volume caption, laid out again with the tab after its data came,
// show no scroll bar of their own over the axis figures. The pictures are kept with the test frames.
#include "tests/app/screens/klinetab/TabOnTheSimulator.h"
#include "tests/app/screens/ScreenCheckedFrame.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

class AnalysisTabsOnTheSimulator : public TabOnTheSimulator {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartProduct(2)); }
    // A window of the size with the product's session, as StartProduct leaves it.
    void Rehost(int width, int height)
    {
        Host(width, height);
        hub().SelectProduct(2);
        hub().loginState.Set(3);
        hub().masterListApplied.Set(true);
        hub().isTradingDay.Set(true);
        hub().LoadStockGroupsFromPoolJson(R"({"pool":[{"name":"A","id":"g1","stockList":[{"stock_no":"2330"}],"sort":"1"}]})");
    }
};

TEST_F(AnalysisTabsOnTheSimulator, FiguresDatesAndTabsReadAtTheSmallestAndLargestWindow)
{
    struct Tab {
        const char* className;
        // The controls whose findings count: the first draws on every tab with data.
        std::vector<std::string> controls;
        // Controls of one row that each keep a place of their own, none reaching under another.
        std::vector<std::string> apart {};
        // Controls besides the first that draw once the data came (a tick list's rows, an info
        // line), waited for as well.
        std::vector<std::string> awaited {};
        // Laid out again in its place once its data came, as the frame places its shown tab when
        // the window changes size.
        bool placedAgain { false };
    };
    const Tab tabs[] = {
        { .className = "AnalyseTavWavebandUI",
            .controls = { "DateLabel", "MarkLabel", "NumLabel", "ChartPanel", "DetailListBox", "SubDescriptionViewer" },
            .awaited = { "DetailListBox", "SubDescriptionViewer0" },
            .placedAgain = true },
        { .className = "AnalyseTavRealtimeChartUI", .controls = { "DetailListBox" }, .placedAgain = true },
        { .className = "AnalysePriceUI", .controls = { "DetailListBox" } },
        { "AnalyseKlineUI", { "DateLabel", "EditLabel", "StartEdit", "EndEdit", "ScrollBar0" },
            { "ScrollBar0", "StartEdit", "EditLabel", "EndEdit" } },
        { "AnalyseUnlistedKlineUI",
            { "DateLabel", "EditLabel", "StartEdit", "EndEdit", "ScrollBar0", "DateTimeButton", "RestoreButton", "TechButton",
                "DetailListBox", "FivePricePanel" },
            { "ScrollBar0", "StartEdit", "EditLabel", "EndEdit" } },
        { "AnalyseChipsUI",
            { "MarkLabel", "DateLabel", "NumLabel", "RightChartPanel", "RightVolumePanel", "Top15BuyListBox", "Top15SellListBox",
                "PkBuyListBox", "PkSellListBox", "ChipsViewer" } },
        { "AnalyseLegalUI", { "DateLabel", "MarkLabel", "NumLabel", "DetailListBox", "FundsListBox", "ChartPanel" } },
        { "AnalyseMarginUI", { "DateLabel", "MarkLabel", "NumLabel", "DetailListBox", "ChartPanel" } },
        { "AnalyseShareholderUI", { "MajorButton", "MinorButton", "LNumLabel", "RNumLabel" } },
        { "AnalyseMainforceUI",
            { "LNumLabel", "NumLabel", "DayLabel", "BitCheckBox", "DataListBox", "ForienerPanel", "CreditPanel", "SelfPanel" } },
    };
    for (const auto& [width, height] : { std::pair { 1280, 720 }, std::pair { 2560, 1440 } }) {
        Rehost(width, height);
        ASSERT_NO_FATAL_FAILURE(OpenFrameWithTokens(true));
        for (const std::string stock : { "2330", "2402" }) {
            frame->OpenSymbol(stock, "");
            ASSERT_TRUE(RunUntil([&] { return frame->GetCurrentSymbol() == stock; }, 400));
            for (const Tab& tab : tabs) {
                SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + " " + stock + " " + tab.className);
                ASSERT_NE(ShowTab(tab.className), nullptr);
                // Frames until the tab's data came and it drew its first control and the awaited ones,
                // a record of the frame read every tenth.
                std::vector<std::string> awaited = tab.awaited;
                awaited.insert(awaited.begin(), tab.controls[0]);
                const auto drewAll = [&](const screencheck::Record& record) {
                    return std::all_of(awaited.begin(), awaited.end(), [&](const std::string& name) {
                        return std::any_of(record.drawings.begin(), record.drawings.end(), [&](const screencheck::Drawing& drawing) {
                            return drawing.isText && record.ClassOf(drawing.screen) == tab.className && drawing.owner.rfind(name, 0) == 0;
                        });
                    });
                };
                screencheck::Record record;
                int round = 0;
                const bool drawn = RunUntil([&] {
                    if (++round % 10 != 0)
                        return false;
                    record = screentest::CheckedFrame(*context, UserFolder() + "check.txt", [&] { Frames(1); });
                    return drewAll(record);
                });
                if (tab.placedAgain) {
                    ShowTab(tab.className);
                    record = screentest::CheckedFrame(*context, UserFolder() + "check.txt", [&] { Frames(1); });
                }
                Save(std::string("readable_") + tab.className + "_" + stock + "_" + std::to_string(width));
                EXPECT_TRUE(drawn) << "the tab drew its " << tab.controls[0] << " and " << tab.awaited.size() << " more";
                EXPECT_EQ(screentest::FindingsNaming(record, tab.className, tab.controls), "");
                for (std::size_t i = 0; i < tab.apart.size(); ++i) {
                    const screencheck::Control* a = record.FindControl(tab.className, tab.apart[i]);
                    ASSERT_NE(a, nullptr) << tab.apart[i];
                    for (std::size_t j = i + 1; j < tab.apart.size(); ++j) {
                        const screencheck::Control* b = record.FindControl(tab.className, tab.apart[j]);
                        ASSERT_NE(b, nullptr) << tab.apart[j];
                        EXPECT_TRUE(screencheck::Empty(screencheck::Intersection(a->box, b->box)))
                            << a->name << " " << screencheck::BoxText(a->box) << " reaches under " << b->name << " "
                            << screencheck::BoxText(b->box);
                    }
                }
            }
        }
    }
}

} // namespace
