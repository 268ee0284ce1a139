// The news list of the market ("all") or of one stock.
#include "data/GameCenter.h"

#include "data/DataHubEvents.h"
#include "net/HTTPRequest.h"
#include "shell/UiMessagePost.h"

#include "Plinth/base/TreeNode.h"

bool GameCenter::RequestNews(const std::string& category, int count, bool showBusy, const std::string& tag)
{
    if (category.empty())
        return false;
    return SendMarketData(
        "api/v2/news/" + PathSegment(category) + "/" + std::to_string(count), {}, &GameCenter::OnNewsReply, showBusy, tag);
}

void GameCenter::OnNewsReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    if (ParseDataReply(request, tree, error)) {
        std::vector<NewsItem> items;
        for (const TreeNode* row = tree.FindChild("Data"); row; row = tree.FindNext())
            items.emplace_back().ReadRow(*row);
        newsItems.Set(std::move(items));
    }
    BroadcastUiMessage(EventNewsReady, error, 0, request->windowId);
}
