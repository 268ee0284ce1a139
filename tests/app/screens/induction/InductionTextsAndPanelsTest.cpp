// The induction tab's information line and function captions from the string table's patterns,
// the sub-panel drawers' geometry on a recording painter (the KD fills beyond 80 and 20, the
// histogram bars around zero, the trend boxes, the LM tab's whole-number volume axis) and the
// averages that widen the price axis of each tab.
#include "screens/induction/InductionFields.h"
#include "screens/induction/InductionInfoLine.h"
#include "screens/induction/InductionPanels.h"
#include "screens/induction/InductionRanges.h"
#include "tests/support/RecordingChartPainter.h"
#include "tests/support/StringTableFixture.h"

#include "Plinth/base/LineBreak.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class InductionTexts : public StringTableFixture {
protected:
    void SetUp() override
    {
        LoadTexts("1\tU\t▲\t▲\n"
                  "2\tD\t▼\t▼\n"
                  "3\t-\t－\t－\n"
                  "9\t%.2f\t%.2f\t%.2f\n"
                  "16\t%d\t%d\t%d\n"
                  "50\t lots\t張\t张\n"
                  "52\tBought \t買超 \t买超 \n"
                  "53\tSold \t賣超 \t卖超 \n"
                  "110\t=%.2f\t=%.2f\t=%.2f\n"
                  "111\t+%.2f\t+%.2f\t+%.2f\n"
                  "112\t-%.2f\t-%.2f\t-%.2f\n"
                  "121\t%s|%s|%s|%s|%s|\t%s|%s|%s|%s|%s|\t%s|%s|%s|%s|%s|\n"
                  "122\tV %s\tV %s\tV %s\n"
                  "125\tMACD %s %s %s\tMACD %s %s %s\tMACD %s %s %s\n"
                  "126\tKD %s %s %s\tKD %s %s %s\tKD %s %s %s\n"
                  "127\tRSI%d %s RSI%d %s\tRSI%d %s RSI%d %s\tRSI%d %s RSI%d %s\n"
                  "131\tDMI %s %s %s\tDMI %s %s %s\tDMI %s %s %s\n"
                  "267\tForeign \t外資 \t外资 \n"
                  "7001\t#a\t#a\t#a\n"
                  "7201\t{%s %d %.2f%s}\t{%s %d %.2f%s}\t{%s %d %.2f%s}\n"
                  "8201\t8-day %.2f\t8日均 %.2f\t8日均 %.2f\n"
                  "8202\t22-day %.2f\t22日均 %.2f\t22日均 %.2f\n");
    }
    static KBarRecord Bar(float open, float close)
    {
        KBarRecord bar;
        bar.label = "03/08";
        bar.open = open;
        bar.close = close;
        bar.high = std::max(open, close);
        bar.low = std::min(open, close);
        return bar;
    }
};

TEST_F(InductionTexts, TheLineShowsThePricesAndTheChangeFromTheBarBefore)
{
    struct Case {
        const char* name;
        float open, close, previousClose;
        bool hasPrevious;
        std::string text;
    } cases[] = {
        { "a rise", 10, 11, 10, true, "03/08|+10.00|+11.00|+10.00|+11.00|<font color=\"#e13b3b\">+1.00(+10.00%)▲</font> " },
        { "a fall", 10, 9.5f, 10, true, "03/08|-10.00|-10.00|-9.50|-9.50|<font color=\"#31a931\">-0.50(-5.00%)▼</font> " },
        { "unchanged", 10, 10, 10, true, "03/08|=10.00|=10.00|=10.00|=10.00|<font color=\"#ffffff\">0.00(0.00%)</font> " },
        { "the first bar", 10, 11, 0, false, "03/08|+10.00|+11.00|+10.00|+11.00|" },
        { "a previous close of 0", 10, 11, 0, true, "03/08|+10.00|+11.00|+10.00|+11.00|<font color=\"#e13b3b\">+11.00(+0.00%)▲</font> " },
    };
    for (const Case& c : cases) {
        const KBarRecord bar = Bar(c.open, c.close);
        KBarRecord previous = Bar(c.previousClose, c.previousClose);
        EXPECT_EQ(induction::BuildInfoLineText(bar, c.hasPrevious ? &previous : nullptr, {}), c.text) << c.name;
    }
}

