// The KAMA tab's object: binding, showing, the per-frame rebuild and subscriptions, the events of
// the page frame, the streams and the daily reset, and the layout at any size.
#include "screens/ai/AnalyseBrixKamaUI.h"

#include "Plinth/html/HtmlDocument.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/UiMessage.h"
#include "Plinth/ui/VC_BitPanel.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "Plinth/base/TextConvert.h"
#include "screens/ai/KamaPointInfo.h"
#include "shell/NumberFormat.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "shell/TradingTime.h"
#include "stream/StreamEvents.h"
#include "ui/ChartGeometry.h"
#include "ui/ChartPainter.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/StockPageHost.h"
#include "ui/TickListCells.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kNetFundsText = 69;
constexpr int kWaitingText = 87;
constexpr int kNoDataText = 88;
// These three texts take the stock symbol and give the topics that FormDestinations stores in the
// streams.
constexpr int kTitleDestinationText = 3103;
constexpr int kScoreDestinationText = 3104;
constexpr int kKamaDestinationText = 3105;

int Bottom(const VC_Control* control)
{
    return control ? control->GetTop() + control->GetHeight() : 0;
}

void SetCaption(VC_Label* label, const std::string& caption)
{
    if (label)
        label->SetCaption(caption);
}

std::string Amount(double value, bool plusSign)
{
    std::string text;
    FormatAmountWithUnit(value, text, 2, plusSign);
    return text;
}

} // namespace

// The header documents exist from here on, so BuildPointInfo and ClearPointInfo use them without a
// null test.
AnalyseBrixKamaUI::AnalyseBrixKamaUI(StockPageHost& frame)
    : pageFrame(&frame)
{
    for (auto& document : headerDocuments)
        document = std::make_unique<HtmlDocument>();
}

AnalyseBrixKamaUI::~AnalyseBrixKamaUI() = default;

ChartPainter& AnalyseBrixKamaUI::Painter() const
{
    return m_painter ? *m_painter : DefaultChartPainter();
}

void AnalyseBrixKamaUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    BindControls();
}

