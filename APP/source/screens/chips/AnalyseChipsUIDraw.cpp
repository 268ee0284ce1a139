// The chips tab's drawing: the price, volume and branch-net charts with the period's shading and the
// crosshair, the institutional board's gauges, the power bar, the branch list and the list cells.
#include "screens/chips/AnalyseChipsUI.h"

#include "Plinth/base/Rect.h"
#include "Plinth/base/TextConvert.h"
#include "Plinth/display/Canvas.h"
#include "Plinth/ui/VC_BitPanel.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"
#include "ui/AxisDateLabels.h"
#include "ui/CandleMarks.h"
#include "ui/ChartPainter.h"
#include "ui/ControlGeometry.h"
#include "ui/DrawPrimitives.h"
#include "ui/KLineChartShapes.h"
#include "ui/MarketColours.h"
#include "ui/PanelBox.h"

#include <algorithm>
#include <cmath>

namespace {

// The alpha of about one half matters: DrawBarMarks lays this shading over candles and bars that
// are already drawn, so an opaque colour would hide the chosen period.
constexpr ColorF kShading { 136 / 255.0f, 119 / 255.0f, 44 / 255.0f, 128 / 255.0f };
constexpr ColorF kCrosshair { 248 / 255.0f, 201 / 255.0f, 28 / 255.0f, 1 };
constexpr ColorF kPowerSell { 0, 182 / 255.0f, 0, 1 };
constexpr ColorF kChosenFrame { 16 / 255.0f, 169 / 255.0f, 207 / 255.0f, 1 };
constexpr ColorF kBlack { 0, 0, 0, 1 };
constexpr unsigned kTriangles = 4;
// Ids of preset strings for GetString, not sizes or limits. Both are called here with exactly one
// double, so a replacement preset must take the same argument.
constexpr int kNumberText = 9;
constexpr int kPercentText = 8162;
// The order is shared with ChipsBar::averages and ChartPalette: index 0 is the 5-bar average, 1
// the 10-bar and 2 the 20-bar. Reordering one of them alone would put a triangle of one colour
// under another average's window.
constexpr int kAverageBars[3] = { 5, 10, 20 };

// The two arguments are simply an earlier and a later price. The price chart passes a bar's own
// open and close, while the volume chart passes the previous bar's close and this bar's close, so
// one day can be coloured differently in the two panels.
ColorF CandleColour(float open, float close)
{
    return close > open ? kRiseColour : close < open ? kFallColour : kEvenColour;
}

int FrontInt(const std::string& text)
{
    int value = 0;
    ExtractInt(text, value);
    return value;
}

float FrontFloat(const std::string& text)
{
    float value = 0;
    ExtractFloat(text, value);
    return value;
}

// The cell's text right-aligned, centred in the row.
void RightAligned(VC_Listbox& list, const Rect& rect, const std::string& text)
{
    Canvas& canvas = list.GetCanvas();
    TextStyle style = list.GetFont();
    style.hAlign = TextStyle::AlignRight;
    style.vAlign = TextStyle::VAlignCentre;
    canvas.MoveTo(rect.right - list.GetTextPadding(), rect.top + list.GetItemHeight() / 2);
    canvas.SetTextStyle(style);
    canvas.TextOut(text);
}

// Leaves the pen at the cell's right edge with black as its colour. Text written at the current
// pen position must therefore come before this call.
void BottomRule(VC_Listbox& list, const Rect& rect)
{
    Canvas& canvas = list.GetCanvas();
    canvas.penColor = kGridGrey;
    canvas.MoveTo(rect.left, rect.bottom);
    canvas.LineTo(rect.right, rect.bottom);
    canvas.penColor = kBlack;
}

// A bar of the cell's width times the fraction, a quarter down and half the cell high.
void CellBar(VC_Listbox& list, const Rect& rect, float fraction, const ColorF& colour)
{
    // The pen position is read first and put back at the end, so the caller's own position
    // survives; the colour is not restored but set to black. For a cell 80 wide and 20 high, a
    // fraction of 0.25 fills 20 by 10 pixels, starting 5 pixels down. The clamp keeps fractions
    // above 1 inside the cell.
    Canvas& canvas = list.GetCanvas();
    int x = 0, y = 0;
    canvas.GetPenPosition(x, y);
    const int height = rect.bottom - rect.top;
    canvas.penColor = colour;
    canvas.MoveTo(rect.left, rect.top + height / 4);
    canvas.FillRect(static_cast<int>(static_cast<float>(rect.right - rect.left) * std::clamp(fraction, 0.0f, 1.0f)), height / 2);
    canvas.penColor = kBlack;
    canvas.MoveTo(x, y);
}

// Returns a pointer into the list's own items, or null for a cell outside them. It is valid only
// until the items change, so use it within the draw call and do not keep it.
const std::string* CellText(const VC_Listbox& list, int cell)
{
    const auto& items = list.GetItems();
    return cell >= 0 && cell < static_cast<int>(items.size()) ? &items[static_cast<std::size_t>(cell)] : nullptr;
}

} // namespace

