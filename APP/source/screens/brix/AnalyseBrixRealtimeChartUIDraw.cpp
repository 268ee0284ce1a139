// The Brix intraday chart's own drawing: the CDP levels, the signal marks with their stop levels
// over the price chart, the volume panel against the average day, the large-trade share bars and
// the cells of the large-trade list.
#include "screens/brix/AnalyseBrixRealtimeChartUI.h"

#include "data/DataSetReplies.h"
#include "data/GameCenter.h"
#include "data/QuoteRecords.h"
#include "Plinth/display/Canvas.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "screens/charts/IntradayDrawing.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"
#include "ui/ChartPainter.h"
#include "ui/IntradayChartMarks.h"
#include "ui/ScreenHubs.h"
#include "ui/StockPageHost.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

using namespace intraday;

namespace {

// Paints the tab's own layers from marks, averages and axes that were prepared before, and changes
// none of them. Controls serve as stamps: they are painted at computed places, and those borrowed
// from the base chart get their size or document back afterwards. Prices become heights through
// ValueOffset and times become widths through config.daySeconds, so the layers line up with each
// other. StopLevelLabelTops places the stop flags for the axis figures and the drawing alike, and
// both depend on its order. In the volume panel the pressed button picks the chart.
constexpr ColorF kWhite { 1, 1, 1, 1 };
constexpr ColorF kGrey { 0.3f, 0.3f, 0.3f, 1 };
// Shared by the average day's line, the 1.00 line of the ratio chart and the cross-hair in the
// volume panel.
constexpr ColorF kYellow { 248 / 255.0f, 201 / 255.0f, 28 / 255.0f, 1 };
constexpr ColorF kTeal { 0, 183 / 255.0f, 207 / 255.0f, 1 };
constexpr ColorF kCdpAH { 1, 128 / 255.0f, 128 / 255.0f, 1 };
constexpr ColorF kCdpCDP { 128 / 255.0f, 1, 128 / 255.0f, 1 };
constexpr ColorF kCdpAL { 192 / 255.0f, 192 / 255.0f, 192 / 255.0f, 1 };
// Each signal family has a long and a short colour; DrawSignalMarks picks one by IsShort for both
// the flag and the bean.
constexpr ColorF kSoldierLong { 0, 125 / 255.0f, 207 / 255.0f, 1 };
constexpr ColorF kSoldierShort { 72 / 255.0f, 243 / 255.0f, 190 / 255.0f, 1 };
constexpr ColorF kWolfLong { 1, 148 / 255.0f, 95 / 255.0f, 1 };
constexpr ColorF kWolfShort { 184 / 255.0f, 233 / 255.0f, 134 / 255.0f, 1 };
constexpr int kRateText = 9;
constexpr int kRatioTitles[] = { 661, 662, 663, 664 };

// An overlay is drawn only if its button exists, is visible (it has marks) and is pressed.
bool Shown(const VC_Button* button)
{
    return button && button->IsVisible() && button->IsDown();
}

bool IsShort(const BrixSignalMark& mark)
{
    // Only the first character of the kind decides, and an empty kind counts as long. A scout mark
    // has one character per warning, so its whole stack takes the colour of the first.
    return !mark.kind.empty() && mark.kind.front() == 's';
}

// The figure on a stop level's flag: white on the darker flag colours, the chart's near-black on
// the light ones (the short levels' green and mint), whichever stands further apart from the flag.
ColorF FlagFigureColour(const ColorF& flag)
{
    constexpr ColorF kInk { 0.07f, 0.08f, 0.1f, 1 };
    // The sRGB curve is undone first, because luminance is a weighted sum of linear light and not
    // of the stored values.
    const auto linear = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
    const auto luminance = [&](const ColorF& c) {
        return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
    };
    const float ground = luminance(flag);
    // Both ratios put the lighter colour on top, with 0.05 added to each side. The long soldier
    // blue gives about 4.3 for white against 4.2 for ink, so white is taken; the short wolf green
    // gives about 1.4 against 13, so ink is.
    const float onWhite = (luminance(kWhite) + 0.05f) / (ground + 0.05f);
    const float onInk = (ground + 0.05f) / (luminance(kInk) + 0.05f);
    return onWhite >= onInk ? kWhite : kInk;
}

} // namespace

