// The dashboard block on the headless host with the member's groups in the window's hub: the grid
// of market and stock tiles with its scroll bars, the wheel and the arrow keys, hiding the market
// tiles, unit mode with the add-stock tile, the units per row, and a stock added and removed
// through the member service, the profile's groups changing only when the save is accepted.
#include "tests/app/screens/groups/GroupDialogsFixture.h"
#include "tests/app/screens/ScreenCheckedFrame.h"
#include "tests/support/TaiwanMoment.h"

#include "data/DataHubEvents.h"
#include "Plinth/base/TaiwanClock.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Edit.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/dashboard/ViewBlockUI.h"
#include "screens/dashboard/ViewChartUI.h"
#include "screens/dashboard/ViewExpChartUI.h"
#include "screens/dashboard/ViewExpUnitUI.h"
#include "screens/dashboard/ViewIndependentBlockUI.h"
#include "screens/dashboard/ViewNewUI.h"
#include "screens/dashboard/ViewTxfChartUI.h"
#include "screens/dashboard/ViewUnitUI.h"
#include "screens/dialogs/RowPickUI.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "shell/UserProfile.h"
#include "stream/SubscribedFuture.h"
#include "ui/ScreenEvents.h"
#include "ui/StockInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

class DashboardBlock : public GroupDialogsFixture {
protected:
    void SetUp() override
    {
        GroupDialogsFixture::SetUp();
        Host(1920, 1024);
        stocks = ListedStocks(18);
        ASSERT_EQ(stocks.size(), 18u);
        LoadGroups(2, std::vector<std::string>(stocks.begin(), stocks.begin() + 17));
        block = new ViewBlockUI;
        ASSERT_TRUE(block->Open(true));
        Frames(2);
    }

    bool Shown(const CustomUI* tile) const { return tile->IsVisible(); }
    int TileWidth() const
    {
        int w = 0, h = 0;
        block->GetUnits().front()->GetClientSize(w, h);
        return w;
    }
    int TileHeight() const
    {
        int w = 0, h = 0;
        block->GetUnits().front()->GetClientSize(w, h);
        return h;
    }
    void Wheel(VC_Control* over, int delta)
    {
        int point[2] = { over->GetLeft() + over->GetWidth() / 2, over->GetTop() + over->GetHeight() / 2 };
        UiMessage message { EventWheel, reinterpret_cast<intptr_t>(point), delta, nullptr, {} };
        manager().DispatchMessage(message);
    }

    std::vector<std::string> stocks;
    ViewBlockUI* block { nullptr };
};

TEST_F(DashboardBlock, SeventeenStocksFourToARowMakeFiveRowsReachedByScrolling)
{
    const auto& units = block->GetUnits();
    ASSERT_EQ(units.size(), 20u);
    EXPECT_EQ(dynamic_cast<ViewExpChartUI*>(units[0])->GetIndexKind(), 3001);
    EXPECT_EQ(dynamic_cast<ViewExpChartUI*>(units[1])->GetIndexKind(), 3004);
    EXPECT_NE(dynamic_cast<ViewTxfChartUI*>(units[2]), nullptr);
    auto* first = dynamic_cast<ViewChartUI*>(units[3]);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetStock()->symbol, stocks[0]);

    VC_Control* panel = block->GetStockListPanel();
    EXPECT_EQ(TileWidth(), panel->GetWidth() / 4);
    EXPECT_EQ(TileHeight(), panel->GetHeight() / 4);
    int x = 0, y = 0;
    units[5]->GetPosition(x, y);
    EXPECT_EQ(x, panel->GetLeft() + TileWidth());
    EXPECT_EQ(y, panel->GetTop() + TileHeight());

    VC_Scrollbar* vertical = block->GetVScrollBar();
    EXPECT_TRUE(vertical->IsVisible());
    EXPECT_EQ(vertical->GetMax(), 5 * TileHeight() - panel->GetHeight());
    EXPECT_FALSE(block->GetHScrollBar()->IsVisible());
    EXPECT_TRUE(Shown(units[0]));
    EXPECT_FALSE(Shown(units[19]));

    // The arrows stop at the ends; the last row comes into view.
    for (int i = 0; i < 20; ++i)
        Key(40);
    EXPECT_EQ(vertical->GetPosition(), vertical->GetMax());
    EXPECT_TRUE(Shown(units[19]));
    EXPECT_FALSE(Shown(units[0]));
    for (int i = 0; i < 20; ++i)
        Key(38);
    EXPECT_EQ(vertical->GetPosition(), 0);
    EXPECT_TRUE(Shown(units[0]));
}

