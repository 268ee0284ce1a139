/*
 * Feeds and draws three small index charts with a quote line above each. Subscribe takes the
 * streams and shows what their records already hold; later messages come in through
 * ShowIndexQuote, ShowTxfQuote and RefreshTxfChart, which look the record up by its destination
 * and refill the quote line and the chart's data. Painting is separate: the handlers set in Bind
 * call Draw, which reads that data as it stands. Bind has to come before the first quote, as it
 * finds the controls and saves the viewers' blank documents.
 */
#include "screens/market/IndexMiniCharts.h"

#include "data/GameCenter.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_Control.h"
#include "screens/market/IndexQuoteLine.h"
#include "screens/market/MiniChartDrawing.h"
#include "screens/market/MiniChartSeries.h"
#include "shell/QuoteReference.h"
#include "shell/StringPreset.h"
#include "stream/DravelFutureStomp.h"
#include "stream/TukExponentStompClient.h"
#include "ui/ChartPainter.h"
#include "ui/CustomUI.h"
#include "ui/MainFrameAccess.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenHubs.h"
#include "ui/ScreenSubscriptions.h"

#include <algorithm>

namespace {

// Ids of preset texts, not the destinations themselves. The constructor reads the texts once, and
// the same strings later serve both to subscribe and to find the records.
constexpr int kTseDestinationText = 3003;
constexpr int kOtcDestinationText = 3006;
constexpr int kTxfQuoteDestinationText = 3009;
constexpr int kTxfKBarDestinationText = 3012;
constexpr int kHourLabelText = 10;
const char kTxfQuoteKey[] = "100001";
const char kTxfKBarKey[] = "100002";
// 09:00 to 13:30 for the indices, 08:45 to 13:45 for the index future.
constexpr float kIndexSpanSeconds = 16200.0f;
// Five hours of 3600 seconds; the index span above is four and a half.
constexpr float kFutureSpanSeconds = 18000.0f;

bool TradingDay()
{
    // Without a hub the day counts as no trading day, so the quote lines do not hide their change.
    GameCenter* hub = MainHub();
    return hub && hub->TradesToday();
}

SubscribedExponent* IndexRecord(const std::string& destination)
{
    // An empty record is treated like none, so callers have a single null test to make.
    SubscribedExponent* record = TukExponentStompClient::Instance().FindSubscription(destination);
    return record && !record->IsEmpty() ? record : nullptr;
}

} // namespace

// The destinations are fixed here, so the preset texts must be available before an object is
// constructed.
IndexMiniCharts::IndexMiniCharts(MiniChartStyle style)
    : m_style(style)
    , m_painter(&DefaultChartPainter())
    , m_tseDestination(GetString(kTseDestinationText))
    , m_otcDestination(GetString(kOtcDestinationText))
    , m_txfQuoteDestination(GetString(kTxfQuoteDestinationText))
    , m_txfKBarDestination(GetString(kTxfKBarDestinationText))
{
}

const std::string& IndexMiniCharts::IndexDestination(Chart chart) const
{
    // Anything but Otc yields the exchange index's destination, so Txf must not be asked for here;
    // the future has its own two destinations.
    return chart == Otc ? m_otcDestination : m_tseDestination;
}

void IndexMiniCharts::Bind(CustomUI& screen)
{
    m_screen = &screen;
    // Both name tables follow the order of the Chart values, because the loop uses one number for
    // the names, the arrays and the chart to draw.
    static const char* const kPanels[] = { "TSEChartPanel", "TWOChartPanel", "TXFChartPanel" };
    static const char* const kViewers[] = { "TSEViewer", "TWOViewer", "TXFViewer" };
    for (int i = Tse; i <= Txf; ++i) {
        const auto index = static_cast<std::size_t>(i);
        m_viewers[index] = BindControlAs<VC_HTMLViewer>(screen, kViewers[i]);
        // Saved before a quote overwrites it; ClearQuotes puts this document back.
        if (m_viewers[index])
            m_blankDocuments[index] = m_viewers[index]->documentText;
        m_panels[index] = BindControl(screen, kPanels[i]);
        if (VC_Control* panel = m_panels[index]) {
            // The handlers are read, changed in one place and set again as a whole, so that the
            // panel's other handlers stay. The new one captures this object, which must therefore
            // live as long as the panel can paint.
            ControlHandlers handlers = panel->GetHandlers();
            handlers.OnPaint = [this, i](VC_Control*) { Draw(static_cast<Chart>(i)); };
            panel->SetHandlers(handlers);
        }
    }
    m_firstSeparator = BindControl(screen, "SeperatePanel0");
    m_secondSeparator = BindControl(screen, "SeperatePanel1");
    m_valueLabel = BindControl(screen, "TwseLabel");
    m_timeLabel = BindControl(screen, "TimeLabel");
    m_emptyLabel = BindControl(screen, "EmptyLabel");
    // Hidden as controls of their own; Draw passes them on to DrawMiniChart.
    for (VC_Control* stamp : { m_valueLabel, m_timeLabel, m_emptyLabel })
        ShowControl(stamp, false);
}

