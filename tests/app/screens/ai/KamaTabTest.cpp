// The KAMA tab on the headless host beside a stand-in page frame: its points from the frame's minute
// bars, the stream bodies it keeps (the KAMA body only for its own stock), its status captions, and
// what it draws: the KAMA band split at zero and the day's candle in the ring.
#include "tests/app/screens/ScreenFixture.h"
#include "tests/support/RecordingChartPainter.h"

#include "Plinth/html/HtmlDocument.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_Label.h"
#include "screens/ai/AnalyseBrixKamaUI.h"
#include "shell/SessionPoll.h"
#include "shell/ShellEvents.h"
#include "stream/BrixwoldStomp.h"
#include "ui/MarketColours.h"
#include "ui/ScreenEvents.h"
#include "ui/StockPageHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>

namespace {

class StandInFrame : public StockPageHost {
public:
    const std::string& GetCurrentSymbol() const override { return symbol; }
    StockInfo* GetOpenedStock() const override { return nullptr; }
    void ConsumeRealtimeItems() override { }
    std::string symbol { "2330" };
};

class KamaTab : public ScreenFixture {
public:
    using ScreenFixture::Post;

protected:
    void TearDown() override
    {
        tab = nullptr;
        BrixwoldStomp::ClearLatestMessages();
        ScreenFixture::TearDown();
    }
    AnalyseBrixKamaUI& Open(int minutes = 20)
    {
        for (int i = 0; i < minutes; ++i) {
            MinuteBar bar;
            const int minute = i + 1;
            char time[32];
            std::snprintf(time, sizeof time, "2025/03/12 %02d:%02d", 9 + minute / 60, minute % 60);
            bar.time = time;
            bar.seconds = minute * 60;
            bar.open = 100;
            bar.close = 100.5f + static_cast<float>(i % 3);
            bar.high = 103;
            bar.low = 99;
            bar.volume = 5 + i;
            frame.minuteBars.push_back(bar);
        }
        tab = new AnalyseBrixKamaUI(frame);
        EXPECT_TRUE(tab->Open(true));
        tab->SetPainter(&painter);
        Frames(2);
        return *tab;
    }
    void ReceiveKama(const std::string& symbol, const std::string& body)
    {
        BrixwoldStomp::StoreLatestMessage("sub-5", "/topic/kamaHistory." + symbol, body);
        tab->ApplyKamaBody();
    }
    std::string Caption(const std::string& name) { return ControlOf<VC_Label>(*tab, name)->GetCaption(); }

public:
    StandInFrame frame;

protected:
    AnalyseBrixKamaUI* tab { nullptr };
    RecordingChartPainter painter;
};

constexpr const char* kTwoKamas = R"({"kamas":[{"time":"202503120905","kama":"2","scoringTable":"60"},)"
                                  R"({"time":"202503120906","kama":"-2","scoringTable":"40"}]})";

TEST_F(KamaTab, TheShowBuildsThePointsAndNamesTheStocksDestinations)
{
    AnalyseBrixKamaUI& page = Open();
    EXPECT_EQ(page.Series().Points().size(), 20u);
    EXPECT_FALSE(page.IsNoData());
    EXPECT_EQ(page.GetKamaDestination(), "/topic/kamaHistory.2330");
    EXPECT_EQ(page.GetTitleDestination(), "/topic/kamaTitle.2330");
    EXPECT_EQ(page.GetScoreDestination(), "/topic/scoringTable.2330");
    EXPECT_EQ(Caption("NoDataLabel1"), GetString(87));
    // No minute bars come: the two chart captions say so and nothing is rebuilt.
    Post(EventMinuteBarsRebuilt, 0, 0);
    Frames(1);
    EXPECT_EQ(Caption("NoDataLabel1"), GetString(88));
    EXPECT_EQ(Caption("NoDataLabel3"), GetString(88));
    EXPECT_EQ(page.Series().Points().size(), 20u);
}

TEST_F(KamaTab, TheKamaBodyIsKeptOnlyForTheStockItCameWith)
{
    AnalyseBrixKamaUI& page = Open();
    ReceiveKama("2330", kTwoKamas);
    EXPECT_EQ(page.Series().Points()[4].kamaText, "2");
    // Shown again for the same stock: the values are there before any message.
    page.SetVisible(false);
    page.SetVisible(true);
    Frames(1);
    EXPECT_EQ(page.Series().Points()[4].kamaText, "2");
    // The frame moved on while the tab was hidden: the old stock's values never reach the new one.
    page.SetVisible(false);
    frame.symbol = "2317";
    page.SetVisible(true);
    Frames(1);
    EXPECT_TRUE(page.GetKamaBody().empty());
    EXPECT_EQ(page.GetKamaDestination(), "/topic/kamaHistory.2317");
    EXPECT_TRUE(page.Series().Points()[4].kamaText.empty());
}

TEST_F(KamaTab, AnotherStockEmptiesTheSeriesAndTheBodies)
{
    AnalyseBrixKamaUI& page = Open();
    ReceiveKama("2330", kTwoKamas);
    page.SetScore(90);
    frame.symbol.clear();
    Post(EventStockOpened);
    Frames(1);
    EXPECT_TRUE(page.Series().Empty());
    EXPECT_TRUE(page.GetKamaBody().empty());
    EXPECT_EQ(page.GetScoreCells()[0], 0);
    EXPECT_TRUE(page.IsNoData());
    EXPECT_EQ(Caption("NoDataLabel4"), GetString(88));
}

// The daily reset with no stock open (a list page whose list came empty): nothing is on its way, and
// the tab says so as one shown then does, never that the stock's data is still coming.
TEST_F(KamaTab, TheDailyResetWithNoStockOpenSaysThereIsNoData)
{
    AnalyseBrixKamaUI& page = Open();
    frame.symbol.clear();
    Post(EventStockOpened);
    Frames(1);
    Post(EventDailyReset);
    Frames(1);
    EXPECT_TRUE(page.IsNoData());
    for (const char* label : { "NoDataLabel1", "NoDataLabel2", "NoDataLabel3" })
        EXPECT_EQ(Caption(label), GetString(88)) << label;
}

TEST_F(KamaTab, TheMinuteOfAStockOrADayGoneLeavesTheInformationLineAndTheBandHeaders)
{
    struct Case {
        const char* what;
        void (*move)(KamaTab&, AnalyseBrixKamaUI&);
    } cases[] = {
        { "another stock opened, its minutes not come (or refused)",
            [](KamaTab& t, AnalyseBrixKamaUI&) {
                t.frame.symbol = "2317";
                t.Post(EventStockOpened);
            } },
        { "the tab shown again after the frame opened another stock without minutes",
            [](KamaTab& t, AnalyseBrixKamaUI& page) {
                page.SetVisible(false);
                t.frame.symbol = "2317";
                page.SetVisible(true);
            } },
        { "the daily reset, before the day's first minute", [](KamaTab& t, AnalyseBrixKamaUI&) { t.Post(EventDailyReset); } },
    };
    AnalyseBrixKamaUI& page = Open();
    const std::vector<MinuteBar> bars = frame.minuteBars;
    const auto items = [](HtmlDocument* document) { return document ? document->CollectItems().size() : 0u; };
    auto* description = ControlOf<VC_HTMLViewer>(page, "Description");
    ASSERT_NE(description, nullptr);
    for (const Case& c : cases) {
        frame.symbol = "2330";
        frame.minuteBars = bars;
        Post(EventStockOpened);
        Post(EventMinuteBarsRebuilt, 0, static_cast<intptr_t>(bars.size()));
        Frames(2);
        ControlOf<VC_Label>(page, "KamaLabel")->SetCaption("2330's title");
        ASSERT_GT(items(description->GetDocument()), 0u) << c.what;
        ASSERT_GT(items(page.HeaderDocument(0)), 0u) << c.what;
        frame.minuteBars.clear();
        c.move(*this, page);
        Frames(2);
        EXPECT_EQ(items(description->GetDocument()), 0u) << c.what << ": the last minute before is still described";
        for (int band = 0; band < 3; ++band)
            EXPECT_EQ(items(page.HeaderDocument(band)), 0u) << c.what << ", band " << band;
        if (frame.symbol != "2330")
            EXPECT_EQ(Caption("KamaLabel"), "") << c.what;
    }
}

// Kept through the daily reset, shown or hidden, the tab puts none of the day before's KAMA values
// on the new day's minutes (the body counts minutes from its own 09:00, so every one of them
// matched) and shows none of its title or score, as a tab opened then shows none until the topics
// speak again.
TEST_F(KamaTab, KeptThroughTheDailyResetTheTabShowsNothingOfTheDayBeforesTopics)
{
    for (const bool hidden : { false, true }) {
        SCOPED_TRACE(hidden ? "hidden through the reset" : "shown through the reset");
        frame.minuteBars.clear();
        AnalyseBrixKamaUI& page = Open();
        ReceiveKama("2330", kTwoKamas);
        page.SetScore(90);
        ControlOf<VC_Label>(page, "KamaLabel")->SetCaption("2330's title");
        ASSERT_EQ(page.Series().Points()[4].kamaText, "2");
        ASSERT_NE(page.GetScoreCells()[0], 0);

        std::vector<MinuteBar> today = frame.minuteBars;
        for (MinuteBar& bar : today)
            bar.time.replace(0, 10, "2025/03/13");
        if (hidden)
            page.SetVisible(false);
        // The reset as the program runs it: the topics' held messages go, the polls are armed again.
        BrixwoldStomp::ClearLatestMessages();
        RearmAllSessionPolls();
        Post(EventDailyReset);
        Frames(1);
        frame.minuteBars = today;
        if (hidden)
            page.SetVisible(true);
        else
            Post(EventMinuteBarsRebuilt, 0, static_cast<intptr_t>(today.size()));
        Frames(2);
        ASSERT_EQ(page.Series().Points().size(), today.size());
        for (const KamaPoint& point : page.Series().Points())
            EXPECT_TRUE(point.kamaText.empty()) << point.timeText << " has the day before's KAMA " << point.kamaText;
        EXPECT_EQ(page.GetScoreCells()[0], 0) << "the day before's score";
        EXPECT_EQ(Caption("KamaLabel"), "") << "the day before's title";
        tab->Close();
        Frames(1);
    }
}

TEST_F(KamaTab, TheKamaBandSplitsASegmentCrossingZeroIntoRedAndGreen)
{
    AnalyseBrixKamaUI& page = Open();
    ReceiveKama("2330", kTwoKamas);
    painter.Clear();
    page.DrawBigPanel(ControlOf(page, "BigPanel"));
    const RecordingChartPainter::DrawnVertices* lines = nullptr;
    const RecordingChartPainter::DrawnVertices* strip = nullptr;
    for (const auto& drawn : painter.vertices) {
        if (drawn.mode == 1)
            lines = &drawn;
        if (drawn.mode == 5)
            strip = &drawn;
    }
    ASSERT_NE(strip, nullptr);
    // The line starts at the first minute with a KAMA (the minutes before it have none: no line
    // from the band's edge for them), from the 2 to the -2, cut at zero.
    ASSERT_NE(lines, nullptr);
    ASSERT_EQ(lines->vertices.size(), 4u);
    const auto red = [](const ColorVertex& v) { return v.r == 225 && v.g == 59; };
    const auto green = [](const ColorVertex& v) { return v.r == 49 && v.g == 169; };
    VC_Control* band = ControlOf(page, "BigPanel");
    const float firstKama = static_cast<float>(band->GetLeft()) + std::floor(4.5f * page.Series().pointStep);
    EXPECT_FLOAT_EQ(lines->vertices[0].x, firstKama) << "the line starts at 09:05's KAMA";
    EXPECT_TRUE(red(lines->vertices[0]) && red(lines->vertices[1]));
    EXPECT_TRUE(green(lines->vertices[2]) && green(lines->vertices[3]));
    EXPECT_FLOAT_EQ(lines->vertices[1].y, lines->vertices[2].y);
    EXPECT_FLOAT_EQ(lines->vertices[1].y, strip->vertices.empty() ? 0 : strip->vertices[1].y) << "the cut lies on the zero line";
    EXPECT_NEAR(lines->vertices[1].x, (lines->vertices[0].x + lines->vertices[3].x) / 2, 1);
    // The strip runs on through the cut: the 2 and its foot, the cut twice, the -2 and its foot.
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(strip->vertices.size(), 6u);
    EXPECT_EQ(strip->vertices[0].a, 127) << "full depth at the band's edge";
    EXPECT_EQ(strip->vertices[2].a, 0);
    EXPECT_TRUE(red(strip->vertices[2]) && green(strip->vertices[3]));
    EXPECT_GE(strip->vertices[4].a, 126) << "near full depth at the band's bottom";
}

TEST_F(KamaTab, TheKamaBandCaptionsItsAxisOnlyWithAValueInView)
{
    AnalyseBrixKamaUI& page = Open();
    const auto captions = [&] {
        painter.Clear();
        page.DrawBigPanel(ControlOf(page, "BigPanel"));
        std::vector<std::string> shown;
        for (const auto* stamp : painter.StampsOf(ControlOf(page, "NumLabel")))
            shown.push_back(stamp->caption);
        return shown;
    };
    // The minutes are there, their KAMA not yet (or its stream refused): no search's start value
    // stands on the band as its axis.
    std::vector<std::string> shown = captions();
    ASSERT_FALSE(shown.empty());
    for (const std::string& caption : shown) {
        EXPECT_EQ(caption.find("999"), std::string::npos) << caption;
        EXPECT_NE(caption, "0.00");
    }
    ReceiveKama("2330", kTwoKamas);
    shown = captions();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "2.00"), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "-2.00"), shown.end());
}

