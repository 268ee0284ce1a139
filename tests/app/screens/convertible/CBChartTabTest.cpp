// The convertible-bond chart tabs over a stock page of the test's own (1128 with its two bonds) on
// the headless host: the request chain over held and missing lists, the bars with their date texts
// and the bond's candles, the live bar from 09:00, the bond strip and its stream, the layouts and
// the rules in which the signal edition's tab differs from the analysis tab.
#include "tests/app/screens/ScreenFixture.h"
#include "tests/support/RecordingChartPainter.h"
#include "tests/support/TaiwanMoment.h"

#include "Plinth/base/DateTime.h"
#include "Plinth/base/TaiwanClock.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/MessageBoxUI.h"
#include "Plinth/ui/UiMessage.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "data/ChipsRecords.h"
#include "data/ConvertibleBondRecords.h"
#include "data/DataHubEvents.h"
#include "data/FundamentalsRecords.h"
#include "data/StockListHolds.h"
#include "data/KLineRecords.h"
#include "screens/convertible/AnalyseCBInductionMiniUI.h"
#include "screens/convertible/AnalyseCBInductionUI.h"
#include "screens/convertible/AnalyseCBMiniUI.h"
#include "screens/convertible/AnalyseCBUI.h"
#include "shell/SessionPoll.h"
#include "shell/ShellEvents.h"
#include "stream/DravelStock.h"
#include "stream/StreamEvents.h"
#include "stream/SubscriptionHub.h"
#include "ui/ScreenEvents.h"
#include "ui/StockInfo.h"
#include "ui/StockPageHost.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

class BondPage : public StockPageHost {
public:
    const std::string& GetCurrentSymbol() const override { return symbol; }
    // An empty symbol gives a null stock, which is how a page with nothing opened looks to the
    // tab. The field is mutable because this const getter hands out a pointer through which the
    // stock can be changed.
    StockInfo* GetOpenedStock() const override { return symbol.empty() ? nullptr : &stock; }
    void ConsumeRealtimeItems() override { }
    std::string GetOpenedBondCode() const override { return bondCode; }

    std::string symbol { "1128" };
    std::string bondCode { "11281" };
    mutable StockInfo stock;
};

// Derives from the tab under test, inherits its constructors and re-exports its inner handlers and
// controls as public. Tests can then call a press, drag or draw handler directly with chosen
// coordinates. The names are reachable through a Probe only, not through a CBChartTab reference.
template <typename Tab>
class Probe : public Tab {
public:
    using Tab::Tab;
    using Tab::chartPanel;
    using Tab::DrawMainChart;
    using Tab::DrawSubChartArea;
    using Tab::fullChartPanel;
    using Tab::funcButtons;
    using Tab::OnBondStripDown;
    using Tab::OnChartDoubleClick;
    using Tab::OnFuncStripDown;
    using Tab::OnFuncStripMove;
    using Tab::OnFuncStripUp;
    using Tab::OnFuncListDown;
    using Tab::fullVolumePanel;
    using Tab::OnWheel;
    using Tab::triggerListBox;
    using Tab::cardViewer;
    using Tab::volumePanel;
    // Calls the tab's handler at once and on this tab alone, so its effect can be checked on the
    // next line without running a frame. Whether the tab marked the message as handled is dropped.
    // An error of 0 stands for a successful reply, while the refusal tests pass 500.
    void Event(int id, int error = 0, const std::string& text = {})
    {
        UiMessage message { id, error, 0, nullptr, text };
        bool handled = false;
        Tab::OnEvent(message, handled);
    }
};

// Builds the date form the rows in the hub carry, padded with zeros: 2025, 1, 5 gives "20250105".
// Eight digits and the terminator fit well inside the 16 bytes.
std::string DateKey(int year, int month, int day)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", year, month, day);
    return text;
}

class CBChartTabTest : public ScreenFixture {
protected:
    // The clock is frozen before the tokens and the token's time are set, and all of it before a
    // test opens a tab, because a tab starts its request chain in its first frames. The symbol is
    // copied into the stock only here; a test that later changes page.symbol leaves stock.symbol
    // as it was.
    void SetUp() override
    {
        ScreenFixture::SetUp();
        TaiwanClock::Freeze(TaiwanMoment(10, 0));
        Host(1359, 744);
        hub().marketDataToken.Set("token");
        hub().cbLogicToken.Set("cb-token");
        profile->Tuk2TokenUpdateTime = TaiwanNowText();
        page.stock.symbol = page.symbol;
    }
    // Order matters: the hosted tabs go first, while the stream hub and the frozen clock they use
    // are still in place. Both of those are shared by the whole process, so quotes or a frozen
    // time left behind would reach the next test.
    void TearDown() override
    {
        Release();
        SubscriptionHub::Instance().Clear();
        TaiwanClock::UseSystemClock();
        ScreenFixture::TearDown();
    }

    // Opens a tab at the fixture's size and runs the given frames; the count decides how far the
    // chain has got. With all lists held, 1 frame leaves the bars unbuilt, 3 frames have them
    // built, and 12 also pass the short pause before the bond's candles and stream are asked for.
    // Nothing here deletes the tab, so a test opening a second one calls Close and runs a frame
    // first.
    template <typename Tab>
    Probe<Tab>& OpenTab(int frames = 2)
    {
        auto* tab = new Probe<Tab>(page);
        EXPECT_TRUE(tab->Open(true));
        tab->SetSize(1359, 744);
        tab->SetChartPainter(painter);
        Frames(frames);
        return *tab;
    }