void AnalyseBrixRealtimeChartUI::DrawCdpLevels(VC_Control& panel, const ChartBox& box)
{
    if (!c.cdpButton || !c.cdpButton->IsVisible() || !IsDown(c.cdpButton))
        return;
    ChartPainter& painter = Painter();
    const float left = static_cast<float>(panel.GetLeft());
    const float width = static_cast<float>(panel.GetWidth());
    for (const auto& [level, colour] : { std::pair { cdpAH, kCdpAH }, std::pair { cdpCDP, kCdpCDP }, std::pair { cdpAL, kCdpAL } }) {
        // A level that is not positive is no price and gets no line.
        if (level <= 0)
            continue;
        painter.SetColor(colour);
        // ValueOffset measures down from the top of the box between valueHigh and valueLow, so
        // these lines move with the axis whenever the range is recomputed.
        const float y = box.top + ValueOffset(level, valueHigh, valueLow, box.height);
        painter.Line(left, y, left + width, y, 1);
    }
}

void AnalyseBrixRealtimeChartUI::DrawPriceChart(VC_Control* panel)
{
    if (!panel)
        return;
    // The base chart is painted first, so that the marks lie over the price line and its fill.
    AnalyseRealtimeChartUI::DrawPriceChart(panel);
    // Same condition as in ValueAxisKeepClear. The two must agree, or axis figures would be left
    // out for flags that are not drawn.
    if (minutePoints.empty() || volumeAxisMax <= 0)
        return;
    DrawSignalMarks(*panel, PriceChartBox(*panel));
}

// Takes today from the key of the first minute, so with no minutes no mark is on the axis. Both
// ends count: second 0 and second config.daySeconds pass, one beyond either does not.
bool AnalyseBrixRealtimeChartUI::OnChartAxis(const BrixSignalMark& mark) const
{
    // A mark of another day (or after the close) has no place on today's axis.
    return !minutePoints.empty() && mark.day == DayOfMinuteKey(minutePoints.front().key) && mark.seconds >= 0
        && mark.seconds <= config.daySeconds;
}

// The one test that WidenValueRange, StopLevelLabelTops and DrawSignalMarks share. The flags are
// matched to their tops by counting, so a separate condition in one of them would shift the flags
// that follow.
bool AnalyseBrixRealtimeChartUI::ShowsStopLevel(const BrixSignalMark& mark) const
{
    return mark.level > 0 && OnChartAxis(mark);
}

int AnalyseBrixRealtimeChartUI::StopLevelLabelTop(const ChartBox& box, float level) const
{
    const float y = box.top + ValueOffset(level, valueHigh, valueLow, box.height);
    // Centres the label on its line: a line at 120.7 and a label 14 pixels high give 120 - 7 =
    // 113.
    return static_cast<int>(y) - (c.numLabel ? c.numLabel->GetHeight() / 2 : 0);
}

