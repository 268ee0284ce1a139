// The day-trade tab's own drawing: the ratio panel under the price chart, the detail list's cells and
// the headline over the ratio panel.
#include "screens/chips/AnalyseDaytradeUI.h"

#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "screens/chips/ChipsListCells.h"
#include "shell/FormatTemplate.h"
#include "shell/StringPrintf.h"
#include "ui/ChartPainter.h"
#include "ui/MarketColours.h"
#include "ui/PanelBox.h"

#include <algorithm>

namespace {

// Paints the day-trade tab's lower panel from state prepared elsewhere. The chart's callbacks set
// the ratio axis and call BuildHeadline when a day's info is built; DrawRatioPanel then only
// stamps that headline and plots the rows of the chart's visible window. Two curves share the
// panel on separate scales, the close on the chart's price range and the ratio on ratioTop to
// ratioBottom, so both must be current before a paint.
constexpr ColorF kCloseLine { 1, 221 / 255.0f, 0, 1 };
constexpr ColorF kRatioLine { 46 / 255.0f, 167 / 255.0f, 223 / 255.0f, 1 };
constexpr ColorF kCrosshair { 248 / 255.0f, 201 / 255.0f, 28 / 255.0f, 1 };
// The amplitude, the last column, is coloured: "-" below 1 %.
const SignedCellStyle kDetailCells { 5, 0b10000, 0, true, true };

// The template up to its second specifier: the close's part and the ratio's caption, which "--"
// follows on a day whose ratio is not out.
std::string_view UpToSecondSpecifier(std::string_view text)
{
    // In "C %.2f R %.1f%%" the first specifier makes this 1 and the second makes it 2, so "C %.2f
    // R " is returned.
    int seen = 0;
    // Testing i + 1 keeps the look at the next character in bounds and also copes with an empty
    // text; a lone "%" at the very end is not counted.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '%')
            continue;
        // "%%" is a literal percent sign. Both characters are skipped, or the second would be
        // taken for the start of a specifier.
        if (text[i + 1] == '%') {
            ++i;
            continue;
        }
        if (++seen == 2)
            return text.substr(0, i);
    }
    // With fewer than two specifiers the whole text is kept, and the caller's "--" lands at its
    // end.
    return text;
}

} // namespace

void AnalyseDaytradeUI::DrawDetailCell(int cell, const Rect& rect)
{
    if (detailListBox)
        DrawSignedCell(*detailListBox, cell, rect, kDetailCells);
}

void AnalyseDaytradeUI::BuildHeadline(int index)
{
    VC_HTMLViewer* headline = chart.largeNameLabel;
    // A row outside the list leaves the headline as it was.
    if (!headline || !rows.Has(index))
        return;
    const DaytradeRow& row = rows.rows[static_cast<std::size_t>(index)];
    // The layout's format goes through the checked formatter: a wrong specifier cannot read past
    // the two values. A day without its ratio (still trading, or without volume) shows none.
    const std::string& format = headline->GetHint();
    const std::string text = row.hasRatio
        ? FormatTemplate(format, { static_cast<double>(row.close), static_cast<double>(row.dayTradeRatio) })
        : FormatTemplate(UpToSecondSpecifier(format), { static_cast<double>(row.close) }) + "--";
    headline->documentText = { "<b>", text, "</b>" };
    headline->ApplyDocument(false, 0);
}

