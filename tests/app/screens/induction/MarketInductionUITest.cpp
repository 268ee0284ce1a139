// The market pages' induction screens: the index screen's three stages and the future's two against
// the data hub (every show reloads), the bars built from the market lists and the index's
// institutional rows, the newest bar kept live from the index stream, the future's function list,
// and the index screen's institutional panels in units of 100,000.
#include "tests/app/screens/induction/InductionFixture.h"
#include "tests/app/screens/KLineHubRows.h"

#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "net/TukStompClient.h"
#include "screens/induction/MarketInductionUI.h"
#include "screens/induction/MarketTxfInductionUI.h"
#include "shell/NumberFormat.h"
#include "shell/ShellEvents.h"
#include "stream/DravelFutureStomp.h"
#include "stream/StreamEvents.h"
#include "stream/SubscriptionHub.h"
#include "stream/TukExponentStompClient.h"
#include "ui/ScreenEvents.h"

namespace {

// The using-declarations widen access only: no behaviour is overridden, so the tests drive the
// real screen. They cover what a sub-panel test needs, which is picking a function, drawing the
// panels on a given painter and reading back the number label's stamps.
class MarketUnderTest : public MarketInductionUI {
public:
    using MarketInductionUI::MarketInductionUI;
    using MarketInductionUI::DrawSubPanels;
    using MarketInductionUI::funcListBox;
    using MarketInductionUI::numLabel;
    using MarketInductionUI::volumePanel;
    using MarketInductionUI::SelectFuncButton;
    using MarketInductionUI::funcButtons;
};

class TxfUnderTest : public MarketTxfInductionUI {
public:
    using MarketTxfInductionUI::MarketTxfInductionUI;
    using MarketTxfInductionUI::funcListBox;
};

// Tests play the server by hand: a Fill function puts rows in the data hub's lists, the matching
// ready event is posted, and a few frames let the screen act on it. Requests are checked through
// SentTo, bars through the screen's getters.
class MarketInduction : public InductionFixture {
protected:
    void SetUp() override
    {
        InductionFixture::SetUp();
        // The pools never connect: connect tasks are taken and never run.
        TukStompClient::SetServices({ nullptr, nullptr, [](std::function<void()>) { return true; } });
        // The pool is created only once the stub services are in place, so its connect tasks land
        // in the stub, which answers true and drops them.
        DravelFutureStomp::CreatePool();
        Host(1152, 840);
        hub().marketDataToken.Set("token");
        hub().ostrelToken.Set("ostrel-token");
    }
    void TearDown() override
    {
        market = nullptr;
        // The screens go before the pool, the stream client and the subscriptions they were opened
        // against. The stub services are then replaced by empty ones, and the base fixture comes
        // down last.
        Release();
        DravelFutureStomp::DestroyPool();
        TukExponentStompClient::DisconnectInstance(false);
        TukStompClient::SetServices({});
        SubscriptionHub::Instance().Clear();
        InductionFixture::TearDown();
    }

