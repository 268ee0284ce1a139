#include "screens/strategy/ConbineTAVPageframeUI.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "screens/stock/ViewStockUI.h"
#include "screens/strategy/ConditionTable.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "shell/TacticsListText.h"
#include "shell/UserProfile.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenHubs.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kUnauthorised = 401;
constexpr int kTechLongCondition = 41006;
constexpr int kTurnoverCondition = 41009;
constexpr int kTaiexLongCondition = 41012;
constexpr int kTaiexShortCondition = 41056;
constexpr const char* kProfileMember = "tactics";

struct ChooserGroup {
    int base;
    int kind;
};

// The chooser's groups in order: the common conditions once on each tab.
constexpr ChooserGroup kChooserGroups[] = {
    { conditiontable::kLongA, 0 },
    { conditiontable::kLongB, 0 },
    { conditiontable::kShortA, 1 },
    { conditiontable::kShortB, 1 },
    { conditiontable::kCommon, 2 },
    { conditiontable::kCommon, 3 },
};

} // namespace

ConbineTAVPageframeUI::ConbineTAVPageframeUI() = default;

ConbineTAVPageframeUI::~ConbineTAVPageframeUI() = default;

void ConbineTAVPageframeUI::OnCreate(UICreateContext& context)
{
    CombinedTacticsPage::OnCreate(context);
    OnControlClick(m_refreshButton, [this](VC_Control*) { OnRefreshClicked(); });
}

void ConbineTAVPageframeUI::OnShow(bool shown)
{
    if (!shown) {
        ViewPageframeUI::OnShow(false);
        return;
    }
    ShowListKeepingBoard();
    BuildConditionCodeMap();
    ReloadGroups();
    m_sendPending = false;
    m_run.Start({});
    ShowBrowseState();
    ReloadStrategies();
    if (m_boards.empty())
        OpenGroupEditor();
    std::printf("combined: page shown with %zu strategies\n", m_boards.size());
}

void ConbineTAVPageframeUI::OnClose()
{
    m_strategies.Clear();
    ViewPageframeUI::OnClose();
}

// --- conditions and strategies ---

void ConbineTAVPageframeUI::BuildConditionCodeMap()
{
    if (!m_codeMap.empty())
        return;
    for (int base : { conditiontable::kLongA, conditiontable::kLongB, conditiontable::kShortA, conditiontable::kShortB,
             conditiontable::kCommon }) {
        for (const ConditionEntry& entry : conditiontable::EntriesOf(base)) {
            // A text without a code piece names no condition a strategy could store.
            if (entry.hasCode)
                m_codeMap.emplace(std::to_string(entry.code), std::to_string(entry.conditionId));
        }
    }
}

std::vector<SelectedCondition> ConbineTAVPageframeUI::ConditionsFromCodes(const std::string& tactics) const
{
    std::vector<SelectedCondition> conditions;
    for (int code : TacticsCodes(tactics)) {
        const auto mapped = m_codeMap.find(std::to_string(code));
        const int id = mapped == m_codeMap.end() ? 0 : conditiontable::LeadingInt(mapped->second);
        const auto cell = std::find_if(m_cells.begin(), m_cells.end(), [code](const ConditionCell& c) { return c.code == code; });
        if (cell == m_cells.end())
            conditions.push_back({ 0, 0, 0 });
        else
            conditions.push_back({ cell->kind, id, code });
    }
    return conditions;
}

void ConbineTAVPageframeUI::ReloadGroups()
{
    ClearCells();
    for (const ChooserGroup& group : kChooserGroups) {
        for (const ConditionEntry& entry : conditiontable::EntriesOf(group.base)) {
            if (!entry.hasCode)
                continue;
            ConditionCell cell;
            cell.label = entry.label;
            cell.code = entry.code;
            cell.conditionId = entry.conditionId;
            cell.kind = group.kind;
            m_cells.push_back(std::move(cell));
        }
    }
    LayoutChooser();
    MarkSelectedCells();
}