std::vector<int> AnalyseBrixRealtimeChartUI::StopLevelLabelTops(const ChartBox& box) const
{
    std::vector<int> tops;
    if (!c.numLabel)
        return tops;
    const int height = c.numLabel->GetHeight();
    // Soldiers come before wolves, as in DrawSignalMarks, which takes the tops in this order.
    for (const auto& [button, marks] : { std::pair { b.soldierButton, &soldierMarks }, std::pair { b.wolfButton, &wolfMarks } }) {
        if (!Shown(button))
            continue;
        for (const BrixSignalMark& mark : *marks) {
            if (!ShowsStopLevel(mark))
                continue;
            int top = StopLevelLabelTop(box, mark.level);
            // Passes are repeated until one moves nothing, because stepping off one label can land
            // on another already tested. With height 14 and tops 120 and 100, a new label at 105
            // moves to 114 in the first pass and off 120 to 134 in the second. The top only ever
            // grows, so the loop ends.
            for (bool moved = true; moved;) {
                moved = false;
                for (const int other : tops) {
                    // Strict comparisons let labels touch: tops 100 and 114 at height 14 do not
                    // overlap.
                    if (top < other + height && other < top + height) {
                        top = other + height;
                        moved = true;
                    }
                }
            }
            tops.push_back(top);
        }
    }
    return tops;
}

std::vector<std::pair<int, int>> AnalyseBrixRealtimeChartUI::ValueAxisKeepClear(const ChartBox& box) const
{
    std::vector<std::pair<int, int>> rows;
    // No flags are drawn in these cases, so no axis figure has to give way.
    if (!c.numLabel || minutePoints.empty() || volumeAxisMax <= 0)
        return rows;
    for (const int top : StopLevelLabelTops(box))
        rows.emplace_back(top, top + c.numLabel->GetHeight());
    return rows;
}

void AnalyseBrixRealtimeChartUI::DrawSignalMarks(VC_Control& panel, const ChartBox& box)
{
    ChartPainter& painter = Painter();
    const float left = static_cast<float>(panel.GetLeft());
    const float width = static_cast<float>(panel.GetWidth());
    // Pixels per second of the trading day.
    const float scale = width / static_cast<float>(config.daySeconds);
    const auto yOf = [&](double v) { return box.top + ValueOffset(v, valueHigh, valueLow, box.height); };
    const auto xOf = [&](const BrixSignalMark& mark) { return (static_cast<float>(mark.seconds) + kMinuteOffset) * scale; };
    const auto onAxis = [&](const BrixSignalMark& mark) { return OnChartAxis(mark); };
    // The x is the bean's middle and the y its top edge, so callers shift the y themselves to
    // centre it on a price.
    const auto bean = [&](float x, float y, const ColorF& colour) {
        if (b.beanPanel)
            painter.Stamp(*b.beanPanel, static_cast<int>(x) - b.beanPanel->GetWidth() / 2, static_cast<int>(y), nullptr, &colour);
    };
    // Beans and flags may stand beyond the area the chart was last clipped to.
    painter.ClipOff();
    if (Shown(b.scoutButton) && b.beanPanel) {
        const float beanHeight = static_cast<float>(b.beanPanel->GetHeight());
        for (const BrixSignalMark& mark : scoutMarks) {
            if (!onAxis(mark))
                continue;
            const ColorF& colour = IsShort(mark) ? kDown : kUp;
            const float x = left + xOf(mark);
            // With beans 10 pixels high and the price at 200, the tops come out at 195, 185 and
            // 175: the first bean is centred on the price and the others stand on it.
            const float y = yOf(mark.price);
            // One bean a warning of the day so far, stacked upwards from the price.
            for (std::size_t j = 0; j < mark.kind.size(); ++j)
                bean(x, y - (static_cast<float>(j) + 0.5f) * beanHeight, colour);
        }
    }
    const std::vector<int> labelTops = StopLevelLabelTops(box);
    // Runs on across both calls of levelMarks, since labelTops is one list for soldiers and wolves
    // together.
    std::size_t nextLabel = 0;
    const int dash = b.soldierButton ? std::max(1, b.soldierButton->GetWidth()) : 12;
    // The gap is half a dash, so a dash of 12 repeats every 18 pixels. The lower bound keeps at
    // least one pixel of gap for a dash of 1, and keeps the step of the loop above zero.
    const int pitch = std::max(dash + 1, dash * 3 / 2);
    const auto levelMarks = [&](const std::vector<BrixSignalMark>& marks, const ColorF& longColour, const ColorF& shortColour) {
        for (const BrixSignalMark& mark : marks) {
            if (!onAxis(mark))
                continue;
            const ColorF& colour = IsShort(mark) ? shortColour : longColour;
            if (ShowsStopLevel(mark)) {
                const float y = yOf(mark.level);
                // The line is white for either side; the long or short colour is on the flag and
                // the bean. It is set anew for each mark because the flag below changes the
                // painter's colour.
                painter.SetColor(kWhite);
                // The last dash is cut at the panel's edge.
                for (int start = 0; start < panel.GetWidth(); start += pitch)
                    painter.Line(left + static_cast<float>(start), y, left + static_cast<float>(std::min(start + dash, panel.GetWidth())), y, 1);
                if (VC_Label* label = c.numLabel; label && nextLabel < labelTops.size()) {
                    const std::string caption = StringPrintf("%.02f", static_cast<double>(mark.level));
                    // The counter moves only when a flag is drawn, which keeps it in step with the
                    // list of tops.
                    const int top = labelTops[nextLabel++];
                    painter.SetColor(colour);
                    painter.FillRect(static_cast<float>(label->GetLeft()), static_cast<float>(top), static_cast<float>(label->GetWidth()),
                        static_cast<float>(label->GetHeight()));
                    const ColorF figure = FlagFigureColour(colour);
                    painter.Stamp(*label, label->GetLeft(), top, &caption, &figure);
                }
            }
            // Stands outside the level test: a mark of today without a stop level still gets its
            // bean, centred on its price.
            if (b.beanPanel)
                bean(left + xOf(mark), yOf(mark.price) - static_cast<float>(b.beanPanel->GetHeight()) / 2, colour);
        }
    };
    // The order of these two calls has to stay that of StopLevelLabelTops, or the flags would take
    // each other's places.
    if (Shown(b.soldierButton))
        levelMarks(soldierMarks, kSoldierLong, kSoldierShort);
    if (Shown(b.wolfButton))
        levelMarks(wolfMarks, kWolfLong, kWolfShort);
}

