// The combined-tactics and the warning scout pages of product 1 offer the head of the analysis tab
// strip only: the real-time chart and the signal K-lines, before and after a stock opens.
#include "tests/app/screens/ScreenCheckedFrame.h"
#include "tests/app/screens/stock/PageFrameFixture.h"

#include "screens/strategy/ConbinePageframeUI.h"
#include "screens/strategy/ConbineTAVPageframeUI.h"
#include "screens/strategy/ScoutPageframeUI.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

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

// The combined-tactics pages' analysis tabs keep their names apart, neither cut nor running into
// the next ("走勢訊號K"), at the smallest and the largest window: the two of product 1 and the
// fourteen of product 2.
TEST_F(TwoTabPages, TheTabsNamesStandApartAtTheSmallestAndLargestWindow)
{
    struct Case {
        const char* name;
        int product;
        std::function<ViewPageframeUI*()> open;
    };
    const Case cases[] = {
        { "ConbinePageframeUI", 1, [this] { return OpenFrame<ConbinePageframeUI>(); } },
        { "ConbineTAVPageframeUI", 2, [this] { return OpenFrame<ConbineTAVPageframeUI>(); } },
    };
    for (const auto& [width, height] : { std::pair { 1280, 720 }, std::pair { 2560, 1440 } }) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(width) + "x" + std::to_string(height));
            Host(width, height);
            hub().productType = c.product;
            ViewPageframeUI* page = c.open();
            ASSERT_NE(page, nullptr);
            Frames(2);
            const screencheck::Record record = screentest::CheckedFrame(*context, UserFolder() + "check.txt", [&] { Frames(1); });
            std::istringstream lines(screentest::FindingsOf(record, c.name));
            std::string tabs;
            int shown = 0;
            for (std::string line; std::getline(lines, line);) {
                if (line.find("PageButton") != std::string::npos)
                    tabs += line + "\n";
            }
            for (const screencheck::Drawing& drawing : record.drawings)
                shown += drawing.isText && drawing.owner.rfind("PageButton", 0) == 0 && record.ClassOf(drawing.screen) == c.name;
            EXPECT_GE(shown, 2);
            EXPECT_EQ(tabs, "");
            page->Close();
            frame = nullptr;
            Frames(1);
        }
    }
}

} // namespace
