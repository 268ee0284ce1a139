// The client program on a virtual display against the simulator in session, driven by real X
// input: logged in with the demo account, the watch-list page opens 2330. Under the first edition
// its valuation-band tab draws the PER and PBR bands and, after a double click, the crosshair with
// the day's panes; under the KN edition the financial statements tab shows each period type, the
// calculator its plan and the daily report tab the research naming 2330 with its first article.
// Every tab is also walked at 1280 by 720 and 2560 by 1440, and every step is kept with the test
// frames.
#include "tests/support/ClientRoad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

class ClientFinanceRoad : public clienttest::ClientRoad {
protected:
    void SetUp() override
    {
        // Room for the window at 2560x1440.
        displaySize = "2600x1500x24";
        ClientRoad::SetUp();
    }

    // Colours of the bands' zones and of the charts' series: far from grey.
    static bool Coloured(Rgb p) { return std::max({ p[0], p[1], p[2] }) - std::min({ p[0], p[1], p[2] }) > 40; }
    static bool Crosshair(Rgb p) { return p[0] > 230 && p[1] > 180 && p[1] < 220 && p[2] < 60; }
    static bool Light(Rgb p) { return p[0] > 170 && p[1] > 170 && p[2] > 170; }
};

TEST_F(ClientFinanceRoad, ValuationBandsStatementsCalculatorAndDailyReportAtThreeSizes)
{
    SimulatorProcess sim({ "--clock", "2025-03-12 10:30", "--clock-rate", "0" });
    ASSERT_TRUE(sim.IsReady());
    ASSERT_NO_FATAL_FAILURE(LogInAtDesignSize(sim));
    ASSERT_TRUE(Await("ViewPageframeUI: opened 2330")) << client->Text();
    // Every picture passes the screen check: nothing outside its box, no cut or overlapping texts.
    checkEveryShot = true;

    // The first edition: its fourteen tabs, the valuation bands the twelfth.
    ASSERT_NO_FATAL_FAILURE(SwitchProduct(0));
    ASSERT_NO_FATAL_FAILURE(OpenTab(StripX(11, 14), "AnalyseFluidUI: 2330 with "));
    MovePointer(X(300), TopY(900));
    // Both charts' zones: the smaller of the two counts.
    const auto bands = [&](const SavedPicture& p) {
        return std::min(CountTab(p, 8, 104, 1178, 372, Coloured), CountTab(p, 8, 452, 1178, 720, Coloured));
    };
    EXPECT_GT(bands(ShotWhen("client_fluid", [&](const SavedPicture& p) { return bands(p) > 20000; })), 20000)
        << "the PER and PBR bands";
    WalkSizes("client_fluid", bands, 20000);
    // The crosshair on both charts, with the band prices of its day over them.
    DoubleClickTab(900, 250);
    const auto cross = [&](const SavedPicture& p) {
        return CountTab(p, 232, 50, 1350, 78, Light) > 100 ? CountTab(p, 8, 104, 1178, 720, Crosshair) : 0;
    };
    EXPECT_GT(cross(ShotWhen("client_fluid_crosshair", [&](const SavedPicture& p) { return cross(p) > 300; })), 300)
        << "the crosshair on both charts and the band prices of the day";
    // The crosshair stays on its day at every size.
    WalkSizes("client_fluid_crosshair", cross, 200);
    DoubleClickTab(900, 250);

    // The KN edition: its seventeen tabs, the calculator the third, the statements the thirteenth
    // and the daily report the fourteenth.
    ASSERT_NO_FATAL_FAILURE(SwitchProduct(6));
    ASSERT_NO_FATAL_FAILURE(OpenTab(StripX(12, 17), "AnalyseFinanceUI: 2330 with "));
    MovePointer(X(300), TopY(900));
    const auto chart = [&](const SavedPicture& p) { return CountTab(p, 96, 88, 1266, 332, Coloured); };
    const auto table = [&](const SavedPicture& p) { return CountTab(p, 0, 398, 1359, 740, Light); };
    // The chart's series and the table's figures, each against its least.
    const auto statement = [&](int chartLeast, int tableLeast) {
        return [=](const SavedPicture& p) { return chart(p) > chartLeast && table(p) > tableLeast ? 1 : 0; };
    };
    EXPECT_TRUE(statement(1000, 3000)(ShotWhen("client_finance_balance_quarters", statement(1000, 3000))))
        << "the balance sheet's lines and its table";
    WalkSizes("client_finance_balance_quarters", statement(400, 1000), 0);
    // The year, then the income statement by trailing four quarters, then the ratios.
    ClickTab(296, 22);
    ClickTab(296, 62 + 36);
    ShotWhen("client_finance_balance_years", [&](const SavedPicture& p) { return table(p) > 1000; });
    ClickTab(108, 22);
    ClickTab(108, 62 + 36);
    ClickTab(296, 22);
    ClickTab(296, 62 + 36);
    EXPECT_TRUE(statement(3000, 1000)(ShotWhen("client_finance_income_trailing", statement(3000, 1000))))
        << "the income statement's bars and its table";
    WalkSizes("client_finance_income_trailing", statement(1000, 400), 0);
    ClickTab(108, 22);
    ClickTab(108, 62 + 3 * 36);
    const auto ratios = [&](const SavedPicture& p) { return CountTab(p, 0, 48, 1359, 740, Light); };
    EXPECT_GT(ratios(ShotWhen("client_finance_ratios", [&](const SavedPicture& p) { return ratios(p) > 3000; })), 3000)
        << "the ratio table";
    WalkSizes("client_finance_ratios", ratios, 1000);

    // The calculator: its value panels (white figures) and the purchases. The figures are few and
    // thin, so the least allows for a small window's lighter strokes.
    ASSERT_NO_FATAL_FAILURE(OpenTab(StripX(2, 17), "AnalyseCalculateUI: 2330 with 36 purchases"));
    const auto panels = [&](const SavedPicture& p) { return CountTab(p, 8, 104, 860, 396, Light); };
    const auto purchases = [&](const SavedPicture& p) { return CountTab(p, 876, 44, 1352, 740, Light); };
    const auto plan = [&](const SavedPicture& p) { return std::min(panels(p), purchases(p)); };
    EXPECT_GT(plan(ShotWhen("client_calculator", [&](const SavedPicture& p) { return plan(p) > 1000; })), 1000)
        << "the value panels and the purchases";
    WalkSizes("client_calculator", plan, 300);
    // One year, then the plan again from the button.
    ClickTab(578, 28);
    ClickTab(578, 48 + 18);
    ASSERT_NO_FATAL_FAILURE(ClickTabAndWait(678, 28, "AnalyseCalculateUI: 2330 with 12 purchases"));
    Shot("client_calculator_one_year");

    ASSERT_NO_FATAL_FAILURE(OpenTab(StripX(13, 17), "AnalyseDailyUI: "));
    const auto research = [&](const SavedPicture& p) { return CountTab(p, 0, 0, 396, 400, Light); };
    // The opened article draws on the page's dark ground (a web view still blank is white).
    const auto article = [&](const SavedPicture& p) {
        return CountTab(p, 420, 60, 1300, 400, [](Rgb c) { return c[0] < 60 && c[1] < 60 && c[2] < 60; });
    };
    const auto both = [&](const SavedPicture& p) { return std::min(research(p), article(p) / 10); };
    EXPECT_GT(both(ShotWhen("client_daily_report", [&](const SavedPicture& p) { return both(p) > 1000; })), 1000)
        << "the research rows and the opened article";
    // The opened article's web view follows the tab at every size before the picture is taken.
    followWebView = true;
    WalkSizes("client_daily_report", both, 400);
    followWebView = false;
    Finish();
}

} // namespace
