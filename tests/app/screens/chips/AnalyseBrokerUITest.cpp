// The broker-branch tab: what it asks for in the broker page frame and in another host, its rows
// joined with the branch's trades, the window of 60 rows, the net axis without a trade and a
// refused token.
#include "tests/app/screens/chips/ChipsTabFixture.h"

#include "data/BrokerTables.h"
#include "data/DataHubEvents.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/chips/AnalyseBrokerUI.h"
#include "screens/chips/AnalyseChipsUI.h"
#include "screens/stock/ViewPageframeUI.h"

#include <algorithm>
#include <functional>

namespace {

// A stock page frame that shows a branch, as the broker page frame does.
class BranchPageframe : public ViewPageframeUI {
public:
    std::string GetBrokerId() const override { return branch; }
    std::string branch { "9800 元大" };
};

class AnalyseBrokerUITest : public ChipsTabFixture {
protected:
    ChipsTabProbe<AnalyseBrokerUI>* OpenBrokerTab(bool branchHost = true)
    {
        if (branchHost)
            OpenFrame<BranchPageframe>();
        else
            OpenFrame();
        auto* opened = new ChipsTabProbe<AnalyseBrokerUI>(*frame);
        EXPECT_TRUE(OpenAsTab(*opened));
        opened->SetPainter(&painter);
        tab = opened;
        return opened;
    }
    std::vector<std::string> TabSent()
    {
        std::vector<std::string> urls;
        for (auto it = connection.sent.begin(); it != connection.sent.end();) {
            if ((*it)->tag == "AnalyseBrokerUI") {
                urls.push_back((*it)->url);
                it = connection.sent.erase(it);
            } else {
                ++it;
            }
        }
        return urls;
    }
    // The trades as the reply for the branch, stock and range the tab asked for leaves them.
    void HoldTrades(std::vector<BrokerTradeRow> rows)
    {
        hub().brokerBuySellTables.Update([&](BrokerBuySellTables& tables) {
            tables.dailyRows = std::move(rows);
            tables.dailyKey = BrokerBuySellTables::DailyKey("9800 元大", "2330", tab->startDate, tab->endDate);
        });
    }
    ChipsTabProbe<AnalyseBrokerUI>* tab { nullptr };
};

TEST_F(AnalyseBrokerUITest, AsksForTheBranchsTradesOverTheNewest120Candles)
{
    OpenBrokerTab();
    FillDays(150);
    Frames(2);
    auto sent = TabSent();
    ASSERT_EQ(sent.size(), 1u) << "more than 30 candles held: only the branch's trades are asked for";
    EXPECT_NE(sent[0].find("dailyByBroker/2330?brokerId=9800"), std::string::npos) << sent[0];
    EXPECT_NE(sent[0].find("endDate=" + Day(149, 150) + "&startDate=" + Day(30, 150)), std::string::npos) << sent[0];

    BrokerTradeRow trade;
    trade.date = Day(149, 150);
    trade.buy_volume = 7500;
    trade.sell_volume = 2000;
    HoldTrades({ trade });
    tab->Event(EventBrokerDailyReady);
    ASSERT_EQ(tab->rows.Count(), 150);
    EXPECT_EQ(tab->rows.rows.back().buyLots, 7);
    EXPECT_EQ(tab->rows.rows.back().sellLots, 2);
    EXPECT_EQ(tab->rows.rows[148].buyLots, 0);
    EXPECT_EQ(tab->chart.window.visibleCount, 60);
    EXPECT_EQ(tab->scales.netTop, 5);
    EXPECT_EQ(tab->Caption(1), BrokerNetCaption(tab->rows.rows.back()));
    EXPECT_NE(tab->Caption(1).find("#e13b3b"), std::string::npos);
}

// The page frame picks another branch while the stock stays open (its list of the new branch not yet
// come, or refused): the stock's chart shows none of the branch before's trades under the new
// branch's name, and the new branch's trades are asked for.
TEST_F(AnalyseBrokerUITest, AnotherBranchShowsNoneOfTheBranchBeforesTrades)
{
    OpenBrokerTab();
    FillDays(150);
    Frames(2);
    ASSERT_EQ(TabSent().size(), 1u);
    BrokerTradeRow trade;
    trade.date = Day(149, 150);
    trade.buy_volume = 7500;
    HoldTrades({ trade });
    tab->Event(EventBrokerDailyReady);
    ASSERT_EQ(tab->rows.rows.back().buyLots, 7);

    static_cast<BranchPageframe*>(frame)->branch = "1020 合庫";
    Frames(2);
    EXPECT_TRUE(std::none_of(tab->rows.rows.begin(), tab->rows.rows.end(), [](const BrokerBarRow& row) { return row.buyLots != 0; }));
    EXPECT_TRUE(tab->Caption(1).empty()) << tab->Caption(1);
    const auto sent = TabSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("brokerId=1020"), std::string::npos) << sent[0];
}

