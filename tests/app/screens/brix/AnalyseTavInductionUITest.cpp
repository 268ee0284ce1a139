// The Tav edition's induction tab: its five-step chain (held lists run it through in two frames,
// lists of another stock are asked again, a refused token restarts at its step), the cowbear marks
// and the EMA 23 on the bars and the chart, the state strip's pictures, the trigger rows from the
// Tav strategy table with its two group tabs, the four stacked sub-charts and both layouts.
#include "tests/app/screens/ScreenCheckedFrame.h"
#include "tests/app/screens/induction/InductionFixture.h"

#include "Plinth/ui/MessageBoxUI.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/brix/AnalyseTavInductionMiniUI.h"
#include "screens/brix/AnalyseTavInductionUI.h"
#include "screens/brix/TavTriggerRows.h"
#include "shell/Configuration.h"
#include "shell/PresetDB.h"
#include "shell/ShellEvents.h"
#include "ui/ScreenEvents.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

template <typename Base>
class TavUnderTest : public Base {
public:
    using Base::Base;
    using Base::chartPanel;
    using Base::checkBoxes;
    using Base::cowbearButton;
    using Base::ranges;
    using Base::DrawMainChart;
    using Base::DrawSubCharts;
    using Base::filterButtons;
    using Base::groupListBox;
    using Base::noneLabel;
    using Base::SelectFilterTab;
    using Base::statePanel;
    using Base::DrawStatePanel;
    using Base::volumePanel;
};
using TavScreen = TavUnderTest<AnalyseTavInductionUI>;
using TavMiniScreen = TavUnderTest<AnalyseTavInductionMiniUI>;

class TavInduction : public InductionFixture {
protected:
    void SetUp() override
    {
        InductionFixture::SetUp();
        hub().tavToken.Set("tav-token");
    }
    template <typename Screen = TavScreen>
    Screen& OpenTav(int frames = 2)
    {
        Screen& opened = OpenAt<Screen>(frames);
        tav = &opened;
        return opened;
    }
    void AddMatch(char kind, const std::string& date, float high, float low)
    {
        auto* mark = new GameCenter::HighLow();
        mark->key = std::string(1, kind) + date;
        mark->high = high;
        mark->low = low;
        hub().highLowMatchList.key = state->symbol;
        hub().highLowMatchList.PushBack(mark);
    }
    void AddCowbear(char kind, const std::string& date)
    {
        auto* mark = new GameCenter::HighLow();
        mark->key = std::string(1, kind) + date;
        hub().cowbearHighLowList.key = state->symbol;
        hub().cowbearHighLowList.PushBack(mark);
    }
    void AddEma(const std::string& date, float value)
    {
        auto* row = new GameCenter::EmaData();
        row->key = date;
        row->value = value;
        hub().emaLists[0].key = state->symbol;
        hub().emaLists[0].PushBack(row);
    }
    std::string DateOf(int bar) { return hub().dayKLineList.records[static_cast<std::size_t>(bar)]->date; }
    // Every list of the chain held for the stock, with `candles` day candles.
    void HoldEverything(int candles)
    {
        FillCandles(candles);
        AddCorporate(DateOf(0), 100, 10);
        AddEma(DateOf(candles - 1), 105);
        AddCowbear('1', DateOf(candles - 1));
        AddMatch('H', DateOf(candles / 2), 120, 0);
    }
    // Texts of the test's own over the shipped ones.
    void OverrideTexts(const std::string& rows)
    {
        const auto path = std::filesystem::temp_directory_path() / ("quorvex-tav-" + std::to_string(getpid()) + ".txt");
        std::ofstream(path, std::ios::binary) << "ID\tType\tText\tTextTC\tTextSC\n" << rows;
        ASSERT_TRUE(GetStringTable().Load(path.string(), true));
        std::filesystem::remove(path);
    }
    std::vector<std::string> Titles() const
    {
        std::vector<std::string> titles;
        for (const TriggerRecord& row : tav->GetTriggerRows())
            titles.push_back(row.visible ? row.title + "|" + row.dateText + "|" + row.timeText : "-");
        return titles;
    }