// Looks up the controls by name and hangs the handlers on them. The helper hidden binds a control
// and hides it in one step. A control of another class than expected leaves its pointer null after
// the dynamic_cast, which is why the methods below test a pointer before using it.
void AnalyseBrixKamaUI::BindControls()
{
    const auto hidden = [this](const std::string& name) {
        VC_Control* control = BindControl(*this, name);
        ShowControl(control, false);
        return control;
    };
    bgPanel = BindControl(*this, "BgPanel");
    kamaPanel = BindControl(*this, "KamaPanel");
    InstallHandlers(kamaPanel, [this](ControlHandlers& h) { h.OnPaint = [this](VC_Control* p) { DrawScoreCells(p); }; });
    scorePanel = dynamic_cast<VC_BitPanel*>(hidden("ScorePanel"));
    starPanel = dynamic_cast<VC_BitPanel*>(hidden("StarPanel"));
    kamaLabel = BindControlAs<VC_Label>(*this, "KamaLabel");
    donusPanel = BindControl(*this, "DonusPanel");
    InstallHandlers(donusPanel, [this](ControlHandlers& h) { h.OnPaint = [this](VC_Control* p) { DrawGauge(p); }; });
    bullPanel = dynamic_cast<VC_BitPanel*>(hidden("BullPanel"));
    bearPanel = dynamic_cast<VC_BitPanel*>(hidden("BearPanel"));
    bullLabel = BindControlAs<VC_Label>(*this, "BullLabel");
    bearLabel = BindControlAs<VC_Label>(*this, "BearLabel");
    netFundsLabel = BindControlAs<VC_Label>(*this, "NetFundsLabel");
    xPanel = hidden("XPanel");
    yPanel = hidden("YPanel");
    hidden("MainLabel");
    // The small chart and the big panel share the pointer handlers, while each gets its own paint
    // handler in a separate call.
    const auto chartHandlers = [this](ControlHandlers& h) {
        h.OnMouseMove = [this](VC_Control* p, int x, int y) { OnChartMouseMove(p, x, y); };
        h.OnDoubleClick = [this](VC_Control* p, int, int x, int y) { OnChartDoubleClick(p, x, y); };
    };
    realTimePanel = BindControl(*this, "RealTimePanel");
    InstallHandlers(realTimePanel, chartHandlers);
    InstallHandlers(realTimePanel, [this](ControlHandlers& h) { h.OnPaint = [this](VC_Control* p) { DrawCandleChart(p); }; });
    for (const char* name : { "ShinePanel", "ShineCenterPanel", "DotPanel", "DotPanel2", "MarkLabel" })
        hidden(name);
    numLabel = dynamic_cast<VC_Label*>(hidden("NumLabel"));
    dateLabel = dynamic_cast<VC_Label*>(hidden("DateLabel"));
    xLabel = dynamic_cast<VC_Label*>(hidden("XLabel"));
    yLabel = dynamic_cast<VC_Label*>(hidden("YLabel"));
    description = BindControlAs<VC_HTMLViewer>(*this, "Description");
    fivePricePanel = BindControl(*this, "FivePricePanel");
    InstallHandlers(fivePricePanel, [this](ControlHandlers& h) {
        h.OnMouseDown = [](VC_Control*, int, int, int) { };
        h.OnPaint = [this](VC_Control* p) { DrawFivePriceBook(p); };
    });
    bookStamps.Bind(*this);
    bookStamps.panel = fivePricePanel;
    // The layout counts these labels from 1 and the array from 0: noDataLabels[1] is NoDataLabel2.
    // That one is lent to the order book, so code that reports on the minute bars sets only 0 and
    // 2.
    for (std::size_t i = 0; i < noDataLabels.size(); ++i)
        noDataLabels[i] = dynamic_cast<VC_Label*>(hidden("NoDataLabel" + std::to_string(i + 1)));
    bookStamps.noDataLabel = noDataLabels[1];
    lockButton = hidden("LockButton");
    // Frees the pinned cursor. The point information is not renewed here; it changes with the next
    // call of BuildPointInfo.
    OnControlClick(lockButton, [this](VC_Control*) {
        series.cursorLocked = false;
        ShowControl(lockButton, false);
    });
    bigBasePanel = BindControl(*this, "BigBasePanel");
    bigPanel = BindControl(*this, "BigPanel");
    InstallHandlers(bigPanel, chartHandlers);
    InstallHandlers(bigPanel, [this](ControlHandlers& h) { h.OnPaint = [this](VC_Control* p) { DrawBigPanel(p); }; });
    largeNameLabel = dynamic_cast<VC_HTMLViewer*>(hidden("LargeNameLabel"));
    detailBasePanel = BindControl(*this, "DetailBasePanel");
    detailListBox = BindControlAs<VC_Listbox>(*this, "DetailListBox");
    if (detailListBox) {
        InstallHandlers(detailListBox, [this](ControlHandlers& h) {
            h.OnDrawItem = [this](VC_Control* list, int cell, const Rect& rect) { DrawTickCell(list, cell, rect); };
        });
        BindTickListJumps(*detailListBox, *this, [this] { JumpTickList(detailListBox, true); },
            [this] { JumpTickList(detailListBox, false); });
    }
    scrollBar = BindControlAs<VC_Scrollbar>(*this, "ScrollBar");
    InstallHandlers(scrollBar, [this](ControlHandlers& h) { h.OnChange = [this](VC_Control*) { OnScrollBarChange(); }; });
    if (detailListBox)
        AddWheelScroll(detailListBox, detailListBox);
    if (realTimePanel && scrollBar)
        AddWheelHandler(realTimePanel, scrollBar);
    if (bigPanel && scrollBar)
        AddWheelHandler(bigPanel, scrollBar);
}

void AnalyseBrixKamaUI::OnClose()
{
    // The viewer lends itself to the headers' documents; it must not keep one that goes.
    if (largeNameLabel) {
        for (auto& document : headerDocuments) {
            if (largeNameLabel->GetDocument() == document.get())
                largeNameLabel->SetDocument(nullptr, true);
        }
    }
    CustomUI::OnClose();
}

