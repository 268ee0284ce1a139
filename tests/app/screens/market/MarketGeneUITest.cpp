// The market gene chart: the axes of the three gene modes, the price and turnover axes, the day join
// of the three data-hub lists, the request chain with its events, the wheel zoom, the bar selection
// and crosshair, the description, and the drawing on a recording painter; one frame on the headless
// host.
#include "tests/app/screens/ScreenFixture.h"

#include "data/DataHubEvents.h"
#include "Plinth/base/DateTime.h"
#include "data/FundamentalsRecords.h"
#include "data/GeneRecords.h"
#include "data/KLineRecords.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/market/MarketGeneSeries.h"
#include "screens/market/MarketGeneUI.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "tests/support/RecordingChartPainter.h"

#include <chrono>
#include <functional>
#include <cmath>
#include <cstdio>

namespace {

MarketGeneRecord Record(float high, float low, float turnover = 1, int esi = 0, float ratio = 0, float bias = 0)
{
    MarketGeneRecord record;
    record.high = high;
    record.low = low;
    record.turnover = turnover;
    record.longESI = esi;
    record.profitRatio = ratio;
    record.bias240 = bias;
    return record;
}

TEST(MarketGeneScales, TheAxesOfTheExamples)
{
    const MarketGeneScales scales = ComputeGeneScales(
        { Record(18023.7f, 16600, 6.5f, 37, 12.3f, -20.1f), Record(17000, 16512.3f, 0, 5, 22.7f, 15.2f) });
    EXPECT_EQ(scales.surpriseTop, 40);
    EXPECT_EQ(scales.ratioTop, 23);
    EXPECT_EQ(scales.ratioBottom, 12);
    EXPECT_EQ(scales.biasTop, 21);
    EXPECT_EQ(scales.biasBottom, -21);
    EXPECT_EQ(scales.priceTop, 18177);
    EXPECT_EQ(scales.priceBottom, 16357);
    EXPECT_EQ(scales.turnoverTop, 8);
    EXPECT_EQ(scales.highestHigh, 0);
    EXPECT_EQ(scales.lowestLow, 1);
}

TEST(MarketGeneScales, EdgesOfTheAxes)
{
    struct Case {
        const char* name;
        std::vector<MarketGeneRecord> records;
        int surpriseTop, turnoverTop;
        float biasTop, ratioTop, ratioBottom;
        int highest, lowest;
    };
    const Case cases[] = {
        { "a multiple of five stays", { Record(10, 9, 7, 35) }, 35, 8, 1, 1, 0, 0, 0 },
        { "no turnover gives two", { Record(10, 9, 0, 1) }, 5, 2, 1, 1, 0, 0, 0 },
        { "123.4 gives 124", { Record(10, 9, 123.4f) }, 0, 124, 1, 1, 0, 0, 0 },
        { "equal highs: the first keeps the mark", { Record(10, 9), Record(10, 8), Record(10, 8) }, 0, 2, 1, 1, 0, 0, 1 },
        { "equal magnitudes take the least", { Record(10, 9, 1, 0, 0, 3.5f), Record(10, 9, 1, 0, 0, -3.5f) }, 0, 2, 4, 1, 0, 0, 0 },
    };
    for (const Case& c : cases) {
        const MarketGeneScales scales = ComputeGeneScales(c.records);
        EXPECT_EQ(scales.surpriseTop, c.surpriseTop) << c.name;
        EXPECT_EQ(scales.turnoverTop, c.turnoverTop) << c.name;
        EXPECT_EQ(scales.biasTop, c.biasTop) << c.name;
        EXPECT_EQ(scales.biasBottom, -c.biasTop) << c.name;
        EXPECT_EQ(scales.ratioTop, c.ratioTop) << c.name;
        EXPECT_EQ(scales.ratioBottom, c.ratioBottom) << c.name;
        EXPECT_EQ(scales.highestHigh, c.highest) << c.name;
        EXPECT_EQ(scales.lowestLow, c.lowest) << c.name;
    }
    EXPECT_EQ(ComputeGeneScales({}).highestHigh, -1);
}

TEST(MarketGeneScales, TheAverageCloseNeedsThatManyRecords)
{
    std::vector<MarketGeneRecord> records(4);
    for (int i = 0; i < 4; ++i)
        records[static_cast<std::size_t>(i)].close = static_cast<float>(10 * (i + 1));
    EXPECT_FLOAT_EQ(AverageClose(records, 3, 2), 35);
    EXPECT_FLOAT_EQ(AverageClose(records, 3, 4), 25);
    EXPECT_FLOAT_EQ(AverageClose(records, 2, 4), 0);
    EXPECT_FLOAT_EQ(AverageClose({}, 0, 1), 0);
    EXPECT_EQ(DisplayDate("20250312"), "2025/03/12");
    EXPECT_EQ(DisplayDate("2025Q4"), "2025Q4");
}

// The screen on a window of the design size with its data hub's lists filled by the test.
class MarketGene : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        Host(1920, 1024);
        hub().marketDataToken.Set("token");
        profile->Tuk2TokenUpdateTime = TaiwanNowText();
        screen = new MarketGeneUI();
        ASSERT_TRUE(screen->Open(false));
        screen->SetSize(1920, 840);
        screen->MoveTo(0, 100);
    }

    // Day i of a series from 2023-01-02 on, as the services write it.
    static std::string Day(int i)
    {
        using namespace std::chrono;
        const year_month_day date { sys_days { 2023y / January / 2 } + days { i } };
        char text[16];
        std::snprintf(text, sizeof text, "%04d%02d%02d", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
            static_cast<unsigned>(date.day()));
        return text;
    }
    // n days in all three lists: a close of 100 + i, a change of 1, an amount of 200000 million.
    void Fill(int n, int skipKLineDay = -1)
    {
        hub().surpriseIndexList.Clear();
        hub().marketKLineLists[0].Clear();
        hub().netProfileList.Clear();
        for (int i = 0; i < n; ++i) {
            auto* surprise = new GameCenter::GeneExponentSurpriseIndex;
            surprise->trading_date = Day(i);
            surprise->longESI = i % 50;
            hub().surpriseIndexList.PushBack(surprise);
            if (i != skipKLineDay) {
                auto* day = new GameCenter::MarketChartData;
                day->date = Day(i);
                day->open = 100.0f + static_cast<float>(i) - 0.5f;
                day->close = 100.0f + static_cast<float>(i);
                day->high = day->close + 1;
                day->low = day->open - 1;
                day->value5 = 1;
                day->amount = 200000;
                hub().marketKLineLists[0].PushBack(day);
            }
            auto* profile = new GameCenter::NetProfileData;
            profile->column0 = Day(i);
            profile->column3 = 1800;
            profile->column4 = i == 1 ? 0 : 100;
            hub().netProfileList.PushBack(profile);
        }
        hub().marketKLineLists[0].key = "001";
        hub().netProfileList.key = "001";
    }
    // The first frame after a show runs with 0 seconds.
    void Show()
    {
        screen->SetVisible(true);
        Frames(2);
    }
    // The gene's requests sent since the last call (the hub's own tick sends others).
    std::vector<std::string> Sent()
    {
        std::vector<std::string> urls;
        for (const RefPtr<HTTPRequest>& request : connection.sent) {
            for (const char* kind : { "kestrin", "BU1-10001a", "BU1-10017a" }) {
                if (request->url.find(kind) != std::string::npos)
                    urls.push_back(request->url);
            }
        }
        connection.sent.clear();
        return urls;
    }
    std::string DayLine() const
    {
        auto* viewer = ControlOf<VC_HTMLViewer>(*screen, "SubDescriptionViewer0");
        return viewer && viewer->documentText.size() > 1 ? viewer->documentText[1] : std::string();
    }

    MarketGeneUI* screen { nullptr };
};

