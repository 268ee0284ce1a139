// The Tav intraday chart tab against its page frame: the overlay picker's choices through the
// profile file and back into the chart, the day buttons, the product's EMA lines and their
// refused tokens, the previous day's levels, the day's strategy signals (the tab's own list,
// rebuilt from each reply), guarded scales and the chart's geometry as drawn.
#include "tests/app/screens/charts/IntradayChartFixture.h"

#include "data/DataHubEvents.h"
#include "data/KLineRecords.h"
#include "data/MarketListRecords.h"
#include "data/StockListRecords.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/charts/AnalyseTavChartUI.h"
#include "screens/charts/AnalyseTavRealtimeChartUI.h"
#include "screens/charts/FunnelPickUI.h"
#include "ui/ChartGeometry.h"
#include "ui/ScreenEvents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace {

template <typename Chart>
class TavProbeOf : public ChartProbe<Chart> {
public:
    using ChartProbe<Chart>::ChartProbe;
    using AnalyseTavRealtimeChartUI::cdpCDP;
    using AnalyseTavRealtimeChartUI::ema23;
    using AnalyseTavRealtimeChartUI::ema5Points;
    using AnalyseTavRealtimeChartUI::ema30Points;
    using AnalyseTavRealtimeChartUI::lastDayLevels;
    using AnalyseTavRealtimeChartUI::dayAverages;
    using AnalyseTavRealtimeChartUI::t;
    using AnalyseTavRealtimeChartUI::mk5Countdown;
    using AnalyseTavRealtimeChartUI::ema23Countdown;
    using AnalyseTavRealtimeChartUI::OnChildClosed;
    using AnalyseTavRealtimeChartUI::ChartBox;
    using AnalyseTavRealtimeChartUI::PriceChartBox;
};
using TavProbe = TavProbeOf<AnalyseTavRealtimeChartUI>;

