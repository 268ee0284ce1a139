// The swing-band tab beside a stock page frame: its request chain and the replies that drive it (the
// expired tokens included), the bars from the 30-minute history with their EMA, the live bar, the
// long/short marks and their states, the value range, the wheel zoom, the mark filter, and the
// drawing of candles and marks on a recording painter.
#include "tests/app/screens/klinetab/KLineTabFixture.h"
#include "tests/support/StreamTestSupport.h"

#include "data/DataHubEvents.h"
#include "data/MarketListRecords.h"
#include "data/StockListRecords.h"
#include "Plinth/base/TaiwanClock.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/UiMessage.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/klinetab/AnalyseTavWavebandUI.h"
#include "screens/order/TrailingStopUI.h"
#include "shell/ShellEvents.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "shell/UserProfile.h"
#include "stream/TukStockStompClient.h"
#include "ui/ScreenEvents.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

class WavebandProbe : public AnalyseTavWavebandUI {
public:
    using AnalyseTavWavebandUI::AnalyseTavWavebandUI;
    std::string GetClassName() const override { return "WavebandProbe"; }
    using AnalyseTavWavebandUI::OnChildClosed;
    using AnalyseTavWavebandUI::OnEvent;
};

class WavebandTab : public KLineTabFixture {
protected:
    WavebandProbe* OpenWaveband()
    {
        OpenFrame();
        tab = new WavebandProbe(*frame);
        EXPECT_TRUE(OpenAsTab(*tab));
        tab->SetPainter(&painter);
        Frames(1);
        connection.sent.clear();
        return tab;
    }
    void Event(int id, int error = 0, int sub = 0)
    {
        UiMessage message { id, error, sub, nullptr, {} };
        bool handled = false;
        tab->OnEvent(message, handled);
    }
    // The requests the tab sent since the last call (the page frame's own tabs send some of the same),
    // by the part of their address that names them.
    std::vector<std::string> Sent()
    {
        std::vector<std::string> names;
        for (const auto& request : connection.sent) {
            if (request->tag != "WavebandProbe")
                continue;
            for (const char* name : { "mkHistory/30/2330", "ema/30mk/2330", "strategyLongShort/2330", "tavApi/auth", "/auth" }) {
                if (request->url.find(name) != std::string::npos) {
                    names.push_back(name);
                    break;
                }
            }
        }
        // The bars' requests stay on their way until the test answers them (AnswerHistory): the hub
        // sends the same bars again only then.
        for (const auto& request : connection.sent) {
            if (request->url.find("mkHistory/") != std::string::npos)
                history.push_back(request);
        }
        connection.sent.clear();
        return names;
    }
    // The bars' requests on their way answered with the status (an empty list for 200): the hub
    // announces the reply on the next frame.
    void AnswerHistory(int status = 200)
    {
        for (const RefPtr<HTTPRequest>& request : history)
            connection.Answer(*request, status == 200 ? R"({"data":[]})" : "", status);
        history.clear();
    }
    static GameCenter::MinK* Bar(const std::string& key, float open, float high, float low, float close, int volume)
    {
        GameCenter::MinK* bar = Minute(key, close, volume);
        bar->open = open;
        bar->high = high;
        bar->low = low;
        return bar;
    }
    // Nine half hours a day, ending 09:30 to 13:30; closes rising by 1 from 100.
    static std::string Key(int day, int slot)
    {
        const int end = (slot + 1) * 30;
        char text[48];
        std::snprintf(text, sizeof text, "202503%02d%02d%02d", day, 9 + end / 60, end % 60);
        return text;
    }
    void FillHistory(int count, const std::string& symbol = "2330", int firstDay = 3)
    {
        auto& list = hub().minuteKLineLists[4];
        list.Clear();
        for (int i = 0; i < count; ++i) {
            const float c = 100.0f + static_cast<float>(i);
            list.PushBack(Bar(Key(firstDay + i / 9, i % 9), c - 0.5f, c + 1, c - 1, c, 100 + i));
        }
        SetKey(list, symbol);
    }
    void AddLong(const std::string& key, const std::string& id)
    {
        auto* match = new GameCenter::MatchLongShort();
        match->symbol = key;
        match->strategy_ids = id;
        hub().longMatchList.PushBack(match);
    }
    void AddLog(const std::string& key, int id, int status)
    {
        auto* log = new GameCenter::ShortSellBuyLog();
        log->key = key;
        log->strategyId = id;
        log->status = static_cast<uint8_t>(status);
        hub().shortBuySellLogList.PushBack(log);
    }
    // The long/short lists as a reply for the symbol labels them.
    void SetMarksKey(const std::string& symbol)
    {
        SetKey(hub().longMatchList, symbol);
        SetKey(hub().shortBuySellLogList, symbol);
    }