    // Day candles of the stock from the dates given, or `count` weekdays up to 2025/03/11.
    void FillCandles(const std::vector<std::string>& dates)
    {
        // The whole list is replaced and keyed by the page's stock. The key matters as much as the
        // rows: a list keyed by another stock does not count as this tab's.
        auto& list = hub().dayKLineList;
        list.Clear();
        list.key = page.symbol;
        for (std::size_t i = 0; i < dates.size(); ++i) {
            auto* bar = new GameCenter::CandleChartData();
            bar->date = dates[i];
            // Opens cycle through seven steps from 30.0 to 31.2, and closes alternate between
            // falling and rising. Index 0 gives open 30.0, close 29.8, high 30.4, low 29.4; index
            // 1 gives 30.2, 30.5, 30.9, 29.8. No price reaches 32, so a live price of 36.5 cannot
            // be mistaken for a candle's.
            bar->open = 30.0f + static_cast<float>(i % 7) * 0.2f;
            bar->close = bar->open + (i % 2 ? 0.3f : -0.2f);
            bar->high = std::max(bar->open, bar->close) + 0.4f;
            bar->low = std::min(bar->open, bar->close) - 0.4f;
            bar->volume = 1000 + static_cast<int>(i) * 37;
            bar->amount = bar->close * bar->volume / 1000.0;
            list.PushBack(bar);
        }
    }
    // Uses 28 days of each month, so each date is valid in any month and the dates rise without
    // repeats. Days(40) runs from 20250101 to 20250212, since index 39 gives month 1 + 1 and day 1
    // + 11. The month stays valid up to a count of 336.
    static std::vector<std::string> Days(int count)
    {
        std::vector<std::string> dates;
        for (int i = 0; i < count; ++i)
            dates.push_back(DateKey(2025, 1 + i / 28, 1 + i % 28));
        return dates;
    }
    // Appends one institutional row and keys the list by the page's stock. It does not clear what
    // is there, so a test that fills the list for a second tab empties it first if old rows would
    // disturb it. The constants are values to recognise: column31 is 5, which the signal tab is
    // expected to show in chips[7].
    void AddCorporate(const std::string& date, int mainforce, int column29, int column47, int column49)
    {
        auto* row = new GameCenter::CorporateData();
        row->date = date;
        row->mainforceTotal = mainforce;
        row->foreign = 11;
        row->column29 = column29;
        row->column31 = 5;
        row->column36 = 9;
        row->column47 = column47;
        row->column49 = column49;
        hub().corporateLists[0].key = page.symbol;
        hub().corporateLists[0].PushBack(row);
    }
    // Appends like AddCorporate, without clearing. The value put into column6 is the one that
    // comes out as screenValue3 on the bar of the same date.
    void AddIndicator(const std::string& date, int value)
    {
        auto* row = new GameCenter::IndicatorData();
        row->column0 = date;
        row->column6 = value;
        hub().indicatorList.key = page.symbol;
        hub().indicatorList.PushBack(row);
    }
    // Makes the three lists of the stock count as held, so the chain passes its steps without a
    // request. One institutional and one indicator row, both on the first date, are enough for
    // that; the other days have no rows. The bond's candles are left out on purpose, as they are
    // asked for separately.
    void HoldEverything(const std::vector<std::string>& dates)
    {
        FillCandles(dates);
        AddCorporate(dates.front(), 100, 0, 0, 0);
        AddIndicator(dates.front(), 7);
    }
    // The bond's day-candle reply: one candle of the bond, the list keyed by it, its message posted.
    void AnswerBondCandle(const std::string& bond, const std::string& date, float open, float close, float high,
        float low, int volume)
    {
        auto& list = hub().secondDayKLineList;
        list.Clear();
        list.key = bond;
        auto* candle = new GameCenter::CandleChartData();
        candle->date = date;
        candle->open = open;
        candle->close = close;
        candle->high = high;
        candle->low = low;
        candle->volume = volume;
        list.PushBack(candle);
        // The message goes out only after the list is filled and keyed, since the tab takes the
        // rows from the hub when it handles the message. The frame after it lets the tab do so
        // before the caller checks the bars.
        Post(EventSecondKLineReady, 0, 1);
        Frames(1);
    }
    // Counts the requests sent since connection.sent was last cleared whose address contains the
    // given part. The match is a plain substring, so the closing slash matters: "a/1128/" finds
    // the stock's three requests but not those of bond 11281, whereas "a/1128" would find both.
    int SentTo(const std::string& part) const
    {
        int count = 0;
        for (const auto& request : connection.sent) {
            if (request && request->url.find(part) != std::string::npos)
                ++count;
        }
        return count;
    }

    // The tabs are given this page and painter by reference, so both must outlive them; TearDown
    // releases the tabs before the fixture's members are destroyed.
    BondPage page;
    RecordingChartPainter painter;
};

// Covers the shortest path: everything held, no request for the stock, then the bond's own candles
// after a pause. The frame counts here and in the retry tests fit sixty frames to a second, so 7
// frames are still too early for the bond and 11 are enough.
TEST_F(CBChartTabTest, HeldListsRunTheChainInOneFrameAndTheBondCandlesFollowAFifthOfASecondLater)
{
    HoldEverything(Days(40));
    auto& tab = OpenTab<AnalyseCBUI>(3);
    ASSERT_EQ(tab.GetBars().size(), 40u) << "the four steps run in one frame, the bars are built in the next";
    EXPECT_EQ(tab.GetWindow().Visible(), 40);
    EXPECT_EQ(SentTo("BU1-"), 0) << "nothing asked for the stock";
    Frames(4);
    EXPECT_EQ(SentTo("BU1-10001a/11281/999"), 0) << "not before 0.1 s";
    Frames(4);
    EXPECT_EQ(SentTo("BU1-10001a/11281/999"), 1);
    EXPECT_EQ(tab.GetBondSubscription(), "sub-11281");

    // The bond's candles join the bars of their dates; a candle for another bond is not used.
    auto& bond = hub().secondDayKLineList;
    // The foreign candle carries the date of the newest bar and a close of 999, so nothing but the
    // list's key tells it apart from a candle of the selected bond. If the key were not compared,
    // 999 would show up in the last bar.
    bond.key = "11282";
    auto* other = new GameCenter::CandleChartData();
    other->date = Days(40).back();
    other->close = 999;
    bond.PushBack(other);
    Post(EventSecondKLineReady, 0, 1);
    Frames(1);
    EXPECT_EQ(tab.GetBars().back().bondClose, 0.0f);
    AnswerBondCandle("11281", Days(40).back(), 101, 103, 104, 100, 55);
    EXPECT_EQ(tab.GetBars().back().bondClose, 103.0f);
    EXPECT_EQ(tab.GetBars().back().bondVolume, 55);
    EXPECT_EQ(tab.GetBars()[38].bondClose, 0.0f) << "no candle that day";
}

// The rows are put into the hub and no message is sent. This proves that the tab looks at the
// lists itself in its frames and does not depend on being the one that handles a reply.
TEST_F(CBChartTabTest, AReplyWhoseMessageAnotherScreenTookStillMovesTheChainOn)
{
    // No messages at all: each list holding the stock's rows is reply enough for its step.
    auto& tab = OpenTab<AnalyseCBUI>(2);
    EXPECT_EQ(SentTo("BU1-10001a/1128/999"), 1);
    const struct {
        const char* asked;
        std::function<void()> arrive;
    } steps[] = {
        { "BU1-10002a/1128/999", [this] { FillCandles(Days(40)); } },
        { "BU1-12189a/1128/999", [this] { AddCorporate(Days(40).front(), 100, 0, 0, 0); } },
    };
    // In the table the request named is the one that follows the rows delivered beside it: candles
    // let the institutional rows be asked for, and those let the indicators be asked for. The
    // first three frames prove the request does not go out early, the next three that it goes out
    // once the rows are there.
    for (const auto& step : steps) {
        Frames(3);
        EXPECT_EQ(SentTo(step.asked), 0) << step.asked << " waits for the step before";
        step.arrive();
        Frames(3);
        EXPECT_EQ(SentTo(step.asked), 1) << step.asked;
    }
    AddIndicator(Days(40).front(), 7);
    Frames(4);
    EXPECT_EQ(tab.GetBars().size(), 40u);
}

TEST_F(CBChartTabTest, AReplysMessageAfterItsRowsMovedTheChainOnAsksNothingTwice)
{
    // Each step's rows are in the hub a frame before their reply's message comes: the list moves
    // the chain on, and the message coming after must not ask the next step's data again (every
    // extra request keeps the busy sign up over the drawn chart).
    auto& tab = OpenTab<AnalyseCBUI>(2);
    ASSERT_EQ(SentTo("BU1-10001a/1128/999"), 1);
    const struct {
        std::function<void()> arrive;
        int message;
        const char* next;
    } steps[] = {
        { [this] { FillCandles(Days(40)); }, EventKLineReady, "BU1-10002a/1128/999" },
        { [this] { AddCorporate(Days(40).front(), 100, 0, 0, 0); }, EventCorporateDataReady, "BU1-12189a/1128/999" },
        { [this] { AddIndicator(Days(40).front(), 7); }, EventIndicatorDataReady, "BU1-10001a/11281/999" },
    };
    // The twelve frames after the message are longer than the pause before the bond's candles, so
    // the third step's request has gone out by the time it is counted, and a second copy sent by
    // the late message would be counted too.
    for (const auto& step : steps) {
        step.arrive();
        Frames(3);
        Post(step.message, 0, 1);
        Frames(12);
        EXPECT_EQ(SentTo(step.next), 1) << step.next;
    }
    EXPECT_EQ(tab.GetBars().size(), 40u);
    // The totals are taken again at the end, because a later step's message could also have sent
    // the chain back to a request that was already answered.
    EXPECT_EQ(SentTo("BU1-10001a/1128/999"), 1);
    EXPECT_EQ(SentTo("BU1-10002a/1128/999"), 1);
    EXPECT_EQ(SentTo("BU1-12189a/1128/999"), 1);
}

