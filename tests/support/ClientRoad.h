#pragma once
// A scripted road through the client on a virtual display: the client started against the
// simulator and its window found and focused, real keys, typing and clicks at points of the
// 1920 by 1024 design, pictures of the window kept with the test frames and counted by colour.
#include "tests/support/ClientOnDisplay.h"
#include "tests/support/ScreenCheck.h"
#include "tests/support/ScreenCheckExceptions.h"


#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <array>
#include <cctype>
#include <chrono>
#include <csignal>
#include <functional>
#include <regex>
#include <sstream>
#include <sys/wait.h>
#include <thread>

namespace clienttest {

class ClientRoad : public ClientOnDisplay {
protected:
    using Rgb = std::array<int, 3>;

    void SetUp() override
    {
        ClientOnDisplay::SetUp();
        if (!IsSkipped() && FindProgram("xdotool").empty())
            GTEST_SKIP() << "xdotool is needed";
    }

    // Opens the client and waits for its login screen; the window's size is known afterwards.
    void Launch(const SimulatorProcess& sim, const std::string& extraSettings = {})
    {
        client = StartClient(sim, {}, 0, extraSettings);
        handledUpTo = 0;
        seenUpTo = 0;
        checks = 0;
        checkedUpTo = 0;
        ASSERT_TRUE(client->Started());
        ASSERT_TRUE(client->WaitFor("update: login screen opened", kAnswerWait)) << client->Text();
        window = WindowId();
        ASSERT_FALSE(window.empty());
        XdoTool(displayName, { "windowfocus", "--sync", window });
        const std::string geometry = XdoTool(displayName, { "getwindowgeometry", "--shell", window });
        std::smatch match;
        ASSERT_TRUE(std::regex_search(geometry, match, std::regex("WIDTH=(\\d+)\\s+HEIGHT=(\\d+)"))) << geometry;
        width = std::stoi(match[1]);
        height = std::stoi(match[2]);
        SavedPicture login;
        ASSERT_TRUE(CaptureWindowUntil(window, folder / "login.png", login, ShowsLoginScreen)) << "the login screen";
    }
    // Opens the client, logs the demo member in and waits for the main frame of the first product.
    // What the client printed before is no longer awaited.
    void LogInDemo(const SimulatorProcess& sim)
    {
        Launch(sim);
        EnterDemoLogin();
    }
    // As LogInDemo, with the window first given the design's size (1920 by 1024).
    void LogInAtDesignSize(const SimulatorProcess& sim)
    {
        Launch(sim);
        Resize(1920, 1024);
        EnterDemoLogin();
    }
    // Types the demo member's name and password into the login screen and waits for the main frame
    // of the first product.
    void EnterDemoLogin()
    {
        Type("demo");
        Keys({ "Tab" });
        Type("quorvex-demo");
        Keys({ "Return" });
        ASSERT_TRUE(WaitFor("main frame: product 2 started", 90)) << client->Text();
        seenUpTo = client->Text().size();
    }
    // The text of the line that ends at the last awaited position.
    std::string LastLine() const
    {
        const std::string text = client->Text();
        const size_t start = text.rfind('\n', seenUpTo > 0 ? seenUpTo - 1 : 0);
        const size_t end = text.find('\n', seenUpTo);
        return text.substr(start == std::string::npos ? 0 : start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
    }
    // The first number of the last awaited line (how many rows a list says it has); -1 when none.
    int NumberInLastLine() const
    {
        std::smatch match;
        const std::string line = LastLine();
        return std::regex_search(line, match, std::regex("\\d+")) ? std::stoi(match[0]) : -1;
    }
    // Waits for the line's next showing after the last one awaited (or after the login). A wait for
    // what the client prints is never shorter than kAnswerWait, whatever a caller gives.
    bool Await(const std::string& line, int seconds = kDrawnWait)
    {
        const size_t end = client->WaitForAfter(seenUpTo, line, AtLeastAnAnswer(seconds));
        if (end == std::string::npos)
            return false;
        seenUpTo = end;
        return true;
    }
    // Clicks and waits for the line the client prints once it has done what the click asked; what
    // that brought is drawn from the next frames on, once the busy sign has faded.
    void ClickAndWait(const std::function<void()>& click, const std::string& line)
    {
        const size_t before = client->Text().size();
        click();
        ASSERT_NE(client->WaitForAfter(before, line, kAnswerWait), std::string::npos) << client->Text();
        Pause(1200);
    }
    // Opens the tab of the stock page frame's strip at the design x and waits for the line it prints once built.
    void OpenTab(int stripX, const std::string& built)
    {
        ClickAndWait([&] { ClickPage(stripX, kPageFrameTop + kTabButtonY); }, built);
    }
    // Clicks a point of the shown tab and waits for the line of what it rebuilt.
    void ClickTabAndWait(int x, int y, const std::string& built)
    {
        ClickAndWait([&] { ClickTab(x, y); }, built);
    }
    // Presses at one point of the window, moves in six steps to the other and lets go there.
    void DragAt(int fromX, int fromY, int toX, int toY)
    {
        MovePointer(fromX, fromY);
        XdoTool(displayName, { "mousedown", "1" });
        for (int step = 1; step <= 6; ++step)
            MovePointer(fromX + (toX - fromX) * step / 6, fromY + (toY - fromY) * step / 6);
        XdoTool(displayName, { "mouseup", "1" });
        Handled("MouseUp 1");
    }
    void DragTab(int fromX, int fromY, int toX, int toY)
    {
        DragAt(X(kAnalysisTabLeft + fromX), TopY(kAnalysisTabTop + fromY), X(kAnalysisTabLeft + toX), TopY(kAnalysisTabTop + toY));
    }
    // A double click at the point of the stock page frame's analysis tab once what the tab asked
    // for has come (the busy sign gone): a late reply lays a chart out again, which hides a
    // crosshair's lines until the pointer moves.
    void DoubleClickTab(int x, int y)
    {
        AwaitBusySignGone(kDrawnWait);
        DoubleClickAt(X(kAnalysisTabLeft + x), TopY(kAnalysisTabTop + y));
    }
    // A double click at the window point that the client took as one. A loaded machine may read the
    // two presses too far apart to make one of them (the toolkit counts clicks by when the program
    // reads them): the client tells each double click it took, and the pair is clicked again, past
    // the double click's interval, until it took one.
    void DoubleClickAt(int x, int y)
    {
        MovePointer(x, y);
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (attempt > 0)
                Pause(1000);
            const size_t from = handledUpTo;
            XdoTool(displayName, { "click", "--repeat", "2", "--delay", "60", "1" });
            Handled("MouseUp 1", 2);
            const size_t taken = client->Text().find("input handled: DoubleClick 1\n", from);
            if (taken != std::string::npos && taken < handledUpTo)
                return;
        }
        ADD_FAILURE() << "the client took no double click\n" << client->Text();
    }
    // Ends the client as the system would and expects a clean exit.
    void Finish()
    {
        client->Signal(SIGTERM);
        const int status = client->Wait(kAnswerWait);
        ASSERT_TRUE(WIFEXITED(status)) << status << "\n" << client->Text();
        EXPECT_EQ(WEXITSTATUS(status), 0) << client->Text();
    }