TEST_F(MarketGene, TheSeriesJoinsTheThreeListsOnTheDay)
{
    Fill(6, 2);
    screen->BuildSeries();
    const auto& records = screen->GetRecords();
    ASSERT_EQ(records.size(), 5u) << "the day without a candle makes no record";
    EXPECT_EQ(records[0].date, Day(0));
    EXPECT_EQ(records[0].yearLabel, "2023") << "the first record carries its year";
    EXPECT_EQ(records[1].yearLabel, "");
    EXPECT_EQ(records[2].date, Day(3));
    EXPECT_EQ(records[2].yearLabel, "") << "compared with the last record made";
    EXPECT_FLOAT_EQ(records[0].previousClose, 99);
    EXPECT_FLOAT_EQ(records[0].turnover, 2000);
    EXPECT_FLOAT_EQ(records[0].profitRatio, 18);
    EXPECT_FLOAT_EQ(records[1].profitRatio, 0) << "no profit: no ratio";
    EXPECT_FLOAT_EQ(records[4].bias240, 0) << "fewer than 240 days";
    EXPECT_EQ(screen->GetVisibleCount(), 5);
    EXPECT_EQ(screen->GetScrollPosition(), 0);
}

// The index's day bars and the earnings are lists other screens fill for other indices and stocks:
// the series is the market's only.
TEST_F(MarketGene, ListsOfAnotherIndexOrStockMakeNoSeries)
{
    struct Case {
        const char* name;
        const char* barsOf;
        const char* profitsOf;
        std::size_t records;
    };
    const Case cases[] = {
        { "the market's", "001", "001", 6u },
        { "another index's bars", "101", "001", 0u },
        { "a stock's earnings", "001", "2330", 0u },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fill(6);
        hub().marketKLineLists[0].key = c.barsOf;
        hub().netProfileList.key = c.profitsOf;
        screen->BuildSeries();
        EXPECT_EQ(screen->GetRecords().size(), c.records);
    }
}

