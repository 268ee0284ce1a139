// The technical-chart page and its detached window against the simulator: the day chain fills the
// bars, five indicator sub-panels stack under the price chart with their captions, the week
// period restores its own set, and the window of kind 10 shows the stock's day bars. The pictures
// are kept with the frames.
#include "tests/app/screens/kline/KLineFixture.h"
#include "tests/app/screens/ScreenOnTheSimulator.h"

#include "Plinth/base/Rect.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Listbox.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/kline/ViewIndependentTechUI.h"
#include "screens/kline/ViewTechUI.h"
#include "ui/StockInfo.h"

namespace {

class TechOnTheSimulator : public ScreenOnTheSimulator<KLineFixture> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SetUpSession(1));
        hub().isTradingDay.Set(true);
        UseChartColours();
        ASSERT_TRUE(hub().RequestAuthToken(false, "ViewTechUI"));
        ASSERT_TRUE(RunUntil([&] { return !hub().marketDataToken.Get().empty(); }, 200));
    }
    void TearDown() override
    {
        ChartPalette.fill(ColorF { 0, 0, 0, 1 });
        ScreenOnTheSimulator::TearDown();
    }
    bool BarsWithChips(const ViewTechUI& page)
    {
        if (page.bars.size() <= 30 || hub().calendarList.Count() == 0)
            return false;
        for (const KBarRecord& bar : page.bars) {
            if (bar.chips[2] != 0)
                return true;
        }
        return false;
    }
};

TEST_F(TechOnTheSimulator, FiveSubPanelsStackUnderTheDayChart)
{
    auto* page = new ViewTechUI();
    ASSERT_TRUE(page->Open(false));
    page->OpenStock("2330", ViewDetailUI::Day);
    page->SetVisible(true);
    ASSERT_TRUE(RunUntil([&] { return BarsWithChips(*page); }, 600)) << "the day bars with their institutional rows";
    EXPECT_EQ(std::vector<int>(page->panelTypes.begin(), page->panelTypes.end()), (std::vector<int> { 1, 2, 3, 4, 5 }));
    for (int i = 0; i < ViewTechUI::kRows; ++i)
        EXPECT_TRUE(page->SwitchButton(i)->IsVisible()) << i;
    // Captions of every kind are ready for the panels.
    const auto* price = ControlOf<VC_HTMLViewer>(*page, "SubDescriptionViewer0");
    ASSERT_TRUE(RunUntil([&] { return price->documentText.size() == 3u; })) << price->documentText.size();
    EXPECT_NE(price->documentText[1].find(GetString(65, "").substr(0, 3)), std::string::npos) << price->documentText[1];
    page->CheckBox(ViewDetailUI::ShortCheck)->SetChecked(true);
    page->OnCheckBoxClick(page->CheckBox(ViewDetailUI::ShortCheck));
    page->OnChartDoubleClick(nullptr, 0, 1400, 120);
    Settle(4);
    Save("tech_day_simulator");

    // The week period has a set of its own; a pick from the list changes the panel and is kept.
    page->SelectPeriod(page->PeriodButton(ViewDetailUI::Week));
    ASSERT_TRUE(RunUntil([&] { return page->bars.size() > 3; }, 400)) << "the week bars";
    page->OnDeletePanelClicked(page->DeleteButton(4));
    page->OnDeletePanelClicked(page->DeleteButton(3));
    page->SwitchButton(1)->SetDown(true);
    page->OnSwitchClicked(page->SwitchButton(1));
    Settle(4);
    Save("tech_week_switch_list_simulator");
    page->SwitchList()->SetRowIndex(9);
    page->OnSwitchListPressed();
    EXPECT_EQ(profile->WeekRecord.substr(9), "bldaa");
    Settle(4);
    Save("tech_week_three_panels_simulator");
    page->SetVisible(false);

    // The detached window of kind 10 on another stock's day bars.
    ViewIndependentTechUI::OpenInWindow("2317");
    auto* window = Find<ViewIndependentTechUI>();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(RunUntil([&] { return window->bars.size() > 30; }, 600)) << "the window's day bars";
    EXPECT_EQ(window->Quote()->symbol, "2317");
    Settle(4);
    Save("tech_detached_simulator");
}

TEST_F(TechOnTheSimulator, TheMainFramesTechnicalPageFillsItsContentArea)
{
    hub().loginState.Set(3);
    auto* frame = new MainFrameUI();
    ASSERT_TRUE(frame->Open(true));
    Settle(2);
    frame->OpenTechPage("2317", ViewDetailUI::Day, {});
    auto* page = dynamic_cast<ViewTechUI*>(frame->GetCurrentPage());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(RunUntil([&] { return page->bars.size() > 30; }, 600))
        << "the page's day bars: visible " << page->IsVisible() << " quote " << (page->Quote() != nullptr) << " bars "
        << page->bars.size() << " day list " << hub().dayKLineList.Count();
    Rect content;
    frame->GetContentRect(content, 1);
    const VC_Control* background = ControlOf(*page, "BgPanel");
    EXPECT_EQ(background->GetHeight(), content.bottom - content.top);
    Settle(4);
    Save("tech_main_frame_simulator");
}

} // namespace
