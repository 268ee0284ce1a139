// The convertible-bond chart's texts and its own drawers: the bond card (escaped table texts, the
// issue amount in hundreds of millions, the missing underwriter), the info lines of a bar and of the
// sub-chart functions, and on a recording painter the bond's candles with their extreme marks, the
// bond's volume and the unsigned chip bars.
#include "data/ConvertibleBondPreset.h"
#include "data/ConvertibleBondRecords.h"
#include "screens/convertible/CBBondCard.h"
#include "screens/convertible/CBInfoLines.h"
#include "screens/convertible/CBSubCharts.h"
#include "tests/support/RecordingChartPainter.h"
#include "tests/support/ReadText.h"
#include "tests/support/StringTableFixture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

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
                  "35\tE4\t萬\t万\n"
                  "36\tE8\t億\t亿\n"
                  "50\t lots\t張\t张\n"
                  "70\t%.1f%%\t%.1f%%\t%.1f%%\n"
                  "105\t%04d/%02d/%02d\t%04d/%02d/%02d\t%04d/%02d/%02d\n"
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
                  "296\tBias\t乖離\t乖离\n"
                  "7026\t#ffffff\t#ffffff\t#ffffff\n"
                  "297\tInd\t指標\t指标\n"
                  "7003\t#c86bfa\t#c86bfa\t#c86bfa\n"
                  "7201\t[%s %d %.2f%s]\t[%s %d %.2f%s]\t[%s %d %.2f%s]\n"
                  "8232\tDerived\t推算\t推算\n"
                  "10018\tPremium\t溢價\t溢价\n"
                  "10040\tDays\t天數\t天数\n"
                  "10041\tBalance\t餘額\t余额\n"
                  "10109\tAmount\t總額\t总额\n"
                  "10110\tNo broker\t未定\t未定\n"
                  "10117\t*\t*\t*\n"
                  "10118\t|\t|\t|\n"
                  "10122\tMaturity\t到期\t到期\n"
                  "10126\tName\t名稱\t名称\n"
                  "10128\tPrice\t債價\t债价\n"
                  "10129\tIssue premium\t發行溢價\t发行溢价\n");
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
    // The premium the conversion price was fixed at is an issue term, not the quotes' premium.
    bond.premiumRate = 6.89f;
    for (const std::string& card : { Joined(AnalysisBondCard(bond, { 25, 24.5 })), Joined(InductionBondCard(bond, { 25, 24.5 })) }) {
        EXPECT_NE(card.find("(發行溢價6.9%)"), std::string::npos) << card;
        EXPECT_EQ(card.find("(溢價"), std::string::npos) << card;
    }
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
    // The first bar that holds the average has none before it to have risen from.
    CBBarRecord without = previous;
    without.ma[2] = 0;
    EXPECT_EQ(CBMainInfoLine(bar, &without),
        "01/02|+10.00|+11.00|+10.00|+11.00|<font color=\"#e13b3b\">+1.00(+10.00%)▲</font> [#c86bfa 20 10.50－]");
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
        EXPECT_EQ(AsRead(CBFunctionInfoLine(c.function, row, &previous)), AsRead(c.line)) << static_cast<int>(c.function) << " " << c.value;
    }
    // A bar before an indicator's period holds none of it: its line gives no 0.00 for the figure,
    // and a bar after it with the figure has no bar before to compare with.
    const CBFunction indicators[] = { CBFunction::Kdj, CBFunction::Macd, CBFunction::Rsi, CBFunction::Dmi, CBFunction::Bias };
    CBBarRecord early = Bar(10, 11);
    CBBarRecord computed = early;
    computed.kValue = 60;
    computed.dValue = 50;
    computed.macdFast = 10.5f;
    computed.macdSignal = 0.25f;
    computed.macdHistogram = -0.5f;
    computed.rsiShort = { 55, 1, 1 };
    computed.rsiLong = { 45, 1, 1 };
    computed.plusDi = 20;
    computed.minusDi = 10;
    computed.adx = 15;
    computed.ma[0] = 10.2f;
    computed.bias20 = 1.5f;
    for (const CBFunction function : indicators) {
        const std::string none = CBFunctionInfoLine(function, early, nullptr);
        EXPECT_NE(none.find("--"), std::string::npos) << static_cast<int>(function) << ": " << none;
        EXPECT_EQ(none.find("0.00"), std::string::npos) << static_cast<int>(function) << ": " << none;
        const std::string first = CBFunctionInfoLine(function, computed, &early);
        EXPECT_EQ(first.find("--"), std::string::npos) << static_cast<int>(function) << ": " << first;
        EXPECT_EQ(first.find("▲"), std::string::npos) << static_cast<int>(function) << ": nothing to compare with: " << first;
    }
    EXPECT_EQ(AsRead(CBFunctionInfoLine(CBFunction::Kdj, computed, &early)), "KD K 60.00－ D 50.00－ J 80.00－");
    EXPECT_EQ(AsRead(CBFunctionInfoLine(CBFunction::Bias, computed, &early)), "乖離 <font color=\"#ffffff\">1.50%</font>");

    // A day whose institutional row is not out yet (today's, while it trades) has no chip figures.
    CBBarRecord trading = bar;
    trading.hasChips = false;
    for (const CBFunction function : { CBFunction::ChipsA, CBFunction::ChipsB, CBFunction::DerivedChips }) {
        EXPECT_EQ(CBFunctionInfoLine(function, trading, &previous), "") << static_cast<int>(function);
        EXPECT_NE(CBFunctionInfoLine(function, bar, &previous), "") << static_cast<int>(function) << " with the day's row";
    }
    EXPECT_EQ(CBFunctionInfoLine(CBFunction::BondCandles, bar, &previous), "") << "no bond close that day";
    bar.bondOpen = 101;
    bar.bondClose = 100;
    bar.bondHigh = 102;
    bar.bondLow = 99;
    EXPECT_EQ(CBFunctionInfoLine(CBFunction::BondCandles, bar, &previous), "01/02|-101.00|-102.00|-99.00|-100.00|");

    // The day's close and volume of the bond's live quote, while its stream is away: old.
    bar.bondVolume = 35;
    bar.bondOld = true;
    EXPECT_EQ(CBFunctionInfoLine(CBFunction::BondCandles, bar, &previous),
        "01/02|-101.00|-102.00|-99.00|<font color=\"#8c8c8c\">100.00</font>|");
    EXPECT_EQ(CBFunctionInfoLine(CBFunction::BondVolume, bar, &previous), "<font color=\"#8c8c8c\">V 35</font>");
}

