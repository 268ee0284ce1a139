// The Tav intraday chart tab: construction, the binding of its own controls over the intraday
// chart's, show, the request countdowns of the product's EMA lines, the messages, the day buttons,
// the overlay switches of the profile and the picker.
#include "screens/charts/AnalyseTavRealtimeChartUI.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/charts/FunnelPickUI.h"
#include "shell/UserProfile.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"
#include "ui/StockPageHost.h"

#include <algorithm>
#include <functional>
#include <tuple>
#include <utility>
#include <string>

namespace {

constexpr int kUnauthorised = 401;
constexpr float kArm = 0.001f;
constexpr float kHistoryArm = 0.01f;
constexpr int32_t kFiveMinutes = 300;
constexpr int32_t kThirtyMinutes = 1800;

void SetHandlers(VC_Control* control, const std::function<void(ControlHandlers&)>& set)
{
    if (!control)
        return;
    ControlHandlers handlers = control->GetHandlers();
    set(handlers);
    control->SetHandlers(handlers);
}

template <typename Control>
Control* BindHidden(UI& screen, const std::string& name)
{
    auto* control = BindControlAs<Control>(screen, name);
    ShowControl(control, false);
    return control;
}

bool Down(const VC_Button* button)
{
    return button && button->IsDown();
}

bool Ticked(const VC_CheckBox* box)
{
    return box && box->IsChecked();
}

} // namespace

AnalyseTavRealtimeChartUI::AnalyseTavRealtimeChartUI(StockPageHost& host)
    : AnalyseRealtimeChartUI(host, IntradayChartConfig::Tav())
{
}

AnalyseTavRealtimeChartUI::~AnalyseTavRealtimeChartUI() = default;

void AnalyseTavRealtimeChartUI::OnCreate(UICreateContext& context)
{
    AnalyseRealtimeChartUI::OnCreate(context);
    t.midiumPanel = BindHidden<VC_Control>(*this, "MidiumPanel");
    t.breakfirstPanel = BindHidden<VC_Control>(*this, "BreakfirstPanel");
    t.jokerPanel = BindHidden<VC_Control>(*this, "JokerPanel");
    t.triggerListPanel = BindControl(*this, "TriggerListPanel");
    SetHandlers(t.triggerListPanel, [this](ControlHandlers& h) {
        h.OnMouseDown = [this](VC_Control*, int, int x, int) { ToggleMarks(x); };
        h.OnPaint = [this](VC_Control* panel) { DrawMarkButtons(panel); };
    });
    for (std::size_t k = 0; k < t.bullButtons.size(); ++k) {
        t.bullButtons[k] = BindHidden<VC_Button>(*this, "BullButton" + std::to_string(k));
        t.bearButtons[k] = BindHidden<VC_Button>(*this, "BearButton" + std::to_string(k));
    }
    // The CDP button keeps its state in the profile here.
    OnControlClick(c.cdpButton, [this](VC_Control*) { OnTavCdpButton(); });
    t.settingButton = BindControlAs<VC_Button>(*this, "SettingButton");
    OnControlClick(t.settingButton, [this](VC_Control*) { OpenPicker(); });
    for (std::size_t k = 0; k < t.dayButtons.size(); ++k) {
        t.dayButtons[k] = BindControlAs<VC_Button>(*this, "DayButton" + std::to_string(k));
        SetHandlers(t.dayButtons[k], [this](ControlHandlers& h) {
            h.OnMouseUp = [this](VC_Control* sender, int, int, int) { ApplyDayLineButtons(sender); };
        });
    }
    // The day lines' boxes: the editable rows save, the read-only rows press their day button.
    const std::function<void(VC_Control*)> save = [this](VC_Control*) { SaveDayLineSwitches(); };
    const std::function<void(VC_Control*)> pressLast = [this](VC_Control*) { OnDayOnCheckBox(false); };
    const std::function<void(VC_Control*)> pressToday = [this](VC_Control*) { OnDayOnCheckBox(true); };
    for (auto [row, name, handler] : { std::tuple { &t.lastBoxes, "LastCheckBox", &save },
             { &t.todayBoxes, "TodayCheckBox", &save }, { &t.lastOnBoxes, "LastonCheckBox", &pressLast },
             { &t.todayOnBoxes, "TodayonCheckBox", &pressToday } }) {
        for (std::size_t k = 0; k < row->size(); ++k) {
            (*row)[k] = BindControlAs<VC_CheckBox>(*this, name + std::to_string(k));
            OnControlClick((*row)[k], *handler);
        }
    }
    for (std::size_t k = 0; k < t.menuButtons.size(); ++k) {
        t.menuButtons[k] = BindControlAs<VC_Button>(*this, "MenuButton" + std::to_string(k));
        SetHandlers(t.menuButtons[k], [this](ControlHandlers& h) {
            h.OnMouseUp = [this](VC_Control* sender, int, int, int) { SelectListTab(sender); };
        });
    }
    t.itemListPanel = BindControl(*this, "ItemListPanel");
    SetHandlers(t.itemListPanel, [this](ControlHandlers& h) { h.OnPaint = [this](VC_Control* panel) { DrawSignalRows(panel); }; });
    t.boardPanel = BindHidden<VC_Control>(*this, "BoardPanel");
    TriggerRowTemplates& row = t.row;
    row.triggerPanel = BindHidden<VC_Control>(*this, "TriggerPanel");
    row.linePanel = BindHidden<VC_Control>(*this, "LinePanel");
    for (auto [label, name] : { std::pair { &row.triggerLabel, "TriggerLabel" }, { &row.nameLabel, "NameLabel" },
             { &row.timeLabel, "TimeLabel" }, { &row.messageLabel, "MessageLabel" }, { &row.priceLabel, "PriceLabel" },
             { &row.stateLabel, "StateLabel" }, { &row.decLabel, "DecLabel" } })
        *label = BindHidden<VC_Label>(*this, name);
    t.noneLabel = BindHidden<VC_Label>(*this, "NoneLabel");
    t.scrollBar = BindControlAs<VC_Scrollbar>(*this, "ScrollBar1");
    if (t.itemListPanel && t.scrollBar)
        AddWheelScroll(t.itemListPanel, t.scrollBar);
}

