// The chips tab: binding, the modes and periods, the loading chain, the replies and the page frame's
// notices, the picker and the layout.
#include "screens/chips/AnalyseChipsUI.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "data/KLineRecords.h"
#include "Plinth/base/TextConvert.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/ControlHandlers.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UIManager.h"
#include "Plinth/ui/UiMessage.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/chips/ChipsTabSupport.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/dialogs/TimePickUI.h"
#include "shell/Countdown.h"
#include "shell/KBarRecord.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "ui/ChartPainter.h"
#include "ui/ControlGeometry.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"
#include "ui/StockPageHost.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

// A countdown set to this small positive value lets its step run on a following Update instead of
// inside the handler that arms it.
constexpr float kNextFrame = 0.001f;
constexpr int kRequestCount = 999;
// The day candles already held are used when there are more than this many.
constexpr int kFewestDays = 31;
constexpr int kUnauthorised = 401;
// The periods SelectPeriod may ask for by their number of days, and the ones it looks up in the
// hub first. A button whose number is not here sends no request: its lists are built at once from
// what the tab has. A new period button with a new number therefore needs an entry here.
constexpr std::array<int, 11> kCachedPeriods { 1, 2, 3, 4, 5, 10, 20, 60, 100, 120, 240 };

// Every control the tab binds, with the ones it hides at once.
struct Binding {
    const char* name;
    // Hidden as soon as it is bound. A control that is also named in a mode's list appears again
    // when ShowMode runs; the others stay hidden until some other code shows them.
    bool hidden;
};
// The buttons FuncButton, DateTimeButton and TopButton are not in this table: OnCreate binds them
// in numbered loops, since it keeps them as typed pointers, and adds them to the same name list.
constexpr Binding kBindings[] = {
    { "BgPanel", false }, { "InfoButton", true }, { "TimerButton", true }, { "LeftBasePanel", false },
    { "LeftSeperatePanel0", false }, { "LeftSeperatePanel1", false }, { "LeftNameLabel", false },
    { "Top15BuyListBox", false }, { "Top15SellListBox", false }, { "BoardPanel", false },
    { "CirclePanel0", true }, { "CirclePanel1", true }, { "CirclePanel2", true }, { "CirclePanel3", true },
    { "CirclePanel4", true }, { "CirclePanel5", true }, { "CirclePanel6", true }, { "TitleViewer", false },
    { "ForeignTitleLabel", true }, { "ForeignLabel", true }, { "CreditTitleLabel", true }, { "CreditLabel", true },
    { "SelfTitleLabel", true }, { "SelfLabel", true }, { "ChipsViewer", false }, { "UpdateLabel", false },
    { "TopLabel0", true }, { "TopLabel1", true }, { "TopLabel2", true }, { "TopLabel3", true },
    { "FromToPanel0", false }, { "FromToPanel1", false }, { "FromToLabel", false }, { "BranchListPanel", true },
    { "BranchListBox", false }, { "NameLabel", true }, { "BuyAvgLabel", true }, { "SellAvgLabel", true },
    { "NetLabel", true }, { "LinePanel", true }, { "ScrollBar", false }, { "RightBasePanel", false },
    { "RightSeperatePanel0", false }, { "RightSeperatePanel1", false }, { "RightNameLabel", false },
    { "LeftChartPanel", false }, { "LeftVolumePanel", false }, { "RightChartPanel", false },
    { "RightVolumePanel", false }, { "TrianglePanel", true }, { "DateLabel", true }, { "NumLabel", true },
    { "MarkLabel", true }, { "NoDataLabel", true }, { "BuyTitleButton", false }, { "SellTitleButton", false },
    { "TopPanel", false }, { "BuyLabel", true }, { "SellLabel", true }, { "PkSeperatePanel", false },
    { "PkBuyListBox", false }, { "PkSellListBox", false }, { "DetailTitlePanel0", false },
    { "DetailTitlePanel1", false }, { "DetailNetPanel", false }, { "DetailNameLabel", false },
    { "PriceViewer", false }, { "StateViewer", false }, { "DetailListBox", false },
};

// What each mode shows (everything else of the two lists is hidden by a mode switch).
constexpr const char* kModeControls[] = { "LeftChartPanel", "LeftVolumePanel", "RightChartPanel", "RightVolumePanel",
    "BoardPanel", "TitleViewer", "ChipsViewer", "LeftSeperatePanel0", "LeftSeperatePanel1", "RightSeperatePanel0",
    "RightSeperatePanel1", "TopLabel0", "TopLabel1", "TopLabel2", "TopLabel3", "Top15BuyListBox", "Top15SellListBox",
    "UpdateLabel", "BuyTitleButton", "SellTitleButton", "TopPanel", "PkBuyListBox", "PkSellListBox", "PkSeperatePanel",
    "TopButton0", "TopButton1", "FromToPanel0", "FromToPanel1", "DetailTitlePanel0", "DetailTitlePanel1",
    "FromToLabel", "BranchListPanel", "BranchListBox", "ScrollBar", "DetailNetPanel", "DetailNameLabel",
    "PriceViewer", "StateViewer", "DetailListBox", "TimerButton" };
