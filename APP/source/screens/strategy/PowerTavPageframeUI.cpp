#include "screens/strategy/PowerTavPageframeUI.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "data/StockListRecords.h"
#include "Plinth/base/TaiwanClock.h"
#include "Plinth/ui/VC_Button.h"
#include "screens/dialogs/ParameterPickUI.h"
#include "screens/stock/ViewStockUI.h"
#include "shell/Configuration.h"
#include "shell/ExternalLinks.h"
#include "shell/JsonText.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "stream/StreamEvents.h"
#include "ui/LayoutRescale.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenHubs.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <vector>

namespace {

constexpr int kUnauthorised = 401;
constexpr float kSoon = 0.1f;
constexpr int kTomorrowRefusedText = 8208;
constexpr int kProductEdition = 2;
constexpr int kTimeStampLength = 12;
constexpr int kSecondsOfDay = 86400;
constexpr std::size_t kMatchWithData = 12;

constexpr int kFunctionGroups0[] = { 2701, 2704, 2707, 2710, 2713, 2716 };
constexpr int kFunctionGroups1[] = { 2731, 2734, 2737, 2740, 2743, 2746, 2749 };
constexpr int kFunctionGroups2[] = { 2787, 2790, 2793, 2796 };
constexpr int kMarkedFunction = 2;

bool IsHistoryCode(const std::string& code)
{
    return code == "901" || code == "902";
}

bool IsJokerCode(const std::string& code)
{
    return code >= "907" && code <= "910";
}

} // namespace

PowerTavPageframeUI::PowerTavPageframeUI() = default;

void PowerTavPageframeUI::OnCreate(UICreateContext& context)
{
    GroupStripPageframeUI::OnCreate(context);
    // Another group's stocks start with the list unfiltered.
    BindStrip(true);
    groupBasePanel = BindControl(*this, "GroupBasePanel");
    for (int i = 0; i < kFunctionCount; ++i) {
        VC_Button* button = BindControlAs<VC_Button>(*this, "FuncButton" + std::to_string(i));
        funcButtons[static_cast<std::size_t>(i)] = button;
        OnControlClick(button, [this](VC_Control* sender) { SelectFuncButton(sender); });
    }
    sentiment.Bind(*this);
    historyButton = BindControlAs<VC_Button>(*this, "HistoryButton");
    OnControlClick(historyButton, [this](VC_Control*) { OnHistoryClick(); });
    tomorrowButton = BindControlAs<VC_Button>(*this, "TomorrowButton");
    OnControlClick(tomorrowButton, [this](VC_Control*) { OnTomorrowClick(); });
    settingButton = BindControl(*this, "SettingButton");
    OnControlClick(settingButton, [this](VC_Control*) { OnSettingClick(); });
    infoButton = BindControl(*this, "InfoButton");
    OnControlClick(infoButton, [this](VC_Control*) { OnInfoClick(); });
}

void PowerTavPageframeUI::OnShow(bool shown)
{
    if (!shown) {
        GroupStripPageframeUI::OnShow(false);
        return;
    }
    // The page opens on the whole list, whatever filter was pressed when it was left.
    ShowListPage(0);
    requestPoll.Stop();
    sentiment.Reset();
    GameCenter* hub = RequestHub();
    awaitingToken = false;
    if (hub && hub->tavToken.Get().empty()) {
        awaitingToken = true;
        hub->RequestTavAuth(GetClassName());
    }
    std::printf("%s: page shown in function %d\n", GetClassName().c_str(), functionIndex);
}

void PowerTavPageframeUI::OnEnter()
{
    SelectAnalysisTab(GetTabButton(currentTabIndex));
    ClearHtmlViewer(descriptionViewer);
    OpenSymbol({}, {});
    SelectFuncButton(funcButtons[static_cast<std::size_t>(functionIndex)]);
}

void PowerTavPageframeUI::FitToMainFrame()
{
    FitListPage();
    ArrangeGroupBand();
}

