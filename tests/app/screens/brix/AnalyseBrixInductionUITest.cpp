// The Brix edition's induction tab: its six-step request chain (in turn, skipped in one frame
// where the hub holds the stock's lists, restarted at the failed step by a new token), the small
// charts' minute series, the bars' levels and turning marks, the strategy list from the stock's
// topics with the signal marks it puts on the bars, the strategy catalogues, the switches it keeps
// in the profile, its two layouts, and frames of the tab.
#include "tests/app/screens/induction/InductionFixture.h"

#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/MessageBoxUI.h"
#include "Plinth/ui/VC_Listbox.h"
#include "data/FundamentalsRecords.h"
#include "screens/brix/AnalyseBrixInductionMiniUI.h"
#include "screens/brix/AnalyseBrixInductionUI.h"
#include "shell/ShellEvents.h"
#include "stream/BrixwoldStomp.h"
#include "stream/StreamEvents.h"
#include "ui/ScreenEvents.h"

#include <algorithm>

namespace {

template <typename Base>
class BrixUnderTest : public Base {
public:
    using Base::Base;
    using Base::checkBoxes;
    using Base::filterButtons;
    using Base::groupListBox;
    using Base::logButtons;
    using Base::LoadStrategyChoices;
    using Base::OnSwitchClicked;
    using Base::strategyChoices;
    using Base::topics;
    using Base::DrawMainChart;
    using Base::chartPanel;
    using Base::triggerButton;
    using Base::listBoxes;
    using Base::selectMainButtons;
};
using BrixScreen = BrixUnderTest<AnalyseBrixInductionUI>;
using BrixMiniScreen = BrixUnderTest<AnalyseBrixInductionMiniUI>;

class BrixInduction : public InductionFixture {
protected:
    void TearDown() override
    {
        brix = nullptr;
        BrixwoldStomp::ClearLatestMessages();
        InductionFixture::TearDown();
    }
    template <typename Screen = BrixScreen>
    Screen& OpenBrix()
    {
        // The screen updates from its second frame on.
        Screen& opened = OpenAt<Screen>(2);
        brix = &opened;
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
    void AddCompare(LockedRecordList<GameCenter::CompareData>& list, const std::string& date, float value)
    {
        auto* row = new GameCenter::CompareData();
        row->trading_date = date;
        row->value4 = value;
        row->data = value;
        list.key = state->symbol;
        list.PushBack(row);
    }
    void AddIndicator(const std::string& date, int value)
    {
        auto* row = new GameCenter::IndicatorData();
        row->column0 = date;
        row->column32 = value;
        hub().indicatorList.key = state->symbol;
        hub().indicatorList.PushBack(row);
    }
    // Every list of the chain held for the stock, with `candles` day candles.
    void HoldEverything(int candles)
    {
        FillCandles(candles);
        const std::string first = hub().dayKLineList.records[0]->date;
        AddCorporate(first, 100, 10);
        AddIndicator(first, 7);
        AddCompare(hub().compare129List, first, 1.5f);
        AddCompare(hub().compare130List, first, -2.5f);
        AddMatch('H', hub().dayKLineList.records[static_cast<std::size_t>(candles / 2)]->date, 120, 0);
    }
    int DataTrans(const std::string& txid)
    {
        int count = 0;
        for (const auto& request : connection.sent) {
            if (!request || request->url.find("dataTransNoAes.do") == std::string::npos)
                continue;
            const std::string body(request->body.begin(), request->body.end());
            for (int i = 0; i < request->ParamCount(); ++i) {
                std::string name, value;
                request->GetParamAt(i, name, value);
                if (value == txid)
                    ++count;
            }
            if (body.find(txid) != std::string::npos)
                ++count;
        }
        return count;
    }

    AnalyseBrixInductionUI* brix { nullptr };
};

} // namespace

TEST_F(BrixInduction, TheSixStepsGoOutInTurnAndTheMatchesRebuildTheBars)
{
    auto& screen = OpenBrix();
    Frames(2);
    EXPECT_EQ(SentTo("BU1-10001a/2330/999"), 1);
    EXPECT_EQ(SentTo("BU1-10002a"), 0);
    Post(EventKLineReady, 0, 1);
    Frames(2);
    EXPECT_EQ(SentTo("BU1-10002a/2330/999"), 1);
    Post(EventCorporateDataReady, 0, 0);
    Frames(2);
    EXPECT_EQ(SentTo("BU1-12189a/2330/999"), 1);
    EXPECT_EQ(DataTrans("BW_O_129"), 0);
    Post(EventIndicatorDataReady, 0, 0);
    Frames(2);
    EXPECT_GE(DataTrans("BW_O_129"), 1);
    EXPECT_EQ(DataTrans("BW_O_130"), 0);
    Post(EventBrixwoldCompareReady, 0, 1);
    Frames(2);
    EXPECT_GE(DataTrans("BW_O_130"), 1);
    EXPECT_EQ(SentTo("highLow/match"), 0);
    Post(EventBrixwoldCompareReady, 0, 2);
    Frames(2);
    const auto matches = TakeSent("highLow/match");
    ASSERT_EQ(matches.size(), 1u);
    const std::string body(matches[0]->body.begin(), matches[0]->body.end());
    EXPECT_NE(body.find("\"2330\""), std::string::npos);

    HoldEverything(80);
    Post(EventHighLowMatchReady, 0, 0);
    Frames(2);
    EXPECT_EQ(screen.GetBars().size(), 80u);
    EXPECT_EQ(screen.GetTails().size(), 80u);
    EXPECT_EQ(screen.GetVisibleBars(), 60);
    EXPECT_TRUE(screen.GetTails()[0].hasCompare129);
    EXPECT_EQ(screen.GetTails()[0].compare129Value4, 1.5f);
    EXPECT_EQ(screen.GetTails()[0].compare130Data, -2.5f);
    EXPECT_EQ(screen.GetTails()[0].indicatorValue32, 7);
    EXPECT_FALSE(screen.GetTails()[1].hasCompare129);
}

TEST_F(BrixInduction, HeldListsRunTheWholeChainInOneFrameButThirtyCandlesAreAskedAgain)
{
    HoldEverything(31);
    auto& screen = OpenBrix();
    EXPECT_EQ(SentTo("BU1-"), 0) << "every list is held: the first frame runs the chain through";
    EXPECT_EQ(DataTrans("BW_O_129") + DataTrans("BW_O_130"), 0);
    EXPECT_EQ(SentTo("highLow/match"), 0);
    EXPECT_EQ(screen.GetBars().size(), 31u);

    // Lists held for another stock are that stock's.
    Release();
    Host(1359, 744);
    hub().marketDataToken.Set("token");
    HoldEverything(40);
    hub().compare130List.key = "2454";
    OpenBrix();
    EXPECT_EQ(SentTo("BU1-"), 0);
    EXPECT_GE(DataTrans("BW_O_130"), 1) << "the second series names another stock";
    EXPECT_EQ(SentTo("highLow/match"), 0);

    Release();
    Host(1359, 744);
    hub().marketDataToken.Set("token");
    HoldEverything(30);
    OpenBrix();
    EXPECT_EQ(SentTo("BU1-10001a/2330/999"), 1) << "thirty candles are not enough";
    EXPECT_EQ(SentTo("BU1-10002a"), 0);
}

TEST_F(BrixInduction, AFrameOfNoTimeFiresNoStepAndTheNextRunsTheHeldChainThrough)
{
    auto& screen = OpenBrix();
    connection.sent.clear();
    HoldEverything(40);
    screen.OnShow(true); // the chain armed again
    for (int i = 0; i < 3; ++i)
        screen.Update(0.0f);
    EXPECT_TRUE(screen.GetBars().empty());
    EXPECT_GT(screen.GetChain().dayKLine, 0.0f);
    screen.Update(0.016f);
    EXPECT_EQ(screen.GetBars().size(), 40u);
    EXPECT_EQ(SentTo("BU1-"), 0);
}

TEST_F(BrixInduction, ARefusedTokenStopsTheChainAndANewTokenRestartsItAtTheFailedStep)
{
    auto& screen = OpenBrix();
    Frames(2);
    Post(EventKLineReady, 0, 1);
    Frames(2);
    Post(EventCorporateDataReady, 0, 0);
    Frames(2);
    ASSERT_EQ(SentTo("BU1-12189a"), 1);
    Post(EventIndicatorDataReady, 401, 0);
    Frames(2);
    EXPECT_TRUE(hub().authInFlight.Get()) << "a 401 asks for a new token";
    EXPECT_EQ(DataTrans("BW_O_129"), 0) << "the chain stands";
    hub().marketDataToken.Set("token");
    Post(EventAuthTokenReady, 0, 0);
    Frames(2);
    EXPECT_EQ(SentTo("BU1-12189a"), 2) << "the indicator step again";
    EXPECT_EQ(SentTo("BU1-10001a"), 1) << "not the candles";
    EXPECT_EQ(SentTo("BU1-10002a"), 1);
    // Another error is not the token's: a new token does not ask the step at once (the refusal's
    // pace does, ARefusedStepIsAskedAgainAtTheRefusalsPaceAndTheFirstRefusalIsTold).
    Post(EventIndicatorDataReady, 500, 0);
    Frames(2);
    Post(EventAuthTokenReady, 0, 0);
    Frames(2);
    EXPECT_EQ(SentTo("BU1-12189a"), 2);
    (void)screen;
}

TEST_F(BrixInduction, MinuteSeriesAreAskedEveryFifteenSecondsOnlyInTheSessionOfATradingDay)
{
    const struct {
        int64_t moment;
        bool tradingDay;
        int expected; // requests of each minute series after 31 seconds
    } cases[] = {
        { kTradingMorning, true, 3 },
        { kTradingMorning, false, 1 },
        { kTradingMorning + 5 * 3600, true, 1 }, // 14:30
        { kTradingMorning - 2 * 3600, true, 1 }, // 07:30
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moment);
        Release();
        Host(1359, 744);
        hub().marketDataToken.Set("token");
        TaiwanClock::Freeze(c.moment);
        hub().isTradingDay.Set(c.tradingDay);
        auto& screen = OpenBrix<BrixScreen>();
        Frames(1);
        Click(screen.filterButtons[1]);
        EXPECT_EQ(screen.GetFilterView(), 1);
        Frames(1);
        // The three small charts show 5, 15 and 60 minutes; each request is answered as it goes,
        // since bars are asked again only once their request on its way has come back.
        const char* const series[] = { "mkHistory/5/2330", "mkHistory/15/2330", "mkHistory/60/2330" };
        int asked[3] = {};
        for (int second = 0; second <= 31; ++second) {
            for (int k = 0; k < 3; ++k)
                asked[k] += static_cast<int>(TakeAnswered(series[k]));
            if (second < 31)
                Frames(1, 1000);
        }
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(asked[k], c.expected) << series[k];
        EXPECT_EQ(SentTo("mkHistory/1/"), 0);
    }
}