TEST_F(InductionTexts, TheEightAndTwentyTwoDayAveragesShowTheirValuesMarkedByTheClose)
{
    KBarRecord bar = Bar(10, 11);
    const KBarRecord previous = Bar(10, 10);
    bar.sma8 = 10.5f;
    bar.sma22 = 12.25f;
    const std::string text = induction::BuildInfoLineText(bar, &previous, { true });
    // The close of 11 stands above the first average and below the second.
    EXPECT_NE(text.find("<font color=\"#FF63B3\">8日均 10.50▲</font>  "), std::string::npos) << text;
    EXPECT_NE(text.find("<font color=\"#9EC8FF\">22日均 12.25▼</font>"), std::string::npos) << text;
    // An average not known yet is left out.
    bar.sma22 = 0;
    EXPECT_EQ(induction::BuildInfoLineText(bar, &previous, { true }).find("22日均"), std::string::npos);
}

// The first bar that holds its 5-day average has none before it to have risen from.
TEST_F(InductionTexts, TheFirstAverageOfASeriesCarriesNoRiseFromTheBarBefore)
{
    KBarRecord bar = Bar(10, 11);
    KBarRecord previous = Bar(10, 10);
    bar.ma[0] = 10.5f;
    induction::InfoAverages averages;
    averages.sma5 = true;
    EXPECT_NE(induction::BuildInfoLineText(bar, &previous, averages).find("{#a 5 10.50－}"), std::string::npos)
        << induction::BuildInfoLineText(bar, &previous, averages);
    previous.ma[0] = 10.25f;
    EXPECT_NE(induction::BuildInfoLineText(bar, &previous, averages).find("{#a 5 10.50▲}"), std::string::npos)
        << induction::BuildInfoLineText(bar, &previous, averages);
}

TEST_F(InductionTexts, CaptionsMarkValuesAgainstTheBarBeforeAndNameTheBuyers)
{
    KBarRecord bar = Bar(10, 11);
    KBarRecord previous = Bar(10, 10);
    bar.kValue = 80;
    bar.dValue = 60;
    previous.kValue = 70;
    previous.dValue = 60;
    EXPECT_EQ(induction::BuildFunctionCaption(1, bar, &previous, induction::CaptionStyle::Stock), "KD K\u00A080.00▲ D\u00A060.00－ ");
    EXPECT_EQ(induction::BuildFunctionCaption(1, bar, nullptr, induction::CaptionStyle::Stock), "KD K\u00A080.00－ D\u00A060.00－ ");
    bar.chips[2] = -1234;
    EXPECT_EQ(induction::BuildFunctionCaption(4, bar, &previous, induction::CaptionStyle::Stock), "外資 賣\u2060超\u00A01234\u00A0張");
    bar.chips[2] = 0;
    EXPECT_EQ(induction::BuildFunctionCaption(4, bar, &previous, induction::CaptionStyle::Stock), "外資 ");
    bar.volume = 12345;
    EXPECT_EQ(induction::BuildFunctionCaption(0, bar, &previous, induction::CaptionStyle::Stock), "V 12345");
    EXPECT_EQ(induction::BuildFunctionCaption(9, bar, &previous, induction::CaptionStyle::Stock), "");
}

