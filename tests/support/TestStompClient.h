#pragma once
// A stream client for the tests: it records what arrives and subscribes by the rule of the clients.

#include "net/TukStompClient.h"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

class TestStomp : public TukStompClient {
public:
    TestStomp()
    {
        SetFrameCallback([this](std::string_view message, TukStompClient&) {
            messageSizes.push_back(message.size());
            HandleFrame(message);
        });
    }
    ~TestStomp() override { TestStomp::Disconnect(); }

    std::string GetName() const override { return "TestStomp"; }
    std::string GetUrl() const override { return url; }
    void SendConnect() override { SendConnectFrame(token); }
    void Disconnect() override
    {
        TukStompClient::Disconnect();
        ++disconnects;
    }
    void OnMessage(const std::string& subscription, const std::string& destination, const std::string& body) override
    {
        messages.push_back(subscription + "|" + destination + "|" + body);
    }
    // The subscribe rule of the clients: true when already subscribed; false with the id filled
    // when SUBSCRIBE was just sent; false with the id empty when not yet possible.
    bool Subscribe(const std::string& destination, std::string& id) override
    {
        id.clear();
        if (destination.empty() || Connect() != Connected || IsSendBusy())
            return false;
        if (auto found = m_subscriptions.find(destination); found != m_subscriptions.end()) {
            id = found->second;
            return true;
        }
        id = "sub-" + std::to_string(++m_lastId);
        m_subscriptions[destination] = id;
        SendSubscribe(id, destination);
        return false;
    }

    std::string url;
    std::string token { "secret-token" };
    std::vector<std::string> messages;      // subscription|destination|body of every MESSAGE
    std::vector<std::size_t> messageSizes;  // of every WebSocket message received
    int disconnects { 0 };

private:
    int m_lastId { 0 };
};

// Frames keep coming while no time passes for the client, until the condition holds; false after
// a minute, which only what never comes reaches.
template<typename Condition> bool TickUntil(TukStompClient& client, Condition condition)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        client.Tick(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