class CBSubChartDrawers : public CBChartTexts {
protected:
    induction::SubPanelArea Area(std::vector<CBBarRecord>& bars)
    {
        return { painter, BarSpan(bars), { 0, static_cast<int>(bars.size()), 10, 10.0f * bars.size() }, nullptr, 56, 100, 10.0f * bars.size(), 200, 80 };
    }
    // One bar a close, each opening at its close and ranging two points either side.
    static std::vector<CBBarRecord> BarsClosingAt(std::initializer_list<float> closes)
    {
        std::vector<CBBarRecord> bars;
        for (float close : closes) {
            CBBarRecord& bar = bars.emplace_back();
            bar.bondOpen = bar.bondClose = close;
            bar.bondHigh = close + 2;
            bar.bondLow = close - 2;
        }
        return bars;
    }
    RecordingChartPainter painter;
};

TEST_F(CBSubChartDrawers, BondCandlesMarkTheirHighestHighInRedAndLowestLowInGreen)
{
    std::vector<CBBarRecord> bars = BarsClosingAt({ 0, 104, 102 });
    VC_Label mark;
    mark.SetBounds(0, 0, 40, 16);
    cbchart::DrawBondCandles(Area(bars), bars, { 110, 90, 1, 2 }, &mark);
    ASSERT_EQ(painter.vertices.size(), 1u);
    EXPECT_EQ(painter.vertices[0].vertices.size(), 24u) << "two candles (body and wick): none without a bond close";
    const auto marks = painter.StampsOf(&mark);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0]->caption, "106.00");
    // The axis leaves a mark's 16 pixels above 110 and below 90: 48 pixels for 20 points, 2.4
    // pixels a point; 106 lies 25.6 pixels below the top, the label above it, 100 at 40.
    EXPECT_EQ(marks[0]->top, 200 + 9);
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

TEST_F(CBSubChartDrawers, BondMarksAtThePanelsEdgesStayInsideIt)
{
    // Ten bars over 100 pixels from x 100: the highest high on the last bar, the lowest low on the
    // first; a 40-wide mark centred on either would stand 15 pixels outside.
    std::vector<CBBarRecord> bars(10);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        bars[i].bondOpen = bars[i].bondClose = 100 + static_cast<float>(i);
        bars[i].bondHigh = bars[i].bondClose + 1;
        bars[i].bondLow = bars[i].bondClose - 1;
    }
    VC_Label mark;
    mark.SetBounds(0, 0, 40, 16);
    cbchart::DrawBondCandles(Area(bars), bars, { 112, 98, 9, 0 }, &mark);
    const auto marks = painter.StampsOf(&mark);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0]->caption, "99.00");
    EXPECT_EQ(marks[0]->left, 100);
    EXPECT_EQ(marks[1]->caption, "110.00");
    EXPECT_EQ(marks[1]->left, 200 - 40);
    for (const auto& line : painter.lines) {
        EXPECT_GE(std::min(line.x1, line.x2), 100.0f);
        EXPECT_LE(std::max(line.x1, line.x2), 200.0f);
    }
}

