// The Brixwold strategy page on the headless host: which request each group's code text asks, the
// groups of each category and mode, the flag categories that hide the strip and list the stock
// table's flagged stocks, a group's buttons from its flags text, and a live group refilled by the
// messages of its own subscription only.
#include "tests/app/screens/stock/PageFrameFixture.h"
#include "tests/app/screens/strategy/StripTaps.h"

#include "data/StockPreset.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "Plinth/ui/VC_Listbox.h"
#include "screens/strategy/PowerBrixPageframeUI.h"
#include "shell/PresetDB.h"
#include "shell/StringPreset.h"
#include "stream/BrixwoldStomp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace {

using Kind = PowerBrixPageframeUI::GroupKind;

// One row of the table below. The id and the code stand together because neither settles the kind
// alone: 6575 gives three different kinds with three codes, and BW_O_140 gives the pool for 6575
// but plain stocks for 6690.
struct KindCase {
    int textId;
    std::string code;
    Kind kind;
};

class GroupKinds : public testing::TestWithParam<KindCase> { };

TEST_P(GroupKinds, TheCodeTextIdAndPrefixChooseTheRequest)
{
    // KindOf is called on the class without a page, so these cases need no host frame or service.
    // The id and code are streamed on failure because the parameter's index alone would not tell
    // which row broke.
    EXPECT_EQ(PowerBrixPageframeUI::KindOf(GetParam().textId, GetParam().code), GetParam().kind)
        << GetParam().textId << " " << GetParam().code;
}

// The rows sit on both sides of the range edges: with a topic code 6301 to 6399 and 6601 to 6649
// are live, while 6300, 6400, 6600 and 6650 are not. An empty code is still accepted at 6589 and
// gives nothing at 6590, so a changed bound fails on a row of its own.
INSTANTIATE_TEST_SUITE_P(Ranges, GroupKinds,
    testing::Values(KindCase { 6300, "/topic/a", Kind::None }, KindCase { 6301, "/topic/a", Kind::Live },
        KindCase { 6399, "/topic/a", Kind::Live }, KindCase { 6400, "/topic/a", Kind::None },
        KindCase { 6600, "/topic/a", Kind::None }, KindCase { 6601, "/topic/a", Kind::Live },
        KindCase { 6649, "/topic/a", Kind::Live }, KindCase { 6650, "/topic/a", Kind::None },
        KindCase { 6504, "BW_O_150", Kind::BrixwoldStocks }, KindCase { 6570, "BW_O_150", Kind::None },
        KindCase { 6575, "BW_O_140", Kind::BrixwoldPool }, KindCase { 6690, "BW_O_140", Kind::BrixwoldStocks },
        KindCase { 6575, "TUKS-10026b", Kind::StrategyStocks }, KindCase { 6782, "TUKS-10026b", Kind::StrategyStocks },
        KindCase { 6575, "XX_O_1", Kind::None }, KindCase { 6581, "BW_O_118", Kind::BrixwoldStrategy },
        KindCase { 6589, "", Kind::BrixwoldStrategy }, KindCase { 6590, "", Kind::None }));