    // A point of the 1920 by 1024 design in the window: the design spans the width, letter-boxed.
    int X(int designX) const { return designX * width / 1920; }
    int Y(int designY) const { return (height - 1024 * width / 1920) / 2 + designY * width / 1920; }
    // A point of the main frame's pages, which hang from the window's top.
    int TopY(int designY) const { return designY * width / 1920; }

    // Waits until the client has drawn the effect of the released button or key (its fades ended),
    // the given number of times since the last wait: the next input then reaches what it opened.
    void Handled(const std::string& input, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            const size_t end = client->WaitForAfter(handledUpTo, "input handled: " + input + "\n", kAnswerWait);
            ASSERT_NE(end, std::string::npos) << input << " never handled\n" << client->Text();
            handledUpTo = end;
        }
    }
    void ClickAt(int x, int y)
    {
        MovePointer(x, y);
        XdoTool(displayName, { "click", "1" });
        Handled("MouseUp 1");
    }
    // Clicks the middle of the box, in the window's pixels.
    void ClickMiddle(const Rect& box) { ClickAt((box.left + box.right) / 2, (box.top + box.bottom) / 2); }
    // Clicks the middle of a shown screen's control where the window has it now; false when no
    // window's record holds the control.
    bool ClickControl(const std::string& className, const std::string& name)
    {
        for (const screencheck::Record& record : ReadScreens(name)) {
            if (const screencheck::Control* control = record.FindControl(className, name)) {
                ClickMiddle(control->box);
                return true;
            }
        }
        return false;
    }
    void Click(int designX, int designY) { ClickAt(X(designX), Y(designY)); }
    void ClickPage(int designX, int designY) { ClickAt(X(designX), TopY(designY)); }
    // Picks the product in the top bar's product list: its rows are 44 design pixels each below the
    // list's top at 50.
    void PickProduct(int product)
    {
        ClickPage(324, 24);
        // The row's press starts the product anew, which rebuilds the frame; the release is reported
        // drawn before or after the product's start, so both are waited for: a report read later
        // would stand for the next click's.
        MovePointer(X(324), TopY(50 + product * 44 + 22));
        XdoTool(displayName, { "click", "1" });
        const std::string started = "main frame: product " + std::to_string(product) + " started\n";
        const size_t start = client->WaitForAfter(handledUpTo, started, kAnswerWait);
        ASSERT_NE(start, std::string::npos) << started << client->Text();
        const size_t release = client->WaitForAfter(handledUpTo, "input handled: MouseUp 1\n", kAnswerWait);
        ASSERT_NE(release, std::string::npos) << "the product row's release never handled\n" << client->Text();
        handledUpTo = std::max(start, release);
    }
    // The product picked and started; the frame opens 2330 again.
    void SwitchProduct(int product)
    {
        PickProduct(product);
        ASSERT_TRUE(Await("main frame: product " + std::to_string(product) + " started", 90)) << client->Text();
        ASSERT_TRUE(Await("ViewPageframeUI: opened 2330\n")) << client->Text();
    }
    // The stock page frame's tabs stand right-aligned, 72 wide: tab i of n has its middle at
    // 1884 - (n - 1 - i) x 72.
    static int StripX(int index, int count) { return 1884 - (count - 1 - index) * 72; }
    // X's names of the keys; the client reports SDL's.
    void Keys(const std::vector<std::string>& keys)
    {
        std::vector<std::string> arguments { "key", "--delay", "40" };
        arguments.insert(arguments.end(), keys.begin(), keys.end());
        XdoTool(displayName, arguments);
        for (const std::string& key : keys)
            Handled("KeyUp " + std::string(key == "BackSpace" ? "Backspace" : key));
    }
    // Letters, digits and spaces end the texts typed here, whose last key is then waited for.
    void Type(const std::string& text)
    {
        XdoTool(displayName, { "type", "--delay", "40", text });
        const unsigned char last = static_cast<unsigned char>(text.back());
        ASSERT_TRUE(std::isalnum(last) || last == ' ') << text;
        Handled("KeyUp " + (last == ' ' ? std::string("Space") : std::string(1, static_cast<char>(std::toupper(last)))));
    }
    // Clicks the field, empties it and types the text.
    void Fill(int designX, int designY, const std::string& text)
    {
        Click(designX, designY);
        Keys({ "End" });
        XdoTool(displayName, { "key", "--repeat", "40", "--delay", "10", "BackSpace" });
        Handled("KeyUp Backspace", 40);
        Type(text);
    }
    static void Pause(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }
    bool WaitFor(const std::string& line, int seconds = kDrawnWait) { return client->WaitFor(line, AtLeastAnAnswer(seconds)); }
    // The wait in seconds, raised to kAnswerWait.
    static std::chrono::seconds AtLeastAnAnswer(int seconds) { return std::max(std::chrono::seconds(seconds), kAnswerWait); }

