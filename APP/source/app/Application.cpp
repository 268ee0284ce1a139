#include "app/Application.h"

#include "app/DailyReset.h"
#include "app/DetachedPages.h"
#include "app/ScreenRegistry.h"
#include "data/BrokerPreset.h"
#include "data/ConvertibleBondPreset.h"
#include "data/EstimatePreset.h"
#include "data/EtfPreset.h"
#include "data/FuturePreset.h"
#include "data/GameCenter.h"
#include "data/PresetTables.h"
#include "data/QuickLanePaths.h"
#include "data/StockPreset.h"
#include "net/FBFriendFetcherImp.h"
#include "net/ConnectTask.h"
#include "net/HTTPConnectionImp.h"
#include "net/ImageDownloadCache.h"
#include "net/StreamSession.h"
#include "net/TukStompClient.h"
#include "net/Updater.h"
#include "Plinth/base/IFileSystem.h"
#include "Plinth/base/PlatformTime.h"
#include "Plinth/display/Clipboard.h"
#include "Plinth/ui/UIManager.h"
#include "screens/dialogs/ClipboardMenuUI.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/dialogs/LoadingUI.h"
#include "screens/login/UpdateUI.h"
#include "screens/stock/ViewIndependentPageframeUI.h"
#include "shell/asynctask.h"
#include "shell/AudioRecorder.h"
#include "shell/InternetState.h"
#include "shell/MainWindow.h"
#include "shell/PlatformServices.h"
#include "shell/PresetDB.h"
#include "shell/Settings.h"
#include "shell/StringPreset.h"
#include "Plinth/base/TaiwanClock.h"
#include "shell/TradingTime.h"
#include "shell/UserProfile.h"
#include "stream/StreamControl.h"
#include "ui/GameContext.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

namespace {

constexpr int kTraditionalChinese = 1;

struct ApplicationState {
    bool started { false };
    std::string userFolder;
    std::unique_ptr<Clipboard> clipboard;
    std::unique_ptr<HTTPConnectionImp> connection;
    std::unique_ptr<UserProfile> profile;
    std::unique_ptr<TaskScheduler> scheduler;
    // The HTTP connection's quick lane: workers of its own for the requests a drawn chart waits for.
    std::unique_ptr<TaskScheduler> quickLane;
    // The trading lane: one worker of its own for the orders, changes and cancels and the account
    // readings they need, which wait for no market-data or list request; one worker keeps their order.
    std::unique_ptr<TaskScheduler> tradingLane;
    std::unique_ptr<TaskScheduler> orderLane;
    // The stream clients open their sockets on a worker of their own: an attempt into a path that
    // takes connections and answers nothing waits out its answer time-out, and one after another
    // they would hold every REST request behind them.
    std::unique_ptr<TaskScheduler> connectLane;
    DailyResetClock resetClock;
    uint32_t lastTick { 0 };
};

ApplicationState& State()
{
    static ApplicationState state;
    return state;
}

// The stream clients read the main window's session when they connect, ask whether the machine
// is online before they try, and open their sockets on the connect lane.
void ConnectStreamsToMainHub(TaskScheduler* connectLane)
{
    StompServices services;
    services.isOnline = [] {
        InternetState* state = GetInternetState();
        return !state || state->IsOnline();
    };
    services.queueConnect = [connectLane](std::function<void()> work) {
        return ConnectTask::Queue(connectLane, std::move(work));
    };
    TukStompClient::SetServices(std::move(services));
    StreamSession session;
    session.marketDataToken = [] {
        GameCenter* hub = GetMainDataHub();
        return hub ? hub->marketDataToken.Get() : std::string();
    };
    session.productNumber = [] {
        GameCenter* hub = GetMainDataHub();
        return hub ? hub->productType : -1;
    };
    session.productString = [] {
        GameCenter* hub = GetMainDataHub();
        return hub ? hub->GetProductString() : std::string();
    };
    session.stockSessionTrades = [] {
        GameCenter* hub = GetMainDataHub();
        return hub && hub->TradesToday() && IsTaiwanTime0900To1324();
    };
    session.futuresSessionTrades = [] {
        GameCenter* hub = GetMainDataHub();
        return hub
            && IsTaiwanFuturesSessionTrading(
                hub->TradesToday(), hub->TradesOn(TaiwanClock::NowTaiwan() - 24 * 3600));
    };
    SetStreamSession(std::move(session));
}

// The update screen leads the way to the login; the message box answers for the whole window.
void OpenFirstScreens()
{
    if (!UIManager::GetCurrent())
        return;
    auto* update = new UpdateUI();
    if (!update->Open(true))
        std::printf("the update screen cannot be opened\n");
    auto* box = new CMessageBoxUI();
    if (!box->LoadProject(box->GetLayoutFileName()))
        box->Close();
    // The busy indicator, loaded hidden, in front whenever it shows.
    auto* indicator = new LoadingUI();
    if (indicator->Open(false))
        indicator->SetStyle(UI::StyleStayOnTop, true);
    InstallClipboardMenu();
}

} // namespace