// Shown in mode 0. A name added here or to kBranchControls has to be in kModeControls as well,
// because ShowMode hides only that list before showing the new mode; otherwise the control would
// stay on screen after a switch to the other mode.
constexpr const char* kOverviewControls[] = { "TitleViewer", "ChipsViewer", "BoardPanel", "LeftSeperatePanel0",
    "LeftSeperatePanel1", "RightSeperatePanel1", "RightChartPanel", "RightVolumePanel", "TopLabel0", "TopLabel1",
    "TopLabel2", "TopLabel3", "Top15BuyListBox", "Top15SellListBox", "UpdateLabel", "BuyTitleButton",
    "SellTitleButton", "TopPanel", "PkBuyListBox", "PkSellListBox", "PkSeperatePanel", "PriceViewer" };
constexpr const char* kBranchControls[] = { "LeftChartPanel", "LeftVolumePanel", "RightChartPanel", "RightVolumePanel",
    "TopButton0", "TopButton1", "FromToPanel0", "FromToPanel1", "DetailTitlePanel0", "DetailTitlePanel1",
    "FromToLabel", "BranchListPanel", "BranchListBox", "ScrollBar", "DetailNetPanel", "DetailNameLabel",
    "PriceViewer", "StateViewer", "DetailListBox", "TimerButton" };

// Looked up through List, so ResetPage passes over an entry that is missing from the layout or is
// not a list box.
constexpr const char* kEmptiedLists[] = { "Top15BuyListBox", "Top15SellListBox", "ChipsViewer", "PkBuyListBox",
    "PkSellListBox", "DetailListBox" };

void EmptyViewer(VC_Control* control)
{
    ClearHtmlViewer(dynamic_cast<VC_HTMLViewer*>(control));
}

} // namespace

// Keeps a plain pointer to the frame without owning it. The tab reads the current symbol through
// it on every Update, so the frame has to outlive the tab.
AnalyseChipsUI::AnalyseChipsUI(StockPageHost& frame)
    : pageFrame(&frame)
{
}

AnalyseChipsUI::~AnalyseChipsUI() = default;

// The result can be null, which is why the loading steps test it before they ask for anything.
GameCenter* AnalyseChipsUI::Hub() const
{
    return CurrentHub();
}

// A painter set on the tab wins over the default one, so the drawing can be sent elsewhere without
// touching the paint code.
ChartPainter& AnalyseChipsUI::Painter() const
{
    return m_painter ? *m_painter : DefaultChartPainter();
}

// Searches the names OnCreate recorded, in binding order, and returns the first match. The result
// is null for a name that was not bound, and also for one that was bound without a control being
// found, so callers have to allow for null in both cases.
VC_Control* AnalyseChipsUI::Control(const std::string& name) const
{
    for (const auto& [controlName, control] : m_controls) {
        if (controlName == name)
            return control;
    }
    return nullptr;
}

// Null when the control is missing and also when it is not a list box, because dynamic_cast gives
// null for both.
VC_Listbox* AnalyseChipsUI::List(const std::string& name) const
{
    return dynamic_cast<VC_Listbox*>(Control(name));
}

// The label's caption is the only place this choice is read from: emptying DetailNameLabel, as
// ResetPage does, also drops the chosen branch, and RunBranchStep sends whatever the label holds.
// The static empty string lets the method return a reference that stays valid when there is no
// label.
const std::string& AnalyseChipsUI::ChosenBranch() const
{
    static const std::string none;
    auto* label = dynamic_cast<VC_Label*>(Control("DetailNameLabel"));
    return label ? label->GetCaption() : none;
}

void AnalyseChipsUI::SetCaption(const std::string& name, const std::string& caption)
{
    if (auto* label = dynamic_cast<VC_Label*>(Control(name)))
        label->SetCaption(caption);
}