// A reply that joined no day (the market's candles came without a row) leaves no record and no
// window; the series that comes after it fills the chart again.
TEST_F(MarketGene, ASeriesAfterAnEmptyJoinIsShownWhole)
{
    Fill(3);
    hub().marketKLineLists[0].Clear();
    hub().marketKLineLists[0].key = "001";
    screen->BuildSeries();
    ASSERT_TRUE(screen->GetRecords().empty());
    Fill(150);
    screen->BuildSeries();
    ASSERT_EQ(screen->GetRecords().size(), 150u);
    EXPECT_EQ(screen->GetVisibleCount(), 120);
    EXPECT_GT(screen->GetBarWidth(), 0);
    EXPECT_EQ(screen->GetScrollPosition(), 30) << "the newest records in view";
}

TEST_F(MarketGene, TheBiasFollowsTheAverageOfTheLast240Closes)
{
    Fill(300);
    screen->BuildSeries();
    const auto& records = screen->GetRecords();
    ASSERT_EQ(records.size(), 300u);
    EXPECT_FLOAT_EQ(records[238].bias240, 0);
    // Closes 100 to 339: the average of record 239 is 219.5.
    EXPECT_NEAR(records[239].bias240, (339.0f / 219.5f - 1) * 100, 1e-3);
    EXPECT_EQ(screen->GetVisibleCount(), 120);
    EXPECT_EQ(screen->GetScrollPosition(), 180) << "the newest records in view";
}

TEST_F(MarketGene, EachShowingAsksForWhatTheHubDoesNotHoldStageByStage)
{
    Show();
    std::vector<std::string> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("kestrin"), std::string::npos) << "the surprise index first";

    // The surprise rows arrive; then the day K-line for the market symbol, then the net profile.
    Fill(3);
    hub().marketKLineLists[0].Clear();
    hub().netProfileList.Clear();
    Post(EventKestrinSurpriseIndexReady, 0);
    Frames(2);
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("api/data/BU1-10001a/001/999"), std::string::npos);
    EXPECT_EQ(hub().marketKLineLists[0].key, "001") << "the list waits for the market's reply";
    Post(EventMarketKLineReady, 0, 1);
    Frames(2);
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("api/data/BU1-10017a/001/999"), std::string::npos);
    Fill(3);
    Post(EventNetProfileDataReady, 0);
    Frames(1);
    EXPECT_EQ(screen->GetRecords().size(), 3u);
    EXPECT_TRUE(Sent().empty());

    // Shown again with the surprise and K-line rows held: only the net profile, cleared by the show.
    screen->SetVisible(false);
    Show();
    EXPECT_EQ(hub().netProfileList.Count(), 0);
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("api/data/BU1-10017a/001/999"), std::string::npos);

    // A new token rebuilds what is held without a request.
    Fill(4);
    Post(EventAuthTokenReady, 0);
    Frames(2);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(screen->GetRecords().size(), 4u);

    // Another symbol's candles in the hub's list are not the market's: asked for again.
    hub().marketKLineLists[0].key = "Y9999";
    Post(EventDailyReset);
    Frames(3);
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("api/data/BU1-10001a/001/999"), std::string::npos);
}

