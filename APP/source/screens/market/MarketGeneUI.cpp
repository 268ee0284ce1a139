/*
 * Shows daily market candles and turnover with one of three gene values, chosen by the switch
 * buttons. The data comes in a chain: surprise index, then day candles, then net profile, each
 * stage started by its countdown in Update and carried on by its reply in OnEvent. BuildSeries
 * joins the three lists by date into m_records, from which the scales, description and drawing are
 * taken. The view is a window on those records: the scroll position gives the first one,
 * m_visibleCount the width, and m_selected is a slot within the window, not a record index.
 */
#include "screens/market/MarketGeneUI.h"

#include "data/DataHubEvents.h"
#include "data/DataSetReplies.h"
#include "data/FundamentalsRecords.h"
#include "data/GameCenter.h"
#include "data/GeneRecords.h"
#include "data/KLineRecords.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/market/MarketGeneSeries.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "ui/ChartPainter.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenHubs.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMarketSymbolText = 3002;
constexpr int kRequestCount = 999;
// Counted in joined records, not calendar days, so the first 239 records of a series have no
// average.
constexpr int kBiasDays = 240;
constexpr int kSurpriseValueText = 10;
constexpr int kEvenPriceText = 110;
constexpr int kRisePriceText = 111;
constexpr int kFallPriceText = 112;
constexpr int kDayLineText = 121;
constexpr int kTurnoverText = 138;
constexpr int kBiasValueText = 8162;
constexpr int kRatioValueText = 8163;
constexpr int kModeHeadingText = 8230;
// Has to be above zero, since RunOut takes zero for a countdown that is not set; a frame of a
// millisecond or more uses it up.
constexpr float kNextFrame = 0.001f;
constexpr int kUnauthorized = 401;
// The market data's stages of the chain, as their refusals are counted.
constexpr int kKLineStage = 1;
constexpr int kNetProfileStage = 2;

// Whether the list holds rows of the symbol.
std::string PriceText(float price, float previousClose)
{
    // The comparison is with the previous close, not the day's open: 101 after a close of 100
    // takes the rise text, and an equal price the even one.
    const int text = price > previousClose ? kRisePriceText : (price < previousClose ? kFallPriceText : kEvenPriceText);
    return GetString(text, static_cast<double>(price));
}

} // namespace

MarketGeneUI::MarketGeneUI() : m_painter(&DefaultChartPainter()) { }

MarketGeneUI::~MarketGeneUI() = default;

GameCenter* MarketGeneUI::Hub() const
{
    // Asked for on each use instead of being kept, so callers have to test for null every time.
    return CurrentHub();
}

void MarketGeneUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_bgPanel = BindControl(*this, "BgPanel");
    m_chartPanel = BindControl(*this, "ChartPanel");
    m_volumePanel = BindControl(*this, "VolumePanel");
    m_xPanel = BindControl(*this, "XPanel");
    m_xLabel = BindControl(*this, "XLabel");
    m_markLabel = BindControl(*this, "MarkLabel");
    m_priceLabel = BindControl(*this, "PriceLabel");
    m_tseLabel = BindControl(*this, "TseLabel");
    m_dateLabel = BindControl(*this, "DateLabel");
    // YPanel and YLabel are looked up just to be hidden; the other controls here are kept in
    // members.
    for (VC_Control* hidden : { m_xPanel, BindControl(*this, "YPanel"), m_xLabel, BindControl(*this, "YLabel"), m_markLabel,
             m_priceLabel, m_tseLabel, m_dateLabel })
        ShowControl(hidden, false);
    for (int i = 0; i < 3; ++i) {
        // The number in the button's name is also its gene mode, as GetMode returns it.
        m_switchButtons[i] = BindControlAs<VC_Button>(*this, "SwitchButton" + std::to_string(i));
        OnControlClick(m_switchButtons[i], [this](VC_Control* button) { OnSwitchButtonClick(button); });
    }
    m_dayViewer = BindControlAs<VC_HTMLViewer>(*this, "SubDescriptionViewer0");
    m_turnoverViewer = BindControlAs<VC_HTMLViewer>(*this, "SubDescriptionViewer1");
    m_separator = BindControl(*this, "SeperatePanel");
    m_filterPanel = BindControl(*this, "FilterPanel");
    m_scrollBar = BindControlAs<VC_Scrollbar>(*this, "ScrollBar");
    if (m_chartPanel) {
        // Read, extended and set again as a whole, so that handlers already on the panel are kept.
        ControlHandlers handlers = m_chartPanel->GetHandlers();
        handlers.OnMouseMove = [this](VC_Control*, int x, int) { OnChartMouseMove(x); };
        handlers.OnDoubleClick = [this](VC_Control*, int, int x, int) { OnChartDoubleClick(x); };
        handlers.OnPaint = [this](VC_Control* panel) { DrawChart(*panel); };
        m_chartPanel->SetHandlers(handlers);
    }
    if (m_volumePanel) {
        // No mouse-move handler here: the crosshair follows the pointer over the chart alone,
        // though a double-click starts or ends it on both panels.
        ControlHandlers handlers = m_volumePanel->GetHandlers();
        handlers.OnDoubleClick = [this](VC_Control*, int, int x, int) { OnChartDoubleClick(x); };
        handlers.OnPaint = [this](VC_Control* panel) { DrawVolume(*panel); };
        m_volumePanel->SetHandlers(handlers);
    }
    // The anchor must be set in the context before the message box is created from it.
    context.anchor = GetLayout().FindObject("BgPanel");
    CMessageBoxUI::CreateFor(*this, context);
    AddWheelHandler(m_chartPanel, m_scrollBar);
    AddWheelHandler(m_volumePanel, m_scrollBar);
    m_records.clear();
}

void MarketGeneUI::OnShow(bool shown)
{
    // Hiding changes nothing; the state is started afresh when the screen is next shown.
    if (!shown)
        return;
    if (GameCenter* hub = Hub())
        hub->netProfileList.Clear();
    for (int i = 0; i < 3; ++i) {
        if (m_switchButtons[i])
            m_switchButtons[i]->SetDown(i == 0);
    }
    // Has to run before the records are cleared, because RefreshSelection returns at once on an
    // empty series.
    RefreshSelection();
    m_records.clear();
    m_crosshair = false;
    m_selected = -1;
    m_visibleCount = kShownRecords;
    m_scales.surpriseTop = 0;
    // Just the first stage is set going. A later countdown left from an earlier showing would
    // otherwise start its stage out of turn.
    m_klineCountdown = 0;
    m_netProfileCountdown = 0;
    m_surpriseCountdown = kNextFrame;
}

// Returns true once per setting: 0.001 less a frame of 0.016 is below zero and gives true, and the
// next call finds nothing set and gives false.
bool MarketGeneUI::RunOut(float& countdown, float seconds)
{
    if (countdown <= 0)
        return false;
    countdown -= seconds;
    return countdown <= 0;
}

void MarketGeneUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    GameCenter* hub = Hub();
    if (!hub)
        return;
    const std::string symbol = GetString(kMarketSymbolText);
    // A stage that finds its data held hands over to the next within this pass.
    const float now = std::max(seconds, 0.0001f);
    // The three tests stand in the order of the chain, so a stage set here is seen further down in
    // the same pass. It is set to the frame's own length, which RunOut then takes off to reach 0;
    // the small minimum keeps it set through a frame of zero length.
    if (RunOut(m_surpriseCountdown, seconds)) {
        if (hub->surpriseIndexList.Count() > 0)
            m_klineCountdown = now;
        else
            hub->RequestKestrinSurpriseIndex(true, GetClassName());
    }
    if (RunOut(m_klineCountdown, seconds)) {
        LockedRecordList<GameCenter::MarketChartData>& days = hub->marketKLineLists[0];
        // The list is shared, so it must hold rows of this symbol; rows of another one lead to a
        // request.
        if (HeldFor(days, symbol, 1)) {
            m_netProfileCountdown = now;
        } else {
            // The day list takes the one reply its key names.
            AwaitReplyFor(days, symbol);
            hub->RequestMarketDayKLine(symbol, kRequestCount, true, false, GetClassName());
        }
    }
    if (RunOut(m_netProfileCountdown, seconds)) {
        if (HeldFor(hub->netProfileList, symbol, 1))
            BuildSeries();
        else
            hub->RequestNetProfileData(symbol, kRequestCount, true, GetClassName());
    }
}