// Binding comes before the handlers, because Control and List find only what is already in
// m_controls; a handler installed for a name not yet bound would get null. The handlers capture
// this and forward to the tab's methods, so the drawing and mouse code lives in ordinary members.
void AnalyseChipsUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    for (const Binding& binding : kBindings) {
        VC_Control* control = BindControl(*this, binding.name);
        m_controls.emplace_back(binding.name, control);
        if (binding.hidden)
            ShowControl(control, false);
    }
    for (std::size_t k = 0; k < m_funcButtons.size(); ++k) {
        const std::string name = "FuncButton" + std::to_string(k);
        m_funcButtons[k] = BindControlAs<VC_Button>(*this, name);
        m_controls.emplace_back(name, m_funcButtons[k]);
        OnControlClick(m_funcButtons[k], [this](VC_Control* button) { SelectMode(button); });
    }
    for (std::size_t k = 0; k < m_periodButtons.size(); ++k) {
        const std::string name = "DateTimeButton" + std::to_string(k);
        m_periodButtons[k] = BindControlAs<VC_Button>(*this, name);
        m_controls.emplace_back(name, m_periodButtons[k]);
        OnControlClick(m_periodButtons[k], [this](VC_Control* button) { SelectPeriod(button); });
    }
    for (std::size_t k = 0; k < m_sideButtons.size(); ++k) {
        const std::string name = "TopButton" + std::to_string(k);
        m_sideButtons[k] = BindControlAs<VC_Button>(*this, name);
        m_controls.emplace_back(name, m_sideButtons[k]);
        ShowControl(m_sideButtons[k], false);
        OnControlClick(m_sideButtons[k], [this](VC_Control* button) { SelectSide(button); });
    }
    OnControlClick(Control("InfoButton"), [this](VC_Control*) { ShowInfo(); });
    OnControlClick(Control("TimerButton"), [this](VC_Control*) { OpenRangePicker(); });

    for (const char* name : { "Top15BuyListBox", "Top15SellListBox" }) {
        InstallHandlers(List(name), [this](ControlHandlers& h) {
            // The pressed list itself is handed on, so one method serves the top-15 lists and the
            // Pk lists and can tell them apart by the pointer.
            h.OnMouseDown = [this](VC_Control* list, int, int, int) { OnBrokerListMouseDown(dynamic_cast<VC_Listbox*>(list)); };
            h.OnDrawItem = [this](VC_Control* list, int cell, const Rect& rect) { DrawTop15Cell(*static_cast<VC_Listbox*>(list), cell, rect); };
            h.OnDrawHeader = [this](VC_Control* list, int column, const Rect* rect, const char*) {
                // The header rectangle comes as a pointer and can be null; without it there is
                // nowhere to draw, and dereferencing it would crash.
                if (rect)
                    DrawTop15Header(*static_cast<VC_Listbox*>(list), column, *rect);
            };
        });
    }
    for (const char* name : { "PkBuyListBox", "PkSellListBox" }) {
        InstallHandlers(List(name), [this](ControlHandlers& h) {
            h.OnMouseDown = [this](VC_Control* list, int, int, int) { OnBrokerListMouseDown(dynamic_cast<VC_Listbox*>(list)); };
            h.OnDrawItem = [this](VC_Control* list, int cell, const Rect& rect) { DrawPkCell(*static_cast<VC_Listbox*>(list), cell, rect); };
        });
    }
    InstallHandlers(List("DetailListBox"), [this](ControlHandlers& h) {
        h.OnDrawItem = [this](VC_Control* list, int cell, const Rect& rect) { DrawDetailCell(*static_cast<VC_Listbox*>(list), cell, rect); };
    });
    InstallHandlers(List("ChipsViewer"), [this](ControlHandlers& h) {
        h.OnDrawItem = [this](VC_Control* list, int cell, const Rect& rect) { DrawChipsCell(*static_cast<VC_Listbox*>(list), cell, rect); };
    });
    InstallHandlers(Control("BoardPanel"), [this](ControlHandlers& h) { h.OnPaint = [this](VC_Control* panel) { DrawBoard(*panel); }; });
    InstallHandlers(Control("TopPanel"), [this](ControlHandlers& h) { h.OnPaint = [this](VC_Control* panel) { DrawPowerBar(*panel); }; });
    InstallHandlers(Control("BranchListPanel"), [this](ControlHandlers& h) {
        h.OnPaint = [this](VC_Control* panel) { DrawBranchList(*panel); };
        h.OnMouseDown = [this](VC_Control*, int, int x, int y) { OnBranchListMouseDown(x, y); };
    });
    // One set of pointer handlers serves the right-hand price and volume panels and the net panel,
    // so the cross-hair moves the same way over the three. The left-hand panels get only a paint
    // handler.
    const auto chartPointer = [this](ControlHandlers& h) {
        h.OnMouseMove = [this](VC_Control*, int x, int y) { OnChartMouseMove(x, y); };
        h.OnDoubleClick = [this](VC_Control*, int, int x, int y) { OnChartDoubleClick(x, y); };
    };
    for (const char* name : { "LeftChartPanel", "RightChartPanel" })
        InstallHandlers(Control(name), [this](ControlHandlers& h) { h.OnPaint = [this](VC_Control* panel) { DrawPriceChart(*panel); }; });
    for (const char* name : { "LeftVolumePanel", "RightVolumePanel" })
        InstallHandlers(Control(name), [this](ControlHandlers& h) { h.OnPaint = [this](VC_Control* panel) { DrawVolumeChart(*panel); }; });
    InstallHandlers(Control("DetailNetPanel"), [this](ControlHandlers& h) { h.OnPaint = [this](VC_Control* panel) { DrawBranchNetChart(*panel); }; });
    for (const char* name : { "RightChartPanel", "RightVolumePanel", "DetailNetPanel" })
        InstallHandlers(Control(name), chartPointer);

    // The anchor is set before CreateFor because that call receives the context.
    context.anchor = GetLayout().FindObject("BgPanel");
    CMessageBoxUI::CreateFor(*this, context);
    for (const char* name : { "Top15BuyListBox", "Top15SellListBox", "PkBuyListBox", "PkSellListBox", "DetailListBox" }) {
        if (VC_Listbox* list = List(name))
            AddWheelScroll(list, list);
    }
    // The branch list is a painted panel and not a list box, so its wheel is tied to the separate
    // ScrollBar control; the real lists above scroll themselves.
    if (Control("BranchListPanel") && Control("ScrollBar"))
        AddWheelScroll(Control("BranchListPanel"), Control("ScrollBar"));
}

