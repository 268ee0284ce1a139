// The lecturer logic service: the lecturer's convertible-bond selections and today's signals of a
// strategy.
#include "data/GameCenter.h"

#include "data/ConvertibleBondRecords.h"
#include "data/DataHubEvents.h"
#include "data/RecordFields.h"
#include "data/StockListRecords.h"
#include "data/StrategyListFill.h"
#include "net/HTTPRequest.h"
#include "shell/Configuration.h"
#include "shell/UiMessagePost.h"

#include "Plinth/base/TreeNode.h"

bool GameCenter::RequestLecturerOverall(const std::string& tag, bool showBusy)
{
    return SendBearer(lecturerLogicToken, GetLecturerApiBaseUrl(), "api/logic/overall",
        &GameCenter::OnLecturerOverallReply, showBusy, tag);
}

bool GameCenter::RequestLecturerToday(const std::string& code, const std::string& tag, bool showBusy)
{
    return SendBearer(lecturerLogicToken, GetLecturerApiBaseUrl(), "api/logic/today/" + PathSegment(code),
        &GameCenter::OnLecturerTodayReply, showBusy, tag);
}

void GameCenter::OnLecturerOverallReply(HTTPRequest* request)
{
    FillFromReply(*this, &GameCenter::ParseDataReplyWithStatus, request, lecturerBondList, "data", ListFill::Refill,
        ReadConvertibleBondOverall, EventLecturerOverallReady);
}

void GameCenter::OnLecturerTodayReply(HTTPRequest* request)
{
    TreeNode reply;
    int error = 0;
    if (ParseDataReplyWithStatus(request, reply, error)) {
        // A signal is the element's "historys" object; an element without one adds no row.
        FillList(signalHistoryList, reply, "data", ListFill::Refill, [](StrategyHistory& row, TreeNode& element) {
            TreeNode* history = ObjectMember(element, "historys");
            if (!history)
                return false;
            row.ReadConvertibleBondJson(*history);
            if (const std::string* match = MemberText(element, "match"))
                row.current_match = *match == "Y";
            return true;
        });
    }
    BroadcastUiMessage(EventLecturerTodayReady, error, 0, request->windowId);
}
