// The client program on a virtual display against the simulator in session, driven by real X
// input: logged in with the demo account under the KN edition, the watch-list page opens 2330. Its
// diagnosis tab shows the state list, the introduction and the signals, and the group list's
// signals; its report tab the revenue per share and the estimated year's EPS; its valuation-band
// tab the three charts with the estimate panel and, after a double click, the crosshair. Then 0050,
// a fund, shows its holdings in the diagnosis tab. Every view is also walked at 1280 by 720 and
// 2560 by 1440, and every step is kept with the test frames.
#include "tests/support/ClientRoad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

class ClientKestrinRoad : public clienttest::ClientRoad {
protected:
    void SetUp() override
    {
        // Room for the window at 2560x1440.
        displaySize = "2600x1500x24";
        ClientRoad::SetUp();
    }
    static bool Coloured(Rgb p) { return std::max({ p[0], p[1], p[2] }) - std::min({ p[0], p[1], p[2] }) > 40; }
    static bool Crosshair(Rgb p) { return p[0] > 230 && p[1] > 180 && p[1] < 220 && p[2] < 60; }
    static bool Light(Rgb p) { return p[0] > 170 && p[1] > 170 && p[2] > 170; }
    static constexpr int kTabs = 17;
    // Pixels of the tab's rectangle that differ between two pictures of one size.
    int Differing(const SavedPicture& a, const SavedPicture& b, int left, int top, int right, int bottom) const
    {
        if (a.info.width != b.info.width || a.info.height != b.info.height)
            return 0;
        int count = 0;
        for (int y = TopY(kAnalysisTabTop + top); y < TopY(kAnalysisTabTop + bottom) && y < a.info.height; ++y) {
            for (int x = X(kAnalysisTabLeft + left); x < X(kAnalysisTabLeft + right) && x < a.info.width; ++x)
                count += a.At(x, y) != b.At(x, y) ? 1 : 0;
        }
        return count;
    }
};

