// The swing-band tab's drawing and texts: the candles with the strategy marks, the EMA dots, the
// extreme labels, the day separators and the crosshair; the volume panel; the info line and the
// volume caption; the signal summary; the book and the tick list.
#include "screens/klinetab/AnalyseTavWavebandUI.h"

#include "Plinth/html/HtmlDocument.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "shell/FormatTemplate.h"
#include "shell/NumberFormat.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"
#include "ui/AxisDateLabels.h"
#include "ui/CandleMarks.h"
#include "ui/ChartPainter.h"
#include "ui/MarketColours.h"
#include "ui/StockPageHost.h"
#include "ui/TickListCells.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kCursorEntry = 29;
constexpr int kEmaColourText = 7031;
constexpr std::size_t kChangeLength = 63;
constexpr std::size_t kSummaryLength = 127;
constexpr unsigned kTriangles = 4;

// The second argument is whatever the close is measured against: the candles pass their own open,
// the volume bars pass the close of the bar before.
const ColorF& CandleColour(float close, float open)
{
    return close > open ? kRiseColour : close < open ? kFallColour : kEvenColour;
}

// Two triangles over the rectangle.
void AddRect(std::vector<ColorVertex>& out, float left, float top, float right, float bottom, const ColorF& colour)
{
    const ColorVertex a = ColorVertex::At(left, top, colour), b = ColorVertex::At(right, top, colour),
                      c = ColorVertex::At(right, bottom, colour), d = ColorVertex::At(left, bottom, colour);
    // Six vertices for each rectangle, with the corners a and c repeated along the shared
    // diagonal, so rectangles can follow one another in a single vector and be drawn in one call.
    out.insert(out.end(), { a, b, c, a, c, d });
}

// A mark passes the filter when the filter lets every mark through or names it.
bool Passes(int mark, int filter)
{
    return mark != 0 && (filter == 0 || filter == mark);
}

// Paints the glyph template as a square of the side at (left, top), down for a mark of 2.
void StampGlyph(ChartPainter& painter, VC_Button* glyph, int side, int left, int top, bool down)
{
    // One control serves as the template for all glyphs of its kind, so its size is put back after
    // the stamp. The down state is not put back; each call sets it first. A slot narrower than one
    // pixel gives a side of 0 and no glyph.
    if (!glyph || side <= 0)
        return;
    const int width = glyph->GetWidth(), height = glyph->GetHeight();
    glyph->SetWidth(side);
    glyph->SetHeight(side);
    glyph->SetDown(down);
    painter.Stamp(*glyph, left, top, nullptr, nullptr);
    glyph->SetWidth(width);
    glyph->SetHeight(height);
}

// Lays a document out through the viewer, its own document given back afterwards.
void Typeset(VC_HTMLViewer* viewer, HtmlDocument* document, std::vector<std::string> lines)
{
    // With a null document the text goes into the document the viewer already has. Otherwise the
    // given document is in place only for the layout, while the lines and the new height stay with
    // the viewer.
    if (!viewer)
        return;
    HtmlDocument* saved = viewer->GetDocument();
    if (document)
        viewer->SetDocument(document, true);
    viewer->documentText = std::move(lines);
    viewer->ApplyDocument(false, 0);
    // The viewer as high as its text, so that it shows no scroll bar.
    if (viewer->contentHeight > 0)
        viewer->SetHeight(viewer->contentHeight);
    if (document)
        viewer->SetDocument(saved, true);
}

} // namespace

