// The intraday charts' arithmetic: minute marks of quotes, limit bands, the automatic range, the
// volume axis, CDP, the minute EMA and the axes.
#include "screens/charts/IntradayValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

TEST(IntradayValues, QuoteMinuteMarks)
{
    struct Case {
        const char* time;
        int32_t mark;
    };
    const Case cases[] = {
        { "2025/03/12 09:05:00", 300 },   // a whole minute stays
        { "2025/03/12 09:05:01", 360 },   // belongs to the next minute
        { "2025/03/12 09:05:59", 360 },
        { "2025/03/12 13:30:00", 16200 },
        { "2025/03/12 09:00:00", 0 },
        { "2025/03/12 08:59:30", -30 },   // before the open: not a later minute than any bar
        { "", -32400 },                   // nothing to read: midnight
        { "2025/03/12", -32400 },
        // Read as the stream writes it or otherwise, a time gives the same mark.
        { "2025/03/12 09:05:01.250", 360 },
        { "2025/03/12 9:05:01", 360 },
        { "2025/03/12 09:05", 300 },
        { "2025-03-12 09:05:01", -32400 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuoteMinuteMark(c.time), c.mark) << c.time;
}

TEST(IntradayValues, SubstituteLimitBand)
{
    struct Case {
        double limitUp, limitDown, high, low;
        double up, down;
    };
    const double reference = 100;
    const double r11 = static_cast<double>(1.1f) * reference;
    const double r09 = static_cast<double>(0.9f) * reference;
    const Case cases[] = {
        { 110, 90, 130, 70, 110, 90 },      // a listed stock keeps its limits
        { 9999, 9999, 105, 97, r11, r09 },  // inside ±10 %: the plain band (single-precision factors)
        { 9990, 0, 112, 99, 120, 80 },      // 12 % up: ±20 %
        { 9999, 0, 115, 99, 120, 80 },
        { 9999, 0, 125, 99, 130, 70 },      // 25 %: ±30 %
        { 9999, 0, 101, 85, 120, 80 },      // 15 % down
        { 9999, 0, 0, 0, r11, r09 },        // extremes not known yet do not widen the band
        { 9999, 0, 105, 0, r11, r09 },
    };
    for (const Case& c : cases) {
        double up = c.limitUp;
        double down = c.limitDown;
        SubstituteLimits(reference, c.high, c.low, up, down);
        EXPECT_NEAR(up, c.up, 1e-9) << c.limitUp << " " << c.high << " " << c.low;
        EXPECT_NEAR(down, c.down, 1e-9) << c.limitUp << " " << c.high << " " << c.low;
    }
    double up = 9999, down = 9999;
    SubstituteLimits(0, 12, 8, up, down);
    EXPECT_EQ(up, 0);
    EXPECT_EQ(down, 0);
}

TEST(IntradayValues, AutomaticRange)
{
    struct Case {
        double reference, high, low, fraction;
    };
    const Case cases[] = {
        { 100, 103.5, 99, 0.04 },  // 3.5 % gives ±4 %
        { 100, 100, 100, 0.01 },   // a flat day ±1 %
        { 100, 112, 95, 0.10 },    // capped at ±10 %
        { 100, 101, 96, 0.05 },    // the fall is the larger move
        { 100, 0, 0, 0.01 },       // no extremes yet
        { 0, 12, 8, 0.01 },        // no reference: no division
    };
    for (const Case& c : cases)
        EXPECT_NEAR(AutomaticRangeFraction(c.reference, c.high, c.low), c.fraction, 1e-12) << c.high << " " << c.low;
}

TEST(IntradayValues, VolumeAxis)
{
    const std::pair<int32_t, int32_t> cases[] = { { 123, 130 }, { 130, 130 }, { 5, 10 }, { 1, 10 }, { 0, 0 }, { -4, 0 },
        { 2147483647, 2147483640 } };
    for (const auto& [largest, axis] : cases)
        EXPECT_EQ(RoundVolumeAxis(largest), axis) << largest;
}

TEST(IntradayValues, CdpLevels)
{
    const CdpLevels levels = ComputeCdpLevels(110, 90, 104);
    EXPECT_FLOAT_EQ(levels.cdp, 102);
    EXPECT_FLOAT_EQ(levels.ah, 122);
    EXPECT_FLOAT_EQ(levels.nh, 114);
    EXPECT_FLOAT_EQ(levels.nl, 94);
    EXPECT_FLOAT_EQ(levels.al, 82);
}

TEST(IntradayValues, DateTexts)
{
    EXPECT_EQ(SlashDate("20250312"), "2025/03/12");
    EXPECT_EQ(SlashDate("2025031"), "2025031");
    EXPECT_EQ(MinuteKeyText("202503120905"), "2025/03/12 09:05");
    EXPECT_EQ(MinuteKeyText("20250312"), "2025/03/12");
    EXPECT_EQ(MinuteKeyText("202503"), "202503");
}

TEST(IntradayValues, MinuteEmaSeedAndSteps)
{
    std::vector<float> closes;
    for (int i = 0; i < 30; ++i)
        closes.push_back(static_cast<float>(10 + i));
    EXPECT_EQ(MinuteEmaAt(closes, 0, 5), 0);
    EXPECT_EQ(MinuteEmaAt(closes, 21, 5), 0);
    // The mean of the first 23 closes, 10 to 32.
    const float seed = MinuteEmaAt(closes, 22, 0);
    EXPECT_FLOAT_EQ(seed, 21);
    // Then previous + (close - previous) / 24.
    EXPECT_FLOAT_EQ(MinuteEmaAt(closes, 23, seed), seed + (33 - seed) * 0.041666668f);
    EXPECT_EQ(MinuteEmaAt(closes, 30, seed), 0);
}

TEST(IntradayValues, MinuteEmaLineStartsTodayFromYesterdaysValue)
{
    std::vector<std::string> keys;
    std::vector<float> closes;
    // 25 five-minute bars of the day before, then three of today.
    for (int i = 0; i < 25; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "20250311%02d%02d", 9 + i * 5 / 60, i * 5 % 60);
        keys.push_back(key);
        closes.push_back(100);
    }
    keys.push_back("202503120905");
    closes.push_back(124);
    keys.push_back("202503120910");
    closes.push_back(100);
    const std::vector<EmaPoint> line = BuildMinuteEmaLine(keys, closes, "2025/03/12");
    ASSERT_EQ(line.size(), 3u);
    EXPECT_EQ(line[0].seconds, 0);
    EXPECT_FLOAT_EQ(line[0].value, 100);   // carried over from before today
    EXPECT_EQ(line[1].seconds, 300);
    EXPECT_FLOAT_EQ(line[1].value, 101);
    EXPECT_EQ(line[2].seconds, 600);
    EXPECT_FLOAT_EQ(line[2].value, 101 - 1 / 24.0f);

    // Fewer than 23 bars before today's first (a stock listed days ago): no point before the seed,
    // no line at a price of 0; the line starts at the first seeded bar of today, whose value is the
    // seed, without a carried start.
    const std::vector<EmaPoint> young = BuildMinuteEmaLine({ "202503110905", "202503120905" }, { 50, 51 }, "2025/03/12");
    EXPECT_TRUE(young.empty());
    std::vector<std::string> youngKeys;
    std::vector<float> youngCloses;
    for (int i = 0; i < 10; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "202503111%d%02d", i / 6 + 0, i % 6 * 10);
        youngKeys.push_back(key);
        youngCloses.push_back(50);
    }
    for (int i = 0; i < 16; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "20250312%02d%02d", 9 + (i + 1) * 5 / 60, (i + 1) * 5 % 60);
        youngKeys.push_back(key);
        youngCloses.push_back(50);
    }
    const std::vector<EmaPoint> seeded = BuildMinuteEmaLine(youngKeys, youngCloses, "2025/03/12");
    // Bars 0-21 have no value; bar 22 is today's 13th (09:05 + 12 x 5 minutes = 10:05).
    ASSERT_EQ(seeded.size(), 4u);
    EXPECT_EQ(seeded.front().seconds, 3900);
    for (const EmaPoint& point : seeded)
        EXPECT_FLOAT_EQ(point.value, 50) << point.seconds;
    EXPECT_TRUE(BuildMinuteEmaLine(keys, closes, "").empty());
}