    AnalyseTavInductionUI* tav { nullptr };
};

TEST_F(TavInduction, HeldListsShowTheBarsTwoFramesAfterShowingAndListsOfAnotherStockAreAskedAgain)
{
    HoldEverything(40);
    auto& screen = OpenTav(2);
    EXPECT_TRUE(screen.GetBars().empty()) << "the first frame runs the candles and the cowbear marks";
    EXPECT_EQ(screen.GetCowbearDates().kind1.size(), 1u);
    Frames(1);
    ASSERT_EQ(screen.GetBars().size(), 40u);
    EXPECT_EQ(SentTo("BU1-") + SentTo("tavApi") + SentTo("highLow/match"), 0) << "nothing asked for";
    EXPECT_FLOAT_EQ(screen.GetBars().back().ema23, 105.0f);
    EXPECT_FLOAT_EQ(screen.GetBars().front().ema23, 0.0f) << "a bar without a row keeps 0";

    Release();
    Host(1359, 744);
    hub().marketDataToken.Set("token");
    hub().tavToken.Set("tav-token");
    HoldEverything(40);
    hub().cowbearHighLowList.key = "2454";
    hub().emaLists[0].key = "2454";
    auto& other = OpenTav(4);
    EXPECT_EQ(SentTo("cowbear/kline/2330"), 1) << "the marks name another stock";
    EXPECT_TRUE(other.GetCowbearDates().kind1.empty());
    Post(EventTavCowbearKlineReady, 0, 0);
    Frames(3);
    EXPECT_EQ(SentTo("ema/23/2330"), 1);
    EXPECT_EQ(SentTo("BU1-"), 0);
}

TEST_F(TavInduction, ARefusedTokenStopsTheChainAndTheServicesNewTokenRestartsItsStep)
{
    auto& screen = OpenTav(3);
    EXPECT_EQ(SentTo("BU1-10001a/2330/999"), 1);
    Post(EventKLineReady, 401, 1);
    Frames(2);
    EXPECT_EQ(screen.GetChain().cowbear, 0.0f);
    Post(EventAuthTokenReady, 0, 0);
    Frames(3);
    EXPECT_EQ(SentTo("BU1-10001a/2330/999"), 2) << "the day candles again";

    Post(EventKLineReady, 0, 1);
    Frames(3);
    ASSERT_EQ(SentTo("cowbear/kline/2330"), 1);
    Post(EventTavCowbearKlineReady, 401, 0);
    Frames(2);
    EXPECT_EQ(SentTo(GetTavApiBaseUrl() + "auth"), 1) << "a new token of the Tav service";
    Post(EventTavTokenReady, 0, 0);
    Frames(3);
    EXPECT_EQ(SentTo("cowbear/kline/2330"), 2) << "the refused step, not the EMA step";

    Post(EventTavCowbearKlineReady, 0, 0);
    Frames(3);
    Post(EventCorporateDataReady, 0, 0);
    Frames(3);
    ASSERT_EQ(SentTo("ema/23/2330"), 1);
    Post(EventTavTokenReady, 0, 0);
    Frames(3);
    EXPECT_EQ(SentTo("ema/23/2330"), 2) << "a new Tav token starts the EMA step";
}

