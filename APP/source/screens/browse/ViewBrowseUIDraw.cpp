// The quote browser's paint handlers: the intraday chart with its grids, labels, price line, fill,
// average line, high and low marks and cross-hair; the volume strip; the five-level ladder; the
// tick list's cells; and the related-quote groups' rows and sortable headers.
#include "screens/browse/ViewBrowseUI.h"

#include "Plinth/display/Canvas.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/charts/IntradayValues.h"
#include "shell/NumberFormat.h"
#include "shell/QuoteReference.h"
#include "shell/StringPreset.h"
#include "ui/BestFiveLadder.h"
#include "ui/ChartPainter.h"
#include "ui/IntradayChartMarks.h"
#include "ui/MarketColours.h"
#include "ui/PanelBox.h"
#include "ui/ReferenceSplitLine.h"
#include "ui/TickListCells.h"

#include <algorithm>
#include <cmath>

namespace {

// Paints the quote browser from state that Update and the message handlers prepare: axis ranges,
// minute points, book levels and group rows. The chart and the volume strip place a minute with
// the same pixelsPerSecond, which Update derives from the chart panel's width. Painting also
// writes back: DrawGroupRows marks the rows it drew, and FollowRowVisibility takes or releases
// their streams by those marks. Single labels and one arrow button are stamped many times over, so
// a label altered for a cell is put back afterwards. A header press changes a group's sort column
// and order, from which DrawGroupHeaderCell places the arrow.
constexpr ColorF kUp { 0.88235295f, 0.23137255f, 0.23137255f, 1 };
constexpr ColorF kDown { 0.19215687f, 0.6627451f, 0.19215687f, 1 };
constexpr ColorF kWhite { 1, 1, 1, 1 };
constexpr ColorF kTimeGrid { 0.3f, 0.3f, 0.3f, 1 };
constexpr ColorF kVolume { 0.0627451f, 0.6627451f, 0.8117647f, 1 };
constexpr unsigned kTriangleStrip = 5;
constexpr int kReferenceText = 9;
constexpr int kTickColumns = 6;

} // namespace

// Red for a price above the reference, green for one below, as on the Taiwan market, and white
// when they are equal. It does not test whether a reference exists, so a caller without one must
// choose white itself, as DrawRealTimeChart does for its marks.
ColorF ViewBrowseUI::PriceColor(double price, double reference)
{
    if (reference < price)
        return kUp;
    if (reference > price)
        return kDown;
    return kWhite;
}