TEST_F(CBChartTabTest, AStepWhoseRowsNeverArriveIsAskedAgainAFewTimes)
{
    // The corporate reply never came (lost, or its rows replaced by another screen's request).
    OpenTab<AnalyseCBUI>(2);
    FillCandles(Days(40));
    Frames(3);
    ASSERT_EQ(SentTo("BU1-10002a/1128/999"), 1);
    // Eight seconds are 480 frames. The 3 and 470 frames since the candles came make 473, just
    // short of that, and the next 40 go past it.
    Frames(470);
    EXPECT_EQ(SentTo("BU1-10002a/1128/999"), 1) << "a slow reply is waited for";
    Frames(40);
    EXPECT_EQ(SentTo("BU1-10002a/1128/999"), 2) << "asked again after eight seconds";
    // Retries fall near frames 480, 960 and 1440, and a fourth would fall near 1920. By now some
    // 2113 frames have passed, so a count of 4, one first request and three retries, shows that
    // the limit stopped the fourth and not a lack of time.
    Frames(1600);
    EXPECT_EQ(SentTo("BU1-10002a/1128/999"), 4) << "and at most three times";
    // Running out of retries does not end the chain. The tab goes on looking at the list, so rows
    // that arrive late, for instance through another screen's request, still move it to the next
    // step.
    AddCorporate(Days(40).front(), 100, 0, 0, 0);
    Frames(3);
    EXPECT_EQ(SentTo("BU1-12189a/1128/999"), 1) << "the chain goes on once the rows are there";
}

TEST_F(CBChartTabTest, TheShownTabHoldsItsStocksListsAgainstAnotherScreensSwitch)
{
    auto& tab = OpenTab<AnalyseCBUI>(2);
    EXPECT_TRUE(StockListHolds::IsHeld(&hub(), page.symbol));
    // Another screen leaves 2330 for another stock: the tab's candles that came stay, its own go.
    FillCandles(Days(40));
    // The last argument is the stock that the calling screen is leaving. The list is keyed by
    // 1128, which the shown tab holds, so a screen leaving 2330 must not empty it.
    StockListHolds::Clear(&hub(), hub().dayKLineList, "2330");
    EXPECT_EQ(hub().dayKLineList.Count(), 40);
    // The hold is still on here, yet the list is emptied: a hold guards the rows against screens
    // leaving other stocks, not against a clear for the very stock it names.
    StockListHolds::Clear(&hub(), hub().dayKLineList, page.symbol);
    EXPECT_EQ(hub().dayKLineList.Count(), 0);
    // Hiding has to drop the hold as well, or a tab nobody sees would go on keeping its stock's
    // rows in the shared lists.
    tab.SetVisible(false);
    EXPECT_FALSE(StockListHolds::IsHeld(&hub(), page.symbol)) << "a hidden tab waits on nothing";
}

TEST_F(CBChartTabTest, CandlesTakenByAnotherStocksReplyAreAskedForAgain)
{
    HoldEverything(Days(40));
    // One frame only: the chain has passed its steps on the held lists but the bars are built in
    // the frame after. The key is changed in that gap, which is the moment when a list already
    // accepted can turn out to belong to another stock.
    auto& tab = OpenTab<AnalyseCBUI>(1);
    // Another screen's reply fills the list before the bars are built.
    hub().dayKLineList.key = "2330";
    // Building must check the key again and go back to asking. The 42 frames, about 0.7 s, are
    // many more than one request needs, so the count of 1 also shows that the tab does not ask
    // anew in each frame while it waits.
    Frames(42);
    EXPECT_TRUE(tab.GetBars().empty());
    EXPECT_EQ(SentTo("BU1-10001a/1128/999"), 1) << "the stock's candles asked for again, once";
    FillCandles(Days(40));
    Post(EventKLineReady, 0, 1);
    Frames(4);
    EXPECT_EQ(tab.GetBars().size(), 40u);
}

// Thirty candles are too few to count as held, while the 31 used in the date text test are enough.
// The test pins the near side of that limit, and shows that a chain stuck on its first step asks
// neither for the next list nor for the bond.
TEST_F(CBChartTabTest, ThirtyHeldCandlesAreAskedAgainAndTheBondCandlesNever)
{
    HoldEverything(Days(30));
    OpenTab<AnalyseCBUI>(2);
    EXPECT_EQ(SentTo("BU1-10001a/1128/999"), 1);
    Frames(20);
    EXPECT_EQ(SentTo("BU1-10001a/11281/"), 0);
    EXPECT_EQ(SentTo("BU1-10002a"), 0) << "the chain waits for the candles' reply";
}

TEST_F(CBChartTabTest, BarsTakeTheirDateTextsMonthLabelsAndTheDaysRowsByTabRule)
{
    // November's days first (enough candles to be held), then the four days around the new year.
    std::vector<std::string> dates;
    // The 27 November days take indices 0 to 26, so the four days under test are bars 27 to 30 and
    // the total is 31, just enough for the list to count as held.
    for (int day = 1; day <= 27; ++day)
        dates.push_back(DateKey(2023, 11, day));
    for (const char* date : { "20231228", "20231229", "20240102", "20240103" })
        dates.push_back(date);
    for (int induction = 0; induction < 2; ++induction) {
        FillCandles(dates);
        hub().corporateLists[0].Clear();
        hub().indicatorList.Clear();
        AddCorporate("20240102", -40, 6, 10, 3);
        AddIndicator("20240102", 12);
        // The two probes are different types, so both sides of the conditional are cast to their
        // common base. What the test reads afterwards is public there.
        auto& tab = induction ? static_cast<CBChartTab&>(OpenTab<AnalyseCBInductionUI>(3))
                              : static_cast<CBChartTab&>(OpenTab<AnalyseCBUI>(3));
        const auto& bars = tab.GetBars();
        ASSERT_EQ(bars.size(), 31u) << induction;
        // The first bar of a new month carries the month, and the first bar of a new year carries
        // the year instead. 20231228 follows November and gives "12", 20240102 changes month and
        // year and gives "2024", and the second day of each pair gives nothing.
        const char* labels[] = { "12", "", "2024", "" };
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(bars[27 + static_cast<std::size_t>(i)].periodLabel, labels[i]) << induction << " " << i;
        const CBBarRecord& second = bars[29];
        EXPECT_EQ(second.label, "01/02");
        EXPECT_EQ(second.dateLabel2, "2024/01/02");
        EXPECT_EQ(second.dateLabel, induction ? "2024/01/02" : "2024-01-02");
        EXPECT_EQ(second.chips[1], -40);
        EXPECT_EQ(second.screenValue3, 12);
        // With the row added above, the analysis tab gets 10 + 6 - 3 = 13. The signal tab leaves
        // this field at 0 and fills chips[7] from column 31 instead, so the same hub row gives
        // different bars on the two tabs.
        EXPECT_EQ(second.derivedChipsValue, induction ? 0 : 13) << "columns 47 + 29 - 49 on the analysis tab";
        EXPECT_EQ(second.chips[7], induction ? 5 : 0) << "column 31 on the signal tab";
        const CBBarRecord& plain = bars[30];
        EXPECT_EQ(plain.chips[1] + plain.chips[2] + plain.screenValue3 + plain.derivedChipsValue, 0)
            << "a day without rows keeps zeros";
        // The tab is closed and given a frame to go before the next one opens in its place, and
        // the record of requests starts empty for the second round.
        tab.Close();
        Frames(1);
        connection.sent.clear();
    }
}