void MarketGeneUI::SurpriseRefused(int code)
{
    // The surprise index comes with the member's own token: a 401 there is the login's, told.
    if (code == kUnauthorized) {
        // No countdown is set on this path, so the index is not requested again until the screen
        // is next shown or the day is reset.
        ShowErrorCode(code);
        return;
    }
    // Asked before Arm, so that the first refusal brings the box and later ones just set the
    // countdown again.
    const bool first = m_surpriseRetry.Fresh();
    m_surpriseRetry.Arm(m_surpriseCountdown);
    if (first)
        ShowErrorCode(code);
}

void MarketGeneUI::OnEvent(const UiMessage& message, bool& handled)
{
    // While hidden, no event is acted on or passed to the base class; OnShow starts the chain
    // anew.
    if (!IsVisible())
        return;
    const int code = static_cast<int>(message.param1);
    switch (message.id) {
    case EventKestrinSurpriseIndexReady:
        if (code == 0) {
            // Success ends the run of refusals and hands over to the candles.
            m_surpriseRetry.Answered();
            m_klineCountdown = kNextFrame;
        } else {
            SurpriseRefused(code);
        }
        handled = true;
        return;
    case EventMarketKLineReady:
        // Took receives this stage's own countdown as well, while a reply it accepts starts the
        // next stage. An error is shown only when Tell allows it.
        if (m_marketDataRetry.Took(Hub(), kKLineStage, code, m_klineCountdown))
            m_netProfileCountdown = kNextFrame;
        else if (m_marketDataRetry.Tell())
            ShowErrorCode(code);
        handled = true;
        return;
    case EventNetProfileDataReady:
        // The last stage has no successor, so an accepted reply builds the series directly.
        if (m_marketDataRetry.Took(Hub(), kNetProfileStage, code, m_netProfileCountdown))
            BuildSeries();
        else if (m_marketDataRetry.Tell())
            ShowErrorCode(code);
        handled = true;
        return;
    case EventAuthTokenReady:
        // A failed token is the hub's to ask again: it raises no box. A new one starts the chain
        // again from the day candles (what the hub holds goes on at once).
        m_marketDataRetry.TokenCame(message);
        if (code == 0) {
            m_klineCountdown = kNextFrame;
            // Cleared so that the profile stage waits for the candles again.
            m_netProfileCountdown = 0;
        }
        // Leaves handled as it was, so the base class gets this event too, as it does the daily
        // reset.
        break;
    case EventDailyReset:
        m_marketDataRetry.Clear();
        // The chain goes back to its first stage; the old series stays in view until BuildSeries
        // replaces it.
        m_klineCountdown = 0;
        m_netProfileCountdown = 0;
        m_surpriseCountdown = kNextFrame;
        break;
    default:
        break;
    }
    if (!handled)
        CustomUI::OnEvent(message, handled);
}

void MarketGeneUI::OnResize(int width, int height)
{
    RelayoutFromLayout(width, height, 0, 0);
    FitBackgroundToArea(*this, m_bgPanel, width, height);
    KeepAnchorAtOrigin(*this);
    if (!m_bgPanel || !m_chartPanel || !m_volumePanel || !m_separator || !m_filterPanel || !m_turnoverViewer
        || !m_dateLabel)
        return;
    // The separator's height also serves as the gap between the parts.
    const int s = m_separator->GetHeight();
    m_filterPanel->SetTop(m_bgPanel->GetTop() + m_bgPanel->GetHeight() - m_filterPanel->GetHeight());
    if (m_scrollBar)
        m_scrollBar->SetTop(m_filterPanel->GetTop() + (m_filterPanel->GetHeight() - m_scrollBar->GetHeight()) / 2);
    // What is left for both charts. With the filter at 700, the chart top at 60, a gap of 2, a
    // date label of 20 and a viewer of 30, d is 582: 388 for the candles and 194 for the volume.
    // The volume then ends at 678, leaving one gap and the date label's height above the filter.
    const int d = std::max(0, m_filterPanel->GetTop() - m_chartPanel->GetTop() - 4 * s - m_dateLabel->GetHeight()
            - m_turnoverViewer->GetHeight());
    m_chartPanel->SetHeight(2 * d / 3);
    m_volumePanel->SetHeight(d / 3);
    // From here down each position builds on the one set before, so the order matters.
    m_separator->SetTop(m_chartPanel->GetTop() + m_chartPanel->GetHeight() + s);
    m_turnoverViewer->SetTop(m_separator->GetTop() + 2 * s);
    m_volumePanel->SetTop(m_turnoverViewer->GetTop() + m_turnoverViewer->GetHeight());
    // The bars keep filling the chart at its new width.
    if (m_visibleCount > 0)
        m_barWidth = static_cast<float>(m_chartPanel->GetWidth()) / static_cast<float>(m_visibleCount);
    SetClientSize(m_bgPanel->GetWidth(), m_bgPanel->GetHeight());
}

