// The product's strategy and pool pages against the simulator in session: each kind of group
// (today's signals merged with the cow-bear match, the cow-bear lists merged with quotes, the
// joker signals, the long/short pool) ends in rows of the stocks the service signalled. So do the
// Ostrel strategy and pool pages of product 0, whose rows come from the service's signal times.
#include "tests/app/screens/stock/PageFrameFixture.h"
#include "tests/app/screens/ScreenOnTheSimulator.h"
#include "tests/app/screens/strategy/StripTaps.h"

#include "Plinth/ui/VC_Button.h"
#include "screens/strategy/PoolPageframeUI.h"
#include "screens/strategy/PoolTavPageframeUI.h"
#include "screens/strategy/PowerPageframeUI.h"
#include "screens/strategy/PowerTavPageframeUI.h"
#include "stream/BrixwoldStomp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

class StrategyPagesOnTheSimulator : public ScreenOnTheSimulator<PageFrameFixture> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SetUpSession(2));
        hub().isTradingDay.Set(true);
        hub().productType = 2;
        BrixwoldStomp::CreatePool();
        ASSERT_TRUE(hub().RequestAuthToken(false, "StrategyPages"));
        ASSERT_TRUE(hub().RequestTavAuth("StrategyPages"));
        ASSERT_TRUE(RunUntil([&] { return !hub().marketDataToken.Get().empty() && !hub().tavToken.Get().empty(); }, 200));
    }
    void TearDown() override
    {
        probe = nullptr;
        frame = nullptr;
        Release();
        BrixwoldStomp::DestroyPool();
        BrixwoldStomp::ClearLatestMessages();
        ScreenOnTheSimulator::TearDown();
    }
    void TickStreams() override
    {
        DravelStockStomp::TickPool(StreamStep());
        BrixwoldStomp::TickPool(StreamStep());
    }
    std::vector<std::string> Symbols()
    {
        std::vector<std::string> symbols;
        for (const auto& row : List()->GetRows())
            symbols.push_back(row->symbol);
        return symbols;
    }
    // Chooses the group on the strip and waits until the list holds other rows than before.
    bool RowsOf(PowerTavPageframeUI& page, const std::string& code)
    {
        const std::vector<std::string> before = Symbols();
        for (const auto& item : page.GetGroupItems()) {
            if (item->id != code)
                continue;
            striptest::Tap(page.Strip(), static_cast<const StrategyGroupItem&>(*item));
            return RunUntil([&] { return !List()->GetRows().empty() && Symbols() != before; }, 200);
        }
        ADD_FAILURE() << "no group " << code;
        return false;
    }
};

struct GroupCase {
    int function;
    std::string code;
};

class StrategyPageGroups : public StrategyPagesOnTheSimulator, public testing::WithParamInterface<GroupCase> { };

TEST_P(StrategyPageGroups, TheSignalledStocksBecomeRows)
{
    auto* page = OpenFrame<PowerTavPageframeUI>();
    // The first group, "901", lists its stocks first.
    ASSERT_TRUE(RunUntil([&] { return !List()->GetRows().empty(); }, 200)) << "group 901";
    if (GetParam().code != "901") {
        page->SelectFuncButton(ControlOf(*page, "FuncButton" + std::to_string(GetParam().function)));
        ASSERT_TRUE(RowsOf(*page, GetParam().code)) << "group " << GetParam().code << ": " << List()->GetRows().size() << " rows";
    }
    for (const auto& row : List()->GetRows()) {
        EXPECT_FALSE(row->symbol.empty());
        EXPECT_FALSE(row->history.empty()) << row->symbol;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, StrategyPageGroups,
    testing::Values(GroupCase { 0, "901" }, GroupCase { 0, "902" }, GroupCase { 1, "101" }),
    [](const auto& info) { return "Group" + info.param.code; });

TEST_F(StrategyPagesOnTheSimulator, ThePoolPageListsItsFirstGroup)
{
    auto* page = OpenFrame<PoolTavPageframeUI>();
    ASSERT_FALSE(page->GetGroupItems().empty());
    EXPECT_TRUE(RunUntil([&] { return !List()->GetRows().empty(); }, 200)) << "group " << page->GetGroupItems().front()->id;
}

class OstrelPagesOnTheSimulator : public ScreenOnTheSimulator<PageFrameFixture> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SetUpSession(0));
        hub().isTradingDay.Set(true);
        hub().productType = 0;
        ASSERT_TRUE(hub().RequestAuthToken(false, "OstrelPages"));
        ASSERT_TRUE(hub().RequestOstrelAuth("OstrelPages"));
        ASSERT_TRUE(RunUntil([&] { return !hub().marketDataToken.Get().empty() && !hub().ostrelToken.Get().empty(); }, 200));
    }
    void TearDown() override
    {
        probe = nullptr;
        frame = nullptr;
        ScreenOnTheSimulator::TearDown();
    }
};

struct OstrelCase {
    const char* name;
    bool pool;
    bool history;
};

class OstrelPageRows : public OstrelPagesOnTheSimulator, public testing::WithParamInterface<OstrelCase> { };

// The first group refreshes: its rows are the stocks signalled on the day of the strategy's picks;
// in history mode every stock signalled in five days is a row.
TEST_P(OstrelPageRows, TheSignalledStocksBecomeRowsWithTheirSignalTimes)
{
    const OstrelCase& c = GetParam();
    PowerPageframeUI* page = c.pool ? OpenFrame<PoolPageframeUI>() : OpenFrame<PowerPageframeUI>();
    ASSERT_NE(page, nullptr);
    if (c.history) {
        ControlOf<VC_Button>(*page, "HistoryButton")->SetDown(true);
        page->OnHistoryClick();
    }
    ASSERT_TRUE(RunUntil([&] { return !List()->GetRows().empty(); }, 200)) << c.name;
    // The strategy still holds most of the stocks it signalled: rows it has dropped are hidden
    // until "show lapsed" is pressed, and the others are shown.
    const auto& rows = List()->GetRows();
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const auto& row) { return row->visible && !row->stale; }))
        << c.name;
    for (const auto& row : rows) {
        EXPECT_EQ(row->visible, !row->stale) << c.name << " " << row->symbol;
        EXPECT_EQ(row->signalDate.substr(0, 8), "2025/03/") << c.name << " " << row->symbol;
        EXPECT_FALSE(row->name.empty()) << c.name << " " << row->symbol;
        EXPECT_FALSE(row->history.empty()) << c.name << " " << row->symbol;
        if (!c.history) {
            EXPECT_EQ(row->signalDate, "2025/03/12") << c.name << " " << row->symbol;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, OstrelPageRows,
    testing::Values(OstrelCase { "StrategyDay", false, false }, OstrelCase { "PoolDay", true, false },
        OstrelCase { "PoolHistory", true, true }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