TEST_F(DashboardBlock, TheWheelScrollsOnlyOverAScrollBar)
{
    VC_Scrollbar* vertical = block->GetVScrollBar();
    Wheel(block->GetStockListPanel(), -120);
    EXPECT_EQ(vertical->GetPosition(), 0);
    Wheel(vertical, -120);
    EXPECT_EQ(vertical->GetPosition(), static_cast<int>(vertical->GetPageSize() * 1.2f));
}

TEST_F(DashboardBlock, HidingTheMarketTilesRebuildsTheGridAndIsRemembered)
{
    Click(block->GetExpCheckBox());
    EXPECT_EQ(block->GetUnits().size(), 17u);
    EXPECT_NE(dynamic_cast<ViewChartUI*>(block->GetUnits().front()), nullptr);
    EXPECT_EQ(dynamic_cast<ViewExpChartUI*>(block->GetUnits().front()), nullptr);
    EXPECT_TRUE(UserProfile::Current()->HideExponent);
}

TEST_F(DashboardBlock, UnitModeEndsWithTheAddStockTileAndShowsThePeriods)
{
    Click(ControlOf(*block, "ModeCheckBox1"));
    EXPECT_EQ(block->GetMode(), 1);
    const auto& units = block->GetUnits();
    ASSERT_EQ(units.size(), 21u);
    EXPECT_EQ(dynamic_cast<ViewExpUnitUI*>(units[0])->GetTitleTextId(), 3001);
    EXPECT_EQ(dynamic_cast<ViewExpUnitUI*>(units[1])->GetTitleTextId(), 3004);
    EXPECT_EQ(units[2]->GetClassName(), "ViewTxfUnitUI");
    auto* firstStock = dynamic_cast<ViewUnitUI*>(units[3]);
    ASSERT_NE(firstStock, nullptr);
    EXPECT_EQ(firstStock->GetStock()->symbol, stocks[0]);
    EXPECT_NE(dynamic_cast<ViewNewUI*>(units.back()), nullptr);
    EXPECT_TRUE(ControlOf(*block, "SelectButton")->IsVisible());

    // The block's period list reaches every unit, the last one too.
    auto* periods = dynamic_cast<VC_Listbox*>(ControlOf(*block, "SelectListBox"));
    ASSERT_NE(periods, nullptr);
    periods->SetRowIndex(6);
    block->ApplyPeriod();
    for (std::size_t i = 0; i + 1 < units.size(); ++i)
        EXPECT_EQ(dynamic_cast<ViewUnitUI*>(units[i])->GetPeriod(), 6) << i;
    Click(ControlOf(*block, "ModeCheckBox0"));
    EXPECT_EQ(block->GetUnits().size(), 20u);
    EXPECT_FALSE(ControlOf(*block, "SelectButton")->IsVisible());
}

TEST_F(DashboardBlock, FewerUnitsPerRowReplaceTheTilesAndAreRemembered)
{
    RowPickUI* picker = nullptr;
    block->OpenRowPicker();
    Frames(2);
    picker = Find<RowPickUI>();
    ASSERT_NE(picker, nullptr);
    picker->TickOnly(picker->GetBox(0));
    const int picked = picker->GetPickedRow();
    ASSERT_GE(picked, 1);
    picker->OnOk();
    Frames(2);
    EXPECT_EQ(block->GetUnitsPerRow(), picked);
    EXPECT_EQ(TileWidth(), block->GetStockListPanel()->GetWidth() / picked);
    EXPECT_EQ(UserProfile::Current()->ShowBrowseNum, picked);
}

