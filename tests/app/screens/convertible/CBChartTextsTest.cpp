// The convertible-bond chart's texts and its own drawers: the bond card (escaped table texts, the
// issue amount in hundreds of millions, the missing underwriter), the info lines of a bar and of the
// sub-chart functions, and on a recording painter the bond's candles with their extreme marks, the
// bond's volume and the unsigned chip bars.
#include "data/ConvertibleBondPreset.h"
#include "screens/convertible/CBBondCard.h"
#include "screens/convertible/CBInfoLines.h"
#include "screens/convertible/CBSubCharts.h"
#include "tests/support/RecordingChartPainter.h"
#include "tests/support/StringTableFixture.h"

#include <gtest/gtest.h>

namespace {

class CBChartTexts : public StringTableFixture {
protected:
    void SetUp() override
    {
        LoadTexts("1\tU\t▲\t▲\n"
                  "2\tD\t▼\t▼\n"
                  "3\t-\t－\t－\n"
                  "9\t%.2f\t%.2f\t%.2f\n"
                  "10\t%d\t%d\t%d\n"
                  "16\t%d\t%d\t%d\n"
                  "36\tE8\t億\t亿\n"
                  "50\t lots\t張\t张\n"
                  "52\tBought \t買超 \t买超 \n"
                  "53\tSold \t賣超 \t卖超 \n"
                  "110\t=%.2f\t=%.2f\t=%.2f\n"
                  "111\t+%.2f\t+%.2f\t+%.2f\n"
                  "112\t-%.2f\t-%.2f\t-%.2f\n"
                  "121\t%s|%s|%s|%s|%s|\t%s|%s|%s|%s|%s|\t%s|%s|%s|%s|%s|\n"
                  "122\tV %s\tV %s\tV %s\n"
                  "297\tInd\t指標\t指标\n"
                  "7003\t#c86bfa\t#c86bfa\t#c86bfa\n"
                  "7201\t[%s %d %.2f%s]\t[%s %d %.2f%s]\t[%s %d %.2f%s]\n"
                  "8232\tDerived\t推算\t推算\n"
                  "10109\tAmount\t總額\t总额\n"
                  "10110\tNo broker\t未定\t未定\n"
                  "10117\t*\t*\t*\n"
                  "10118\t|\t|\t|\n"
                  "10126\tName\t名稱\t名称\n");
    }
    static CBBarRecord Bar(float open, float close)
    {
        CBBarRecord bar;
        bar.label = "01/02";
        bar.open = open;
        bar.close = close;
        bar.high = std::max(open, close);
        bar.low = std::min(open, close);
        return bar;
    }
    static std::string Joined(const std::vector<std::string>& card)
    {
        std::string text;
        for (const std::string& piece : card)
            text += piece;
        return text;
    }
};

TEST_F(CBChartTexts, TheCardEscapesTheTableTextsAndShowsTheAmountInHundredsOfMillions)
{
    ConvertibleBondPreset bond;
    bond.name = "建材<二>";
    bond.tcri = "5&6";
    bond.amount = 2600000;
    bond.conversionPrice = 20;
    const std::string analysis = Joined(AnalysisBondCard(bond, { 25, 24.5 }));
    EXPECT_NE(analysis.find("建材&lt;二&gt;"), std::string::npos) << analysis;
    EXPECT_EQ(analysis.find("<二>"), std::string::npos);
    EXPECT_NE(analysis.find("TCRI: 5&amp;6"), std::string::npos);
    EXPECT_NE(analysis.find("總額: 26億|"), std::string::npos) << "2,600,000 thousand dollars";
    EXPECT_NE(analysis.find("未定|"), std::string::npos) << "no underwriter";
    EXPECT_NE(analysis.find("125.00"), std::string::npos) << "parity 25 / 20 x 100";
    bond.issuBroker = "凱基";
    const std::string induction = Joined(InductionBondCard(bond, { 25, 24.5 }));
    EXPECT_NE(induction.find("凱基|"), std::string::npos);
    EXPECT_EQ(BondParity(25, 0), 0.0f);
    EXPECT_EQ(IssueAmountText(99999), "0億");
}

TEST_F(CBChartTexts, TheMainLineAndTheFunctionLinesOfABar)
{
    CBBarRecord bar = Bar(10, 11);
    bar.ma[2] = 10.5f;
    CBBarRecord previous = Bar(10, 10);
    previous.ma[2] = 10.25f;
    EXPECT_EQ(CBMainInfoLine(bar, nullptr), "01/02|+10.00|+11.00|+10.00|+11.00|[#c86bfa 20 10.50－]")
        << "the first bar: no change part, an unchanged mark";
    EXPECT_EQ(CBMainInfoLine(bar, &previous),
        "01/02|+10.00|+11.00|+10.00|+11.00|<font color=\"#e13b3b\">+1.00(+10.00%)▲</font> [#c86bfa 20 10.50▲]");
    CBBarRecord flat = Bar(11, 11);
    EXPECT_EQ(CBMainInfoLine(flat, &bar), "01/02|=11.00|=11.00|=11.00|=11.00|<font color=\"#ffffff\">0.00(0.00%)</font> ")
        << "an unchanged close is white without a mark; an average of 0 is left out";

    const struct {
        CBFunction function;
        int value;
        std::string line;
    } cases[] = {
        { CBFunction::Mainforce, 0, "" },
        { CBFunction::Mainforce, -12, "賣超  <font color=\"#31a931\">12</font> 張" },
        { CBFunction::Foreign, 7, "買超  <font color=\"#e13b3b\">7</font> 張" },
        { CBFunction::IndicatorValue, 0, "指標" },
        { CBFunction::DerivedChips, 0, "推算 0" },
        { CBFunction::DerivedChips, -4, "推算 <font color=\"#31a931\">4</font>" },
        { CBFunction::BondVolume, 0, "V 0" },
        { CBFunction::TrendBreak, 5, "" },
    };
    for (const auto& c : cases) {
        CBBarRecord row = bar;
        row.chips[1] = row.chips[2] = row.screenValue3 = row.derivedChipsValue = c.value;
        EXPECT_EQ(CBFunctionInfoLine(c.function, row, &previous), c.line) << static_cast<int>(c.function) << " " << c.value;
    }
    EXPECT_EQ(CBFunctionInfoLine(CBFunction::BondCandles, bar, &previous), "") << "no bond close that day";
    bar.bondOpen = 101;
    bar.bondClose = 100;
    bar.bondHigh = 102;
    bar.bondLow = 99;
    EXPECT_EQ(CBFunctionInfoLine(CBFunction::BondCandles, bar, &previous), "01/02|-101.00|-102.00|-99.00|-100.00|");
}

class CBSubChartDrawers : public CBChartTexts {
protected:
    induction::SubPanelArea Area(std::vector<CBBarRecord>& bars)
    {
        return { painter, BarSpan(bars), { 0, static_cast<int>(bars.size()), 10, 10.0f * bars.size() }, nullptr, 56, 100, 10.0f * bars.size(), 200, 80 };
    }
    RecordingChartPainter painter;
};

TEST_F(CBSubChartDrawers, BondCandlesMarkTheirHighestHighInRedAndLowestLowInGreen)
{
    std::vector<CBBarRecord> bars(3);
    const float closes[] = { 0, 104, 102 };
    for (std::size_t i = 0; i < bars.size(); ++i) {
        bars[i].bondOpen = bars[i].bondClose = closes[i];
        bars[i].bondHigh = closes[i] + 2;
        bars[i].bondLow = closes[i] - 2;
    }
    VC_Label mark;
    mark.SetBounds(0, 0, 40, 16);
    cbchart::DrawBondCandles(Area(bars), bars, { 110, 90, 1, 2 }, &mark);
    ASSERT_EQ(painter.vertices.size(), 1u);
    EXPECT_EQ(painter.vertices[0].vertices.size(), 24u) << "two candles (body and wick): none without a bond close";
    const auto marks = painter.StampsOf(&mark);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0]->caption, "106.00");
    // 106 lies 4 of 20 below the top of an 80-pixel chart: 16 pixels, the label above it.
    EXPECT_EQ(marks[0]->top, 200 + 16 - 16);
    EXPECT_EQ(marks[1]->caption, "100.00");
    EXPECT_EQ(marks[1]->top, 200 + 40);
    int red = 0, green = 0;
    for (const auto& line : painter.lines) {
        red += line.colour.r == 1.0f && line.colour.g == 0.0f;
        green += line.colour.g == 1.0f && line.colour.r == 0.0f;
    }
    EXPECT_EQ(red, 4);
    EXPECT_EQ(green, 4);

    // Both extremes on one bar: only the high is marked.
    painter.Clear();
    cbchart::DrawBondCandles(Area(bars), bars, { 110, 90, 1, 1 }, &mark);
    EXPECT_EQ(painter.StampsOf(&mark).size(), 1u);

    // No bond price in the window: no range, nothing drawn (not an axis around 500000).
    painter.Clear();
    cbchart::DrawBondCandles(Area(bars), bars, { 0, 0, 0, 0 }, &mark);
    EXPECT_TRUE(painter.lines.empty());
    EXPECT_TRUE(painter.vertices.empty());
}