// A refused step is asked again at the refusals' pace (1 s, then 2 s), the first refusal of a run
// told in its box and none after it; the good reply goes on with the chain. Before, the tab stood
// empty under the box until the trader opened another stock or showed it again.
TEST_F(TavInduction, ARefusedStepIsAskedAgainAtTheRefusalsPaceAndTheFirstRefusalIsTold)
{
    struct Case {
        const char* name;
        int before; // steps answered well before the refused one, in chain order
        int event;
        int sub;
        const char* ask;
        const char* next; // what the good reply after the refusals asks for; empty: nothing
    } cases[] = {
        { "day candles", 0, EventKLineReady, 1, "BU1-10001a/2330", "cowbear/kline/2330" },
        { "cowbear marks", 1, EventTavCowbearKlineReady, 0, "cowbear/kline/2330", "BU1-10002a/2330" },
        { "institutional rows", 2, EventCorporateDataReady, 0, "BU1-10002a/2330", "ema/23/2330" },
        { "EMA 23 rows", 3, EventTavEma23Ready, 0, "ema/23/2330", "highLow/match" },
        { "high/low matches", 4, EventHighLowMatchReady, 0, "highLow/match", "" },
    };
    const std::pair<int, int> replies[] = { { EventKLineReady, 1 }, { EventTavCowbearKlineReady, 0 },
        { EventCorporateDataReady, 0 }, { EventTavEma23Ready, 0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        connection.sent.clear();
        auto& screen = OpenTav(3);
        for (int i = 0; i < c.before; ++i) {
            Post(replies[i].first, 0, replies[i].second);
            Frames(3);
        }
        ASSERT_EQ(SentTo(c.ask), 1);
        if (auto* shown = screen.GetCreateContext().messageBox)
            shown->SetVisible(false);

        Post(c.event, 500, c.sub);
        Frames(2);
        auto* box = screen.GetCreateContext().messageBox;
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->IsVisible()) << "the first refusal is told";
        box->SetVisible(false);
        Frames(70);
        EXPECT_EQ(SentTo(c.ask), 2) << "asked again a second after the refusal";

        Post(c.event, 500, c.sub);
        Frames(2);
        EXPECT_FALSE(box->IsVisible()) << "a refusal after another is not told again";
        Frames(70);
        EXPECT_EQ(SentTo(c.ask), 2) << "the second pause is twice the first";
        Frames(60);
        EXPECT_EQ(SentTo(c.ask), 3);

        Post(c.event, 0, c.sub);
        Frames(3);
        if (*c.next)
            EXPECT_EQ(SentTo(c.next), 1) << "the good reply goes on with the chain";
        Frames(70);
        EXPECT_EQ(SentTo(c.ask), 3) << "nothing is asked again after a good reply";
        screen.Close();
        Frames(1);
    }
}

// Kept through the daily reset (shown, or hidden and shown again), the tab asks for every list of
// its chain again, as a tab opened then does, instead of drawing the day before's lists the hub
// holds: candles without that day's close, no institutional rows, EMA 23 or marks of it. The reset
// drops the market data's token before the tab hears of it: the candles it could not ask for then
// go with the new token.
TEST_F(TavInduction, KeptThroughTheDailyResetTheTabAsksForEachListAgain)
{
    for (const Kept kept : { Kept::Shown, Kept::Hidden, Kept::ShownWithoutToken }) {
        SCOPED_TRACE(KeptName(kept));
        connection.sent.clear();
        hub().emaLists[0].Clear();
        hub().cowbearHighLowList.Clear();
        hub().highLowMatchList.Clear();
        hub().corporateLists[0].Clear();
        HoldEverything(40);
        auto& screen = OpenTav(3);
        ASSERT_EQ(screen.GetBars().size(), 40u) << "the held lists build the chart";
        ASSERT_EQ(SentTo("BU1-10001a"), 0);

        KeepThroughTheReset(screen, kept, "BU1-10001a");
        ExpectChain({ { "BU1-10001a/2330/999", EventKLineReady, 1 }, { "cowbear/kline/2330", EventTavCowbearKlineReady, 0 },
                        { "BU1-10002a/2330/999", EventCorporateDataReady, 0 }, { "ema/23/2330", EventTavEma23Ready, 0 },
                        { "highLow/match", EventHighLowMatchReady, 0 } },
            3);
        EXPECT_EQ(screen.GetBars().size(), 40u);
        ExpectHeldAtTheNextShow(screen, { "BU1-10001a", "tavApi", "highLow/match" });
        screen.Close();
        Frames(1);
    }
}