void AnalyseBrixRealtimeChartUI::DrawMinRatioPanel(VC_Control* panel)
{
    if (!panel)
        return;
    // The legend's height is kept free above and below the plot: a panel of 120 with a legend of
    // 16 leaves 88 for the chart.
    const int margin = c.largeNameLabel ? c.largeNameLabel->GetHeight() : 0;
    const float plotHeight = static_cast<float>(panel->GetHeight() - 2 * margin);
    // The cumulative chart belongs to button 0 and the minute chart to button 2. With no button
    // pressed, only the cross-hair can appear.
    if (IsDown(b.volFuncButtons[0]))
        DrawVolumeAgainstAverage(*panel, margin, plotHeight, true);
    else if (IsDown(b.volFuncButtons[1]))
        DrawVolumeRatioChart(*panel, margin, plotHeight);
    else if (IsDown(b.volFuncButtons[2]))
        DrawVolumeAgainstAverage(*panel, margin, plotHeight, false);
    if (cursorOn && cursorMinute >= 0 && cursorPixelX >= 0) {
        ChartPainter& painter = Painter();
        // The cursor's pixel is counted from the price chart's left edge, so that edge and not
        // this panel's is the start; the line then continues the one above.
        const float from = c.realTimePanel ? static_cast<float>(c.realTimePanel->GetLeft()) : static_cast<float>(panel->GetLeft());
        painter.SetColor(kYellow);
        const float x = from + static_cast<float>(cursorPixelX);
        painter.Line(x, static_cast<float>(panel->GetTop()), x, static_cast<float>(panel->GetTop() + panel->GetHeight()), 1);
    }
}

