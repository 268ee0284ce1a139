// The margin tab: the held lists used in one frame, its rows, detail list and band scales, the
// requests it sends for what the hub lacks, and the daily reset.
#include "tests/app/screens/chips/ChipsTabFixture.h"

#include "data/DataHubEvents.h"
#include "Plinth/ui/VC_Listbox.h"
#include "screens/chips/AnalyseMarginUI.h"
#include "shell/ShellEvents.h"

namespace {

class AnalyseMarginUITest : public ChipsTabFixture {
protected:
    ChipsTabProbe<AnalyseMarginUI>* tab { nullptr };
};

TEST_F(AnalyseMarginUITest, HeldListsAreUsedAsTheyStandAndJoinedByDate)
{
    tab = OpenTab<AnalyseMarginUI>();
    FillDays(31);
    HoldInstitutional(20);
    Frames(2);
    EXPECT_TRUE(Sent().empty());
    ASSERT_EQ(tab->rows.Count(), 31);
    // The institutional rows are the newest 20 days.
    EXPECT_EQ(tab->rows.rows[10].bands, (std::array<int32_t, 3> {}));
    EXPECT_EQ(tab->rows.rows[30].bands, (std::array<int32_t, 3> { 819, 5190, 300 }));
    EXPECT_EQ(tab->rows.rows[30].listValues[1], 250) << "the day-trade lots of the candle";
    ASSERT_EQ(tab->DetailList()->GetItems().size(), 100u) << "the 20 days with their margin figures";
    EXPECT_EQ(tab->DetailList()->GetItems()[2], "250");
    // The bands scale between their smallest and largest positive values in view.
    EXPECT_EQ(tab->chart.bandMin[0], 800);
    EXPECT_EQ(tab->chart.bandMax[0], 820);
    EXPECT_EQ(tab->chart.bandMin[2], 300);
    EXPECT_EQ(tab->chart.bandMax[2], 300);
}

TEST_F(AnalyseMarginUITest, WhatTheHubLacksIsAskedForStepByStep)
{
    tab = OpenTab<AnalyseMarginUI>();
    Frames(2);
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("BU1-10001a/2330/999"), std::string::npos);
    FillDays(40);
    tab->Event(EventKLineReady, 0, 1);
    Frames(1);
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("BU1-10002a/2330/999"), std::string::npos);
    HoldInstitutional(40);
    tab->Event(EventCorporateDataReady, 0);
    EXPECT_EQ(tab->rows.Count(), 40);
}

TEST_F(AnalyseMarginUITest, TheDailyResetStartsAgainAFrameLater)
{
    tab = OpenTab<AnalyseMarginUI>();
    FillDays(40);
    HoldInstitutional(40);
    Frames(2);
    ASSERT_EQ(tab->rows.Count(), 40);
    hub().dayKLineList.Clear();
    hub().corporateLists[0].Clear();
    tab->Event(EventDailyReset);
    Frames(1);
    EXPECT_TRUE(Sent().empty());
    Frames(2);
    EXPECT_TRUE(Holds(Sent(), "BU1-10001a/2330/999"));
}

} // namespace