// A refused stage is asked again after the pace's pause (1 s, then 2 s), the first refusal of a run
// told in a box and the next not; the market data's 401 renews the token and the stage goes again once
// the new one is there; the surprise index's 401, of the member's own token, is told and asks nothing
// more. The chain then ends in the series.
TEST_F(MarketGene, ARefusedStageIsAskedAgainAtThePaceAndA401WaitsForItsToken)
{
    const auto boxShown = [&] {
        for (UI* child : screen->GetChildren().Copy()) {
            if (dynamic_cast<CMessageBoxUI*>(child) && child->IsVisible())
                return true;
        }
        return false;
    };
    const auto closeBox = [&] {
        for (UI* child : screen->GetChildren().Copy()) {
            if (dynamic_cast<CMessageBoxUI*>(child))
                child->SetVisible(false);
        }
    };
    // The asks of the stage sent since the last call, answered with the status.
    const auto answer = [&](const char* path, int status) {
        const std::vector<RefPtr<HTTPRequest>> asked = TakeSent(path);
        for (const RefPtr<HTTPRequest>& request : asked)
            connection.Answer(*request, "", status);
        Frames(1);
        return asked.size();
    };
    // Each stage reached by a showing, with the lists before it held, and ended (but the last) by
    // a good reply, which starts the pace over.
    const struct {
        const char* stage;
        const char* path;
        std::function<void()> hold;
        int answered;
    } stages[] = {
        { "surprise index", "kestrin", [&] { hub().surpriseIndexList.Clear(); }, EventKestrinSurpriseIndexReady },
        { "day candles", "BU1-10001a/001", [&] { hub().marketKLineLists[0].Clear(); }, EventMarketKLineReady },
        { "net profile", "BU1-10017a/001", [] { }, 0 },
    };
    for (const auto& stage : stages) {
        SCOPED_TRACE(stage.stage);
        screen->SetVisible(false);
        Fill(3);
        stage.hold();
        TakeSent("");
        Show();
        ASSERT_EQ(answer(stage.path, 500), 1u) << "the stage's ask";
        EXPECT_TRUE(boxShown()) << "the first refusal is told";
        closeBox();
        for (const int pauseMs : { 1000, 2000 }) {
            SCOPED_TRACE(pauseMs);
            Frames(pauseMs / 50 - 4, 50);
            EXPECT_EQ(TakeSent(stage.path).size(), 0u) << "not before the pause";
            Frames(8, 50);
            ASSERT_EQ(answer(stage.path, 500), 1u) << "asked again after it";
            EXPECT_FALSE(boxShown()) << "a refusal asked again is not told again";
        }
        if (stage.answered != 0) {
            Post(stage.answered, 0, 1);
            Frames(2);
        }
    }
    // The market data's 401: a new token is asked for, and the stage is asked once the new one is there.
    Frames(4000 / 50 + 4, 50);
    ASSERT_EQ(answer("BU1-10017a/001", 401), 1u) << "asked again after 4 s";
    EXPECT_TRUE(hub().authInFlight.Get()) << "a new token asked for";
    Frames(100, 50);
    EXPECT_EQ(TakeSent("BU1-10017a/001").size(), 0u) << "not before the new token";
    hub().marketDataToken.Set("token");
    Post(EventAuthTokenReady, 0);
    Frames(4);
    ASSERT_EQ(TakeSent("BU1-10017a/001").size(), 1u) << "the same ask with the new token";
    Fill(3);
    Post(EventNetProfileDataReady, 0);
    Frames(1);
    EXPECT_EQ(screen->GetRecords().size(), 3u) << "the chain ends in the series";

    // The surprise index's 401 is the member's token: told, and the chain stops there.
    screen->SetVisible(false);
    hub().surpriseIndexList.Clear();
    Show();
    ASSERT_EQ(answer("kestrin", 401), 1u);
    Frames(200, 50);
    EXPECT_EQ(TakeSent("kestrin").size(), 0u);
    EXPECT_FALSE(hub().marketDataToken.Get().empty()) << "the market data's token stays";

    // Hidden, the screen drops its messages.
    screen->SetVisible(false);
    Post(EventKestrinSurpriseIndexReady, 0);
    Frames(1);
    EXPECT_EQ(screen->GetKLineCountdown(), 0);
}