// Replaces the three streams whole, so their ids and bodies are emptied along with the new
// destinations. An empty id makes SubscribeStreams read the topic's message again, even when the
// pool still carries it under the same id. A caller that wants to keep the KAMA body has to take
// it out before this call.
void AnalyseBrixKamaUI::FormDestinations()
{
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    kamaStream = { GetString(kKamaDestinationText, symbol), {}, {} };
    titleStream = { GetString(kTitleDestinationText, symbol), {}, {} };
    scoreStream = { GetString(kScoreDestinationText, symbol), {}, {} };
    kamaBodySymbol = symbol;
}

void AnalyseBrixKamaUI::SetStatusCaptions(int text)
{
    const std::string caption = GetString(text);
    for (VC_Label* label : noDataLabels)
        SetCaption(label, caption);
}

// Brings the tab to the frame's current stock each time it is shown, because OnEvent ignores
// events while it is hidden. The points and the tick list are only marked as pending here; the
// next Update builds them.
void AnalyseBrixKamaUI::OnShow(bool shown)
{
    CustomUI::OnShow(shown);
    if (!shown)
        return;
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    Subscriptions().ChangeSymbol(symbol);
    noData = false;
    series.Clear();
    series.ResetView();
    bookKey.clear();
    book.Clear();
    rebuildPending = true;
    tickListPending = true;
    // The KAMA body stays for the stock it came with, so that its values show at once; a body of
    // another stock (the frame moved on while the tab was hidden) or of the day before (the daily
    // reset came while it was hidden) is never applied to this one, nor its title shown.
    const bool keep = kamaBodySymbol == symbol && !bodiesTaken.ResetSince();
    // Moved out before FormDestinations, which empties the stream and sets kamaBodySymbol to the
    // new stock. It goes back in afterwards with an empty id, so it serves the first rebuild until
    // the topic's own message replaces it.
    std::string keptBody = keep ? kamaStream.body : std::string();
    if (!keep)
        SetCaption(kamaLabel, {});
    bodiesTaken.Take();
    // The point information is built again from this stock's points on the next update.
    ClearPointInfo();
    FormDestinations();
    kamaStream.body = std::move(keptBody);
    scoreCells.fill(0);
    starCells.fill(0);
    SetStatusCaptions(kWaitingText);
    // The pending rebuild stays set in this case too, and RebuildPoints then decides noData anew
    // by whether there are points.
    if (symbol.empty() || pageFrame->quoteInvalid) {
        SetStatusCaptions(kNoDataText);
        noData = true;
    }
}

float AnalyseBrixKamaUI::ChartWidth() const
{
    return realTimePanel ? static_cast<float>(realTimePanel->GetWidth()) : 0;
}

float AnalyseBrixKamaUI::ChartHeight() const
{
    return realTimePanel ? static_cast<float>(realTimePanel->GetHeight()) : 0;
}

// Copies the view of the series into the scroll bar; OnScrollBarChange goes the other way. The
// page size is kept at 1 or more even when no point is visible.
void AnalyseBrixKamaUI::SyncScrollBar()
{
    if (!scrollBar)
        return;
    scrollBar->SetMin(0);
    scrollBar->SetMax(series.maximum);
    scrollBar->SetPageSize(std::max(1, series.visibleCount));
    scrollBar->SetPosition(series.position);
}

// Makes the points from the frame's minute bars together with the KAMA body held at this moment,
// which may be empty. Values that arrive later are put into the existing points by ApplyKamaBody
// without another rebuild.
void AnalyseBrixKamaUI::RebuildPoints()
{
    noData = false;
    series.Rebuild(pageFrame->minuteBars, kamaStream.body, ChartWidth(), ChartHeight());
    if (series.Empty())
        noData = true;
    SyncScrollBar();
    std::printf("AnalyseBrixKamaUI: %s with %zu points\n", pageFrame->GetCurrentSymbol().c_str(), series.Points().size());
}

