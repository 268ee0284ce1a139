// The Brixwold combined-tactics page on the headless host: how each condition is fetched and which
// refresh, the catalogue and its chosen order, a run's combined list (in the first list's order,
// repeats kept, no refresh after 13:35), stream bodies, and the strategy list kept at the service:
// the one-time move of the profile's strategies, saving, deleting, discarding and a failed save.
#include "tests/app/screens/stock/PageFrameFixture.h"

#include "data/DataHubEvents.h"
#include "data/StockListRecords.h"
#include "Plinth/ui/VC_Edit.h"
#include "screens/strategy/BrixConditions.h"
#include "screens/strategy/ConbinePageframeUI.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "shell/TacticsListText.h"
#include "shell/UserProfile.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using brixconditions::Source;

struct SourceCase {
    int id;
    std::string dataCode;
    Source source;
};

class BrixConditionSources : public testing::TestWithParam<SourceCase> { };

TEST_P(BrixConditionSources, TheIdAndTheDataCodeChooseHowStocksAreFetched)
{
    EXPECT_EQ(brixconditions::SourceOf(GetParam().id, GetParam().dataCode), GetParam().source) << GetParam().id << " " << GetParam().dataCode;
}

INSTANTIATE_TEST_SUITE_P(Ranges, BrixConditionSources,
    testing::Values(SourceCase { 6300, "/topic/a", Source::None }, SourceCase { 6301, "/topic/a", Source::Stream },
        SourceCase { 6399, "/topic/a", Source::Stream }, SourceCase { 6601, "/topic/a", Source::None },
        SourceCase { 6602, "/topic/a", Source::Stream }, SourceCase { 6659, "/topic/a", Source::Stream },
        SourceCase { 6743, "/topic/a", Source::Stream }, SourceCase { 6765, "/topic/a", Source::Stream },
        SourceCase { 6503, "BW_O_150", Source::BrixwoldStocks }, SourceCase { 6570, "BW_O_150", Source::None },
        SourceCase { 6572, "BW_O_140", Source::BrixwoldPool }, SourceCase { 6781, "TUKS-10026b", Source::StrategyStocks },
        SourceCase { 6575, "XX_O_1", Source::None }, SourceCase { 6580, "BW_O_118", Source::None },
        SourceCase { 6583, "BW_O_118", Source::BrixwoldStrategy }, SourceCase { 6591, "", Source::Treasure120 },
        SourceCase { 6592, "", Source::LongWarnings }, SourceCase { 6597, "", Source::ShortWarnings },
        SourceCase { 6755, "", Source::Screening }, SourceCase { 6732, "", Source::None }));

TEST(BrixConditions, RefreshesAndScreeningReplies)
{
    for (const auto& [id, refreshes] : { std::pair { 6591, true }, std::pair { 6596, true }, std::pair { 6731, true },
             std::pair { 6763, true }, std::pair { 6745, false }, std::pair { 6592, false }, std::pair { 6503, false } })
        EXPECT_EQ(brixconditions::Refreshes(id), refreshes) << id;
    for (const auto& [event, id] : { std::pair { 267, 6731 }, std::pair { 268, 6751 }, std::pair { 278, 6755 },
             std::pair { 279, 6757 }, std::pair { 266, 0 }, std::pair { 280, 0 } })
        EXPECT_EQ(brixconditions::ScreeningConditionOf(event), id) << event;
}

TEST(BrixConditions, AStreamBodyListsItsStocksThenItsData)
{
    std::string stocks = "unchanged";
    EXPECT_TRUE(brixconditions::StreamStocks(R"({"data":[{"stockNo":"2317"}],"stocks":[{"stockNo":"2330"},{"time":"0930"}]})", stocks));
    EXPECT_EQ(stocks, "2330,2317");
    EXPECT_TRUE(brixconditions::StreamStocks(R"({"stocks":[]})", stocks));
    EXPECT_EQ(stocks, "");
    stocks = "unchanged";
    EXPECT_FALSE(brixconditions::StreamStocks("not json", stocks));
    EXPECT_EQ(stocks, "unchanged");
}