void PowerTavPageframeUI::ArrangeGroupBand()
{
    VC_Control* panel = Strip().Panel();
    const int baseLeft = DesignInt("GroupBasePanel", "Left");
    const int baseWidth = DesignInt("GroupBasePanel", "Width");
    if (!panel || !groupBasePanel || baseWidth <= 0) {
        Strip().Layout(false);
        return;
    }
    // Design places into the band as it stands in the window now.
    const float scale = static_cast<float>(groupBasePanel->GetWidth()) / static_cast<float>(baseWidth);
    const auto at = [&](int design) { return groupBasePanel->GetLeft() + RoundAwayFromZero(static_cast<float>(design - baseLeft) * scale); };
    // The toggles' places in the layout, the rightmost first; the shown toggles take them from the
    // right, in their own order, and the strip reaches the first of them.
    std::vector<int> places;
    for (VC_Button* toggle : { historyButton, tomorrowButton }) {
        if (toggle)
            places.push_back(DesignInt(toggle == historyButton ? "HistoryButton" : "TomorrowButton", "Left"));
    }
    std::sort(places.rbegin(), places.rend());
    std::vector<VC_Button*> shown;
    for (VC_Button* toggle : { historyButton, tomorrowButton }) {
        if (toggle && toggle->IsVisible())
            shown.push_back(toggle);
    }
    for (std::size_t k = 0; k < shown.size() && k < places.size(); ++k)
        shown[shown.size() - 1 - k]->SetLeft(at(places[k]));
    const int gap = places.empty() ? 0 : places.back() - DesignInt("GroupPanel", "Left") - DesignInt("GroupPanel", "Width");
    const int right = shown.empty() || places.empty() ? baseLeft + baseWidth : places[std::min(shown.size(), places.size()) - 1] - gap;
    panel->SetWidth(std::max(0, at(right) - panel->GetLeft()));
    Strip().Layout(false);
}

std::vector<int> PowerTavPageframeUI::GroupNameIds(int function) const
{
    switch (function) {
    case 1:
        return { std::begin(kFunctionGroups1), std::end(kFunctionGroups1) };
    case 2:
        return { std::begin(kFunctionGroups2), std::end(kFunctionGroups2) };
    default:
        return { std::begin(kFunctionGroups0), std::end(kFunctionGroups0) };
    }
}

void PowerTavPageframeUI::ReloadGroups()
{
    ClearGroups();
    const std::vector<int> ids = GroupNameIds(functionIndex);
    const bool marked = GetClassName() == "PowerTavPageframeUI" && functionIndex == kMarkedFunction;
    for (std::size_t k = 0; k < ids.size(); ++k) {
        auto item = std::make_unique<StrategyGroupItem>();
        item->displayName = GetString(ids[k]);
        item->id = GetString(ids[k] + 1);
        item->hasHistory = GetString(ids[k] + 2) == "1";
        item->textId = ids[k] + 1;
        item->mark = marked ? static_cast<int32_t>(k) + 1 : 0;
        groupItems.push_back(std::move(item));
    }
    Strip().Layout(false);
    if (!SelectRememberedGroup())
        OpenSymbol({}, {});
}

void PowerTavPageframeUI::SelectGroup(PageframeGroupItem* item)
{
    ForgetSymbol();
    listPlace.Forget();
    if (!item)
        return;
    requestPoll.Start(kSoon);
    replies.NewSelection();
    // Until the group's own list comes the list shows none of the group left.
    if (ViewStockUI* list = GetStockList())
        list->ShowLoading();
    if (GameCenter* hub = RequestHub())
        hub->signalHistoryList.Clear();
    const auto* group = static_cast<StrategyGroupItem*>(item);
    ShowControl(historyButton, group->hasHistory);
    ShowControl(tomorrowButton, group->hasHistory && group->mark <= 0);
    ArrangeGroupBand();
}

void PowerTavPageframeUI::SelectFuncButton(VC_Control* control)
{
    const int chosen = PressOneOf(funcButtons, control);
    if (chosen < 0)
        return;
    functionIndex = chosen;
    ReloadGroups();
}

bool PowerTavPageframeUI::HistoryMode() const
{
    return historyButton && historyButton->IsVisible() && historyButton->IsDown();
}

bool PowerTavPageframeUI::TomorrowMode() const
{
    return tomorrowButton && tomorrowButton->IsVisible() && tomorrowButton->IsDown();
}

GameCenter* PowerTavPageframeUI::RequestHub() const
{
    return CurrentHub();
}

