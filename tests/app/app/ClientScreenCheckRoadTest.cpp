// The client program on a virtual display against the simulator, its main window given the sizes
// users run it at (1280x720 to 2560x1440): at each size the main frame lays itself out again (the
// top bar at the window's top, the menu and the index bar under it, the page under them down to the
// window's bottom), and the screen check (tests/support/ScreenCheck.h) finds nothing on the main
// frame's pages that the menu reaches but the documented exceptions (ScreenCheckExceptions.h). Each
// page at each size is kept with the test frames.

#include "tests/support/ClientRoad.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using screencheck::Finding;
using screencheck::Record;

struct WindowSize {
    int width;
    int height;
};

constexpr WindowSize kSizes[] = { { 1280, 720 }, { 1536, 864 }, { 1920, 1080 }, { 2560, 1440 } };


std::string Named(const WindowSize& size)
{
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

class ClientScreenCheckRoad : public clienttest::ClientRoad {
protected:
    ClientScreenCheckRoad()
    {
        displaySize = "2560x1440x24";
        checkEveryShot = true;
    }

    // The main window's record (the first window's).
    Record MainRecord(const std::string& name)
    {
        std::vector<Record> records = ReadScreens(name);
        return records.empty() ? Record {} : records.front();
    }
};

TEST_F(ClientScreenCheckRoad, TheMainFrameLaysOutAgainAtEveryWindowSize)
{
    SimulatorProcess sim({ "--clock", "2025-03-12 10:30", "--clock-rate", "0" });
    ASSERT_TRUE(sim.IsReady());
    LogInDemo(sim);

    for (const WindowSize& size : kSizes) {
        SCOPED_TRACE(Named(size));
        ASSERT_TRUE(ResizeWindow(size.width, size.height)) << client->Text();
        const Record record = MainRecord("main-" + Named(size));
        const screencheck::Control* top = record.FindControl("MainFrameUI", "TopPanel");
        const screencheck::Control* menu = record.FindControl("MainFrameUI", "MenuButton0");
        const screencheck::Control* search = record.FindControl("MainFrameUI", "SearchButton");
        ASSERT_TRUE(top && menu && search);
        const Rect window { 0, 0, size.width, size.height };
        EXPECT_EQ(top->box.top, 0) << screencheck::BoxText(top->box);
        EXPECT_EQ(top->box.right - top->box.left, size.width) << screencheck::BoxText(top->box);
        for (const screencheck::Control* bar : { top, menu, search })
            EXPECT_TRUE(screencheck::Inside(bar->box, window, 0, 0)) << bar->name << " " << screencheck::BoxText(bar->box);
        // The index bar hangs under the top bar, inside the window.
        int indexTop = size.height;
        int indexBottom = 0;
        for (const screencheck::Control& control : record.controls) {
            if (record.ClassOf(control.screen) != "ViewExponentUI")
                continue;
            EXPECT_TRUE(screencheck::Inside(control.box, window, 0, 0)) << control.name << " " << screencheck::BoxText(control.box);
            indexTop = std::min(indexTop, control.box.top);
            indexBottom = std::max(indexBottom, control.box.bottom);
        }
        EXPECT_EQ(indexTop, top->box.bottom) << "the index bar under the top bar";
        EXPECT_LT(indexBottom, size.height / 3);
        // The page hangs under the index bar and reaches the window's bottom: no band is left empty.
        int pageTop = size.height;
        int pageBottom = 0;
        for (const screencheck::Control& control : record.controls) {
            const std::string className = record.ClassOf(control.screen);
            if (className == "MainFrameUI" || className == "ViewExponentUI" || control.name == "BasePanel")
                continue;
            pageTop = std::min(pageTop, control.box.top);
            pageBottom = std::max(pageBottom, control.box.bottom);
        }
        EXPECT_NEAR(pageTop, indexBottom, 1) << "the page under the index bar";
        EXPECT_GE(pageBottom, size.height - 2) << "the page down to the window's bottom";
        Shot("client_screens_main_" + Named(size));

        // Every page of the menu from left to right but the settings at its end, which opens a
        // window of its own.
        std::vector<screencheck::Control> pages;
        for (const screencheck::Control& control : record.controls) {
            if (record.ClassOf(control.screen) == "MainFrameUI" && control.name.rfind("MenuButton", 0) == 0 && control.name != "MenuButton0")
                pages.push_back(control);
        }
        std::sort(pages.begin(), pages.end(), [](const auto& a, const auto& b) { return a.box.left < b.box.left; });
        if (!pages.empty())
            pages.pop_back();
        for (const screencheck::Control& page : pages) {
            ClickAt((page.box.left + page.box.right) / 2, (page.box.top + page.box.bottom) / 2);
            Pause(1500);
            Shot("client_screens_" + page.name + "_" + Named(size));
        }
        ClickAt((menu->box.left + menu->box.right) / 2, (menu->box.top + menu->box.bottom) / 2);
        Pause(1000);
    }
    Finish();
}

} // namespace