// The order of the steps matters. The rebuild comes first, since the streams are taken only once
// there are points, and its RefreshQuote marks the tick list, which is then filled in the same
// frame. The point information asked for by the series comes last, so it reads the new points.
void AnalyseBrixKamaUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (rebuildPending) {
        RebuildPoints();
        RefreshQuote();
        ShowLatestPointInfo();
        rebuildPending = false;
    }
    if (!pageFrame->GetCurrentSymbol().empty()) {
        // The KAMA body is written into existing points, so without points there is nothing to
        // take it for.
        if (!series.Empty())
            SubscribeStreams();
        if (tickListPending) {
            tickListPending = false;
            FillTickList();
        }
    }
    // The series leaves the index of the point to describe here, with -1 for none. Several
    // requests within one frame end in a single build, for the last of them.
    if (series.pendingInfoPoint != -1) {
        BuildPointInfo(series.pendingInfoPoint);
        series.pendingInfoPoint = -1;
    }
}

// Runs on every update once there are points, so it has to be cheap to repeat: the book is taken
// only while its key is empty, and a body is read only when the id of its stream changes. Clearing
// a key or an id elsewhere is therefore enough to have that stream taken again.
void AnalyseBrixKamaUI::SubscribeStreams()
{
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    if (bookKey.empty()) {
        // A book the pool already carries is read at once, a new one when its first message comes.
        bookKey = Subscriptions().BestFive(symbol);
        RefreshBook();
    }
    // Returns true once per new id. If the stream has no id and the pool names sub-7, the id is
    // stored and the body applied; on the next frame the id is equal and nothing happens. Later
    // messages under sub-7 come through OnEvent.
    const auto take = [&](Stream& stream) {
        Subscriptions().LatestMessage(stream.destination, symbol);
        std::string id = Subscriptions().LatestMessageId(stream.destination);
        // While the pool has no id for the topic, the question is simply asked again on the next
        // update.
        if (id.empty() || id == stream.id)
            return false;
        stream.id = std::move(id);
        return true;
    };
    if (take(kamaStream))
        ApplyKamaBody();
    if (take(titleStream))
        ApplyTitle();
    if (take(scoreStream))
        ApplyScoreBody();
}

void AnalyseBrixKamaUI::ApplyTitle()
{
    titleStream.body = heldBodies.Read(titleStream.destination);
    SetCaption(kamaLabel, titleStream.body);
}

// The body is expected to begin with the score as an integer; value starts at 0 for a body that
// gives none.
void AnalyseBrixKamaUI::ApplyScoreBody()
{
    scoreStream.body = heldBodies.Read(scoreStream.destination);
    int value = 0;
    ExtractInt(scoreStream.body, value);
    SetScore(value);
}

void AnalyseBrixKamaUI::ApplyKamaBody()
{
    kamaStream.body = heldBodies.Read(kamaStream.destination);
    // Records whose values these are, so that OnShow can tell whether the body still fits the
    // stock.
    kamaBodySymbol = pageFrame->GetCurrentSymbol();
    series.ApplyKamaBody(kamaStream.body);
    // The scales follow the values just written, so they have to be computed after them.
    series.RecomputeScales(ChartHeight());
    const auto valued = std::count_if(series.Points().begin(), series.Points().end(), [](const KamaPoint& p) { return !p.kamaText.empty(); });
    std::printf("AnalyseBrixKamaUI: %s kama for %td minutes\n", kamaBodySymbol.c_str(), valued);
    // A pinned cursor keeps the point the user chose; otherwise the text moves to the latest point
    // with its new values.
    if (!series.cursorLocked)
        ShowLatestPointInfo();
}

void AnalyseBrixKamaUI::SetScore(int value)
{
    KamaSeries::ScoreCells(value, scoreCells, starCells);
}

