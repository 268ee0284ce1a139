#include "screens/strategy/ConbineTAVPageframeUI.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "Plinth/ui/ControlHandlers.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Edit.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/stock/ViewStockUI.h"
#include "screens/strategy/ConditionTable.h"
#include "shell/StringPreset.h"
#include "ui/ChartPainter.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenHubs.h"

#include <cstdio>

namespace {

constexpr int kUnauthorised = 401;
constexpr int kTechLongCondition = 41006;
constexpr int kTurnoverCondition = 41009;
constexpr int kTaiexLongCondition = 41012;
constexpr int kTaiexShortCondition = 41056;

} // namespace

ConbineTAVPageframeUI::ConbineTAVPageframeUI()
    : m_painter(&DefaultChartPainter())
{
    strategyFeedEnabled = false;
}

ConbineTAVPageframeUI::~ConbineTAVPageframeUI() = default;

void ConbineTAVPageframeUI::OnCreate(UICreateContext& context)
{
    ViewPageframeUI::OnCreate(context);
    m_topLabel = BindControlAs<VC_Label>(*this, "TopLabel");
    m_chooserPanel = BindControl(*this, "BrokerListPanel");
    InstallHandlers(m_chooserPanel, [this](ControlHandlers& handlers) {
        handlers.OnMouseDown = [this](VC_Control*, int, int x, int y) { OnChooserMouseDown(x, y); };
        handlers.OnMouseMove = [this](VC_Control*, int x, int y) { OnChooserMouseMove(x, y); };
        handlers.OnMouseUp = [this](VC_Control*, int, int x, int y) { OnChooserMouseUp(x, y); };
        handlers.OnPaint = [this](VC_Control*) { DrawChooser(); };
    });
    m_longButton = BindControl(*this, "LongButton");
    m_shortButton = BindControl(*this, "ShortButton");
    m_nameEdit = BindControlAs<VC_Edit>(*this, "NameEdit");
    m_scrollBar = BindControlAs<VC_Scrollbar>(*this, "ScrollBar3");
    AddWheelScroll(m_chooserPanel, m_scrollBar);
    m_filterButton = BindControl(*this, "FilterButton");
    OnControlClick(m_filterButton, [this](VC_Control*) { OnFilterClicked(); });
    for (int i = 0; i < 2; ++i) {
        m_tabButtons[static_cast<std::size_t>(i)] = BindControl(*this, "FuncButton" + std::to_string(i));
        OnControlClick(m_tabButtons[static_cast<std::size_t>(i)], [this](VC_Control* sender) { SelectChooserTab(sender); });
    }
    m_okButton = BindControl(*this, "OkButton");
    OnControlClick(m_okButton, [this](VC_Control*) { OnOkClicked(); });
    m_cancelButton = BindControl(*this, "CancelButton");
    OnControlClick(m_cancelButton, [this](VC_Control*) { OnCancelClicked(); });
    m_confirmButton = BindControl(*this, "ConfirmButton");
    OnControlClick(m_confirmButton, [this](VC_Control*) { OnConfirmClicked(); });
    m_newButton = BindControl(*this, "NewButton");
    OnControlClick(m_newButton, [this](VC_Control*) { OnNewClicked(); });
    m_refreshButton = BindControl(*this, "RefreshButton");
    OnControlClick(m_refreshButton, [this](VC_Control*) { OnRefreshClicked(); });
    m_boardListPanel = BindControl(*this, "ConditionListPanel");
    InstallHandlers(m_boardListPanel, [this](ControlHandlers& handlers) {
        handlers.OnMouseDown = [this](VC_Control*, int, int x, int y) { OnBoardsMouseDown(x, y); };
        handlers.OnMouseMove = [this](VC_Control*, int x, int y) { OnBoardsMouseMove(x, y); };
        handlers.OnMouseUp = [this](VC_Control*, int, int x, int y) { OnBoardsMouseUp(x, y); };
        handlers.OnPaint = [this](VC_Control*) { DrawBoards(); };
    });
    AddWheelScroll(m_boardListPanel, m_scrollBar);
    for (int i = 0; i < 3; ++i) {
        m_boardButtons[static_cast<std::size_t>(i)] = BindControl(*this, "BoardButton" + std::to_string(i));
        m_boardPanels[static_cast<std::size_t>(i)] = BindControl(*this, "BoardPanel" + std::to_string(i));
    }
    m_nameLabel = BindControlAs<VC_Label>(*this, "NameLabel");
    m_dotPanel = BindControl(*this, "DotPanel");
    m_conditionLabel = BindControlAs<VC_Label>(*this, "ConditionLabel");
    m_delPanel = BindControl(*this, "DelPanel");
    m_editableButton = BindControl(*this, "EditableButton");
    m_startButton = BindControl(*this, "StartButton");
    m_hintLabel = BindControl(*this, "HintLabel");
    m_noDataPanel = BindControl(*this, "NoDataPanel");
    for (VC_Control* hidden : { m_longButton, m_shortButton, m_okButton, m_cancelButton, m_confirmButton, m_newButton,
             m_boardButtons[0], m_boardButtons[1], m_boardButtons[2], m_boardPanels[0], m_boardPanels[1], m_boardPanels[2],
             static_cast<VC_Control*>(m_nameLabel), m_dotPanel, static_cast<VC_Control*>(m_conditionLabel), m_delPanel,
             m_editableButton, m_startButton, m_hintLabel, m_noDataPanel })
        ShowControl(hidden, false);
}