void AnalyseChipsUI::OnClose()
{
    ranks = {};
    CustomUI::OnClose();
}

void AnalyseChipsUI::OnShow(bool shown)
{
    CustomUI::OnShow(shown);
    if (!shown) {
        // Take on hiding and ResetSince on showing belong together. OnEvent drops messages while
        // the tab is hidden, so a daily reset in that time is noticed only by this comparison;
        // without it the tab would go on using the lists held from before the reset.
        heldLists.Take();
        return;
    }
    // Hidden through a reset, the tab asks afresh whatever the hub holds from the day before.
    if (heldLists.ResetSince())
        reloadDue = true;
    ShowControl(Control("TitleViewer"), false);
    ShowControl(Control("ChipsViewer"), false);
    for (const char* name : { "SelfLabel", "CreditLabel", "ForeignLabel" })
        SetCaption(name, "");
    ResetPage();
}

// Clears what belongs to the stock or day and starts loading again, but keeps the mode, the period
// button and the picked range, so the user's choice survives a change of stock. The bars have to
// be emptied before SelectPeriod runs: SetPeriodDays starts the candle step only when there are
// none, and with old bars left it would apply the period to those instead.
void AnalyseChipsUI::ResetPage()
{
    arcs = {};
    boardBuilt = false;
    top15Countdown = institutionalCountdown = indicatorCountdown = branchCountdown = 0;
    failedStep = Step::None;
    refusalPause.Answered();
    crosshairOn = false;
    pendingBar = selectedBar = -1;
    crosshairX = crosshairY = -1;
    for (const char* name : { "UpdateLabel", "FromToLabel", "DetailNameLabel" })
        SetCaption(name, "");
    bars.clear();
    scales = {};
    ranks = {};
    for (const char* name : kEmptiedLists) {
        if (VC_Listbox* list = List(name))
            list->SetItems({});
    }
    EmptyViewer(Control("PriceViewer"));
    EmptyViewer(Control("StateViewer"));
    // Selecting the current mode again restores its captions and visible controls. The clamp keeps
    // the index inside the two modes: -1 gives 0 and 5 gives 1.
    SelectMode(m_funcButtons[static_cast<std::size_t>(std::clamp(mode, 0, 1))]);
    // With periodButton at -1 this passes null, which means the picked range, so the range last
    // chosen is asked for again with the stock now open.
    SelectPeriod(periodButton >= 0 ? m_periodButtons[static_cast<std::size_t>(periodButton)] : nullptr);
    SetCaption("NoDataLabel", ChipsEmptyText(pageFrame->GetCurrentSymbol()));
}

