// The index mini-chart screen on the headless host: the band selection with its frame and induction
// page, the arrow keys and their cool-down, the quote lines and charts from the index records, the
// stream messages it reacts to, its subscriptions, the detached form, and the induction pages it
// owns; frames of the screen with data and of the detached screen, and the shown induction page's
// month labels as the screen check reads them at the smallest and the largest window; and the
// index future's chart of this screen and the market overview on the scripted broker, its line
// from its bars and its scale from its quote.
#include "tests/app/screens/ScreenCheckedFrame.h"
#include "tests/app/screens/ScreenFixture.h"
#include "tests/app/screens/ScreenOnTheScriptedBroker.h"

#include "data/DataHubEvents.h"
#include "data/KLineRecords.h"
#include "data/MarketListRecords.h"
#include "net/TukStompClient.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "screens/market/MarketJujiaIndependentUI.h"
#include "screens/market/MarketJujiaUI.h"
#include "screens/market/MarketUI.h"
#include "shell/ColorText.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "stream/DravelFutureStomp.h"
#include "stream/StreamEvents.h"
#include "stream/SubscribedFuture.h"
#include "stream/SubscriptionHub.h"
#include "stream/TukExponentStompClient.h"
#include "tests/support/StreamTestSupport.h"
#include "ui/DrawPrimitives.h"
#include "screens/induction/MarketInductionUI.h"

#include "Plinth/base/DateTime.h"
#include "Plinth/base/TaiwanClock.h"

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

constexpr int kUp = 38;
constexpr int kDown = 40;

// An index record as the stream leaves it after a morning of trading: minute rows from 09:00, the
// latest data text and the day's figures.
std::unique_ptr<SubscribedExponent> IndexRecord(double previousClose, double amplitude)
{
    auto record = std::make_unique<SubscribedExponent>();
    double value = previousClose;
    double high = previousClose, low = previousClose;
    for (int minute = 0; minute <= 90; ++minute) {
        value = previousClose + amplitude * std::sin(minute / 14.0) + amplitude * 0.3 * minute / 90;
        high = std::max(high, value);
        low = std::min(low, value);
        char row[128];
        std::snprintf(row, sizeof row, "20250312%02d%02d00,%.2f,1,2,3,%d", 9 + minute / 60, minute % 60, value, minute + 1);
        record->dataRows.push_back(row);
    }
    char data[128];
    std::snprintf(data, sizeof data, "%.2f,120,0,167877520000,20250312103000,%.2f", value, previousClose);
    record->data = data;
    record->open = std::to_string(previousClose);
    record->high = std::to_string(high);
    record->low = std::to_string(low);
    record->previousClose = std::to_string(previousClose);
    return record;
}

class MarketJujia : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        TaiwanClock::Freeze(stream_test::TradingMorningUtc);
        // The pools never connect: connect tasks are taken and never run.
        TukStompClient::SetServices({ nullptr, nullptr, [](std::function<void()>) { return true; } });
        DravelFutureStomp::CreatePool();
        Host(1920, 1024);
        hub().isTradingDay.Set(true);
    }
    void TearDown() override
    {
        Release();
        DravelFutureStomp::DestroyPool();
        TukExponentStompClient::DisconnectInstance(false);
        TukStompClient::SetServices({});
        SubscriptionHub::Instance().Clear();
        TaiwanClock::UseSystemClock();
        ScreenFixture::TearDown();
    }

    MarketJujiaUI* OpenScreen()
    {
        auto* screen = new MarketJujiaUI();
        EXPECT_TRUE(screen->Open(false));
        screen->SetSize(1920, 840);
        screen->MoveTo(0, 140);
        screen->SetVisible(true);
        Frames(2);
        return screen;
    }
    void PutIndices()
    {
        TukExponentStompClient::Instance().AddSubscription(GetString(3003), IndexRecord(20367.15, 60));
        TukExponentStompClient::Instance().AddSubscription(GetString(3006), IndexRecord(251.32, -1.5));
    }
    static std::string Line(VC_HTMLViewer* viewer)
    {
        return viewer && viewer->documentText.size() > 1 ? viewer->documentText[1] : std::string();
    }
    void WaitCooldown() { Frames(40); }
};

