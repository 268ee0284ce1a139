// The watch-list chart view against the simulator in session: opened by its factory on a group of
// five stocks, it lists them with their live quotes, shows the three index quotes of the top bar,
// and draws the current stock's 1-minute bars with their net flow, then its day bars with their
// institutional rows. The pictures are kept with the frames.
#include "tests/app/screens/ScreenOnTheSimulator.h"

#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Label.h"
#include "screens/watchchart/ViewKamaUI.h"
#include "shell/ColorText.h"
#include "shell/StringPreset.h"
#include "stream/DravelFutureStomp.h"
#include "stream/TukExponentStompClient.h"
#include "ui/DrawPrimitives.h"
#include "ui/StockInfo.h"

#include <cstdio>

namespace {

class WatchChartOnTheSimulator : public ScreenOnTheSimulator<ScreenFixture> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SetUpSession(1));
        DravelFutureStomp::CreatePool();
        hub().isTradingDay.Set(true);
        for (int i = 0; i < kChartPaletteSize; ++i)
            ChartPalette[static_cast<std::size_t>(i)] = ParseColorText(GetString(7001 + i));
        ASSERT_TRUE(hub().RequestAuthToken(false, "ViewKamaUI"));
        ASSERT_TRUE(RunUntil([&] { return !hub().marketDataToken.Get().empty(); }, 400)) << "the market-data token";
        // The member's group of five stocks, as the main frame loads it from the profile.
        hub().LoadStockGroupsFromPoolJson(
            R"({"pool":[{"name":"半導體觀察","id":"w1","stockList":[{"stock_no":"2330"},{"stock_no":"2317"},)"
            R"({"stock_no":"2303"},{"stock_no":"2382"},{"stock_no":"2002"}],"sort":"1"}]})");
    }
    void TearDown() override
    {
        ChartPalette.fill(ColorF { 0, 0, 0, 1 });
        Release();
        DravelFutureStomp::DestroyPool();
        TukExponentStompClient::DisconnectInstance(false);
        ScreenOnTheSimulator::TearDown();
    }
    void TickStreams() override
    {
        ScreenOnTheSimulator::TickStreams();
        DravelFutureStomp::TickPool(StreamStep());
        TukExponentStompClient::TickInstance(0.25f);
    }
    static int Quoted(const ViewKamaUI& view)
    {
        int quoted = 0;
        for (const StockInfo* stock : view.GetShownStocks())
            quoted += stock->price > 0 ? 1 : 0;
        return quoted;
    }
};

TEST_F(WatchChartOnTheSimulator, AGroupOfFiveStocksWithTheirCharts)
{
    UI* made = ViewKamaUI().CreateInstance();
    auto* view = dynamic_cast<ViewKamaUI*>(made);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->Open(true));
    ASSERT_EQ(view->GetShownStocks().size(), 5u);
    EXPECT_EQ(view->GetCurrentSymbol(), "2330");

    // The 1-minute bars of the current stock with their net flow, the rows' quotes and the indices.
    ASSERT_TRUE(RunUntil([&] { return view->GetBars().size() > 30; }, 600)) << "the 1-minute bars";
    EXPECT_TRUE(RunUntil([&] { return Quoted(*view) == 5; }, 600)) << "the rows' quotes: " << Quoted(*view);
    EXPECT_TRUE(RunUntil(
        [&] {
            for (const BarSeries::value_type& bar : view->GetBars())
                if (bar.spareValue2 != 0)
                    return true;
            return false;
        },
        400))
        << "the net flow of the minutes";
    EXPECT_TRUE(RunUntil([&] { return !view->GetIndexSubscriptionId(0).empty() && !view->GetIndexSubscriptionId(2).empty(); }, 400))
        << "the index quotes";
    const auto* tse = ControlOf<VC_Label>(*view, "TSELabel");
    ASSERT_NE(tse, nullptr);
    EXPECT_TRUE(RunUntil([&] { return tse->GetCaption() != "- -"; })) << "the exchange index's quote";
    Settle(4);
    Save("watchchart_minutes_simulator");

    // Day bars with their institutional rows, the short averages and the foreign investors.
    view->SelectChartMode(ControlOf(*view, "DateTimeButton5"));
    ASSERT_TRUE(RunUntil(
        [&] {
            if (view->GetBars().size() <= 30)
                return false;
            for (const BarSeries::value_type& bar : view->GetBars())
                if (bar.chips[2] != 0)
                    return true;
            return false;
        },
        600))
        << "the day bars with their institutional rows";
    view->SelectSubChartType(ControlOf(*view, "TypeButton6"));
    auto* foreign = ControlOf<VC_CheckBox>(*view, "ForeignCheckBox");
    ASSERT_NE(foreign, nullptr);
    foreign->SetChecked(true);
    view->OnOverlayCheckBoxClick(foreign);
    view->OnChartDoubleClick(0, 900, 100);
    Settle(4);
    EXPECT_TRUE(view->IsCrosshairOn());
    Save("watchchart_day_simulator");
}

} // namespace
