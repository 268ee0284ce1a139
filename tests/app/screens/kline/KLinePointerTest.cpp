// The K-line detail page under the pointer: the double click that shows and hides the crosshair,
// moves that follow it only while it shows, and the price-profile hover with its figures placed
// away from the pointer; the lower panel draws the chosen indicator kind.
#include "tests/app/screens/kline/KLineFixture.h"
#include "tests/support/RecordingChartPainter.h"

#include "Plinth/html/VC_HTMLViewer.h"
#include "ui/StockInfo.h"

#include <cmath>

namespace {

class KLinePointer : public KLineFixture {
protected:
    void SetUp() override
    {
        KLineFixture::SetUp();
        OpenPage();
        FillDays(20);
        screen->windowSlots = screen->visibleBars = 10;
        screen->RebuildSeries();
        chart = ControlOf(*screen, "ChartPanel");
        viewer = ControlOf<VC_HTMLViewer>(*screen, "PriceViewer");
        ASSERT_NE(viewer, nullptr);
    }
    int SlotX(int slot) const { return static_cast<int>((static_cast<float>(slot) + 0.5f) * screen->barStep); }

    VC_Control* chart { nullptr };
    VC_HTMLViewer* viewer { nullptr };
};

TEST_F(KLinePointer, ADoubleClickTogglesTheCrosshairAndMovesFollowItOnlyWhileShown)
{
    screen->OnChartPointerMove(nullptr, SlotX(3), 10);
    EXPECT_FALSE(screen->cursorShown) << "a move alone shows nothing";
    screen->OnChartDoubleClick(nullptr, 0, SlotX(3), 10);
    EXPECT_TRUE(screen->cursorShown);
    EXPECT_EQ(screen->cursorSlot, 3);
    Frames(1);
    const std::string held = ControlOf<VC_HTMLViewer>(*screen, "SubDescriptionViewer0")->documentText.at(1);
    screen->OnChartPointerMove(nullptr, SlotX(6), 10);
    EXPECT_EQ(screen->cursorSlot, 6);
    screen->OnChartDoubleClick(nullptr, 0, SlotX(6), 10);
    EXPECT_FALSE(screen->cursorShown);
    EXPECT_FALSE(screen->scrolledBack);
    const std::string newest = ControlOf<VC_HTMLViewer>(*screen, "SubDescriptionViewer0")->documentText.at(1);
    EXPECT_NE(held, newest);
    EXPECT_NE(newest.find(screen->bars.back().label), std::string::npos) << "the captions show the newest bar again";
}

TEST_F(KLinePointer, TheProfileLevelUnderThePointerShowsItsFiguresAwayFromIt)
{
    screen->priceTop = 26;
    screen->priceBottom = 24;
    screen->priceProfile = { { 25.05f, 1500, 5, false }, { 25.4f, 0, 5, false } };
    const int H = chart->GetHeight();
    const auto Yl = [&](float price) { return (26 - price) * static_cast<float>(H) / 2; };
    const float yl = Yl(25.05f);
    const float h = 5 * 0.01f * static_cast<float>(H) / 2;
    ASSERT_GT(h, 3) << "a level a few pixels tall";
    struct Case {
        int y;
        bool hit;
    };
    for (const Case c : { Case { static_cast<int>(yl - h / 2), true }, Case { static_cast<int>(std::ceil(yl)), false },
             Case { static_cast<int>(std::floor(yl - h)), false } }) {
        screen->OnChartPointerMove(nullptr, 0, c.y);
        EXPECT_EQ(viewer->IsVisible(), c.hit) << c.y;
        EXPECT_EQ(screen->priceProfile[0].highlighted, c.hit) << c.y;
    }
    EXPECT_FALSE(screen->cursorShown) << "the hover needs no crosshair";

    // The upper half puts the box at the chart's bottom, the lower half at its top.
    screen->priceProfile[0].price = 25.8f;
    screen->OnChartPointerMove(nullptr, 0, static_cast<int>(Yl(25.8f)) - 1);
    ASSERT_TRUE(viewer->IsVisible());
    EXPECT_EQ(viewer->GetTop(), chart->GetTop() + H - viewer->GetHeight());
    EXPECT_NE(viewer->documentText.at(0).find("1500"), std::string::npos) << viewer->documentText.at(0);
    screen->priceProfile[0].price = 24.3f;
    const_cast<StockInfo*>(screen->Quote())->isEmerging = true;
    screen->OnChartPointerMove(nullptr, 0, static_cast<int>(Yl(24.3f)) - 1);
    ASSERT_TRUE(viewer->IsVisible());
    EXPECT_EQ(viewer->GetTop(), chart->GetTop());
    EXPECT_NE(viewer->documentText.at(0).find("1.5"), std::string::npos) << "thousands of shares";
    // No volume at the level: nothing shows.
    screen->OnChartPointerMove(nullptr, 0, static_cast<int>(Yl(25.4f)) - 1);
    EXPECT_FALSE(viewer->IsVisible());
}

TEST_F(KLinePointer, TheLowerPanelDrawsTheChosenIndicatorKind)
{
    RecordingChartPainter painter;
    screen->SetPainter(&painter);
    VC_Control* lower = ControlOf(*screen, "VolumePanel");
    for (int kind = 1; kind <= 14; ++kind) {
        screen->SelectLowerType(screen->TypeButton(kind));
        painter.Clear();
        screen->PaintSubChart(lower);
        EXPECT_FALSE(painter.lines.empty()) << kind;
        EXPECT_TRUE(painter.StampsOf(ControlOf(*screen, "PendingLabel")).empty()) << kind;
        const auto* caption = ControlOf<VC_HTMLViewer>(*screen, "SubDescriptionViewer2");
        EXPECT_EQ(caption->documentText.size(), 3u) << kind;
    }
    screen->SetPainter(nullptr);
}

} // namespace
