// The chips tab: the broker ranks and their lists, the power bar, the institutional board, the bars,
// the loading chain and what a refused token, a cached period and the picker send.
#include "tests/app/screens/chips/ChipsTabFixture.h"

#include "Plinth/ui/MessageBoxUI.h"
#include "tests/support/RecordingDisplay.h"
#include "tests/support/StringTableFixture.h"

#include "data/BrokerTables.h"
#include "data/DataHubEvents.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "screens/chips/AnalyseChipsUI.h"
#include "screens/chips/ChipsBars.h"
#include "screens/chips/ChipsBrokerRanks.h"
#include "screens/chips/ChipsInstitutional.h"
#include "screens/dialogs/TimePickUI.h"
#include "shell/SessionPoll.h"
#include "shell/ShellEvents.h"
#include "shell/StringPrintf.h"
#include "ui/MarketColours.h"

#include <cmath>

namespace {

// Builds a row whose net is set by hand and is not worked out from buy and sell. The blank in the
// name gives the name clean-up something to remove, and the two fixed averages differ so that a
// test can tell which side's price a list took.
BrokerTradeRow Broker(const std::string& id, int32_t total, uint32_t buy = 0, uint32_t sell = 0)
{
    BrokerTradeRow row;
    row.broker_id = id;
    row.broker_name = "Broker " + id;
    row.total = total;
    row.buy_volume = buy;
    row.sell_volume = sell;
    row.buy_avg_price = 100.5f;
    row.sell_avg_price = 101.5f;
    return row;
}

// The nets fall by 100000 from row to row, largest first: 15 rows with sign 1 run from 1500000
// down to 100000, with ids from 1000 up. Buy and sell stay 300000 and 100000 even for sign -1, so
// do not expect them to add up to the net.
std::vector<BrokerTradeRow> Brokers(int count, int sign)
{
    std::vector<BrokerTradeRow> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back(Broker(std::to_string(1000 + i), sign * (count - i) * 100000, 300000, 100000));
    return rows;
}

// The cell texts come from the string table, so it has to be loaded before a test body runs. A
// failed ASSERT in SetUp makes GoogleTest skip the body, so a missing table shows as one clear
// failure.
class ChipsBrokerRanksTest : public StringTableFixture {
protected:
    void SetUp() override { ASSERT_TRUE(LoadShippedTable()); }
};

TEST_F(ChipsBrokerRanksTest, ListsOfUnequalLengthPairUpByRank)
{
    // Fifteen sellers against fourteen buyers leave the last rank without a buyer. The first
    // seller is replaced by one with 500000 bought and 3000000 sold, so its buy fraction is 500 /
    // 3500, about 0.143.
    std::vector<BrokerTradeRow> selling = Brokers(15, -1);
    selling[0] = Broker("9800", -2500000, 500000, 3000000);
    const ChipsBrokerRanks ranks = BuildBrokerRanks(Brokers(14, 1), selling);
    // The longer list decides the number of ranks, and the shorter side is padded with an entry
    // whose filled flag is false.
    ASSERT_EQ(ranks.items.size(), 15u);
    EXPECT_FALSE(ranks.items[14].buyer.filled);
    EXPECT_TRUE(ranks.items[14].seller.filled);
    EXPECT_EQ(ranks.items[0].buyer.name, "Broker1000") << "blanks are taken out of the name";
    // Nets are held in thousands of shares with their sign: -2500000 becomes -2500. The buy power
    // below is the sum in the same unit, 1400 down to 100, which makes 10500.
    EXPECT_EQ(ranks.items[0].seller.netUnits, -2500);
    EXPECT_FLOAT_EQ(ranks.items[0].seller.buyFraction, 500.0f / 3500.0f);
    // A seller is listed at its average selling price and a buyer at its average buying price.
    EXPECT_FLOAT_EQ(ranks.items[0].seller.listPrice, 101.5f);
    EXPECT_FLOAT_EQ(ranks.items[0].buyer.listPrice, 100.5f);
    EXPECT_EQ(ranks.buyPower, 1400 + 1300 + 1200 + 1100 + 1000 + 900 + 800 + 700 + 600 + 500 + 400 + 300 + 200 + 100);

    const ChipsBrokerCells cells = BuildBrokerCells(ranks);
    // A filled entry takes four cells, and an unfilled one adds none: the fourteen buyers give 56
    // cells, the fifteen sellers 60. A blank row put in for the missing buyer would break this
    // count.
    EXPECT_EQ(cells.top15Buy.size(), 14u * 4);
    ASSERT_EQ(cells.top15Sell.size(), 15u * 4);
    EXPECT_EQ(cells.top15Sell[1], "-2500" + GetString(50)) << "the list draws it without the sign";
    // This seller has the largest net of its side, 2500 against 1400 for the next, so its size
    // relative to the largest is 1.
    EXPECT_EQ(cells.top15Sell[2], "1.00");
    // The comparison lists read the share in percent.
    const float share = -2500.0f / static_cast<float>(ranks.sellPower) * 100.0f;
    // The cell is text with limited decimals, hence the tolerance. The expected share is worked
    // out from the builder's own sell power, so it follows that total's sign too.
    EXPECT_NEAR(std::stof(cells.pkSell[0]), share, 0.01);
    // The comparison list orders its cells differently from the top-fifteen list: here the share
    // comes first and the name third.
    EXPECT_EQ(cells.pkSell[2], "Broker9800");
}

TEST_F(ChipsBrokerRanksTest, ZeroDivisorsGiveZeroRatherThanInfinity)
{
    // Both nets, both traded volumes and so the sums are 0, which makes each ratio a 0 / 0.
    // Without a guard that gives NaN, which equals nothing and would fail the comparisons below.
    const ChipsBrokerRanks ranks = BuildBrokerRanks({ Broker("1", 0), Broker("2", 0) }, {});
    ASSERT_EQ(ranks.items.size(), 2u);
    EXPECT_EQ(ranks.items[1].buyer.relativeNet, 0.0f);
    EXPECT_EQ(ranks.items[1].buyer.share, 0.0f);
    EXPECT_EQ(ranks.items[1].buyer.buyFraction, 0.0f);
    EXPECT_EQ(BuildBrokerCells(ranks).top15Buy[2], "0.00");
}

TEST_F(ChipsBrokerRanksTest, PowerBarSplitsByTheTwoPowers)
{
    // The ratio is the buyers' part of both powers together: 300 / (300 + 100) = 0.75. With no
    // power on either side the bar splits in the middle, which also avoids dividing by 0.
    EXPECT_FLOAT_EQ(PowerBarRatio(300, 100), 0.75f);
    EXPECT_FLOAT_EQ(PowerBarRatio(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(PowerBarRatio(0, 5), 0.0f);
}

TEST(ChipsInstitutionalTest, SharesAndArcsGoRoundFromTheBottom)
{
    // Shares go by the size of the amounts without their sign: 300 + 100 + 100 = 500, so the trust
    // gets 0.6 although the foreign amount is negative. Adding the signed amounts would give 300
    // as the divisor.
    ChipsInstitutionalSums sums;
    sums.trust = 300;
    sums.foreign = -100;
    sums.dealer = 100;
    const ChipsBoardArcs arcs = BuildBoardArcs(sums);
    EXPECT_FLOAT_EQ(arcs.shares[TrustGauge], 0.6f);
    EXPECT_FLOAT_EQ(arcs.shares[ForeignGauge], 0.2f);
    EXPECT_FLOAT_EQ(arcs.shares[DealerGauge], 0.2f);
    const auto near = [](std::pair<float, float> arc, float from, float to) {
        return std::fabs(arc.first - from) < 0.01f && std::fabs(arc.second - to) < 0.01f;
    };
    // Angles are in degrees and start at 180. The trust's 0.6 of 360 is 216, ending at 396, which
    // is 36 past a full turn; the foreign arc takes 72 from 36 to 108, and the dealer's 72 close
    // the ring at 180.
    EXPECT_TRUE(near(arcs.shareAngles[TrustGauge], 180, 396));
    EXPECT_TRUE(near(arcs.restAngles[TrustGauge], 36, 180));
    EXPECT_TRUE(near(arcs.shareAngles[ForeignGauge], 36, 108));
    EXPECT_TRUE(near(arcs.shareAngles[DealerGauge], 108, 180));
    EXPECT_FALSE(arcs.shareFans[TrustGauge].empty());

    // With a total of 0 the shares stay 0 instead of becoming NaN, and the rest arc spans 540 -
    // 180 = 360 degrees.
    const ChipsBoardArcs none = BuildBoardArcs({});
    EXPECT_EQ(none.shares, (std::array<float, 3> {}));
    EXPECT_TRUE(near(none.restAngles[TrustGauge], 180, 540)) << "no amounts: full rest rings";
}

// The helpers put rows straight into the hub, as a reply would, but tell the tab nothing. A test
// has to send the matching ready event afterwards for the tab to take them up.
class AnalyseChipsUITest : public ChipsTabFixture {
protected:
    void HoldIndicator(const std::string& key = "2330")
    {
        // The list is cleared first, so that a repeated call leaves one row, and is then marked
        // with the stock's key. The columns get distinct values so that a figure read from the
        // wrong column shows up in the viewer's texts.
        auto& list = hub().indicatorList;
        list.Clear();
        auto* row = new GameCenter::IndicatorData();
        row->column0 = "20250311";
        row->column25 = 4321; // the main force's net over five days
        row->column8 = 12.5f;
        row->column18 = -7;
        list.PushBack(row);
        SetKey(list, key);
    }
    // The period's rows as a reply for the symbol leaves them.
    void HoldTop15(int days, int buyers = 15, int sellers = 15, const std::string& symbol = "2330")
    {
        // One symbol covers the tables of all periods. Filling a second period keeps the rows of
        // the first, but a call with another symbol relabels those as well.
        hub().brokerBuySellTables.Update([&](BrokerBuySellTables& tables) {
            tables.symbol = symbol;
            auto* rows = tables.RowsOf(days);
            rows->buy = Brokers(buyers, 1);
            rows->sell = Brokers(sellers, -1);
        });
    }
    // The tab opened over 80 days of bars with every list of one day held.
    void OpenOverHeldLists()
    {
        // The tab opens on an empty hub, so its first request goes out and is dropped by Sent()
        // before the lists are filled. What a test reads from Sent() later was therefore sent
        // after this point.
        tab = OpenTab<AnalyseChipsUI>();
        Frames(1);
        Sent();
        FillDays(80);
        HoldInstitutional(30);
        HoldIndicator();
        HoldTop15(1);
    }
    ChipsTabProbe<AnalyseChipsUI>* tab { nullptr };
};

// The chain is brokers, candles, institutional rows, then the indicator row. At each link the test
// fills the hub, sends the ready event and runs a frame, and exactly one new request must appear;
// two would mean that a step did not wait for the one before.
TEST_F(AnalyseChipsUITest, NothingHeldIsAskedForInChainOrder)
{
    tab = OpenTab<AnalyseChipsUI>();
    Frames(1);
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("api/broker/buysellTop15/2330?days=1"), std::string::npos);
    HoldTop15(1);
    tab->Event(EventBrokerBuySellTop15Ready);
    EXPECT_EQ(tab->List("Top15BuyListBox")->GetItems().size(), 60u);
    Frames(1);
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("BU1-10001a/2330/999"), std::string::npos);
    FillDays(300);
    // The second argument is the reply's result: 0 is success, while other tests here pass 401 for
    // a refused token and 500 for another refusal.
    tab->Event(EventKLineReady, 0, 1);
    Frames(1);
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("BU1-10002a/2330/999"), std::string::npos);
    HoldInstitutional(30);
    tab->Event(EventCorporateDataReady);
    Frames(1);
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("BU1-12189a/2330/999"), std::string::npos);
    HoldIndicator();
    tab->Event(EventIndicatorDataReady);
    // The newest 120 of 300 candles, the period's one day in range.
    ASSERT_EQ(tab->bars.size(), 120u);
    // The first of the newest 120 of 300 candles has index 300 - 120 = 180. The one-day period
    // starts and ends on the last candle, so the bar before it, 118, is already out of range.
    EXPECT_EQ(tab->bars.front().date, Day(180, 300));
    EXPECT_EQ(tab->windowEnd, Day(299, 300));
    EXPECT_EQ(tab->rangeStart, Day(299, 300));
    EXPECT_TRUE(tab->bars.back().inRange);
    EXPECT_FALSE(tab->bars[118].inRange);
    EXPECT_EQ(tab->List("ChipsViewer")->GetItems().size(), 5u);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(AnalyseChipsUITest, HeldListsBuildEverythingInOneUpdateAndACachedPeriodSendsNothing)
{
    OpenOverHeldLists();
    // The five-day table gets fourteen buyers where the one-day table has fifteen, so the list
    // sizes tell which period is shown: 56 cells against 60.
    HoldTop15(5, 14, 15);
    tab->Event(EventBrokerBuySellTop15Ready);
    Frames(1);
    EXPECT_TRUE(Sent().empty());
    ASSERT_EQ(tab->bars.size(), 80u) << "fewer than 120 candles give one bar each";
    auto* five = dynamic_cast<VC_Button*>(tab->Control("DateTimeButton3"));
    ASSERT_NE(five, nullptr);
    tab->SelectPeriod(five);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(tab->periodDays, 5);
    EXPECT_EQ(tab->List("Top15BuyListBox")->GetItems().size(), 14u * 4);
    EXPECT_EQ(tab->List("Top15SellListBox")->GetItems().size(), 15u * 4);
    // Five days that end with the last of 80 candles, index 79, start at index 75.
    EXPECT_EQ(tab->rangeStart, Day(75, 80));
    // The five-day figures of the indicator row.
    EXPECT_EQ(tab->List("ChipsViewer")->GetItems()[0], GetString(10, 4321) + GetString(50));
    EXPECT_EQ(tab->List("ChipsViewer")->GetItems()[3], GetString(8170, -7));
}

