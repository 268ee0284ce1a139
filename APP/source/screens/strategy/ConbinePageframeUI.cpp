#include "screens/strategy/ConbinePageframeUI.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "screens/stock/ViewStockUI.h"
#include "screens/strategy/BrixConditions.h"
#include "screens/strategy/ConditionTable.h"
#include "shell/Countdown.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "shell/TacticsListText.h"
#include "shell/TextSplitter.h"
#include "shell/UserProfile.h"
#include "stream/StreamEvents.h"
#include "ui/MainFrameHost.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"
#include "ui/ScreenSubscriptions.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>
#include <stdexcept>

namespace {

// A stream step waiting for its turn.
constexpr const char* kWaiting = "1";
constexpr const char* kServiceMember = "MyTactics";
constexpr int kUnauthorised = 401;

// Removes the first record whose uid is exactly the text, the others keeping their order; the
// list's own references to it are given back.
void TakeByKey(LockedRecordList<TacticsRecord>& list, const std::string& uid)
{
    RefPtr<TacticsRecord> taken;
    CS_AutoLock guard(list.lock);
    for (auto entry = list.records.begin(); entry != list.records.end(); ++entry) {
        if (!*entry || (*entry)->KeyText() != uid)
            continue;
        taken = *entry;
        list.records.erase(entry);
        taken->Release(); // the construction reference the list adopted
        return;
    }
}

} // namespace

ConbinePageframeUI::ConbinePageframeUI() = default;

ConbinePageframeUI::~ConbinePageframeUI() = default;

void ConbinePageframeUI::OnShow(bool shown)
{
    if (!shown) {
        ViewPageframeUI::OnShow(false);
        return;
    }
    ShowListKeepingBoard();
    BuildConditionCodeMaps();
    ReloadGroups();
    m_requestPending = false;
    ReleaseStreams();
    m_run.Start({});
    ShowBrowseState();
    EnableProductOneFeeds();
    m_listCountdown = 0;
    m_listPause.Answered();
    if (GameCenter* hub = CurrentHub())
        hub->RequestBrixwoldTactics(true, 0);
    std::printf("brix combined: page shown\n");
}

// --- conditions ---

void ConbinePageframeUI::BuildConditionCodeMaps()
{
    if (!m_idMap.empty())
        return;
    for (int side : { 0, 1 }) {
        for (int id : brixconditions::CatalogueIds(side)) {
            const TextSplitter pieces(GetString(id), ',');
            if (pieces.Count() < 2)
                continue;
            m_idMap.emplace(std::to_string(id), *pieces.Piece(1));
            m_codeMap.emplace(*pieces.Piece(1), std::to_string(id));
        }
    }
}

void ConbinePageframeUI::FitToMainFrame()
{
    CombinedTacticsPage::FitToMainFrame();
    ShowFirstTabButtons(2);
}

void ConbinePageframeUI::ReloadGroups()
{
    ClearCells();
    for (int side : { 0, 1 }) {
        for (int id : brixconditions::CatalogueIds(side)) {
            // A text without a code piece names no condition a strategy could store.
            const TextSplitter pieces(GetString(id), ',');
            if (pieces.Count() < 2)
                continue;
            ConditionCell cell;
            cell.label = *pieces.Piece(0);
            cell.code = conditiontable::LeadingInt(*pieces.Piece(1));
            cell.conditionId = id;
            cell.kind = side;
            m_cells.push_back(std::move(cell));
        }
    }
    LayoutChooser();
    MarkSelectedCells();
}

std::vector<SelectedCondition> ConbinePageframeUI::ConditionsFromCodes(const std::string& tactics) const
{
    // A code the catalogue does not know gives no condition; it stays in the board's condition text
    // and so in the next list saved.
    std::vector<SelectedCondition> conditions;
    for (int code : TacticsCodes(tactics)) {
        const auto mapped = m_codeMap.find(std::to_string(code));
        if (mapped == m_codeMap.end() || mapped->second.empty())
            continue;
        const auto cell = std::find_if(m_cells.begin(), m_cells.end(), [code](const ConditionCell& c) { return c.code == code; });
        conditions.push_back({ cell == m_cells.end() ? 0 : cell->kind, conditiontable::LeadingInt(mapped->second), code });
    }
    return conditions;
}

