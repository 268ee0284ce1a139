// The news list of the market ("all") or of one stock, labelled with the category it was asked for.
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
        "api/v2/news/" + PathSegment(category) + "/" + std::to_string(count), { category }, &GameCenter::OnNewsReply, showBusy,
        tag);
}

std::vector<NewsItem> GameCenter::NewsOf(const std::string& category)
{
    CS_AutoLock guard(sharedLock);
    return newsCategory.Get() == category ? newsItems.Get() : std::vector<NewsItem>();
}

void GameCenter::OnNewsReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    if (ParseDataReply(request, tree, error)) {
        std::vector<NewsItem> items;
        for (const TreeNode* row = tree.FindChild("Data"); row; row = tree.FindNext())
            items.emplace_back().ReadRow(*row);
        // The items and the category they are of change together.
        CS_AutoLock guard(sharedLock);
        newsItems.Set(std::move(items));
        newsCategory.Set(request->args.empty() ? std::string() : request->args.front());
    }
    BroadcastUiMessage(EventNewsReady, error, 0, request->windowId);
}