// The price trend's newest day is today's as the quote header shows it: a trade of today adds its day
// to the daily bars, later trades move its close, and the trend's caption follows (never the last
// reply's close beside the live price).
TEST_F(AnalyseChipsUITest, TheNewestDayAndItsCaptionFollowTheLiveQuote)
{
    OpenOverHeldLists();
    tab->Event(EventBrokerBuySellTop15Ready);
    Frames(1);
    ASSERT_GE(tab->bars.size(), 80u);
    // Joins the viewer's lines into one text, so that a price is found whichever line holds it. A
    // missing viewer gives an empty text and fails the search instead of crashing.
    const auto caption = [this] {
        auto* viewer = dynamic_cast<VC_HTMLViewer*>(tab->Control("PriceViewer"));
        std::string text;
        for (const std::string& line : viewer ? viewer->documentText : std::vector<std::string> {})
            text += line;
        return text;
    };
    // The first price adds the 81st bar, dated by the trade's day; the second must move that same
    // bar, so the count stays 81. The caption is searched for two decimals: "150" is looked for as
    // "150.00".
    for (const char* price : { "150", "151.5" }) {
        PutTrade("2330", price, "20250312100000", 4200);
        tab->Event(EventQuoteRefreshed);
        ASSERT_EQ(tab->bars.size(), 81u) << price;
        EXPECT_EQ(tab->bars.back().date, "20250312");
        EXPECT_FLOAT_EQ(tab->bars.back().close, std::stof(price));
        EXPECT_EQ(tab->bars.back().volume, 4200);
        EXPECT_NE(caption().find(StringPrintf("%.2f", std::stod(price))), std::string::npos) << caption();
    }
}