class BrixCombinedPage : public PageFrameFixture {
protected:
    ConbinePageframeUI* OpenPage()
    {
        hub().productType = 1;
        auto* page = OpenFrame<ConbinePageframeUI>();
        Frames(2);
        return page;
    }
    // The service's list as the read reply leaves it, then its message.
    void Serve(const std::string& text, int error = 0)
    {
        if (error == 0) {
            hub().tacticsList.Clear();
            ReadTacticsListText(text, "MyTactics", hub().tacticsList);
        }
        Post(EventBrixwoldTacticsReady, error, 0);
        Frames(1);
    }
    // The "strategy" text of the saves sent, taken out of the log.
    std::vector<std::string> Saved()
    {
        std::vector<std::string> texts;
        for (const auto& request : TakeSent("dataTransNoAes.do")) {
            bool save = false;
            std::string strategy;
            for (int i = 0; i < request->ParamCount(); ++i) {
                std::string name, value;
                request->GetParamAt(i, name, value);
                save = save || value == "BW_O_138";
            }
            // The data parameters go as (name, value, checksum flag).
            for (std::size_t i = 0; i + 2 < request->args.size(); i += 3) {
                if (request->args[i] == "strategy")
                    strategy = request->args[i + 1];
            }
            if (save)
                texts.push_back(strategy);
        }
        return texts;
    }
    void Acknowledge(int error = 0)
    {
        Post(EventBrixwoldTacticsSaved, error, 0);
        Frames(1);
    }
    std::vector<std::string> Uids(const ConbinePageframeUI& page)
    {
        std::vector<std::string> uids;
        for (const StrategyBoard& board : page.GetBoards())
            uids.push_back(board.uid);
        return uids;
    }
    std::vector<std::string> Listed()
    {
        std::vector<std::string> symbols;
        for (const auto& row : List()->GetRows())
            symbols.push_back(row->symbol);
        return symbols;
    }
    void Tick(ConbinePageframeUI& page, int id)
    {
        for (const ConditionCell& cell : page.GetCells()) {
            if (cell.conditionId != id)
                continue;
            page.SelectChooserTab(ControlOf(page, "FuncButton" + std::to_string(cell.kind)));
            const Rect box = page.CellBox(cell);
            page.OnChooserMouseDown((box.left + box.right) / 2, (box.top + box.bottom) / 2);
            page.OnChooserMouseUp((box.left + box.right) / 2, (box.top + box.bottom) / 2);
            return;
        }
        ADD_FAILURE() << "no cell " << id;
    }
    // The Brixwold requests sent in the 70 seconds after a strategy of treasure list 120 and a
    // Brixwold list had its result, the Taiwan clock standing at the minute given.
    size_t RefreshesAt(int hour, int minute)
    {
        if (!RunTreasureStrategy())
            return 99;
        TaiwanClock::Freeze(TaiwanMoment(hour, minute, 30));
        return RefreshesWithin(70);
    }
    // The strategy of treasure list 120 and a Brixwold list run to its result.
    bool RunTreasureStrategy()
    {
        ConbinePageframeUI* page = OpenPage();
        if (!page)
            return false;
        TakeSent("dataTransNoAes.do");
        Serve(R"([{"uid":"1","name":"A","tactics":"6591,6503"}])");
        Frames(1);
        EXPECT_EQ(TakeSent("dataTransNoAes.do").size(), 1u) << "treasure 120";
        Post(EventBrixwoldTreasure120Ready, 0, 0, PageTag());
        Frames(2);
        Reply(6503, "2330");
        TakeSent("dataTransNoAes.do");
        return true;
    }
    // The Brixwold requests sent in the seconds given.
    size_t RefreshesWithin(int seconds)
    {
        Frames(seconds, 1000);
        return TakeSent("dataTransNoAes.do").size();
    }
    // A Brixwold stock list reply for the condition.
    void Reply(int conditionId, const std::string& stocks)
    {
        Post(EventBrixwoldStocksReady, 0, conditionId, PageTag(), stocks);
        Frames(2);
    }
};

