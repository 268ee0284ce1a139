// The combined-tactics and the warning scout pages of product 1 offer the head of the analysis tab
// strip only: the real-time chart and the signal K-lines, before and after a stock opens.
#include "tests/app/screens/stock/PageFrameFixture.h"

#include "screens/strategy/ConbinePageframeUI.h"
#include "screens/strategy/ScoutPageframeUI.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class TwoTabPages : public PageFrameFixture { };

TEST_F(TwoTabPages, OnlyTheRealTimeChartAndTheSignalKLinesAreOffered)
{
    struct Case {
        const char* name;
        std::function<ViewPageframeUI*()> open;
        std::vector<std::string> tabs;
    };
    const Case cases[] = {
        { "combined tactics", [this] { return OpenFrame<ConbinePageframeUI>(); }, { "AnalyseBrixChartUI", "AnalyseBrixInductionUI" } },
        { "warning scout", [this] { return OpenFrame<ScoutPageframeUI>(); },
            { "AnalyseBrixRealtimeChartUI", "AnalyseBrixInductionUI" } },
    };
    hub().productType = 1;
    for (const Case& c : cases) {
        ViewPageframeUI* page = c.open();
        ASSERT_NE(page, nullptr) << c.name;
        Frames(2);
        EXPECT_EQ(ShownTabs(), c.tabs) << c.name << ": shown";
        page->OpenSymbol("2330", "");
        Frames(2);
        EXPECT_EQ(ShownTabs(), c.tabs) << c.name << ": with a stock open";
        page->Close();
        frame = nullptr;
        Frames(1);
    }
}

} // namespace
