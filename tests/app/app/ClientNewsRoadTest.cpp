// The client program on a virtual display against the simulator, driven by real X input through the
// news and information pages: the demo account's news page under product 2 and, under product 6,
// the daily research list with the first report's page; in a second session, under product 4, the
// information page with its items and pictures, a keyword search and the open item in a window of
// its own. Each stage is kept with the test frames.

#include "tests/support/ClientOnDisplay.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <functional>
#include <regex>
#include <sstream>
#include <sys/wait.h>
#include <thread>

namespace {

using clienttest::XdoTool;
using Rgb = std::array<int, 3>;

// Where the pages of the menu begin: under the top bar and the index bar.
constexpr int kPageTop = 96 + 44;

class ClientNewsRoad : public clienttest::ClientOnDisplay {
protected:
    void SetUp() override
    {
        ClientOnDisplay::SetUp();
        if (!IsSkipped() && (FindProgram("xdotool").empty() || FindProgram("import").empty()))
            GTEST_SKIP() << "xdotool and ImageMagick's import are needed";
    }

    static void Pause(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }
    bool WaitFor(const std::string& line, int seconds = 30) { return client->WaitFor(line, std::chrono::seconds(seconds)); }
    void Keys(const std::vector<std::string>& keys)
    {
        std::vector<std::string> arguments { "key", "--delay", "40" };
        arguments.insert(arguments.end(), keys.begin(), keys.end());
        XdoTool(displayName, arguments);
        Pause(300);
    }
    void Type(const std::string& text) { XdoTool(displayName, { "type", "--delay", "40", text }); }

    // A point of the 1920-wide design in the main window: the main frame and its pages hang from
    // the window's top.
    int X(int designX) const { return designX * width / 1920; }
    int TopY(int designY) const { return designY * width / 1920; }
    void Click(int designX, int designY)
    {
        XdoTool(displayName, { "mousemove", "--window", window, std::to_string(X(designX)), std::to_string(TopY(designY)) });
        Pause(150);
        XdoTool(displayName, { "click", "1" });
        Pause(400);
    }

    SavedPicture Shot(const std::string& windowId, const std::string& name)
    {
        Pause(800);
        SavedPicture picture;
        EXPECT_TRUE(CaptureWindow(windowId, folder / (name + ".png"), picture)) << name;
        KeepFrame(folder / (name + ".png"), name);
        return picture;
    }
    static int Count(const SavedPicture& picture, int left, int top, int right, int bottom, const std::function<bool(Rgb)>& test)
    {
        int count = 0;
        for (int y = top; y < bottom && y < picture.info.height; ++y) {
            for (int x = left; x < right && x < picture.info.width; ++x)
                count += test(picture.At(x, y)) ? 1 : 0;
        }
        return count;
    }
    // Light text in the rectangle of the design.
    int LightPixels(const SavedPicture& picture, int left, int top, int right, int bottom) const
    {
        return Count(picture, X(left), TopY(top), X(right), TopY(bottom),
            [](Rgb p) { return p[0] > 170 && p[1] > 170 && p[2] > 170; });
    }

    // The product list of the top bar: the product's row picked, the frame back with its menu.
    void SwitchProduct(int product)
    {
        Click(324, 24);
        // The list's rows scale with the layout, 44 design pixels each below its top at 50; all seven
        // products show without scrolling.
        const double row = X(44) - X(0);
        const int y = TopY(50) + static_cast<int>((product + 0.5) * row);
        Shot(window, "client_product_list_" + std::to_string(product));
        XdoTool(displayName, { "mousemove", "--window", window, std::to_string(X(324)), std::to_string(y) });
        Pause(150);
        XdoTool(displayName, { "click", "1" });
        ASSERT_TRUE(WaitFor("main frame: product " + std::to_string(product) + " started", 60)) << client->Text();
        Pause(1500);
    }