TEST_F(KamaTab, TheTimeLabelsStayOverTheChartAtBothEnds)
{
    // Up to 10:30: the last minute's mark stands at the chart's right end.
    AnalyseBrixKamaUI& page = Open(90);
    VC_Control* panel = ControlOf(page, "RealTimePanel");
    VC_Control* dateLabel = ControlOf(page, "DateLabel");
    ASSERT_TRUE(panel && dateLabel);
    painter.Clear();
    page.DrawCandleChart(panel);
    const auto stamps = painter.StampsOf(dateLabel);
    ASSERT_FALSE(stamps.empty());
    bool lastMark = false;
    for (const auto* stamp : stamps) {
        EXPECT_GE(stamp->left, panel->GetLeft()) << stamp->caption;
        EXPECT_LE(stamp->left + dateLabel->GetWidth(), panel->GetLeft() + panel->GetWidth()) << stamp->caption;
        lastMark = lastMark || stamp->caption == "10:30";
    }
    EXPECT_TRUE(lastMark) << "the mark of the last minute is drawn, inside the chart";
}

TEST_F(KamaTab, ADayAtOnePriceDrawsTheRingsCandleAsAFlatLineThroughTheMiddle)
{
    frame.dayHigh = frame.dayLow = frame.lastPrice = frame.matchValue = 100;
    frame.sellPercent = 37.9f;
    AnalyseBrixKamaUI& page = Open();
    painter.Clear();
    VC_Control* gauge = ControlOf(page, "DonusPanel");
    page.DrawGauge(gauge);
    ASSERT_EQ(painter.fans.size(), 2u);
    EXPECT_TRUE(painter.fills.empty());
    ASSERT_FALSE(painter.lines.empty());
    const auto& line = painter.lines.back();
    const float middle = static_cast<float>(gauge->GetTop()) + static_cast<float>(gauge->GetHeight() / 2) / 2
        + static_cast<float>(gauge->GetHeight() / 2) / 2;
    EXPECT_FLOAT_EQ(line.y1, middle);
    EXPECT_FLOAT_EQ(line.y2, middle);
    EXPECT_EQ(line.colour.r, kEvenColour.r);
}