    template <typename Screen>
    Screen& OpenMarket(const std::string& code)
    {
        auto* screen = new Screen(code);
        // A failed Open is recorded but does not stop the test, since a function returning a
        // reference cannot use ASSERT.
        EXPECT_TRUE(screen->Open(true));
        screen->SetSize(1152, 840);
        Frames(1);
        return *screen;
    }
    // The index's day bars as the market K-line reply leaves them (trade value in millions), and its
    // institutional rows under the index's own code.
    void FillMarketCandles(const std::string& symbol, int count)
    {
        auto& list = hub().marketKLineLists[0];
        // Only the candle list is cleared and keyed here. The institutional rows below are
        // appended and their list keeps whatever key it has, so a second call with no clearing in
        // between leaves two rows for each date.
        list.Clear();
        list.key = symbol;
        for (int i = 0; i < count; ++i) {
            auto* bar = new GameCenter::MarketChartData();
            const int month = 8 + i / 28;
            // Days run from 1 to 28, so every date is valid in any month, and months are counted
            // from 0 until the final + 1. Bar 0 gives month 8, which is 1 September 2024; bar 112
            // gives month 12, which is 1 January 2025.
            bar->date = Key(2024 + month / 12, month % 12 + 1, 1 + i % 28);
            bar->close = 20000.0f + 300.0f * std::sin(static_cast<float>(i) / 7.0f);
            // Each bar rises by 40, with its high above the close and its low below the open, so
            // the four prices stay in order whatever the sine gives.
            bar->open = bar->close - 40.0f;
            bar->high = bar->close + 80.0f;
            bar->low = bar->open - 60.0f;
            bar->volume = 5000000 + i;
            bar->amount = 312000.0 + i;
            list.PushBack(bar);
            auto* row = new GameCenter::CorporateData();
            row->date = bar->date;
            // The fractions show whether a figure is cut or rounded: 99999.9 must become 99999,
            // where rounding would give 100000.
            row->column8 = 1234567.8f;
            row->column15 = -250000.0f;
            row->column22 = 99999.9f;
            hub().corporateLists[1].PushBack(row);
        }
    }
    // The index screen of the code opened with that many day bars built.
    MarketUnderTest& OpenIndexWithBars(const std::string& code, int count)
    {
        // The screen is opened before the lists are filled, because a show empties them. Filled
        // the other way round, the candles would be gone before the bars are built.
        auto& screen = OpenMarket<MarketUnderTest>(code);
        FillMarketCandles(code, count);
        hub().ostrelHighLowList.key = code;
        // The last stage's reply is posted without the two before it; the bars are built from the
        // lists as they stand, provided the high-low list carries this screen's code.
        Post(EventOstrelHighLowReady, 0, 0);
        Frames(2);
        return screen;
    }
    void FillTxfCandles(int count)
    {
        auto& list = hub().txfKLineLists[0];
        for (int i = 0; i < count; ++i) {
            auto* bar = new GameCenter::TXFCandleData();
            // The year is fixed, so the count must stay at 84 or below: bar 83 falls on 28
            // December, and bar 84 would ask for month 13. Unlike the index's candles, these are
            // appended without clearing the list.
            bar->text1 = Key(2024, 10 + i / 28, 1 + i % 28);
            bar->value4 = 21000.0f + 200.0f * std::cos(static_cast<float>(i) / 5.0f);
            bar->value1 = bar->value4 + 30.0f;
            // value2 is the highest of the four prices and value3 the lowest, 50 beyond value1 and
            // value4 on either side.
            bar->value2 = bar->value1 + 50.0f;
            bar->value3 = bar->value4 - 50.0f;
            bar->intValue1 = 90000 + i;
            list.PushBack(bar);
        }
    }