// The brokers' replies for the stock shown before come after the switch and after the shown stock's
// own request: none of their rows is shown for the new stock.
TEST_F(AnalyseBrokerUITest, ALateBrokerReplyForTheStockBeforeShowsNothing)
{
    struct Case {
        const char* name;
        std::function<void()> open;
        const char* request; // the stock's own, taken for the stock before and the new one
        const char* body;
        int event;
        std::function<bool()> shows; // whether anything of the reply is drawn
    };
    ChipsTabProbe<AnalyseChipsUI>* chips = nullptr;
    const Case cases[] = {
        { "a branch's trades",
            [&] {
                OpenBrokerTab();
                FillDays(150);
            },
            "dailyByBroker/", R"({"data":[{"date":"20250311","buy_volume":"7500","sell_volume":"2000"}]})",
            EventBrokerDailyReady,
            [&] {
                return std::any_of(tab->rows.rows.begin(), tab->rows.rows.end(),
                    [](const BrokerBarRow& row) { return row.buyLots != 0; });
            } },
        { "the top fifteen brokers", [&] { chips = OpenTab<AnalyseChipsUI>(); }, "buysellTop15/",
            R"({"buyTop15":[{"broker_id":"1020","broker_name":"B"}],"sellTop15":[{"broker_id":"1021"}]})",
            EventBrokerBuySellTop15Ready, [&] { return !chips->List("Top15BuyListBox")->GetItems().empty(); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        Frames(2);
        const auto before = TakeSent(std::string(c.request) + "2330");
        ASSERT_EQ(before.size(), 1u);
        frame->OpenSymbol("2317", "");
        FillDays(150, "2317");
        Frames(3);
        EXPECT_EQ(TakeSent(std::string(c.request) + "2317").size(), 1u) << "the new stock's own request";
        connection.Answer(*before[0], c.body);
        Frames(2);
        EXPECT_FALSE(c.shows());
    }
}

TEST_F(AnalyseBrokerUITest, TheWindowShowsAtMostSixtyRows)
{
    OpenBrokerTab();
    FillDays(59);
    HoldTrades({});
    Frames(2);
    for (int count : { 59, 60, 61 }) {
        FillDays(count);
        tab->Event(EventBrokerDailyReady);
        EXPECT_EQ(tab->rows.Count(), count);
        EXPECT_EQ(tab->chart.window.visibleCount, std::min(count, 60));
    }
}

// A branch that did not trade in the view nets nothing: its axis reads 0, not a search's start value.
TEST_F(AnalyseBrokerUITest, WithoutATradeTheNetAxisReadsZeroAndNoNetBarIsDrawn)
{
    OpenBrokerTab();
    FillDays(40);
    Frames(2);
    HoldTrades({});
    tab->Event(EventBrokerDailyReady);
    EXPECT_EQ(tab->scales.netTop, 0);
    painter.stamps.clear();
    painter.vertices.clear();
    tab->DrawVolumePanel(tab->chart.bigPanel);
    const auto volumeLabels = painter.StampsOf(tab->chart.numLabel);
    ASSERT_EQ(volumeLabels.size(), 5u) << "three volume labels and the net axis's two";
    EXPECT_EQ(volumeLabels[3]->caption, "0");
    EXPECT_EQ(volumeLabels[4]->caption, "0");
    ASSERT_EQ(painter.vertices.size(), 1u) << "the volume bars only: no net bar";
}

// The volume caption is the newest bar's own: the day's total from the live quote, whether the quote
// adds today's bar or moves the one the candles brought.
TEST_F(AnalyseBrokerUITest, TheVolumeCaptionOfTheNewestDayFollowsTheLiveQuote)
{
    OpenBrokerTab();
    FillDays(40);
    Frames(2);
    HoldTrades({});
    tab->Event(EventBrokerDailyReady);
    ASSERT_EQ(tab->rows.Count(), 40);
    PutTrade("2330", "150", "20250312100000", 4200);
    tab->Event(EventQuoteRefreshed);
    ASSERT_EQ(tab->rows.Count(), 41) << "today's bar";
    EXPECT_EQ(tab->rows.rows.back().volume, 4200);
    EXPECT_EQ(tab->Caption(0), GetString(122, GetString(16, 4200)));
    PutTrade("2330", "151", "20250312100500", 5300);
    tab->Event(EventQuoteRefreshed);
    ASSERT_EQ(tab->rows.Count(), 41);
    EXPECT_EQ(tab->Caption(0), GetString(122, GetString(16, 5300)));
}

// The live quote's bar beyond every bar of the view (a price past the axis, a volume past the volume
// top, a new day after the window's last slot): the chart takes it in, so that it is drawn inside the
// panels and in view.
TEST_F(AnalyseBrokerUITest, TheLiveQuotesBarIsDrawnInsideTheChartsAndInView)
{
    OpenBrokerTab();
    FillDays(80);
    Frames(2);
    HoldTrades({});
    tab->Event(EventBrokerDailyReady);
    ASSERT_EQ(tab->rows.Count(), 80);
    ASSERT_LT(tab->scales.volumeTop, 50000);
    PutTrade("2330", "400", "20250312100000", 50000);
    {
        SubscriptionHub& streams = SubscriptionHub::Instance();
        CS_AutoLock lock(streams.Lock());
        streams.GetOrCreateStock("2330").dayHighLow = "400,90";
    }
    tab->Event(EventQuoteRefreshed);
    ASSERT_EQ(tab->rows.Count(), 81);
    EXPECT_EQ(tab->chart.RowOfSlot(tab->chart.window.visibleCount - 1), 80) << "today's bar in the last slot";
    EXPECT_EQ(tab->chart.scrollBar->GetPosition(), tab->chart.window.first);
    EXPECT_GE(tab->chart.priceMax, 400.0f);
    EXPECT_LE(tab->chart.priceMin, 90.0f);
    EXPECT_GE(tab->scales.volumeTop, 50000);
    // Scrolled back, the window stays on the trader's rows while the quote moves today's bar.
    tab->chart.scrollBar->SetPosition(0);
    tab->chart.OnScrollBarChange();
    PutTrade("2330", "401", "20250312100500", 50100);
    tab->Event(EventQuoteRefreshed);
    EXPECT_EQ(tab->chart.window.first, 0);
}

TEST_F(AnalyseBrokerUITest, InAHostWithoutABranchItAsksForNothingAndSaysSo)
{
    OpenBrokerTab(false);
    FillDays(40);
    Frames(3);
    EXPECT_TRUE(TabSent().empty());
    EXPECT_EQ(tab->chart.emptyLabel->GetCaption(), GetString(88));
    EXPECT_TRUE(tab->rows.Empty());
}

TEST_F(AnalyseBrokerUITest, ARefusedTokenAsksForTheTradesAgainWithTheNewToken)
{
    OpenBrokerTab();
    FillDays(40);
    Frames(2);
    ASSERT_EQ(TabSent().size(), 1u);
    tab->Event(EventBrokerDailyReady, 401);
    Frames(2);
    EXPECT_TRUE(TabSent().empty());
    hub().marketDataToken.Set("token");
    tab->Event(EventAuthTokenReady, 0);
    Frames(1);
    EXPECT_EQ(TabSent().size(), 1u);
}

} // namespace
