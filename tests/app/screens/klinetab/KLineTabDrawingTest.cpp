// The K-line tab's drawing on a recording painter: the candles, the calendar marks, the guarded
// empty ranges, the sub-panels' bars and bands, the info lines and the view's fitting and zoom; and
// the highest and lowest marks and the date labels as the screen check reads them in a window.
#include "tests/app/screens/CandleMarkChecks.h"
#include "tests/app/screens/klinetab/KLineTabFixture.h"
#include "tests/support/ReadText.h"
#include "tests/app/screens/ScreenCheckedFrame.h"

#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/UiMessage.h"
#include "Plinth/ui/VC_BitButton.h"
#include "Plinth/ui/VC_BitPanel.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "Plinth/ui/VC_ScrollbarDragBar.h"
#include "shell/TextRoutines.h"
#include "shell/TextSplitter.h"
#include "ui/PanelBox.h"
#include "ui/ScreenEvents.h"

#include <algorithm>
#include <cmath>

namespace {

class KLineTabDrawingTest : public KLineTabFixture {
protected:
    // The tab on day bars of the given prices {open, high, low, close}, fitted to all of them.
    void WithBars(const std::vector<std::array<float, 4>>& prices)
    {
        if (!tab)
            OpenTab();
        TaiwanClock::Freeze(TaiwanMoment(8, 50));
        auto& days = hub().dayKLineList;
        days.Clear();
        for (std::size_t i = 0; i < prices.size(); ++i) {
            const auto& p = prices[i];
            days.PushBack(Candle(Day(static_cast<int>(i)), p[0], p[1], p[2], p[3], 100 + static_cast<int>(i)));
        }
        SetKey(days, "2330");
        tab->SelectPeriod(tab->PeriodButton(AnalyseKUI::Day));
        for (int stage = 0; stage < AnalyseKUI::kStageCount; ++stage)
            tab->Countdown(stage) = 0;
        tab->RebuildBars();
        painter.Clear();
    }
    // The candle list: the last vertex batch drawn as triangles with 12 vertices a bar.
    const std::vector<ColorVertex>* Candles() const
    {
        for (auto it = painter.vertices.rbegin(); it != painter.vertices.rend(); ++it) {
            if (it->mode == 4 && !it->vertices.empty() && it->vertices.size() % 12 == 0)
                return &it->vertices;
        }
        return nullptr;
    }
};

TEST_F(KLineTabDrawingTest, CandlesSubstituteAMissingOpenAndFlatBodiesAreWhiteAndOnePixel)
{
    WithBars({ { 0, 12, 8, 11 }, { 10, 12, 8, 10 }, { 11, 12, 8, 9 } });
    ASSERT_EQ(tab->bars.size(), 3u);
    tab->PaintChartPanel(tab->Control("ChartPanel"));
    const auto* candles = Candles();
    ASSERT_NE(candles, nullptr);
    ASSERT_EQ(candles->size(), 36u);
    const auto body = [&](int bar) { return std::array<float, 2> { (*candles)[bar * 12].y, (*candles)[bar * 12 + 1].y }; };
    // Bar 0 has no open: its body runs from the low up to the close, red (close above 0).
    const auto wick0 = std::array<float, 2> { (*candles)[6].y, (*candles)[7].y };
    EXPECT_FLOAT_EQ(body(0)[1], wick0[1]) << "the body ends at the low";
    EXPECT_EQ((*candles)[0].r, 225);
    // Bar 1: open equals close, a white body one pixel high.
    EXPECT_FLOAT_EQ(body(1)[1] - body(1)[0], 1.0f);
    EXPECT_EQ((*candles)[12].r, 255);
    EXPECT_EQ((*candles)[12].g, 255);
    // Bar 2 falls: green.
    EXPECT_EQ((*candles)[24].g, 169);
}

TEST_F(KLineTabDrawingTest, AFlatWindowStillHasARangeAndNoProfileWithoutVolume)
{
    WithBars({ { 10, 10, 10, 10 } });
    EXPECT_GT(tab->priceTop, tab->priceBottom);
    EXPECT_EQ(tab->priceAxisLabels.size(), 6u);
    for (const AxisLabel& label : tab->priceAxisLabels)
        EXPECT_EQ(label.text.find("nan"), std::string::npos);
    // A profile whose rows hold no volume draws nothing and divides by nothing.
    tab->profileRows.push_back({ 10.0f, 0, 1, false });
    tab->profileMaxVolume = 0;
    tab->PaintChartPanel(tab->Control("ChartPanel"));
    for (const auto& batch : painter.vertices) {
        for (const ColorVertex& v : batch.vertices)
            EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
    }
    EXPECT_EQ(painter.vertices.size(), 1u) << "the candles only";
    // The equivalent panel with nothing in view draws its grid only.
    painter.Clear();
    tab->equivalentTop = 0;
    tab->DrawSubPanelOf(14, *tab->Control("VolumePanel"));
    EXPECT_TRUE(painter.vertices.empty());
}

TEST_F(KLineTabDrawingTest, CalendarKindsOutsideTheTablesAreSkipped)
{
    WithBars({ { 10, 12, 8, 11 }, { 11, 12, 8, 11 } });
    tab->CheckBox(AnalyseKUI::CalendarCheck)->SetChecked(true);
    tab->bars[0].values = { 0, 99, -3, 2 };
    tab->bars[1].values = { 1 };
    tab->PaintChartPanel(tab->Control("ChartPanel"));
    int marks = 0;
    std::vector<int> tops;
    for (const auto& stamp : painter.stamps) {
        for (VC_Button* button : tab->dialogButtons) {
            if (stamp.control == button) {
                ++marks;
                tops.push_back(stamp.top);
            }
        }
    }
    EXPECT_EQ(marks, 3);
    // The first bar's marks stand above its high, apart, the next bar's below its low.
    ASSERT_EQ(tops.size(), 3u);
    EXPECT_GE(std::abs(tops[1] - tops[0]), tab->dialogButtons[0]->GetHeight());
    EXPECT_GT(tops[2], tops[0]);
}

// A slow fall to a low, a steep rise and a flat top, with calendar events round the low (營收公布 on
// the bar after the lowest, under it), two on one bar of the rise and others on the rise and the
// top: no tag and no mark over a candle, no tag over another, no mark over a tag, all in the chart.
TEST_F(KLineTabDrawingTest, CalendarTagsAndTheMarksStandClearOfTheCandlesAndOfEachOther)
{
    std::vector<std::array<float, 4>> prices;
    float close = 120;
    for (int i = 0; i < 40; ++i) {
        const float open = close;
        close = i <= 15 ? 120.0f - 1.5f * static_cast<float>(i) : i <= 25 ? close + 9.0f : close + (i % 2 ? 0.5f : -0.5f);
        prices.push_back({ open, std::max(open, close) + 1, std::min(open, close) - 1, close });
    }
    WithBars(prices);
    ASSERT_EQ(tab->bars.size(), 40u);
    tab->CheckBox(AnalyseKUI::CalendarCheck)->SetChecked(true);
    const std::pair<int, std::vector<int>> events[] = { { 14, { 0 } }, { 16, { 7 } }, { 19, { 1 } }, { 21, { 2, 3 } },
        { 23, { 4 } }, { 30, { 5 } }, { 31, { 6 } } };
    for (const auto& [bar, kinds] : events)
        tab->bars[static_cast<std::size_t>(bar)].values = kinds;
    VC_Control* chart = tab->Control("ChartPanel");
    tab->PaintChartPanel(chart);

    const auto* candleList = Candles();
    ASSERT_NE(candleList, nullptr);
    const std::vector<CandleMarkBox> candles = candlemarks::CandleBoxesOf(*candleList);
    candlemarks::DrawnTags tags;
    for (VC_Button* button : tab->dialogButtons) {
        if (!button)
            continue;
        for (const auto* stamp : painter.StampsOf(button))
            tags.push_back({ stamp->caption, { stamp->left, stamp->top, button->GetWidth(), button->GetHeight() } });
    }
    candlemarks::ExpectClearOfCandlesAndEachOther(painter, *chart, tab->Control("MarkLabel"), candles, tags, 8);
}

// The colours the tab gives its marks' pictures: each simple average's start mark the average's own,
// each calendar tag its kind's (the annual meeting and the investor conference share a tag picture
// and still differ); each picture keeps its own colour once stamped.
TEST_F(KLineTabDrawingTest, StartMarksAndCalendarTagsTakeTheirOwnColours)
{
    WithBars(std::vector<std::array<float, 4>>(30, { 10, 11, 9, 10 }));
    tab->CheckBox(AnalyseKUI::ShortCheck)->SetChecked(true);
    tab->CheckBox(AnalyseKUI::CalendarCheck)->SetChecked(true);
    for (AnalyseKBarRecord& bar : tab->bars)
        bar.ma = { 10, 10, 10, 0, 0, 0 };
    tab->bars[5].values = { 0 };
    tab->bars[15].values = { 1 };
    tab->PaintChartPanel(tab->Control("ChartPanel"));

    const auto same = [](const ColorF& a, const ColorF& b) {
        return std::fabs(a.r - b.r) < 0.002f && std::fabs(a.g - b.g) < 0.002f && std::fabs(a.b - b.b) < 0.002f;
    };
    const auto marks = painter.StampsOf(tab->Control("TrianglePanel"));
    ASSERT_EQ(marks.size(), 3u) << "the bars leaving the 5, 10 and 20 averages";
    // The walk meets the 20-bar mark first and the 5-bar mark last.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(same(marks[i]->pictureColor, ChartPalette[2 - i])) << "average " << 2 - i;

    std::vector<ColorF> kinds;
    const TextSplitter colours(GetString(176), ',');
    for (const std::string& piece : colours.Pieces())
        kinds.push_back(ParseColorText(piece));
    ASSERT_GE(kinds.size(), 2u);
    ASSERT_FALSE(same(kinds[0], kinds[1]));
    const auto tags = painter.StampsOf(tab->dialogButtons[0]);
    ASSERT_EQ(tags.size(), 2u) << "both kinds use the first tag";
    for (std::size_t kind = 0; kind < 2; ++kind)
        EXPECT_TRUE(same(tags[kind]->pictureColor, kinds[kind])) << "kind " << kind;

    const auto white = [&](const VC_Control* control) {
        const auto* panel = dynamic_cast<const VC_BitPanel*>(control);
        const auto* button = dynamic_cast<const VC_BitButton*>(control);
        return same(panel ? panel->GetGlyph().color : button->GetGlyph().color, ColorF { 1, 1, 1, 1 });
    };
    EXPECT_TRUE(white(tab->Control("TrianglePanel")));
    EXPECT_TRUE(white(tab->dialogButtons[0]));
}

// On the window, the investor conference's tag shows its own colour, not the annual meeting's:
// the picture under the caption takes the tint.
TEST_F(KLineTabDrawingTest, ACalendarTagShowsItsKindsColourOnTheWindow)
{
    WithBars(std::vector<std::array<float, 4>>(30, { 10, 11, 9, 10 }));
    tab->CheckBox(AnalyseKUI::CalendarCheck)->SetChecked(true);
    tab->bars[8].values = { 1 };
    ShowInFrame(*tab);
    Frames(2);
    // Where the tag stands, from the same paint on the recording painter.
    painter.Clear();
    tab->PaintChartPanel(tab->Control("ChartPanel"));
    const auto tags = painter.StampsOf(tab->dialogButtons[0]);
    ASSERT_EQ(tags.size(), 1u);
    const VC_Button& tag = *tab->dialogButtons[0];
    const Rect box { tags[0]->left, tags[0]->top, tags[0]->left + tag.GetWidth(), tags[0]->top + tag.GetHeight() };
    tab->SetPainter(nullptr);
    Frames(2);
    const testsupport::RgbaImage frame = Save("klinetab_calendar_tag");
    const TextSplitter colours(GetString(176), ',');
    const std::vector<std::string>& pieces = colours.Pieces();
    ASSERT_GE(pieces.size(), 2u);
    // Pixels of the tag near a colour, each channel within a tolerance.
    const auto near = [&](const ColorF& colour) {
        int count = 0;
        for (int y = box.top; y < box.bottom; ++y) {
            for (int x = box.left; x < box.right; ++x) {
                const auto p = frame.At(x, y);
                const auto close = [](std::uint8_t value, float wanted) { return std::abs(value - static_cast<int>(wanted * 255.0f)) < 60; };
                count += close(p[0], colour.r) && close(p[1], colour.g) && close(p[2], colour.b) ? 1 : 0;
            }
        }
        return count;
    };
    EXPECT_GE(near(ParseColorText(pieces[1])), tag.GetHeight()) << "the investor conference's own colour round the tag";
    EXPECT_EQ(near(ParseColorText(pieces[0])), 0) << "not the annual meeting's";
}

TEST_F(KLineTabDrawingTest, VolumeBarsFollowTheCloseAgainstThePreviousBar)
{
    WithBars({ { 10, 12, 8, 11 }, { 11, 12, 8, 12 }, { 11, 12, 8, 10 }, { 10, 12, 8, 10 } });
    tab->DrawSubPanelOf(0, *tab->Control("VolumePanel"));
    ASSERT_EQ(painter.vertices.size(), 1u);
    const auto& bars = painter.vertices[0].vertices;
    ASSERT_EQ(bars.size(), 24u);
    const std::array<std::array<int, 3>, 4> colours { { { 255, 255, 255 }, { 225, 59, 59 }, { 49, 169, 49 }, { 255, 255, 255 } } };
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(bars[i * 6].r, colours[i][0]) << i;
        EXPECT_EQ(bars[i * 6].g, colours[i][1]) << i;
    }
    EXPECT_GT(tab->volumeTop, 0);
    EXPECT_EQ(tab->volumeTop % 100, 0);
}