void AnalyseTavRealtimeChartUI::ResetTavData()
{
    ema23Countdown = 0;
    ema23Requested = false;
    linesAwaitingToken.clear();
    ema23 = 0;
    ema23Day.clear();
    lastDayLevels = {};
    dayAverages = {};
    signalRows.clear();
    strategyMarks.clear();
}

void AnalyseTavRealtimeChartUI::OnShow(bool shown)
{
    AnalyseRealtimeChartUI::OnShow(shown);
    if (!shown)
        return;
    ResetTavData();
    LoadOverlaySwitches();
    if (Down(t.dayButtons[0])) {
        ApplyDayLineButtons(t.dayButtons[0]);
        if (Down(t.dayButtons[1]))
            ApplyDayLineButtons(t.dayButtons[1]);
    } else {
        ApplyDayLineButtons(t.dayButtons[1]);
    }
    // The lines of a chart that opens on a stock with a quote are asked for at once, not at the
    // next minute bar.
    if (!pageFrame->GetCurrentSymbol().empty() && !pageFrame->quoteInvalid && !pageFrame->matchTime.empty())
        mk5Countdown = mk30Countdown = kHistoryArm;
    SelectListTab(t.menuButtons[0]);
    BuildSignalList();
}

void AnalyseTavRealtimeChartUI::Update(float seconds)
{
    AnalyseRealtimeChartUI::Update(seconds);
    const std::string& code = pageFrame->GetCurrentSymbol();
    GameCenter* hub = CurrentHub();
    if (code.empty() || !hub)
        return;
    // Nothing goes without the product's token (the edition asks for it at its start, and the
    // minute bars may come first): a line not asked waits for the token.
    const auto ask = [&](float& countdown, bool& requested,
                         bool (GameCenter::*request)(const std::string&, bool, const std::string&)) {
        if (!CountdownExpired(countdown, seconds))
            return;
        requested = (hub->*request)(code, false, GetClassName());
        if (!requested)
            AwaitToken(countdown);
    };
    ask(mk5Countdown, mk5Requested, &GameCenter::RequestTavEma5mk);
    ask(mk30Countdown, mk30Requested, &GameCenter::RequestTavEma30mk);
    ask(ema23Countdown, ema23Requested, &GameCenter::RequestTavEma23);
}