TEST_F(InductionTexts, ABarBeforeAnIndicatorsPeriodShowsNoFigureForIt)
{
    // The first bars of a series hold no KD, MACD, RSI, DMI or bias yet: no 0.00 stands for them, and the
    // first bar with the figure has nothing before it to compare with.
    const KBarRecord early = Bar(10, 11);
    KBarRecord computed = Bar(10, 11);
    computed.kValue = 80;
    computed.dValue = 60;
    computed.macdFast = 10.5f;
    computed.macdSignal = 0.25f;
    computed.rsiShort = { 55, 1, 1 };
    computed.rsiLong = { 45, 1, 1 };
    computed.plusDi = 20;
    computed.ma[0] = 10.5f;
    computed.bias20 = 4.76f;
    const struct {
        int function;
        bool lm;
    } cases[] = { { 1, false }, { 2, false }, { 3, false }, { 6, true }, { 7, false } };
    for (const auto& c : cases) {
        const auto caption = [&](const KBarRecord& bar, const KBarRecord* previous) {
            return c.lm ? induction::BuildLMFunctionCaption(c.function, bar, previous, 0.0f)
                        : induction::BuildFunctionCaption(c.function, bar, previous, induction::CaptionStyle::MarketIndex);
        };
        const std::string none = caption(early, nullptr);
        EXPECT_NE(none.find("--"), std::string::npos) << c.function << ": " << none;
        EXPECT_EQ(none.find("0.00"), std::string::npos) << c.function << ": " << none;
        const std::string first = caption(computed, &early);
        EXPECT_EQ(first.find("--"), std::string::npos) << c.function << ": " << first;
        EXPECT_EQ(first.find("▲"), std::string::npos) << c.function << ": nothing to compare with: " << first;
    }
}

// With the shipped texts a dealer's net and its hedging keep each caption whole and each figure with
// its caption and its lots, so that a narrow panel wraps the caption between items, never "968" over
// "張，避險 592 張" nor "賣" over "超 968 張".
TEST_F(InductionTexts, TheDealerCaptionKeepsEachFigureWithItsCaptionAndLots)
{
    ASSERT_TRUE(LoadShippedTable());
    SetStringLanguage(1);
    KBarRecord bar = Bar(10, 11);
    bar.chips[induction::SelfEmploySlot] = -968;
    bar.chips[induction::SelfHedgingSlot] = 592;
    std::string text = induction::BuildFunctionCaption(6, bar, nullptr, induction::CaptionStyle::Stock);
    // As the HTML viewer reads it.
    const std::string joinerEntity = "&#x2060;";
    for (std::size_t at = text.find(joinerEntity); at != std::string::npos; at = text.find(joinerEntity, at))
        text.replace(at, joinerEntity.size(), "\u2060");
    for (const std::string first : { "賣", "避" }) {
        const std::size_t at = text.find(first);
        ASSERT_NE(at, std::string::npos) << text;
        EXPECT_FALSE(MayBreakAt(text, at + first.size())) << "the caption parts inside itself after " << first << " in " << text;
    }
    for (const std::string figure : { "968", "592" }) {
        const std::size_t at = text.find(figure);
        ASSERT_NE(at, std::string::npos) << text;
        const std::size_t lots = text.find("\xE5\xBC\xB5", at);
        ASSERT_NE(lots, std::string::npos) << text;
        // The spaces before the figure and before its lots bind.
        EXPECT_FALSE(MayBreakAt(text, at)) << figure << " parts from its caption in " << text;
        EXPECT_FALSE(MayBreakAt(text, lots)) << figure << " parts from its lots in " << text;
    }
}

