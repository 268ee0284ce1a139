// The KN valuation-band tab: binding, the request chain, the replies and the page frame's notices,
// the rows from the data hub, the span and average buttons, the information buttons and the layout.
#include "screens/kestrin/AnalyseKNFluidUI.h"

#include "data/DataHubEvents.h"
#include "data/DataSetReplies.h"
#include "data/FundamentalsRecords.h"
#include "data/GameCenter.h"
#include "data/KLineRecords.h"
#include "Plinth/base/TextConvert.h"
#include "Plinth/html/HtmlDocument.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/ControlHandlers.h"
#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UIManager.h"
#include "Plinth/ui/UiMessage.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/chips/ChipsTabSupport.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/finance/FluidButtons.h"
#include "shell/ColorText.h"
#include "shell/Countdown.h"
#include "shell/Configuration.h"
#include "shell/ExternalLinks.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "shell/TextSplitter.h"
#include "ui/ControlGeometry.h"
#include "ui/DrawPrimitives.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"
#include "ui/StockPageHost.h"

#include <algorithm>
#include <cstdio>

namespace {

// Record counts passed with the requests: 99 goes with the dividends and the performance
// summaries, 999 with the other lists.
constexpr int kKnFluidRequestCount = 999;
constexpr int kKnDividendRequestCount = 99;
// In the order of the filter buttons, whose index picks the entry: the second button, index 1,
// means 120 days.
constexpr int kKnWindows[3] = { 60, 120, 240 };
constexpr std::size_t kKnBandColourCount = 6;
// The band colours when the string table gives fewer than six.
constexpr ColorF kKnBuiltInBandColours[kKnBandColourCount] = {
    { 0x1d / 255.0f, 0x5a / 255.0f, 0x40 / 255.0f, 1 }, { 0x24 / 255.0f, 0x50 / 255.0f, 0x6e / 255.0f, 1 },
    { 0x6a / 255.0f, 0x55 / 255.0f, 0x24 / 255.0f, 1 }, { 0x6e / 255.0f, 0x2e / 255.0f, 0x2e / 255.0f, 1 },
    { 0xe8 / 255.0f, 0x4a / 255.0f, 0x4a / 255.0f, 1 }, { 0xe6 / 255.0f, 0xe8 / 255.0f, 0xee / 255.0f, 1 },
};

// The request chain's steps.
enum Step { DayCandles, Dividends, Performance, Summary, Revenue, Basic, NetProfile };

// Chooses the branch of the request chain by the first character alone: "0050" goes to the
// net-profile data, "1234" and an empty symbol to the statements.
bool IsKnFund(const std::string& symbol)
{
    return !symbol.empty() && symbol[0] == '0';
}

} // namespace

// Both documents exist from construction on and belong to the set, so they are freed with it.
KNFluidBandSet::KNFluidBandSet()
    : leftDocument(std::make_unique<HtmlDocument>())
    , rightDocument(std::make_unique<HtmlDocument>())
{
}

// Defined here rather than in the header, which only forward-declares HtmlDocument: unique_ptr
// needs the complete type to delete it.
KNFluidBandSet::~KNFluidBandSet() = default;

// The frame is borrowed, not owned, and is used without a null test throughout, so it must outlive
// the tab.
AnalyseKNFluidUI::AnalyseKNFluidUI(StockPageHost& frame)
    : pageFrame(&frame)
{
}

AnalyseKNFluidUI::~AnalyseKNFluidUI() = default;

// Looked up on every call instead of being kept in a member. It may be null, which is why callers
// test it before use.
GameCenter* AnalyseKNFluidUI::Hub() const
{
    return CurrentHub();
}

