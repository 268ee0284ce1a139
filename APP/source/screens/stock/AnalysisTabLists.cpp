/*
 * Builds the tab strips as lists of class names. A stock that is not on the emerging board gets a
 * head chosen by product mode and bond flag, joined to one of two shared tails; an emerging-board
 * stock gets a short list written out whole. TabScreenClass works on single names instead, for
 * strips that were not built for the emerging board. The names are plain strings the compiler
 * cannot check, so a class must be spelled alike in each list that has it.
 */
#include "screens/stock/AnalysisTabLists.h"

#include <algorithm>

namespace {

using Names = std::vector<std::string>;

// The tails every edition's list ends with: the per-stock pages, with the KN edition's own reports.
const Names kTailA = { "AnalysePriceUI", "AnalyseKlineUI", "AnalyseLegalUI", "AnalyseMarginUI", "AnalyseMainforceUI",
    "AnalyseDaytradeUI", "AnalyseChipsUI", "AnalyseShareholderUI", "AnalyseReportUI", "AnalyseFluidUI",
    "AnalyseCalendarUI", "AnalyseSupervisorUI" };
// Differs from kTailA after the shareholder tab: the KN report and KN fluid pages replace the
// plain ones, with the finance and daily pages between them, which makes 14 names against 12.
const Names kTailB = { "AnalysePriceUI", "AnalyseKlineUI", "AnalyseLegalUI", "AnalyseMarginUI", "AnalyseMainforceUI",
    "AnalyseDaytradeUI", "AnalyseChipsUI", "AnalyseShareholderUI", "AnalyseKNReportUI", "AnalyseFinanceUI",
    "AnalyseDailyUI", "AnalyseKNFluidUI", "AnalyseCalendarUI", "AnalyseSupervisorUI" };

// Takes the head by value, so it grows its own copy and the shared tail stays as it is. A head of
// 3 names with kTailA gives 15 tabs, head first.
Names WithTail(Names head, const Names& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

} // namespace

std::vector<std::string> AnalysisTabClasses(int productMode, AnalysisStockKind kind)
{
    const bool bond = kind == AnalysisStockKind::Bond;
    // Handled before the common switch because these lists take no tail: the price, legal, margin
    // and similar tail pages are absent from them.
    if (kind == AnalysisStockKind::Emerging) {
        switch (productMode) {
        case 0:
            return { "AnalyseUnlistedChartUI", "AnalyseInductionUI", "AnalyseUnlistedKlineUI", "AnalyseReportUI",
                "AnalyseFluidUI", "AnalyseCalendarUI", "AnalyseSupervisorUI" };
        // Modes 1 to 5 share mode 0's list without its induction tab.
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
            return { "AnalyseUnlistedChartUI", "AnalyseUnlistedKlineUI", "AnalyseReportUI", "AnalyseFluidUI",
                "AnalyseCalendarUI", "AnalyseSupervisorUI" };
        case 6:
            return { "AnalyseUnlistedChartUI", "AnalyseUnlistedKlineUI", "AnalyseKNReportUI", "AnalyseKNFluidUI",
                "AnalyseCalendarUI", "AnalyseSupervisorUI" };
        default:
            return {};
        }
    }
    // Only standard and bond stocks get here. A bond adds AnalyseCBUI to the head in each mode but
    // 3, so mode 0 gives 2 + 12 = 14 tabs for a standard stock and 15 for a bond.
    switch (productMode) {
    case 0:
        return WithTail(bond ? Names { "AnalyseRealtimeChartUI", "AnalyseInductionUI", "AnalyseCBUI" }
                             : Names { "AnalyseRealtimeChartUI", "AnalyseInductionUI" },
            kTailA);
    case 1:
        return WithTail(bond ? Names { "AnalyseBrixRealtimeChartUI", "AnalyseBrixInductionUI", "AnalyseBrixKamaUI", "AnalyseCBUI" }
                             : Names { "AnalyseBrixRealtimeChartUI", "AnalyseBrixInductionUI", "AnalyseBrixKamaUI" },
            kTailA);
    case 2:
        return WithTail(bond ? Names { "AnalyseTavRealtimeChartUI", "AnalyseTavInductionUI", "AnalyseTavWavebandUI", "AnalyseCBUI" }
                             : Names { "AnalyseTavRealtimeChartUI", "AnalyseTavInductionUI", "AnalyseTavWavebandUI" },
            kTailA);
    case 3:
        // The convertible-bond edition shows its bonds in its own pages, not as a tab.
        return WithTail({ "AnalyseRealtimeChartUI", "AnalyseCBInductionUI" }, kTailA);
    case 4:
        return WithTail(bond ? Names { "AnalyseRealtimeChartUI", "AnalyseLMInductionUI", "AnalyseCBUI" }
                             : Names { "AnalyseRealtimeChartUI", "AnalyseLMInductionUI" },
            kTailA);
    case 5:
        return WithTail(bond ? Names { "AnalyseRealtimeChartUI", "AnalyseCBUI" } : Names { "AnalyseRealtimeChartUI" }, kTailA);
    // AnalyseCBUI comes second here, before the induction tab, while the other modes that have it
    // put it last in the head. A bond gets 4 + 14 = 18 tabs.
    case 6:
        return WithTail(bond ? Names { "AnalyseRealtimeChartUI", "AnalyseCBUI", "AnalyseKNInductionUI", "AnalyseCalculateUI" }
                             : Names { "AnalyseRealtimeChartUI", "AnalyseKNInductionUI", "AnalyseCalculateUI" },
            kTailB);
    default:
        return {};
    }
}

const std::vector<std::string>& AnalysisScreenClasses()
{
    // Static, so the returned reference stays valid after the call and the list is built once.
    static const Names kClasses = { "AnalyseRealtimeChartUI", "AnalysePriceUI", "AnalyseKlineUI", "AnalyseLegalUI",
        "AnalyseMarginUI", "AnalyseMainforceUI", "AnalyseDaytradeUI", "AnalyseChipsUI", "AnalyseShareholderUI",
        "AnalyseReportUI", "AnalyseFluidUI", "AnalyseCalendarUI", "AnalyseSupervisorUI", "AnalyseInductionUI",
        "AnalyseKUI", "AnalyseChartUI", "AnalyseFullKUI", "AnalyseBrixRealtimeChartUI", "AnalyseBrixInductionUI",
        "AnalyseBrixKamaUI", "AnalyseBrixChartUI", "AnalyseBrixScoutUI", "AnalyseTavRealtimeChartUI",
        "AnalyseTavChartUI", "AnalyseTavInductionUI", "AnalyseTavWavebandUI", "AnalyseCBInductionUI", "AnalyseBrokerUI",
        "AnalyseLMInductionUI", "AnalyseCBUI", "AnalyseKNInductionUI", "AnalyseKNFluidUI", "AnalyseFinanceUI",
        "AnalyseKNReportUI", "AnalyseDailyUI", "AnalyseCalculateUI", "AnalyseBrixInductionMiniUI",
        "AnalyseTavInductionMiniUI", "AnalyseInductionMiniUI", "AnalyseLMInductionMiniUI", "AnalyseCBInductionMiniUI",
        "AnalyseCBMiniUI", "AnalyseKNInductionMiniUI", "AnalyseUnlistedChartUI", "AnalyseUnlistedKlineUI",
        "AnalyseRealtimeChartMiniUI", "AnalyseUnlistedChartMiniUI" };
    return kClasses;
}

std::string TabScreenClass(const std::string& className, AnalysisStockKind kind)
{
    if (kind != AnalysisStockKind::Emerging)
        return className;
    // The intraday tabs of the stock page, and the compact ones of narrow columns.
    static const Names kIntradayCharts = { "AnalyseRealtimeChartUI", "AnalyseBrixRealtimeChartUI", "AnalyseBrixScoutUI",
        "AnalyseTavRealtimeChartUI" };
    // These map to the compact emerging chart. Membership decides, not the name's ending:
    // AnalyseChartUI has no Mini in its name and still belongs here.
    static const Names kCompactIntradayCharts = { "AnalyseChartUI", "AnalyseRealtimeChartMiniUI", "AnalyseBrixChartUI",
        "AnalyseTavChartUI" };
    // Whole names are compared, so AnalyseBrixScoutUI becomes AnalyseUnlistedChartUI, while
    // AnalyseUnlistedChartUI itself is in neither list and passes through. Mapping a name twice
    // therefore gives the same result as mapping it once.
    if (std::find(kIntradayCharts.begin(), kIntradayCharts.end(), className) != kIntradayCharts.end())
        return "AnalyseUnlistedChartUI";
    if (std::find(kCompactIntradayCharts.begin(), kCompactIntradayCharts.end(), className) != kCompactIntradayCharts.end())
        return "AnalyseUnlistedChartMiniUI";
    return className == "AnalyseKlineUI" ? "AnalyseUnlistedKlineUI" : className;
}