TEST_F(MarketJujia, ShowingSelectsTheExchangeIndexAndShowsItsInductionPage)
{
    MarketJujiaUI* screen = OpenScreen();
    EXPECT_EQ(screen->GetSelectedSymbol(), "Y9999");
    EXPECT_EQ(screen->GetSelectedBand(), 0);
    EXPECT_EQ(screen->GetShownInduction(), "Y9999");
    CustomUI* induction = screen->GetInductionScreen("Y9999");
    ASSERT_NE(induction, nullptr);
    EXPECT_TRUE(induction->IsVisible());
    EXPECT_NE(dynamic_cast<MarketInductionUI*>(induction), nullptr);
    EXPECT_EQ(induction->GetClassName(), "MarketInductionUI");
    VC_Control* area = ControlOf(*screen, "StockBasePanel");
    int x = 0, y = 0;
    induction->GetPosition(x, y);
    EXPECT_EQ(x, area->GetLeft());
    EXPECT_EQ(y, area->GetTop());
    int w = 0, h = 0;
    induction->GetClientSize(w, h);
    EXPECT_EQ(w, area->GetWidth());
    EXPECT_EQ(h, area->GetHeight());
    EXPECT_FALSE(screen->GetInductionScreen("TXF")->IsOpened()) << "pages open when first shown";

    // The frame straddles the band's edges.
    VC_Control* base = ControlOf(*screen, "BgBasePanel");
    VC_Control* top = ControlOf(*screen, "GridPanel0");
    VC_Control* bottom = ControlOf(*screen, "GridPanel2");
    VC_Control* separator = ControlOf(*screen, "SeperatePanel0");
    EXPECT_TRUE(top->IsVisible());
    EXPECT_EQ(top->GetTop(), base->GetTop() - (2 * top->GetHeight()) / 3);
    EXPECT_EQ(bottom->GetTop(), separator->GetTop() - bottom->GetHeight() / 3);
    EXPECT_EQ(ControlOf(*screen, "GridPanel1")->GetTop() + ControlOf(*screen, "GridPanel1")->GetHeight(), bottom->GetTop());

    // A new size lays the bands out again and the frame around the selected band with them; the
    // window's resize, which lays the induction page out after this screen, puts it back in place.
    screen->SetSize(1600, 700);
    separator = ControlOf(*screen, "SeperatePanel0");
    EXPECT_EQ(bottom->GetTop(), separator->GetTop() - bottom->GetHeight() / 3);
    induction->MoveTo(0, 0);
    Post(EventWindowResized);
    Frames(1);
    induction->GetPosition(x, y);
    EXPECT_EQ(x, area->GetLeft());
    EXPECT_EQ(y, area->GetTop());

    screen->SetVisible(false);
    Frames(1);
    EXPECT_EQ(screen->GetSelectedSymbol(), "");
    EXPECT_FALSE(induction->IsVisible());
}

TEST_F(MarketJujia, TheArrowsStepOneBandAtATimeAndStopAtTheEnds)
{
    MarketJujiaUI* screen = OpenScreen();
    WaitCooldown();
    Key(kDown);
    EXPECT_EQ(screen->GetSelectedSymbol(), "OTC99");
    Key(kDown);
    EXPECT_EQ(screen->GetSelectedSymbol(), "OTC99") << "within the cool-down";
    WaitCooldown();
    Key(kDown);
    EXPECT_EQ(screen->GetSelectedSymbol(), "TXF");
    EXPECT_EQ(screen->GetShownInduction(), "TXF");
    EXPECT_EQ(screen->GetInductionScreen("TXF")->GetClassName(), "MarketTxfInductionUI");
    EXPECT_FALSE(screen->GetInductionScreen("OTC99")->IsVisible());
    WaitCooldown();
    Key(kDown);
    EXPECT_EQ(screen->GetSelectedSymbol(), "TXF");
    EXPECT_GT(screen->GetSelectionCooldown(), 0.4f) << "the same band again restarts the cool-down";
    for (int i = 0; i < 3; ++i) {
        WaitCooldown();
        Key(kUp);
    }
    EXPECT_EQ(screen->GetSelectedSymbol(), "Y9999");
}