// Draws from back to front: grid, candles, EMA dots, extreme labels, crosshair. The loop over the
// bars gathers the candle rectangles in m_vertices for one call and holds the dots back in a list,
// so the dots come after the candles. The scale, the extreme slots and the slot width must already
// be set by FitWindowToBars.
void AnalyseTavWavebandUI::PaintChartPanel(VC_Control* panel)
{
    if (!panel)
        return;
    ChartPainter& painter = Painter();
    painter.ClipOff();
    if (bars.empty()) {
        if (VC_Label* noData = noDataLabels[0])
            painter.Stamp(*noData, panel->GetLeft(), panel->GetTop() + (panel->GetHeight() - noData->GetHeight()) / 2, nullptr, nullptr);
        return;
    }
    const float left = static_cast<float>(panel->GetLeft());
    const float top = static_cast<float>(panel->GetTop());
    const float H = static_cast<float>(panel->GetHeight());
    const float W = static_cast<float>(panel->GetWidth());
    const float range = priceTop - priceBottom;
    // Turns a price into pixels below the panel's top. With an axis from 110 to 90 and a height of
    // 200, a price of 110 gives 0, 100 gives 100 and 90 gives 200. A range of 0 gives 0 instead of
    // a division by zero.
    const auto Y = [&](float value) { return range > 0 ? (priceTop - value) * H / range : 0.0f; };
    // The price grid with its labels right of the chart.
    if (numLabel) {
        const ColorF white = kEvenColour;
        // Half the label's height is taken off so that each text is centred on its grid line.
        const int labelTop = panel->GetTop() - numLabel->GetHeight() / 2;
        for (const AxisLabel& label : priceAxisLabels) {
            painter.SetColor(kSeparatorGrey);
            painter.Line(left, top + static_cast<float>(label.position), left + W, top + static_cast<float>(label.position), 1);
            painter.Stamp(*numLabel, numLabel->GetLeft(), labelTop + label.position, &label.text, &white);
        }
    }
    const float w = barWidth;
    const int side = static_cast<int>(w);
    const int p = FirstVisibleBar();
    m_vertices.clear();
    struct EmaDot {
        float x, y;
        uint8_t state;
    };
    std::vector<EmaDot> dots;
    // Starts at a full label's width so the first day start in view gets its separator at once.
    // Each later one needs a label's width of slots since the last: with a label of 80 and slots
    // of 10, a day starting less than 8 slots on is left without line or date.
    float accumulator = dateLabel ? static_cast<float>(dateLabel->GetWidth()) : 0;
    AxisDateLabels dates(painter, dateLabel, left, left + W, panel->GetTop() + panel->GetHeight());
    for (int i = 0; i < visibleCount && p + i < static_cast<int>(bars.size()); ++i) {
        const float c = (static_cast<float>(i) + 0.5f) * w;
        // The half pixel of tolerance keeps the last slot when rounding of the slot width pushes
        // its edge slightly past the panel.
        if (!(c + w / 2 >= 0 && c - w / 2 <= W + 0.5f))
            continue;
        const WavebandBarRecord& bar = bars[static_cast<std::size_t>(p + i)];
        const float yH = Y(bar.high), yL = Y(bar.low);
        float yC = Y(bar.close), yO = Y(bar.open);
        // A bar without an open draws its body from the low, and a close above the high is held at
        // the high, so the body stays within the wick in both cases.
        if (bar.open <= 0)
            yO = yL;
        else if (bar.close > bar.high)
            yC = yH;
        const ColorF& colour = CandleColour(bar.close, bar.open);
        // Higher prices have smaller y values, so the body of a rising bar starts at its close and
        // that of any other bar at its open.
        const float bodyTop = top + (bar.close > bar.open ? yC : yO);
        // When open and close are equal the body would have no height; one pixel keeps it visible
        // as a line.
        const float bodyHeight = std::max(std::fabs(yO - yC), 1.0f);
        // The body fills three quarters of the slot: with a slot of 8 it is 6 wide and leaves 2
        // between neighbours. The wick in the next call is one pixel wide from high to low.
        AddRect(m_vertices, left + c - 0.375f * w, bodyTop, left + c + 0.375f * w, bodyTop + bodyHeight, colour);
        AddRect(m_vertices, left + c - 0.5f, top + yH, left + c + 0.5f, top + yL, colour);

        const int glyphLeft = panel->GetLeft() + static_cast<int>(c) - side / 2;
        const int underLow = panel->GetTop() + static_cast<int>(yL);
        // The filter is asked about the long mark alone here. When it stops the long mark, the bar
        // falls through to the last branch, where the short mark can still pass and take the place
        // right under the low.
        if (bar.longMark != 0 && bar.shortMark != 0 && Passes(bar.longMark, markFilter)) {
            // Both kinds on one bar: the first kind's star first under the low.
            const bool longFirst = bar.longMark == 1;
            StampGlyph(painter, fStarButton, side, glyphLeft, longFirst ? underLow : underLow + side, bar.longMark == 2);
            StampGlyph(painter, hStarButton, side, glyphLeft, longFirst ? underLow + side : underLow, bar.shortMark == 2);
        } else if (Passes(bar.longMark, markFilter)) {
            StampGlyph(painter, fStarButton, side, glyphLeft, underLow, bar.longMark == 2);
        } else if (Passes(bar.shortMark, markFilter)) {
            StampGlyph(painter, hStarButton, side, glyphLeft, underLow, bar.shortMark == 2);
        }
        // The log dot sits above the high, clear of the stars under the low, and does not depend
        // on markFilter.
        if (bar.shortLogMark != 0)
            StampGlyph(painter, yellowDotButton, side, glyphLeft, panel->GetTop() + static_cast<int>(yH) - side, false);
        // Dots appear only on bars that carry a long state and have an average, so none are drawn
        // before the first long mark or on a marked bar itself.
        if (bar.longState != 0 && bar.ema23 > 0)
            dots.push_back({ left + c, top + Y(bar.ema23), bar.longState });

        accumulator += w;
        if (dateLabel && !bar.periodLabel.empty() && accumulator >= static_cast<float>(dateLabel->GetWidth())) {
            painter.SetColor(kSeparatorGrey);
            painter.Line(left + c, top, left + c, top + H, 1);
            dates.Place(left + c, bar.periodLabel);
            accumulator = 0;
        }
    }
    if (!m_vertices.empty())
        painter.ColorVertices(m_vertices, kTriangles);
    for (const EmaDot& dot : dots)
        StampGlyph(painter, emaDotButton, side, static_cast<int>(dot.x) - side / 2, static_cast<int>(dot.y) - side / 2, dot.state == 2);
    // The highest high and the lowest low on their own ground over the candles, inside the chart.
    if (markLabel) {
        const ColorF ground = ChartGroundOf(panel);
        for (const bool high : { true, false }) {
            const int i = high ? maxHighSlot : minLowSlot;
            const float c = (static_cast<float>(i) + 0.5f) * w;
            // The slots count from the first bar in view and are checked again before they index
            // bars. When one bar holds both extremes, only its high is labelled.
            if (i < 0 || i >= visibleCount || p + i >= static_cast<int>(bars.size()) || (!high && i == maxHighSlot)
                || !(c + w / 2 >= 0 && c - w / 2 <= W + 0.5f))
                continue;
            const WavebandBarRecord& bar = bars[static_cast<std::size_t>(p + i)];
            const float value = high ? bar.high : bar.low;
            DrawCandleMark(painter, *markLabel, { left, top, W, H }, left + c, top + Y(value), high,
                GetString(9, static_cast<double>(value)), ground);
        }
    }

    // The vertical line runs at the centre of the slot and through the volume panel as well, while
    // the horizontal line follows the pointer's own height.
    const float g = (static_cast<float>(cursorSlot) + 0.5f) * w;
    if (crosshairShown && g + w / 2 >= 0 && g - w / 2 <= W + 0.5f) {
        painter.SetColor(ChartPalette[kCursorEntry]);
        const float bottom = volumePanel ? static_cast<float>(volumePanel->GetTop() + volumePanel->GetHeight()) : top + H;
        painter.Line(left + g, top, left + g, bottom, 1);
        painter.Line(left, top + static_cast<float>(crosshairY), left + W, top + static_cast<float>(crosshairY), 1);
        if (xPanel && xLabel && yPanel && yLabel) {
            // Keeps the box inside the chart: for a chart from 0 to 400 and a box of 60, its left
            // edge stays between 0 and 340. The inner max is needed because std::clamp is
            // undefined when the upper bound lies below the lower, as with a box wider than the
            // chart.
            const int boxLeft = std::clamp(panel->GetLeft() + crosshairX - xPanel->GetWidth() / 2, panel->GetLeft(),
                std::max(panel->GetLeft(), panel->GetLeft() + panel->GetWidth() - xPanel->GetWidth()));
            const int boxTop = panel->GetTop() + panel->GetHeight();
            painter.Stamp(*xPanel, boxLeft, boxTop, nullptr, nullptr);
            painter.Stamp(*xLabel, boxLeft, boxTop + xPanel->GetHeight() - xLabel->GetHeight(), nullptr, nullptr);
            const int valueTop = panel->GetTop() + crosshairY - yPanel->GetHeight() / 2;
            const int valueLeft = panel->GetLeft() + panel->GetWidth();
            painter.Stamp(*yPanel, valueLeft, valueTop, nullptr, nullptr);
            painter.Stamp(*yLabel, valueLeft, valueTop, nullptr, nullptr);
        }
    }
}