int MarketGeneUI::GetScrollPosition() const
{
    // The index of the first record in view; without a scroll bar the window starts at the first
    // record.
    return m_scrollBar ? std::max(0, m_scrollBar->GetPosition()) : 0;
}

int MarketGeneUI::GetMode() const
{
    // A result of 0 or more also means that the button exists, which UpdateDescription relies on.
    for (int i = 0; i < 3; ++i) {
        if (m_switchButtons[i] && m_switchButtons[i]->IsDown())
            return i;
    }
    return -1;
}

void MarketGeneUI::OnWheel(VC_Control*, int x, int, float steps)
{
    const int n = static_cast<int>(m_records.size());
    if (n == 0)
        return;
    // The number of records to the right of the window. It is kept, so zooming moves the left
    // edge: with 500 records, position 300 and 100 shown, tail is 100; ten steps leave 90 shown at
    // position 310, and record 399 is still the last in view.
    const int tail = n - GetScrollPosition() - m_visibleCount;
    int visible = static_cast<int>(static_cast<float>(m_visibleCount) - steps);
    visible = std::min(visible, n);
    // At least kFewestShown bars stay in view, or the whole series if it is shorter.
    visible = n >= kFewestShown ? std::max(visible, kFewestShown) : n;
    m_visibleCount = visible;
    if (m_chartPanel)
        m_barWidth = static_cast<float>(m_chartPanel->GetWidth()) / static_cast<float>(m_visibleCount);
    const int maximum = std::max(0, n - m_visibleCount);
    if (m_scrollBar) {
        // The maximum is set before the position, which may lie beyond the old one.
        m_scrollBar->SetMax(maximum);
        m_scrollBar->SetPageSize(std::max(1, m_visibleCount));
        m_scrollBar->SetPosition(std::clamp(n - tail - m_visibleCount, 0, maximum));
    }
    ComputeScales();
    // The bars have moved under the pointer, so an active crosshair has to pick its bar again.
    OnChartMouseMove(x);
}

