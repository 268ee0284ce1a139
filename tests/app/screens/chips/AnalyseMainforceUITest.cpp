// The main-force tab: its request chain and the replies it drops, its three panels' elements and
// check boxes, the crosshair with its info boxes, and zooming and resizing.
#include "tests/app/screens/chips/ChipsTabFixture.h"

#include "data/DataHubEvents.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/MessageBoxUI.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Listbox.h"
#include "screens/chips/AnalyseMainforceUI.h"

namespace {

class AnalyseMainforceUITest : public ChipsTabFixture {
protected:
    void HoldIndicators(int count)
    {
        auto& list = hub().indicatorList;
        list.Clear();
        for (int i = 0; i < count; ++i) {
            auto* row = new GameCenter::IndicatorData();
            row->column0 = Day(i, count);
            row->column5 = (i % 2 ? 1 : -1) * 10 * i;
            row->column6 = i - 20;
            row->column8 = 0.5f * static_cast<float>(i % 7);
            row->column10 = -1.25f;
            list.PushBack(row);
        }
        SetKey(list, "2330");
    }
    void Built(int days = 80)
    {
        tab = OpenTab<AnalyseMainforceUI>();
        FillDays(days);
        HoldIndicators(days);
        Frames(2);
        ASSERT_EQ(tab->rows.size(), static_cast<std::size_t>(days));
    }
    // The bar batch a panel drew (empty when none).
    std::size_t BarVertices(int panel)
    {
        painter.Clear();
        tab->DrawPanel(panel, tab->PanelControl(panel));
        for (const auto& batch : painter.vertices) {
            if (batch.mode == 4)
                return batch.vertices.size();
        }
        return 0;
    }
    ChipsTabProbe<AnalyseMainforceUI>* tab { nullptr };
};

TEST_F(AnalyseMainforceUITest, TheDayCandlesThenTheIndicatorRowsAreAskedForAndBuiltIntoRows)
{
    tab = OpenTab<AnalyseMainforceUI>();
    Frames(2);
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("BU1-10001a/2330/999"), std::string::npos);
    FillDays(50);
    // Only the day set's reply goes on; another period's is taken and dropped.
    tab->Event(EventKLineReady, 0, 2);
    Frames(1);
    EXPECT_TRUE(Sent().empty());
    tab->Event(EventKLineReady, 0, 1);
    Frames(1);
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("BU1-12189a/2330/999"), std::string::npos);
    HoldIndicators(50);
    tab->Event(EventIndicatorDataReady, 0);
    ASSERT_EQ(tab->rows.size(), 50u);
    EXPECT_EQ(tab->window.visibleCount, 45);
    EXPECT_EQ(tab->window.first, 5);
    EXPECT_EQ(tab->DataList()->GetItems().size(), 250u);
    // Errors other than an expired token are dropped without a box.
    tab->Event(EventIndicatorDataReady, 500);
    Frames(2);
    auto* box = dynamic_cast<MessageBoxUI*>(tab->GetCreateContext().messageBox);
    EXPECT_TRUE(!box || !box->IsVisible());
    tab->Event(EventIndicatorDataReady, 401);
    EXPECT_TRUE(hub().authInFlight.Get()) << "the hub asks for a new token";
}