// With the shipped texts the information line of the index's trend page keeps each average's caption
// whole and on the line of its figure ("22日均" never over "21895.61", nor "22日" over "均 21895.61"),
// as the K and D of its KD caption, in both languages.
TEST_F(InductionTexts, TheShippedAveragesKeepTheirCaptionsWithTheirFigures)
{
    ASSERT_TRUE(LoadShippedTable());
    KBarRecord bar = Bar(22010, 22042.45f);
    const KBarRecord previous = Bar(22000, 22010);
    bar.sma8 = 21950.3f;
    bar.sma22 = 21895.61f;
    bar.kValue = 80;
    bar.dValue = 70;
    // As the line builder reads it: the entities decoded, the tags gone.
    const auto laidOut = [](const std::string& html) {
        std::string text;
        for (std::size_t i = 0; i < html.size(); ++i) {
            if (html[i] == '<') {
                i = html.find('>', i);
                if (i == std::string::npos)
                    break;
            } else if (html.compare(i, 8, "&#x2060;") == 0) {
                text += "\u2060";
                i += 7;
            } else if (html.compare(i, 6, "&#xA0;") == 0) {
                text += "\u00A0";
                i += 5;
            } else {
                text += html[i];
            }
        }
        return text;
    };
    for (const int language : { 1, 2 }) {
        SetStringLanguage(language);
        const std::string line = laidOut(induction::BuildInfoLineText(bar, &previous, { true }));
        const std::string kd = laidOut(induction::BuildFunctionCaption(1, bar, &previous, induction::CaptionStyle::MarketIndex));
        const struct {
            const std::string& text;
            const char* figure;
        } figures[] = { { line, "21950.30" }, { line, "21895.61" }, { kd, "80.00" }, { kd, "70.00" } };
        for (const auto& f : figures) {
            const std::size_t at = f.text.find(f.figure);
            ASSERT_NE(at, std::string::npos) << f.figure << " in " << f.text;
            // The caption before the figure starts after the last plain space.
            const std::size_t space = f.text.rfind(' ', at - 1);
            const std::size_t start = space == std::string::npos ? 0 : space + 1;
            ASSERT_LT(start + 1, at) << "a caption before " << f.figure << " in " << f.text;
            // Where a line may part: beside a Chinese character or a no-break space, or after a space
            // (between two digits or letters it never does).
            for (std::size_t q = start + 1; q <= at; ++q) {
                const bool wideBefore = (static_cast<unsigned char>(f.text[q - 1]) & 0x80) != 0 || f.text[q - 1] == ' ';
                const bool wideAfter = (static_cast<unsigned char>(f.text[q]) & 0xC0) == 0xC0;
                if ((static_cast<unsigned char>(f.text[q]) & 0xC0) != 0x80 && (wideBefore || wideAfter)) {
                    EXPECT_FALSE(MayBreakAt(f.text, q)) << "language " << language << ": parts at " << q - start << " before "
                                                        << f.figure << " in " << f.text;
                }
            }
        }
    }
    SetStringLanguage(1);
}

class InductionPanels : public ::testing::Test {
protected:
    induction::SubPanelArea Area(std::vector<KBarRecord>& bars, int slots)
    {
        induction::SubPanelArea area { painter, BarSpan(bars), {} };
        area.window = { 0, slots, 10.0f, 10.0f * static_cast<float>(slots) };
        area.left = 0;
        area.width = 10.0f * static_cast<float>(slots);
        area.top = 0;
        area.height = 120;
        return area;
    }
    RecordingChartPainter painter;
};

TEST_F(InductionPanels, KdFillsStartAndEndOnTheLevelWhereTheLineCrossesIt)
{
    // K: 70, 90 (crosses 80 between slots 0 and 1), 90, 70 (crosses back).
    std::vector<KBarRecord> bars(4);
    const float k[] = { 70, 90, 90, 70 };
    for (std::size_t i = 0; i < bars.size(); ++i) {
        bars[i].kValue = k[i];
        bars[i].dValue = 50;
    }
    induction::DrawKdPanel(Area(bars, 4), false);
    // y(v) = (1 - (v + 10) / 120) x 120: y80 = 30.
    ASSERT_FALSE(painter.vertices.empty());
    const auto& above = painter.vertices.front();
    EXPECT_EQ(above.mode, 5u);
    // The crossing twice, two points per slot above, the crossing back twice.
    ASSERT_EQ(above.vertices.size(), 8u);
    EXPECT_FLOAT_EQ(above.vertices[0].x, 10.0f) << "half way between the centres 5 and 15";
    EXPECT_FLOAT_EQ(above.vertices[0].y, 30.0f);
    EXPECT_FLOAT_EQ(above.vertices[1].x, 10.0f);
    EXPECT_FLOAT_EQ(above.vertices[2].x, 15.0f);
    EXPECT_FLOAT_EQ(above.vertices[2].y, 20.0f);
    EXPECT_FLOAT_EQ(above.vertices[6].x, 30.0f) << "the way back down";
    EXPECT_FLOAT_EQ(above.vertices[7].y, 30.0f);
    EXPECT_EQ(painter.strips.size(), 2u) << "K and D";

    // K exactly 80 on the first slot adds no fill; on a later one it joins the band.
    painter.Clear();
    const float flat[] = { 80, 80, 50, 50 };
    for (std::size_t i = 0; i < bars.size(); ++i)
        bars[i].kValue = flat[i];
    induction::DrawKdPanel(Area(bars, 4), false);
    ASSERT_FALSE(painter.vertices.empty());
    EXPECT_EQ(painter.vertices.front().vertices.size(), 2u);
    EXPECT_FLOAT_EQ(painter.vertices.front().vertices[0].x, 15.0f);
}