// Puts the caption at the top of the panel and leaves the rest to DrawVolumeBars. The caption's
// document is lent to the viewer for the stamp and its own is given back, as Typeset does for the
// layout.
void AnalyseTavWavebandUI::PaintVolumePanel(VC_Control* panel)
{
    if (!panel || bars.empty())
        return;
    VC_HTMLViewer* viewer = subDescriptionViewers[1];
    const int t = numLabel ? numLabel->GetHeight() : 0;
    int offset = 0;
    if (viewer) {
        HtmlDocument* saved = viewer->GetDocument();
        viewer->SetDocument(volumeCaptionDoc.get(), true);
        Painter().Stamp(*viewer, viewer->GetLeft(), panel->GetTop(), nullptr, nullptr);
        viewer->SetDocument(saved, true);
        offset = viewer->GetHeight();
    }
    // Half a label's height stays free at the bottom, because the lowest scale label is centred on
    // the base line. A panel of 100 with a caption of 20 and labels of 12 leaves 74 for the bars.
    DrawVolumeBars(*panel, offset, panel->GetHeight() - offset - t / 2);
}

// Uses the same first bar, slot width and separator count as PaintChartPanel, so bars and day
// lines stand exactly under their candles; a change to the spacing in one has to be made in the
// other. m_vertices is shared too, and is cleared before it is filled.
void AnalyseTavWavebandUI::DrawVolumeBars(VC_Control& panel, int topOffset, int height)
{
    ChartPainter& painter = Painter();
    painter.ClipOff();
    const float left = static_cast<float>(panel.GetLeft());
    const float W = static_cast<float>(panel.GetWidth());
    const float y0 = static_cast<float>(panel.GetTop() + topOffset);
    const float h = static_cast<float>(std::max(height, 0));
    const float u = static_cast<float>(volumeTop);
    if (numLabel) {
        const ColorF white = kEvenColour;
        // Three lines at the top, the middle and the base: a volumeTop of 3000 is labelled 3000,
        // 1500 and 0.
        for (int k = 0; k < 3; ++k) {
            const int y = panel.GetTop() + static_cast<int>(static_cast<float>(k) * h * 0.5f + static_cast<float>(topOffset));
            painter.SetColor(kGridGrey);
            painter.Line(left, static_cast<float>(y), left + W, static_cast<float>(y), 1);
            const std::string text = StringPrintf("%d", static_cast<int>(u - static_cast<float>(k) * u * 0.5f));
            painter.Stamp(*numLabel, numLabel->GetLeft(), y - numLabel->GetHeight() / 2, &text, &white);
        }
    }
    // Visibility is judged by the chart's width, so both panels leave out the same slots.
    const float chartWidth = chartPanel ? static_cast<float>(chartPanel->GetWidth()) : W;
    const float w = barWidth;
    const int p = FirstVisibleBar();
    float accumulator = dateLabel ? static_cast<float>(dateLabel->GetWidth()) : 0;
    m_vertices.clear();
    for (int j = 0; j < visibleCount && p + j < static_cast<int>(bars.size()); ++j) {
        const float c = (static_cast<float>(j) + 0.5f) * w;
        if (!(c + w / 2 >= 0 && c - w / 2 <= chartWidth))
            continue;
        const std::size_t index = static_cast<std::size_t>(p + j);
        const WavebandBarRecord& bar = bars[index];
        // The first bar of the series has no earlier close to compare with and gets the even
        // colour. A volume bar can therefore differ in colour from its candle.
        const ColorF& colour = index == 0 ? kEvenColour : CandleColour(bar.close, bars[index - 1].close);
        // A volume scale of 0 has no bars to measure.
        if (u > 0) {
            // With a scale of 3000 and a height of 74, a volume of 1500 starts 37 pixels down and
            // reaches the base.
            const float barTop = y0 + (u - static_cast<float>(bar.volume)) * h / u;
            AddRect(m_vertices, left + c - 0.375f * w, barTop, left + c + 0.375f * w, y0 + h, colour);
        }
        accumulator += w;
        if (dateLabel && !bar.periodLabel.empty() && accumulator >= static_cast<float>(dateLabel->GetWidth())) {
            painter.SetColor(kSeparatorGrey);
            painter.Line(left + c, y0, left + c, y0 + h, 1);
            accumulator = 0;
        }
    }
    if (!m_vertices.empty())
        painter.ColorVertices(m_vertices, kTriangles);
}