void AnalyseBrixRealtimeChartUI::DrawVolumeLegend(VC_Control& panel, int margin, HtmlDocument* legend)
{
    VC_HTMLViewer* viewer = c.largeNameLabel;
    if (!viewer || !legend || !volumeTitlesReady)
        return;
    // The viewer belongs to the price chart's information line. It is lent this legend for one
    // stamp and must get its own document back, or that line would show volumes.
    HtmlDocument* saved = viewer->GetDocument();
    viewer->SetDocument(legend, true);
    ChartPainter& painter = Painter();
    // Puts the legend's bottom edge on the top of the plot.
    painter.Stamp(*viewer, viewer->GetLeft(), panel.GetTop() + margin - viewer->GetHeight(), nullptr, nullptr);
    viewer->SetDocument(saved, true);
    // Painting the viewer clipped the drawing to it.
    painter.ClipOff();
}

void AnalyseBrixRealtimeChartUI::DrawVolumeAgainstAverage(VC_Control& panel, int margin, float plotHeight, bool cumulative)
{
    ChartPainter& painter = Painter();
    painter.ClipOff();
    // The minute chart uses the axis of the base chart's volume bars, while the cumulative one has
    // its own.
    const int32_t axis = cumulative ? cumVolumeAxisMax : volumeAxisMax;
    const float left = static_cast<float>(panel.GetLeft());
    const float width = static_cast<float>(panel.GetWidth());
    const float plotTop = static_cast<float>(panel.GetTop() + margin);
    if (VC_Label* label = c.numLabel) {
        const int labelTop = panel.GetTop() + margin - label->GetHeight() / 2;
        for (int k = 0; k <= 4; ++k) {
            const float y = static_cast<float>(k) * plotHeight * 0.25f;
            painter.SetColor(kGrey);
            painter.Line(left, plotTop + y, left + width, plotTop + y, 1);
            // The product is taken in 64 bits, since four times a cumulative axis near a billion
            // exceeds 32. An axis of 800 is captioned 800, 600, 400, 200 and 0 from the top.
            const std::string caption = StringPrintf("%d", static_cast<int>(static_cast<int64_t>(4 - k) * axis / 4));
            painter.Stamp(*label, label->GetLeft(), labelTop + static_cast<int>(y), &caption, &kWhite);
        }
    }
    HtmlDocument* legend = volumeDocuments[cumulative ? 1 : 0].get();
    // Grid and legend are still drawn without data; returning here also keeps an axis of zero away
    // from the divisions below.
    if (minutePoints.empty() || volumeAverages.empty() || axis <= 0) {
        DrawVolumeLegend(panel, margin, legend);
        return;
    }
    const float scale = width / static_cast<float>(config.daySeconds);
    const float barWidth = scale * 60 * 0.75f;
    // Turns a time and a value into a point half a bar left of its minute. Times outside the plot
    // are dropped, with half a pixel allowed for rounding at the right edge.
    const auto place = [&](int32_t seconds, double value, std::vector<PointF>& line) {
        const float x = (static_cast<float>(seconds) + kMinuteOffset) * scale;
        if (x < 0 || x > width + 0.5f)
            return;
        // A value above the axis runs along the top of the plot instead of leaving it.
        const double held = std::clamp(value, 0.0, static_cast<double>(axis));
        // Measured downwards: on an axis of 800 and a plot of 80 pixels, a value of 200 lies 60
        // below the top.
        line.push_back({ left + x - barWidth * 0.5f, plotTop + static_cast<float>((axis - held) * plotHeight / axis) });
    };
    // Members rather than locals, so that clearing them keeps their memory from one paint to the
    // next.
    m_today.clear();
    for (const MinutePoint& point : minutePoints)
        place(point.seconds, cumulative ? point.totalVolume : point.volume, m_today);
    m_averageDay.clear();
    for (const VolumeAverageEntry& entry : volumeAverages)
        place(entry.seconds, cumulative ? entry.total : entry.average, m_averageDay);
    if (!m_today.empty()) {
        painter.SetColor(kTeal);
        painter.LineStrip(m_today, 1);
    }
    if (!m_averageDay.empty()) {
        painter.SetColor(kYellow);
        painter.LineStrip(m_averageDay, 1);
    }
    DrawVolumeLegend(panel, margin, legend);
}

