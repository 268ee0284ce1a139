// The picture save dialog: what each answer of the chooser makes of the callback, the default
// extension, and GTK's own chooser on a virtual display, answered by typed keys; without a display
// nothing is chosen and the dialog says so.

#include "linux/ExternalProgram.h"
#include "linux/FileChooserModuleLoader.h"
#include "linux/ImageFileDialogImp.h"
#include "tests/support/AnswerWait.h"
#include "tests/support/EnvironmentValue.h"
#include "tests/support/TempFolder.h"
#include "tests/support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <chrono>
#include <optional>
#include <thread>

namespace {

TEST(ImageFileDialog, ChosenNamesGetTheDefaultExtension)
{
    struct Case { std::string chosen; std::string path; } cases[] = {
        { "/home/u/chart.png", "/home/u/chart.png" },
        { "/home/u/chart.jpg", "/home/u/chart.jpg" },
        { "/home/u/chart", "/home/u/chart.jpg" },
        { "/home/u/chart.", "/home/u/chart.jpg" },
        { "/home/u.d/chart", "/home/u.d/chart.jpg" }, // a dot in a folder name is no extension
        { "/home/u/.chart", "/home/u/.chart.jpg" },
        { "", "" },
        { "/home/u/", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImageFileDialogImp::ChosenPath(c.chosen), c.path) << c.chosen;
}

TEST(ImageFileDialog, OnlyAChosenFileReachesTheCallback)
{
    EnvironmentValue home("HOME");
    setenv("HOME", "/home/u", 1);
    struct Case {
        ImageFileDialogImp::Answer answer;
        std::string chosen;
        bool shown;
        std::optional<std::string> path;
    } cases[] = {
        { ImageFileDialogImp::Answer::Chosen, "/home/u/pictures/kline", true, "/home/u/pictures/kline.jpg" },
        { ImageFileDialogImp::Answer::Chosen, "/home/u/pictures/", true, std::nullopt },
        { ImageFileDialogImp::Answer::Cancelled, "", true, std::nullopt },
        // No dialog could be shown: nothing is saved anywhere, and Show says so for the caller to tell.
        { ImageFileDialogImp::Answer::Unavailable, "", false, std::nullopt },
    };
    for (const Case& c : cases) {
        std::string title, folder;
        ImageFileDialogImp dialog([&](const std::string& t, const std::string& f, std::string& path) {
            title = t;
            folder = f;
            path = c.chosen;
            return c.answer;
        });
        std::optional<std::string> chosen;
        dialog.SetCallback([&chosen](const std::string& path) { chosen = path; });
        testing::internal::CaptureStdout();
        EXPECT_EQ(dialog.Show("SaveFileTo; rm -rf ~"), c.shown) << c.chosen;
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(chosen, c.path) << c.chosen;
        EXPECT_EQ(title, "SaveFileTo; rm -rf ~");
        EXPECT_EQ(folder, "/home/u/");
    }
}

TEST(ImageFileDialog, WithoutADisplayGtkShowsNothingAndNothingIsChosen)
{
    EnvironmentValue display("DISPLAY");
    EnvironmentValue wayland("WAYLAND_DISPLAY");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    ImageFileDialogImp dialog;
    bool called = false;
    dialog.SetCallback([&called](const std::string&) { called = true; });
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(dialog.Show("SaveFileTo"));
    testing::internal::GetCapturedStderr();
    EXPECT_NE(testing::internal::GetCapturedStdout().find("nothing is saved"), std::string::npos);
    EXPECT_FALSE(called);
}

// GTK's chooser on a display of the test's own: a name typed into it and confirmed is the path,
// with the default extension; Escape cancels.
TEST(ImageFileDialog, GtkChooserOnADisplayAnswersWithTheTypedName)
{
    if (FindProgram("Xvfb").empty() || FindProgram("xdotool").empty())
        GTEST_SKIP() << "Xvfb and xdotool (packages xvfb, xdotool) are needed";
    VirtualDisplay screen("1280x800x24");
    ASSERT_TRUE(screen.IsReady()) << screen.Problem();
    EnvironmentValue display("DISPLAY");
    EnvironmentValue wayland("WAYLAND_DISPLAY");
    EnvironmentValue home("HOME");
    EnvironmentValue portal("GTK_USE_PORTAL");
    EnvironmentValue accessibility("NO_AT_BRIDGE");
    EnvironmentValue settings("GSETTINGS_BACKEND");
    setenv("GSETTINGS_BACKEND", "memory", 1); // no session bus to keep the chooser's settings
    setenv("DISPLAY", screen.Name().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("GTK_USE_PORTAL");
    setenv("NO_AT_BRIDGE", "1", 1);
    TempFolder folder;
    setenv("HOME", folder.Path().c_str(), 1);
    // GTK on the new display; a loaded machine may turn away the first connection.
    const bool gtk = testwait::PollUntil([] { return StartFileChooser(); }, std::chrono::milliseconds(250));
    ASSERT_TRUE(gtk) << "GTK cannot open the display " << screen.Name();

    // Keys for the dialog once it shows, from another thread while Show blocks this one: the text,
    // then the key again until the dialog has closed (the chooser may not take it while it still
    // reads its folder), and Escape at last, so that a lost key cannot hang the test.
    const std::string xdotool = FindProgram("xdotool");
    const auto answer = [&xdotool](std::string text, std::string key) {
        return std::thread([&xdotool, text = std::move(text), key = std::move(key)] {
            const auto open = [&xdotool] {
                return !RunAndCapture({ xdotool, "search", "--onlyvisible", "--name", "SaveFileTo" }).output.empty();
            };
            RunAndCapture({ "timeout", std::to_string(testwait::kAnswer.count()), xdotool, "search", "--sync", "--onlyvisible",
                "--name", "SaveFileTo", "windowfocus", "--sync", "sleep", "0.5" });
            if (!text.empty())
                RunAndCapture({ xdotool, "type", "--delay", "30", text });
            testwait::PollUntil([&] {
                if (!open())
                    return true;
                RunAndCapture({ xdotool, "key", key });
                return false;
            }, std::chrono::milliseconds(500));
            if (open())
                RunAndCapture({ xdotool, "search", "--onlyvisible", "--name", "SaveFileTo", "windowfocus", "key", "Escape" });
        });
    };
    ImageFileDialogImp dialog;
    std::optional<std::string> chosen;
    dialog.SetCallback([&chosen](const std::string& path) { chosen = path; });

    std::thread keys = answer("kline", "Return");
    EXPECT_TRUE(dialog.Show("SaveFileTo"));
    keys.join();
    EXPECT_EQ(chosen, (folder.Path() / "kline.jpg").string());

    chosen.reset();
    keys = answer("", "Escape");
    EXPECT_TRUE(dialog.Show("SaveFileTo"));
    keys.join();
    EXPECT_FALSE(chosen.has_value());
}

} // namespace
