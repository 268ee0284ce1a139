// The stock induction tab in hosts of different widths: in the stock page's (its design width) and
// in the industry page's, about half of it, with the window's texts at their full size. Drawn on
// the recording painter, every text stays in its box, the signal rows, filter tabs and strips
// clear of each other and of the chart, at both widths.
#include "tests/app/screens/induction/InductionFixture.h"

#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Label.h"
#include "screens/induction/AnalyseLMInductionUI.h"
#include "screens/induction/InductionColumns.h"

#include <algorithm>

namespace {

class HostedInduction : public InductionUnderTest {
public:
    using InductionUnderTest::InductionUnderTest;
    using AnalyseInductionUI::bgPanel;
    using AnalyseInductionUI::boardPanel;
    using AnalyseInductionUI::checkPanel;
    using AnalyseInductionUI::decLabel;
    using AnalyseInductionUI::nameLabel;
    using AnalyseInductionUI::priceLabel;
    using AnalyseInductionUI::DrawFuncPanel;
    using AnalyseInductionUI::DrawSwitchStrip;
    using AnalyseInductionUI::DrawTriggerRows;
    using AnalyseInductionUI::fullButton;
    using AnalyseInductionUI::funcPanel;
    using AnalyseInductionUI::funcSelectButton;
    using AnalyseInductionUI::itemListPanel;
    using AnalyseInductionUI::leftButtons;
    using AnalyseInductionUI::numLabel;
    using AnalyseInductionUI::rightButtons;
    using AnalyseInductionUI::seperatePanel1;
    using AnalyseInductionUI::UpdateCheckArrows;
    using AnalyseInductionUI::UpdateFuncArrows;
};

struct Box {
    int left, top, width, height;
    int Right() const { return left + width; }
    int Bottom() const { return top + height; }
};

Box BoxOf(const VC_Control& control)
{
    return { control.GetLeft(), control.GetTop(), control.GetWidth(), control.GetHeight() };
}

bool Overlap(const Box& a, const Box& b)
{
    return a.left < b.Right() && b.left < a.Right() && a.top < b.Bottom() && b.top < a.Bottom();
}

// The caption's size in the label's own font.
std::pair<int, int> TextSize(VC_Label& label, const std::string& caption)
{
    int width = 0, height = 0;
    label.GetCanvas().SetTextStyle(label.GetFont());
    label.GetCanvas().MeasureText(caption, width, height);
    return { width, height };
}

// The window of the fixture at 1920 by 1024: the texts at their design size.
class InductionHosts : public InductionFixture {
protected:
    // A new window each time, with the fixture's tokens.
    HostedInduction& OpenAt(int width)
    {
        screen = hosted = nullptr;
        Host(1920, 1024);
        hub().marketDataToken.Set("token");
        hub().ostrelToken.Set("ostrel-token");
        hub().isTradingDay.Set(true);
        hosted = new HostedInduction(std::make_unique<TestInductionHost>(state));
        screen = hosted;
        EXPECT_TRUE(hosted->Open(true));
        hosted->SetSize(width, 744);
        Frames(1);
        FillCandles(120);
        state->lastPrice = hub().dayKLineList.records[119]->close;
        AnswerChain();
        AddSignal("202503111031", "L01", 1085.5f, 21.5f, 2.02f);
        AddSignal("202503110905", "S01", 999.0f, -15.5f, -1.53f);
        AddSignal("202503101320", "L02", 100.0f, 0.0f, 0.0f);
        Post(EventOstrelHistoryReady, 0, 0);
        Frames(3);
        hosted->UpdateCheckArrows();
        hosted->UpdateFuncArrows();
        return *hosted;
    }

    // Every stamped text of the recording fits its template's box, across and down.
    void ExpectTextsFit(const RecordingChartPainter& painter, const char* where)
    {
        for (const auto& stamp : painter.stamps) {
            auto* label = dynamic_cast<VC_Label*>(const_cast<VC_Control*>(stamp.control));
            if (!label)
                continue;
            const std::string caption = stamp.captioned ? stamp.caption : label->GetCaption();
            EXPECT_LE(TextSize(*label, caption).first, label->GetWidth()) << where << ": \"" << caption << "\" is wider than its box";
            EXPECT_LE(label->GetFont().size, label->GetHeight()) << where << ": \"" << caption << "\" is taller than its box";
        }
    }