TEST_F(KLineTabDrawingTest, KdBandsFillOnlyThePartAbove80)
{
    WithBars({ { 10, 12, 8, 11 }, { 11, 12, 8, 11 }, { 11, 12, 8, 11 } });
    const float ks[] = { 70, 90, 70 };
    for (std::size_t i = 0; i < 3; ++i) {
        tab->bars[i].kValue = ks[i];
        tab->bars[i].dValue = 50;
    }
    tab->DrawSubPanelOf(2, *tab->Control("VolumePanel"));
    // K crosses 80 upwards and back: one closed upper band (J = 3K - 2D as well).
    int upperBands = 0;
    for (const auto& batch : painter.vertices) {
        if (batch.mode == 5 && !batch.vertices.empty() && batch.vertices[0].r == 225)
            ++upperBands;
    }
    EXPECT_EQ(upperBands, 2) << "K's band and J's band";
    const auto& k = painter.vertices[0].vertices;
    ASSERT_EQ(k.size(), 6u);
    EXPECT_FLOAT_EQ(k[0].y, k[1].y) << "the crossing point twice";
    EXPECT_FLOAT_EQ(k[4].y, k[5].y);
}

// Flat bars hold no DMI value: the panel's bound lines carry no figure, never the range pass's
// start values; bars with values label their range.
TEST_F(KLineTabDrawingTest, ADmiPanelWithoutValuesShowsNoFigures)
{
    const auto captions = [&] {
        std::vector<std::string> found;
        for (const auto& stamp : painter.stamps) {
            if (stamp.captioned)
                found.push_back(stamp.caption);
        }
        return found;
    };
    WithBars({ { 10, 10, 10, 10 }, { 10, 10, 10, 10 }, { 10, 10, 10, 10 } });
    tab->DrawSubPanelOf(5, *tab->Control("VolumePanel"));
    EXPECT_TRUE(captions().empty());

    WithBars({ { 10, 10, 10, 10 }, { 10, 10, 10, 10 }, { 10, 10, 10, 10 } });
    tab->bars[1].plusDi = 30, tab->bars[1].minusDi = 10, tab->bars[1].adx = 20;
    tab->RescaleVisibleRange();
    painter.Clear();
    tab->DrawSubPanelOf(5, *tab->Control("VolumePanel"));
    EXPECT_EQ(captions(), (std::vector<std::string> { "30.00", "10.00", "20.00" }));
}

