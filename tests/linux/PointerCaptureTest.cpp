// A press in one of the program's windows while another of them holds the keyboard focus (no
// window manager moved it), where the press closes that other window, as picking a product closes
// the detached windows: the press's release still arrives, and so does the whole next click; and
// a drag out of a window, with or without the focus, ends on its release wherever the pointer is.
// On a virtual display of the test's own, through the window system's real pointer.

#include "linux/ExternalProgram.h"
#include "linux/PointerCapture.h"
#include "tests/support/ClientOnDisplay.h"
#include "tests/support/VirtualDisplay.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using clienttest::XdoTool;

class PointerCapture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!FindProgram("Xvfb").empty() && !FindProgram("xdotool").empty())
            s_display = new VirtualDisplay("800x600x24");
    }
    static void TearDownTestSuite()
    {
        delete s_display;
        s_display = nullptr;
    }

    void SetUp() override
    {
        if (!s_display)
            GTEST_SKIP() << "Xvfb and xdotool are needed";
        ASSERT_TRUE(s_display->IsReady()) << s_display->Problem();
        const char* display = std::getenv("DISPLAY");
        m_oldDisplay = display ? display : "";
        ::setenv("DISPLAY", s_display->Name().c_str(), 1);
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        UsePressedWindowCapture();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        m_video = true;
    }
    void TearDown() override
    {
        for (SDL_Window* window : { m_main, m_other }) {
            if (window)
                SDL_DestroyWindow(window);
        }
        if (m_video)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_ResetHint(SDL_HINT_MOUSE_AUTO_CAPTURE);
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (m_oldDisplay.empty())
            ::unsetenv("DISPLAY");
        else
            ::setenv("DISPLAY", m_oldDisplay.c_str(), 1);
    }

    // Pumps the events for up to two seconds until one passes the test; the buttons are addressed
    // and the left presses taken as the program's windows take them.
    bool PumpUntil(const std::function<bool(const SDL_Event&)>& wanted)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (std::chrono::steady_clock::now() < end) {
            SDL_Event event;
            while (SDL_PollEvent(&event) == 1) {
                AddressPointerButton(event);
                if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT)
                    CapturePointerForPress(SDL_GetWindowFromID(event.button.windowID));
                else if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_LEFT)
                    ReleasePointerCapture();
                if (wanted(event))
                    return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    bool PumpUntilButton(Uint32 type)
    {
        const Uint32 id = SDL_GetWindowID(m_main);
        return PumpUntil([&](const SDL_Event& event) { return event.type == type && event.button.windowID == id; });
    }
    // Gives the window the keyboard focus, then presses the left button over the main window.
    void PressInTheMainWindowWithTheFocusIn(SDL_Window* focused)
    {
        SDL_SetWindowInputFocus(focused);
        ASSERT_TRUE(PumpUntil([&](const SDL_Event&) { return SDL_GetKeyboardFocus() == focused; })) << "the window never took the focus";
        Xdo({ "mousemove", "--sync", "100", "100" });
        Xdo({ "mousedown", "1" });
        ASSERT_TRUE(PumpUntilButton(SDL_MOUSEBUTTONDOWN)) << "the press";
    }
    void Xdo(std::vector<std::string> arguments)
    {
        XdoTool(s_display->Name(), std::move(arguments));
        // The server has taken the fake input once the tool has ended; a moment more for it to be
        // sent to the window.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }

    static VirtualDisplay* s_display;
    std::string m_oldDisplay;
    bool m_video { false };
    SDL_Window* m_main { nullptr };
    SDL_Window* m_other { nullptr };
};

VirtualDisplay* PointerCapture::s_display = nullptr;

} // namespace

TEST_F(PointerCapture, APressThatClosesTheFocusedWindowKeepsItsReleaseAndTheNextClick)
{
    m_main = SDL_CreateWindow("main", 0, 0, 400, 300, SDL_WINDOW_SHOWN);
    m_other = SDL_CreateWindow("other", 450, 0, 200, 200, SDL_WINDOW_SHOWN);
    ASSERT_TRUE(m_main && m_other) << SDL_GetError();
    ASSERT_NO_FATAL_FAILURE(PressInTheMainWindowWithTheFocusIn(m_other));
    // The pointer is not held for the focused window: the release goes to the window pressed.
    EXPECT_EQ(SDL_GetWindowFlags(m_other) & SDL_WINDOW_MOUSE_CAPTURE, 0u) << "the other window holds the pointer";
    // The press closes the other window while the button is still down, as the program closes its
    // windows: hidden at once, destroyed at the next quiet moment. The release comes between.
    SDL_HideWindow(m_other);
    Xdo({ "mouseup", "1" });
    bool released = PumpUntilButton(SDL_MOUSEBUTTONUP);
    SDL_DestroyWindow(m_other);
    m_other = nullptr;
    released = released || PumpUntilButton(SDL_MOUSEBUTTONUP);
    EXPECT_TRUE(released) << "the press's release";

    Xdo({ "mousemove", "--sync", "200", "150" });
    Xdo({ "click", "1" });
    EXPECT_TRUE(PumpUntilButton(SDL_MOUSEBUTTONDOWN)) << "the next click's press";
    EXPECT_TRUE(PumpUntilButton(SDL_MOUSEBUTTONUP)) << "the next click's release";
}

// With the focus in the pressed window, a drag that leaves the window still reaches it up to its
// release outside.
TEST_F(PointerCapture, ADragOutOfTheFocusedWindowEndsInIt)
{
    m_main = SDL_CreateWindow("main", 0, 0, 400, 300, SDL_WINDOW_SHOWN);
    ASSERT_TRUE(m_main) << SDL_GetError();
    ASSERT_NO_FATAL_FAILURE(PressInTheMainWindowWithTheFocusIn(m_main));
    EXPECT_NE(SDL_GetWindowFlags(m_main) & SDL_WINDOW_MOUSE_CAPTURE, 0u) << "the pressed window holds the pointer";
    Xdo({ "mousemove", "--sync", "600", "500" });
    Xdo({ "mouseup", "1" });
    EXPECT_TRUE(PumpUntilButton(SDL_MOUSEBUTTONUP)) << "the release outside the window";
}

// Without the focus the pressed window takes no grab, and the drag loses the pointer's focus as it
// leaves: its release still ends it, outside every window or over the window with the focus.
TEST_F(PointerCapture, ADragOutOfAWindowWithoutTheFocusEndsOnItsRelease)
{
    m_main = SDL_CreateWindow("main", 0, 0, 400, 300, SDL_WINDOW_SHOWN);
    m_other = SDL_CreateWindow("other", 450, 0, 200, 200, SDL_WINDOW_SHOWN);
    ASSERT_TRUE(m_main && m_other) << SDL_GetError();
    const struct {
        const char* where;
        int x, y;
    } ends[] = { { "outside every window", 700, 500 }, { "over the window with the focus", 550, 100 } };
    for (const auto& end : ends) {
        SCOPED_TRACE(end.where);
        ASSERT_NO_FATAL_FAILURE(PressInTheMainWindowWithTheFocusIn(m_other));
        EXPECT_EQ(SDL_GetWindowFlags(m_other) & SDL_WINDOW_MOUSE_CAPTURE, 0u) << "the other window holds the pointer";
        Xdo({ "mousemove", "--sync", std::to_string(end.x), std::to_string(end.y) });
        Xdo({ "mouseup", "1" });
        EXPECT_TRUE(PumpUntilButton(SDL_MOUSEBUTTONUP)) << "the release";
    }
}
