#pragma once
// The scripted WebSocket and STOMP server of wsfixture.py, started for a test suite on free loopback
// ports, with its CA file and the events it reports (one JSON object a line).

#include "net/WsClient.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <string>

class ScriptedServer {
public:
    bool Start();

    std::string Plain(const std::string& path) const { return "ws://127.0.0.1:" + std::to_string(wsPort) + path; }
    std::string Secure(const std::string& path, const std::string& host = "127.0.0.1") const
    {
        return "wss://" + host + ":" + std::to_string(wssPort) + path;
    }
    std::string WrongName(const std::string& path) const
    {
        return "wss://127.0.0.1:" + std::to_string(wrongNamePort) + path;
    }

    // The next reported event of that name (any, for an empty name) whose line holds the given text;
    // false after the time-out, by default a minute: only an event that never comes reaches it.
    bool WaitForEvent(const std::string& event, const std::string& containing, std::string& line, int timeoutMs = 60000);
    bool WaitForEvent(const std::string& event, const std::string& containing = {})
    {
        std::string line;
        return WaitForEvent(event, containing, line);
    }

    long wsPort { -1 };
    long wssPort { -1 };
    long wrongNamePort { -1 };
    std::string caFile;

private:
    ChildProcess m_process;
};

// A suite with one scripted server, whose CA the WebSocket client trusts during each test.
class ScriptedServerTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        server = new ScriptedServer;
        ASSERT_TRUE(server->Start()) << "the scripted server did not start";
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(server);
        WsClient::Options options;
        options.caFile = server->caFile;
        // A connection that never comes ends a test in its minute's wait, not a slow handshake on
        // a loaded machine.
        options.connectTimeoutMs = 60000;
        WsClient::SetOptions(options);
    }
    void TearDown() override { WsClient::SetOptions({}); }

    static inline ScriptedServer* server = nullptr;
};