// Presses the matching button, releases the other and then switches the controls. Null, or a
// button that is not a mode button, releases them and returns with mode unchanged.
void AnalyseChipsUI::SelectMode(VC_Control* button)
{
    int index = -1;
    for (std::size_t k = 0; k < m_funcButtons.size(); ++k) {
        if (!m_funcButtons[k])
            continue;
        m_funcButtons[k]->SetDown(m_funcButtons[k] == button);
        if (button && m_funcButtons[k] == button)
            index = static_cast<int>(k);
    }
    if (index < 0)
        return;
    // The button's caption holds both columns' titles: "left/right".
    const std::string caption = static_cast<VC_Button*>(button)->GetCaption();
    // "A/B" has its slash at 1, so the left title is "A" and the right one "B". Without a slash,
    // find gives npos: the whole caption goes left and the right title is emptied, which also
    // avoids adding 1 to npos.
    const std::size_t slash = caption.find('/');
    SetCaption("LeftNameLabel", caption.substr(0, slash));
    SetCaption("RightNameLabel", slash == std::string::npos ? std::string() : caption.substr(slash + 1));
    mode = index;
    ShowMode(mode);
}

// Hides the controls of both modes first and then shows those of the chosen one, so controls the
// modes share, such as PriceViewer, need no special case. InfoButton is in neither list, because
// it is visible in both modes and only changes its place.
void AnalyseChipsUI::ShowMode(int shownMode)
{
    for (const char* name : kModeControls)
        ShowControl(Control(name), false);
    VC_Control* info = Control("InfoButton");
    VC_Control* timer = Control("TimerButton");
    ShowControl(info, true);
    // In the overview the picker's button is hidden and the info button takes its place. The
    // position is always worked out from TimerButton, so repeated switches do not make it drift:
    // with the timer at 400 and an info width of 24, branch mode puts it at 400 - 24 - 8 = 368.
    if (info && timer)
        info->SetLeft(timer->GetLeft());
    if (shownMode == 0) {
        for (const char* name : kOverviewControls)
            ShowControl(Control(name), true);
        return;
    }
    for (const char* name : kBranchControls)
        ShowControl(Control(name), true);
    // Keeps the side that was pressed before; the first button is the fallback when the second is
    // missing or not down.
    VC_Button* pressed = m_sideButtons[1] && m_sideButtons[1]->IsDown() ? m_sideButtons[1] : m_sideButtons[0];
    SelectSide(pressed);
    // The info button stands left of the picker's button.
    if (info && timer)
        info->SetLeft(timer->GetLeft() - info->GetWidth() - 8);
}

// Takes one of two routes. If the lists are held, or the period is not one that is requested, they
// are built now and SetPeriodDays carries on; otherwise the old figures are cleared and a request
// goes out, whose reply carries on in OnEvent. A null button stands for the picked range, which is
// requested every time.
void AnalyseChipsUI::SelectPeriod(VC_Control* button)
{
    periodButton = -1;
    for (std::size_t k = 0; k < m_periodButtons.size(); ++k) {
        if (!m_periodButtons[k])
            continue;
        m_periodButtons[k]->SetDown(button && m_periodButtons[k] == button);
        if (button && m_periodButtons[k] == button)
            periodButton = static_cast<int>(k);
    }
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    if (periodButton < 0) {
        // Zero marks the picked range: RequestTop15 sends the two dates for it, and the reply
        // hands the same zero to SetPeriodDays.
        periodDays = 0;
        ShowPeriodAwaited();
        RequestTop15(0);
        return;
    }
    int days = 0;
    ExtractInt(static_cast<VC_Button*>(button)->GetCaption(), days);
    periodDays = days;
    const bool cached = std::find(kCachedPeriods.begin(), kCachedPeriods.end(), days) != kCachedPeriods.end();
    GameCenter* hub = Hub();
    // Without a stock the period counts as held, so nothing is requested and the lists are built
    // straight away.
    bool held = symbol.empty();
    // While a reload is due the hub's tables count as stale even if they are full. The symbol is
    // checked too, because RowsOf looks up by days alone and would otherwise give another stock's
    // lists for the same period.
    if (cached && hub && !held && !reloadDue && TablesAreForSymbol()) {
        held = hub->brokerBuySellTables.Update([days](BrokerBuySellTables& tables) {
            const auto* rows = tables.RowsOf(days);
            // Both sides need rows. A period with buyers but no sellers counts as not held and is
            // requested again.
            return rows && !rows->buy.empty() && !rows->sell.empty();
        });
    }
    if (!cached || held) {
        BuildBrokerLists();
        SetPeriodDays(days);
        return;
    }
    ShowPeriodAwaited();
    RequestTop15(days);
}

void AnalyseChipsUI::ShowPeriodAwaited()
{
    // Until the period's lists come (and for good when their reply is refused) the button shows no
    // other period's brokers, lots or power; its range over the bars is known already.
    ClearPeriodFigures();
    // Without bars there is no range to work out yet; the loading chain has still to build them.
    if (!bars.empty())
        ApplyBranchDaily();
}

