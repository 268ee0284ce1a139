// Every page that lists the stocks of a chosen group from the data hub's replies, on the headless
// host: the page asks for group A, the user chooses group B (or a group listed at once from the
// stock table's flags), and only then does A's reply come. B stays: A's reply neither replaces the
// list nor opens its first stock nor drives A's chain on; B's own reply, coming after it, is
// applied. The hub answers in the order asked, so A's reply comes first, unless a reply held on
// its way arrives with the next one in one frame: then each page still lists the stocks its own
// reply carries, whatever the other reply left in the hub. The same holds for pages alive side by
// side in the main frame: page A asks, the user goes to page B, and A's reply (its tag A's own)
// leaves B as it was.
#include "tests/app/screens/stock/PageFrameFixture.h"
#include "tests/app/screens/strategy/StripTaps.h"
#include "tests/support/UnconnectedPools.h"

#include "data/DataHubEvents.h"
#include "data/GeneRecords.h"
#include "data/StockListRecords.h"
#include "data/StockPreset.h"
#include "Plinth/base/TaiwanClock.h"
#include "Plinth/ui/MessageBoxUI.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "screens/convertible/PowerCBPageframeUI.h"
#include "screens/frame/MainFrameUI.h"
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
#include "shell/StringPreset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Symbols = std::vector<std::string>;

// The symbols joined as a list reply carries them in its message.
std::string Joined(const Symbols& symbols)
{
    std::string text;
    for (const std::string& symbol : symbols)
        text += (text.empty() ? "" : ",") + symbol;
    return text;
}

// The hub's lists as the replies of each kind leave them: the joined symbols, a ranking's stocks,
// today's signal history (09:30, matched).
void PutSymbolText(GameCenter& hub, const Symbols& symbols)
{
    hub.listSymbolText.Set(Joined(symbols));
}
void PutRankingStocks(GameCenter& hub, const Symbols& symbols)
{
    hub.rankingStockList.Clear();
    for (const std::string& symbol : symbols) {
        auto* stock = new GameCenter::Stock;
        stock->symbol = symbol;
        hub.rankingStockList.PushBack(stock);
    }
}
void PutSignalHistory(GameCenter& hub, const Symbols& symbols)
{
    hub.signalHistoryList.Clear();
    for (const std::string& symbol : symbols) {
        auto* row = new GameCenter::StrategyHistory;
        row->key = "202503120930" + symbol;
        row->symbol = symbol;
        row->current_match = true;
        hub.signalHistoryList.PushBack(row);
    }
}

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
    // The reply of the request being answered: with its tag and the stocks it carries, as the hub
    // hands it back; delivered at once unless replies are held to come together.
    void Reply(int event, intptr_t sub = 0)
    {
        Post(event, answeringError, sub, answering, answeringBody);
        if (!holding)
            Frames(3);
    }
    void StrategyStocks(const Symbols& symbols)
    {
        hub().strategyStockList.Clear();
        for (const std::string& symbol : symbols) {
            auto* stock = new GameCenter::StrategyStock;
            stock->symbol = symbol;
            hub().strategyStockList.PushBack(stock);
        }
        PutSymbolText(hub(), symbols);
        answeringBody = Joined(symbols);
    }
    void SymbolText(const Symbols& symbols)
    {
        PutSymbolText(hub(), symbols);
        answeringBody = Joined(symbols);
    }
    void RankingStocks(const Symbols& symbols)
    {
        PutRankingStocks(hub(), symbols);
        PutSymbolText(hub(), symbols);
        answeringBody = Joined(symbols);
    }
    void SignalHistory(const Symbols& symbols)
    {
        PutSignalHistory(hub(), symbols);
        PutSymbolText(hub(), symbols);
        answeringBody = Joined(symbols);
    }
    Symbols Listed()
    {
        Symbols symbols;
        for (const auto& row : List()->GetRows())
            symbols.push_back(row->symbol);
        return symbols;
    }

    std::vector<StockPreset*> flagged;
    // The tag of the request the test answers, the error its reply carries and the stocks.
    std::string answering;
    int answeringError { 0 };
    std::string answeringBody;
    // Replies posted while set come in one frame, delivered by the next frames the test runs.
    bool holding { false };
};

// The notice over the stock list, when shown.
std::string ListNotice(ViewStockUI& list)
{
    auto* label = LateListReplies::ControlOf<VC_Label>(list, "NoDataLabel");
    return label && label->IsVisible() ? label->GetCaption() : std::string();
}

