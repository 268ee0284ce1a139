// The combined-tactics page on the headless host: the chooser's ticks and limits, the condition
// list in chooser order, the editor's checks, strategies accepted, edited and stored in the profile,
// boards pressed, dragged and deleted, and a strategy run through the replies of its conditions.
#include "tests/app/screens/stock/PageFrameFixture.h"

#include "data/DataHubEvents.h"
#include "Plinth/ui/VC_Edit.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/strategy/ConbineTAVPageframeUI.h"
#include "shell/Configuration.h"
#include "shell/StringPreset.h"
#include "shell/TacticsListText.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class CombinedPage : public PageFrameFixture {
protected:
    ConbineTAVPageframeUI* OpenPage()
    {
        hub().productType = 2;
        auto* page = OpenFrame<ConbineTAVPageframeUI>();
        Frames(2);
        return page;
    }
    // Press and release in the middle of the chooser cell of the condition, on the current tab.
    void Tick(ConbineTAVPageframeUI& page, int conditionId, int kindParity)
    {
        for (const ConditionCell& cell : page.GetCells()) {
            if (cell.conditionId != conditionId || cell.kind % 2 != kindParity)
                continue;
            const Rect box = page.CellBox(cell);
            const int x = (box.left + box.right) / 2;
            const int y = (box.top + box.bottom) / 2;
            page.OnChooserMouseDown(x, y);
            page.OnChooserMouseUp(x, y);
            return;
        }
        ADD_FAILURE() << "no cell " << conditionId;
    }
    void SelectTab(ConbineTAVPageframeUI& page, int tab) { page.SelectChooserTab(ControlOf(page, "FuncButton" + std::to_string(tab))); }
    std::vector<int> SelectedIds(const ConbineTAVPageframeUI& page)
    {
        std::vector<int> ids;
        for (const SelectedCondition& condition : page.GetSelected())
            ids.push_back(condition.conditionId);
        return ids;
    }
    std::string BoxText() const { return Shown().text; }
    void NewStrategy(ConbineTAVPageframeUI& page, const std::string& name, const std::vector<std::pair<int, int>>& ticks)
    {
        page.OnNewClicked();
        ControlOf<VC_Edit>(page, "NameEdit")->SetText(name);
        for (const auto& [id, tab] : ticks) {
            SelectTab(page, tab);
            Tick(page, id, tab);
        }
        page.OnOkClicked();
    }
    void SaveProfileText(const std::string& text) { profile->TAV_Conditioins = text; }
    // A press and a release at the middle of the board, the given seconds apart.
    void PressBoard(ConbineTAVPageframeUI& page, std::size_t index, float seconds, int releaseY = -1)
    {
        const StrategyBoard& board = page.GetBoards().at(index);
        const int x = 100;
        const int y = page.BoardTop(board) + board.height / 2;
        page.OnBoardsMouseDown(x, y);
        Frames(static_cast<int>(seconds * 1000 / 16) + 1);
        page.OnBoardsMouseMove(x, releaseY < 0 ? y : releaseY);
        page.OnBoardsMouseUp(x, releaseY < 0 ? y : releaseY);
    }
};

TEST_F(CombinedPage, WithoutStrategiesThePageOpensInEditModeWithAnEmptyList)
{
    ConbineTAVPageframeUI* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->GetBoards().empty());
    EXPECT_TRUE(page->IsEditMode());
    EXPECT_TRUE(ControlOf(*page, "NoDataPanel")->IsVisible());
    EXPECT_TRUE(ControlOf(*page, "NewButton")->IsVisible());
    EXPECT_TRUE(List()->GetRows().empty());
}

TEST_F(CombinedPage, TicksFollowTheChooserOrderAndTheLimits)
{
    ConbineTAVPageframeUI* page = OpenPage();
    ASSERT_NE(page, nullptr);
    page->OnNewClicked();
    ASSERT_TRUE(page->IsEditorOpen());
    // A common condition ticked on the long tab shows ticked on the short tab and is held once, as kind 2.
    SelectTab(*page, 0);
    Tick(*page, 43009, 0);
    Tick(*page, 41009, 0);
    SelectTab(*page, 1);
    for (const ConditionCell& cell : page->GetCells()) {
        if (cell.conditionId == 43009) {
            EXPECT_TRUE(cell.ticked) << cell.kind;
        }
    }
    Tick(*page, 41053, 1);
    SelectTab(*page, 0);
    Tick(*page, 41003, 0);
    EXPECT_EQ(SelectedIds(*page), (std::vector<int> { 41003, 41009, 41053, 43009 }));
    EXPECT_EQ(page->GetSelected().back().kind, 2);
    EXPECT_EQ(page->SelectedCodesText(), "1,3,11,43");

    // A fifth is taken, a sixth refused with its message.
    Tick(*page, 42003, 0);
    EXPECT_EQ(page->GetSelected().size(), 5u);
    Tick(*page, 41006, 0);
    EXPECT_EQ(page->GetSelected().size(), 5u);
    EXPECT_EQ(BoxText(), GetString(8203));
    Confirm();

    // Unticking removes it.
    Tick(*page, 41009, 0);
    EXPECT_EQ(SelectedIds(*page), (std::vector<int> { 41003, 42003, 41053, 43009 }));

    // After the filter button a press no longer chooses a cell.
    page->OnFilterClicked();
    Tick(*page, 41006, 0);
    EXPECT_EQ(page->GetSelected().size(), 4u);
}