TEST_F(BrixCombinedPage, TheCatalogueKeepsItsOrderWhateverTheOrderOfTheTicks)
{
    ConbinePageframeUI* page = OpenPage();
    ASSERT_NE(page, nullptr);
    ASSERT_GE(page->GetCells().size(), 6u);
    EXPECT_EQ(page->GetCells().front().conditionId, 6591);
    EXPECT_EQ(page->GetIdMap().at("6503"), "6503");
    page->OnNewClicked();
    Tick(*page, 6572);
    Tick(*page, 6303);
    Tick(*page, 6503);
    std::vector<int> chosen;
    for (const SelectedCondition& condition : page->GetSelected())
        chosen.push_back(condition.conditionId);
    EXPECT_EQ(chosen, (std::vector<int> { 6303, 6503, 6572 }));
    EXPECT_EQ(page->SelectedCodesText(), "6303,6503,6572");
}

TEST_F(BrixCombinedPage, ARunKeepsTheFirstListsOrderAndItsRepeats)
{
    ConbinePageframeUI* page = OpenPage();
    ASSERT_NE(page, nullptr);
    Serve(R"([{"uid":"1","name":"A","tactics":"6503,6506"},{"uid":"2","name":"B","tactics":"6503,6506,6572"}])");
    ASSERT_EQ(page->GetBoards().size(), 2u);
    Frames(1);
    Reply(6503, "2330,2317,2454,2330");
    Reply(6506, "2454,2330");
    EXPECT_EQ(page->GetRun().Combined(), (std::vector<std::string> { "2330", "2454", "2330" }));
    EXPECT_EQ(Listed().front(), "2330");

    // A third list filters what the first two left; a late reply of a condition no longer run
    // changes nothing.
    page->StartStrategy(page->GetBoards().at(1).conditions);
    Frames(1);
    Reply(6503, "2330,2317,2454");
    Reply(6506, "2454,2330,2317");
    Post(EventBrixwoldStocksReady, 0, 6572, PageTag(), "2317");
    Frames(2);
    EXPECT_EQ(Listed(), (std::vector<std::string> { "2317" }));
    Reply(6781, "2330");
    EXPECT_EQ(Listed(), (std::vector<std::string> { "2317" }));
}

TEST_F(BrixCombinedPage, AStoredStrategyOfOneConditionShowsThatConditionsStocks)
{
    ConbinePageframeUI* page = OpenPage();
    ASSERT_NE(page, nullptr);
    // A code the catalogue lacks gives no condition, and stays in the text saved.
    Serve(R"([{"uid":"1","name":"A","tactics":"6503,99"}])");
    ASSERT_EQ(page->GetBoards().size(), 1u);
    EXPECT_EQ(page->GetBoards().front().conditions.size(), 1u);
    Frames(1);
    Reply(6503, "2330,2317");
    EXPECT_EQ(Listed(), (std::vector<std::string> { "2330", "2317" }));
    page->OnConfirmClicked();
    EXPECT_EQ(Saved(), (std::vector<std::string> { R"([{"uid":"1","name":"A","tactics":"6503,99"}])" }));
}

TEST_F(BrixCombinedPage, ATreasureListIsAskedAgainAMinuteAfterItsResultUntil1335)
{
    EXPECT_EQ(RefreshesAt(13, 34), 1u);
}

TEST_F(BrixCombinedPage, NoRefreshFrom1336)
{
    EXPECT_EQ(RefreshesAt(13, 36), 0u);
}

// A result that came before the open keeps its refresh waiting for the session: asked again
// once the session runs, not left as the pre-open list for the day.
TEST_F(BrixCombinedPage, AResultBeforeTheOpenIsAskedAgainOnceTheSessionRuns)
{
    TaiwanClock::Freeze(TaiwanMoment(8, 50));
    ASSERT_TRUE(RunTreasureStrategy());
    EXPECT_EQ(RefreshesWithin(70), 0u) << "the pre-open minutes ask nothing";
    TaiwanClock::Freeze(TaiwanMoment(9, 0, 30));
    EXPECT_EQ(RefreshesWithin(70), 1u) << "asked again in the session";
}