void AnalyseDaytradeUI::DrawRatioPanel(VC_Control* panel)
{
    if (!panel)
        return;
    ChartPainter& painter = chart.Painter();
    // Without rows the "empty" label is stretched over the whole panel and nothing else is drawn,
    // neither grid nor headline.
    if (rows.Empty()) {
        if (VC_Label* empty = chart.emptyLabel) {
            empty->SetWidth(panel->GetWidth());
            empty->SetHeight(panel->GetHeight());
            painter.Stamp(*empty, panel->GetLeft(), panel->GetTop(), &empty->GetCaption(), nullptr);
        }
        return;
    }
    const auto [L, T, W, H] = PanelBox::Of(*panel);
    VC_HTMLViewer* headline = chart.largeNameLabel;
    const int titleHeight = headline ? headline->GetHeight() : 0;
    if (headline)
        painter.Stamp(*headline, headline->GetLeft(), headline->GetTop(), nullptr, nullptr);
    // The headline takes the top of the panel; grid and curves share the height left under it.
    const int area = panel->GetHeight() - titleHeight;
    const float top = T + static_cast<float>(titleHeight);
    painter.ClipOff();
    // Top, middle and bottom labels: a ratioTop of 14 gives 14, 7 and 0. An odd top would make the
    // integer halving put a wrong number on the middle line.
    const int values[3] = { ratioTop, ratioBottom + (ratioTop - ratioBottom) / 2, ratioBottom };
    for (int k = 0; k < 3; ++k) {
        const float y = top + static_cast<float>(k * area / 2);
        painter.SetColor(kGridGrey);
        painter.Line(L, y, L + W, y, 1);
        if (VC_Label* numbers = chart.numLabel) {
            const std::string text = StringPrintf("%d", values[k]);
            painter.Stamp(*numbers, numbers->GetLeft(), static_cast<int>(y) - numbers->GetHeight() / 2, &text, &kEvenColour);
        }
    }
    // Both ends are 0 when no ratio in view is above zero. Leaving here avoids dividing by zero
    // below; the curves and the crosshair are left out too, while the grid stays.
    if (ratioTop == ratioBottom)
        return;

    const float A = static_cast<float>(area);
    const float priceRange = chart.priceMax - chart.priceMin;
    const float dateWidth = chart.dateLabel ? static_cast<float>(chart.dateLabel->GetWidth()) : 0.0f;
    float sinceMark = dateWidth;
    std::vector<PointF> closes, ratios;
    for (int i = 0; i < chart.window.visibleCount; ++i) {
        const int index = chart.RowOfSlot(i);
        if (!chart.SlotShown(i) || !rows.Has(index))
            continue;
        const DaytradeRow& row = rows.rows[static_cast<std::size_t>(index)];
        const float x = L + chart.window.Centre(i);
        // A flat price range has no scale to divide by, so the close line is then left empty. With
        // prices from 100 to 110 and an area of 200, a close of 105 lies 100 under the top.
        if (priceRange > 0)
            closes.push_back({ x, top + (chart.priceMax - row.close) * A / priceRange });
        // Days without a ratio add no point, so the line joins the days on either side of them.
        // With an axis of 0 to 14 and an area of 140, a ratio of 3.5 lies 105 under the top.
        if (row.hasRatio)
            ratios.push_back({ x, top + (static_cast<float>(ratioTop) - row.dayTradeRatio) * A / static_cast<float>(ratioTop - ratioBottom) });
        // Month separators at every mark at least a label's width from the first slot.
        sinceMark += chart.window.barWidth;
        if (!row.axisMark.empty() && sinceMark >= dateWidth) {
            painter.SetColor(kSeparatorGrey);
            painter.Line(x, top, x, top + A, 1);
        }
    }
    painter.SetColor(kCloseLine);
    painter.LineStrip(closes, 1);
    painter.SetColor(kRatioLine);
    painter.LineStrip(ratios, 1);

    if (!chart.crosshairOn || chart.crossX < 0 || chart.crossY < 0)
        return;
    painter.SetColor(kCrosshair);
    painter.Line(L + static_cast<float>(chart.crossX), T, L + static_cast<float>(chart.crossX), T + H, 1);
    if (VC_Control* box = chart.xPanel) {
        const int chartLeft = chart.chartPanel ? chart.chartPanel->GetLeft() : static_cast<int>(L);
        // The date box is centred on the crosshair and then held inside the panel. With both
        // panels at 0, a width of 300 and a box of 60, crossX 10 gives -20 and is moved to 0, and
        // crossX 290 gives 260 and is moved to 240. The inner max keeps the upper limit from
        // falling below the lower one when the box is wider than the panel, which std::clamp does
        // not allow.
        const int left = std::clamp(chartLeft - box->GetWidth() / 2 + chart.crossX, static_cast<int>(L),
            std::max(static_cast<int>(L), static_cast<int>(L + W) - box->GetWidth()));
        const int boxTop = static_cast<int>(T + H);
        painter.Stamp(*box, left, boxTop, nullptr, nullptr);
        if (VC_Label* date = chart.xLabel)
            painter.Stamp(*date, left, boxTop + box->GetHeight() - date->GetHeight(), &date->GetCaption(), nullptr);
    }
}