// The first bars of a series have no K and D and no RSI yet: the lines start at the first bar with
// a value, never at 0 (which also shaded them as oversold).
TEST_F(KLineTabDrawingTest, KdAndRsiLinesStartAtTheFirstBarWithAValue)
{
    WithBars({ { 10, 12, 8, 11 }, { 11, 12, 8, 11 }, { 11, 12, 8, 11 } });
    for (auto& bar : tab->bars)
        bar.kValue = bar.dValue = 0, bar.rsiShort = bar.rsiLong = { 0, 0, 0 };
    for (std::size_t i = 1; i < 3; ++i) {
        tab->bars[i].kValue = 55, tab->bars[i].dValue = 50;
        tab->bars[i].rsiShort = tab->bars[i].rsiLong = { 60, 1, 1 };
    }
    for (const auto& [function, lines] : { std::pair { 2, 3u }, std::pair { 4, 2u } }) {
        painter.Clear();
        tab->DrawSubPanelOf(function, *tab->Control("VolumePanel"));
        ASSERT_EQ(painter.strips.size(), lines) << function;
        for (const auto& strip : painter.strips)
            EXPECT_EQ(strip.points.size(), 2u) << function;
        for (const auto& batch : painter.vertices)
            EXPECT_TRUE(batch.vertices.empty() || batch.vertices[0].g != 169) << function << ": no oversold shading";
    }
}