// A market-data list refused with 401, or not sent for want of the token, goes again once the new
// token comes, and the run ends.
TEST_F(BrixCombinedPage, AStepRefusedForItsTokenGoesAgainWithTheNewTokenAndTheRunEnds)
{
    ConbinePageframeUI* page = OpenPage();
    ASSERT_NE(page, nullptr);
    TakeSent("");
    Serve(R"([{"uid":"1","name":"A","tactics":"6731,6503"}])");
    const auto tokenComes = [&] {
        EXPECT_TRUE(hub().authInFlight.Get()) << "the token is renewed";
        hub().marketDataToken.Set("renewed");
        Post(EventAuthTokenReady, 0, 0);
        Frames(2);
    };
    const auto runEnds = [&] {
        ASSERT_EQ(TakeSent("sectorMoneyFlowLong").size(), 1u) << "asked again with the new token";
        Post(267, 0, 0, PageTag());
        Frames(2);
        Reply(6503, "2330");
        EXPECT_TRUE(page->GetRun().Finished());
    };
    Frames(1);
    ASSERT_EQ(TakeSent("sectorMoneyFlowLong").size(), 1u);
    Post(267, 401, 0, PageTag());
    Frames(1);
    tokenComes();
    runEnds();

    // Not sent at all for want of a token: the same.
    hub().marketDataToken.Set("");
    page->StartStrategy(page->GetBoards().front().conditions);
    Frames(1);
    EXPECT_TRUE(TakeSent("sectorMoneyFlowLong").empty());
    tokenComes();
    runEnds();
}

// A refreshed list combined again keeps the stock the trader picked in the result; a refresh
// refused keeps the list and is asked again a minute on.
TEST_F(BrixCombinedPage, ARefreshKeepsThePickedStockAndARefusedOneIsAskedAgainAMinuteOn)
{
    TaiwanClock::Freeze(TaiwanMoment(10, 30));
    for (const char* code : { "2330", "2317", "2303" }) {
        auto* stock = new GameCenter::TreasureStock;
        stock->symbol = code;
        hub().treasureStockLists[0].PushBack(stock);
    }
    ConbinePageframeUI* page = OpenPage();
    ASSERT_NE(page, nullptr);
    Serve(R"([{"uid":"1","name":"A","tactics":"6591,6503"}])");
    Frames(1);
    Post(EventBrixwoldTreasure120Ready, 0, 0, PageTag());
    Frames(2);
    Reply(6503, "2330,2317,2303");
    ASSERT_EQ(Listed(), (std::vector<std::string> { "2330", "2317", "2303" }));
    ASSERT_EQ(page->GetCurrentSymbol(), "2330");
    List()->SelectSymbol("2317");
    Frames(2);
    ASSERT_EQ(page->GetCurrentSymbol(), "2317");
    TakeSent("dataTransNoAes.do");

    List()->GetRows().back()->signalTexts.push_back("kept");
    ASSERT_EQ(RefreshesWithin(70), 1u);
    Post(EventBrixwoldTreasure120Ready, 0, 0, PageTag());
    Frames(2);
    EXPECT_EQ(Listed(), (std::vector<std::string> { "2330", "2317", "2303" }));
    EXPECT_EQ(page->GetCurrentSymbol(), "2317") << "the pick stays";
    EXPECT_EQ(List()->GetRows().back()->signalTexts, (std::vector<std::string> { "kept" })) << "the same stocks leave the rows be";
    // Another list keeps the pick while it lists it.
    hub().treasureStockLists[0].Clear();
    for (const char* code : { "2303", "2317" }) {
        auto* stock = new GameCenter::TreasureStock;
        stock->symbol = code;
        hub().treasureStockLists[0].PushBack(stock);
    }
    ASSERT_EQ(RefreshesWithin(70), 1u);
    Post(EventBrixwoldTreasure120Ready, 0, 0, PageTag());
    Frames(2);
    EXPECT_EQ(Listed(), (std::vector<std::string> { "2303", "2317" }));
    EXPECT_EQ(page->GetCurrentSymbol(), "2317");

    ASSERT_EQ(RefreshesWithin(70), 1u);
    Post(EventBrixwoldTreasure120Ready, 500, 0, PageTag());
    Frames(2);
    Confirm();
    EXPECT_EQ(Listed(), (std::vector<std::string> { "2303", "2317" }));
    EXPECT_EQ(RefreshesWithin(70), 1u) << "the refused refresh asked again";
}

