// Every page that lists the stocks of a chosen group from the data hub's replies, on the headless
// host: the page asks for group A, the user chooses group B (or a group listed at once from the
// stock table's flags), and only then does A's reply come. B stays: A's reply neither replaces the
// list nor opens its first stock nor drives A's chain on; B's own reply, coming after it, is
// applied. The hub answers in the order asked, so A's reply always comes first.
#include "tests/app/screens/stock/PageFrameFixture.h"
#include "tests/app/screens/strategy/StripTaps.h"

#include "data/DataHubEvents.h"
#include "data/GeneRecords.h"
#include "data/StockListRecords.h"
#include "data/StockPreset.h"
#include "Plinth/ui/VC_Listbox.h"
#include "screens/convertible/PowerCBPageframeUI.h"
#include "screens/strategy/ConditionTavPageframeUI.h"
#include "screens/strategy/PoolPageframeUI.h"
#include "screens/strategy/PoolTavPageframeUI.h"
#include "screens/strategy/PowerBrixPageframeUI.h"
#include "screens/strategy/PowerKNFilterPageframeUI.h"
#include "screens/strategy/PowerKNFivePageframeUI.h"
#include "screens/strategy/PowerKNPageframeUI.h"
#include "screens/strategy/PowerLMPageframeUI.h"
#include "screens/strategy/PowerPageframeUI.h"
#include "screens/strategy/PowerTavPageframeUI.h"
#include "shell/PresetDB.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Symbols = std::vector<std::string>;

// The stocks of A's reply and of B's.
const Symbols kStocksOfA = { "1101", "2303" };
const Symbols kStocksOfB = { "2330", "2317" };
// The stocks the stock table flags for disposal in these tests (the shipped table flags none).
const Symbols kDisposal = { "2330", "2317" };

class LateListReplies;

struct LateReplyCase {
    const char* name;
    int product;
    // Opens the page on the product; it asks for its first group, A, or `chooseA` then chooses A.
    std::function<ViewPageframeUI*(LateListReplies&)> open;
    std::function<void(LateListReplies&, ViewPageframeUI&)> chooseA;
    std::function<void(LateListReplies&, ViewPageframeUI&)> chooseB;
    // Leaves the stocks in the hub as the reply of A's request (or B's) does, and posts its event.
    std::function<void(LateListReplies&, const Symbols&)> answerA;
    std::function<void(LateListReplies&, const Symbols&)> answerB;
    // What a page that applied A's reply would ask next (the next step of a chain); null for none.
    const char* followUp;
    // After B's reply: B's stocks listed, or (with a follow-up) B's chain gone on.
    bool listsB;
};

void PrintTo(const LateReplyCase& c, std::ostream* os)
{
    *os << c.name;
}

class LateListReplies : public PageFrameFixture, public ::testing::WithParamInterface<LateReplyCase> {
public:
    using PageFrameFixture::ControlOf;
    using PageFrameFixture::Frames;
    using PageFrameFixture::hub;
    void SetUp() override
    {
        PageFrameFixture::SetUp();
        hub().ostrelToken.Set("ostrel-token");
        hub().cbLogicToken.Set("cb-token");
        for (const std::string& symbol : kDisposal) {
            auto* stock = dynamic_cast<StockPreset*>(GetStockTable().FindByKey(symbol));
            ASSERT_NE(stock, nullptr) << symbol;
            stock->InDisposal = 1;
            flagged.push_back(stock);
        }
    }
    void TearDown() override
    {
        for (StockPreset* stock : flagged)
            stock->InDisposal = 0;
        PageFrameFixture::TearDown();
    }

