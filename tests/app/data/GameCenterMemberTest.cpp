// The member service's login road and account operations, the version check, the update list and
// feedback: the requests the hub builds and what their replies change and announce.
#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "shell/AppNotification.h"
#include "shell/Configuration.h"
#include "shell/PlatformServices.h"
#include "shell/Settings.h"
#include "tests/app/data/RecordingConnection.h"
#include "tests/app/data/UiMessageRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kWindow = 4;

// A desktop that names itself as the member service expects.
class DesktopIdentity : public AppNotification {
public:
    bool GetPlatformName(std::string& name) override { return (name = "PC"), true; }
    bool GetOSVersion(std::string& version) override { return (version = "6.1"), true; }
    bool GetDeviceId(std::string& id) override { return (id = "device"), true; }
    bool GetAppVersion(std::string& version) override { return (version = "6.29.1.1"), true; }
};

class DesktopServices : public PlatformServices {
public:
    AppNotification* GetAppNotification() override { return &identity; }
    DesktopIdentity identity;
};

class MemberRequests : public testing::Test {
protected:
    void SetUp() override
    {
        Settings::Instance().Set("service.member.base", "https://member.test/");
        Settings::Instance().Set("service.files.base", "https://files.test/files/");
        SetCurrentUiWindowId(kWindow);
        InstallPlatformServices(&m_platform);
        m_hub.SelectProduct(0);
    }
    void TearDown() override
    {
        InstallPlatformServices(nullptr);
        SetCurrentUiWindowId(-1);
        Settings::Instance().Set("service.member.base", "");
        Settings::Instance().Set("service.files.base", "");
    }

    // The names of the request's body parameters, in order.
    static std::vector<std::string> Names(const HTTPRequest& request)
    {
        std::vector<std::string> names;
        for (size_t i = 0; i + 2 < request.args.size(); i += 3) {
            names.push_back(request.args[i]);
            EXPECT_EQ(request.args[i + 2], "1") << request.args[i];
        }
        return names;
    }

    static std::string Txid(const HTTPRequest& request)
    {
        std::string code;
        request.FindParam("txid", code);
        return code;
    }

    // The messages other than the busy notices.
    std::vector<RecordedUiMessage> Events()
    {
        std::vector<RecordedUiMessage> events;
        for (const RecordedUiMessage& message : m_messages.Take()) {
            if (message.id != EventBusyIndicator)
                events.push_back(message);
        }
        return events;
    }

    DesktopServices m_platform;
    UiMessageRecorder m_messages;
    RecordingConnection m_connection;
    GameCenter m_hub { nullptr, &m_connection };
};

const std::vector<std::string> kDevice { "deviceType", "deviceToken", "deviceUUID" };

std::vector<std::string> Join(std::vector<std::string> first, const std::vector<std::string>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

TEST_F(MemberRequests, LoginNeedsAnAccountAndAPassword)
{
    EXPECT_FALSE(m_hub.RequestLogin("", "secret", "LoginUI"));
    EXPECT_FALSE(m_hub.RequestLogin("demo", "", "LoginUI"));
    EXPECT_TRUE(m_connection.sent.empty());
    EXPECT_TRUE(m_messages.Take().empty());
}

TEST_F(MemberRequests, TheLoginRoadGoesThroughStatesOneAndTwoWithoutAnEvent)
{
    ASSERT_TRUE(m_hub.RequestLogin("demo", "secret", "LoginUI"));
    RefPtr<HTTPRequest> login = m_connection.Next();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->url, "https://member.test/NorvaneApi/dataTrans.do");
    EXPECT_EQ(login->isGet, 0);
    EXPECT_EQ(Txid(*login), "NRV_O_01");
    EXPECT_EQ(login->tag, "LoginUI");
    EXPECT_EQ(Names(*login), Join({ "account", "pwd", "productId" }, kDevice));
    EXPECT_EQ(RecordingConnection::Arg(*login, "pwd"), "secret");
    EXPECT_EQ(RecordingConnection::Arg(*login, "productId"), GetProductType0Code());
    EXPECT_EQ(RecordingConnection::Arg(*login, "deviceType"), "W");
    const std::vector<RecordedUiMessage> busy = m_messages.Take();
    ASSERT_EQ(busy.size(), 1u);
    EXPECT_EQ(busy[0].id, EventBusyIndicator);
    EXPECT_EQ(busy[0].a, 1);
    EXPECT_EQ(busy[0].windowId, kWindow);

    m_connection.Answer(*login, RecordingConnection::Sealed(R"({"result":0,"message":"ok","memberId":"m-1",)"
                                                            R"("memberToken":"token-1","nickname":"Nick","point":"12abc"})",
                                    "NRV_O_01"));
    EXPECT_EQ(m_hub.loginState.Get(), 1);
    EXPECT_EQ(m_hub.memberInfo.Get().memberToken, "token-1");
    EXPECT_EQ(m_hub.memberInfo.Get().point, 12);
    // The member information follows by itself, with the new token.
    RefPtr<HTTPRequest> info = m_connection.Next();
    ASSERT_TRUE(info);
    EXPECT_EQ(Txid(*info), "NRV_O_06");
    EXPECT_EQ(info->tag, "");
    EXPECT_EQ(Names(*info), Join({ "memberToken", "productId" }, kDevice));
    EXPECT_EQ(RecordingConnection::Arg(*info, "memberToken"), "token-1");

    m_connection.Answer(*info, RecordingConnection::Sealed(R"({"result":0,"message":"ok","account":"demo",)"
                                                           R"("email":"demo@example.com","push_status":"1"})",
                                   "NRV_O_06"));
    EXPECT_EQ(m_hub.loginState.Get(), 2);
    const MemberInfo member = m_hub.memberInfo.Get();
    EXPECT_EQ(member.nickname, "Nick"); // absent from the second reply: the login reply's stays
    EXPECT_EQ(member.account, "demo");
    EXPECT_EQ(member.email, "demo@example.com");
    EXPECT_EQ(member.push_status, 1);
    EXPECT_TRUE(Events().empty());
}

