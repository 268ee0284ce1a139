// The client program on a virtual display against the simulator in session, driven by real X
// input: logged in with the demo account, the watch-list page opens 2330. Under the first edition
// its valuation-band tab draws the PER and PBR bands and, after a double click, the crosshair with
// the day's panes; under the KN edition the financial statements tab shows each period type, the
// calculator its plan and the daily report tab the research naming 2330 with its first article.
// Every tab is walked at 1920 by 1024, 1280 by 720 and 2560 by 1440, and every step is kept with
// the test frames.
#include "tests/support/ClientRoad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <regex>
#include <string>

namespace {

using clienttest::XdoTool;

class ClientFinanceRoad : public clienttest::ClientRoad {
protected:
    void SetUp() override
    {
        ClientRoad::SetUp();
        if (IsSkipped())
            return;
        display = std::make_unique<VirtualDisplay>("2600x1500x24");
        ASSERT_TRUE(display->IsReady()) << display->Problem();
        displayName = display->Name();
    }
    void LogInAtDesignSize(const SimulatorProcess& sim)
    {
        client = StartClient(sim);
        handledUpTo = 0;
        ASSERT_TRUE(client->Started());
        ASSERT_TRUE(client->WaitFor("update: login screen opened", std::chrono::seconds(60))) << client->Text();
        window = WindowId();
        ASSERT_FALSE(window.empty());
        XdoTool(displayName, { "windowfocus", "--sync", window });
        Resize(1920, 1024);
        Type("demo");
        Keys({ "Tab" });
        Type("quorvex-demo");
        Keys({ "Return" });
        ASSERT_TRUE(WaitFor("main frame: product 2 started", 90)) << client->Text();
    }
    void Resize(int w, int h)
    {
        XdoTool(displayName, { "windowmove", window, "0", "0" });
        XdoTool(displayName, { "windowsize", window, std::to_string(w), std::to_string(h) });
        for (int i = 0; i < 100; ++i) {
            const std::string geometry = XdoTool(displayName, { "getwindowgeometry", "--shell", window });
            std::smatch match;
            if (std::regex_search(geometry, match, std::regex("WIDTH=(\\d+)\\s+HEIGHT=(\\d+)")) && std::stoi(match[1]) == w
                && std::stoi(match[2]) == h)
                break;
            Pause(50);
        }
        width = w;
        height = h;
        Pause(800);
    }
    // The edition picked in the top bar's product list; the frame opens 2330 again.
    void SwitchProduct(int product)
    {
        const size_t before = client->Text().size();
        ClickPage(324, 24);
        ClickPage(324, 50 + product * 44 + 22);
        const size_t started = client->WaitForAfter(before, "main frame: product " + std::to_string(product) + " started",
            std::chrono::seconds(90));
        ASSERT_NE(started, std::string::npos) << client->Text();
        ASSERT_NE(client->WaitForAfter(started, "ViewPageframeUI: opened 2330\n", std::chrono::seconds(60)), std::string::npos)
            << client->Text();
    }
    void DoubleClickTab(int x, int y)
    {
        MovePointer(X(kAnalysisTabLeft + x), TopY(kAnalysisTabTop + y));
        XdoTool(displayName, { "click", "--repeat", "2", "--delay", "60", "1" });
        Handled("MouseUp 1", 2);
    }
    // The strip's tabs stand right-aligned, 72 wide: tab i of n has its middle at 1884 - (n - 1 - i) x 72.
    void OpenTab(int index, int count, const std::string& built)
    {
        const size_t before = client->Text().size();
        ClickPage(1884 - (count - 1 - index) * 72, kPageFrameTop + 118);
        ASSERT_NE(client->WaitForAfter(before, built, std::chrono::seconds(60)), std::string::npos) << client->Text();
        Pause(1200);
    }
    void ClickAndWait(int x, int y, const std::string& built)
    {
        const size_t before = client->Text().size();
        ClickTab(x, y);
        ASSERT_NE(client->WaitForAfter(before, built, std::chrono::seconds(60)), std::string::npos) << client->Text();
        Pause(1200);
    }