void AnalyseTavWavebandUI::BuildInfoHtml(const WavebandBarRecord& bar, const WavebandBarRecord* previous)
{
    // The preset is chosen once from close against open, so all four prices of the bar are shown
    // in the same style.
    const int q = bar.close > bar.open ? 111 : bar.close < bar.open ? 112 : 110;
    const auto price = [q](float value) { return GetString(q, static_cast<double>(value)); };
    std::string main = GetString(121, bar.label, price(bar.open), price(bar.high), price(bar.low), price(bar.close));
    // The first bar has no previous one and a previous close of 0 cannot be divided by; in both
    // cases the change is left out of the line.
    if (previous && previous->close != 0) {
        const double d = static_cast<double>(bar.close) - static_cast<double>(previous->close);
        const double r = d / static_cast<double>(previous->close) * 100;
        const ShownChange shown = ChangeAndPercentText(d, r);
        // Colour and arrow follow the sign that comes with the finished text, not the raw
        // difference, so the three cannot disagree.
        const char* colour = shown.sign > 0 ? "#e13b3b" : shown.sign < 0 ? "#31a931" : "#ffffff";
        const std::string arrow = shown.Arrow();
        const std::string change = StringPrintf("<font color=\"%s\">%s%s</font> ", colour, shown.text.c_str(), arrow.c_str());
        // The tags take 30 of the 63 bytes kept, which leaves 33 for the change and its arrow.
        main += change.substr(0, kChangeLength);
    }
    if (bar.ema23 > 0)
        main += GetString(115, GetString(kEmaColourText), "EMA\u00A0" + GetString(9, static_cast<double>(bar.ema23)));
    // One line each: the bold run around the texts on lines of its own would make three.
    Typeset(subDescriptionViewers[0], nullptr, { "<b>" + main + "</b>" });
    Typeset(subDescriptionViewers[1], volumeCaptionDoc.get(), { "<b>" + GetString(122, GetString(16, bar.volume)) + "</b>" });
}

