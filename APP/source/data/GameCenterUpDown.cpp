// Rise/fall statistics: how many stocks are in each of twelve bands, which ones, and how the counts
// moved through the day. The three replies share one positional layout: entries 1 to 12 are the
// band labels and entry 12 + k belongs to the band of entry k.
#include "data/GameCenter.h"

#include "data/DataHubEvents.h"
#include "data/MarketListRecords.h"
#include "data/RecordFields.h"
#include "net/HTTPRequest.h"
#include "shell/UiMessagePost.h"

#include "Plinth/base/TextConvert.h"
#include "Plinth/base/TreeNode.h"

namespace {

constexpr size_t kBands = 12;

// "+3..." is "up3", "-3..." is "down3" (one character only); any other label names no band.
std::string BandName(const std::string& label)
{
    if (label.empty() || (label[0] != '+' && label[0] != '-'))
        return {};
    return (label[0] == '+' ? "up" : "down") + label.substr(1, 1);
}

int LeadingInt(const TreeNode* node)
{
    int value = 0;
    if (node)
        ExtractInt(node->value, value);
    return value;
}

// Entry k of the reply (1-based), or null past its end.
TreeNode* Entry(TreeNode& tree, size_t k)
{
    return k >= 1 && k <= tree.children.size() ? &tree.children[k - 1] : nullptr;
}

// Hands each band row that the count reply built, with its entry of this reply, to the completion.
// Rows are changed under the list's lock, where the screens read them; a band without a row or an
// entry is skipped.
template <typename Complete>
void CompleteBands(LockedRecordList<GameCenter::UpDown>& list, TreeNode& tree, Complete complete)
{
    CS_AutoLock guard(list.lock);
    for (size_t k = 1; k <= kBands; ++k) {
        const TreeNode* label = Entry(tree, k);
        RefPtr<GameCenter::UpDown> band = list.FindByKey(BandName(label ? label->value : std::string()));
        TreeNode* entry = Entry(tree, kBands + k);
        if (band && entry)
            complete(*band, *entry);
    }
}

} // namespace

bool GameCenter::RequestUpDownCount(bool showBusy, const std::string& tag)
{
    return SendMarketData("api/realtime/upDownCount", {}, &GameCenter::OnUpDownCountReply, showBusy, tag);
}

bool GameCenter::RequestUpDownList(bool showBusy, const std::string& tag)
{
    return SendMarketData("api/realtime/upDownList", {}, &GameCenter::OnUpDownListReply, showBusy, tag);
}

bool GameCenter::RequestUpDownTrendline(const std::string& tag, bool showBusy)
{
    return SendMarketData("api/realtime/upDownTrendline", {}, &GameCenter::OnUpDownTrendlineReply, showBusy, tag);
}

void GameCenter::OnUpDownCountReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    if (ParseDataReply(request, tree, error)) {
        upDownList.Clear();
        CS_AutoLock guard(upDownList.lock);
        for (size_t k = 1; k <= kBands; ++k) {
            auto* band = new UpDown;
            if (const TreeNode* label = Entry(tree, k))
                band->key = BandName(label->value);
            band->name = band->key;
            band->count = LeadingInt(Entry(tree, kBands + k));
            upDownList.PushBack(band);
        }
    }
    BroadcastUiMessage(EventUpDownCountReady, error, 0, request->windowId);
}

void GameCenter::OnUpDownListReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    if (ParseDataReply(request, tree, error)) {
        CompleteBands(upDownList, tree, [](UpDown& band, TreeNode& members) {
            band.symbols.clear();
            for (TreeNode& member : members.children) {
                if (const std::string* symbol = MemberText(member, "symbol"))
                    band.symbols.push_back(*symbol);
            }
        });
    }
    BroadcastUiMessage(EventUpDownListReady, error, 0, request->windowId);
}

void GameCenter::OnUpDownTrendlineReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    if (ParseDataReply(request, tree, error)) {
        CompleteBands(upDownList, tree, [](UpDown& band, TreeNode& points) {
            band.trend.clear();
            for (const TreeNode& point : points.children) {
                const TreeNode* first = point.children.size() > 0 ? &point.children[0] : nullptr;
                const TreeNode* second = point.children.size() > 1 ? &point.children[1] : nullptr;
                band.trend.emplace_back(LeadingInt(first), LeadingInt(second));
            }
        });
    }
    BroadcastUiMessage(EventUpDownTrendlineReady, error, 0, request->windowId);
}