// A branch name longer than its column ends with "…" inside the column instead of losing its end
// unseen at the cell's edge (drawn on the recording display, ten pixels a byte).
TEST_F(AnalyseChipsUITest, ALongBranchNameEndsWithAnEllipsisInItsColumn)
{
    RecordingDisplayScope scope;
    tab = OpenTab<AnalyseChipsUI>();
    hub().brokerBuySellTables.Update([&](BrokerBuySellTables& tables) {
        tables.symbol = "2330";
        auto* rows = tables.RowsOf(1);
        rows->buy = Brokers(15, 1);
        // In UTF-8 this name takes 37 bytes, so at ten pixels a byte it needs 370 pixels.
        rows->buy[0].broker_name = "花旗環球-台北分公司營業部";
        rows->sell = Brokers(15, -1);
    });
    tab->Event(EventBrokerBuySellTop15Ready);
    VC_Listbox* list = tab->List("Top15BuyListBox");
    ASSERT_NE(list, nullptr);
    list->Paint();
    // The text padding is taken off on both sides, which leaves the width the text itself may
    // fill.
    const int column = list->GetColumnWidth(0) - 2 * list->GetTextPadding();
    // Without this flag the test would pass when the name is not drawn at all, since the checks in
    // the loop would never run.
    bool found = false;
    for (const RecordedPrimitive& drawn : scope.display.primitives) {
        // The name is recognised by its beginning, because its end is expected to have been cut.
        if (drawn.kind != "text" || drawn.text.rfind("花旗", 0) != 0)
            continue;
        found = true;
        EXPECT_TRUE(drawn.text.ends_with("…")) << drawn.text;
        EXPECT_LE(static_cast<int>(drawn.text.size()) * 10, column) << drawn.text;
    }
    EXPECT_TRUE(found) << "the branch's name is drawn";
}