// Works from back to front: grids and labels, then the price line, fill and average, then the
// marks, and the cross-hair last so that it lies over everything. The early returns sit between
// these stages, so a stock without data still gets its axes.
void ViewBrowseUI::DrawRealTimeChart(VC_Control* panel)
{
    if (!panel)
        return;
    ChartPainter& painter = Painter();
    const auto [left, top, width, height] = PanelBox::Of(*panel);
    // The axis labels stand outside the panel's own box, the time labels below it, and a clip to
    // the panel would cut them off.
    painter.ClipOff();

    // Price grid and labels; at the limits the outer two on boxes of their colour. A stock without
    // limits (the emerging board) has a substitute band there, no limit to flag.
    const ChartArea area { left, top, width, height };
    if (numLabel)
        DrawPriceGridLabels(painter, area, *numLabel, priceAxisLabels, HasReference(referencePrice),
            modeButton && modeButton->IsDown() && HasOwnLimits(stock.limitUpPrice));
    // Time grid and labels, the labels' bottoms on the time box's.
    if (dateLabel) {
        // The left edge for a label centred on position 0; adding a label's position centres it on
        // its grid line. With the chart at 20 and 400 wide and a label 40 wide, this is 0 and
        // lastLeft is 380, so a label at position 400 moves from 400 back to 380.
        const int labelLeft = static_cast<int>(left) - dateLabel->GetWidth() / 2;
        const int labelTop = static_cast<int>(top + height) + (xPanel ? xPanel->GetHeight() : 0) - dateLabel->GetHeight();
        // A label at the chart's right end (the emerging board's last hour) stands inside it, clear
        // of the price axis's bottom label beside the chart.
        const int lastLeft = static_cast<int>(left + width) - dateLabel->GetWidth();
        for (const AxisLabel& label : timeAxisLabels) {
            painter.SetColor(kTimeGrid);
            const float x = left + static_cast<float>(label.position);
            painter.Line(x, top, x, top + height, 1);
            painter.Stamp(*dateLabel, std::min(labelLeft + label.position, lastLeft), labelTop, &label.text, nullptr);
        }
    }
    // Tests the finished minutes only: a live point alone does not start a line, and the caption
    // is shown instead.
    if (minutePoints.empty()) {
        if (noDataLabel1)
            painter.Stamp(*noDataLabel1, noDataLabel1->GetLeft(), noDataLabel1->GetTop(), nullptr, nullptr);
        return;
    }
    // Until the volume axis has a positive maximum the chart stops at its grid, without line,
    // marks or cross-hair. DrawVolumeBars makes the same test, so both panels fill together.
    if (volumeAxisMax <= 0)
        return;

    const double span = priceAxisTop - priceAxisBottom;
    // A flat range puts every price on the middle line.
    const auto yOf = [&](double price) {
        // Measured down from the chart's top, not the screen's. With an axis from 110 to 90 and a
        // height of 200, a price of 105 gives 5 * 200 / 20 = 50.
        return span != 0 ? static_cast<float>((priceAxisTop - price) * height / span) : height / 2;
    };
    // Measured from the chart's left edge. A chart 540 wide over 16200 trading seconds has 1/30
    // pixel a second, so second 5400 falls at about 180.
    const auto xOf = [&](int32_t second) { return (static_cast<float>(second) + 0.005f) * pixelsPerSecond; };
    // The live point counts as one more point after the finished minutes, and a negative second
    // means there is none. With 200 minutes, index 200 is the live point, and highIndex and
    // lowIndex are compared on this same numbering.
    const int count = static_cast<int>(minutePoints.size()) + (livePoint.second >= 0 ? 1 : 0);
    const auto pointAt = [&](int i) -> const BrowsePoint& {
        return i < static_cast<int>(minutePoints.size()) ? minutePoints[static_cast<std::size_t>(i)] : livePoint;
    };

    // Price line and fill, then the average line; without a reference price nothing rises or falls.
    const bool referenced = HasReference(referencePrice);
    // Both vectors are members kept between paints, so without clearing them the previous paint's
    // points would be joined to this one's.
    m_average.clear();
    m_closes.clear();
    ReferenceSplitLine line(painter, m_fill, left, top, yOf(axisReference), height, referenced);
    for (int i = 0; i < count; ++i) {
        const BrowsePoint& point = pointAt(i);
        // A minute without a price is left out altogether; plotted, it would pull the line far
        // below the axis. The average strip then runs straight from the point before it to the one
        // after.
        if (point.close <= 0)
            continue;
        const double close = point.close;
        const float x = xOf(point.second);
        line.Add(x, yOf(close), !referenced ? 0 : SideOfReference(close, axisReference));
        // Closes stay relative to the chart, as the marks' other coordinates are, while the
        // average points get left and top added because LineStrip draws them as they are.
        m_closes.push_back({ x, yOf(close) });
        m_average.push_back({ left + x, top + yOf(point.averagePrice) });
    }
    if (!m_fill.empty())
        painter.ColorVertices(m_fill, kTriangleStrip);
    if (!m_average.empty()) {
        painter.SetColor(kWhite);
        painter.LineStrip(m_average, 1);
    }

    // The day's high and low marks, inside the chart's width; a minute that is both gets the high.
    if (markLabel) {
        const PriceSeries series { m_closes, yOf(axisReference) };
        for (int i = 0; i < count; ++i) {
            const bool high = i == highIndex;
            if (!high && i != lowIndex)
                continue;
            const BrowsePoint& point = pointAt(i);
            const float extreme = high ? point.high : point.low;
            DrawExtremeMark(painter, area, *markLabel, high, xOf(point.second), extreme, yOf(extreme), yOf(point.close),
                referenced ? PriceColor(extreme, axisReference) : kWhite, series);
        }
    }
    // A negative hover coordinate means no point is picked, so the cross-hair needs both
    // coordinates as well as its switch.
    if (crosshairOn && hoverPointX >= 0 && hoverPointY >= 0)
        DrawCrossHair(painter, area, static_cast<float>(hoverPointX), static_cast<float>(hoverPointY), top, top + height, xPanel, xLabel,
            yPanel, yLabel);
}