void MarketGeneUI::BuildSeries()
{
    m_records.clear();
    GameCenter* hub = Hub();
    if (!hub || hub->surpriseIndexList.Count() == 0)
        return;
    LockedRecordList<GameCenter::MarketChartData>& days = hub->marketKLineLists[0];
    // Both lists are shared with screens that show other indices and stocks: rows held for another
    // symbol are not the market's.
    const std::string symbol = GetString(kMarketSymbolText);
    // Leaves the series empty rather than joining another symbol's prices with the market's
    // surprise index.
    if (!KeyIs(days, symbol) || !KeyIs(hub->netProfileList, symbol))
        return;
    std::string previousYear;
    // The count is read again for every row: a late reply may replace the list meanwhile.
    for (std::size_t i = 0; i < static_cast<std::size_t>(hub->surpriseIndexList.Count()); ++i) {
        const RefPtr<GameCenter::GeneExponentSurpriseIndex> row = hub->surpriseIndexList.At(i);
        // The list has become shorter since its count was read, so there is nothing more to take.
        if (!row)
            break;
        const RefPtr<GameCenter::MarketChartData> day = days.FindByKey(row->trading_date);
        const RefPtr<GameCenter::NetProfileData> profile = hub->netProfileList.FindByKey(row->trading_date);
        // A day absent from either list is left out, so each record has all its parts and
        // neighbours may be more than a day apart.
        if (!day || !profile)
            continue;
        MarketGeneRecord& record = m_records.emplace_back();
        record.date = row->trading_date;
        const std::string year = record.date.substr(0, 4);
        // Compared with the last record kept, so a skipped day cannot swallow the year's label.
        record.yearLabel = year != previousYear ? year : std::string();
        record.longESI = row->longESI;
        record.open = day->open;
        record.high = day->high;
        record.low = day->low;
        record.close = day->close;
        // Here value5 is taken as the day's change: a close of 100 with 3 gives a previous close
        // of 97.
        record.previousClose = day->close - day->value5;
        // An amount of 350000 becomes 3500; the multiplication is in double and narrowed to float
        // at the end.
        record.turnover = static_cast<float>(day->amount * 1000000.0 / 100000000.0);
        record.profitRatio = profile->column4 > 0 ? static_cast<float>(profile->column3 / profile->column4) : 0.0f;
        // The new record is already in the list with its close set, so the average includes the
        // day itself. An average of 0 means too few records and leaves the bias at 0; a close of
        // 110 over an average of 100 gives 10 percent.
        const float average = AverageClose(m_records, static_cast<int>(m_records.size()) - 1, kBiasDays);
        record.bias240 = average > 0 ? (record.close / average - 1) * 100 : 0;
        previousYear = year;
    }
    const int n = static_cast<int>(m_records.size());
    // A build without records left no window: the next one with records opens the shown count again.
    if (m_visibleCount <= 0)
        m_visibleCount = kShownRecords;
    m_visibleCount = std::min(m_visibleCount, n);
    // An empty series has nothing to show, and the test keeps the division from a zero count.
    m_barWidth = m_chartPanel && m_visibleCount > 0
        ? static_cast<float>(m_chartPanel->GetWidth()) / static_cast<float>(m_visibleCount)
        : 0;
    const int maximum = std::max(0, n - m_visibleCount);
    if (m_scrollBar) {
        m_scrollBar->SetMin(0);
        m_scrollBar->SetMax(maximum);
        // The thumb shows the share of the history in view.
        m_scrollBar->SetPageSize(std::max(1, m_visibleCount));
        // The end of the range brings the last records of the series into view.
        m_scrollBar->SetPosition(maximum);
    }
    // A narrower window leaves no slot for a selection past its end.
    if (m_selected >= m_visibleCount)
        m_selected = -1;
    ComputeScales();
    // Without records this returns early and leaves the viewers' text as it was.
    UpdateDescription();
}

void MarketGeneUI::ComputeScales()
{
    m_scales = ComputeGeneScales(m_records);
}

void MarketGeneUI::OnChartMouseMove(int x)
{
    if (m_crosshair)
        SelectBarAt(x);
}

void MarketGeneUI::OnChartDoubleClick(int x)
{
    // A double-click switches the crosshair: an active one is removed, and the description goes
    // back to the last record.
    if (m_crosshair) {
        m_crosshair = false;
        m_selected = -1;
        RefreshSelection();
        return;
    }
    SelectBarAt(x);
}

// The buttons act as one group: the one clicked goes down and the others come up. GetMode reads
// this state, so it must be set before the description is refreshed.
void MarketGeneUI::OnSwitchButtonClick(VC_Control* button)
{
    for (VC_Button* member : m_switchButtons) {
        if (member)
            member->SetDown(member == button);
    }
    RefreshSelection();
}