TEST_F(BrixCombinedPage, AnEmptyServiceListTakesTheProfilesStrategiesOnce)
{
    auto add = [this](const std::string& uid, const std::string& name, const std::string& tactics) {
        auto* record = new TacticsRecord;
        record->uid = uid;
        record->name = name;
        record->tactics = tactics;
        profile->MyTactics.PushBack(record);
    };
    add("11", "Two pools", "1 6572 2 6575");
    add("12", "Trust", "0 6506 7 9999 3 6303");
    add("13", "Broken", "1 6572 2");
    ConbinePageframeUI* page = OpenPage();
    ASSERT_NE(page, nullptr);
    TakeSent("dataTransNoAes.do");
    Serve("[]");
    const std::vector<std::string> saved = Saved();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved.front(), R"([{"uid":"11","name":"Two pools","tactics":"6572,6575"},{"uid":"12","name":"Trust","tactics":"6506,6303"}])");
    EXPECT_EQ(hub().tacticsList.Count(), 2) << "held before the acknowledgement";
    Acknowledge();
    EXPECT_EQ(Uids(*page), (std::vector<std::string> { "11", "12" }));
    EXPECT_TRUE(page->GetBoards().front().selected);
    profile->MyTactics.Clear();
}

TEST_F(BrixCombinedPage, NothingAnywhereShowsTheEmptyState)
{
    ConbinePageframeUI* page = OpenPage();
    ASSERT_NE(page, nullptr);
    Serve("[]");
    EXPECT_TRUE(page->GetBoards().empty());
    EXPECT_TRUE(ControlOf(*page, "NoDataPanel")->IsVisible());
    EXPECT_TRUE(ControlOf(*page, "NoDataLabel")->IsVisible());
    EXPECT_TRUE(Saved().empty());
}

TEST_F(BrixCombinedPage, DeletingEveryBoardSavesAnEmptyList)
{
    ConbinePageframeUI* page = OpenPage();
    ASSERT_NE(page, nullptr);
    Serve(R"([{"uid":"1","name":"A","tactics":"6503,6506"},{"uid":"2","name":"B","tactics":"6572,6575"}])");
    page->OpenGroupEditor();
    ASSERT_TRUE(page->IsEditMode());
    auto* del = ControlOf(*page, "DelPanel");
    auto* panel = ControlOf(*page, "ConditionListPanel");
    for (int i = 0; i < 2; ++i) {
        const auto live = std::find_if(page->GetBoards().begin(), page->GetBoards().end(), [](const StrategyBoard& b) { return !b.deleted; });
        ASSERT_NE(live, page->GetBoards().end());
        const StrategyBoard& board = *live;
        const int x = del->GetLeft() - panel->GetLeft() + del->GetWidth() / 2;
        const int y = page->BoardTop(board) + del->GetTop() - panel->GetTop() + del->GetHeight() / 2;
        page->OnBoardsMouseDown(x, y);
        page->OnBoardsMouseUp(x, y);
    }
    page->OnConfirmClicked();
    EXPECT_EQ(Saved(), (std::vector<std::string> { "[]" }));
    EXPECT_EQ(hub().tacticsList.Count(), 2) << "the service's answer first";
    Acknowledge();
    EXPECT_EQ(hub().tacticsList.Count(), 0);
    EXPECT_TRUE(page->GetBoards().empty());
    EXPECT_TRUE(ControlOf(*page, "NoDataPanel")->IsVisible());
}

