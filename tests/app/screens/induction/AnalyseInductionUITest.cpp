// The stock induction tab: its request chain against the data hub, the bars, turning points,
// resistance and support built from the hub's lists, the live bar, the switches kept in the
// profile, the view's zoom and hover, and the chart drawn in a window.
#include "tests/app/screens/induction/InductionFixture.h"

#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Listbox.h"
#include "shell/ShellEvents.h"

namespace {

class InductionScreen : public InductionFixture { };

TEST_F(InductionScreen, DrawsTheChartWithTurningPointsLevelsAndTwoSubPanels)
{
    profile->JujiaSwitchs = "11111111";
    FillCandles(120);
    auto& candles = hub().dayKLineList;
    for (int i = 0; i < candles.Count(); ++i)
        AddCorporate(candles.records[static_cast<std::size_t>(i)]->date, (i % 7 - 3) * 150, (i % 5 - 2) * 40);
    Open();
    FillHighLows({ { 'L', candles.records[112]->date }, { 'H', candles.records[98]->date }, { 'L', candles.records[84]->date },
        { 'H', candles.records[70]->date } });
    state->lastPrice = candles.records[119]->close;
    AnswerChain();
    AddSignal("202503111031", "L01", 101.5f, 1.5f, 1.5f);
    AddSignal("202503110905", "S01", 99.0f, -0.5f, -1.25f);
    AddSignal("202503101320", "L02", 100.0f, 0.0f, 0.0f);
    Post(EventOstrelHistoryReady, 0, 0);
    Frames(3);

    ASSERT_EQ(screen->GetBars().size(), 120u);
    EXPECT_EQ(screen->GetTurnPoints().size(), 4u);
    EXPECT_GT(screen->GetResistancePrice(), 0.0f);
    EXPECT_GT(screen->GetSupportPrice(), 0.0f);
    EXPECT_EQ(screen->GetTriggerRows().size(), 3u);
    Save("induction_tab.png");
}

} // namespace