void PowerTavPageframeUI::Update(float seconds)
{
    GroupStripPageframeUI::Update(seconds);
    StrategyGroupItem* item = CurrentItem();
    if (item) {
        // A strategy's history of today is asked again through its first hour only.
        if (IsHistoryCode(item->id))
            requestPoll.SetEnd(9, 59);
        else
            requestPoll.SetEnd(13, 30);
        if (requestPoll.Tick(seconds, IsTradingDay())) {
            listPlace.Asked(GetStockList(), requestPoll.AskedAgain());
            SendGroupRequest(*item);
        }
    }
    sentiment.Subscribe();
}

void PowerTavPageframeUI::SendGroupRequest(const StrategyGroupItem& item)
{
    GameCenter* hub = RequestHub();
    if (!hub)
        return;
    const std::string& code = item.id;
    const std::string& requester = replies.Tag();
    const bool history = historyButton && historyButton->IsDown();
    std::printf("%s: asked for group %s\n", GetClassName().c_str(), code.c_str());
    if (IsHistoryCode(code)) {
        hub->RequestTavStrategyHistoryToday(code, true, requester, 0);
        return;
    }
    if (IsJokerCode(code) && history)
        hub->RequestTavJokerHistory(code, true, requester);
    else if (IsJokerCode(code))
        hub->RequestTavJokerHistoryToday(code, true, requester);
    else if (history)
        hub->RequestTavCowbearHistoryByType(code, true, true, requester);
    else
        hub->RequestTavCowbearTypeAndHistory(code, true, true, requester, 0);
}

bool PowerTavPageframeUI::ReplyOk(int error)
{
    if (error == 0)
        return true;
    if (error == kUnauthorised) {
        awaitingToken = true;
        if (GameCenter* hub = RequestHub())
            hub->RequestTavAuth(GetClassName());
        return false;
    }
    ShowListError(error);
    return false;
}

bool PowerTavPageframeUI::ReplyNotTaken(const UiMessage& message, bool& handled)
{
    switch (message.id) {
    case EventTavStrategyHistoryTodayReady:
    case EventTavJokerHistoryReady:
    case EventTavCowbearTypeAndHistoryReady:
    case EventTavCowbearHistoryByTypeReady:
    case EventTavLongShortListReady:
    case EventTavLongShortHistoryReady:
    case EventTavCowbearMatchReady:
    case EventQuoteReady:
        break;
    default:
        return false;
    }
    if (!replies.IsOwn(message))
        return true;
    if (replies.IsCurrent(message))
        return false;
    std::printf("%s: a reply of a group left since is dropped\n", GetClassName().c_str());
    if (IsVisible())
        handled = true;
    return true;
}

void PowerTavPageframeUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (ReplyNotTaken(message, handled) || !IsVisible())
        return;
    const int error = static_cast<int>(message.param1);
    switch (message.id) {
    case EventLatestMessageReady:
        sentiment.OnMessage(static_cast<long>(message.param1));
        break;
    case EventLatestMessageStreamError:
        sentiment.OnStreamError();
        break;
    case EventDailyReset:
        requestPoll.Start(kSoon);
        sentiment.Reset();
        break;
    case EventQuoteReady:
        if (error == 0)
            FillStockList();
        else
            ShowListError(error);
        handled = true;
        return;
    case EventTavTokenReady:
        // A token the page asked for enters it again; one another screen asked for leaves the list
        // as it is. Either is news for the screens that wait for it (the stock list's matches, the
        // tabs): the page passes it on.
        if (error == 0 && awaitingToken) {
            awaitingToken = false;
            entered = false;
        }
        break;
    case EventTavStrategyHistoryTodayReady:
    case EventTavJokerHistoryReady:
        if (ReplyOk(error))
            RequestCowbearMatchForList();
        handled = true;
        return;
    case EventTavCowbearTypeAndHistoryReady:
        if (ReplyOk(error))
            RequestQuotesForList();
        handled = true;
        return;
    case EventTavCowbearHistoryByTypeReady:
        if (ReplyOk(error))
            FillStockList();
        handled = true;
        return;
    case EventTavCowbearMatchReady:
        if (error == 0)
            OnCowbearMatchReady();
        else
            ShowListError(error);
        handled = true;
        return;
    default:
        break;
    }
    if (!handled)
        GroupStripPageframeUI::OnEvent(message, handled);
}