TEST_F(CombinedPage, TheChooserScrollsUnderTheFingerAndADragTicksNothing)
{
    ConbineTAVPageframeUI* page = OpenPage();
    ASSERT_NE(page, nullptr);
    page->OnNewClicked();
    SelectTab(*page, 0);
    auto* bar = ControlOf<VC_Scrollbar>(*page, "ScrollBar3");
    // At the design size every cell fits: the chooser gets a range as in a low window.
    if (bar->GetMax() == 0)
        bar->SetMax(400);
    const ConditionCell& first = page->GetCells().front();
    const Rect box = page->CellBox(first);
    const int x = (box.left + box.right) / 2;
    const int y = (box.top + box.bottom) / 2;

    page->OnChooserMouseDown(x, y);
    for (int step = 1; step <= 8; ++step)
        page->OnChooserMouseMove(x, y - step * 20);
    page->OnChooserMouseMove(x, y);
    page->OnChooserMouseUp(x, y);
    EXPECT_TRUE(page->GetSelected().empty()) << "a drag that ends on the pressed cell is no tap";

    page->OnChooserMouseDown(x, y);
    for (int step = 1; step <= 8; ++step)
        page->OnChooserMouseMove(x, y - step * 20);
    page->OnChooserMouseUp(x, y - 160);
    Frames(30);
    EXPECT_GT(bar->GetPosition(), 0);
    EXPECT_TRUE(page->GetSelected().empty());

    // A tap still ticks.
    Tick(*page, 41003, 0);
    EXPECT_EQ(SelectedIds(*page), (std::vector<int> { 41003 }));
}

TEST_F(CombinedPage, TheEditorAsksForANameAndTwoConditions)
{
    ConbineTAVPageframeUI* page = OpenPage();
    ASSERT_NE(page, nullptr);
    NewStrategy(*page, "", { { 41003, 0 }, { 41009, 0 } });
    EXPECT_EQ(BoxText(), GetString(8204));
    EXPECT_TRUE(page->IsEditorOpen());
    Confirm();
    page->OnCancelClicked();
    NewStrategy(*page, "one", { { 41003, 0 } });
    EXPECT_EQ(BoxText(), GetString(8205));
    EXPECT_TRUE(page->IsEditorOpen());
    Confirm();
}

TEST_F(CombinedPage, StrategiesAreAcceptedEditedSinceTheLastSaveAndStored)
{
    ConbineTAVPageframeUI* page = OpenPage();
    ASSERT_NE(page, nullptr);
    NewStrategy(*page, "量價 \"A\"", { { 41009, 0 }, { 41003, 0 } });
    ASSERT_EQ(page->GetBoards().size(), 1u);
    EXPECT_EQ(page->GetBoards()[0].tactics, "1,3");
    EXPECT_TRUE(page->GetBoards()[0].editable);
    TaiwanClock::Freeze(TaiwanMoment(10, 0));
    NewStrategy(*page, "B", { { 41006, 0 }, { 43012, 0 } });
    ASSERT_EQ(page->GetBoards().size(), 2u);
    EXPECT_NE(page->GetBoards()[0].uid, page->GetBoards()[1].uid) << "made within one second";

    // The second one, not stored yet, edited through its board.
    PressBoard(*page, 1, 0.1f);
    ASSERT_TRUE(page->IsEditorOpen());
    ControlOf<VC_Edit>(*page, "NameEdit")->SetText("B2");
    SelectTab(*page, 0);
    Tick(*page, 41015, 0);
    page->OnOkClicked();
    ASSERT_EQ(page->GetBoards().size(), 2u);
    EXPECT_EQ(page->GetBoards()[1].name, "B2");
    EXPECT_EQ(page->GetBoards()[1].tactics, "2,5,44");

    page->OnConfirmClicked();
    EXPECT_FALSE(page->IsEditMode());
    LockedRecordList<TacticsRecord> stored;
    ASSERT_TRUE(ReadTacticsListText(profile->TAV_Conditioins, "tactics", stored));
    ASSERT_EQ(stored.Count(), 2);
    EXPECT_EQ(stored.At(0)->name, "量價 \"A\"");
    EXPECT_EQ(stored.At(1)->tactics, "2,5,44");
    // Read back from the profile, the first board is chosen and run.
    ASSERT_EQ(page->GetBoards().size(), 2u);
    EXPECT_TRUE(page->GetBoards()[0].selected);
    EXPECT_EQ(page->GetRun().Steps().size(), 2u);
}

