// The member service's media content (categories and their pages of items) and the daily research
// feed (the course group, the research lists and pages, and a research page's address).
#include "data/GameCenter.h"

#include "data/DataHubEvents.h"
#include "data/MediaRecords.h"
#include "data/RecordListFill.h"
#include "net/HTTPRequest.h"
#include "shell/UiMessagePost.h"

#include "Plinth/base/TextConvert.h"
#include "Plinth/base/TreeNode.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// Error of a request that could not be handed to the connection: the transport failure of the
// member service.
constexpr int kNotSent = 9038;

// The value of a member of the reply data; empty when it is missing.
std::string DataText(TreeNode& data, const char* name)
{
    const TreeNode* node = data.FindChild(name);
    return node ? node->value : std::string();
}

// The category's listing made ready for a request with the keyword: a listing of another keyword
// starts over, so that its pages and this keyword's never mix. The category's last loaded page, or
// -1 when there is no such category.
int ListingFor(LockedRecordList<GameCenter::InformationCategory>& categories, const std::string& categoryId,
    const std::string& keyword)
{
    CS_AutoLock guard(categories.lock);
    RefPtr<GameCenter::InformationCategory> category = categories.FindByKey(categoryId);
    if (!category)
        return -1;
    if (category->keyword != keyword) {
        category->ClearViews();
        category->keyword = keyword;
    }
    return category->loadedPage;
}

} // namespace

bool GameCenter::RequestMediaCategories(const std::string& tag, bool busy)
{
    auto request = NewMemberRequest(tag);
    AddParam(*request, "productId", productId, true);
    AddDeviceParams(*request, true);
    return SendMemberRequest(request, "NRV_O_16", &GameCenter::OnMediaCategoriesReply, busy);
}

bool GameCenter::RequestMediaList(const std::string& categoryId, int page, int pageSize,
    const std::string& searchKeyword, const std::string& tag, bool busy)
{
    const int loadedPage = ListingFor(mediaCategoryList, categoryId, searchKeyword);
    if (loadedPage < 0)
        return false;
    if (page <= loadedPage) {
        // That page is listed already: answered at once, without traffic.
        BroadcastUiMessage(EventMediaListReady, 0, 0, CurrentUiWindowId());
        return false;
    }
    auto request = NewMemberRequest(tag);
    AddMemberTokenParam(*request, true);
    AddParam(*request, "productId", productId, true);
    AddParam(*request, "categoryId", categoryId, true);
    AddIntParam(*request, "page", page, true);
    AddIntParam(*request, "pageSize", pageSize, true);
    AddParam(*request, "searchKeyword", searchKeyword, true);
    AddIntParam(*request, "is_light", 0, true);
    AddDeviceParams(*request, true);
    return SendMemberRequest(request, "NRV_O_12", &GameCenter::OnMediaListReply, busy);
}

bool GameCenter::RequestMediaListAll(const std::string& categoryId, int page, int pageSize,
    const std::string& searchKeyword, const std::string& tag, bool busy)
{
    if (ListingFor(mediaCategoryList, categoryId, searchKeyword) < 0)
        return false;
    auto request = NewMemberRequest(tag);
    AddMemberTokenParam(*request, true);
    AddParam(*request, "productId", productId, true);
    AddParam(*request, "categoryId", categoryId, true);
    AddIntParam(*request, "page", page, true);
    AddIntParam(*request, "pageSize", pageSize, true);
    AddParam(*request, "searchKeyword", searchKeyword, true);
    AddDeviceParams(*request, true);
    return SendMemberRequest(request, "NRV_O_12", &GameCenter::OnMediaListReply, busy);
}

bool GameCenter::RequestCourseGroups(const std::string& tag, bool busy)
{
    auto request = NewMemberRequest(tag);
    AddMemberTokenParam(*request, true);
    AddParam(*request, "productId", productId, true);
    AddDeviceParams(*request, true);
    courseGroupsInFlight.Set(true);
    if (SendDataTransRequest(request, "NRV_O_74", &GameCenter::OnCourseGroupsReply, busy))
        return true;
    courseGroupsInFlight.Set(false);
    return false;
}