std::string PowerTavPageframeUI::SymbolsBody() const
{
    GameCenter* hub = RequestHub();
    if (!hub)
        return {};
    std::string body = "{\"symbols\":[";
    std::set<std::string> added;
    for (int i = 0; i < hub->signalHistoryList.Count(); ++i) {
        const RefPtr<GameCenter::StrategyHistory> record = hub->signalHistoryList.At(static_cast<std::size_t>(i));
        // The key is the signal's 12-character time followed by the symbol; a shorter key names none.
        if (!record || record->key.size() <= kTimeStampLength)
            continue;
        const std::string symbol = record->key.substr(kTimeStampLength);
        if (!added.insert(symbol).second)
            continue;
        if (added.size() > 1)
            body += ",";
        body += JsonQuoted(symbol);
    }
    return body + "]}";
}

void PowerTavPageframeUI::RequestCowbearMatchForList()
{
    GameCenter* hub = RequestHub();
    if (!hub || hub->signalHistoryList.Count() == 0) {
        FillStockList();
        return;
    }
    hub->RequestTavCowbearMatch(SymbolsBody(), true, true, replies.Tag());
}

void PowerTavPageframeUI::RequestQuotesForList()
{
    GameCenter* hub = RequestHub();
    if (!hub || hub->signalHistoryList.Count() == 0) {
        FillStockList();
        return;
    }
    hub->RequestQuote(SymbolsBody(), true, true, replies.Tag());
}

void PowerTavPageframeUI::OnCowbearMatchReady()
{
    GameCenter* hub = RequestHub();
    StrategyGroupItem* item = CurrentItem();
    ViewStockUI* list = GetStockList();
    if (!hub || !item || !list)
        return;
    // An empty match is kept as {"data":[]}: the quotes stand in for it.
    if (hub->cowbearMatchText.Get().size() < kMatchWithData) {
        RequestQuotesForList();
        return;
    }
    listPlace.BeforeLoad(list);
    if (item->id < "907")
        list->ApplyTavQuotesAndBars();
    else
        list->ApplyTavQuotes(HistoryMode());
    std::printf("%s: %zu rows of group %s\n", GetClassName().c_str(), list->GetRows().size(), item->id.c_str());
}

void PowerTavPageframeUI::FillStockList()
{
    StrategyGroupItem* item = CurrentItem();
    ViewStockUI* list = GetStockList();
    if (!item || !list)
        return;
    listPlace.BeforeLoad(list);
    if (IsHistoryCode(item->id))
        list->ApplyTavQuotesAndBars();
    else if (item->id >= "907")
        list->ApplyTavQuotes(HistoryMode());
    else
        list->ApplyTavBars(HistoryMode(), TomorrowMode());
    std::printf("%s: %zu rows of group %s\n", GetClassName().c_str(), list->GetRows().size(), item->id.c_str());
}

void PowerTavPageframeUI::OnHistoryClick()
{
    listPlace.Forget();
    if (tomorrowButton)
        tomorrowButton->SetDown(false);
    requestPoll.Start(kSoon);
}

void PowerTavPageframeUI::OnTomorrowClick()
{
    const int64_t secondsOfDay = TaiwanClock::NowTaiwan() % kSecondsOfDay;
    const bool refused = secondsOfDay > (8 * 3600 + 25 * 60) && secondsOfDay < (12 * 3600 + 30 * 60);
    if (IsTradingDay() && refused) {
        ShowMessageBox(GetString(kTomorrowRefusedText), "err", 0, 0, true);
        if (tomorrowButton)
            tomorrowButton->SetDown(false);
        return;
    }
    if (historyButton && historyButton->IsDown()) {
        historyButton->SetDown(false);
        requestPoll.Start(kSoon);
        return;
    }
    // Tomorrow's list is another list.
    listPlace.Forget();
    FillStockList();
}

void PowerTavPageframeUI::OnSettingClick()
{
    if (ParameterPickUI* dialog = parameterDialog.Get())
        dialog->DoModal(true);
}

void PowerTavPageframeUI::OnChildClosed(UI* child, int result)
{
    GroupStripPageframeUI::OnChildClosed(child, result);
    if (!parameterDialog.Is(child) || result != 1)
        return;
    if (GameCenter* hub = RequestHub())
        hub->SelectProduct(kProductEdition);
    // The list of other parameters starts at its top.
    listPlace.Forget();
    FillStockList();
}

void PowerTavPageframeUI::OnInfoClick()
{
    // The manual is a page of the product's file server, named in the layout by its path there.
    if (infoButton && !infoButton->GetHint().empty())
        OpenLinkOutside(ServicePageLink(GetFileServerBaseUrl(), infoButton->GetHint()));
}