class TavChart : public IntradayChartFixture {
protected:
    TavProbe* OpenTav()
    {
        OpenFrame();
        auto* chart = new TavProbe(*frame);
        EXPECT_TRUE(OpenAsTab(*chart));
        chart->SetPainter(&painter);
        Frames(1);
        return chart;
    }
    std::string InfoLine(TavProbe* chart)
    {
        std::string text;
        for (const std::string& line : chart->c.description->documentText)
            text += line;
        return text;
    }
    std::string ProfileFile()
    {
        std::ifstream in(UserFolder() + "user_profile.xml");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void AddEma(std::size_t list, const std::string& key, float value)
    {
        auto* record = new GameCenter::EmaData;
        record->key = key;
        record->value = value;
        hub().emaLists[list].PushBack(record);
    }
    void AddSignal(const std::string& dateTime, const std::string& code, float price, float change, bool current = false,
        const std::string& name = {})
    {
        auto* record = new GameCenter::StrategyHistory;
        record->key = dateTime + "2330";
        record->symbol = "2330";
        record->id = code;
        record->name = name;
        record->price = price;
        record->change = change;
        record->current_match = current;
        hub().symbolSignalHistoryList.PushBack(record);
    }
};

TEST_F(TavChart, PickerChoicesGoThroughTheProfileFileAndBackIntoTheChart)
{
    TavProbe* chart = OpenTav();
    chart->OpenPicker();
    Frames(2);
    FunnelPickUI* picker = chart->Picker();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(picker->IsVisible());
    // The shipped profile has every family off: the off rows show.
    EXPECT_FALSE(picker->SwitchButton(FunnelPickUI::Cdp)->IsDown());
    EXPECT_TRUE(picker->OffBox(FunnelPickUI::Cdp, 0)->IsVisible());
    EXPECT_FALSE(picker->OnBox(FunnelPickUI::Cdp, 0)->IsVisible());

    // Touching an off-row line switches its family on with the lines as shown.
    picker->OffBox(FunnelPickUI::Ema, 1)->SetChecked(true);
    picker->OnOffRowBox(FunnelPickUI::Ema);
    EXPECT_TRUE(picker->SwitchButton(FunnelPickUI::Ema)->IsDown());
    EXPECT_TRUE(picker->OnBox(FunnelPickUI::Ema, 1)->IsVisible());
    EXPECT_TRUE(picker->OnBox(FunnelPickUI::Ema, 1)->IsChecked());
    EXPECT_FALSE(picker->OnBox(FunnelPickUI::Ema, 0)->IsChecked());
    // Clearing the last on-row line switches the family off again.
    picker->SwitchButton(FunnelPickUI::Ma)->SetDown(true);
    picker->ApplyMaSwitch();
    picker->OnBox(FunnelPickUI::Ma, 4)->SetChecked(true);
    picker->OnOnRowBox(FunnelPickUI::Ma);
    EXPECT_TRUE(picker->SwitchButton(FunnelPickUI::Ma)->IsDown());
    picker->OnBox(FunnelPickUI::Ma, 4)->SetChecked(false);
    picker->OnOnRowBox(FunnelPickUI::Ma);
    EXPECT_FALSE(picker->SwitchButton(FunnelPickUI::Ma)->IsDown());
    EXPECT_TRUE(picker->OffBox(FunnelPickUI::Ma, 0)->IsVisible());
    picker->SwitchButton(FunnelPickUI::Ma)->SetDown(true);
    picker->OnBox(FunnelPickUI::Ma, 0)->SetChecked(true);
    picker->OnOnRowBox(FunnelPickUI::Ma);
    picker->SwitchButton(FunnelPickUI::Cdp)->SetDown(true);
    picker->ApplyCdpSwitch();

    picker->OnOk();
    Frames(2);
    EXPECT_FALSE(picker->IsVisible());
    // The file holds the choices; a profile read from it has them.
    const std::string file = ProfileFile();
    EXPECT_NE(file.find("<EMASwitch>1</EMASwitch>"), std::string::npos) << file;
    EXPECT_NE(file.find("<EMA>010</EMA>"), std::string::npos) << file;
    EXPECT_NE(file.find("<MA>100000</MA>"), std::string::npos) << file;
    EXPECT_NE(file.find("<CDPSwitch>1</CDPSwitch>"), std::string::npos) << file;
    // Read back from the file alone, the profile has them.
    profile->EMASwitch = profile->MASwitch = profile->CDPSwitch = 0;
    profile->EMA = {};
    profile->MA = {};
    ASSERT_TRUE(profile->Load(UserFolder() + "user_profile.xml"));
    EXPECT_EQ(profile->EMASwitch, 1);
    EXPECT_EQ(profile->EMA, (std::array<uint8_t, 3> { 0, 1, 0 }));
    EXPECT_EQ(profile->MASwitch, 1);
    EXPECT_EQ(profile->MA, (std::array<uint8_t, 6> { 1, 0, 0, 0, 0, 0 }));
    EXPECT_EQ(profile->CDPSwitch, 1);
    EXPECT_EQ(profile->CDP, (std::array<uint8_t, 5> { 1, 1, 1, 1, 1 }));
    // The chart reads them again when the picker closes with OK.
    chart->OnChildClosed(picker, UI::ResultOk);
    const auto& on = chart->Switches();
    EXPECT_EQ(on.ema, (std::array<bool, 3> { false, true, false }));
    EXPECT_EQ(on.ma, (std::array<bool, 6> { true, false, false, false, false, false }));
    EXPECT_EQ(on.cdp, (std::array<bool, 5> { true, true, true, true, true }));
    EXPECT_TRUE(chart->c.cdpButton->IsDown());

    // Cancel leaves the file alone, and the next show restores the saved choices.
    chart->OpenPicker();
    Frames(2);
    picker->SwitchButton(FunnelPickUI::Ema)->SetDown(false);
    picker->OnCancel();
    Frames(2);
    EXPECT_FALSE(picker->IsVisible());
    EXPECT_EQ(ProfileFile(), file);
    chart->OpenPicker();
    Frames(2);
    EXPECT_TRUE(picker->SwitchButton(FunnelPickUI::Ema)->IsDown());
    EXPECT_TRUE(picker->OnBox(FunnelPickUI::Ema, 1)->IsChecked());

    // Return takes the choices as OK does.
    picker->SwitchButton(FunnelPickUI::Ema)->SetDown(false);
    Key(13);
    Frames(2);
    EXPECT_FALSE(picker->IsVisible());
    EXPECT_NE(ProfileFile().find("<EMASwitch>0</EMASwitch>"), std::string::npos) << ProfileFile();
}

TEST_F(TavChart, DayButtonsKeepTheirLinesInTheProfile)
{
    TavProbe* chart = OpenTav();
    VC_Button* last = chart->t.dayButtons[0];
    VC_Button* today = chart->t.dayButtons[1];
    ASSERT_TRUE(last && today);
    chart->t.lastBoxes[1]->SetChecked(true);
    last->SetDown(true);
    chart->ApplyDayLineButtons(last);
    EXPECT_TRUE(chart->t.lastBoxes[0]->IsVisible());
    EXPECT_FALSE(chart->t.lastOnBoxes[0]->IsVisible());
    EXPECT_EQ(chart->Switches().lastDay, (std::array<bool, 3> { false, true, false }));
    // Today's button takes over: the previous day's is released, its lines stay switched on.
    today->SetDown(true);
    chart->t.todayBoxes[2]->SetChecked(true);
    chart->ApplyDayLineButtons(today);
    EXPECT_FALSE(last->IsDown());
    EXPECT_TRUE(chart->t.todayBoxes[2]->IsVisible());
    EXPECT_EQ(chart->Switches().today, (std::array<bool, 3> { false, false, true }));
    EXPECT_EQ(chart->Switches().lastDay, (std::array<bool, 3> { false, true, false }));
    const std::string file = ProfileFile();
    EXPECT_NE(file.find("<LastDaySwitch>0</LastDaySwitch>"), std::string::npos) << file;
    EXPECT_NE(file.find("<LastDay>010</LastDay>"), std::string::npos) << file;
    EXPECT_NE(file.find("<TodaySwitch>1</TodaySwitch>"), std::string::npos) << file;
    EXPECT_NE(file.find("<Today>001</Today>"), std::string::npos) << file;
    // Both buttons up: no day line is drawn.
    today->SetDown(false);
    chart->ApplyDayLineButtons(today);
    EXPECT_EQ(chart->Switches().today, (std::array<bool, 3> {}));
    EXPECT_EQ(chart->Switches().lastDay, (std::array<bool, 3> {}));
    // A read-only box of a button that is up presses it with the lines as shown.
    chart->t.lastOnBoxes[2]->SetChecked(true);
    chart->OnDayOnCheckBox(false);
    EXPECT_TRUE(last->IsDown());
    EXPECT_EQ(chart->Switches().lastDay, (std::array<bool, 3> { false, true, true }));
}

TEST_F(TavChart, EmaLinesOfTheProductServiceAndTheirRefusals)
{
    TavProbe* chart = OpenTav();
    Quote(101, 99, 100, 10, "09:10:00");
    Minutes(chart, { Minute(300, 100, 10) });
    Frames(3);
    EXPECT_EQ(ProbeSent("api/ema/5mk/2330").size(), 1u);
    EXPECT_EQ(ProbeSent("api/ema/30mk/2330").size(), 1u);
    // The line of today starts at 09:00 with the last value before today.
    hub().emaLists[1].Clear();
    AddEma(1, "202503111325", 98);
    AddEma(1, "202503111330", 99);
    AddEma(1, "202503120905", 100.5f);
    AddEma(1, "202503121330", 101);
    hub().emaLists[1].key = "2330";
    Post(EventTavEma5mkReady, 0);
    Frames(1);
    ASSERT_EQ(chart->ema5Points.size(), 3u);
    EXPECT_FLOAT_EQ(chart->ema5Points[0].seconds, 0);
    EXPECT_FLOAT_EQ(chart->ema5Points[0].value, 99);
    EXPECT_FLOAT_EQ(chart->ema5Points[1].seconds, 300);
    EXPECT_FLOAT_EQ(chart->ema5Points[2].seconds, 16200);
    // Without a value before today the line starts at its first minute, not at 0.
    hub().emaLists[1].Clear();
    AddEma(1, "202503120905", 100.5f);
    hub().emaLists[1].key = "2330";
    Post(EventTavEma5mkReady, 0);
    Frames(1);
    ASSERT_EQ(chart->ema5Points.size(), 1u);
    EXPECT_FLOAT_EQ(chart->ema5Points[0].seconds, 300);
    // A list another stock's reply left is not this stock's line.
    hub().emaLists[2].Clear();
    AddEma(2, "202503120930", 120);
    hub().emaLists[2].key = "2317";
    Post(EventTavEma30mkReady, 0);
    Frames(1);
    EXPECT_TRUE(chart->ema30Points.empty());

    // A refused token asks the product for a new one and does not ask again by itself; another
    // error tries again at the pace of every refusal.
    TakeSent("");
    Post(EventTavEma5mkReady, 401);
    Frames(1);
    EXPECT_EQ(TakeSent("auth").size(), 1u);
    EXPECT_LE(chart->mk5Countdown, 0);
    Post(EventTavEma5mkReady, 9050);
    Frames(1);
    EXPECT_NEAR(chart->mk5Countdown, RetryPause::kFirst, 0.05f);
    Post(3); // the error box
    Frames(20);
}

// The first minutes ask for both lines, then each at its own marks, once a mark: the minute that
// ends at a mark is built again at every update of it.
TEST_F(TavChart, EachMarkAsksForTheProductsLinesOnce)
{
    TavProbe* chart = OpenTav();
    Quote(101, 99, 100, 10, "09:10:00");
    struct Case {
        int32_t last;
        int five, thirty;
    };
    const Case cases[] = { { 300, 1, 1 }, { 300, 0, 0 }, { 600, 1, 0 }, { 600, 0, 0 }, { 1800, 1, 1 }, { 1800, 0, 0 } };
    for (const Case& c : cases) {
        Minutes(chart, { Minute(c.last, 100, 10) });
        Frames(3);
        const auto fives = ProbeSent("api/ema/5mk/2330");
        const auto thirties = ProbeSent("api/ema/30mk/2330");
        for (const auto* asked : { &fives, &thirties }) {
            for (const RefPtr<HTTPRequest>& request : *asked)
                connection.Answer(*request, R"({"data":[]})");
        }
        Frames(2);
        EXPECT_EQ(static_cast<int>(fives.size()), c.five) << c.last;
        EXPECT_EQ(static_cast<int>(thirties.size()), c.thirty) << c.last;
    }
}

// The edition asks for the product's token at its start; the stock's minute bars may come first.
TEST_F(TavChart, LinesDueBeforeTheProductsTokenGoWhenItComes)
{
    hub().tavToken.Set({});
    TavProbe* chart = OpenTav();
    Quote(101, 99, 100, 10, "09:10:00");
    Minutes(chart, { Minute(300, 100, 10) });
    Frames(3);
    EXPECT_TRUE(ProbeSent("api/ema/5mk/2330").empty());
    EXPECT_TRUE(ProbeSent("api/ema/30mk/2330").empty());
    hub().tavToken.Set("tav-token");
    Post(EventTavTokenReady, 0);
    Frames(3);

    EXPECT_EQ(ProbeSent("api/ema/5mk/2330").size(), 1u);
    EXPECT_EQ(ProbeSent("api/ema/30mk/2330").size(), 1u);
    // Once asked, another token (a refused one renewed) asks nothing again.
    Post(EventTavTokenReady, 0);
    Frames(3);
    EXPECT_TRUE(ProbeSent("api/ema/").empty());
}

// A line refused with 401 is asked again, once, when the product's new token comes: the EMA23 has
// no later moment that asks it, nor the minute lines after the day's last minute bar.
TEST_F(TavChart, ALineRefusedForItsTokenIsAskedAgainWithTheNewToken)
{
    TavProbe* chart = OpenTav();
    Quote(101, 99, 100, 10, "13:30:00");
    Minutes(chart, { Minute(16200, 100, 10) });
    chart->ema23Countdown = 0.001f;
    Frames(3);
    struct Line {
        const char* request;
        int event;
    } const lines[] = {
        { "api/ema/5mk/2330", EventTavEma5mkReady },
        { "api/ema/30mk/2330", EventTavEma30mkReady },
        { "api/ema/23/2330", EventTavEma23Ready },
    };
    for (const Line& line : lines)
        ASSERT_EQ(ProbeSent(line.request).size(), 1u) << line.request;
    for (const Line& line : lines)
        Post(line.event, 401);
    Frames(3);
    for (const Line& line : lines)
        EXPECT_TRUE(ProbeSent(line.request).empty()) << line.request << " before the token";
    Post(EventTavTokenReady, 0);
    Frames(3);
    for (const Line& line : lines)
        EXPECT_EQ(ProbeSent(line.request).size(), 1u) << line.request << " with the new token";
    Post(EventTavTokenReady, 0);
    Frames(3);
    EXPECT_TRUE(ProbeSent("api/ema/").empty()) << "once";
}

TEST_F(TavChart, DailyLevelsComeFromTheDayBeforeTodayAndItsEma23)
{
    TavProbe* chart = OpenTav();
    Quote(101, 99, 100, 10, "10:00:00");
    Minutes(chart, { Minute(60, 100, 10) });
    hub().dayKLineList.Clear();
    hub().dayKLineList.key = "2330";
    AddCandle("20250310", 120, 90, 100, 100);
    AddCandle("20250311", 110, 100, 105, 102, 103.5f);
    AddCandle("20250312", 130, 80, 90, 90); // today's own candle
    hub().emaLists[0].Clear();
    AddEma(0, "20250311", 104.25f);
    AddEma(0, "20250312", 1);
    hub().emaLists[0].key = "2330";
    TakeSent("");
    // The held candles skip their request and ask for the EMA23 at once.
    chart->ComputeCdpLevels();
    Frames(2);
    EXPECT_EQ(ProbeSent("api/ema/23/2330").size(), 1u);
    EXPECT_FLOAT_EQ(chart->cdpCDP, 105);
    EXPECT_DOUBLE_EQ(chart->lastDayLevels[0], 102);
    EXPECT_DOUBLE_EQ(chart->lastDayLevels[1], 110);
    EXPECT_DOUBLE_EQ(chart->lastDayLevels[2], 100);
    EXPECT_FLOAT_EQ(chart->dayAverages[0], 103.5f);
    EXPECT_FLOAT_EQ(chart->ema23, 104.25f);

    // A successful day reply asks for EMA23; week or month replies with 0 count as failures.
    chart->ema23Countdown = 0;
    Post(EventKLineReady, 0, 2);
    Frames(1);
    EXPECT_FLOAT_EQ(chart->ema23Countdown, 0);
    Post(EventKLineReady, 0, 1);
    Frames(1);
    EXPECT_EQ(ProbeSent("api/ema/23/2330").size(), 1u);

    // A day reply of another stock (the stock shown before, late; another screen's) leaves every
    // level of the shown stock as it stands.
    hub().dayKLineList.Clear();
    hub().dayKLineList.key = "2317";
    AddCandle("20250311", 60, 50, 55, 52, 53);
    Post(EventKLineReady, 0, 1);
    Frames(1);
    EXPECT_FLOAT_EQ(chart->cdpCDP, 105);
    EXPECT_DOUBLE_EQ(chart->lastDayLevels[1], 110);
    EXPECT_FLOAT_EQ(chart->dayAverages[0], 103.5f);
    EXPECT_FLOAT_EQ(chart->ema23, 104.25f);
    hub().dayKLineList.Clear();
    hub().dayKLineList.key = "2330";
    AddCandle("20250310", 120, 90, 100, 100);
    AddCandle("20250311", 110, 100, 105, 102, 103.5f);
    AddCandle("20250312", 130, 80, 90, 90);

    // Kept into the next day: at its first trade the levels of 03-11 and their EMA23 go at once,
    // and the candles of 03-12 as it closed are asked for, then its EMA23.
    TakeSent("");
    frame->matchTime = "2025/03/13 09:00:05";
    Post(EventQuoteRefreshed);
    Frames(2);
    EXPECT_FLOAT_EQ(chart->cdpCDP, 0);
    EXPECT_DOUBLE_EQ(chart->lastDayLevels[1], 0);
    EXPECT_FLOAT_EQ(chart->dayAverages[0], 0);
    EXPECT_FLOAT_EQ(chart->ema23, 0);
    // (after the 5 s the week reply above set for the day step)
    Frames(30, 200);
    EXPECT_EQ(ProbeSent("BU1-10001a").size(), 1u);
    hub().dayKLineList.Clear();
    hub().dayKLineList.key = "2330";
    AddCandle("20250311", 110, 100, 105, 102, 103.5f);
    AddCandle("20250312", 130, 80, 90, 95, 101);
    AddCandle("20250313", 91, 91, 91, 91);
    Post(EventKLineReady, 0, 1);
    Frames(2);
    EXPECT_EQ(ProbeSent("api/ema/23/2330").size(), 1u);
    hub().emaLists[0].Clear();
    AddEma(0, "20250312", 99.5f);
    hub().emaLists[0].key = "2330";
    Post(EventTavEma23Ready, 0);
    Frames(1);
    EXPECT_FLOAT_EQ(chart->cdpCDP, 97.5f);
    EXPECT_DOUBLE_EQ(chart->lastDayLevels[0], 95);
    EXPECT_DOUBLE_EQ(chart->lastDayLevels[1], 130);
    EXPECT_DOUBLE_EQ(chart->lastDayLevels[2], 80);
    EXPECT_FLOAT_EQ(chart->dayAverages[0], 101);
    EXPECT_FLOAT_EQ(chart->ema23, 99.5f);
}

// The strategy chain's reply may come before the stock's first quote (its stream still connecting):
// the day's signals show once the quote names the day, not only at the chain's next reply (which
// does not come after the close).
TEST_F(TavChart, SignalsThatCameBeforeTheQuoteShowWhenTheQuoteNamesTheirDay)
{
    TavProbe* chart = OpenTav();
    frame->matchTime.clear();
    hub().symbolSignalHistoryList.Clear();
    hub().symbolSignalHistoryList.key = "2330";
    AddSignal("202503120930", "901", 101, 1, true);
    AddSignal("202503121005", "909", 100, 0.5f, true);
    Post(EventStrategyChainDone);
    Frames(1);
    EXPECT_TRUE(chart->SignalRows().empty()) << "no day to list them for yet";
    Quote(101, 99, 100, 10, "13:40:00");
    Post(EventQuoteRefreshed);
    Frames(1);
    EXPECT_EQ(chart->SignalRows().size(), 2u);
    EXPECT_EQ(chart->StrategyMarks().size(), 2u);
}

TEST_F(TavChart, TheDaysSignalsAreTheTabsOwnListRebuiltFromEachReply)
{
    TavProbe* chart = OpenTav();
    Quote(101, 99, 100, 10, "10:00:00");
    hub().symbolSignalHistoryList.Clear();
    hub().symbolSignalHistoryList.key = "2330";
    AddSignal("202503120930", "901", 101, 1, true);  // a breakout that matches now
    AddSignal("202503120930", "902", 99, -1, false); // 90x that does not match now: no picture
    AddSignal("202503121000", "905", 100, 0);        // long/short strategies have no picture
    AddSignal("202503121400", "201", 100, 0.5f);     // the day's summary: no time
    AddSignal("202503121005", "909", 100, 0.5f, true);
    AddSignal("202503120920", "777", 100, 0.5f, false, "\xE5\xA4\x9A\xE7\xA9\xBA\xE8\xBD\x89\xE6\x8A\x98"); // not in the table: no direction
    AddSignal("202503110930", "901", 100, 1, true);  // another day
    Post(EventStrategyChainDone);
    Frames(1);
    const auto& rows = chart->SignalRows();
    ASSERT_EQ(rows.size(), 6u);
    // Newest first; the summary after the timed signals; equal times by the larger code.
    EXPECT_EQ(rows[0].strategyId, "909");
    EXPECT_EQ(rows[1].strategyId, "905");
    EXPECT_EQ(rows[2].strategyId, "902");
    EXPECT_EQ(rows[3].strategyId, "901");
    EXPECT_EQ(rows[4].strategyId, "777");
    EXPECT_EQ(rows[5].strategyId, "201");
    EXPECT_TRUE(rows[5].timeText.empty());
    // A signal the table does not list still shows its own name, in white.
    EXPECT_EQ(rows[4].title, "\xE5\xA4\x9A\xE7\xA9\xBA\xE8\xBD\x89\xE6\x8A\x98");
    EXPECT_EQ(rows[4].titleColor, 0xFFFFFF);
    EXPECT_TRUE(rows[0].dateHeader);
    EXPECT_FALSE(rows[1].dateHeader);

    const auto& marks = chart->StrategyMarks();
    std::vector<std::string> codes;
    for (const TavStrategyMark& mark : marks)
        codes.push_back(mark.code);
    EXPECT_EQ(codes, (std::vector<std::string> { "901", "201", "909", "777" }));
    EXPECT_EQ(marks[0].time, 1800);
    EXPECT_EQ(marks[0].direction, 0);
    EXPECT_EQ(marks[2].kind, 3);
    EXPECT_EQ(marks[3].direction, -1);
    // The buttons stand side by side in the strip.
    EXPECT_EQ(marks[1].x, marks[0].width + chart->t.triggerListPanel->GetLeft() - chart->c.bgPanel->GetLeft());

    // A reply again: the list is rebuilt, not appended to.
    Post(EventStrategyChainDone);
    Frames(1);
    EXPECT_EQ(chart->SignalRows().size(), 6u);
    EXPECT_EQ(chart->StrategyMarks().size(), 4u);
    // A list left for another stock gives no rows.
    hub().symbolSignalHistoryList.key = "2317";
    Post(EventStrategyChainDone);
    Frames(1);
    EXPECT_TRUE(chart->SignalRows().empty());

    // A press on a button hides its picture and a second shows it again.
    hub().symbolSignalHistoryList.key = "2330";
    chart->BuildSignalList();
    const TavStrategyMark first = chart->StrategyMarks()[0];
    chart->ToggleMarks(first.x + 1);
    EXPECT_FALSE(chart->StrategyMarks()[0].visible);
    chart->ToggleMarks(first.x + 1);
    EXPECT_TRUE(chart->StrategyMarks()[0].visible);
}

// A minute without the first series draws no change bar in the band under it: the band's scale
// counts only the minutes that have the series, so that bar would be cut at the band's edge.
TEST_F(TavChart, AMinuteWithoutTheFirstSeriesDrawsNoChangeBar)
{
    TavProbe* chart = OpenTav();
    ASSERT_NE(chart->c.bigPanel, nullptr);
    const auto minute = [](int seconds, int a) {
        LargeTradeMinute row;
        row.time = "2025031209" + std::to_string(seconds / 60 + 10);
        row.seconds = seconds;
        row.a = a;
        return row;
    };
    frame->largeTradeMinutes = { minute(60, 10), minute(120, 40), minute(180, 0) };
    Post(EventLargeTradesRebuilt);
    Frames(1);
    ASSERT_EQ(chart->detailRows.size(), 3u);
    painter.Clear();
    chart->DrawBigPanel(chart->c.bigPanel);
    ASSERT_FALSE(painter.vertices.empty());
    // The first series' bars of the two minutes with it, and their changes of 10 and 30.
    EXPECT_EQ(painter.vertices.back().vertices.size(), 2u * 4);
}

TEST_F(TavChart, ScalesWithoutAReferenceOrVolumeDrawNothingUnreadable)
{
    TavProbe* chart = OpenTav();
    VC_Control& panel = *chart->c.realTimePanel;
    // No quote yet: a reference of 0, no limits, and minutes without volume.
    Quote(0, 0, 0, 0, "09:05:00", 0, 0);
    frame->refPrice = 0;
    Minutes(chart, { Minute(60, 0, 0), Minute(120, 0, 0) });
    for (const AxisLabel& label : chart->valueAxisLabels)
        EXPECT_EQ(label.text.find("nan"), std::string::npos) << label.text;
    painter.Clear();
    chart->DrawPriceChart(&panel);
    chart->DrawVolumeChart(chart->c.realTimeVolumePanel);
    const auto finite = [](float v) { return std::isfinite(v); };
    for (const auto& line : painter.lines)
        EXPECT_TRUE(finite(line.x1) && finite(line.y1) && finite(line.x2) && finite(line.y2));
    // Only the axes: no price line, fill, marks or volume.
    EXPECT_TRUE(painter.vertices.empty());
    EXPECT_TRUE(painter.StampsOf(chart->c.markLabel).empty());
    // A flat day (every price the reference) keeps its labels readable too.
    Quote(100, 100, 100, 10, "09:05:00");
    Minutes(chart, { Minute(60, 100, 10) });
    for (const AxisLabel& label : chart->valueAxisLabels)
        EXPECT_EQ(label.text.find("nan"), std::string::npos) << label.text;
    painter.Clear();
    chart->DrawPriceChart(&panel);
    for (const auto& line : painter.lines)
        EXPECT_TRUE(finite(line.y1) && finite(line.y2));
}

TEST_F(TavChart, GeometryOfLevelsAveragesAndSignalPictures)
{
    TavProbe* chart = OpenTav();
    VC_Control& panel = *chart->c.realTimePanel;
    panel.SetWidth(900);
    profile->CDPSwitch = 1;
    profile->CDP = { 0, 0, 1, 0, 0 };
    profile->MASwitch = 1;
    profile->MA = { 1, 0, 0, 0, 0, 0 };
    chart->LoadOverlaySwitches();
    Quote(104, 96, 101, 300, "09:03:00");
    std::vector<MinuteBar> bars = { Minute(60, 102, 100, 104, 101), Minute(120, 98, 200, 99, 96) };
    bars[0].ma5 = 0; // no average yet: the line leaves it out
    bars[1].ma5 = 99.5f;
    Minutes(chart, bars);
    hub().dayKLineList.Clear();
    hub().dayKLineList.key = "2330";
    AddCandle("20250311", 102, 98, 100, 100); // CDP 100
    chart->ComputeDailyReferences();
    hub().symbolSignalHistoryList.Clear();
    hub().symbolSignalHistoryList.key = "2330";
    AddSignal("202503120901", "901", 102, 2, true);
    AddSignal("202503120902", "908", 98, -2, true);
    AddSignal("202503120902", "101", 98, -2, true);
    AddSignal("202503121400", "102", 98, -2, true); // the day's summary: no place on the chart
    AddSignal("202503121245", "907", 99, -1, true); // after the newest minute shown: not drawn
    chart->BuildSignalList();
    chart->ToggleMarks(chart->StrategyMarks()[2].x + 1); // 101's picture hidden

    painter.Clear();
    chart->DrawPriceChart(&panel);
    const TavProbe::ChartBox box = chart->PriceChartBox(panel);
    const auto yOf = [&](double v) { return box.top + ValueOffset(v, chart->valueHigh, chart->valueLow, box.height); };
    const float left = static_cast<float>(panel.GetLeft());
    // The CDP line only of the five, across the panel at its value, in F8C91C.
    int cdpLines = 0;
    for (const auto& line : painter.lines) {
        if (line.y1 == line.y2 && std::fabs(line.y1 - yOf(100)) < 0.01f && line.colour.r > 0.95f && std::fabs(line.colour.g - 201 / 255.0f) < 0.01f) {
            ++cdpLines;
            EXPECT_FLOAT_EQ(line.x1, left);
            EXPECT_FLOAT_EQ(line.x2, left + 900);
        }
    }
    EXPECT_EQ(cdpLines, 1);
    // The 5-minute average: only the minute that has one; the average price line in white.
    const auto yellow = [](const ColorF& c) { return c.r > 0.95f && c.g > 0.95f && c.b < 0.05f; };
    const RecordingChartPainter::DrawnStrip* ma5 = nullptr;
    const RecordingChartPainter::DrawnStrip* average = nullptr;
    for (const auto& strip : painter.strips) {
        if (yellow(strip.colour))
            ma5 = &strip;
        if (strip.colour.r == 1 && strip.colour.g == 1 && strip.colour.b == 1)
            average = &strip;
    }
    ASSERT_NE(ma5, nullptr);
    // The second minute and the live one, which carries the second's average.
    ASSERT_EQ(ma5->points.size(), 2u);
    EXPECT_NEAR(ma5->points[0].x, left + 120.005f * 900 / 16200, 0.01f);
    EXPECT_NEAR(ma5->points[0].y, yOf(99.5), 0.01f);
    ASSERT_NE(average, nullptr);
    EXPECT_EQ(average->points.size(), 3u); // two minutes and the live one
    // The pictures: a breakout's and a joker's, centred on their time and price; the hidden one
    // is not drawn.
    const float scale = 900.0f / 16200;
    const auto breakout = painter.StampsOf(chart->t.breakfirstPanel);
    ASSERT_EQ(breakout.size(), 1u);
    EXPECT_EQ(breakout[0]->left, static_cast<int>(left + 60.005f * scale) - chart->t.breakfirstPanel->GetWidth() / 2);
    EXPECT_EQ(breakout[0]->top, static_cast<int>(yOf(102)) - chart->t.breakfirstPanel->GetHeight() / 2);
    EXPECT_EQ(painter.StampsOf(chart->t.jokerPanel).size(), 1u) << "the joker of 12:45 has not come at 09:03";
    EXPECT_TRUE(painter.StampsOf(chart->t.midiumPanel).empty()); // 101 hidden, 102 without a time

    // The information line names the switched-on CDP level and the minute's average.
    chart->ResetCursor();
    const std::string info = InfoLine(chart);
    EXPECT_NE(info.find("CDP:&#xA0;100.00"), std::string::npos) << info;
    EXPECT_EQ(info.find("AH:"), std::string::npos) << info;
}

// The industry page's narrow Tav tab: at every size the switch row under the chart keeps its
// buttons and boxes apart inside the chart's column, the mark strip above them; the lists fill the
// right column to the tab's bottom.
TEST_F(TavChart, TheNarrowTabKeepsItsSwitchRowApartInTheChartsColumn)
{
    OpenFrame();
    auto* chart = new TavProbeOf<AnalyseTavChartUI>(*frame);
    ASSERT_TRUE(OpenAsTab(*chart));
    chart->SetPainter(&painter);
    const auto& c = chart->c;
    const auto& t = chart->t;
    for (const auto& [width, height] : { std::pair { 631, 744 }, std::pair { 840, 990 }, std::pair { 473, 558 } }) {
        chart->SetSize(width, height);
        Frames(1);
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        std::vector<std::pair<std::string, Rect>> row;
        const auto add = [&](VC_Control* control, int totalWidth) {
            if (control && control->IsVisible())
                row.emplace_back("control " + std::to_string(row.size()),
                    Rect { control->GetLeft(), control->GetTop(), control->GetLeft() + totalWidth, control->GetTop() + control->GetHeight() });
        };
        for (VC_Button* button : { c.fullButton, t.settingButton, t.dayButtons[0], t.dayButtons[1] })
            add(button, button ? button->GetWidth() : 0);
        for (const auto* family : { &t.lastBoxes, &t.todayBoxes, &t.lastOnBoxes, &t.todayOnBoxes })
            for (VC_CheckBox* box : *family)
                add(box, box ? box->GetTotalWidth() : 0);
        add(c.tseCheckBox, c.tseCheckBox->GetTotalWidth());
        add(c.otcCheckBox, c.otcCheckBox->GetTotalWidth());
        ASSERT_GE(row.size(), 9u) << size << ": four buttons, a family of three boxes and the two index boxes";
        const int columnRight = c.realBasePanel->GetLeft() + c.realBasePanel->GetWidth();
        for (std::size_t i = 0; i < row.size(); ++i) {
            const auto& [name, box] = row[i];
            EXPECT_LE(box.right, columnRight) << size << " " << name;
            EXPECT_GE(box.top, t.triggerListPanel->GetTop() + t.triggerListPanel->GetHeight()) << size << " " << name;
            EXPECT_LE(box.bottom, c.realTimeVolumePanel->GetTop()) << size << " " << name;
            for (std::size_t j = i + 1; j < row.size(); ++j)
                EXPECT_FALSE(RectsIntersect(box, row[j].second)) << size << " " << name << " and " << row[j].first;
        }
        const int bottom = c.bgPanel->GetTop() + c.bgPanel->GetHeight();
        EXPECT_EQ(t.itemListPanel->GetTop() + t.itemListPanel->GetHeight(), bottom) << size;
        EXPECT_EQ(c.detailListBox->GetTop() + c.detailListBox->GetHeight(), bottom) << size;
        EXPECT_GE(c.detailListBox->GetLeft(), columnRight) << size;
        EXPECT_LE(t.scrollBar->GetLeft() + t.scrollBar->GetWidth(), c.bgPanel->GetLeft() + c.bgPanel->GetWidth()) << size;
    }
}

} // namespace

namespace {

// The day candles refused for the token are asked again when the new one comes, however late: after
// the close no quote comes that would ask again, and without them there are no levels of the day
// before.
TEST_F(TavChart, DayCandlesRefusedForTheTokenAreAskedAgainWhenTheNewOneComes)
{
    TavProbe* chart = OpenTav();
    Quote(101, 99, 100, 10, "13:30:00");
    Minutes(chart, { Minute(16200, 100, 10) });
    Frames(3);
    ASSERT_EQ(ProbeSent("BU1-10001a").size(), 1u);
    TakeSent("");
    hub().marketDataToken.Set({});
    Post(EventKLineReady, 401, 1);
    Frames(40, 200);
    EXPECT_TRUE(ProbeSent("BU1-10001a").empty()) << "nothing goes without a token";
    hub().marketDataToken.Set("token");
    Post(EventAuthTokenReady, 0);
    Frames(40, 200);
    EXPECT_EQ(ProbeSent("BU1-10001a").size(), 1u) << "asked again with the new token";
}

} // namespace
