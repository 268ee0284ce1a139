// The KN diagnosis tab: binding, the request chain, the replies and the page frame's notices, the
// rebuild from the rule lists and the layout.
#include "screens/kestrin/AnalyseKNInductionUI.h"

#include "data/DataHubEvents.h"
#include "data/DataSetReplies.h"
#include "data/FundamentalsRecords.h"
#include "data/GameCenter.h"
#include "data/GeneRecords.h"
#include "data/HolderRecords.h"
#include "data/KLineRecords.h"
#include "data/StockPreset.h"
#include "shell/PresetDB.h"
#include "Plinth/base/DateTime.h"
#include "Plinth/base/TextConvert.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/ControlHandlers.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UI_ScrollCtrl.h"
#include "Plinth/ui/UiMessage.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/chips/ChipsTabSupport.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/kestrin/DiagnosisRules.h"
#include "shell/Countdown.h"
#include "shell/IntSplitter.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "shell/TextSplitter.h"
#include "ui/ChartPainter.h"
#include "ui/ControlGeometry.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"
#include "ui/StockPageHost.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sstream>

namespace {

// This count also goes out with the requests for revenues, performance and basic data, and the
// dividend count with the one for the performance summary, so a change reaches further than the
// names say.
constexpr int kDiagnosisCandleCount = 999;
constexpr int kDiagnosisDividendCount = 99;

// Every control the tab binds; the families by their formatted names.
std::vector<std::string> DiagnosisBoundNames()
{
    // C and Find look in this list's controls alone. A control that is in the layout but not named
    // here is not found by them, so a new one has to be added here first.
    std::vector<std::string> names = { "BgPanel", "StateListPanel", "HeadPanel", "SeperatePanel", "SeperateLabel", "SubLabel",
        "InfoPanel", "NumLabel", "ResultLabel", "EmojiLabel", "NoneLabel", "StateLabel", "LightLabel", "LinePanel", "ScrollBar0",
        "FrictionLabel", "HContinuousButton", "HEarnButton", "ContinuousButton", "EarnButton", "FrictionButton",
        "ContinuousDescLabel", "EarnDescLabel", "FrictionDescLabel", "IntroductPanel", "TitleViewer", "BasicViewer",
        "TipsLinePanel", "TipsTitlePanel", "TipsNameLabel", "TipsPanel", "TipsTitleLabel", "TipsLabel", "EtfPanel",
        "CirclePanel", "EtfIndustryListBox", "EtfCompanyListBox", "EtfTitleLabel", "EtfUpdateLabel", "NoIndustryLabel",
        "NoCompanyLabel", "ScrollBar", "ItemListPanel", "BoardPanel", "TriggerPanel", "LinePanel2", "TriggerLabel", "NameLabel2",
        "TimeLabel2", "MessageLabel2", "PriceLabel2", "StateLabel2", "DecLabel2", "NoneLabel2", "ScrollBar1", "StrategyButton",
        "OpenButton", "GroupListBox", "GroupIndexListBox" };
    for (int i = 0; i < 4; ++i) {
        for (const char* family : { "FluidTitleLabel", "FluidLabel", "FluidResultLabel" })
            names.push_back(family + std::to_string(i));
    }
    for (int i = 0; i < 3; ++i) {
        for (const char* family : { "PeLabel", "PbLabel", "InLabel", "KdLabel", "DotPanel" })
            names.push_back(family + std::to_string(i));
    }
    names.emplace_back("FuncButton0");
    names.emplace_back("FuncButton1");
    return names;
}

// The templates and notices hidden at creation.
const char* const kDiagnosisHiddenAtCreation[] = { "HeadPanel", "SeperatePanel", "SeperateLabel", "SubLabel", "InfoPanel", "NumLabel",
    "ResultLabel", "EmojiLabel", "NoneLabel", "StateLabel", "LightLabel", "LinePanel", "FrictionLabel", "HContinuousButton",
    "HEarnButton", "ContinuousButton", "EarnButton", "FrictionButton", "ContinuousDescLabel", "EarnDescLabel",
    "FrictionDescLabel", "TitleViewer", "BasicViewer", "TipsLinePanel", "TipsTitlePanel", "TipsNameLabel", "TipsPanel",
    "TipsTitleLabel", "TipsLabel", "EtfPanel", "CirclePanel", "EtfIndustryListBox", "EtfCompanyListBox", "EtfTitleLabel",
    "EtfUpdateLabel", "NoIndustryLabel", "NoCompanyLabel", "BoardPanel", "TriggerPanel", "LinePanel2", "TriggerLabel",
    "NameLabel2", "TimeLabel2", "MessageLabel2", "PriceLabel2", "StateLabel2", "DecLabel2", "NoneLabel2", "GroupListBox",
    "GroupIndexListBox", "DotPanel0", "DotPanel1", "DotPanel2", "FluidTitleLabel0", "FluidTitleLabel1", "FluidTitleLabel2",
    "FluidTitleLabel3", "FluidLabel0", "FluidLabel1", "FluidLabel2", "FluidLabel3", "FluidResultLabel0", "FluidResultLabel1",
    "FluidResultLabel2", "FluidResultLabel3", "PeLabel0", "PeLabel1", "PeLabel2", "PbLabel0", "PbLabel1", "PbLabel2",
    "InLabel0", "InLabel1", "InLabel2", "KdLabel0", "KdLabel1", "KdLabel2" };

// What the diagnosis shows, hidden on a reload and at every rebuild.
const char* const kDiagnosisShownControls[] = { "NoneLabel", "NoIndustryLabel", "NoCompanyLabel", "StateListPanel",
    "IntroductPanel", "ScrollBar", "ScrollBar0", "EtfPanel", "EtfTitleLabel", "EtfUpdateLabel", "EtfCompanyListBox",
    "EtfIndustryListBox" };

// The first character decides: 0050 is a fund, a symbol starting with 1 is not. An empty symbol is
// no fund either, so callers test for it themselves.
bool IsDiagnosisFund(const std::string& symbol)
{
    return !symbol.empty() && symbol[0] == '0';
}

int DiagnosisToday()
{
    // Gives Taiwan's date as one number. The year field counts from 1900 and the month from 0, so
    // 124, 2 and 15 become 20240315.
    std::tm now {};
    GetTaiwanLocalTime(now);
    return (now.tm_year + 1900) * 10000 + (now.tm_mon + 1) * 100 + now.tm_mday;
}

// The list's column widths from the numbers of its hint: shares of the list's width (a number above
// 1 is a width in pixels).
void ApplyDiagnosisHintWidths(VC_Listbox* list)
{
    if (!list)
        return;
    // Reading stops at the first piece that is no number, and the columns after it keep their
    // widths. On a list 400 wide, "0.25 120" gives columns of 100 and 120 pixels; exactly 1 still
    // means the full width.
    std::istringstream in(list->GetHint());
    int column = 0;
    for (float w = 0; in >> w; ++column)
        list->SetColumnWidth(column, static_cast<int>(w <= 1 ? w * static_cast<float>(list->GetWidth()) : w));
}

} // namespace

