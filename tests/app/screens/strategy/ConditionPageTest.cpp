// The condition page on the headless host: the groups read from the string table (counts that are
// missing, 0 or negative, names beginning with a comma), the source each condition asks, the
// requests of the groups, and the signal lists loaded into the stock list.
#include "tests/app/screens/stock/PageFrameFixture.h"
#include "tests/app/screens/strategy/StripTaps.h"

#include "data/DataHubEvents.h"
#include "data/StockListRecords.h"
#include "screens/strategy/ConditionTable.h"
#include "screens/strategy/ConditionTavPageframeUI.h"
#include "shell/PresetDB.h"
#include "shell/StringPreset.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

class ConditionPage : public PageFrameFixture {
protected:
    ConditionTavPageframeUI* OpenPage()
    {
        hub().productType = 2;
        auto* page = OpenFrame<ConditionTavPageframeUI>();
        Frames(4);
        return page;
    }
    std::vector<std::string> Names(const ViewPageframeUI& page)
    {
        std::vector<std::string> names;
        for (const auto& item : page.GetGroupItems())
            names.push_back(item->displayName);
        return names;
    }
    // Replaces the string table's texts of these ids (the others stay).
    void SetTexts(const std::vector<std::pair<int, std::string>>& texts)
    {
        const auto path = std::filesystem::temp_directory_path() / ("quorvex-conditions-" + std::to_string(getpid()) + ".txt");
        std::string table = "ID\tType\tText\tTextTC\tTextSC\n";
        for (const auto& [id, text] : texts)
            table += std::to_string(id) + "\t104\t" + text + "\t" + text + "\t" + text + "\n";
        std::ofstream(path, std::ios::binary) << table;
        ASSERT_TRUE(GetStringTable().Load(path.string(), true));
        std::filesystem::remove(path);
    }
};

TEST_F(ConditionPage, TheFirstTableListsItsGroupsAndTheFirstOneIsAskedFor)
{
    ConditionTavPageframeUI* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetType(), 0);
    EXPECT_EQ(page->GetMode(), 0);
    ASSERT_EQ(page->GetGroupItems().size(), 7u);
    EXPECT_EQ(page->GetGroupItems()[0]->displayName, "主力買超");
    const auto flows = TakeSent("api/realtime/moneyFlowRanking");
    ASSERT_EQ(flows.size(), 1u);
    EXPECT_EQ(flows[0]->args.at(0), GetString(41004));
    // Each entry is measured by its own name: six characters take more room than five.
    EXPECT_EQ(page->GetGroupItems()[2]->displayName.size(), 15u);
    EXPECT_EQ(page->GetGroupItems()[3]->displayName.size(), 18u);
    EXPECT_GT(page->GetGroupItems()[3]->stripWidth, page->GetGroupItems()[2]->stripWidth);
}

// A list the market-data service refused for want of a token is asked for again once the new token
// comes, instead of the list staying empty; another token asks nothing more.
TEST_F(ConditionPage, TheNewTokenAsksAgainForARefusedList)
{
    ConditionTavPageframeUI* page = OpenPage();
    ASSERT_NE(page, nullptr);
    const auto flows = TakeSent("api/realtime/moneyFlowRanking");
    ASSERT_EQ(flows.size(), 1u);
    connection.Answer(*flows[0], "", 401);
    Frames(4);
    EXPECT_TRUE(TakeSent("api/realtime/moneyFlowRanking").empty());
    hub().marketDataToken.Set("token");
    Post(EventAuthTokenReady, 0);
    Frames(4);
    const auto again = TakeSent("api/realtime/moneyFlowRanking");
    ASSERT_EQ(again.size(), 1u) << "asked again with the new token";
    EXPECT_EQ(again[0]->args.at(0), GetString(41004));
    connection.Answer(*again[0], R"({"data":[]})");
    Frames(4);
    Post(EventAuthTokenReady, 0);
    Frames(4);
    EXPECT_TRUE(TakeSent("api/realtime/moneyFlowRanking").empty()) << "once";
}

TEST_F(ConditionPage, BothFirstGroupsAskTheMoneyFlowRankingWithTheirOwnCodes)
{
    ConditionTavPageframeUI* page = OpenPage();
    ASSERT_NE(page, nullptr);
    SetTexts({ { 41054, "2412,1301" } });
    connection.sent.clear();
    page->OnFuncButton(ControlOf(*page, "FuncButton1"));
    EXPECT_EQ(page->GetMode(), 1);
    const auto flows = TakeSent("api/realtime/moneyFlowRanking");
    ASSERT_EQ(flows.size(), 1u);
    EXPECT_EQ(flows[0]->args.at(0), "2412,1301");
}