void ConbineTAVPageframeUI::OnShow(bool shown)
{
    if (!shown) {
        ViewPageframeUI::OnShow(false);
        return;
    }
    ViewStockUI* list = GetStockList();
    // The selected board stays chosen across shows.
    const std::string selectedUid = rememberedGroupId;
    ShowListPage(list ? list->GetFilterIndex() : 0);
    rememberedGroupId = selectedUid;
    BuildConditionCodeMap();
    ReloadGroups();
    m_sendPending = false;
    m_run.Start({});
    m_longHeight = 0;
    m_shortHeight = 0;
    SelectChooserTab(m_tabButtons[static_cast<std::size_t>(m_tab == 1 ? 1 : 0)]);
    ShowControl(m_boardListPanel, true);
    ReloadStrategies();
    for (VC_Control* hidden : { m_okButton, m_cancelButton, m_newButton, m_hintLabel, m_confirmButton })
        ShowControl(hidden, false);
    ShowControl(addButton, true);
    ShowControl(editButton, true);
    if (auto* edit = dynamic_cast<VC_Button*>(editButton))
        edit->SetDown(false);
    m_editMode = false;
    if (m_boards.empty())
        OpenGroupEditor();
    std::printf("combined: page shown with %zu strategies\n", m_boards.size());
}

void ConbineTAVPageframeUI::OnClose()
{
    m_strategies.Clear();
    ViewPageframeUI::OnClose();
}

void ConbineTAVPageframeUI::FitToMainFrame()
{
    FitListPage();
    if (!bgPanel)
        return;
    const int bottom = bgPanel->GetTop() + bgPanel->GetHeight();
    const int buttonHeight = m_okButton ? m_okButton->GetHeight() : 0;
    for (VC_Control* button : { m_okButton, m_cancelButton, m_confirmButton }) {
        if (button)
            button->SetTop(bottom - buttonHeight);
    }
    if (m_boardListPanel)
        m_boardListPanel->SetHeight(bottom - m_boardListPanel->GetTop());
    for (VC_Control* reaching : { m_chooserPanel, static_cast<VC_Control*>(m_scrollBar) }) {
        if (reaching)
            reaching->SetHeight(bottom - buttonHeight - reaching->GetTop());
    }
    if (m_boardListPanel && m_boardListPanel->IsVisible())
        LayoutBoards();
    else
        LayoutChooser();
}

int ConbineTAVPageframeUI::ScrollPosition() const
{
    return m_scrollBar ? m_scrollBar->GetPosition() : 0;
}

void ConbineTAVPageframeUI::ShowError(int textId)
{
    ShowMessageBox(GetString(textId), "err", 0, 0, true);
}

void ConbineTAVPageframeUI::Update(float seconds)
{
    ViewPageframeUI::Update(seconds);
    if (m_editMode && m_dragDelay > 0 && m_pressedBoard && !m_draggedBoard) {
        m_dragDelay -= seconds;
        if (m_dragDelay <= 0) {
            m_draggedBoard = m_pressedBoard;
            m_pressedBoard = nullptr;
        }
    }
    if (m_draggedBoard && m_scrollBar && m_boardListPanel) {
        constexpr int kEdge = 10;
        int position = m_scrollBar->GetPosition();
        if (m_pointerY <= kEdge)
            position -= kEdge;
        else if (m_pointerY >= m_boardListPanel->GetHeight() - kEdge)
            position += kEdge;
        m_scrollBar->SetPosition(std::clamp(position, 0, m_scrollBar->GetMax()));
    }
    if (m_sendPending) {
        m_sendPending = false;
        SendStepRequest();
    }
}