// Returns true when there are no bars and the caller must stop drawing. The scales and barStep
// describe the bars, so nothing of the chart can be placed without them. DrawPriceChart shows this
// message; the volume and net charts just leave their panels empty.
bool AnalyseChipsUI::PaintNoData(VC_Control& panel)
{
    if (!bars.empty())
        return false;
    // The label is moved and sized onto the panel before it is stamped, so the message follows the
    // panel's present place and size rather than the label's place in the layout.
    if (auto* label = dynamic_cast<VC_Label*>(Control("NoDataLabel"))) {
        label->SetLeft(panel.GetLeft());
        label->SetTop(panel.GetTop());
        label->SetWidth(panel.GetWidth());
        label->SetHeight(panel.GetHeight());
        Painter().Stamp(*label, panel.GetLeft(), panel.GetTop(), &label->GetCaption(), nullptr);
    }
    return true;
}

// The month lines, the period's shading and the crosshair's vertical line over a panel.
void AnalyseChipsUI::DrawBarMarks(VC_Control& panel, float bottom)
{
    ChartPainter& painter = Painter();
    const PanelBox box = PanelBox::Of(panel);
    const float dateWidth = static_cast<float>(ControlWidth(Control("DateLabel")));
    // Starting at a full label width lets the first bar with an axis label take a line at once.
    // After that a line needs a label's width of bars since the last one: with a width of 40 and a
    // step of 8, the fifth bar onwards. DrawPriceChart spaces its dates by the same rule, so
    // change both together.
    float running = dateWidth;
    int firstIn = -1, lastIn = -1;
    for (int i = 0; i < static_cast<int>(bars.size()); ++i) {
        const ChipsBar& bar = bars[static_cast<std::size_t>(i)];
        running += barStep;
        if (!bar.axisLabel.empty() && running >= dateWidth) {
            painter.SetColor(kSeparatorGrey);
            painter.Line(box.left + BarCentre(i), box.top, box.left + BarCentre(i), box.top + bottom, 1);
            running = 0;
        }
        // Only the first and last bars in range are kept, and the shading is one rectangle between
        // them, edge to edge. With a step of 10 and bars 3 to 5 in range, the centres are 35 and
        // 55 and the rectangle runs from 30 to 60.
        if (bar.inRange) {
            if (firstIn < 0)
                firstIn = i;
            lastIn = i;
        }
    }
    if (firstIn >= 0) {
        painter.SetColor(kShading);
        const float left = BarCentre(firstIn) - barStep / 2, right = BarCentre(lastIn) + barStep / 2;
        painter.FillRect(box.left + left, box.top, right - left, bottom);
    }
    // Both places start at -1, so no line appears until PlaceCrosshair has run. The places outlive
    // a switched-off crosshair, which is why the flag is tested as well.
    if (crosshairOn && crosshairX >= 0 && crosshairY >= 0) {
        painter.SetColor(kCrosshair);
        painter.Line(box.left + static_cast<float>(crosshairX), box.top, box.left + static_cast<float>(crosshairX), box.top + bottom, 1);
    }
}