TEST_F(AnalyseChipsUITest, AnotherStocksTablesAreNotShown)
{
    // The tables are filled before the tab opens, so the tab meets them at its very first look. It
    // has to compare their symbol with its own stock, not merely find rows for one day.
    HoldTop15(1, 15, 15, "2317");
    tab = OpenTab<AnalyseChipsUI>();
    EXPECT_TRUE(Holds(Sent(), "buysellTop15/2330?days=1")) << "the held tables may be another stock's";
    EXPECT_TRUE(tab->List("Top15BuyListBox")->GetItems().empty());
}

TEST_F(AnalyseChipsUITest, ARefusedTokenRunsTheFailedStepAgainWithTheNewToken)
{
    tab = OpenTab<AnalyseChipsUI>();
    Frames(1);
    Sent();
    HoldTop15(1);
    tab->Event(EventBrokerBuySellTop15Ready);
    Frames(1);
    ASSERT_TRUE(Holds(Sent(), "BU1-10001a"));
    // The token is refused at the second step, after the brokers have come. The tab asks for a new
    // token, sends nothing while it waits, and then repeats the candle request rather than
    // starting again with the brokers.
    tab->Event(EventKLineReady, 401);
    EXPECT_TRUE(Holds(Sent(), "auth"));
    Frames(2);
    EXPECT_TRUE(Sent().empty());
    tab->Event(EventAuthTokenReady, 0);
    Frames(1);
    EXPECT_TRUE(Holds(Sent(), "BU1-10001a/2330/999"));
}