TEST_F(BrixInduction, TheMatchesGiveTheNearestLevelsAndMarkTheirBarsOldestFirst)
{
    FillCandles(40);
    const auto date = [this](std::size_t i) { return hub().dayKLineList.records[i]->date; };
    state->lastPrice = 100;
    // Newest first, as the service lists them.
    AddMatch('H', date(30), 98, 0);
    AddMatch('H', date(20), 105, 0);
    AddMatch('L', date(20), 0, 95);
    AddMatch('H', date(10), 110, 0);
    AddMatch('H', "19990101", 130, 0); // no bar has its date
    auto& screen = OpenBrix();
    Post(EventHighLowMatchReady, 0, 0);
    Frames(2);
    ASSERT_EQ(screen.GetBars().size(), 40u);
    EXPECT_EQ(screen.GetResistancePrice(), 105.0f);
    EXPECT_EQ(screen.GetSupportPrice(), 95.0f);
    EXPECT_EQ(screen.GetBars()[20].turnMark, "LH") << "the walk starts at the list's end";
    EXPECT_EQ(screen.GetBars()[10].turnMark, "H");
    EXPECT_EQ(screen.GetBars()[30].turnMark, "H");
    EXPECT_EQ(screen.GetTurnPoints().size(), 4u);
}

TEST_F(BrixInduction, TopicMessagesFillTheListNewestFirstAndMarkTheBarsOfTheirDates)
{
    FillCandles(40);
    auto& screen = OpenBrix();
    Post(EventHighLowMatchReady, 0, 0);
    Frames(2);
    ASSERT_EQ(screen.GetBars().size(), 40u);
    const std::string day = screen.GetBars()[35].dateLabel; // YYYY/MM/DD
    std::string hyphened = day;
    std::replace(hyphened.begin(), hyphened.end(), '/', '-');
    ASSERT_TRUE(screen.AreTopicsReady());
    // The long turnover topic and the short infantry topic each carry one signal of that day.
    const auto publish = [&](std::size_t slot, int number, const std::string& time) {
        screen.topics[slot].id = "sub-" + std::to_string(number);
        const std::string body = "{\"stocks\":[{\"time\":\"" + hyphened + " " + time
            + "\",\"price\":\"101\",\"pxSpread\":\"1\",\"pxSpreadRate\":\"1%\"}]}";
        BrixwoldStomp::StoreLatestMessage("sub-" + std::to_string(number), screen.topics[slot].destination, body);
    };
    EXPECT_EQ(screen.topics[0].destination, "/topic/turnoverKamaDaily.2330");
    EXPECT_EQ(screen.topics[7].destination, "/topic/VE2.2330");
    publish(0, 40, "09:30:00");
    publish(3, 43, "10:30:00");
    Frames(3);
    const auto& rows = screen.GetDisplayRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].time.substr(0, 8), "10:30:00");
    EXPECT_EQ(rows[0].kind, "s");
    // The list shows a condition text's name, the piece before its code.
    EXPECT_EQ(rows[0].name + "," + "6366", GetString(6366));
    EXPECT_EQ(rows[1].name + "," + "6303", GetString(6303));
    EXPECT_TRUE(rows[0].firstOfDate);
    EXPECT_FALSE(rows[1].firstOfDate);
    EXPECT_TRUE(screen.GetTails()[35].longSignalMark);
    EXPECT_TRUE(screen.GetTails()[35].shortSignalMark) << "a bar may carry both marks";
    EXPECT_FALSE(screen.GetTails()[34].longSignalMark);

    // A message for an id no slot holds changes nothing; the short strategy tab shows the short rows.
    BrixwoldStomp::StoreLatestMessage("sub-99", "/topic/other", "{}");
    Frames(2);
    EXPECT_EQ(screen.GetDisplayRows().size(), 2u);
    Click(screen.logButtons[2]);
    EXPECT_EQ(screen.GetLogTab(), 2);
    EXPECT_EQ(screen.GetStrategyCode(), 11) << "the short catalogue's first strategy";
    EXPECT_TRUE(screen.GetDisplayRows().empty()) << "no short turnover signal";
    ASSERT_NE(screen.groupListBox, nullptr);
    EXPECT_EQ(screen.groupListBox->GetItems().size(), 3u);
    screen.groupListBox->SetRowIndex(1);
    screen.OnStrategyListPick();
    EXPECT_EQ(screen.GetStrategyCode(), 12);
    ASSERT_EQ(screen.GetDisplayRows().size(), 1u);
    EXPECT_EQ(screen.GetDisplayRows()[0].kind, "s");
    // A disconnected stream forgets the ids; the next frames take them again.
    Post(EventLatestMessageStreamError, 0, 0);
    Frames(1);
    EXPECT_TRUE(screen.topics[0].id.empty() || screen.topics[0].id != "sub-40");
}