void AnalyseBrixRealtimeChartUI::DrawVolumeRatioChart(VC_Control& panel, int margin, float plotHeight)
{
    ChartPainter& painter = Painter();
    painter.ClipOff();
    const float n = ratioAxisMax;
    const float left = static_cast<float>(panel.GetLeft());
    const float width = static_cast<float>(panel.GetWidth());
    const float plotTop = static_cast<float>(panel.GetTop() + margin);
    if (n > 0 && c.numLabel) {
        VC_Label& label = *c.numLabel;
        const int labelTop = panel.GetTop() + margin - label.GetHeight() / 2;
        const int count = static_cast<int>(n) + 1;
        for (int i = 0; i < count; ++i) {
            // Only the top, the 1.00 and the 0.00 lines are drawn. For an axis of 5 there are six
            // steps, and 0, 4 and 5 remain with captions 5.00, 1.00 and 0.00; step 4 is the yellow
            // one.
            if (i != 0 && i < count - 2)
                continue;
            const float y = static_cast<float>(i) * plotHeight / n;
            painter.SetColor(i == count - 2 ? kYellow : kGrey);
            painter.Line(left, plotTop + y, left + width, plotTop + y, 1);
            const std::string caption = StringPrintf("%.02f", static_cast<double>(n) - i);
            painter.Stamp(label, label.GetLeft(), labelTop + static_cast<int>(y), &caption, &kWhite);
        }
    }
    // The negated comparison also catches an axis that is not a number.
    if (minutePoints.empty() || volumeAverages.empty() || !(n > 0)) {
        DrawVolumeLegend(panel, margin, volumeDocuments[2].get());
        return;
    }
    const float unit = plotHeight / n;
    // Height of the 1.00 line, from which the offsets below count: with an axis of 4 on 80 pixels
    // a unit is 20, and this lies 60 under the plot's top.
    const float base = plotTop + plotHeight - unit;
    const float scale = width / static_cast<float>(config.daySeconds);
    m_segments.clear();
    // The line starts at the first minute with a ratio: a minute before the average day's first
    // entry has none, and a line from the left edge on the 1.00 line would draw one for it.
    bool joined = false;
    // The last minute drawn, as its x and its offset from the 1.00 line.
    float px = 0;
    float pa = 0;
    const auto segment = [&](float x1, float a1, float x2, float a2, const ColorF& colour) {
        m_segments.push_back(Vertex(left + x1, base + a1, colour));
        m_segments.push_back(Vertex(left + x2, base + a2, colour));
    };
    for (std::size_t i = 0; i < minutePoints.size(); ++i) {
        const float x = (static_cast<float>(minutePoints[i].seconds) + kMinuteOffset) * scale;
        const float r = VolumeRatio(minutePoints[i], volumeAverages);
        // A skipped minute leaves the previous point in place, so the next one with a ratio is
        // joined straight to it across the gap.
        if (x < 0 || x > width + 0.5f || !(r > 0))
            continue;
        // Above the 1.00 line (a negative offset) the day runs ahead of the average.
        const float a = r > 1 ? -unit * (r - 1) : unit * (1 - r);
        if (joined) {
            // A product of zero or more means that both ends are on one side or touch the 1.00
            // line, so one segment will do. If the new end is on the line, the old end gives the
            // colour; if both are, it is white.
            if (a * pa >= 0) {
                const ColorF& colour = a > 0 ? kDown : a < 0 ? kUp : pa > 0 ? kDown : pa < 0 ? kUp : kWhite;
                segment(px, pa, x, a, colour);
            } else if (a != pa) {
                // Where the line crosses 1.00, so that the colour changes exactly there. From x 10
                // at offset -20 to x 20 at offset 10 the crossing is at about 16.7. The signs
                // differ here, so the divisor is not zero.
                const float xc = (x - px) * (0 - pa) / (a - pa) + px;
                segment(px, pa, xc, 0, a > 0 ? kUp : kDown);
                segment(xc, 0, x, a, a > 0 ? kDown : kUp);
            }
        }
        px = x;
        pa = a;
        joined = true;
    }
    // Segment by segment, each in its side's colour.
    for (std::size_t k = 0; k + 1 < m_segments.size(); k += 2) {
        const ColorVertex& from = m_segments[k];
        const ColorVertex& to = m_segments[k + 1];
        // The vertex holds its colour in steps of 0 to 255, the painter takes 0 to 1.
        painter.SetColor({ from.r / 255.0f, from.g / 255.0f, from.b / 255.0f, 1 });
        painter.Line(from.x, from.y, to.x, to.y, 1);
    }
    // The legend over the line's start.
    DrawVolumeLegend(panel, margin, volumeDocuments[2].get());
}