// --- the run ---

void ConbineTAVPageframeUI::StartStrategy(const std::vector<SelectedCondition>& conditions)
{
    std::vector<StrategyRun::Condition> steps;
    for (const SelectedCondition& condition : conditions)
        steps.push_back({ condition.kind, condition.conditionId });
    m_run.Start(steps);
    m_sendPending = false;
    RunNextStep();
}

void ConbineTAVPageframeUI::OnRefreshClicked()
{
    m_run.Restart();
    m_sendPending = false;
    RunNextStep();
}

void ConbineTAVPageframeUI::RunNextStep()
{
    const int step = m_run.ChooseNextStep();
    if (step >= 0) {
        const StrategyStep& chosen = m_run.Steps()[static_cast<std::size_t>(step)];
        m_currentConditionId = chosen.conditionId;
        m_currentKind = chosen.kind;
        m_dataCode = GetString(chosen.conditionId + 1);
        m_parameter = conditiontable::LeadingInt(GetString(chosen.conditionId + 2));
        m_sendPending = true;
        return;
    }
    if (!m_run.Finished())
        return;
    const std::vector<std::string> result = m_run.Result();
    if (ViewStockUI* list = GetStockList()) {
        list->SetCurrentSymbol({});
        list->SetStockList(result);
        list->SubscribeCowBearTopics();
    }
    std::printf("combined: %zu stocks meet the strategy\n", result.size());
}

void ConbineTAVPageframeUI::SendStepRequest()
{
    GameCenter* hub = CurrentHub();
    if (!hub)
        return;
    const int id = m_currentConditionId;
    const conditiontable::ConditionAsk ask { GetClassName(), id, m_currentKind % 2 == 1, id, m_parameter };
    if (conditiontable::AskConditionStocks(*hub, id + 1, m_dataCode, ask) != ConditionSource::Flagged)
        return;
    std::string joined;
    for (const std::string& stock : conditiontable::FlaggedStocks(m_dataCode))
        joined += (joined.empty() ? "" : ",") + stock;
    OnStepReply(id, joined);
}

void ConbineTAVPageframeUI::OnStepReply(int conditionId, const std::string& stocks)
{
    if (m_run.OnReply(conditionId, stocks))
        RunNextStep();
}

void ConbineTAVPageframeUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const int error = static_cast<int>(message.param1);
    const int subArgument = static_cast<int>(message.param2);
    int conditionId = 0;
    bool productService = false;
    switch (message.id) {
    case EventMoneyFlowRankingReady:
    case EventStrategyStocksReady:
        conditionId = subArgument;
        break;
    case EventTurnoverRankingReady:
        conditionId = kTurnoverCondition;
        break;
    case EventTaiexLongReady:
        conditionId = kTaiexLongCondition;
        break;
    case EventTaiexShortReady:
        conditionId = kTaiexShortCondition;
        break;
    case EventTechLongReady:
        conditionId = kTechLongCondition;
        break;
    case EventTavStrategyHistoryTodayReady:
    case EventTavCowbearTypeAndHistoryReady:
    case EventTavLongShortListReady:
        conditionId = subArgument;
        productService = true;
        break;
    case EventAuthTokenReady:
    case EventTavTokenReady:
        if (error == 0)
            RunNextStep();
        if (!handled)
            ViewPageframeUI::OnEvent(message, handled);
        return;
    default:
        if (!handled)
            ViewPageframeUI::OnEvent(message, handled);
        return;
    }
    handled = true;
    GameCenter* hub = CurrentHub();
    if (error == 0) {
        if (hub)
            OnStepReply(conditionId, hub->listSymbolText.Get());
    } else if (error == kUnauthorised) {
        if (hub && productService)
            hub->RequestTavAuth(GetClassName());
        else if (hub)
            hub->ResetAuthToken();
    } else {
        ShowErrorCode(error);
    }
}