// Opens the page anew for each test and undoes in TearDown what the tests leave in state that
// outlives the page: the flags in the stock table and the stored stream messages.
class BrixStrategyPage : public PageFrameFixture {
protected:
    PowerBrixPageframeUI* OpenPage()
    {
        // Set before the frame opens, so the page already finds the product type while it builds
        // its first groups.
        hub().productType = 1;
        auto* page = OpenFrame<PowerBrixPageframeUI>();
        Frames(10);
        return page;
    }
    static std::vector<std::string> Codes(const ViewPageframeUI& page) { return striptest::Codes(page); }
    static StrategyGroupItem* Item(const ViewPageframeUI& page, std::size_t index) { return striptest::Item(page, index); }
    static void Tap(PowerBrixPageframeUI& page, const StrategyGroupItem& item) { striptest::TapInSight(page.Strip(), item); }
    // Sets the row first and then calls the page's handler directly, since the handler takes the
    // category from the list's row. Picking the row that is already current goes through the same
    // path.
    void PickCategory(PowerBrixPageframeUI& page, int row)
    {
        auto* list = ControlOf<VC_Listbox>(page, "GroupListBox");
        list->SetRowIndex(row);
        page.OnGroupPicked();
    }
    // Counts the parameters whose value equals the id, whatever their name. It leaves the log as
    // it is, unlike TakeSent, so a count covers everything sent since the log was last cleared,
    // the requests made on opening included.
    int DataTrans(const std::string& txid)
    {
        int count = 0;
        for (const auto& request : connection.sent) {
            if (!request || request->url.find("dataTransNoAes.do") == std::string::npos)
                continue;
            for (int i = 0; i < request->ParamCount(); ++i) {
                std::string name, value;
                request->GetParamAt(i, name, value);
                count += value == txid ? 1 : 0;
            }
        }
        return count;
    }
    std::vector<std::string> ListedSymbols()
    {
        std::vector<std::string> symbols;
        for (const auto& row : List()->GetRows())
            symbols.push_back(row->symbol);
        return symbols;
    }
    // Sets a flag of a stock of the shipped table (none has one) until the test ends.
    void Flag(const std::string& symbol, int32_t StockPreset::*flag)
    {
        // The cast gives null for a symbol the table lacks. The assertion then leaves only this
        // helper, not the calling test, and nothing is recorded for TearDown.
        auto* stock = dynamic_cast<StockPreset*>(GetStockTable().FindByKey(symbol));
        ASSERT_NE(stock, nullptr) << symbol;
        stock->*flag = 1;
        flagged.push_back({ stock, flag });
    }
    // For lists whose row order a test does not mean to fix; it works on a copy.
    static std::vector<std::string> Sorted(std::vector<std::string> symbols)
    {
        std::sort(symbols.begin(), symbols.end());
        return symbols;
    }
    void TearDown() override
    {
        // Zero is the value to put back because no shipped stock has a flag. The stock table is
        // shared, so a flag left set would turn up in the flag lists of later tests.
        for (const auto& [stock, flag] : flagged)
            stock->*flag = 0;
        BrixwoldStomp::ClearLatestMessages();
        PageFrameFixture::TearDown();
    }

    // The stocks belong to the table and are only pointed at here. The member pointer beside each
    // one tells TearDown which flag to reset.
    std::vector<std::pair<StockPreset*, int32_t StockPreset::*>> flagged;
};

TEST_F(BrixStrategyPage, EachModeListsItsLiveGroupsAndTheFirstIsSelected)
{
    PowerBrixPageframeUI* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Codes(*page), (std::vector<std::string> { GetString(6304), GetString(6307), GetString(6310), GetString(6313), GetString(6316) }));
    ASSERT_NE(page->CurrentItem(), nullptr);
    EXPECT_EQ(page->CurrentItem()->textId, 6304);
    EXPECT_TRUE(page->CurrentItem()->selected);
    // A live group waits for its subscription: no request goes out.
    EXPECT_TRUE(page->CurrentItem()->tag.empty());
    // Counted from the opening of the page, so a request sent during its first ten frames would
    // show here too.
    EXPECT_EQ(DataTrans("BW_O_118"), 0);

    page->OnFuncButton(ControlOf(*page, "FuncButton1"));
    EXPECT_EQ(page->GetMode(), 1);
    EXPECT_EQ(Codes(*page), (std::vector<std::string> { GetString(6364), GetString(6367) }));
    // The strip starts at its first entry after every rebuild.
    EXPECT_EQ(page->Strip().ScrollPosition(), 0);
}

TEST_F(BrixStrategyPage, AGroupShowsTheButtonsOfItsFlagsAndATapOnItAgainDoesNothing)
{
    PowerBrixPageframeUI* page = OpenPage();
    ASSERT_NE(page, nullptr);
    auto* history = ControlOf(*page, "HistoryButton");
    auto* info = ControlOf(*page, "InfoButton");
    auto* refresh = ControlOf(*page, "RefreshButton");
    // "18": info and refresh.
    EXPECT_FALSE(history->IsVisible());
    EXPECT_TRUE(info->IsVisible());
    EXPECT_TRUE(refresh->IsVisible());
    // "19": the energy surge group offers its history too.
    Tap(*page, *Item(*page, 2));
    // Index 2 is the third group of the mode: 6304, 6307, 6310.
    EXPECT_EQ(page->CurrentItem()->textId, 6310);
    EXPECT_TRUE(history->IsVisible());

    // A marker written by hand: if the second tap selected the group anew and reset its tag, the
    // marker would be gone.
    page->CurrentItem()->tag = "sub-3";
    Tap(*page, *Item(*page, 2));
    EXPECT_EQ(page->CurrentItem()->tag, "sub-3") << "the selected group is not selected again";
}