// The bars before the five-bar average hold a bias of 0, which is no figure: the bias line starts at
// the fifth bar (the ATR line, which needs only the close before, at the second).
TEST_F(KLineTabDrawingTest, TheBiasLineStartsAtTheFirstBarWithItsAverage)
{
    std::vector<std::array<float, 4>> prices;
    for (int i = 0; i < 8; ++i)
        prices.push_back({ 10, 12, 8, 10.0f + static_cast<float>(i % 3) });
    WithBars(prices);
    ASSERT_EQ(tab->bars.size(), 8u);
    for (const auto& [function, points] : { std::pair { 11, 4u }, std::pair { 10, 7u } }) {
        painter.Clear();
        tab->DrawSubPanelOf(function, *tab->Control("VolumePanel"));
        ASSERT_EQ(painter.strips.size(), 1u) << function;
        EXPECT_EQ(painter.strips[0].points.size(), points) << function;
    }
}

// The series' first bar has no true range: its 0 is no figure, and the ATR axis of a window that
// begins with it spans the figures the line draws, not down to 0.
TEST_F(KLineTabDrawingTest, TheAtrAxisSpansOnlyTheBarsWithATrueRange)
{
    std::vector<std::array<float, 4>> prices;
    for (int i = 0; i < 8; ++i)
        prices.push_back({ 100, 104, 96, 100.0f + static_cast<float>(i % 2) });
    WithBars(prices);
    ASSERT_EQ(tab->bars.size(), 8u);
    ASSERT_EQ(tab->FirstVisibleBar(), 0);
    float lowest = 1e9f, highest = 0;
    for (std::size_t i = 1; i < tab->bars.size(); ++i) {
        lowest = std::min(lowest, tab->bars[i].atr14);
        highest = std::max(highest, tab->bars[i].atr14);
    }
    ASSERT_GT(lowest, 0.0f);
    EXPECT_GT(tab->atrRange.bottom, 0.0f) << tab->atrRange.top;
    EXPECT_LE(tab->atrRange.bottom, lowest);
    EXPECT_GE(tab->atrRange.top, highest);
}

// Bars the index's rows have not reached (its reply slow or refused, another screen's index in the
// shared list, a day before the index's oldest row) hold no index figure: the index panel prints
// no start value of its search as a scale, draws no candle at 0 far under the panel, and the info
// line names no 0.00 as the index.
TEST_F(KLineTabDrawingTest, BarsWithoutTheIndexsRowsShowNoIndexFigure)
{
    WithBars({ { 10, 12, 8, 11 }, { 11, 12, 8, 11 }, { 11, 12, 8, 10 } });
    ASSERT_EQ(tab->bars.size(), 3u);
    VC_Control& panel = *tab->Control("VolumePanel");
    const auto scaleTexts = [&] {
        std::vector<std::string> texts;
        for (const auto& stamp : painter.stamps)
            if (stamp.control == tab->Control("NumLabel"))
                texts.push_back(stamp.caption);
        return texts;
    };
    tab->selectedFunction = 1;
    painter.Clear();
    tab->DrawSubPanelOf(1, panel);
    for (const std::string& text : scaleTexts())
        EXPECT_TRUE(text.empty()) << text;
    for (const auto& drawn : painter.vertices)
        EXPECT_TRUE(drawn.vertices.empty());
    EXPECT_EQ(tab->SubPanelLine(tab->bars[2], &tab->bars[1]).find("0.00"), std::string::npos)
        << tab->SubPanelLine(tab->bars[2], &tab->bars[1]);

    // Only the first bar lacks its row: the other two stand inside the panel on their own scale.
    for (std::size_t i = 1; i < 3; ++i) {
        AnalyseKBarRecord& bar = tab->bars[i];
        bar.indexOpen = 17000;
        bar.indexHigh = 17100;
        bar.indexLow = 16900;
        bar.indexClose = 17050;
    }
    tab->RescaleVisibleRange();
    EXPECT_EQ(tab->indexRange.top, 17100 + 1 + 1);
    EXPECT_EQ(tab->indexRange.bottom, 16900);
    painter.Clear();
    tab->DrawSubPanelOf(1, panel);
    std::size_t drawn = 0;
    for (const auto& list : painter.vertices) {
        for (const ColorVertex& v : list.vertices) {
            ++drawn;
            EXPECT_GE(v.y, static_cast<float>(panel.GetTop()));
            EXPECT_LE(v.y, static_cast<float>(panel.GetTop() + panel.GetHeight()));
        }
    }
    EXPECT_EQ(drawn, 2u * 12u);
}