// Copies the frame's prices, captions and ring into the tab and fits the view again. It does not
// add points; for new minute bars RebuildPoints has to run first, as Update does it.
void AnalyseBrixKamaUI::RefreshQuote()
{
    const StockPageHost& frame = *pageFrame;
    refPrice = frame.refPrice;
    midLinePrice = frame.matchValue;
    dayHigh = frame.dayHigh;
    dayLow = frame.dayLow;
    lastPrice = frame.lastPrice;
    SetCaption(bullLabel, Amount(frame.buyAmount, false));
    SetCaption(bearLabel, Amount(frame.sellAmount, false));
    SetCaption(netFundsLabel, GetString(kNetFundsText) + Amount(frame.buyAmount - frame.sellAmount, true));
    // One angle cuts the ring into two fans that together fill it: at 90 degrees buyFan covers 0
    // to 90 and sellFan 90 to 360.
    const int degrees = KamaSeries::RingDegrees(frame.sellPercent);
    BuildRadialWipeFan(0, static_cast<float>(degrees), buyFan);
    BuildRadialWipeFan(static_cast<float>(degrees), 360, sellFan);
    if (!series.Empty()) {
        series.FitView(ChartWidth());
        series.RecomputeScales(ChartHeight());
        SyncScrollBar();
        // The view and the scales may have moved under a pinned cursor, so its last pointer
        // position is played again to match the new geometry.
        if (series.cursorLocked)
            series.PointerMoved(series.cursorX, series.cursorY, ChartHeight());
    } else {
        // Without points the series is rebuilt from empty input, so that no view or scale of
        // earlier points stays behind.
        noData = true;
        series.Rebuild({}, {}, ChartWidth(), ChartHeight());
    }
    // Only marked, so that several quote events within one frame fill the tick list once.
    tickListPending = true;
}

// From the first read of the book on, its label no longer says that data is awaited but that there
// is none, whether or not this read brought prices.
void AnalyseBrixKamaUI::RefreshBook()
{
    book.Refresh(pageFrame->GetCurrentSymbol(), false);
    SetCaption(noDataLabels[1], GetString(kNoDataText));
}

// The frame's realtime items are consumed before the null test, so this happens even without a
// list box. The global qualifier on the filler is needed because this method hides the free
// function of the same name.
void AnalyseBrixKamaUI::FillTickList()
{
    pageFrame->ConsumeRealtimeItems();
    if (!detailListBox)
        return;
    const StockPageHost& frame = *pageFrame;
    const TickCellRules rules { .reference = frame.refPrice, .limitUp = frame.limitUpPrice, .limitDown = frame.limitDownPrice };
    ::FillTickList(*detailListBox, frame.GetCurrentSymbol(), rules, tickCells, true);
}

// Empties the list by running the same filler with an empty symbol and default rules, after
// dropping the cached cells.
void AnalyseBrixKamaUI::ClearTickList()
{
    tickCells.Clear();
    if (detailListBox)
        ::FillTickList(*detailListBox, {}, TickCellRules {}, tickCells, true);
}

// The latest point is the last one: with 271 points, index 270. A pinned cursor keeps its own
// point.
void AnalyseBrixKamaUI::ShowLatestPointInfo()
{
    if (series.cursorLocked || series.Empty())
        return;
    BuildPointInfo(static_cast<int>(series.Points().size()) - 1);
}

void AnalyseBrixKamaUI::BuildPointInfo(int index)
{
    const auto& points = series.Points();
    // An index can be older than the points, for instance when a request waited while they were
    // rebuilt, so one outside the range is dropped.
    if (index < 0 || index >= static_cast<int>(points.size()))
        return;
    const KamaPoint& p = points[static_cast<std::size_t>(index)];
    // The first point has no predecessor, and InfoLines is then given null.
    const KamaPoint* previous = index > 0 ? &points[static_cast<std::size_t>(index - 1)] : nullptr;
    if (description) {
        description->documentText = kamainfo::InfoLines(p, previous);
        description->ApplyDocument(false, 0);
    }
    if (!largeNameLabel)
        return;
    // One viewer lays out all the headers in turn: each document is put into it, given its line
    // and applied, and at the end the viewer gets back the document it had. lines must hold an
    // entry for every header document.
    HtmlDocument* saved = largeNameLabel->GetDocument();
    const auto lines = kamainfo::BandHeaderLines(p);
    for (std::size_t k = 0; k < headerDocuments.size(); ++k) {
        largeNameLabel->SetDocument(headerDocuments[k].get(), true);
        largeNameLabel->documentText = lines[k];
        largeNameLabel->ApplyDocument(false, 0);
    }
    largeNameLabel->SetDocument(saved, true);
}