    // Colours of the bands' zones and of the charts' series: far from grey.
    static bool Coloured(Rgb p) { return std::max({ p[0], p[1], p[2] }) - std::min({ p[0], p[1], p[2] }) > 40; }
    static bool Crosshair(Rgb p) { return p[0] > 230 && p[1] > 180 && p[1] < 220 && p[2] < 60; }
    static bool Light(Rgb p) { return p[0] > 170 && p[1] > 170 && p[2] > 170; }
};

TEST_F(ClientFinanceRoad, ValuationBandsStatementsCalculatorAndDailyReportAtThreeSizes)
{
    if (ClientClockInPreOpening())
        GTEST_SKIP() << "the client's own clock is in the pre-opening";
    SimulatorProcess sim({ "--clock", "2025-03-12 10:30", "--clock-rate", "0" });
    ASSERT_TRUE(sim.IsReady());
    ASSERT_NO_FATAL_FAILURE(LogInAtDesignSize(sim));
    ASSERT_TRUE(WaitFor("ViewPageframeUI: opened 2330", 60)) << client->Text();

    const struct {
        int w, h;
        std::string name;
    } sizes[] = { { 1920, 1024, "" }, { 1280, 720, "_1280" }, { 2560, 1440, "_2560" } };

    // The first edition: its fourteen tabs, the valuation bands the twelfth.
    ASSERT_NO_FATAL_FAILURE(SwitchProduct(0));
    // Opened once: the shown tab is laid out again at each size without asking again.
    ASSERT_NO_FATAL_FAILURE(OpenTab(11, 14, "AnalyseFluidUI: 2330 with "));
    for (const auto& size : sizes) {
        Resize(size.w, size.h);
        MovePointer(X(300), TopY(900));
        const auto bands = ShotWhen("client_fluid" + size.name, [&](const SavedPicture& p) {
            return CountTab(p, 8, 104, 1178, 372, Coloured) > 20000 && CountTab(p, 8, 452, 1178, 720, Coloured) > 20000;
        });
        EXPECT_GT(CountTab(bands, 8, 104, 1178, 372, Coloured), 20000) << "the PER bands";
        EXPECT_GT(CountTab(bands, 8, 452, 1178, 720, Coloured), 20000) << "the PBR bands";
        DoubleClickTab(900, 250);
        const auto cross = ShotWhen("client_fluid_crosshair" + size.name, [&](const SavedPicture& p) {
            return CountTab(p, 8, 104, 1178, 720, Crosshair) > 300 && CountTab(p, 572, 78, 1272, 104, Light) > 100;
        });
        EXPECT_GT(CountTab(cross, 8, 104, 1178, 720, Crosshair), 300) << "the crosshair on both charts";
        EXPECT_GT(CountTab(cross, 572, 78, 1272, 104, Light), 100) << "the band prices of the day";
        DoubleClickTab(900, 250);
    }

    // The KN edition: its seventeen tabs, the calculator the third, the statements the thirteenth
    // and the daily report the fourteenth.
    Resize(1920, 1024);
    ASSERT_NO_FATAL_FAILURE(SwitchProduct(6));
    for (const auto& size : sizes) {
        Resize(size.w, size.h);
        MovePointer(X(300), TopY(900));
        const std::string& s = size.name;
        // Pixel counts shrink and grow with the window's area.
        const auto least = [&](int atDesign) { return static_cast<int>(static_cast<long long>(atDesign) * width * width / (1920LL * 1920LL)); };
        ASSERT_NO_FATAL_FAILURE(OpenTab(12, 17, "AnalyseFinanceUI: 2330 with "));
        const auto chart = [&](const SavedPicture& p) { return CountTab(p, 96, 88, 1266, 332, Coloured); };
        const auto table = [&](const SavedPicture& p) { return CountTab(p, 0, 398, 1359, 740, Light); };
        const auto balance = ShotWhen("client_finance_balance_quarters" + s, [&](const SavedPicture& p) {
            return chart(p) > least(1000) && table(p) > least(3000);
        });
        EXPECT_GT(chart(balance), least(1000)) << "the balance sheet's lines";
        EXPECT_GT(table(balance), least(3000)) << "its table";
        // The year, then the income statement by trailing four quarters, then the ratios.
        ClickTab(296, 22);
        ClickTab(296, 62 + 36);
        ShotWhen("client_finance_balance_years" + s, [&](const SavedPicture& p) { return table(p) > least(1000); });
        ClickTab(108, 22);
        ClickTab(108, 62 + 36);
        ClickTab(296, 22);
        ClickTab(296, 62 + 36);
        const auto income = ShotWhen("client_finance_income_trailing" + s, [&](const SavedPicture& p) {
            return chart(p) > least(3000) && table(p) > least(1000);
        });
        EXPECT_GT(chart(income), least(3000)) << "the income statement's bars";
        ClickTab(108, 22);
        ClickTab(108, 62 + 3 * 36);
        const auto ratios = ShotWhen("client_finance_ratios" + s, [&](const SavedPicture& p) {
            return CountTab(p, 0, 48, 1359, 740, Light) > least(3000);
        });
        EXPECT_GT(CountTab(ratios, 0, 48, 1359, 740, Light), least(3000)) << "the ratio table";

        ASSERT_NO_FATAL_FAILURE(OpenTab(2, 17, "AnalyseCalculateUI: 2330 with "));
        const auto plan = ShotWhen("client_calculator" + s, [&](const SavedPicture& p) {
            return CountTab(p, 8, 104, 860, 396, Light) > least(1500) && CountTab(p, 876, 44, 1352, 740, Light) > least(3000);
        });
        EXPECT_GT(CountTab(plan, 8, 104, 860, 396, Light), least(1500)) << "the value panels";
        EXPECT_GT(CountTab(plan, 876, 44, 1352, 740, Light), least(3000)) << "the purchases";
        if (s.empty()) {
            // One year, then the plan again from the button.
            ClickTab(546, 28);
            ClickTab(546, 48 + 18);
            ASSERT_NO_FATAL_FAILURE(ClickAndWait(678, 28, "AnalyseCalculateUI: 2330 with 12 purchases"));
            Shot("client_calculator_one_year");
        }

        ASSERT_NO_FATAL_FAILURE(OpenTab(13, 17, "AnalyseDailyUI: "));
        const auto daily = ShotWhen("client_daily_report" + s, [&](const SavedPicture& p) {
            return CountTab(p, 0, 0, 396, 400, Light) > least(1000);
        });
        EXPECT_GT(CountTab(daily, 0, 0, 396, 400, Light), least(1000)) << "the research rows";
    }
    Finish();
}

} // namespace
