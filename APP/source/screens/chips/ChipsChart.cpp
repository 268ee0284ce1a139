// The chips chart's object: binding, the window's resets, the crosshair, zoom and scrolling, the info
// line with the band titles and the live quote's fold into the newest row.
#include "screens/chips/ChipsChart.h"

#include "Plinth/base/DateTime.h"
#include "Plinth/html/HtmlDocument.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/ControlHandlers.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/chips/ChipsInfoLine.h"
#include "screens/chips/ChipsRows.h"
#include "shell/PeriodRows.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"
#include "shell/TradingTime.h"
#include "ui/ChartPainter.h"
#include "ui/ScreenControls.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

ChipsChart::ChipsChart(ChipsRows& rows, ChipsChartSettings settings)
    : m_rows(rows)
    , m_settings(settings)
{
    // One viewer, largeNameLabel, lays out all three band titles, so each band keeps a document of
    // its own here and WithBandTitle lends it to the viewer for the length of one call.
    for (auto& document : m_bandTitles)
        document = std::make_unique<HtmlDocument>();
}

// Defined here and not in the header, where HtmlDocument is only declared: destroying the
// unique_ptr members needs the complete type.
ChipsChart::~ChipsChart() = default;

ChartPainter& ChipsChart::Painter() const
{
    return m_painter ? *m_painter : DefaultChartPainter();
}

void ChipsChart::Bind(UI& screen)
{
    chartPanel = BindControl(screen, "ChartPanel");
    bigPanel = BindControl(screen, m_settings.lowerPanelName);
    scrollBar = BindControlAs<VC_Scrollbar>(screen, m_settings.scrollBarName);
    numLabel = BindControlAs<VC_Label>(screen, "NumLabel");
    dateLabel = BindControlAs<VC_Label>(screen, "DateLabel");
    markLabel = BindControlAs<VC_Label>(screen, "MarkLabel");
    trianglePanel = BindControl(screen, "TrianglePanel");
    xPanel = BindControl(screen, "XPanel");
    xLabel = BindControlAs<VC_Label>(screen, "XLabel");
    yPanel = BindControl(screen, "YPanel");
    yLabel = BindControlAs<VC_Label>(screen, "YLabel");
    emptyLabel = BindControlAs<VC_Label>(screen, m_settings.emptyLabelName);
    largeNameLabel = BindControlAs<VC_HTMLViewer>(screen, "LargeNameLabel");
    descriptionViewer = BindControlAs<VC_HTMLViewer>(screen, m_settings.infoViewerName);
    for (VC_Control* stamp : std::initializer_list<VC_Control*> { xPanel, yPanel, trianglePanel, xLabel, yLabel,
             emptyLabel, numLabel, dateLabel, markLabel, largeNameLabel })
        ShowControl(stamp, false);

    // Both panels get the same two handlers. The slot is found from x alone, so a pointer over the
    // band panel moves the crosshair just as one over the price chart does. The handlers hold
    // this, so the chart must outlive their use.
    const auto pointer = [this](ControlHandlers& h) {
        h.OnMouseMove = [this](VC_Control* panel, int x, int y) { OnChartMouseMove(panel, x, y); };
        h.OnDoubleClick = [this](VC_Control* panel, int button, int x, int y) { OnChartDoubleClick(panel, button, x, y); };
    };
    InstallHandlers(chartPanel, [&](ControlHandlers& h) {
        pointer(h);
        h.OnPaint = [this](VC_Control* panel) { DrawPriceChart(panel); };
    });
    InstallHandlers(bigPanel, [&](ControlHandlers& h) {
        pointer(h);
        if (m_settings.bands != ChipsChartSettings::Bands::None)
            h.OnPaint = [this](VC_Control* panel) { DrawSubChartPanel(panel); };
    });
    InstallHandlers(scrollBar, [this](ControlHandlers& h) { h.OnChange = [this](VC_Control*) { OnScrollBarChange(); }; });
}

float ChipsChart::ChartWidth() const
{
    return chartPanel ? static_cast<float>(chartPanel->GetWidth()) : 0.0f;
}

float ChipsChart::ChartHeight() const
{
    return chartPanel ? static_cast<float>(chartPanel->GetHeight()) : 0.0f;
}

bool ChipsChart::SlotShown(int slot) const
{
    return window.Shows(slot, ChartWidth(), m_settings.edgeTolerance);
}

// Higher prices lie nearer the top, at smaller y. With a scale from 100 to 110 and a height of
// 200, a price of 105 gives 5 * 200 / 10 = 100. A flat or unset scale returns 0 instead of
// dividing by zero, and a price off the scale gives a y outside the panel.
float ChipsChart::PriceY(float price, float height) const
{
    const float range = priceMax - priceMin;
    return range > 0 ? (priceMax - price) * height / range : 0.0f;
}