TEST_F(CBChartTabTest, TheLiveBarFollowsTheStreamFromNineAndANewDayAppendsABar)
{
    HoldEverything(Days(40));
    {
        SubscriptionHub& streams = SubscriptionHub::Instance();
        // The stream records are shared, so they are changed under the hub's lock. The block ends
        // before the tab is opened, so the lock is not held while the tab runs and reads the same
        // record.
        CS_AutoLock guard(streams.Lock());
        DravelStock& record = streams.GetOrCreateStock("1128");
        // The checks below show which parts count: the first field is the latest price, the third
        // the day's volume, the fourth the reference price, and the fifth carries the trade's date
        // and time. In dayHighLow the high comes first.
        record.match = "36.5,3,4200,35.1,20250312085900,36.4,36.5,7";
        record.dayHighLow = "36.9,34.8";
    }
    // The quote is already in the hub and newer than the last candle, 20250212, so only the clock
    // can keep the bar from being added. Half a minute before the hour tests the edge of the rule.
    TaiwanClock::Freeze(TaiwanMoment(8, 59, 30));
    auto& tab = OpenTab<AnalyseCBInductionUI>(3);
    ASSERT_EQ(tab.GetBars().size(), 40u) << "before 09:00 the newest bar is the last candle";
    EXPECT_NE(tab.GetBars().back().close, 36.5f);

    TaiwanClock::Freeze(TaiwanMoment(9, 0));
    // Moving the clock changes nothing by itself in this test; the bar is added when the next
    // quote refresh is handled.
    tab.Event(EventQuoteRefreshed);
    ASSERT_EQ(tab.GetBars().size(), 41u) << "today's trade opens a bar of its own";
    const CBBarRecord& today = tab.GetBars().back();
    EXPECT_EQ(today.close, 36.5f);
    // Before the day's trades are loaded the open is the latest price, never the reference (35.1).
    EXPECT_EQ(today.open, 36.5f);
    EXPECT_EQ(today.high, 36.9f);
    EXPECT_EQ(today.volume, 4200);
    EXPECT_EQ(today.volumeCopy, 0);
    EXPECT_EQ(today.dateLabel2, "2025/03/12");
    EXPECT_TRUE(today.periodLabel.empty());
    EXPECT_GT(today.ma[0], 0.0f) << "the new bar's indicators are computed";
    EXPECT_FALSE(today.hasChips) << "its institutional row comes after the close";
    // The trade's date now matches the newest bar, so the refresh has to write into that bar. Were
    // the dates not compared, each quote of the day would add another one.
    tab.Event(EventQuoteRefreshed);
    EXPECT_EQ(tab.GetBars().size(), 41u) << "the same day updates the bar";
}

// The bond's candle of today from its K-lines knows the day's first trade; its quote knows only the
// latest price until the day's trades are loaded, so the live bar keeps the candle's open.
TEST_F(CBChartTabTest, TheBondsLiveBarKeepsTheOpenOfItsDaysCandle)
{
    // Days(39) ends on 20250211, so adding 20250312 gives forty candles with today's as the
    // newest. The live quote therefore has a bar to update, and the count must stay at 40 and not
    // go to 41 as in the test before.
    std::vector<std::string> dates = Days(39);
    dates.push_back("20250312");
    HoldEverything(dates);
    {
        SubscriptionHub& streams = SubscriptionHub::Instance();
        CS_AutoLock guard(streams.Lock());
        DravelStock& stock = streams.GetOrCreateStock("1128");
        stock.match = "36.5,3,4200,35.1,20250312095900,36.4,36.5,7";
        stock.dayHighLow = "36.9,34.8";
        DravelStock& bond = streams.GetOrCreateStock("11281");
        // The bond's latest price, 113.85, is also the close of the candle answered below, but
        // that candle opens at 113.35. Only the open differs, so a live update that copied the
        // latest price into it would be caught.
        bond.match = "113.85,5,205,113.3,20250312095900,113.8,113.85,1";
        bond.dayHighLow = "113.9,113.2";
    }
    auto& tab = OpenTab<AnalyseCBUI>(12);
    ASSERT_EQ(tab.GetBondSubscription(), "sub-11281");
    AnswerBondCandle("11281", "20250312", 113.35f, 113.85f, 113.9f, 113.2f, 205);
    // The second round matters because the live bar is written again by each refresh. An open kept
    // on the first pass could still be overwritten on the next.
    for (int round = 0; round < 2; ++round) {
        tab.Event(EventStockStreamReady, 0, "sub-11281");
        tab.Event(EventQuoteRefreshed);
        ASSERT_EQ(tab.GetBars().size(), 40u) << "today's candle is the live bar";
        const CBBarRecord& today = tab.GetBars().back();
        EXPECT_FLOAT_EQ(today.bondOpen, 113.35f) << "the day's first trade, not the latest price";
        EXPECT_FLOAT_EQ(today.bondClose, 113.85f);
        EXPECT_FLOAT_EQ(today.bondHigh, 113.9f);
        EXPECT_FLOAT_EQ(today.bondLow, 113.2f);
    }
}

TEST_F(CBChartTabTest, TheLayoutSplitsTheFreeHeightAndPlacesTheFunctionStrip)
{
    HoldEverything(Days(40));
    auto& tab = OpenTab<AnalyseCBUI>(3);
    VC_Control* funcPanel = ControlOf(tab, "FuncPanel");
    VC_Control* separator = ControlOf(tab, "SeperatePanel");
    // The free height is what remains between the chart's top and the function strip after three
    // separators, the date axis and the select button. The chart gets two fifths and the lower
    // area three fifths, each rounded down: 501 gives 200 and 300, so one pixel can stay unused.
    const int free = funcPanel->GetTop() - tab.chartPanel->GetTop() - 3 * separator->GetHeight()
        - ControlOf(tab, "XPanel")->GetHeight() - ControlOf(tab, "FuncSelectButton")->GetHeight();
    EXPECT_EQ(tab.chartPanel->GetHeight(), 2 * free / 5);
    EXPECT_EQ(tab.volumePanel->GetHeight(), 3 * free / 5);
    EXPECT_EQ(ControlOf(tab, "FilterPanel")->GetTop() + ControlOf(tab, "FilterPanel")->GetHeight(), 744);

    const auto& slots = tab.GetFuncButtonSlots();
    ASSERT_EQ(slots.size(), 15u);
    const int gap = ControlOf(tab, "LeftButton")->GetWidth() / 4;
    // Slot positions are measured along the whole strip, not within the visible panel, so each
    // follows from the one before plus a gap of a quarter of the arrow button's width.
    for (std::size_t i = 1; i < slots.size(); ++i)
        EXPECT_EQ(slots[i].x, slots[i - 1].x + slots[i - 1].width + gap) << i;
    auto* strip = ControlOf<VC_Scrollbar>(tab, "ScrollBar3");
    // The scroll range is the part of the strip that does not fit: its end, with one closing gap,
    // less the panel's width. A strip of 900 in a panel of 700 can move by 200, and one that fits
    // gives 0 and not a negative range.
    EXPECT_EQ(strip->GetMax(), std::max(slots.back().x + slots.back().width + gap - funcPanel->GetWidth(), 0));
    EXPECT_EQ(tab.GetLowerFunction(), 13) << "the bond's volume below by default";
    // A function's number is not used as the index of its button, so the position is looked up
    // first.
    EXPECT_TRUE(tab.funcButtons[static_cast<std::size_t>(tab.FindFunctionButton(13))]->IsDown());
}

