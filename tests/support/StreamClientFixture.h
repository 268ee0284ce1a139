#pragma once
// A test of the stream clients against the scripted broker: every stream URL of the settings points
// at a broker path of the test's own (so the events of one test are told apart), connect tasks run
// on the spot, and the broker's reports of what the clients sent are read in order.
#include "net/StreamSession.h"
#include "net/TukStompClient.h"
#include "shell/Settings.h"
#include "tests/support/ScriptedServer.h"
#include "tests/support/StreamTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

// The stream clients trust the scripted broker's CA and connect on the spot rather than through the
// task scheduler; LeaveScriptedBroker undoes it. Frame time runs ahead of the clock in these tests,
// so the clients ask for no heart-beats: a pong would come late by frame time.
inline void UseScriptedBroker(const ScriptedServer& broker)
{
    WsClient::Options options;
    options.caFile = broker.caFile;
    options.connectTimeoutMs = 60000;
    WsClient::SetOptions(options);
    Settings::Instance().Set("stream.heartbeat_ms", "0,0");
    TukStompClient::SetServices({ nullptr, nullptr, [](std::function<void()> work) {
                                     work();
                                     return true;
                                 } });
}
inline void LeaveScriptedBroker()
{
    TukStompClient::SetServices({});
    WsClient::SetOptions({});
    Settings::Instance().Set("stream.heartbeat_ms", "");
}

class StreamClientFixture : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        server = new ScriptedServer;
        ASSERT_TRUE(server->Start());
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(server);
        stream_test::LoadShippedStrings();
        UseScriptedBroker(*server);
        SetStreamSession({ [] { return std::string("market-token"); }, [this] { return product; },
                           [this] { return product == 2 ? std::string("product-token") : std::string(); }, nullptr });
        static int counter = 0;
        tag = "/t" + std::to_string(++counter) + ".";
        for (const char* key : { "stream.tuk.url", "stream.taifex.url", "stream.brixwold.url", "stream.tav.url" })
            Settings::Instance().Set(key, server->Secure("/stomp/0,0/normal" + tag + key));
    }
    void TearDown() override
    {
        Settings::Instance().LoadStandardFiles();
        SetStreamSession({});
        LeaveScriptedBroker();
    }

    template <typename Step, typename Condition> static bool Until(Step step, Condition condition)
    {
        return stream_test::Until(step, condition);
    }

    // The next frame of this test's clients the broker reports: "subscribe id destination",
    // "unsubscribe id", "connect bearer" or "open"; empty after the time-out (by default a minute,
    // which only a frame that never comes reaches). The clients send what they hold while they are
    // ticked (pump, with no time passing).
    std::string NextEvent(int timeoutMs = 60000)
    {
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < deadline) {
            if (pump)
                pump();
            if (!server->WaitForEvent(Any, tag, line, 20))
                continue;
            const std::string event = JsonString(line, "event");
            if (event == "subscribe")
                return "subscribe " + JsonString(line, "id") + " " + JsonString(line, "destination");
            if (event == "unsubscribe")
                return "unsubscribe " + JsonString(line, "id");
            if (event == "connect")
                return "connect " + JsonString(line, "bearer");
            if (event == "open")
                return "open";
        }
        return {};
    }

    std::function<void()> pump;
    static inline ScriptedServer* server = nullptr;
    // Matches every event name in WaitForEvent.
    static inline const std::string Any;
    std::string tag;
    int product { 2 };
};