// The host is kept by address and used without a null check, so it has to outlive the tab.
AnalyseKNInductionUI::AnalyseKNInductionUI(StockPageHost& host)
    : frame(&host)
{
}

AnalyseKNInductionUI::~AnalyseKNInductionUI() = default;

GameCenter* AnalyseKNInductionUI::Hub() const
{
    return CurrentHub();
}

ChartPainter& AnalyseKNInductionUI::Painter() const
{
    return m_painter ? *m_painter : DefaultChartPainter();
}

// Gives null for a name that was not bound. The first entry with the name wins, which is why
// OnCreate empties the list before filling it.
VC_Control* AnalyseKNInductionUI::C(const char* name) const
{
    for (const auto& [key, control] : m_controls) {
        if (key == name)
            return control;
    }
    return nullptr;
}

VC_Control* AnalyseKNInductionUI::Find(const std::string& name) const
{
    return C(name.c_str());
}

// Binds the controls, installs their handlers, hides the templates and links the scrollbars.
// Binding must come first, since every C() after it looks in the list filled there.
void AnalyseKNInductionUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_controls.clear();
    for (const std::string& name : DiagnosisBoundNames())
        m_controls.emplace_back(name, BindControl(*this, name));
    InstallHandlers(C("StateListPanel"), [this](ControlHandlers& h) {
        // The painted panels and the item drawing of the two fund lists read the rows built by
        // RefreshDiagnosis, so they draw whatever that last left behind.
        h.OnPaint = [this](VC_Control* p) { DrawStateList(p); };
        h.OnMouseDown = [this](VC_Control* p, int, int x, int y) { OnStateListMouseDown(p, x, y); };
    });
    InstallHandlers(C("IntroductPanel"), [this](ControlHandlers& h) {
        h.OnPaint = [this](VC_Control* p) { DrawIntroduction(p); };
        // A drag scrolls the introduction through the screen's kinetic scroll, which the
        // screen lets go of when the pointer is released.
        h.OnMouseDown = [this](VC_Control* p, int, int x, int y) {
            // The scroll works in the screen's coordinates, while the handler's are relative to
            // the panel, hence the panel's corner is added. The press goes on to the
            // introduction's own handling as well.
            GetScrollCtrl().OnPointerDown(p->GetLeft() + x, p->GetTop() + y);
            OnIntroductionMouseDown(p, x, y);
        };
        h.OnMouseMove = [this](VC_Control* p, int x, int y) {
            // Without a drag under way a mere hover passes nothing on to the scroll.
            if (GetScrollCtrl().IsDragging())
                GetScrollCtrl().OnPointerMove(p->GetLeft() + x, p->GetTop() + y);
        };
    });
    InstallHandlers(C("EtfPanel"), [this](ControlHandlers& h) { h.OnPaint = [this](VC_Control* p) { DrawIndustryChart(p); }; });
    InstallHandlers(C("EtfIndustryListBox"), [this](ControlHandlers& h) {
        h.OnDrawItem = [this](VC_Control* list, int cell, const Rect& rect) { DrawIndustryCell(list, cell, rect); };
    });
    InstallHandlers(C("EtfCompanyListBox"), [this](ControlHandlers& h) {
        h.OnDrawItem = [this](VC_Control* list, int cell, const Rect& rect) { DrawCompanyCell(list, cell, rect); };
    });
    InstallHandlers(C("ItemListPanel"), [this](ControlHandlers& h) { h.OnPaint = [this](VC_Control* p) { DrawTriggerRows(p); }; });
    for (const char* name : { "FuncButton0", "FuncButton1" }) {
        InstallHandlers(C(name), [this](ControlHandlers& h) {
            h.OnMouseUp = [this](VC_Control* b, int, int, int) { SelectFunction(b); };
        });
    }
    OnControlClick(C("StrategyButton"), [this](VC_Control*) { ToggleGroupList(); });
    InstallHandlers(C("GroupListBox"), [this](ControlHandlers& h) {
        h.OnMouseDown = [this](VC_Control* list, int, int, int) { SelectGroup(list); };
    });
    for (const char* name : kDiagnosisHiddenAtCreation)
        ShowControl(C(name), false);
    if (auto* bar = As<VC_Scrollbar>("ScrollBar"))
        GetScrollCtrl().Attach(bar, 0);
    // The anchor is set in the context before the message box is created, because the same context
    // is handed to it.
    context.anchor = GetLayout().FindObject("BgPanel");
    CMessageBoxUI::CreateFor(*this, context);
    // Each panel's wheel goes to the bar that scrolls it. The two fund lists have no separate bar
    // here and are named as their own targets.
    AddWheelScroll(C("IntroductPanel"), C("ScrollBar"));
    AddWheelScroll(C("StateListPanel"), C("ScrollBar0"));
    AddWheelScroll(C("EtfCompanyListBox"), C("EtfCompanyListBox"));
    AddWheelScroll(C("EtfIndustryListBox"), C("EtfIndustryListBox"));
    AddWheelScroll(C("ItemListPanel"), C("ScrollBar1"));
    palette = BuildHuePalette();
}