// Binds the controls by their layout names and wires their handlers. No data is requested here;
// loading starts from the first Update after OnShow.
void AnalyseKNFluidUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    bgPanel = BindControl(*this, "BgPanel");
    fluidListPanel = BindControl(*this, "FluidListPanel");
    scrollBar = BindControlAs<VC_Scrollbar>(*this, "ScrollBar");
    fluidPanel = BindControl(*this, "FluidPanel");
    titleLabel = BindControlAs<VC_Label>(*this, "TitleLabel");
    currentLabel = BindControlAs<VC_Label>(*this, "CurrentLabel");
    priceLabel = BindControlAs<VC_Label>(*this, "PriceLabel");
    numLabel = BindControlAs<VC_Label>(*this, "NumLabel");
    dateLabel = BindControlAs<VC_Label>(*this, "DateLabel");
    xPanel = BindControl(*this, "XPanel");
    xLabel = BindControlAs<VC_Label>(*this, "XLabel");
    yPanel = BindControl(*this, "YPanel");
    yLabel = BindControlAs<VC_Label>(*this, "YLabel");
    lViewer = BindControlAs<VC_HTMLViewer>(*this, "LHTMLViewer");
    rViewer = BindControlAs<VC_HTMLViewer>(*this, "RHTMLViewer");
    noDataLabel = BindControlAs<VC_Label>(*this, "NoDataLabel");
    for (std::size_t i = 0; i < 4; ++i)
        valueButtons[i] = BindControlAs<VC_Button>(*this, "ValueButton" + std::to_string(i));
    for (std::size_t i = 0; i < 3; ++i) {
        dateButtons[i] = BindControlAs<VC_Button>(*this, "DateButton" + std::to_string(i));
        filterButtons[i] = BindControlAs<VC_Button>(*this, "FilterButton" + std::to_string(i));
        OnControlClick(dateButtons[i], [this](VC_Control* b) { OnDateButton(b); });
        OnControlClick(filterButtons[i], [this](VC_Control* b) { OnFilterButton(b); });
    }
    infoButton = BindControlAs<VC_Button>(*this, "InfoButton");
    infoButton2 = BindControlAs<VC_Button>(*this, "InfoButton2");
    OnControlClick(infoButton, [this](VC_Control* b) { OnInfoButton(b); });
    OnControlClick(infoButton2, [this](VC_Control* b) { OnInfoButton2(b); });
    earningEdit = BindControl(*this, "EarningEdit");
    InstallHandlers(earningEdit, [this](ControlHandlers& h) { h.OnChange = [this](VC_Control* e) { OnGrowthEdit(e); }; });
    epsTitleLabel = BindControlAs<VC_Label>(*this, "EPSTitleLabel");
    peTitleLabel = BindControlAs<VC_Label>(*this, "PETitleLabel");
    pegTitleLabel = BindControlAs<VC_Label>(*this, "PEGTitleLabel");
    epsLabel = BindControlAs<VC_Label>(*this, "EPSLabel");
    peLabel = BindControlAs<VC_Label>(*this, "PELabel");
    pegLabel = BindControlAs<VC_Label>(*this, "PEGLabel");
    funcNumLabel = BindControlAs<VC_Label>(*this, "FuncNumLabel");
    funcViewer = BindControlAs<VC_HTMLViewer>(*this, "FuncViewer");
    for (std::size_t i = 0; i < 4; ++i) {
        funcButtons[i] = BindControlAs<VC_Button>(*this, "FuncButton" + std::to_string(i));
        funcLabels[i] = BindControlAs<VC_Label>(*this, "FuncLabel" + std::to_string(i));
        funcSLabels[i] = BindControlAs<VC_Label>(*this, "FuncSLabel" + std::to_string(i));
        OnControlClick(funcButtons[i], [this](VC_Control* b) { ShowEstimate(b); });
        // Starts from the button's own font and lets the layout's DownFont overwrite it, so a
        // button without a layout object keeps its normal text colour when pressed.
        TextStyle down;
        if (funcButtons[i])
            down = funcButtons[i]->GetFont();
        if (LayoutObject* object = GetLayout().FindObject("FuncButton" + std::to_string(i)))
            object->Read("DownFont", down);
        funcDownColours[i] = down.textColor;
    }
    for (std::size_t i = 0; i < 5; ++i)
        pegLabels[i] = BindControlAs<VC_Label>(*this, "PegLabel" + std::to_string(i));
    InstallHandlers(fluidListPanel, [this](ControlHandlers& h) {
        h.OnPaint = [this](VC_Control* p) { DrawBandList(p); };
        h.OnDoubleClick = [this](VC_Control* p, int, int x, int y) { OnListDoubleClick(p, x, y); };
        h.OnMouseMove = [this](VC_Control* p, int x, int y) { OnListMouseMove(p, x, y); };
    });
    // These controls describe a single chart and stay hidden as patterns. Their positions and
    // sizes are still read, for instance for the block height and the column width, so they must
    // remain in the layout.
    for (VC_Control* stamp : std::initializer_list<VC_Control*> { fluidPanel, titleLabel, currentLabel, priceLabel, numLabel,
             dateLabel, xPanel, xLabel, lViewer, rViewer, valueButtons[0], valueButtons[1], valueButtons[2], valueButtons[3], yPanel,
             yLabel, noDataLabel })
        ShowControl(stamp, false);
    context.anchor = GetLayout().FindObject("BgPanel");
    CMessageBoxUI::CreateFor(*this, context);
    AddWheelScroll(fluidListPanel, scrollBar);
    bandColours.clear();
    const TextSplitter colours(GetString(2387), ',');
    for (const std::string& piece : colours.Pieces())
        bandColours.push_back(ParseColorText(piece));
    // All or nothing: a string with five colours is dropped whole for the six built-in ones, never
    // topped up. More than six are kept as they come.
    if (bandColours.size() < kKnBandColourCount)
        bandColours.assign(std::begin(kKnBuiltInBandColours), std::end(kKnBuiltInBandColours));
}

