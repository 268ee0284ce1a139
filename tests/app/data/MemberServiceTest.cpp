// Member-service requests built by the data hub and sent over the real transport to the simulator,
// which checks their encryption and checksum; its encrypted replies come back through the envelope.
#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "net/HTTPConnectionImp.h"
#include "net/HTTPRequest.h"
#include "shell/asynctask.h"
#include "shell/Settings.h"
#include "tests/app/data/UiMessageRecorder.h"
#include "tests/support/SimulatorProcess.h"

#include "Plinth/base/TreeNode.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

class Context : public RefCountable {
};

struct Reply {
    bool done { false };
    bool ok { false };
    int error { -2 };
    std::string memberToken;
    std::string memberId;
    std::string account;
};

class MemberService : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_sim = new SimulatorProcess({ "--fault", "route=NRV_O_28,result=943,message=expired,times=1" });
    }
    static void TearDownTestSuite()
    {
        delete s_sim;
        s_sim = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(s_sim->IsReady()) << "the simulator did not start";
        Settings::Instance().Set("tls.ca_file", s_sim->CaFile());
        Settings::Instance().Set("service.member.base", s_sim->Https("/member/"));
        ASSERT_TRUE(m_scheduler.Start(1));
        m_hub = std::make_unique<GameCenter>(m_context.Get(), &m_connection);
        m_hub->SelectProduct(0);
    }
    void TearDown() override
    {
        m_scheduler.Stop();
        m_hub.reset();
        Settings::Instance().Set("tls.ca_file", "");
        Settings::Instance().Set("service.member.base", "");
    }

    // Builds a member-service request from name/value pairs (and the device block when asked),
    // sends it through the hub and waits for its reply to pass the envelope.
    Reply Call(const char* code, const std::vector<std::pair<std::string, std::string>>& params, bool device)
    {
        std::string url;
        GameCenter::BuildServiceUrl(url, "dataTrans", "NorvaneApi/");
        auto request = RefPtr<HTTPRequest>::Adopt(new HTTPRequest(url, 0));
        for (const auto& [name, value] : params)
            GameCenter::AddParam(*request, name, value, true);
        if (device)
            GameCenter::AddDeviceParams(*request, true);
        GameCenter::SetDataTransBody(*request, code, request->args, true);
        auto state = std::make_shared<std::pair<std::mutex, std::condition_variable>>();
        auto reply = std::make_shared<Reply>();
        GameCenter* hub = m_hub.get();
        request->SetCallback([hub, state, reply](HTTPRequest* r) {
            TreeNode tree;
            int error = -2;
            const bool ok = hub->ParseDataTransReply(r, tree, error);
            std::lock_guard lock(state->first);
            reply->ok = ok;
            reply->error = error;
            if (const TreeNode* node = tree.FindChild("memberToken"))
                reply->memberToken = node->value;
            if (const TreeNode* node = tree.FindChild("memberId"))
                reply->memberId = node->value;
            if (const TreeNode* node = tree.FindChild("account"))
                reply->account = node->value;
            reply->done = true;
            state->second.notify_all();
        });
        EXPECT_TRUE(m_hub->Send(request, true));
        std::unique_lock lock(state->first);
        state->second.wait_for(lock, std::chrono::seconds(15), [&] { return reply->done; });
        EXPECT_TRUE(reply->done) << code << " got no reply";
        return *reply;
    }

    static SimulatorProcess* s_sim;
    UiMessageRecorder m_messages;
    RefPtr<Context> m_context { RefPtr<Context>::Adopt(new Context) };
    TaskScheduler m_scheduler;
    HTTPConnectionImp m_connection { &m_scheduler };
    std::unique_ptr<GameCenter> m_hub;
};

SimulatorProcess* MemberService::s_sim = nullptr;

TEST_F(MemberService, TheSimulatorAcceptsTheLoginRoadsBodies)
{
    SetCurrentUiWindowId(3);
    const Reply login = Call("NRV_O_01", { { "account", "demo" }, { "pwd", "quorvex-demo" }, { "productId", m_hub->productId } }, true);
    EXPECT_TRUE(login.ok);
    EXPECT_EQ(login.error, 0);
    EXPECT_EQ(login.account, "demo");
    ASSERT_FALSE(login.memberToken.empty());
    EXPECT_FALSE(m_hub->lastReplyMessage.Get().empty());

    m_hub->memberInfo.Update([&](MemberInfo& member) { member.memberToken = login.memberToken; });
    std::string url;
    GameCenter::BuildServiceUrl(url, "dataTrans", "NorvaneApi/");
    auto request = RefPtr<HTTPRequest>::Adopt(new HTTPRequest(url, 0));
    m_hub->AddMemberTokenParam(*request, true);
    ASSERT_EQ(request->args.size(), 3u);
    const Reply info = Call("NRV_O_06", { { "memberToken", request->args[1] }, { "productId", m_hub->productId } }, true);
    EXPECT_TRUE(info.ok);
    EXPECT_EQ(info.account, "demo");
    EXPECT_FALSE(info.memberId.empty());

    // Every request showed the busy notice and every reply ended it, in window 3.
    int busy = 0;
    for (const RecordedUiMessage& message : m_messages.Take()) {
        EXPECT_EQ(message.id, EventBusyIndicator);
        EXPECT_EQ(message.windowId, 3);
        busy += message.a == 1 ? 1 : -1;
    }
    EXPECT_EQ(busy, 0);
    SetCurrentUiWindowId(-1);
}

TEST_F(MemberService, ServiceErrorsAndTheForcedLogOut)
{
    const Reply wrong = Call("NRV_O_01", { { "account", "demo" }, { "pwd", "wrong" }, { "productId", m_hub->productId } }, true);
    EXPECT_FALSE(wrong.ok);
    EXPECT_EQ(wrong.error, 910);

    const Reply missing = Call("NRV_O_01", { { "account", "demo" } }, true);
    EXPECT_EQ(missing.error, 904);
    m_messages.Take();

    const Reply expired = Call("NRV_O_28", { { "mobile", "0912345678" }, { "deviceType", "A" } }, false);
    EXPECT_FALSE(expired.ok);
    EXPECT_EQ(expired.error, 943);
    bool kickedOut = false;
    for (const RecordedUiMessage& message : m_messages.Take()) {
        if (message.id == EventKickOut) {
            kickedOut = true;
            EXPECT_EQ(message.windowId, -1);
            EXPECT_EQ(message.text, "expired");
        }
    }
    EXPECT_TRUE(kickedOut);
}

} // namespace
