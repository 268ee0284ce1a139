// The start's own message, for when the program cannot draw its screens: on a display it shows in
// a window of its own, with the text, until the trader closes it; without one the text still goes to
// standard output and the call comes back at once. Each runs in a fresh process, as at a start:
// GTK started by an earlier test on a display now gone is not the start's.

#include "linux/ExternalProgram.h"
#include "linux/StartNotice.h"
#include "linux/StartNoticeWindow.h"
#include "tests/support/AnswerWait.h"
#include "tests/support/EnvironmentValue.h"
#include "tests/support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

namespace {

class StartNotice : public testing::Test {
protected:
    void SetUp() override
    {
        m_style = GTEST_FLAG_GET(death_test_style);
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
    void TearDown() override { GTEST_FLAG_SET(death_test_style, m_style); }

private:
    std::string m_style;
};

TEST_F(StartNotice, WithoutADisplayTheTextGoesToStandardOutputAndNothingWaits)
{
    EXPECT_EXIT(
        {
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            testing::internal::CaptureStdout();
            const bool shown = ShowStartNotice("Start check", "程式無法啟動 the program cannot start");
            const bool told = testing::internal::GetCapturedStdout().find("程式無法啟動 the program cannot start")
                != std::string::npos;
            std::fprintf(stderr, "shown=%d told=%d\n", shown, told);
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "shown=0 told=1");
}

// On a display of the test's own, in this (forked) process: the window titled `title` that `show`
// opens is answered with Return until it has gone; prints whether it was seen, what `show` said and
// whether it is gone.
void ShowAndAnswerOnADisplay(const std::string& title, const std::function<bool()>& show)
{
    VirtualDisplay screen("1280x800x24");
    if (!screen.IsReady()) {
        std::fprintf(stderr, "no display: %s\n", screen.Problem().c_str());
        std::_Exit(1);
    }
    setenv("DISPLAY", screen.Name().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    setenv("NO_AT_BRIDGE", "1", 1);
    const std::string xdotool = FindProgram("xdotool");
    const auto open = [&] { return !RunAndCapture({ xdotool, "search", "--onlyvisible", "--name", title }).output.empty(); };
    bool seen = false;
    std::thread answer([&] {
        seen = testwait::PollUntil(open, std::chrono::milliseconds(200));
        // Return until it has gone, so that a key taken before the window had the focus is not lost.
        testwait::PollUntil([&] {
            if (!open())
                return true;
            RunAndCapture({ xdotool, "search", "--onlyvisible", "--name", title, "windowfocus", "--sync", "key", "Return" });
            return false;
        }, std::chrono::milliseconds(500));
    });
    const bool shown = show();
    answer.join();
    std::fprintf(stderr, "seen=%d shown=%d gone=%d\n", seen, shown, !open());
    std::_Exit(0);
}

// On a display of the test's own: the message window shows under its title and stays until it is
// answered; the call comes back only then.
TEST_F(StartNotice, OnADisplayTheMessageShowsUntilItIsClosed)
{
    if (FindProgram("Xvfb").empty() || FindProgram("xdotool").empty())
        GTEST_SKIP() << "Xvfb and xdotool (packages xvfb, xdotool) are needed";
    EXPECT_EXIT(ShowAndAnswerOnADisplay("StartCheckNotice",
                    [] { return ShowStartNotice("StartCheckNotice", "程式無法啟動\nThe program cannot start"); }),
        testing::ExitedWithCode(0), "seen=1 shown=1 gone=1");
}

// Where neither the desktop's dialog nor SDL's box can show (a bare display server without their
// toolkit or fonts), the program's own window says it, drawn with its own fonts, until it is
// answered.
TEST_F(StartNotice, TheProgramsOwnWindowSaysItWhereNoMessageBoxCan)
{
    if (FindProgram("Xvfb").empty() || FindProgram("xdotool").empty())
        GTEST_SKIP() << "Xvfb and xdotool (packages xvfb, xdotool) are needed";
    EXPECT_EXIT(ShowAndAnswerOnADisplay("StartCheckWindow",
                    [] { return ShowStartNoticeWindow("StartCheckWindow", "程式無法啟動\nThe program cannot start"); }),
        testing::ExitedWithCode(0), "seen=1 shown=1 gone=1");
}

} // namespace
