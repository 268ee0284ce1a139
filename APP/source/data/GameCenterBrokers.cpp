// The market-data centre's broker endpoints: the broker table refreshed from the branch ids and their
// tag groups, and the brokers' top stocks and trades that the broker pages ask for.
//
// The broker table is read by the screens on the main thread while the replies run on the worker:
// the rebuilt table is swapped in whole, and a tagged branch is a new copy put in the old one's
// place, so a reader never sees a record being written.
#include "data/GameCenter.h"

#include "data/BrokerPreset.h"
#include "data/DataHubEvents.h"
#include "data/DataSetReplies.h"
#include "data/PresetTables.h"
#include "net/HTTPRequest.h"
#include "net/UrlEncode.h"
#include "shell/Configuration.h"
#include "shell/PresetDB.h"
#include "shell/StringPreset.h"
#include "shell/UiMessagePost.h"
#include "shell/UserProfile.h"

#include "Plinth/base/DateTime.h"
#include "Plinth/base/TextConvert.h"
#include "Plinth/base/TextEncoding.h"
#include "Plinth/base/TreeNode.h"

#include <array>
#include <cstdio>
#include <map>
#include <vector>

namespace {

constexpr size_t kBrokerCodeLength = 4;
constexpr size_t kBrokerNameStart = 5;
constexpr int kBrokerGroupTextId = 1801;

// A branch id as a URL query value: UTF-8, percent-encoded, a blank as "%20".
std::string QueryValue(const std::string& text)
{
    std::string utf8;
    WideToUtf8(NarrowToWide(text), utf8);
    return UrlEncode(utf8, true);
}

// The day count a request keeps for its reply.
int DaysOf(const HTTPRequest& request)
{
    int days = 0;
    if (!request.args.empty())
        ExtractInt(request.args[0], days);
    return days;
}

} // namespace

bool GameCenter::RequestBrokerIds(bool showBusy, const std::string& tag)
{
    auto request = NewMarketDataRequest("api/sc/brokerIds", tag);
    return request && SendWithHandler(request, &GameCenter::OnBrokerIdsReply, showBusy);
}

void GameCenter::OnBrokerIdsReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    if (!ParseDataReply(request, tree, error))
        return;
    std::vector<RefPtr<BasePreset>> brokers;
    for (const TreeNode* entry = tree.FindChild("data"); entry; entry = tree.FindNext()) {
        auto broker = RefPtr<BrokerPreset>::Adopt(new BrokerPreset);
        const std::string& text = entry->value;
        broker->Keyword = text;
        broker->CodeNo = text.substr(0, kBrokerCodeLength);
        broker->Name = text.size() > kBrokerNameStart ? text.substr(kBrokerNameStart) : std::string();
        brokers.push_back(broker);
    }
    // A reply without a single branch (an empty body reads as an empty list) is no broker table:
    // the table in use, its saved copy and its stamp stay, and the next refresh asks again.
    if (brokers.empty()) {
        std::printf("the branch id list came without a branch; the broker table in use stays\n");
        std::fflush(stdout);
        return;
    }
    GetBrokerTable().ReplaceAll(brokers);
    RequestBrokerTags(false, {});
}

bool GameCenter::RequestBrokerTags(bool showBusy, const std::string& tag)
{
    auto request = NewMarketDataRequest("api/sc/brokerTags", tag);
    return request && SendWithHandler(request, &GameCenter::OnBrokerTagsReply, showBusy);
}

void GameCenter::OnBrokerTagsReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    if (!ParseDataReply(request, tree, error))
        return;
    std::array<std::string, BrokerPreset::kTypeCount> groupNames;
    for (size_t i = 0; i < groupNames.size(); ++i)
        groupNames[i] = GetString(kBrokerGroupTextId + static_cast<int>(i));
    // The groups each listed branch joins; a group no text names counts as the first.
    std::map<std::string, std::array<bool, BrokerPreset::kTypeCount>> joined;
    for (TreeNode* group = tree.FindChild("data"); group; group = tree.FindNext()) {
        const std::string name = group->GetOrAddChild("name")->value;
        size_t index = 0;
        for (size_t i = 0; i < groupNames.size(); ++i) {
            if (groupNames[i] == name) {
                index = i;
                break;
            }
        }
        for (const TreeNode* member = group->FindChild("brokers"); member; member = group->FindNext())
            joined[member->value.substr(0, kBrokerCodeLength)][index] = true;
    }
    PresetDB& brokers = GetBrokerTable();
    for (const auto& [code, groups] : joined) {
        auto* listed = dynamic_cast<BrokerPreset*>(brokers.FindByKey(code));
        if (!listed)
            continue;
        auto copy = RefPtr<BrokerPreset>::Adopt(new BrokerPreset(*listed));
        for (size_t i = 0; i < groups.size(); ++i) {
            if (groups[i])
                copy->Type[i] = 1;
        }
        brokers.Replace(listed, copy);
    }
    // The refresh is stamped once the table is saved: a table that could not be saved leaves the
    // stamp, and the user folder's older copy, as they were.
    if (UserProfile* profile = UserProfile::Current()) {
        std::string folder;
        {
            CS_AutoLock guard(profile->GetLock());
            folder = profile->UserFolder;
        }
        if (folder.empty() || SavePresetTable(brokers, BrokerPreset::FileName(), folder)) {
            const std::string now = TaiwanNowText();
            profile->SaveWith([&](UserProfile& p) { p.LastBrokersUpdateTime = now; });
        }
    }
}