// The daily reset (or the wake after a sleep) asks the tab's lists of the new day from the first
// step, whatever the hub holds for the stock from the day before; a tab hidden at the reset asks
// them at its next show.
TEST_F(AnalyseChipsUITest, TheDailyResetAsksEveryStepAgainThoughTheHubHoldsTheDayBefores)
{
    OpenOverHeldLists();
    Frames(1);
    ASSERT_TRUE(Sent().empty());
    tab->Event(EventDailyReset);
    Frames(1);
    EXPECT_TRUE(Holds(Sent(), "api/broker/buysellTop15/2330?days=1"));
    // The hub is not refilled between the events from here on. The chain has to move on with the
    // replies' events and must not skip a step because the hub still holds rows for it.
    tab->Event(EventBrokerBuySellTop15Ready);
    Frames(1);
    EXPECT_TRUE(Holds(Sent(), "BU1-10001a/2330/999"));
    tab->Event(EventKLineReady, 0, 1);
    Frames(1);
    EXPECT_TRUE(Holds(Sent(), "BU1-10002a/2330/999"));
    tab->Event(EventCorporateDataReady);
    Frames(1);
    EXPECT_TRUE(Holds(Sent(), "BU1-12189a/2330/999"));
    tab->Event(EventIndicatorDataReady);
    Frames(1);
    EXPECT_TRUE(Sent().empty()) << "the chain ends with the new day's indicator row";
    EXPECT_EQ(tab->bars.size(), 80u);

    // The program's reset marks the session as it sends its message, which a hidden tab ignores.
    tab->SetVisible(false);
    RearmAllSessionPolls();
    tab->Event(EventDailyReset);
    Frames(1);
    EXPECT_TRUE(Sent().empty());
    tab->SetVisible(true);
    Frames(1);
    EXPECT_TRUE(Holds(Sent(), "api/broker/buysellTop15/2330?days=1"));
}