TEST_F(ConditionPage, ATableWithoutAUsableCountGivesAnEmptyStripAndAsksNothing)
{
    ConditionTavPageframeUI* page = OpenPage();
    ASSERT_NE(page, nullptr);
    for (const std::string count : { "0", "-2", "none" }) {
        SetTexts({ { 42002, count } });
        page->OnTypeButton(ControlOf(*page, "TypeButton0"));
        connection.sent.clear();
        page->OnTypeButton(ControlOf(*page, "TypeButton1"));
        EXPECT_TRUE(page->GetGroupItems().empty()) << count;
        EXPECT_TRUE(connection.sent.empty()) << count;
        EXPECT_EQ(page->Strip().ScrollRange(), 0) << count;
    }
    // A missing count text: no text at all.
    GetStringTable().Remove(GetStringTable().FindById(42002));
    page->OnFuncButton(ControlOf(*page, "FuncButton0"));
    EXPECT_TRUE(page->GetGroupItems().empty());
}

TEST_F(ConditionPage, NamesAreTheFirstPieceAndTheParameterGoesWithTheScreening)
{
    ConditionTavPageframeUI* page = OpenPage();
    ASSERT_NE(page, nullptr);
    SetTexts({ { 42002, "3 groups" }, { 42003, ",Trusts,21" }, { 42004, "TUKS-1" }, { 42005, "7 days" }, { 42006, "" },
        { 42007, "TUKS-2" }, { 42008, "x" }, { 42009, "Dealers,23" }, { 42010, "TUKS-3" }, { 42011, "2" } });
    connection.sent.clear();
    page->OnTypeButton(ControlOf(*page, "TypeButton1"));
    EXPECT_EQ(Names(*page), (std::vector<std::string> { "Trusts", "", "Dealers" }));
    const auto asked = TakeSent("/api/strategy/TUKS-1");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]->args.at(0), "B");
    EXPECT_EQ(static_cast<StrategyGroupItem*>(page->GetGroupItems()[0].get())->extra, 7);

    // Type 2 hides the mode buttons but its screening groups still send the last chosen side.
    page->OnFuncButton(ControlOf(*page, "FuncButton1"));
    connection.sent.clear();
    page->OnTypeButton(ControlOf(*page, "TypeButton2"));
    EXPECT_FALSE(ControlOf(*page, "FuncButton0")->IsVisible());
    const auto common = TakeSent("/api/strategy/" + GetString(43004));
    ASSERT_EQ(common.size(), 1u);
    EXPECT_EQ(common[0]->args.at(0), "S");
}

struct SourceCase {
    int codeTextId;
    const char* code;
    ConditionSource source;
};

class ConditionSources : public ::testing::TestWithParam<SourceCase> { };

TEST_P(ConditionSources, EachConditionAsksItsSource)
{
    const SourceCase& c = GetParam();
    EXPECT_EQ(conditiontable::SourceOf(c.codeTextId, c.code), c.source) << c.codeTextId << " " << c.code;
}

INSTANTIATE_TEST_SUITE_P(Table, ConditionSources,
    ::testing::Values(SourceCase { 41004, "2330,2317", ConditionSource::MoneyFlowRanking },
        SourceCase { 41054, "1301", ConditionSource::MoneyFlowRanking },
        SourceCase { 41003, "", ConditionSource::MoneyFlowRanking },
        SourceCase { 41007, "x", ConditionSource::TechLong },
        SourceCase { 41010, "x", ConditionSource::TurnoverRanking },
        SourceCase { 41013, "x", ConditionSource::TaiexLong },
        SourceCase { 41057, "x", ConditionSource::TaiexShort },
        SourceCase { 41016, "902", ConditionSource::StrategyHistory },
        SourceCase { 41019, "1011", ConditionSource::CowbearType },
        SourceCase { 41019, "207", ConditionSource::None },
        SourceCase { 41022, "906", ConditionSource::LongShortList },
        SourceCase { 41025, "TUKS-10032b", ConditionSource::None },
        SourceCase { 42004, "TUKS-10032b", ConditionSource::StrategyStocks },
        SourceCase { 42004, "TUK", ConditionSource::None },
        SourceCase { 43007, "TUKS", ConditionSource::StrategyStocks },
        SourceCase { 43010, "InSplit", ConditionSource::Flagged }));