TEST_F(CBSubChartDrawers, UnsignedBarsStandOnTheBottomUnderAnEvenTop)
{
    std::vector<CBBarRecord> bars(2);
    bars[0].chips[6] = 8;
    bars[1].chips[6] = 0;
    VC_Label number;
    number.SetBounds(0, 0, 40, 16);
    induction::SubPanelArea area = Area(bars);
    area.numLabel = &number;
    cbchart::DrawUnsignedBars(area, [](const KBarRecord& b) { return b.chips[6]; }, 8);
    const auto labels = painter.StampsOf(&number);
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0]->caption, "8");
    EXPECT_EQ(labels[1]->caption, "0");
    EXPECT_EQ(labels[2]->caption, "4") << "the middle, through text 10";
    ASSERT_EQ(painter.vertices.size(), 1u);
    ASSERT_EQ(painter.vertices[0].vertices.size(), 6u) << "a bar of 0 adds nothing";
    EXPECT_FLOAT_EQ(painter.vertices[0].vertices[0].y, 200) << "8 of 8 reaches the top";
    EXPECT_EQ(painter.vertices[0].vertices[0].b, 209);
}

TEST_F(CBSubChartDrawers, BondVolumeBarsFollowTheBondCloseOfTheBarBefore)
{
    std::vector<CBBarRecord> bars(3);
    const float closes[] = { 100, 101, 100.5f };
    for (std::size_t i = 0; i < bars.size(); ++i) {
        bars[i].bondClose = closes[i];
        bars[i].bondVolume = 50;
    }
    cbchart::DrawBondVolume(Area(bars), bars, 100);
    ASSERT_EQ(painter.vertices.size(), 1u);
    const auto& v = painter.vertices[0].vertices;
    ASSERT_EQ(v.size(), 18u);
    EXPECT_EQ(v[0].r, 255) << "the first bar has no bar before it: white";
    EXPECT_EQ(v[6].r, 225) << "a rise";
    EXPECT_EQ(v[12].g, 169) << "a fall";
    EXPECT_FLOAT_EQ(v[0].y, 240) << "50 of 100 is half the height";
}

} // namespace