void AnalyseChipsUI::DrawPriceChart(VC_Control& panel)
{
    if (PaintNoData(panel))
        return;
    ChartPainter& painter = Painter();
    // The price and date labels are stamped to the left of and below the panel, so the clip has to
    // be off for them to show.
    painter.ClipOff();
    const PanelBox box = PanelBox::Of(panel);
    const float L = box.left, T = box.top, H = box.height;
    auto* numLabel = dynamic_cast<VC_Label*>(Control("NumLabel"));
    const int gridStep = static_cast<int>(H) / 4;
    for (int b = 0; b <= 4; ++b) {
        const float y = T + static_cast<float>(b * gridStep);
        painter.SetColor(kSeparatorGrey);
        painter.Line(L, y, L + box.width, y, 1);
        if (numLabel) {
            // Five prices in equal steps from the top of the scale to its bottom: for 110 and 90
            // they are 110, 105, 100, 95 and 90.
            const std::string text = StringPrintf("%.02f",
                static_cast<double>(scales.priceTop - static_cast<float>(b) * (scales.priceTop - scales.priceBottom) / 4));
            painter.Stamp(*numLabel, static_cast<int>(L) - numLabel->GetWidth(), static_cast<int>(y) - numLabel->GetHeight() / 2,
                &text, &kEvenColour);
        }
    }
    auto* dateLabel = dynamic_cast<VC_Label*>(Control("DateLabel"));
    auto* markLabel = dynamic_cast<VC_Label*>(Control("MarkLabel"));
    VC_Control* triangle = Control("TrianglePanel");
    const float dateWidth = static_cast<float>(ControlWidth(dateLabel));
    // Half the width of a candle's body. A body takes three quarters of the step and the rest is
    // the gap between neighbours: a step of 8 gives bodies of 6 with 2 between them.
    const float body = 0.375f * barStep;
    const int count = static_cast<int>(bars.size());
    std::vector<ColorVertex> candles;
    std::array<std::vector<PointF>, 3> averages;
    float running = dateWidth;
    AxisDateLabels dates(painter, dateLabel, L, L + box.width, static_cast<int>(T + H));
    for (int i = 0; i < count; ++i) {
        const ChipsBar& bar = bars[static_cast<std::size_t>(i)];
        const float c = BarCentre(i);
        // A bar without an open is drawn from its low, because an open of zero would place the
        // body far below the scale.
        const float yOpen = PriceY(bar.open > 0 ? bar.open : bar.low, H);
        // The close is capped at the high, so a close above it cannot push the body past the end
        // of the wick.
        const float yClose = PriceY(bar.high < bar.close ? bar.high : bar.close, H);
        const ColorF colour = CandleColour(bar.open, bar.close);
        // Smaller y is higher on the canvas, so a rising bar's body starts at its close and any
        // other at its open. The height is at least one pixel, which leaves a bar with equal open
        // and close visible as a thin line.
        const float top = bar.close > bar.open ? yClose : yOpen;
        AppendBox(candles, L + c - body, T + top, L + c + body, T + top + std::max(1.0f, std::fabs(yOpen - yClose)), colour);
        AppendBox(candles, L + c - 0.5f, T + PriceY(bar.high, H), L + c + 0.5f, T + PriceY(bar.low, H), colour);
        for (std::size_t k = 0; k < 3; ++k) {
            // An average that is not positive is left out instead of being plotted at zero. The
            // line strip then joins the points that remain.
            if (!(bar.averages[k] > 0))
                continue;
            averages[k].push_back({ L + c, T + PriceY(bar.averages[k], H) });
            // The triangle marks the oldest bar that counts in the newest average. With 60 bars
            // the 5-bar triangle stands under index 55, as bars 55 to 59 make up that average.
            if (i == count - kAverageBars[k] && triangle)
                StampTinted(painter, *triangle, static_cast<int>(L + c - static_cast<float>(triangle->GetWidth()) / 2),
                    static_cast<int>(T + H) - triangle->GetHeight(), ChartPalette[k]);
        }
        running += barStep;
        if (!bar.axisLabel.empty() && running >= dateWidth) {
            painter.SetColor(kSeparatorGrey);
            painter.Line(L + c, T, L + c, T + H, 1);
            dates.Place(L + c, bar.axisLabel);
            running = 0;
        }
    }
    // The boxes of all the candles are gathered and drawn in one call after the loop, so they
    // cover the grid and month lines. The averages follow and lie over the candles.
    painter.ColorVertices(candles, kTriangles);
    for (std::size_t k = 0; k < 3; ++k) {
        painter.SetColor(ChartPalette[k]);
        painter.LineStrip(averages[k], 1);
    }
    DrawBarMarks(panel, H);
    // The highest high and the lowest low over the candles, inside the panel.
    if (markLabel) {
        const ColorF ground = ChartGroundOf(&panel);
        for (const bool high : { true, false }) {
            // The indices come with the scales and are checked against the present bars, so an
            // index that fits no bar gives no mark instead of a read outside the vector.
            const int i = high ? scales.highestBar : scales.lowestBar;
            if (i < 0 || i >= count)
                continue;
            const ChipsBar& bar = bars[static_cast<std::size_t>(i)];
            const float price = high ? bar.high : bar.low;
            DrawCandleMark(painter, *markLabel, box, L + BarCentre(i), T + PriceY(price, H), high,
                GetString(kNumberText, static_cast<double>(price)), ground);
        }
    }
}

