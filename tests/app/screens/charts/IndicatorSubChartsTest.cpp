// The dashboard's indicator sub-chart drawers on a recording painter: a range without extent draws
// the grid alone (the volume chart still its bars), the 80/20 fills start on the level where a line
// crosses it and count a first value of exactly 80 out, the volume bars in thousands of shares
// coloured against the bar before the window, MACD bars too small for a pixel, DMI bars without
// values, the date lines a date label apart; then the five drawn into a rectangle of a window.
#include "tests/app/screens/ScreenFixture.h"

#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/VC_Label.h"
#include "screens/charts/IndicatorSubCharts.h"
#include "shell/ChartIndicators.h"
#include "shell/ColorText.h"
#include "shell/StringPreset.h"
#include "tests/support/RecordingChartPainter.h"
#include "ui/CustomUI.h"
#include "ui/DrawPrimitives.h"
#include "ui/GlChartPainter.h"

#include <cmath>
#include <functional>

namespace {

// The same value as OpenGL's GL_TRIANGLE_STRIP; the 80/20 fills are recorded under this mode,
// which tells them apart from other vertex lists.
constexpr unsigned kTriangleStrip = 5;

// Fixed geometry for every drawer: bars are 10 wide from x 100, so bar i of a window is centred at
// 105 + 10i, and a value v lies at y = 210 + (max - v) * 80 / (max - min). The expected
// coordinates below all follow from these two formulas.
class IndicatorSubCharts : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Left 100, top 200, so the control ends at y 300, where the date labels go. The plot
        // inside it is the smaller band from 210 to 290 that Args passes.
        control.SetBounds(100, 200, 400, 100);
        valueLabel.SetBounds(510, 0, 60, 20);
        // The width matters: 50 is the least distance between two date lines.
        dateLabel.SetBounds(0, 0, 50, 20);
        bars.resize(12);
    }
    // A window of count bars starting at first. Tests that resize bars must pass a matching count,
    // because the default expects twelve.
    SubChartArgs Args(float max, float min, int first = 0, int count = 12)
    {
        return SubChartArgs { painter, control, &valueLabel, &dateLabel, 210.0f, 80.0f, max, min, BarSpan(bars), first, count,
            10.0f };
    }
    // Counts the recorded vertex lists drawn in the given mode; each comparison adds 0 or 1.
    std::size_t StripsOfMode(unsigned mode) const
    {
        std::size_t n = 0;
        for (const auto& list : painter.vertices)
            n += list.mode == mode;
        return n;
    }

    RecordingChartPainter painter;
    VC_Label control;
    VC_Label valueLabel;
    VC_Label dateLabel;
    std::vector<KBarRecord> bars;
};

// J (3K - 2D) runs past KD's fixed range, here to 115 and -15: the lines are drawn cut at the
// panel's border, and the drawing reaches outside again for what follows.
TEST_F(IndicatorSubCharts, TheKdjLinesAreCutAtThePanelsBorder)
{
    bars.resize(3);
    // 3 * 95 - 2 * 85 = 115 and 3 * 5 - 2 * 15 = -15. On the axis from 110 to -10 they would lie
    // at y 206.7 and 293.3, just outside the plot's 210 to 290.
    for (std::size_t i = 0; i < bars.size(); ++i) {
        bars[i].kValue = i == 1 ? 5.0f : 95.0f;
        bars[i].dValue = i == 1 ? 15.0f : 85.0f;
    }
    DrawIndicatorSubChart07(Args(110, -10, 0, 3));
    ASSERT_EQ(painter.strips.size(), 3u);
    // The cut takes left and width from the control but top and height from the arguments, so it
    // is narrower than the control's own 200 to 300.
    for (const auto& strip : painter.strips)
        EXPECT_EQ(strip.clip, (RecordingChartPainter::Clip { 100, 210, 400, 80 }));
    EXPECT_FALSE(painter.activeClip);
}