// Kept over the daily reset, the tab takes the ring, the day's candle and the buy and sell amounts
// from the frame's emptied quote, as a tab shown after the reset does: none of the day gone's.
TEST_F(KamaTab, TheDailyResetLeavesNoRingOrCandleOfTheDayGone)
{
    frame.dayHigh = 103;
    frame.dayLow = 99;
    frame.lastPrice = 102;
    frame.matchValue = 100;
    frame.sellPercent = 20;
    frame.buyAmount = 5.0e8;
    AnalyseBrixKamaUI& page = Open();
    VC_Control* gauge = ControlOf(page, "DonusPanel");
    const auto drawn = [&] {
        painter.Clear();
        page.DrawGauge(gauge);
        EXPECT_EQ(painter.fans.size(), 2u);
        return std::tuple { painter.fills.size() + painter.lines.size(), painter.fans.empty() ? std::vector<float> {} : painter.fans[0].fan,
            Caption("BullLabel") };
    };
    const auto [candleBefore, ringBefore, bullBefore] = drawn();
    ASSERT_GT(candleBefore, 0u);
    // The frame's own reset empties its quote.
    frame.dayHigh = frame.dayLow = frame.lastPrice = frame.matchValue = 0;
    frame.sellPercent = 50;
    frame.buyAmount = 0;
    Post(EventDailyReset, 0, 0);
    Frames(1);
    const auto [candleKept, ringKept, bullKept] = drawn();
    EXPECT_EQ(candleKept, 0u) << "a candle before the day's first trade";
    EXPECT_NE(ringKept, ringBefore) << "the day gone's buy and sell ring";
    EXPECT_NE(bullKept, bullBefore) << "the day gone's buy amount";
    // A tab shown now draws the same.
    page.SetVisible(false);
    page.SetVisible(true);
    Frames(1);
    const auto [candleFresh, ringFresh, bullFresh] = drawn();
    EXPECT_EQ(candleFresh, candleKept);
    EXPECT_EQ(ringFresh, ringKept);
    EXPECT_EQ(bullFresh, bullKept);
}

} // namespace