void AnalyseKNFluidUI::OnClose()
{
    ClearBandSets();
    CustomUI::OnClose();
}

void AnalyseKNFluidUI::ShowNoData(int text)
{
    if (noDataLabel)
        noDataLabel->SetCaption(GetString(text));
}

// Showing only resets the state and leaves a mark; the next Update presses the buttons and starts
// the chain. Hiding does nothing beyond the base class.
void AnalyseKNFluidUI::OnShow(bool shown)
{
    CustomUI::OnShow(shown);
    if (!shown)
        return;
    AttachListScroller(nullptr);
    textsDirty = false;
    selectedRow = -1;
    cursorShown = false;
    sourceRows.clear();
    resetPending = true;
    // The full plot width stands in until BuildBandSets divides it by the number of days.
    columnWidth = static_cast<float>(ControlWidth(fluidPanel));
    // Text 88 goes with no chosen stock, and is used again when no rows can be built; 87 stands
    // while the rows of a chosen stock are awaited.
    ShowNoData(pageFrame->GetCurrentSymbol().empty() ? 88 : 87);
}

// Handles a pending reset first, then the request chain, then the texts, so a reset takes effect
// in the same frame it is seen.
void AnalyseKNFluidUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (resetPending) {
        // A tiny positive countdown runs out at the next check, while zero leaves a step unarmed.
        // Only the first step is started; each later one is armed by the step before it.
        countdowns[DayCandles] = 0.001f;
        for (int step = Dividends; step <= Basic; ++step)
            countdowns[static_cast<std::size_t>(step)] = 0;
        // Earlier figures are dropped before the buttons are pressed again below; new ones come
        // from ComputeEstimates at the end of the chain.
        estimates = {};
        OnDateButton(dateButtons[static_cast<std::size_t>(std::clamp(dateRange, 0, 2))]);
        // A reset keeps the chosen date range and estimate but always returns the averages to the
        // first window, 60 days.
        OnFilterButton(filterButtons[0]);
        ShowEstimate(funcButtons[static_cast<std::size_t>(std::clamp(estimate, 0, 3))]);
        resetPending = false;
    }
    // Without a stock the countdowns are not touched, so an armed first step waits until one is
    // chosen.
    if (!pageFrame->GetCurrentSymbol().empty())
        RunChain(seconds);
    if (textsDirty) {
        // Cleared before the call, so a mark set while the texts are being updated survives to the
        // next frame.
        textsDirty = false;
        UpdateBandTexts();
    }
}