// Draws one vertical line for each minute, from its volume's height down to the strip's bottom.
// The x formula is the chart's own, so bars stand under their prices only while this panel has the
// chart panel's left edge and width.
void ViewBrowseUI::DrawVolumeBars(VC_Control* panel)
{
    if (!panel || minutePoints.empty() || volumeAxisMax <= 0)
        return;
    ChartPainter& painter = Painter();
    const auto [left, top, width, height] = PanelBox::Of(*panel);
    painter.SetColor(kVolume);
    const int h = panel->GetHeight();
    const auto bar = [&](const BrowsePoint& point) {
        // Keeps a volume above the axis maximum, or a negative one, from drawing outside the
        // strip.
        const int64_t volume = std::clamp<int64_t>(point.volume, 0, volumeAxisMax);
        const float x = left + (static_cast<float>(point.second) + 0.005f) * pixelsPerSecond;
        // The gap above the bar, in whole pixels. With a maximum of 1000, a volume of 250 and a
        // strip 80 high, it is 750 * 80 / 1000 = 60, which leaves a bar of 20. The multiplication
        // comes first, in 64 bits; dividing first would round nearly every gap to 0.
        const int offset = static_cast<int>((volumeAxisMax - volume) * h / volumeAxisMax);
        painter.Line(x, top + static_cast<float>(offset), x, top + height, 1);
    };
    for (const BrowsePoint& point : minutePoints)
        bar(point);
    if (livePoint.second >= 0)
        bar(livePoint);
}

// Refills m_book from the screen's levels at each paint, so the ladder follows whatever
// UpdateFiveLevels left and keeps nothing from the stock shown before.
void ViewBrowseUI::DrawFivePrices(VC_Control* panel)
{
    if (!panel)
        return;
    // The ladder draws the screen's own levels and totals.
    m_book.bids.clear();
    m_book.asks.clear();
    for (const PriceLevel& level : bidLevels)
        m_book.bids.emplace_back(level.price, level.volume);
    for (const PriceLevel& level : askLevels)
        m_book.asks.emplace_back(level.price, level.volume);
    m_book.bidTotal = bidVolumeTotal;
    m_book.askTotal = askVolumeTotal;
    m_book.largestVolume = levelVolumeMax;
    // Filled by position, so the order here must follow the members of BestFiveStamps; two labels
    // exchanged would still compile and put buy figures on the sell side.
    const BestFiveStamps stamps { panel, greenPanel, redPanel, buyRateLabel, sellRateLabel, buyVTitleLabel, sellVTitleLabel, buyTitleLabel,
        sellTitleLabel, buyPanel, sellPanel, buyVLabel, sellVLabel, buyLabel, sellLabel, noDataLabel2 };
    BestFiveLook look { .reference = referencePrice, .limitUp = stock.limitUpPrice, .limitDown = stock.limitDownPrice,
        .sellPercent = stock.sellRatio, .shareKnown = stock.sellRatioKnown };
    // Only an emerging-board stock replaces the ladder's default volume text.
    if (stock.isEmerging)
        look.volumeText = BestFiveBook::VolumeInLots;
    DrawBestFiveLadder(Painter(), stamps, m_book, look);
}

void ViewBrowseUI::DrawDetailCell(VC_Control* control, int cell, const Rect& rect)
{
    if (auto* list = dynamic_cast<VC_Listbox*>(control))
        DrawTickCell(*list, cell, rect, kTickColumns);
}