TEST_F(MemberRequests, AFailedLoginReachesEveryWindowAndAFailedMemberInfoItsOwn)
{
    ASSERT_TRUE(m_hub.RequestLogin("demo", "wrong", "LoginUI"));
    m_connection.AnswerNext(RecordingConnection::Sealed(R"({"result":910,"message":"no"})", "NRV_O_01"));
    EXPECT_EQ(m_hub.loginState.Get(), 0);
    EXPECT_TRUE(m_connection.sent.empty());
    EXPECT_EQ(Events(), (std::vector<RecordedUiMessage> { { EventLoginResult, 910, 0, -1, "" } }));

    m_hub.memberInfo.Update([](MemberInfo& m) { m.nickname = "kept"; });
    ASSERT_TRUE(m_hub.RequestMemberInfo({}));
    m_connection.AnswerNext("", 503);
    EXPECT_EQ(m_hub.loginState.Get(), 0);
    EXPECT_EQ(m_hub.memberInfo.Get().nickname, "kept");
    EXPECT_EQ(Events(), (std::vector<RecordedUiMessage> { { EventLoginResult, 9038, 0, kWindow, "" } }));

    // The member information that follows a login is sent from the reply, while another window
    // may be current: its failure still reaches the window that logged in.
    ASSERT_TRUE(m_hub.RequestLogin("demo", "secret", "ReloginUI"));
    SetCurrentUiWindowId(kWindow + 1);
    m_connection.AnswerNext(RecordingConnection::Sealed(R"({"result":0,"memberToken":"token-2"})", "NRV_O_01"));
    EXPECT_EQ(m_hub.loginState.Get(), 1);
    m_connection.AnswerNext("", 503);
    EXPECT_EQ(m_hub.loginState.Get(), 1);
    EXPECT_EQ(Events(), (std::vector<RecordedUiMessage> { { EventLoginResult, 9038, 0, kWindow, "" } }));
}

TEST_F(MemberRequests, ASuccessfulRegistrationLogsInBeforeItIsAnnounced)
{
    ASSERT_TRUE(m_hub.RequestRegister("0912345678", "0912345678", "first-pw", "first-pw", "246810", "RegisterUI"));
    RefPtr<HTTPRequest> registration = m_connection.Next();
    EXPECT_EQ(Txid(*registration), "NRV_O_04");
    EXPECT_EQ(Names(*registration), Join({ "account", "mobile", "pwd1", "pwd2", "code", "name", "productId" }, kDevice));
    EXPECT_EQ(RecordingConnection::Arg(*registration, "name"), "test");
    m_messages.Take();

    m_connection.Answer(*registration, RecordingConnection::Sealed(R"({"result":0,"message":"ok"})", "NRV_O_04"));
    RefPtr<HTTPRequest> login = m_connection.Next();
    ASSERT_TRUE(login);
    EXPECT_EQ(Txid(*login), "NRV_O_01");
    EXPECT_EQ(RecordingConnection::Arg(*login, "account"), "0912345678");
    EXPECT_EQ(RecordingConnection::Arg(*login, "pwd"), "first-pw");
    const std::vector<RecordedUiMessage> messages = m_messages.Take();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), (RecordedUiMessage { EventRegisterResult, 0, 0, kWindow, "" }));
    bool loginShownFirst = false;
    for (const RecordedUiMessage& message : messages)
        loginShownFirst |= message.id == EventBusyIndicator && message.a == 1;
    EXPECT_TRUE(loginShownFirst);

    ASSERT_TRUE(m_hub.RequestRegister("a", "b", "c", "d", "e", ""));
    m_connection.AnswerNext(RecordingConnection::Sealed(R"({"result":915,"message":"code"})", "NRV_O_04"));
    EXPECT_TRUE(m_connection.sent.empty());
    EXPECT_EQ(Events(), (std::vector<RecordedUiMessage> { { EventRegisterResult, 915, 0, kWindow, "" } }));
}