// A step of the chain refused (other than for the token) is told once and asked for again at the
// refusals' pace, so the tab does not stand without its chart until another stock is opened.
TEST_F(AnalyseChipsUITest, ARefusedStepIsToldOnceAndAskedForAgainAtThePace)
{
    tab = OpenTab<AnalyseChipsUI>();
    auto* box = tab->GetCreateContext().messageBox;
    ASSERT_NE(box, nullptr);
    Frames(1);
    Sent();
    HoldTop15(1);
    tab->Event(EventBrokerBuySellTop15Ready);
    Frames(1);
    ASSERT_TRUE(Holds(Sent(), "BU1-10001a/2330/999"));
    // The box is hidden before each refusal, so finding it visible afterwards proves that this
    // refusal opened it.
    box->SetVisible(false);
    tab->Event(EventKLineReady, 500, 1);
    EXPECT_TRUE(box->IsVisible()) << "the first refusal is told";
    box->SetVisible(false);
    Frames(70);
    ASSERT_TRUE(Holds(Sent(), "BU1-10001a/2330/999")) << "asked again after a second";
    tab->Event(EventKLineReady, 500, 1);
    EXPECT_FALSE(box->IsVisible()) << "the next refusal of the run is not told again";
    // The second pause outlasts these 70 frames but ends within the next 70, so the pace must grow
    // without doubling past 140 frames.
    Frames(70);
    EXPECT_TRUE(Sent().empty()) << "the second pause is longer";
    Frames(70);
    ASSERT_TRUE(Holds(Sent(), "BU1-10001a/2330/999"));
    // The candles are put in before the success event, so that the tab has bars to go on with when
    // the run of refusals ends.
    FillDays(300);
    tab->Event(EventKLineReady, 0, 1);
    Frames(1);
    EXPECT_TRUE(Holds(Sent(), "BU1-10002a/2330/999")) << "the chain goes on";
}

TEST_F(AnalyseChipsUITest, ABranchChoiceAsksForItsTradesOverTheBarsAndMarksTheBars)
{
    tab = OpenTab<AnalyseChipsUI>();
    Frames(1);
    Sent();
    FillDays(40);
    HoldInstitutional(30);
    HoldIndicator();
    HoldTop15(1);
    tab->Event(EventBrokerBuySellTop15Ready);
    Frames(1);
    ASSERT_EQ(tab->bars.size(), 40u);
    // The third seller of the comparison list opens the branch view on the selling side.
    VC_Listbox* pk = tab->List("PkSellListBox");
    // Rows count from 0 and the ids start at 1000, so row 2 is the third seller, branch 1002.
    pk->SetRowIndex(2);
    tab->OnBrokerListMouseDown(pk);
    EXPECT_EQ(tab->mode, 1);
    EXPECT_EQ(tab->ChosenBranch(), "1002");
    EXPECT_TRUE(dynamic_cast<VC_Button*>(tab->Control("TopButton1"))->IsDown());
    Frames(1);
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // The request covers all 40 bars, not just the chosen one-day period, so that each bar can
    // show the branch's net. The address names the end before the start, while DailyKey below
    // takes the start first.
    EXPECT_NE(sent[0].find("dailyByBroker/2330?brokerId=1002&endDate=" + Day(39, 40) + "&startDate=" + Day(0, 40)),
        std::string::npos);
    hub().brokerBuySellTables.Update([&](BrokerBuySellTables& tables) {
        BrokerTradeRow row = Broker("1002", -3000, 2000, 5000);
        row.date = Day(39, 40);
        tables.dailyRows = { row };
        // The key has to name the same branch, stock and range as the request, since it is what
        // ties the rows to the view that asked for them.
        tables.dailyKey = BrokerBuySellTables::DailyKey("1002", "2330", Day(0, 40), Day(39, 40));
    });
    tab->Event(EventBrokerDailyReady);
    // The bar keeps the net in shares with its sign, while the scale and the list work in lots of
    // 1000: -3000 gives a scale of 3 and the cell "-3", and 2000 bought at 100.5 reads
    // "2(100.50)".
    EXPECT_EQ(tab->bars.back().branchNet, -3000);
    EXPECT_EQ(tab->scales.netMax, 3);
    ASSERT_EQ(tab->List("DetailListBox")->GetItems().size(), 4u);
    EXPECT_EQ(tab->List("DetailListBox")->GetItems()[1], "2(100.50)");
    EXPECT_EQ(tab->List("DetailListBox")->GetItems()[3], "-3");
}