// Each step whose countdown runs out looks in the hub first. A list already held for this symbol
// passes control to the next step; otherwise it is requested and the chain rests until OnEvent
// receives the reply. The last step of either branch builds the rows and estimates.
void AnalyseKNFluidUI::RunChain(float seconds)
{
    GameCenter* hub = Hub();
    if (!hub)
        return;
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    const std::string tag = GetClassName();
    const auto fires = [&](Step step) { return RunsOut(countdowns[static_cast<std::size_t>(step)], seconds); };
    // The next step's test follows further down in this same pass, so the frame's seconds are
    // handed to the arming too, in keeping with one step a frame.
    const auto passOn = [&](Step step) { ArmWithin(countdowns[static_cast<std::size_t>(step)], seconds); };
    if (fires(DayCandles)) {
        // Needs 31 candles where the other lists need one, so 30 held candles are requested again.
        // A stock with a shorter history does not loop here: a successful reply arms the next step
        // without repeating this test.
        if (!HeldFor(hub->dayKLineList, symbol, 31))
            hub->RequestDayKLine(symbol, kKnFluidRequestCount, true, false, tag);
        else
            passOn(IsKnFund(symbol) ? NetProfile : Dividends);
    }
    if (fires(Dividends)) {
        if (!HeldFor(hub->seasonDividendList, symbol, 1))
            hub->RequestSeasonDividends(symbol, kKnDividendRequestCount, true, tag);
        else
            passOn(Performance);
    }
    if (fires(Performance)) {
        if (!HeldFor(hub->performanceList, symbol, 1))
            hub->RequestPerformance(symbol, kKnFluidRequestCount, true, tag);
        else
            passOn(Summary);
    }
    if (fires(Summary)) {
        if (!HeldFor(hub->performanceSummaryList, symbol, 1))
            hub->RequestPerformanceSummary(symbol, kKnDividendRequestCount, true, tag);
        else
            passOn(Revenue);
    }
    if (fires(Revenue)) {
        if (!HeldFor(hub->monthlyRevenueList, symbol, 1))
            hub->RequestMonthlyRevenue(symbol, kKnFluidRequestCount, true, tag);
        else
            passOn(Basic);
    }
    // The end of a company's branch. With the list already held no reply will come, so the same
    // two calls as in the reply handler are made here.
    if (fires(Basic)) {
        if (!HeldFor(hub->basicDataList, symbol, 1)) {
            hub->RequestBasicData(symbol, kKnFluidRequestCount, true, tag);
        } else {
            BuildRowsFromStatements();
            ComputeEstimates();
        }
    }
    // The end of a fund's branch, reached directly from the day candles.
    if (fires(NetProfile)) {
        if (!HeldFor(hub->netProfileList, symbol, 1)) {
            hub->RequestNetProfileData(symbol, kKnFluidRequestCount, true, tag);
        } else {
            BuildRowsFromNetProfile();
            ComputeEstimates();
        }
    }
}

void AnalyseKNFluidUI::OnEvent(const UiMessage& message, bool& handled)
{
    // A hidden tab ignores every message, even for the base class; OnShow starts the loading
    // afresh, which makes up for what was missed.
    if (!IsVisible())
        return;
    const int error = static_cast<int>(message.param1);
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    // A step's reply: on success arm the next step (or build); refused, the step is asked again,
    // with the new token after a 401, at the pace of every refusal after another, whose first of a
    // run may be told.
    const auto reply = [&](bool showError, Step step, const std::function<void()>& onSuccess) {
        if (askRetry.Took(Hub(), step, error, countdowns[static_cast<std::size_t>(step)]))
            onSuccess();
        else if (showError && askRetry.Tell())
            ShowErrorCode(error);
        // Set for success and refusal alike, so a reply handled here is not passed on to the base
        // class below.
        handled = true;
    };
    const auto arm = [this](Step step) { countdowns[static_cast<std::size_t>(step)] = 0.001f; };
    switch (message.id) {
    // Everything of the previous stock goes at once. Setting builtFrom to Nothing also keeps a
    // quote arriving before the new rows from triggering a rebuild.
    case EventStockOpened:
        ClearBandSets();
        sourceRows.clear();
        builtFrom = BuiltFrom::Nothing;
        resetPending = true;
        cursorShown = false;
        ShowNoData(symbol.empty() ? 88 : 87);
        break;
    // Unlike a change of stock, this leaves the rows in place, so the reset in Update can redraw
    // from them while the chain runs again.
    case EventDailyReset:
        resetPending = true;
        cursorShown = false;
        break;
    case EventQuoteRefreshed:
        // The rows again with the newest close when the quote's price moved.
        if (builtFrom != BuiltFrom::Nothing && !bandSets.empty() && LastClose() != foldedClose) {
            KeepViewAcross([this] {
                if (builtFrom == BuiltFrom::NetProfile)
                    BuildRowsFromNetProfile();
                else
                    BuildRowsFromStatements();
            });
        }
        break;
    // The retry helper is told of the token whatever the result; only a good one restarts the
    // chain from the candles. Lists the hub already holds are then passed over without a new
    // request.
    case EventAuthTokenReady:
        askRetry.TokenCame(message);
        if (error == 0) {
            arm(DayCandles);
            for (Step step : { Performance, Summary, Revenue, Basic, NetProfile })
                countdowns[static_cast<std::size_t>(step)] = 0;
        }
        break;
    case EventKLineReady:
        // A refusal of the candles, as of the performance data, is retried without an error
        // message. A successful reply whose param2 is not 1 arms nothing.
        reply(false, DayCandles, [&] {
            if (message.param2 == 1)
                arm(IsKnFund(symbol) ? NetProfile : Dividends);
        });
        break;
    case EventSeasonDividendsReady:
        reply(true, Dividends, [&] { arm(Performance); });
        break;
    case EventPerformanceReady:
        reply(false, Performance, [&] { arm(Summary); });
        break;
    case EventPerformanceSummaryReady:
        reply(true, Summary, [&] { arm(Revenue); });
        break;
    case EventMonthlyRevenueReady:
        reply(true, Revenue, [&] { arm(Basic); });
        break;
    case EventBasicDataReady:
        reply(true, Basic, [&] {
            BuildRowsFromStatements();
            ComputeEstimates();
        });
        break;
    case EventNetProfileDataReady:
        reply(true, NetProfile, [&] {
            BuildRowsFromNetProfile();
            ComputeEstimates();
        });
        break;
    default:
        break;
    }
    if (!handled)
        CustomUI::OnEvent(message, handled);
}

