// The KN valuation-band tab's drawing: the three charts one below the other in the scrolled list,
// each with its title, zone, the chosen day's texts, the zone buttons, the grid, the areas between
// its bands, the quarter labels, the top band and price lines and the crosshair; and the crosshair's
// day with the texts it shows.
#include "screens/kestrin/AnalyseKNFluidUI.h"

#include "Plinth/html/HtmlDocument.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"
#include "ui/ChartPainter.h"
#include "ui/ControlGeometry.h"
#include "ui/PanelBox.h"
#include "ui/ChartGeometry.h"

#include <cmath>

namespace {

// A missing control counts as left edge 0, so the pointer arithmetic further down needs no null
// check of its own.
int KnBandLeftOf(const VC_Control* control)
{
    return control ? control->GetLeft() : 0;
}

constexpr ColorF kKnBandGrid { 0.3f, 0.3f, 0.3f, 1.0f };
constexpr ColorF kKnBandCrosshair { 248 / 255.0f, 201 / 255.0f, 28 / 255.0f, 1.0f };
constexpr unsigned kKnBandTriangles = 4;
constexpr float kKnBandDesignWidth = 1359;

// Used for the areas between the bands, which are painted solid whatever alpha their colours
// carry; the top band and price lines keep the alpha they were given.
ColorF KnOpaque(ColorF colour)
{
    colour.a = 1;
    return colour;
}

// "20240315" as "2024/03/15"; any other text as it stands.
std::string KnDayText(const std::string& period)
{
    // Only the length is tested, so an eight-character text that is no date would be cut up too.
    if (period.size() != 8)
        return period;
    return period.substr(0, 4) + "/" + period.substr(4, 2) + "/" + period.substr(6, 2);
}

} // namespace

// A painter set on the tab takes the place of the default one. The drawing methods here get theirs
// through this method, so a painter exchanged there covers a whole chart.
ChartPainter& AnalyseKNFluidUI::Painter() const
{
    return m_painter ? *m_painter : DefaultChartPainter();
}

void AnalyseKNFluidUI::DrawBandList(VC_Control* panel)
{
    // Each set's top is a position in the whole scrolled list. Taking off the scroll position
    // gives d, the shift that DrawBandSet and StampViewer add to every vertical coordinate.
    if (!panel)
        return;
    ChartPainter& painter = Painter();
    if (bandSets.empty()) {
        painter.StampOver(noDataLabel, *panel);
        return;
    }
    const int position = scrollBar ? scrollBar->GetPosition() : 0;
    for (const auto& set : bandSets) {
        // A chart entirely above or below the panel is skipped. With a panel 600 high and a set at
        // 500 that is 400 high, scroll position 950 gives d = -450 and a bottom of -50, so it is
        // skipped; position 850 gives a bottom of 50 and it is drawn.
        const int d = set->top - position;
        if (d >= panel->GetHeight() || d + set->height <= 0)
            continue;
        // A chart that is partly scrolled out still draws at its full height, so the clip is what
        // keeps it from painting over the controls around the panel.
        painter.ClipTo(panel->GetLeft(), panel->GetTop(), panel->GetWidth(), panel->GetHeight());
        DrawBandSet(*set, d);
    }
    painter.ClipOff();
}

// One viewer serves all the charts: it borrows the set's laid-out document for the time of the
// stamp. The text is not laid out again here, so LayOutText must have run on that document since
// its last change.
void AnalyseKNFluidUI::StampViewer(VC_HTMLViewer* viewer, HtmlDocument* document, int d)
{
    if (!viewer)
        return;
    HtmlDocument* own = viewer->GetDocument();
    viewer->SetDocument(document, true);
    Painter().Stamp(*viewer, viewer->GetLeft(), viewer->GetTop() + d, nullptr, nullptr);
    // The viewer gets its own document back; otherwise it would go on pointing at one that belongs
    // to a band set and goes when the set does.
    viewer->SetDocument(own, true);
}

