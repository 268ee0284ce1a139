// The application's start-up and shutdown in one process, on the headless host: what start-up makes
// (tables, connection, profile, scheduler, stream pools, the first screens) and that shutdown takes
// all of it down again, saving the profile, so that nothing of the program-wide state outlives it
// (the sanitizer build's leak check runs at the end of the test program).

#include "app/Application.h"
#include "data/BrokerPreset.h"
#include "data/StockPreset.h"
#include "linux/LinuxPlatformServices.h"
#include "net/FBFriendFetcherImp.h"
#include "net/HTTPConnectionImp.h"
#include "net/StreamSession.h"
#include "Plinth/base/IFileSystem.h"
#include "Plinth/base/ZipFileSystem.h"
#include "Plinth/display/Clipboard.h"
#include "Plinth/ui/UI.h"
#include "shell/asynctask.h"
#include "shell/PresetDB.h"
#include "shell/StringPreset.h"
#include "shell/UserProfile.h"
#include "stream/DravelStockStomp.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/HeadlessSurface.h"
#include "ui/CustomUIManager.h"
#include "ui/GameContext.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

TEST(Application, StartMakesTheServicesAndTheFirstScreensShutdownTakesThemDown)
{
    // As the program's first window does.
    InstallLinuxPlatformServices();
    TempFolder folder;
    const std::string userFolder = folder.Path().string() + "/";
    ZipFileSystem archive;
    ASSERT_TRUE(archive.Mount("media.zip", "media", userFolder.c_str()));
    IFileSystem* plain = GetFileSystem();
    SetFileSystem(&archive);
    std::string error;
    auto gl = testsupport::HeadlessGL::Create(640, 360, &error);
    ASSERT_NE(gl, nullptr) << error;
    testsupport::HeadlessSurface surface(*gl);
    auto context = RefPtr<GameContext>::Adopt(new GameContext(1920, 1024));
    context->MakeCurrent();
    context->Init(640, 360, surface);

    SetLanguage("zh", "TW");
    ApplicationStart(640, 360, "", userFolder);
    EXPECT_TRUE(IsApplicationStarted());
    EXPECT_GT(GetStringTable().Count(), 0);
    EXPECT_GT(GetStockTable().Count(), 0);
    EXPECT_GT(GetBrokerTable().Count(), 0);
    EXPECT_NE(GetSharedHTTPConnection(), nullptr);
    ASSERT_NE(GetGlobalTaskScheduler(), nullptr);
    EXPECT_TRUE(GetGlobalTaskScheduler()->IsRunning());
    EXPECT_EQ(GetGlobalTaskScheduler()->GetWorkerCount(), 1);
    ASSERT_NE(UserProfile::Current(), nullptr);
    EXPECT_NE(GetClipboard(), nullptr);
    ASSERT_NE(FBFriendFetcher::Current(), nullptr);
    EXPECT_EQ(GetFriendFetcher("facebook"), FBFriendFetcher::Current()) << "one fetcher for the whole program";
    UIManager* manager = context->GetUIManager();
    ASSERT_NE(manager->FindByName("UpdateUI"), nullptr);
    EXPECT_TRUE(manager->FindByName("UpdateUI")->IsVisible());
    ASSERT_NE(manager->FindByName("MessageBox"), nullptr);
    EXPECT_FALSE(manager->FindByName("MessageBox")->IsVisible());
    UI* indicator = manager->FindByName("LoadingUI");
    ASSERT_NE(indicator, nullptr) << "the busy indicator waits, hidden";
    EXPECT_FALSE(indicator->IsVisible());
    EXPECT_TRUE(indicator->HasStyle(UI::StyleStayOnTop));
    // The pools are there, unconnected: a subscription waits for its connection.
    std::string id;
    EXPECT_FALSE(DravelStockStomp::SubscribeOnPool("2330", id));
    for (int i = 0; i < 3; ++i)
        ApplicationTick();

    // Shutdown comes after the window's screens are gone.
    context->ReleaseUi();
    ApplicationShutdown();
    EXPECT_FALSE(IsApplicationStarted());
    EXPECT_EQ(GetGlobalTaskScheduler(), nullptr);
    EXPECT_EQ(GetSharedHTTPConnection(), nullptr);
    EXPECT_EQ(UserProfile::Current(), nullptr);
    EXPECT_EQ(GetClipboard(), nullptr);
    EXPECT_EQ(FBFriendFetcher::Current(), nullptr);
    EXPECT_EQ(GetStringTable().Count(), 0);
    EXPECT_EQ(GetStockTable().Count(), 0);
    EXPECT_EQ(GetBrokerTable().Count(), 0);
    EXPECT_EQ(StreamMarketDataToken(), "");
    EXPECT_TRUE(std::filesystem::exists(userFolder + "user_profile.xml")) << "the profile is saved";
    EXPECT_NE(GetFileSystem(), &archive) << "the plain file system again";

    context = nullptr;
    SetFileSystem(plain);
}

} // namespace