// The rows go before the base class closes the screen.
void AnalyseKNInductionUI::OnClose()
{
    ClearDiagnosis();
    CustomUI::OnClose();
}

// Drops what the summary, detail and fund lists are drawn from. The trigger list is filled by a
// request of its own and is not touched.
void AnalyseKNInductionUI::ClearDiagnosis()
{
    summaryItems.clear();
    detailItems.clear();
    industryRows.clear();
    companyRows.clear();
}

// The signal notice NoneLabel2 belongs to the trigger list. A rebuild of the diagnosis passes
// false and leaves it alone; showing the tab or opening a stock passes true.
void AnalyseKNInductionUI::HideDiagnosisControls(bool withSignalNotice)
{
    for (const char* name : kDiagnosisShownControls)
        ShowControl(C(name), false);
    if (withSignalNotice)
        ShowControl(C("NoneLabel2"), false);
}

// With no stock open both halves of the tab show their notice. With one open nothing is shown
// here, so callers hide the old notices first.
void AnalyseKNInductionUI::ShowNoStockNotices()
{
    if (!frame->GetCurrentSymbol().empty())
        return;
    ShowControl(C("NoneLabel"), true);
    ShowControl(C("NoneLabel2"), true);
}

// Showing the tab starts from an empty state, because OnEvent ignores what arrives while it is
// hidden and the rows held may be of another stock.
void AnalyseKNInductionUI::OnShow(bool shown)
{
    CustomUI::OnShow(shown);
    if (!shown)
        return;
    ClearDiagnosis();
    HideDiagnosisControls(true);
    // A tiny positive countdown means "at the next Update", while 0 means idle. The reload is thus
    // not run from inside this call, and several causes in one frame end in a single reload.
    reloadCountdown = 0.001f;
    ApplyDiagnosisHintWidths(As<VC_Listbox>("EtfIndustryListBox"));
    ApplyDiagnosisHintWidths(As<VC_Listbox>("EtfCompanyListBox"));
    // Steps still waiting from before are stopped. Update does not run the chain until the pending
    // reload is through, and that sets every countdown anew.
    for (Step step : { DayCandles, WeekCandles, MonthCandles, Revenue, Dividends, Performance, Summary, Expenditure })
        countdowns[step] = 0;
    ShowNoStockNotices();
}