// False when there is no hub or no stock. The symbol is compared inside Update, where the tables
// are at hand.
bool AnalyseChipsUI::TablesAreForSymbol() const
{
    GameCenter* hub = Hub();
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    return hub && !symbol.empty()
        && hub->brokerBuySellTables.Update([&symbol](BrokerBuySellTables& tables) { return tables.symbol == symbol; });
}

// Zero days means the range from rangeStart to rangeEnd, so both have to be set before the call.
// Any other number goes out with empty dates. Nothing is sent without a stock or a hub.
void AnalyseChipsUI::RequestTop15(int days)
{
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    GameCenter* hub = Hub();
    if (symbol.empty() || !hub)
        return;
    const bool range = days == 0;
    hub->RequestBrokerBuySellTop15(symbol, days, range ? rangeStart : std::string(), range ? rangeEnd : std::string(), true,
        GetClassName());
}

// The link between the broker lists and the charts. On the first pass there are no bars, so the
// candle step is armed and the chain runs on from there; once the bars exist, a change of period
// only applies the branch's trades again and loads no candles.
void AnalyseChipsUI::SetPeriodDays(int days)
{
    periodDays = days;
    if (bars.empty())
        klineCountdown = kNextFrame;
    ApplyBranchDaily();
}

void AnalyseChipsUI::OpenRangePicker()
{
    // The picker offers the days of the loaded bars, so it has nothing to offer until there are
    // some.
    if (bars.empty())
        return;
    TimePickUI* picker = m_picker.Get();
    if (!picker)
        return;
    std::vector<KBarRecord> days;
    days.reserve(bars.size());
    for (const ChipsBar& bar : bars) {
        KBarRecord& day = days.emplace_back();
        day.date = bar.date;
        // Turns YYYYMMDD into YYYY/MM/DD by position. The date needs at least six characters,
        // since substr throws when its start lies past the end.
        day.dateLabel2 = bar.date.substr(0, 4) + "/" + bar.date.substr(4, 2) + "/" + bar.date.substr(6, 2);
    }
    picker->SetDates(days);
    picker->DoModal(true);
}

void AnalyseChipsUI::OnChildClosed(UI* child, int result)
{
    CustomUI::OnChildClosed(child, result);
    // Other children, such as the message box, close through here as well; only the picker closed
    // with OK changes the range.
    if (!m_picker.Is(child) || result != UI::ResultOk)
        return;
    TimePickUI* picker = m_picker.Peek();
    // The dates are stored before SelectPeriod, because the request it sends reads them. The null
    // button also releases the period buttons, since none of them describes a picked range.
    rangeStart = picker->GetStartDate();
    rangeEnd = picker->GetEndDate();
    SelectPeriod(nullptr);
}

// The button's hint carries the number of the text to show, so the layout decides which text it
// is. A hint that gives no positive number shows nothing.
void AnalyseChipsUI::ShowInfo()
{
    VC_Control* info = Control("InfoButton");
    if (!info)
        return;
    int text = 0;
    ExtractInt(info->GetHint(), text);
    UIManager* manager = GetManager() ? GetManager() : UIManager::GetCurrent();
    if (!manager || text <= 0)
        return;
    UiMessage message;
    message.id = EventShowWarning;
    message.text = GetString(text);
    manager->DispatchMessage(message);
}

void AnalyseChipsUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (!pageFrame->GetCurrentSymbol().empty())
        RunChain(seconds);
    // However often pendingBar is set between two frames, the viewers are refilled once, for the
    // last bar stored. It is cleared first so that the next frame does not repeat the work. An
    // index past the end, possible when the bars changed meanwhile, passes null, which
    // FollowLiveQuote also uses for the newest day.
    if (pendingBar >= 0) {
        const int bar = pendingBar;
        pendingBar = -1;
        UpdateQuoteViewers(bar < static_cast<int>(bars.size()) ? &bars[static_cast<std::size_t>(bar)] : nullptr);
    }
}