// The same controls are stamped once for each chart, moved down by d, so they act as templates and
// their own positions are not changed. The order matters for what covers what: grid, areas, band
// and price lines, then the crosshair on top.
void AnalyseKNFluidUI::DrawBandSet(const KNFluidBandSet& set, int d)
{
    ChartPainter& painter = Painter();
    const auto stamp = [&](VC_Control* control, const std::string* caption) {
        if (control)
            painter.Stamp(*control, control->GetLeft(), control->GetTop() + d, caption, nullptr);
    };
    stamp(titleLabel, &set.title);
    // Without a zone both the caption and the value are left out, so no caption stands alone.
    if (!set.zone.empty()) {
        stamp(currentLabel, nullptr);
        stamp(priceLabel, &set.zone);
    }
    StampViewer(lViewer, set.leftDocument.get(), d);
    StampViewer(rViewer, set.rightDocument.get(), d);
    for (VC_Button* button : valueButtons)
        stamp(button, nullptr);
    // The plot panel gives the frame for everything that follows; without it the texts and buttons
    // above are all that is drawn.
    if (!fluidPanel)
        return;
    const PanelBox plotBox = PanelBox::Of(*fluidPanel);
    FluidPlot plot;
    plot.left = plotBox.left;
    plot.top = plotBox.top + static_cast<float>(d);
    plot.height = plotBox.height;
    plot.columnWidth = columnWidth;
    plot.axis = set.axis;
    for (const AxisLabel& label : set.axis.labels) {
        // A label's position counts pixels down from the plot's top. The number is centred on its
        // grid line: with the line at 130 and a label 20 high, the stamp starts at 120.
        const float y = plot.top + static_cast<float>(label.position);
        painter.SetColor(kKnBandGrid);
        painter.Line(plot.left, y, plot.left + plotBox.width, y, 1.0f);
        if (numLabel)
            painter.Stamp(*numLabel, numLabel->GetLeft(), static_cast<int>(y) - numLabel->GetHeight() / 2, &label.text, nullptr);
    }
    // The test is written as a negation so that an axis holding a NaN is turned away along with an
    // empty or reversed one. Six colours are needed: 0 to 3 for the areas, 4 for the top band line
    // and 5 for the price line.
    if (!(set.axis.top > set.axis.bottom) || bandColours.size() < 6)
        return;
    for (int k = 0; k < 4; ++k) {
        const std::vector<ColorVertex> vertices = FluidZones(set.rows, k, plot, KnOpaque(bandColours[static_cast<std::size_t>(k)]));
        if (!vertices.empty())
            painter.ColorVertices(vertices, kKnBandTriangles);
    }
    std::vector<PointF> top, price;
    for (std::size_t i = 0; i < set.rows.size(); ++i) {
        const FluidRow& row = set.rows[i];
        const float x = plot.left + static_cast<float>(i) * columnWidth;
        // A day whose top band is not shown adds no point, so the line runs straight from the day
        // before it to the next one that has a value. The price has a point for each day.
        if (row.bandShown[4])
            top.push_back({ x, plot.Y(row.values[4]) });
        price.push_back({ x, plot.Y(row.close) });
        // A quarter label under the crosshair's date box is left out.
        const bool underCursor = cursorShown && std::fabs(static_cast<float>(i) * columnWidth - cursorX)
                < static_cast<float>(ControlWidth(xPanel) + ControlWidth(dateLabel)) / 2;
        // With a date box 80 wide and a label 40 wide, labels less than 60 pixels from the
        // crosshair are the ones dropped.
        if (!row.label.empty() && dateLabel && !underCursor)
            painter.Stamp(*dateLabel, AxisLabelLeft(x, dateLabel->GetWidth(), plot.left, plot.left + plotBox.width),
                static_cast<int>(plot.top + plot.height),
                &row.label, nullptr);
    }
    // The line width follows the tab's width: 3 pixels at the design width of 1359, 2 pixels at
    // 906.
    const float width = 3.0f * static_cast<float>(ControlWidth(bgPanel)) / kKnBandDesignWidth;
    painter.SetColor(bandColours[4]);
    painter.LineStrip(top, width);
    painter.SetColor(bandColours[5]);
    painter.LineStrip(price, width);
    if (!cursorShown || cursorX < 0)
        return;
    painter.SetColor(kKnBandCrosshair);
    painter.Line(plot.left + cursorX, plot.top, plot.left + cursorX, plot.top + plot.height, 1.0f);
    // The date box is centred under the crosshair; its half width is an integer division. With the
    // crosshair at 42, a box 81 wide and the plot at 100, the box starts at 42 - 40 + 100 = 102.
    const int left = static_cast<int>(std::trunc(cursorX - static_cast<float>(ControlWidth(xPanel) / 2) + plot.left));
    const int xTop = static_cast<int>(plot.top + plot.height);
    if (xPanel)
        painter.Stamp(*xPanel, left, xTop, nullptr, nullptr);
    // The date's lower edge is lined up with the box's: a text 20 high in a box 24 high starts 4
    // pixels below the box's top. It is stamped after the box so that the box does not cover it.
    if (xLabel)
        painter.Stamp(*xLabel, left, xTop + ControlHeight(xPanel) - xLabel->GetHeight(), nullptr, nullptr);
}

// A double click switches the crosshair on and off. Switching it off goes back to the last row and
// writes the texts at once; with no rows that index is -1, which UpdateBandTexts copes with.
void AnalyseKNFluidUI::OnListDoubleClick(VC_Control* panel, int x, int y)
{
    if (bandSets.empty())
        return;
    if (cursorShown) {
        cursorShown = false;
        selectedRow = static_cast<int>(bandSets[0]->rows.size()) - 1;
        UpdateBandTexts();
        return;
    }
    // The pointer arrives relative to the list panel and is turned into a position relative to the
    // plot: panel at 10, pointer at 200 and plot at 60 give 150.
    pointerX = KnBandLeftOf(panel) + x - KnBandLeftOf(fluidPanel);
    pointerY = ControlTop(panel) + y - ControlTop(fluidPanel);
    SelectColumnAtPointer();
}