TEST_F(MarketJujia, APressOnABandBoundaryOrOutsideTheBandsSelectsNothing)
{
    MarketJujiaUI* screen = OpenScreen();
    VC_Control* base = ControlOf(*screen, "BgBasePanel");
    const int boundary = ControlOf(*screen, "SeperatePanel0")->GetTop() - base->GetTop();
    screen->SelectChartAt(boundary + 1);
    ASSERT_EQ(screen->GetSelectedSymbol(), "OTC99");
    for (int y : { boundary, 0, -3, base->GetHeight(), base->GetHeight() + 10 }) {
        screen->SelectChartAt(y);
        EXPECT_EQ(screen->GetSelectedSymbol(), "OTC99") << y;
    }
    // A real press in the middle of the third band.
    const int third = ControlOf(*screen, "SeperatePanel1")->GetTop();
    context->OnMouseMove(0, 100, third + 40);
    context->OnMouseDown(0, 100, third + 40);
    context->OnMouseUp(0, 100, third + 40);
    Frames(1);
    EXPECT_EQ(screen->GetSelectedSymbol(), "TXF");
}

TEST_F(MarketJujia, IndexMessagesFillTheQuoteLineAndTheChart)
{
    MarketJujiaUI* screen = OpenScreen();
    IndexMiniCharts& charts = screen->Charts();
    EXPECT_EQ(charts.TseId(), "sub-2");
    EXPECT_EQ(charts.OtcId(), "sub-3");
    EXPECT_EQ(charts.TxfQuoteId(), "sub-100001");
    EXPECT_EQ(charts.TxfKBarId(), "sub-100002");
    // The exchange index's induction page, shown beside the charts, holds its stream as well.
    EXPECT_EQ(TukExponentStompClient::HolderCount(GetString(3003)), 2);
    EXPECT_EQ(DravelFutureStomp::HolderCount(GetString(3012)), 1);
    EXPECT_TRUE(charts.Data(IndexMiniCharts::Tse).points.empty());

    PutIndices();
    Post(EventIndexStreamReady, 0, 0, "sub-2");
    Frames(1);
    const std::string line = Line(charts.Viewer(IndexMiniCharts::Tse));
    EXPECT_NE(line.find("#e13b3b"), std::string::npos) << line;
    EXPECT_NE(line.find(GetString(138, 1678.7752)), std::string::npos) << line;
    const MiniChartData& tse = charts.Data(IndexMiniCharts::Tse);
    ASSERT_EQ(tse.points.size(), 91u);
    EXPECT_EQ(tse.points[60].label, "10");
    ASSERT_EQ(tse.labels.size(), 5u);
    EXPECT_EQ(tse.labels[2].text, "20367.15") << "the middle label is the previous close";
    EXPECT_TRUE(charts.Data(IndexMiniCharts::Otc).points.empty()) << "its own message only";

    // 08:40 on a trading day: the price without the previous session's change.
    TaiwanClock::Freeze(stream_test::TradingMorningUtc - 110 * 60);
    Post(EventIndexStreamReady, 0, 0, "sub-3");
    Frames(1);
    EXPECT_NE(Line(charts.Viewer(IndexMiniCharts::Otc)).find(" 0.00(0.00%)"), std::string::npos);

    // Messages of other streams and ids change nothing.
    const std::string before = Line(charts.Viewer(IndexMiniCharts::Txf));
    Post(EventFutureMessageReady, 0, 0, "sub-999");
    Post(EventIndexStreamReady, 0, 0, "sub-77");
    Frames(1);
    EXPECT_EQ(Line(charts.Viewer(IndexMiniCharts::Txf)), before);
    EXPECT_FALSE(charts.ShowIndexQuote("sub-77"));
}

TEST_F(MarketJujia, DisconnectsAndTheDailyResetTakeTheStreamsAgainWithoutDoubling)
{
    MarketJujiaUI* screen = OpenScreen();
    PutIndices();
    for (int message : { EventIndexStreamError, EventFutureStreamError, static_cast<int>(EventDailyReset) }) {
        Post(message);
        Frames(1);
        EXPECT_EQ(screen->Charts().TseId(), "sub-2") << message;
        EXPECT_EQ(screen->Charts().TxfKBarId(), "sub-100002") << message;
        EXPECT_EQ(TukExponentStompClient::HolderCount(GetString(3003)), 2) << message << " (with the induction page)";
        EXPECT_EQ(DravelFutureStomp::HolderCount(GetString(3009)), 1) << message;
    }
    // Taken again, the held records show at once.
    EXPECT_EQ(screen->Charts().Data(IndexMiniCharts::Otc).points.size(), 91u);

    // Hidden, the screen holds nothing and reads nothing.
    screen->SetVisible(false);
    Frames(1);
    EXPECT_EQ(TukExponentStompClient::HolderCount(GetString(3003)), 0);
    EXPECT_EQ(DravelFutureStomp::HolderCount(GetString(3012)), 0);
}