bool GameCenter::RequestBrokerLatestTop10(const std::string& brokerId, bool showBusy, const std::string& tag)
{
    if (brokerId.empty())
        return false;
    auto request = NewMarketDataRequest("api/broker/latestTop10?brokerId=" + QueryValue(brokerId), tag, false);
    if (request)
        request->args = { brokerId };
    return request && SendWithHandler(request, &GameCenter::OnBrokerLatestTop10Reply, showBusy);
}

void GameCenter::OnBrokerLatestTop10Reply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    if (ParseDataReply(request, tree, error)) {
        const std::string branch = ArgAt(*request, 0);
        brokerTopLists.Update([&tree, &branch](BrokerTopLists& lists) {
            lists.Clear();
            lists.ReadLatestTop10(tree);
            lists.latestBranch = branch;
        });
    }
    BroadcastUiMessage(EventBrokerLatestTop10Ready, error, 0, request->windowId);
}

bool GameCenter::RequestBrokerComboBox(const std::string& text, bool showBusy, const std::string& tag)
{
    if (text.empty())
        return false;
    auto request = NewMarketDataRequest("api/broker/combobox/" + PathSegment(text), tag, false);
    return request && SendWithHandler(request, &GameCenter::OnBrokerComboBoxReply, showBusy);
}

void GameCenter::OnBrokerComboBoxReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    if (ParseDataReply(request, tree, error)) {
        std::vector<std::string> ids;
        for (TreeNode* element = tree.FindChild("data"); element; element = tree.FindNext())
            ids.push_back(element->GetOrAddChild("broker_id")->value);
        brokerBuySellTables.Update([&ids](BrokerBuySellTables& tables) { tables.brokerChoices = std::move(ids); });
    }
    BroadcastUiMessage(EventBrokerComboBoxReady, error, 0, request->windowId);
}

bool GameCenter::RequestBrokerDaysTop15(const std::string& brokerId, int days, bool showBusy, const std::string& tag)
{
    if (brokerId.empty())
        return false;
    auto request = NewMarketDataRequest(
        "api/broker/daysTop15?brokerId=" + QueryValue(brokerId) + "&days=" + std::to_string(days), tag, false);
    if (!request)
        return false;
    request->args = { std::to_string(days) };
    return SendWithHandler(request, &GameCenter::OnBrokerDaysTop15Reply, showBusy);
}

void GameCenter::OnBrokerDaysTop15Reply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    if (ParseDataReply(request, tree, error)) {
        const int days = DaysOf(*request);
        brokerTopLists.Update([&tree, days](BrokerTopLists& lists) { lists.ReadDaysTop15(days, tree); });
    }
    BroadcastUiMessage(EventBrokerDaysTop15Ready, error, 0, request->windowId);
}

bool GameCenter::RequestBrokerDaily(const std::string& brokerId, const std::string& symbol, const std::string& startDate,
    const std::string& endDate, bool showBusy, const std::string& tag)
{
    if (brokerId.empty())
        return false;
    auto request = NewMarketDataRequest("api/broker/dailyByBroker/" + PathSegment(symbol) + "?brokerId=" + QueryValue(brokerId)
            + "&endDate=" + endDate + "&startDate=" + startDate,
        tag, false);
    if (!request)
        return false;
    request->args = { BrokerBuySellTables::DailyKey(brokerId, symbol, startDate, endDate) };
    return SendWithHandler(request, &GameCenter::OnBrokerDailyReply, showBusy);
}

void GameCenter::OnBrokerDailyReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    if (ParseDataReply(request, tree, error)) {
        std::vector<BrokerTradeRow> rows;
        for (TreeNode* element = tree.FindChild("data"); element; element = tree.FindNext())
            rows.emplace_back().ReadJson(*element);
        const std::string key = ArgAt(*request, 0);
        brokerBuySellTables.Update([&rows, &key](BrokerBuySellTables& tables) {
            tables.dailyRows = std::move(rows);
            tables.dailyKey = key;
        });
    }
    BroadcastUiMessage(EventBrokerDailyReady, error, 0, request->windowId);
}

bool GameCenter::RequestBrokerBuySellTop15(const std::string& symbol, int days, const std::string& startDate,
    const std::string& endDate, bool showBusy, const std::string& tag)
{
    if (symbol.empty())
        return false;
    std::string path = "api/broker/buysellTop15/" + PathSegment(symbol) + "?days=" + std::to_string(days);
    if (!startDate.empty())
        path += "&startDate=" + startDate;
    if (!endDate.empty())
        path += "&endDate=" + endDate;
    auto request = NewMarketDataRequest(path, tag, false);
    if (!request)
        return false;
    request->args = { std::to_string(days), symbol };
    return SendWithHandler(request, &GameCenter::OnBrokerBuySellTop15Reply, showBusy);
}

void GameCenter::OnBrokerBuySellTop15Reply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    if (ParseDataReply(request, tree, error)) {
        const int days = DaysOf(*request);
        const std::string symbol = ArgAt(*request, 1);
        brokerBuySellTables.Update(
            [&tree, days, &symbol](BrokerBuySellTables& tables) { tables.ReadJsonOf(symbol, days, tree); });
    }
    BroadcastUiMessage(EventBrokerBuySellTop15Ready, error, 0, request->windowId);
}