// The first bar that holds a 5-bar average has none before it to have risen from: its item carries
// the unchanged mark, in the price line and the volume line alike.
TEST_F(KLineTabDrawingTest, TheFirstAverageOfASeriesCarriesNoRiseFromTheBarBefore)
{
    WithBars({ { 10, 12, 8, 10 }, { 10, 12, 8, 11 }, { 11, 12, 8, 12 }, { 12, 13, 8, 13 }, { 13, 14, 8, 14 },
        { 14, 15, 8, 15 } });
    ASSERT_EQ(tab->bars.size(), 6u);
    const AnalyseKBarRecord& before = tab->bars[3];
    const AnalyseKBarRecord& bar = tab->bars[4];
    ASSERT_EQ(before.ma[0], 0.0f);
    ASSERT_GT(bar.ma[0], 0.0f);
    ASSERT_EQ(before.volumeMa[0], 0.0f);
    ASSERT_GT(bar.volumeMa[0], 0.0f);
    tab->CheckBox(AnalyseKUI::ShortCheck)->SetChecked(true);
    ASSERT_TRUE(tab->IsSwitchOn(AnalyseKUI::ShortCheck));
    const std::string even = GetString(3);
    const std::string price = tab->PriceLine(bar, &before);
    EXPECT_NE(price.find(GetString(7201, GetString(7001), 5, static_cast<double>(bar.ma[0]), even)), std::string::npos)
        << price;
    tab->selectedFunction = 0;
    const std::string volume = tab->SubPanelLine(bar, &before);
    EXPECT_NE(volume.find(GetString(7201, GetString(7001), 5, static_cast<double>(bar.volumeMa[0]), even)), std::string::npos)
        << volume;
    // The bar after it compares two averages.
    const std::string next = tab->PriceLine(tab->bars[5], &bar);
    EXPECT_NE(next.find(GetString(7201, GetString(7001), 5, static_cast<double>(tab->bars[5].ma[0]), GetString(1))),
        std::string::npos)
        << next;
}

TEST_F(KLineTabDrawingTest, InfoLinesPrintTheChangeAndTheSelectedPanel)
{
    WithBars({ { 10, 12, 8, 11 }, { 11, 12, 8, 11 }, { 11, 12, 8, 10 } });
    const std::string flat = tab->PriceLine(tab->bars[1], &tab->bars[0]);
    EXPECT_NE(flat.find("#ffffff\">0.00(0.00%)"), std::string::npos) << flat;
    const std::string fall = tab->PriceLine(tab->bars[2], &tab->bars[1]);
    EXPECT_NE(fall.find("#31a931\">-1.00(-9.09%)"), std::string::npos) << fall;
    // The four prices take the tone of the close against the bar's own open, not against the
    // previous close: a bar that rose from its open prints them red beside a fall of the day.
    AnalyseKBarRecord rebound = tab->bars[2];
    rebound.open = 9;
    rebound.close = 10;
    const std::string mixed = tab->PriceLine(rebound, &tab->bars[1]);
    const auto red = [](double price) { return GetString(111, price); };
    ASSERT_NE(red(9).find("#e13b3b"), std::string::npos);
    EXPECT_TRUE(mixed.starts_with(GetString(121, rebound.label, red(9), red(12), red(8), red(10)))) << mixed;
    EXPECT_NE(mixed.find("#31a931\">-1.00(-9.09%)"), std::string::npos) << mixed;
    // A previous close of 0 prints no percentage of it.
    AnalyseKBarRecord zero = tab->bars[0];
    zero.close = 0;
    EXPECT_EQ(tab->PriceLine(tab->bars[1], &zero).find("inf"), std::string::npos);
    tab->selectedFunction = 8;
    tab->bars[2].chips[4] = 0;
    tab->bars[2].chips[5] = 30;
    EXPECT_EQ(tab->SubPanelLine(tab->bars[2], &tab->bars[1]), "");
    tab->selectedFunction = 14;
    tab->bars[2].screenValue4 = 40;
    tab->bars[2].volumeCopy = 0;
    EXPECT_EQ(tab->SubPanelLine(tab->bars[2], &tab->bars[1]), GetString(8229));
}

// The first bar of a series has no band, no SAR and no oscillator yet: its info lines show "--" for
// each such figure, never 0.00 as if a band stood at 0.
TEST_F(KLineTabDrawingTest, InfoLinesShowNoneForFiguresTheBarHasNoValueFor)
{
    WithBars({ { 10, 12, 8, 11 } });
    ASSERT_EQ(tab->bars.size(), 1u);
    const AnalyseKBarRecord& first = tab->bars[0];
    const std::string none = "--";
    struct Overlay {
        AnalyseKUI::Check check;
        std::string item;
    };
    const Overlay overlays[] = {
        { AnalyseKUI::Boll1Check, GetString(1343, GetString(7013), GetString(1340), none, none, none) },
        { AnalyseKUI::KeltnerCheck, GetString(1343, GetString(7014), GetString(1342), none, none, none) },
        { AnalyseKUI::SarCheck, "<font color=\"#ff8080\">SAR\u00A0--" },
    };
    for (const Overlay& o : overlays) {
        VC_CheckBox* box = tab->CheckBox(o.check);
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(tab->IsCheckBoxShown(box)) << o.check;
        box->SetChecked(true);
        const std::string line = tab->PriceLine(first, nullptr);
        EXPECT_NE(AsRead(line).find(AsRead(o.item)), std::string::npos) << o.check << ": " << line;
        box->SetChecked(false);
    }
    const struct {
        int function;
        std::string line;
    } panels[] = {
        { 2, GetString(126, "K\u00A0" + none, "D\u00A0" + none, "J\u00A0" + none) },
        { 4, GetString(127, 3, none, 6, none) },
        { 5, GetString(131, none, none, none) },
        { 10, "ATR\u00A0<font color=\"#e8f589\">--</font>" },
        { 11, BoundCaption(GetString(296) + " ") + "<font color=\"" + GetString(7033) + "\">--</font>" },
    };
    for (const auto& panel : panels) {
        tab->selectedFunction = panel.function;
        EXPECT_EQ(tab->SubPanelLine(first, nullptr), panel.line) << panel.function;
    }
}

