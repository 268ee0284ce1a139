// The main page inside the main frame, with a data hub whose requests the test answers: the
// member's groups first (default groups for a member without any), then the last matches of the
// listed stocks in three batches once the stock table is in, and the product's start at the end,
// whether the batches were answered or refused; Escape asks whether to log out.
#include "tests/app/screens/ScreenFixture.h"

#include "net/HTTPRequest.h"
#include "Plinth/base/DateTime.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/frame/MainFrameUI.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "ui/ScreenEvents.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

class MainPage : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        hub().SelectProduct(2);
        hub().loginState.Set(3);
        hub().marketDataToken.Set("token");
        profile->Tuk2TokenUpdateTime = TaiwanNowText();
        frame = new MainFrameUI();
        ASSERT_TRUE(frame->Open(true));
        Frames(2);
    }

    std::string Current()
    {
        CustomUI* page = frame->GetCurrentPage();
        return page ? page->GetClassName() : std::string();
    }
    // The oldest request not yet answered whose address holds the text; null when none.
    RefPtr<HTTPRequest> Take(const std::string& inUrl)
    {
        for (auto it = connection.sent.begin(); it != connection.sent.end(); ++it) {
            if ((*it)->url.find(inUrl) != std::string::npos) {
                RefPtr<HTTPRequest> request = *it;
                connection.sent.erase(it);
                return request;
            }
        }
        return nullptr;
    }
    void AnswerGroups(const std::string& groupList)
    {
        RefPtr<HTTPRequest> request;
        for (const auto& sent : connection.sent) {
            std::string code;
            if (sent->FindParam("txid", code) && code == "NRV_O_25")
                request = sent;
        }
        ASSERT_NE(request, nullptr) << "the groups are asked for";
        connection.Answer(*request, RecordingConnection::Sealed(R"({"result":"0","groupList":)" + groupList + "}", "NRV_O_25"));
        Frames(2);
    }
    static std::string BodyOf(HTTPRequest& request)
    {
        const std::vector<uint8_t>& body = request.GetBody();
        return std::string(body.begin(), body.end());
    }
    CMessageBoxUI& Box() { return *dynamic_cast<CMessageBoxUI*>(frame->GetCreateContext().messageBox); }

    MainFrameUI* frame { nullptr };
};

TEST_F(MainPage, AMemberWithoutGroupsGetsTheDefaultsAndTheBatchesWaitForTheStockTable)
{
    EXPECT_EQ(Current(), "MainUI");
    hub().masterListApplied.Set(false);
    AnswerGroups("[]");
    EXPECT_EQ(profile->PoolDocument, GetString(9992));
    EXPECT_TRUE(profile->AlreadyLaunched);
    EXPECT_GT(hub().stockGroupList.Count(), 0) << "the frame rebuilt the groups from the defaults";

    Frames(5);
    EXPECT_EQ(Take("api/stock/match"), nullptr) << "no batch before the stock table is in";
    hub().masterListApplied.Set(true);
    Frames(1);
    RefPtr<HTTPRequest> first = Take("api/stock/match");
    ASSERT_NE(first, nullptr);
    // Listed stocks that are no ETF; ETFs and emerging stocks come in the later batches.
    EXPECT_NE(BodyOf(*first).find("\"2330\""), std::string::npos) << BodyOf(*first);
    EXPECT_EQ(BodyOf(*first).find("\"0050\""), std::string::npos) << BodyOf(*first);
    EXPECT_EQ(BodyOf(*first).rfind("{\"symbols\":[\"", 0), 0u);
    EXPECT_EQ(Current(), "MainUI");

    connection.Answer(*first, R"({"data":[]})");
    Frames(2);
    RefPtr<HTTPRequest> second = Take("api/stock/match");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(BodyOf(*second).find("\"0050\""), std::string::npos) << BodyOf(*second);
    connection.Answer(*second, R"({"data":[]})");
    Frames(2);
    RefPtr<HTTPRequest> third = Take("api/stock/match");
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(BodyOf(*third).find("\"2330\""), std::string::npos) << BodyOf(*third);
    connection.Answer(*third, R"({"data":[]})");
    Frames(2);
    EXPECT_EQ(Current(), "ViewPageframeUI") << "the product started";
    EXPECT_NE(Take("tavApi/auth"), nullptr) << "product 2's first request";
}

TEST_F(MainPage, AFailedBatchEndsTheChainAndTheProductStartsAnyway)
{
    hub().masterListApplied.Set(true);
    AnswerGroups(R"([{"id":"g1","name":"自選一","sort":"1"}])");
    EXPECT_TRUE(profile->PoolDocument.empty()) << "a member's own groups keep no defaults";
    Frames(1);
    RefPtr<HTTPRequest> first = Take("api/stock/match");
    ASSERT_NE(first, nullptr);
    connection.Answer(*first, "{}", 500);
    Frames(2);
    EXPECT_EQ(Take("api/stock/match"), nullptr) << "no further batch";
    EXPECT_EQ(Current(), "ViewPageframeUI");
}

// A groups request that fails, one way or another: the member's groups stay as they were, and the
// product starts all the same once the stock table is in.
struct GroupsFailure {
    const char* name;
    bool refused;      // the connection refuses the request: no reply ever comes
    int httpStatus;    // else the reply: a transport failure, or the service's refusal in its envelope
    const char* result;
};

void PrintTo(const GroupsFailure& failure, std::ostream* out)
{
    *out << failure.name;
}

class MainPageWithoutGroups : public MainPage, public ::testing::WithParamInterface<GroupsFailure> {
protected:
    void SetUp() override
    {
        connection.accept = !GetParam().refused;
        MainPage::SetUp();
        connection.accept = true;
    }
};

TEST_P(MainPageWithoutGroups, TheProductStartsAllTheSame)
{
    const GroupsFailure& failure = GetParam();
    hub().masterListApplied.Set(true);
    if (!failure.refused) {
        RefPtr<HTTPRequest> groups = Take("NorvaneApi/dataTrans");
        ASSERT_NE(groups, nullptr);
        const std::string body = failure.httpStatus == 200
            ? RecordingConnection::Sealed(std::string(R"({"result":")") + failure.result + R"("})", "NRV_O_25")
            : std::string("{}");
        connection.Answer(*groups, body, failure.httpStatus);
        Frames(2);
    }
    EXPECT_TRUE(profile->PoolDocument.empty()) << "no default groups over the member's own";
    Frames(1);
    RefPtr<HTTPRequest> first = Take("api/stock/match");
    ASSERT_NE(first, nullptr) << "the match batches go";
    connection.Answer(*first, "{}", 500);
    Frames(2);
    EXPECT_EQ(Current(), "ViewPageframeUI") << "the product started";
}

INSTANTIATE_TEST_SUITE_P(Failures, MainPageWithoutGroups,
    ::testing::Values(GroupsFailure { "Refused", true, 0, "" }, GroupsFailure { "TransportFailure", false, 500, "" },
        GroupsFailure { "ServiceRefusal", false, 200, "1001" }),
    [](const ::testing::TestParamInfo<GroupsFailure>& info) { return std::string(info.param.name); });

TEST_F(MainPage, EscapeAsksWhetherToLogOut)
{
    Post(EventGoBack);
    Frames(2);
    ASSERT_TRUE(Box().IsVisible());
    EXPECT_EQ(Box().GetRequest().text, GetString(1013));
    EXPECT_EQ(Box().GetRequest().buttonSet, MessageBoxRequest::ButtonsOkCancel);
}

} // namespace