TEST_F(BrixInduction, AnEmptyCatalogueGivesAnEmptyPickerAndList)
{
    auto& screen = OpenBrix();
    Frames(1);
    screen.LoadStrategyChoices(20001);
    EXPECT_EQ(screen.strategyChoices.size(), 6u);
    screen.LoadStrategyChoices(29901); // a count the table lacks
    EXPECT_TRUE(screen.strategyChoices.empty());
    screen.groupListBox->SetItems({});
    screen.groupListBox->SetRowIndex(-1);
    screen.OnStrategyListPick();
    EXPECT_EQ(screen.GetStrategyCode(), -1);
    EXPECT_TRUE(screen.GetDisplayRows().empty());
}

TEST_F(BrixInduction, TheSixSwitchesAreCharactersThreeToEightAndTheSignalSwitchIsNotKept)
{
    const struct {
        std::string stored;
        std::string kept;
    } cases[] = { { "1", "10" }, { "", "00" }, { "01111111", "01" }, { "1x", "1x" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        profile->JujiaSwitchs = c.stored;
        Release();
        Host(1359, 744);
        auto& screen = OpenBrix();
        Frames(1);
        VC_CheckBox* support = screen.checkBoxes[AnalyseInductionUI::SwitchSupport];
        ASSERT_NE(support, nullptr);
        support->SetChecked(false);
        screen.OnSwitchClicked(support);
        std::string expected = c.kept;
        for (int i = AnalyseInductionUI::SwitchTurnLine; i < AnalyseInductionUI::kSwitchCount; ++i)
            expected += screen.IsSwitchOn(i) ? '1' : '0';
        EXPECT_EQ(profile->JujiaSwitchs, expected);
        EXPECT_EQ(profile->JujiaSwitchs[4], '0') << "the support switch";
    }
    // Shown again, the switches come from characters 3 to 8; the signal switch keeps its state.
    profile->JujiaSwitchs = "00101010";
    auto& screen = *dynamic_cast<BrixScreen*>(brix);
    VC_CheckBox* signals = screen.checkBoxes[AnalyseBrixInductionUI::kSignalSwitch];
    ASSERT_NE(signals, nullptr);
    signals->SetChecked(true);
    screen.SetVisible(false);
    screen.SetVisible(true);
    EXPECT_EQ(screen.SwitchText().substr(2), "101010");
    EXPECT_TRUE(signals->IsChecked());
    // A short text's missing characters read as "0".
    profile->JujiaSwitchs = "111";
    screen.SetVisible(false);
    screen.SetVisible(true);
    EXPECT_EQ(screen.SwitchText().substr(2), "100000");
    EXPECT_TRUE(signals->IsChecked());
}

TEST_F(BrixInduction, BothLayoutsHoldEveryControlOfThePage)
{
    std::vector<std::string> names = { "BgPanel", "ChartPanel", "VolumePanel", "MultiChartPanel", "TrianglePanel",
        "SeperatePanel", "SeperatePanel1", "SeperatePanel2", "NumLabel", "DateLabel", "MarkLabel", "TriggerButton",
        "XPanel", "YPanel", "XLabel", "YLabel", "SupportPanel", "SupportLabel", "NoDataLabel", "FullButton",
        "FullBasePanel", "FullChartPanel", "CheckPanel", "ScrollBar2", "FilterPanel", "ScrollBar0",
        "SubDescriptionViewer0", "SubDescriptionViewer1", "FuncPanel", "ScrollBar3", "FuncSelectButton",
        "FuncOpenButton", "FuncListBox", "StrategyButton", "OpenButton", "StrategyListBox", "ItemListPanel",
        "BoardPanel", "TriggerPanel", "LinePanel", "TriggerLabel", "NameLabel", "ScoutLabel", "TimeLabel",
        "MessageLabel", "PriceLabel", "StateLabel", "DecLabel", "NoneLabel", "ScrollBar1", "MNumLabel", "MDateLabel" };
    const auto family = [&names](const std::string& format, int count) {
        for (int i = 0; i < count; ++i)
            names.push_back(format + std::to_string(i));
    };
    family("SelectMainButton", 3);
    family("SelectSubButton", 3);
    family("ListBox", 2);
    family("BitCheckBox", 7);
    family("FuncButton", 15);
    family("LeftButton", 2);
    family("RightButton", 2);
    family("FilterButton", 2);
    family("LogButton", 3);
    family("CheckBox", 3);
    family("MainPanel", 3);
    family("SubPanel", 3);
    family("MultiScrollBar", 3);
    auto& full = OpenBrix();
    Frames(1);
    for (const std::string& name : names)
        EXPECT_NE(ControlOf(full, name), nullptr) << "analysebrixinductionui.xml lacks " << name;
    auto& mini = OpenBrix<BrixMiniScreen>();
    Frames(1);
    for (const std::string& name : names)
        EXPECT_NE(ControlOf(mini, name), nullptr) << "analysebrixinductionminiui.xml lacks " << name;
    // The layouts' lists name the eight series, the five indicator modes and the fifteen functions.
    EXPECT_EQ(ControlOf<VC_Listbox>(full, "ListBox0")->GetItems().size(), 8u);
    EXPECT_EQ(ControlOf<VC_Listbox>(full, "ListBox1")->GetItems().size(), 5u);
    EXPECT_EQ(ControlOf<VC_Listbox>(full, "FuncListBox")->GetItems().size(), 15u);
}

TEST_F(BrixInduction, TheCompactTabOpensOnThirtyBarsAndBothDrawTheirChart)
{
    FillCandles(80);
    AddMatch('H', hub().dayKLineList.records[70]->date, 130, 0);
    auto& full = OpenBrix();
    Post(EventHighLowMatchReady, 0, 0);
    Frames(3);
    EXPECT_EQ(full.GetVisibleBars(), 60);
    Save("brix_induction_full");
    Release();
    Host(680, 744);
    hub().marketDataToken.Set("token");
    FillCandles(80);
    AddMatch('H', hub().dayKLineList.records[70]->date, 130, 0);
    auto& mini = OpenBrix<BrixMiniScreen>();
    mini.SetSize(680, 744);
    Post(EventHighLowMatchReady, 0, 0);
    Frames(3);
    EXPECT_EQ(mini.GetVisibleBars(), 30);
    EXPECT_EQ(mini.GetFirstVisibleBar(), 50);
    Save("brix_induction_mini");
}

// A refused step of the chain is asked again at the pace of every refusal (1 s, then 2 s), only the
// first refusal of a run is told, and the good reply goes on with the chain.
TEST_F(BrixInduction, ARefusedStepIsAskedAgainAtTheRefusalsPaceAndTheFirstRefusalIsTold)
{
    struct Case {
        const char* name;
        int before; // steps answered well before the refused one
        int event;
        int sub;
        const char* ask; // the step's address or transaction code
    } cases[] = {
        { "day candles", 0, EventKLineReady, 1, "BU1-10001a/2330" },
        { "institutional rows", 1, EventCorporateDataReady, 0, "BU1-10002a/2330" },
        { "indicators", 2, EventIndicatorDataReady, 0, "BU1-12189a/2330" },
        { "comparison 129", 3, EventBrixwoldCompareReady, 1, "BW_O_129" },
        { "comparison 130", 4, EventBrixwoldCompareReady, 2, "BW_O_130" },
        { "high/low matches", 5, EventHighLowMatchReady, 0, "highLow/match" },
    };
    const struct {
        int event;
        int sub;
    } chain[] = { { EventKLineReady, 1 }, { EventCorporateDataReady, 0 }, { EventIndicatorDataReady, 0 },
        { EventBrixwoldCompareReady, 1 }, { EventBrixwoldCompareReady, 2 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        connection.sent.clear();
        auto& screen = OpenBrix();
        Frames(2);
        for (int i = 0; i < c.before; ++i) {
            Post(chain[i].event, 0, chain[i].sub);
            Frames(2);
        }
        const auto asked = [&] { return c.ask[0] == 'B' && c.ask[1] == 'W' ? DataTrans(c.ask) : SentTo(c.ask); };
        const int once = asked();
        ASSERT_GE(once, 1);
        auto* box = screen.GetCreateContext().messageBox;
        ASSERT_NE(box, nullptr);
        box->SetVisible(false);

        Post(c.event, 500, c.sub);
        Frames(2);
        EXPECT_TRUE(box->IsVisible()) << "the first refusal is told";
        box->SetVisible(false);
        Frames(70);
        EXPECT_EQ(asked(), 2 * once) << "asked again a second after the refusal";
        Post(c.event, 500, c.sub);
        Frames(2);
        EXPECT_FALSE(box->IsVisible()) << "a refusal after another is not told again";
        Frames(70);
        EXPECT_EQ(asked(), 2 * once) << "the second pause is twice the first";
        Frames(60);
        EXPECT_EQ(asked(), 3 * once);
        Post(c.event, 0, c.sub);
        Frames(80);
        EXPECT_EQ(asked(), 3 * once) << "nothing is asked again after a good reply";
        screen.Close();
        Frames(1);
    }
}

// Kept through the daily reset (shown, or hidden and shown again), the tab asks for each list of its
// chain again, as a tab opened then does: what the hub holds was filled during the day before.
TEST_F(BrixInduction, KeptThroughTheDailyResetTheTabAsksForEachListAgain)
{
    for (const Kept kept : { Kept::Shown, Kept::Hidden }) {
        SCOPED_TRACE(KeptName(kept));
        connection.sent.clear();
        HoldEverything(40);
        auto& screen = OpenBrix();
        Frames(2);
        ASSERT_EQ(screen.GetBars().size(), 40u) << "the held lists build the chart";
        ASSERT_EQ(SentTo("BU1-"), 0);

        KeepThroughTheReset(screen, kept, "BU1-");
        ExpectChain({ { "BU1-10001a/2330/999", EventKLineReady, 1 }, { "BU1-10002a/2330/999", EventCorporateDataReady, 0 },
            { "BU1-12189a/2330/999", EventIndicatorDataReady, 0 } });
        EXPECT_GE(DataTrans("BW_O_129"), 1);
        Post(EventBrixwoldCompareReady, 0, 1);
        Frames(2);
        EXPECT_GE(DataTrans("BW_O_130"), 1);
        Post(EventBrixwoldCompareReady, 0, 2);
        Frames(2);
        ExpectChain({ { "highLow/match", EventHighLowMatchReady, 0 } });
        EXPECT_EQ(screen.GetBars().size(), 40u);
        ExpectHeldAtTheNextShow(screen, { "BU1-", "highLow/match" });
        screen.Close();
        Frames(1);
    }
}

// Another stock, opened on this tab or on another one while it was hidden, lists none of the signals
// of the stock before nor marks its bars with them while its own topics are on their way (for good
// when they never come), and the tab holds no topic of the stock before.
TEST_F(BrixInduction, AnotherStockShowsNoSignalOfTheOneBeforeWhileItsOwnTopicsAreOnTheirWay)
{
    for (const bool hiddenAtTheSwitch : { false, true }) {
        SCOPED_TRACE(hiddenAtTheSwitch ? "opened on another tab" : "opened on this tab");
        state->symbol = "2330";
        HoldEverything(40);
        auto& screen = OpenBrix();
        Frames(2);
        ASSERT_EQ(screen.GetBars().size(), 40u);
        std::string day = screen.GetBars()[35].dateLabel;
        std::replace(day.begin(), day.end(), '/', '-');
        screen.topics[0].id = "sub-40";
        BrixwoldStomp::StoreLatestMessage("sub-40", screen.topics[0].destination,
            "{\"stocks\":[{\"time\":\"" + day + " 09:30:00\",\"price\":\"101\",\"pxSpread\":\"1\",\"pxSpreadRate\":\"1%\"}]}");
        Frames(3);
        ASSERT_EQ(screen.GetDisplayRows().size(), 1u);
        ASSERT_TRUE(screen.GetTails()[35].longSignalMark);

        // The next stock's lists are held, so its chart stands at once.
        state->symbol = "2317";
        HoldEverything(40);
        if (hiddenAtTheSwitch)
            screen.SetVisible(false);
        Post(EventStockOpened);
        Frames(2);
        if (hiddenAtTheSwitch) {
            screen.SetVisible(true);
            Frames(2);
        }
        ASSERT_EQ(screen.GetBars().size(), 40u);
        EXPECT_EQ(screen.topics[0].destination, "/topic/turnoverKamaDaily.2317");
        EXPECT_TRUE(screen.GetDisplayRows().empty()) << "no signal of 2330 under 2317";
        for (const BrixTail& tail : screen.GetTails())
            EXPECT_FALSE(tail.longSignalMark || tail.shortSignalMark);
        EXPECT_FALSE(screen.Subscriptions().Has(ScreenSubscriptions::Stream::LatestMessage,
            "/topic/turnoverKamaDaily.2330"));
        EXPECT_TRUE(screen.Subscriptions().Has(ScreenSubscriptions::Stream::LatestMessage,
            "/topic/turnoverKamaDaily.2317"));
        screen.Close();
        Frames(1);
        BrixwoldStomp::ClearLatestMessages();
    }
}

// Outside the session a small chart's series is asked once; a refused one is asked again at the
// pace of every refusal, one refused for its token once the new token is there.
TEST_F(BrixInduction, ARefusedSmallChartSeriesIsAskedAgainOutsideTheSession)
{
    TaiwanClock::Freeze(kTradingMorning + 5 * 3600); // 14:30
    auto& screen = OpenBrix();
    Frames(1);
    Click(screen.filterButtons[1]);
    Frames(2);
    ASSERT_EQ(TakeAnswered("mkHistory/5/2330"), 1u);
    ASSERT_EQ(TakeAnswered("mkHistory/15/2330"), 1u);
    ASSERT_EQ(TakeAnswered("mkHistory/60/2330"), 1u);
    Frames(2);
    Post(EventMinuteKLineHistoryReady, 500, 5);
    Post(EventMinuteKLineHistoryReady, 401, 15);
    Frames(70);
    EXPECT_EQ(TakeAnswered("mkHistory/5/2330"), 1u) << "asked again a second after the refusal";
    EXPECT_EQ(TakeAnswered("mkHistory/15/2330"), 0u) << "the 401 waits for its token";
    Post(EventAuthTokenReady, 0, 0);
    Frames(3);
    EXPECT_EQ(TakeAnswered("mkHistory/15/2330"), 1u) << "asked again with the new token";
    Frames(200);
    EXPECT_EQ(TakeAnswered("mkHistory/"), 0u) << "answered, nothing is asked again outside the session";

    // A week chart refused is asked again too.
    ASSERT_NE(screen.listBoxes[0], nullptr);
    screen.OnSelectMainButtonClick(screen.selectMainButtons[0]);
    screen.listBoxes[0]->SetRowIndex(6);
    screen.OnSmallChartListPick(screen.listBoxes[0]);
    Frames(2);
    ASSERT_EQ(SentTo("BU1-12181a/2330"), 1);
    Post(EventKLineReady, 500, 2);
    Frames(70);
    EXPECT_EQ(SentTo("BU1-12181a/2330"), 2);
}

// A window resize lays the page out again: the strategy the trader picked stays picked.
TEST_F(BrixInduction, AResizeKeepsThePickedStrategy)
{
    auto& screen = OpenBrix();
    Frames(1);
    Click(screen.logButtons[1]);
    ASSERT_NE(screen.groupListBox, nullptr);
    ASSERT_GE(screen.groupListBox->GetItems().size(), 3u);
    screen.groupListBox->SetRowIndex(2);
    screen.OnStrategyListPick();
    const int picked = screen.GetStrategyCode();
    ASSERT_NE(picked, 0);
    screen.SetSize(1200, 700);
    Frames(1);
    EXPECT_EQ(screen.GetLogTab(), 1);
    EXPECT_EQ(screen.GetStrategyCode(), picked);
    EXPECT_EQ(screen.groupListBox->GetRowIndex(), 2);
}

// A long signal under the lowest bar in view and a short one over the highest stay inside the
// chart, clear of the date row under it and of the information line over it.
TEST_F(BrixInduction, TheSignalMarksOfTheExtremeBarsStayInsideTheChart)
{
    FillCandles(40);
    auto& screen = OpenBrix();
    Post(EventHighLowMatchReady, 0, 0);
    Frames(2);
    const auto& bars = screen.GetBars();
    ASSERT_EQ(bars.size(), 40u);
    std::size_t lowest = 0, highest = 0;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        if (bars[i].low < bars[lowest].low)
            lowest = i;
        if (bars[i].high > bars[highest].high)
            highest = i;
    }
    const auto hyphened = [&](std::size_t i) {
        std::string day = bars[i].dateLabel;
        std::replace(day.begin(), day.end(), '/', '-');
        return day;
    };
    screen.topics[0].id = "sub-40";
    BrixwoldStomp::StoreLatestMessage("sub-40", screen.topics[0].destination,
        "{\"stocks\":[{\"time\":\"" + hyphened(lowest) + " 09:30:00\",\"price\":\"1\",\"pxSpread\":\"1\",\"pxSpreadRate\":\"1\"}]}");
    screen.topics[1].id = "sub-41";
    BrixwoldStomp::StoreLatestMessage("sub-41", screen.topics[1].destination,
        "{\"stocks\":[{\"time\":\"" + hyphened(highest) + " 09:30:00\",\"price\":\"1\",\"pxSpread\":\"1\",\"pxSpreadRate\":\"1\"}]}");
    Frames(3);
    ASSERT_TRUE(screen.GetTails()[lowest].longSignalMark);
    ASSERT_TRUE(screen.GetTails()[highest].shortSignalMark);
    screen.checkBoxes[AnalyseBrixInductionUI::kSignalSwitch]->SetChecked(true);
    RecordingChartPainter painter;
    screen.SetChartPainter(painter);
    screen.DrawMainChart(screen.chartPanel);
    const auto marks = painter.StampsOf(screen.triggerButton);
    ASSERT_EQ(marks.size(), 2u);
    const int top = screen.chartPanel->GetTop();
    const int bottom = top + screen.chartPanel->GetHeight();
    for (const auto* mark : marks) {
        EXPECT_GE(mark->top, top);
        EXPECT_LE(mark->top + screen.triggerButton->GetHeight(), bottom);
    }
}

// A refused energy-surge log is asked again at the pace of refusals, the first refusal told.
TEST_F(BrixInduction, ARefusedEnergySurgeLogIsAskedAgainAtThePace)
{
    auto& screen = OpenBrix();
    Frames(2);
    const int once = DataTrans("BW_O_98");
    ASSERT_GE(once, 1);
    auto* box = screen.GetCreateContext().messageBox;
    ASSERT_NE(box, nullptr);
    box->SetVisible(false);
    Post(EventBrixwoldEnergySurgeReady, 500, 0);
    Frames(2);
    EXPECT_TRUE(box->IsVisible());
    box->SetVisible(false);
    Frames(70);
    EXPECT_EQ(DataTrans("BW_O_98"), 2 * once);
    Post(EventBrixwoldEnergySurgeReady, 500, 0);
    Frames(2);
    EXPECT_FALSE(box->IsVisible()) << "told once";
    Frames(130);
    EXPECT_EQ(DataTrans("BW_O_98"), 3 * once);
    Post(EventBrixwoldEnergySurgeReady, 0, 0);
    Frames(200);
    EXPECT_EQ(DataTrans("BW_O_98"), 3 * once);
}

// The sibling service's comparison series refused for its member token (which no new market-data
// token renews) leave the chain going: the chart stands without them.
TEST_F(BrixInduction, ComparisonsRefusedForTheMemberTokenLeaveTheChartStanding)
{
    FillCandles(40);
    auto& screen = OpenBrix();
    Frames(2);
    Post(EventKLineReady, 0, 1);
    Frames(2);
    Post(EventCorporateDataReady, 0, 0);
    Frames(2);
    Post(EventIndicatorDataReady, 0, 0);
    Frames(2);
    Post(EventBrixwoldCompareReady, 401, 1);
    Frames(2);
    EXPECT_GE(DataTrans("BW_O_130"), 1);
    Post(EventBrixwoldCompareReady, 401, 2);
    Frames(2);
    EXPECT_EQ(SentTo("highLow/match"), 1);
    Post(EventHighLowMatchReady, 0, 0);
    Frames(2);
    EXPECT_EQ(screen.GetBars().size(), 40u);
}