// The price axis of both tabs: six figures down the chart's right, each on its grid line, the
// bottom edge's standing on its line inside the chart, off the separator under it.
TEST_F(CBChartTabTest, ThePriceAxisFiguresStayInsideTheChartOffTheSeparatorUnderIt)
{
    HoldEverything(Days(40));
    for (const bool induction : { true, false }) {
        SCOPED_TRACE(induction ? "signal tab" : "analysis tab");
        CBChartTab& tab = induction ? static_cast<CBChartTab&>(OpenTab<AnalyseCBInductionUI>(3))
                                    : static_cast<CBChartTab&>(OpenTab<AnalyseCBUI>(3));
        VC_Control* chart = ControlOf(tab, "ChartPanel");
        VC_Control* separator = ControlOf(tab, "SeperatePanel");
        VC_Control* number = ControlOf(tab, "NumLabel");
        ASSERT_TRUE(chart && separator && number);
        // Earlier frames may have painted too, so the record is emptied and exactly one draw is
        // looked at. The cast back must follow the same flag that chose the tab, because
        // DrawMainChart can be called through the matching Probe only.
        painter.Clear();
        if (induction)
            static_cast<Probe<AnalyseCBInductionUI>&>(tab).DrawMainChart(chart);
        else
            static_cast<Probe<AnalyseCBUI>&>(tab).DrawMainChart(chart);
        // One label control serves for all six figures: it is stamped once for each with its own
        // caption and place, so the stamps are looked up by the control.
        const auto figures = painter.StampsOf(number);
        ASSERT_EQ(figures.size(), 6u);
        const int bottom = chart->GetTop() + chart->GetHeight();
        for (const auto* figure : figures) {
            EXPECT_LE(figure->top + number->GetHeight(), bottom) << figure->caption;
            EXPECT_LE(figure->top + number->GetHeight(), separator->GetTop()) << figure->caption;
        }
        // The two ends follow different rules. The top figure is centred on its line and so
        // reaches half its height above the chart, while the bottom one is lifted to end exactly
        // on the edge; centred, it would run into the separator.
        EXPECT_EQ(figures[0]->top, chart->GetTop() - number->GetHeight() / 2) << "the top figure centred on the top edge";
        EXPECT_EQ(figures[5]->top + number->GetHeight(), bottom) << "the bottom figure on the bottom edge";
        tab.Close();
        Frames(1);
    }
}

TEST_F(CBChartTabTest, TheTwoTabsDifferInFunctionsStripCardAndLayout)
{
    HoldEverything(Days(40));
    // An expired bond of 1128 stays in the analysis tab's strip only.
    // (The shipped table's bonds of 1128 run to 2029; the clock is moved past the second one's end.)
    TaiwanClock::Freeze(TaiwanMoment(10, 0) + 5LL * 366 * 24 * 3600);
    const struct {
        bool induction;
        int functions, lower, tabs;
    } cases[] = { { true, 16, 15, 0 }, { false, 15, 13, 2 } };
    for (const auto& c : cases) {
        CBChartTab& tab = c.induction ? static_cast<CBChartTab&>(OpenTab<AnalyseCBInductionUI>(1))
                                      : static_cast<CBChartTab&>(OpenTab<AnalyseCBUI>(1));
        EXPECT_EQ(tab.FunctionCount(), c.functions);
        EXPECT_EQ(tab.GetLowerFunction(), c.lower);
        EXPECT_EQ(static_cast<int>(tab.GetBondItems().size()), c.tabs) << c.induction;
        tab.Close();
        Frames(1);
    }
    TaiwanClock::Freeze(TaiwanMoment(10, 0));
    auto& analysis = OpenTab<AnalyseCBUI>(1);
    ASSERT_EQ(analysis.GetBondItems().size(), 2u);
    const int panelWidth = ControlOf(analysis, "GroupPanel")->GetWidth();
    const int tabWidth = ControlOf(analysis, "GroupButton")->GetWidth();
    // Tabs are laid out from right to left, so bond i starts at the panel's width less (i + 1) tab
    // widths. With a panel of 300 and tabs of 80 the first bond stands at 220 and the second at
    // 140.
    EXPECT_EQ(analysis.GetBondItems()[0].x, panelWidth - tabWidth) << "the first bond stands on the right";
    EXPECT_EQ(analysis.GetBondItems()[1].x, panelWidth - 2 * tabWidth);
    EXPECT_TRUE(analysis.GetBondItems()[0].selected);

    // The first argument is true for the signal tab. The upper and lower halves accept different
    // functions: on the analysis tab 14 is refused above but taken below, and on the signal tab 1
    // is refused below.
    EXPECT_FALSE(CBUpperAccepts(false, 14));
    EXPECT_TRUE(CBUpperAccepts(true, 15));
    EXPECT_FALSE(CBLowerAccepts(true, 1));
    EXPECT_TRUE(CBLowerAccepts(false, 14));
    // The same number means different functions on the two tabs, so a number is only good together
    // with the flag. The signal tab has 16 functions, numbered from 0, which makes 15 its last one
    // and 16 no function at all.
    EXPECT_EQ(CBFunctionOf(true, 7), CBFunction::ChipsA);
    EXPECT_EQ(CBFunctionOf(false, 7), CBFunction::Kdj);
    EXPECT_EQ(CBFunctionOf(false, 14), CBFunction::DerivedChips);
    EXPECT_EQ(CBFunctionOf(true, 16), CBFunction::None);
}

TEST_F(CBChartTabTest, AnotherBondFromTheStripLetsTheOldStreamGoAndRearmsTheBondSteps)
{
    HoldEverything(Days(40));
    auto& tab = OpenTab<AnalyseCBUI>(12);
    ASSERT_EQ(tab.GetBondSubscription(), "sub-11281");
    EXPECT_TRUE(tab.Subscriptions().Has(ScreenSubscriptions::Stream::BondQuote, "11281"));
    // A copy, not a reference, because the press that follows changes the strip and its selection.
    // The press is aimed at the middle of the tab, well away from its edges.
    const CBListItem second = tab.GetBondItems()[1];
    tab.OnBondStripDown(second.x + second.width / 2);
    EXPECT_EQ(tab.GetBondCode(), "11282");
    EXPECT_FALSE(tab.Subscriptions().Has(ScreenSubscriptions::Stream::BondQuote, "11281"));
    for (const CBBarRecord& bar : tab.GetBars())
        EXPECT_EQ(bar.bondClose, 0.0f) << "the analysis tab clears the old bond's prices";
    // Picking a bond starts the pause before its requests anew, and 16 frames are enough to pass
    // it. The further 60 frames, about a second, show that the request is not repeated while its
    // reply is outstanding.
    Frames(16);
    EXPECT_EQ(SentTo("BU1-10001a/11282/999"), 1);
    EXPECT_EQ(tab.GetBondSubscription(), "sub-11282");
    Frames(60);
    EXPECT_EQ(SentTo("BU1-10001a/11282/999"), 1) << "the new bond's candles are asked for once";

    // A press on the selected tab changes nothing; one beside every tab (left of them, on the edge
    // between two, right of them) keeps the bond and its tab highlighted.
    const CBListItem first = tab.GetBondItems()[0];
    // The second bond stands directly left of the first, so first.x is the edge they share and
    // belongs to neither. The values try the selected tab, a point left of both, that edge and a
    // point right of both.
    for (const int x : { second.x + 1, -5, first.x, first.x + first.width + 3 }) {
        SCOPED_TRACE(x);
        tab.OnBondStripDown(x);
        EXPECT_EQ(tab.GetBondCode(), "11282");
        EXPECT_TRUE(tab.GetBondItems()[1].selected);
        EXPECT_FALSE(tab.GetBondItems()[0].selected);
    }
}

