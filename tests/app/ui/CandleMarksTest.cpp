// The calendar tags over a K-line chart: each kept whole inside the chart, whichever candle it
// names, and clear of the tags placed before it.
#include "ui/CandleMarks.h"

#include "ui/PanelBox.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(CandleTags, EveryTagStandsWholeInsideTheChartAtEitherEdge)
{
    const PanelBox chart { 100, 50, 600, 300 };
    const struct {
        const char* what;
        float x; // the candle's centre
    } cases[] = {
        { "the first candle", 103 },
        { "a candle half a tag from the left", 110 },
        { "a middle candle", 400 },
        { "the last candle", 698 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<CandleMarkBox> obstacles;
        std::vector<CandleTag> tags { { { static_cast<int>(c.x) - 24, 120, 48, 20 }, c.x, true, 0, 0 },
            { { static_cast<int>(c.x) - 24, 120, 48, 20 }, c.x, true, 0, 1 } };
        PlaceTagsClearOf(chart, tags, obstacles);
        for (const CandleTag& tag : tags) {
            EXPECT_GE(tag.box.left, 100);
            EXPECT_LE(tag.box.left + tag.box.width, 700);
            EXPECT_GE(tag.box.top, 50);
            EXPECT_LE(tag.box.top + tag.box.height, 350);
        }
        EXPECT_FALSE(CandleMarkBoxesOverlap(tags[0].box, tags[1].box));
    }
}

} // namespace