TEST_F(MarketGene, TheWheelZoomsAroundTheNewestRecordWithinItsLimits)
{
    screen->OnWheel(nullptr, 10, 10, 3);
    EXPECT_EQ(screen->GetVisibleCount(), 120) << "nothing without records";

    Fill(1000);
    screen->BuildSeries();
    ASSERT_EQ(screen->GetScrollPosition(), 880);
    screen->OnWheel(nullptr, 10, 10, 100);
    EXPECT_EQ(screen->GetVisibleCount(), 20);
    EXPECT_EQ(screen->GetScrollPosition() + 20, 1000) << "the newest record stays at the right edge";
    screen->OnWheel(nullptr, 10, 10, 100);
    EXPECT_EQ(screen->GetVisibleCount(), 10) << "never fewer than ten";
    EXPECT_FLOAT_EQ(screen->GetBarWidth(), 1728.0f / 10);

    auto* bar = ControlOf<VC_Scrollbar>(*screen, "ScrollBar");
    ASSERT_NE(bar, nullptr);
    bar->SetPosition(0);
    screen->OnWheel(nullptr, 10, 10, -50);
    EXPECT_EQ(screen->GetVisibleCount(), 60);
    EXPECT_EQ(screen->GetScrollPosition(), 0) << "zooming out at the start moves the window right, not below 0";

    Fill(5);
    screen->BuildSeries();
    for (float steps : { 3.0f, -40.0f }) {
        screen->OnWheel(nullptr, 10, 10, steps);
        EXPECT_EQ(screen->GetVisibleCount(), 5);
    }
}

TEST_F(MarketGene, BarSelectionCrosshairAndDescription)
{
    screen->SetVisible(true);
    Fill(300);
    screen->BuildSeries();
    const float w = screen->GetBarWidth();
    ASSERT_GT(w, 0);
    EXPECT_NE(DayLine().find(DisplayDate(Day(299))), std::string::npos) << "nothing selected: the last record";

    // On the boundary between bars 4 and 5: the right-hand one.
    screen->SelectBarAt(static_cast<int>(std::lround(5 * w)));
    EXPECT_EQ(screen->GetSelected(), 5);
    screen->SelectBarAt(static_cast<int>(2.5f * w));
    EXPECT_EQ(screen->GetSelected(), 2);
    EXPECT_TRUE(screen->IsCrosshairOn());
    EXPECT_EQ(screen->GetCrosshairX(), static_cast<int>(2.5f * w));
    EXPECT_NE(DayLine().find(DisplayDate(Day(182))), std::string::npos);
    EXPECT_NE(DayLine().find(GetString(10, 182 % 50)), std::string::npos) << "the surprise-index mode line";

    // Another mode rewrites the mode line for the same bar.
    Click(ControlOf(*screen, "SwitchButton2"));
    EXPECT_EQ(screen->GetMode(), 2);
    EXPECT_NE(DayLine().find(GetString(8162, static_cast<double>(screen->GetRecords()[182].bias240))), std::string::npos);
    EXPECT_FALSE(ControlOf<VC_Button>(*screen, "SwitchButton0")->IsDown());

    // Left of the first bar while earlier records exist: no bar, the crosshair stays on.
    screen->SelectBarAt(-5);
    EXPECT_EQ(screen->GetSelected(), -1);
    EXPECT_TRUE(screen->IsCrosshairOn());
    EXPECT_NE(DayLine().find(DisplayDate(Day(299))), std::string::npos);

    // At the start of the history the first bar answers instead.
    ControlOf<VC_Scrollbar>(*screen, "ScrollBar")->SetPosition(0);
    screen->SelectBarAt(-5);
    EXPECT_EQ(screen->GetSelected(), 0);

    // A narrower rebuild leaves no slot past its window selected.
    screen->SelectBarAt(static_cast<int>(100.5f * w));
    ASSERT_EQ(screen->GetSelected(), 100);
    Fill(50);
    screen->BuildSeries();
    EXPECT_EQ(screen->GetVisibleCount(), 50);
    EXPECT_EQ(screen->GetSelected(), -1);
}