TEST_F(MarketJujia, TheScreenOwnsItsInductionPages)
{
    MarketJujiaUI* screen = OpenScreen();
    WaitCooldown();
    Key(kDown);
    CustomUI* tse = screen->GetInductionScreen("Y9999");
    CustomUI* otc = screen->GetInductionScreen("OTC99");
    ASSERT_TRUE(tse->IsOpened() && otc->IsOpened());
    screen->Close();
    EXPECT_TRUE(tse->IsClosing());
    EXPECT_TRUE(otc->IsClosing());
    Frames(1);
    EXPECT_EQ(Find<MarketInductionUI>(), nullptr) << "the pages went with the screen";
}

TEST_F(MarketJujia, AFrameOfTheChartsWithData)
{
    PutIndices();
    MarketJujiaUI* screen = OpenScreen();
    (void)screen;
    Frames(2);
    Save("market_jujia");
}

// The shown induction page of the exchange index with half a year of day bars, the screen in the
// market page's place of the smallest and the largest window: its month labels stand apart under
// the price chart, clear of the switches' captions under them.
TEST_F(MarketJujia, TheIndexPagesMonthLabelsStayClearOfItsSwitchesAtBothWindowSizes)
{
    for (const auto& [width, height] : { std::pair { 1280, 720 }, std::pair { 2560, 1440 } }) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Host(width, height);
        hub().isTradingDay.Set(true);
        hub().marketDataToken.Set("token");
        hub().ostrelToken.Set("ostrel-token");
        for (int i = 0; i < kChartPaletteSize; ++i)
            ChartPalette[static_cast<std::size_t>(i)] = ParseColorText(GetString(7001 + i));
        PutIndices();
        auto* screen = new MarketJujiaUI();
        ASSERT_TRUE(screen->Open(false));
        ShowAtPagePlace(*screen, width, height);
        Frames(2);
        ASSERT_EQ(screen->GetShownInduction(), "Y9999");
        auto& candles = hub().marketKLineLists[0];
        candles.Clear();
        candles.key = "Y9999";
        for (int i = 0; i < 130; ++i) {
            auto* bar = new GameCenter::MarketChartData();
            char date[16];
            std::snprintf(date, sizeof date, "2024%02d%02d", 8 + i / 22, 1 + i % 22);
            bar->date = date;
            bar->close = 20000.0f + 300.0f * std::sin(static_cast<float>(i) / 7.0f);
            bar->open = bar->close - 40.0f;
            bar->high = bar->close + 80.0f;
            bar->low = bar->open - 60.0f;
            bar->volume = 5000000 + i;
            bar->amount = 312000.0 + i;
            candles.PushBack(bar);
        }
        hub().ostrelHighLowList.key = "Y9999";
        Post(EventOstrelHighLowReady, 0, 0);
        Frames(3);
        const screencheck::Record record = screentest::CheckedFrame(*context, UserFolder() + "check.txt", [&] { Frames(1); });
        Save("market_jujia_induction_" + std::to_string(width));
        int months = 0;
        for (const screencheck::Drawing& drawing : record.drawings)
            months += drawing.isText && drawing.owner == "DateLabel" && record.ClassOf(drawing.screen) == "MarketInductionUI" ? 1 : 0;
        EXPECT_GE(months, 3) << "the months under the chart";
        EXPECT_EQ(screentest::FindingsOf(record, "MarketInductionUI"), "");
    }
    ChartPalette.fill(ColorF { 0, 0, 0, 1 });
}