void AnalyseChipsUI::DrawVolumeChart(VC_Control& panel)
{
    if (bars.empty())
        return;
    ChartPainter& painter = Painter();
    painter.ClipOff();
    const PanelBox box = PanelBox::Of(panel);
    const float L = box.left, T = box.top, H = box.height;
    // At least 1, because the bar heights divide by it: a window in which nothing traded would
    // otherwise divide by zero.
    const int maximum = std::max(scales.volumeMax, 1);
    auto* numLabel = dynamic_cast<VC_Label*>(Control("NumLabel"));
    for (int i = 0; i <= 2; ++i) {
        const float y = T + static_cast<float>(i) * (H / 2);
        painter.SetColor(kSeparatorGrey);
        painter.Line(L, y, L + box.width, y, 1);
        if (numLabel) {
            const std::string text = StringPrintf("%d", maximum - i * (maximum / 2));
            painter.Stamp(*numLabel, static_cast<int>(L) - numLabel->GetWidth(), static_cast<int>(y) - numLabel->GetHeight() / 2,
                &text, nullptr);
        }
    }
    std::vector<ColorVertex> volumes;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const ChipsBar& bar = bars[i];
        // The colour compares this close with the previous bar's close. The first bar has nothing
        // before it and takes the even colour.
        const ColorF colour = i == 0 ? kEvenColour : CandleColour(bars[i - 1].close, bar.close);
        const float c = BarCentre(static_cast<int>(i));
        // The y where the bar begins, measured down from the panel's top. A volume of 250 against
        // a maximum of 1000 in a panel 80 high gives 750 * 80 / 1000 = 60, so the bar fills the
        // lowest 20 pixels.
        const float top = static_cast<float>(maximum - bar.volume) * H / static_cast<float>(maximum);
        AppendBox(volumes, L + c - 0.375f * barStep, T + top, L + c + 0.375f * barStep, T + H, colour);
    }
    painter.ColorVertices(volumes, kTriangles);
    DrawBarMarks(panel, H);
}

