#pragma once
// The simulator-backed hub of the market-data tests: a token from the simulator, its clock frozen at
// 2025-03-12 10:30 (a session in progress) so that its replies stay the same through a test. A test
// table-drives exchanges: each sends one request and waits for its event, then reads what the
// simulator received from its request log. Faults make the next reply fail.
#include "data/DataHubEvents.h"
#include "shell/InternetState.h"
#include "stream/StreamText.h"
#include "tests/app/data/SimulatorHubFixture.h"

#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TaiwanClock.h"
#include "Plinth/base/TreeNode.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

class SimulatedHubFixture : public SimulatorHubFixture {
protected:
    static constexpr int kWindow = 3;
    static constexpr const char* kService = "/tuk/tuk2-api/";
    // Error codes of the envelopes.
    static constexpr int kUnreadableData = 9049;
    static constexpr int kDataFailed = 9050;
    static constexpr int kUnreadableWithStatus = 9045;
    static constexpr int kWithStatusFailed = 9046;
    static constexpr int kForwardFailed = 9038;

    // What the simulator logged of one request.
    struct Received {
        std::string method;
        std::string path;          // after the service's base
        std::string authorization; // as logged: the token masked
        std::string body;
    };

    class Online : public InternetState {
    public:
        bool IsOnline() override { return online; }
        bool IsWifi() override { return false; }
        bool online { true };
    };

    SimulatedHubFixture() : SimulatorHubFixture(kWindow, { { "service.tuk.base", kService } }) { }

    static void SetUpTestSuite() { StartSimulator({ "--clock-rate", "0" }); }
    static void TearDownTestSuite() { StopSimulator(); }

    void SetUp() override
    {
        SimulatorHubFixture::SetUp();
        if (HasFatalFailure())
            return;
        TaiwanClock::Freeze(TaiwanCalendarSeconds(2025, 3, 12, 10, 30, 0));
        m_hub->SetInternetState(&m_online);
        m_hub->loginState.Set(3); // a member logged in, for whom the token is kept
        ASSERT_TRUE(m_hub->RequestAuthToken(false, {}));
        ASSERT_TRUE(WaitFor(EventAuthTokenReady));
        ASSERT_FALSE(m_hub->marketDataToken.Get().empty());
        TakeEvents();
        ClearLog();
    }
    void TearDown() override
    {
        SimulatorHubFixture::TearDown();
        TaiwanClock::UseSystemClock();
    }

    GameCenter& Hub() { return *m_hub; }

