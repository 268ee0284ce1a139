// The AI page's pieces without a screen: the bull/bear split of the short side, the robot topics'
// stock lists, the offered sources of each side and the source panel's cells.
#include "tests/app/data/ShippedTablesFixture.h"

#include "screens/ai/AISignalSources.h"
#include "screens/ai/AISourceCells.h"

#include <gtest/gtest.h>

namespace {

using Symbols = std::deque<std::string>;

// The cases below fill these fields by position, so their order matters: first the two lists
// passed to SplitCowBear, then the three lists expected back. The name becomes the end of the
// test's name, so it must be unique and hold nothing but letters, digits and underscores.
struct SplitCase {
    const char* name;
    Symbols a206;
    Symbols b202;
    Symbols only206;
    Symbols only202;
    Symbols both;
};

class CowBearSplit : public testing::TestWithParam<SplitCase> { };

// Shared numbers follow the first list's copies. In the duplicates case A stands twice in a206 and
// once in b202, and both is expected to hold it twice, while the two C's of b202 stay together in
// only202.
TEST_P(CowBearSplit, KeepsEachListsOrderAndItsDuplicates)
{
    const SplitCase& c = GetParam();
    const aisources::CowBearSplit split = aisources::SplitCowBear(c.a206, c.b202);
    EXPECT_EQ(split.only206, c.only206);
    EXPECT_EQ(split.only202, c.only202);
    EXPECT_EQ(split.both, c.both);
}

INSTANTIATE_TEST_SUITE_P(Lists, CowBearSplit,
    testing::Values(SplitCase { "overlap", { "A", "B", "C" }, { "B", "D" }, { "A", "C" }, { "D" }, { "B" } },
        SplitCase { "both_empty", {}, {}, {}, {}, {} },
        // Numbers compare as exact texts: "02330" is not "2330".
        SplitCase { "exact_texts", { "2330" }, { "02330" }, { "2330" }, { "02330" }, {} },
        SplitCase { "duplicates", { "A", "A", "B" }, { "A", "C", "C" }, { "B" }, { "C", "C" }, { "A", "A" } }),
    [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

TEST(RobotStocks, NameEveryStockNumberInOrderAndNothingForAnElementWithout)
{
    // An element with no stockNo and one with an empty stockNo are both passed over, so four
    // elements give two numbers. A body that is empty, is not JSON or has no stocks gives an empty
    // list.
    struct Case {
        const char* body;
        Symbols expected;
    } cases[] = {
        { R"({"stocks":[{"stockNo":"2330"},{"stockNo":"2317"}]})", { "2330", "2317" } },
        { R"({"stocks":[{"stockNo":"2330"},{"name":"x"},{"stockNo":""},{"stockNo":"1101"}]})", { "2330", "1101" } },
        { R"({"stocks":[]})", {} },
        { "", {} },
        { "not json", {} },
        { R"({"other":1})", {} },
    };
    for (const Case& c : cases)
        EXPECT_EQ(aisources::ReadRobotStocks(c.body), c.expected) << c.body;
}

class SourceTexts : public ShippedTablesFixture { };

TEST_F(SourceTexts, EverySideOffersItsTabledSourcesWithNames)
{
    for (int side : { aisources::kLongSide, aisources::kShortSide }) {
        const auto& sources = aisources::SourcesOf(side);
        EXPECT_EQ(aisources::OfferedCount(side), static_cast<int>(sources.size()));
        // Text ids must run on without a gap in the order of the sources: the long side's nine go
        // from 2501 to 2509.
        int id = aisources::FirstTextId(side);
        for (const aisources::Source& source : sources) {
            EXPECT_EQ(source.textId, id++);
            EXPECT_FALSE(GetString(source.textId).empty()) << source.textId;
        }
    }
    // The index counts from 0 and the topic's number from 1, so index 2 gives the topic ending in
    // .3.
    EXPECT_EQ(aisources::RobotTopic(aisources::kLongSide, 0), "/topic/rebot.1");
    EXPECT_EQ(aisources::RobotTopic(aisources::kShortSide, 2), "/topic/rebotEmpty.3");
}

TEST_F(SourceTexts, NineLongSourcesFillFiveRowsOfTwoCells)
{
    AISourceCells cells;
    // The second argument is the set of ids ticked at the start, here the first and the last
    // source.
    cells.Rebuild(aisources::kLongSide, { 2501, 2509 });
    ASSERT_EQ(cells.Items().size(), 9u);
    // Four rows fit a panel of 176; the fifth is reached by scrolling 44.
    EXPECT_EQ(cells.Layout(104, 44, 176), 44);
    // Cells fill row by row, so the ninth item (index 8) stands alone in the left column of row 4,
    // at y 176.
    const AISourceItem& last = cells.Items().back();
    EXPECT_EQ(last.x, 0);
    EXPECT_EQ(last.y, 4 * 44);
    EXPECT_EQ(cells.Items()[1].x, 104);
    EXPECT_EQ(cells.Items()[1].y, 0);
    EXPECT_TRUE(cells.Items()[0].ticked);
    EXPECT_FALSE(cells.Items()[1].ticked);
    EXPECT_EQ(cells.Items()[0].caption, GetString(2501));
    // A panel taller than the rows does not scroll.
    EXPECT_EQ(cells.Layout(104, 44, 500), 0);
}

TEST_F(SourceTexts, APressAndReleaseOnOneCellTogglesIt)
{
    AISourceCells cells;
    cells.Rebuild(aisources::kLongSide, {});
    cells.Layout(104, 44, 176);
    // With cells of 104 by 44, x 104 is the border between the columns and y 44 the border between
    // the first two rows. A point on a border belongs to neither cell, so pressing and releasing
    // there toggles nothing.
    struct Step {
        const char* what;
        int downX, downY, upX, upY;
        bool toggled;
    } steps[] = {
        { "same cell", 50, 20, 60, 30, true },
        { "another cell", 50, 20, 150, 20, false },
        { "on an edge", 104, 20, 104, 20, false },
        { "on a top edge", 50, 44, 50, 44, false },
    };
    for (const Step& step : steps) {
        // Starting again with no ticks keeps one step's toggle out of the next.
        cells.Rebuild(aisources::kLongSide, {});
        cells.Layout(104, 44, 176);
        cells.Press(step.downX, step.downY, 0);
        EXPECT_EQ(cells.Release(step.upX, step.upY, 0), step.toggled) << step.what;
    }
    // The pressed cell stays through a release and a press beside every cell.
    cells.Rebuild(aisources::kLongSide, {});
    cells.Layout(104, 44, 176);
    // Two columns end at x 208, so the points at 300 lie beside the cells. Neither the release nor
    // the press there replaces the first cell as the pressed one, and the later release on it
    // still toggles.
    cells.Press(50, 20, 0);
    EXPECT_FALSE(cells.Release(300, 20, 0));
    cells.Press(300, 20, 0);
    EXPECT_TRUE(cells.Release(50, 20, 0));
    EXPECT_EQ(cells.Ticked(), std::set<int> { 2501 });
    // Scrolled by a row, the point of the first cell hits the third.
    cells.Press(50, 20, 44);
    // The third argument is the scroll offset: 20 + 44 = 64 falls in row 1, left column, which is
    // index 2 and id 2503. The earlier tick on 2501 stays.
    EXPECT_TRUE(cells.Release(50, 20, 44));
    EXPECT_EQ(cells.Ticked(), (std::set<int> { 2501, 2503 }));
}

} // namespace