// Loads in a fixed order: broker lists, day candles, corporate data, indicators, then the bars.
// Each of the three middle steps either finds its data in the hub and arms the next one here, or
// sends a request whose reply arms the next one in OnEvent. While reloadDue is set they all send
// requests, so no data from before the reset gets into the bars.
void AnalyseChipsUI::RunChain(float seconds)
{
    GameCenter* hub = Hub();
    if (!hub)
        return;
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    const std::string tag = GetClassName();
    // The broker lists are retried through SelectPeriod and not by a bare request, so the hub is
    // checked again and the range case is covered too.
    if (RunsOut(top15Countdown, seconds))
        SelectPeriod(periodButton >= 0 ? m_periodButtons[static_cast<std::size_t>(periodButton)] : nullptr);
    if (RunsOut(klineCountdown, seconds)) {
        if (!reloadDue && HeldFor(hub->dayKLineList, symbol, kFewestDays))
            ArmWithin(institutionalCountdown, seconds);
        else
            hub->RequestDayKLine(symbol, kRequestCount, true, false, tag);
    }
    if (RunsOut(institutionalCountdown, seconds)) {
        if (!reloadDue && HeldFor(hub->corporateLists[0], symbol, 1))
            ArmWithin(indicatorCountdown, seconds);
        else
            hub->RequestCorporateData(symbol, kRequestCount, false, true, tag);
    }
    if (RunsOut(indicatorCountdown, seconds)) {
        if (!reloadDue && HeldFor(hub->indicatorList, symbol, 1)) {
            // The last step of the chain with everything held; the reply to the indicator request
            // ends in the same two calls, in the same order.
            BuildBars();
            BuildBrokerLists();
        } else {
            hub->RequestIndicatorData(symbol, kRequestCount, true, tag);
        }
    }
    if (RunsOut(branchCountdown, seconds))
        RunBranchStep();
}

// Works the live quote into the bars already built, so it does nothing before the chain has
// finished.
void AnalyseChipsUI::FollowLiveQuote()
{
    if (bars.empty())
        return;
    const std::size_t count = bars.size();
    FoldLiveQuote(bars, TakeChipsLiveQuote(*this, pageFrame->GetCurrentSymbol()));
    // The quote can add a bar, and then the same width is shared by more of them: 600 wide with 60
    // bars gives 10 each, with 61 about 9.84. The cast to float keeps that fraction.
    if (bars.size() != count)
        barStep = static_cast<float>(ControlWidth(Control("RightChartPanel"))) / static_cast<float>(bars.size());
    // Recomputed even when the number of bars is the same, because a new price can pass the old
    // highest or lowest.
    scales = ComputeChipsScales(bars);
    // The lines follow the newest day unless the cross-hair shows another.
    if (!crosshairOn)
        UpdateQuoteViewers(nullptr);
}

// Empties the hub's daily rows and their key before asking, so that the trades of the branch shown
// before cannot be taken for the new one's while the reply is on its way.
void AnalyseChipsUI::RunBranchStep()
{
    GameCenter* hub = Hub();
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    if (!hub || symbol.empty())
        return;
    hub->brokerBuySellTables.Update([](BrokerBuySellTables& tables) {
        tables.dailyRows.clear();
        tables.dailyKey.clear();
    });
    hub->RequestBrokerDaily(ChosenBranch(), symbol, windowStart, windowEnd, true, GetClassName());
}

// Gives OnEvent one way to arm a step, both for a retry after a refusal and for the rerun after a
// new token. Null for None means there is nothing to run again, so callers test it. A new step
// needs its case here, or its failures would not be retried.
float* AnalyseChipsUI::StepCountdown(Step step)
{
    switch (step) {
    case Step::Top15:
        return &top15Countdown;
    case Step::KLine:
        return &klineCountdown;
    case Step::Institutional:
        return &institutionalCountdown;
    case Step::Indicator:
        return &indicatorCountdown;
    case Step::Branch:
        return &branchCountdown;
    case Step::None:
        break;
    }
    return nullptr;
}