// 08:40 on a trading day, before the open: the indices hold their previous close and no minute yet,
// the index future no trade. In the market page's place of the smallest and the largest window the
// index charts label their axes around the previous close, a percent each way, the middle on it; no
// chart reads 0 (or one price) on every line.
TEST_F(MarketJujia, BeforeTheOpenTheIndexChartsLabelTheirAxesAroundThePreviousClose)
{
    for (const auto& [width, height] : { std::pair { 1280, 720 }, std::pair { 2560, 1440 } }) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Host(width, height);
        hub().isTradingDay.Set(true);
        TaiwanClock::Freeze(stream_test::TradingMorningUtc - 110 * 60);
        for (const auto& [destination, close] : { std::pair { GetString(3003), 20367.15 }, std::pair { GetString(3006), 251.32 } }) {
            auto record = std::make_unique<SubscribedExponent>();
            char data[128];
            std::snprintf(data, sizeof data, "%.2f,0,0,0,20250312084000,%.2f", close, close);
            record->data = data;
            record->previousClose = std::to_string(close);
            TukExponentStompClient::Instance().AddSubscription(destination, std::move(record));
        }
        auto* screen = new MarketJujiaUI();
        ASSERT_TRUE(screen->Open(false));
        ShowAtPagePlace(*screen, width, height);
        Frames(2);
        IndexMiniCharts& charts = screen->Charts();
        const struct {
            IndexMiniCharts::Chart chart;
            double close;
            const char* middle;
        } cases[] = { { IndexMiniCharts::Tse, 20367.15, "20367.15" }, { IndexMiniCharts::Otc, 251.32, "251.32" } };
        for (const auto& c : cases) {
            const MiniChartData& chart = charts.Data(c.chart);
            EXPECT_TRUE(chart.points.empty());
            ASSERT_EQ(chart.labels.size(), 5u) << "chart " << c.chart;
            EXPECT_EQ(chart.labels[2].text, c.middle);
            EXPECT_NEAR(std::stod(chart.labels[0].text), c.close * 1.01, 0.02);
            EXPECT_NEAR(std::stod(chart.labels[4].text), c.close * 0.99, 0.02);
            for (std::size_t i = 1; i < chart.labels.size(); ++i)
                EXPECT_LT(std::stod(chart.labels[i].text), std::stod(chart.labels[i - 1].text)) << "chart " << c.chart << " line " << i;
        }
        EXPECT_TRUE(charts.Data(IndexMiniCharts::Txf).labels.empty()) << "the future has no trade and no range yet";
        const screencheck::Record record = screentest::CheckedFrame(*context, UserFolder() + "check.txt", [&] { Frames(1); });
        Save("market_jujia_before_open_" + std::to_string(width));
        std::vector<std::string> drawn;
        for (const screencheck::Drawing& drawing : record.drawings) {
            if (drawing.isText && drawing.owner == "TwseLabel" && record.ClassOf(drawing.screen) == "MarketJujiaUI")
                drawn.push_back(drawing.text);
        }
        EXPECT_EQ(drawn.size(), 10u) << "five labels on each index chart, none on the future's";
        for (const std::string& text : drawn)
            EXPECT_TRUE(text != "0" && text != "0.00") << text;
        EXPECT_EQ(screentest::FindingsOf(record, "MarketJujiaUI"), "");
        screen->Close();
        Frames(1);
        TukExponentStompClient::Instance().ResetSubscriptions();
    }
}

TEST_F(MarketJujia, DetachedTheScreenFillsItsWindow)
{
    Host(1280, 720);
    PutIndices();
    auto* screen = new MarketJujiaIndependentUI();
    ASSERT_TRUE(screen->Open(true));
    Frames(2);
    VC_Control* background = ControlOf(*screen, "BgPanel");
    EXPECT_EQ(background->GetLeft(), 0);
    EXPECT_EQ(background->GetTop(), 0);
    EXPECT_EQ(background->GetWidth(), 1280);
    EXPECT_EQ(background->GetHeight(), 720);
    EXPECT_FALSE(screen->IsEmbedded());
    VC_Control* base = ControlOf(*screen, "BgBasePanel");
    EXPECT_EQ(base->GetTop() + base->GetHeight(), 720) << "the bands reach the window's bottom";
    EXPECT_EQ(screen->GetShownInduction(), "Y9999");
    Save("market_jujia_detached");
}

