#include "screens/stock/AnalysisTabFactory.h"

#include "screens/stock/PendingTabUI.h"

#include <string_view>

namespace {

struct AnalysisTabEntry {
    std::string_view className;
    AnalysisTabMaker make;
};

// One line per analysis screen that is built, for example
//   { "AnalyseKlineUI", [](ViewPageframeUI& frame) -> CustomUI* { return new AnalyseKlineUI(frame); } },
// The placeholder entry keeps the table from being empty; it names no screen class.
const AnalysisTabEntry kAnalysisTabs[] = {
    { {}, nullptr },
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

CustomUI* MakeAnalysisTab(const std::string& className, ViewPageframeUI& frame)
{
    if (const AnalysisTabEntry* entry = FindEntry(className))
        return entry->make(frame);
    return new PendingTabUI(className);
}

bool IsAnalysisTabBuilt(const std::string& className)
{
    return FindEntry(className) != nullptr;
}