// --- the list at the service ---

LockedRecordList<TacticsRecord>* ConbinePageframeUI::StrategyRecords()
{
    GameCenter* hub = CurrentHub();
    return hub ? &hub->tacticsList : nullptr;
}

void ConbinePageframeUI::ReloadStrategies()
{
    ShowRecordBoards();
    std::printf("brix combined: %zu strategies\n", GetBoards().size());
}

void ConbinePageframeUI::OnStrategiesLoaded()
{
    GameCenter* hub = CurrentHub();
    UserProfile* profile = UserProfile::Current();
    if (hub && hub->tacticsList.Count() == 0 && profile && profile->MyTactics.Count() > 0) {
        MigrateProfileStrategies(*profile);
        return;
    }
    ReloadStrategies();
}

std::string ConbinePageframeUI::ProfileStrategiesText(UserProfile& profile)
{
    std::vector<TacticsItem> items;
    for (int i = 0; i < profile.MyTactics.Count(); ++i) {
        const RefPtr<TacticsRecord> record = profile.MyTactics.At(static_cast<std::size_t>(i));
        if (!record)
            continue;
        // The profile keeps a strategy's conditions as pairs of integers separated by blanks.
        std::istringstream pairs(record->tactics);
        std::vector<int> numbers;
        std::string token;
        bool readable = true;
        while (readable && pairs >> token) {
            std::size_t used = 0;
            try {
                numbers.push_back(std::stoi(token, &used));
            } catch (const std::exception&) {
                used = 0;
            }
            readable = used > 0 && used == token.size();
        }
        if (!readable || numbers.empty() || numbers.size() % 2 != 0)
            continue;
        std::string codes;
        for (std::size_t k = 1; k < numbers.size(); k += 2) {
            const auto found = m_idMap.find(std::to_string(numbers[k]));
            if (found == m_idMap.end() || found->second.empty())
                continue;
            codes += (codes.empty() ? "" : ",") + found->second;
        }
        items.push_back({ record->uid, record->name, codes });
    }
    return TacticsListText(items);
}

void ConbinePageframeUI::MigrateProfileStrategies(UserProfile& profile)
{
    m_boards.clear();
    const std::string text = ProfileStrategiesText(profile);
    GameCenter* hub = CurrentHub();
    if (text == "[]" || !hub) {
        ReloadStrategies();
        return;
    }
    {
        CS_AutoLock guard(hub->tacticsList.lock);
        hub->tacticsList.Clear();
        ReadTacticsListText(text, kServiceMember, hub->tacticsList);
    }
    m_savedOrder.clear();
    hub->SaveBrixwoldTactics(text, true, 0);
    std::printf("brix combined: profile strategies moved to the service\n");
}

void ConbinePageframeUI::SaveStrategies()
{
    // The order of the list sent is the boards' (dragged) order, which the records take once the
    // service has it.
    m_savedOrder.clear();
    for (const StrategyBoard& board : GetBoards()) {
        if (!board.deleted)
            m_savedOrder.push_back(board.uid);
    }
    if (GameCenter* hub = CurrentHub())
        hub->SaveBrixwoldTactics(BoardsListText(), true, 0);
}