// A Tav step the hub cannot send for want of the service's token (its ask at the sign-in failed,
// or is still out) asks for one once and goes as soon as the hub holds a token, also one that
// another screen's ask brought. Before, the chain stopped there for good, the chart empty.
TEST_F(TavInduction, AStepTheHubCannotSendForWantOfTheTavTokenGoesOnceATokenIsThere)
{
    hub().tavToken.Set("");
    auto& screen = OpenTav(3);
    Post(EventKLineReady, 0, 1);
    Frames(3);
    EXPECT_EQ(SentTo("cowbear/kline/2330"), 0) << "nothing can go without the token";
    EXPECT_EQ(SentTo(GetTavApiBaseUrl() + "auth"), 1) << "the token is asked for";
    Frames(30);
    EXPECT_EQ(SentTo(GetTavApiBaseUrl() + "auth"), 1) << "once";
    hub().tavToken.Set("tav-token");
    Frames(3);
    EXPECT_EQ(SentTo("cowbear/kline/2330"), 1) << "the step goes with the token the hub now holds";
    EXPECT_TRUE(screen.GetBars().empty());
}

// Before the day's first trade (the page frame holds no price from the daily reset to the open,
// nor for a stock whose quote is on its way) the nearest high above and low below are found around
// the newest bar's close. Around 0 the first high of the list was taken, below the price or not,
// and no low ever.
TEST_F(TavInduction, WithoutATradeTheLevelsStandAroundTheNewestClose)
{
    FillCandles(40);
    AddCorporate(DateOf(0), 100, 10);
    AddEma(DateOf(39), 95);
    AddCowbear('1', DateOf(39));
    const float close = hub().dayKLineList.records.back()->close;
    AddMatch('H', DateOf(30), close - 2, 0);
    AddMatch('H', DateOf(20), close + 20, 0);
    AddMatch('L', DateOf(10), 0, close - 10);
    for (const double price : { 0.0, static_cast<double>(close) + 1 }) {
        SCOPED_TRACE(price > 0 ? "a trade of the day" : "no trade yet");
        state->lastPrice = price;
        auto& screen = OpenTav(3);
        ASSERT_EQ(screen.GetBars().size(), 40u);
        EXPECT_FLOAT_EQ(screen.GetResistancePrice(), close + 20) << "the first high above the price";
        EXPECT_FLOAT_EQ(screen.GetSupportPrice(), close - 10) << "the first low below it";
        screen.Close();
        Frames(1);
    }
}

TEST_F(TavInduction, CowbearMarksFollowTheBarsDirectionAndTheSwitchMode)
{
    EXPECT_EQ(CowbearMarkSize(20), 25);
    EXPECT_EQ(CowbearMarkSize(7), 8);

    HoldEverything(40);
    // Bar 39 rises (a cow is drawn), bar 38 falls (no cow), bar 37 falls (a bear).
    auto& candles = hub().dayKLineList.records;
    const auto set = [&](int bar, float open, float close) {
        candles[static_cast<std::size_t>(bar)]->open = open;
        candles[static_cast<std::size_t>(bar)]->close = close;
    };
    set(39, 100, 101);
    set(38, 101, 100);
    set(37, 101, 100);
    AddCowbear('1', DateOf(38));
    AddCowbear('2', DateOf(37));
    AddCowbear('3', DateOf(36));
    auto& screen = OpenTav(3);
    ASSERT_EQ(screen.GetBars().size(), 40u);
    RecordingChartPainter painter;
    screen.SetChartPainter(painter);
    const auto marks = [&] {
        painter.Clear();
        screen.DrawMainChart(screen.chartPanel);
        return painter.StampsOf(screen.cowbearButton).size();
    };
    EXPECT_EQ(marks(), 2u) << "the cow of bar 39 and the bear of bar 37";
    screen.OnSwitchButtonClick();
    EXPECT_EQ(marks(), 1u) << "cows only";
    screen.OnSwitchButtonClick();
    EXPECT_EQ(screen.GetSwitchMode(), 2);
    EXPECT_EQ(marks(), 1u) << "bears only";
    ASSERT_NE(screen.cowbearButton, nullptr);
    EXPECT_TRUE(screen.cowbearButton->IsDown()) << "the last mark drawn is a bear";
    screen.OnSwitchButtonClick();
    EXPECT_EQ(screen.GetSwitchMode(), 0) << "three presses come back round";
    EXPECT_EQ(screen.cowbearButton->GetWidth(), CowbearMarkSize(screen.GetBarWidth()));
}