TEST(CBPriceMarks, AMarkStaysInsideItsBandOnTheOtherSideOfAnExtremeOnTheEdge)
{
    // A 16-high mark in the band 200 .. 280.
    const struct {
        float priceY;
        bool high;
        float top;
        const char* what;
    } cases[] = {
        { 240, true, 224, "a high inside: above it" },
        { 240, false, 240, "a low inside: below it" },
        { 200, true, 200, "a high on the band's top: below it, not on the line above the band" },
        { 210, true, 210, "a high too near the top for the mark above it" },
        { 280, false, 264, "a low on the band's bottom: above it, not on the line below the band" },
        { 270, false, 254, "a low too near the bottom for the mark below it" },
        { 216, true, 200, "a high just low enough for the mark above it" },
        // The axis leaves a mark's room beyond each extreme; its y may come out a rounding past it.
        { 264.0001f, false, 264, "a low a rounding into the room below it: the mark below it, not turned onto its candle" },
        { 215.9999f, true, 200, "a high a rounding into the room above it: the mark above it, not turned onto its candle" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(cbchart::MarkTop(c.priceY, c.high, 16, 200, 80), c.top) << c.what;
    EXPECT_EQ(cbchart::MarkTop(205, false, 16, 200, 10), 200) << "a band lower than the mark keeps its top";
}

TEST_F(CBSubChartDrawers, BondMarksOnTheScalesEdgesStayInsideTheirHalfAndOffTheCandles)
{
    // The highest high on the scale's top and the lowest low on its bottom: marks above and below
    // them would stand on the sub-chart's info line or on the half below, and marks turned to the
    // other side of the extreme would stand on its candle.
    std::vector<CBBarRecord> bars = BarsClosingAt({ 100, 108, 92 });
    VC_Label mark;
    mark.SetBounds(0, 0, 40, 16);
    cbchart::DrawBondCandles(Area(bars), bars, { 110, 90, 1, 2 }, &mark);
    const auto marks = painter.StampsOf(&mark);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0]->caption, "110.00");
    EXPECT_EQ(marks[0]->top, 200);
    EXPECT_EQ(marks[1]->caption, "90.00");
    EXPECT_EQ(marks[1]->top, 200 + 80 - 16);
    for (const auto& line : painter.lines) {
        EXPECT_GE(std::min(line.y1, line.y2), 200.0f);
        EXPECT_LE(std::max(line.y1, line.y2), 280.0f);
    }
    // Each candle's body and wick, two triangles each, lies clear of both marks.
    ASSERT_EQ(painter.vertices.size(), 1u);
    const auto& corners = painter.vertices[0].vertices;
    ASSERT_EQ(corners.size(), 36u);
    for (std::size_t r = 0; r + 6 <= corners.size(); r += 6) {
        float top = corners[r].y, bottom = corners[r].y;
        for (std::size_t i = r; i < r + 6; ++i) {
            top = std::min(top, corners[i].y);
            bottom = std::max(bottom, corners[i].y);
        }
        for (const auto* m : marks)
            EXPECT_TRUE(bottom <= static_cast<float>(m->top) || top >= static_cast<float>(m->top + 16))
                << m->caption << " over the candle from " << top << " to " << bottom;
    }
}