    // Waits (up to kAnswerWait) for the one window the program opens besides the current one and
    // drives that window from then on; the other moves out of the way, as the display has no window
    // manager to raise the new one. False when none or several appear.
    bool FollowNewWindow()
    {
        const std::string previous = window;
        std::vector<std::string> others;
        PollUntil([&] { return !(others = OtherWindows({ previous })).empty(); });
        if (others.size() != 1)
            return false;
        window = others.front();
        XdoTool(displayName, { "windowmove", previous, "4000", "4000" });
        XdoTool(displayName, { "windowfocus", "--sync", window });
        const std::string geometry = XdoTool(displayName, { "getwindowgeometry", "--shell", window });
        std::smatch match;
        if (!std::regex_search(geometry, match, std::regex("WIDTH=(\\d+)\\s+HEIGHT=(\\d+)")))
            return false;
        width = std::stoi(match[1]);
        height = std::stoi(match[2]);
        return true;
    }
    // The main window driven again after FollowNewWindow, back in its place at the display's corner
    // with the size it had.
    void BackTo(const std::string& mainWindow, int w, int h)
    {
        window = mainWindow;
        width = w;
        height = h;
        XdoTool(displayName, { "windowmove", window, "0", "0" });
        XdoTool(displayName, { "windowfocus", "--sync", window });
    }