// A series of one bar or a few stands at the width a full window gives each bar, not stretched over
// the chart; a trade that raises the newest bar's volume raises the volume axis with it, and one
// that opens a new day brings it into the window at once.
TEST_F(KLineTabDrawingTest, AFewBarsKeepTheirWidthAndTheLiveBarStaysUnderTheAxes)
{
    WithBars({ { 10, 12, 8, 11 } });
    ASSERT_EQ(tab->bars.size(), 1u);
    const float slot = static_cast<float>(tab->Control("ChartPanel")->GetWidth()) / 60;
    EXPECT_FLOAT_EQ(tab->slotWidth, slot) << "one bar is not as wide as the chart";
    const auto quoteRefreshed = [this] {
        UiMessage message { EventQuoteRefreshed, 0, 0, nullptr, {} };
        bool handled = false;
        tab->OnEvent(message, handled);
    };

    PutTrade("2330", "11.5", Day(0) + "100000", 50000);
    quoteRefreshed();
    ASSERT_EQ(tab->bars.size(), 1u);
    ASSERT_EQ(tab->bars.back().volume, 50000);
    EXPECT_GE(tab->volumeTop, 50000) << "the axis tops at or above the bar the trade raised";

    PutTrade("2330", "12", Day(1) + "100000", 60000);
    quoteRefreshed();
    ASSERT_EQ(tab->bars.size(), 2u) << "a new day";
    EXPECT_EQ(tab->visibleCount, 2) << "the window takes in the bar the trade added";
    EXPECT_FLOAT_EQ(tab->slotWidth, slot);
}

TEST_F(KLineTabDrawingTest, WheelKeepsTheBarsRightOfTheWindowAndNeverShowsFewerThanTen)
{
    std::vector<std::array<float, 4>> prices(100, { 10, 12, 8, 11 });
    WithBars(prices);
    EXPECT_EQ(tab->visibleCount, 60);
    auto* bar = static_cast<VC_Scrollbar*>(tab->Control("ScrollBar0"));
    bar->SetPosition(20);
    tab->OnChartScrollChanged(bar);
    EXPECT_TRUE(tab->viewMoved);
    tab->OnWheel(tab->Control("MousePanel"), 10, 10, 20);
    EXPECT_EQ(tab->visibleCount, 40);
    EXPECT_EQ(100 - bar->GetPosition() - tab->visibleCount, 20);
    tab->OnWheel(tab->Control("MousePanel"), 10, 10, 100);
    EXPECT_EQ(tab->visibleCount, 10);
    auto* guide = static_cast<VC_Scrollbar*>(tab->Control("GuideScrollBar"));
    EXPECT_EQ(guide->GetColor().a, 0.0f) << "a strip with bars outside the window stays clear";
    tab->OnWheel(tab->Control("MousePanel"), 10, 10, -500);
    EXPECT_EQ(tab->visibleCount, 100);
    EXPECT_EQ(bar->GetPosition(), 0);
    const ColorF drag = guide->GetDragBar().GetColor();
    EXPECT_EQ(guide->GetColor().r, drag.r);
    EXPECT_EQ(guide->GetColor().a, drag.a) << "all bars fit: the strip takes its drag part's colour";
}

// The crosshair keeps its slot while the chart is scrolled under it: its date and price labels and
// the info lines describe the bar now under it, whichever scroll bar moved the window.
TEST_F(KLineTabDrawingTest, TheCrosshairsLabelsFollowTheBarAScrollBringsUnderIt)
{
    std::vector<std::array<float, 4>> prices;
    for (int i = 0; i < 100; ++i)
        prices.push_back({ 10, 30, 5, 10.0f + static_cast<float>(i) * 0.1f });
    WithBars(prices);
    ASSERT_EQ(tab->visibleCount, 60);
    auto* scroll = static_cast<VC_Scrollbar*>(tab->Control("ScrollBar0"));
    auto* guide = static_cast<VC_Scrollbar*>(tab->Control("GuideScrollBar"));
    const int slot = 30;
    const int x = static_cast<int>((static_cast<float>(slot) + 0.5f) * tab->slotWidth);
    tab->OnChartDoubleClick(tab->Control("MousePanel"), 0, x, 10);
    ASSERT_TRUE(tab->crosshairShown);
    ASSERT_EQ(tab->cursorSlot, slot);
    auto* xLabel = static_cast<VC_Label*>(tab->Control("XLabel"));
    auto* yLabel = static_cast<VC_Label*>(tab->Control("YLabel"));
    ASSERT_NE(xLabel, nullptr);
    ASSERT_NE(yLabel, nullptr);
    const auto expectUnderCursor = [&](const char* how) {
        const int shown = tab->FirstVisibleBar() + tab->cursorSlot;
        const AnalyseKBarRecord& bar = tab->bars[static_cast<std::size_t>(shown)];
        const std::string date = bar.dateLabel2.size() > 10 ? bar.dateLabel2.substr(5) : bar.dateLabel2;
        EXPECT_EQ(xLabel->GetCaption(), date) << how;
        EXPECT_EQ(yLabel->GetCaption(), GetString(9, static_cast<double>(bar.close))) << how;
        EXPECT_EQ(tab->pendingCursorBar, shown) << how;
    };
    expectUnderCursor("picked");
    scroll->SetPosition(scroll->GetPosition() - 15);
    tab->OnChartScrollChanged(scroll);
    expectUnderCursor("the chart's scroll bar");
    guide->SetPosition(3);
    tab->OnGuideScrollChanged(guide);
    expectUnderCursor("the guide strip");
}