TEST_F(AnalyseChipsUITest, APickedRangeAsksForItsListsAndACancelledPickerSendsNothing)
{
    tab = OpenTab<AnalyseChipsUI>();
    Frames(1);
    Sent();
    FillDays(40);
    HoldInstitutional(30);
    HoldIndicator();
    HoldTop15(1);
    tab->Event(EventBrokerBuySellTop15Ready);
    Frames(1);
    // Switching to the branch view sends a request of its own. It is taken out here, so that an
    // empty list after the cancel speaks for the picker alone.
    tab->SelectMode(tab->Control("FuncButton1"));
    Frames(1);
    EXPECT_TRUE(Holds(Sent(), "dailyByBroker/2330?brokerId=1000")) << "the first buyer's trades";
    tab->OpenRangePicker();
    TimePickUI* picker = tab->Picker();
    ASSERT_NE(picker, nullptr);
    picker->OnCancel();
    Frames(1);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(tab->periodButton, 0);

    tab->OpenRangePicker();
    ASSERT_TRUE(picker->HasRecordForDate(Day(30, 40)));
    // The range is set on the tab itself, and SelectPeriod without a button then means a picked
    // range: the request carries days=0 and the two dates instead of a number of days.
    tab->rangeStart = Day(30, 40);
    tab->rangeEnd = Day(35, 40);
    tab->SelectPeriod(nullptr);
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("buysellTop15/2330?days=0&startDate=" + Day(30, 40) + "&endDate=" + Day(35, 40)), std::string::npos);
    EXPECT_EQ(tab->periodDays, 0);
    tab->Event(EventBrokerBuySellTop15Ready);
    // Both ends of the range belong to it: bars 30 and 35 are marked, 36 is not.
    EXPECT_TRUE(tab->bars[30].inRange);
    EXPECT_TRUE(tab->bars[35].inRange);
    EXPECT_FALSE(tab->bars[36].inRange);
    EXPECT_EQ(dynamic_cast<VC_Label*>(tab->Control("FromToLabel"))->GetCaption(),
        RangeCaption(Day(30, 40), Day(35, 40)));
}

// A period pressed whose lists are not held shows none of the period before's brokers, lots, power or
// board under its button while its reply is awaited, and none when that reply is refused; its range
// on the bars is the new period's at once, and its own reply fills the lists.
TEST_F(AnalyseChipsUITest, APeriodAwaitingItsListsShowsNoneOfThePeriodBefore)
{
    OpenOverHeldLists();
    tab->Event(EventBrokerBuySellTop15Ready);
    Frames(1);
    Sent();
    // These checks make sure that the one-day figures were there first; otherwise the emptiness
    // checked later would prove nothing.
    ASSERT_EQ(tab->List("Top15BuyListBox")->GetItems().size(), 60u);
    ASSERT_TRUE(tab->boardBuilt);
    ASSERT_NE(tab->ranks.buyPower, 0);
    VC_Control* power = tab->Control("TopPanel");
    ASSERT_NE(power, nullptr);
    // Looks at the lists, the tab's state and the drawing together, because figures cleared from
    // the lists could still be drawn from the ranks. The painter is cleared first so that earlier
    // fills do not count.
    const auto showsNoPeriodFigures = [&](const char* when) {
        for (const char* name : { "Top15BuyListBox", "Top15SellListBox", "PkBuyListBox", "PkSellListBox", "ChipsViewer" })
            EXPECT_TRUE(tab->List(name)->GetItems().empty()) << when << ": " << name;
        EXPECT_TRUE(tab->ranks.items.empty()) << when;
        EXPECT_FALSE(tab->boardBuilt) << when;
        EXPECT_EQ(dynamic_cast<VC_Label*>(tab->Control("ForeignLabel"))->GetCaption(), "") << when;
        painter.Clear();
        tab->DrawPowerBar(*power);
        EXPECT_TRUE(painter.fills.empty()) << when << ": no power bar";
        EXPECT_TRUE(painter.StampsOf(tab->Control("BuyLabel")).empty()) << when;
    };
    // "5" is not held: asked for, and the one-day figures go.
    auto* five = dynamic_cast<VC_Button*>(tab->Control("DateTimeButton3"));
    ASSERT_NE(five, nullptr);
    tab->SelectPeriod(five);
    EXPECT_TRUE(Holds(Sent(), "buysellTop15/2330?days=5"));
    EXPECT_EQ(tab->periodDays, 5);
    showsNoPeriodFigures("awaited");
    EXPECT_EQ(tab->rangeStart, Day(75, 80)) << "the new period's range on the bars";
    // The refusal must neither bring the one-day figures back nor release the button: the tab
    // stays on the five-day period with empty lists.
    tab->Event(EventBrokerBuySellTop15Ready, 500);
    Frames(1);
    showsNoPeriodFigures("refused");
    EXPECT_TRUE(five->IsDown());

    // The rows arrive after the refusal, and the event alone must fill the lists again. Fourteen
    // buyers give 56 cells, which cannot be mistaken for the 60 of the one-day list.
    HoldTop15(5, 14, 15);
    tab->Event(EventBrokerBuySellTop15Ready);
    EXPECT_EQ(tab->List("Top15BuyListBox")->GetItems().size(), 14u * 4);
    EXPECT_TRUE(tab->boardBuilt);
}

