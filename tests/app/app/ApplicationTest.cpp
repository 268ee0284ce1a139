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
#include "net/HTTPRequest.h"
#include "net/StreamSession.h"
#include "Plinth/base/IFileSystem.h"
#include "Plinth/base/ZipFileSystem.h"
#include "Plinth/display/Clipboard.h"
#include "Plinth/ui/MessageBoxUI.h"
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

#include "tests/support/AnswerWait.h"
#include "tests/support/FreePort.h"
#include "tests/support/HandlerGate.h"
#include "tests/support/HoleRelay.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestStompClient.h"
#include "tests/support/TricklingServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// The program's first window, as it is before the start-up runs: the platform services, the
// archive mounted over the user folder, a headless drawing surface and the window's context.
class Application : public testing::Test {
protected:
    void SetUp() override
    {
        InstallLinuxPlatformServices();
        ASSERT_TRUE(archive.Mount("media.zip", "media", userFolder.c_str()));
        plain = GetFileSystem();
        SetFileSystem(&archive);
        std::string error;
        gl = testsupport::HeadlessGL::Create(640, 360, &error);
        ASSERT_NE(gl, nullptr) << error;
        surface = std::make_unique<testsupport::HeadlessSurface>(*gl);
        context = RefPtr<GameContext>::Adopt(new GameContext(1920, 1024));
        context->MakeCurrent();
        context->Init(640, 360, *surface);
        SetLanguage("zh", "TW");
    }
    void TearDown() override
    {
        if (IsApplicationStarted()) {
            context->ReleaseUi();
            ApplicationShutdown();
        }
        context = nullptr;
        SetFileSystem(plain);
    }

    TempFolder folder;
    const std::string userFolder { folder.Path().string() + "/" };
    ZipFileSystem archive;
    IFileSystem* plain { nullptr };
    std::unique_ptr<testsupport::HeadlessGL> gl;
    std::unique_ptr<testsupport::HeadlessSurface> surface;
    RefPtr<GameContext> context;
};

TEST_F(Application, StartMakesTheServicesAndTheFirstScreensShutdownTakesThemDown)
{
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
}

// A profile the start cannot read is kept aside, and the window's box says where once the first
// screens are up; the shutdown's save writes a new profile beside it, never over it.
TEST_F(Application, AnUnreadableProfileIsKeptAsideAndToldInTheWindowsBox)
{
    const std::string cut = "\xEF\xBB\xBF<?xml version='1.0'?>\r\n<Profile>\r\n  <Account>ZGVtbw</Account>\r\n  <Day";
    folder.Write("user_profile.xml", cut);
    ApplicationStart(640, 360, "", userFolder);
    UIManager* manager = context->GetUIManager();
    // The window's own box, of all the boxes its screens hold, is the one that shows.
    const auto shown = [manager]() -> MessageBoxUI* {
        for (UI* screen : manager->Copy()) {
            if (auto* box = dynamic_cast<MessageBoxUI*>(screen); box && box->IsVisible())
                return box;
        }
        return nullptr;
    };
    for (int frame = 0; frame < 5 && !shown(); ++frame) {
        ApplicationTick();
        context->RenderFrame();
    }
    MessageBoxUI* box = shown();
    ASSERT_NE(box, nullptr) << "told after the start";
    const std::string aside = UserProfile::Current()->GetAsidePath();
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(box->GetRequest().text, GetStringWith(1330, { aside }));
    EXPECT_NE(box->GetRequest().text.find("另存為"), std::string::npos) << box->GetRequest().text;

    context->ReleaseUi();
    ApplicationShutdown();
    EXPECT_EQ(TempFolder::Read(aside), cut) << "the cut profile is kept as it was";
    EXPECT_NE(TempFolder::Read(userFolder + "user_profile.xml"), cut) << "and a new one saved in its place";
}

TEST_F(Application, AStreamPathThatAnswersNothingHoldsUpNoRequest)
{
    ApplicationStart(640, 360, "", userFolder);
    ASSERT_NE(GetSharedHTTPConnection(), nullptr);
    // A stream client connecting into a hole: its attempt waits out the upgrade answer's time-out.
    HoleRelay hole(FreeLoopbackPort());
    ASSERT_NE(hole.port, 0);
    hole.SetHole(true);
    TestStomp client;
    client.url = "ws://127.0.0.1:" + std::to_string(hole.port) + "/stomp";
    std::string id;
    client.Subscribe("/topic/a", id);
    ASSERT_EQ(client.GetState(), TukStompClient::Connecting);
    ASSERT_TRUE(TickUntil(client, [&] { return hole.Swallowed() == 1; })) << "the attempt never reached the hole";

    // A request meanwhile is answered at once (here refused: nothing listens at its port).
    struct Answer {
        std::mutex lock;
        std::condition_variable done;
        bool answered { false };
    };
    auto answer = std::make_shared<Answer>();
    auto* request = new HTTPRequest("http://127.0.0.1:" + std::to_string(FreeLoopbackPort()) + "/api/company", 1);
    request->SetCallback([answer](HTTPRequest*) {
        std::lock_guard guard(answer->lock);
        answer->answered = true;
        answer->done.notify_all();
    });
    const auto sent = std::chrono::steady_clock::now();
    ASSERT_TRUE(GetSharedHTTPConnection()->Send(request));
    {
        std::unique_lock guard(answer->lock);
        answer->done.wait_for(guard, std::chrono::seconds(10), [&] { return answer->answered; });
        ASSERT_TRUE(answer->answered);
    }
    const float took = std::chrono::duration<float>(std::chrono::steady_clock::now() - sent).count();
    EXPECT_LT(took, 1.0f) << "the request waited for the stream's connect attempt";
    EXPECT_EQ(client.GetState(), TukStompClient::Connecting) << "the attempt still waits for its answer";
}