namespace {

// The day candles, the newest closing at the live quote as the header shows it.
std::vector<FluidCandle> KnDayCandlesOf(GameCenter& hub, const StockPageHost& frame)
{
    // A copy of the dates and closes, without null records, so folding in the live price leaves
    // the hub's own list unchanged.
    std::vector<FluidCandle> candles;
    for (int i = 0, n = hub.dayKLineList.Count(); i < n; ++i) {
        if (RefPtr<GameCenter::CandleChartData> candle = hub.dayKLineList.At(static_cast<std::size_t>(i)))
            candles.push_back({ candle->date, candle->close });
    }
    FoldLiveClose(candles, frame.matchTime, frame.lastPrice);
    return candles;
}

} // namespace

// Returns before touching the current rows when the candles or the net-profile list are not held
// for the opened stock.
void AnalyseKNFluidUI::BuildRowsFromNetProfile()
{
    GameCenter* hub = Hub();
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    if (!hub || !HeldFor(hub->dayKLineList, symbol, 1) || !HeldFor(hub->netProfileList, symbol, 1))
        return;
    std::vector<KNNetProfile> profiles;
    for (int i = 0, n = hub->netProfileList.Count(); i < n; ++i) {
        // The columns are passed by position into KNNetProfile, so their order here must match its
        // fields.
        if (RefPtr<GameCenter::NetProfileData> record = hub->netProfileList.At(static_cast<std::size_t>(i)))
            profiles.push_back({ record->column0, record->column3, record->column4, record->column5 });
    }
    sourceRows = BuildKNRowsFromNetProfile(KnDayCandlesOf(*hub, *pageFrame), profiles);
    builtFrom = BuiltFrom::NetProfile;
    // Recorded together with the source so that the next quote can tell whether the price has
    // moved and which builder to run again.
    foldedClose = LastClose();
    if (!sourceRows.empty())
        ComputeAverages(window);
}

// Clears rows and charts first, so any early return leaves an empty tab with the no-data text
// instead of old charts.
void AnalyseKNFluidUI::BuildRowsFromStatements()
{
    sourceRows.clear();
    ClearBandSets();
    GameCenter* hub = Hub();
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    // Lists of another stock (a late reply for the one shown before) count as empty.
    if (!hub || !HeldFor(hub->dayKLineList, symbol, 1) || !HeldFor(hub->performanceList, symbol, 1)
        || !HeldFor(hub->basicDataList, symbol, 1)) {
        ShowNoData(88);
        return;
    }
    KNStatementInputs inputs;
    inputs.candles = KnDayCandlesOf(*hub, *pageFrame);
    builtFrom = BuiltFrom::Statements;
    foldedClose = LastClose();
    for (int i = 0, n = hub->performanceList.Count(); i < n; ++i) {
        // Columns 10, 33 and 12 are taken in this order, not ascending, because they fill the
        // quarter's fields by position.
        if (RefPtr<GameCenter::PerformanceData> record = hub->performanceList.At(static_cast<std::size_t>(i)))
            inputs.quarters.push_back({ record->column0, static_cast<float>(record->column[10]),
                static_cast<float>(record->column[33]), static_cast<float>(record->column[12]) });
    }
    for (int i = 0, n = hub->basicDataList.Count(); i < n; ++i) {
        if (RefPtr<GameCenter::BasicData> record = hub->basicDataList.At(static_cast<std::size_t>(i)))
            inputs.parValues.emplace_back(record->column0, record->column24);
    }
    for (int i = 0, n = hub->monthlyRevenueList.Count(); i < n; ++i) {
        if (RefPtr<GameCenter::MonthlyRevenue> record = hub->monthlyRevenueList.At(static_cast<std::size_t>(i)))
            inputs.revenues.emplace_back(record->column0, record->column1);
    }
    sourceRows = BuildKNRowsFromStatements(inputs);
    if (sourceRows.empty()) {
        ShowNoData(88);
        return;
    }
    ComputeAverages(window);
    // One log line for each successful build, flushed so that it does not wait in the output
    // buffer.
    std::printf("%s: %s with %zu days\n", GetClassName().c_str(), symbol.c_str(), sourceRows.size());
    std::fflush(stdout);
}