// A cow under the low, or a bear over the high, at the edge of the price range stands inside the
// chart, moved in over its candle, not under the chart or over the information line.
TEST_F(TavInduction, CowAndBearMarksAtTheRangesEdgesStayInsideTheChart)
{
    HoldEverything(40);
    auto& candles = hub().dayKLineList.records;
    candles[39]->open = candles[39]->close - 1;
    candles[37]->open = candles[37]->close + 1;
    AddCowbear('2', DateOf(37));
    auto& screen = OpenTav(3);
    ASSERT_EQ(screen.GetBars().size(), 40u);
    // The range ends at the marked bars' low and high, as it does when their span is a round
    // figure already.
    screen.ranges.priceMin = screen.GetBars()[39].low;
    screen.ranges.priceMax = screen.GetBars()[37].high;
    RecordingChartPainter painter;
    screen.SetChartPainter(painter);
    screen.DrawMainChart(screen.chartPanel);
    const auto marks = painter.StampsOf(screen.cowbearButton);
    ASSERT_EQ(marks.size(), 2u) << "the cow of bar 39 and the bear of bar 37";
    const VC_Control& panel = *screen.chartPanel;
    for (const auto* mark : marks) {
        EXPECT_GE(mark->left, panel.GetLeft());
        EXPECT_LE(mark->left + screen.cowbearButton->GetWidth(), panel.GetLeft() + panel.GetWidth());
        EXPECT_GE(mark->top, panel.GetTop());
        EXPECT_LE(mark->top + screen.cowbearButton->GetHeight(), panel.GetTop() + panel.GetHeight()) << mark->top;
    }
}

TEST_F(TavInduction, TheEmaLineAndTheInfoLineTakeOnlyBarsWithAnAverage)
{
    HoldEverything(40);
    AddEma(DateOf(38), 104);
    auto& screen = OpenTav(3);
    ASSERT_EQ(screen.GetBars().size(), 40u);
    RecordingChartPainter painter;
    screen.SetChartPainter(painter);
    screen.DrawMainChart(screen.chartPanel);
    const ColorF ema = ChartPalette[30];
    const auto emaStrips = [&] {
        std::size_t points = 0;
        for (const auto& strip : painter.strips) {
            if (strip.colour.r == ema.r && strip.colour.g == ema.g && strip.colour.b == ema.b)
                points += strip.points.size();
        }
        return points;
    };
    EXPECT_EQ(emaStrips(), 2u) << "two bars carry an average; the EMA switch starts on";
    VC_CheckBox* box = screen.checkBoxes[static_cast<std::size_t>(AnalyseTavInductionUI::kEmaSwitch)];
    ASSERT_NE(box, nullptr);
    box->SetChecked(false);
    painter.Clear();
    screen.DrawMainChart(screen.chartPanel);
    EXPECT_EQ(emaStrips(), 0u);
}

// The state strip shows the attack of the stock's topic while the frame holds its state; once the
// state is gone (the new market day's reset drops the day before's signal) the attack goes with
// the stars, as on a tab opened then. It stood beside the empty strip all morning.
TEST_F(TavInduction, TheAttackTextGoesWithTheStateOfTheStocksTopic)
{
    state->hasTavState = true;
    state->tavState = { 3, -7, "88" };
    auto& screen = OpenTav(3);
    ASSERT_NE(screen.statePanel, nullptr);
    auto* attack = ControlOf<VC_Label>(screen, "AttackLabel");
    ASSERT_NE(attack, nullptr);
    RecordingChartPainter painter;
    screen.SetChartPainter(painter);
    screen.DrawStatePanel(screen.statePanel);
    EXPECT_EQ(attack->GetCaption(), attack->GetHint() + "88");
    EXPECT_FALSE(painter.stamps.empty()) << "stars and gold";

    state->hasTavState = false;
    painter.Clear();
    screen.DrawStatePanel(screen.statePanel);
    EXPECT_TRUE(painter.stamps.empty());
    EXPECT_EQ(attack->GetCaption(), "") << "the attack of a state gone";
}