void AnalyseBrixKamaUI::ClearPointInfo()
{
    // The minute of a stock or a day that is gone is not shown over the points that replace it.
    if (description) {
        description->documentText.clear();
        description->ApplyDocument(false, 0);
    }
    for (auto& document : headerDocuments)
        document->ClearLines();
}

void AnalyseBrixKamaUI::OnChartMouseMove(VC_Control*, int x, int y)
{
    series.PointerMoved(x, y, ChartHeight());
}

// When the double click leaves the cursor free, the information goes back to the latest point.
void AnalyseBrixKamaUI::OnChartDoubleClick(VC_Control*, int x, int y)
{
    series.DoubleClick(x, y, ChartHeight());
    if (!series.cursorLocked)
        ShowLatestPointInfo();
}

// After the wheel another point may lie under a pointer that has not moved, so the move is played
// again at the same place once the view and the scroll bar are set.
void AnalyseBrixKamaUI::OnWheel(VC_Control* region, int x, int y, float steps)
{
    if (series.Empty())
        return;
    series.Wheel(steps, ChartWidth(), ChartHeight());
    SyncScrollBar();
    OnChartMouseMove(region, x, y);
}

void AnalyseBrixKamaUI::OnScrollBarChange()
{
    if (!scrollBar)
        return;
    series.ScrollTo(scrollBar->GetPosition(), ChartHeight());
}

// A hidden tab drops every event and makes up for it in OnShow. A case does not set handled, so
// the event still goes on to the base class unless it came in as handled.
void AnalyseBrixKamaUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    switch (message.id) {
    // Clears everything that belongs to the former stock, the ids and bodies of the streams
    // included. The points are not rebuilt here: that waits for EventMinuteBarsRebuilt, which
    // reports when there are bars to build from.
    case EventStockOpened:
        Subscriptions().ChangeSymbol(symbol);
        FormDestinations();
        BuildRadialWipeFan(0, static_cast<float>(KamaSeries::RingDegrees(pageFrame->sellPercent)), buyFan);
        BuildRadialWipeFan(static_cast<float>(KamaSeries::RingDegrees(pageFrame->sellPercent)), 360, sellFan);
        SetCaption(kamaLabel, {});
        scoreCells.fill(0);
        starCells.fill(0);
        bookKey.clear();
        book.Clear();
        series.Clear();
        series.userScrolled = false;
        ClearTickList();
        ClearPointInfo();
        SetStatusCaptions(kWaitingText);
        if (symbol.empty()) {
            SetStatusCaptions(kNoDataText);
            noData = true;
        }
        break;
    case EventQuoteRefreshed:
    case EventTicksLoaded:
        RefreshQuote();
        break;
    case EventMinuteBarsRebuilt:
        // A count below 1 means that there are no bars. The middle label is left alone, since it
        // belongs to the order book.
        if (message.param2 < 1) {
            SetCaption(noDataLabels[2], GetString(kNoDataText));
            SetCaption(noDataLabels[0], GetString(kNoDataText));
        } else {
            rebuildPending = true;
        }
        break;
    case EventQuoteInvalid:
        SetStatusCaptions(kNoDataText);
        break;
    case EventLatestMessageReady: {
        // The event carries only the number of the subscription: 7 stands for sub-7. An id that
        // matches none of the three streams belongs to another user of the pool and is ignored.
        const std::string id = "sub-" + std::to_string(message.param1);
        if (!titleStream.id.empty() && id == titleStream.id)
            ApplyTitle();
        else if (!scoreStream.id.empty() && id == scoreStream.id)
            ApplyScoreBody();
        else if (!kamaStream.id.empty() && id == kamaStream.id)
            ApplyKamaBody();
        break;
    }
    case EventLatestMessageStreamError:
        // With the ids gone, the next update takes all three topics again and applies their bodies
        // even under an unchanged id. What is on screen stays until then.
        kamaStream.id.clear();
        titleStream.id.clear();
        scoreStream.id.clear();
        break;
    case EventBestFiveReady:
        // Every holder of the stream hears the notice: it is passed on.
        if (!bookKey.empty() && message.text == bookKey)
            RefreshBook();
        break;
    case EventBestFiveStreamError:
        // The empty key makes the next SubscribeStreams take the book again; the prices already
        // held are not cleared here.
        bookKey.clear();
        break;
    case EventDailyReset:
        // The day before's title, score and KAMA values are not today's: the tab shows what one
        // opened now shows until the topics speak again.
        FormDestinations();
        // Marks the reset as dealt with, so that a later OnShow does not throw away a body that
        // arrived after it.
        bodiesTaken.Take();
        SetCaption(kamaLabel, {});
        scoreCells.fill(0);
        starCells.fill(0);
        bookKey.clear();
        book.Clear();
        series.Clear();
        ClearTickList();
        ClearPointInfo();
        // The ring, the day's candle and the buy and sell amounts are taken again from the frame's
        // quote, which the reset emptied, on the next frame, as a tab shown now takes them. With no
        // stock open nothing is on its way: the tab says so, as one shown then does.
        SetStatusCaptions(IsTaiwanTime0830To0859() || symbol.empty() ? kNoDataText : kWaitingText);
        if (symbol.empty())
            noData = true;
        else
            rebuildPending = true;
        break;
    default:
        break;
    }
    if (!handled)
        CustomUI::OnEvent(message, handled);
}

