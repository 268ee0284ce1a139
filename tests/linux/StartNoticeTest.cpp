// The start's own message, for when the program cannot draw its screens: on a display it shows in
// a window of its own, with the text, until the trader closes it; without one the text still goes to
// standard output and the call comes back at once.

#include "linux/ExternalProgram.h"
#include "linux/StartNotice.h"
#include "tests/support/AnswerWait.h"
#include "tests/support/EnvironmentValue.h"
#include "tests/support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

TEST(StartNotice, WithoutADisplayTheTextGoesToStandardOutputAndNothingWaits)
{
    EnvironmentValue display("DISPLAY");
    EnvironmentValue wayland("WAYLAND_DISPLAY");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ShowStartNotice("Start check", "程式無法啟動 the program cannot start"));
    testing::internal::GetCapturedStderr();
    EXPECT_NE(testing::internal::GetCapturedStdout().find("程式無法啟動 the program cannot start"), std::string::npos);
}

// On a display of the test's own: the message window shows under its title and stays until it is
// answered; the call comes back only then.
TEST(StartNotice, OnADisplayTheMessageShowsUntilItIsClosed)
{
    if (FindProgram("Xvfb").empty() || FindProgram("xdotool").empty())
        GTEST_SKIP() << "Xvfb and xdotool (packages xvfb, xdotool) are needed";
    VirtualDisplay screen("1280x800x24");
    ASSERT_TRUE(screen.IsReady()) << screen.Problem();
    EnvironmentValue display("DISPLAY");
    EnvironmentValue wayland("WAYLAND_DISPLAY");
    EnvironmentValue accessibility("NO_AT_BRIDGE");
    setenv("DISPLAY", screen.Name().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    setenv("NO_AT_BRIDGE", "1", 1);

    const std::string xdotool = FindProgram("xdotool");
    const auto open = [&xdotool] {
        return !RunAndCapture({ xdotool, "search", "--onlyvisible", "--name", "StartCheckNotice" }).output.empty();
    };
    bool seen = false;
    std::thread answer([&] {
        seen = testwait::PollUntil(open, std::chrono::milliseconds(200));
        // Return until it has gone, so that a key taken before the window had the focus is not lost.
        testwait::PollUntil([&] {
            if (!open())
                return true;
            RunAndCapture({ xdotool, "search", "--onlyvisible", "--name", "StartCheckNotice", "windowfocus", "--sync",
                "key", "Return" });
            return false;
        }, std::chrono::milliseconds(500));
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(ShowStartNotice("StartCheckNotice", "程式無法啟動\nThe program cannot start"));
    answer.join();
    EXPECT_TRUE(seen) << "the message showed in a window";
    EXPECT_FALSE(open()) << "and went when it was answered";
    EXPECT_LT(std::chrono::steady_clock::now() - start, testwait::kAnswer);
}

} // namespace