    // The client against a simulator at 10:30 on a trading day, logged in with the demo account
    // (product 2).
    void LogIn(SimulatorProcess& sim)
    {
        // The video site's thumbnails come from the simulator's file server.
        const std::string thumbnails = "video.image_host = " + sim.Https("/files/files/thumbs").substr(8) + "\n";
        client = StartClient(sim, {}, 0, thumbnails);
        ASSERT_TRUE(client->Started());
        ASSERT_TRUE(WaitFor("update: login screen opened", 60)) << client->Text();
        window = WindowId();
        ASSERT_FALSE(window.empty());
        XdoTool(displayName, { "windowfocus", "--sync", window });
        const std::string geometry = XdoTool(displayName, { "getwindowgeometry", "--shell", window });
        std::smatch match;
        ASSERT_TRUE(std::regex_search(geometry, match, std::regex("WIDTH=(\\d+)\\s+HEIGHT=(\\d+)"))) << geometry;
        width = std::stoi(match[1]);
        height = std::stoi(match[2]);
        Pause(800);
        Type("demo");
        Keys({ "Tab" });
        Type("quorvex-demo");
        Keys({ "Return" });
        ASSERT_TRUE(WaitFor("main frame: product 2 started", 60)) << client->Text();
        Pause(1500);
    }
    void Stop()
    {
        client->Signal(SIGTERM);
        const int status = client->Wait(std::chrono::seconds(30));
        ASSERT_TRUE(WIFEXITED(status)) << status << "\n" << client->Text();
        EXPECT_EQ(WEXITSTATUS(status), 0) << client->Text();
    }

    std::unique_ptr<clienttest::Program> client;
    std::string window;
    int width { 0 };
    int height { 0 };
};

TEST_F(ClientNewsRoad, TheNewsPageAndTheDailyResearchList)
{
    SimulatorProcess sim({ "--clock", "2025-03-12 10:30", "--clock-rate", "0" });
    ASSERT_TRUE(sim.IsReady());
    LogIn(sim);
    if (HasFatalFailure())
        return;

    // The news page of product 2: the tenth button of its menu.
    Click(16 + 9 * 120 + 60, 72);
    ASSERT_TRUE(WaitFor("news: ")) << client->Text();
    SavedPicture news = Shot(window, "client_news");
    EXPECT_GT(LightPixels(news, 300, kPageTop + 20, 1500, kPageTop + 400), 2000) << "the news texts";

    // The daily research list of product 6, behind the top bar's daily button, with the first
    // report's page on the right.
    SwitchProduct(6);
    // The daily button stands left of the compare and look-at buttons, which show with the index bar.
    Click(1420, 24);
    ASSERT_TRUE(WaitFor("daily research: ")) << client->Text();
    // The rows are drawn in the frame that opens the report's page beside them.
    SavedPicture daily;
    EXPECT_TRUE(CaptureWindowUntil(window, folder / "client_daily_research.png", daily,
        [this](const SavedPicture& p) { return LightPixels(p, 20, kPageTop + 130, 640, kPageTop + 400) > 1000; },
        std::chrono::seconds(60)))
        << "the reports";
    KeepFrame(folder / "client_daily_research.png", "client_daily_research");
    Shot("root", "client_daily_research_page");

    Stop();
}

TEST_F(ClientNewsRoad, TheInformationPageItsSearchAndTheItemsOwnWindow)
{
    SimulatorProcess sim({ "--clock", "2025-03-12 10:30", "--clock-rate", "0" });
    ASSERT_TRUE(sim.IsReady());
    LogIn(sim);
    if (HasFatalFailure())
        return;

    // The information page of product 4 (the seventh button): the first category's items, the first
    // one open with its pictures, and the flow panel's stocks.
    SwitchProduct(4);
    Click(16 + 6 * 120 + 60, 72);
    ASSERT_TRUE(WaitFor("information: 21 rows of category 1")) << client->Text();
    SavedPicture information;
    const auto rowsAndItem = [this](const SavedPicture& p) {
        return LightPixels(p, 20, kPageTop + 170, 640, kPageTop + 500) > 1000
            && LightPixels(p, 680, kPageTop + 80, 1880, kPageTop + 600) > 1000;
    };
    CaptureWindowUntil(window, folder / "client_information.png", information, rowsAndItem, std::chrono::seconds(60));
    KeepFrame(folder / "client_information.png", "client_information");
    EXPECT_GT(LightPixels(information, 20, kPageTop + 170, 640, kPageTop + 500), 1000) << "the item rows";
    EXPECT_GT(LightPixels(information, 680, kPageTop + 80, 1880, kPageTop + 600), 1000) << "the open item";

    // A keyword search narrows the category to the items that hold it.
    Click(16 + 244, kPageTop + 72 + 22);
    Type("30");
    Keys({ "Return" });
    ASSERT_TRUE(WaitFor("information: 2 rows of category 1")) << client->Text();
    Shot(window, "client_information_search");

    // The open item in a window of its own.
    Click(1784 + 64, kPageTop + 18 + 22);
    ASSERT_TRUE(WaitFor("information window: item M1015")) << client->Text();
    Pause(1500);
    Shot("root", "client_information_window");

    Stop();
}

} // namespace