TEST_F(KLineTabDrawingTest, TheCheckStripTakesTapsOnlyOnTheBoxesItShowsWhole)
{
    OpenTab();
    ASSERT_GE(tab->checkStrip.size(), 3u);
    ASSERT_NE(tab->checkPanel, nullptr);
    const KStripEntry first = tab->checkStrip[0];
    const KStripEntry second = tab->checkStrip[1];
    // A narrow window: the strip's panel ends halfway through the second box.
    tab->checkPanel->SetWidth(second.offset + second.width / 2);
    const auto tap = [&](int x) {
        tab->OnStripDown(false, x, 5);
        tab->OnStripUp(false, x, 5);
    };
    auto* cut = static_cast<VC_CheckBox*>(second.control);
    const bool cutBefore = cut->IsChecked();
    tap(second.offset + 2);
    EXPECT_EQ(cut->IsChecked(), cutBefore) << "a box the panel cuts is not shown and takes no tap";
    auto* whole = static_cast<VC_CheckBox*>(first.control);
    const bool wholeBefore = whole->IsChecked();
    tap(first.offset + 2);
    EXPECT_NE(whole->IsChecked(), wholeBefore) << "a box shown whole toggles";
}

TEST_F(KLineTabDrawingTest, FunctionsFollowThePeriod)
{
    OpenTab();
    const struct {
        int from, function, to, kept;
    } cases[] = { { AnalyseKUI::Day, 12, AnalyseKUI::Week, 12 }, { AnalyseKUI::Day, 16, AnalyseKUI::Week, 16 },
        { AnalyseKUI::Day, 9, AnalyseKUI::Week, 0 }, { AnalyseKUI::Week, 1, AnalyseKUI::Min5, 0 } };
    for (const auto& c : cases) {
        tab->SelectPeriod(tab->PeriodButton(c.from));
        tab->SelectFunction(tab->FunctionButton(c.function));
        tab->SelectPeriod(tab->PeriodButton(c.to));
        EXPECT_EQ(tab->selectedFunction, c.kept) << c.function;
    }
    tab->SelectPeriod(tab->PeriodButton(AnalyseKUI::Min5));
    EXPECT_FALSE(tab->Control("RestoreButton")->IsVisible());
    EXPECT_EQ(tab->checkStrip.size(), 9u);
    EXPECT_FALSE(tab->IsCheckBoxShown(tab->CheckBox(AnalyseKUI::MainforceCheck)));
    tab->SelectPeriod(tab->PeriodButton(AnalyseKUI::Day));
    EXPECT_TRUE(tab->Control("RestoreButton")->IsVisible());
    EXPECT_EQ(tab->checkStrip.size(), 15u);
    tab->SelectFunction(tab->FunctionButton(16));
    EXPECT_FALSE(tab->Control("VolumePanel")->IsVisible());
    EXPECT_TRUE(tab->Control("GuideScrollBar")->IsVisible());
}

// The highest high on the oldest bar in view at the chart's left edge and the lowest low on the newest
// at its right edge and its floor, in the frame's analysis area of the smallest and the largest window:
// the marks keep their figures whole inside the price chart, on their own ground over the candles
// (never over the volume under the chart), and the date labels stand apart, each holding its date.
TEST_F(KLineTabDrawingTest, ExtremeMarksAndDatesStayReadableAtBothWindowSizes)
{
    for (const auto& [width, height] : { std::pair { 1280, 720 }, std::pair { 2560, 1440 } }) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        tab = nullptr;
        Host(width, height);
        PrepareHub();
        std::vector<std::array<float, 4>> prices;
        // Falling: the averages stand above the candles, the newest low on the axis' floor.
        for (int i = 0; i < 120; ++i) {
            const float c = 26.65f - 0.05f * static_cast<float>(i);
            prices.push_back({ c - 0.01f, c, c - 0.08f, c - 0.03f });
        }
        WithBars(prices);
        tab->SetPainter(nullptr);
        ShowInFrame(*tab);
        Frames(2);
        const screencheck::Record record = screentest::CheckedFrame(*context, UserFolder() + "check.txt", [&] { Frames(1); });
        Save("klinetab_marks_" + std::to_string(width));
        int marks = 0;
        for (const screencheck::Drawing& drawing : record.drawings)
            marks += drawing.isText && drawing.owner == "MarkLabel" && record.ClassOf(drawing.screen) == "KTabProbe" ? 1 : 0;
        EXPECT_EQ(marks, 2) << "the high and the low marked";
        EXPECT_EQ(screentest::FindingsOf(record, "KTabProbe"), "");
    }
}

} // namespace


// The dealers' hedging runs many times their own account's net: the panel's range takes in both, so
// the hedging line stays inside the panel.
TEST_F(KLineTabDrawingTest, TheHedgingLineStaysInsideTheDealersPanel)
{
    WithBars({ { 10, 12, 8, 11 }, { 11, 12, 8, 11 }, { 11, 12, 8, 11 } });
    const int nets[] = { 40, -20, 10 };
    const int hedging[] = { 600, -300, 450 };
    for (std::size_t i = 0; i < 3; ++i) {
        tab->bars[i].chips[4] = nets[i];
        tab->bars[i].chips[5] = hedging[i];
        tab->bars[i].hasChips = true;
    }
    tab->RescaleVisibleRange();
    painter.Clear();
    VC_Control& panel = *tab->Control("VolumePanel");
    tab->DrawSubPanelOf(8, panel);
    ASSERT_EQ(painter.strips.size(), 1u);
    ASSERT_EQ(painter.strips[0].points.size(), 3u);
    for (const PointF& point : painter.strips[0].points) {
        EXPECT_GE(point.y, static_cast<float>(panel.GetTop()));
        EXPECT_LE(point.y, static_cast<float>(panel.GetTop() + panel.GetHeight()));
    }
}