TEST_F(AnalyseChipsUITest, ThePowerBarSplitsThePanelAndLabelsBothSides)
{
    tab = OpenTab<AnalyseChipsUI>();
    // The powers are set directly, so the drawing is tested without any list: 300 of 400 gives
    // three quarters of the width to the first fill and 75 to the buyers' label, and the rest goes
    // to the sellers.
    tab->ranks.buyPower = 300;
    tab->ranks.sellPower = 100;
    VC_Control* panel = tab->Control("TopPanel");
    ASSERT_NE(panel, nullptr);
    painter.fills.clear();
    tab->DrawPowerBar(*panel);
    ASSERT_EQ(painter.fills.size(), 2u);
    EXPECT_FLOAT_EQ(painter.fills[0].width, static_cast<float>(panel->GetWidth()) * 0.75f);
    EXPECT_EQ(painter.fills[0].colour.r, kRiseColour.r);
    EXPECT_FLOAT_EQ(painter.fills[1].width, static_cast<float>(panel->GetWidth()) * 0.25f);
    ASSERT_EQ(painter.StampsOf(tab->Control("BuyLabel")).size(), 1u);
    EXPECT_EQ(painter.StampsOf(tab->Control("BuyLabel"))[0]->caption, GetString(8162, 75.0));
    EXPECT_EQ(painter.StampsOf(tab->Control("SellLabel"))[0]->caption, GetString(8162, 25.0));
}

TEST_F(AnalyseChipsUITest, TheCrosshairPicksTheBarUnderThePointer)
{
    tab = OpenTab<AnalyseChipsUI>();
    Frames(1);
    FillDays(40);
    HoldInstitutional(30);
    HoldIndicator();
    HoldTop15(1);
    tab->Event(EventBrokerBuySellTop15Ready);
    Frames(1);
    ASSERT_EQ(tab->bars.size(), 40u);
    // A fixed step of ten pixels makes the expected bars independent of the chart's width.
    tab->barStep = 10;
    struct Case {
        int x;
        int bar;
    };
    // A pointer on the line between two bars picks the right one; left of the first bar, the first.
    for (const Case& c : { Case { 100, 10 }, Case { 35, 3 }, Case { -5, 0 } }) {
        // A double click toggles the crosshair, so it is switched off before each case; otherwise
        // the second case would turn it off instead of picking a bar.
        tab->crosshairOn = false;
        tab->OnChartDoubleClick(c.x, 10);
        EXPECT_EQ(tab->selectedBar, c.bar) << c.x;
        EXPECT_EQ(tab->crosshairX, c.bar * 10 + 5);
    }
    // Forty bars of ten pixels end at 400, so 410 lies past the last one. The selection is set to
    // 7 first, so that a jump to the last bar would be noticed.
    tab->selectedBar = 7;
    tab->OnChartMouseMove(410, 10);
    EXPECT_EQ(tab->selectedBar, 7) << "right of the last bar changes nothing";
    // The crosshair is still on from the loop's last case, so this double click turns it off.
    tab->OnChartDoubleClick(0, 0);
    EXPECT_FALSE(tab->crosshairOn);
}

} // namespace
