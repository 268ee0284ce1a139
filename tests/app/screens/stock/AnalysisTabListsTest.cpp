// The analysis tabs of every edition for the three kinds of stock, in strip order, and the screens a
// page frame makes.
#include "screens/stock/AnalysisTabLists.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;
using Kind = AnalysisStockKind;

// The head is taken by value, so the names are appended to a copy of its own while the tail stays
// unchanged and can serve many rows. For mode 5 and a standard stock, one head name and the twelve
// of kTailA give a strip of thirteen, head first.
Names Join(Names head, const Names& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// The end of the strip for standard stocks and bonds in modes 0 to 5. Those rows spell out only
// the names in front of it, so a change here moves twelve expectations at once.
const Names kTailA = { "AnalysePriceUI", "AnalyseKlineUI", "AnalyseLegalUI", "AnalyseMarginUI", "AnalyseMainforceUI",
    "AnalyseDaytradeUI", "AnalyseChipsUI", "AnalyseShareholderUI", "AnalyseReportUI", "AnalyseFluidUI",
    "AnalyseCalendarUI", "AnalyseSupervisorUI" };
// The end of the strip in mode 6. It matches kTailA up to the shareholder tab; then three tabs
// stand in the place of AnalyseReportUI, and AnalyseKNFluidUI in that of AnalyseFluidUI.
const Names kTailB = { "AnalysePriceUI", "AnalyseKlineUI", "AnalyseLegalUI", "AnalyseMarginUI", "AnalyseMainforceUI",
    "AnalyseDaytradeUI", "AnalyseChipsUI", "AnalyseShareholderUI", "AnalyseKNReportUI", "AnalyseFinanceUI",
    "AnalyseDailyUI", "AnalyseKNFluidUI", "AnalyseCalendarUI", "AnalyseSupervisorUI" };
// A whole strip rather than a tail, shared by modes 1 to 5. Modes 0 and 6 differ from it and list
// their emerging tabs in full.
const Names kEmerging = { "AnalyseUnlistedChartUI", "AnalyseUnlistedKlineUI", "AnalyseReportUI", "AnalyseFluidUI",
    "AnalyseCalendarUI", "AnalyseSupervisorUI" };

struct TabCase {
    int mode;
    Kind kind;
    Names expected;
};

TEST(AnalysisTabLists, EveryEditionAndStockKindHasItsOrderedTabs)
{
    // AnalyseCBUI marks a bond's strip, but not uniformly: mode 3 expects the same tabs for bonds
    // and standard stocks, and mode 6 puts it second instead of last before the tail. Modes -1 and
    // 7 lie just outside the range and must give an empty list.
    const TabCase cases[] = {
        { 0, Kind::Emerging, { "AnalyseUnlistedChartUI", "AnalyseInductionUI", "AnalyseUnlistedKlineUI", "AnalyseReportUI",
                                 "AnalyseFluidUI", "AnalyseCalendarUI", "AnalyseSupervisorUI" } },
        { 0, Kind::Bond, Join({ "AnalyseRealtimeChartUI", "AnalyseInductionUI", "AnalyseCBUI" }, kTailA) },
        { 0, Kind::Standard, Join({ "AnalyseRealtimeChartUI", "AnalyseInductionUI" }, kTailA) },
        { 1, Kind::Emerging, kEmerging },
        { 1, Kind::Bond, Join({ "AnalyseBrixRealtimeChartUI", "AnalyseBrixInductionUI", "AnalyseBrixKamaUI", "AnalyseCBUI" }, kTailA) },
        { 1, Kind::Standard, Join({ "AnalyseBrixRealtimeChartUI", "AnalyseBrixInductionUI", "AnalyseBrixKamaUI" }, kTailA) },
        { 2, Kind::Emerging, kEmerging },
        { 2, Kind::Bond, Join({ "AnalyseTavRealtimeChartUI", "AnalyseTavInductionUI", "AnalyseTavWavebandUI", "AnalyseCBUI" }, kTailA) },
        { 2, Kind::Standard, Join({ "AnalyseTavRealtimeChartUI", "AnalyseTavInductionUI", "AnalyseTavWavebandUI" }, kTailA) },
        { 3, Kind::Emerging, kEmerging },
        { 3, Kind::Bond, Join({ "AnalyseRealtimeChartUI", "AnalyseCBInductionUI" }, kTailA) },
        { 3, Kind::Standard, Join({ "AnalyseRealtimeChartUI", "AnalyseCBInductionUI" }, kTailA) },
        { 4, Kind::Emerging, kEmerging },
        { 4, Kind::Bond, Join({ "AnalyseRealtimeChartUI", "AnalyseLMInductionUI", "AnalyseCBUI" }, kTailA) },
        { 4, Kind::Standard, Join({ "AnalyseRealtimeChartUI", "AnalyseLMInductionUI" }, kTailA) },
        { 5, Kind::Emerging, kEmerging },
        { 5, Kind::Bond, Join({ "AnalyseRealtimeChartUI", "AnalyseCBUI" }, kTailA) },
        { 5, Kind::Standard, Join({ "AnalyseRealtimeChartUI" }, kTailA) },
        { 6, Kind::Emerging, { "AnalyseUnlistedChartUI", "AnalyseUnlistedKlineUI", "AnalyseKNReportUI", "AnalyseKNFluidUI",
                                 "AnalyseCalendarUI", "AnalyseSupervisorUI" } },
        { 6, Kind::Bond, Join({ "AnalyseRealtimeChartUI", "AnalyseCBUI", "AnalyseKNInductionUI", "AnalyseCalculateUI" }, kTailB) },
        { 6, Kind::Standard, Join({ "AnalyseRealtimeChartUI", "AnalyseKNInductionUI", "AnalyseCalculateUI" }, kTailB) },
        { -1, Kind::Standard, {} },
        { 7, Kind::Bond, {} },
    };
    for (const TabCase& c : cases)
        EXPECT_EQ(AnalysisTabClasses(c.mode, c.kind), c.expected) << "mode " << c.mode << " kind " << static_cast<int>(c.kind);
}

TEST(AnalysisTabLists, EveryListedTabIsAScreenThePageFrameMakes)
{
    const Names& screens = AnalysisScreenClasses();
    // An exact count, so adding or removing a screen class means changing this number too.
    EXPECT_EQ(screens.size(), 47u);
    // The set drops repeats, so its size equals the list's only when no class is named twice; it
    // also serves the lookups below.
    const std::set<std::string> made(screens.begin(), screens.end());
    EXPECT_EQ(made.size(), screens.size()) << "a class made twice";
    // The check runs one way: a listed tab must be among the screens, while a screen that no strip
    // lists passes.
    for (int mode = 0; mode <= 6; ++mode) {
        for (Kind kind : { Kind::Standard, Kind::Bond, Kind::Emerging }) {
            for (const std::string& name : AnalysisTabClasses(mode, kind))
                EXPECT_TRUE(made.count(name)) << name;
        }
    }
}

} // namespace