TEST_F(MarketGene, CandlesBarsMarksAndYearsOnTheRecordingPainter)
{
    RecordingChartPainter painter;
    screen->SetPainter(painter);
    Fill(5);
    hub().marketKLineLists[0].Clear();
    // Day 0 even, day 1 down, day 2 up; the year changes on day 3; day 4 holds the high and the low.
    const float opens[] = { 100, 105, 101, 102, 103 };
    const float closes[] = { 100, 99, 103, 103, 104 };
    const std::string dates[] = { Day(0), Day(1), Day(2), "20240102", "20240103" };
    for (int i = 0; i < 5; ++i) {
        const auto index = static_cast<std::size_t>(i);
        hub().surpriseIndexList.At(index)->trading_date = dates[i];
        hub().surpriseIndexList.At(index)->longESI = 0;
        hub().netProfileList.At(index)->column0 = dates[i];
        auto* day = new GameCenter::MarketChartData;
        day->date = dates[i];
        day->open = opens[i];
        day->close = closes[i];
        day->high = std::max(opens[i], closes[i]) + (i == 4 ? 20 : 1);
        day->low = std::min(opens[i], closes[i]) - (i == 4 ? 20 : 1);
        day->amount = 100000 * (i + 1);
        hub().marketKLineLists[0].PushBack(day);
    }
    hub().marketKLineLists[0].key = "001";
    ControlOf<VC_Button>(*screen, "SwitchButton0")->SetDown(true);
    screen->BuildSeries();
    ASSERT_EQ(screen->GetRecords().size(), 5u);
    VC_Control* chart = ControlOf(*screen, "ChartPanel");
    VC_Control* volume = ControlOf(*screen, "VolumePanel");

    screen->DrawVolume(*volume);
    ASSERT_EQ(painter.vertices.size(), 1u);
    const auto& bars = painter.vertices[0].vertices;
    ASSERT_EQ(bars.size(), 30u);
    EXPECT_EQ(bars[0].r, 255) << "the first record's bar is white";
    EXPECT_EQ(bars[6].g, 169) << "a lower close than the day before";
    EXPECT_EQ(bars[12].r, 225);
    EXPECT_EQ(bars[18].r, 255) << "an equal close";
    const auto years = painter.StampsOf(ControlOf(*screen, "DateLabel"));
    ASSERT_EQ(years.size(), 2u);
    EXPECT_EQ(years[0]->caption, "2023");
    EXPECT_EQ(years[1]->caption, "2024");

    painter.Clear();
    screen->DrawChart(*chart);
    const auto& candles = painter.vertices[0].vertices;
    ASSERT_EQ(candles.size(), 60u);
    EXPECT_EQ(candles[0].r, 255);
    EXPECT_FLOAT_EQ(candles[1].y - candles[0].y, 1) << "an even day's body is one unit high";
    const auto marks = painter.StampsOf(ControlOf(*screen, "MarkLabel"));
    ASSERT_EQ(marks.size(), 1u) << "one record holds both extremes: only the high mark";
    EXPECT_EQ(marks[0]->caption, GetString(9, 124.0));
    ASSERT_EQ(painter.strips.size(), 0u) << "every surprise index 0: an axis without extent has no line";
    int yearLines = 0;
    for (const auto& line : painter.lines)
        yearLines += line.x1 == line.x2 && line.colour == ColorF(0.3f, 0.3f, 0.3f, 1.0f) ? 1 : 0;
    EXPECT_EQ(yearLines, 2);

    // The crosshair shows only while it is on and a bar is selected.
    painter.Clear();
    screen->SelectBarAt(static_cast<int>(1.5f * screen->GetBarWidth()));
    screen->DrawVolume(*volume);
    ASSERT_EQ(painter.StampsOf(ControlOf(*screen, "XLabel")).size(), 1u);
    EXPECT_EQ(painter.StampsOf(ControlOf(*screen, "XLabel"))[0]->caption, DisplayDate(Day(1)));
}

TEST_F(MarketGene, AFrameOfTheChart)
{
    Show();
    Fill(300);
    screen->BuildSeries();
    screen->SelectBarAt(static_cast<int>(60.5f * screen->GetBarWidth()));
    Frames(2);
    Save("market_gene");
}

} // namespace
