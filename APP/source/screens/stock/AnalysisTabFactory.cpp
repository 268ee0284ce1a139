#include "screens/stock/AnalysisTabFactory.h"

#include "screens/charts/AnalyseRealtimeChartUI.h"
#include "screens/charts/AnalyseTavRealtimeChartUI.h"
#include "screens/charts/AnalyseUnlistedChartUI.h"
#include "screens/induction/AnalyseInductionMiniUI.h"
#include "screens/induction/AnalyseInductionUI.h"
#include "screens/induction/AnalyseLMInductionMiniUI.h"
#include "screens/induction/AnalyseLMInductionUI.h"
#include "screens/induction/PageframeInductionHost.h"
#include "screens/klinetab/AnalyseFullKUI.h"
#include "screens/klinetab/AnalyseKlineUI.h"
#include "screens/klinetab/AnalyseTavWavebandUI.h"
#include "screens/klinetab/AnalyseUnlistedKlineUI.h"
#include "screens/stock/PendingTabUI.h"

#include <string_view>

namespace {

struct AnalysisTabEntry {
    std::string_view className;
    AnalysisTabMaker make;
};

// One line per analysis screen that is built, for example
//   { "AnalyseKlineUI", [](StockPageHost& frame) -> CustomUI* { return new AnalyseKlineUI(frame); } },
const AnalysisTabEntry kAnalysisTabs[] = {
    { "AnalyseRealtimeChartUI", [](StockPageHost& frame) -> CustomUI* { return new AnalyseRealtimeChartUI(frame); } },
    { "AnalyseUnlistedChartUI", [](StockPageHost& frame) -> CustomUI* { return new AnalyseUnlistedChartUI(frame); } },
    { "AnalyseTavRealtimeChartUI", [](StockPageHost& frame) -> CustomUI* { return new AnalyseTavRealtimeChartUI(frame); } },
    { "AnalyseKUI", [](StockPageHost& frame) -> CustomUI* { return new AnalyseKUI(frame); } },
    { "AnalyseFullKUI", [](StockPageHost& frame) -> CustomUI* { return new AnalyseFullKUI(frame); } },
    { "AnalyseKlineUI", [](StockPageHost& frame) -> CustomUI* { return new AnalyseKlineUI(frame); } },
    { "AnalyseUnlistedKlineUI", [](StockPageHost& frame) -> CustomUI* { return new AnalyseUnlistedKlineUI(frame); } },
    { "AnalyseTavWavebandUI", [](StockPageHost& frame) -> CustomUI* { return new AnalyseTavWavebandUI(frame); } },
    { "AnalyseInductionUI",
        [](StockPageHost& frame) -> CustomUI* {
            return new AnalyseInductionUI(std::make_unique<PageframeInductionHost>(frame));
        } },
    { "AnalyseInductionMiniUI",
        [](StockPageHost& frame) -> CustomUI* {
            return new AnalyseInductionMiniUI(std::make_unique<PageframeInductionHost>(frame));
        } },
    { "AnalyseLMInductionUI",
        [](StockPageHost& frame) -> CustomUI* {
            return new AnalyseLMInductionUI(std::make_unique<PageframeInductionHost>(frame));
        } },
    { "AnalyseLMInductionMiniUI",
        [](StockPageHost& frame) -> CustomUI* {
            return new AnalyseLMInductionMiniUI(std::make_unique<PageframeInductionHost>(frame));
        } },
};

const AnalysisTabEntry* FindEntry(const std::string& className)
{
    for (const AnalysisTabEntry& entry : kAnalysisTabs) {
        if (entry.make && entry.className == className)
            return &entry;
    }
    return nullptr;
}

} // namespace

CustomUI* MakeAnalysisTab(const std::string& className, StockPageHost& frame)
{
    if (const AnalysisTabEntry* entry = FindEntry(className))
        return entry->make(frame);
    return new PendingTabUI(className);
}

bool IsAnalysisTabBuilt(const std::string& className)
{
    return FindEntry(className) != nullptr;
}