bool GameCenter::RequestDailyResearchList(const std::string& groupCourseId, const std::string& tag, bool busy)
{
    auto request = NewMemberRequest(tag);
    AddMemberTokenParam(*request, true);
    AddParam(*request, "groupCourseId", groupCourseId, true);
    AddDeviceParams(*request, true);
    return SendDataTransRequest(request, "NRV_O_75", &GameCenter::OnDailyResearchListReply, busy);
}

bool GameCenter::RequestDailyResearch(int type, const std::string& researchId, const std::string& tag, bool busy)
{
    auto request = NewMemberRequest(tag);
    AddMemberTokenParam(*request, true);
    AddParam(*request, "productId", productId, true);
    AddIntParam(*request, "type", type, true);
    if (type == 4)
        AddParam(*request, "researchId", researchId, true);
    AddDeviceParams(*request, true);
    return SendDataTransRequest(request, "NRV_O_66", &GameCenter::OnDailyResearchReply, busy);
}

bool GameCenter::RequestDailyResearchPage(int page, int pageSize, const std::string& searchKeyword,
    const std::string& tag, bool busy)
{
    const ResearchPageAsk ask { page, pageSize, searchKeyword, tag, busy, CurrentUiWindowId() };
    {
        // The list is the asked keyword's from now on: a page of another keyword still on its way
        // answers a listing that was left (the stock shown before).
        CS_AutoLock guard(dailyResearchList.lock);
        if (dailyResearchList.key != searchKeyword) {
            dailyResearchList.Clear();
            dailyResearchList.key = searchKeyword;
        }
    }
    const std::string courseGroup = courseGroupsText.Get();
    if (!courseGroup.empty())
        return SendDailyResearchPage(ask, courseGroup);
    // No page can go without the member's course group. The page waits for it (the last one asked
    // for), so that a group that came late or failed once does not leave the research unasked.
    researchPageAwaitsGroup.Set(ask);
    if (!courseGroupsInFlight.Get() && !RequestCourseGroups(tag, false)) {
        researchPageAwaitsGroup.Set(std::nullopt);
        BroadcastUiMessage(EventDailyResearchListReady, kNotSent, 0, ask.windowId);
    }
    return false;
}

bool GameCenter::SendDailyResearchPage(const ResearchPageAsk& ask, const std::string& courseGroup)
{
    auto request = NewMemberRequest(ask.tag);
    request->replyWindowId = ask.windowId;
    AddMemberTokenParam(*request, true);
    AddParam(*request, "productId", productId, true);
    AddParam(*request, "groupCourseId", courseGroup, true);
    AddIntParam(*request, "page", ask.page, true);
    AddIntParam(*request, "pageSize", ask.pageSize, true);
    AddParam(*request, "searchKeyword", ask.keyword, true);
    AddDeviceParams(*request, true);
    return SendDataTransRequest(request, "NRV_O_77", &GameCenter::OnDailyResearchPageReply, ask.busy);
}

void GameCenter::OnMediaCategoriesReply(HTTPRequest* request)
{
    TreeNode data;
    int error = 0;
    if (ParseDataTransReply(request, data, error)) {
        RebuildFromChildren(mediaCategoryList, data, "categoryList",
            [](InformationCategory& category, TreeNode& node) { category.ReadJson(node); });
    }
    BroadcastUiMessage(EventMediaCategoriesReady, error, 0, request->windowId);
}

void GameCenter::OnMediaListReply(HTTPRequest* request)
{
    TreeNode data;
    int error = 0;
    if (ParseDataTransReply(request, data, error)) {
        const std::string categoryId = DataParam(*request, "categoryId");
        const std::string keyword = DataParam(*request, "searchKeyword");
        int page = 0;
        ExtractInt(DataParam(*request, "page"), page);
        int totalPage = 0;
        ExtractInt(DataText(data, "totalPage"), totalPage);

        // The category list stays locked for the whole update: screens read the items under it.
        // A page is kept only for the listing it was asked for: of the category's keyword now, and
        // not beyond the next page (a late reply of a listing that started over is dropped).
        CS_AutoLock guard(mediaCategoryList.lock);
        RefPtr<InformationCategory> category = mediaCategoryList.FindByKey(categoryId);
        if (category && category->keyword == keyword && page >= 1 && page <= category->loadedPage + 1) {
            category->totalPage = totalPage;
            category->loadedPage = std::max(category->loadedPage, page);
            for (TreeNode* node = data.FindChild("mediaList"); node; node = data.FindNext()) {
                const std::string id = DataText(*node, "id");
                RefPtr<InformationView> view = category->views.FindByKey(id);
                if (!view) {
                    auto* added = new InformationView;
                    added->id = id;
                    view = RefPtr<InformationView>(added);
                    category->views.PushBack(added); // the list adopts the construction reference
                }
                view->ReadJson(*node);
                view->page = page;
            }
        }
    }
    BroadcastUiMessage(EventMediaListReady, error, 0, request->windowId);
}