TEST_F(BrixStrategyPage, TheSelectionCategoryAsksTheServicesByTheCodes)
{
    PowerBrixPageframeUI* page = OpenPage();
    ASSERT_NE(page, nullptr);
    PickCategory(*page, 1);
    EXPECT_EQ(page->GetCategory(), 1);
    EXPECT_EQ(ControlOf<VC_Button>(*page, "SelectGroupButton")->GetCaption(), "精選股池");
    ASSERT_EQ(page->GetGroupItems().size(), 5u);
    EXPECT_EQ(DataTrans("BW_O_150"), 1) << "the first group is asked for at once";
    Tap(*page, *Item(*page, 2));
    EXPECT_EQ(DataTrans("BW_O_140"), 1);
    // The fifth group stands whole once the strip is scrolled to its end.
    ControlOf<VC_Scrollbar>(*page, "ScrollBar")->SetPosition(page->Strip().ScrollRange());
    Tap(*page, *Item(*page, 4));
    EXPECT_EQ(DataTrans("BW_O_118"), 1);
    EXPECT_EQ(Item(*page, 4)->tag, "1");

    page->OnFuncButton(ControlOf(*page, "FuncButton1"));
    // The mode change may already have sent the first group's request; clearing the log leaves
    // only what the tap below asks.
    connection.sent.clear();
    Tap(*page, *Item(*page, 1));
    EXPECT_EQ(TakeSent("TUKS-10027b").size(), 1u) << "the strategy stocks of the market-data centre";

    // Picking the same category again rebuilds nothing.
    const PageframeGroupItem* before = page->GetCurrentGroup();
    PickCategory(*page, 1);
    EXPECT_EQ(page->GetCurrentGroup(), before);
}

TEST_F(BrixStrategyPage, FlagCategoriesHideTheStripOnceAndListTheFlaggedStocks)
{
    PowerBrixPageframeUI* page = OpenPage();
    ASSERT_NE(page, nullptr);
    // A stopped stock and one in disposal for category 2, one under attention for category 3.
    Flag("2330", &StockPreset::StopTrading);
    Flag("2303", &StockPreset::InDisposal);
    Flag("2317", &StockPreset::InAttention);
    auto* base = ControlOf(*page, "GroupBasePanel");
    auto* listPanel = ControlOf(*page, "StockListPanel");
    // Both are measured while the strip still shows, as the reference for the moves below.
    const int top = listPanel->GetTop();
    const int height = base->GetHeight();

    PickCategory(*page, 2);
    EXPECT_FALSE(base->IsVisible());
    EXPECT_FALSE(ControlOf(*page, "FuncButton0")->IsVisible());
    EXPECT_EQ(listPanel->GetTop(), top - height);
    EXPECT_TRUE(page->GetGroupItems().empty());
    EXPECT_EQ(page->GetCurrentGroup(), nullptr);
    // Category 2 gathers two different flags, so both stocks are listed, and 2317, which is only
    // under attention, is not.
    EXPECT_EQ(Sorted(ListedSymbols()), (std::vector<std::string> { "2303", "2330" }));

    PickCategory(*page, 3);
    // Going from one flag category to another must not lift the list again. With a top of 200 and
    // a strip 60 high it stays at 140; a second move would put it at 80.
    EXPECT_EQ(listPanel->GetTop(), top - height) << "moved once";
    EXPECT_EQ(ListedSymbols(), (std::vector<std::string> { "2317" }));

    PickCategory(*page, 0);
    EXPECT_TRUE(base->IsVisible());
    EXPECT_EQ(listPanel->GetTop(), top);
    EXPECT_EQ(page->GetGroupItems().size(), 5u);
    // Category 4 has no flag behind it and gives an empty list, although three stocks are still
    // flagged here.
    EXPECT_TRUE(PowerBrixPageframeUI::FlaggedStocks(4).empty());
}