TEST_F(Application, ShutdownWaitsForAReplyHandlerHoweverLongItRuns)
{
    // The handler of a request that has its outcome (here refused: nothing listens at its port)
    // runs past the worker's stop and the connection's own wait. Shutdown frees nothing the
    // handler can reach before it ends; under the address sanitizer a connection freed under the
    // transfer fails the test as well.
    ApplicationStart(640, 360, "", userFolder);
    ASSERT_NE(GetSharedHTTPConnection(), nullptr);
    struct Handler {
        std::atomic<bool> started { false };
        std::atomic<bool> ended { false };
        std::atomic<bool> servicesThere { false };
    };
    auto handler = std::make_shared<Handler>();
    auto* request = new HTTPRequest("http://127.0.0.1:" + std::to_string(FreeLoopbackPort()) + "/api/company", 1);
    request->SetCallback([handler](HTTPRequest*) {
        handler->started = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(11500));
        handler->servicesThere = UserProfile::Current() && FBFriendFetcher::Current() && GetSharedHTTPConnection();
        handler->ended = true;
    });
    ASSERT_TRUE(GetSharedHTTPConnection()->Send(request));
    ASSERT_TRUE(testwait::PollUntil([&] { return handler->started.load(); }, std::chrono::milliseconds(10)));
    context->ReleaseUi();
    ApplicationShutdown();
    EXPECT_TRUE(handler->ended) << "shutdown ended before the handler";
    EXPECT_TRUE(handler->servicesThere) << "the services went while the handler ran";
    EXPECT_EQ(GetSharedHTTPConnection(), nullptr);
}

TEST_F(Application, ShutdownWaitsOnceForTransfersHeldUpWithoutTheirReply)
{
    // A transfer on the worker, one on the quick lane and an order on the order lane, each held by
    // its progress handler before its reply is whole: dropping the requests cannot stop them; a
    // reading of the account after the order waits on the trading lane for it. The exit gives them
    // one wait together: not one for each worker's stop, then the connection's, then its
    // destruction's; the reading goes without being sent.
    ApplicationStart(640, 360, "", userFolder);
    ASSERT_NE(GetSharedHTTPConnection(), nullptr);
    const std::string head = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 1000\r\n\r\nheld up";
    TricklingServer main(head);
    TricklingServer quick(head);
    TricklingServer trading(head);
    auto gate = std::make_shared<HandlerGate>();
    auto callbacks = std::make_shared<std::atomic<int>>(0);
    std::vector<HTTPRequest*> requests;
    for (const std::string& url : { main.Url("/api/company"), quick.Url("/api/stock/mk/2330"), trading.Url("/dataTrans.do"),
             trading.Url("/api/state/account") }) {
        auto* request = new HTTPRequest(url, 1);
        request->trading = !url.starts_with(main.Url("")) && !url.starts_with(quick.Url(""));
        request->confirmed = url.ends_with("/dataTrans.do");
        request->SetCallback([callbacks](HTTPRequest*) { ++*callbacks; });
        request->SetDownloadProgressCallback([gate](HTTPRequest*, int64_t, int64_t) { gate->Pass(); });
        request->TryAddRef(); // the test's
        requests.push_back(request);
        ASSERT_TRUE(GetSharedHTTPConnection()->Send(request));
    }
    ASSERT_TRUE(gate->WaitForArrivals(3)) << "the three replies began, side by side";

    context->ReleaseUi();
    const auto start = std::chrono::steady_clock::now();
    ApplicationShutdown();
    const float took = std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(took, 8.0f) << "more than one wait of five seconds";
    EXPECT_EQ(GetSharedHTTPConnection(), nullptr);

    // Let go, the transfers stop at their next callback and let their requests go, calling nothing
    // back.
    gate->Open();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    for (HTTPRequest* request : requests) {
        while (request->GetRefCount() > 1 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(request->GetRefCount(), 1) << request->url;
        request->Release();
    }
    EXPECT_EQ(*callbacks, 0);
}

} // namespace