// The order boards are dragged into is kept through the edits accepted after the drag (the boards
// are rebuilt from the records then), and it is the order saved.
TEST_F(BrixCombinedPage, ADraggedOrderOutlastsTheEditsAcceptedAfterItAndIsTheOrderSaved)
{
    ConbinePageframeUI* page = OpenPage();
    ASSERT_NE(page, nullptr);
    Serve(R"([{"uid":"1","name":"A","tactics":"6503,6506"},{"uid":"2","name":"B","tactics":"6572,6575"},)"
          R"({"uid":"3","name":"C","tactics":"6503,6572"}])");
    page->OpenGroupEditor();
    ASSERT_TRUE(page->IsEditMode());
    // Board A held past the delay and dropped at the bottom of C.
    const StrategyBoard& first = page->GetBoards().front();
    const StrategyBoard& last = page->GetBoards().back();
    const int x = 100;
    const int dropY = page->BoardTop(last) + last.height - 2;
    page->OnBoardsMouseDown(x, page->BoardTop(first) + first.height / 2);
    Frames(30);
    page->OnBoardsMouseMove(x, dropY);
    page->OnBoardsMouseUp(x, dropY);
    ASSERT_EQ(Uids(*page), (std::vector<std::string> { "2", "3", "1" }));

    // B renamed in the editor, then a new strategy: the dragged order stays, the new one last.
    page->OpenEditor(page->GetBoards().front());
    ControlOf<VC_Edit>(*page, "NameEdit")->SetText("B2");
    page->OnOkClicked();
    EXPECT_EQ(Uids(*page), (std::vector<std::string> { "2", "3", "1" }));
    EXPECT_EQ(page->GetBoards().front().name, "B2");
    page->OnNewClicked();
    ControlOf<VC_Edit>(*page, "NameEdit")->SetText("D");
    Tick(*page, 6503);
    Tick(*page, 6575);
    page->OnOkClicked();
    ASSERT_EQ(page->GetBoards().size(), 4u);
    EXPECT_EQ(page->GetBoards().back().name, "D");
    const std::string fresh = page->GetBoards().back().uid;
    EXPECT_EQ(Uids(*page), (std::vector<std::string> { "2", "3", "1", fresh }));

    page->OnConfirmClicked();
    EXPECT_EQ(Saved(), (std::vector<std::string> { R"([{"uid":"2","name":"B2","tactics":"6572,6575"},)"
                                                   R"({"uid":"3","name":"C","tactics":"6503,6572"},)"
                                                   R"({"uid":"1","name":"A","tactics":"6503,6506"},)"
                                                   R"({"uid":")" + fresh + R"(","name":"D","tactics":"6503,6575"}])" }));
    // The service has it: the boards rebuilt from the committed records stand in the same order,
    // and the list read on the next show is in that order too.
    Acknowledge();
    EXPECT_FALSE(page->IsEditMode());
    EXPECT_EQ(Uids(*page), (std::vector<std::string> { "2", "3", "1", fresh }));
    std::vector<std::string> recordOrder;
    for (int i = 0; i < hub().tacticsList.Count(); ++i)
        recordOrder.push_back(std::string(hub().tacticsList.At(static_cast<std::size_t>(i))->KeyText()));
    EXPECT_EQ(recordOrder, (std::vector<std::string> { "2", "3", "1", fresh }));
}

