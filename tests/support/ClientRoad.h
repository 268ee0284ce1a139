#pragma once
// A scripted road through the client on a virtual display: the client started against the
// simulator and its window found and focused, real keys, typing and clicks at points of the
// 1920 by 1024 design, pictures of the window kept with the test frames and counted by colour.
#include "tests/support/ClientOnDisplay.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <functional>
#include <regex>
#include <sys/wait.h>
#include <thread>

namespace clienttest {

class ClientRoad : public ClientOnDisplay {
protected:
    using Rgb = std::array<int, 3>;

    void SetUp() override
    {
        ClientOnDisplay::SetUp();
        if (!IsSkipped() && (FindProgram("xdotool").empty() || FindProgram("import").empty()))
            GTEST_SKIP() << "xdotool and ImageMagick's import are needed";
    }

    // Opens the client and waits for its login screen; the window's size is known afterwards.
    void Launch(const SimulatorProcess& sim, const std::string& extraSettings = {})
    {
        client = StartClient(sim, {}, 0, extraSettings);
        ASSERT_TRUE(client->Started());
        ASSERT_TRUE(client->WaitFor("update: login screen opened", std::chrono::seconds(60))) << client->Text();
        window = WindowId();
        ASSERT_FALSE(window.empty());
        XdoTool(displayName, { "windowfocus", "--sync", window });
        const std::string geometry = XdoTool(displayName, { "getwindowgeometry", "--shell", window });
        std::smatch match;
        ASSERT_TRUE(std::regex_search(geometry, match, std::regex("WIDTH=(\\d+)\\s+HEIGHT=(\\d+)"))) << geometry;
        width = std::stoi(match[1]);
        height = std::stoi(match[2]);
        Pause(800);
    }
    // Ends the client as the system would and expects a clean exit.
    void Finish()
    {
        client->Signal(SIGTERM);
        const int status = client->Wait(std::chrono::seconds(30));
        ASSERT_TRUE(WIFEXITED(status)) << status << "\n" << client->Text();
        EXPECT_EQ(WEXITSTATUS(status), 0) << client->Text();
    }

    // A point of the 1920 by 1024 design in the window: the design spans the width, letter-boxed.
    int X(int designX) const { return designX * width / 1920; }
    int Y(int designY) const { return (height - 1024 * width / 1920) / 2 + designY * width / 1920; }
    // A point of the main frame's pages, which hang from the window's top.
    int TopY(int designY) const { return designY * width / 1920; }

    void ClickAt(int x, int y)
    {
        XdoTool(displayName, { "mousemove", "--window", window, std::to_string(x), std::to_string(y) });
        Pause(120);
        XdoTool(displayName, { "click", "1" });
        Pause(400);
    }
    void Click(int designX, int designY) { ClickAt(X(designX), Y(designY)); }
    void ClickPage(int designX, int designY) { ClickAt(X(designX), TopY(designY)); }
    void Keys(const std::vector<std::string>& keys)
    {
        std::vector<std::string> arguments { "key", "--delay", "40" };
        arguments.insert(arguments.end(), keys.begin(), keys.end());
        XdoTool(displayName, arguments);
        Pause(300);
    }
    void Type(const std::string& text) { XdoTool(displayName, { "type", "--delay", "40", text }); }
    static void Pause(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }
    bool WaitFor(const std::string& line, int seconds = 30) { return client->WaitFor(line, std::chrono::seconds(seconds)); }

    // The window now, kept with the test frames under the name.
    SavedPicture Shot(const std::string& name)
    {
        Pause(500);
        SavedPicture picture;
        EXPECT_TRUE(CaptureWindow(window, folder / (name + ".png"), picture)) << name;
        KeepFrame(folder / (name + ".png"), name);
        return picture;
    }
    // Pixels of the window's rectangle that pass the test.
    static int Count(const SavedPicture& picture, int left, int top, int right, int bottom, const std::function<bool(Rgb)>& test)
    {
        int count = 0;
        for (int y = top; y < bottom && y < picture.info.height; ++y) {
            for (int x = left; x < right && x < picture.info.width; ++x)
                count += test(picture.At(x, y)) ? 1 : 0;
        }
        return count;
    }

    std::unique_ptr<Program> client;
    std::string window;
    int width { 0 };
    int height { 0 };
};

} // namespace clienttest