void AnalyseBrixRealtimeChartUI::DrawBigRatioPanel(VC_Control* panel)
{
    if (!panel)
        return;
    ChartPainter& painter = Painter();
    painter.SetColor(kGrey);
    painter.Line(static_cast<float>(panel->GetLeft()), static_cast<float>(panel->GetTop()),
        static_cast<float>(panel->GetLeft() + panel->GetWidth()), static_cast<float>(panel->GetTop()), 1);
    VC_Label* title = b.bigNameLabel;
    VC_Control* green = c.bookStamps.greenPanel;
    VC_Control* red = c.bookStamps.redPanel;
    if (!title || !green || !red)
        return;
    // A row is one title and the bar under it, so a title of 16 and a bar of 14 put the rows 30
    // pixels apart.
    const int pitch = red->GetHeight() + title->GetHeight();
    // Drawn before the data is looked up, so the titles stand even when there is nothing to show.
    for (std::size_t k = 0; k < std::size(kRatioTitles); ++k) {
        const std::string caption = GetString(kRatioTitles[k]);
        painter.Stamp(*title, title->GetLeft(), title->GetTop() + static_cast<int>(k) * pitch, &caption, nullptr);
    }
    GameCenter* hub = CurrentHub();
    if (!hub || !HeldFor(hub->largeTradingList, pageFrame->GetCurrentSymbol(), 1))
        return;
    RefPtr<GameCenter::LargeTradingData> last = hub->largeTradingList.At(static_cast<std::size_t>(hub->largeTradingList.Count() - 1));
    if (!last)
        return;
    const double buy0 = last->buy[0];
    const double sell0 = last->sell[0];
    const double total = buy0 + sell0;
    // Stops a division by zero below, and a total that is not a number as well.
    if (!(total > 0))
        return;
    const int x0 = green->GetLeft();
    const int w = green->GetWidth();
    // Both bars are the book's own panels, resized here as stamps. The early returns all come
    // before the first resize; one added after it would leave the book with the wrong widths.
    const int savedGreenWidth = green->GetWidth();
    const int savedRedLeft = red->GetLeft();
    const int savedRedWidth = red->GetWidth();
    const int rowsTop = title->GetTop() + title->GetHeight();
    // The rates stand on their bar's line, sell left of the bar and buy right of it (the layout
    // gives them the bar's height and the room beside it).
    const auto rate = [&](VC_Label* label, double percent, int barTop) {
        if (!label)
            return;
        const std::string caption = GetString(kRateText, percent) + "%";
        painter.Stamp(*label, label->GetLeft(), barTop, &caption, nullptr);
    };
    // Row 0: the big trades' buy and sell shares, sell from the left and buy after it.
    {
        const int top = rowsTop;
        // Green stands for the sells and red for the buys: a sell of 30 and a buy of 70 on 100
        // pixels give 30 of green, then 70 of red.
        const int greenWidth = static_cast<int>(w * (sell0 / total));
        green->SetWidth(greenWidth);
        painter.Stamp(*green, x0, top, nullptr, nullptr);
        red->SetWidth(static_cast<int>(w * (buy0 / total)));
        painter.Stamp(*red, x0 + greenWidth, top, nullptr, nullptr);
        rate(c.bookStamps.buyRateLabel, buy0 / total * 100, top);
        rate(c.bookStamps.sellRateLabel, sell0 / total * 100, top);
    }
    // Rows 1 and 2: the big and the medium trades against the day's buy and sell volumes; a day
    // without volume on either side has no share to show.
    const double dayBuy = pageFrame->buyVolume;
    const double daySell = pageFrame->sellVolume;
    for (int row = 1; row <= 2 && dayBuy > 0 && daySell > 0; ++row) {
        // Row 1 reads group 0, the big trades, and row 2 group 1, the medium ones.
        const auto g = static_cast<std::size_t>(row - 1);
        const double bShare = last->buy[g] / dayBuy;
        const double sShare = last->sell[g] / daySell;
        const int top = rowsTop + row * pitch;
        // Each side has half the bar for its 100 %. On 100 pixels a sell share of 0.4 fills 20
        // from the left and a buy share of 0.6 fills 30 from the right. The clamp stops a share
        // above one at the middle, so the sides cannot overlap.
        const int greenWidth = std::clamp(static_cast<int>(w * sShare * 0.5), 0, w / 2);
        const int redWidth = std::clamp(static_cast<int>(w * bShare * 0.5), 0, w / 2);
        green->SetWidth(greenWidth);
        painter.Stamp(*green, x0, top, nullptr, nullptr);
        red->SetWidth(redWidth);
        painter.Stamp(*red, x0 + w - redWidth, top, nullptr, nullptr);
        // Fills what the two sides leave free, 50 pixels in the same example.
        painter.SetColor(kGrey);
        painter.FillRect(static_cast<float>(x0 + greenWidth), static_cast<float>(top), static_cast<float>(w - greenWidth - redWidth),
            static_cast<float>(red->GetHeight()));
        painter.SetColor(kWhite);
        // The middle line marks where a full share of either side would end.
        painter.Line(static_cast<float>(x0 + w / 2), static_cast<float>(top), static_cast<float>(x0 + w / 2),
            static_cast<float>(top + red->GetHeight()), 1);
        rate(c.bookStamps.buyRateLabel, bShare * 100, top);
        rate(c.bookStamps.sellRateLabel, sShare * 100, top);
    }
    // Gives the book its panels back as they were before the first row.
    green->SetWidth(savedGreenWidth);
    red->SetLeft(savedRedLeft);
    red->SetWidth(savedRedWidth);
}

void AnalyseBrixRealtimeChartUI::DrawBuySellCell(VC_Control* control, int cell, const Rect& rect)
{
    (void)rect;
    auto* list = dynamic_cast<VC_Listbox*>(control);
    if (!list || cell < 0)
        return;
    const std::string text = list->CellText(static_cast<std::size_t>(cell));
    Canvas& canvas = list->GetCanvas();
    // The title column keeps the canvas's current style and the figures take the list's font; the
    // switch then changes only the colour.
    TextStyle style = cell % 4 == 0 ? canvas.textStyle : list->GetFont();
    switch (cell % 4) {
    case 1:
        style.textColor = kUp;
        break;
    case 2:
        style.textColor = kDown;
        break;
    case 3: {
        // Reads the net back from its printed text. Zero, or a text that does not begin with a
        // number, gives 0 and keeps the font's own colour.
        const long value = std::strtol(text.c_str(), nullptr, 10);
        if (value != 0)
            style.textColor = value > 0 ? kUp : kDown;
        break;
    }
    default:
        break;
    }
    canvas.SetTextStyle(style);
    canvas.TextOut(text);
}
