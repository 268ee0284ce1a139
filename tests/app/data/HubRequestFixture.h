#pragma once
// A data hub on a recording connection, for tests of what its requests carry and of what their
// replies change and announce. Replies run on the test's own thread.
#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "net/HTTPRequest.h"
#include "tests/app/data/RecordingConnection.h"
#include "tests/app/data/UiMessageRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

class HubRequestFixture : public testing::Test {
protected:
    static constexpr int kWindow = 6;

    void SetUp() override { SetCurrentUiWindowId(kWindow); }
    void TearDown() override { SetCurrentUiWindowId(-1); }

    // The names of the request's body parameters, in order.
    static std::vector<std::string> Names(const HTTPRequest& request)
    {
        std::vector<std::string> names;
        for (size_t i = 0; i + 2 < request.args.size(); i += 3)
            names.push_back(request.args[i]);
        return names;
    }

    static std::string Txid(const HTTPRequest& request)
    {
        std::string code;
        request.FindParam("txid", code);
        return code;
    }

    // Answers the oldest request with the reply JSON sealed for its transaction code.
    bool AnswerSealed(const std::string& json)
    {
        if (m_connection.sent.empty())
            return false;
        const std::string code = Txid(*m_connection.sent.front());
        return m_connection.AnswerNext(RecordingConnection::Sealed(json, code));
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

    static std::pair<int, int> Event(int id, int code) { return { id, code }; }

    // The only event since the last look: its id and first argument.
    std::pair<int, int> OnlyEvent()
    {
        const std::vector<RecordedUiMessage> events = Events();
        EXPECT_EQ(events.size(), 1u);
        if (events.empty())
            return { 0, 0 };
        EXPECT_EQ(events[0].windowId, kWindow);
        return { events[0].id, static_cast<int>(events[0].a) };
    }

    UiMessageRecorder m_messages;
    RecordingConnection m_connection;
    GameCenter m_hub { nullptr, &m_connection };
};

inline std::vector<std::string> WithDevice(std::vector<std::string> names)
{
    for (const char* name : { "deviceType", "deviceToken", "deviceUUID" })
        names.push_back(name);
    return names;
}
