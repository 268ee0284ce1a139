// The web view on a virtual display: a course page served by the simulator over HTTPS (its own CA
// from the settings) loads, the navigation and page-loaded callbacks hear it and the page's web
// message reaches the screen's callback; a second open keeps the first page; plain http and pages the
// callback refuses never load in it (WebKit shows "about:blank", an empty page, whatever it is told); an HTML text loads and its script talks to the
// screen too. Skipped where the build has no WebKitGTK or Xvfb is missing.

#include "linux/ExternalProgram.h"
#include "linux/LinuxPlatformServices.h"
#include "linux/WebViewDialogImp.h"
#include "shell/AppFolders.h"
#include "shell/Settings.h"
#include "tests/support/SimulatorProcess.h"
#include "tests/support/VirtualDisplay.h"
#include "tests/support/WindowGrab.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

class WebView : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        InstallLinuxPlatformServices();
        if (!HasEmbeddedBrowser() || FindProgram("Xvfb").empty())
            return;
        s_display = new VirtualDisplay("1280x800x24");
        ::setenv("DISPLAY", s_display->Name().c_str(), 1);
        ::unsetenv("WAYLAND_DISPLAY");
        s_sim = new SimulatorProcess();
    }
    static void TearDownTestSuite()
    {
        delete s_sim;
        s_sim = nullptr;
        delete s_display;
        s_display = nullptr;
    }

    void SetUp() override
    {
        if (!HasEmbeddedBrowser())
            GTEST_SKIP() << "this build has no WebKitGTK: pages open in the user's browser";
        if (!s_display)
            GTEST_SKIP() << "Xvfb is needed";
        ASSERT_TRUE(s_display->IsReady()) << s_display->Problem();
        ASSERT_TRUE(s_sim->IsReady());
        ::setenv("XDG_DATA_HOME", data.Path().c_str(), 1);
        Settings::Instance().Set("tls.ca_file", s_sim->CaFile());
        dialog = CreateWebViewDialog();
        dialog->navigationCallback = [this](const std::string& url, bool& allow) {
            navigations.push_back(url);
            if (url.find("refused") != std::string::npos)
                allow = false;
        };
        dialog->pageLoadedCallback = [this](const std::string& url, const std::string&) { loaded.push_back(url); };
        dialog->webMessageCallback = [this](const std::string& message) { messages.push_back(message); };
        dialog->SetBounds(40, 40, 900, 600);
    }
    void TearDown() override
    {
        if (dialog)
            dialog->Close();
        dialog = nullptr;
        Settings::Instance().Set("tls.ca_file", "");
        ::unsetenv("XDG_DATA_HOME");
    }

    // Runs the browser's events until the condition holds; false when the time runs out.
    static bool PumpUntil(const std::function<bool()>& done, std::chrono::seconds timeout = std::chrono::seconds(30))
    {
        const auto end = Clock::now() + timeout;
        while (!done()) {
            if (Clock::now() > end)
                return false;
            PumpWebViews();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    static void PumpFor(std::chrono::milliseconds time)
    {
        const auto end = Clock::now() + time;
        while (Clock::now() < end) {
            PumpWebViews();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    static bool Contains(const std::vector<std::string>& list, const std::string& text)
    {
        for (const std::string& item : list) {
            if (item == text)
                return true;
        }
        return false;
    }
    // The list in one line, for a failure's message.
    static std::string Listed(const std::vector<std::string>& list)
    {
        std::string text = "[";
        for (const std::string& item : list)
            text += (text.size() > 1 ? ", " : "") + item;
        return text + "]";
    }
    std::string CoursePage(const std::string& id) const
    {
        return s_sim->Https("/course/lecturer/courseList.do?lecturer_id=" + id);
    }

    static VirtualDisplay* s_display;
    static SimulatorProcess* s_sim;
    TempFolder data;
    RefPtr<WebViewDialog> dialog;
    std::vector<std::string> navigations;
    std::vector<std::string> loaded;
    std::vector<std::string> messages;
};

VirtualDisplay* WebView::s_display = nullptr;
SimulatorProcess* WebView::s_sim = nullptr;

TEST_F(WebView, ACoursePageOverHttpsLoadsAndItsMessageReachesTheScreen)
{
    const std::string page = CoursePage("UBA4183");
    ASSERT_TRUE(dialog->OpenUrl(page, true));
    ASSERT_TRUE(dialog->IsOpen());
    // Every document announces its address, the empty one the view starts with too, so the page's
    // own message need not be the first.
    ASSERT_TRUE(PumpUntil([&] { return Contains(messages, page) && Contains(loaded, page); }))
        << "navigations: " << Listed(navigations) << ", messages: " << Listed(messages) << ", loaded: " << Listed(loaded);
    EXPECT_TRUE(Contains(navigations, page));
    EXPECT_EQ(loaded.front(), page);

    // A second open while the window is up keeps the first page.
    EXPECT_TRUE(dialog->OpenUrl(CoursePage("HJD9598"), true));
    PumpFor(std::chrono::milliseconds(500));
    EXPECT_FALSE(Contains(navigations, CoursePage("HJD9598")));
    for (const std::string& url : loaded)
        EXPECT_EQ(url, page);
    EXPECT_TRUE(dialog->Close());
    EXPECT_FALSE(dialog->IsOpen());
}

TEST_F(WebView, PlainHttpAndRefusedAddressesNeverLoad)
{
    for (const std::string& address : { s_sim->Http("/course/lecturer/courseList.do?lecturer_id=UBA4183"),
             CoursePage("refused") }) {
        navigations.clear();
        loaded.clear();
        messages.clear();
        ASSERT_TRUE(dialog->OpenUrl(address, false));
        ASSERT_TRUE(PumpUntil([&] { return Contains(navigations, address); })) << address;
        PumpFor(std::chrono::milliseconds(800));
        EXPECT_FALSE(Contains(loaded, address)) << address;
        EXPECT_TRUE(messages.empty()) << address;
        dialog->Close();
    }
}

// The window waits for its page: hidden while the page is asked for and loads (the screen's own
// pane stays in sight, not an empty white browser), through the failed first load that the
// certificate check starts again too, and on the screen once the page has loaded; a page that never
// loads never shows its window.
TEST_F(WebView, TheWindowShowsOnlyOnceItsPageHasLoaded)
{
    auto& view = static_cast<WebViewDialogImp&>(*dialog);
    // What was shown at each navigation and at each of the page's messages (its script speaks as
    // its document starts) before the page-loaded callback heard the page.
    std::vector<std::string> shownWhileLoading;
    dialog->navigationCallback = [&](const std::string& url, bool& allow) {
        navigations.push_back(url);
        if (view.IsShown())
            shownWhileLoading.push_back("navigation " + std::to_string(navigations.size()) + " to " + url);
        allow = url.find("refused") == std::string::npos;
    };
    dialog->webMessageCallback = [&](const std::string& message) {
        messages.push_back(message);
        if (loaded.empty() && view.IsShown())
            shownWhileLoading.push_back("message " + message);
    };
    for (const bool topLevel : { false, true }) {
        SCOPED_TRACE(topLevel ? "captioned" : "borderless");
        navigations.clear();
        loaded.clear();
        messages.clear();
        shownWhileLoading.clear();
        const std::string page = CoursePage("UBA4183");
        ASSERT_TRUE(dialog->OpenUrl(page, topLevel));
        EXPECT_FALSE(view.IsShown()) << "an empty browser on the screen";
        ASSERT_TRUE(PumpUntil([&] { return Contains(loaded, page); }));
        ASSERT_TRUE(Contains(messages, page));
        for (const std::string& moment : shownWhileLoading)
            ADD_FAILURE() << "the window shown before its page had loaded, at " << moment;
        EXPECT_TRUE(PumpUntil([&] { return view.IsShown(); })) << "the loaded page still hidden";
        dialog->Close();
    }

    const std::string refused = CoursePage("refused");
    ASSERT_TRUE(dialog->OpenUrl(refused, false));
    ASSERT_TRUE(PumpUntil([&] { return Contains(navigations, refused); }));
    PumpFor(std::chrono::milliseconds(800));
    EXPECT_FALSE(view.IsShown()) << "a window without a page";
}

// What the screen shows where the view stands, on a grid of points: the share of white points and
// of points in the page's own dark colour.
struct AreaLook {
    double white { 0 };
    double dark { 0 };
};

AreaLook LookAt(const SavedPicture& screen, int left, int top, int right, int bottom)
{
    int white = 0;
    int dark = 0;
    int points = 0;
    for (int y = top + 5; y < bottom; y += 23) {
        for (int x = left + 5; x < right; x += 29) {
            const auto [r, g, b] = screen.At(x, y);
            white += r > 230 && g > 230 && b > 230 ? 1 : 0;
            dark += std::abs(r - 0x10) < 12 && std::abs(g - 0x18) < 12 && std::abs(b - 0x20) < 12 ? 1 : 0;
            ++points;
        }
    }
    return { white / static_cast<double>(points), dark / static_cast<double>(points) };
}

// A dark page never flashes white: every picture of the screen from the open until after the load
// shows the view's area either as it was before (the display's own patterned background) or in the
// page's colour, never a white browser waiting for its page.
TEST_F(WebView, ADarkPageIsNeverShownWhiteFirst)
{
    ASSERT_TRUE(dialog->OpenHtml("<html><body style='background:#101820;color:#c0c8d0'><p>盤後日報</p></body></html>", false));
    const auto end = Clock::now() + std::chrono::seconds(30);
    std::chrono::steady_clock::time_point loadedAt {};
    int pictures = 0;
    AreaLook last;
    while (Clock::now() < end) {
        PumpWebViews();
        if (!loaded.empty() && loadedAt == Clock::time_point {})
            loadedAt = Clock::now();
        SavedPicture screen;
        ASSERT_TRUE(GrabWindow(s_display->Name(), "root", screen));
        last = LookAt(screen, 40, 40, 940, 640);
        ++pictures;
        EXPECT_LT(last.white, 0.9) << "a white view in picture " << pictures << (loaded.empty() ? " before" : " after")
                                   << " the load, the window " << (static_cast<WebViewDialogImp&>(*dialog).IsShown() ? "shown" : "hidden");
        if (last.white >= 0.9)
            break;
        if (loadedAt != Clock::time_point {} && Clock::now() - loadedAt > std::chrono::milliseconds(1500))
            break;
    }
    ASSERT_FALSE(loaded.empty()) << "the page never loaded";
    EXPECT_GT(last.dark, 0.9) << "the page's own colour at the end";
}

TEST_F(WebView, AnHtmlTextLoadsAndItsScriptTalksToTheScreen)
{
    ASSERT_TRUE(dialog->OpenHtml("<html><body><p>公告</p><script>window.chrome.webview.postMessage('from the page');</script>"
                                 "</body></html>", false));
    ASSERT_TRUE(PumpUntil([&] { return Contains(messages, "from the page"); }));
    ASSERT_TRUE(PumpUntil([&] { return !loaded.empty(); }));
    EXPECT_EQ(loaded.front(), "about:blank");
}

} // namespace