void ConbinePageframeUI::OnStrategiesSaved()
{
    LockedRecordList<TacticsRecord>* records = StrategyRecords();
    if (!records)
        return;
    std::vector<std::string> deleted;
    for (int i = 0; i < records->Count(); ++i) {
        const RefPtr<TacticsRecord> record = records->At(static_cast<std::size_t>(i));
        if (!record)
            continue;
        if (!record->pendingName.empty()) {
            record->name = record->pendingName;
            record->tactics = record->pendingTactics;
            record->uid = record->pendingUid;
        }
        if (record->deleted)
            deleted.push_back(record->uid);
        record->pendingUid.clear();
        record->pendingName.clear();
        record->pendingTactics.clear();
        record->deleted = 0;
    }
    for (const std::string& uid : deleted)
        TakeByKey(*records, uid);
    if (!m_savedOrder.empty()) {
        const auto place = [this](const RefPtr<TacticsRecord>& record) {
            const std::string uid = record ? std::string(record->KeyText()) : std::string();
            return std::find(m_savedOrder.begin(), m_savedOrder.end(), uid) - m_savedOrder.begin();
        };
        CS_AutoLock guard(records->lock);
        std::stable_sort(records->records.begin(), records->records.end(),
            [&place](const RefPtr<TacticsRecord>& a, const RefPtr<TacticsRecord>& b) { return place(a) < place(b); });
        m_savedOrder.clear();
    }
    ReloadStrategies();
}

void ConbinePageframeUI::DiscardPendingEdits()
{
    LockedRecordList<TacticsRecord>* records = StrategyRecords();
    if (!records)
        return;
    std::vector<std::string> created;
    for (int i = 0; i < records->Count(); ++i) {
        const RefPtr<TacticsRecord> record = records->At(static_cast<std::size_t>(i));
        if (!record)
            continue;
        // A strategy made since edit mode was entered has no committed set: it goes.
        if (record->name.empty() && !record->pendingUid.empty()) {
            created.push_back(record->pendingUid);
            record->uid = record->pendingUid;
        }
        record->pendingUid.clear();
        record->pendingName.clear();
        record->pendingTactics.clear();
        record->deleted = 0;
    }
    for (const std::string& uid : created)
        TakeByKey(*records, uid);
}

void ConbinePageframeUI::OnBoardDeleted(const StrategyBoard& board)
{
    if (RefPtr<TacticsRecord> record = FindRecordOfBoard(board.uid))
        record->deleted = 1;
}

// --- the run ---

void ConbinePageframeUI::StartStrategy(const std::vector<SelectedCondition>& conditions)
{
    std::vector<StrategyRun::Condition> steps;
    for (const SelectedCondition& condition : conditions)
        steps.push_back({ condition.kind, condition.conditionId });
    ReleaseStreams();
    BeginRun();
    m_marketToken.Clear();
    m_run.Start(steps);
    for (StrategyStep& step : m_run.Steps()) {
        if (brixconditions::IsStream(step.conditionId)) {
            step.subscription = kWaiting;
            step.destination = GetString(step.conditionId + 1);
        }
        step.refresh = brixconditions::Refreshes(step.conditionId);
    }
    m_requestPending = false;
    RunNextStep();
}

void ConbinePageframeUI::RunNextStep()
{
    const int index = m_run.ChooseNextStep();
    if (index >= 0) {
        const StrategyStep& step = m_run.Steps()[static_cast<std::size_t>(index)];
        m_requestId = step.conditionId;
        m_requestSide = step.kind;
        m_requestPending = true;
        return;
    }
    if (!m_run.Finished())
        return;
    const std::vector<std::string> combined = m_run.Combined();
    ShowRunStocks(combined);
    std::printf("brix combined: %zu stocks meet the strategy\n", combined.size());
}

void ConbinePageframeUI::SendStepRequest()
{
    const int id = m_requestId;
    const brixconditions::Source source = brixconditions::SourceOf(id, GetString(id + 1));
    switch (source) {
    case brixconditions::Source::Stream:
        // The next update subscribes the destination.
        for (StrategyStep& step : m_run.Steps()) {
            if (step.conditionId == id) {
                step.subscription.clear();
                break;
            }
        }
        return;
    case brixconditions::Source::LongWarnings:
    case brixconditions::Source::ShortWarnings:
        // A running feed answers at once.
        if (MainFrameHost* frame = GetMainFrameHost())
            frame->EnableLongShortWarningFeed();
        return;
    default:
        break;
    }
    GameCenter* hub = CurrentHub();
    if (!hub)
        return;
    const bool marketData = source == brixconditions::Source::Screening || source == brixconditions::Source::StrategyStocks;
    if (brixconditions::Ask(*hub, id, m_requestSide, m_replies.Tag()))
        return;
    // A market-data list the hub could not send for want of its token goes once the new one comes.
    if (marketData)
        OnStepRefused(id, kUnauthorised, true);
    else
        RearmRefresh(id);
}