void ChipsChart::SyncScrollBar()
{
    if (!scrollBar)
        return;
    scrollBar->SetMax(window.maximum);
    scrollBar->SetPosition(window.first);
}

void ChipsChart::Reset(const std::string& emptyText)
{
    m_rows.Clear();
    crossX = crossY = -1;
    crosshairOn = false;
    crossIndex = -1;
    pendingInfoRow = -1;
    window.visibleCount = ChipsWindow::kInitialCount;
    window.first = window.maximum = 0;
    window.Resize(ChartWidth());
    SyncScrollBar();
    if (scrollBar)
        scrollBar->SetPageSize(static_cast<int>(ChartWidth()) / 10);
    if (emptyLabel)
        emptyLabel->SetCaption(emptyText);
    // Nothing of the rows before stays beside the empty chart: the info line is empty and the band
    // titles name their bands without a figure until the new rows come.
    ClearHtmlViewer(descriptionViewer);
    if (m_settings.bands != ChipsChartSettings::Bands::None) {
        // An empty ChipsRow stands in for the missing data. The lambda needs no test of
        // largeNameLabel, because WithBandTitle returns before calling it when the viewer isn't
        // bound.
        for (int k = 0; k < 3; ++k) {
            m_bandTitleLines[static_cast<std::size_t>(k)] = { "<b>", BandTitle(k, ChipsRow {}), "</b>" };
            WithBandTitle(k, [this] { largeNameLabel->ApplyDocument(false, 0); });
        }
    }
}

// With no rows the window stays as Reset left it. The crosshair must be off before ShowLatestInfo
// runs, or a crosshair on an older row would keep the newest row's info line from being built.
void ChipsChart::ResetWindow()
{
    if (m_rows.Empty())
        return;
    window.Fit(m_rows.Count(), ChartWidth());
    SyncScrollBar();
    crossX = crossY = -1;
    crosshairOn = false;
    ComputeChartScales();
    ShowLatestInfo();
}

void ChipsChart::Resize()
{
    window.Resize(ChartWidth());
    // The grid labels' offsets follow the new height.
    ComputeChartScales();
}

// Besides real pointer moves, OnWheel and UpdateLiveBar come through here to place the crosshair
// again after the slots or the price scale changed. While it is off the pointer isn't even
// remembered.
void ChipsChart::OnChartMouseMove(VC_Control*, int x, int y)
{
    if (!crosshairOn)
        return;
    pointerX = x;
    pointerY = y;
    LocateCrosshair();
}

// Switching off also drops the pending row; otherwise the next ConsumePendingInfo would overwrite
// the newest row's line with the one the crosshair just left. Switching on is left to
// LocateCrosshair, which does so only if it finds a slot for the pointer.
void ChipsChart::OnChartDoubleClick(VC_Control*, int, int x, int y)
{
    if (crosshairOn) {
        crosshairOn = false;
        pendingInfoRow = -1;
        ShowLatestInfo();
        return;
    }
    pointerX = x;
    pointerY = y;
    LocateCrosshair();
}

// Walks the shown slots from the left and stops at the first that settles the pointer's place.
// With slots 10 wide, x = 25 passes slots 0 and 1 and falls in slot 2, which spans 20 to 30. A
// pointer right of the last shown slot matches none and leaves the crosshair as it was.
void ChipsChart::LocateCrosshair()
{
    if (m_rows.Empty())
        return;
    // Slot i holds the pointer from its left edge up to (not including) the next slot's, so a pointer
    // on the line between two slots picks the right one.
    const float x = static_cast<float>(pointerX);
    for (int i = 0; i < window.visibleCount; ++i) {
        if (!SlotShown(i))
            continue;
        const float left = static_cast<float>(i) * window.barWidth;
        // Reached when the pointer is left of the first slot shown. Left of slot 0 the answer is
        // -1, the row before the window, but only if the tab allows it and the window has such a
        // row; otherwise slot 0 is taken.
        if (x < left) {
            crossIndex = i > 0 ? i - 1 : (m_settings.rowBeforeWindow && window.first > 0 ? -1 : 0);
        } else if (x < left + window.barWidth) {
            crossIndex = i;
        } else {
            continue;
        }
        UpdateCrosshairLabels();
        crosshairOn = true;
        return;
    }
}