// The first bars of a series have no K and D or RSI yet: the lines start at the first bar with a
// value, not at 0 (shaded as oversold under them); an RSI line whose period has no value yet starts
// later than the other.
TEST_F(InductionPanels, KdAndRsiLinesStartAtTheFirstBarWithAValue)
{
    std::vector<KBarRecord> bars(4);
    for (std::size_t i = 2; i < 4; ++i) {
        bars[i].kValue = 60;
        bars[i].dValue = 55;
        bars[i].rsiLong = { 45, 1, 1 };
    }
    for (std::size_t i = 1; i < 4; ++i)
        bars[i].rsiShort = { 50, 1, 1 };
    struct Case {
        const char* name;
        std::function<void()> draw;
        std::vector<std::size_t> points;
    } const cases[] = {
        { "KD with J", [&] { induction::DrawKdPanel(Area(bars, 4), true); }, { 2, 2, 2 } },
        { "RSI", [&] { induction::DrawRsiPanel(Area(bars, 4)); }, { 3, 2 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        painter.Clear();
        c.draw();
        std::vector<std::size_t> points;
        for (const auto& strip : painter.strips)
            points.push_back(strip.points.size());
        EXPECT_EQ(points, c.points);
        EXPECT_TRUE(painter.vertices.empty()) << "nothing shaded as oversold";
    }
}

// The bars before the close average a bias is measured against hold a bias of 0, which is no figure:
// the line starts at the first bar with its average (here the fifth), not on the zero line.
TEST_F(InductionPanels, TheBiasLineStartsAtTheFirstBarWithItsAverage)
{
    std::vector<KBarRecord> bars(7);
    for (std::size_t i = 4; i < bars.size(); ++i) {
        bars[i].ma[0] = 100;
        bars[i].bias20 = i % 2 ? 2.0f : -1.5f;
    }
    induction::DrawBiasPanel(Area(bars, 7), { 3, -3 }, 5);
    ASSERT_EQ(painter.strips.size(), 1u);
    EXPECT_EQ(painter.strips[0].points.size(), 3u);
    EXPECT_FLOAT_EQ(painter.strips[0].points[0].x, 45.0f) << "the fifth bar's slot";
}

// J (3K - 2D) runs past KD's fixed range, here to 115 and -15: the lines are drawn cut at the
// panel's border, and the drawing reaches outside again for what follows.
TEST_F(InductionPanels, TheKdjLinesAreCutAtThePanelsBorder)
{
    std::vector<KBarRecord> bars(3);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        bars[i].kValue = i == 1 ? 5.0f : 95.0f;
        bars[i].dValue = i == 1 ? 15.0f : 85.0f;
    }
    induction::DrawKdPanel(Area(bars, 3), true);
    ASSERT_EQ(painter.strips.size(), 3u);
    for (const auto& strip : painter.strips)
        EXPECT_EQ(strip.clip, (RecordingChartPainter::Clip { 0, 0, 30, 120 }));
    EXPECT_FALSE(painter.activeClip);
}

TEST_F(InductionPanels, HistogramBarsStandOnTheZeroLineAndAFlatRangeDrawsOnlyItsBounds)
{
    std::vector<KBarRecord> bars(3);
    bars[0].chips[2] = 100;
    bars[1].chips[2] = -50;
    bars[2].chips[2] = 0;
    const auto foreign = [](const KBarRecord& bar) { return bar.chips[2]; };
    induction::DrawHistogramPanel(Area(bars, 3), foreign, { 100, -100 }, {});
    ASSERT_EQ(painter.vertices.size(), 1u);
    const auto& rects = painter.vertices.front().vertices;
    ASSERT_EQ(rects.size(), 12u) << "no bar for 0";
    EXPECT_FLOAT_EQ(rects[0].y, 0.0f) << "100 reaches the top";
    EXPECT_FLOAT_EQ(rects[1].y, 60.0f) << "down to the zero line";
    EXPECT_FLOAT_EQ(rects[6].y, 60.0f);
    EXPECT_FLOAT_EQ(rects[7].y, 90.0f) << "-50 reaches half way down";
    EXPECT_EQ(rects[0].r, 225);
    EXPECT_EQ(rects[6].g, 169);

    painter.Clear();
    induction::DrawHistogramPanel(Area(bars, 3), foreign, { 0, 0 }, {});
    EXPECT_TRUE(painter.vertices.empty());
    EXPECT_EQ(painter.lines.size(), 2u);
}

// A day whose institutional figures are not out (still trading) has none: the hedging line ends at
// the day before instead of dropping to 0 under the newest bar.
TEST_F(InductionPanels, TheHedgingLineEndsAtTheLastDayWithFigures)
{
    std::vector<KBarRecord> bars(3);
    for (KBarRecord& bar : bars) {
        bar.chips[induction::SelfEmploySlot] = 40;
        bar.chips[induction::SelfHedgingSlot] = 50;
    }
    bars[2].hasChips = false;
    induction::HistogramStyle style;
    style.hedgingLine = true;
    induction::DrawHistogramPanel(Area(bars, 3), induction::SelfEmploy, { 100, -100 }, style);
    ASSERT_EQ(painter.strips.size(), 1u);
    const std::vector<PointF>& hedging = painter.strips[0].points;
    ASSERT_EQ(hedging.size(), 2u);
    EXPECT_FLOAT_EQ(hedging[1].x, 15.0f) << "the second bar's centre";
    EXPECT_FLOAT_EQ(hedging[1].y, 30.0f) << "50 of 100 above the middle";
}

TEST_F(InductionPanels, TrendBoxesAreAtLeastAPixelAndAFlipAddsASecondBox)
{
    std::vector<KBarRecord> bars(4);
    const float close[] = { 10, 12, 11, 13 };
    const int trend[] = { 0, 1, -1, 1 };
    for (std::size_t i = 0; i < bars.size(); ++i) {
        bars[i].close = close[i];
        bars[i].trend = trend[i];
    }
    bars[2].close = 12; // equal to the close before: a box a pixel high
    induction::DrawTrendPanel(Area(bars, 4), 14, 8);
    ASSERT_EQ(painter.vertices.size(), 1u);
    const auto& rects = painter.vertices.front().vertices;
    // Slot 1, slot 2 (flat) and slot 3 with its flip box: four boxes.
    ASSERT_EQ(rects.size(), 24u);
    EXPECT_FLOAT_EQ(rects[7].y - rects[6].y, 1.0f) << "equal closes";
    EXPECT_EQ(rects[6].g, 169) << "a falling trend";
    EXPECT_EQ(rects[12].g, 169) << "the flip box takes the trend before";
    EXPECT_EQ(rects[18].r, 225);

    painter.Clear();
    induction::DrawTrendPanel(Area(bars, 4), 10, 10);
    EXPECT_TRUE(painter.vertices.empty()) << "no price range";
    EXPECT_TRUE(painter.lines.empty());
}

TEST_F(InductionPanels, TheWholeNumberVolumeAxisStandsTheBarsOnTheBottomAndCountsSharesInLots)
{
    std::vector<KBarRecord> bars(3);
    bars[0].volume = 1500;
    bars[1].volume = 500;
    bars[1].close = -1; // falls
    bars[2].volume = 1500000;
    bars[2].volumeInShares = true;
    bars[2].close = -1;
    induction::DrawWholeVolumePanel(Area(bars, 3), 2000);
    EXPECT_EQ(painter.lines.size(), 3u) << "the maximum, its half and 0";
    ASSERT_EQ(painter.vertices.size(), 1u);
    const auto& rects = painter.vertices.front().vertices;
    ASSERT_EQ(rects.size(), 18u);
    const float tops[] = { 30.0f, 90.0f, 30.0f };
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(rects[i * 6].y, tops[i]) << "bar " << i;
        EXPECT_FLOAT_EQ(rects[i * 6 + 1].y, 120.0f) << "bar " << i << " stands on the bottom";
    }
    EXPECT_EQ(rects[0].g, 255) << "the first bar has no close before it";
    EXPECT_EQ(rects[6].g, 169);
    EXPECT_EQ(rects[12].r, 255) << "an unchanged close";

    painter.Clear();
    induction::DrawWholeVolumePanel(Area(bars, 3), 0);
    EXPECT_TRUE(painter.vertices.empty()) << "no axis, no bars";
}