    // The window now, kept with the test frames under the name; what it shows passes the screen
    // check when the test checks every picture.
    SavedPicture Shot(const std::string& name)
    {
        SavedPicture picture;
        EXPECT_TRUE(CaptureWindow(window, folder / (name + ".png"), picture)) << name;
        KeepFrame(folder / (name + ".png"), name);
        CheckShown(name);
        return picture;
    }
    // How long a picture waits for what the client draws from its replies: only a reply that never
    // comes or a screen that never draws it takes longer, however loaded the machine.
    static constexpr int kDrawnWait = static_cast<int>(kAnswerWait.count());
    // Pictures of the window until one passes the test (the client draws what its replies bring on
    // its own time); kept under the name; checked as Shot's.
    SavedPicture ShotWhen(const std::string& name, const std::function<bool(const SavedPicture&)>& shows, int seconds = kDrawnWait)
    {
        SavedPicture picture;
        const bool shown = CaptureWindowUntil(window, folder / (name + ".png"), picture, shows, std::chrono::seconds(seconds));
        EXPECT_TRUE(shown) << name << (picture.pixels.empty() ? ": no picture of the window\n" + client->Text() : std::string());
        if (picture.pixels.empty())
            return picture;
        KeepFrame(folder / (name + ".png"), name);
        CheckShown(name);
        return picture;
    }
    // Every window of the client passes the screen check, but for the documented exceptions.
    void CheckShown(const std::string& name)
    {
        if (!checkEveryShot || !client || !client->Running())
            return;
        for (const screencheck::Finding& finding : CheckScreens(name, screencheck::kExceptions)) {
            const auto& noted = screencheck::kNotedRules;
            if (std::find(noted.begin(), noted.end(), finding.rule) != noted.end())
                std::printf("screen check note: %s at %dx%d: %s\n", name.c_str(), width, height, finding.Text().c_str());
            else
                ADD_FAILURE() << name << " at " << width << "x" << height << ": " << finding.Text();
        }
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

    // The stock page frame, which hangs 140 below the window's top, and its analysis tab, whose
    // design origin lies at (561, 280) of the main frame (under the top bar, the index bar and the
    // tab strip): a click there and a count of its pixels.
    static constexpr int kPageFrameTop = 140;
    static constexpr int kAnalysisTabLeft = 561;
    static constexpr int kAnalysisTabTop = kPageFrameTop + 140;
    // The middle of the stock page frame's tab buttons, below the page frame's top.
    static constexpr int kTabButtonY = 118;
    void ClickTab(int x, int y) { ClickPage(kAnalysisTabLeft + x, kAnalysisTabTop + y); }
    int CountTab(const SavedPicture& picture, int left, int top, int right, int bottom, const std::function<bool(Rgb)>& test) const
    {
        return Count(picture, X(kAnalysisTabLeft + left), TopY(kAnalysisTabTop + top), X(kAnalysisTabLeft + right),
            TopY(kAnalysisTabTop + bottom), test);
    }
    // A stock list's rows in sight that show both their amount and their minute line. The list's rows
    // stand from its top under its header, its left edge at the given design x; they are 110 high in
    // the design, and a wider list draws them taller and its small chart wider in proportion, its
    // texts keeping their size and their place from the left. An amount shows as a figure with
    // its sign and unit past its grey label, where "0.00" leaves the grey text short; the minute line
    // draws in the rise and fall colours inside the row's small chart, which holds nothing else of
    // them. A row below the list's last stock counts as not drawn.
    static constexpr int kStockRowHeight = 110;
    int RowsDrawn(const SavedPicture& p, int left, int top, int rowsInSight, int rowHeight = kStockRowHeight) const
    {
        // The amount's text: grey, tinted blue under the selected row's shine.
        const auto grey = [](Rgb c) {
            const int low = std::min({ c[0], c[1], c[2] });
            return low > 100 && std::max({ c[0], c[1], c[2] }) - low < 70;
        };
        // A point of the row as it stands in a list of the usual width.
        const auto at = [rowHeight](int offset) { return offset * rowHeight / kStockRowHeight; };
        int drawn = 0;
        for (int row = 0; row < rowsInSight; ++row) {
            const int rowTop = top + row * rowHeight;
            const int amount = Count(p, X(left + 118), TopY(rowTop + at(84)), X(left + 188), TopY(rowTop + at(104)), grey);
            // The minute line: red and green, or white for a stock without a reference price.
            const int line = Count(p, X(left + at(206)), TopY(rowTop + at(8)), X(left + at(304)), TopY(rowTop + at(74)),
                [](Rgb c) { return Red(c) || Green(c) || std::min({ c[0], c[1], c[2] }) > 200; });
            drawn += amount > 2 && line > 20 ? 1 : 0;
        }
        return drawn;
    }
    // The stock list's rows wholly in the window from the list's top in the design down.
    int RowsInSight(int top, int rowHeight = kStockRowHeight) const
    {
        return width > 0 ? std::max(0, (height * 1920 / width - top) / rowHeight) : 0;
    }
    // The stock pane right of a stock list (the industry, broker and ETF pages): its intraday chart's
    // price axis stays blank until the stock's minutes come.
    bool StockChartDrawn(const SavedPicture& p) const
    {
        return Count(p, X(1872), TopY(343), X(1915), TopY(620), [](Rgb c) { return Red(c) || Green(c); }) > 100;
    }
    // The rise and fall colours and white text.
    static bool Red(Rgb p) { return p[0] > 190 && p[1] < 90 && p[2] < 90; }
    static bool Green(Rgb p) { return p[1] > 140 && p[0] < 90 && p[2] < 90; }
    static bool Bright(Rgb p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }

    // The screen check of every window as it shows now (ScreenCheck.h): the findings that no
    // exception covers. With QUORVEX_TEST_FRAMES set, the records are kept under the name in its
    // "checks" folder.
    std::vector<screencheck::Finding> CheckScreens(const std::string& name, const std::vector<screencheck::Exception>& exceptions = {})
    {
        std::vector<screencheck::Record> records = ReadScreens(name);
        std::vector<screencheck::Finding> found;
        const screencheck::Checker checker(exceptions);
        for (const screencheck::Record& record : records) {
            for (screencheck::Finding& finding : checker.Check(record))
                found.push_back(std::move(finding));
        }
        return found;
    }
    // The busy sign (the loading indicator's two dots) in some window's next frame.
    bool BusySignShown()
    {
        const std::vector<screencheck::Record> records = ReadScreens("busy");
        return std::any_of(records.begin(), records.end(), [](const screencheck::Record& r) { return r.Shows("LoadingUI"); });
    }
    // Once what a page asked for has come and is drawn, the busy sign fades within a few seconds; a
    // test fails when it stays (a request never answered, a notice never taken back).
    void ExpectBusySignGone(const std::string& name, int seconds = kDrawnWait)
    {
        if (!AwaitBusySignGone(seconds))
            ADD_FAILURE() << name << " at " << width << "x" << height << ": the busy sign stays over what has drawn";
    }
    // Waits until no window's next frame shows the busy sign; false when it still shows after the
    // seconds.
    bool AwaitBusySignGone(int seconds)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (BusySignShown()) {
            if (std::chrono::steady_clock::now() > until)
                return false;
            Pause(200);
        }
        return true;
    }