// Stops all that is pending and starts the right path for the symbol: a fund needs its holdings
// alone, a stock begins the chain at its genes and asks for the trigger list beside it.
void AnalyseKNInductionUI::Reload()
{
    ClearDiagnosis();
    countdowns = {};
    historyCountdown = 0;
    if (IsDiagnosisFund(frame->GetCurrentSymbol())) {
        countdowns[EtfStep] = 0.001f;
        return;
    }
    countdowns[Gene] = 0.001f;
    // The trigger list is asked again for the function shown.
    const int shown = std::max(funcIndex, 0);
    funcIndex = -1;
    SelectFunction(C(shown == 1 ? "FuncButton1" : "FuncButton0"));
}

void AnalyseKNInductionUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    // Without a stock no countdown moves, so a pending reload waits until one is open.
    if (frame->GetCurrentSymbol().empty()) {
        return;
    }
    if (reloadCountdown > 0) {
        if (RunsOut(reloadCountdown, seconds))
            Reload();
        // Returning here, also in the frame in which Reload ran, lets the steps it armed start
        // with the next Update.
        return;
    }
    RunChain(seconds);
}

// Runs the steps whose time has come. A step whose list is already held arms the next one;
// otherwise it sends its request and the chain rests until OnEvent sees the reply. The order is
// genes, day, week and month candles, revenue, dividends, performance, summary, expenditure,
// holders and basic data, and the last one builds the diagnosis.
void AnalyseKNInductionUI::RunChain(float seconds)
{
    GameCenter* hub = Hub();
    if (!hub)
        return;
    const std::string& symbol = frame->GetCurrentSymbol();
    // The tag is the class name, so the compact tab sends its requests under another tag than this
    // one.
    const std::string tag = GetClassName();
    const auto fires = [&](Step step) { return RunsOut(countdowns[step], seconds); };
    // The ifs below stand in the order of the chain, and each passes on to one further down. A new
    // step has to go in at its place here and in the replies of OnEvent.
    const auto passOn = [&](Step step) { ArmWithin(countdowns[step], seconds); };
    if (fires(Gene)) {
        // A record a list reply made lacks the valuation levels the one stock's genes bring.
        if (RefPtr<GameCenter::GeneStock> gene = hub->geneStockList.FindByKey(symbol); gene && gene->valuationLevels)
            passOn(DayCandles);
        else
            hub->RequestKestrinGene86(symbol, true, tag);
    }
    if (fires(DayCandles)) {
        // Day candles count as held from 31 rows on, where the other lists need a single row. This
        // does not loop for a stock with fewer: the reply arms the next step without counting, so
        // one with 20 candles still moves on.
        if (HeldFor(hub->dayKLineList, symbol, 31))
            passOn(WeekCandles);
        else
            hub->RequestDayKLine(symbol, kDiagnosisCandleCount, true, false, tag);
    }
    if (fires(WeekCandles)) {
        if (HeldFor(hub->weekKLineList, symbol, 1))
            passOn(MonthCandles);
        else
            hub->RequestWeekKLine(symbol, kDiagnosisCandleCount, true, false, tag);
    }
    if (fires(MonthCandles)) {
        if (HeldFor(hub->monthKLineList, symbol, 1))
            passOn(Revenue);
        else
            hub->RequestMonthKLine(symbol, kDiagnosisCandleCount, true, false, tag);
    }
    if (fires(Revenue)) {
        if (HeldFor(hub->monthlyRevenueList, symbol, 1))
            passOn(Dividends);
        else
            hub->RequestMonthlyRevenue(symbol, kDiagnosisCandleCount, true, tag);
    }
    if (fires(Dividends)) {
        if (HeldFor(hub->seasonDividendList, symbol, 1))
            passOn(Performance);
        else
            hub->RequestSeasonDividends(symbol, kDiagnosisDividendCount, true, tag);
    }
    if (fires(Performance)) {
        if (HeldFor(hub->performanceList, symbol, 1))
            passOn(Summary);
        else
            hub->RequestPerformance(symbol, kDiagnosisCandleCount, true, tag);
    }
    if (fires(Summary)) {
        if (HeldFor(hub->performanceSummaryList, symbol, 1))
            passOn(Expenditure);
        else
            hub->RequestPerformanceSummary(symbol, kDiagnosisDividendCount, true, tag);
    }
    if (fires(Expenditure)) {
        if (HeldFor(hub->capitalExpenditureList, symbol, 1))
            passOn(Holders);
        else
            hub->RequestCapitalExpenditure(symbol, true, tag);
    }
    if (fires(Holders)) {
        // Holders of the other data set leave column 4 of this one empty: asked again.
        RefPtr<GameCenter::ShareHolder> first = hub->shareHolderList.At(0);
        if (HeldFor(hub->shareHolderList, symbol, 1) && first && !first->column4B.empty())
            passOn(Basic);
        else
            hub->RequestShareHolders10020(symbol, true, tag);
    }
    if (fires(Basic)) {
        // A fund can get this far as well, since a new token arms the chain without looking at the
        // symbol. It needs no basic data, and RefreshDiagnosis takes its own path for it.
        if (IsDiagnosisFund(symbol) || HeldFor(hub->basicDataList, symbol, 1))
            RefreshDiagnosis();
        else
            hub->RequestBasicData(symbol, kDiagnosisCandleCount, true, tag);
    }
    // The trigger list has its own countdown outside the chain, so its refusals do not hold up the
    // diagnosis.
    if (RunsOut(historyCountdown, seconds))
        SendTriggerRequest();
    // The fund's single step; nothing in the chain leads here, Reload arms it directly.
    if (fires(EtfStep)) {
        if (HeldFor(hub->etfHoldingList, symbol, 1))
            RefreshDiagnosis();
        else
            hub->RequestEtfHoldings(symbol, 1, tag, true);
    }
}