void AnalyseTavRealtimeChartUI::AwaitToken(float& countdown)
{
    if (std::find(linesAwaitingToken.begin(), linesAwaitingToken.end(), &countdown) == linesAwaitingToken.end())
        linesAwaitingToken.push_back(&countdown);
}

void AnalyseTavRealtimeChartUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const int error = static_cast<int>(message.param1);
    GameCenter* hub = CurrentHub();
    // The product's own service answers a refused token with a new one of its own; the line
    // refused waits for it like a line due before the token.
    const auto onTavError = [&](float& countdown) {
        if (error == kUnauthorised) {
            if (hub)
                hub->RequestTavAuth({});
            AwaitToken(countdown);
        } else {
            // Asked again at the pace; only the first refusal of a run is told.
            if (readingRetry.Fresh())
                ShowErrorCode(error);
            countdown = readingRetry.Refused();
        }
    };
    switch (message.id) {
    case EventStockOpened:
        ResetTavData();
        mk5Countdown = mk30Countdown = 0;
        mk5Requested = mk30Requested = false;
        mk5Mark = mk30Mark = -1;
        ShowControl(t.noneLabel, false);
        LayoutItemList();
        break;
    case EventMinuteBarsRebuilt:
        if (message.param2 > 0) {
            const auto last = static_cast<int32_t>(message.param1);
            if (AtNewMark(last, kFiveMinutes, mk5Mark) || !mk5Requested)
                mk5Countdown = kArm;
            if (AtNewMark(last, kThirtyMinutes, mk30Mark) || !mk30Requested)
                mk30Countdown = kArm;
        }
        break;
    case EventKLineReady:
        if (TakeDayCandleReply(error, message.param2)) {
            readingRetry.Answered();
            ComputeDailyReferences();
            ema23Countdown = kArm;
        } else if (error == kUnauthorised) {
            // Asked again once the new token is there, however long it takes (after the close no
            // quote comes that would ask again).
            TakeReadingOutcome(Reading::DayBars, error);
        } else {
            if (readingRetry.Fresh())
                ShowErrorCode(error);
            dayKCountdown = readingRetry.Refused();
        }
        handled = true;
        return;
    case EventTavTokenReady:
        ShowErrorCode(error);
        if (error == 0) {
            for (float* countdown : linesAwaitingToken)
                *countdown = kArm;
            linesAwaitingToken.clear();
        }
        break;
    case EventStrategyChainDone:
        BuildSignalList();
        break;
    case EventTavEma23Ready:
        if (error == 0)
            ComputeDailyReferences();
        else
            onTavError(ema23Countdown);
        break;
    case EventTavEma30mkReady:
        if (error == 0)
            FillEma30Points();
        else
            onTavError(mk30Countdown);
        break;
    case EventTavEma5mkReady:
        if (error == 0)
            FillEma5Points();
        else
            onTavError(mk5Countdown);
        break;
    default:
        break;
    }
    AnalyseRealtimeChartUI::OnEvent(message, handled);
}

void AnalyseTavRealtimeChartUI::OnChildClosed(UI* child, int result)
{
    AnalyseRealtimeChartUI::OnChildClosed(child, result);
    if (picker && child == picker && result == ResultOk)
        ReloadOverlaySwitches();
}

void AnalyseTavRealtimeChartUI::ReloadOverlaySwitches()
{
    LoadOverlaySwitches();
    ApplyRangeMode();
    if (cursorOn)
        HitTestCursor();
    else
        ResetCursor();
}