// Walks back from the newest bar and counts the bars to the latest long and the latest short mark,
// the marked bar included: a mark on the newest bar gives 1, one two bars earlier gives 3. Each
// count stops at its own mark, and the walk ends when both are found.
void AnalyseTavWavebandUI::BuildSignalSummary()
{
    if (!summaryViewer)
        return;
    int n = 0, m = 0, c = 0, e = 0;
    for (std::size_t i = bars.size(); i-- > 0;) {
        const WavebandBarRecord& bar = bars[i];
        if (c == 0) {
            ++n;
            c = bar.longMark;
        }
        if (e == 0) {
            ++m;
            e = bar.shortMark;
        }
        if (c != 0 && e != 0)
            break;
    }
    // The text needs both marks. If one is missing, the viewer keeps what it showed before.
    if (c == 0 || e == 0)
        return;
    const auto colour = [](int mark) { return mark == 1 ? "#e13b3b" : mark == 2 ? "#31a931" : "#ffffff"; };
    // The template comes from the viewer's hint in the layout, so its placeholders must keep this
    // order: long colour, long count, short colour, short count.
    std::string summary = FormatTemplate(summaryViewer->GetHint(), { colour(c), n, colour(e), m });
    if (summary.size() > kSummaryLength)
        summary.resize(kSummaryLength);
    Typeset(summaryViewer, nullptr, { summary });
}