TEST_F(IndicatorSubCharts, ARangeWithoutExtentDrawsTheGridAloneButTheVolumeChartItsBars)
{
    // Every drawer gets real values, so an empty drawing can only come from the range and not from
    // bars without data.
    for (std::size_t i = 0; i < bars.size(); ++i) {
        bars[i].close = 10.0f + static_cast<float>(i % 3);
        bars[i].volume = 1000 + static_cast<int32_t>(i);
        bars[i].kValue = bars[i].dValue = 50;
        bars[i].macdHistogram = 0.5f;
        bars[i].plusDi = 20;
    }
    // Expected grid lines for each drawer; each line also carries one value label, so the same
    // number checks both.
    const struct {
        const char* name;
        std::function<void(const SubChartArgs&)> draw;
        std::size_t gridLines;
    } drawers[] = {
        { "KD", DrawIndicatorSubChart07, 3 },
        { "MACD", DrawIndicatorSubChart08, 2 },
        { "RSI", DrawIndicatorSubChart10, 2 },
        { "DMI", DrawIndicatorSubChart05, 3 },
    };
    for (const auto& drawer : drawers) {
        painter.Clear();
        // With max equal to min, the scale from value to pixel would divide by zero.
        drawer.draw(Args(5, 5));
        EXPECT_EQ(painter.lines.size(), drawer.gridLines) << drawer.name;
        EXPECT_EQ(painter.StampsOf(&valueLabel).size(), drawer.gridLines) << drawer.name;
        EXPECT_TRUE(painter.strips.empty() && painter.vertices.empty()) << drawer.name;
        // The clip is still released exactly once when no curve is drawn, so what is drawn next is
        // not cut.
        EXPECT_EQ(painter.clipOffs, 1) << drawer.name;
    }
    painter.Clear();
    // The minimum of 2000 is ignored: the axis runs from 0 to 2000, which leaves the bars an
    // extent and gives the labels 2000, 1000 and 0.
    DrawIndicatorSubChart15(Args(2000, 2000), false, false);
    ASSERT_EQ(painter.vertices.size(), 1u) << "the volume axis runs from 0 to max";
    // Two triangles, six vertices, for each of the twelve bars.
    EXPECT_EQ(painter.vertices[0].vertices.size(), 12u * 6u);
    const auto labels = painter.StampsOf(&valueLabel);
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0]->caption, "2000");
    EXPECT_EQ(labels[1]->caption, "1000");
    EXPECT_EQ(labels[2]->caption, "0");
    EXPECT_EQ(labels[0]->top, 210 - 10) << "centred on its line";
}