void ConbineTAVPageframeUI::ReloadStrategies()
{
    UserProfile* profile = UserProfile::Current();
    if (m_strategies.Count() == 0 && profile && !profile->TAV_Conditioins.empty())
        ReadTacticsListText(profile->TAV_Conditioins, kProfileMember, m_strategies);
    ShowRecordBoards();
}

void ConbineTAVPageframeUI::SaveStrategies()
{
    const std::string text = BoardsListText();
    if (UserProfile* profile = UserProfile::Current())
        profile->SaveWith([&text](UserProfile& changed) { changed.TAV_Conditioins = text; });
    m_strategies.Clear();
    ReloadStrategies();
}

void ConbineTAVPageframeUI::Update(float seconds)
{
    CombinedTacticsPage::Update(seconds);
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
    BeginRun();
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
    if (ViewStockUI* list = ShowRunStocks(result))
        list->SubscribeCowBearTopics();
    std::printf("combined: %zu stocks meet the strategy\n", result.size());
}

void ConbineTAVPageframeUI::SendStepRequest()
{
    GameCenter* hub = CurrentHub();
    if (!hub)
        return;
    const int id = m_currentConditionId;
    // The kind is the side: only the long conditions of kind 0 ask for the buy side.
    const conditiontable::ConditionAsk ask { m_replies.Tag(), id, m_currentKind != 0, id, m_parameter };
    const conditiontable::ConditionAsked asked = conditiontable::AskConditionStocks(*hub, id + 1, m_dataCode, ask);
    if (asked.source == ConditionSource::None) {
        // A condition the table does not serve (a stored code the chooser lacks): its step never
        // comes, so the run shows no result; the list says so instead of loading for good.
        std::printf("combined: condition %d lists no stocks, the strategy has no result\n", id);
        if (ViewStockUI* list = GetStockList())
            list->ShowLoadFailed();
        return;
    }
    if (asked.source != ConditionSource::Flagged) {
        if (asked.replyEvent == 0)
            AwaitStepToken(*hub, id, conditiontable::IsProductServiceSource(asked.source));
        return;
    }
    std::string joined;
    for (const std::string& stock : conditiontable::FlaggedStocks(m_dataCode))
        joined += (joined.empty() ? "" : ",") + stock;
    OnStepReply(id, joined);
}

void ConbineTAVPageframeUI::AwaitStepToken(GameCenter& hub, int conditionId, bool productService)
{
    // The hub sends nothing without the service's token: the step goes again when the token comes,
    // as one refused for it does.
    const bool noToken = productService ? hub.tavToken.Get().empty() : hub.marketDataToken.Get().empty();
    if (!noToken)
        return;
    std::printf("combined: step %d waits for its service's token\n", conditionId);
    m_run.OnRefused(conditionId);
    (productService ? m_tavToken : m_marketToken).Refused(&hub, conditionId);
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
    case EventDailyReset:
        // The conditions' lists are the market day's: a page kept into the next one runs its
        // strategy again.
        if (!m_run.Steps().empty())
            OnRefreshClicked();
        if (!handled)
            CombinedTacticsPage::OnEvent(message, handled);
        return;
    case EventAuthTokenReady:
    case EventTavTokenReady:
        m_marketToken.TokenCame(message);
        m_tavToken.TokenCame(message);
        // The step refused for want of the token is no longer requested: it goes now.
        if (error == 0)
            RunNextStep();
        if (!handled)
            CombinedTacticsPage::OnEvent(message, handled);
        return;
    default:
        if (!handled)
            CombinedTacticsPage::OnEvent(message, handled);
        return;
    }
    if (!TakesStepReply(message, handled))
        return;
    GameCenter* hub = CurrentHub();
    if (error == 0) {
        OnStepReply(conditionId, message.body);
    } else if (error == kUnauthorised) {
        m_run.OnRefused(conditionId);
        (productService ? m_tavToken : m_marketToken).Refused(hub, conditionId);
    } else {
        ShowListError(error);
    }
}