void AnalyseTavWavebandUI::FitTextViewers()
{
    // A viewer without a text keeps the height it has: its document is only its margins.
    for (VC_HTMLViewer* viewer : { summaryViewer, subDescriptionViewers[0] }) {
        // Typeset takes the lines by value, so it works on a copy while it replaces the viewer's
        // own documentText.
        if (viewer && !viewer->documentText.empty())
            Typeset(viewer, nullptr, viewer->documentText);
    }
    // The volume caption is laid out through the second viewer, whose lines it keeps.
    if (VC_HTMLViewer* viewer = subDescriptionViewers[1]; viewer && volumeCaptionDoc && !viewer->documentText.empty())
        Typeset(viewer, volumeCaptionDoc.get(), viewer->documentText);
}

void AnalyseTavWavebandUI::RefreshFivePrice()
{
    book.Refresh(pageFrame->GetCurrentSymbol(), false);
}

void AnalyseTavWavebandUI::DrawFivePricePanel(VC_Control* panel)
{
    if (!panel)
        return;
    const StockPageHost& frame = *pageFrame;
    // The reference price is the one UpdateLiveBar last took over, while the limits and the sell
    // share are read from the page at the moment of drawing.
    const BestFiveLook look { .reference = referencePrice, .limitUp = frame.limitUpPrice, .limitDown = frame.limitDownPrice,
        .sellPercent = frame.sellPercent, .shareKnown = frame.sellPercentKnown };
    DrawBestFiveLadder(Painter(), bookStamps, book, look);
}

void AnalyseTavWavebandUI::FillTickList()
{
    // Runs before the test for the list box, so the page's items are consumed even when the layout
    // has no tick list.
    pageFrame->ConsumeRealtimeItems();
    if (!detailListBox)
        return;
    const StockPageHost& frame = *pageFrame;
    const TickCellRules rules { .reference = frame.refPrice, .limitUp = frame.limitUpPrice, .limitDown = frame.limitDownPrice };
    ::FillTickList(*detailListBox, frame.GetCurrentSymbol(), rules, m_tickCells, true);
}

void AnalyseTavWavebandUI::DrawTickCell(VC_Control* list, int item, const Rect& rect)
{
    // The handler receives a general control; the cast yields null for anything but a list box,
    // and then nothing is drawn.
    if (auto* box = dynamic_cast<VC_Listbox*>(list))
        ::DrawTickCell(*box, item, rect, kTickColumns);
}