    // Waits until the event arrives (busy notices aside); the events seen meanwhile are kept in
    // m_events. False after the time limit, by default one that only an answer that never comes
    // reaches, however loaded the machine.
    bool WaitFor(int event, double seconds = 90)
    {
        return WaitUntil([&] { return Find(event) != nullptr; }, seconds);
    }
    bool WaitUntil(const std::function<bool()>& done, double seconds = 90)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        for (;;) {
            for (RecordedUiMessage& message : m_messages.Take()) {
                if (message.id == EventBusyIndicator)
                    message.a == 1 ? ++m_busyOn : ++m_busyOff;
                else
                    m_events.push_back(std::move(message));
            }
            if (done())
                return true;
            if (std::chrono::steady_clock::now() > deadline) {
                if (seconds > 1) {
                    for (const RecordedUiMessage& message : m_events)
                        std::printf("waited in vain; seen: %d (%ld, %ld) to %d %s\n", message.id,
                            static_cast<long>(message.a), static_cast<long>(message.b), message.windowId,
                            message.text.c_str());
                }
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // The first event of that id seen since the last TakeEvents, or null.
    const RecordedUiMessage* Find(int event) const
    {
        for (const RecordedUiMessage& message : m_events) {
            if (message.id == event)
                return &message;
        }
        return nullptr;
    }
    std::vector<RecordedUiMessage> TakeEvents()
    {
        m_busyOn = m_busyOff = 0;
        return std::exchange(m_events, {});
    }
    // Until every request sent has had its reply (each reply ends a busy notice).
    bool WaitForReplies(int count, double seconds = 20)
    {
        return WaitUntil([&] { return m_busyOff >= count; }, seconds);
    }

    // The simulator's log of REST requests since the last ClearLog, oldest first.
    std::vector<Received> Log() const
    {
        std::string reply;
        if (s_sim->Request("GET", "/_sim/log?kind=http", "", "", &reply) != 200)
            return {};
        TreeNode root;
        JsonDocument(&root).ParseObject("{\"log\":" + reply + "}");
        std::vector<Received> out;
        for (TreeNode* entry = root.FindChild("log"); entry; entry = root.FindNext()) {
            Received& received = out.emplace_back();
            received.method = entry->GetOrAddChild("method")->value;
            received.path = entry->GetOrAddChild("path")->value;
            if (received.path.starts_with(kService))
                received.path.erase(0, std::string_view(kService).size());
            received.authorization = entry->GetOrAddChild("headers")->GetOrAddChild("Authorization")->value;
            if (const TreeNode* body = entry->FindChild("body"))
                received.body = body->value;
        }
        return out;
    }
    void ClearLog() const { s_sim->Request("DELETE", "/_sim/log"); }

    // The next reply of the simulator's route fails: an HTTP status, or a body that is not JSON.
    static void FailNext(const std::string& route, int status)
    {
        ASSERT_EQ(s_sim->Control("fault", R"({"route":")" + route + R"(","status":)" + std::to_string(status)
                          + R"(,"times":1})"),
            200);
    }
    static void GarbleNext(const std::string& route)
    {
        ASSERT_EQ(s_sim->Control("fault", R"({"route":")" + route + R"(","body":"malformed","times":1})"), 200);
    }

    // One request of a table: how it is sent, what the simulator must receive, the event that
    // answers it, what a success leaves in the hub and how to read back what the hub holds.
    enum class Envelope { Data, WithStatus };
    struct Exchange {
        const char* name;
        std::function<bool(GameCenter&)> send;
        const char* route; // the simulator's route, for the faults
        const char* method;
        const char* path;
        const char* body;
        int event;
        intptr_t subArgument;
        bool everyWindow;
        Envelope envelope;
        std::function<void(GameCenter&)> check;
        std::function<std::string(GameCenter&)> held;
    };

    // Sends the request four times: a success (what the simulator received, the event, what the hub
    // holds), then a 404 and a 503 (passed through, and the envelope's failure code), and a body that
    // is not JSON; none of the failures may change what the first reply stored.
    void RunExchange(const Exchange& e)
    {
        SCOPED_TRACE(e.name);
        const int window = e.everyWindow ? -1 : kWindow;
        const int failed = e.envelope == Envelope::Data ? kDataFailed : kWithStatusFailed;
        const int unreadable = e.envelope == Envelope::Data ? kUnreadableData : kUnreadableWithStatus;
        std::string stored;
        const struct {
            int status;
            bool garbled;
            int error;
        } rounds[] = { { 200, false, 0 }, { 404, false, 404 }, { 503, false, failed }, { 200, true, unreadable } };
        for (const auto& round : rounds) {
            SCOPED_TRACE("status " + std::to_string(round.status) + (round.garbled ? " garbled" : ""));
            TakeEvents();
            ClearLog();
            if (round.garbled)
                GarbleNext(e.route);
            else if (round.status != 200)
                FailNext(e.route, round.status);
            ASSERT_TRUE(e.send(Hub()));
            ASSERT_TRUE(WaitFor(e.event));
            const RecordedUiMessage& event = *Find(e.event);
            EXPECT_EQ(event.a, round.error);
            EXPECT_EQ(event.b, e.subArgument);
            EXPECT_EQ(event.windowId, window);
            const std::vector<Received> log = Log();
            ASSERT_EQ(log.size(), 1u);
            EXPECT_EQ(log[0].method, e.method);
            EXPECT_EQ(log[0].path, e.path);
            EXPECT_EQ(log[0].authorization, "Bearer ***");
            EXPECT_EQ(log[0].body, e.body);
            if (round.error == 0) {
                e.check(Hub());
                stored = e.held(Hub());
                EXPECT_FALSE(stored.empty());
            } else {
                EXPECT_EQ(e.held(Hub()), stored);
            }
        }
    }

    // Without a token every request of the table is refused: nothing sent, no notice.
    void ExpectRefusedWithoutToken(const std::vector<Exchange>& table)
    {
        const std::string token = Hub().marketDataToken.Get();
        Hub().marketDataToken.Set({});
        TakeEvents();
        ClearLog();
        for (const Exchange& e : table)
            EXPECT_FALSE(e.send(Hub())) << e.name;
        Hub().marketDataToken.Set(token);
        WaitUntil([] { return false; }, 0.05);
        EXPECT_TRUE(m_events.empty());
        EXPECT_EQ(m_busyOn + m_busyOff, 0);
        EXPECT_TRUE(Log().empty());
    }

    Online m_online;
    std::vector<RecordedUiMessage> m_events;
    int m_busyOn { 0 };
    int m_busyOff { 0 };
};
