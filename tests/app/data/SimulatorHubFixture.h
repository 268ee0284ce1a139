#pragma once
// A data hub on the real transport (one worker thread) whose services are the simulator's, over the
// shipped tables and a profile in the temporary user folder. The suite starts the simulator
// (StartSimulator in SetUpTestSuite, StopSimulator in TearDownTestSuite); each test gets a new hub
// of the window the fixture names, the current window while the test runs.
#include "data/GameCenter.h"
#include "net/HTTPConnectionImp.h"
#include "shell/asynctask.h"
#include "shell/Settings.h"
#include "shell/UserProfile.h"
#include "tests/app/data/ShippedTablesFixture.h"
#include "tests/app/data/UiMessageRecorder.h"
#include "tests/support/SimulatorProcess.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class SimulatorHubFixture : public ShippedTablesFixture {
protected:
    // Settings keys of service base URLs, each with the simulator's path of that service.
    using Services = std::vector<std::pair<std::string, std::string>>;

    SimulatorHubFixture(int windowId, Services services) : m_windowId(windowId), m_services(std::move(services)) { }

    static void StartSimulator(const std::vector<std::string>& options = {})
    {
        delete s_sim;
        s_sim = new SimulatorProcess(options);
    }
    static void StopSimulator()
    {
        delete s_sim;
        s_sim = nullptr;
    }

    void SetUp() override
    {
        ShippedTablesFixture::SetUp();
        ASSERT_TRUE(s_sim && s_sim->IsReady()) << "the simulator did not start";
        Settings& settings = Settings::Instance();
        settings.Set("tls.ca_file", s_sim->CaFile());
        for (const auto& [key, path] : m_services)
            settings.Set(key, s_sim->Https(path));
        SetCurrentUiWindowId(m_windowId);
        m_profile.Load(UserFolder() + "user_profile.xml");
        ASSERT_TRUE(m_scheduler.Start(1));
        m_hub = std::make_unique<GameCenter>(m_owner.Get(), &m_connection);
    }
    void TearDown() override
    {
        m_scheduler.Stop();
        m_hub.reset();
        SetCurrentUiWindowId(-1);
        Settings& settings = Settings::Instance();
        settings.Set("tls.ca_file", "");
        for (const auto& [key, path] : m_services)
            settings.Set(key, "");
        ShippedTablesFixture::TearDown();
    }

    static inline SimulatorProcess* s_sim = nullptr;
    const int m_windowId;
    const Services m_services;
    UserProfile m_profile { UserFolder() };
    UiMessageRecorder m_messages;
    RefPtr<RefCountable> m_owner { RefPtr<RefCountable>::Adopt(new RefCountable) };
    TaskScheduler m_scheduler;
    HTTPConnectionImp m_connection { &m_scheduler };
    std::unique_ptr<GameCenter> m_hub;
};