TEST_F(BrixStrategyPage, AFlagCategorysListStaysInTheHiddenStripsPlaceWhenTheWindowIsResized)
{
    PowerBrixPageframeUI* page = OpenPage();
    ASSERT_NE(page, nullptr);
    auto* base = ControlOf(*page, "GroupBasePanel");
    auto* listPanel = ControlOf(*page, "StockListPanel");
    PickCategory(*page, 2);
    ASSERT_FALSE(base->IsVisible());

    // A new layout places the controls from the design again, at the new size.
    for (const auto& [w, h] : { std::pair { 1280, 720 }, std::pair { 2560, 1440 } }) {
        page->SetSize(w, h);
        EXPECT_FALSE(base->IsVisible()) << w;
        // Compared with the strip's own top, not with a position saved earlier, because the new
        // layout changes both.
        EXPECT_EQ(listPanel->GetTop(), base->GetTop()) << w;
    }
    PickCategory(*page, 0);
    EXPECT_TRUE(base->IsVisible());
    EXPECT_EQ(listPanel->GetTop(), base->GetTop() + base->GetHeight());
}

TEST_F(BrixStrategyPage, ALiveGroupFollowsTheMessagesOfItsOwnSubscription)
{
    PowerBrixPageframeUI* page = OpenPage();
    ASSERT_NE(page, nullptr);
    const std::string destination = page->CurrentItem()->id;
    // Stands in for the subscription's answer: the message stored next carries the same tag and
    // the group's own destination, which is how the page knows it as its own.
    page->CurrentItem()->tag = "sub-7";
    BrixwoldStomp::StoreLatestMessage("sub-7", destination,
        R"({"stocks":[{"stockNo":"2330","time":"20250312093000","price":"600"},{"stockNo":"2317","time":"20250312094500","price":"100"}]})");
    Frames(4);
    EXPECT_EQ(ListedSymbols().size(), 2u);

    // Another subscription's message leaves the list alone.
    BrixwoldStomp::StoreLatestMessage("sub-8", "/topic/other", R"({"stocks":[{"stockNo":"1101","time":"20250312093000"}]})");
    Frames(4);
    EXPECT_EQ(ListedSymbols().size(), 2u);

    // A dropped pool: the live group subscribes again.
    Post(64);
    Frames(1);
    EXPECT_TRUE(page->CurrentItem()->tag.empty());
}

// The market-data centre's strategy stocks refused for the token, or not asked for want of one,
// are asked again once the new token comes, instead of the list staying on its loading notice.
TEST_F(BrixStrategyPage, StrategyStocksRefusedOrUnaskedForTheTokenAreAskedWithTheNewOne)
{
    PowerBrixPageframeUI* page = OpenPage();
    ASSERT_NE(page, nullptr);
    PickCategory(*page, 1);
    page->OnFuncButton(ControlOf(*page, "FuncButton1"));
    Frames(2);
    connection.sent.clear();
    // The second group of this mode is the one whose code asks for the strategy stocks.
    Tap(*page, *Item(*page, 1));
    Frames(2);
    auto asks = TakeSent("TUKS-10027b");
    ASSERT_EQ(asks.size(), 1u);
    connection.Answer(*asks[0], "", 401);
    Frames(4);
    // The token is in the hub before the event goes out, so the repeated request has it to send.
    hub().marketDataToken.Set("token");
    Post(EventAuthTokenReady, 0);
    Frames(4);
    asks = TakeSent("TUKS-10027b");
    ASSERT_EQ(asks.size(), 1u) << "asked again with the new token";

    hub().marketDataToken.Set({});
    // Another group is selected first, because a tap on the group already selected does nothing
    // and would ask for no stocks.
    Tap(*page, *Item(*page, 0));
    Frames(2);
    Tap(*page, *Item(*page, 1));
    Frames(2);
    EXPECT_TRUE(TakeSent("TUKS-10027b").empty());
    hub().marketDataToken.Set("token");
    Post(EventAuthTokenReady, 0);
    Frames(4);
    EXPECT_EQ(TakeSent("TUKS-10027b").size(), 1u) << "asked once the token came";
    // The first token event used up the waiting request, so a further one finds nothing to repeat.
    Post(EventAuthTokenReady, 0);
    Frames(4);
    EXPECT_TRUE(TakeSent("TUKS-10027b").empty()) << "once";
}

} // namespace