    // The records of every window's next frame, asked for by SIGUSR2.
    std::vector<screencheck::Record> ReadScreens(const std::string& name)
    {
        ++checks;
        client->Signal(SIGUSR2);
        const std::string done = "screen check " + std::to_string(checks) + " done\n";
        std::vector<screencheck::Record> records;
        const size_t end = client->WaitForAfter(checkedUpTo, done, kAnswerWait);
        EXPECT_NE(end, std::string::npos) << name << ": no screen check\n" << client->Text();
        if (end == std::string::npos)
            return records;
        checkedUpTo = end;
        for (int i = 0;; ++i) {
            const fs::path path = folder / "checks" / ("check-" + std::to_string(checks) + "-" + std::to_string(i) + ".txt");
            screencheck::Record record;
            if (!screencheck::ReadRecord(path.string(), record))
                break;
            if (const char* frames = std::getenv("QUORVEX_TEST_FRAMES")) {
                fs::create_directories(fs::path(frames) / "checks");
                fs::copy_file(path, fs::path(frames) / "checks" / (name + "-" + std::to_string(i) + ".txt"), fs::copy_options::overwrite_existing);
            }
            records.push_back(std::move(record));
        }
        return records;
    }
    // Gives the window the size at the display's corner and waits until the window has it; the next
    // frames are drawn at the new size.
    void Resize(int w, int h)
    {
        // At the display's corner, so that the largest size stays on it whole.
        XdoTool(displayName, { "windowmove", window, "0", "0" });
        XdoTool(displayName, { "windowsize", window, std::to_string(w), std::to_string(h) });
        for (const auto until = std::chrono::steady_clock::now() + kAnswerWait; std::chrono::steady_clock::now() < until;) {
            const std::string geometry = XdoTool(displayName, { "getwindowgeometry", "--shell", window });
            std::smatch match;
            if (std::regex_search(geometry, match, std::regex("WIDTH=(\\d+)\\s+HEIGHT=(\\d+)")) && std::stoi(match[1]) == w
                && std::stoi(match[2]) == h)
                break;
            Pause(50);
        }
        width = w;
        height = h;
        // Clicks meant for the new layout would land on the old one's controls.
        EXPECT_TRUE(AwaitLayoutAt(w, h)) << "the client never laid itself out at " << w << "x" << h;
        Pause(800);
    }
    // Waits until the client has laid itself out at the window's size: the client's own record of its
    // next frame names the size (a picture taken earlier can show the old layout in the new window).
    // A loaded machine may take many seconds to draw its next frame at a new size: the wait is for the
    // layout, up to kAnswerWait.
    bool AwaitLayoutAt(int w, int h)
    {
        if (!layoutRecordsFollowWindow) {
            Pause(800);
            return true;
        }
        const auto until = std::chrono::steady_clock::now() + kAnswerWait;
        for (;;) {
            const std::vector<screencheck::Record> records = ReadScreens("resize");
            // The window resized is any of the client's (the order host's screen has a window of its own).
            if (std::any_of(records.begin(), records.end(), [&](const screencheck::Record& r) { return r.width == w && r.height == h; }))
                return true;
            if (std::chrono::steady_clock::now() > until)
                return false;
            Pause(100);
        }
    }
    // The window at 1280x720 and 2560x1440 and back to its size, each picture kept under the name with
    // the size once its measure is above the least.
    void WalkSizes(const std::string& name, const std::function<int(const SavedPicture&)>& measure, int least)
    {
        const int originalWidth = width;
        const int originalHeight = height;
        for (const auto& [w, h] : { std::pair { 1280, 720 }, std::pair { 2560, 1440 } }) {
            const size_t before = client->Text().size();
            XdoTool(displayName, { "windowsize", "--sync", window, std::to_string(w), std::to_string(h) });
            width = w;
            height = h;
            EXPECT_TRUE(AwaitLayoutAt(w, h)) << name << ": the client never laid itself out at " << w << "x" << h;
            if (followWebView) {
                EXPECT_TRUE(AwaitWebViewPlaced(before)) << name << " at " << w << "x" << h;
            }
            // A busy machine lays the window out again a while after it took the size.
            const std::string shot = name + "_" + std::to_string(w) + "x" + std::to_string(h);
            if (busySignChecked)
                ExpectBusySignGone(shot);
            // A page laid out anew at the largest size on a loaded machine may take many frames of
            // seconds each before it shows what its replies brought: the wait is for the picture.
            const SavedPicture picture = ShotWhen(shot, [&](const SavedPicture& p) { return p.info.width == w && measure(p) > least; });
            EXPECT_EQ(picture.info.width, w) << shot;
            EXPECT_GT(measure(picture), least) << shot;
        }
        XdoTool(displayName, { "windowsize", "--sync", window, std::to_string(originalWidth), std::to_string(originalHeight) });
        width = originalWidth;
        height = originalHeight;
        EXPECT_TRUE(AwaitLayoutAt(width, height)) << "the client never laid itself out at " << width << "x" << height;
        Pause(1500);
    }
    // Waits until the web view's own window stands where the client last placed it since the output's
    // offset ("web view: placed at x,y wxh"): the client lays itself out at a new size first, and
    // the web view's window follows on the browser's own time.
    bool AwaitWebViewPlaced(size_t since)
    {
        static const std::regex placed("web view: placed at (-?\\d+),(-?\\d+) (\\d+)x(\\d+)\n");
        std::array<int, 4> wanted {};
        for (const auto until = std::chrono::steady_clock::now() + kAnswerWait; std::chrono::steady_clock::now() < until;) {
            const std::string text = client->Text();
            bool found = false;
            for (auto it = std::sregex_iterator(text.begin() + static_cast<std::ptrdiff_t>(std::min(since, text.size())), text.end(), placed);
                 it != std::sregex_iterator(); ++it) {
                wanted = { std::stoi((*it)[1]), std::stoi((*it)[2]), std::stoi((*it)[3]), std::stoi((*it)[4]) };
                found = true;
            }
            if (found) {
                for (const std::string& other : OtherWindows({ window })) {
                    const std::string geometry = XdoTool(displayName, { "getwindowgeometry", "--shell", other });
                    std::smatch match;
                    if (std::regex_search(geometry, match, std::regex("X=(-?\\d+)\\s+Y=(-?\\d+)\\s+WIDTH=(\\d+)\\s+HEIGHT=(\\d+)"))
                        && std::array<int, 4> { std::stoi(match[1]), std::stoi(match[2]), std::stoi(match[3]), std::stoi(match[4]) } == wanted)
                        return true;
                }
            }
            Pause(100);
        }
        return false;
    }
    // Gives the window a new size at the display's corner and waits until the client has laid itself out at it: the record
    // of its next frame names the size.
    bool ResizeWindow(int newWidth, int newHeight)
    {
        // At the display's corner, so that the whole window stays on the display.
        XdoTool(displayName, { "windowmove", window, "0", "0" });
        XdoTool(displayName, { "windowsize", window, std::to_string(newWidth), std::to_string(newHeight) });
        if (!AwaitLayoutAt(newWidth, newHeight))
            return false;
        width = newWidth;
        height = newHeight;
        return true;
    }

