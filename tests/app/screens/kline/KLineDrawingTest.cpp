// The K-line detail page's chart geometry on a recording painter: candles, volume bars, marks and
// the guide overview.
#include "tests/app/screens/CandleMarkChecks.h"
#include "tests/app/screens/kline/KLineFixture.h"
#include "tests/support/RecordingChartPainter.h"

#include "Plinth/ui/VC_BitPanel.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Edit.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/dialogs/TimePickCell.h"

#include <algorithm>
#include <cmath>

namespace {

class KLineDrawing : public KLineFixture {
protected:
    void SetUp() override
    {
        KLineFixture::SetUp();
        OpenPage();
        screen->SetPainter(&painter);
    }
    void TearDown() override
    {
        if (screen)
            screen->SetPainter(nullptr);
        KLineFixture::TearDown();
    }
    static KBarRecord Bar(float open, float high, float low, float close, int volume)
    {
        KBarRecord bar;
        bar.open = open, bar.high = high, bar.low = low, bar.close = close, bar.volume = volume;
        bar.dateLabel2 = "2025/03/12";
        return bar;
    }
    void Show(BarSeries series)
    {
        screen->bars = std::move(series);
        screen->visibleBars = static_cast<int>(screen->bars.size());
        screen->barStep = static_cast<float>(ControlOf(*screen, "ChartPanel")->GetWidth()) / static_cast<float>(screen->visibleBars);
        screen->ComputeScales();
        painter.Clear();
    }
    // The candle list: the last vertex list drawn as triangles with 12 vertices a bar.
    const RecordingChartPainter::DrawnVertices* Candles() const
    {
        const RecordingChartPainter::DrawnVertices* found = nullptr;
        for (const auto& list : painter.vertices) {
            if (list.mode == 4)
                found = &list;
        }
        return found;
    }

