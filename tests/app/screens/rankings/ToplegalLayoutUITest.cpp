// The single-list ranking screen, which nothing in the program opens: the trusts' net buy list
// before any click, the buttons choosing what the hub holds without a request, a dataset asked
// for only while both of its sides are empty, the scroll range, and the rows' six cells.
#include "tests/app/screens/ScreenFixture.h"
#include "tests/support/RecordingChartPainter.h"
#include "tests/support/TaiwanMoment.h"
#include "tests/support/UnconnectedPools.h"

#include "data/ChipsRecords.h"
#include "data/DataHubEvents.h"
#include "net/HTTPRequest.h"
#include "Plinth/base/DateTime.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/rankings/ToplegalLayoutUI.h"
#include "shell/ShellEvents.h"
#include "stream/SubscriptionHub.h"
#include "ui/MarketColours.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

class SingleRankingList : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        pools = std::make_unique<UnconnectedPools>();
        Host(1920, 1024);
        // A token of today, so that the hub keeps it.
        TaiwanClock::Freeze(TaiwanMoment(10, 30));
        profile->Tuk2TokenUpdateTime = TaiwanNowText();
        hub().marketDataToken.Set("token");
        hub().cbLogicToken.Set("logic");
        screen = new ToplegalLayoutUI();
        ASSERT_TRUE(screen->Open(false));
        screen->SetPainter(painter);
        screen->SetSize(1920, 840);
    }
    void TearDown() override
    {
        Release();
        TaiwanClock::UseSystemClock();
        pools.reset();
        ScreenFixture::TearDown();
    }
    void Add(LockedRecordList<GameCenter::NetSellBuyInShares>& list, const std::string& symbol, int count4 = 10)
    {
        auto* record = new GameCenter::NetSellBuyInShares;
        record->text1 = symbol;
        record->value1 = 1.25f;
        record->intValue1 = count4;
        record->intValue2 = -count4;
        list.PushBack(record);
    }

    std::unique_ptr<UnconnectedPools> pools;
    ToplegalLayoutUI* screen { nullptr };
    RecordingChartPainter painter;
};

TEST_F(SingleRankingList, ShowsTheTrustsNetBuyingFirstAndAsksOnlyForADatasetWithNeitherSide)
{
    Add(hub().netSellBuy10025Lists[0], "2330");
    Add(hub().netSellBuy10025Lists[0], "9999"); // not in the stock table: no row
    Add(hub().netSellBuy10024Lists[1], "2317");
    screen->SetVisible(true);
    Frames(20);
    ASSERT_EQ(screen->GetRows().size(), 1u);
    EXPECT_EQ(screen->GetRows()[0]->symbol, "2330");
    EXPECT_FALSE(screen->GetTypeButton(0)->IsDown()) << "no button is put down before a click";
    EXPECT_FALSE(screen->GetFilterButton(0)->IsDown());
    EXPECT_TRUE(TakeSent("TUKS-10025b").empty());
    EXPECT_TRUE(TakeSent("TUKS-10024b").empty()) << "its sell side holds a row";

    // A click shows what the hub holds and asks for nothing.
    Click(screen->GetTypeButton(1));
    EXPECT_TRUE(screen->GetRows().empty());
    Click(screen->GetFilterButton(1));
    ASSERT_EQ(screen->GetRows().size(), 1u);
    EXPECT_EQ(screen->GetRows()[0]->symbol, "2317");
    EXPECT_TRUE(TakeSent("TUKS-").empty());

    // After the daily reset, with both sides of a dataset empty, it is asked for.
    hub().netSellBuy10024Lists[1].Clear();
    Post(EventDailyReset);
    Frames(20);
    EXPECT_EQ(TakeSent("TUKS-10024b").size(), 1u);
    EXPECT_TRUE(TakeSent("TUKS-10025b").empty());

    // A hidden screen leaves messages alone: a reset then does not reload.
    screen->SetVisible(false);
    Frames(1);
    Post(EventDailyReset);
    Frames(1);
    screen->SetVisible(true);
    Frames(20);
    EXPECT_TRUE(TakeSent("TUKS-").empty());
}