    HostedInduction* hosted { nullptr };
};

// The stock page's width, the industry page's and one between.
constexpr int kHostWidths[] = { 1359, 720, 630 };

TEST_F(InductionHosts, TheSignalListsFilterTabsAndRowsHoldTheirTextsAtEveryWidth)
{
    for (int width : kHostWidths) {
        SCOPED_TRACE("host width " + std::to_string(width));
        HostedInduction& tab = OpenAt(width);
        ASSERT_EQ(tab.GetTriggerRows().size(), 3u);
        ASSERT_NE(tab.itemListPanel, nullptr);

        // The three filter tabs side by side in the tab, each caption inside its button.
        for (std::size_t i = 0; i < tab.filterButtons.size(); ++i) {
            VC_Button& button = *tab.filterButtons[i];
            EXPECT_LE(TextSize(button, button.GetCaption()).first, button.GetWidth()) << button.GetCaption();
            EXPECT_GE(button.GetLeft(), tab.seperatePanel1->GetLeft());
            EXPECT_LE(button.GetLeft() + button.GetWidth(), width);
            if (i > 0) {
                EXPECT_FALSE(Overlap(BoxOf(*tab.filterButtons[i - 1]), BoxOf(button)));
            }
        }

        // Each row's texts inside their boxes, the boxes inside the row and the list.
        RecordingChartPainter painter;
        tab.SetChartPainter(painter);
        tab.DrawTriggerRows(tab.itemListPanel);
        ASSERT_FALSE(painter.stamps.empty());
        ExpectTextsFit(painter, "signal rows");
        const Box list = BoxOf(*tab.itemListPanel);
        const int rowHeight = tab.boardPanel->GetHeight();
        for (const auto& stamp : painter.stamps) {
            EXPECT_GE(stamp.left, list.left);
            EXPECT_LE(stamp.left + stamp.control->GetWidth(), width);
        }
        for (const TriggerRecord& row : tab.GetTriggerRows()) {
            EXPECT_EQ(row.height, rowHeight);
            // The row's labels lie between its top and the next row's.
            const int top = tab.boardPanel->GetTop() + row.top;
            for (VC_Control* label : { static_cast<VC_Control*>(tab.nameLabel), static_cast<VC_Control*>(tab.priceLabel),
                     static_cast<VC_Control*>(tab.decLabel) }) {
                EXPECT_GE(label->GetTop() + row.top, top);
                EXPECT_LE(label->GetTop() + row.top + label->GetHeight(), top + rowHeight);
            }
        }
    }
}

TEST_F(InductionHosts, TheChartItsAxisAndItsStripsStayInTheirOwnPlacesAtEveryWidth)
{
    for (int width : kHostWidths) {
        SCOPED_TRACE("host width " + std::to_string(width));
        HostedInduction& tab = OpenAt(width);
        const Box chart = BoxOf(*tab.chartPanel);
        const int split = tab.seperatePanel1->GetLeft();

        RecordingChartPainter painter;
        tab.SetChartPainter(painter);
        tab.DrawMainChart(tab.chartPanel);
        ExpectTextsFit(painter, "chart");
        // The price axis right of the chart and left of the signal list.
        const auto axis = painter.StampsOf(tab.numLabel);
        ASSERT_FALSE(axis.empty());
        for (const auto* label : axis) {
            EXPECT_GE(label->left, chart.Right());
            EXPECT_LE(label->left + tab.numLabel->GetWidth(), split);
        }
        // The extreme prices' labels over the chart, even for an extreme at its edge.
        for (const auto* label : painter.StampsOf(tab.markLabel)) {
            EXPECT_GE(label->left, chart.left);
            EXPECT_LE(label->left + tab.markLabel->GetWidth(), chart.Right());
        }

        // The strips show whole entries, clear of their arrows, and the switches stop before the
        // full-chart button.
        struct Strip {
            const char* name;
            VC_Control* panel;
            std::size_t arrows;
            void (HostedInduction::*draw)(VC_Control*);
        };
        const Strip strips[] = { { "switches", tab.checkPanel, 0, &HostedInduction::DrawSwitchStrip },
            { "functions", tab.funcPanel, 1, &HostedInduction::DrawFuncPanel } };
        for (const Strip& strip : strips) {
            SCOPED_TRACE(strip.name);
            painter.Clear();
            (tab.*strip.draw)(strip.panel);
            ASSERT_FALSE(painter.stamps.empty()) << "at least the first entry fits";
            ExpectTextsFit(painter, strip.name);
            const Box panel = BoxOf(*strip.panel);
            std::vector<Box> entries;
            for (const auto& stamp : painter.stamps) {
                const auto* box = dynamic_cast<const VC_CheckBox*>(stamp.control);
                const Box drawn { stamp.left, stamp.top, box ? box->GetTotalWidth() : stamp.control->GetWidth(),
                    stamp.control->GetHeight() };
                EXPECT_GE(drawn.left, panel.left);
                EXPECT_LE(drawn.Right(), panel.Right());
                for (VC_Control* arrow : { tab.leftButtons[strip.arrows], tab.rightButtons[strip.arrows] }) {
                    if (arrow->IsVisible()) {
                        EXPECT_FALSE(Overlap(drawn, BoxOf(*arrow)));
                    }
                }
                for (const Box& before : entries)
                    EXPECT_FALSE(Overlap(before, drawn)) << "entries side by side";
                entries.push_back(drawn);
            }
        }
        EXPECT_LE(tab.checkPanel->GetLeft() + tab.checkPanel->GetWidth(), tab.fullButton->GetLeft());
        EXPECT_LE(TextSize(*tab.fullButton, tab.fullButton->GetCaption()).first, tab.fullButton->GetWidth());
        EXPECT_LE(TextSize(*tab.funcSelectButton, tab.funcSelectButton->GetCaption()).first, tab.funcSelectButton->GetWidth());
    }
}

TEST_F(InductionHosts, TheStockPagesHostKeepsTheLayoutScaledByItsWidthAlone)
{
    // At the design width every control stands at its design place.
    HostedInduction& full = OpenAt(1359);
    EXPECT_EQ(BoxOf(*full.chartPanel).left, 8);
    EXPECT_EQ(BoxOf(*full.chartPanel).width, 904);
    EXPECT_EQ(full.seperatePanel1->GetLeft(), 1004);
    EXPECT_EQ(full.boardPanel->GetHeight(), 64);
    EXPECT_EQ(full.filterButtons[0]->GetWidth(), 112);
    const int rowHeight = full.boardPanel->GetHeight();
    const int stripHeight = full.funcPanel->GetHeight();

    // The industry page's host keeps the heights, the signal list a share its texts fit in, and
    // the chart the rest.
    HostedInduction& narrow = OpenAt(630);
    EXPECT_EQ(narrow.boardPanel->GetHeight(), rowHeight);
    EXPECT_EQ(narrow.funcPanel->GetHeight(), stripHeight);
    const int list = 630 - narrow.seperatePanel1->GetLeft();
    EXPECT_GT(list, 355 * 630 / 1359) << "more than its proportional share";
    EXPECT_LE(list, 355);
    EXPECT_GT(narrow.chartPanel->GetWidth(), 630 / 3);
    Save("induction_narrow_host");
}

// The LM product's tab shares the relayout: in the industry page's host its filter tabs, its
// full-chart button and its price axis hold their texts beside the chart as the stock tab's do.
class HostedLMInduction : public AnalyseLMInductionUI {
public:
    using AnalyseLMInductionUI::AnalyseLMInductionUI;
    using AnalyseLMInductionUI::chartPanel;
    using AnalyseLMInductionUI::checkPanel;
    using AnalyseLMInductionUI::DrawFuncPanel;
    using AnalyseLMInductionUI::DrawSwitchStrip;
    using AnalyseLMInductionUI::funcPanel;
    using AnalyseLMInductionUI::filterButtons;
    using AnalyseLMInductionUI::fullButton;
    using AnalyseLMInductionUI::numLabel;
    using AnalyseLMInductionUI::seperatePanel1;
};

TEST_F(InductionHosts, TheLMTabFitsTheIndustryPagesHostAsTheStockTabDoes)
{
    Host(1920, 1024);
    auto* lm = new HostedLMInduction(std::make_unique<TestInductionHost>(state));
    ASSERT_TRUE(lm->Open(true));
    lm->SetSize(630, 744);
    Frames(2);
    for (VC_Button* button : lm->filterButtons)
        EXPECT_LE(TextSize(*button, button->GetCaption()).first, button->GetWidth()) << button->GetCaption();
    EXPECT_LE(TextSize(*lm->fullButton, lm->fullButton->GetCaption()).first, lm->fullButton->GetWidth());
    EXPECT_GE(lm->numLabel->GetLeft(), lm->chartPanel->GetLeft() + lm->chartPanel->GetWidth());
    EXPECT_LE(lm->numLabel->GetLeft() + lm->numLabel->GetWidth(), lm->seperatePanel1->GetLeft());
    EXPECT_GT(630 - lm->seperatePanel1->GetLeft(), 355 * 630 / 1359) << "more than its proportional share";
    // Its switches, set closer than the stock tab's, side by side.
    RecordingChartPainter painter;
    lm->SetChartPainter(painter);
    lm->DrawSwitchStrip(lm->checkPanel);
    ASSERT_FALSE(painter.stamps.empty());
    for (std::size_t i = 1; i < painter.stamps.size(); ++i) {
        const auto& before = painter.stamps[i - 1];
        const auto* box = dynamic_cast<const VC_CheckBox*>(before.control);
        ASSERT_NE(box, nullptr);
        EXPECT_LE(before.left + box->GetTotalWidth(), painter.stamps[i].left);
    }
    // Its function buttons, with longer captions than the stock tab's, hold them.
    painter.Clear();
    lm->DrawFuncPanel(lm->funcPanel);
    ASSERT_FALSE(painter.stamps.empty());
    ExpectTextsFit(painter, "functions");
    Save("induction_lm_narrow_host");
}

TEST(InductionColumnFit, OnlyAHostNarrowerThanTheDesignAtTheWindowsScaleIsFitted)
{
    struct Case {
        const char* name;
        int width, design, list;
        float scale;
        bool narrow;
    };
    const Case cases[] = {
        { "the design's own host", 1359, 1359, 355, 1.0f, false },
        { "the same host in a window at 0.8, a pixel short", 1087, 1359, 355, 0.8f, false },
        { "a wider host", 1600, 1359, 355, 1.0f, false },
        { "no design size", 630, 0, 0, 1.0f, false },
        { "the industry page's host", 630, 1359, 355, 1.0f, true },
        { "the industry page's host in a window at 0.8", 504, 1359, 355, 0.8f, true },
        { "a layout without a list", 600, 1152, 0, 1.0f, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const induction::ColumnFit fit = induction::FitColumns(c.width, c.design, c.list, c.scale);
        EXPECT_EQ(fit.narrow, c.narrow);
        if (!c.narrow) {
            EXPECT_EQ(fit.shift, 0);
            EXPECT_FLOAT_EQ(fit.horizontal, fit.vertical);
            continue;
        }
        // Heights at the window's scale; the relayout's width less the shift is the host's.
        EXPECT_FLOAT_EQ(fit.vertical, c.scale);
        EXPECT_LE(fit.horizontal, c.scale);
        EXPECT_EQ(static_cast<int>(static_cast<float>(c.design) * fit.horizontal + 0.5f) - fit.shift, c.width);
        if (c.list > 0) {
            const float list = static_cast<float>(c.list) * fit.horizontal;
            EXPECT_GT(list, static_cast<float>(c.list * c.width) / static_cast<float>(c.design));
            EXPECT_LT(list, static_cast<float>(c.width) / 2);
        }
    }
}

} // namespace