TEST_P(LateListReplies, AReplyOfTheGroupLeftLeavesTheChosenGroupsList)
{
    const LateReplyCase& c = GetParam();
    ViewPageframeUI* page = c.open(*this);
    ASSERT_NE(page, nullptr);
    if (c.chooseA)
        c.chooseA(*this, *page);
    const PageframeGroupItem* groupA = page->GetCurrentGroup();
    const std::string tagA = PageTag();
    c.chooseB(*this, *page);
    if (groupA) {
        ASSERT_NE(page->GetCurrentGroup(), groupA) << "B is another group";
    }
    const std::string tagB = PageTag();
    const Symbols shownForB = Listed();
    const std::string openForB = page->GetCurrentSymbol();
    connection.sent.clear();

    answering = tagA;
    c.answerA(*this, kStocksOfA);
    EXPECT_EQ(Listed(), shownForB) << "A's reply replaced B's list";
    EXPECT_EQ(page->GetCurrentSymbol(), openForB) << "A's reply opened a stock of its own";
    if (c.followUp) {
        EXPECT_TRUE(TakeSent(c.followUp).empty()) << "A's reply drove A's chain on";
    }
    if (!c.answerB)
        return;

    answering = tagB;
    c.answerB(*this, kStocksOfB);
    if (c.listsB) {
        EXPECT_EQ(Listed(), kStocksOfB) << "B's own reply is applied";
    }
    if (c.followUp) {
        EXPECT_EQ(TakeSent(c.followUp).size(), 1u) << "B's reply drives B's chain on";
    }
}

// B's own reply and, right behind it, A's late one come in one frame (a reply held on its way and
// the next one arrive together): whatever A's reply leaves in the hub, the page lists B's stocks and
// the stock it opens from its list is one of B's.
TEST_P(LateListReplies, TheChosenGroupsReplyAndALateOneInOneFrameListTheChosenGroup)
{
    const LateReplyCase& c = GetParam();
    if (!c.answerB || !c.listsB)
        GTEST_SKIP() << "B lists no reply of its own";
    ViewPageframeUI* page = c.open(*this);
    ASSERT_NE(page, nullptr);
    if (c.chooseA)
        c.chooseA(*this, *page);
    const std::string tagA = PageTag();
    c.chooseB(*this, *page);
    const std::string tagB = PageTag();
    ASSERT_NE(tagB, tagA) << "B asked";

    holding = true;
    answering = tagB;
    c.answerB(*this, kStocksOfB);
    answering = tagA;
    c.answerA(*this, kStocksOfA);
    holding = false;
    Frames(3);
    EXPECT_EQ(Listed(), kStocksOfB) << "B listed the stocks of the reply that came with its own";
    ViewStockUI* list = List();
    ASSERT_NE(list, nullptr);
    list->SelectNextRow();
    Frames(2);
    const std::string opened = page->GetCurrentSymbol();
    EXPECT_NE(std::find(kStocksOfB.begin(), kStocksOfB.end(), opened), kStocksOfB.end())
        << "opened " << opened << ", not one of B's stocks";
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
    answering = PageTag();
    c.answerA(*this, kStocksOfA);
    page->SetVisible(true);
    Frames(12);
    connection.sent.clear();

    answering = PageTag();
    c.answerA(*this, kStocksOfB);
    if (c.listsB) {
        EXPECT_EQ(Listed(), kStocksOfB) << "the reply of the page's new request is applied";
    }
    if (c.followUp) {
        EXPECT_EQ(TakeSent(c.followUp).size(), 1u) << "the reply of the page's new request drives its chain on";
    }
}