void AnalyseKNInductionUI::OnEvent(const UiMessage& message, bool& handled)
{
    // A hidden tab may skip everything, because OnShow reloads when it comes back.
    if (!IsVisible())
        return;
    const int error = static_cast<int>(message.param1);
    // Arms a step for the next Update, so a reply does not send the following request from inside
    // the event itself.
    const auto arm = [this](Step step) { countdowns[step] = 0.001f; };
    // A step's reply: the next step on success. A step of the market data refused is asked again,
    // with the new token after a 401, at the pace of every refusal after another, whose first of a
    // run is told.
    const auto reply = [&](int step, const std::function<void()>& onSuccess) {
        // Marking the message handled keeps it from the base class at the end. The notices about
        // the stock, the quote, the day and the token are not marked and go on to it.
        handled = true;
        // A reply that fits no step of the chain has no countdown to set again, so a refusal is
        // merely told.
        if (step < 0) {
            if (error == 0)
                onSuccess();
            else
                ShowErrorCode(error);
            return;
        }
        // The step's own countdown is handed over so that a refused step can be armed again and
        // RunChain repeats just that request.
        if (askRetry.Took(Hub(), step, error, countdowns[static_cast<std::size_t>(step)]))
            onSuccess();
        else if (askRetry.Tell())
            ShowErrorCode(error);
    };
    switch (message.id) {
    case EventStockOpened:
        // The old stock's figures go at once, not when the new replies arrive, so that they do not
        // stand under the new name in between.
        HideDiagnosisControls(true);
        ShowControl(C("NoneLabel"), false);
        ClearDiagnosis();
        for (const char* name : { "TitleViewer", "BasicViewer" })
            ClearHtmlViewer(As<VC_HTMLViewer>(name));
        reloadCountdown = 0.001f;
        // This notice is raised for an empty symbol too; the two labels hidden just above then
        // come back.
        ShowNoStockNotices();
        break;
    case EventQuoteRefreshed:
        // A new quote moves the price within its zones; the diagnosis itself is not rebuilt for
        // it.
        UpdateRiverZones();
        break;
    case EventDailyReset:
        reloadCountdown = 0.001f;
        break;
    case EventAuthTokenReady:
        askRetry.TokenCame(message);
        // The chain starts over at the day candles, past the genes, which do not depend on this
        // token. Lists already held are passed over, so what is asked is what was missing.
        if (error == 0) {
            arm(DayCandles);
            // The later steps are stopped, or the chain would run from two places at once.
            for (Step step : { WeekCandles, MonthCandles, Revenue, Dividends, Performance, Summary, Expenditure })
                countdowns[step] = 0;
        }
        break;
    case EventKLineReady:
        // The second parameter names the period: 1 is day, 2 week, 3 month, and anything else
        // belongs to no step. A week reply, 2, completes WeekCandles and arms MonthCandles.
        reply(message.param2 == 1 ? DayCandles : message.param2 == 2 ? WeekCandles : message.param2 == 3 ? MonthCandles : -1, [&] {
            // The range is tested again because a good reply for another period reaches this
            // function too, with step -1, and must not arm anything.
            if (message.param2 >= 1 && message.param2 <= 3)
                arm(message.param2 == 1 ? WeekCandles : message.param2 == 2 ? MonthCandles : Revenue);
        });
        break;
    case EventMonthlyRevenueReady:
        reply(Revenue, [&] { arm(Dividends); });
        break;
    case EventSeasonDividendsReady:
        reply(Dividends, [&] { arm(Performance); });
        break;
    case EventPerformanceReady:
        reply(Performance, [&] { arm(Summary); });
        break;
    case EventPerformanceSummaryReady:
        reply(Summary, [&] { arm(Expenditure); });
        break;
    case EventCapitalExpenditureReady:
        reply(Expenditure, [&] { arm(Holders); });
        break;
    case EventShareHoldersReady:
        reply(Holders, [&] { arm(Basic); });
        break;
    case EventBasicDataReady:
    case EventEtfHoldingsReady:
        // Basic data ends a stock's chain and the holdings end a fund's; both lead to the same
        // rebuild.
        reply(message.id == EventBasicDataReady ? Basic : EtfStep, [&] { RefreshDiagnosis(); });
        break;
    case EventKestrinGene86Ready:
        handled = true;
        if (error == 0) {
            // The genes and the trigger history keep their own retry pace, apart from the one
            // shared by the market data steps, so a refusal by one service does not slow the other
            // down.
            geneRetry.Answered();
            arm(DayCandles);
        } else {
            AskAgainAfterRefusal(error, geneRetry, countdowns[Gene]);
        }
        break;
    case EventKestrinHistoryReady:
        handled = true;
        if (error == 0) {
            historyRetry.Answered();
            FillTriggerList();
        } else {
            // The refusal sets the trigger list's own countdown, which RunChain turns into a new
            // request.
            AskAgainAfterRefusal(error, historyRetry, historyCountdown);
        }
        break;
    default:
        break;
    }
    if (!handled)
        CustomUI::OnEvent(message, handled);
}