TEST_F(ClientKestrinRoad, DiagnosisReportBandsAndAFundsHoldingsAtThreeSizes)
{
    SimulatorProcess sim({ "--clock", "2025-03-12 10:30", "--clock-rate", "0" });
    ASSERT_TRUE(sim.IsReady());
    ASSERT_NO_FATAL_FAILURE(LogInAtDesignSize(sim));
    ASSERT_TRUE(Await("ViewPageframeUI: opened 2330")) << client->Text();
    checkEveryShot = true;
    ASSERT_NO_FATAL_FAILURE(SwitchProduct(6));

    // The diagnosis: the state list's texts on the left, the introduction's in the middle and the
    // signals on the right.
    ASSERT_NO_FATAL_FAILURE(OpenTab(StripX(1, kTabs), "AnalyseKNInductionUI: 2330 with "));
    MovePointer(X(300), TopY(1000));
    const auto diagnosis = [&](const SavedPicture& p) {
        return std::min({ CountTab(p, 0, 48, 444, 740, Light), CountTab(p, 460, 48, 980, 740, Light),
            CountTab(p, 1000, 90, 1350, 740, Light) });
    };
    EXPECT_GT(diagnosis(ShotWhen("client_kn_diagnosis", [&](const SavedPicture& p) { return diagnosis(p) > 800; })), 800)
        << "the state list, the introduction and the signals";
    WalkSizes("client_kn_diagnosis", diagnosis, 300);
    // The introduction follows a drag upwards and keeps its place once the throw has run out.
    const SavedPicture top = Shot("client_kn_diagnosis_top");
    DragTab(720, 620, 720, 160);
    MovePointer(X(300), TopY(1000));
    const auto moved = [&](const SavedPicture& p) { return Differing(top, p, 460, 48, 980, 740); };
    EXPECT_GT(moved(ShotWhenSettled("client_kn_diagnosis_scrolled", moved, 20000)), 20000) << "the introduction scrolled";
    // The strategy groups' signals under the group button.
    ClickTab(1260, 66);
    const auto groups = [&](const SavedPicture& p) { return CountTab(p, 1000, 90, 1350, 740, Light); };
    ShotWhen("client_kn_diagnosis_groups", [&](const SavedPicture& p) { return groups(p) > 800; });

    // The report: the Income list's six columns and the Eps chart's heading.
    ASSERT_NO_FATAL_FAILURE(OpenTab(StripX(11, kTabs), "AnalyseKNReportUI: 2330 with "));
    const auto report = [&](const SavedPicture& p) { return CountTab(p, 0, 48, 1359, 740, Light); };
    EXPECT_GT(report(ShotWhen("client_kn_report", [&](const SavedPicture& p) { return report(p) > 3000; })), 3000)
        << "the report's charts and lists";
    WalkSizes("client_kn_report", report, 1000);

    // The valuation bands: three charts in the list and the estimate panel beside them.
    ASSERT_NO_FATAL_FAILURE(OpenTab(StripX(14, kTabs), "AnalyseKNFluidUI: 2330 with "));
    MovePointer(X(300), TopY(1000));
    const auto bands = [&](const SavedPicture& p) {
        return std::min(CountTab(p, 8, 110, 818, 322, Coloured), CountTab(p, 972, 318, 1348, 740, Light));
    };
    EXPECT_GT(bands(ShotWhen("client_kn_fluid", [&](const SavedPicture& p) { return bands(p) > 2000; })), 2000)
        << "the PE bands and the estimates";
    WalkSizes("client_kn_fluid", bands, 800);
    DoubleClickTab(600, 200);
    const auto cross = [&](const SavedPicture& p) { return CountTab(p, 8, 110, 818, 346, Crosshair); };
    EXPECT_GT(cross(ShotWhen("client_kn_fluid_crosshair", [&](const SavedPicture& p) { return cross(p) > 150; })), 150)
        << "the crosshair and its day";
    DoubleClickTab(600, 200);

    // The fund: the second group's 0050, its holdings in the diagnosis tab.
    ASSERT_NO_FATAL_FAILURE(OpenTab(StripX(1, kTabs), "AnalyseKNInductionUI: 2330 with "));
    ClickPage(260, kPageFrameTop + 24);
    const size_t beforeGroup = client->Text().size();
    ClickPage(260, kPageFrameTop + 48 + 44 + 22);
    const size_t grouped = client->WaitForAfter(beforeGroup, " with 2382,0050\n", kAnswerWait);
    ASSERT_NE(grouped, std::string::npos) << client->Text();
    ASSERT_NE(client->WaitForAfter(grouped, "ViewStockUI: rows step by key\n", kAnswerWait), std::string::npos)
        << client->Text();
    Keys({ "Down" });
    ASSERT_TRUE(WaitFor("AnalyseKNInductionUI: 0050 with ")) << client->Text();
    const auto fund = [&](const SavedPicture& p) {
        return std::min(CountTab(p, 16, 118, 276, 378, Coloured), CountTab(p, 290, 56, 984, 740, Light));
    };
    EXPECT_GT(fund(ShotWhen("client_kn_fund", [&](const SavedPicture& p) { return fund(p) > 3000; })), 3000)
        << "the industry pie and the holding lists";
    WalkSizes("client_kn_fund", fund, 1000);

    // The industry page's compact diagnosis tab, of the first stock the page lists.
    ClickPage(317, 72);
    ASSERT_TRUE(Await("industry: page shown in view 0")) << client->Text();
    ASSERT_TRUE(Await(" stocks listed")) << client->Text();
    ClickAndWait([&] { ClickPage(1920 - 72 - 36, kPageFrameTop + 96 + 22); }, "AnalyseKNInductionMiniUI: ");
    MovePointer(X(300), TopY(1000));
    // The column's tab: the introduction or the state list on the left, the signals on the right.
    constexpr int kMiniLeft = 1920 - 631;
    constexpr int kMiniTop = kAnalysisTabTop;
    const auto column = [&](const SavedPicture& p, int left, int top, int right) {
        return Count(p, X(kMiniLeft + left), TopY(kMiniTop + top), X(kMiniLeft + right), TopY(kMiniTop + 740), Light);
    };
    const auto mini = [&](const SavedPicture& p) { return std::min(column(p, 0, 48, 392), column(p, 400, 92, 623)); };
    const SavedPicture introduction = ShotWhen("client_kn_mini", [&](const SavedPicture& p) { return mini(p) > 800; });
    EXPECT_GT(mini(introduction), 800) << "the introduction and the signals";
    WalkSizes("client_kn_mini", mini, 300);
    // The second switch button shows the state list in the introduction's place.
    ClickPage(kMiniLeft + 179, kMiniTop + 22);
    MovePointer(X(300), TopY(1000));
    const int fromTab = kMiniLeft - kAnalysisTabLeft;
    const auto states = [&](const SavedPicture& p) { return Differing(introduction, p, fromTab, 48, fromTab + 392, 740); };
    EXPECT_GT(states(ShotWhenSettled("client_kn_mini_states", states, 5000)), 5000) << "the state list";
    WalkSizes("client_kn_mini_states", mini, 300);
    Finish();
}

} // namespace