void GameCenter::OnCourseGroupsReply(HTTPRequest* request)
{
    TreeNode data;
    int error = 0;
    courseGroupsInFlight.Set(false);
    const std::optional<ResearchPageAsk> waiting
        = researchPageAwaitsGroup.Update([](std::optional<ResearchPageAsk>& ask) { return std::exchange(ask, std::nullopt); });
    if (!ParseDataTransReply(request, data, error)) {
        BroadcastUiMessage(EventCourseGroupsReady, error, 0, request->windowId);
        // The page that waited for the group cannot go: its window hears why.
        if (waiting)
            BroadcastUiMessage(EventDailyResearchListReady, error, 0, waiting->windowId);
        return;
    }
    std::string courseGroup;
    if (TreeNode* list = data.FindChild("groupCourseList"))
        courseGroup = DataText(*list, "id");
    courseGroupsText.Set(courseGroup);
    if (!waiting)
        return;
    // A member without a course group has no research to list; a page that cannot be handed over
    // is told like one that failed on its way.
    if (courseGroup.empty())
        BroadcastUiMessage(EventDailyResearchListReady, 0, 0, waiting->windowId);
    else if (!SendDailyResearchPage(*waiting, courseGroup))
        BroadcastUiMessage(EventDailyResearchListReady, kNotSent, 0, waiting->windowId);
}

void GameCenter::OnDailyResearchListReply(HTTPRequest* request)
{
    TreeNode data;
    int error = 0;
    if (ParseDataTransReply(request, data, error)) {
        RebuildFromChildren(dailyResearchList, data, "researchList",
            [](NorvaneDaily& research, TreeNode& node) { research.ReadJson(node); });
    }
    BroadcastUiMessage(EventDailyResearchListReady, error, 0, request->windowId);
}

void GameCenter::OnDailyResearchPageReply(HTTPRequest* request)
{
    TreeNode data;
    int error = 0;
    if (ParseDataTransReply(request, data, error)) {
        int page = 0;
        ExtractInt(DataParam(*request, "page"), page);
        const bool isEnd = DataText(data, "isEnd") == "true";
        int totalPage = 0;
        ExtractInt(DataText(data, "totalPage"), totalPage);
        // Pages of the keyword last asked for (the list's key) pile up behind each other. A late
        // page of a keyword asked for before it (the stock a screen showed before) is not listed:
        // it would take the place of the pages of the stock shown now.
        const std::string keyword = DataParam(*request, "searchKeyword");
        CS_AutoLock guard(dailyResearchList.lock);
        // Nor is a page the list holds already (the load-more row released twice before its reply).
        bool passed = dailyResearchList.key != keyword;
        for (int i = 0, n = dailyResearchList.Count(); i < n && !passed; ++i) {
            RefPtr<NorvaneDaily> record = dailyResearchList.At(static_cast<std::size_t>(i));
            passed = record && record->page == page;
        }
        for (TreeNode* node = passed ? nullptr : data.FindChild("researchList"); node; node = data.FindNext()) {
            auto* research = new NorvaneDaily;
            research->ReadJson(*node);
            research->isEnd = isEnd;
            research->totalPage = totalPage;
            research->page = page;
            dailyResearchList.PushBack(research); // the list adopts the construction reference
        }
    }
    BroadcastUiMessage(EventDailyResearchListReady, error, 0, request->windowId);
}

void GameCenter::OnDailyResearchReply(HTTPRequest* request)
{
    TreeNode data;
    int error = 0;
    const std::string researchId = DataParam(*request, "researchId");
    if (ParseDataTransReply(request, data, error)) {
        const std::string address = data.GetOrAddChild("url")->value;
        dailyResearchText.Set(address);
        if (!researchId.empty())
            dailyResearchAddresses.Update([&](auto& addresses) { addresses[researchId] = address; });
    }
    BroadcastUiReply(EventDailyResearchReady, error, 0, request->windowId, request->tag, researchId);
}