// The order matters: the averages are written into sourceRows, the charts are built from those
// rows, and the texts from the charts. The argument is not stored, so callers pass the window
// member.
void AnalyseKNFluidUI::ComputeAverages(int days)
{
    ComputeFluidAverages(sourceRows, days);
    BuildBandSets();
    UpdateBandTexts();
}

// Prefers the live price when it is positive and the match time has at least ten characters, then
// the last held candle, then 0. Rows and zones use this value, and it is compared with foldedClose
// to detect a move.
float AnalyseKNFluidUI::LastClose() const
{
    // The live quote's price is the newest close.
    if (pageFrame->lastPrice > 0 && pageFrame->matchTime.size() >= 10)
        return static_cast<float>(pageFrame->lastPrice);
    GameCenter* hub = Hub();
    if (!hub || !HeldFor(hub->dayKLineList, pageFrame->GetCurrentSymbol(), 1))
        return 0;
    // HeldFor with a minimum of one has ruled out an empty list, where Count() - 1 would turn into
    // a huge index.
    RefPtr<GameCenter::CandleChartData> last = hub->dayKLineList.At(static_cast<std::size_t>(hub->dayKLineList.Count() - 1));
    return last ? last->close : 0.0f;
}

// Frees each set together with its two documents, so no pointer to a set or document may be kept
// across a rebuild.
void AnalyseKNFluidUI::ClearBandSets()
{
    bandSets.clear();
}

// Replaces the three charts from sourceRows, cut to the pressed date range. It also scrolls to the
// top and hides the crosshair, so callers that must keep the view go through KeepViewAcross.
void AnalyseKNFluidUI::BuildBandSets()
{
    ClearBandSets();
    GameCenter* hub = Hub();
    if (!hub || !HeldFor(hub->dayKLineList, pageFrame->GetCurrentSymbol(), 1) || sourceRows.empty())
        return;
    int lastDate = 0;
    if (RefPtr<GameCenter::CandleChartData> last = hub->dayKLineList.At(static_cast<std::size_t>(hub->dayKLineList.Count() - 1)))
        ExtractInt(last->date, lastDate);
    // Read from the buttons, not from dateRange, so a button must be pressed before this runs.
    // With none down, -1 is passed to the cutoff.
    int range = -1;
    for (std::size_t i = 0; i < dateButtons.size() && range < 0; ++i) {
        if (dateButtons[i] && dateButtons[i]->IsDown())
            range = static_cast<int>(i);
    }
    KNBandRows rows = BuildKNBandRows(sourceRows, FluidCutoff(lastDate, range));
    // Also guarantees at least one row in the first chart, whose row count is the divisor for the
    // column width below.
    if (rows.charts[0].empty()) {
        ShowNoData(88);
        return;
    }
    // From the top of the list to the bottom of the x panel under the plot. With the list at 100,
    // the plot at 140 and 200 high, and an x panel of 20, a block is 260, and the charts start at
    // 0, 260 and 520.
    const int blockHeight = ControlTop(fluidPanel) + ControlHeight(fluidPanel) + ControlHeight(xPanel) - ControlTop(fluidListPanel);
    const float close = LastClose();
    for (std::size_t k = 0; k < 3; ++k) {
        auto set = std::make_unique<KNFluidBandSet>();
        set->top = static_cast<int>(k) * blockHeight;
        set->height = blockHeight;
        // Moved before the zone is worked out, which reads the last row from the set itself. A
        // chart without rows gets an empty zone.
        set->rows = std::move(rows.charts[k]);
        set->title = GetString(2391 + static_cast<int>(k));
        set->zone = set->rows.empty() ? std::string() : KNFluidZone(set->rows.back(), close);
        bandSets.push_back(std::move(set));
    }
    if (scrollBar) {
        // Three blocks of 260 in a list 500 high give a range of 280; a list taller than 780 gives
        // 0 and no scrolling.
        scrollBar->SetMax(std::max(0, 3 * blockHeight - ControlHeight(fluidListPanel)));
        scrollBar->SetPosition(0);
    }
    // A plot 480 wide showing 240 days gives columns of 2. The width is fractional, so any number
    // of days fills the plot exactly.
    columnWidth = static_cast<float>(ControlWidth(fluidPanel)) / static_cast<float>(bandSets[0]->rows.size());
    cursorShown = false;
    // A chosen day that the new rows no longer have is the newest again.
    if (selectedRow >= static_cast<int>(bandSets[0]->rows.size()))
        selectedRow = -1;
    ScaleBandAxes();
}