// An id that is already set marks a stream as taken, so repeated calls take just those whose ids
// were forgotten.
void IndexMiniCharts::Subscribe(ScreenSubscriptions& subscriptions)
{
    if (m_tseId.empty()) {
        // The id has to be stored before ShowIndexQuote runs, since that method turns away ids it
        // does not find in the members.
        m_tseId = subscriptions.Index(m_tseDestination);
        if (IndexRecord(m_tseDestination))
            ShowIndexQuote(m_tseId);
    }
    if (m_otcId.empty()) {
        m_otcId = subscriptions.Index(m_otcDestination);
        if (IndexRecord(m_otcDestination))
            ShowIndexQuote(m_otcId);
    }
    if (m_txfQuoteId.empty()) {
        m_txfQuoteId = subscriptions.Future(kTxfQuoteKey, m_txfQuoteDestination);
        // No test of the record is needed first: ShowTxfQuote returns without a change when it is
        // absent or empty.
        ShowTxfQuote();
    }
    if (m_txfKBarId.empty()) {
        m_txfKBarId = subscriptions.Future(kTxfKBarKey, m_txfKBarDestination);
        const SubscribedFuture* bars = DravelFutureStomp::FindSubscription(m_txfKBarDestination);
        if (bars && !bars->kbarRows.empty())
            RefreshTxfChart();
    }
}

// Clears the ids without giving up any subscription. Until Subscribe sets them again,
// ShowIndexQuote answers false to every id.
void IndexMiniCharts::ForgetIndexIds()
{
    m_tseId.clear();
    m_otcId.clear();
}

// The future's records are held by another stream client than the indices', so its two ids can be
// forgotten apart from theirs.
void IndexMiniCharts::ForgetFutureIds()
{
    m_txfQuoteId.clear();
    m_txfKBarId.clear();
}

bool IndexMiniCharts::ShowIndexQuote(const std::string& id)
{
    // Forgotten ids are empty strings, so an empty id would match them without the first test.
    if (id.empty() || (id != m_tseId && id != m_otcId))
        return false;
    const Chart chart = id == m_tseId ? Tse : Otc;
    if (const SubscribedExponent* record = IndexRecord(IndexDestination(chart))) {
        // Read into a local and stored on success alone: a failed read leaves the last good
        // figures for ShowIndexLine.
        IndexFigures read;
        int integer = 0;
        std::string time;
        if (record->GetQuote(read.price, read.change, read.percent, integer, read.amount, time)) {
            read.read = true;
            m_indexFigures[static_cast<std::size_t>(chart)] = read;
        }
    }
    // Both run even when the record is gone; the line then shows the stored figures, now perhaps
    // in the old look. True tells the caller that the id belonged here, not that new figures were
    // read.
    ShowIndexLine(chart);
    RefreshIndexChart(chart);
    return true;
}

void IndexMiniCharts::ShowIndexLine(Chart chart)
{
    const IndexFigures& figures = m_indexFigures[static_cast<std::size_t>(chart)];
    // Nothing has been read since the start or the last ClearQuotes, so the viewer keeps its blank
    // document instead of showing zeros.
    if (!figures.read)
        return;
    const VC_HTMLViewer* viewer = Viewer(chart);
    // Whether the change is hidden and whether the look is old are worked out on each call, so
    // showing the same figures again can give a different line.
    ApplyQuote(chart, IndexQuoteDocument(viewer ? viewer->GetHint() : std::string(), figures.price, figures.change,
        figures.percent, figures.amount, IndexChangeHidden(TradingDay()), OldLook(StreamSource::Index(IndexDestination(chart)))));
}

// The indices come from stored figures but the future from its live record: if that record is
// gone, its line stays as it was.
void IndexMiniCharts::ShowQuotesAgain()
{
    ShowIndexLine(Tse);
    ShowIndexLine(Otc);
    ShowTxfQuote();
}