TEST_F(BrixCombinedPage, LeavingEditModeDropsANewStrategyAndAFailedSaveKeepsTheEdits)
{
    ConbinePageframeUI* page = OpenPage();
    ASSERT_NE(page, nullptr);
    Serve(R"([{"uid":"1","name":"A","tactics":"6503,6506"}])");
    page->OpenGroupEditor();
    page->OnNewClicked();
    ControlOf<VC_Edit>(*page, "NameEdit")->SetText("Fresh");
    Tick(*page, 6503);
    Tick(*page, 6572);
    page->OnOkClicked();
    ASSERT_EQ(page->GetBoards().size(), 2u);
    // The new board opened again and accepted: found by the uid it shows.
    const std::string uid = page->GetBoards().back().uid;
    page->OpenEditor(page->GetBoards().back());
    ControlOf<VC_Edit>(*page, "NameEdit")->SetText("Fresher");
    page->OnOkClicked();
    ASSERT_EQ(page->GetBoards().size(), 2u);
    EXPECT_EQ(page->GetBoards().back().name, "Fresher");
    EXPECT_EQ(page->GetBoards().back().uid, uid);

    page->OpenGroupEditor();
    EXPECT_FALSE(page->IsEditMode());
    EXPECT_EQ(Uids(*page), (std::vector<std::string> { "1" }));
    EXPECT_EQ(hub().tacticsList.Count(), 1);

    // An edit, then a save the service refuses: the edit stays pending.
    page->OpenGroupEditor();
    page->OpenEditor(page->GetBoards().front());
    ControlOf<VC_Edit>(*page, "NameEdit")->SetText("Renamed");
    page->OnOkClicked();
    page->OnConfirmClicked();
    ASSERT_EQ(Saved(), (std::vector<std::string> { R"([{"uid":"1","name":"Renamed","tactics":"6503,6506"}])" }));
    Acknowledge(9050);
    Confirm();
    RefPtr<TacticsRecord> record = hub().tacticsList.At(0);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->pendingName, "Renamed");
    EXPECT_EQ(record->name, "A");
    // Accepted: committed.
    page->OnConfirmClicked();
    Saved();
    Acknowledge();
    EXPECT_EQ(record->name, "Renamed");
    EXPECT_TRUE(record->pendingUid.empty());
    EXPECT_EQ(page->GetBoards().front().name, "Renamed");
}

TEST_F(BrixCombinedPage, TheDailyResetForgetsTheRememberedGroupIndexAndReachesTheBaseOnlyWhileShown)
{
    ConbinePageframeUI* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetRememberedGroupIndex(), -1) << "none remembered at first";

    page->SetRememberedGroupIndex(2);
    page->ticksPending = true;
    Post(EventDailyReset);
    Frames(1);
    EXPECT_EQ(page->GetRememberedGroupIndex(), -1);
    EXPECT_FALSE(page->ticksPending) << "the base's reset ran too";

    // Hidden, the page and its base hear nothing.
    page->SetRememberedGroupIndex(2);
    page->ticksPending = true;
    page->SetVisible(false);
    Post(EventDailyReset);
    Frames(1);
    EXPECT_EQ(page->GetRememberedGroupIndex(), 2);
    EXPECT_TRUE(page->ticksPending);
}

} // namespace

// A refused read of the strategy list is asked again at the refusals' pace while the page shows,
// the first refusal told and the ones after it not, until the list comes.
TEST_F(BrixCombinedPage, ARefusedListReadIsAskedAgainUntilItComes)
{
    ConbinePageframeUI* page = OpenPage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(TakeSent("dataTransNoAes.do").size(), 1u) << "read on the show";
    Serve({}, 500);
    EXPECT_FALSE(Shown().text.empty()) << "the first refusal told";
    Confirm();
    EXPECT_EQ(RefreshesWithin(1), 1u) << "asked again a second later";
    Serve({}, 500);
    EXPECT_TRUE(Shown().text.empty()) << "the refusals after it are not told";
    EXPECT_EQ(RefreshesWithin(1), 0u);
    EXPECT_EQ(RefreshesWithin(1), 1u) << "then two seconds later";
    Serve(R"([{"uid":"1","name":"A","tactics":"6503,6506"}])");
    EXPECT_EQ(page->GetBoards().size(), 1u);
    Frames(2);
    TakeSent("");
    EXPECT_EQ(RefreshesWithin(40), 0u) << "nothing more once it came (the run's step awaits its reply)";
}