TEST(InductionRanges, TheLMTabWidensItsPricesByTheFiveAndTwentyDayAveragesOnly)
{
    std::vector<KBarRecord> bars(2);
    for (KBarRecord& bar : bars) {
        bar.open = bar.close = 100;
        bar.high = 101;
        bar.low = 99;
    }
    ChartWindow window { 0, 2, 10.0f, 20.0f };
    struct Case {
        const char* name;
        float sma8, sma22, sma5, sma10, sma20;
        bool widensStock, widensLM;
    } cases[] = {
        { "10-day above", 0, 0, 0, 140, 0, true, false },
        { "8-day above", 140, 0, 0, 0, 0, true, false },
        { "22-day below", 0, 60, 0, 0, 0, true, false },
        { "5-day above", 0, 0, 140, 0, 0, true, true },
        { "20-day below", 0, 0, 0, 0, 60, true, true },
        { "none", 0, 0, 0, 0, 0, false, false },
    };
    InductionRanges plain;
    ASSERT_TRUE(ComputeInductionRanges(bars, window, plain));
    for (const Case& c : cases) {
        bars[1].sma8 = c.sma8;
        bars[1].sma22 = c.sma22;
        bars[1].ma[0] = c.sma5;
        bars[1].ma[1] = c.sma10;
        bars[1].ma[2] = c.sma20;
        InductionRanges stock, lm;
        ASSERT_TRUE(ComputeInductionRanges(bars, window, stock));
        ASSERT_TRUE(ComputeInductionRanges(bars, window, lm, PriceAverages::FiveAndTwenty));
        const auto widened = [&plain](const InductionRanges& r) { return r.priceMax - r.priceMin > plain.priceMax - plain.priceMin; };
        EXPECT_EQ(widened(stock), c.widensStock) << c.name;
        EXPECT_EQ(widened(lm), c.widensLM) << c.name;
    }
}

} // namespace