bool IndexMiniCharts::OldLook(const StreamSource& source) const
{
    // The screen's own view of its streams goes first; before Bind there is no screen and the
    // general look decides.
    return m_screen ? m_screen->Looks().Old(source) : streamlook::IsOld(source);
}

bool IndexMiniCharts::ShowTxfQuote()
{
    const bool old = OldLook(StreamSource::Future(m_txfQuoteDestination));
    const SubscribedFuture* record = DravelFutureStomp::FindSubscription(m_txfQuoteDestination);
    // Leaves before the viewer or scale is touched, so an empty record cannot wipe what is shown.
    if (!record || record->IsEmpty())
        return false;
    double bull = 0, bear = 0, reference = 0;
    record->GetBullBearRefPx(bull, bear, reference);
    double price = 0, value4 = 0, bid = 0, ask = 0;
    int volume = 0, totalVolume = 0;
    std::string time;
    record->GetMatch(price, volume, totalVolume, value4, time, bid, ask);
    const VC_HTMLViewer* viewer = Viewer(Txf);
    ApplyQuote(Txf, FutureQuoteDocument(viewer ? viewer->GetHint() : std::string(), price, reference,
        FutureChangeHidden(TradingDay()), totalVolume, old));
    // Bars that came before the first quote stand on its scale from now, and a new high or low
    // widens it at once; the line itself is what the bars' messages drew.
    SetTxfScale(*record);
    return true;
}

void IndexMiniCharts::ApplyQuote(Chart chart, const std::vector<std::string>& document)
{
    VC_HTMLViewer* viewer = Viewer(chart);
    if (!viewer)
        return;
    // The text must be in place before ApplyDocument, which takes it over into the viewer.
    viewer->documentText = document;
    viewer->ApplyDocument(false, 0);
}

void IndexMiniCharts::RefreshIndexChart(Chart chart)
{
    MiniChartData& data = Data(chart);
    const SubscribedExponent* record = IndexRecord(IndexDestination(chart));
    float top = kEmptyRangeTop;
    float bottom = kEmptyRangeBottom;
    if (record) {
        ParseIndexMinuteItems(record->dataRows, data.points, kHourLabelText, MinuteChartFromDay());
        double open = 0, high = 0, low = 0, previousClose = 0;
        record->GetOpenHighLowPrevClose(open, high, low, previousClose);
        // The record's high and low count when both are above zero. Otherwise the minute points
        // widen the empty range as far as they reach.
        if (high > 0 && low > 0) {
            top = static_cast<float>(high);
            bottom = static_cast<float>(low);
        } else {
            for (const MiniChartPoint& point : data.points) {
                top = std::max(top, point.value);
                bottom = std::min(bottom, point.value);
            }
        }
        // Changes top and bottom in place, so it has to come before the labels, which are built
        // from the centred range.
        CenterRangeOnReference(top, bottom, static_cast<float>(previousClose), false);
        const VC_Control* panel = ChartPanel(chart);
        BuildValueLabels(top, bottom, panel ? panel->GetHeight() : 0, data.labels);
    }
    // Without a record the range falls back to the empty one, while points and labels keep their
    // earlier content.
    data.top = top;
    data.bottom = bottom;
}

// Bars and quote come by separate streams and either may be first, so each half is refreshed from
// whatever record exists.
void IndexMiniCharts::RefreshTxfChart()
{
    MiniChartData& data = Data(Txf);
    if (const SubscribedFuture* bars = DravelFutureStomp::FindSubscription(m_txfKBarDestination))
        ParseFutureKBarRows(bars->kbarRows, data.points, MinuteChartFromDay());
    if (const SubscribedFuture* quote = DravelFutureStomp::FindSubscription(m_txfQuoteDestination); quote && !quote->IsEmpty())
        SetTxfScale(*quote);
}

void IndexMiniCharts::SetTxfScale(const SubscribedFuture& quote)
{
    MiniChartData& data = Data(Txf);
    double bull = 0, bear = 0, reference = 0, high = 0, low = 0;
    quote.GetBullBearRefPx(bull, bear, reference);
    quote.GetDayHighLow(high, low);
    float top = static_cast<float>(high);
    float bottom = static_cast<float>(low);
    // The style decides here whether equal deviations from the reference are widened too; the
    // indices pass false for this.
    CenterRangeOnReference(top, bottom, static_cast<float>(reference), m_style.widenEqualFutureRange);
    // Without a reference the range is the day's own, and nothing on it rises or falls.
    data.referenced = HasReference(reference);
    const VC_Control* panel = ChartPanel(Txf);
    BuildValueLabels(top, bottom, panel ? panel->GetHeight() : 0, data.labels);
    data.top = top;
    data.bottom = bottom;
}