TEST_F(CBChartTabTest, TheSignalTabFillsItsCardAndTriggerRowsFromTheBondsRecordAndGoesFullWidthWithoutABond)
{
    HoldEverything(Days(40));
    auto& tab = OpenTab<AnalyseCBInductionUI>(2);
    EXPECT_EQ(SentTo("api/logic/11281"), 1) << "no strategy record in the hub";
    {
        // The strategy record is shared, so it is changed under the hub's lock, inside a block
        // that ends before the event is sent. Resetting the whole record clears its flags, so
        // those not set again read as "N".
        CS_AutoLock guard(hub().sharedLock);
        *hub().cbStrategy = GameCenter::ConvertibleBondStrategy();
        hub().cbStrategy->key = "11282";
    }
    tab.Event(EventCbLogicReady);
    EXPECT_TRUE(tab.triggerListBox->GetItems().empty()) << "a record of another bond is not this tab's";
    {
        CS_AutoLock guard(hub().sharedLock);
        hub().cbStrategy->key = "11281";
        hub().cbStrategy->flag26 = true;
    }
    tab.Event(EventCbLogicReady);
    const auto& rows = tab.triggerListBox->GetItems();
    // The twelve items are six pairs, label first and value second, so the values stand at the odd
    // indices. Setting flag26 turns the first pair's value into "Y", and the second pair's stays
    // "N".
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows[1], "Y");
    EXPECT_EQ(rows[3], "N");
    ASSERT_FALSE(tab.cardViewer->documentText.empty());
    // The viewer keeps its document in pieces, so they are joined before the search; otherwise a
    // text that runs across two pieces would be missed.
    std::string card;
    for (const std::string& piece : tab.cardViewer->documentText)
        card += piece;
    EXPECT_NE(card.find(": 9" + GetString(36)), std::string::npos) << "the issue amount in hundreds of millions: " << card;
    EXPECT_TRUE(tab.chartPanel->IsVisible());
    EXPECT_FALSE(tab.fullChartPanel->IsVisible());
    EXPECT_EQ(tab.triggerListBox->ColumnCount(), 2) << "each label beside its value";
    // At every size the card, which scrolls, ends where the trigger rows begin, and the rows end
    // inside the tab.
    for (const auto& [w, h] : { std::pair { 1359, 744 }, std::pair { 906, 480 }, std::pair { 1812, 1100 }, std::pair { 1359, 500 } }) {
        // Each size is given a frame to lay out. The heights range from 480 to 1100, and the low
        // ones are the hard case: there the card has to give up height and scroll, so that the
        // trigger rows still fit under it.
        tab.SetSize(w, h);
        Frames(1);
        const VC_Control* card = tab.cardViewer;
        EXPECT_EQ(card->GetTop() + card->GetHeight(), tab.triggerListBox->GetTop()) << w << "x" << h;
        EXPECT_LE(tab.triggerListBox->GetTop() + tab.triggerListBox->GetHeight(), h) << w << "x" << h;
        EXPECT_EQ(tab.cardViewer->GetScrollType(), VC_HTMLViewer::ScrollVertical) << w << "x" << h;
    }

    // The signal tab has two sets of chart panels. Without a bond there is no card to show, so the
    // narrow chart gives way to the full-width one; emptying the symbol as well makes the page
    // return a null stock, and the no-data text appears.
    page.bondCode.clear();
    tab.Event(EventStockOpened);
    EXPECT_FALSE(tab.chartPanel->IsVisible());
    EXPECT_TRUE(tab.fullChartPanel->IsVisible());
    EXPECT_FALSE(tab.cardViewer->IsVisible());
    page.symbol.clear();
    tab.Event(EventStockOpened);
    EXPECT_EQ(ControlOf<VC_Label>(tab, "NoDataLabel")->GetCaption(), GetString(88));
}

TEST_F(CBChartTabTest, TheWheelZoomsAtTheLeftEdgeAndADoubleClickPicksABar)
{
    HoldEverything(Days(80));
    auto& tab = OpenTab<AnalyseCBUI>(3);
    ASSERT_EQ(tab.GetWindow().Visible(), 60);
    // One turn of the wheel takes the window from 60 bars to 40. It now starts at bar 40 and 40 +
    // 40 = 80, so the newest bar stays at the right edge and only the left edge has moved.
    tab.OnWheel(tab.chartPanel, 10, 10, 20);
    EXPECT_EQ(tab.GetWindow().Visible(), 40);
    EXPECT_EQ(tab.GetWindow().Position(), 40);
    EXPECT_TRUE(tab.IsScrollHeld());
    EXPECT_FLOAT_EQ(tab.GetBarWidth(), static_cast<float>(tab.chartPanel->GetWidth()) / 40);

    // A double-click picks the cell under the pointer; a second one ends the crosshair and the
    // window follows the newest bars again.
    const float cell = tab.GetBarWidth();
    // Three and a half cells from the left is the middle of the fourth cell, so rounding cannot
    // move the pick to a neighbour. The index counts from the window's left edge: 3 here, although
    // the window begins at bar 40 of the list.
    tab.OnChartDoubleClick(static_cast<int>(cell * 3.5f), 20);
    EXPECT_TRUE(tab.IsCursorActive());
    EXPECT_EQ(tab.GetCursorIndex(), 3);
    Frames(1);
    tab.OnChartDoubleClick(5, 5);
    EXPECT_FALSE(tab.IsCursorActive());
    EXPECT_FALSE(tab.IsScrollHeld());
}

// Joins the viewer's pieces into one text so that a search can run across their borders. A viewer
// without a document gives an empty string.
std::string CardText(const VC_HTMLViewer& viewer)
{
    std::string card;
    for (const std::string& piece : viewer.documentText)
        card += piece;
    return card;
}

TEST_F(CBChartTabTest, TheAnalysisCardTakesTheLecturersTermsWhileTheHubHoldsTheBondsRecord)
{
    HoldEverything(Days(40));
    auto& plain = OpenTab<AnalyseCBUI>(3);
    // This first card is the comparison: with no lecturer's record in the hub it is built from the
    // table, and the text that marks the other form must be missing.
    const std::string tableCard = CardText(*plain.cardViewer);
    ASSERT_FALSE(tableCard.empty());
    EXPECT_EQ(tableCard.find(GetString(10123)), std::string::npos) << "the table's card has no conversion halt";
    plain.Close();
    Frames(1);

    // The record is found by its key, the bond's code, and is in the hub before the second tab
    // opens. The price 12.5 is expected with two decimals and the date just as written; the
    // closing <br> in the searched texts makes sure that nothing follows either value.
    auto* record = new GameCenter::ConvertibleBond_ZP();
    record->key = "11281";
    record->value9 = 12.5f;
    record->text12 = "2019-01-02";
    record->date13 = "2031-07-04";
    hub().lecturerBondList.PushBack(record);
    auto& tab = OpenTab<AnalyseCBUI>(3);
    const std::string card = CardText(*tab.cardViewer);
    EXPECT_NE(card.find(GetString(10123)), std::string::npos) << card;
    EXPECT_NE(card.find(": 12.50<br>"), std::string::npos) << "the lecturer's conversion price";
    EXPECT_NE(card.find(": 2031-07-04<br>"), std::string::npos) << "the lecturer's maturity";
}