    WavebandProbe* tab { nullptr };
    std::vector<RefPtr<HTTPRequest>> history;
};

TEST_F(WavebandTab, TheChainAsksForHistoryThenEmaThenMarksEachAfterTheLastReply)
{
    OpenWaveband();
    Frames(1);
    EXPECT_EQ(Sent(), std::vector<std::string>({ "mkHistory/30/2330" }));
    Frames(3);
    EXPECT_TRUE(Sent().empty());
    // A history of another period changes nothing.
    FillHistory(20);
    Event(EventMinuteKLineHistoryReady, 0, 5);
    Frames(2);
    EXPECT_TRUE(tab->bars.empty());
    EXPECT_TRUE(Sent().empty());
    // The history's reply comes: the hub keys its list, which holds the twenty bars when the tab
    // hears of it.
    AnswerHistory();
    FillHistory(20);
    Frames(1);
    EXPECT_EQ(tab->bars.size(), 20u);
    Frames(1);
    EXPECT_EQ(Sent(), std::vector<std::string>({ "ema/30mk/2330" }));
    Event(EventTavEma30mkReady);
    Frames(1);
    EXPECT_EQ(Sent(), std::vector<std::string>({ "strategyLongShort/2330" }));
    // Each full half hour of the frame's minute bars runs the chain again.
    for (const auto& [seconds, count, again] : { std::tuple { 5400, 3, true }, { 5460, 3, false }, { 5400, 0, false } }) {
        Event(EventMinuteBarsRebuilt, seconds, count);
        Frames(1);
        EXPECT_EQ(Sent().size(), again ? 1u : 0u) << seconds << " " << count;
    }
    // The daily reset asks for the marks once, 0.3 s later, and for no history.
    Event(EventDailyReset);
    Frames(10, 20);
    EXPECT_TRUE(Sent().empty());
    Frames(10, 20);
    EXPECT_EQ(Sent(), std::vector<std::string>({ "strategyLongShort/2330" }));
    Frames(10, 50);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(WavebandTab, ExpiredTokensAreRenewedAndTheRefusedRequestGoesAgain)
{
    OpenWaveband();
    Frames(1);
    Sent();
    // The market-data token: the history's reply refuses it; a new one, then the history again at
    // once.
    AnswerHistory(401);
    Frames(1);
    EXPECT_EQ(Sent(), std::vector<std::string>({ "/auth" }));
    hub().marketDataToken.Set("renewed"); // as the token's reply holds it
    Event(EventAuthTokenReady, 0);
    Frames(1);
    EXPECT_EQ(Sent(), std::vector<std::string>({ "mkHistory/30/2330" }));
    // A token renewed for someone else asks for nothing.
    Event(EventAuthTokenReady, 0);
    Frames(1);
    EXPECT_TRUE(Sent().empty());
    // The product's token: a new one, then the chain goes on from the EMA.
    Event(EventTavEma30mkReady, 401);
    EXPECT_EQ(Sent(), std::vector<std::string>({ "tavApi/auth" }));
    Event(EventTavTokenReady, 0);
    Frames(1);
    EXPECT_EQ(Sent(), std::vector<std::string>({ "ema/30mk/2330" }));
    Event(EventTavLongShortReady, 401);
    EXPECT_EQ(Sent(), std::vector<std::string>({ "tavApi/auth" }));
}

// A refused EMA or long/short list ends no chain: each is asked again at the pace of every refusal,
// the first refusal of a run told, and the chain goes on from its good reply.
TEST_F(WavebandTab, ARefusedAverageOrMarkListIsAskedAgainAtThePaceAndTheFirstRefusalIsTold)
{
    OpenWaveband();
    auto* box = tab->GetCreateContext().messageBox;
    ASSERT_NE(box, nullptr);
    Frames(1);
    Sent();
    AnswerHistory();
    FillHistory(12);
    Frames(2);
    ASSERT_EQ(Sent(), std::vector<std::string>({ "ema/30mk/2330" }));
    struct Step {
        const char* name;
        int reply;
        const char* path;
        const char* next;
    };
    for (const Step& step : { Step { "averages", EventTavEma30mkReady, "ema/30mk/2330", "strategyLongShort/2330" },
             Step { "marks", EventTavLongShortReady, "strategyLongShort/2330", nullptr } }) {
        SCOPED_TRACE(step.name);
        box->SetVisible(false);
        Event(step.reply, 500);
        EXPECT_TRUE(box->IsVisible()) << "the first refusal is told";
        box->SetVisible(false);
        Frames(70);
        EXPECT_EQ(Sent(), std::vector<std::string>({ step.path })) << "asked again after a second";
        Event(step.reply, 500);
        EXPECT_FALSE(box->IsVisible()) << "the next refusal of the run is not told again";
        Frames(70);
        EXPECT_TRUE(Sent().empty()) << "the second pause is longer";
        Frames(70);
        EXPECT_EQ(Sent(), std::vector<std::string>({ step.path }));
        Event(step.reply);
        Frames(1);
        EXPECT_EQ(Sent(), step.next ? std::vector<std::string>({ step.next }) : std::vector<std::string>());
    }
}

// A chart whose history was refused waits for its next ask; the daily reset in the pause does not
// leave it empty till the next half hour of trades, and a chart with bars asks for none.
TEST_F(WavebandTab, AHistoryRefusedBeforeTheDailyResetIsAskedForAfterIt)
{
    OpenWaveband();
    Frames(1);
    ASSERT_EQ(Sent(), std::vector<std::string>({ "mkHistory/30/2330" }));
    AnswerHistory(500);
    Frames(1);
    ASSERT_TRUE(tab->bars.empty());
    Event(EventDailyReset);
    Frames(70);
    EXPECT_EQ(Sent(), std::vector<std::string>({ "mkHistory/30/2330", "strategyLongShort/2330" }));
    AnswerHistory();
    FillHistory(12);
    Frames(2);
    ASSERT_EQ(tab->bars.size(), 12u);
    Sent();
    Event(EventDailyReset);
    Frames(70);
    EXPECT_EQ(Sent(), std::vector<std::string>({ "strategyLongShort/2330" }));
}

// The page frame builds its minutes again at every update of the running minute: each of them in
// the minute that ends a half hour names the same half hour, whose history the tab asks for once,
// not once per update with its chain after it.
TEST_F(WavebandTab, EachHalfHourAsksForTheHistoryOnceHoweverOftenItsMinuteIsRebuilt)
{
    OpenWaveband();
    Frames(1);
    Sent();
    AnswerHistory();
    FillHistory(12);
    Frames(2);
    Event(EventTavEma30mkReady);
    Frames(1);
    Sent();
    const auto historyAsks = [&] {
        const std::vector<std::string> sent = Sent();
        return std::count(sent.begin(), sent.end(), std::string("mkHistory/30/2330"));
    };
    for (const auto& [seconds, asks] : { std::pair { 5400, 1 }, { 5400, 0 }, { 5400, 0 }, { 5460, 0 }, { 7200, 1 }, { 7200, 0 } }) {
        Event(EventMinuteBarsRebuilt, seconds, 3);
        Frames(1);
        EXPECT_EQ(historyAsks(), asks) << seconds;
        AnswerHistory();
        Frames(2);
    }
    // Another stock's first half hour is its own.
    frame->OpenSymbol("2317", "");
    Frames(2);
    Sent();
    AnswerHistory();
    Frames(2);
    connection.sent.clear();
    Event(EventMinuteBarsRebuilt, 7200, 3);
    Frames(1);
    bool asked = false;
    for (const auto& request : connection.sent)
        asked = asked || (request->tag == "WavebandProbe" && request->url.find("mkHistory/30/2317") != std::string::npos);
    EXPECT_TRUE(asked);
}

TEST_F(WavebandTab, BarsFromTheHistoryWithTheirDaysAndEma)
{
    OpenWaveband();
    FillHistory(12);
    // The EMA list holds this stock's values once its reply for it came.
    auto& ema = hub().emaLists[2];
    ema.Clear();
    auto* value = new GameCenter::EmaData();
    value->key = Key(3, 2);
    value->value = 150;
    ema.PushBack(value);
    SetKey(ema, "2330");
    Event(EventTavEma30mkReady);
    tab->BuildBars();
    ASSERT_EQ(tab->bars.size(), 12u);
    const WavebandBarRecord& first = tab->bars[0];
    EXPECT_EQ(first.date, "202503030930");
    EXPECT_EQ(first.label, "09:30");
    EXPECT_EQ(first.dateLabel2, "2025/03/03 09:30");
    EXPECT_EQ(first.periodLabel, "03/03 09:30");
    EXPECT_EQ(first.dateLabel, "03/03 09:30");
    EXPECT_EQ(tab->bars[1].periodLabel, "");
    EXPECT_EQ(tab->bars[2].ema23, 150.0f);
    EXPECT_EQ(tab->bars[3].ema23, 0.0f);
    // The running volume restarts with the first bar of the next day, which carries the day's label.
    EXPECT_EQ(tab->bars[8].volumeCopy, 100 + 101 + 102 + 103 + 104 + 105 + 106 + 107 + 108);
    EXPECT_EQ(tab->bars[9].volumeCopy, 109);
    EXPECT_EQ(tab->bars[9].periodLabel, "03/04 09:30");
    // The EMA above the highs widens the range.
    EXPECT_GE(tab->priceTop, 150.0f);
    // A history keyed for another stock leaves the bars as they are.
    FillHistory(3, "2317");
    tab->BuildBars();
    EXPECT_EQ(tab->bars.size(), 12u);
}

TEST_F(WavebandTab, TheViewShowsTheNewestSixtyBarsUnlessHeld)
{
    OpenWaveband();
    auto* bar = dynamic_cast<VC_Scrollbar*>(tab->Control("ScrollBar0"));
    ASSERT_NE(bar, nullptr);
    FillHistory(130);
    tab->BuildBars();
    EXPECT_EQ(tab->visibleCount, 60);
    EXPECT_EQ(bar->GetMax(), 70);
    EXPECT_EQ(bar->GetPosition(), 70);
    FillHistory(40);
    tab->BuildBars();
    EXPECT_EQ(tab->visibleCount, 40);
    EXPECT_EQ(bar->GetMax(), 0);
    // The wheel: 100 bars, 60 in view at 40 (none right of the view), 20 notches in: 40 in view,
    // the newest still at the right edge.
    FillHistory(100);
    tab->BuildBars();
    bar->SetPosition(40);
    tab->OnWheel(tab->Control("ChartPanel"), 10, 10, 20);
    EXPECT_EQ(tab->visibleCount, 40);
    EXPECT_EQ(bar->GetPosition(), 60);
    EXPECT_TRUE(tab->holdPosition);
    // A rebuild keeps a held view where it is and shows 60 bars again.
    bar->SetPosition(30);
    tab->BuildBars();
    EXPECT_EQ(tab->visibleCount, 60);
    EXPECT_EQ(bar->GetPosition(), 30);
    // Seven bars stand at the width of a full window's, not stretched over the chart; the wheel
    // widens them no further than to a window of 40.
    FillHistory(7);
    tab->BuildBars();
    const float width = static_cast<float>(tab->Control("ChartPanel")->GetWidth());
    EXPECT_FLOAT_EQ(tab->barWidth, width / 60);
    tab->OnWheel(tab->Control("ChartPanel"), 10, 10, 20);
    EXPECT_EQ(tab->visibleCount, 7);
    EXPECT_FLOAT_EQ(tab->barWidth, width / 40);
}

TEST_F(WavebandTab, MarksAndTheStateTheyCarry)
{
    OpenWaveband();
    FillHistory(12);
    tab->BuildBars();
    hub().longMatchList.Clear();
    hub().shortBuySellLogList.Clear();
    AddLong(Key(3, 3), "903");
    AddLong(Key(3, 7), "904");
    AddLong(Key(4, 0), "9033");
    AddLong(Key(4, 1), " 903");
    AddLog(Key(3, 5), 906, 1);
    AddLog(Key(3, 6), 906, 0);
    AddLog(Key(3, 8), 901, 1);
    // Marks of another stock's reply are not this stock's.
    SetMarksKey("2317");
    tab->ApplyStrategyMarks();
    EXPECT_EQ(tab->bars[3].longMark, 0);
    SetMarksKey("2330");
    Event(EventTavLongShortReady);
    std::string states, longs, shorts, logs;
    for (const WavebandBarRecord& bar : tab->bars) {
        states += std::to_string(bar.longState);
        longs += std::to_string(bar.longMark);
        shorts += std::to_string(bar.shortMark);
        logs += std::to_string(bar.shortLogMark);
    }
    EXPECT_EQ(longs, "000100020000");
    EXPECT_EQ(states, "000011102222");
    EXPECT_EQ(shorts, "000002000000");
    EXPECT_EQ(logs, "000000100000");
}

// The product's replies for the stock shown before come after the switch and after the new stock's
// own request: neither its marks nor its averages join the new stock's bars.
TEST_F(WavebandTab, ALateReplyForTheStockBeforeMarksNothing)
{
    struct Case {
        const char* name;
        const char* path;
        const char* body;
        std::function<bool(const WavebandBarRecord&)> carries;
    };
    const Case cases[] = {
        { "long/short marks", "strategyLongShort/",
            R"({"long_matchs":[{"date":"20250303","hhmm":"1100","strategy_id":"903"}],"short_buysell_logs":[]})",
            [](const WavebandBarRecord& bar) { return bar.longMark != 0; } },
        { "30-minute averages", "ema/30mk/", R"({"data":[{"date":"20250303","hhmm":"1100","ema":"150"}]})",
            [](const WavebandBarRecord& bar) { return bar.ema23 != 0; } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenWaveband();
        tab->emaCountdown = tab->longShortCountdown = 0.001f;
        Frames(1);
        const auto before = TakeSent(std::string(c.path) + "2330");
        ASSERT_EQ(before.size(), 1u);
        frame->OpenSymbol("2317", "");
        FillHistory(12, "2317");
        tab->BuildBars();
        tab->emaCountdown = tab->longShortCountdown = 0.001f;
        Frames(1);
        ASSERT_EQ(TakeSent(std::string(c.path) + "2317").size(), 1u) << "the new stock's own request";
        // The reply's event rebuilds the bars with the averages or sets the marks on them.
        connection.Answer(*before[0], c.body);
        Frames(2);
        ASSERT_EQ(tab->bars.size(), 12u);
        EXPECT_TRUE(std::none_of(tab->bars.begin(), tab->bars.end(), c.carries));
        tab->Close();
        Frames(1);
    }
}

TEST_F(WavebandTab, TheVolumeAxisTopsAtTheNextRoundNumber)
{
    OpenWaveband();
    for (const auto& [largest, top] : { std::pair { 950, 1000 }, { 1000, 2000 }, { 12345, 13000 }, { 0, 100 } }) {
        auto& list = hub().minuteKLineLists[4];
        list.Clear();
        list.PushBack(Bar(Key(3, 0), 10, 11, 9, 10, largest));
        SetKey(list, "2330");
        tab->BuildBars();
        EXPECT_EQ(tab->volumeTop, top) << largest;
    }
}

TEST_F(WavebandTab, ALiveTradeStartsTheNextHalfHour)
{
    TaiwanClock::Freeze(TaiwanMoment(10, 15));
    OpenWaveband();
    auto& list = hub().minuteKLineLists[4];
    list.Clear();
    list.PushBack(Bar("202503120930", 100, 101, 99, 100, 300));
    list.PushBack(Bar("202503121000", 100, 102, 99, 101, 200));
    SetKey(list, "2330");
    PutTrade("2330", "103", "20250312101459", 900);
    tab->BuildBars();
    ASSERT_EQ(tab->bars.size(), 3u);
    const WavebandBarRecord& live = tab->bars.back();
    EXPECT_EQ(live.dateLabel2, "2025/03/12 10:30");
    EXPECT_EQ(live.label, "10:30");
    EXPECT_EQ(live.open, 103.0f);
    EXPECT_EQ(live.low, 103.0f);
    // The day's 900 lots less the 500 of the bars before.
    EXPECT_EQ(live.volume, 400);
    EXPECT_TRUE(live.date.empty());
    // After the close the trade belongs to the bar ending 13:30.
    PutTrade("2330", "104", "20250312133102", 950);
    tab->UpdateLiveBar();
    EXPECT_EQ(tab->bars.back().dateLabel2, "2025/03/12 13:30");
}

// Candles and glyphs on the recording painter: an unchanged bar is white with a body one pixel
// high; a bar with both marks stacks the two stars (filter 0) or shows only the one that passes.
TEST_F(WavebandTab, CandlesAndMarkGlyphs)
{
    OpenWaveband();
    auto& list = hub().minuteKLineLists[4];
    list.Clear();
    list.PushBack(Bar(Key(3, 0), 100, 102, 98, 100, 10));
    list.PushBack(Bar(Key(3, 1), 100, 103, 99, 102, 10));
    SetKey(list, "2330");
    tab->BuildBars();
    tab->bars[1].longMark = 2;
    tab->bars[1].shortMark = 1;
    VC_Control* chart = tab->Control("ChartPanel");
    const VC_Control* fStar = tab->Control("FStarButton");
    const VC_Control* hStar = tab->Control("HStarButton");
    painter.Clear();
    tab->PaintChartPanel(chart);
    ASSERT_EQ(painter.vertices.size(), 1u);
    const auto& v = painter.vertices[0].vertices;
    ASSERT_EQ(v.size(), 4u * 6);
    // The first body: white, one pixel high.
    EXPECT_EQ(v[0].r, 255);
    EXPECT_EQ(v[0].g, 255);
    EXPECT_FLOAT_EQ(v[2].y - v[0].y, 1.0f);
    // The rising bar is red.
    EXPECT_EQ(v[12].r, 225);
    auto stars = painter.StampsOf(fStar), shorts = painter.StampsOf(hStar);
    ASSERT_EQ(stars.size(), 1u);
    ASSERT_EQ(shorts.size(), 1u);
    // The long mark 2: the short star first under the low, the long one a glyph lower.
    EXPECT_EQ(stars[0]->top - shorts[0]->top, static_cast<int>(tab->barWidth));
    // Filter 1 passes marks of value 1: not the long 2, so the short star alone.
    tab->OnSwitchButtonClick();
    painter.Clear();
    tab->PaintChartPanel(chart);
    EXPECT_TRUE(painter.StampsOf(fStar).empty());
    ASSERT_EQ(painter.StampsOf(hStar).size(), 1u);
    tab->OnSwitchButtonClick();
    tab->OnSwitchButtonClick();
    EXPECT_EQ(tab->markFilter, 0);
}

// The date labels under the chart, one label width apart up to the newest bar, never run into
// each other where the chart's ends push the first and the last inward.
TEST_F(WavebandTab, DateLabelsStandApartAtTheChartsEnds)
{
    OpenWaveband();
    FillHistory(60);
    tab->BuildBars();
    ASSERT_GT(tab->visibleCount, 0);
    const VC_Control* dateLabel = tab->Control("DateLabel");
    ASSERT_NE(dateLabel, nullptr);
    const int first = tab->FirstVisibleBar();
    const int last = std::min(first + tab->visibleCount, static_cast<int>(tab->bars.size())) - 1;
    const int step = static_cast<int>(std::ceil(static_cast<float>(dateLabel->GetWidth()) / tab->barWidth));
    ASSERT_GT(last - first, 3 * step);
    for (int k = first; k <= last; ++k)
        tab->bars[static_cast<std::size_t>(k)].periodLabel = (last - k) % step == 0 ? "03/12 09:30" : "";
    VC_Control* chart = tab->Control("ChartPanel");
    painter.Clear();
    tab->PaintChartPanel(chart);
    const auto stamps = painter.StampsOf(dateLabel);
    ASSERT_GE(stamps.size(), 3u);
    for (std::size_t k = 0; k < stamps.size(); ++k) {
        EXPECT_GE(stamps[k]->left, chart->GetLeft()) << k;
        EXPECT_LE(stamps[k]->left + dateLabel->GetWidth(), chart->GetLeft() + chart->GetWidth()) << k;
        if (k > 0) {
            EXPECT_GE(stamps[k]->left, stamps[k - 1]->left + dateLabel->GetWidth()) << "label " << k << " runs into the one before";
        }
    }
}

TEST_F(WavebandTab, TheSummaryCountsBarsBackToTheNewestSignals)
{
    OpenWaveband();
    FillHistory(10);
    tab->BuildBars();
    hub().longMatchList.Clear();
    hub().shortBuySellLogList.Clear();
    SetMarksKey("2330");
    AddLong(Key(3, 8), "903");
    tab->ApplyStrategyMarks();
    auto* summary = dynamic_cast<VC_HTMLViewer*>(tab->Control("SummaryViewer"));
    ASSERT_NE(summary, nullptr);
    // Without a short signal the summary keeps what it had.
    EXPECT_TRUE(summary->documentText.empty());
    AddLog(Key(3, 4), 906, 1);
    tab->ApplyStrategyMarks();
    ASSERT_EQ(summary->documentText.size(), 1u);
    EXPECT_NE(summary->documentText[0].find("#e13b3b\">多方訊號：2 根前"), std::string::npos) << summary->documentText[0];
    EXPECT_NE(summary->documentText[0].find("#31a931\">空方訊號：6 根前"), std::string::npos) << summary->documentText[0];
}

// The swing-band tab of the Tav edition's page frame keeps its book from the stream as the other
// tabs do, however the user came to it (the technical tab, shown before and hidden since, still
// holding the same stream, took its updates): five levels that move with every update, long after
// the first, never the outage's one level of the newest trade while the stream runs.
TEST_F(WavebandTab, ItsBookFollowsTheStreamWhicheverTabCameBefore)
{
    struct Path {
        const char* name;
        std::vector<std::string> before;
    };
    const Path paths[] = {
        { "straight from the intraday tab", {} },
        { "after the technical tab", { "AnalyseKlineUI" } },
        { "after the signal K-line tab", { "AnalyseTavInductionUI" } },
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        Host(1920, 1024);
        PrepareHub();
        hub().productType = 2;
        OpenFrame();
        const auto show = [&](ViewPageframeUI& page, const std::string& className) {
            for (const ViewPageframeUI::TabEntry& entry : page.GetTabEntries()) {
                if (entry.className == className)
                    page.SelectAnalysisTab(entry.button);
            }
            Frames(2);
            CustomUI* shown = page.GetTabScreen(className);
            return shown && shown->IsVisible() ? shown : nullptr;
        };
        TukStockStompClient stream;
        int second = 0;
        // A second of the session: a trade between the best bid and ask, and the book of that moment.
        const auto tick = [&] {
            const int cents = 58000 + 50 * (second % 7);
            const auto price = [](int hundredths) {
                return std::to_string(hundredths / 100) + "." + std::to_string(hundredths % 100 / 10) + "0";
            };
            char time[16];
            std::snprintf(time, sizeof time, "103%d%02d", second / 60, second % 60);
            PutQuote("2330", price(cents + 50) + ",2," + std::to_string(1000 + second) + ",585,20250312" + time + "," + price(cents) + ","
                    + price(cents + 50) + "," + std::to_string(second + 1));
            std::string bids, asks;
            for (int level = 0; level < 5; ++level) {
                bids += (level ? "," : "") + price(cents - 50 * level) + "," + std::to_string(10 + level);
                asks += (level ? "," : "") + price(cents + 50 + 50 * level) + "," + std::to_string(20 + level);
            }
            stream.OnMessage("sub-2330", "/topic/fivePrice/2330",
                stream_test::Body(R"({"depthBuy":")" + bids + R"(","depthSell":")" + asks + R"("})"));
            ++second;
            Frames(1, 1000);
        };
        ASSERT_NE(show(*frame, "AnalyseTavRealtimeChartUI"), nullptr);
        tick();
        for (const std::string& className : path.before) {
            ASSERT_NE(show(*frame, className), nullptr) << className;
            tick();
        }
        auto* waveband = dynamic_cast<AnalyseTavWavebandUI*>(show(*frame, "AnalyseTavWavebandUI"));
        ASSERT_NE(waveband, nullptr);
        for (int i = 0; i < 12; ++i) {
            tick();
            const BestFiveBook shown = waveband->book.Shown();
            ASSERT_EQ(shown.bids.size(), 5u) << "second " << i;
            EXPECT_TRUE(shown.volumesKnown) << "second " << i;
            const BestFiveTrade trade = NewestTradeOf("2330");
            EXPECT_EQ(std::llround(shown.bids.front().first * 100), std::llround(trade.bid * 100)) << "second " << i;
            EXPECT_EQ(std::llround(shown.asks.front().first * 100), std::llround(trade.ask * 100)) << "second " << i;
        }
        probe = nullptr;
        frame = nullptr;
        Release();
        SubscriptionHub::Instance().Clear();
        TukStockStompClient::DeleteSubscriptions();
    }
}

TEST_F(WavebandTab, OnlyAConfirmedTrailingStopAsksForTheMarksAgain)
{
    OpenWaveband();
    Frames(1);
    Sent();
    tab->OnSetupButtonClick();
    TrailingStopUI* dialog = tab->TrailingStopDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsVisible());
    tab->OnChildClosed(dialog, UI::ResultCancel);
    Frames(2);
    EXPECT_TRUE(Sent().empty());
    dialog->TickOnly(dialog->GetBox(2));
    dialog->OnOk();
    EXPECT_EQ(UserProfile::Current()->TrailingStop, 2);
    tab->OnChildClosed(dialog, UI::ResultOk);
    Frames(2);
    // The choice's parameter: 10 for the third rate.
    const auto marks = TakeSent("strategyLongShort/2330/");
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_NE(marks[0]->url.find("strategyLongShort/2330/10"), std::string::npos) << marks[0]->url;
}

} // namespace