TEST_F(SingleRankingList, TheScrollRangeIsTheRowsLessThePanelAndRowsFillSixCells)
{
    for (int i = 0; i < 40; ++i)
        Add(hub().netSellBuy10025Lists[0], i % 2 ? "2330" : "2317", i - 20);
    screen->SetVisible(true);
    Frames(20);
    const int h = ControlOf(*screen, "ContentLabel")->GetHeight();
    const int panel = screen->GetListPanel()->GetHeight();
    ASSERT_EQ(screen->GetRows().size(), 40u);
    EXPECT_EQ(screen->GetScrollBar()->GetMax(), std::max(0, 40 * h - panel));

    for (int i = 0; i < 40; ++i)
        hub().netSellBuy10025Lists[0].Clear();
    Add(hub().netSellBuy10025Lists[0], "2330", 7);
    screen->FillList();
    EXPECT_EQ(screen->GetScrollBar()->GetMax(), 0);

    // A frame long enough that the quiet window draws it.
    painter.Clear();
    Frames(1, 500);
    const auto cells = painter.StampsOf(ControlOf(*screen, "ContentLabel"));
    ASSERT_EQ(cells.size(), 6u);
    EXPECT_EQ(cells[0]->caption, "泰光 2330");
    EXPECT_EQ(cells[4]->caption, "7");
    EXPECT_EQ(cells[4]->textColor.r, kRiseColour.r);
    EXPECT_EQ(cells[5]->caption, "-7");
    EXPECT_EQ(cells[5]->textColor.g, kFallColour.g);
    EXPECT_GT(cells[1]->left, cells[0]->left);
}

// A stock without a reference has no change in either quote column ("--" beside "--", never a
// percentage of 0.00), a stock before the day's first trade has no price and no change (never "0.00"
// nor a fall of 100%), and a percentage too small to show has no sign.
TEST_F(SingleRankingList, NoColumnShowsAnInventedChangeOrPrice)
{
    const auto quote = [](const std::string& symbol, const std::string& limits, const std::string& price) {
        SubscriptionHub& streams = SubscriptionHub::Instance();
        DravelStock& record = streams.GetOrCreateStock(symbol);
        CS_AutoLock lock(streams.Lock());
        record.bullBearRefPx = limits;
        record.match = price + ",3,1500,100,20250312100000," + price + "," + price;
        record.exchange = "TSE";
    };
    const struct {
        const char* symbol;
        const char* limits;
        const char* streamPrice;
        float percent;
        float price;
        const char* quoteCell;
        const char* percentCell;
        const char* priceCell;
    } cases[] = {
        { "2330", "0,0,0", "18.85", 0, 18.85f, "18.85 \n--", "--", "18.85" },
        { "2317", "110,90,100", "0.00", 0, 0, "-- \n--", "--", "--" },
        { "2303", "110,90,100", "100.00", -0.001f, 100, "100.00 \n0.00(0.00%)", "0.00", "100.00" },
    };
    for (const auto& c : cases) {
        quote(c.symbol, c.limits, c.streamPrice);
        Add(hub().netSellBuy10025Lists[0], c.symbol);
        CS_AutoLock lock(hub().netSellBuy10025Lists[0].lock);
        hub().netSellBuy10025Lists[0].records.back()->value1 = c.percent;
        hub().netSellBuy10025Lists[0].records.back()->value2 = c.price;
    }
    screen->SetVisible(true);
    Frames(20);
    painter.Clear();
    Frames(1, 500);
    const auto cells = painter.StampsOf(ControlOf(*screen, "ContentLabel"));
    ASSERT_EQ(cells.size(), 6 * std::size(cases));
    for (const auto& c : cases) {
        const auto row = std::find_if(cells.begin(), cells.end(), [&](const auto* cell) {
            return cell->caption.ends_with(c.symbol);
        });
        ASSERT_NE(row, cells.end()) << c.symbol;
        EXPECT_EQ(row[1]->caption, c.quoteCell) << c.symbol;
        EXPECT_EQ(row[2]->caption, c.percentCell) << c.symbol;
        EXPECT_EQ(row[3]->caption, c.priceCell) << c.symbol;
    }
}

} // namespace
