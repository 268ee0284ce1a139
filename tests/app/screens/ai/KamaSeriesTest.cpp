// The KAMA tab's model: points from the minute bars, the stream body matched to them by minute,
// the view, the scales, the cursor, the score cells and the ring's angle, and the point's texts.
#include "tests/app/data/ShippedTablesFixture.h"

#include "screens/ai/KamaPointInfo.h"
#include "screens/ai/KamaSeries.h"

#include <gtest/gtest.h>

namespace {

// At 60 points in view this width gives a step of 10, so the centre of the fifth point lies at x
// 45.
constexpr float kWidth = 600;
constexpr float kHeight = 300;

// Bars of 2025-03-12 from 09:01 on, one a minute, closes rising by 0.5 from 100.
std::vector<MinuteBar> Bars(int count)
{
    std::vector<MinuteBar> bars;
    for (int i = 0; i < count; ++i) {
        MinuteBar bar;
        // Index 0 is 09:01, so a bar's index is its minute after 09:00 less one: 09:30 is index 29
        // and 10:00 is index 59.
        const int minute = i + 1;
        char time[32];
        std::snprintf(time, sizeof time, "2025/03/12 %02d:%02d", 9 + minute / 60, minute % 60);
        bar.time = time;
        bar.rawTime = "202503120" + std::string(time + 11, 2) + std::string(time + 14, 2);
        // Seconds count from 09:00, not from midnight.
        bar.seconds = minute * 60;
        // The open lies 0.25 under the close, so every candle rises. The first bar has open 99.75,
        // close 100, high 100.5 and low 99.25; the scale test relies on the first bar being the
        // lowest and the last the highest.
        bar.open = 100 + 0.5f * static_cast<float>(i) - 0.25f;
        bar.close = 100 + 0.5f * static_cast<float>(i);
        bar.high = bar.close + 0.5f;
        bar.low = bar.open - 0.5f;
        bar.volume = 10 + i;
        bars.push_back(bar);
    }
    return bars;
}

TEST(KamaSeries, TheBodyGivesEachMatchingMinuteItsKamaAndScore)
{
    // The first entry's day decides for the whole body: in the third case the 09:31 of the next
    // day must not land on index 30. Unreadable bodies and too short times leave the points
    // without values instead of failing.
    struct Case {
        const char* what;
        std::string body;
        int index; // of the point that takes the entry, -1 none
    } cases[] = {
        { "09:30 is 1800 s", R"({"kamas":[{"time":"202503120930","kama":"1.25","scoringTable":"84"}]})", 29 },
        { "a bare array", R"([{"time":"202503120902","kama":"-0.5","scoringTable":"40"}])", 1 },
        { "another day than the first entry's", R"({"kamas":[{"time":"202503120930","kama":"1","scoringTable":"1"},{"time":"202503130931","kama":"1","scoringTable":"1"}]})", 29 },
        { "a body of the day before", R"({"kamas":[{"time":"202503110930","kama":"1","scoringTable":"1"}]})", -1 },
        { "a short time is skipped", R"({"kamas":[{"time":"20250312","kama":"1","scoringTable":"1"}]})", -1 },
        { "not JSON", "kamas", -1 },
    };
    for (const Case& c : cases) {
        KamaSeries series;
        series.Rebuild(Bars(40), c.body, kWidth, kHeight);
        // Stays -1 when no point took a value, holds the index when exactly one did, and turns to
        // -2 at a second one, so a body that fills too many points fails as well.
        int taken = -1;
        for (std::size_t i = 0; i < series.Points().size(); ++i) {
            if (!series.Points()[i].kamaText.empty())
                taken = taken == -1 ? static_cast<int>(i) : -2;
        }
        EXPECT_EQ(taken, c.index) << c.what;
    }
    KamaSeries series;
    series.Rebuild(Bars(40), R"({"kamas":[{"time":"202503120930","kama":"1.25","scoringTable":"84"}]})", kWidth, kHeight);
    const KamaPoint& p = series.Points()[29];
    EXPECT_EQ(p.seconds, 1800);
    EXPECT_FLOAT_EQ(p.kama, 1.25f);
    EXPECT_EQ(p.score, 84);
    // The half hour carries a caption on the time axis, while the minute before it has an empty
    // one.
    EXPECT_EQ(p.axisText, "09:30");
    EXPECT_EQ(series.Points()[28].axisText, "");
    EXPECT_EQ(series.Points()[2].cumulativeVolume, 10 + 11 + 12);
}

TEST(KamaSeries, TheViewShowsTheLatestPointsAndTheWheelKeepsItsRightEdge)
{
    KamaSeries series;
    series.Rebuild(Bars(100), {}, kWidth, kHeight);
    // A fresh view shows 60 points. The scroll range is the rest, 100 - 60 = 40, and the position
    // starts at its end so that the latest minutes are in view.
    EXPECT_EQ(series.visibleCount, 60);
    EXPECT_EQ(series.maximum, 40);
    EXPECT_EQ(series.position, 40);
    EXPECT_FLOAT_EQ(series.pointStep, kWidth / 60);
    // 1.2 steps: 58 points, the last one still the series' last.
    series.Wheel(1.2f, kWidth, kHeight);
    EXPECT_EQ(series.visibleCount, 58);
    // With 58 points in view the position has to move from 40 to 42 to keep the right edge at 100.
    EXPECT_EQ(series.position + series.visibleCount, 100);
    EXPECT_TRUE(series.userScrolled);
    // Never fewer than 10, never more than the series.
    series.Wheel(500, kWidth, kHeight);
    EXPECT_EQ(series.visibleCount, 10);
    series.Wheel(-500, kWidth, kHeight);
    EXPECT_EQ(series.visibleCount, 100);
    // With all 100 points in view there is nothing left to scroll.
    EXPECT_EQ(series.position, 0);
}

TEST(KamaSeries, AShortSeriesShowsAllItsPointsAndWidensAsMinutesCome)
{
    KamaSeries series;
    series.Rebuild(Bars(6), {}, kWidth, kHeight);
    EXPECT_EQ(series.visibleCount, 6);
    EXPECT_EQ(series.maximum, 0);
    // Six points are fewer than the wheel's minimum of ten, so the count stays at what the series
    // has.
    series.Wheel(1, kWidth, kHeight);
    EXPECT_EQ(series.visibleCount, 6);
    EXPECT_EQ(series.maximum, 0);
    // The wheel asked for at least ten: the view widens to ten as the minutes come, then stays.
    series.Rebuild(Bars(30), {}, kWidth, kHeight);
    EXPECT_EQ(series.visibleCount, 10);
    // Resetting drops the count the wheel asked for. The view then grows with the series again,
    // and 30 points, being under the usual 60, all show.
    series.ResetView();
    series.Rebuild(Bars(6), {}, kWidth, kHeight);
    series.Rebuild(Bars(30), {}, kWidth, kHeight);
    EXPECT_EQ(series.visibleCount, 30);
}

TEST(KamaSeries, ScalesCoverThePointsInViewAndAFlatRangeDividesByNothing)
{
    KamaSeries series;
    std::vector<MinuteBar> bars = Bars(20);
    // The KAMA axis is symmetric about zero and reaches to the larger magnitude: -3 and 2 give 3
    // and -3, not 2 and -3.
    series.Rebuild(bars, R"({"kamas":[{"time":"202503120905","kama":"-3","scoringTable":"50"},{"time":"202503120906","kama":"2","scoringTable":"60"}]})",
        kWidth, kHeight);
    // Among 20 bars the last high is 110 and the first low 99.25, the extremes of the series.
    EXPECT_GE(series.axisTop, bars.back().high);
    EXPECT_LE(series.axisBottom, bars.front().low);
    ASSERT_EQ(series.priceLabels.size(), 6u);
    EXPECT_EQ(series.priceLabels[0].position, 0);
    // The tolerance of one pixel leaves room for rounding label positions to whole pixels.
    EXPECT_NEAR(series.priceLabels[5].position, kHeight, 1);
    EXPECT_EQ(series.volumeAxisMax, 30) << "29 raised to a multiple of 10";
    EXPECT_FLOAT_EQ(series.kamaAxisTop, 3);
    EXPECT_FLOAT_EQ(series.kamaAxisBottom, -3);
    EXPECT_FLOAT_EQ(series.scoreAxisTop, 100);

    // Every price the same: labels spread evenly, the cursor line in the middle.
    for (MinuteBar& bar : bars)
        bar.open = bar.close = bar.high = bar.low = 50;
    series.Rebuild(bars, {}, kWidth, kHeight);
    for (const AxisLabel& label : series.priceLabels)
        EXPECT_GE(label.position, 0);
    // With every price at 50 the range is zero, yet the cursor line must still land inside the
    // panel's height.
    series.DoubleClick(5, 5, kHeight);
    EXPECT_TRUE(series.cursorLocked);
    EXPECT_GE(series.cursorLineY, 0);
    EXPECT_LE(series.cursorLineY, static_cast<int>(kHeight));

    // No minutes yet (before the open): the grid without figures, never 0 on every line.
    series.Rebuild({}, {}, kWidth, kHeight);
    ASSERT_EQ(series.priceLabels.size(), 11u);
    for (const AxisLabel& label : series.priceLabels)
        EXPECT_EQ(label.text, "");
    EXPECT_NEAR(series.priceLabels[10].position, kHeight, 1);
    EXPECT_EQ(series.volumeAxisMax, 0);
}

TEST(KamaSeries, ADoubleClickLocksTheCursorOnThePointUnderItAndASecondReleasesIt)
{
    KamaSeries series;
    series.Rebuild(Bars(100), {}, kWidth, kHeight);
    // The fifth point in view is centred at 4.5 steps.
    const int x = static_cast<int>(4.5f * series.pointStep);
    series.DoubleClick(x, 10, kHeight);
    EXPECT_TRUE(series.cursorLocked);
    EXPECT_EQ(series.cursorIndex, 4);
    // cursorIndex counts from the left of the view and pendingInfoPoint from the start of the
    // series: x 45 at a step of 10 is index 4, and the view's position of 40 makes it point 44.
    EXPECT_EQ(series.pendingInfoPoint, 44);
    EXPECT_EQ(series.cursorLineX, static_cast<int>(4.5f * series.pointStep));
    series.PointerMoved(static_cast<int>(9.5f * series.pointStep), 10, kHeight);
    EXPECT_EQ(series.cursorIndex, 9);
    // The releasing double click need not hit the locked point; here it falls at the far left
    // while the cursor is on index 9.
    series.DoubleClick(0, 0, kHeight);
    EXPECT_FALSE(series.cursorLocked);
    series.PointerMoved(x, 10, kHeight);
    EXPECT_EQ(series.cursorIndex, 9) << "an unlocked cursor does not follow";
}

TEST(KamaSeries, TheScoreLightsACellPerFivePointsAndTheStarsFromSeventeen)
{
    // The stars are compared exactly, so the expected values are float thirds widened to double. A
    // third computed as a double would differ in its last digits.
    const double third = static_cast<double>(1.0f / 3.0f);
    const double twoThirds = static_cast<double>(2.0f / 3.0f);
    // Cells are whole fives: 84 lights 16 and 85 lights 17. The first star goes to two thirds at
    // 85 and one third at 90, and the second does the same at 95 and 100. A negative score lights
    // nothing.
    struct Case {
        int value;
        int lit;
        double star0, star1;
    } cases[] = { { 84, 16, 0, 0 }, { 85, 17, twoThirds, 0 }, { 90, 18, third, 0 }, { 95, 19, third, twoThirds },
        { 100, 20, third, third }, { 0, 0, 0, 0 }, { -5, 0, 0, 0 } };
    for (const Case& c : cases) {
        std::array<double, 20> cells {};
        std::array<double, 2> stars {};
        KamaSeries::ScoreCells(c.value, cells, stars);
        EXPECT_EQ(std::count(cells.begin(), cells.end(), 0.5), c.lit) << c.value;
        EXPECT_EQ(cells[0] == 0.5, c.lit > 0) << "lit from the first cell";
        EXPECT_EQ(stars[0], c.star0) << c.value;
        EXPECT_EQ(stars[1], c.star1) << c.value;
    }
}

TEST(KamaSeries, TheRingsBuySectorEndsAtTheBuyShareOfACircle)
{
    // The argument is the share left out of the result: 100 - 37.9 = 62.1 percent of 360 is
    // 223.56, cut to 223. A share over 100 gives 0, not a negative angle.
    EXPECT_EQ(KamaSeries::RingDegrees(37.9f), 223);
    EXPECT_EQ(KamaSeries::RingDegrees(0), 360);
    EXPECT_EQ(KamaSeries::RingDegrees(100), 0);
    EXPECT_EQ(KamaSeries::RingDegrees(250), 0);
}

class KamaPointTexts : public ShippedTablesFixture { };

TEST_F(KamaPointTexts, TheSummaryTakesTheCandlesColourAndTheChangeItsSign)
{
    KamaPoint p;
    p.timeText = "2025/03/12 10:30";
    p.open = 100;
    p.close = 101;
    p.high = 102;
    p.low = 99;
    // The point before is a copy with its close set to 100, so a close of 101 is a change of +1.00
    // and +1.00%.
    KamaPoint before = p;
    before.close = 100;
    const std::string up = kamainfo::Summary(p, &before);
    EXPECT_NE(up.find("2025/03/12 10:30"), std::string::npos);
    EXPECT_NE(up.find("#e13b3b\">101.00"), std::string::npos) << up;
    EXPECT_NE(up.find("+1.00(+1.00%)"), std::string::npos) << up;
    // A previous close of 0 cannot be divided by, so the percentage reads 0.00 while the change
    // keeps its plus sign.
    before.close = 0;
    EXPECT_NE(kamainfo::Summary(p, &before).find("(+0.00%)"), std::string::npos) << "no price before: no percentage";
    p.close = 100;
    before.close = 100;
    const std::string even = kamainfo::Summary(p, &before);
    EXPECT_NE(even.find("#ffffff\">0.00(0.00%)</font>"), std::string::npos) << even;
    // Without a point before there is no change to tell, and it must not pass for an even one in
    // white.
    EXPECT_EQ(kamainfo::Summary(p, nullptr).find("<font color=\"#ffffff\">0.00("), std::string::npos);

    // Entry 1 is the score's header and entry 2 the KAMA's, both wrapped in bold tags. With no
    // score text the header is just the two tags.
    const auto headers = kamainfo::BandHeaderLines(p);
    EXPECT_EQ(headers[1], (std::vector<std::string> { "<b>", "</b>" })) << "no score, no score text";
    p.scoreText = "85";
    p.score = 85;
    p.kamaText = "1.5";
    p.kama = 1.5f;
    const auto scored = kamainfo::BandHeaderLines(p);
    EXPECT_EQ(scored[1][1], GetString(274) + "85");
    // The figure is the number with two decimals, not the received text "1.5".
    EXPECT_EQ(scored[2][1], "kama 1.50");
}

} // namespace
