// The LM product's induction tab: its five request stages against the data hub (in turn, skipped
// where the lists are held, stopped by errors and started again by a token), the weekly holding
// ratios, the switches it shares with the stock tab in the profile, the signal list with its
// colours, its sort, its type filter by title and its rows' time label, the tab's own relayout and
// full-chart toggle, its ranges, and a frame of the tab.
#include "tests/app/screens/induction/InductionFixture.h"
#include "tests/app/screens/ScreenCheckedFrame.h"
#include "tests/app/screens/stock/PageFrameFixture.h"
#include "tests/app/screens/KLineHubRows.h"
#include "tests/app/data/RecordListKeys.h"

#include "Plinth/base/JsonDocument.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "data/HolderRecords.h"
#include "screens/induction/AnalyseLMInductionMiniUI.h"
#include "screens/induction/AnalyseLMInductionUI.h"
#include "shell/ShellEvents.h"
#include "ui/ScreenEvents.h"

#include <functional>

namespace {

// Drives the LM tab on a headless host by filling the data hub's lists, posting the reply events
// by hand and running frames, then reading back the bars, rows, controls and requests. A posted
// event carries only numbers, so a list has to be filled before the event that makes the tab read
// it. This subclass adds no behaviour: its using declarations make protected handlers and controls
// public, so that the tests can call and measure them directly. The tests set the profile's switch
// text and the host's symbol before opening the tab. The last fixture instead opens the whole
// stock page and reads a recorded frame of it.
class LMUnderTest : public AnalyseLMInductionUI {
public:
    using AnalyseLMInductionUI::AnalyseLMInductionUI;
    using AnalyseLMInductionUI::checkBoxes;
    using AnalyseLMInductionUI::DrawSubPanels;
    using AnalyseLMInductionUI::filterButtons;
    using AnalyseLMInductionUI::groupListBox;
    using AnalyseLMInductionUI::OnSwitchClicked;
    using AnalyseLMInductionUI::SelectFilterTab;
    using AnalyseLMInductionUI::SelectFuncButton;
    using AnalyseLMInductionUI::SelectSignalType;
    using AnalyseLMInductionUI::funcButtons;
    using AnalyseLMInductionUI::strategyButton;
    using AnalyseLMInductionUI::volumePanel;
    using AnalyseLMInductionUI::chartPanel;
    using AnalyseLMInductionUI::seperatePanel;
    using AnalyseLMInductionUI::xPanel;
    using AnalyseLMInductionUI::fullButton;
    using AnalyseLMInductionUI::fullBasePanel;
    using AnalyseLMInductionUI::funcPanel;
    using AnalyseLMInductionUI::checkPanel;
    using AnalyseLMInductionUI::checkScrollBar;
    using AnalyseLMInductionUI::leftButtons;
    using AnalyseLMInductionUI::funcSlots;
    using AnalyseLMInductionUI::checkSlots;
    using AnalyseLMInductionUI::OnFullButton;
    using AnalyseLMInductionUI::DrawTriggerRows;
    using AnalyseLMInductionUI::itemListPanel;
    using AnalyseLMInductionUI::timeLabel;
    using AnalyseLMInductionUI::trianglePanel;
    using AnalyseLMInductionUI::markLabel;
    using AnalyseLMInductionUI::DrawMainChart;
};

// Its helpers put rows into the hub's lists and stamp each list with a stock number. The tab
// compares that stamp with its own stock to decide whether a list is held.
class LMInduction : public InductionFixture {
protected:
    // The host made here shares the fixture's state, so the symbol has to be set before this call
    // to decide which stock the tab opens on. EXPECT_TRUE is used because a fatal gtest assertion
    // cannot stand in a function that returns a value. One frame has already run on return, enough
    // for a chain of held lists to pass through.
    LMUnderTest& OpenLM()
    {
        lm = new LMUnderTest(std::make_unique<TestInductionHost>(state));
        EXPECT_TRUE(lm->Open(true));
        lm->SetSize(1359, 744);
        Frames(1);
        return *lm;
    }
    // A weekly distribution row of the stock: its date and the third numbers of levels 12 to 15.
    void AddHolding(const std::string& date, std::array<float, 4> top, const std::string& symbol = "2330")
    {
        auto* row = new GameCenter::ShareHoldingDistribution();
        row->column0 = date;
        // Fills indexes 11 to 14, whose sum is the ratio the tests expect: { 2, 2, 2, 2 } gives 8
        // and { 10.5, 3.25, 1.25, 20 } gives 35.
        for (std::size_t i = 0; i < 4; ++i)
            row->groupValues[11 + i][2] = top[i];
        // The value is large on purpose: were index 10 summed too, a ratio of 8 would come out as
        // 107.
        row->groupValues[10][2] = 99.0f; // a smaller level, not counted
        hub().shareHoldingDistributionList.PushBack(row);
        // The stamp belongs to the whole list, not to the row, so the last call decides whose list
        // it is.
        SetKey(hub().shareHoldingDistributionList, symbol);
    }
    // The key is the kind's letter and then the date, as in "H20241106" for bar 60 of FillCandles.
    // The prices are copied from the candle of that date, so the candles must be filled first;
    // with no such candle both prices are 0.
    void AddMatch(char kind, const std::string& date, const std::string& symbol = "2330")
    {
        auto* mark = new GameCenter::HighLow();
        mark->key = std::string(1, kind) + date;
        auto candle = hub().dayKLineList.FindByKey(date);
        mark->high = candle ? candle->high : 0;
        mark->low = candle ? candle->low : 0;
        hub().highLowMatchList.PushBack(mark);
        SetKey(hub().highLowMatchList, symbol);
    }
    // The last argument stamps the list only, while the row itself stays with 2330; a test can so
    // leave one stock's history under another's name. The title is given as a text number because
    // the tab finds a signal's type by its title. Adding the stock number to the seven characters
    // of "2025031" would make eleven, long enough to pass for a date, hence the exception for
    // short days.
    void AddLMSignal(const std::string& day, const std::string& id, int titleText, float spread, float rate,
        const std::string& symbol = "2330")
    {
        auto* row = new GameCenter::StrategyHistory();
        // The reply's day followed by the stock number (a day too short to read stands alone).
        row->key = day.size() < 8 ? day : day + "2330";
        row->symbol = "2330";
        row->id = id;
        row->name = GetString(titleText);
        row->price = 100.0f;
        row->change = spread;
        row->changeRate = rate;
        hub().symbolSignalHistoryList.PushBack(row);
        SetKey(hub().symbolSignalHistoryList, symbol);
    }
    // The candles and the institutional rows answered; the other lists are held.
    void AnswerCandlesAndRows()
    {
        // The frames before each reply let the tab reach the stage that waits for it.
        Frames(2);
        Post(EventKLineReady, 0, 1);
        Frames(2);
        Post(EventCorporateDataReady, 0, 0);
        Frames(2);
    }
    // The tab over 80 day bars with one turning point, its five stages answered.
    LMUnderTest& OpenOnEightyBars()
    {
        FillCandles(80);
        // The date is read from the candle list, so this has to follow FillCandles.
        AddMatch('H', hub().dayKLineList.records[60]->date);
        auto& screen = OpenLM();
        AnswerCandlesAndRows();
        Post(EventShareHoldingDistributionReady, 0, 0);
        Frames(2);
        Post(EventHighLowMatchReady, 0, 0);
        Frames(2);
        return screen;
    }
    // Joins each pair as "name=value", so that a test finds a parameter and its value with one
    // exact search.
    std::vector<std::string> ParamsOf(const RefPtr<HTTPRequest>& request) const
    {
        std::vector<std::string> out;
        for (int i = 0; i < request->ParamCount(); ++i) {
            std::string name, value;
            request->GetParamAt(i, name, value);
            out.push_back(name + "=" + value);
        }
        return out;
    }