TEST(TavStateStrip, GoldCountsInHalvesAndStarsShowTheirSign)
{
    const auto strip = LayoutTavStateStrip(0, -7, 24, 20);
    ASSERT_EQ(strip.size(), 14u) << "five empty stars, five empty gold places, three gold and a half";
    for (int k = 0; k < 5; ++k)
        EXPECT_FLOAT_EQ(strip[static_cast<std::size_t>(k)].sourceX, 0.666667f);
    for (int k = 10; k < 13; ++k) {
        EXPECT_TRUE(strip[static_cast<std::size_t>(k)].gold);
        EXPECT_FLOAT_EQ(strip[static_cast<std::size_t>(k)].sourceX, 0.333334f) << "negative";
        EXPECT_EQ(strip[static_cast<std::size_t>(k)].x, 120 + (k - 10) * 20);
    }
    EXPECT_EQ(strip[13].x, 180);
    EXPECT_EQ(strip[13].width, 10);
    EXPECT_FLOAT_EQ(strip[13].sourceWidth, 0.166667f);

    EXPECT_EQ(LayoutTavStateStrip(0, 12, 24, 20).size(), 15u) << "five full gold at most";
    const auto stars = LayoutTavStateStrip(3, 0, 24, 20);
    ASSERT_EQ(stars.size(), 13u);
    EXPECT_FLOAT_EQ(stars[5].sourceX, 0.0f) << "positive";
    EXPECT_EQ(LayoutTavStateStrip(-9, 0, 24, 20).size(), 15u) << "five stars at most";
}

TEST_F(TavInduction, TriggerRowsComeFromTheTavTableNewestFirstWithTheClosingListAfterTheTimedRows)
{
    AddSignal("202503111400", "904", 101, 1, 1);
    AddSignal("202503110930", "905", 99, -1, -1);
    AddSignal("202503111010", "903", 100, 0, 0);
    AddSignal("202503101000", "999", 98, 2, 2);
    AddSignal("20250311093", "903", 98, 2, 2, "");
    AddSignal("202503111000", "903", 98, 2, 2, "2454");
    auto& screen = OpenTav(2);
    const auto& rows = screen.GetTriggerRows();
    ASSERT_EQ(rows.size(), 4u) << "an 11-character key gives no row, another stock's none";
    EXPECT_EQ(rows[0].strategyId, "903");
    EXPECT_EQ(rows[1].strategyId, "905");
    EXPECT_EQ(rows[2].strategyId, "904");
    EXPECT_TRUE(rows[2].timeText.empty()) << "the closing list has no time";
    EXPECT_TRUE(rows[0].dateHeader && !rows[1].dateHeader && !rows[2].dateHeader && rows[3].dateHeader);
    EXPECT_EQ(rows[2].titleColor, 0x3B3BE1) << "a long strategy";
    EXPECT_EQ(rows[1].titleColor, 0x31A931) << "a short strategy";
    EXPECT_EQ(rows[3].title, "紀律訊號") << "an id the table does not list keeps its own name";
    EXPECT_EQ(rows[3].titleColor, 0xFFFFFF) << "in white: its direction is not known";
    EXPECT_EQ(rows[0].changeColor, 0xFFFFFF);

    // The short tab lists the table's short strategies and shows the first one's rows.
    screen.SelectFilterTab(screen.filterButtons[2]);
    ASSERT_NE(screen.groupListBox, nullptr);
    const auto& groups = screen.groupListBox->GetItems();
    ASSERT_FALSE(groups.empty());
    EXPECT_EQ(groups[0], GetString(40204));
    const std::string firstShort = GetString(40205);
    for (const TriggerRecord& row : rows)
        EXPECT_EQ(row.visible, row.strategyId == firstShort) << row.strategyId;
}

