/*
 * Asks for the chosen pool, or for its history while the history button is down, and sets the time
 * of the next request with each one it sends. A list reply leads first to a request for quotes,
 * while a history reply fills the stock list at once. Other events go to the base page.
 */
#include "screens/strategy/PoolTavPageframeUI.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "Plinth/base/TaiwanClock.h"
#include "Plinth/ui/VC_Button.h"
#include "screens/stock/ViewStockUI.h"

#include <cstdio>

namespace {

constexpr int kLongShortGroups[] = { 2781, 2784 };
constexpr int kPoolGroups[] = { 2761, 2764 };
constexpr long kHalfHour = 1800;
constexpr long kAfterMark = 30;
constexpr long kNineOClock = 9 * 3600;
constexpr long kSecondsOfDay = 86400;

} // namespace

std::vector<int> PoolTavPageframeUI::GroupNameIds(int function) const
{
    if (function == 1)
        return { std::begin(kLongShortGroups), std::end(kLongShortGroups) };
    return { std::begin(kPoolGroups), std::end(kPoolGroups) };
}

float PoolTavPageframeUI::NextPoolDelay(long secondsSince0900)
{
    // Rounds up to whole half hours. At 10:10, 4200 s after 09:00, marks is 5999 / 1800 = 3, and
    // the delay is 5400 - 4200 + 30 = 1230 s, which ends at 10:30:30. Exactly on a mark the delay
    // is 30 s.
    const long marks = (secondsSince0900 + kHalfHour - 1) / kHalfHour;
    return static_cast<float>(marks * kHalfHour - secondsSince0900 + kAfterMark);
}

void PoolTavPageframeUI::SendGroupRequest(const StrategyGroupItem& item)
{
    GameCenter* hub = RequestHub();
    // Without a hub nothing is sent and the poll's next delay is left as it was.
    if (!hub)
        return;
    std::printf("%s: asked for group %s\n", GetClassName().c_str(), item.id.c_str());
    if (historyButton && historyButton->IsDown())
        hub->RequestTavLongShortHistory(item.id, true, replies.Tag());
    else
        hub->RequestTavLongShortList(item.id, true, replies.Tag(), 0);
    // In the session the pool is asked again just after each half hour.
    const long sinceNine = static_cast<long>(TaiwanClock::NowTaiwan() % kSecondsOfDay) - kNineOClock;
    requestPoll.DelayNext(NextPoolDelay(sinceNine));
}

void PoolTavPageframeUI::OnShow(bool shown)
{
    PowerTavPageframeUI::OnShow(shown);
    if (shown)
        Sentiment().Reset();
}

void PoolTavPageframeUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (message.id != EventTavLongShortListReady && message.id != EventTavLongShortHistoryReady) {
        PowerTavPageframeUI::OnEvent(message, handled);
        return;
    }
    if (ReplyNotTaken(message, handled) || !IsVisible())
        return;
    const int error = static_cast<int>(message.param1);
    switch (message.id) {
    case EventTavLongShortListReady:
        if (ReplyOk(error))
            RequestQuotesForList();
        // The reply counts as handled even when it carries an error, so it goes no further.
        handled = true;
        return;
    case EventTavLongShortHistoryReady:
        if (ReplyOk(error))
            FillStockList();
        handled = true;
        return;
    default:
        PowerTavPageframeUI::OnEvent(message, handled);
        return;
    }
}

void PoolTavPageframeUI::FillStockList()
{
    ViewStockUI* list = GetStockList();
    if (!list || !CurrentItem())
        return;
    listPlace.BeforeLoad(list);
    list->ApplyPoolTavQuotes(HistoryMode());
    std::printf("%s: %zu rows of group %s\n", GetClassName().c_str(), list->GetRows().size(), CurrentItem()->id.c_str());
}