void AnalyseKNFluidUI::OnListMouseMove(VC_Control* panel, int x, int y)
{
    // The crosshair follows the pointer only after a double click has brought it up.
    if (!cursorShown)
        return;
    pointerX = KnBandLeftOf(panel) + x - KnBandLeftOf(fluidPanel);
    pointerY = ControlTop(panel) + y - ControlTop(fluidPanel);
    SelectColumnAtPointer();
}

// Finds the day under the pointer and moves the crosshair there. The first chart's rows decide for
// all the charts, which share one column width.
void AnalyseKNFluidUI::SelectColumnAtPointer()
{
    if (bandSets.empty() || bandSets[0]->rows.empty())
        return;
    const int n = static_cast<int>(bandSets[0]->rows.size());
    const float plotWidth = static_cast<float>(ControlWidth(fluidPanel));
    const float x = static_cast<float>(pointerX);
    const float half = columnWidth / 2;
    int chosen = -1;
    for (int i = 0; i < n && chosen < 0; ++i) {
        const float c = (static_cast<float>(i) + 0.5f) * columnWidth;
        // Columns that lie wholly outside the plot cannot be chosen by position; the edge cases
        // after the loop deal with a pointer out there.
        if (c + half < 0 || c - half > plotWidth)
            continue;
        // A pointer on the line between two days takes the later one.
        if (c - half <= x && x < c + half)
            chosen = i;
    }
    // Left of the plot the first day is taken and right of it the last. Inside the plot but past
    // the last column nothing changes, so the crosshair stays where it was.
    if (chosen < 0) {
        if (x < 0)
            chosen = 0;
        else if (x > plotWidth)
            chosen = n - 1;
        else
            return;
    }
    selectedRow = chosen;
    SelectRow();
    cursorShown = true;
}

// Brings the crosshair, each chart's value and the date in line with selectedRow. The viewers'
// texts are not laid out here, only marked as due through textsDirty. An index outside the first
// chart's rows changes nothing.
void AnalyseKNFluidUI::SelectRow()
{
    if (bandSets.empty() || selectedRow < 0 || selectedRow >= static_cast<int>(bandSets[0]->rows.size()))
        return;
    const auto r = static_cast<std::size_t>(selectedRow);
    cursorX = (static_cast<float>(selectedRow) + 0.5f) * columnWidth;
    const float height = static_cast<float>(ControlHeight(fluidPanel));
    for (auto& set : bandSets) {
        // A chart with fewer rows than the first keeps its earlier cursor value instead of reading
        // past its end.
        if (r >= set->rows.size())
            continue;
        const FluidAxis& axis = set->axis;
        set->cursorValue = set->rows[r].close;
        // The height runs down from the top of the axis: with an axis from 100 to 200, a plot 300
        // high and a close of 180, the result is 20 * 300 / 100 = 60. A flat or reversed axis
        // gives 0 and so avoids dividing by zero.
        set->cursorY = axis.top > axis.bottom ? (axis.top - set->cursorValue) * height / (axis.top - axis.bottom) : 0.0f;
    }
    if (xLabel)
        xLabel->SetCaption(KnDayText(bandSets[0]->rows[r].period));
    textsDirty = true;
}

// Lays a text out into a set's document through the shared viewer, with the same borrowing and
// giving back as in StampViewer. The set's document has to be in place before ApplyDocument, so
// that the result lands there and not in the viewer's own.
void AnalyseKNFluidUI::LayOutText(VC_HTMLViewer* viewer, HtmlDocument* document, const std::string& text)
{
    if (!viewer)
        return;
    HtmlDocument* own = viewer->GetDocument();
    viewer->SetDocument(document, true);
    viewer->documentText = { text };
    viewer->ApplyDocument(false, 0);
    viewer->SetDocument(own, true);
}

void AnalyseKNFluidUI::UpdateBandTexts()
{
    for (std::size_t k = 0; k < bandSets.size(); ++k) {
        KNFluidBandSet& set = *bandSets[k];
        if (set.rows.empty())
            continue;
        // A selection outside this chart's rows, such as -1, falls back to its last day: with 250
        // rows that is index 249.
        const std::size_t r = selectedRow >= 0 && selectedRow < static_cast<int>(set.rows.size())
            ? static_cast<std::size_t>(selectedRow)
            : set.rows.size() - 1;
        const FluidRow& row = set.rows[r];
        // The place of the set in bandSets picks its wording: the second set, k = 1, reads text
        // 2382. Reordering the sets would therefore swap their texts.
        const std::string left = GetString(2389, static_cast<double>(row.close)) + FluidAverageText(2381 + static_cast<int>(k), window, row);
        const std::string right = FluidBandPricesText(2385, row);
        LayOutText(rViewer, set.rightDocument.get(), right);
        LayOutText(lViewer, set.leftDocument.get(), left);
    }
}