// Each chart gets a scale from its own rows, all over the same plot height.
void AnalyseKNFluidUI::ScaleBandAxes()
{
    for (auto& set : bandSets)
        ScaleFluidAxis(set->rows, ControlHeight(fluidPanel), set->axis);
}

// The press comes first because BuildBandSets reads which button is down. A control that is not
// one of the three leaves dateRange alone, but the charts are still rebuilt.
void AnalyseKNFluidUI::OnDateButton(VC_Control* button)
{
    const int index = PressFluidButton(dateButtons, button);
    if (index >= 0)
        dateRange = index;
    BuildBandSets();
    UpdateBandTexts();
}

void AnalyseKNFluidUI::OnFilterButton(VC_Control* button)
{
    const int index = PressFluidButton(filterButtons, button);
    if (index < 0)
        return;
    // Stored even while there are no rows, so the rows built later use it. With rows present only
    // the averages and charts are redone, without a new request.
    window = kKnWindows[index];
    if (!sourceRows.empty())
        ComputeAverages(window);
}

void AnalyseKNFluidUI::OnInfoButton(VC_Control* button)
{
    ShowFluidNote(GetManager() ? GetManager() : UIManager::GetCurrent(), button);
}

void AnalyseKNFluidUI::OnInfoButton2(VC_Control* button)
{
    // The lesson is a page of the product's file server, named in the layout by its path there.
    if (button && !button->GetHint().empty())
        OpenLinkOutside(ServicePageLink(GetFileServerBaseUrl(), button->GetHint()));
}

void AnalyseKNFluidUI::OnResize(int width, int height)
{
    // When RelayoutTab declines, the base class does the whole resize and the charts are left as
    // they are.
    if (!RelayoutTab(*this, bgPanel, width, height)) {
        CustomUI::OnResize(width, height);
        return;
    }
    // Done before the rebuild, which takes the scroll range from the list's new height.
    StretchDownTo({ fluidListPanel, scrollBar }, ControlBottom(bgPanel));
    if (!bandSets.empty()) {
        KeepViewAcross([this] { BuildBandSets(); });
        UpdateBandTexts();
    }
}

void AnalyseKNFluidUI::KeepViewAcross(const std::function<void()>& rebuild)
{
    // A rebuild the trader did not ask for (a new close, a new size) leaves the charts where he
    // scrolled them and a crosshair he placed on its day.
    const bool crosshair = cursorShown;
    // Taken before the rebuild, which resets the scroll position and may drop the chosen row.
    const int day = selectedRow;
    const int scrolled = scrollBar ? scrollBar->GetPosition() : 0;
    rebuild();
    if (bandSets.empty())
        return;
    // Held to the new range: a position of 280 becomes 200 when the rebuilt charts scroll only
    // that far.
    if (scrollBar)
        scrollBar->SetPosition(std::clamp(scrolled, 0, scrollBar->GetMax()));
    // The size is cast to int so that -1, no chosen day, compares as smaller and is restored too;
    // against an unsigned size it would count as huge.
    if (day < static_cast<int>(bandSets[0]->rows.size()))
        selectedRow = day;
    // The crosshair returns only on a real day that still exists; the day is kept by its row
    // index, not by its date.
    if (crosshair && day >= 0 && day < static_cast<int>(bandSets[0]->rows.size())) {
        SelectRow();
        cursorShown = true;
    }
}