TEST_F(CombinedPage, AShortPressIsAClickAndALongOneDragsTheBoard)
{
    SaveProfileText(TacticsListText({ { "1", "A", "1,3" }, { "2", "B", "2,11" }, { "3", "C", "3,43" } }));
    ConbineTAVPageframeUI* page = OpenPage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetBoards().size(), 3u);
    EXPECT_FALSE(page->IsEditMode());

    // Browse: a click runs the board's strategy.
    PressBoard(*page, 2, 0.1f);
    EXPECT_TRUE(page->GetBoards()[2].selected);
    EXPECT_EQ(page->GetRun().Steps().at(1).conditionId, 43009);

    page->OpenGroupEditor();
    ASSERT_TRUE(page->IsEditMode());
    // Held past the delay, board A is dropped below C.
    const StrategyBoard& last = page->GetBoards()[2];
    PressBoard(*page, 0, 0.4f, page->BoardTop(last) + last.height - 2);
    std::vector<std::string> order;
    for (const StrategyBoard& board : page->GetBoards())
        order.push_back(board.name);
    EXPECT_EQ(order, (std::vector<std::string> { "B", "C", "A" }));
    // An edit accepted after the drag keeps the dragged order.
    page->OpenEditor(page->GetBoards()[1]);
    page->OnOkClicked();
    order.clear();
    for (const StrategyBoard& board : page->GetBoards())
        order.push_back(board.name);
    EXPECT_EQ(order, (std::vector<std::string> { "B", "C", "A" }));

    // Released within the delay on its delete mark: deleted, and gone from the stored text.
    const StrategyBoard& first = page->GetBoards()[0];
    VC_Control* mark = ControlOf(*page, "DelPanel");
    VC_Control* boards = ControlOf(*page, "ConditionListPanel");
    const int x = mark->GetLeft() - boards->GetLeft() + mark->GetWidth() / 2;
    const int y = page->BoardTop(first) + mark->GetTop() - boards->GetTop() + mark->GetHeight() / 2;
    page->OnBoardsMouseDown(x, y);
    Frames(3);
    page->OnBoardsMouseUp(x, y);
    EXPECT_TRUE(page->GetBoards()[0].deleted);
    page->OnConfirmClicked();
    LockedRecordList<TacticsRecord> stored;
    ASSERT_TRUE(ReadTacticsListText(profile->TAV_Conditioins, "tactics", stored));
    ASSERT_EQ(stored.Count(), 2);
    EXPECT_EQ(stored.At(0)->name, "C");
    EXPECT_EQ(stored.At(1)->name, "A");
}

TEST_F(CombinedPage, ARunShowsTheStocksEveryConditionListsAndIgnoresLateReplies)
{
    SaveProfileText(TacticsListText({ { "1", "A", "1,3" }, { "2", "B", "43,2" } }));
    ConbineTAVPageframeUI* page = OpenPage();
    ASSERT_NE(page, nullptr);
    connection.sent.clear();
    // The first step went out on the first frame: the money-flow ranking tagged with its condition.
    const std::string first = PageTag();
    Post(EventMoneyFlowRankingReady, 0, 41003, first, "2330,2317,2303");
    Frames(2);
    Post(EventTurnoverRankingReady, 0, 0, first, "2303,2330");
    Frames(2);
    std::vector<std::string> listed;
    for (const auto& row : List()->GetRows())
        listed.push_back(row->symbol);
    EXPECT_EQ(listed, (std::vector<std::string> { "2303", "2330" }));

    // Another strategy; a late money-flow reply of the first changes nothing.
    page->StartStrategy(page->GetBoards()[1].conditions);
    Post(EventMoneyFlowRankingReady, 0, 41003, first, "2303,2330");
    Frames(2);
    ASSERT_EQ(page->GetRun().Steps().size(), 2u);
    EXPECT_EQ(page->GetRun().Steps()[0].conditionId, 43009);
    EXPECT_TRUE(page->GetRun().Steps()[0].done) << "a flag condition is done the frame it is sent";
    EXPECT_FALSE(page->GetRun().Steps()[1].done);
    EXPECT_TRUE(page->GetRun().Steps()[1].stocks.empty());
}