// The first bars of a series have no K and D or RSI yet: the lines start at the first bar with a
// value instead of at 0 shaded as oversold; an RSI line whose period has no value yet starts later
// than the other.
TEST_F(IndicatorSubCharts, KdAndRsiLinesStartAtTheFirstBarWithAValue)
{
    bars.resize(4);
    // Bars 0 and 1 keep zeros, which count as no value yet. K 60, D 55 and so J 70 stay between 20
    // and 80, so any fill would have to come from those zeros.
    for (std::size_t i = 2; i < 4; ++i) {
        bars[i].kValue = 60;
        bars[i].dValue = 55;
        bars[i].rsiLong = { 45, 1, 1 };
    }
    // The short line has values from bar 1 and the long one from bar 2, hence strips of three and
    // two points.
    for (std::size_t i = 1; i < 4; ++i)
        bars[i].rsiShort = { 50, 1, 1 };
    const struct {
        const char* name;
        std::function<void()> draw;
        std::vector<std::size_t> points;
    } cases[] = {
        { "KD", [&] { DrawIndicatorSubChart07(Args(110, -10, 0, 4)); }, { 2, 2, 2 } },
        { "RSI", [&] { DrawIndicatorSubChart10(Args(100, 0, 0, 4)); }, { 3, 2 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        painter.Clear();
        c.draw();
        std::vector<std::size_t> points;
        for (const auto& strip : painter.strips)
            points.push_back(strip.points.size());
        EXPECT_EQ(points, c.points);
        EXPECT_EQ(StripsOfMode(kTriangleStrip), 0u) << "nothing shaded as oversold";
    }
}

TEST_F(IndicatorSubCharts, TheKdFillsStartWhereTheLineCrossesEightyAndAFirstEightyIsOut)
{
    // K: 80 on the first bar (out), 70, then 90 (crossing between bars 1 and 2), 95, 60.
    const float k[] = { 80, 70, 90, 95, 60 };
    bars.resize(5);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        bars[i].kValue = k[i];
        // A flat D never leaves the middle and adds no fill. It makes J = 3K - 100, that is 140,
        // 110, 170, 185 and 80, so J gives one unbroken fill while K's begins later.
        bars[i].dValue = 50;
    }
    DrawIndicatorSubChart07(Args(110, -10, 0, 5));
    ASSERT_EQ(StripsOfMode(kTriangleStrip), 2u) << "K's fill above, then J's (3K - 2D lies above as well)";
    // K's fill comes first. Its vertices go in pairs, one pair for each x: the crossing upward,
    // bars 2 and 3, then the crossing downward, where both vertices of a pair meet on the level.
    const auto& strip = painter.vertices[0].vertices;
    // 210 + 30 * 80 / 120 = 230.
    const float y80 = 210.0f + (110.0f - 80.0f) * 80.0f / 120.0f;
    // The crossing between x 115 (70) and x 125 (90) lies half way, at 120, on the level.
    ASSERT_EQ(strip.size(), 2u + 2u + 2u + 2u);
    EXPECT_FLOAT_EQ(strip[0].x, 120.0f);
    EXPECT_FLOAT_EQ(strip[0].y, y80);
    EXPECT_FLOAT_EQ(strip[2].x, 125.0f);
    EXPECT_EQ(strip[0].a, 128);
    EXPECT_EQ(strip[0].r, 225);
    // Down through 80 between 95 and 60: the strip closes on the level at 3/7 of the way.
    EXPECT_FLOAT_EQ(strip[6].x, 135.0f + 10.0f * 15.0f / 35.0f);
    // From 95 to 60 the line falls 35 and reaches 80 after 15, so the strip ends at x 139.3.
    EXPECT_FLOAT_EQ(strip[7].y, y80);
    // Lines: K, D and J in palette order.
    ASSERT_EQ(painter.strips.size(), 3u);
    EXPECT_EQ(painter.strips[0].colour, ChartPalette[17]);
    EXPECT_EQ(painter.strips[2].colour, ChartPalette[19]);
}

TEST_F(IndicatorSubCharts, VolumeBarsCountThousandsOfSharesAndCompareWithTheBarBeforeTheWindow)
{
    bars.resize(4);
    const float closes[] = { 10, 12, 12, 11 };
    for (std::size_t i = 0; i < bars.size(); ++i) {
        bars[i].close = closes[i];
        // Equal volumes give equal heights, so only the closes decide the colours.
        bars[i].volume = 2500;
        bars[i].volumeInShares = true;
        bars[i].volumeMa[0] = i == 2 ? 0.0f : 2.0f;
    }
    // The window starts at bar 1, so bar 0 is not drawn but its close of 10 is still read for
    // comparison: 12 against 10 rises, 12 against 12 is unchanged, 11 against 12 falls.
    DrawIndicatorSubChart15(Args(5, 0, 1, 3), true, false);
    ASSERT_EQ(painter.vertices.size(), 1u);
    const auto& rects = painter.vertices[0].vertices;
    ASSERT_EQ(rects.size(), 18u);
    // Each bar takes six vertices, so indices 0, 6 and 12 are the first vertices of the three
    // bars. The top of 2.5 on an axis of 5 lies at y 250.
    EXPECT_FLOAT_EQ(rects[0].y, 210.0f + (5.0f - 2.5f) * 80.0f / 5.0f) << "2500 shares are 2.5 units";
    EXPECT_EQ(rects[0].r, 225) << "above the bar before the window";
    EXPECT_EQ(rects[6].r, 255) << "unchanged";
    EXPECT_EQ(rects[12].g, 169) << "lower";
    ASSERT_EQ(painter.strips.size(), 1u) << "the 5-bar average only";
    EXPECT_EQ(painter.strips[0].points.size(), 2u) << "a zero average adds no point";

    painter.Clear();
    // Starting at bar 0 there is no earlier close to read, and the bar takes the colour of an
    // unchanged one.
    DrawIndicatorSubChart15(Args(5, 0, 0, 1), false, false);
    EXPECT_EQ(painter.vertices[0].vertices[0].r, 255) << "the series' first bar has nothing to compare with";
}

TEST_F(IndicatorSubCharts, MacdBarsBelowAPixelAndDmiBarsWithoutValuesKeepTheirLines)
{
    for (std::size_t i = 0; i < bars.size(); ++i) {
        // On an axis of 2 over 80 pixels, 0.001 is 0.04 of a pixel.
        bars[i].macdHistogram = 0.001f;
        bars[i].macdSignal = 0.2f;
        // A zero counts as no value here, so the line begins at bar 4, centred at x 145.
        bars[i].plusDi = i < 4 ? 0.0f : 25.0f;
    }
    DrawIndicatorSubChart08(Args(1, -1));
    EXPECT_TRUE(painter.vertices.empty()) << "no bar reaches a pixel";
    ASSERT_EQ(painter.strips.size(), 2u);
    EXPECT_EQ(painter.strips[0].points.size(), 12u);
    EXPECT_EQ(painter.strips[0].colour, ChartPalette[21]) << "the signal line first";
    EXPECT_EQ(painter.StampsOf(&valueLabel).back()->caption, "0") << "the zero line's label";

    painter.Clear();
    DrawIndicatorSubChart05(Args(50, 0));
    ASSERT_EQ(painter.strips.size(), 3u);
    EXPECT_EQ(painter.strips[0].points.size(), 8u) << "the first four bars have no value";
    EXPECT_FLOAT_EQ(painter.strips[0].points[0].x, 100.0f + 4.5f * 10.0f);
}

TEST_F(IndicatorSubCharts, DateLinesStandADateLabelApartAndSomeDrawersStampTheDate)
{
    // The three labelled bars are centred at 125, 155 and 195. Distance is measured from the last
    // line drawn, not from the last label met: 155 is skipped, and 195 is kept because it is 70
    // from 125, although only 40 from 155.
    bars[2].periodLabel = "03";
    bars[5].periodLabel = "04"; // 30 pixels after the last line: closer than the label's 50
    bars[9].periodLabel = "05";
    for (auto& bar : bars)
        bar.plusDi = 10;
    DrawIndicatorSubChart05(Args(50, 0));
    std::vector<float> dateLines;
    // Vertical lines are the date lines; the horizontal ones belong to the value grid.
    for (const auto& line : painter.lines) {
        if (line.x1 == line.x2)
            dateLines.push_back(line.x1);
    }
    EXPECT_EQ(dateLines, (std::vector<float> { 125.0f, 195.0f }));
    const auto dates = painter.StampsOf(&dateLabel);
    ASSERT_EQ(dates.size(), 2u);
    EXPECT_EQ(dates[0]->caption, "03");
    // The label is centred on its line: 125 less half of 50.
    EXPECT_EQ(dates[0]->left, 100);
    EXPECT_EQ(dates[0]->top, 300) << "under the control";

    painter.Clear();
    DrawIndicatorSubChart09(Args(50, -50));
    EXPECT_TRUE(painter.StampsOf(&dateLabel).empty()) << "the main-force chart draws the lines without dates";
}

// A window that draws the dashboard's five sub-charts into a rectangle of its background.
class SubChartsUI : public CustomUI {
public:
    std::string GetClassName() const override { return "SubChartsUI"; }
    UI* CreateInstance() const override { return new SubChartsUI(); }
    // Borrows an existing layout for its background, chart panel and two labels; OnCreate hides
    // the rest.
    std::string GetLayoutFileName() const override { return "ui/marketinductionui.xml"; }

    // To be filled, indicators included, before the window paints. Draw shows the last 80, so
    // fewer than 80 would make its first index negative.
    std::vector<KBarRecord> bars;

protected:
    void OnCreate(UICreateContext& context) override
    {
        CustomUI::OnCreate(context);
        m_valueLabel = GetLayout().FindObject("NumLabel")->GetControl();
        m_dateLabel = GetLayout().FindObject("DateLabel")->GetControl();
        // The two labels are hidden as well: the drawers stamp them where needed, and they should
        // not also appear at their own place in the layout.
        for (int i = 0; i < GetLayout().GetCount(); ++i) {
            VC_Control* control = GetLayout().GetObject(i)->GetControl();
            const std::string name = GetLayout().GetObject(i)->GetName();
            if (control && name != "BgPanel" && name != "ChartPanel")
                control->Hide();
        }
        m_area = GetLayout().FindObject("ChartPanel")->GetControl();
        // Changes a copy of the panel's handlers and sets it back, so the handlers not named here
        // stay as they were.
        ControlHandlers handlers = m_area->GetHandlers();
        handlers.userData = this;
        handlers.OnPaint = [this](VC_Control* control) { Draw(*control); };
        m_area->SetHandlers(handlers);
    }
    void OnResize(int width, int height) override
    {
        // The relayout goes first, so that the bounds set after it for the background and the
        // chart area have the last word.
        RelayoutFromLayout(width, height, width, height);
        GetLayout().FindObject("BgPanel")->GetControl()->SetBounds(0, 0, width, height);
        m_area->SetBounds(10, 10, width - 20, height - 20);
    }

private:
    // Stacks five equal bands. At 1152 by 840 the area is 1132 by 820, so a band is 156 high and
    // the charts are 1012 wide, or 12.65 for each of the 80 bars.
    void Draw(VC_Control& background)
    {
        GlChartPainter painter;
        const int count = 80;
        const int first = static_cast<int>(bars.size()) - count;
        const float width = static_cast<float>(background.GetWidth() - 120);
        const float band = static_cast<float>(background.GetHeight() - 40) / 5.0f;
        // Both scales are taken from the visible bars only, so earlier extremes do not flatten the
        // picture.
        float maxVolume = 0;
        for (int i = first; i < first + count; ++i)
            maxVolume = std::max(maxVolume, static_cast<float>(bars[static_cast<std::size_t>(i)].volume));
        float macd = 0;
        // Covers the signal line and the signal plus histogram, by size without sign. The axis
        // from -macd to macd then holds both lines and keeps zero in the middle.
        for (int i = first; i < first + count; ++i)
            macd = std::max({ macd, std::fabs(bars[static_cast<std::size_t>(i)].macdSignal),
                std::fabs(bars[static_cast<std::size_t>(i)].macdSignal + bars[static_cast<std::size_t>(i)].macdHistogram) });
        m_valueLabel->SetLeft(background.GetLeft() + static_cast<int>(width) + 20);
        for (int k = 0; k < 5; ++k) {
            const float top = static_cast<float>(background.GetTop() + 10) + static_cast<float>(k) * band;
            // One control serves all five bands, so it has to be moved before each drawer reads
            // its bounds. The 24 left below it hold the dates.
            m_chart.SetBounds(background.GetLeft() + 10, static_cast<int>(top), static_cast<int>(width),
                static_cast<int>(band) - 24);
            // The plot keeps 6 free above and below inside the control: 156 - 24 = 132 = 6 + 120 +
            // 6. Max and min start at 0 and are set for each chart in the switch.
            SubChartArgs args { painter, m_chart, m_valueLabel, m_dateLabel, top + 6, band - 36, 0, 0, BarSpan(bars), first,
                count, width / static_cast<float>(count) };
            switch (k) {
            case 0: args.max = maxVolume * 1.1f; DrawIndicatorSubChart15(args, true, false); break;
            case 1: args.max = 110; args.min = -10; DrawIndicatorSubChart07(args); break;
            case 2: args.max = macd; args.min = -macd; DrawIndicatorSubChart08(args); break;
            case 3: args.max = 100; args.min = 0; DrawIndicatorSubChart10(args); break;
            default: args.max = 60; args.min = 0; DrawIndicatorSubChart05(args); break;
            }
        }
    }

    VC_Control* m_area { nullptr };
    VC_Control* m_valueLabel { nullptr };
    VC_Control* m_dateLabel { nullptr };
    // Not part of the layout; it only lends the drawers a rectangle.
    VC_Label m_chart;
};

class IndicatorSubChartsOnScreen : public ScreenFixture { };

TEST_F(IndicatorSubChartsOnScreen, TheDashboardsFiveSubChartsInARectangle)
{
    Host(1152, 840);
    // The drawers take their colours from this shared palette, so it must be filled before the
    // first frame.
    for (int i = 0; i < kChartPaletteSize; ++i)
        ChartPalette[static_cast<std::size_t>(i)] = ParseColorText(GetString(7001 + i));
    auto* screen = new SubChartsUI();
    // A wave of about 50 bars, so the 80 visible ones hold both rises and falls. The 80 bars
    // before them give the indicators a history.
    for (int i = 0; i < 160; ++i) {
        KBarRecord bar;
        bar.close = 100.0f + 10.0f * std::sin(static_cast<float>(i) / 8.0f) + 2.0f * std::cos(static_cast<float>(i));
        bar.open = bar.close - std::cos(static_cast<float>(i) * 1.7f);
        bar.high = std::max(bar.open, bar.close) + 1.5f;
        bar.low = std::min(bar.open, bar.close) - 1.5f;
        bar.volume = 3000 + (i * 911) % 4000;
        // Labels "1" to "8", 21 bars apart; bars 84, 105, 126 and 147 fall in the visible half.
        if (i % 21 == 0)
            bar.periodLabel = std::to_string(1 + i / 21);
        screen->bars.push_back(bar);
    }
    // Needs the complete series and must run before the window opens, since Draw reads the
    // computed fields.
    ComputeChartIndicators(screen->bars, IndicatorVariant::Induction());
    ASSERT_TRUE(screen->Open(true));
    screen->SetSize(1152, 840);
    Frames(2);
    const auto frame = Save("indicator_sub_charts");
    int red = 0, green = 0;
    // Four bytes to a pixel, of which the first three are compared as red, green and blue. The
    // limits leave room around the bars' red of 225 and green of 169.
    for (std::size_t p = 0; p + 3 < frame.pixels.size(); p += 4) {
        red += frame.pixels[p] > 200 && frame.pixels[p + 1] < 90 && frame.pixels[p + 2] < 90;
        green += frame.pixels[p + 1] > 150 && frame.pixels[p] < 90 && frame.pixels[p + 2] < 90;
    }
    EXPECT_GT(red, 2000) << "rising volume bars, MACD bars and fills above 80";
    EXPECT_GT(green, 2000);
}

} // namespace