void ConbinePageframeUI::OnStepReply(int conditionId, const std::string& stocks)
{
    if (!m_run.OnReply(conditionId, stocks))
        return;
    for (StrategyStep& step : m_run.Steps()) {
        if (step.conditionId == conditionId && step.refresh)
            step.refreshPoll.Repeat(kRefreshPeriod);
    }
    RunNextStep();
}

void ConbinePageframeUI::ParseStreamResult(const std::string& body, int conditionId)
{
    std::string stocks;
    if (brixconditions::StreamStocks(body, stocks))
        OnStepReply(conditionId, stocks);
}

void ConbinePageframeUI::Update(float seconds)
{
    CombinedTacticsPage::Update(seconds);
    if (RunsOut(m_listCountdown, seconds)) {
        if (GameCenter* hub = CurrentHub())
            hub->RequestBrixwoldTactics(true, 0);
    }
    if (m_requestPending) {
        m_requestPending = false;
        SendStepRequest();
    }
    SubscribeStreams();
    RunRefreshes(seconds);
}

void ConbinePageframeUI::ReleaseStreams()
{
    for (const StrategyStep& step : m_run.Steps()) {
        if (!step.destination.empty())
            Subscriptions().ReleaseDestination(step.destination);
    }
}

void ConbinePageframeUI::SubscribeStreams()
{
    for (std::size_t i = 0; i < m_run.Steps().size(); ++i) {
        StrategyStep& step = m_run.Steps()[i];
        if (step.destination.empty() || step.subscription == kWaiting)
            continue;
        Subscriptions().LatestMessage(step.destination);
        // The pool names the subscription once a client carries the destination, anew after a
        // reconnect: the step takes the new id and the body stored meanwhile.
        std::string id = Subscriptions().LatestMessageId(step.destination);
        if (id.empty() || id == step.subscription)
            continue;
        step.subscription = std::move(id);
        const int conditionId = step.conditionId;
        ParseStreamResult(m_heldStreams.Read(step.destination), conditionId);
    }
}

void ConbinePageframeUI::RunRefreshes(float seconds)
{
    // The run's own request goes first; a refresh waits for the next frame.
    if (m_requestPending)
        return;
    // Outside the session the list stays as it is until the step brings another; a step answered
    // before the open, or kept from one day to the next, counts towards the session and is asked
    // again once it runs. An asked step waits for its reply, which arms it again.
    for (StrategyStep& step : m_run.Steps()) {
        if (!step.done || !step.refresh || !step.refreshPoll.Tick(seconds, IsTradingDay()))
            continue;
        m_requestId = step.conditionId;
        m_requestSide = step.kind;
        m_requestPending = true;
        step.refreshPoll.Stop();
        return;
    }
}

void ConbinePageframeUI::RearmRefresh(int conditionId)
{
    // The list of a refresh that did not come stands; the step is asked again at its next minute.
    for (StrategyStep& step : m_run.Steps()) {
        if (step.conditionId == conditionId && step.done && step.refresh)
            step.refreshPoll.Repeat(kRefreshPeriod);
    }
}

void ConbinePageframeUI::OnStepRefused(int conditionId, int error, bool marketData)
{
    RearmRefresh(conditionId);
    if (error == kUnauthorised && marketData) {
        m_run.OnRefused(conditionId);
        m_marketToken.Refused(CurrentHub(), conditionId);
        return;
    }
    ReplyOk(error, false);
}

bool ConbinePageframeUI::ReplyOk(int error, bool resetTokenOn401)
{
    // A 401 is asked again once the token comes; any other failure ends the list's loading.
    ViewStockUI* list = GetStockList();
    if (error != 0 && error != kUnauthorised && list)
        list->ShowLoadFailed();
    return brixconditions::ReplyOk(*this, CurrentHub(), error, resetTokenOn401);
}

void ConbinePageframeUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const bool stepReply = message.id == EventStrategyStocksReady || message.id == EventBrixwoldStocksReady
        || message.id == EventBrixwoldTreasure120Ready || message.id == EventBrixwoldTreasure121Ready
        || brixconditions::ScreeningConditionOf(message.id) != 0;
    if (stepReply && !TakesStepReply(message, handled))
        return;
    const int error = static_cast<int>(message.param1);
    const int subArgument = static_cast<int>(message.param2);
    GameCenter* hub = CurrentHub();
    switch (message.id) {
    case EventLatestMessageReady: {
        const std::string id = "sub-" + std::to_string(message.param1);
        for (const StrategyStep& step : m_run.Steps()) {
            if (step.destination.empty() || step.subscription != id)
                continue;
            const int conditionId = step.conditionId;
            ParseStreamResult(m_heldStreams.Read(step.destination), conditionId);
            handled = true;
            return;
        }
        break;
    }
    case EventLatestMessageStreamError:
        for (StrategyStep& step : m_run.Steps()) {
            if (!step.destination.empty() && step.subscription != kWaiting)
                step.subscription.clear();
        }
        break;
    case EventStrategyStocksReady:
        if (error != 0)
            OnStepRefused(subArgument, error, true);
        else if (hub)
            OnStepReply(subArgument, message.body);
        handled = true;
        return;
    case EventBrixwoldStocksReady:
        if (error != 0)
            OnStepRefused(subArgument, error, false);
        else if (hub)
            OnStepReply(subArgument, message.body);
        handled = true;
        return;
    case EventBrixwoldTreasure120Ready:
    case EventBrixwoldTreasure121Ready: {
        const bool first = message.id == EventBrixwoldTreasure120Ready;
        const int conditionId = first ? brixconditions::kTreasure120 : brixconditions::kTreasure121;
        if (error != 0)
            OnStepRefused(conditionId, error, false);
        else if (hub)
            OnStepReply(conditionId, brixconditions::TreasureStocks(*hub, first ? 0 : 1));
        handled = true;
        return;
    }
    case EventAuthTokenReady:
        // The steps refused for want of the token are no longer requested: the first goes now.
        if (!m_marketToken.TokenCame(message).empty())
            RunNextStep();
        break;
    case EventBrixwoldTacticsReady:
        if (error == 0) {
            m_listPause.Answered();
            OnStrategiesLoaded();
        } else {
            // The boards would stand empty until the page is shown again: the list is asked again
            // at the refusals' pace while the page shows, and only the first refusal of a run told.
            const bool tell = m_listPause.Fresh();
            m_listPause.Arm(m_listCountdown);
            if (tell || error == kUnauthorised)
                ReplyOk(error, true);
        }
        handled = true;
        return;
    case EventBrixwoldTacticsSaved:
        if (ReplyOk(error, true))
            OnStrategiesSaved();
        handled = true;
        return;
    case EventLongShortWarningFeed:
        // Other screens read the feed too: the message goes on.
        if (MainFrameHost* frame = GetMainFrameHost()) {
            std::string longStocks;
            std::string shortStocks;
            frame->GetLongShortWarningStocks(1, longStocks);
            frame->GetLongShortWarningStocks(0, shortStocks);
            OnStepReply(brixconditions::kLongWarnings, longStocks);
            OnStepReply(brixconditions::kShortWarnings, shortStocks);
        }
        break;
    case EventDailyReset:
        // The day starts with no group remembered; the base takes the reset on.
        rememberedGroupIndex = -1;
        break;
    default:
        if (const int conditionId = brixconditions::ScreeningConditionOf(message.id)) {
            if (error != 0)
                OnStepRefused(conditionId, error, true);
            else if (hub)
                OnStepReply(conditionId, brixconditions::ScreeningStocks(*hub, conditionId));
            handled = true;
            return;
        }
        break;
    }
    if (!handled)
        CombinedTacticsPage::OnEvent(message, handled);
}
