// The index detail page against the simulator: the exchange index's day chart with the
// institutions' values and the live index in its newest bar, and its five-minute chart. The
// pictures are kept with the frames.
#include "tests/app/screens/kline/KLineFixture.h"
#include "tests/app/screens/ScreenOnTheSimulator.h"

#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "screens/kline/MarketDetailUI.h"
#include "stream/TukExponentStompClient.h"

namespace {

class MarketDetailOnTheSimulator : public ScreenOnTheSimulator<KLineFixture> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SetUpSession(1));
        hub().isTradingDay.Set(true);
        UseChartColours();
        ASSERT_TRUE(hub().RequestAuthToken(false, "MarketDetailUI"));
        ASSERT_TRUE(RunUntil([&] { return !hub().marketDataToken.Get().empty(); }, 200));
    }
    void TearDown() override
    {
        this->Release();
        TukExponentStompClient::DisconnectInstance(false);
        TukExponentStompClient::ClearInstance();
        ChartPalette.fill(ColorF { 0, 0, 0, 1 });
        ScreenOnTheSimulator::TearDown();
    }
    void TickStreams() override
    {
        DravelStockStomp::TickPool(StreamStep());
        TukExponentStompClient::TickInstance(0.25f);
    }
    static bool WithChips(const MarketDetailUI& page)
    {
        if (page.bars.size() <= 30)
            return false;
        for (const KBarRecord& bar : page.bars) {
            if (bar.chips[2] != 0)
                return true;
        }
        return false;
    }
};

TEST_F(MarketDetailOnTheSimulator, TheExchangeIndexsDayAndMinuteCharts)
{
    auto* page = new MarketDetailUI();
    ASSERT_TRUE(page->Open(false));
    page->OpenStock("001", ViewDetailUI::Day);
    page->SetVisible(true);
    ASSERT_TRUE(RunUntil([&] { return WithChips(*page); }, 600))
        << "the day bars with the institutions' values: " << page->bars.size() << " bars, day list "
        << hub().marketKLineLists[0].Count() << ", institutional rows " << hub().corporateLists[1].Count();
    // The newest bar is today's, its close the live index once the stream has it.
    const std::string today = GetString(107, 2025, 3, 12);
    ASSERT_TRUE(RunUntil([&] { return page->bars.back().dateLabel2 == today && page->bars.back().amount > 0; }, 400));
    const auto* title = ControlOf<VC_HTMLViewer>(*page, "DescriptionViewer");
    ASSERT_EQ(title->documentText.size(), 3u);
    EXPECT_EQ(title->documentText[1], GetString(3001));
    page->SelectLowerType(page->TypeButton(5));
    page->CheckBox(ViewDetailUI::ShortCheck)->SetChecked(true);
    page->OnCheckBoxClick(page->CheckBox(ViewDetailUI::ShortCheck));
    page->OnChartDoubleClick(nullptr, 0, 1400, 120);
    Settle(4);
    Save("market_detail_day_simulator");

    page->SelectPeriod(page->PeriodButton(ViewDetailUI::Min5));
    ASSERT_TRUE(RunUntil([&] { return page->bars.size() > 30; }, 400))
        << "the five-minute bars: " << hub().minuteKLineLists[2].Count() << " in the list keyed "
        << hub().minuteKLineLists[2].key;
    Settle(4);
    Save("market_detail_5min_simulator");
}

} // namespace