void AnalyseKNInductionUI::AskAgainAfterRefusal(int error, RetryPause& pace, float& countdown)
{
    // The strategy service has no token of the market data's to renew: a 401 of it is asked again
    // like any refusal (the box stays silent for it), and only the first refusal of a run is told.
    const bool first = pace.Fresh();
    // Whether this refusal is the first of its run was read before the pause is armed here; asked
    // afterwards, the answer would already take this refusal into account.
    pace.Arm(countdown);
    if (first)
        ShowErrorCode(error);
}

// Rebuilds the tab from the lists held. Everything is hidden and emptied first, so each early
// return leaves either an empty tab or one notice and no remains of the stock before.
void AnalyseKNInductionUI::RefreshDiagnosis()
{
    HideDiagnosisControls(false);
    ClearDiagnosis();
    const std::string& symbol = frame->GetCurrentSymbol();
    // A late reply after the stock was closed has nothing to show.
    if (symbol.empty())
        return;
    if (IsDiagnosisFund(symbol)) {
        BuildEtfHoldings();
        return;
    }
    GameCenter* hub = Hub();
    // The diagnosis reads every list of the chain: each must be this stock's (a late reply for the
    // stock shown before fills them too), and the four it cannot do without must hold rows.
    const bool own = hub && HeldFor(hub->performanceList, symbol, 1) && HeldFor(hub->monthlyRevenueList, symbol, 1)
        && HeldFor(hub->seasonDividendList, symbol, 1) && HeldFor(hub->basicDataList, symbol, 1)
        && KeyIs(hub->dayKLineList, symbol) && KeyIs(hub->weekKLineList, symbol) && KeyIs(hub->monthKLineList, symbol)
        && KeyIs(hub->performanceSummaryList, symbol) && KeyIs(hub->capitalExpenditureList, symbol)
        && KeyIs(hub->shareHolderList, symbol);
    if (!own) {
        ShowControl(C("NoneLabel"), true);
        return;
    }
    // Both lists are shown here; the compact tab hides one of them again once this method has
    // returned.
    for (const char* name : { "ScrollBar", "ScrollBar0", "StateListPanel", "IntroductPanel" })
        ShowControl(C(name), true);
    BuildIntroduction();
    FillGeneFacts();
    // Picks the text that lists the rules to run. The classification is tested before the
    // industry, so a stock matching both takes 7904. One that matches neither, or is not in the
    // stock table, keeps 8000.
    int listText = 8000;
    if (auto* stock = dynamic_cast<StockPreset*>(GetStockTable().FindByKey(symbol))) {
        if (stock->Classification.find(GetString(7903)) != std::string::npos)
            listText = 7904;
        else if (stock->IndustryName.find(GetString(7901)) != std::string::npos)
            listText = 7902;
    }
    DiagnosisRules rules(*hub, symbol, DiagnosisToday());
    // The text is a comma-separated list of text numbers, and each stands for a pair: an entry
    // 8010 takes the title from 8010 and the rule codes from 8011. The number after an entry is
    // therefore taken.
    const IntSplitter numbers(GetString(listText), ',');
    for (int n : numbers.Values()) {
        auto item = std::make_unique<DiagnosisItem>();
        ReadDiagnosisTitle(GetString(n), *item);
        item->ruleCodes = TextSplitter(GetString(n + 1), ',').Pieces();
        // The title and rule codes must be read before this call, which works on the filled item.
        rules.EvaluateSummary(*item);
        summaryItems.push_back(std::move(item));
    }
    // The layout needs all the items, so it comes after the loop.
    LayoutDiagnosisLists(true);
    std::printf("%s: %s with %zu summary and %zu detail items\n", GetClassName().c_str(), symbol.c_str(), summaryItems.size(),
        detailItems.size());
    std::fflush(stdout);
}