    RecordingChartPainter painter;
};

TEST_F(KLineDrawing, CandlesTakeTheirColourAndBodyFromOpenAndClose)
{
    Show({ Bar(10, 12.5f, 9.5f, 12, 100), Bar(12, 12.2f, 10.8f, 11, 100), Bar(11, 11.5f, 10.5f, 11, 100),
        Bar(0, 12, 9, 11.5f, 100) });
    VC_Control* chart = ControlOf(*screen, "ChartPanel");
    screen->PaintPriceChart(chart);
    const auto* candles = Candles();
    ASSERT_NE(candles, nullptr);
    ASSERT_EQ(candles->vertices.size(), 4u * 12u);
    const float T = static_cast<float>(chart->GetTop());
    const float H = static_cast<float>(chart->GetHeight());
    const auto Y = [&](float p) { return T + (screen->priceTop - p) * H / (screen->priceTop - screen->priceBottom); };
    struct Case {
        std::uint8_t r, g, b;
        float top, bottom;
    };
    const Case cases[] = {
        { 225, 59, 59, Y(12), Y(10) },   // rising: red, the body from the close down to the open
        { 49, 169, 49, Y(12), Y(11) },   // falling: green, from the open down to the close
        { 255, 255, 255, Y(11), Y(11) + 1 }, // unchanged: white, one pixel
        { 225, 59, 59, Y(11.5f), Y(9) },   // no opening trade: the open drawn at the low
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const ColorVertex& topLeft = candles->vertices[i * 12];
        const ColorVertex& bottomLeft = candles->vertices[i * 12 + 1];
        EXPECT_EQ(topLeft.r, cases[i].r) << i;
        EXPECT_EQ(topLeft.g, cases[i].g) << i;
        EXPECT_EQ(topLeft.b, cases[i].b) << i;
        EXPECT_NEAR(topLeft.y, cases[i].top, 0.01f) << i;
        EXPECT_NEAR(bottomLeft.y, cases[i].bottom, 0.01f) << i;
        const float centre = static_cast<float>(chart->GetLeft()) + (static_cast<float>(i) + 0.5f) * screen->barStep;
        EXPECT_NEAR(topLeft.x, centre - 0.375f * screen->barStep, 0.01f) << i;
    }
    // One high mark at the highest bar, one low mark at the lowest.
    EXPECT_EQ(painter.StampsOf(ControlOf(*screen, "MarkLabel")).size(), 2u);
}

TEST_F(KLineDrawing, VolumeBarsFollowTheCloseOfTheBarBefore)
{
    Show({ Bar(10, 11, 9, 10, 400), Bar(10, 11, 9, 10.5f, 800), Bar(10, 11, 9, 10.2f, 200) });
    VC_Control* panel = ControlOf(*screen, "VolumePanel");
    screen->DrawVolumeChart(panel);
    ASSERT_EQ(painter.fills.size(), 3u);
    const ColorF white { 1, 1, 1, 1 };
    EXPECT_EQ(painter.fills[0].colour.r, white.r);
    EXPECT_NEAR(painter.fills[1].colour.r, 225.0f / 255.0f, 0.001f);
    EXPECT_NEAR(painter.fills[2].colour.g, 169.0f / 255.0f, 0.001f);
    // volumeTop 900: the 800 lot bar stands 8/9 of the panel high.
    EXPECT_EQ(screen->volumeTop, 900);
    EXPECT_NEAR(painter.fills[1].height, static_cast<float>(panel->GetHeight()) * 800.0f / 900.0f, 0.01f);
    // The axis labels read the top, its half and 0.
    std::vector<std::string> labels;
    for (const auto* stamp : painter.StampsOf(ControlOf(*screen, "NumLabel")))
        labels.push_back(stamp->caption);
    EXPECT_EQ(labels, (std::vector<std::string> { "900", "450", "0" }));
}

TEST_F(KLineDrawing, TheGuideDrawsEveryBarAndAFlatSeriesAcrossTheMiddle)
{
    Show({ Bar(10, 10, 10, 10, 1) });
    screen->guideTop = screen->guideBottom = 10;
    VC_Control* guide = ControlOf(*screen, "GuideScrollBar");
    screen->DrawGuide(guide);
    ASSERT_EQ(painter.vertices.size(), 1u);
    const auto& list = painter.vertices[0].vertices;
    ASSERT_EQ(list.size(), 12u);
    for (const ColorVertex& v : list)
        EXPECT_TRUE(std::isfinite(v.y));
    // One bar fills the whole width.
    EXPECT_NEAR(list[0].x, static_cast<float>(guide->GetLeft()), 0.01f);
    EXPECT_NEAR(list[2].x, static_cast<float>(guide->GetLeft() + guide->GetWidth()), 0.01f);
}

TEST_F(KLineDrawing, ADateRangeWithoutAnEndShowsTheBarsFromItsStart)
{
    FillDays(20);
    screen->RebuildSeries();
    ASSERT_EQ(screen->bars.size(), 20u);
    // The picker answers with eight digits; an end that matches no bar keeps at least one bar.
    struct Case {
        const char* start;
        const char* end;
        int first, count;
    };
    const Case cases[] = {
        { "20250305", "20250311", 2, 5 },
        { "20250305", "20991231", 2, 18 },
        { "19990101", "20250305", 0, 3 },
        { "20250311", "20250305", 6, 14 },
    };
    for (const Case& c : cases) {
        screen->ZoomToDates(c.start, c.end);
        EXPECT_EQ(screen->MainScrollBar()->GetPosition(), c.first) << c.start << "-" << c.end;
        EXPECT_EQ(screen->visibleBars, c.count) << c.start << "-" << c.end;
        EXPECT_GT(screen->barStep, 0);
    }

    // The picker's answer: OK with two picked days narrows the view; Cancel changes nothing.
    const auto pickRange = [&](int from, int to) {
        screen->OnDateFieldPressed();
        TimePickUI* picker = screen->datePicker.Peek();
        EXPECT_NE(picker, nullptr);
        const auto pick = [&](int calendar, int day) {
            for (const TimePickCell& cell : picker->GetCells(calendar)) {
                if (cell.day == day && cell.enabled) {
                    VC_Control* panel = picker->GetPanel(calendar);
                    return picker->PickAt(calendar, panel->GetLeft() + cell.x + cell.width / 2,
                        panel->GetTop() + cell.y + cell.height / 2);
                }
            }
            return false;
        };
        EXPECT_TRUE(pick(TimePickUI::StartCalendar, from));
        EXPECT_TRUE(pick(TimePickUI::EndCalendar, to));
        return picker;
    };
    pickRange(4, 6)->OnCancel();
    Frames(30);
    EXPECT_EQ(screen->visibleBars, 14) << "cancel keeps the view";
    pickRange(4, 6)->OnOk();
    Frames(30);
    EXPECT_EQ(screen->visibleBars, 3);
    EXPECT_EQ(screen->MainScrollBar()->GetPosition(), 1);
    EXPECT_EQ(ControlOf<VC_Edit>(*screen, "StartEdit")->GetText(), "20250304");
}

// Reads the window mark's picture colour at the moment it is stamped.
class TintRecorder : public RecordingChartPainter {
public:
    void Stamp(VC_Control& control, int left, int top, const std::string* caption, const ColorF* textColor) override
    {
        if (auto* bit = dynamic_cast<VC_BitPanel*>(&control); bit && &control == mark)
            tints.push_back(bit->GetGlyph().color);
        RecordingChartPainter::Stamp(control, left, top, caption, textColor);
    }
    const VC_Control* mark { nullptr };
    std::vector<ColorF> tints;
};

TEST_F(KLineDrawing, WindowMarksTakeTheColourOfTheirAverage)
{
    BarSeries series;
    for (int i = 0; i < 30; ++i) {
        KBarRecord bar = Bar(10, 11, 9, 10, 100);
        bar.ma = { 10, 10, 10, 0, 0, 0 };
        series.push_back(bar);
    }
    screen->CheckBox(ViewDetailUI::ShortCheck)->SetChecked(true);
    Show(std::move(series));
    TintRecorder tinting;
    tinting.mark = ControlOf(*screen, "TrianglePanel");
    screen->SetPainter(&tinting);
    screen->PaintPriceChart(ControlOf(*screen, "ChartPanel"));
    ASSERT_EQ(tinting.tints.size(), 3u) << "the bars leaving the 5, 10 and 20 averages";
    // The walk meets the 20-bar mark first and the 5-bar mark last.
    for (std::size_t i = 0; i < 3; ++i) {
        const std::size_t k = 2 - i;
        EXPECT_EQ(tinting.tints[i].r, ChartPalette[k].r) << k;
        EXPECT_EQ(tinting.tints[i].g, ChartPalette[k].g) << k;
    }
    const auto* mark = ControlOf<VC_BitPanel>(*screen, "TrianglePanel");
    EXPECT_EQ(mark->GetGlyph().color.r, 1.0f) << "the picture's own colour comes back";
    screen->SetPainter(&painter);
}

// A slow fall to a low, a steep rise and a flat top, with calendar events round the low (營收公布 on
// the bar after the lowest, under it), two on one bar of the rise and others on the rise and the
// top: every tag and both marks inside the chart, none over a candle, a tag over no other tag and
// the marks over no tag.
TEST_F(KLineDrawing, CalendarTagsAndTheMarksStandClearOfTheCandlesAndOfEachOther)
{
    BarSeries series;
    float close = 120;
    for (int i = 0; i < 40; ++i) {
        const float open = close;
        close = i <= 15 ? 120.0f - 1.5f * static_cast<float>(i) : i <= 25 ? close + 9.0f : close + (i % 2 ? 0.5f : -0.5f);
        series.push_back(Bar(open, std::max(open, close) + 1, std::min(open, close) - 1, close, 100));
    }
    const std::pair<int, std::vector<int>> events[] = { { 14, { 0 } }, { 16, { 7 } }, { 19, { 1 } }, { 21, { 2, 3 } },
        { 23, { 4 } }, { 30, { 5 } }, { 31, { 6 } } };
    for (const auto& [bar, kinds] : events)
        series[static_cast<std::size_t>(bar)].values = kinds;
    screen->CheckBox(ViewDetailUI::CalendarCheck)->SetChecked(true);
    Show(std::move(series));
    VC_Control* chart = ControlOf(*screen, "ChartPanel");
    screen->PaintPriceChart(chart);

    const auto* candleList = Candles();
    ASSERT_NE(candleList, nullptr);
    const std::vector<CandleMarkBox> candles = candlemarks::CandleBoxesOf(candleList->vertices);
    candlemarks::DrawnTags tags;
    for (int k = 0; k < 4; ++k) {
        VC_Control* button = ControlOf(*screen, "DialogButton" + std::to_string(k));
        for (const auto* stamp : painter.StampsOf(button))
            tags.push_back({ stamp->caption, { stamp->left, stamp->top, button->GetWidth(), button->GetHeight() } });
    }
    candlemarks::ExpectClearOfCandlesAndEachOther(painter, *chart, ControlOf(*screen, "MarkLabel"), candles, tags, 8);
}

// The series' first bar and a bar the quote has just opened have no SAR: no dot for them, which at
// price 0 would stand far below the chart, over the volume panel.
TEST_F(KLineDrawing, SarDotsOnlyForBarsThatHaveOne)
{
    BarSeries series;
    for (int i = 0; i < 5; ++i) {
        KBarRecord bar = Bar(100, 102, 98, 101, 100);
        bar.sar = i == 0 || i == 4 ? 0.0 : 97.5;
        series.push_back(bar);
    }
    screen->CheckBox(ViewDetailUI::SarCheck)->SetChecked(true);
    Show(std::move(series));
    VC_Control* chart = ControlOf(*screen, "ChartPanel");
    screen->PaintPriceChart(chart);
    int dots = 0;
    for (const auto& fill : painter.fills) {
        if (fill.width != 3.0f || fill.height != 3.0f)
            continue;
        ++dots;
        EXPECT_GE(fill.y, static_cast<float>(chart->GetTop()));
        EXPECT_LE(fill.y + fill.height, static_cast<float>(chart->GetTop() + chart->GetHeight()));
    }
    EXPECT_EQ(dots, 3) << "the three bars with a SAR";
}

// Bars without a DMI value (one bar, or a window of flat bars) give the panel no range: its bound
// lines carry no figure, never the range pass's start values.
TEST_F(KLineDrawing, ADmiPanelWithoutValuesShowsNoFigures)
{
    VC_Control* panel = ControlOf(*screen, "VolumePanel");
    VC_Control* numLabel = ControlOf(*screen, "NumLabel");
    screen->subChartType = 4;
    Show({ Bar(100, 102, 98, 101, 100), Bar(101, 103, 99, 102, 100) });
    screen->PaintSubChart(panel);
    EXPECT_TRUE(painter.StampsOf(numLabel).empty());

    BarSeries series { Bar(100, 102, 98, 101, 100), Bar(101, 103, 99, 102, 100) };
    series[1].plusDi = 30, series[1].minusDi = 10, series[1].adx = 20;
    Show(std::move(series));
    screen->PaintSubChart(panel);
    std::vector<std::string> figures;
    for (const auto* stamp : painter.StampsOf(numLabel))
        figures.push_back(stamp->caption);
    EXPECT_EQ(figures, (std::vector<std::string> { "30.00", "10.00", "20.00" }));
}

} // namespace