// Finds which group a control belongs to, by its header list or by its row panel; both arrays use
// the index of groups. Returns -1 for a stranger, and a null control never matches an empty slot.
int ViewBrowseUI::GroupIndexOf(const VC_Control* control, bool listBox) const
{
    for (int i = 0; i < kGroupCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const VC_Control* candidate = listBox ? static_cast<const VC_Control*>(groupListBox[at]) : groupListPanel[at];
        if (candidate && candidate == control)
            return i;
    }
    return -1;
}

// Lays the rows out under the header list's columns, shifted by the scroll bar, and stamps each
// cell with the one itemLabel. The drawn flags it sets decide which rows hold a stream, so
// skipping rows here also changes the subscriptions.
void ViewBrowseUI::DrawGroupRows(VC_Control* panel)
{
    const int g = GroupIndexOf(panel, false);
    // Until BuildGroups has filled every group there is nothing to index.
    if (g < 0 || groups.size() != static_cast<std::size_t>(kGroupCount))
        return;
    ChartPainter& painter = Painter();
    QuoteGroup& group = *groups[static_cast<std::size_t>(g)];
    const auto at = static_cast<std::size_t>(g);
    const auto [left, top, width, height] = PanelBox::Of(*panel);
    if (group.rows.empty()) {
        if (noDataLabel) {
            // The same label serves every empty group, so it is stretched over this panel for one
            // stamp and then given back its size.
            const int savedWidth = noDataLabel->GetWidth();
            const int savedHeight = noDataLabel->GetHeight();
            noDataLabel->SetWidth(static_cast<int>(width));
            noDataLabel->SetHeight(static_cast<int>(height));
            painter.Stamp(*noDataLabel, static_cast<int>(left), static_cast<int>(top), nullptr, nullptr);
            noDataLabel->SetWidth(savedWidth);
            noDataLabel->SetHeight(savedHeight);
        }
        return;
    }
    if (!itemLabel)
        return;
    const int rowHeight = itemLabel->GetHeight();
    const int scroll = scrollBar[at] ? scrollBar[at]->GetPosition() : 0;
    const VC_Listbox* header = groupListBox[at];
    const TextStyle layoutStyle = itemLabel->GetFont();
    const int savedLeft = itemLabel->GetLeft();
    const int savedWidth = itemLabel->GetWidth();
    const int savedTruncation = itemLabel->GetTruncateType();
    for (std::size_t r = 0; r < group.rows.size(); ++r) {
        BrowseStockInfo& row = group.rows[r];
        // Cleared before the visibility test, so that a row scrolled out of sight loses its mark
        // and the next update gives its stream back.
        row.drawn = false;
        const int y = static_cast<int>(r) * rowHeight - scroll;
        // Rows partly in view are drawn too. With rows 30 high, a panel of 150 and a scroll of 45,
        // row 0 ends at -15 and is skipped, row 1 starts at -15 and is drawn, and row 7 starts at
        // 165 and is skipped.
        if (y > static_cast<int>(height) || y + rowHeight < 0)
            continue;
        row.drawn = true;
        const int rowTop = static_cast<int>(top) + y;
        // A row whose stream is away keeps its price and change, in the grey of an old quote.
        const bool old = Looks().Old(group.kind == QuoteGroup::StockFutures ? StreamSource::Future(row.futuresDestination)
                                                                             : StreamSource::Quote(row.code));
        // Used for the price and change cells only; the name, volume and reference keep the
        // label's own colour.
        const ColorF direction = streamlook::Colour(old, row.changePercent > 0 ? kUp : row.changePercent < 0 ? kDown : kWhite);
        int columnLeft = header ? header->GetLeft() : static_cast<int>(left);
        for (int c = 0; c < 5; ++c) {
            const int columnWidth = header ? header->GetColumnWidth(c) : static_cast<int>(width) / 5;
            // Each cell starts from the untouched layout style, so the name's left alignment and
            // the price's colour do not carry over into the next column.
            TextStyle style = layoutStyle;
            std::string text;
            switch (c) {
            case 0:
                text = row.name;
                style.hAlign = TextStyle::AlignLeft;
                style.vAlign = TextStyle::VAlignCentre;
                break;
            case 1:
                text = row.priceText;
                style.textColor = direction;
                break;
            case 2:
                text = row.changeText;
                style.textColor = direction;
                break;
            case 3:
                text = row.volumeText;
                break;
            default:
                // A row not priced yet (or without a reference) has no reference to show, not 0.00.
                text = HasReference(row.referencePrice) ? GetString(kReferenceText, row.referencePrice) : "-";
                break;
            }
            itemLabel->SetFont(style);
            itemLabel->SetLeft(columnLeft);
            itemLabel->SetWidth(columnWidth);
            // A long name (an ETF's, with its code) ends in an ellipsis instead of running into the price.
            itemLabel->SetTruncateType(c == 0 ? VC_Label::TruncateEllipsis : savedTruncation);
            painter.Stamp(*itemLabel, columnLeft, rowTop, &text, nullptr);
            columnLeft += columnWidth;
        }
    }
    // The label goes back to its layout state, because the next group's paint reads its starting
    // style from it.
    itemLabel->SetFont(layoutStyle);
    itemLabel->SetLeft(savedLeft);
    itemLabel->SetWidth(savedWidth);
    itemLabel->SetTruncateType(savedTruncation);
}