void AnalyseChipsUI::DrawBranchNetChart(VC_Control& panel)
{
    // The largest net sets the scale on both sides of the zero line. When it is zero there is no
    // trade to show and nothing to divide by, so the panel stays empty, without even a grid.
    const int maximum = scales.netMax;
    if (bars.empty() || maximum <= 0)
        return;
    ChartPainter& painter = Painter();
    painter.ClipOff();
    const PanelBox box = PanelBox::Of(panel);
    const float L = box.left, T = box.top, H = box.height;
    auto* numLabel = dynamic_cast<VC_Label*>(Control("NumLabel"));
    const int labels[3] = { maximum, 0, -maximum };
    for (int i = 0; i <= 2; ++i) {
        const float y = T + static_cast<float>(i) * (H / 2);
        painter.SetColor(kSeparatorGrey);
        painter.Line(L, y, L + box.width, y, 1);
        if (numLabel) {
            const std::string text = StringPrintf("%d", labels[i]);
            painter.Stamp(*numLabel, static_cast<int>(L) - numLabel->GetWidth(), static_cast<int>(y) - numLabel->GetHeight() / 2,
                &text, nullptr);
        }
    }
    std::vector<ColorVertex> nets;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        // The net is cut to whole thousands before it is scaled. With a maximum of 4 and a panel
        // 100 high, a net of -2500 becomes -2, a bar of 25 pixels hanging from the zero line at 50
        // down to 75. A net below one thousand either way becomes 0 and is skipped.
        const int units = bars[i].branchNet / 1000;
        const float h = static_cast<float>(std::abs(units)) * (H / 2) / static_cast<float>(maximum);
        if (!(h > 0))
            continue;
        const float c = BarCentre(static_cast<int>(i));
        const bool buying = bars[i].branchNet >= 1;
        const float top = buying ? H / 2 - h : H / 2;
        AppendBox(nets, L + c - 0.375f * barStep, T + top, L + c + 0.375f * barStep, T + top + h, buying ? kRiseColour : kFallColour);
    }
    painter.ColorVertices(nets, kTriangles);
    DrawBarMarks(panel, H);
}

// Each gauge is two image fans in one place: the institution's share and the remainder of the
// ring. Nothing is drawn until BuildInstitutionalSummary has set boardBuilt, and
// ClearPeriodFigures takes the flag back, so a new period does not show the old gauges.
void AnalyseChipsUI::DrawBoard(VC_Control&)
{
    if (!boardBuilt)
        return;
    // This order of trust, foreign and dealer is the order of the ring panels, of the fans in arcs
    // and of the label names below. All four have to change together.
    const double sumsInOrder[3] = { sums.trust, sums.foreign, sums.dealer };
    auto* rest = dynamic_cast<VC_BitPanel*>(Control("CirclePanel3"));
    for (std::size_t i = 0; i < 3; ++i) {
        // Positive sums use rings 0 to 2, zero or negative ones rings 4 to 6, and ring 3 is the
        // remainder shared by all three gauges. A negative foreign sum takes its image from
        // CirclePanel5 but is still placed at CirclePanel1, since the image panel lends only its
        // bitmap.
        const std::string ring = "CirclePanel" + std::to_string(sumsInOrder[i] > 0 ? i : i + 4);
        auto* image = dynamic_cast<VC_BitPanel*>(Control(ring));
        auto* place = dynamic_cast<VC_BitPanel*>(Control("CirclePanel" + std::to_string(i)));
        if (image && place)
            DrawImageFan(*image, image->GetGlyph().bitmap, static_cast<float>(place->GetLeft()),
                static_cast<float>(place->GetTop()), arcs.shareFans[i], 1, 1, 1, 1);
        if (rest && place)
            DrawImageFan(*rest, rest->GetGlyph().bitmap, static_cast<float>(place->GetLeft()),
                static_cast<float>(place->GetTop()), arcs.restFans[i], 1, 1, 1, 1);
    }
    const char* labels[3][2] = { { "CreditTitleLabel", "CreditLabel" }, { "ForeignTitleLabel", "ForeignLabel" },
        { "SelfTitleLabel", "SelfLabel" } };
    for (std::size_t i = 0; i < 3; ++i) {
        // A gauge with neither fan has no ring to belong to, so its title and amount are left out
        // too.
        if (arcs.shareFans[i].empty() && arcs.restFans[i].empty())
            continue;
        for (const char* name : labels[i]) {
            if (VC_Control* label = Control(name))
                Painter().Stamp(*label, label->GetLeft(), label->GetTop(), nullptr, nullptr);
        }
    }
}