TEST_F(CBChartTabTest, ADragMovesTheFunctionStripAndOnlyATapPicksAFunction)
{
    HoldEverything(Days(40));
    auto& tab = OpenTab<AnalyseCBUI>(3);
    // A narrow tab: the strip is longer than its panel.
    tab.SetSize(700, 600);
    Frames(1);
    auto* strip = ControlOf<VC_Scrollbar>(tab, "ScrollBar3");
    // The drag below covers 60 pixels. With a shorter range the strip would stop at its end and
    // the position would no longer show how far the pointer went.
    ASSERT_GT(strip->GetMax(), 60);
    const int lower = tab.GetLowerFunction();
    const FuncButtonSlot first = tab.GetFuncButtonSlots()[0];
    tab.OnFuncStripDown(200, 10);
    // Six moves of 10 take the pointer from 200 to 140, which pushes the strip 60 to the left. The
    // release is then reported over the first button, so that ending a drag there would pick a
    // function if drags were not told apart from taps.
    for (int x = 190; x >= 140; x -= 10)
        tab.OnFuncStripMove(x, 10);
    tab.OnFuncStripUp(first.x + first.width / 2, 10);
    EXPECT_EQ(strip->GetPosition(), 60) << "the strip follows the pointer";
    EXPECT_EQ(tab.GetLowerFunction(), lower) << "a drag picks nothing";
    Frames(2);
    EXPECT_TRUE(ControlOf(tab, "LeftButton")->IsVisible()) << "moved off its start, the strip shows its left arrow";

    // A tap picks the button under it, where the strip now stands.
    const FuncButtonSlot second = tab.GetFuncButtonSlots()[2];
    // The slot's place is along the strip, while the handler takes panel coordinates, so the
    // scroll position is subtracted. With the strip at 60, a slot at 150 that is 40 wide is tapped
    // at 150 - 60 + 20 = 110.
    const int x = second.x - strip->GetPosition() + second.width / 2;
    tab.OnFuncStripDown(x, 10);
    tab.OnFuncStripUp(x, 10);
    // The button's hint holds its function number as text. It is read from there because the
    // slot's index need not be that number.
    EXPECT_EQ(tab.GetLowerFunction(), std::atoi(second.button->GetHint().c_str()));
}

TEST_F(CBChartTabTest, WithoutBondPricesTheBondHalvesShowNoDataOnTheSignalTabAndNothingOnTheAnalysisTab)
{
    HoldEverything(Days(40));
    page.bondCode.clear();
    auto& induction = OpenTab<AnalyseCBInductionUI>(3);
    ASSERT_TRUE(induction.fullVolumePanel->IsVisible()) << "no bond: the full-width layout";
    ASSERT_EQ(induction.GetBars().size(), 40u);
    auto* noData = ControlOf<VC_Label>(induction, "NoDataLabel");
    auto* viewer = ControlOf(induction, "SubDescriptionViewer1");
    // The halves are marked by stamping the tab's own no-data label with another caption. The old
    // caption is kept here to check that drawing puts it back, or the label would go on showing
    // the borrowed text.
    const std::string ownCaption = noData->GetCaption();
    painter.Clear();
    induction.DrawSubChartArea(induction.fullVolumePanel);
    // The bond's candles above and its volume below: both halves say there is nothing.
    const auto said = painter.StampsOf(noData);
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[0]->caption, GetString(88));
    EXPECT_EQ(said[0]->top, induction.fullVolumePanel->GetTop());
    // The lower message starts at half the panel's height, so each half reports its own missing
    // data instead of one text covering both.
    EXPECT_EQ(said[1]->top, induction.fullVolumePanel->GetTop() + induction.fullVolumePanel->GetHeight() / 2);
    EXPECT_TRUE(painter.StampsOf(viewer).empty()) << "no description of a bond function";
    EXPECT_TRUE(painter.vertices.empty());
    EXPECT_EQ(noData->GetCaption(), ownCaption) << "the chart's own no-data text stays";

    // The stock's MACD above draws; the bond's volume below still has nothing.
    ControlOf<VC_Listbox>(induction, "FuncListBox")->SetRowIndex(10);
    // The handler takes no row: it reads the one selected in the list, which is why the selection
    // is set first. Row 10 becomes the upper function; the lower one keeps the bond's volume, so
    // one no-data stamp remains.
    induction.OnFuncListDown();
    ASSERT_EQ(induction.GetUpperFunction(), 10);
    painter.Clear();
    induction.DrawSubChartArea(induction.fullVolumePanel);
    EXPECT_EQ(painter.StampsOf(noData).size(), 1u);
    EXPECT_EQ(painter.StampsOf(viewer).size(), 1u);
    EXPECT_FALSE(painter.strips.empty()) << "the MACD lines";
    induction.Close();
    Frames(1);

    // The analysis tab before its bond's candles come: the bond halves stay empty.
    page.bondCode = "11281";
    auto& analysis = OpenTab<AnalyseCBUI>(3);
    // The analysis tab has a bond whose candles have not come yet. Its halves must draw nothing at
    // all, as a no-data text would be wrong while the reply may still arrive.
    painter.Clear();
    analysis.DrawSubChartArea(analysis.volumePanel);
    EXPECT_TRUE(painter.stamps.empty() && painter.vertices.empty() && painter.lines.empty());
}

TEST_F(CBChartTabTest, KeptOverTheDailyResetBothTabsAskTheirSetsAgainInsteadOfTheDayBeforesHeldLists)
{
    // The reset leaves the stock's candles, institutional and indicator rows and the bond's strategy
    // record in the hub: they are the day before's, so the chain asks each again, one reply after
    // another, and builds the bars from today's.
    const auto check = [this](auto& tab, bool induction) {
        const auto strategy = [this, induction](bool flag) {
            if (!induction)
                return;
            CS_AutoLock guard(hub().sharedLock);
            *hub().cbStrategy = GameCenter::ConvertibleBondStrategy();
            hub().cbStrategy->key = "11281";
            hub().cbStrategy->flag26 = flag;
        };
        // The record is first set with the flag on and later, as today's, with it off. The trigger
        // row must go from "Y" to "N", which a tab still showing the old record would fail.
        strategy(true);
        tab.Event(EventCbLogicReady);
        Frames(12);
        ASSERT_EQ(tab.GetBars().size(), 40u);
        connection.sent.clear();

        tab.Event(EventDailyReset);
        Frames(3);
        EXPECT_EQ(SentTo("BU1-10001a/1128/999"), 1) << "today's candles are asked, not the held ones taken";
        EXPECT_EQ(SentTo("BU1-10002a/1128/999"), 0) << "the held rows of the day before move nothing on";
        // Today's list has 41 candles against 40 held before, so the number of bars alone tells
        // which list they were built from.
        FillCandles(Days(41));
        tab.Event(EventKLineReady, 0);
        Frames(2);
        EXPECT_EQ(SentTo("BU1-10002a/1128/999"), 1);
        EXPECT_EQ(SentTo("BU1-12189a/1128/999"), 0);
        // The rows in the hub are not touched here; only the reply's message comes. After a reset
        // the rows' mere presence proves nothing, so it is the message that lets the chain move
        // on.
        tab.Event(EventCorporateDataReady, 0);
        Frames(2);
        EXPECT_EQ(SentTo("BU1-12189a/1128/999"), 1);
        tab.Event(EventIndicatorDataReady, 0);
        Frames(3);
        EXPECT_EQ(tab.GetBars().size(), 41u) << "the bars are built from today's candles";
        if (induction) {
            EXPECT_EQ(SentTo("api/logic/11281"), 1) << "the bond's record of today is asked";
            strategy(false);
            tab.Event(EventCbLogicReady);
            ASSERT_EQ(tab.triggerListBox->GetItems().size(), 12u);
            EXPECT_EQ(tab.triggerListBox->GetItems()[1], "N") << "today's trigger, not the day before's";
        }
        // Reloaded: a restart (a new token) takes the held lists again.
        connection.sent.clear();
        tab.Event(EventAuthTokenReady, 0);
        Frames(3);
        EXPECT_EQ(SentTo("a/1128/"), 0);
    };
    HoldEverything(Days(40));
    {
        SCOPED_TRACE("analysis tab");
        auto& tab = OpenTab<AnalyseCBUI>(3);
        check(tab, false);
        tab.Close();
        Frames(1);
    }
    // The check above left 41 candles in the hub, and it begins by expecting 40 bars, so the lists
    // are set up anew for the second tab.
    HoldEverything(Days(40));
    {
        SCOPED_TRACE("signal tab");
        auto& tab = OpenTab<AnalyseCBInductionUI>(3);
        check(tab, true);
    }
}