void AnalyseKNInductionUI::OnResize(int width, int height)
{
    VC_Control* background = C("BgPanel");
    // When the tab's own relayout does not apply, the base class handles the size and none of the
    // adjustments below run.
    if (!RelayoutTab(*this, background, width, height)) {
        CustomUI::OnResize(width, height);
        return;
    }
    // The lists that reach the design's bottom follow the tab's; the compact layout stacks a fund's
    // industries above its holdings, and the industries keep their height.
    const int bottom = ControlBottom(background);
    const int designBottom = DesignInt("BgPanel", "Height");
    for (const char* name : { "ItemListPanel", "ScrollBar1", "IntroductPanel", "ScrollBar", "StateListPanel", "ScrollBar0",
             "EtfCompanyListBox", "EtfIndustryListBox" }) {
        // The design's own figures decide which controls stretch, not their present size. With a
        // design height of 900, a list at 300 that is 600 high reaches 900 and follows the bottom;
        // one at 100 that is 300 high ends at 400 and keeps its height.
        if (DesignInt(name, "Top") + DesignInt(name, "Height") >= designBottom)
            StretchDownTo({ C(name) }, bottom);
    }
    // The texts are laid out again for the new width before their heights are read below.
    for (const char* name : { "BasicViewer", "TitleViewer" }) {
        if (auto* viewer = As<VC_HTMLViewer>(name))
            viewer->ApplyDocument(false, 0);
    }
    if (auto* basic = As<VC_HTMLViewer>("BasicViewer")) {
        // The viewer takes the height of its text. An empty one, with content height 0, keeps the
        // height it has, and the title viewer beside it is given the same in both cases.
        if (basic->contentHeight > 0)
            basic->SetHeight(basic->contentHeight);
        SetControlHeight(C("TitleViewer"), basic->GetHeight());
    }
    // The rows are placed last, when the panels and viewers have their new sizes.
    LayoutDiagnosisLists(true);
    LayoutTriggerRows();
}