void AnalyseChipsUI::DrawPowerBar(VC_Control& panel)
{
    // No lists, no power: an empty bar rather than an even split that no figure gives.
    if (ranks.buyPower == 0 && ranks.sellPower == 0)
        return;
    ChartPainter& painter = Painter();
    const PanelBox box = PanelBox::Of(panel);
    // One ratio gives both halves and both percentages, so they always meet and add up. At 0.6 on
    // a bar 200 wide the buying side fills 120 pixels and the selling side 80, with labels for 60
    // and 40 percent.
    const float r = PowerBarRatio(ranks.buyPower, ranks.sellPower);
    painter.SetColor(kRiseColour);
    painter.FillRect(box.left, box.top, box.width * r, box.height);
    painter.SetColor(kPowerSell);
    painter.FillRect(box.left + box.width * r, box.top, box.width - box.width * r, box.height);
    const std::string buy = GetString(kPercentText, static_cast<double>(r) * 100.0);
    const std::string sell = GetString(kPercentText, (1.0 - static_cast<double>(r)) * 100.0);
    if (VC_Control* label = Control("BuyLabel"))
        painter.Stamp(*label, label->GetLeft(), label->GetTop(), &buy, nullptr);
    if (VC_Control* label = Control("SellLabel"))
        painter.Stamp(*label, label->GetLeft(), label->GetTop(), &sell, nullptr);
}