TEST_F(AnalyseMainforceUITest, CheckBoxesSwitchEachPanelsElements)
{
    Built();
    EXPECT_GT(BarVertices(AnalyseMainforceUI::CreditPanel), 0u);
    EXPECT_GT(BarVertices(AnalyseMainforceUI::SelfPanel), 0u);
    tab->CheckBox(AnalyseMainforceUI::SelfBarsCheck)->SetChecked(false);
    EXPECT_EQ(BarVertices(AnalyseMainforceUI::SelfPanel), 0u);
    EXPECT_GT(BarVertices(AnalyseMainforceUI::CreditPanel), 0u);
    // The top panel: the price line and the two lines, each switched by its own box.
    BarVertices(AnalyseMainforceUI::ForienerPanel);
    EXPECT_EQ(painter.strips.size(), 3u);
    tab->CheckBox(AnalyseMainforceUI::Line20Check)->SetChecked(false);
    tab->CheckBox(AnalyseMainforceUI::PriceCheck)->SetChecked(false);
    BarVertices(AnalyseMainforceUI::ForienerPanel);
    ASSERT_EQ(painter.strips.size(), 1u);
    EXPECT_FLOAT_EQ(painter.strips[0].colour.b, 223 / 255.0f);
    // The middle panel's price line.
    BarVertices(AnalyseMainforceUI::CreditPanel);
    EXPECT_EQ(painter.strips.size(), 1u);
    tab->CheckBox(AnalyseMainforceUI::CreditPriceCheck)->SetChecked(false);
    BarVertices(AnalyseMainforceUI::CreditPanel);
    EXPECT_TRUE(painter.strips.empty());
}

TEST_F(AnalyseMainforceUITest, TheCrosshairFillsTheInfoBoxesOnTheSideAwayFromIt)
{
    Built();
    VC_Control* top = tab->PanelControl(AnalyseMainforceUI::ForienerPanel);
    const float w = tab->window.barWidth;
    // On the last slot's body: the boxes go left.
    tab->OnChartDoubleClick(static_cast<int>(44.5f * w), 10);
    ASSERT_TRUE(tab->crosshairOn);
    EXPECT_EQ(tab->crossIndex, 44);
    EXPECT_EQ(tab->InfoBox(0)->GetLeft(), top->GetLeft());
    EXPECT_TRUE(tab->InfoBox(2)->IsVisible());
    const MainforceRow& row = tab->rows[79];
    EXPECT_EQ(tab->InfoBox(1)->documentText[0], GetString(292, static_cast<double>(row.close), "#e13b3b", row.seriesA1));
    EXPECT_EQ(tab->InfoBox(2)->documentText[0], GetString(293, static_cast<double>(row.close), "#e13b3b", row.seriesC1));
    // In the gap before slot 3's body: slot 2; on the left half: the boxes go right.
    tab->OnChartMouseMove(static_cast<int>(3.0f * w + 0.05f * w), 10);
    EXPECT_EQ(tab->crossIndex, 2);
    EXPECT_EQ(tab->InfoBox(0)->GetLeft() + tab->InfoBox(0)->GetWidth(), top->GetLeft() + top->GetWidth());
    // Beyond the panels: the last slot.
    tab->OnChartMouseMove(top->GetWidth() + 5, 10);
    EXPECT_EQ(tab->crossIndex, 44);
    // A second double click hides it all.
    tab->OnChartDoubleClick(5, 5);
    EXPECT_FALSE(tab->crosshairOn);
    EXPECT_FALSE(tab->InfoBox(0)->IsVisible());
}

TEST_F(AnalyseMainforceUITest, ZoomKeepsTheRightEdgeAndAResizeKeepsTheSlots)
{
    Built();
    const int width = tab->PanelControl(AnalyseMainforceUI::ForienerPanel)->GetWidth();
    tab->OnWheel(tab->PanelControl(0), 10, 10, 20.0f);
    EXPECT_EQ(tab->window.visibleCount, 25);
    EXPECT_EQ(tab->window.first, 55);
    EXPECT_FLOAT_EQ(tab->window.barWidth, static_cast<float>(width) / 25.0f);
    // The slots fill the new width.
    tab->SetSize(1000, 560);
    Frames(1);
    const int newWidth = tab->PanelControl(AnalyseMainforceUI::ForienerPanel)->GetWidth();
    EXPECT_EQ(tab->window.visibleCount, 25);
    EXPECT_FLOAT_EQ(tab->window.barWidth, static_cast<float>(newWidth) / 25.0f);
}

} // namespace