// The title is written on the list's own canvas, but the arrow is stamped by the painter, which is
// why the list's position is added to the cell's.
void ViewBrowseUI::DrawGroupHeaderCell(VC_Control* control, int column, const Rect& rect)
{
    auto* list = dynamic_cast<VC_Listbox*>(control);
    const int g = GroupIndexOf(control, true);
    if (!list || g < 0 || groups.size() != static_cast<std::size_t>(kGroupCount))
        return;
    if (column >= 0 && column < static_cast<int>(list->GetItems().size()))
        list->GetCanvas().TextOut(list->GetItems()[static_cast<std::size_t>(column)]);
    const QuoteGroup& group = *groups[static_cast<std::size_t>(g)];
    // The arrow belongs to the sorted column alone, and only for orders 0 and 1; order 2, the
    // third step of the press cycle, shows none.
    if (!arrawButton || column != group.sortColumn || (group.sortOrder != 0 && group.sortOrder != 1))
        return;
    // One button serves all headers, so its state is set before every stamp: up for order 0, down
    // for order 1.
    arrawButton->SetDown(group.sortOrder != 0);
    const int x = list->GetLeft() + rect.right - arrawButton->GetWidth();
    const int y = list->GetTop() + (rect.top + rect.bottom - arrawButton->GetHeight()) / 2;
    Painter().Stamp(*arrawButton, x, y, nullptr, nullptr);
}

// Finds the pressed column by adding up widths, then changes the group's sorting. A new column
// starts at order 0, and pressing the same one again steps through 1, 2 and back to 0.
void ViewBrowseUI::OnGroupHeaderDown(VC_Control* control, int, int x, int)
{
    auto* list = dynamic_cast<VC_Listbox*>(control);
    const int g = GroupIndexOf(control, true);
    if (!list || g < 0 || groups.size() != static_cast<std::size_t>(kGroupCount))
        return;
    const int columns = list->ColumnCount();
    if (columns <= 0)
        return;
    int pressed = -1;
    int sum = 0;
    for (int j = 0; j < columns; ++j) {
        const int next = sum + list->GetColumnWidth(j);
        // With widths 100, 60 and 60, a press at 130 fails 0 to 100 and falls within 100 to 160,
        // which gives column 1.
        if (sum < x && x < next) {
            pressed = j;
            break;
        }
        sum = next;
    }
    // The last column, the reference price, does not sort.
    if (pressed == columns - 1)
        return;
    QuoteGroup& group = *groups[static_cast<std::size_t>(g)];
    if (pressed == group.sortColumn) {
        group.sortOrder = (group.sortOrder + 1) % 3;
    } else {
        group.sortColumn = pressed;
        group.sortOrder = 0;
    }
    // Sorting at once puts the rows in their new order for the next paint, which then marks afresh
    // which of them are on screen.
    group.Sort();
}