void AnalyseChipsUI::DrawBranchList(VC_Control& panel)
{
    // The side buttons hold the side; there is no separate field for it. Buying wins if both are
    // down, and with neither down the list is empty. OnBranchListMouseDown decides in the same
    // way, so a click picks from the side that is drawn.
    const bool buying = m_sideButtons[0] && m_sideButtons[0]->IsDown();
    const bool selling = !buying && m_sideButtons[1] && m_sideButtons[1]->IsDown();
    if (!buying && !selling)
        return;
    ChartPainter& painter = Painter();
    VC_Control* name = Control("NameLabel");
    VC_Control* line = Control("LinePanel");
    auto* buyLabel = dynamic_cast<VC_Label*>(Control("BuyAvgLabel"));
    auto* sellLabel = dynamic_cast<VC_Label*>(Control("SellAvgLabel"));
    auto* netLabel = dynamic_cast<VC_Label*>(Control("NetLabel"));
    // A row is the name label plus the line panel. BuildBrokerLists uses the same sum for the
    // scroll range and OnBranchListMouseDown for finding the row, so a change here alone would
    // make clicks land on the wrong branch.
    const int rowHeight = ControlHeight(name) + ControlHeight(line);
    auto* bar = dynamic_cast<VC_Scrollbar*>(Control("ScrollBar"));
    // The rows start above the panel by the scroll position. At position 50 with rows of 40, the
    // first row lies wholly above and is skipped, and the second starts at -10, where the clip
    // cuts off its hidden part.
    int top = -(bar ? bar->GetPosition() : 0);
    painter.ClipTo(panel.GetLeft(), panel.GetTop(), panel.GetWidth(), panel.GetHeight());
    for (const ChipsBranchItem& item : ranks.items) {
        if (top >= panel.GetHeight())
            break;
        // An item pairs the buyer and the seller of one rank, and one side can be shorter than the
        // other. An unfilled half draws nothing, but its row still takes up its height, which
        // keeps the drawn rows level with the click test.
        const ChipsBranchHalf& half = buying ? item.buyer : item.seller;
        if (top + rowHeight > 0 && half.filled) {
            if (name)
                painter.Stamp(*name, name->GetLeft(), name->GetTop() + top, &half.name, nullptr);
            const std::string sells = StringPrintf("%d(%.2f)", half.sellUnits, static_cast<double>(half.sellPrice));
            const std::string buys = StringPrintf("%d(%.2f)", half.buyUnits, static_cast<double>(half.buyPrice));
            if (sellLabel)
                painter.Stamp(*sellLabel, sellLabel->GetLeft(), sellLabel->GetTop() + top, &sells, nullptr);
            if (buyLabel)
                painter.Stamp(*buyLabel, buyLabel->GetLeft(), buyLabel->GetTop() + top, &buys, nullptr);
            const int net = half.buyUnits - half.sellUnits;
            const std::string netText = StringPrintf("%d", net);
            const ColorF netColour = net > 0 ? kRiseColour : net < 0 ? kFallColour : kEvenColour;
            if (netLabel)
                painter.Stamp(*netLabel, netLabel->GetLeft(), netLabel->GetTop() + top, &netText, &netColour);
            if (line) {
                const float x = static_cast<float>(line->GetLeft()), y = static_cast<float>(line->GetTop() + top);
                const float w = static_cast<float>(line->GetWidth()), h = static_cast<float>(line->GetHeight());
                const float red = w * std::clamp(half.buyFraction, 0.0f, 1.0f);
                painter.SetColor(kRiseColour);
                painter.FillRect(x, y, red, h);
                painter.SetColor(kFallColour);
                painter.FillRect(x + red, y, w - red, h);
            }
            // The choice is matched by branch id, not by name or row. The second test keeps a half
            // without an id from being framed while no branch is chosen.
            if (half.id == ChosenBranch() && !half.id.empty()) {
                painter.SetColor(kChosenFrame);
                painter.Outline(static_cast<float>(panel.GetLeft()), static_cast<float>(panel.GetTop() + top + 1),
                    static_cast<float>(panel.GetWidth() - 1), static_cast<float>(ControlHeight(name) - 2));
            }
        }
        top += rowHeight;
    }
    painter.ClipTo(0, 0, 0, 0);
}

// The list has four columns, so cell % 4 is the column and the cell before a column 2 cell is the
// net of the same row. For cells 5 and 6, the second row's net and bar, a net of -120 is written
// as 120 and the falling colour of its bar carries the sign.
void AnalyseChipsUI::DrawTop15Cell(VC_Listbox& list, int cell, const Rect& rect)
{
    const std::string* text = CellText(list, cell);
    if (!text)
        return;
    switch (cell % 4) {
    case 1:
        RightAligned(list, rect, FrontInt(*text) < 0 ? text->substr(1) : *text);
        break;
    case 2: {
        const std::string* net = CellText(list, cell - 1);
        const int units = net ? FrontInt(*net) : 0;
        // This text is already a fraction, so 0.4 fills 40 percent of the cell; DrawPkCell's bars
        // hold percentages and are divided by 100 first. The sign comes from the net cell, and a
        // net of zero counts as buying.
        CellBar(list, rect, std::fabs(FrontFloat(*text)), units >= 0 ? kRiseColour : kFallColour);
        break;
    }
    case 3:
        RightAligned(list, rect, *text);
        break;
    default: {
        // A branch name longer than its column ends with an ellipsis rather than losing its end
        // unseen at the cell's edge.
        Canvas& canvas = list.GetCanvas();
        // The padding is taken off on both sides before the name is measured. The text goes to the
        // current pen position, so the bottom rule has to wait until after it.
        canvas.TextOut(canvas.Ellipsized(*text, rect.right - rect.left - 2 * list.GetTextPadding()));
        break;
    }
    }
    BottomRule(list, rect);
}