// Only notes the row in pendingInfoRow; the HTML is laid out later by ConsumePendingInfo, so
// several pointer moves between two updates cost one layout. The crosshair stands on the slot's
// centre: slot 2 of width 10 gives 25. Slot -1 gives -5, and the draw handlers leave out a
// crosshair with a negative place.
void ChipsChart::UpdateCrosshairLabels()
{
    const int index = window.RowOf(crossIndex);
    if (!m_rows.Has(index))
        return;
    const ChipsRow& row = m_rows.At(index);
    pendingInfoRow = index;
    crossX = static_cast<int>((static_cast<float>(crossIndex) + 0.5f) * window.barWidth);
    crossY = static_cast<int>(PriceY(row.close, ChartHeight()));
    if (xLabel)
        xLabel->SetCaption(m_settings.fullDateOnCrosshair ? row.fullDate : row.shortDate);
    if (yLabel)
        yLabel->SetCaption(m_settings.fullDateOnCrosshair ? StringPrintf("%.02f", static_cast<double>(row.close))
                                                          : GetString(9, static_cast<double>(row.close)));
    crosshairOn = true;
}

void ChipsChart::OnWheel(VC_Control* region, int x, int y, float steps)
{
    if (m_rows.Empty())
        return;
    window.Zoom(m_rows.Count(), steps, ChartWidth());
    SyncScrollBar();
    ComputeChartScales();
    // Comes last because zooming changed the slot width and perhaps the price scale, so the
    // crosshair has to be found again from the pointer.
    OnChartMouseMove(region, x, y);
}

void ChipsChart::OnScrollBarChange()
{
    if (scrollBar)
        window.ScrollTo(scrollBar->GetPosition());
    ComputeChartScales();
}

// The figure is shown without a minus sign: its colour tells the direction, and signed bands add a
// text before it as well. For -1200 in a signed band the title is the band's name, preset 53, then
// 1200 in green and preset 50. A row without chips data gets the bare name, which differs from a
// real zero, shown in white.
std::string ChipsChart::BandTitle(int band, const ChipsRow& row) const
{
    std::string title = GetString(m_settings.bandNames[static_cast<std::size_t>(band)]);
    if (!row.hasChips)
        return title;
    const int32_t v = row.bands[static_cast<std::size_t>(band)];
    const bool signedBands = m_settings.bands == ChipsChartSettings::Bands::Signed;
    if (v > 0)
        title += (signedBands ? GetString(52) : std::string()) + "<font color=\"#e13b3b\">";
    else if (v < 0)
        title += (signedBands ? GetString(53) : std::string()) + "<font color=\"#31a931\">";
    else
        title += "<font color=\"#ffffff\">";
    // The magnitude in 64 bits: the most negative value has none of its own.
    return title + GetString(16, std::llabs(static_cast<long long>(v))) + "</font>" + GetString(50);
}

// The first row has no predecessor, so ChipsInfoLine gets a null pointer for it. onInfoBuilt runs
// last and also when no viewer is bound, so a tab can rely on it for each existing row.
void ChipsChart::BuildInfoHtml(int index)
{
    if (!m_rows.Has(index))
        return;
    const ChipsRow& row = m_rows.At(index);
    if (descriptionViewer) {
        descriptionViewer->documentText.assign(1, ChipsInfoLine(row, index > 0 ? &m_rows.At(index - 1) : nullptr, m_settings.averages));
        descriptionViewer->ApplyDocument(false, 0);
    }
    if (m_settings.bands != ChipsChartSettings::Bands::None) {
        for (int k = 0; k < 3; ++k) {
            m_bandTitleLines[static_cast<std::size_t>(k)] = { "<b>", BandTitle(k, row), "</b>" };
            WithBandTitle(k, [this] { largeNameLabel->ApplyDocument(false, 0); });
        }
    }
    if (onInfoBuilt)
        onInfoBuilt(index);
}

// The swap is undone after use, so the viewer gets back its own text and document. Until then
// m_bandTitleLines holds the viewer's text, so use must not read the band's title from there, and
// it must not throw, as nothing else restores the two.
void ChipsChart::WithBandTitle(int band, const std::function<void()>& use)
{
    if (!largeNameLabel)
        return;
    auto& lines = m_bandTitleLines[static_cast<std::size_t>(band)];
    HtmlDocument* own = largeNameLabel->GetDocument();
    largeNameLabel->SetDocument(m_bandTitles[static_cast<std::size_t>(band)].get(), true);
    std::swap(largeNameLabel->documentText, lines);
    use();
    std::swap(largeNameLabel->documentText, lines);
    largeNameLabel->SetDocument(own, true);
}

const std::string& ChipsChart::BandTitleText(int band) const
{
    static const std::string kNone;
    const auto& lines = m_bandTitleLines[static_cast<std::size_t>(std::clamp(band, 0, 2))];
    // A built title is three pieces, the middle one being the text between the bold tags. Before
    // the first build the vector is empty and the static empty string keeps the returned reference
    // valid.
    return lines.size() == 3 ? lines[1] : kNone;
}