// The page's own reply fails: the list no longer says it is on its way but that it did not come;
// the page asks again as it always does (a group chosen again asks anew, and loads).
TEST_P(LateListReplies, AFailedReplyEndsTheLoadingNotice)
{
    const LateReplyCase& c = GetParam();
    ViewPageframeUI* page = c.open(*this);
    ASSERT_NE(page, nullptr);
    if (c.chooseA)
        c.chooseA(*this, *page);
    ViewStockUI* list = List();
    ASSERT_NE(list, nullptr);
    if (ListNotice(*list) != GetString(86))
        GTEST_SKIP() << "the group chosen lists at once";

    answering = PageTag();
    answeringError = 500;
    c.answerA(*this, kStocksOfA);
    Frames(10);
    EXPECT_EQ(ListNotice(*list), GetString(1280)) << "the list still says it loads";
    EXPECT_TRUE(Listed().empty());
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

// ----- pages alive side by side -----

class SiblingReplies;

struct SiblingCase {
    const char* name;
    int product;
    // The menu pages: A asks when it shows, then the user goes to B, which asks for its own.
    int pageA;
    int pageB;
    // What a page needs before it asks (null for nothing): the tactics of the tactic page, the
    // category of the Brixwold page.
    std::function<void(SiblingReplies&, ViewPageframeUI&)> prepareA;
    std::function<void(SiblingReplies&, ViewPageframeUI&)> prepareB;
    // Leaves the stocks in the hub as the reply of A's request (or B's) does, and posts its event
    // with the error and the tag.
    std::function<void(SiblingReplies&, const Symbols&, int, const std::string&)> answerA;
    std::function<void(SiblingReplies&, const Symbols&, int, const std::string&)> answerB;
    // What B would ask next had it taken A's reply for its own (null for nothing).
    const char* followUp;
};

void PrintTo(const SiblingCase& c, std::ostream* os)
{
    *os << c.name;
}

class SiblingReplies : public ScreenFixture, public ::testing::WithParamInterface<SiblingCase> {
public:
    using ScreenFixture::ControlOf;
    using ScreenFixture::hub;
    void SetUp() override
    {
        ScreenFixture::SetUp();
        pools = std::make_unique<UnconnectedPools>();
        TaiwanClock::Freeze(TaiwanMoment(10, 0));
        hub().loginState.Set(3);
        hub().marketDataToken.Set("token");
        hub().tavToken.Set("tav-token");
        hub().ostrelToken.Set("ostrel-token");
        hub().cbLogicToken.Set("cb-token");
        hub().isTradingDay.Set(true);
        profile->Tuk2TokenUpdateTime = TaiwanNowText();
    }
    void TearDown() override
    {
        SubscriptionHub::Instance().Clear();
        Release();
        pools.reset();
        TaiwanClock::UseSystemClock();
        ScreenFixture::TearDown();
    }

    void OpenFrame(int product)
    {
        hub().SelectProduct(product);
        frame = new MainFrameUI();
        ASSERT_TRUE(frame->Open(true));
        Frames(2);
    }
    ViewPageframeUI* ShowPage(int menu, const std::function<void(SiblingReplies&, ViewPageframeUI&)>& prepare)
    {
        frame->SelectMenuButton(frame->GetMenuButton(menu));
        Frames(2);
        auto* page = dynamic_cast<ViewPageframeUI*>(frame->GetCurrentPage());
        if (page && prepare)
            prepare(*this, *page);
        Frames(10);
        return page;
    }
    // A reply with its tag and the stocks it carries; delivered at once unless replies are held to
    // come together.
    void Reply(int event, int error, const std::string& tag, intptr_t sub = 0)
    {
        Post(event, error, sub, tag, body);
        if (!holding)
            Frames(3);
    }
    void SymbolText(const Symbols& symbols)
    {
        PutSymbolText(hub(), symbols);
        body = Joined(symbols);
    }
    void SignalHistory(const Symbols& symbols)
    {
        PutSignalHistory(hub(), symbols);
        PutSymbolText(hub(), symbols);
        body = Joined(symbols);
    }
    void RankingStocks(const Symbols& symbols)
    {
        PutRankingStocks(hub(), symbols);
        PutSymbolText(hub(), symbols);
        body = Joined(symbols);
    }
    static Symbols Listed(ViewPageframeUI& page)
    {
        Symbols symbols;
        if (ViewStockUI* list = page.GetStockList()) {
            for (const auto& row : list->GetRows())
                symbols.push_back(row->symbol);
        }
        return symbols;
    }
    // The text of the message box the page shows, or an empty one.
    static std::string Told(ViewPageframeUI& page)
    {
        auto* box = dynamic_cast<MessageBoxUI*>(page.GetCreateContext().messageBox);
        return box && box->IsVisible() ? box->GetRequest().text : std::string();
    }

    std::unique_ptr<UnconnectedPools> pools;
    MainFrameUI* frame { nullptr };
    // The stocks the next reply carries.
    std::string body;
    // Replies posted while set come in one frame, delivered by the next frames the test runs.
    bool holding { false };
};

using SiblingAnswer = std::function<void(SiblingReplies&, const Symbols&, int, const std::string&)>;

// An answer that leaves the stocks in the hub as `fill` does and posts the event.
SiblingAnswer AnswerWith(void (SiblingReplies::*fill)(const Symbols&), int event)
{
    return [fill, event](SiblingReplies& t, const Symbols& s, int error, const std::string& tag) {
        if (fill)
            (t.*fill)(s);
        else
            t.body.clear();
        t.Reply(event, error, tag);
    };
}
SiblingAnswer TextAnswer(int event) { return AnswerWith(&SiblingReplies::SymbolText, event); }
SiblingAnswer HistoryAnswer(int event) { return AnswerWith(&SiblingReplies::SignalHistory, event); }
SiblingAnswer RankingAnswer(int event) { return AnswerWith(&SiblingReplies::RankingStocks, event); }
SiblingAnswer BareAnswer(int event) { return AnswerWith(nullptr, event); }

TEST_P(SiblingReplies, AReplyOfThePageLeftLeavesThePageGoneToAsItWas)
{
    const SiblingCase& c = GetParam();
    OpenFrame(c.product);
    ViewPageframeUI* pageA = ShowPage(c.pageA, c.prepareA);
    ASSERT_NE(pageA, nullptr);
    const std::string tagA = PageTag();
    ASSERT_FALSE(tagA.empty()) << "A asked";
    ViewPageframeUI* pageB = ShowPage(c.pageB, c.prepareB);
    ASSERT_NE(pageB, nullptr);
    ASSERT_NE(pageB, pageA);
    ASSERT_FALSE(pageA->IsVisible());
    const std::string tagB = PageTag();
    if (c.answerB) {
        ASSERT_NE(tagB, tagA) << "B asked";
    }
    const Symbols shownForB = Listed(*pageB);
    const std::string openForB = pageB->GetCurrentSymbol();
    connection.sent.clear();

    c.answerA(*this, kStocksOfA, 0, tagA);
    EXPECT_EQ(Listed(*pageB), shownForB) << "A's reply replaced B's list";
    EXPECT_EQ(pageB->GetCurrentSymbol(), openForB) << "A's reply opened a stock on B";
    if (c.followUp) {
        EXPECT_TRUE(TakeSent(c.followUp).empty()) << "A's reply drove B's chain on";
    }
    c.answerA(*this, kStocksOfA, 500, tagA);
    EXPECT_EQ(Told(*pageB), "") << "B told A's failure";
    EXPECT_EQ(Listed(*pageB), shownForB);
    if (!c.answerB)
        return;

    c.answerB(*this, kStocksOfB, 0, tagB);
    if (c.followUp) {
        EXPECT_EQ(TakeSent(c.followUp).size(), 1u) << "B's own reply drives its chain on";
    }
    else
        EXPECT_EQ(Listed(*pageB), kStocksOfB) << "B's own reply is applied";
}

// B's own reply and A's, of the page left, come in one frame, B's first: B lists its own stocks,
// not those A's reply leaves in the hub before B reads it.
TEST_P(SiblingReplies, TwoPagesRepliesInOneFrameEachReachTheirOwnPage)
{
    const SiblingCase& c = GetParam();
    if (!c.answerB || c.followUp)
        GTEST_SKIP() << "B lists no reply's stocks";
    OpenFrame(c.product);
    ViewPageframeUI* pageA = ShowPage(c.pageA, c.prepareA);
    ASSERT_NE(pageA, nullptr);
    const std::string tagA = PageTag();
    ViewPageframeUI* pageB = ShowPage(c.pageB, c.prepareB);
    ASSERT_NE(pageB, nullptr);
    const std::string tagB = PageTag();
    ASSERT_NE(tagB, tagA) << "B asked";

    holding = true;
    c.answerB(*this, kStocksOfB, 0, tagB);
    c.answerA(*this, kStocksOfA, 0, tagA);
    holding = false;
    Frames(3);
    EXPECT_EQ(Listed(*pageB), kStocksOfB) << "B listed the stocks of A's reply";
    ViewStockUI* list = pageB->GetStockList();
    ASSERT_NE(list, nullptr);
    list->SelectNextRow();
    Frames(2);
    const std::string opened = pageB->GetCurrentSymbol();
    EXPECT_NE(std::find(kStocksOfB.begin(), kStocksOfB.end(), opened), kStocksOfB.end())
        << "B opened " << opened << ", not one of its own stocks";
}

// The page shown asks for its list and its reply fails: the list no longer says it is on its way.
TEST_P(SiblingReplies, AFailedReplyEndsTheLoadingNoticeOfThePageShown)
{
    const SiblingCase& c = GetParam();
    OpenFrame(c.product);
    ViewPageframeUI* page = ShowPage(c.pageA, c.prepareA);
    ASSERT_NE(page, nullptr);
    const std::string tag = PageTag();
    ASSERT_FALSE(tag.empty()) << "the page asked";
    ViewStockUI* list = page->GetStockList();
    ASSERT_NE(list, nullptr);
    if (ListNotice(*list) != GetString(86))
        GTEST_SKIP() << "the page lists at once";
    c.answerA(*this, kStocksOfA, 500, tag);
    Frames(10);
    EXPECT_EQ(ListNotice(*list), GetString(1280)) << "the list still says it loads";
    EXPECT_TRUE(Listed(*page).empty());
}

INSTANTIATE_TEST_SUITE_P(PagesOfTheMainFrame, SiblingReplies,
    ::testing::Values(
        // The Kestrin gene page's stocks reply, which the tactic and star pages took for theirs.
        SiblingCase { "GeneThenTactic", 6, 26, 27, nullptr,
            [](SiblingReplies& t, ViewPageframeUI&) {
                for (const char* id : { "T1", "T2" }) {
                    auto* tactic = new GameCenter::GeneTactics;
                    tactic->id = id;
                    tactic->title = id;
                    t.hub().geneTacticsList.PushBack(tactic);
                }
                t.Reply(EventKestrinTacticsReady, 0, {});
            },
            TextAnswer(EventKestrinStocksReady),
            TextAnswer(EventKestrinTacticStocksReady),
            nullptr },
        SiblingCase { "GeneThenStars", 6, 26, 28, nullptr, nullptr,
            TextAnswer(EventKestrinStocksReady),
            TextAnswer(EventKestrinGene99Ready),
            nullptr },
        // The product's strategy and pool pages answer with signal histories the condition page
        // lists too.
        SiblingCase { "TavStrategyThenCondition", 2, 13, 29, nullptr, nullptr,
            HistoryAnswer(EventTavStrategyHistoryTodayReady),
            RankingAnswer(EventMoneyFlowRankingReady),
            nullptr },
        SiblingCase { "TavPoolThenCondition", 2, 14, 29, nullptr, nullptr,
            HistoryAnswer(EventTavLongShortListReady),
            RankingAnswer(EventMoneyFlowRankingReady),
            nullptr },
        // The condition page's ranking, which the combined page took for a step of its run.
        SiblingCase { "ConditionThenCombined", 2, 29, 30, nullptr, nullptr,
            [](SiblingReplies& t, const Symbols& s, int error, const std::string& tag) {
                t.RankingStocks(s);
                t.SymbolText(s);
                t.Reply(EventMoneyFlowRankingReady, error, tag);
            },
            nullptr, nullptr },
        // The Ostrel strategy and pool pages ask the same service: a history reply drives the
        // strategy's stocks on.
        SiblingCase { "OstrelStrategyThenPool", 0, 6, 5, nullptr, nullptr,
            BareAnswer(EventOstrelStrategyHistoryReady),
            BareAnswer(EventOstrelStrategyHistoryReady),
            "api/logic/strategy/" },
        // The bond list pages and the broker strategy page share the bond logic service's event.
        SiblingCase { "BondListThenBrokerStrategy", 3, 16, 19, nullptr, nullptr,
            TextAnswer(EventCbStrategyReady),
            TextAnswer(EventCbStrategyReady),
            nullptr },
        SiblingCase { "BrokerStrategyThenBondList", 3, 19, 16, nullptr, nullptr,
            TextAnswer(EventCbStrategyReady),
            nullptr, nullptr },
        // The Brixwold strategy, treasure and AI pages ask for lists the combined page's steps ask
        // for too.
        SiblingCase { "BrixThenCombined", 1, 7, 10,
            [](SiblingReplies& t, ViewPageframeUI& page) {
                auto& brix = static_cast<PowerBrixPageframeUI&>(page);
                t.ControlOf<VC_Listbox>(brix, "GroupListBox")->SetRowIndex(1);
                brix.OnGroupPicked();
            },
            nullptr,
            TextAnswer(EventBrixwoldStocksReady),
            nullptr, nullptr },
        SiblingCase { "TreasureThenCombined", 1, 8, 10, nullptr, nullptr,
            TextAnswer(EventBrixwoldTreasure120Ready),
            nullptr, nullptr },
        SiblingCase { "AIThenCombined", 1, 9, 10, nullptr, nullptr,
            BareAnswer(EventSectorMoneyFlowLongReady),
            nullptr, nullptr }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