void AnalyseChipsUI::DrawTop15Header(VC_Listbox& list, int column, const Rect& rect)
{
    const auto& headers = list.GetHeaders();
    const std::string text = column >= 0 && column < static_cast<int>(headers.size()) ? headers[static_cast<std::size_t>(column)] : "";
    if (column == 3)
        RightAligned(list, rect, text);
    else
        list.GetCanvas().TextOut(text);
    Canvas& canvas = list.GetCanvas();
    canvas.penColor = kGridGrey;
    canvas.MoveTo(rect.left, rect.top);
    canvas.LineTo(rect.right, rect.top);
    canvas.MoveTo(rect.left, rect.bottom);
    canvas.LineTo(rect.right, rect.bottom);
    canvas.penColor = kBlack;
}

void AnalyseChipsUI::DrawPkCell(VC_Listbox& list, int cell, const Rect& rect)
{
    const std::string* text = CellText(list, cell);
    if (!text)
        return;
    // All three columns are read as numbers here, although only the first two use the value. A
    // cell of -35 in the bar column fills 35 percent of its width in the falling colour, and a
    // negative number in the first column loses its minus sign.
    const float value = FrontFloat(*text);
    switch (cell % 3) {
    case 0:
        list.GetCanvas().TextOut(value < 0 ? text->substr(1) : *text);
        break;
    case 1:
        CellBar(list, rect, std::fabs(value) / 100.0f, value > 0 ? kRiseColour : value < 0 ? kFallColour : kEvenColour);
        break;
    default:
        RightAligned(list, rect, *text);
        break;
    }
}

void AnalyseChipsUI::DrawDetailCell(VC_Listbox& list, int cell, const Rect& rect)
{
    const std::string* text = CellText(list, cell);
    if (!text)
        return;
    // Only the fourth column is coloured by its number. The minus sign is dropped there, so colour
    // alone tells selling from buying.
    if (cell % 4 == 3) {
        const int value = FrontInt(*text);
        TextStyle style = list.GetFont();
        style.textColor = value > 0 ? kRiseColour : value < 0 ? kFallColour : kEvenColour;
        style.hAlign = TextStyle::AlignRight;
        style.vAlign = TextStyle::VAlignCentre;
        Canvas& canvas = list.GetCanvas();
        canvas.MoveTo(rect.right - list.GetTextPadding(), rect.top + list.GetItemHeight() / 2);
        canvas.SetTextStyle(style);
        canvas.TextOut(value < 0 ? text->substr(1) : *text);
    } else {
        list.GetCanvas().TextOut(*text);
    }
    BottomRule(list, rect);
}

void AnalyseChipsUI::DrawChipsCell(VC_Listbox& list, int cell, const Rect& rect)
{
    const std::string* text = CellText(list, cell);
    if (!text)
        return;
    (void)rect;
    Canvas& canvas = list.GetCanvas();
    // The last cell is written without setting a text style, so the sign colours and the list's
    // font set here apply only to the cells before it.
    const bool last = cell + 1 == static_cast<int>(list.GetItems().size());
    if (!last) {
        TextStyle style = list.GetFont();
        // The first five cells are coloured from their text: a leading minus gives the falling
        // colour and anything else the rising one. An exact "0" or an empty cell keeps the list's
        // own colour, so the texts from BuildChipsStatistics decide the result.
        if (cell <= 4 && !text->empty()) {
            if ((*text)[0] == '-')
                style.textColor = kFallColour;
            else if (*text != "0")
                style.textColor = kRiseColour;
        }
        canvas.SetTextStyle(style);
    }
    canvas.TextOut(*text);
}