    template <typename Page>
    ViewPageframeUI* OpenPage(int product)
    {
        hub().productType = product;
        Page* page = OpenFrame<Page>();
        Frames(10);
        return page;
    }
    void Tap(ViewPageframeUI& page, std::size_t index)
    {
        auto* strip = dynamic_cast<GroupStripPageframeUI*>(&page);
        ASSERT_NE(strip, nullptr);
        striptest::TapInSight(strip->Strip(), *striptest::Item(page, index));
        Frames(10);
    }
    void PickBrixCategory(ViewPageframeUI& page, int row)
    {
        auto& brix = static_cast<PowerBrixPageframeUI&>(page);
        ControlOf<VC_Listbox>(brix, "GroupListBox")->SetRowIndex(row);
        brix.OnGroupPicked();
        Frames(10);
    }
    void Reply(int event, intptr_t sub = 0)
    {
        Post(event, 0, sub);
        Frames(3);
    }
    void StrategyStocks(const Symbols& symbols)
    {
        hub().strategyStockList.Clear();
        std::string text;
        for (const std::string& symbol : symbols) {
            auto* stock = new GameCenter::StrategyStock;
            stock->symbol = symbol;
            hub().strategyStockList.PushBack(stock);
            text += (text.empty() ? "" : ",") + symbol;
        }
        hub().listSymbolText.Set(text);
    }
    void SymbolText(const Symbols& symbols)
    {
        std::string text;
        for (const std::string& symbol : symbols)
            text += (text.empty() ? "" : ",") + symbol;
        hub().listSymbolText.Set(text);
    }
    void RankingStocks(const Symbols& symbols)
    {
        hub().rankingStockList.Clear();
        for (const std::string& symbol : symbols) {
            auto* stock = new GameCenter::Stock;
            stock->symbol = symbol;
            hub().rankingStockList.PushBack(stock);
        }
    }
    void SignalHistory(const Symbols& symbols)
    {
        hub().signalHistoryList.Clear();
        for (const std::string& symbol : symbols) {
            auto* row = new GameCenter::StrategyHistory;
            row->key = "202503120930" + symbol;
            row->symbol = symbol;
            row->current_match = true;
            hub().signalHistoryList.PushBack(row);
        }
    }
    Symbols Listed()
    {
        Symbols symbols;
        for (const auto& row : List()->GetRows())
            symbols.push_back(row->symbol);
        return symbols;
    }

    std::vector<StockPreset*> flagged;
};

TEST_P(LateListReplies, AReplyOfTheGroupLeftLeavesTheChosenGroupsList)
{
    const LateReplyCase& c = GetParam();
    ViewPageframeUI* page = c.open(*this);
    ASSERT_NE(page, nullptr);
    if (c.chooseA)
        c.chooseA(*this, *page);
    const PageframeGroupItem* groupA = page->GetCurrentGroup();
    c.chooseB(*this, *page);
    if (groupA)
        ASSERT_NE(page->GetCurrentGroup(), groupA) << "B is another group";
    const Symbols shownForB = Listed();
    const std::string openForB = page->GetCurrentSymbol();
    connection.sent.clear();

    c.answerA(*this, kStocksOfA);
    EXPECT_EQ(Listed(), shownForB) << "A's reply replaced B's list";
    EXPECT_EQ(page->GetCurrentSymbol(), openForB) << "A's reply opened a stock of its own";
    if (c.followUp)
        EXPECT_TRUE(TakeSent(c.followUp).empty()) << "A's reply drove A's chain on";
    if (!c.answerB)
        return;

    c.answerB(*this, kStocksOfB);
    if (c.listsB)
        EXPECT_EQ(Listed(), kStocksOfB) << "B's own reply is applied";
    if (c.followUp)
        EXPECT_EQ(TakeSent(c.followUp).size(), 1u) << "B's reply drives B's chain on";
}

// The page is left (hidden) while A's request is out and A's reply comes meanwhile; shown again,
// the page asks for A anew, and that reply is A's own, not taken for the one that came meanwhile.
TEST_P(LateListReplies, AReplyThatCameWhileThePageWasHiddenIsNotTakenForTheNextOne)
{
    const LateReplyCase& c = GetParam();
    ViewPageframeUI* page = c.open(*this);
    ASSERT_NE(page, nullptr);
    if (c.chooseA)
        c.chooseA(*this, *page);
    page->SetVisible(false);
    Frames(2);
    c.answerA(*this, kStocksOfA);
    page->SetVisible(true);
    Frames(12);
    connection.sent.clear();

    c.answerA(*this, kStocksOfB);
    if (c.listsB)
        EXPECT_EQ(Listed(), kStocksOfB) << "the reply of the page's new request is applied";
    if (c.followUp)
        EXPECT_EQ(TakeSent(c.followUp).size(), 1u) << "the reply of the page's new request drives its chain on";
}