// Lays the tab out from the design sizes and then stretches the panels down to the real bottom.
// Without BgPanel, its design width or a positive size it leaves the work to the base class. When
// the information is built again at the end, a pinned cursor counts from the first visible point:
// position 100 and cursorIndex 12 give point 112.
void AnalyseBrixKamaUI::OnResize(int width, int height)
{
    int designWidth = DesignInt("BgPanel", "Width");
    if (!bgPanel || designWidth <= 0 || width <= 0 || height <= 0) {
        CustomUI::OnResize(width, height);
        return;
    }
    // This sets the controls from the layout, so the exact sizes and stretched heights below have
    // to come after it.
    RelayoutFromLayout(width, height, designWidth, DesignInt("BgPanel", "Height"));
    bgPanel->SetWidth(width);
    bgPanel->SetHeight(height);
    KeepAnchorAtOrigin(*this);
    // The scroll bar is placed first because the big panel ends at its top: with the bottom at 800
    // and a bar 16 high, the bar starts at 784, and a panel whose top is 40 becomes 744 high.
    const int bottom = Bottom(bgPanel);
    if (scrollBar)
        scrollBar->SetTop(bottom - scrollBar->GetHeight());
    for (VC_Control* control : { bigBasePanel, detailBasePanel, static_cast<VC_Control*>(detailListBox) }) {
        if (control)
            control->SetHeight(bottom - control->GetTop());
    }
    if (detailListBox)
        SizeTickListColumns(*detailListBox);
    if (bigPanel && scrollBar)
        bigPanel->SetHeight(scrollBar->GetTop() - bigPanel->GetTop());
    // The new width changes how many points fit, the scales depend on the visible points and the
    // height, and the scroll bar shows the result, hence this order.
    if (!series.Empty()) {
        series.FitView(ChartWidth());
        series.RecomputeScales(ChartHeight());
        SyncScrollBar();
    }
    // The viewers laid their lines out at the old size.
    if (!series.Empty())
        BuildPointInfo(series.cursorLocked ? series.position + series.cursorIndex : static_cast<int>(series.Points().size()) - 1);
    // Read back from the panel, so the client area follows the size it really has.
    SetClientSize(bgPanel->GetWidth(), bgPanel->GetHeight());
}
