#include "screens/strategy/PowerPageframeUI.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "Plinth/ui/VC_Button.h"
#include "screens/stock/ViewStockUI.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenHubs.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kUnauthorised = 401;
constexpr int kHistoryDays = 5;

constexpr int kFunctionGroups0[] = { 781, 784, 787 };
constexpr int kFunctionGroups1[] = { 791, 794, 797 };

} // namespace

int PowerPageframeUI::CodeClass(const std::string& code)
{
    if (code == "S101" || code == "S201")
        return 1;
    if (code == "P101" || code == "P201")
        return 0;
    return -1;
}

std::vector<int> PowerPageframeUI::GroupNameIds(int function) const
{
    if (function == 1)
        return { std::begin(kFunctionGroups1), std::end(kFunctionGroups1) };
    return { std::begin(kFunctionGroups0), std::end(kFunctionGroups0) };
}

void PowerPageframeUI::OnCreate(UICreateContext& context)
{
    StrategySetPageframeUI::OnCreate(context);
    OnControlClick(historyButton, [this](VC_Control*) { OnHistoryClick(); });
}

void PowerPageframeUI::OnShow(bool shown)
{
    StrategySetPageframeUI::OnShow(shown);
    if (!shown)
        return;
    GameCenter* hub = CurrentHub();
    awaitingToken = false;
    if (hub && hub->ostrelToken.Get().empty())
        AwaitToken();
}

void PowerPageframeUI::AwaitToken()
{
    awaitingToken = true;
    if (GameCenter* hub = CurrentHub())
        hub->RequestOstrelAuth(GetClassName());
}

bool PowerPageframeUI::HistoryMode() const
{
    return historyButton && historyButton->IsDown();
}

void PowerPageframeUI::Update(float seconds)
{
    StrategySetPageframeUI::Update(seconds);
    StrategyGroupItem* item = CurrentItem();
    if (!item)
        return;
    if (item->tag.empty()) {
        // Without a code the hub refuses; the group counts as asked all the same. Without a
        // token it is asked again when the token comes.
        GameCenter* hub = CurrentHub();
        if (!RequestHistory(*item, false) && hub && hub->ostrelToken.Get().empty() && !awaitingToken)
            AwaitToken();
        item->tag = "1";
        return;
    }
    if (refreshPoll.Tick(seconds, IsTradingDay())) {
        listPlace.Asked(GetStockList(), refreshPoll.AskedAgain());
        RequestHistory(*item, true);
    }
}

bool PowerPageframeUI::RequestHistory(const StrategyGroupItem& item, bool timed)
{
    GameCenter* hub = CurrentHub();
    if (!hub)
        return false;
    const bool sent = timed && !HistoryMode()
        ? hub->RequestOstrelTodayStrategy(item.id, true, replies.Tag())
        : hub->RequestOstrelStrategyHistory(item.id, HistoryMode() ? kHistoryDays : 1, true, replies.Tag());
    std::printf("%s: asked for group %s\n", GetClassName().c_str(), item.id.c_str());
    return sent;
}

void PowerPageframeUI::OnHistoryClick()
{
    listPlace.Forget();
    StrategyGroupItem* item = CurrentItem();
    if (!item)
        return;
    item->tag.clear();
    if (item->autoRefresh) {
        refreshPoll.Start(kSoon);
        item->tag = "1";
    }
}

bool PowerPageframeUI::ReplyOk(int error)
{
    if (error == 0)
        return true;
    if (error == kUnauthorised) {
        AwaitToken();
        return false;
    }
    ShowListError(error);
    return false;
}

void PowerPageframeUI::OnEvent(const UiMessage& message, bool& handled)
{
    // Another page's reply is left alone.
    const bool chainReply = message.id == EventOstrelStrategyHistoryReady || message.id == EventOstrelStrategyReady;
    if ((chainReply && !replies.IsOwn(message)) || !IsVisible())
        return;
    const int error = static_cast<int>(message.param1);
    switch (message.id) {
    case EventOstrelTokenReady:
        if (error == 0 && awaitingToken) {
            awaitingToken = false;
            entered = false;
        }
        // The stock list's high-low match waits for the token too: the page passes it on.
        break;
    case EventOstrelStrategyHistoryReady:
        // A reply of a group left since is not applied.
        if (replies.IsCurrent(message) && ReplyOk(error))
            RequestStrategyStocks();
        handled = true;
        return;
    case EventOstrelStrategyReady:
        if (replies.IsCurrent(message) && ReplyOk(error))
            LoadStrategyRows();
        handled = true;
        return;
    default:
        break;
    }
    if (!handled)
        StrategySetPageframeUI::OnEvent(message, handled);
}

void PowerPageframeUI::RequestStrategyStocks()
{
    StrategyGroupItem* item = CurrentItem();
    GameCenter* hub = CurrentHub();
    if (!item || !hub)
        return;
    hub->RequestOstrelStrategy(item->id, true, replies.Tag());
}

void PowerPageframeUI::LoadStrategyRows()
{
    StrategyGroupItem* item = CurrentItem();
    ViewStockUI* list = GetStockList();
    if (!item || !list)
        return;
    listPlace.BeforeLoad(list);
    list->LoadPowerRows(item->autoRefresh, HistoryMode(), GetFunctionIndex(), CodeClass(item->id));
    list->RequestHighLowMatch();
    const auto& rows = list->GetRows();
    const auto shown = std::count_if(rows.begin(), rows.end(), [](const auto& row) { return row->visible; });
    std::printf("%s: %zu rows of group %s, %td shown\n", GetClassName().c_str(), rows.size(), item->id.c_str(), shown);
}