TEST_F(MemberRequests, PushStatusFollowsTheValueSent)
{
    for (int status : { 1, 0, 1 }) {
        ASSERT_TRUE(m_hub.RequestSetPushStatus(status, ""));
        RefPtr<HTTPRequest> request = m_connection.Next();
        EXPECT_EQ(Names(*request), Join({ "memberToken", "pushStatus", "productId" }, kDevice));
        m_connection.Answer(*request, RecordingConnection::Sealed(R"({"result":0,"message":"ok"})", "NRV_O_07"));
        EXPECT_EQ(m_hub.memberInfo.Get().push_status, status);
    }
    // The one request of the service that shows no busy notice, though its reply ends one.
    for (const RecordedUiMessage& message : m_messages.Take())
        EXPECT_FALSE(message.id == EventBusyIndicator && message.a == 1);
}

TEST_F(MemberRequests, AccountOperationsReportTheirResultToTheirWindow)
{
    struct Case {
        const char* name;
        std::function<bool(GameCenter&)> send;
        const char* txid;
        std::vector<std::string> params;
        int event;
    };
    const std::vector<Case> cases = {
        { "check", [](GameCenter& h) { return h.RequestCheckAccount("demo", "t"); }, "NRV_O_03",
            Join({ "account", "productId" }, kDevice), EventCheckAccountResult },
        { "sms", [](GameCenter& h) { return h.RequestSmsCode("0912345678", 1, "t"); }, "NRV_O_05",
            Join({ "mobile", "type" }, kDevice), EventSmsCodeSent },
        { "password", [](GameCenter& h) { return h.RequestChangePassword("new-pw-1", "new-pw-1", "t"); }, "NRV_O_08",
            Join({ "memberToken", "pwd1", "pwd2", "productId" }, kDevice), EventPasswordChanged },
        { "reset", [](GameCenter& h) { return h.RequestResetPassword("demo", "t"); }, "NRV_O_09",
            Join({ "account", "productId" }, kDevice), EventPasswordReset },
        { "device", [](GameCenter& h) { return h.RequestBindDevice("0912345678"); }, "NRV_O_28",
            { "mobile", "deviceType", "deviceUUID" }, EventBindDeviceResult },
    };
    for (const Case& c : cases) {
        for (int result : { 0, 914 }) {
            ASSERT_TRUE(c.send(m_hub)) << c.name;
            RefPtr<HTTPRequest> request = m_connection.Next();
            EXPECT_EQ(Txid(*request), c.txid) << c.name;
            EXPECT_EQ(Names(*request), c.params) << c.name;
            EXPECT_EQ(RecordingConnection::Arg(*request, "deviceType"), c.event == EventBindDeviceResult ? "A" : "W");
            m_connection.Answer(*request, RecordingConnection::Sealed(
                                              R"({"result":)" + std::to_string(result) + R"(,"message":"m"})", c.txid));
            EXPECT_EQ(Events(), (std::vector<RecordedUiMessage> { { c.event, result, 0, kWindow, "" } })) << c.name;
        }
    }
    EXPECT_EQ(m_hub.loginState.Get(), 0);
}