TEST_F(CBChartTabTest, HiddenThroughTheDailyResetTheTabAsksItsSetsAgainWhenShown)
{
    // Another tab of the page shows over the reset: this one ignores the reset's message, and shown
    // again it takes none of the day before's lists as they stand.
    HoldEverything(Days(40));
    auto& tab = OpenTab<AnalyseCBUI>(12);
    ASSERT_EQ(tab.GetBars().size(), 40u);
    // A plain hide and show comes first, so the tab has already taken its held lists again once.
    // What it asks later can then be put down to the reset and not to having been hidden.
    tab.SetVisible(false);
    Frames(2);
    tab.SetVisible(true);
    Frames(3);
    connection.sent.clear();
    tab.SetVisible(false);
    Frames(2);
    // Called beside the event because the event alone does not reach a hidden tab's state. The two
    // together form the reset that the tab must notice when it is shown again.
    RearmAllSessionPolls();
    tab.Event(EventDailyReset);
    Frames(2);
    tab.SetVisible(true);
    Frames(3);
    EXPECT_EQ(SentTo("BU1-10001a/1128/999"), 1) << "today's candles are asked";
    FillCandles(Days(41));
    tab.Event(EventKLineReady, 0);
    Frames(2);
    // As in the test before, the reply's message alone confirms the institutional rows, which are
    // still the ones held from the start.
    tab.Event(EventCorporateDataReady, 0);
    Frames(2);
    EXPECT_EQ(SentTo("BU1-12189a/1128/999"), 1);
    tab.Event(EventIndicatorDataReady, 0);
    Frames(3);
    EXPECT_EQ(tab.GetBars().size(), 41u);
    // Shown again with no reset between, the held lists are taken as they stand.
    connection.sent.clear();
    tab.SetVisible(false);
    Frames(2);
    tab.SetVisible(true);
    Frames(3);
    EXPECT_EQ(SentTo("a/1128/"), 0);
}

TEST_F(CBChartTabTest, ARefusedStepIsToldOnceAndAskedForAgainAtThePace)
{
    // Each step of the chain, the bond's candles and the signal tab's bond record: a refusal other
    // than 401 is told once in the box and asked for again 1 s on, then 2 s after the next.
    auto& tab = OpenTab<AnalyseCBInductionUI>(2);
    // The box belongs to the context the tab was created with. It is hidden before each reply, so
    // finding it visible afterwards means that this very reply opened it.
    auto* box = tab.GetCreateContext().messageBox;
    ASSERT_NE(box, nullptr);
    const struct {
        const char* asked;
        int reply;
        std::function<void()> arrive;
    } steps[] = {
        { "BU1-10001a/1128/999", EventKLineReady, [this] { FillCandles(Days(40)); } },
        { "BU1-10002a/1128/999", EventCorporateDataReady, [this] { AddCorporate(Days(40).front(), 100, 0, 0, 0); } },
        { "BU1-12189a/1128/999", EventIndicatorDataReady, [this] { AddIndicator(Days(40).front(), 7); } },
        { "api/logic/11281", EventCbLogicReady, [this] {
             CS_AutoLock guard(hub().sharedLock);
             *hub().cbStrategy = GameCenter::ConvertibleBondStrategy();
             hub().cbStrategy->key = "11281";
         } },
        { "BU1-10001a/11281/999", EventSecondKLineReady, [this] { AnswerBondCandle("11281", Days(40).back(), 101, 103, 104, 100, 55); } },
    };
    // Each step starts a run of refusals of its own: its first refusal is told again although the
    // step before had one. The twelve frames at the start let the next request go out, including
    // the one for the bond's candles with its pause.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.asked);
        Frames(12);
        ASSERT_EQ(SentTo(step.asked), 1);
        box->SetVisible(false);
        tab.Event(step.reply, 500);
        EXPECT_TRUE(box->IsVisible()) << "the first refusal is told";
        box->SetVisible(false);
        // One second is 60 frames, so 70 pass the first pause. The second pause is 120 frames: 70
        // more are too few, and the 70 after those, 140 in all, are enough.
        Frames(70);
        ASSERT_EQ(SentTo(step.asked), 2) << "asked again after a second";
        tab.Event(step.reply, 500);
        EXPECT_FALSE(box->IsVisible()) << "the next refusal of the run is not told again";
        Frames(70);
        EXPECT_EQ(SentTo(step.asked), 2) << "the second pause is longer";
        Frames(70);
        ASSERT_EQ(SentTo(step.asked), 3);
        // The rows are put in place before the successful reply, as the handler looks for them in
        // the hub. That reply ends the step's run and opens the way to the next one.
        step.arrive();
        tab.Event(step.reply, 0);
    }
    Frames(2);
    EXPECT_EQ(tab.GetBars().back().bondClose, 103.0f);
    EXPECT_EQ(tab.triggerListBox->GetItems().size(), 12u);
}

TEST_F(CBChartTabTest, AnotherBondPickedOnTheSignalTabShowsNoneOfTheBondBeforesCard)
{
    HoldEverything(Days(40));
    auto& tab = OpenTab<AnalyseCBInductionUI>(2);
    {
        CS_AutoLock guard(hub().sharedLock);
        *hub().cbStrategy = GameCenter::ConvertibleBondStrategy();
        hub().cbStrategy->key = "11281";
    }
    tab.Event(EventCbLogicReady);
    Frames(12);
    ASSERT_FALSE(tab.cardViewer->documentText.empty());
    ASSERT_FALSE(tab.triggerListBox->GetItems().empty());
    ASSERT_GE(tab.GetBondItems().size(), 2u);
    const CBListItem second = tab.GetBondItems()[1];
    // The hub still holds the record of 11281 at this point. The card and the rows must be emptied
    // because that record's key no longer matches the selected bond, not because the record has
    // gone.
    tab.OnBondStripDown(second.x + second.width / 2);
    ASSERT_EQ(tab.GetBondCode(), "11282");
    Frames(12);
    ASSERT_EQ(SentTo("api/logic/11282"), 1);
    EXPECT_TRUE(tab.cardViewer->documentText.empty()) << "while its record is awaited";
    EXPECT_TRUE(tab.triggerListBox->GetItems().empty());
    // A refusal must not bring the old card back either: it stays empty until a record with the
    // key 11282 arrives.
    tab.Event(EventCbLogicReady, 500);
    EXPECT_TRUE(tab.cardViewer->documentText.empty()) << "nor once it is refused";
}

} // namespace