TEST_F(DashboardBlock, AStockAddedThroughTheAddStockTileIsSavedWithTheGroups)
{
    Click(ControlOf(*block, "ModeCheckBox1"));
    auto* tile = dynamic_cast<ViewNewUI*>(block->GetUnits().back());
    ASSERT_NE(tile, nullptr);
    const std::string before = UserProfile::Current()->PoolDocument;

    // A stock the group holds is refused with the block's box; nothing is sent.
    tile->GetStockEdit()->SetText(stocks[0]);
    Frames(1);
    tile->Confirm();
    Frames(2);
    EXPECT_EQ(ShownBy(*block).tag, "err");
    EXPECT_EQ(SentArray(), "<0 saves>");
    Key(13);
    Frames(30);

    // A new one: the group with it appended goes out; the profile waits for the answer.
    tile->GetStockEdit()->SetText(stocks[17]);
    Frames(1);
    tile->Confirm();
    Frames(1);
    const std::string sent = SentArray();
    EXPECT_NE(sent.find("{ \"stock_no\":\"" + stocks[17] + "\", \"sort\":\"18\" }"), std::string::npos) << sent;
    EXPECT_EQ(UserProfile::Current()->PoolDocument, before);

    Post(EventStockGroupsSaved, 0, 0);
    Frames(2);
    EXPECT_NE(UserProfile::Current()->PoolDocument.find(stocks[17]), std::string::npos);
    EXPECT_EQ(ShownBy(*block).tag, "input_finish");
}

// The block left (Escape to the watch list) before the service answered a removal: the answer is
// still the block's, the profile takes the groups and the block's next save goes out.
TEST_F(DashboardBlock, ASaveAnsweredAfterTheBlockWasLeftIsKept)
{
    const std::string before = UserProfile::Current()->PoolDocument;
    block->RemoveStock(stocks[1]);
    ASSERT_NE(SentArray(), "<0 saves>");
    block->SetVisible(false);
    Frames(1);
    Post(EventStockGroupsSaved, 0, 0);
    Frames(2);
    EXPECT_NE(UserProfile::Current()->PoolDocument, before) << "the profile takes the saved groups";
    block->SetVisible(true);
    Frames(1);
    block->RemoveStock(stocks[2]);
    EXPECT_NE(SentArray(), "<0 saves>") << "no save is left pending";
}

TEST_F(DashboardBlock, RemovingAStockAndARefusedSave)
{
    const std::string before = UserProfile::Current()->PoolDocument;
    block->RemoveStock("not-held");
    EXPECT_EQ(SentArray(), "<0 saves>");
    block->RemoveStock(stocks[1]);
    const std::string all = SentArray();
    // The current group only: the other group keeps its stocks.
    const std::string sent = all.substr(0, all.find("\"G2\""));
    EXPECT_EQ(sent.find("\"" + stocks[1] + "\""), std::string::npos) << sent;
    EXPECT_NE(all.find("\"" + stocks[1] + "\"", sent.size()), std::string::npos) << all;
    EXPECT_NE(sent.find("{ \"stock_no\":\"" + stocks[2] + "\", \"sort\":\"2\" }"), std::string::npos) << sent;
    // Refused: the profile keeps the groups it had.
    Post(EventStockGroupsSaved, 912, 0);
    Frames(2);
    EXPECT_EQ(UserProfile::Current()->PoolDocument, before);
}

TEST_F(DashboardBlock, AHiddenBlockHidesItsTilesWhichLetGoOfTheirStreams)
{
    Frames(2);
    auto* tile = dynamic_cast<ViewChartUI*>(block->GetUnits()[3]);
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(tile->Subscriptions().IsShown());
    EXPECT_GT(tile->Subscriptions().Size(), 0u);
    block->HideChildren();
    block->SetVisible(false);
    Frames(1);
    EXPECT_FALSE(tile->IsVisible());
    EXPECT_FALSE(tile->Subscriptions().IsShown());
}