    std::unique_ptr<Program> client;
    // How far the client's output has been awaited.
    size_t seenUpTo { 0 };
    // Shot and ShotWhen run the screen check on what they take.
    bool checkEveryShot { false };
    // WalkSizes expects the busy sign gone before each picture (what the page shows has come).
    bool busySignChecked { false };
    // A web view is open over the client: a new size is awaited until the web view's window has
    // followed the client's layout.
    bool followWebView { false };
    // The screen records name the size of the window a resize changes; a client whose recorded
    // windows are not the one resized is given the old fixed pause instead.
    bool layoutRecordsFollowWindow { true };
    int checks { 0 };
    size_t checkedUpTo { 0 };
    // How far the client's output has been read for handled input.
    size_t handledUpTo { 0 };
    std::string window;
    int width { 0 };
    int height { 0 };

    // Moves the pointer to the point of the window and waits until it got there. xdotool waits
    // 15 seconds for a move that never comes when the pointer already lies on the point, so to a
    // point the last move went to the pointer comes back from a pixel aside, as a hand would move
    // it (the window then also hears the pointer over what it clicks after a dialog closed).
    void MovePointer(int x, int y)
    {
        const auto move = [&](int toX) {
            XdoTool(displayName, { "mousemove", "--sync", "--window", window, std::to_string(toX), std::to_string(y) });
        };
        if (pointerWindow == window && pointerX == x && pointerY == y)
            move(x + 1);
        move(x);
        pointerWindow = window;
        pointerX = x;
        pointerY = y;
    }
    std::string pointerWindow;
    int pointerX { -1 };
    int pointerY { -1 };

    // Pictures of the window until the measure of one is above the least and agrees within a
    // hundredth with the picture before (what the replies brought is drawn and has settled); kept
    // under the name.
    SavedPicture ShotWhenSettled(const std::string& name, const std::function<int(const SavedPicture&)>& measure, int least)
    {
        int last = -1;
        return ShotWhen(name, [&](const SavedPicture& p) {
            const int now = measure(p);
            const bool settled = now > least && last > 0 && std::abs(now - last) <= last / 100;
            last = now;
            return settled;
        });
    }
};

} // namespace clienttest