INSTANTIATE_TEST_SUITE_P(EveryListingPage, LateListReplies,
    ::testing::Values(
        // The condition page: a money-flow ranking left for the index's long signals; a screening
        // left for the disposal stocks, which the stock table lists at once.
        LateReplyCase { "ConditionRankingLeftForSignals", 2,
            [](LateListReplies& t) { return t.OpenPage<ConditionTavPageframeUI>(2); }, nullptr,
            [](LateListReplies& t, ViewPageframeUI& page) { t.Tap(page, 3); },
            [](LateListReplies& t, const Symbols& s) {
                t.RankingStocks(s);
                t.Reply(EventMoneyFlowRankingReady);
            },
            [](LateListReplies& t, const Symbols& s) {
                t.hub().symbolQueues.Update([&](auto& queues) { queues[GameCenter::TaiexLongQueue] = { s.begin(), s.end() }; });
                t.Reply(EventTaiexLongReady);
            },
            nullptr, true },
        LateReplyCase { "ConditionScreeningLeftForDisposalStocks", 2,
            [](LateListReplies& t) { return t.OpenPage<ConditionTavPageframeUI>(2); },
            [](LateListReplies& t, ViewPageframeUI& page) {
                auto& condition = static_cast<ConditionTavPageframeUI&>(page);
                condition.OnTypeButton(t.ControlOf(condition, "TypeButton2"));
                t.Frames(10);
            },
            [](LateListReplies& t, ViewPageframeUI& page) {
                t.Tap(page, 2);
                EXPECT_EQ(t.Listed(), kDisposal);
            },
            [](LateListReplies& t, const Symbols& s) {
                t.StrategyStocks(s);
                t.Reply(EventStrategyStocksReady, -1);
            },
            nullptr, nullptr, false },
        // The Brixwold strategy page: a stock list left for the strategy stocks (one reply event
        // for both), and for the flagged stocks of category 2.
        LateReplyCase { "BrixStocksLeftForStrategyStocks", 1,
            [](LateListReplies& t) { return t.OpenPage<PowerBrixPageframeUI>(1); },
            [](LateListReplies& t, ViewPageframeUI& page) { t.PickBrixCategory(page, 1); },
            [](LateListReplies& t, ViewPageframeUI& page) { t.Tap(page, 4); },
            [](LateListReplies& t, const Symbols& s) {
                t.StrategyStocks(s);
                t.Reply(EventBrixwoldStocksReady);
            },
            [](LateListReplies& t, const Symbols& s) {
                t.StrategyStocks(s);
                t.Reply(EventBrixwoldStocksReady);
            },
            nullptr, true },
        LateReplyCase { "BrixStocksLeftForFlaggedStocks", 1,
            [](LateListReplies& t) { return t.OpenPage<PowerBrixPageframeUI>(1); },
            [](LateListReplies& t, ViewPageframeUI& page) { t.PickBrixCategory(page, 1); },
            [](LateListReplies& t, ViewPageframeUI& page) {
                t.PickBrixCategory(page, 2);
                EXPECT_EQ(t.Listed(), kDisposal);
            },
            [](LateListReplies& t, const Symbols& s) {
                t.StrategyStocks(s);
                t.Reply(EventBrixwoldStocksReady);
            },
            nullptr, nullptr, false },
        // The bond logic service's broker strategies.
        LateReplyCase { "BondStrategyLeftForAnother", 3,
            [](LateListReplies& t) { return t.OpenPage<PowerCBPageframeUI>(3); }, nullptr,
            [](LateListReplies& t, ViewPageframeUI& page) {
                auto& bonds = static_cast<PowerCBPageframeUI&>(page);
                bonds.SelectStrategy(t.ControlOf(bonds, "FuncButton3"));
                t.Frames(10);
            },
            [](LateListReplies& t, const Symbols& s) {
                t.SymbolText(s);
                t.Reply(EventCbStrategyReady);
            },
            [](LateListReplies& t, const Symbols& s) {
                t.SymbolText(s);
                t.Reply(EventCbStrategyReady);
            },
            nullptr, true },
        // The Kestrin gene, star and tactic pages.
        LateReplyCase { "KestrinGeneLeftForAnother", 6,
            [](LateListReplies& t) { return t.OpenPage<PowerKNPageframeUI>(6); }, nullptr,
            [](LateListReplies& t, ViewPageframeUI& page) { t.Tap(page, 1); },
            [](LateListReplies& t, const Symbols& s) {
                t.SymbolText(s);
                t.Reply(EventKestrinStocksReady);
            },
            [](LateListReplies& t, const Symbols& s) {
                t.SymbolText(s);
                t.Reply(EventKestrinStocksReady);
            },
            nullptr, true },
        LateReplyCase { "KestrinStarsLeftForOthers", 6,
            [](LateListReplies& t) { return t.OpenPage<PowerKNFivePageframeUI>(6); }, nullptr,
            [](LateListReplies& t, ViewPageframeUI& page) { t.Tap(page, 1); },
            [](LateListReplies& t, const Symbols& s) {
                t.SymbolText(s);
                t.Reply(EventKestrinGene99Ready);
            },
            [](LateListReplies& t, const Symbols& s) {
                t.SymbolText(s);
                t.Reply(EventKestrinGene100Ready);
            },
            nullptr, true },
        LateReplyCase { "KestrinTacticLeftForAnother", 6,
            [](LateListReplies& t) {
                ViewPageframeUI* page = t.OpenPage<PowerKNFilterPageframeUI>(6);
                for (const char* id : { "T1", "T2" }) {
                    auto* tactic = new GameCenter::GeneTactics;
                    tactic->id = id;
                    tactic->title = id;
                    t.hub().geneTacticsList.PushBack(tactic);
                }
                t.Reply(EventKestrinTacticsReady);
                t.Frames(10);
                return page;
            },
            nullptr, [](LateListReplies& t, ViewPageframeUI& page) { t.Tap(page, 1); },
            [](LateListReplies& t, const Symbols& s) {
                t.SymbolText(s);
                t.Reply(EventKestrinTacticStocksReady);
            },
            [](LateListReplies& t, const Symbols& s) {
                t.SymbolText(s);
                t.Reply(EventKestrinTacticStocksReady);
            },
            nullptr, true },
        // The Lumetra strategy page.
        LateReplyCase { "LumetraGroupLeftForAnother", 4,
            [](LateListReplies& t) { return t.OpenPage<PowerLMPageframeUI>(4); }, nullptr,
            [](LateListReplies& t, ViewPageframeUI& page) { t.Tap(page, 1); },
            [](LateListReplies& t, const Symbols& s) {
                t.StrategyStocks(s);
                t.Reply(EventLumetraStocksReady);
            },
            [](LateListReplies& t, const Symbols& s) {
                t.StrategyStocks(s);
                t.Reply(EventLumetraStocksReady);
            },
            nullptr, true },
        // The Ostrel strategy and pool pages: a group's signal history asks for its strategy's stocks.
        LateReplyCase { "OstrelGroupLeftForAnother", 0,
            [](LateListReplies& t) { return t.OpenPage<PowerPageframeUI>(0); }, nullptr,
            [](LateListReplies& t, ViewPageframeUI& page) { t.Tap(page, 2); },
            [](LateListReplies& t, const Symbols&) { t.Reply(EventOstrelStrategyHistoryReady); },
            [](LateListReplies& t, const Symbols&) { t.Reply(EventOstrelStrategyHistoryReady); },
            "api/logic/strategy/", false },
        LateReplyCase { "OstrelPoolLeftForAnother", 0,
            [](LateListReplies& t) { return t.OpenPage<PoolPageframeUI>(0); }, nullptr,
            [](LateListReplies& t, ViewPageframeUI& page) { t.Tap(page, 1); },
            [](LateListReplies& t, const Symbols&) { t.Reply(EventOstrelStrategyHistoryReady); },
            [](LateListReplies& t, const Symbols&) { t.Reply(EventOstrelStrategyHistoryReady); },
            "api/logic/strategy/", false },
        // The product's strategy and pool pages: a group's signals ask for their matches or quotes.
        LateReplyCase { "TavStrategyLeftForAnother", 2,
            [](LateListReplies& t) { return t.OpenPage<PowerTavPageframeUI>(2); }, nullptr,
            [](LateListReplies& t, ViewPageframeUI& page) { t.Tap(page, 1); },
            [](LateListReplies& t, const Symbols& s) {
                t.SignalHistory(s);
                t.Reply(EventTavStrategyHistoryTodayReady);
            },
            [](LateListReplies& t, const Symbols& s) {
                t.SignalHistory(s);
                t.Reply(EventTavStrategyHistoryTodayReady);
            },
            "api/cowbear/match", false },
        LateReplyCase { "TavPoolLeftForAnother", 2,
            [](LateListReplies& t) { return t.OpenPage<PoolTavPageframeUI>(2); }, nullptr,
            [](LateListReplies& t, ViewPageframeUI& page) { t.Tap(page, 1); },
            [](LateListReplies& t, const Symbols& s) {
                t.SignalHistory(s);
                t.Reply(EventTavLongShortListReady);
            },
            [](LateListReplies& t, const Symbols& s) {
                t.SignalHistory(s);
                t.Reply(EventTavLongShortListReady);
            },
            "api/stock/quote", false }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
