// The dashboard in unit mode against the simulator in session, with the program's own stream
// pools and HTTP connection: the exchange index, OTC index and index-future units and the group's
// stock units fill their 1-minute bars from their own forwarded requests, the stock units join the
// one-minute net flow into them, and the block's period list turns every unit to day bars. The
// grid is kept with the test frames at each period.
#include "tests/app/screens/ScreenOnTheSimulator.h"

#include "Plinth/ui/VC_Listbox.h"
#include "screens/dashboard/ViewBlockUI.h"
#include "screens/dashboard/ViewExpUnitUI.h"
#include "screens/dashboard/ViewTxfUnitUI.h"
#include "screens/dashboard/ViewUnitUI.h"
#include "stream/DravelFutureStomp.h"
#include "stream/TukExponentStompClient.h"
#include "ui/StockInfo.h"

#include <algorithm>

namespace {

class DashboardUnitsOnTheSimulator : public ScreenOnTheSimulator<ScreenFixture> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SetUpSession(2));
        hub().isTradingDay.Set(true);
        DravelFutureStomp::CreatePool();
    }
    void TearDown() override
    {
        Release();
        DravelFutureStomp::DestroyPool();
        TukExponentStompClient::DisconnectInstance(false);
        TukExponentStompClient::ClearInstance();
        ScreenOnTheSimulator::TearDown();
    }
    void TickStreams() override
    {
        DravelStockStomp::TickPool(StreamStep());
        DravelFutureStomp::TickPool(StreamStep());
        TukExponentStompClient::TickInstance(0.25f);
    }
    std::vector<ViewUnitUI*> Units(ViewBlockUI& block)
    {
        std::vector<ViewUnitUI*> units;
        for (CustomUI* tile : block.GetUnits()) {
            if (auto* unit = dynamic_cast<ViewUnitUI*>(tile))
                units.push_back(unit);
        }
        return units;
    }
    // The units the block shows (the first rows) all have bars.
    bool ShownUnitsHaveBars(ViewBlockUI& block)
    {
        const auto units = Units(block);
        return std::all_of(units.begin(), units.end(), [](ViewUnitUI* unit) { return !unit->IsVisible() || !unit->GetBars().empty(); });
    }
    std::string Missing(ViewBlockUI& block)
    {
        std::string missing;
        for (ViewUnitUI* unit : Units(block)) {
            if (unit->IsVisible() && unit->GetBars().empty())
                missing += unit->GetClassName() + "(" + unit->GetStreamKey() + ") ";
        }
        return missing;
    }
};

TEST_F(DashboardUnitsOnTheSimulator, EveryKindOfUnitFillsItsBarsAndFollowsTheBlocksPeriod)
{
    ASSERT_TRUE(hub().RequestAuthToken(false, "ViewBlockUI"));
    ASSERT_TRUE(RunUntil([&] { return !hub().marketDataToken.Get().empty(); }, 400)) << "the market-data token";
    ASSERT_TRUE(hub().RequestLogin("demo", "quorvex-demo", "LoginUI"));
    ASSERT_TRUE(RunUntil([&] { return !hub().memberInfo.Get().memberToken.empty(); }, 400)) << "the member's login";
    hub().stockGroupList.Clear();
    ASSERT_TRUE(hub().RequestStockGroups("MainUI", false));
    ASSERT_TRUE(RunUntil([&] { return hub().stockGroupList.Count() > 0; }, 200)) << "the member's groups";
    profile->ShowBrowseNum = 4;

    auto* block = new ViewBlockUI;
    ASSERT_TRUE(block->Open(true));
    ASSERT_TRUE(RunUntil([&] { return block->GetCurrentGroup() != nullptr; }, 20));
    block->SelectMode(ControlOf(*block, "ModeCheckBox1"));
    const auto units = Units(*block);
    ASSERT_GE(units.size(), 4u);
    EXPECT_NE(dynamic_cast<ViewExpUnitUI*>(units[0]), nullptr);
    EXPECT_NE(dynamic_cast<ViewTxfUnitUI*>(units[2]), nullptr);
    ASSERT_NE(units[3]->GetStock(), nullptr);

    EXPECT_TRUE(RunUntil([&] { return ShownUnitsHaveBars(*block); }, 600)) << "1-minute bars: " << Missing(*block);
    // The stock unit's minute bars get their net flow.
    ViewUnitUI* stockUnit = units[3];
    EXPECT_TRUE(RunUntil([&] {
        const auto& bars = stockUnit->GetBars();
        return std::any_of(bars.begin(), bars.end(), [](const KBarRecord& bar) { return bar.spareValue2 != 0; });
    }, 200)) << "the net flow of " << stockUnit->GetStock()->symbol;
    EXPECT_EQ(stockUnit->GetBars().back().dateLabel.substr(0, 10), "2025/03/12");
    Settle(8);
    Save("dashboard_units_minute");

    // The block's period list: day bars in every unit.
    auto* periods = dynamic_cast<VC_Listbox*>(ControlOf(*block, "SelectListBox"));
    ASSERT_NE(periods, nullptr);
    periods->SetRowIndex(5);
    block->ApplyPeriod();
    for (ViewUnitUI* unit : units)
        EXPECT_EQ(unit->GetPeriod(), 5);
    EXPECT_TRUE(RunUntil([&] { return ShownUnitsHaveBars(*block); }, 600)) << "day bars: " << Missing(*block);
    EXPECT_GT(units[0]->GetBars().size(), 60u);
    Settle(8);
    Save("dashboard_units_day");
}

} // namespace
