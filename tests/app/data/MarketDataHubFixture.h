#pragma once
// A data hub with a market-data token whose requests are kept by a recording connection, over the
// shipped preset tables, with the Taiwan clock at 2025-03-12 10:30 and a profile in the user folder.
#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "shell/Settings.h"
#include "shell/UserProfile.h"
#include "stream/StreamText.h"
#include "tests/app/data/RecordingConnection.h"
#include "tests/app/data/ShippedTablesFixture.h"
#include "tests/app/data/UiMessageRecorder.h"

#include "Plinth/base/TaiwanClock.h"

#include <string>
#include <vector>

class MarketDataHubFixture : public ShippedTablesFixture {
protected:
    static constexpr int kWindow = 6;
    static inline const std::string kBase = "https://tuk.test/tuk2-api/";

    void SetUp() override
    {
        ShippedTablesFixture::SetUp();
        TaiwanClock::Freeze(TaiwanCalendarSeconds(2025, 3, 12, 10, 30, 0));
        Settings::Instance().Set("service.tuk.base", kBase);
        SetCurrentUiWindowId(kWindow);
        m_profile.Load(UserFolder() + "user_profile.xml");
        m_hub.marketDataToken.Set("tk");
    }
    void TearDown() override
    {
        SetCurrentUiWindowId(-1);
        Settings::Instance().Set("service.tuk.base", "");
        TaiwanClock::UseSystemClock();
        ShippedTablesFixture::TearDown();
    }

    // The path and query of the oldest request not yet looked at, or "" when none was sent.
    std::string NextPath()
    {
        m_last = m_connection.Next();
        return m_last ? m_last->url.substr(kBase.size()) : std::string();
    }

    // The messages posted since the last call, busy notices left out (those begun are counted).
    std::vector<RecordedUiMessage> Posted()
    {
        std::vector<RecordedUiMessage> events;
        for (const RecordedUiMessage& message : m_messages.Take()) {
            if (message.id != EventBusyIndicator)
                events.push_back(message);
            else if (message.a == 1)
                ++m_busyShown;
        }
        return events;
    }

    UserProfile m_profile { UserFolder() };
    UiMessageRecorder m_messages;
    RecordingConnection m_connection;
    GameCenter m_hub { nullptr, &m_connection };
    RefPtr<HTTPRequest> m_last;
    int m_busyShown { 0 };
};