TEST_F(TavInduction, TheTriggerListsWheelStepIsATenthOfItsHeight)
{
    auto& screen = OpenTav(2);
    auto* scroll = ControlOf<VC_Scrollbar>(screen, "ScrollBar1");
    ASSERT_NE(scroll, nullptr);
    ASSERT_GT(scroll->GetHeight(), 100);
    EXPECT_EQ(scroll->GetPageSize(), scroll->GetHeight() / 10);
    screen.OnResize(1280, 720);
    EXPECT_EQ(scroll->GetPageSize(), scroll->GetHeight() / 10) << "at 1280x720";
    // Filling the list lays it out again with the page of the list's present height.
    scroll->SetPageSize(1);
    screen.SelectFilterTab(screen.filterButtons[0]);
    EXPECT_EQ(scroll->GetPageSize(), scroll->GetHeight() / 10);
}

TEST_F(TavInduction, ATabWithoutAStrategyOfItsKindShowsAnEmptyGroupListAndNoRows)
{
    OverrideTexts("40200\t104\t1\t1\t1\n40201\t104\tLong entry\t多方進場\t多方进场\n40202\t104\t903\t903\t903\n"
                  "40203\t104\t0\t0\t0\n");
    AddSignal("202503111010", "903", 100, 0, 0);
    AddSignal("202503110930", "905", 99, -1, -1);
    auto& screen = OpenTav(2);
    screen.SelectFilterTab(screen.filterButtons[2]);
    EXPECT_TRUE(screen.groupListBox->GetItems().empty());
    for (const TriggerRecord& row : screen.GetTriggerRows())
        EXPECT_FALSE(row.visible);
    EXPECT_TRUE(screen.noneLabel->IsVisible());
    screen.SelectFilterTab(screen.filterButtons[1]);
    EXPECT_TRUE(screen.GetTriggerRows()[0].visible);
    EXPECT_FALSE(screen.noneLabel->IsVisible());
}

TEST_F(TavInduction, TheStackDrawsFourSubChartsOrTheNoDataLabel)
{
    auto& empty = OpenTav(2);
    RecordingChartPainter painter;
    empty.SetChartPainter(painter);
    empty.DrawSubCharts(empty.volumePanel);
    EXPECT_TRUE(painter.lines.empty());
    EXPECT_EQ(painter.stamps.size(), 1u) << "the no-data label over the panel";

    HoldEverything(40);
    AddCorporate(DateOf(39), -300, 20);
    Post(EventStockOpened, 0, 0);
    Frames(3);
    ASSERT_EQ(empty.GetBars().size(), 40u);
    painter.Clear();
    empty.DrawSubCharts(empty.volumePanel);
    // Each quarter draws its grid from its own top: the volume's three lines, and the range lines
    // and the zero line of each institutional chart.
    std::vector<float> grid;
    for (const auto& line : painter.lines) {
        if (line.y1 == line.y2)
            grid.push_back(line.y1);
    }
    ASSERT_GE(grid.size(), 11u);
    const float quarter = static_cast<float>(empty.volumePanel->GetHeight()) / 4;
    EXPECT_GE(grid.back(), static_cast<float>(empty.volumePanel->GetTop()) + 3 * quarter);
    EXPECT_LE(grid.back(), static_cast<float>(empty.volumePanel->GetTop() + empty.volumePanel->GetHeight()));
}

