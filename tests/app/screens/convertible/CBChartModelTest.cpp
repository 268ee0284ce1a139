// The convertible-bond chart's bars and bar window: the month and year labels, the bond's candles
// merged by date and cleared for another bond, the window's size under the wheel and the bar a
// pointer picks.
#include "screens/convertible/CBBarRecord.h"
#include "screens/convertible/CBBarWindow.h"
#include "screens/convertible/CBChartScales.h"
#include "shell/AxisScale.h"
#include "shell/ChartIndicators.h"

#include <gtest/gtest.h>

namespace {

std::vector<CBBarRecord> BarsOn(std::initializer_list<const char*> dates)
{
    std::vector<CBBarRecord> bars;
    for (const char* date : dates) {
        CBBarRecord bar;
        bar.date = date;
        bar.open = bar.close = bar.high = bar.low = 50;
        bars.push_back(bar);
    }
    return bars;
}

TEST(CBChartBars, TheFirstBarOfAMonthShowsTheMonthAndOfAYearTheYear)
{
    std::vector<CBBarRecord> bars = BarsOn({ "20231228", "20231229", "20240102", "20240103", "202401", "20240201" });
    LabelMonthsAndYears(bars);
    const char* expected[] = { "12", "", "2024", "", "", "02" };
    for (std::size_t i = 0; i < bars.size(); ++i)
        EXPECT_EQ(bars[i].periodLabel, expected[i]) << i;
}

TEST(CBChartBars, BondCandlesJoinTheirDatesAndAnotherBondClearsThem)
{
    std::vector<CBBarRecord> bars = BarsOn({ "20240102", "20240103", "20240104" });
    bars[1].derivedChipsValue = 7;
    MergeBondCandles(bars, { { "20240103", 101, 102.5f, 103, 100, 40 }, { "20240104", 102.5f, 99, 103, 98, 25 },
                               { "20240105", 1, 1, 1, 1, 1 } });
    EXPECT_EQ(bars[0].bondClose, 0.0f) << "no candle that day";
    EXPECT_EQ(bars[0].bondVolume, 0);
    EXPECT_EQ(bars[1].bondOpen, 101.0f);
    EXPECT_EQ(bars[1].bondClose, 102.5f);
    EXPECT_EQ(bars[1].bondHigh, 103.0f);
    EXPECT_EQ(bars[1].bondLow, 100.0f);
    EXPECT_EQ(bars[1].bondVolume, 40);
    EXPECT_EQ(bars[2].bondClose, 99.0f);
    EXPECT_EQ(bars.size(), 3u) << "a candle without its bar is not used";

    // Indicators on the chart's own bars, then another bond.
    ComputeChartIndicators(bars, IndicatorVariant::ConvertibleBond());
    const float ema = bars[2].ema23;
    ClearBondData(bars);
    for (const CBBarRecord& bar : bars) {
        EXPECT_EQ(bar.bondOpen + bar.bondClose + bar.bondHigh + bar.bondLow, 0.0f);
        EXPECT_EQ(bar.bondVolume, 0);
        EXPECT_EQ(bar.close, 50.0f);
    }
    EXPECT_EQ(bars[2].ema23, ema);
    EXPECT_EQ(bars[1].derivedChipsValue, 7);
}

TEST(CBChartWindow, RebuildShowsTheDefaultCountOfTheNewestBars)
{
    const struct {
        int bars, defaultCount;
        int visible, position;
    } cases[] = { { 200, 60, 60, 140 }, { 200, 30, 30, 170 }, { 12, 60, 12, 0 }, { 0, 60, 0, 0 } };
    for (const auto& c : cases) {
        CBBarWindow window;
        window.Rebuild(c.bars, c.defaultCount, false);
        EXPECT_EQ(window.Visible(), c.visible) << c.bars << " bars, " << c.defaultCount;
        EXPECT_EQ(window.Position(), c.position) << c.bars << " bars, " << c.defaultCount;
    }
    // A window the user holds keeps its place within the new range.
    CBBarWindow held;
    held.Rebuild(200, 60, false);
    held.ScrollTo(20);
    held.Rebuild(201, 60, true);
    EXPECT_EQ(held.Position(), 20);
    held.Rebuild(50, 60, true);
    EXPECT_EQ(held.Position(), 0);
}

TEST(CBChartWindow, TheWheelKeepsTheBarsRightOfTheWindow)
{
    const struct {
        int bars, visibleBefore;
        float amount;
        int visible, maximum, position;
    } cases[] = {
        { 200, 60, 20, 40, 160, 160 },
        { 200, 60, -20, 80, 120, 120 },
        { 5, 5, 1, 5, 0, 0 },
        { 5, 5, -30, 5, 0, 0 },
        { 12, 12, 55, 10, 2, 2 },
        { 200, 60, 20.9f, 39, 161, 161 }, // truncated toward zero
    };
    for (const auto& c : cases) {
        CBBarWindow window;
        window.Rebuild(c.bars, c.visibleBefore, false);
        window.Wheel(c.amount);
        EXPECT_EQ(window.Visible(), c.visible) << c.bars << " bars, amount " << c.amount;
        EXPECT_EQ(window.Maximum(), c.maximum) << c.bars << " bars, amount " << c.amount;
        EXPECT_EQ(window.Position(), c.position) << c.bars << " bars, amount " << c.amount;
    }
    // Away from the end, the bars right of the window stay.
    CBBarWindow window;
    window.Rebuild(200, 60, false);
    window.ScrollTo(100);
    window.Wheel(20);
    EXPECT_EQ(window.Position() + window.Visible(), 160);

    CBBarWindow none;
    none.Wheel(20);
    EXPECT_EQ(none.Visible(), 0);
}

TEST(CBChartWindow, APointPicksTheCellItLiesInAndABorderTheRightHandCell)
{
    // Ten cells of 50 pixels over the last ten of 20 bars.
    CBBarWindow window;
    window.Rebuild(20, 10, false);
    const struct {
        float x;
        std::optional<int> pick;
    } cases[] = { { 0, 0 }, { 25, 0 }, { 150, 3 }, { 200, 4 }, { 449, 8 }, { 450, std::nullopt },
                  { 480, 9 }, { 500, std::nullopt }, { -5, -1 } };
    for (const auto& c : cases)
        EXPECT_EQ(window.Pick(c.x, 500), c.pick) << c.x;

    // Left of the panel over a window that starts at the first bar: the first bar.
    window.ScrollTo(0);
    EXPECT_EQ(window.Pick(-5, 500), 0);
    // No bars, or no window yet: nothing.
    EXPECT_EQ(CBBarWindow().Pick(25, 500), std::nullopt);
}

TEST(CBChartScalesTest, VolumeTopsStandAStepAboveTheLargest)
{
    const struct {
        int largest, top;
    } cases[] = { { 0, 100 }, { 1, 100 }, { 999, 1000 }, { 1000, 2000 }, { 1001, 2000 }, { 45678, 46000 } };
    for (const auto& c : cases)
        EXPECT_EQ(VolumeAxisTop(c.largest), c.top) << c.largest;
}

TEST(CBChartScalesTest, PriceRangeExtremeBarsAndBondRange)
{
    // A flat window: the price plus and minus 0.025.
    std::vector<CBBarRecord> flat = BarsOn({ "20240102", "20240103", "20240104" });
    CBChartScales scales;
    scales.Compute(flat, 0, 3, 10, 30, false);
    EXPECT_FLOAT_EQ(scales.priceTop, 50.025f);
    EXPECT_EQ(scales.bondPriceTop, 0.0f) << "no bond price, no bond range";
    EXPECT_EQ(scales.bondPriceBottom, 0.0f);
    EXPECT_FLOAT_EQ(scales.priceBottom, 49.975f);
    EXPECT_EQ(scales.highestBarIndex, 0) << "ties keep the earlier bar";
    EXPECT_EQ(scales.lowestBarIndex, 0);

    std::vector<CBBarRecord> bars = BarsOn({ "1", "2", "3", "4", "5" });
    const float highs[] = { 51, 55, 55, 52, 53 };
    const float lows[] = { 49, 48, 47, 47, 50 };
    for (std::size_t i = 0; i < bars.size(); ++i) {
        bars[i].high = highs[i];
        bars[i].low = lows[i];
        bars[i].volume = static_cast<int>(i) * 300;
    }
    bars[1].bondHigh = 110;
    bars[1].bondLow = 104;
    bars[3].bondHigh = 108;
    bars[3].bondLow = 101;
    bars[3].bondVolume = 1000;
    scales.Compute(bars, 1, 4, 10, 40, false);
    EXPECT_EQ(scales.highestBarIndex, 0) << "window index of the first 55";
    EXPECT_EQ(scales.lowestBarIndex, 1) << "window index of the first 47";
    EXPECT_EQ(scales.volumeTop, 2000);
    EXPECT_EQ(scales.bondVolumeTop, 2000);
    EXPECT_EQ(scales.bondHighestIndex, 0);
    EXPECT_EQ(scales.bondLowestIndex, 2);
    // Centre int(101 + 110) / 2 + 1 = 106; half of the nice limit of 9 (9.9 raised to 10).
    EXPECT_FLOAT_EQ(scales.bondPriceTop, 106 + NiceAxisLimit(9) / 2);
    EXPECT_FLOAT_EQ(scales.bondPriceBottom, 106 - NiceAxisLimit(9) / 2);
    EXPECT_GE(scales.priceTop, 55.0f);
    EXPECT_LE(scales.priceBottom, 47.0f);

    // The analysis tab leaves out a bar whose cell lies past the panel: the last of four cells of
    // 10 on a panel 24 wide starts at 30.
    CBChartScales inside;
    inside.Compute(bars, 1, 4, 10, 24, true);
    EXPECT_EQ(inside.volumeTop, 1000) << "the 1200 of the bar past the panel does not count";
}

// The bond's marks stand beyond its candles only when the axis holds every candle and each mark is
// on the bar of the window's extreme: a low the axis cuts off, or a mark left on an earlier bar by an
// average, has the label drawn across the candles.
TEST(CBChartScalesTest, TheBondAxisHoldsEveryCandleAndTheMarksStandOnTheExtremeBars)
{
    struct Bar {
        float high, low, average;
    };
    const struct {
        const char* name;
        std::vector<Bar> bars;
        int highest, lowest;
    } cases[] = {
        { "a low under a whole-number centre's nice half", { { 99.0f, 98.6f, 0 }, { 98.8f, 97.3f, 0 }, { 98.9f, 98.1f, 0 } }, 0, 1 },
        { "an average under the lowest low before it", { { 99.5f, 98.4f, 97.2f }, { 98.9f, 98.0f, 97.25f }, { 98.2f, 97.3f, 97.4f } }, 0, 2 },
        { "an average over the highest high before it", { { 101.0f, 100.2f, 102.0f }, { 101.5f, 100.5f, 101.8f }, { 100.9f, 100.1f, 0 } }, 1, 2 },
        { "prices far from a whole number", { { 153.35f, 151.05f, 0 }, { 152.8f, 150.95f, 0 } }, 0, 1 },
        { "a narrow window", { { 100.05f, 100.0f, 0 }, { 100.1f, 100.05f, 0 } }, 1, 0 },
    };
    for (const auto& c : cases) {
        std::vector<CBBarRecord> bars(c.bars.size());
        for (std::size_t i = 0; i < bars.size(); ++i) {
            bars[i].open = bars[i].close = bars[i].high = bars[i].low = 50;
            bars[i].bondHigh = c.bars[i].high;
            bars[i].bondLow = c.bars[i].low;
            bars[i].bondOpen = bars[i].bondClose = (c.bars[i].high + c.bars[i].low) / 2;
            bars[i].bondMa[0] = c.bars[i].average;
        }
        CBChartScales scales;
        const int count = static_cast<int>(bars.size());
        scales.Compute(bars, 0, count, 10, 10.0f * static_cast<float>(count), false);
        EXPECT_EQ(scales.bondHighestIndex, c.highest) << c.name;
        EXPECT_EQ(scales.bondLowestIndex, c.lowest) << c.name;
        for (const Bar& bar : c.bars) {
            for (float value : { bar.high, bar.low, bar.average }) {
                if (value > 0) {
                    EXPECT_LE(scales.bondPriceBottom, value) << c.name;
                    EXPECT_GE(scales.bondPriceTop, value) << c.name;
                }
            }
        }
    }
}

TEST(CBChartScalesTest, SymmetricAndOscillatorRanges)
{
    std::vector<CBBarRecord> bars = BarsOn({ "1", "2" });
    bars[0].chips[1] = -700;
    bars[1].chips[1] = 300;
    bars[0].chips[2] = 500;
    bars[1].chips[2] = -500;
    bars[0].macdSignal = 1.5f;
    bars[0].macdHistogram = -4; // DIF -2.5
    bars[1].macdSignal = 2;
    bars[1].macdHistogram = 0;
    bars[0].plusDi = 30;
    bars[1].adx = 12;
    bars[0].bias20 = -3.5f;
    CBChartScales scales;
    scales.Compute(bars, 0, 2, 10, 20, false);
    EXPECT_EQ(scales.mainforceTop, 700);
    EXPECT_EQ(scales.foreignTop, 500);
    EXPECT_FLOAT_EQ(scales.macdTop, 4) << "the histogram of -4 reaches further than the DIF of -2.5";
    EXPECT_FLOAT_EQ(scales.dmiTop, 30);
    // Each bar's other lines stand at 0 beside its value, and are drawn there.
    EXPECT_FLOAT_EQ(scales.dmiBottom, 0);
    EXPECT_FLOAT_EQ(scales.biasTop, 4);
    EXPECT_FLOAT_EQ(scales.oscillatorTop, 110);
    EXPECT_FLOAT_EQ(scales.oscillatorBottom, -10);
}

} // namespace

// The dealers' panel draws their hedging line, often many times their own account's net, on the
// panel's range: the range takes in both.
TEST(CBChartScalesTest, TheDealersTopTakesInTheirHedging)
{
    std::vector<CBBarRecord> bars = BarsOn({ "20240102", "20240103" });
    bars[0].chips[4] = 40;
    bars[0].chips[5] = 600;
    bars[1].chips[4] = -20;
    bars[1].chips[5] = -300;
    CBChartScales scales;
    scales.Compute(bars, 0, 2, 10, 20, false);
    EXPECT_GE(scales.selfEmployTop, 600);
}