TEST(IntradayValues, ValueOffsetsAndFlatAxis)
{
    EXPECT_FLOAT_EQ(ValueOffset(110, 110, 90, 200), 0);
    EXPECT_FLOAT_EQ(ValueOffset(90, 110, 90, 200), 200);
    EXPECT_FLOAT_EQ(ValueOffset(100, 110, 90, 200), 100);
    // A flat axis (no reference price yet) puts everything on the middle line, never NaN.
    EXPECT_FLOAT_EQ(ValueOffset(100, 0, 0, 200), 100);
    EXPECT_FLOAT_EQ(ValueOffset(0, 50, 50, 200), 100);
}

TEST(IntradayValues, ValueAxisTexts)
{
    const std::vector<std::string> texts = ValueAxisTexts(110, 100, 95, "%.02f");
    const std::vector<std::string> expected = { "110.00", "108.00", "106.00", "104.00", "102.00", "100.00", "99.00",
        "98.00", "97.00", "96.00", "95.00" };
    EXPECT_EQ(texts, expected);
}

TEST(IntradayValues, AxisStepsWidenToWholeTicksOfTheTopsBand)
{
    struct Case {
        const char* name;
        double centre, high, low;
        double roundedHigh, roundedLow;
    } cases[] = {
        { "0.1 ticks: a step of 0.3156 becomes 0.4", 78.9, 80.478, 77.322, 80.9, 76.9 },
        { "0.5 ticks: 187.7 and 184.8 go", 186.0, 187.86, 184.14, 188.5, 183.5 },
        { "already whole ticks stay", 735.0, 745.0, 725.0, 745.0, 725.0 },
        { "uneven sides widen evenly about the centre", 50.0, 50.3, 49.0, 51.0, 49.0 },
        { "a step below a tick takes one tick", 10.0, 10.02, 9.98, 10.25, 9.75 },
        { "the band of the top: 5 ticks from 1000", 990.0, 1000.5, 979.5, 1015.0, 965.0 },
        { "a flat range stays", 100.0, 100.0, 100.0, 100.0, 100.0 },
        { "no centre stays", 0.0, 1.0, -1.0, 1.0, -1.0 },
    };
    for (const Case& c : cases) {
        double high = c.high, low = c.low;
        RoundAxisStepsToTicks(c.centre, high, low);
        EXPECT_NEAR(high, c.roundedHigh, 1e-4) << c.name;
        EXPECT_NEAR(low, c.roundedLow, 1e-4) << c.name;
    }
}

TEST(IntradayValues, TimeAxisOfBothDays)
{
    // 09:00 to 13:30 on 900 pixels: every hour at 200 pixels and an empty label at 13:30.
    const std::vector<AxisLabel> listed = BuildTimeAxis(900, 16200);
    ASSERT_EQ(listed.size(), 6u);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(listed[k].position, 200 * k);
        EXPECT_EQ(listed[k].text, (k == 0 ? "09" : k == 1 ? "10" : k == 2 ? "11" : k == 3 ? "12" : "13") + std::string(":00"));
    }
    EXPECT_EQ(listed[5].text, "");
    EXPECT_EQ(listed[5].position, 900);
    // 09:00 to 15:00 at sixths of the width, 15:00 at the right edge.
    const std::vector<AxisLabel> emerging = BuildTimeAxis(1000, 21600);
    ASSERT_EQ(emerging.size(), 7u);
    EXPECT_EQ(emerging[1].position, 166);
    EXPECT_EQ(emerging[6].text, "15:00");
    EXPECT_EQ(emerging[6].position, 1000);
}
