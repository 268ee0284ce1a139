// The dashboard block against the simulator in session, with the program's own stream pool and
// HTTP connection and the demo member logged in: a stock typed into the add-stock tile is saved
// with the member's groups through the member service and gets its chart tile once the save is
// accepted; removed again, the service's groups lose it and so does the grid. The grid is kept with
// the test frames at each step.
#include "tests/app/screens/ScreenOnTheSimulator.h"

#include "data/DataHubEvents.h"
#include "data/StockGroupRecord.h"
#include "data/StockPreset.h"
#include "shell/PresetDB.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Edit.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/dashboard/ViewBlockUI.h"
#include "screens/dashboard/ViewChartUI.h"
#include "screens/dashboard/ViewNewUI.h"
#include "shell/UserProfile.h"
#include "ui/StockInfo.h"

#include <algorithm>

namespace {

class DashboardOnTheSimulator : public ScreenOnTheSimulator<ScreenFixture> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SetUpSession(2));
        hub().isTradingDay.Set(true);
    }

    // The service's stocks of the group, asked afresh.
    std::vector<std::string> ServiceStocks(const std::string& groupId)
    {
        hub().stockGroupList.Clear();
        EXPECT_TRUE(hub().RequestStockGroups("MainUI", false));
        EXPECT_TRUE(RunUntil([&] { return hub().stockGroupList.Count() > 0; }, 200)) << "the member's groups";
        RefPtr<GameCenter::StockGroup> group = hub().stockGroupList.FindByKey(groupId);
        return group ? group->stockList : std::vector<std::string>();
    }
    // What the main frame does once the groups were saved: the hub's groups from the pool document,
    // then the block's reload.
    void ReloadAfterSave(ViewBlockUI& block)
    {
        hub().LoadStockGroupsFromPoolJson(profile->PoolDocument);
        block.Reload();
    }
    ViewChartUI* TileOf(ViewBlockUI& block, const std::string& symbol)
    {
        for (CustomUI* unit : block.GetUnits()) {
            auto* tile = dynamic_cast<ViewChartUI*>(unit);
            if (tile && tile->GetStock() && tile->GetStock()->symbol == symbol)
                return tile;
        }
        return nullptr;
    }
};

TEST_F(DashboardOnTheSimulator, AStockAddedAndRemovedThroughTheMemberService)
{
    ASSERT_TRUE(hub().RequestAuthToken(false, "ViewBlockUI"));
    ASSERT_TRUE(RunUntil([&] { return !hub().marketDataToken.Get().empty(); }, 400)) << "the market-data token";
    ASSERT_TRUE(hub().RequestLogin("demo", "quorvex-demo", "LoginUI"));
    ASSERT_TRUE(RunUntil([&] { return !hub().memberInfo.Get().memberToken.empty(); }, 400)) << "the member's login";
    const std::vector<std::string> before = ServiceStocks("");
    ASSERT_GT(hub().stockGroupList.Count(), 0);

    auto* block = new ViewBlockUI;
    ASSERT_TRUE(block->Open(true));
    ASSERT_TRUE(RunUntil([&] { return block->GetCurrentGroup() != nullptr; }, 20));
    const std::string groupId = block->GetCurrentGroupId();
    const std::vector<std::string> held = block->GetCurrentGroup()->stocks;
    // A listed stock of the table that the group does not hold.
    std::string added;
    PresetDB::Cursor cursor;
    for (BasePreset* record = GetStockTable().FindFirstFrom(nullptr, 0, cursor); record && added.empty();
         record = GetStockTable().FindNextFrom(cursor)) {
        const auto* stock = dynamic_cast<const StockPreset*>(record);
        if (stock && stock->IsListed == 1 && std::find(held.begin(), held.end(), stock->StockNo) == held.end())
            added = stock->StockNo;
    }
    ASSERT_FALSE(added.empty());

    // Unit mode ends with the add-stock tile: the code typed there is saved with the groups.
    block->SelectMode(ControlOf(*block, "ModeCheckBox1"));
    auto* addTile = dynamic_cast<ViewNewUI*>(block->GetUnits().back());
    ASSERT_NE(addTile, nullptr);
    addTile->GetStockEdit()->SetText(added);
    block->GetVScrollBar()->SetPosition(block->GetVScrollBar()->GetMax());
    block->ScrollVertically();
    Settle(2);
    Save("dashboard_add_stock_tile");
    addTile->Confirm();
    ASSERT_TRUE(RunUntil([&] { return profile->PoolDocument.find("\"" + added + "\"") != std::string::npos; }, 200))
        << "the save accepted";
    ReloadAfterSave(*block);
    block->SelectMode(ControlOf(*block, "ModeCheckBox0"));
    ViewChartUI* tile = TileOf(*block, added);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(block->GetUnits().size(), held.size() + 4);
    // The last row, scrolled into view.
    block->GetVScrollBar()->SetPosition(block->GetVScrollBar()->GetMax());
    block->ScrollVertically();
    EXPECT_TRUE(tile->IsVisible());
    EXPECT_TRUE(RunUntil([&] { return tile->GetStock()->price > 0 && tile->HasBars(); }, 400)) << "the quote and bars: " << tile->GetStock()->price << " " << tile->HasBars() << " " << tile->GetStreamKey() << " " << tile->IsVisible();
    Settle(4);
    Save("dashboard_stock_added");
    std::vector<std::string> service = ServiceStocks(groupId);
    EXPECT_NE(std::find(service.begin(), service.end(), added), service.end());

    // Removed again: the service's group and the grid lose it.
    block->RemoveStock(added);
    ASSERT_TRUE(RunUntil([&] { return profile->PoolDocument.find("\"" + added + "\"") == std::string::npos; }, 200))
        << "the removal accepted";
    ReloadAfterSave(*block);
    EXPECT_EQ(TileOf(*block, added), nullptr);
    EXPECT_EQ(block->GetUnits().size(), held.size() + 3);
    Settle(8);
    Save("dashboard_stock_removed");
    service = ServiceStocks(groupId);
    EXPECT_EQ(service, held);
}

} // namespace