void AnalyseChipsUI::OnEvent(const UiMessage& message, bool& handled)
{
    // A hidden tab ignores replies, quotes and resets alike; OnShow starts the page over and so
    // makes up for them.
    if (!IsVisible())
        return;
    const int error = static_cast<int>(message.param1);
    // A reply of a step: on success the next step; a refused token is asked for again and the step
    // remembered, so that the new token runs it again; another refusal runs the step again at the
    // pace, the first of a run told.
    const auto reply = [&](Step step, auto onSuccess) {
        // Marks the message as handled whether the reply succeeded or not, so the base class does
        // not see it. The cases that do not go through reply leave the flag alone and the base
        // class gets them too.
        handled = true;
        if (error == 0) {
            refusalPause.Answered();
            onSuccess();
            return;
        }
        if (error == kUnauthorised) {
            failedStep = step;
            ChipsStageSucceeded(*this, error);
            return;
        }
        if (refusalPause.Fresh())
            ShowErrorCode(error);
        if (float* countdown = StepCountdown(step))
            refusalPause.Arm(*countdown);
        else
            refusalPause.Refused();
    };
    switch (message.id) {
    // The flag has to be set before ResetPage, because SelectPeriod, which that calls, already
    // reads it to decide whether the hub's tables may be used.
    case EventDailyReset:
        // The period's lists, the bars and the board of the day before give way to the new day's,
        // asked from the first step as a tab opened now asks them.
        reloadDue = true;
        ResetPage();
        break;
    // Unlike a daily reset this sets no reload flag: lists the hub already holds for the newly
    // opened stock are used without a request.
    case EventStockOpened:
        Subscriptions().ChangeSymbol(pageFrame->GetCurrentSymbol());
        ResetPage();
        break;
    case EventQuoteRefreshed:
        FollowLiveQuote();
        break;
    case EventAuthTokenReady:
        if (error == 0 && reloadDue) {
            // The reset's new token: what the reset asked without one goes again, from the start.
            failedStep = Step::None;
            ResetPage();
        } else if (error == 0) {
            // When no step was waiting for the token this gives null and nothing is run. A failed
            // renewal leaves failedStep as it is, so a later token can still run the step again.
            if (float* countdown = StepCountdown(failedStep))
                *countdown = kNextFrame;
            failedStep = Step::None;
        }
        break;
    case EventKLineReady:
        // The candles alone draw nothing yet; the bars are built only after the corporate and
        // indicator data have come too.
        reply(Step::KLine, [this] { institutionalCountdown = kNextFrame; });
        break;
    case EventCorporateDataReady:
        reply(Step::Institutional, [this] { indicatorCountdown = kNextFrame; });
        break;
    case EventIndicatorDataReady:
        reply(Step::Indicator, [this] {
            // Cleared only here, at the end of the chain. Clearing it at an earlier reply would
            // let the later steps settle for lists held from before the reset.
            reloadDue = false;
            BuildBars();
            BuildBrokerLists();
        });
        break;
    case EventBrokerBuySellTop15Ready:
        // The lists are filled first, then SetPeriodDays loads the candles or applies the period
        // to the bars there are. For a picked range periodDays is 0 here.
        reply(Step::Top15, [this] {
            BuildBrokerLists();
            SetPeriodDays(periodDays);
        });
        break;
    case EventBrokerComboBoxReady:
        // No step of the chain waits for this reply, so success needs no action and a refusal arms
        // no countdown.
        reply(Step::None, [] { });
        break;
    case EventBrokerDailyReady:
        reply(Step::Branch, [this] { ApplyBranchDaily(); });
        break;
    default:
        break;
    }
    if (!handled)
        CustomUI::OnEvent(message, handled);
}

// The order matters: RelayoutTab places the controls first, the lists are then stretched to the
// bottom of the background, and the column widths and bar step are taken from the new sizes. If
// the tab cannot be laid out this way, the base class handles the resize.
void AnalyseChipsUI::OnResize(int width, int height)
{
    VC_Control* bg = Control("BgPanel");
    if (!RelayoutTab(*this, bg, width, height)) {
        CustomUI::OnResize(width, height);
        return;
    }
    const int bottom = ControlBottom(bg);
    StretchDownTo({ Control("LeftBasePanel"), Control("RightBasePanel"), Control("LeftSeperatePanel1"),
                      Control("RightSeperatePanel1"), Control("Top15BuyListBox"), Control("Top15SellListBox"),
                      Control("PkBuyListBox"), Control("PkSellListBox"), Control("BranchListPanel"), Control("ScrollBar"),
                      Control("DetailListBox") },
        bottom);
    if (VC_Listbox* titles = List("BranchListBox")) {
        // The columns take their widths from four title labels that are hidden at binding and
        // serve here as measures, so the layout file sets the column widths.
        int column = 0;
        for (const char* name : { "NameLabel", "BuyAvgLabel", "SellAvgLabel", "NetLabel" })
            titles->SetColumnWidth(column++, ControlWidth(Control(name)));
    }
    // Broker names take the room the numbers leave.
    ShareListColumns(List("Top15BuyListBox"), { 1.4f, 1, 0.9f, 0.9f });
    ShareListColumns(List("Top15SellListBox"), { 1.4f, 1, 0.9f, 0.9f });
    ShareListColumns(List("PkBuyListBox"), { 0.7f, 0.7f, 1.6f });
    ShareListColumns(List("PkSellListBox"), { 0.7f, 0.7f, 1.6f });
    ShareListColumns(List("ChipsViewer"), { 1, 1, 1, 1, 1 });
    ShareListColumns(List("DetailListBox"), { 1, 1, 1, 0.8f });
    // The same width per bar as in FollowLiveQuote. The test for empty bars also keeps the
    // division from having zero below the line.
    if (VC_Control* chart = Control("RightChartPanel"); chart && !bars.empty())
        barStep = static_cast<float>(chart->GetWidth()) / static_cast<float>(bars.size());
}