TEST_F(CombinedPage, AStrategyServiceConditionIsAskedOnTheBuySideOnlyForKindZero)
{
    ConbineTAVPageframeUI* page = OpenPage();
    ASSERT_NE(page, nullptr);
    // The step's kind goes out as the side: any kind but 0 asks for the sell side.
    const struct {
        int conditionId;
        int kind;
        const char* side;
    } cases[] = { { 42003, 0, "B" }, { 42053, 1, "S" }, { 43003, 2, "S" }, { 43003, 3, "S" } };
    for (const auto& c : cases) {
        connection.sent.clear();
        page->StartStrategy({ SelectedCondition { c.kind, c.conditionId, 0 } });
        Frames(2);
        const auto asked = TakeSent("/api/strategy/" + GetString(c.conditionId + 1));
        ASSERT_EQ(asked.size(), 1u) << c.conditionId << " kind " << c.kind;
        EXPECT_EQ(asked[0]->args.at(0), c.side) << c.conditionId << " kind " << c.kind;
    }
}

// A step the hub could not ask for (the service's token not there yet, as while the hub renews a
// dropped one) goes with the token, and the run ends, instead of the list loading for good.
TEST_F(CombinedPage, AStepTheHubCouldNotAskForGoesWithTheTokenAndTheRunEnds)
{
    SaveProfileText(TacticsListText({ { "1", "A", "1,5" } }));
    hub().marketDataToken.Set({});
    hub().tavToken.Set({});
    ConbineTAVPageframeUI* page = OpenPage();
    ASSERT_NE(page, nullptr);
    Frames(2);
    EXPECT_TRUE(TakeSent("api/realtime/moneyFlowRanking").empty());
    hub().marketDataToken.Set("token");
    Post(EventAuthTokenReady, 0);
    Frames(2);
    ASSERT_EQ(TakeSent("api/realtime/moneyFlowRanking").size(), 1u) << "asked with the token";
    Post(EventMoneyFlowRankingReady, 0, 41003, PageTag(), "2330,2317");
    Frames(2);
    // The strategy service's step: its token is asked for, and the step goes with it.
    EXPECT_TRUE(TakeSent("historyToday").empty());
    const auto tavAsks = TakeSent(GetTavApiBaseUrl());
    EXPECT_EQ(std::count_if(tavAsks.begin(), tavAsks.end(), [](const auto& ask) { return ask->url.ends_with("auth"); }), 1)
        << "the strategy service's token is asked for";
    hub().tavToken.Set("tav-token");
    Post(EventTavTokenReady, 0);
    Frames(2);
    ASSERT_EQ(TakeSent("historyToday/901").size(), 1u) << "asked with the token";
    Post(EventTavStrategyHistoryTodayReady, 0, 41015, PageTag(), "2317");
    Frames(2);
    ASSERT_TRUE(page->GetRun().Finished());
    ASSERT_EQ(List()->GetRows().size(), 1u);
    EXPECT_EQ(List()->GetRows()[0]->symbol, "2317");
}

// A stored strategy with a code the chooser lacks cannot be run: the list says it could not be
// listed instead of loading for good.
TEST_F(CombinedPage, AStrategyWithAConditionTheTableLacksEndsTheLoadingNotice)
{
    SaveProfileText(TacticsListText({ { "1", "A", "1,999" } }));
    ConbineTAVPageframeUI* page = OpenPage();
    ASSERT_NE(page, nullptr);
    Post(EventMoneyFlowRankingReady, 0, 41003, PageTag(), "2330,2317");
    Frames(4);
    EXPECT_FALSE(page->GetRun().Finished());
    auto* notice = ControlOf<VC_Label>(*List(), "NoDataLabel");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->IsVisible());
    EXPECT_EQ(notice->GetCaption(), GetString(1280));
    EXPECT_TRUE(List()->GetRows().empty());
}

// Kept into the next market day, the page runs its strategy again: its steps' lists are of the day
// before.
TEST_F(CombinedPage, TheDailyResetRunsTheStrategyAgain)
{
    SaveProfileText(TacticsListText({ { "1", "A", "1,3" } }));
    ConbineTAVPageframeUI* page = OpenPage();
    ASSERT_NE(page, nullptr);
    Post(EventMoneyFlowRankingReady, 0, 41003, PageTag(), "2330,2317,2303");
    Frames(2);
    Post(EventTurnoverRankingReady, 0, 0, PageTag(), "2303,2330");
    Frames(2);
    ASSERT_TRUE(page->GetRun().Finished());
    connection.sent.clear();
    Post(EventDailyReset);
    Frames(2);
    EXPECT_EQ(TakeSent("api/realtime/moneyFlowRanking").size(), 1u) << "run again from its first step";
    EXPECT_EQ(List()->GetRows().size(), 2u) << "the rows stay until the new result";
}

} // namespace
