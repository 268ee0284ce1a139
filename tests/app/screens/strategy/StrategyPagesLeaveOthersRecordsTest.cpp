// The strategy pages whose groups hold no watch-list stocks, shown and their groups picked on the
// headless host while another screen holds a stock's record: the record keeps its quote, its tick
// list and its place in the hub, for the page lets go of its own rows only.
#include "tests/app/screens/stock/PageFrameFixture.h"
#include "tests/app/screens/strategy/StripTaps.h"

#include "data/DataHubEvents.h"
#include "data/GeneRecords.h"
#include "screens/strategy/PowerKNFilterPageframeUI.h"
#include "screens/strategy/PowerKNFivePageframeUI.h"
#include "screens/strategy/PowerKNPageframeUI.h"
#include "screens/strategy/PowerLMPageframeUI.h"
#include "screens/strategy/PowerPageframeUI.h"
#include "stream/MatchTick.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

// Takes a hold on stock 2330 as another screen would, opens one strategy page, taps its second
// group, hides and shows it, and compares the held record with what was stored. The fixture fills
// the record and gives it back; the parameterised class below turns a Kind into the page to open.
// The hold has to be taken before the page opens, so that whatever the page releases while
// opening, regrouping or hiding happens with the record in use.
class StrategyPagesLeaveOthersRecords : public PageFrameFixture {
protected:
    void SetUp() override
    {
        PageFrameFixture::SetUp();
        hub().ostrelToken.Set("ostrel-token");
    }
    void TearDown() override
    {
        SubscriptionHub::Instance().ReleaseStock("2330", held);
        PageFrameFixture::TearDown();
    }
    // The stock another screen shows: its quote and a tick list of two trades.
    void HoldAnotherScreensStock()
    {
        held = SubscriptionHub::Instance().HoldStock("2330");
        PutQuote("2330", Trade("101", "20250312095959"));
        // The ticks and the flag are written straight into the shared record, so the hub's lock is
        // taken first; PutQuote has finished by then.
        CS_AutoLock lock(SubscriptionHub::Instance().Lock());
        for (const char* item : { "100,1,1,100,20250312090000,99.5,100,1", "101,2,3,100,20250312095959,100,101,2" }) {
            MatchTick tick;
            tick.Parse(item);
            held->ticks.push_back(tick);
        }
        held->detailsLoaded = true;
    }

    // Set by HoldAnotherScreensStock and kept for the whole test, because the last check compares
    // this very pointer with the hub's.
    std::shared_ptr<DravelStock> held;
};

enum class Kind { Ostrel, Lumetra, KestrinGene, KestrinStar, KestrinTactic };

struct PageCase {
    const char* name;
    int product;
    Kind kind;
};

// GoogleTest finds this overload by the argument's type and prints the case's name in place of its
// raw bytes.
void PrintTo(const PageCase& c, std::ostream* out)
{
    *out << c.name;
}

class StrategyPageCases : public StrategyPagesLeaveOthersRecords, public testing::WithParamInterface<PageCase> {
protected:
    ViewPageframeUI* Open(Kind kind)
    {
        switch (kind) {
        case Kind::Ostrel:
            return OpenFrame<PowerPageframeUI>();
        case Kind::Lumetra:
            return OpenFrame<PowerLMPageframeUI>();
        case Kind::KestrinGene:
            return OpenFrame<PowerKNPageframeUI>();
        case Kind::KestrinStar:
            return OpenFrame<PowerKNFivePageframeUI>();
        case Kind::KestrinTactic: {
            // Two tactics, because the test needs at least two groups and taps the one at index 1.
            for (const char* id : { "7", "9" }) {
                auto* tactic = new GameCenter::GeneTactics;
                tactic->id = id;
                tactic->title = std::string("tactic ") + id;
                hub().geneTacticsList.PushBack(tactic);
            }
            ViewPageframeUI* page = OpenFrame<PowerKNFilterPageframeUI>();
            // The saved tactics come: they are the page's groups.
            Post(EventKestrinTacticsReady, 0, 0);
            Frames(2);
            return page;
        }
        }
        // Each enumerator's case returns, so only a value outside Kind comes here; the test's
        // ASSERT_NE stops on the null.
        return nullptr;
    }
};

TEST_P(StrategyPageCases, ShowingThePageAndPickingItsGroupsKeepAnotherScreensStock)
{
    const PageCase& c = GetParam();
    HoldAnotherScreensStock();
    hub().productType = c.product;
    ViewPageframeUI* page = Open(c.kind);
    ASSERT_NE(page, nullptr);
    Frames(5);
    ASSERT_GE(page->GetGroupItems().size(), 2u);
    auto* strip = dynamic_cast<GroupStripPageframeUI*>(page);
    ASSERT_NE(strip, nullptr);
    striptest::Tap(strip->Strip(), *striptest::Item(*page, 1));
    Frames(2);
    page->SetVisible(false);
    page->SetVisible(true);
    Frames(5);

    // The record is shared with the hub, so its fields are read under the hub's lock, as they were
    // written.
    CS_AutoLock lock(SubscriptionHub::Instance().Lock());
    EXPECT_EQ(held->match, Trade("101", "20250312095959")) << c.name;
    EXPECT_EQ(held->ticks.size(), 2u) << c.name;
    EXPECT_TRUE(held->detailsLoaded) << c.name;
    // Equality of shared pointers compares addresses: a new record with the same quote and ticks
    // would fail here.
    EXPECT_EQ(SubscriptionHub::Instance().HoldStock("2330"), held) << c.name << ": the record the other screen holds is the hub's";
}

// The lambda turns the case name into the test's suffix, so a new name must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Pages, StrategyPageCases,
    testing::Values(PageCase { "OstrelStrategy", 0, Kind::Ostrel }, PageCase { "LumetraStrategy", 4, Kind::Lumetra },
        PageCase { "KestrinGene", 6, Kind::KestrinGene }, PageCase { "KestrinStar", 6, Kind::KestrinStar },
        PageCase { "KestrinTactic", 6, Kind::KestrinTactic }),
    [](const testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

} // namespace