void ApplicationStart(int, int, const std::string& resourceFolder, const std::string& userFolder)
{
    ApplicationState& state = State();
    if (state.started)
        return;
    state.started = true;
    state.userFolder = userFolder;
    IFileSystem* files = GetFileSystem();
    if (files && !resourceFolder.empty())
        files->SetCurrentFolder(resourceFolder.c_str());
    LoadPresetTables();
    LoadStringTable();
    state.clipboard = GetPlatformServices().CreateClipboard();
    state.connection.reset(CreateHTTPConnection());
    std::string folder = userFolder;
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    SetImageDownloadConnection(state.connection.get(), folder);
    state.profile = std::make_unique<UserProfile>(folder);
    state.profile->Load(folder + "user_profile.xml");
    PreferRefreshedPresetTables(*state.profile, folder);
    GetUpdater().Init(state.connection.get());
    GetFriendFetcher("facebook");
    state.scheduler = std::make_unique<TaskScheduler>();
    state.scheduler->Start(1);
    SetGlobalTaskScheduler(state.scheduler.get());
    // "http.quick_lane = 0" sends every request but the trading ones through the one worker (to
    // compare the two ways).
    if (Settings::Instance().GetNumber("http.quick_lane", 1, 0, 1) != 0) {
        state.quickLane = std::make_unique<TaskScheduler>();
        if (state.quickLane->Start(kQuickLaneWorkers))
            state.connection->SetQuickLane(state.quickLane.get(), QuickLanePathMarks());
        else
            state.quickLane.reset();
    }
    state.tradingLane = std::make_unique<TaskScheduler>();
    if (state.tradingLane->Start(1))
        state.connection->SetTradingLane(state.tradingLane.get());
    else
        state.tradingLane.reset(); // the trading requests take the program's worker, as a last resort
    // The trader's orders, changes and cancels on a worker of their own, ahead of every reading.
    state.orderLane = std::make_unique<TaskScheduler>();
    if (state.orderLane->Start(1))
        state.connection->SetOrderLane(state.orderLane.get());
    else
        state.orderLane.reset(); // they take the trading lane, as a last resort
    state.connectLane = std::make_unique<TaskScheduler>();
    if (!state.connectLane->Start(1))
        state.connectLane.reset();
    // Without a lane of their own the connects share the program's worker, as a last resort.
    ConnectStreamsToMainHub(state.connectLane ? state.connectLane.get() : state.scheduler.get());
    CreateStreamPools();
    RegisterScreenMakers();
    // A detached stock window shows the stock's own page frame.
    ViewIndependentPageframeUI::RegisterDetachedPage();
    RegisterDetachedPages();
    OpenFirstScreens();
    state.resetClock.Start();
    state.lastTick = TimeGetTime();
}

bool IsApplicationStarted()
{
    return State().started;
}

void ApplicationTick()
{
    ApplicationState& state = State();
    if (!state.started)
        return;
    const uint32_t now = TimeGetTime();
    const float elapsed = static_cast<float>(now - state.lastTick) / 1000.0f;
    state.lastTick = now;
    StreamingTick(elapsed);
    // What a stream reconnect missed is asked for again, once, by the main window's hub.
    if (GameCenter* hub = GetMainDataHub())
        hub->RefillStreamGaps(elapsed);
    if (state.resetClock.Check())
        DailyReset();
}

void ApplicationSuspend()
{
    DisconnectAllStreams(true);
    ResetAllStreams();
}

void ApplicationResume()
{
    if (GameCenter* hub = GetMainDataHub()) {
        hub->masterListCountdown = 0.1f;
        hub->tokenAgeCountdown = 0.001f;
    }
    // The suspend emptied every stream's records, which marks no gap to refill: every open page
    // loads its ticks, chart and book again as after the daily reset.
    ApplicationState& state = State();
    if (state.started)
        ReloadAfterSleep(state.resetClock);
}

void ApplicationShutdown()
{
    ApplicationState& state = State();
    if (!state.started)
        return;
    DisconnectAllStreams(false);
    ResetAllStreams();
    DestroyStreamPools();
    if (state.profile)
        state.profile->Save();
    // The requests go first, so that a transfer still running stops at its next callback rather
    // than holding up the worker's stop.
    if (state.connection) {
        state.connection->SetQuickLane(nullptr);
        state.connection->SetTradingLane(nullptr);
        state.connection->SetOrderLane(nullptr);
        state.connection->ReleaseAll();
    }
    // The exit waits once: the workers' stops and the transfers share one end, so that a transfer
    // held up without its reply (or a stuck connect) delays the exit by that one wait at most,
    // whatever lane it runs on.
    const auto exitEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(TaskScheduler::kStopWaitMs);
    const auto left = [exitEnd] {
        return std::max(std::chrono::duration_cast<std::chrono::milliseconds>(exitEnd - std::chrono::steady_clock::now()),
            std::chrono::milliseconds(0));
    };
    for (TaskScheduler* lane :
        { state.scheduler.get(), state.quickLane.get(), state.orderLane.get(), state.tradingLane.get(), state.connectLane.get() }) {
        if (lane)
            lane->Stop(static_cast<uint32_t>(left().count()));
    }
    // A transfer that had its reply before the requests went still stores it and runs its handler,
    // however long that takes: nothing it can reach is freed before it ends.
    if (state.connection)
        state.connection->WaitForTransfers(left());
    // Nothing may send on the connection once it is gone.
    SetGlobalTaskScheduler(nullptr);
    SetImageDownloadConnection(nullptr, state.userFolder);
    GetUpdater().Init(nullptr);
    SetStreamSession({});
    TukStompClient::SetServices({});
    ReleaseFriendFetcher();
    state.scheduler.reset();
    state.quickLane.reset();
    state.orderLane.reset();
    state.tradingLane.reset();
    state.connectLane.reset();
    state.profile.reset();
    state.connection.reset();
    state.clipboard.reset();
    DeleteAudioRecorders();
    ClearPresetTables();
    GetStringTable().Clear();
    // No screen, request or stream holds a record any more.
    for (PresetDB* table : { &GetBrokerTable(), &GetConvertibleBondTable(), &GetEstimateTable(), &GetEtfTable(),
             &GetFutureTable(), &GetStockTable(), &GetStringTable() })
        table->ReleaseRetired();
    SetFileSystem(nullptr);
    state.started = false;
}

void SetLanguage(const std::string&, const std::string&)
{
    SetStringLanguage(kTraditionalChinese);
}