void AnalyseTavRealtimeChartUI::OpenPicker()
{
    if (!picker) {
        auto* dialog = new FunnelPickUI();
        // A failed open has handed the dialog to its manager for deletion.
        if (!dialog->Open(false))
            return;
        GetChildren().Add(dialog);
        picker = dialog;
    }
    picker->DoModal(true);
}

void AnalyseTavRealtimeChartUI::ArrangePanels()
{
    AnalyseRealtimeChartUI::ArrangePanels();
    // The signal list and its bar reach down to the tab's bottom like the tick list.
    if (c.bgPanel) {
        const int bottom = c.bgPanel->GetTop() + c.bgPanel->GetHeight();
        if (t.itemListPanel) {
            const int height = bottom - t.itemListPanel->GetTop();
            t.itemListPanel->SetHeight(height);
            if (t.scrollBar)
                t.scrollBar->SetHeight(height);
        }
    }
    LayoutItemList();
    LayoutTriggerMarks();
}

void AnalyseTavRealtimeChartUI::ArrangeLowerPanels(VC_Control* sender)
{
    AnalyseRealtimeChartUI::ArrangeLowerPanels(sender);
    if (!c.fullButton)
        return;
    // The base put the switch row at the bar row's top; the mark strip takes that place and the
    // switches follow under it, each centred on the full-view button's row.
    const int rowTop = c.fullButton->GetTop();
    int buttonTop = rowTop;
    if (t.triggerListPanel) {
        t.triggerListPanel->SetTop(rowTop);
        buttonTop = rowTop + t.triggerListPanel->GetHeight();
    }
    c.fullButton->SetTop(buttonTop);
    const int rowHeight = c.fullButton->GetHeight();
    const auto centre = [&](VC_Control* control, int height) {
        if (control)
            control->SetTop(buttonTop + (rowHeight - height) / 2);
    };
    for (VC_Control* control : { static_cast<VC_Control*>(t.settingButton), static_cast<VC_Control*>(t.dayButtons[0]),
             static_cast<VC_Control*>(t.dayButtons[1]) }) {
        if (control)
            centre(control, control->GetHeight());
    }
    for (std::size_t k = 0; k < 3; ++k) {
        const int height = t.lastBoxes[k] ? t.lastBoxes[k]->GetHeight() : 0;
        for (VC_CheckBox* box : { t.lastBoxes[k], t.todayBoxes[k], t.lastOnBoxes[k], t.todayOnBoxes[k] })
            centre(box, height);
    }
    const int indexHeight = c.tseCheckBox ? c.tseCheckBox->GetHeight() : 0;
    centre(c.tseCheckBox, indexHeight);
    centre(c.otcCheckBox, indexHeight);
}

void AnalyseTavRealtimeChartUI::SelectListTab(VC_Control* button)
{
    for (VC_Button* each : t.menuButtons) {
        if (each)
            each->SetDown(each == button);
    }
    ShowControl(c.detailListBox, false);
    ShowControl(t.itemListPanel, false);
    ShowControl(t.scrollBar, false);
    ShowControl(t.noneLabel, false);
    if (button && button == t.menuButtons[0]) {
        ShowControl(c.detailListBox, true);
    } else {
        ShowControl(t.itemListPanel, true);
        ShowControl(t.scrollBar, true);
        LayoutItemList();
    }
}

void AnalyseTavRealtimeChartUI::ApplyDayLineButtons(VC_Control* button)
{
    for (std::size_t k = 0; k < 3; ++k) {
        if (t.lastOnBoxes[k])
            t.lastOnBoxes[k]->SetChecked(Ticked(t.lastBoxes[k]));
        if (t.todayOnBoxes[k])
            t.todayOnBoxes[k]->SetChecked(Ticked(t.todayBoxes[k]));
        for (VC_CheckBox* box : { t.lastBoxes[k], t.todayBoxes[k], t.lastOnBoxes[k], t.todayOnBoxes[k] })
            ShowControl(box, false);
    }
    const auto showRow = [](const std::array<VC_CheckBox*, 3>& row) {
        for (VC_CheckBox* box : row)
            ShowControl(box, true);
    };
    if (button && button == t.dayButtons[0]) {
        if (Down(t.dayButtons[0])) {
            if (t.dayButtons[1])
                t.dayButtons[1]->SetDown(false);
            showRow(t.lastBoxes);
        } else {
            showRow(t.lastOnBoxes);
        }
    } else if (button && button == t.dayButtons[1]) {
        if (Down(t.dayButtons[1])) {
            if (t.dayButtons[0])
                t.dayButtons[0]->SetDown(false);
            showRow(t.todayBoxes);
        } else {
            showRow(t.todayOnBoxes);
        }
    }
    SaveDayLineSwitches();
}