    LMUnderTest* lm { nullptr };
};

TEST_F(LMInduction, TheFiveStagesGoOutInTurnAndTheBarsAreRebuiltOnceOnTheMatches)
{
    // The hub's lists are empty here, so no stage can be skipped and each has to send its own
    // request.
    auto& screen = OpenLM();
    Frames(2);
    // SentTo counts matches over the requests recorded so far, so 1 means both that the request
    // went out and that it was not repeated.
    EXPECT_EQ(SentTo("BU1-10001a/2330/999"), 1);
    Post(EventKLineReady, 0, 1);
    Frames(2);
    EXPECT_EQ(SentTo("BU1-10002a/2330/999"), 1);
    Post(EventCorporateDataReady, 0, 0);
    Frames(2);
    EXPECT_EQ(SentTo("BU1-10013a/2330/999"), 1);
    Post(EventShareHoldingDistributionReady, 0, 0);
    Frames(2);
    const auto matches = TakeSent("highLow/match");
    ASSERT_EQ(matches.size(), 1u);
    const std::string body(matches[0]->body.begin(), matches[0]->body.end());
    EXPECT_NE(body.find("\"2330\""), std::string::npos) << "a list of the one symbol";
    // The signal history is the fifth stage and has to wait for the matches.
    EXPECT_EQ(SentTo("dataTransNoAes.do"), 0);

    // The lists are filled only now, after four requests have gone out: filled earlier, they would
    // count as held and their stages would be skipped. The 80 bars must therefore come from the
    // matches' reply.
    FillCandles(80);
    AddMatch('H', hub().dayKLineList.records[60]->date);
    AddMatch('L', hub().dayKLineList.records[40]->date);
    Post(EventHighLowMatchReady, 0, 0);
    Frames(2);
    EXPECT_EQ(screen.GetBars().size(), 80u);
    EXPECT_EQ(screen.GetTurnPoints().size(), 2u);
    // 60 of the 80 bars fit the view, the rest lie to the left of it.
    EXPECT_EQ(screen.GetVisibleBars(), 60);
    const auto history = TakeSent("dataTransNoAes.do");
    ASSERT_EQ(history.size(), 1u);
    const auto params = ParamsOf(history[0]);
    EXPECT_NE(std::find(params.begin(), params.end(), "txid=LM_O_10"), params.end());
}

// Lists a reply for the stock shown before left in the hub: none is taken for the shown stock's (its
// own request goes out) nor drawn on its bars.
TEST_F(LMInduction, ListsOfTheStockBeforeAreNeitherHeldNorDrawnForTheShownStock)
{
    struct Case {
        const char* name;
        const char* holdingsOf;
        const char* marksOf;
        const char* signalsOf;
        const char* request; // the shown stock's own, or none
        std::function<void(LMUnderTest&)> drawn;
    };
    // In each case just one list is stamped 2330 while the tab shows 2317, so a failure points to
    // that list's own test of the stock. The signals name no request here.
    const Case cases[] = {
        { "weekly holdings", "2330", "2317", "2317", "BU1-10013a/2317/",
            [](LMUnderTest& screen) {
                // The holding row lies on the date of bar 70 and would give that bar 1 + 2 + 3 + 4
                // = 10 if the other stock's list were read.
                for (const InductionBar& bar : screen.GetBars())
                    EXPECT_EQ(bar.holdingRatio, 0.0f) << bar.date;
            } },
        { "turning points", "2317", "2330", "2317", "highLow/match",
            [](LMUnderTest& screen) { EXPECT_TRUE(screen.GetTurnPoints().empty()); } },
        { "signals", "2317", "2317", "2330", nullptr,
            [](LMUnderTest& screen) { EXPECT_TRUE(screen.GetTriggerRows().empty()); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with a new window and a new token, so neither requests nor lists of the
        // case before count in this one.
        Release();
        Host(1359, 744);
        hub().marketDataToken.Set("token");
        // Set before FillCandles and AddCorporate, which stamp their lists with this symbol;
        // afterwards they would be the other stock's as well.
        state->symbol = "2317";
        FillCandles(80);
        AddCorporate(hub().dayKLineList.records[0]->date, 100, 10);
        AddHolding(hub().dayKLineList.records[70]->date, { 1, 2, 3, 4 }, c.holdingsOf);
        AddMatch('H', hub().dayKLineList.records[60]->date, c.marksOf);
        AddLMSignal("20250311", "A2", 2807, 1.5f, 2.25f, c.signalsOf);
        auto& screen = OpenLM();
        Frames(2);
        if (c.request) {
            EXPECT_EQ(SentTo(c.request), 1) << "the shown stock's own request";
        }
        // The three replies are posted in every case, whether or not the stage asked, so that the
        // chain gets to its end and the drawing can be judged.
        Post(EventShareHoldingDistributionReady, 0, 0);
        Frames(2);
        Post(EventHighLowMatchReady, 0, 0);
        Frames(2);
        Post(EventLumetraHistoryReady, 0, 0);
        Frames(2);
        // Without bars the loop over the ratios would pass with nothing compared, so a full chart
        // is required first.
        ASSERT_EQ(screen.GetBars().size(), 80u);
        c.drawn(screen);
    }
}

// The signals are asked for under the shown stock's name: the history the hub holds for the stock
// before is let go, and the shown stock's own reply fills the list.
TEST_F(LMInduction, TheSignalsAreAskedForUnderTheShownStocksName)
{
    AddLMSignal("20250311", "A2", 2807, 1.5f, 2.25f, "2317");
    OpenOnEightyBars();
    const auto history = TakeSent("dataTransNoAes.do");
    ASSERT_FALSE(history.empty());
    // The list changes its name when the request goes out, before any reply, so for a while it is
    // empty under the new stock's number.
    EXPECT_EQ(KeyOf(hub().symbolSignalHistoryList), "2330");
    EXPECT_EQ(hub().symbolSignalHistoryList.Count(), 0);
    // The reply wraps this JSON as a string inside another object, so its quotes have to be
    // escaped before it is put into response_data.
    const std::string payload = R"({"result":0,"stocks":[{"tradingDay":"20250312","stockNo":"2330","rebot_type":"2"}]})";
    // The latest request is answered, as more than one may have gone out while the tab opened.
    connection.Answer(*history.back(), "{\"response_data\":\"" + JsonEscape(payload) + "\"}");
    EXPECT_EQ(hub().symbolSignalHistoryList.Count(), 1);
    EXPECT_EQ(KeyOf(hub().symbolSignalHistoryList), "2330");
}

TEST_F(LMInduction, HeldListsCascadeInOneFrameAndErrorsStopTheChainUntilANewToken)
{
    FillCandles(30);
    AddCorporate(hub().dayKLineList.records[0]->date, 100, 10);
    AddHolding("20240906", { 1, 2, 3, 4 });
    AddMatch('H', hub().dayKLineList.records[20]->date);
    auto& screen = OpenLM();
    Frames(1);
    // The prefix is common to the candle, institutional and holding requests, so one count covers
    // all three.
    EXPECT_EQ(SentTo("BU1-"), 0) << "thirty candles and the other lists are held";
    EXPECT_EQ(SentTo("dataTransNoAes.do"), 1) << "the bars and the signal request in the first frame";
    EXPECT_EQ(screen.GetBars().size(), 30u);

    // 29 candles are not enough.
    Release();
    Host(1359, 744);
    hub().marketDataToken.Set("token");
    FillCandles(29);
    OpenLM();
    Frames(1);
    EXPECT_EQ(SentTo("BU1-10001a/2330/999"), 1);
    // The candle list still has 29 rows, yet the chain goes on: the limit of 30 decides whether to
    // ask, and once a reply has come the tab takes what is there.
    Post(EventKLineReady, 0, 1);
    Frames(2);
    Post(EventCorporateDataReady, 0, 0);
    Frames(2);
    // A 401 on the shareholding asks for a new token; a 500 would have shown the box.
    Post(EventShareHoldingDistributionReady, 401, 0);
    Frames(2);
    EXPECT_TRUE(hub().authInFlight.Get()) << "a new token asked for";
    EXPECT_EQ(SentTo("highLow/match"), 0) << "the chain stands";
    // The event only tells that a token has come, so the token itself has to be in the hub before
    // it is posted.
    hub().marketDataToken.Set("token");
    Post(EventAuthTokenReady, 0, 0);
    Frames(2);
    // The count includes the first request: one at the opening and one after the new token. The
    // chain does not pick up at the holdings where it stopped.
    EXPECT_EQ(SentTo("BU1-10001a/2330/999"), 2) << "a new token starts from the candles";
}

TEST_F(LMInduction, KeptThroughTheDailyResetTheTabAsksForEachListAgain)
{
    // Release and Host run for each way of keeping the tab, so the request counts begin again at
    // zero.
    for (const Kept kept : { Kept::Shown, Kept::Hidden }) {
        SCOPED_TRACE(KeptName(kept));
        Release();
        Host(1359, 744);
        hub().marketDataToken.Set("token");
        FillCandles(40);
        AddCorporate(hub().dayKLineList.records[39]->date, 10, 10);
        AddHolding("20240906", { 1, 2, 3, 4 });
        AddMatch('H', hub().dayKLineList.records[30]->date);
        auto& screen = OpenLM();
        Frames(2);
        ASSERT_EQ(screen.GetBars().size(), 40u) << "the held lists build the chart";
        // These zeros also prepare the chain below, which expects each request to have been sent
        // exactly once in all.
        ASSERT_EQ(SentTo("BU1-"), 0);
        ASSERT_EQ(SentTo("highLow/match"), 0);

        KeepThroughTheReset(screen, kept, "BU1-");
        // The day before's lists are not taken as held.
        ExpectChain({ { "BU1-10001a/2330/999", EventKLineReady, 1 }, { "BU1-10002a/2330/999", EventCorporateDataReady, 0 },
            { "BU1-10013a/2330/999", EventShareHoldingDistributionReady, 0 }, { "highLow/match", EventHighLowMatchReady, 0 } });
        // The test leaves the lists as they were and only posts the replies, so the rebuilt chart
        // has the same 40 bars.
        EXPECT_EQ(screen.GetBars().size(), 40u);
        // The other half of the rule: the reset makes the lists stale once, and after the new
        // day's replies they count as held again.
        ExpectHeldAtTheNextShow(screen, { "BU1-", "highLow/match" });
    }
}

TEST_F(LMInduction, EveryBarTakesTheHoldingRatioOfItsWeekFromTheNewestFirstList)
{
    // Wednesday 10 January 2024 and the days around it.
    auto& list = hub().dayKLineList;
    // FillCandles is not used here, so the list has to be stamped by hand or the tab would take it
    // for another stock's.
    list.key = state->symbol;
    for (const char* date : { "20240103", "20240110", "20240117", "20240118" }) {
        auto* bar = new GameCenter::CandleChartData();
        bar->date = date;
        bar->open = bar->close = bar->high = bar->low = 100;
        list.PushBack(bar);
    }
    // The rows are dated on Fridays and the bars on Wednesdays and a Thursday, so a match has to
    // go by the week and not by the date. The bar of 3 January takes the row of the 5th, that of
    // the 10th the row of the 12th, and those of the 17th and 18th share the row of the 19th.
    AddHolding("20240119", { 1, 1, 1, 1 });
    AddHolding("20240112", { 10.5f, 3.25f, 1.25f, 20.0f });
    AddHolding("20240105", { 2, 2, 2, 2 });
    AddHolding("2024", { 5, 5, 5, 5 }); // too short a date: skipped
    // With the holdings and this match held, the chain runs through to the bars after the
    // institutional reply, and no further event is needed.
    AddMatch('H', "20240110");
    auto& screen = OpenLM();
    AnswerCandlesAndRows();
    const auto& bars = screen.GetBars();
    // Four candles are far below the 30 that count as held, but they still make a chart once the
    // reply has come.
    ASSERT_EQ(bars.size(), 4u);
    EXPECT_FLOAT_EQ(bars[0].holdingRatio, 8.0f);
    EXPECT_FLOAT_EQ(bars[1].holdingRatio, 35.0f);
    EXPECT_FLOAT_EQ(bars[2].holdingRatio, 4.0f);
    EXPECT_FLOAT_EQ(bars[3].holdingRatio, 4.0f) << "two bars of one week";
    // The top of the range lies above the greatest ratio, 35, while the bottom is the lowest ratio
    // itself, 4.
    EXPECT_FLOAT_EQ(screen.GetHoldingRatioRange().max, 36.0f);
    EXPECT_FLOAT_EQ(screen.GetHoldingRatioRange().min, 4.0f);

    // Oldest first, the search never walks back: only the oldest week's bar finds its row.
    Release();
    Host(1359, 744);
    hub().marketDataToken.Set("token");
    for (const char* date : { "20240103", "20240110" }) {
        auto* bar = new GameCenter::CandleChartData();
        bar->date = date;
        bar->open = bar->close = bar->high = bar->low = 100;
        hub().dayKLineList.key = state->symbol;
        hub().dayKLineList.PushBack(bar);
    }
    AddHolding("20240105", { 2, 2, 2, 2 });
    AddHolding("20240112", { 10.5f, 3.25f, 1.25f, 20.0f });
    AddMatch('H', "20240110");
    auto& other = OpenLM();
    AnswerCandlesAndRows();
    ASSERT_EQ(other.GetBars().size(), 2u);
    EXPECT_FLOAT_EQ(other.GetBars()[0].holdingRatio, 8.0f);
    // The row of 12 January is in the list and would give 35, so the order of the rows alone
    // decides this zero. Whoever fills the list has to keep the newest row first.
    EXPECT_FLOAT_EQ(other.GetBars()[1].holdingRatio, 0.0f);
}

TEST_F(LMInduction, TheSixSwitchesAreCharactersThreeToEightOfTheSharedText)
{
    // Without its first two characters the text is "010110", which the six boxes have to show from
    // left to right.
    profile->JujiaSwitchs = "11010110";
    auto& screen = OpenLM();
    std::string ticked;
    for (int i = 0; i < AnalyseLMInductionUI::kLMSwitchCount; ++i)
        ticked += screen.IsSwitchOn(AnalyseLMInductionUI::kFirstLMSwitch + i) ? '1' : '0';
    EXPECT_EQ(ticked, "010110");

    // Only the stored text is emptied; the boxes keep their state, so they are cleared one by one
    // below. An entry without a box is null and is passed over.
    profile->JujiaSwitchs.clear();
    VC_CheckBox* first = screen.checkBoxes[AnalyseLMInductionUI::kFirstLMSwitch];
    ASSERT_NE(first, nullptr);
    for (VC_CheckBox* box : screen.checkBoxes) {
        if (box)
            box->SetChecked(false);
    }
    first->SetChecked(true);
    screen.OnSwitchClicked(first);
    // The empty text is filled out to eight characters: "00" for the stock tab, then "100000" with
    // the first LM switch on. From "11" below, the same click gives "11" and "100000".
    EXPECT_EQ(profile->JujiaSwitchs, "00100000") << "the stock tab's first two stay, stored or not";
    profile->JujiaSwitchs = "11";
    screen.OnSwitchClicked(first);
    EXPECT_EQ(profile->JujiaSwitchs, "11100000");
}

TEST_F(LMInduction, SignalsAreListedNewestFirstColouredByTheirTypeAndFilteredByTitle)
{
    auto& screen = OpenLM();
    AddLMSignal("20250311", "A2", 2807, 1.5f, 2.25f);
    AddLMSignal("20250311", "B1", 2822, 0.0f, 0.0f);
    AddLMSignal("20250310", "C1", 2822, -0.5f, -1.0f);
    AddLMSignal("2025031", "D1", 2801, 1.0f, 1.0f); // too short a date
    AddLMSignal("20250309", "E1", 9104, 1.0f, 1.0f); // a title of no type
    Post(EventLumetraHistoryReady, 0, 0);
    Frames(2);
    const auto& rows = screen.GetTriggerRows();
    // Five rows went in: the one with the seven-character date is dropped, while the one with the
    // unknown title stays and gets the colour 0.
    ASSERT_EQ(rows.size(), 4u);
    // The two signals of 11 March are listed in the reverse of the order they were added in.
    EXPECT_EQ(rows[0].strategyId, "B1");
    EXPECT_EQ(rows[1].strategyId, "A2");
    EXPECT_EQ(rows[2].dateText, "2025/03/10");
    // Only the first row of a day carries the date heading, so it has to be set after the sort.
    EXPECT_TRUE(rows[0].dateHeader);
    EXPECT_FALSE(rows[1].dateHeader);
    // Colours are packed with red in the low byte, then green, then blue: here red 225, green 59,
    // blue 59.
    EXPECT_EQ(rows[1].titleColor, 225 | (59 << 8) | (59 << 16)) << "text 2809 is 1: the long kind";
    EXPECT_EQ(rows[0].titleColor, 49 | (169 << 8) | (49 << 16));
    EXPECT_EQ(rows[3].titleColor, 0);
    // A rise has a mark from the texts added to its end; a change of zero has none and is drawn in
    // white.
    EXPECT_EQ(rows[1].changeText, "1.50(2.25%)" + GetString(1));
    EXPECT_EQ(rows[1].changeColor, 225 | (59 << 8) | (59 << 16));
    EXPECT_EQ(rows[0].changeText, "0.00(0.00%)");
    EXPECT_EQ(rows[0].changeColor, 255 | (255 << 8) | (255 << 16));
    EXPECT_EQ(rows[1].priceText, GetString(9, 100.0));

    // The short kinds' tab, second type: the rows of text 2822's title.
    screen.SelectFilterTab(screen.filterButtons[2]);
    ASSERT_EQ(screen.GetSignalTypes().size(), 3u);
    // The row is chosen first, because SelectSignalType is given only the list box and has to take
    // the choice from it.
    screen.groupListBox->SetRowIndex(1);
    screen.SelectSignalType(screen.groupListBox);
    std::vector<std::string> shown;
    // The filter hides rows and does not remove them, so the list of rows has to be read together
    // with the visible flag.
    for (const auto& row : screen.GetTriggerRows())
        if (row.visible)
            shown.push_back(row.strategyId);
    EXPECT_EQ(shown, (std::vector<std::string> { "B1", "C1" }));
    EXPECT_EQ(screen.strategyButton->GetCaption(), GetString(20) + GetString(2822));

    // The next reply lists the tab's first type again.
    screen.SelectFilterTab(screen.filterButtons[1]);
    screen.groupListBox->SetRowIndex(2);
    screen.SelectSignalType(screen.groupListBox);
    // Posted with the third type chosen, so a return to row 0 can only come from the reply.
    Post(EventLumetraHistoryReady, 0, 0);
    Frames(2);
    EXPECT_EQ(screen.groupListBox->GetRowIndex(), 0);
    EXPECT_EQ(screen.strategyButton->GetCaption(), GetString(19) + GetString(2801));
}

TEST_F(LMInduction, TheCompactTabOpensOnThirtyBarsAndAFrameOfTheFullTab)
{
    FillCandles(200);
    AddCorporate(hub().dayKLineList.records[199]->date, 1200, -300);
    // Goes from bar 199 back in steps of five to bar 54, which keeps the holdings newest first and
    // covers more than the visible bars.
    for (int week = 0; week < 30; ++week) {
        const auto& date = hub().dayKLineList.records[static_cast<std::size_t>(199 - week * 5)]->date;
        AddHolding(date, { 5.0f + week % 4, 3.0f, 2.0f, 10.0f + (week * 7) % 5 });
    }
    // All four bars lie within the last 60, so their marks fall into the saved picture; only 143
    // is odd and becomes a low.
    for (int i : { 190, 176, 160, 143 })
        AddMatch(i % 2 ? 'L' : 'H', hub().dayKLineList.records[static_cast<std::size_t>(i)]->date);
    profile->JujiaSwitchs = "11111111";
    auto* mini = new AnalyseLMInductionMiniUI(std::make_unique<TestInductionHost>(state));
    ASSERT_TRUE(mini->Open(true));
    mini->SetSize(1359, 744);
    Frames(2);
    EXPECT_EQ(mini->GetVisibleBars(), 30);
    // The view ends at the newest bar: 200 - 30 = 170 here, and 200 - 60 = 140 in the full tab.
    EXPECT_EQ(mini->GetFirstVisibleBar(), 170);
    // Closed before the full tab opens, so that the saved picture shows only one of the two.
    mini->Close();
    Frames(1);

    auto& screen = OpenLM();
    Frames(1);
    EXPECT_EQ(screen.GetFirstVisibleBar(), 140);
    AddLMSignal("20250311", "R01", 2807, 1.5f, 2.25f);
    AddLMSignal("20250310", "R07", 2819, -2.0f, -1.9f);
    Post(EventLumetraHistoryReady, 0, 0);
    Frames(2);
    screen.SelectFuncButton(screen.funcButtons[1]);
    Frames(2);
    RecordingChartPainter painter;
    screen.SetChartPainter(painter);
    screen.DrawSubPanels(screen.volumePanel);
    ASSERT_FALSE(painter.vertices.empty()) << "the holding bars";
    EXPECT_EQ(painter.vertices.back().vertices[0].r, 255);
    EXPECT_EQ(painter.vertices.back().vertices[0].g, 154);
    // The recording painter is local to the test, and the picture needs real drawing, so the
    // default one goes back before the next frames.
    screen.SetChartPainter(DefaultChartPainter());
    Frames(2);
    Save("lm_induction_tab");
}

TEST_F(LMInduction, TheRelayoutLeavesTheDateBoxAndTheSwitchRowUnderTheChart)
{
    auto& screen = OpenLM();
    const auto bottom = [](const VC_Control* c) { return c->GetTop() + c->GetHeight(); };
    // The design size: 680 pixels down to the function strip, 32 for the switch row, 4 for the
    // divider, 22 for the date box.
    EXPECT_EQ(screen.funcPanel->GetTop(), 680);
    // The heights add up from the chart's top at 4: 298 for the chart, 22, 32 and 4 bring the
    // volume panel to 360, and its 320 end at 680. The chart with its date box is as high as the
    // volume panel, since the two share the space equally.
    EXPECT_EQ(screen.volumePanel->GetHeight(), 320);
    EXPECT_EQ(screen.chartPanel->GetHeight(), 298);
    EXPECT_EQ(screen.seperatePanel->GetTop(), 356);
    EXPECT_EQ(screen.volumePanel->GetTop(), 360);
    EXPECT_EQ(bottom(screen.fullButton), 356);
    EXPECT_EQ(screen.checkPanel->GetTop(), screen.fullButton->GetTop());

    // The design size, then a narrower and taller window, then a wider and lower one, so that both
    // directions are stretched and squeezed.
    for (const auto& [width, height] : { std::pair { 1359, 744 }, std::pair { 1100, 900 }, std::pair { 1600, 620 } }) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        screen.SetSize(width, height);
        Frames(1);
        EXPECT_EQ(bottom(screen.chartPanel) + screen.xPanel->GetHeight(), screen.fullButton->GetTop())
            << "the date box, then the switch row";
        EXPECT_EQ(bottom(screen.fullButton), screen.seperatePanel->GetTop());
        EXPECT_EQ(screen.volumePanel->GetTop(), bottom(screen.seperatePanel));
        EXPECT_LE(bottom(screen.volumePanel), screen.funcPanel->GetTop());
        // An odd number of pixels cannot be halved evenly, so the volume panel may end one pixel
        // above the strip.
        EXPECT_GE(bottom(screen.volumePanel), screen.funcPanel->GetTop() - 1) << "only the halving's pixel";
        for (VC_CheckBox* box : screen.checkBoxes) {
            if (box) {
                EXPECT_EQ(box->GetTop() - screen.fullButton->GetTop(), (screen.fullButton->GetHeight() - box->GetHeight()) / 2);
            }
        }
        // The function buttons step by their width and a quarter of the arrow's.
        ASSERT_GE(screen.funcSlots.size(), 2u);
        const int gap = screen.leftButtons[1]->GetWidth() / 4;
        EXPECT_EQ(screen.funcSlots[1].offset, screen.funcSlots[0].extent + gap);
        // The right end of the furthest switch. The scroll bar covers what sticks out of the
        // panel: a strip of 900 in a panel of 700 would give 200, and one that fits gives 0.
        int strip = 0;
        for (const auto& slot : screen.checkSlots)
            strip = std::max(strip, slot.offset + slot.extent);
        EXPECT_EQ(screen.checkScrollBar->GetMax(), std::max(0, strip - screen.checkPanel->GetWidth()));
    }
}

TEST_F(LMInduction, TheFullChartKeepsTheFunctionStripAndCentresTheSwitchRowInTheButton)
{
    auto& screen = OpenLM();
    const auto bottom = [](const VC_Control* c) { return c->GetTop() + c->GetHeight(); };
    // OnFullButton takes no argument and goes by the button's state, so the state has to be set
    // before each call.
    screen.fullButton->SetDown(true);
    screen.OnFullButton();
    EXPECT_FALSE(screen.chartPanel->IsVisible());
    EXPECT_TRUE(screen.fullBasePanel->IsVisible());
    EXPECT_TRUE(screen.funcPanel->IsVisible()) << "unlike the stock tab";
    EXPECT_EQ(bottom(screen.fullButton), bottom(screen.fullBasePanel));
    // Uses whole-number halving as the layout does, so an odd difference in height does not count
    // as off centre.
    const auto centred = [&screen](const VC_Control* c) {
        return c->GetTop() == screen.fullButton->GetTop() + (screen.fullButton->GetHeight() - c->GetHeight()) / 2;
    };
    EXPECT_TRUE(centred(screen.checkPanel));
    EXPECT_TRUE(centred(screen.checkScrollBar));
    EXPECT_TRUE(centred(screen.checkBoxes[AnalyseLMInductionUI::kFirstLMSwitch]));

    // A resize in the full chart keeps it, the switch row over the bottom bar.
    screen.SetSize(1200, 800);
    Frames(1);
    EXPECT_TRUE(screen.fullBasePanel->IsVisible());
    screen.fullButton->SetDown(false);
    screen.OnFullButton();
    EXPECT_TRUE(screen.chartPanel->IsVisible());
    EXPECT_EQ(bottom(screen.fullButton), screen.seperatePanel->GetTop());
    EXPECT_TRUE(centred(screen.checkPanel));
}

TEST_F(LMInduction, TheVolumeAxisIsAWholeNumberAndEveryDrawnSignalRowStampsItsEmptyTime)
{
    auto& screen = OpenOnEightyBars();
    ASSERT_FALSE(screen.GetBars().empty());
    EXPECT_EQ(screen.GetVolumeAxisMax(), static_cast<int>(screen.GetRanges().volumeAxisMax));
    // FillCandles makes volumes from 2000 to 6999, so the axis has to end on a full thousand.
    EXPECT_EQ(screen.GetVolumeAxisMax() % 1000, 0) << "volumes in the thousands round up to a thousand";

    AddLMSignal("20250311", "A2", 2807, 1.5f, 2.25f);
    AddLMSignal("20250311", "B1", 2822, 0.0f, 0.0f);
    AddLMSignal("20250310", "C1", 2822, -0.5f, -1.0f);
    Post(EventLumetraHistoryReady, 0, 0);
    Frames(2);
    RecordingChartPainter painter;
    screen.SetChartPainter(painter);
    screen.DrawTriggerRows(screen.itemListPanel);
    const auto times = painter.StampsOf(screen.timeLabel);
    ASSERT_EQ(times.size(), 3u) << "one a row";
    for (const auto* stamp : times) {
        // The label is one control drawn again for every row. An empty caption has to be set each
        // time, or a row would show whatever text the label held before.
        EXPECT_TRUE(stamp->captioned);
        EXPECT_EQ(stamp->caption, "");
    }
    screen.SetChartPainter(DefaultChartPainter());
}

TEST_F(LMInduction, TheChartMarksTheBarsItsAveragesDropNextAndSetsItsExtremeLabelsOnThePrices)
{
    profile->JujiaSwitchs = "00000101"; // the 5- and 20-day averages
    auto& screen = OpenOnEightyBars();
    ASSERT_EQ(screen.GetBars().size(), 80u);
    RecordingChartPainter painter;
    screen.SetChartPainter(painter);
    screen.DrawMainChart(screen.chartPanel);
    screen.SetChartPainter(DefaultChartPainter());
    const auto marks = painter.StampsOf(screen.trianglePanel);
    // One mark for each average that is switched on.
    ASSERT_EQ(marks.size(), 2u) << "the 10-day average is off";
    const int first = screen.GetFirstVisibleBar();
    const float width = screen.GetBarWidth();
    const int bottom = screen.chartPanel->GetTop() + screen.chartPanel->GetHeight();
    // The next day's bar pushes out the oldest bar of each average's window: with bars 0 to 79,
    // the 5-day window starts at 75 and the 20-day window at 60. With the view starting at bar 20,
    // these are slots 55 and 40.
    const int drops[] = { 80 - 5, 80 - 20 };
    for (std::size_t k = 0; k < 2; ++k) {
        // Half a bar is added to reach the middle of the slot; the pixel of tolerance below covers
        // the rounding to whole positions.
        const float centre = static_cast<float>(screen.chartPanel->GetLeft()) + (static_cast<float>(drops[k] - first) + 0.5f) * width;
        EXPECT_NEAR(static_cast<float>(marks[k]->left) + static_cast<float>(screen.trianglePanel->GetWidth()) / 2, centre, 1.0f) << k;
        EXPECT_EQ(marks[k]->top + screen.trianglePanel->GetHeight(), bottom) << "on the chart's bottom edge";
    }

    // The highest price's label stands right on the high: no turning-point mark between.
    const auto labels = painter.StampsOf(screen.markLabel);
    ASSERT_EQ(labels.size(), 2u);
    const auto& ranges = screen.GetRanges();
    // Only the visible bars count, as the label marks the highest price in view and not of the
    // whole history.
    float high = 0;
    for (int slot = 0; slot < screen.GetVisibleBars(); ++slot)
        high = std::max(high, screen.GetBars()[static_cast<std::size_t>(first + slot)].high);
    // Nothing is assumed about which of the two labels is drawn first: the high one is known by
    // its caption.
    const auto* highLabel = labels[0]->caption == GetString(9, static_cast<double>(high)) ? labels[0] : labels[1];
    // The price grid's first line is the chart's top.
    ASSERT_FALSE(painter.lines.empty());
    const float chartTop = painter.lines.front().y1;
    // Prices run linearly from priceMax at the chart's top to priceMin at its bottom, so a price
    // halfway between them lies at half the height.
    const float y = chartTop + (ranges.priceMax - high) * (static_cast<float>(bottom) - chartTop) / (ranges.priceMax - ranges.priceMin);
    EXPECT_NEAR(static_cast<float>(highLabel->top + screen.markLabel->GetHeight()), y, 1.0f);
}

// The stock page's signal lists (the signal K-line tabs of editions 0, 1, 2 and 4, edition 2's
// intraday tab): each signal row captions its signal price apart from the price itself (edition 4's
// "訊號價574.00" ran together), at the smallest, the authored and the largest window.
class SignalRowsInTheStockPage : public PageFrameFixture {
protected:
    // Two signals of 2330 at 574.00 in the list the edition's tab reads, and the notice that it came.
    void PutTwoSignals(int product, bool today)
    {
        // The moments are year, month, day, hour and minute without separators. For the intraday
        // tab both lie on 12 March, the day of the quote, since it lists only that day; the others
        // get two different earlier days.
        const char* moments[] = { today ? "202503121005" : "202503111005", today ? "202503120930" : "202503071320" };
        // This edition reads another list with its own record type and event, so it returns before
        // the shared history is touched.
        if (product == 1) {
            auto& surges = hub().energySurgeList;
            surges.Clear();
            for (const char* moment : moments) {
                auto* row = new GameCenter::EnergySurgeLog();
                const std::string m = moment;
                row->stockNo = "2330";
                // Turns "202503121005" into "2025-03-12 10:05:00", the form in which this record
                // holds its time.
                row->triggerTime = m.substr(0, 4) + "-" + m.substr(4, 2) + "-" + m.substr(6, 2) + " " + m.substr(8, 2) + ":" + m.substr(10, 2) + ":00";
                row->triggerPrice = 574;
                row->pxSpread = 6.5f;
                row->pxSpreadRate = 1.14f;
                surges.PushBack(row);
            }
            SetKey(surges, "2330");
            Post(EventBrixwoldEnergySurgeReady, 0);
            return;
        }
        auto& history = hub().symbolSignalHistoryList;
        history.Clear();
        for (const char* moment : moments) {
            auto* row = new GameCenter::StrategyHistory();
            // Edition 4 has the day alone, cut to eight characters just below; the others have the
            // full moment followed by the stock number.
            row->key = moment + std::string(product == 4 ? "" : "2330");
            if (product == 4)
                row->key.resize(8);
            row->symbol = product == 4 ? "" : "2330";
            row->id = "R01";
            row->name = GetString(2801);
            row->price = 574;
            row->change = 6.5f;
            row->changeRate = 1.14f;
            history.PushBack(row);
        }
        SetKey(history, "2330");
        // Each edition's tab waits for its own event, so the wrong one would leave the rows
        // undrawn. The casts give the branches one common type.
        Post(product == 0 ? int(EventOstrelHistoryReady) : product == 4 ? int(EventLumetraHistoryReady) : int(EventStrategyChainDone), 0);
    }
};

TEST_F(SignalRowsInTheStockPage, ARowsPriceStandsApartFromItsCaptionAtEveryWindowSize)
{
    const std::pair<int, const char*> cases[] = { { 0, "AnalyseInductionUI" }, { 1, "AnalyseBrixInductionUI" },
        { 2, "AnalyseTavInductionUI" }, { 2, "AnalyseTavRealtimeChartUI" }, { 4, "AnalyseLMInductionUI" } };
    for (const auto& [product, className] : cases) {
        for (const auto& [width, height] : { std::pair { 1280, 720 }, std::pair { 1920, 1024 }, std::pair { 2560, 1440 } }) {
            SCOPED_TRACE(std::string(className) + " " + std::to_string(width) + "x" + std::to_string(height));
            Release();
            Host(width, height);
            PrepareHub();
            // Set before the frame opens, because the edition decides which tabs the page has.
            hub().productType = product;
            // The intraday tab lists the signals of its quote's day.
            PutQuote("2330", Trade("574", "20250312103000"));
            OpenFrame();
            ASSERT_EQ(frame->GetCurrentSymbol(), "2330");
            for (const ViewPageframeUI::TabEntry& entry : frame->GetTabEntries()) {
                if (entry.className == className)
                    frame->SelectAnalysisTab(entry.button);
            }
            CustomUI* tab = frame->GetTabScreen(className);
            ASSERT_TRUE(tab && tab->IsVisible()) << "the edition's signal K-line tab";
            // Comes after the tab has been selected, so that the tab is there to receive the
            // event.
            PutTwoSignals(product, std::string(className) == "AnalyseTavRealtimeChartUI");
            Frames(2);
            const screencheck::Record record = screentest::CheckedFrame(*context, UserFolder() + "check.txt", [&] { Frames(1); });
            int prices = 0;
            // Counts only texts that are exactly "574.00" and belong to this tab. The quote stands
            // at the same price, so the page around it may show that number too.
            for (const screencheck::Drawing& drawing : record.drawings)
                prices += drawing.isText && drawing.text == "574.00" && record.ClassOf(drawing.screen) == className;
            EXPECT_EQ(prices, 2) << "both rows drawn";
            // An empty string means that the recorded frame has no finding that names the caption
            // or the price label.
            EXPECT_EQ(screentest::FindingsNaming(record, className, { "MessageLabel", "PriceLabel" }), "");
            Save(std::string("signal_rows_") + className + "_" + std::to_string(width));
        }
    }
}

} // namespace