// J (3K - 2D) runs past KD's fixed range, here to 115 and -15: the lines are drawn cut at the
// panel's plot, and the drawing reaches outside again for what follows.
TEST_F(KLineTabDrawingTest, TheKdjLinesAreCutAtThePanelsBorder)
{
    WithBars({ { 10, 12, 8, 11 }, { 11, 12, 8, 11 }, { 11, 12, 8, 11 } });
    for (std::size_t i = 0; i < 3; ++i) {
        tab->bars[i].kValue = i == 1 ? 5.0f : 95.0f;
        tab->bars[i].dValue = i == 1 ? 15.0f : 85.0f;
    }
    painter.Clear();
    tab->DrawSubPanelOf(2, *tab->Control("VolumePanel"));
    ASSERT_EQ(painter.strips.size(), 3u);
    for (const auto& strip : painter.strips)
        EXPECT_TRUE(strip.clip.has_value());
    EXPECT_FALSE(painter.activeClip);
}

// The three bands' sets, all ticked, name their band and each stand whole on one line: a line may
// break before a set, never inside it (not inside the name, "布林" / "2σ", nor between the name and
// its figures).
TEST_F(KLineTabDrawingTest, EveryBandsSetNamesItsBandAndStandsOnOneLine)
{
    WithBars({ { 10, 12, 8, 11 }, { 11, 12, 8, 11 } });
    AnalyseKBarRecord bar = tab->bars[1];
    bar.bollUpper1 = 13;
    bar.bollLower1 = 9;
    bar.bollUpper2 = 15;
    bar.bollLower2 = 7;
    bar.bandUpper = 14;
    bar.bandMiddle = 11;
    bar.bandLower = 8;
    for (AnalyseKUI::Check check : { AnalyseKUI::Boll1Check, AnalyseKUI::Boll2Check, AnalyseKUI::KeltnerCheck }) {
        VC_CheckBox* box = tab->CheckBox(check);
        ASSERT_NE(box, nullptr);
        box->SetChecked(true);
    }
    EXPECT_EQ(BandSetsNotWhole(tab->PriceLine(bar, &tab->bars[0]), { "布林1σ", "布林2σ", "肯特納" }), "");
}

// A stock of a few dozen bars (a young listing's weeks or months) with the channel ticked: the
// channel starts at the price, so the price axis stays on the candles instead of reaching down to a
// middle line run up from 0.
TEST_F(KLineTabDrawingTest, TheChannelOfAShortSeriesStartsAtThePriceAndKeepsTheCandlesScale)
{
    std::vector<std::array<float, 4>> prices(30, { 100, 102, 98, 101 });
    WithBars(prices);
    tab->CheckBox(AnalyseKUI::KeltnerCheck)->SetChecked(true);
    tab->RescaleVisibleRange();
    EXPECT_FLOAT_EQ(tab->bars[1].bandMiddle, 100.5f) << "bar 1's middle line is its typical price";
    EXPECT_GT(tab->priceBottom, 90.0f) << "the axis reaches only a little under the candles and the channel";
}

// The guide strip spans the highs and lows of all bars: a bar without an open and a live close
// above its recorded high draw their bodies inside the strip, not over the panels under it; a series
// at one price is drawn too, in the middle of the strip.
TEST_F(KLineTabDrawingTest, TheGuideStripsCandlesStayInsideTheStrip)
{
    const struct {
        const char* name;
        std::vector<std::array<float, 4>> bars;
    } cases[] = {
        { "no open, a live close above the high", { { 0, 12, 8, 11 }, { 10, 12, 8, 10 }, { 10, 12, 8, 13 } } },
        { "one price", { { 10, 10, 10, 10 }, { 10, 10, 10, 10 }, { 10, 10, 10, 10 } } },
    };
    for (const auto& c : cases) {
        WithBars(c.bars);
        VC_Control* guide = tab->Control("GuideScrollBar");
        painter.Clear();
        tab->PaintGuideScrollBar(guide);
        const auto [L, T, W, H] = PanelBox::Of(*guide);
        std::size_t corners = 0;
        for (const auto& batch : painter.vertices) {
            for (const ColorVertex& v : batch.vertices) {
                EXPECT_TRUE(v.y >= T - 0.01f && v.y <= T + H + 0.01f) << c.name << ": " << v.y << " outside " << T << ".." << T + H;
                ++corners;
            }
        }
        EXPECT_EQ(corners, 36u) << c.name << ": a body and a wick for each of the three bars";
    }
}

// A DIF of 60 over a signal of -40 draws a histogram bar of 100, longer than either line: the
// panel's range takes in the histogram, so the largest bar and both lines stay inside the panel.
TEST_F(KLineTabDrawingTest, TheLargestMacdBarStaysInsideItsPanel)
{
    WithBars({ { 10, 12, 8, 11 }, { 11, 12, 8, 11 }, { 11, 12, 8, 11 } });
    const float signals[] = { 10, -40, 20 };
    const float histograms[] = { 5, 100, -30 };
    for (std::size_t i = 0; i < 3; ++i) {
        tab->bars[i].macdSignal = signals[i];
        tab->bars[i].macdHistogram = histograms[i];
    }
    tab->RescaleVisibleRange();
    painter.Clear();
    VC_Control& panel = *tab->Control("VolumePanel");
    tab->DrawSubPanelOf(3, panel);
    const float top = static_cast<float>(panel.GetTop());
    const float bottom = top + static_cast<float>(panel.GetHeight());
    std::size_t corners = 0;
    for (const auto& batch : painter.vertices) {
        for (const ColorVertex& v : batch.vertices) {
            EXPECT_GE(v.y, top);
            EXPECT_LE(v.y, bottom);
            ++corners;
        }
    }
    EXPECT_GE(corners, 18u) << "three bars";
    ASSERT_GE(painter.strips.size(), 2u) << "the signal and DIF";
    for (const auto& strip : painter.strips) {
        for (const PointF& point : strip.points) {
            EXPECT_GE(point.y, top);
            EXPECT_LE(point.y, bottom);
        }
    }
}