// The index future's chart on the two pages that show it, its streams on the scripted broker (which
// greets each subscription with a body that holds no figure, and sends nothing more): the line is
// drawn from the bars' messages, the scale from the quote, whichever of the two comes first.
class IndexFutureChart : public ScreenOnTheScriptedBroker<ScreenFixture> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server);
        ScreenFixture::SetUp();
        TaiwanClock::Freeze(stream_test::TradingMorningUtc);
        UseBroker("normal", "txf-chart", { "stream.tuk.url", "stream.taifex.url", "stream.brixwold.url", "stream.tav.url" });
        DravelFutureStomp::CreatePool();
        Host(1920, 1024);
        hub().isTradingDay.Set(true);
        hub().marketDataToken.Set("token");
        profile->Tuk2TokenUpdateTime = TaiwanNowText();
    }
    void TearDown() override
    {
        Release();
        DravelFutureStomp::DestroyPool();
        TukExponentStompClient::DisconnectInstance(false);
        SubscriptionHub::Instance().Clear();
        TaiwanClock::UseSystemClock();
        ScreenFixture::TearDown();
        LeaveBroker();
    }
    bool FramesUntil(const std::function<bool()>& done)
    {
        return ScreenOnTheScriptedBroker::FramesUntil([] { DravelFutureStomp::TickPool(0.06f); }, done, 90);
    }
    static FutureKBar Bar(const char* hhmm, double close)
    {
        FutureKBar bar;
        bar.date = "20250312";
        bar.hhmm = hhmm;
        bar.close = close;
        return bar;
    }
    static std::vector<std::string> Labels(const MiniChartData& chart)
    {
        std::vector<std::string> texts;
        for (const AxisLabel& label : chart.labels)
            texts.push_back(label.text);
        return texts;
    }
};

TEST_F(IndexFutureChart, TheLineComesFromItsBarsAndTheScaleFromTheQuoteWhicheverComesFirst)
{
    const struct {
        const char* page;
        std::function<IndexMiniCharts&(CustomUI*&)> open;
    } pages[] = {
        { "market overview", [](CustomUI*& page) -> IndexMiniCharts& {
             auto* overview = new MarketUI();
             page = overview;
             return overview->Charts();
         } },
        { "index mini charts", [](CustomUI*& page) -> IndexMiniCharts& {
             auto* charts = new MarketJujiaUI();
             page = charts;
             return charts->Charts();
         } },
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.page);
        CustomUI* page = nullptr;
        IndexMiniCharts& charts = p.open(page);
        ASSERT_TRUE(page->Open(false));
        page->SetSize(1920, 840);
        page->MoveTo(0, 184);
        page->SetVisible(true);
        // Both streams subscribed, and their greetings routed to their records.
        ASSERT_TRUE(FramesUntil([&] {
            return !charts.TxfQuoteId().empty() && !charts.TxfKBarId().empty()
                && DravelFutureStomp::FindSubscription(charts.TxfQuoteDestination())
                && DravelFutureStomp::FindSubscription(charts.TxfKBarDestination());
        }));
        SubscribedFuture* bars = DravelFutureStomp::FindSubscription(charts.TxfKBarDestination());
        SubscribedFuture* quote = DravelFutureStomp::FindSubscription(charts.TxfQuoteDestination());
        const MiniChartData& chart = charts.Data(IndexMiniCharts::Txf);

        // The bars first: a line, and no scale before a quote brings the reference.
        bars->kbarRows = { Bar("0845", 22010), Bar("0846", 22030) };
        Post(EventFuture3012Ready, 0, 0, charts.TxfKBarId());
        Frames(1);
        EXPECT_EQ(chart.points.size(), 2u);
        EXPECT_TRUE(chart.labels.empty());

        // Then the quote: the line stands on its scale, a percent around the reference.
        quote->bullBearRefPx = "24200,19800,22000";
        quote->dayHighLow = "22050,21990";
        quote->match = "22030,3,52000,0,20250312103000,22030,22030";
        Post(EventFutureMessageReady, 0, 0, charts.TxfQuoteId());
        Frames(1);
        EXPECT_EQ(Labels(chart), (std::vector<std::string> { "22220.00", "22110.00", "22000.00", "21890.00", "21780.00" }));
        EXPECT_EQ(chart.points.size(), 2u);

        // A new high past the percent widens the scale on the quote; the line is what the bars'
        // messages drew, a bar that has not had its message yet not on it.
        quote->dayHighLow = "22300,21990";
        bars->kbarRows.push_back(Bar("0847", 22300));
        Post(EventFutureMessageReady, 0, 0, charts.TxfQuoteId());
        Frames(1);
        ASSERT_EQ(chart.labels.size(), 5u);
        EXPECT_EQ(chart.labels[0].text, "22440.00");
        EXPECT_EQ(chart.labels[4].text, "21560.00");
        EXPECT_EQ(chart.points.size(), 2u);
        Post(EventFuture3012Ready, 0, 0, charts.TxfKBarId());
        Frames(1);
        EXPECT_EQ(chart.points.size(), 3u);
        EXPECT_EQ(chart.labels[0].text, "22440.00");

        page->Close();
        Frames(2);
        DravelFutureStomp::ResetPool();
    }
}

} // namespace