    MarketInductionUI* market { nullptr };
};

TEST_F(MarketInduction, TheIndexScreenAsksForItsThreeListsInTurnAndEveryShowReloads)
{
    auto& screen = OpenMarket<MarketUnderTest>("Y9999");
    Frames(2);
    EXPECT_EQ(SentTo("BU1-10001a/Y9999/999"), 1);
    EXPECT_EQ(hub().marketKLineLists[0].key, "Y9999") << "the list waits for this screen's reply";
    Post(EventMarketKLineReady, 0, 2);
    Frames(2);
    EXPECT_EQ(SentTo("BU1-10002a"), 0) << "a week reply is not the day's";
    Post(EventMarketKLineReady, 0, 1);
    Frames(2);
    EXPECT_EQ(SentTo("BU1-10002a/001/999"), 1) << "the index's institutional rows are filed under its code";
    Post(EventCorporateDataReady, 0, 0);
    Frames(2);
    EXPECT_EQ(SentTo("api/logic/highLow/Y9999"), 1);

    // A stock page's stock change leaves the market alone.
    FillMarketCandles("Y9999", 100);
    Post(EventOstrelHighLowReady, 0, 0);
    Frames(2);
    ASSERT_EQ(screen.GetBars().size(), 100u);
    Post(EventStockOpened, 0, 0);
    Frames(2);
    EXPECT_EQ(screen.GetBars().size(), 100u);
    // The view ends at the newest bar: 100 bars less the 90 in view leaves 10 as the first index.
    EXPECT_EQ(screen.GetFirstVisibleBar(), 10) << "ninety bars in view";
    EXPECT_EQ(screen.GetVisibleBars(), 90);

    screen.SetVisible(false);
    screen.SetVisible(true);
    // Both checks come before any frame runs, so the emptying must happen within the show itself;
    // only the new request may wait for the frames below.
    EXPECT_EQ(hub().marketKLineLists[0].Count(), 0) << "a show empties the market's lists";
    EXPECT_TRUE(screen.GetBars().empty());
    Frames(2);
    // The count runs over the whole test: one request from the opening and one from the second
    // show.
    EXPECT_EQ(SentTo("BU1-10001a/Y9999/999"), 2);
}

// The institutional list is shared with the other index screens: rows a reply for another index
// left (keyed by the screen that asked for them) are neither drawn on this index's bars nor taken as
// this index's, whose own request still goes out, keyed for its reply.
TEST_F(MarketInduction, AnotherIndexsInstitutionalRowsAreNeitherDrawnNorTakenAsLoaded)
{
    auto& screen = OpenMarket<MarketUnderTest>("Y9999");
    Frames(2);
    ASSERT_EQ(SentTo("BU1-10001a/Y9999/999"), 1);
    FillMarketCandles("Y9999", 40);
    SetKey(hub().corporateLists[1], "101");
    Post(EventMarketKLineReady, 0, 1);
    Frames(2);
    EXPECT_EQ(SentTo("BU1-10002a/001/999"), 1) << "the index's own rows are asked for";
    EXPECT_EQ(hub().corporateLists[1].key, "001") << "and the list waits for them";
    FillMarketCandles("Y9999", 40);
    // These rows have the same dates as the bars, so matching by date alone would draw them. The
    // foreign key is the only thing that tells them apart.
    SetKey(hub().corporateLists[1], "101");
    hub().ostrelHighLowList.key = "Y9999";
    Post(EventOstrelHighLowReady, 0, 0);
    Frames(2);
    // This must stop the test when no bars were built, since the loop below would then pass
    // without checking anything.
    ASSERT_EQ(screen.GetBars().size(), 40u);
    for (const InductionBar& bar : screen.GetBars())
        EXPECT_EQ(bar.chips[2], 0) << bar.date; // the foreign investors
}

TEST_F(MarketInduction, IndexBarsTakeTheTradeValueAsVolumeAndTheIndexInstitutionalColumns)
{
    auto& screen = OpenMarket<MarketUnderTest>("OTC99");
    // Each index has its own stream: this one listens on text 3006, while Y9999 is fed through
    // text 3003 in the stream test below.
    EXPECT_EQ(screen.GetStreamDestination(), GetString(3006));
    FillMarketCandles("OTC99", 40);
    hub().ostrelHighLowList.key = "OTC99";
    Post(EventOstrelHighLowReady, 0, 0);
    Frames(2);
    ASSERT_EQ(screen.GetBars().size(), 40u);
    const InductionBar& bar = screen.GetBars()[5];
    // Bar 5 trades 312005 million, which is 3120.05 hundred millions, cut to 3120.
    EXPECT_EQ(bar.volumeCopy, 3120) << "trade value in units of 100 million";
    EXPECT_EQ(bar.volume, 5000005);
    EXPECT_DOUBLE_EQ(bar.amount, 312005.0 * 1000000.0);
    EXPECT_EQ(bar.chips[2], 1234567);
    EXPECT_EQ(bar.chips[3], -250000);
    EXPECT_EQ(bar.chips[4], 99999);
    EXPECT_EQ(screen.GetBars()[0].periodLabel, "09");

    // The institutional panels label their range in units of 100,000 through text 58.
    RecordingChartPainter painter;
    screen.SetChartPainter(painter);
    screen.SelectFuncButton(screen.funcButtons[4]);
    screen.DrawSubPanels(screen.volumePanel);
    const auto labels = painter.StampsOf(screen.numLabel);
    ASSERT_FALSE(labels.empty());
    // Every bar holds 1234567 for the foreign investors, so the top of the range reads 12.34567
    // units. The division is done in float before widening, to give the very digits the panel
    // formats.
    EXPECT_NE(std::find_if(labels.begin(), labels.end(),
                  [](const auto& stamp) { return stamp->caption == GetString(58, static_cast<double>(1234567.0f / 100000.0f)); }),
        labels.end());
}

// The volume panel under the caption "成交值 … 億" draws the trade value: its axis reads in hundred
// millions (3120.39 hundred millions at most reach 4000), not the share volume in ten thousands.
TEST_F(MarketInduction, TheIndexVolumePanelDrawsTheTradeValueItsCaptionNames)
{
    auto& screen = OpenIndexWithBars("Y9999", 40);
    ASSERT_EQ(screen.GetBars().size(), 40u);
    RecordingChartPainter painter;
    screen.SetChartPainter(painter);
    screen.DrawSubPanels(screen.volumePanel);
    std::vector<std::string> captions;
    for (const auto& stamp : painter.StampsOf(screen.numLabel))
        captions.push_back(stamp->caption);
    const auto has = [&](const std::string& text) { return std::find(captions.begin(), captions.end(), text) != captions.end(); };
    EXPECT_TRUE(has(AxisAmountText(4000e8))) << ::testing::PrintToString(captions);
    EXPECT_TRUE(has(AxisAmountText(2000e8))) << ::testing::PrintToString(captions);
    for (const std::string& caption : captions)
        EXPECT_EQ(caption.find(GetString(35)), std::string::npos) << caption << ": no share-volume axis in ten thousands";
}

TEST_F(MarketInduction, TheIndexStreamKeepsTheNewestBarLiveAndIsTakenAgainAfterAnError)
{
    auto& screen = OpenIndexWithBars("Y9999", 30);
    ASSERT_EQ(screen.GetBars().size(), 30u);
    ASSERT_FALSE(screen.GetSubscriptionId().empty()) << "taken through the screen's own set";

    auto record = std::make_unique<SubscribedExponent>();
    // The first field becomes the close and the live value, the fourth the trade value, and the
    // fifth starts with the day. Open, high and low come from their own strings. The thirty filled
    // bars end on 2 October 2024, so this later day opens a new bar instead of changing the last
    // one.
    record->data = "20480.50,120,0,250000000000,20250312093000,20400.00";
    record->open = "20410";
    record->high = "20500";
    record->low = "20390";
    // The record must be in place before the event is posted, since the event carries only the
    // subscription's id and no prices.
    TukExponentStompClient::Instance().AddSubscription(GetString(3003), std::move(record));
    Post(EventIndexStreamReady, 0, 0, screen.GetSubscriptionId());
    Frames(2);
    ASSERT_EQ(screen.GetBars().size(), 31u) << "today's bar opens";
    const InductionBar& today = screen.GetBars().back();
    EXPECT_EQ(today.date, "20250312");
    EXPECT_FLOAT_EQ(today.close, 20480.5f);
    EXPECT_FLOAT_EQ(today.open, 20410.0f);
    EXPECT_FLOAT_EQ(today.high, 20500.0f);
    // 250000000000 divided by 100 million is 2500, the same unit as the bars built from the lists.
    EXPECT_EQ(today.volumeCopy, 2500);
    EXPECT_DOUBLE_EQ(screen.GetLiveValue(), 20480.5);

    // Another destination's message changes nothing; an error lets the next update take it again.
    Post(EventIndexStreamReady, 0, 0, "sub-other");
    Post(EventIndexStreamError, 0, 0);
    Frames(1);
    EXPECT_FALSE(screen.GetSubscriptionId().empty());
    EXPECT_EQ(screen.GetBars().size(), 31u) << "later updates of the day change the bar";
}

TEST_F(MarketInduction, TheFutureSkipsTheInstitutionalStageAndListsSixFunctions)
{
    auto& screen = OpenMarket<TxfUnderTest>("TXF");
    EXPECT_EQ(screen.GetStreamDestination(), GetString(3009));
    Frames(2);
    EXPECT_EQ(SentTo("BU25-304988a/TXF/999"), 1);
    FillTxfCandles(50);
    Post(EventTxfDayKLineReady, 0, 1);
    Frames(2);
    EXPECT_EQ(SentTo("BU1-10002a"), 0) << "no institutional rows for the future";
    EXPECT_EQ(SentTo("api/logic/highLow/TXF"), 1);
    hub().ostrelHighLowList.key = "TXF";
    Post(EventOstrelHighLowReady, 0, 0);
    Frames(2);
    ASSERT_EQ(screen.GetBars().size(), 50u);
    EXPECT_EQ(screen.GetBars()[0].periodLabel, GetString(10, 10)) << "the month as text 10 gives it";
    EXPECT_EQ(screen.GetBars()[0].volume, 90000);

    // The row is not the function number: row 3 gives 3, but rows 4 and 5 jump to 7 and 8. Row 9
    // lies past the six listed and ends on the last function, 8.
    const struct {
        int row;
        int function;
    } rows[] = { { 3, 3 }, { 4, 7 }, { 5, 8 }, { 9, 8 } };
    for (const auto& row : rows) {
        screen.funcListBox->SetRowIndex(row.row);
        screen.SelectFunction();
        EXPECT_EQ(screen.GetUpperFunction(), row.function) << row.row;
        EXPECT_FALSE(screen.funcListBox->IsVisible());
    }
}

TEST_F(MarketInduction, AFrameOfTheIndexScreen)
{
    profile->JujiaSwitchs = "11111111";
    auto& screen = OpenMarket<MarketUnderTest>("Y9999");
    FillMarketCandles("Y9999", 120);
    auto& list = hub().ostrelHighLowList;
    list.key = "Y9999";
    // With 120 bars and ninety in view the first visible one is 30, so all four marks fall inside
    // the frame.
    for (int i : { 110, 96, 80, 62 }) {
        auto candle = hub().marketKLineLists[0].At(static_cast<std::size_t>(i));
        auto* mark = new GameCenter::HighLow();
        // A mark's key is one letter followed by the candle's date, and its prices are copied from
        // that candle, so the candles must be filled first.
        mark->key = std::string(1, i % 2 ? 'L' : 'H') + candle->date;
        mark->high = candle->high;
        mark->low = candle->low;
        list.PushBack(mark);
    }
    Post(EventOstrelHighLowReady, 0, 0);
    Frames(3);
    // The frame is saved only if the bars are there.
    ASSERT_EQ(screen.GetBars().size(), 120u);
    Save("market_induction_index");
}

} // namespace