// The block page and the blocks' window of its own at the smallest and largest sizes: the vertical
// bar and its ground stand under the group strip and end with the page, the bar at the horizontal
// bar's top, inside the window.
TEST_F(DashboardBlock, TheVerticalBarEndsInsideThePageAtEverySize)
{
    for (const auto& [width, height] : { std::pair { 1280, 720 }, std::pair { 2560, 1440 } }) {
        for (const bool detached : { false, true }) {
            const std::string className = detached ? "ViewIndependentBlockUI" : "ViewBlockUI";
            SCOPED_TRACE(className + " at " + std::to_string(width) + "x" + std::to_string(height));
            Host(width, height);
            LoadGroups(2, std::vector<std::string>(stocks.begin(), stocks.begin() + 17));
            ViewBlockUI* shown = detached ? new ViewIndependentBlockUI : new ViewBlockUI;
            ASSERT_TRUE(shown->Open(true));
            Frames(2);
            const VC_Scrollbar* vertical = shown->GetVScrollBar();
            ASSERT_TRUE(vertical->IsVisible()) << "the grid is longer than the page";
            const VC_Control* ground = ControlOf(*shown, "VBarPanel");
            const VC_Control* page = ControlOf(*shown, "BgPanel");
            const int bottom = page->GetTop() + page->GetHeight();
            EXPECT_LE(bottom, height);
            EXPECT_EQ(vertical->GetTop() + vertical->GetHeight(), shown->GetHScrollBar()->GetTop());
            EXPECT_EQ(ground->GetTop() + ground->GetHeight(), bottom);
            const screencheck::Record record = screentest::CheckedFrame(*context, UserFolder() + "check.txt", [&] { Frames(1); });
            EXPECT_EQ(screentest::FindingsNaming(record, className, { "VScrollBar", "VBarPanel" }), "");
            if (detached && width == 1280)
                Save("blocks_window_bars");
        }
    }
}

// The blocks' window at its smallest size: the index future's tile names the day session, its price,
// its change with the mark after it as a stock tile has it, and its volume; a caption that does not
// fit the tile's width keeps the name, price and change on its one line and leaves the volume out,
// never wrapping it under the viewer's bottom, where the chart cuts it.
TEST_F(DashboardBlock, TheIndexFuturesCaptionStandsOnOneLineWithTheMarkAfterItsChange)
{
    TaiwanClock::Freeze(TaiwanMoment(10, 0));
    Host(1280, 720);
    hub().isTradingDay.Set(true);
    LoadGroups(2, std::vector<std::string>(stocks.begin(), stocks.begin() + 5));
    auto* window = new ViewIndependentBlockUI;
    ASSERT_TRUE(window->Open(true));
    Frames(2);
    auto* tile = dynamic_cast<ViewTxfChartUI*>(window->GetUnits()[2]);
    ASSERT_NE(tile, nullptr);
    SubscribedFuture quote;
    quote.bullBearRefPx = "25207.00,20624.00,22916.00";
    quote.match = "23035.00,1,136220,23035.00,20250312100000,23034.00,23036.00";
    ASSERT_FALSE(quote.IsEmpty());
    tile->ShowQuote(quote);
    Frames(1);
    const auto* viewer = ControlOf<VC_HTMLViewer>(*tile, "NameViewer");
    ASSERT_NE(viewer, nullptr);
    std::string caption;
    for (const std::string& part : viewer->documentText)
        caption += part;
    EXPECT_NE(caption.find("+119.00(+0.52%)" + GetString(1)), std::string::npos) << caption;
    EXPECT_EQ(caption.find(GetString(1) + "+119.00"), std::string::npos) << caption;
    const screencheck::Record record = screentest::CheckedFrame(*context, UserFolder() + "check.txt", [&] { Frames(1); });
    EXPECT_EQ(screentest::FindingsNaming(record, "ViewTxfChartUI", { "NameViewer" }), "");
    Save("dashboard_window_index_future_caption");
    window->Close();
    Frames(1);
    TaiwanClock::UseSystemClock();
}

} // namespace