void MarketGeneUI::SelectBarAt(int x)
{
    if (m_records.empty())
        return;
    const float w = m_barWidth;
    const float chartWidth = m_chartPanel ? static_cast<float>(m_chartPanel->GetWidth()) : 0;
    const float px = static_cast<float>(x);
    const int position = GetScrollPosition();
    for (int i = 0; i < m_visibleCount; ++i) {
        // Slot i covers i * w to (i + 1) * w: with bars 8 wide, an x of 20 falls in slot 2, from
        // 16 to 24.
        const float centre = (static_cast<float>(i) + 0.5f) * w;
        const float left = centre - w / 2;
        const float right = centre + w / 2;
        if (right < 0 || left > chartWidth)
            continue;
        if (left < px && px < right) {
            m_selected = i;
            m_crosshair = true;
            break;
        }
        // Catches a pointer exactly on an edge, which the strict test above passes over: at x = 16
        // slots 1 and 2 both miss, and slot 3, whose left is 24, gives the choice to slot 2.
        if (px < left) {
            m_selected = position + i == 0 ? 0 : i - 1;
            m_crosshair = true;
            break;
        }
    }
    // Past the last bar no slot matches, and the earlier selection stays.
    RefreshSelection();
}

void MarketGeneUI::RefreshSelection()
{
    if (m_records.empty())
        return;
    // The middle of the selected slot: slot 2 with bars 8 wide gives 20. The result has meaning
    // only while a slot is selected.
    m_crosshairX = static_cast<int>((static_cast<float>(m_selected) + 0.5f) * m_barWidth);
    UpdateDescription();
}

const MarketGeneRecord* MarketGeneUI::DescribedRecord() const
{
    if (m_records.empty())
        return nullptr;
    // Slot 5 at scroll position 310 is record 315. With no selection, or one past the end, the
    // last record is described. The pointer is good until m_records next changes.
    const int index = GetScrollPosition() + m_selected;
    if (m_selected >= 0 && index < static_cast<int>(m_records.size()))
        return &m_records[static_cast<std::size_t>(index)];
    return &m_records.back();
}

float MarketGeneUI::ModeValue(const MarketGeneRecord& record, int mode) const
{
    switch (mode) {
    case 0:
        return static_cast<float>(record.longESI);
    case 1:
        return record.profitRatio;
    // Also reached with no button down; ModeAxis then gives top and bottom as 0.
    default:
        return record.bias240;
    }
}

void MarketGeneUI::ModeAxis(int mode, float& top, float& bottom) const
{
    switch (mode) {
    case 0:
        top = static_cast<float>(m_scales.surpriseTop);
        bottom = 0;
        break;
    case 1:
        top = m_scales.ratioTop;
        bottom = m_scales.ratioBottom;
        break;
    case 2:
        top = m_scales.biasTop;
        bottom = m_scales.biasBottom;
        break;
    default:
        // No mode chosen: no gene line.
        top = bottom = 0;
        break;
    }
}

void MarketGeneUI::UpdateDescription()
{
    const MarketGeneRecord* record = DescribedRecord();
    if (!record)
        return;
    std::string modePart;
    const int mode = GetMode();
    // With no mode chosen the day's prices are shown without a gene part.
    if (mode >= 0) {
        std::string value;
        if (mode == 0)
            value = GetString(kSurpriseValueText, record->longESI);
        else if (mode == 1)
            value = GetString(kRatioValueText, static_cast<double>(record->profitRatio));
        else
            value = GetString(kBiasValueText, static_cast<double>(record->bias240));
        // The caption is read without a null test because GetMode returns just the index of a
        // button that exists.
        modePart = "<font color=\"#F8C91C\">" + GetString(kModeHeadingText) + "</font> " + m_switchButtons[mode]->GetCaption()
            + ": <font color=\"#F8C91C\">" + value + "</font>";
    }
    if (m_dayViewer) {
        // All four prices are set against the previous close, so an open and a close of the same
        // day can differ in their format.
        m_dayViewer->documentText = { "<b>",
            GetString(kDayLineText, DisplayDate(record->date), PriceText(record->open, record->previousClose),
                PriceText(record->high, record->previousClose), PriceText(record->low, record->previousClose),
                PriceText(record->close, record->previousClose))
                + modePart,
            "</b>" };
        m_dayViewer->ApplyDocument(false, 0);
    }
    // Each viewer is filled on its own, so a layout that lacks one still shows the other.
    if (m_turnoverViewer) {
        m_turnoverViewer->documentText = { "<b>", GetString(kTurnoverText, static_cast<double>(record->turnover)), "</b>" };
        m_turnoverViewer->ApplyDocument(false, 0);
    }
}