// Drops the lines alone; labels, ranges and quote figures stay.
void IndexMiniCharts::ClearPoints()
{
    for (MiniChartData& chart : m_charts)
        chart.points.clear();
}

// Returns the data and viewers to their state before a quote. The stream ids are left alone, so
// taking the streams anew also needs the two Forget methods.
void IndexMiniCharts::ClearQuotes()
{
    ClearPoints();
    // Without this, ShowQuotesAgain would bring the finished session's index figures back.
    m_indexFigures = {};
    // The scales went with the finished session's figures: the grid alone until the first quote.
    for (MiniChartData& chart : m_charts) {
        chart.labels.clear();
        chart.top = kEmptyRangeTop;
        chart.bottom = kEmptyRangeBottom;
    }
    for (std::size_t i = 0; i < m_viewers.size(); ++i) {
        if (VC_HTMLViewer* viewer = m_viewers[i]) {
            viewer->documentText = m_blankDocuments[i];
            viewer->ApplyDocument(false, 0);
        }
    }
}

void IndexMiniCharts::StackBands(VC_Control& basePanel, int bottom)
{
    // Done before the checks, so the base panel is stretched even if a missing control stops the
    // stacking; the thirds below are taken from this new height.
    basePanel.SetHeight(bottom - basePanel.GetTop());
    VC_Control* tseViewer = m_viewers[Tse];
    if (!tseViewer || !m_timeLabel || !m_firstSeparator || !m_secondSeparator || !m_viewers[Otc] || !m_viewers[Txf]
        || std::find(m_panels.begin(), m_panels.end(), nullptr) != m_panels.end())
        return;
    const int captionRow = m_timeLabel->GetHeight();
    // With a base height of 600, a caption row of 20 and a viewer of 30, each chart gets 600 / 3 -
    // 20 - 30 = 150. In a very low window the result is held at 0 instead of turning negative.
    const int chartHeight = std::max(0, basePanel.GetHeight() / 3 - captionRow - tseViewer->GetHeight());
    for (VC_Control* panel : m_panels)
        panel->SetHeight(chartHeight);
    int top = basePanel.GetTop();
    // The first band has no separator above it, hence the null in its place.
    VC_Control* const separators[] = { nullptr, m_firstSeparator, m_secondSeparator };
    for (int i = Tse; i <= Txf; ++i) {
        const auto index = static_cast<std::size_t>(i);
        if (VC_Control* separator = separators[i])
            separator->SetTop(top);
        m_viewers[index]->SetTop(top);
        m_panels[index]->SetTop(top + m_viewers[index]->GetHeight());
        // The next band starts below the caption row: from a top of 100, with the sizes above, the
        // chart lies at 130 and the next band at 300.
        top = m_panels[index]->GetTop() + chartHeight + captionRow;
    }
    // The labels were spaced for the old height, and no new quote may come to rebuild them.
    SpaceValueLabels(Data(Tse).labels, m_panels[Tse]->GetHeight());
    SpaceValueLabels(Data(Otc).labels, m_panels[Tse]->GetHeight());
    SpaceValueLabels(Data(Txf).labels, m_panels[Txf]->GetHeight());
}

// Runs from the panel's paint handler and changes no chart data.
void IndexMiniCharts::Draw(Chart chart)
{
    VC_Control* panel = ChartPanel(chart);
    if (!panel || !m_screen)
        return;
    // A panel outside the main frame's content is skipped, as its chart would land where it does
    // not belong.
    if (IsOutsideMainFrameContent(*m_screen, *panel))
        return;
    MiniChartFrame geometry;
    // Taken from the panel at each paint, so a move or new height by StackBands needs no further
    // call.
    geometry.left = panel->GetLeft();
    geometry.top = panel->GetTop();
    geometry.width = panel->GetWidth();
    geometry.height = panel->GetHeight();
    geometry.spanSeconds = chart == Txf ? kFutureSpanSeconds : kIndexSpanSeconds;
    geometry.exactMiddle = m_style.exactMiddle;
    DrawMiniChart(*m_painter, Data(chart), geometry, { m_valueLabel, m_timeLabel, m_emptyLabel });
}