void AnalyseTavRealtimeChartUI::OnDayOnCheckBox(bool today)
{
    const std::size_t which = today ? 1 : 0;
    if (t.dayButtons[which])
        t.dayButtons[which]->SetDown(true);
    const auto& from = today ? t.todayOnBoxes : t.lastOnBoxes;
    const auto& to = today ? t.todayBoxes : t.lastBoxes;
    for (std::size_t k = 0; k < 3; ++k) {
        if (to[k])
            to[k]->SetChecked(Ticked(from[k]));
    }
    ApplyDayLineButtons(t.dayButtons[which]);
}

void AnalyseTavRealtimeChartUI::SaveDayLineSwitches()
{
    UserProfile* profile = UserProfile::Current();
    if (profile) {
        profile->LastDaySwitch = Down(t.dayButtons[0]) ? 1 : 0;
        profile->TodaySwitch = Down(t.dayButtons[1]) ? 1 : 0;
        for (std::size_t k = 0; k < 3; ++k) {
            profile->LastDay[k] = Ticked(t.lastBoxes[k]) ? 1 : 0;
            profile->Today[k] = Ticked(t.todayBoxes[k]) ? 1 : 0;
        }
        profile->Save();
    }
    const bool either = Down(t.dayButtons[0]) || Down(t.dayButtons[1]);
    for (std::size_t k = 0; k < 3; ++k) {
        switches.lastDay[k] = either && Ticked(t.lastBoxes[k]);
        switches.today[k] = either && Ticked(t.todayBoxes[k]);
    }
    ApplyRangeMode();
}

void AnalyseTavRealtimeChartUI::LoadOverlaySwitches()
{
    const UserProfile* profile = UserProfile::Current();
    if (!profile)
        return;
    for (std::size_t k = 0; k < switches.cdp.size(); ++k)
        switches.cdp[k] = profile->CDPSwitch && profile->CDP[k];
    if (c.cdpButton)
        c.cdpButton->SetDown(profile->CDPSwitch != 0);
    for (std::size_t k = 0; k < switches.ema.size(); ++k)
        switches.ema[k] = profile->EMASwitch && profile->EMA[k];
    for (std::size_t k = 0; k < switches.ma.size(); ++k)
        switches.ma[k] = profile->MASwitch && profile->MA[k];
    const bool days = profile->LastDaySwitch || profile->TodaySwitch;
    for (std::size_t k = 0; k < 3; ++k) {
        switches.lastDay[k] = days && profile->LastDay[k];
        switches.today[k] = days && profile->Today[k];
        if (t.lastBoxes[k])
            t.lastBoxes[k]->SetChecked(profile->LastDay[k] != 0);
        if (t.todayBoxes[k])
            t.todayBoxes[k]->SetChecked(profile->Today[k] != 0);
    }
    if (t.dayButtons[0])
        t.dayButtons[0]->SetDown(profile->LastDaySwitch != 0);
    if (t.dayButtons[1])
        t.dayButtons[1]->SetDown(profile->TodaySwitch != 0);
}

void AnalyseTavRealtimeChartUI::OnTavCdpButton()
{
    if (UserProfile* profile = UserProfile::Current()) {
        profile->CDPSwitch = Down(c.cdpButton) ? 1 : 0;
        profile->Save();
    }
    ReloadOverlaySwitches();
}