TEST_F(TavInduction, BothLayoutsHoldEveryControlAndTheCompactTabOpensOnThirtyBars)
{
    const char* names[] = { "BgPanel", "ChartPanel", "VolumePanel", "SeperatePanel", "SeperatePanel1", "TrianglePanel",
        "StarPanel", "GoldPanel", "StatePanel", "SwitchButton", "InfoButton", "AttackLabel", "NumLabel", "DateLabel",
        "MarkLabel", "XPanel", "YPanel", "XLabel", "YLabel", "NoDataLabel", "SupportPanel", "SupportLabel",
        "BitCheckBox6", "CheckPanel", "ScrollBar2", "LeftButton", "RightButton", "FullButton", "FullBasePanel",
        "FullChartPanel", "FilterPanel", "ScrollBar0", "SubDescriptionViewer0", "SubDescriptionViewer1",
        "FuncSelectButton", "FuncOpenButton", "FuncListBox", "ItemListPanel", "BoardPanel", "TriggerPanel", "LinePanel",
        "TriggerLabel", "NameLabel", "TimeLabel", "MessageLabel", "PriceLabel", "StateLabel", "DecLabel", "NoneLabel",
        "ScrollBar1", "FilterButton2", "HighLowButton", "StrategyButton", "OpenButton", "GroupListBox" };
    HoldEverything(60);
    auto& full = OpenTav<TavScreen>(3);
    for (const char* name : names)
        EXPECT_NE(full.GetLayout().FindObject(name), nullptr) << name;
    EXPECT_EQ(full.GetVisibleBars(), 60);
    auto& mini = OpenTav<TavMiniScreen>(3);
    for (const char* name : names)
        EXPECT_NE(mini.GetLayout().FindObject(name), nullptr) << name;
    EXPECT_EQ(mini.GetVisibleBars(), 30);
    std::unique_ptr<UI> again(mini.CreateInstance());
    EXPECT_NE(dynamic_cast<AnalyseTavInductionMiniUI*>(again.get()), nullptr) << "the compact tab makes a compact tab";
}

// The compact tab in a narrow column (the industry page's stock pane) at the smallest and the
// largest window: the bar's information line is drawn once, by the chart, and where it wraps each
// caption stays on the line of its figure ("低" with its price, "EMA" with its average); a
// sub-chart whose caption wraps stands under all of it.
TEST_F(TavInduction, TheCompactTabsInformationLineIsDrawnOnceAndKeepsEachCaptionWithItsFigure)
{
    for (const auto& [width, height] : { std::pair { 1280, 720 }, std::pair { 2560, 1440 } }) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Release();
        Host(width, height);
        hub().marketDataToken.Set("token");
        hub().tavToken.Set("tav-token");
        HoldEverything(40);
        auto& mini = OpenTav<TavMiniScreen>(3);
        mini.SetSize(630, 744);
        Frames(2);
        ASSERT_EQ(mini.GetBars().size(), 40u);
        const screencheck::Record record = screentest::CheckedFrame(*context, UserFolder() + "check.txt", [&] { Frames(1); });
        std::string line;
        int opens = 0;
        for (const screencheck::Drawing& drawing : record.drawings) {
            if (!drawing.isText || record.ClassOf(drawing.screen) != "AnalyseTavInductionMiniUI")
                continue;
            opens += drawing.text.find("\xE9\x96\x8B") != std::string::npos;
            if (drawing.box.top < mini.chartPanel->GetTop() + mini.chartPanel->GetHeight() / 3)
                line += drawing.text + "|";
        }
        EXPECT_EQ(opens, 1) << "the open's caption drawn once: " << line;
        std::string findings;
        std::istringstream lines(screentest::FindingsOf(record, "AnalyseTavInductionMiniUI"));
        for (std::string finding; std::getline(lines, finding);) {
            // Two texts over each other or run together, a caption parted from its figure.
            const bool text = finding.rfind("overlap", 0) == 0 || finding.rfind("runs", 0) == 0 || finding.rfind("split", 0) == 0;
            if (text && (finding.find("SubDescriptionViewer0") != std::string::npos || finding.find("ChartPanel") != std::string::npos))
                findings += finding + "\n";
            // A sub-chart's caption that wraps keeps its chart under it.
            if (finding.rfind("over", 0) == 0 && finding.find("VolumePanel") != std::string::npos)
                findings += finding + "\n";
        }
        EXPECT_EQ(findings, "") << line;
    }
}

} // namespace