TEST_F(MemberRequests, VersionCheckFlagsTheNewerVersions)
{
    struct Case {
        const char* reply;
        int flags;
        const char* submitVersion;
    };
    const Case cases[] = {
        { R"("currentVersion":"99.0.0","updateVersion":"99.1.0","submitVersion":"6.29.1.1")", 3, "6.29.1.1" },
        { R"("currentVersion":"1.0.0","updateVersion":"99.1.0")", 2, "6.29.1.1" },
        { R"("currentVersion":"99.0.0")", 1, "6.29.1.1" },
        { R"("submitVersion":"7.0")", 0, "7.0" },
    };
    m_hub.SelectProduct(5);
    for (const Case& c : cases) {
        ASSERT_TRUE(m_hub.RequestVersionCheck("UpdateUI"));
        RefPtr<HTTPRequest> request = m_connection.Next();
        EXPECT_EQ(Txid(*request), "NRV_O_10");
        EXPECT_EQ(RecordingConnection::Arg(*request, "productId"), GetProductType2Code());
        m_connection.Answer(*request, RecordingConnection::Sealed(std::string(R"({"result":0,"message":"ok",)") + c.reply + "}",
                                          "NRV_O_10"));
        EXPECT_EQ(Events(), (std::vector<RecordedUiMessage> { { EventVersionCheckResult, 0, c.flags, kWindow, "" } }))
            << c.reply;
        EXPECT_EQ(m_hub.submitVersion.Get(), c.submitVersion);
    }
    ASSERT_TRUE(m_hub.RequestVersionCheck("UpdateUI"));
    m_connection.AnswerNext(R"({"response_data":"not sealed"})");
    EXPECT_EQ(Events(), (std::vector<RecordedUiMessage> { { EventVersionCheckResult, 9037, 0, kWindow, "" } }));
    EXPECT_EQ(m_hub.submitVersion.Get(), "7.0");
}

TEST_F(MemberRequests, TheUpdateListIsKeptAsReceivedAndAFailedDownloadKeepsTheOldOne)
{
    struct Case {
        const char* body;
        int httpStatus;
        int reported;
        const char* kept;
    };
    const Case cases[] = {
        { "[{\"Version\":\"6.29.1\"}]", 200, 0, "[{\"Version\":\"6.29.1\"}]" },
        { "not found", 404, 3, "[{\"Version\":\"6.29.1\"}]" },
        { "", 200, 0, "" },
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(m_hub.RequestUpdateList());
        RefPtr<HTTPRequest> request = m_connection.Next();
        EXPECT_EQ(request->url, "https://files.test/files/updatelist.txt");
        EXPECT_EQ(request->isGet, 1);
        m_connection.Answer(*request, c.body, c.httpStatus);
        const std::vector<RecordedUiMessage> messages = m_messages.Take();
        ASSERT_EQ(messages.size(), 3u);
        EXPECT_EQ(messages[1], (RecordedUiMessage { EventBusyIndicator, 0, reinterpret_cast<intptr_t>(request.Get()), kWindow, "" }));
        EXPECT_EQ(messages[2], (RecordedUiMessage { EventUpdateListReady, c.reported, 0, kWindow, "" }));
        EXPECT_EQ(m_hub.updateListText.Get(), c.kept);
    }
}

TEST_F(MemberRequests, FeedbackCarriesThePlatformAndTheRunningVersion)
{
    ASSERT_TRUE(m_hub.RequestSendFeedback(3, "text", "support@example.com", "subject", "MailUI"));
    RefPtr<HTTPRequest> request = m_connection.Next();
    EXPECT_EQ(Txid(*request), "NRV_O_22");
    EXPECT_EQ(Names(*request), Join({ "memberToken", "productId", "type", "content", "model", "currentVersion", "os",
                                        "receiver", "subject" },
                                   kDevice));
    std::string version;
    GetAppNotification()->GetAppVersion(version);
    EXPECT_EQ(RecordingConnection::Arg(*request, "model"), "PC");
    EXPECT_EQ(RecordingConnection::Arg(*request, "currentVersion"), version);
    EXPECT_EQ(RecordingConnection::Arg(*request, "type"), "3");
    m_connection.Answer(*request, RecordingConnection::Sealed(R"({"result":0,"message":"ok"})", "NRV_O_22"));
    EXPECT_EQ(Events(), (std::vector<RecordedUiMessage> { { EventFeedbackSent, 0, 0, kWindow, "" } }));
}

TEST_F(MemberRequests, ARefusedRequestIsReportedAndLeavesNoBusyNoticeStanding)
{
    m_connection.accept = false;
    EXPECT_FALSE(m_hub.RequestLogin("demo", "secret", ""));
    EXPECT_FALSE(m_hub.RequestVersionCheck(""));
    EXPECT_FALSE(m_hub.RequestUpdateList());
    // Only busy notices, each "on" withdrawn at once by its "off".
    const std::vector<RecordedUiMessage> messages = m_messages.Take();
    ASSERT_EQ(messages.size() % 2, 0u);
    for (std::size_t i = 0; i < messages.size(); i += 2) {
        EXPECT_EQ(messages[i].id, EventBusyIndicator);
        EXPECT_EQ(messages[i].a, 1);
        EXPECT_EQ(messages[i + 1], (RecordedUiMessage { EventBusyIndicator, 0, messages[i].b, messages[i].windowId, "" }));
    }
}

} // namespace
