#pragma once
// A screen fixture whose stream pools connect to the scripted broker (tests/support/wsfixture.py):
// the broker started once for the suite, the market-data token of product 1, the stream addresses
// the test names pointed at a broker path of its own (its mode, "normal" or "nogreeting", first),
// and frames with the test's pools ticked, as the application's tick does, until a condition holds.
#include "tests/support/StreamClientFixture.h"

#include "net/StreamSession.h"
#include "shell/Settings.h"

#include <chrono>
#include <functional>
#include <initializer_list>
#include <string>
#include <thread>

template <typename Fixture>
class ScreenOnTheScriptedBroker : public Fixture {
protected:
    static void SetUpTestSuite()
    {
        server = new ScriptedServer;
        ASSERT_TRUE(server->Start()) << "the scripted broker did not start";
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }

    // Each settings key ("stream.brixwold.url" ...) at the broker path "/stomp/0,0/<mode>/<tag>.<key>".
    void UseBroker(const std::string& mode, const std::string& tag, std::initializer_list<const char*> keys)
    {
        UseScriptedBroker(*server);
        SetStreamSession({ [] { return std::string("market-token"); }, [] { return 1; }, [] { return std::string(); }, nullptr });
        for (const char* key : keys)
            Settings::Instance().Set(key, server->Secure("/stomp/0,0/" + mode + "/" + tag + "." + key));
    }
    void LeaveBroker()
    {
        Settings::Instance().LoadStandardFiles();
        SetStreamSession({});
        LeaveScriptedBroker();
    }

    // Frames with tick run before each, until the condition holds; false after the seconds given.
    bool FramesUntil(const std::function<void()>& tick, const std::function<bool()>& done, int seconds)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            tick();
            this->Frames(1);
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    static inline ScriptedServer* server = nullptr;
};