void ChipsChart::ShowLatestInfo()
{
    if (m_rows.Empty())
        return;
    const int newest = m_rows.Count() - 1;
    if (!crosshairOn || window.RowOf(crossIndex) >= newest)
        BuildInfoHtml(newest);
}

void ChipsChart::ConsumePendingInfo()
{
    if (pendingInfoRow < 0)
        return;
    const int index = pendingInfoRow;
    // Cleared before the build, so a row that onInfoBuilt might set pending is kept for the next
    // call.
    pendingInfoRow = -1;
    BuildInfoHtml(index);
}

void ChipsChart::UpdateLiveBar(const std::optional<ChipsLiveQuote>& quote, int period)
{
    if (m_rows.Empty() || !IsTaiwanTimeAtOrAfter(9, 0))
        return;
    if (quote) {
        const std::string today = GetString(107, quote->year, quote->month, quote->day);
        ChipsRow& newest = m_rows.At(m_rows.Count() - 1);
        // These stay 0 when the date can't be read, so the month comparison fails and the quote
        // gets a row of its own.
        int year = 0, month = 0, day = 0;
        std::sscanf(newest.fullDate.c_str(), "%04d/%02d/%02d", &year, &month, &day);
        const bool same = period == Week ? IsSameTradingWeek(newest.fullDate, today)
            : period == Month            ? year == quote->year && month == quote->month
                                         : newest.fullDate == today;
        if (same && period == Day) {
            // The quote's high and low cover the whole day and replace a daily row's. A weekly or
            // monthly row holds other days too, so below they can only widen its range.
            newest.close = quote->price;
            newest.high = quote->dayHigh;
            newest.low = quote->dayLow;
            newest.volume = quote->totalVolume;
        } else if (same) {
            // The volume is built from loadedVolume each time, not from the last result: with 5000
            // loaded, day totals of 300 and then 350 give 5300 and then 5350, not 5650.
            newest.shortDate = GetString(106, quote->month, quote->day);
            newest.fullDate = today;
            newest.close = quote->price;
            newest.high = std::max(newest.high, quote->dayHigh);
            newest.low = std::min(newest.low, quote->dayLow);
            // The day's total joins a row loaded without the day, never trade by trade.
            newest.volume = RowHoldsDay(newest.date, quote->year, quote->month, quote->day)
                ? newest.loadedVolume
                : newest.loadedVolume + quote->totalVolume;
        } else {
            ChipsRow added;
            added.shortDate = GetString(106, quote->month, quote->day);
            added.fullDate = today;
            added.open = quote->open;
            added.high = quote->dayHigh;
            added.low = quote->dayLow;
            added.close = quote->price;
            added.volume = quote->totalVolume;
            m_rows.Append(added);
        }
        const int last = m_rows.Count() - 1;
        // Fetched again by index, since after an append the last row is no longer the one newest
        // refers to. Only this row's averages change, as older rows' averages don't reach forward
        // to it.
        ChipsRow& row = m_rows.At(last);
        row.ma5 = AverageClose(m_rows, last, 5);
        row.ma20 = AverageClose(m_rows, last, 20);
        row.ma60 = AverageClose(m_rows, last, 60);
        FollowNewestRow();
    }
    if (crosshairOn)
        OnChartMouseMove(chartPanel, pointerX, pointerY);
}

void ChipsChart::FollowNewestRow()
{
    // A window that showed the newest row shows the row the quote added; one the trader scrolled
    // back stays on its rows.
    const bool atNewest = window.first >= window.maximum;
    // Whether the window stood at the end has to be read before this line moves the end. With 100
    // rows and 60 slots both first and maximum are 40; an appended row makes both 41, while a
    // window scrolled back to 20 stays at 20.
    window.maximum = std::max(0, m_rows.Count() - window.visibleCount);
    if (atNewest)
        window.first = window.maximum;
    SyncScrollBar();
    // The quote may have moved the newest bar past the axes: they take it in.
    ComputeChartScales();
}

// Averages the closes of count rows ending at last: closes of 10, 11, 12, 13 and 14 give 12. With
// fewer rows than count it returns 0, which the price chart takes as no average and leaves
// undrawn.
float AverageClose(const ChipsRows& rows, int last, int count)
{
    if (count <= 0 || !rows.Has(last) || last + 1 < count)
        return 0.0f;
    float sum = 0;
    for (int i = last - count + 1; i <= last; ++i)
        sum += rows.At(i).close;
    return sum / static_cast<float>(count);
}