TEST_F(ConditionPage, SignalListsAndMatchedHistoryFillTheStockListInTheirOrder)
{
    ConditionTavPageframeUI* page = OpenPage();
    ASSERT_NE(page, nullptr);
    hub().symbolQueues.Update([](auto& queues) { queues[GameCenter::TaiexLongQueue] = { "2317", "2330" }; });
    Post(EventTaiexLongReady, 0, 0, PageTag());
    Frames(1);
    std::vector<std::string> listed;
    for (const auto& row : List()->GetRows())
        listed.push_back(row->symbol);
    EXPECT_EQ(listed, (std::vector<std::string> { "2317", "2330" }));

    hub().signalHistoryList.Clear();
    for (const auto& [symbol, matched] : { std::pair { "2330", true }, std::pair { "2317", false }, std::pair { "2303", true } }) {
        auto* row = new GameCenter::StrategyHistory;
        row->key = std::string("202503120930") + symbol;
        row->symbol = symbol;
        row->current_match = matched;
        hub().signalHistoryList.PushBack(row);
    }
    Post(EventTavLongShortListReady, 0, 0, PageTag());
    Frames(1);
    listed.clear();
    for (const auto& row : List()->GetRows())
        listed.push_back(row->symbol);
    EXPECT_EQ(listed.size(), 2u);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "2317"), 0);
}

TEST_F(ConditionPage, AReplyWhileHiddenIsDropped)
{
    ConditionTavPageframeUI* page = OpenPage();
    ASSERT_NE(page, nullptr);
    page->SetVisible(false);
    bool handled = false;
    hub().symbolQueues.Update([](auto& queues) { queues[GameCenter::TaiexLongQueue] = { "2317" }; });
    UiMessage message { EventTaiexLongReady, 0, 0, nullptr, PageTag() };
    static_cast<UI*>(page)->OnEvent(message, handled);
    EXPECT_FALSE(handled);
}

// A list the hub could not ask for (its service's token not there yet, as while the hub renews a
// dropped one) goes once the token comes, instead of the list staying on its loading notice.
TEST_F(ConditionPage, AListTheHubCouldNotAskForGoesOnceItsTokenComes)
{
    ConditionTavPageframeUI* page = OpenPage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(TakeSent("api/realtime/moneyFlowRanking").size(), 1u);
    hub().marketDataToken.Set({});
    page->OnRefreshButton();
    Frames(4);
    EXPECT_TRUE(TakeSent("api/realtime/moneyFlowRanking").empty());
    hub().marketDataToken.Set("token");
    Post(EventAuthTokenReady, 0);
    Frames(4);
    const auto flows = TakeSent("api/realtime/moneyFlowRanking");
    ASSERT_EQ(flows.size(), 1u) << "asked with the token";
    EXPECT_EQ(flows[0]->args.at(0), GetString(41004));

    // The same for the product's strategy service.
    hub().tavToken.Set({});
    striptest::TapInSight(page->Strip(), *striptest::Item(*page, 4));
    Frames(4);
    EXPECT_TRUE(TakeSent("historyToday").empty());
    hub().tavToken.Set("tav-token");
    Post(EventTavTokenReady, 0);
    Frames(4);
    EXPECT_EQ(TakeSent("historyToday/901").size(), 1u) << "asked with the token";
}

// A new strategy token that another screen asked for (the stock's own strategy signals, say)
// leaves the list the trader works in and the stock open from it; the page asks nothing again.
TEST_F(ConditionPage, AnotherScreensNewTokenLeavesTheListAndItsPick)
{
    ConditionTavPageframeUI* page = OpenPage();
    ASSERT_NE(page, nullptr);
    Post(EventMoneyFlowRankingReady, 0, 0, PageTag(), "2330,2317");
    Frames(4);
    ASSERT_EQ(List()->GetRows().size(), 2u);
    const std::string opened = List()->GetCurrentSymbol();
    ASSERT_FALSE(opened.empty());
    connection.sent.clear();
    for (int event : { EventTavTokenReady, EventAuthTokenReady }) {
        Post(event, 0);
        Frames(4);
    }
    EXPECT_TRUE(TakeSent("api/realtime/moneyFlowRanking").empty());
    EXPECT_EQ(List()->GetRows().size(), 2u);
    EXPECT_EQ(List()->GetCurrentSymbol(), opened);
}

// Kept into the next market day, the page asks its group again: its list is of the day before.
TEST_F(ConditionPage, TheDailyResetAsksTheGroupAgain)
{
    ConditionTavPageframeUI* page = OpenPage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(TakeSent("api/realtime/moneyFlowRanking").size(), 1u);
    Post(EventMoneyFlowRankingReady, 0, 0, PageTag(), "2330,2317");
    Frames(4);
    Post(EventDailyReset);
    Frames(4);
    const auto flows = TakeSent("api/realtime/moneyFlowRanking");
    ASSERT_EQ(flows.size(), 1u) << "asked again";
    EXPECT_EQ(flows[0]->args.at(0), GetString(41004));
}

} // namespace