// The marks are drawn after the candles and the average lines, so that nothing of the chart
// covers a mark's figure.
TEST_F(CBSubChartDrawers, BondMarksAreDrawnOverTheCandles)
{
    struct OrderedPainter : RecordingChartPainter {
        void ColorVertices(const std::vector<ColorVertex>& list, unsigned mode) override
        {
            RecordingChartPainter::ColorVertices(list, mode);
            drawn += "candles ";
        }
        void Stamp(VC_Control& control, int left, int top, const std::string* caption, const ColorF* textColor) override
        {
            RecordingChartPainter::Stamp(control, left, top, caption, textColor);
            if (&control == mark)
                drawn += "mark ";
        }
        const VC_Control* mark { nullptr };
        std::string drawn;
    } ordered;
    std::vector<CBBarRecord> bars = BarsClosingAt({ 100, 108, 92 });
    VC_Label mark;
    mark.SetBounds(0, 0, 40, 16);
    ordered.mark = &mark;
    const induction::SubPanelArea area { ordered, BarSpan(bars), { 0, 3, 10, 30.0f }, nullptr, 56, 100, 30.0f, 200, 80 };
    cbchart::DrawBondCandles(area, bars, { 110, 90, 1, 2 }, &mark);
    EXPECT_EQ(ordered.drawn, "candles mark mark ");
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

std::tm Day(int year, int month, int day)
{
    std::tm t {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = 10;
    return t;
}

TEST_F(CBChartTexts, TheLecturersCardTakesItsTermsFromTheRecordAndThePriceAndPremiumFromTheQuote)
{
    ConvertibleBondPreset bond;
    bond.name = "建材二";
    bond.conversionPrice = 99;
    bond.issueAmount14399 = 250000;
    bond.startStopingConversion = "2025/04/01";
    GameCenter::ConvertibleBond_ZP lecturer;
    lecturer.value9 = 20; // the conversion price now
    lecturer.value18 = 87.5f;
    lecturer.text12 = "2024-06-03";
    lecturer.date13 = "2029-06-03";
    lecturer.int17 = 1500;
    const std::tm now = Day(2025, 3, 12);
    const struct {
        const char* name;
        CBCardQuote quote;
        const char* priceLine; // null: no price line
        const char* premium;
    } cases[] = {
        { "no quote of the bond", { 25, 24.5, -1, 0 }, nullptr, "溢價: -<br>" },
        { "a match outside the regular trade", { 25, 24.5, 0, 130 }, "債價: -<br>", "溢價: -<br>" },
        // parity 25 / 20 x 100 = 125; the ask 130 stands 4% above it.
        { "a quote with an ask", { 25, 24.5, 129, 130 }, "債價: 129.00<br>", "溢價: 4.0%" },
        { "a quote without an ask", { 25, 24.5, 129, 0 }, "債價: 129.00<br>", "溢價: -<br>" },
        // Its stream away: the price stands in the grey of an old quote.
        { "a quote whose stream is away", { 25, 24.5, 129, 130, true }, "債價: <font color=\"#8c8c8c\">129.00</font><br>",
            "溢價: 4.0%" },
    };
    for (const auto& c : cases) {
        const std::string card = Joined(LecturerBondCard(bond, lecturer, c.quote, now));
        EXPECT_NE(card.find("(Parity) 125.00"), std::string::npos) << c.name << ": parity from the lecturer's price";
        EXPECT_EQ(card.find("99.00"), std::string::npos) << c.name << ": not the table's conversion price";
        if (c.priceLine)
            EXPECT_NE(card.find(c.priceLine), std::string::npos) << c.name << "\n" << card;
        else
            EXPECT_EQ(card.find("債價"), std::string::npos) << c.name;
        EXPECT_NE(card.find(c.premium), std::string::npos) << c.name << "\n" << card;
    }
    const std::string card = Joined(LecturerBondCard(bond, lecturer, { 25, 24.5, -1, 0 }, now));
    EXPECT_NE(card.find("總額: 2.50億"), std::string::npos) << "250,000 thousand dollars\n" << card;
    EXPECT_NE(card.find("餘額: 87.5%"), std::string::npos);
    EXPECT_NE(card.find("到期: 2029-06-03"), std::string::npos) << "the maturity without an extension";
    EXPECT_NE(card.find("天數: 1500"), std::string::npos);
    EXPECT_NE(card.find("2025/04/01"), std::string::npos) << "the conversion halt";

    // Listed less than three months ago: no balance reported yet; an extended maturity replaces the first.
    lecturer.text12 = "2025-01-02";
    lecturer.date36 = "2030-06-03";
    const std::string recent = Joined(LecturerBondCard(bond, lecturer, { 25, 24.5, -1, 0 }, now));
    EXPECT_NE(recent.find("餘額: -<br>"), std::string::npos) << "not 0 % outstanding\n" << recent;
    EXPECT_NE(recent.find("到期: 2030-06-03"), std::string::npos);
}

TEST_F(CBChartTexts, ABondCountsAsRecentlyListedUntilThreeMonthsHavePassed)
{
    const struct {
        const char* listing;
        std::tm now;
        bool recent;
    } cases[] = {
        { "2024-12-12", Day(2025, 3, 11), true },
        { "2024-12-12", Day(2025, 3, 12), false }, // 10:00 on the day itself is past its midnight
        { "2024-10-15", Day(2025, 1, 14), true },  // the month wraps into the next year
        // The 30th of February runs on into March.
        { "2024-11-30", Day(2025, 3, 1), true },
        { "2024-11-30", Day(2025, 3, 3), false },
        { "2024-1-5", Day(2024, 1, 6), false }, // shorter than a full date: never recent
    };
    for (const auto& c : cases)
        EXPECT_EQ(ListedWithinThreeMonths(c.listing, c.now), c.recent) << c.listing << " at " << c.now.tm_mon + 1 << "/" << c.now.tm_mday;
}

} // namespace