// The dealers' panel draws their hedging line, often many times their own account's net, on the
// panel's range: the range takes in both.
TEST(InductionRanges, TheDealersRangeTakesInTheirHedging)
{
    std::vector<KBarRecord> bars(2);
    for (KBarRecord& bar : bars) {
        bar.open = bar.close = 100;
        bar.high = 101;
        bar.low = 99;
    }
    bars[0].chips[4] = 40;
    bars[0].chips[5] = 600;
    bars[1].chips[4] = -20;
    bars[1].chips[5] = -300;
    ChartWindow window { 0, 2, 10.0f, 20.0f };
    InductionRanges ranges;
    ASSERT_TRUE(ComputeInductionRanges(bars, window, ranges));
    EXPECT_GE(ranges.selfEmploy.max, 600);
    EXPECT_LE(ranges.selfEmploy.min, -300);
}

// A DIF of 60 over a signal of -40 draws a histogram bar of 100, longer than either line: the
// MACD panel's range takes in the histogram, and the largest bar stays inside the panel.
TEST(InductionRanges, TheLargestMacdBarStaysInsideItsPanel)
{
    std::vector<KBarRecord> bars(3);
    const float signals[] = { 10, -40, 20 };
    const float histograms[] = { 5, 100, -30 };
    for (std::size_t i = 0; i < bars.size(); ++i) {
        bars[i].open = bars[i].close = 100;
        bars[i].high = 101;
        bars[i].low = 99;
        bars[i].macdSignal = signals[i];
        bars[i].macdHistogram = histograms[i];
    }
    ChartWindow window { 0, 3, 10.0f, 30.0f };
    InductionRanges ranges;
    ASSERT_TRUE(ComputeInductionRanges(bars, window, ranges));
    EXPECT_FLOAT_EQ(ranges.macd.max, 100);
    EXPECT_FLOAT_EQ(ranges.macd.min, -100);
}
